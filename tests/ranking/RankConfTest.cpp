/*
 * Tests how a TRankMethodsList saves its criteria to .rcc files and reads them back, and the
 * FormatRankConf and ParseRankConf pair beneath that. The fixture ties the list to its own
 * TSosOptions and TPreferences, so a successful read shows up in those objects: the SOS options
 * and the last-used configuration name. The tests pin the current byte layout and check round
 * trips, the reduction of a given name to a base name, the .~rcc backup, saves that fail under an
 * injected disk fault, and files refused before parsing. They also check that damaged files leave
 * all state untouched, that out-of-range values are clamped, that two older layouts still load,
 * and that a read with auto ranking ranks once.
 */
#include "ranking/RankConf.h"
#include "kpl/core/kplLib.h"
#include "ranking/RankMethodsLst.h"

#include "ranking/SoSUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "support/DiskFaults.h"
#include "support/RankingFixtures.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zlv;
namespace fs = std::filesystem;

namespace {

// Each int is cast to char, so values up to 0xFF can be written as single bytes.
std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int c : b)
        s.push_back(static_cast<char>(c));
    return s;
}

class RankConfFile : public ::testing::Test
{
protected:
    test::TScopedRecordingHooks hooks;
    TSosOptions sos;
    TPreferences prefs;
    // rr holds pointers to sos and prefs; members are destroyed in reverse order, so the list goes
    // before the objects it points to.
    std::unique_ptr<TRankMethodsList> rr = std::make_unique<TRankMethodsList>(&sos, &prefs);

    fs::path Dir() const { return hooks.folder() / "RankConf"; }
    // The name is used as given here, with ".rcc" appended, so tests must pass the base name they
    // saved under.
    fs::path File(const std::string& name) const { return Dir() / (name + ".rcc"); }
    std::string Read(const std::string& name) const { return test::readFile(File(name)); }

    // The settings that tests compare: every method's stored values.
    std::vector<std::tuple<int, int, bool, int, int>> Settings(const TRankMethodsList& l) const
    {
        std::vector<std::tuple<int, int, bool, int, int>> out;
        for (TRankMethod* m : l)
            out.emplace_back(m->MIdx(), m->StoredWeight(), m->Locked(), m->MovLimit(),
                             m->PollLimit());
        return out;
    }
};

TEST_F(RankConfFile, CurrentLayoutBytes)
{
    rr->MethodWithMIdx(0)->SetWeight(100);
    // Of the 89 methods, only method 0 gets a nonzero weight, so the entry checked at offset 13 is
    // the only one that differs from the defaults.
    ASSERT_TRUE(rr->SaveCriteriaToFile("Layout"));
    const std::string b = Read("Layout");
    EXPECT_EQ(b.substr(0, 2), Bytes({2, 1}));
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(b[i], 8) << i;
    EXPECT_EQ(b.substr(7, 6), Bytes({2, 2, 2, 1, 2, 0x59}));
    EXPECT_EQ(b.substr(13, 9), Bytes({2, 0, 2, 0x64, 8, 2, 0, 2, 0x19}));
    // The file is a 13-byte header followed by 9 bytes per method: 13+89*9 = 814 bytes.
    EXPECT_EQ(b.size(), 13u + 89u * 9u);
}

TEST_F(RankConfFile, RoundTripKeepsEverySetting)
{
    rr->MethodWithMIdx(0)->SetWeight(100);
    rr->MethodWithMIdx(3)->SetWeight(40);
    rr->MethodWithMIdx(3)->SetMovLimit(14);
    rr->MethodWithMIdx(3)->SetLocked(true);
    rr->MethodWithMIdx(26)->SetPollLimit(10);
    rr->MethodWithMIdx(72)->SetWeight(40);
    // Three of the four SOS options are changed from their defaults so the read can show that each
    // one travels; IncludeCommonOppGames is left alone and must come back false.
    sos.SetIncludeFutureOpps(true);
    sos.SetAllowOppGamesInOppOppGames(true);
    sos.SetOWeight(3);
    sos.SetOOWeight(5);
    ASSERT_TRUE(rr->SaveCriteriaToFile("Week 5.2"));
    EXPECT_TRUE(fs::exists(File("Week 5.2")));

    TSosOptions sos2;
    TPreferences prefs2;
    TRankMethodsList other(&sos2, &prefs2);
    // A second list with its own options and preferences shows that the values come from the file,
    // not from shared state.
    ASSERT_TRUE(other.ReadCriteriaFromFile("Week 5.2"));
    EXPECT_EQ(Settings(other), Settings(*rr));
    EXPECT_TRUE(sos2.IncludeFutureOpps());
    EXPECT_FALSE(sos2.IncludeCommonOppGames());
    EXPECT_TRUE(sos2.AllowOppGamesInOppOppGames());
    EXPECT_EQ(sos2.OWeight(), 3);
    EXPECT_EQ(sos2.OOWeight(), 5);
    // A successful read records the name as it was passed to the read.
    EXPECT_EQ(prefs2.LastUsedRankConf, "Week 5.2");
    // Methods 0, 3 and 72 have nonzero weights, so three are selected.
    EXPECT_EQ(other.NumberOfSelectedMethods(), 3);
    EXPECT_TRUE(other.MethodWithMIdx(3)->Stale()); // its cap changed from 0 to 14
    // The weights total 100+40+40=180, so method 0 gets 100*100/180, about 55.6 percent.
    EXPECT_DOUBLE_EQ(other.MethodWithMIdx(0)->WeightPerc(), 100.0 * 100 / 180);
}

struct ConfNameCase
{
    const char* given;
    const char* file;
};

class RankConfNames : public RankConfFile, public ::testing::WithParamInterface<ConfNameCase>
{
};

// Both directory separators are stripped, and an existing .rcc suffix in any case is replaced by a
// lower-case one. Any other extension is kept with .rcc appended, and "../../escape" ends up
// inside Dir as escape.rcc. Reading with the same given name must find that file.
TEST_P(RankConfNames, OnlyTheBaseNameIsUsed)
{
    ASSERT_TRUE(rr->SaveCriteriaToFile(GetParam().given));
    EXPECT_TRUE(fs::exists(Dir() / GetParam().file)) << GetParam().given;
    EXPECT_TRUE(rr->ReadCriteriaFromFile(GetParam().given));
}

INSTANTIATE_TEST_SUITE_P(Names, RankConfNames,
                         ::testing::Values(ConfNameCase{"C:\\Temp\\Week 5.rcc", "Week 5.rcc"},
                                           ConfNameCase{"/tmp/other/Week 5.RCC", "Week 5.rcc"},
                                           ConfNameCase{"Week 5.2", "Week 5.2.rcc"},
                                           ConfNameCase{"Final.txt", "Final.txt.rcc"},
                                           ConfNameCase{"../../escape", "escape.rcc"}));

TEST_F(RankConfFile, EmptyNameIsRefused)
{
    EXPECT_FALSE(rr->SaveCriteriaToFile(""));
    // ".." leaves no base name, so it is refused like the empty name.
    EXPECT_FALSE(rr->SaveCriteriaToFile(".."));
    EXPECT_FALSE(rr->ReadCriteriaFromFile(""));
}

TEST_F(RankConfFile, BackupKeepsTheFirstVersionReplaced)
{
    rr->MethodWithMIdx(0)->SetWeight(10);
    ASSERT_TRUE(rr->SaveCriteriaToFile("B"));
    const std::string first = Read("B");
    // The first save replaces nothing, so no backup exists yet.
    EXPECT_FALSE(fs::exists(Dir() / "B.~rcc"));
    rr->MethodWithMIdx(0)->SetWeight(20);
    ASSERT_TRUE(rr->SaveCriteriaToFile("B"));
    const std::string second = Read("B");
    EXPECT_NE(second, first);
    // The second save moves the replaced file's bytes into B.~rcc.
    EXPECT_EQ(test::readFile(Dir() / "B.~rcc"), first);
    // A backup already there stays: after a third save it still holds the first version.
    rr->MethodWithMIdx(0)->SetWeight(30);
    ASSERT_TRUE(rr->SaveCriteriaToFile("B"));
    EXPECT_EQ(test::readFile(Dir() / "B.~rcc"), first);
    EXPECT_NE(Read("B"), second);
    // The backup is a file of its own: writing the configuration again leaves it alone.
    rr->MethodWithMIdx(0)->SetWeight(40);
    ASSERT_TRUE(rr->SaveCriteriaToFile("B"));
    EXPECT_EQ(test::readFile(Dir() / "B.~rcc"), first);
    // Once the user removes it, the next save keeps the version it replaces.
    const std::string fourth = Read("B");
    fs::remove(Dir() / "B.~rcc");
    rr->MethodWithMIdx(0)->SetWeight(50);
    ASSERT_TRUE(rr->SaveCriteriaToFile("B"));
    EXPECT_EQ(test::readFile(Dir() / "B.~rcc"), fourth);
}

TEST_F(RankConfFile, AFailedSaveLeavesNoBackupAndNamesTheReason)
{
    rr->MethodWithMIdx(0)->SetWeight(10);
    ASSERT_TRUE(rr->SaveCriteriaToFile("B"));
    // The snapshot taken before the faulted saves lets each failure be checked against the folder
    // exactly as it was.
    const auto before = test::folderSnapshot(Dir());
    rr->MethodWithMIdx(0)->SetWeight(20);
    for (int i = 0; i < 3; ++i) {
        // The fault is scoped to one iteration. Failing three times in a row shows that repeated
        // failures also leave no backup or partial file behind.
        test::TScopedDiskFault fault(test::TDiskFault::NoSpace, Dir());
        EXPECT_FALSE(rr->SaveCriteriaToFile("B"));
        EXPECT_EQ(rr->LastSaveError(), fault.Reason());
        EXPECT_EQ(test::folderSnapshot(Dir()), before);
    }
    // Once the fault is gone, a save succeeds and clears the last error to "".
    ASSERT_TRUE(rr->SaveCriteriaToFile("B"));
    EXPECT_EQ(rr->LastSaveError(), "");
}

TEST_F(RankConfFile, MissingFileChangesNothing)
{
    rr->MethodWithMIdx(0)->SetWeight(50);
    // A failed read leaves the weight and the last-used name untouched.
    EXPECT_FALSE(rr->ReadCriteriaFromFile("Nowhere"));
    EXPECT_EQ(rr->MethodWithMIdx(0)->StoredWeight(), 50);
    EXPECT_EQ(prefs.LastUsedRankConf, "");
}

TEST_F(RankConfFile, FileThatIsNoRegularFileOrTooLargeIsRefusedWithItsReason)
{
    const struct
    {
        test::TFileKind Kind;
        const char* Why;
    } cases[] = {{test::TFileKind::Fifo, "is not a regular file"},
                 {test::TFileKind::LinkToDevZero, "is not a regular file"},
                 {test::TFileKind::OverLimit, "is larger than 1 MB"}};
    rr->MethodWithMIdx(0)->SetWeight(50);
    std::filesystem::create_directories(Dir());
    for (const auto& c : cases) {
        // The previous case's file is removed so each kind is created fresh under the same name.
        std::filesystem::remove(File("Odd"));
        test::makeFileOfKind(File("Odd"), c.Kind,
                             static_cast<std::size_t>(kpl::MaxRankConfFileBytes));
        // Each odd file is refused before parsing; the reason appears in LastReadError, and the
        // weight set above stays.
        EXPECT_FALSE(rr->ReadCriteriaFromFile("Odd"));
        EXPECT_NE(rr->LastReadError().find(c.Why), std::string::npos) << rr->LastReadError();
        EXPECT_EQ(rr->MethodWithMIdx(0)->StoredWeight(), 50);
    }
}

// Bad files: the read fails and the current configuration stays as it was.
struct BadCase
{
    const char* what;
    // Turns the bytes of a good file into a damaged one.
    std::function<std::string(std::string)> damage;
};

class RankConfBadFiles : public RankConfFile, public ::testing::WithParamInterface<BadCase>
{
};

TEST_P(RankConfBadFiles, FailAndLeaveTheConfigurationAlone)
{
    rr->MethodWithMIdx(0)->SetWeight(100);
    rr->MethodWithMIdx(5)->SetWeight(30);
    ASSERT_TRUE(rr->SaveCriteriaToFile("Good"));
    test::writeFile(File("Bad"), GetParam().damage(Read("Good")));
    // The settings and OWeight are changed after the good save, so a read that applied part of the
    // bad file would show up against the snapshot.
    rr->MethodWithMIdx(0)->SetWeight(7);
    rr->MethodWithMIdx(5)->SetWeight(0);
    sos.SetOWeight(9);
    const auto before = Settings(*rr);
    EXPECT_FALSE(rr->ReadCriteriaFromFile("Bad")) << GetParam().what;
    EXPECT_EQ(Settings(*rr), before);
    EXPECT_EQ(sos.OWeight(), 9);
    EXPECT_EQ(prefs.LastUsedRankConf, "");
}

// Cases cover damage in the header, in an entry, after the last entry, and in the count, plus a
// file of another format entirely.
INSTANTIATE_TEST_SUITE_P(
    Damage, RankConfBadFiles,
    ::testing::Values(BadCase{"empty", [](std::string) { return std::string(); }},
                      BadCase{"truncated in an entry",
                              [](std::string s) { return s.substr(0, 13 + 9 * 40 + 4); }},
                      BadCase{"truncated in the header",
                              [](std::string s) { return s.substr(0, 5); }},
                      BadCase{"trailing bytes",
                              [](std::string s) {
                                  return s + Bytes({2, 1});
                              }},
                      BadCase{"string instead of an integer",
                              [](std::string s) {
                                  // Offset 13 is the first byte of the first entry.
                                  s[13] = 6;
                                  return s;
                              }},
                      BadCase{"count too large",
                              [](std::string s) {
                                  // The two bytes at offsets 11 and 12 are replaced by three
                                  // bytes, so the length changes as well as the value.
                                  return s.substr(0, 11) + Bytes({3, 0x10, 0x27}) + s.substr(13);
                              }},
                      BadCase{"negative count",
                              [](std::string s) {
                                  // The same two bytes are replaced by two others, so the length
                                  // stays the same and only the value read there differs.
                                  return s.substr(0, 11) + Bytes({2, 0xFF}) + s.substr(13);
                              }},
                      BadCase{"foreign file",
                              [](std::string) { return std::string("[ColDefs]\nColDef0=1\n"); }}));

TEST_F(RankConfFile, UnknownIndexIsSkippedAndValuesAreClamped)
{
    TRankConfData d;
    // The tuple fields are index, weight, locked, margin limit and poll limit, in that order.
    // Weight 150 is clamped to 100 and index 120 is skipped. The negative limits of method 3
    // become 0, and method 2's weight of -5 becomes 0.
    d.Entries = {{0, 150, false, 0, 25},
                 {120, 50, true, 3, 3},
                 {3, 40, false, -3, -3},
                 {2, -5, false, 0, 25}};
    test::writeFile(File("Odd"), FormatRankConf(d));
    rr->MethodWithMIdx(1)->SetWeight(60); // not in the file: becomes 0
    ASSERT_TRUE(rr->ReadCriteriaFromFile("Odd"));
    EXPECT_EQ(rr->MethodWithMIdx(0)->StoredWeight(), 100);
    EXPECT_EQ(rr->MethodWithMIdx(1)->StoredWeight(), 0);
    EXPECT_EQ(rr->MethodWithMIdx(2)->StoredWeight(), 0);
    EXPECT_EQ(rr->MethodWithMIdx(3)->StoredWeight(), 40);
    EXPECT_EQ(rr->MethodWithMIdx(3)->MovLimit(), 0);
    EXPECT_EQ(rr->MethodWithMIdx(3)->PollLimit(), 0);
    // Only methods 0 and 3 end up with nonzero weights.
    EXPECT_EQ(rr->NumberOfSelectedMethods(), 2);
}

TEST_F(RankConfFile, OldestLayoutIsToldByItsContent)
{
    // No format number and no strength-of-schedule block: the entry count comes first.
    const std::string bytes = Bytes(
        {2, 2, /* entry */ 2, 0, 2, 50, 9, 2, 0, 2, 25, /* entry */ 2, 3, 2, 30, 8, 2, 7, 2, 25});
    // Its two entries set methods 0 and 3, as the checks below show.
    test::writeFile(File("Old"), bytes);
    sos.SetOWeight(4);
    ASSERT_TRUE(rr->ReadCriteriaFromFile("Old"));
    EXPECT_EQ(rr->MethodWithMIdx(0)->StoredWeight(), 50);
    EXPECT_TRUE(rr->MethodWithMIdx(0)->Locked());
    EXPECT_EQ(rr->MethodWithMIdx(3)->StoredWeight(), 30);
    EXPECT_EQ(rr->MethodWithMIdx(3)->MovLimit(), 7);
    EXPECT_EQ(sos.OWeight(), 4); // no options in this layout
}

TEST_F(RankConfFile, FloatFirstLayoutIsRead)
{
    // A file whose first byte differs from the current layout is read by another layout.
    std::string bytes = Bytes({5});
    bytes += std::string(10, '\0');
    bytes += Bytes({9, 8, 8, 8, 8, 2, 3, 2, 1, 2, 1, 2, 0, 2, 44, 8, 2, 0, 2, 25});
    test::writeFile(File("Float"), bytes);
    // The read sets both a method's weight and the SOS options.
    ASSERT_TRUE(rr->ReadCriteriaFromFile("Float"));
    EXPECT_EQ(rr->MethodWithMIdx(0)->StoredWeight(), 44);
    EXPECT_TRUE(sos.IncludeFutureOpps());
    EXPECT_EQ(sos.OWeight(), 3);
}

TEST_F(RankConfFile, ModificationTimeDoesNotMatter)
{
    rr->MethodWithMIdx(0)->SetWeight(66);
    ASSERT_TRUE(rr->SaveCriteriaToFile("Dated"));
    // The time is moved back 24*365*25 hours; the read still applies, because only the content
    // decides.
    fs::last_write_time(File("Dated"),
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 25));
    rr->MethodWithMIdx(0)->SetWeight(0);
    ASSERT_TRUE(rr->ReadCriteriaFromFile("Dated"));
    EXPECT_EQ(rr->MethodWithMIdx(0)->StoredWeight(), 66);
}

TEST_F(RankConfFile, ExcludedMethodKeepsItsStoredWeight)
{
    test::RankSeasonBuilder b(2015);
    b.Team("A");
    auto season = b.Build(hooks.folderStr());
    // After Initialize with a 2015 season, method 72 is reported with weight 0 even though the
    // file gives it 40.
    rr->Initialize(season.get());
    TRankConfData d;
    d.Entries = {{72, 40, false, 0, 25}, {0, 60, false, 0, 25}};
    test::writeFile(File("Harris"), FormatRankConf(d));
    ASSERT_TRUE(rr->ReadCriteriaFromFile("Harris"));
    EXPECT_EQ(rr->MethodWithMIdx(72)->StoredWeight(), 40);
    EXPECT_EQ(rr->MethodWithMIdx(72)->GetWeight(), 0);
    // With method 72 left out, method 0 carries the whole weight.
    EXPECT_DOUBLE_EQ(rr->MethodWithMIdx(0)->WeightPerc(), 100);
    ASSERT_TRUE(rr->SaveCriteriaToFile("Harris2"));
    TRankConfData back;
    ASSERT_TRUE(ParseRankConf(Read("Harris2"), back));
    // The save writes the stored 40, not the reported 0, so leaving a method out is never
    // persisted.
    EXPECT_EQ(back.Entries[72].Weight, 40);
}

TEST_F(RankConfFile, ReadingWithAutoRankingRanksOnce)
{
    test::RankSeasonBuilder b;
    b.Team("A");
    b.Team("B");
    auto season = b.Build(hooks.folderStr());
    rr->Initialize(season.get());
    TRankConfData d;
    for (int i = 0; i < 5; ++i)
        d.Entries.push_back({i, 10 + i, false, 0, 25});
    test::writeFile(File("Auto"), FormatRankConf(d));
    int runs = 0;
    rr->SetOnDoRanking([&](TRankMethodsList*) { ++runs; }, &runs);
    // With auto ranking on, the read must run the ranking callback once for the whole file, not
    // once for each of the five entries.
    rr->SetAutoRanking(true, false);
    ASSERT_TRUE(rr->ReadCriteriaFromFile("Auto"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(rr->AutoRanking());
    // The ranking covers both teams of the season.
    EXPECT_EQ(rr->ZlvRanking()->Count(), 2);
}

TEST(RankConfParse, DefaultsAndCounts)
{
    TRankConfData d;
    d.Entries = {{0, 1, false, 0, 25}};
    const std::string b = FormatRankConf(d);
    TRankConfData back;
    std::string error;
    ASSERT_TRUE(ParseRankConf(b, back, &error)) << error;
    // Data with only entries set comes back with format 1 and with weights 2 and 1.
    EXPECT_EQ(back.Format, 1);
    EXPECT_EQ(back.OWeight, 2);
    EXPECT_EQ(back.OOWeight, 1);
    ASSERT_EQ(back.Entries.size(), 1u);
    // Dropping the final byte makes the parse fail and fills in the error text.
    EXPECT_FALSE(ParseRankConf(b.substr(0, b.size() - 1), back, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
