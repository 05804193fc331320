/*
 * Tests TPreferences against the application's INI file: loading, saving, resetting, falling back
 * to defaults on bad values, and keeping unrelated sections. The Keys table names each stored key
 * with its default, another valid value and an accessor that renders the member as the file stores
 * it. ExpectDefaults, ExpectOthers and ExpectFileHolds compare members and file contents with that
 * table. The fixture empties the INI cache before and after each test, and tests that rewrite the
 * file between loads empty it again so the next load reads the new text.
 */
#include "season/Preferences.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplManifest.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { kpl::ResetIniFileCache(); }
    void TearDown() override { kpl::ResetIniFileCache(); }

    // Writes raw text straight to the file AppIniFilename names, without TIniFile, so malformed
    // text can be stored.
    void writeIni(const std::string& text) { test::writeFile(kpl::AppIniFilename(), text); }
    // Each call builds and loads a fresh object, so members set on an earlier object never carry
    // over.
    TPreferences loaded()
    {
        TPreferences p;
        p.LoadPreferences();
        return p;
    }

    test::TScopedRecordingHooks hooks;
};

// One row per stored key: the value a missing file gives (as the file stores it), another
// valid value, and the member read back as the file would store it.
struct TKeyCase
{
    const char* Section;
    const char* Key;
    const char* Default;
    const char* Other;
    std::string (*Member)(const TPreferences&);
};

// Flags are stored as 1 or 0.
std::string B(bool v)
{
    return v ? "1" : "0";
}

std::string I(int v)
{
    return std::to_string(v);
}

using P = const TPreferences&;

// clang-format off
const TKeyCase Keys[] = {
    {"pGeneral", "ActivePageIdx", "0", "4", [](P p) { return I(p.ActivePageIdx); }},
    {"pGeneral", "SoundFX", "1", "0", [](P p) { return B(p.SndFX); }},
    {"pGeneral", "ButtonHints", "1", "0", [](P p) { return B(p.BtnHints); }},
    {"pGeneral", "UseXPManifest", "0", "1", [](P p) { return B(p.UseXPManifest()); }},
    {"pGeneral", "NoTeamColors", "0", "1", [](P p) { return B(p.NoTeamColors); }},
    {"pGeneral", "NoDateBounds", "1", "0", [](P p) { return B(p.NoDateBounds); }},
    {"pStartup", "LoadLastDataFile", "1", "0", [](P p) { return B(p.LoadLastDataFile); }},
    {"pStartup", "LoadLastRankConf", "1", "0", [](P p) { return B(p.LoadLastRankConf); }},
    {"pStartup", "ShowRefDateDlg", "0", "1", [](P p) { return B(p.ShowRefDateDlg); }},
    {"pStartup", "ShowSplashScreen", "1", "0", [](P p) { return B(p.ShowSplashScreen); }},
    {"pStartup", "UseAnimation", "1", "0", [](P p) { return B(p.UseAnimation); }},
    {"pStartup", "DatasetCheck", "0", "1", [](P p) { return B(p.DatasetCheck); }},
    {"pMerge", "ConferenceName", "0", "1", [](P p) { return B(p.MergeAttributes.Conference.Name); }},
    {"pMerge", "ConferenceLongName", "0", "1", [](P p) { return B(p.MergeAttributes.Conference.LongName); }},
    {"pMerge", "ConferenceSortName", "0", "1", [](P p) { return B(p.MergeAttributes.Conference.SortName); }},
    {"pMerge", "ConferenceGraphiFilename", "0", "1", [](P p) { return B(p.MergeAttributes.Conference.GraphicFilename); }},
    {"pMerge", "TeamName", "0", "1", [](P p) { return B(p.MergeAttributes.Team.Name); }},
    {"pMerge", "TeamNickName", "0", "1", [](P p) { return B(p.MergeAttributes.Team.NickName); }},
    {"pMerge", "TeamSortName", "0", "1", [](P p) { return B(p.MergeAttributes.Team.SortName); }},
    {"pMerge", "TeamGraphicFilename", "0", "1", [](P p) { return B(p.MergeAttributes.Team.GraphicFilename); }},
    {"pMerge", "TeamColors", "0", "1", [](P p) { return B(p.MergeAttributes.Team.Colors); }},
    {"pMerge", "TeamCity", "0", "1", [](P p) { return B(p.MergeAttributes.Team.City); }},
    {"pMerge", "GameTitle", "0", "1", [](P p) { return B(p.MergeAttributes.Game.Title); }},
    {"pMerge", "BCS", "0", "1", [](P p) { return B(p.UsersIsSkippingThisPoll(ptBCS)); }},
    {"pMerge", "CFP", "0", "1", [](P p) { return B(p.UsersIsSkippingThisPoll(ptCFP)); }},
    {"pRankings", "ShowProgressBar", "0", "1", [](P p) { return B(p.ShowProgressBar); }},
    {"pRankings", "UseWeightedWLFudgeFactor", "0", "1", [](P p) { return B(p.UseWeightedWLFudgeFactor); }},
    {"pImages", "UseImages", "1", "0", [](P p) { return B(p.UseImages); }},
    {"pImages", "OptimizeImages", "0", "1", [](P p) { return B(p.OptimizeImages()); }},
    {"pMisc", "LastUsedRankConf", "", "Week 5.2", [](P p) { return p.LastUsedRankConf; }},
    {"pMisc", "ZLVWeeksToSkip", "0", "3", [](P p) { return I(p.ZLVWeeksToSkip); }},
    {"pMisc", "ZLVDoToday", "0", "1", [](P p) { return B(p.ZLVDoToday); }},
    {"pMisc", "ZLVSkipPollsWithLittleChange", "0", "1", [](P p) { return B(p.ZLVSkipPollsWithLittleChange); }},
    {"pMisc", "ZLVHowIndex", "1", "0", [](P p) { return I(p.ZLVHowIndex); }},
    {"pMisc", "ZLVrccFile", "<None>", "basic", [](P p) { return p.ZLVrccFile; }},
    {"pMisc", "GArccFile", "<None>", "ga=1", [](P p) { return p.GArccFile; }},
    {"pMisc", "ReportType", "0", "3", [](P p) { return I(p.ReportType); }},
    {"pMisc", "ViewingStyle", "0", "2", [](P p) { return I(p.ViewingStyle); }},
    {"pMisc", "GraphsBitmapGradientMode", "0", "1", [](P p) { return B(p.GraphsBitmapGradientMode); }},
    {"pMisc", "GraphsQuickStyle", "0", "12", [](P p) { return I(p.GraphsQuickStyle); }},
    {"pMisc", "DefaultSaveToDir", "", "/tmp/reports/", [](P p) { return p.DefaultSaveToDir; }},
    {"Program", "UpdateServer", "http://127.0.0.1:8000", "https://example.org/zlv", [](P p) { return p.UpdateServer; }},
    {"Program", "SupportAddress", "the maintainers", "support@example.org", [](P p) { return p.SupportAddress; }},
    {"Program", "WebSite", "", "https://example.org", [](P p) { return p.WebSite; }},
};
// clang-format on

std::string DefaultOf(const TKeyCase& k)
{
    return k.Default;
}

std::string OtherOf(const TKeyCase& k)
{
    return k.Other;
}

void ExpectDefaults(const TPreferences& p)
{
    for (const TKeyCase& k : Keys)
        EXPECT_EQ(k.Member(p), DefaultOf(k)) << k.Section << "/" << k.Key;
    // Besides the table rows, the default skip list holds exactly two entries, BCS then CFP.
    const auto& polls = p.MergeAttributes.Polls.PollsNotMerged;
    ASSERT_EQ(polls.size(), 2u);
    EXPECT_EQ(polls[0].Poll, ptBCS);
    EXPECT_EQ(polls[1].Poll, ptCFP);
}

void ExpectOthers(const TPreferences& p)
{
    for (const TKeyCase& k : Keys)
        EXPECT_EQ(k.Member(p), k.Other) << k.Section << "/" << k.Key;
}

// The settings file holds every key of the table in its section, in the table's order, with
// the value `value` gives, and no other key in those sections.
void ExpectFileHolds(std::string (*value)(const TKeyCase&))
{
    kpl::TIniFile ini(kpl::AppIniFilename());
    std::vector<std::string> sections;
    // Sections are gathered in order of first appearance, without repeats.
    for (const TKeyCase& k : Keys)
        if (std::find(sections.begin(), sections.end(), k.Section) == sections.end())
            sections.push_back(k.Section);
    for (const std::string& section : sections) {
        std::vector<std::string> expected, keys;
        for (const TKeyCase& k : Keys)
            if (section == k.Section)
                expected.push_back(k.Key);
        // ReadSection lists keys in file order, so one comparison checks the key set, their order
        // and the absence of extra keys.
        ini.ReadSection(section, keys);
        EXPECT_EQ(keys, expected) << section;
    }
    // The fallback ? tells a missing key apart from one stored empty, such as LastUsedRankConf's
    // empty default.
    for (const TKeyCase& k : Keys)
        EXPECT_EQ(ini.ReadString(k.Section, k.Key, "?"), value(k)) << k.Section << "/" << k.Key;
}

} // namespace

TEST_F(PreferencesTest, EveryKeyDefaultsSavesAndReadsBackUnderItsOwnName)
{
    // A missing file gives the defaults; saving writes every key.
    ASSERT_FALSE(fs::exists(kpl::AppIniFilename()));
    TPreferences p = loaded();
    ExpectDefaults(p);
    // After the defaults are saved, the file must hold each key with its default value.
    ASSERT_TRUE(p.SavePreferences());
    ExpectFileHolds(DefaultOf);
    ExpectDefaults(loaded());

    // Every key set away from its default is read under its own name and saved back.
    std::string text;
    std::string section;
    // A header is written whenever the section changes; the table keeps each section's rows
    // together, so each section gets one header.
    for (const TKeyCase& k : Keys) {
        if (section != k.Section)
            text += "[" + (section = k.Section) + "]\n";
        text += std::string(k.Key) + "=" + k.Other + "\n";
    }
    writeIni(text);
    // The cache is emptied so the load sees the text just written.
    kpl::ResetIniFileCache();
    TPreferences q = loaded();
    ExpectOthers(q);
    // The file is removed before q is saved, so what ExpectFileHolds finds comes from this save
    // alone.
    fs::remove(kpl::AppIniFilename());
    kpl::ResetIniFileCache();
    ASSERT_TRUE(q.SavePreferences());
    ExpectFileHolds(OtherOf);
    ExpectOthers(loaded());

    // Resetting gives the defaults again.
    q.ResetPreferences();
    ExpectDefaults(q);
}

namespace {

struct BadValueCase
{
    const char* Section;
    const char* Key;
    const char* Value;
    // Checks that the field holds its default.
    bool (*IsDefault)(const TPreferences&);
};

// Rows cover ordinals past either end of their range, words where numbers belong, a fraction and
// empty text for flags, and a number beyond the int range. They also cover address fields with the
// ftp or javascript scheme or left empty, and a support address of spaces. Flag rows whose default
// is 1 check that the flag is still true.
const BadValueCase BadValues[] = {
    {"pGeneral", "ActivePageIdx", "7", [](const TPreferences& p) { return p.ActivePageIdx == 0; }},
    {"pGeneral", "ActivePageIdx", "-1", [](const TPreferences& p) { return p.ActivePageIdx == 0; }},
    {"pGeneral", "ActivePageIdx", "two",
     [](const TPreferences& p) { return p.ActivePageIdx == 0; }},
    {"pGeneral", "SoundFX", "maybe", [](const TPreferences& p) { return p.SndFX; }},
    {"pGeneral", "NoDateBounds", "", [](const TPreferences& p) { return p.NoDateBounds; }},
    {"pStartup", "ShowSplashScreen", "1.5",
     [](const TPreferences& p) { return p.ShowSplashScreen; }},
    {"pMisc", "ReportType", "4", [](const TPreferences& p) { return p.ReportType == rtText; }},
    {"pMisc", "ReportType", "-3", [](const TPreferences& p) { return p.ReportType == rtText; }},
    {"pMisc", "ReportType", "HTML", [](const TPreferences& p) { return p.ReportType == rtText; }},
    {"pMisc", "ZLVHowIndex", "2", [](const TPreferences& p) { return p.ZLVHowIndex == 1; }},
    {"pMisc", "ZLVHowIndex", "99999999999",
     [](const TPreferences& p) { return p.ZLVHowIndex == 1; }},
    {"pMisc", "ViewingStyle", "3", [](const TPreferences& p) { return p.ViewingStyle == 0; }},
    {"pMisc", "GraphsQuickStyle", "13",
     [](const TPreferences& p) { return p.GraphsQuickStyle == 0; }},
    {"pMisc", "GraphsQuickStyle", "-1",
     [](const TPreferences& p) { return p.GraphsQuickStyle == 0; }},
    {"pMisc", "ZLVWeeksToSkip", "-2", [](const TPreferences& p) { return p.ZLVWeeksToSkip == 0; }},
    {"pMisc", "ZLVWeeksToSkip", "3x", [](const TPreferences& p) { return p.ZLVWeeksToSkip == 0; }},
    {"Program", "UpdateServer", "ftp://host/",
     [](const TPreferences& p) { return p.UpdateServer == "http://127.0.0.1:8000"; }},
    {"Program", "UpdateServer", "",
     [](const TPreferences& p) { return p.UpdateServer == "http://127.0.0.1:8000"; }},
    {"Program", "SupportAddress", "  ",
     [](const TPreferences& p) { return p.SupportAddress == "the maintainers"; }},
    {"Program", "WebSite", "javascript:alert(1)",
     [](const TPreferences& p) { return p.WebSite.empty(); }},
};

// Inherits the fixture, so each parameter also runs between cache resets and with its own hooks.
class PreferencesBadValueTest : public PreferencesTest,
                                public ::testing::WithParamInterface<BadValueCase>
{
};

} // namespace

TEST_P(PreferencesBadValueTest, BadValueGivesDefault)
{
    const BadValueCase& c = GetParam();
    // The file holds just the one bad key; every other key is missing and takes its default.
    writeIni(std::string("[") + c.Section + "]\n" + c.Key + "=" + c.Value + "\n");
    TPreferences p = loaded();
    EXPECT_TRUE(c.IsDefault(p)) << c.Section << "/" << c.Key << "=" << c.Value;
}

INSTANTIATE_TEST_SUITE_P(Table, PreferencesBadValueTest, ::testing::ValuesIn(BadValues));

TEST_F(PreferencesTest, InRangeOrdinalsAreKept)
{
    // Each value lies inside its range: ReportType 2 reads as rtHTML, ZLVHowIndex 0 is its lowest
    // value, and the $-prefixed GraphsQuickStyle reads as 12, which is kept while 13 is refused
    // above.
    writeIni("[pGeneral]\nActivePageIdx=4\n[pMisc]\nReportType=2\nZLVHowIndex=0\n"
             "ViewingStyle=1\nGraphsQuickStyle=$0C\n");
    TPreferences p = loaded();
    EXPECT_EQ(p.ActivePageIdx, 4);
    EXPECT_EQ(p.ReportType, rtHTML);
    EXPECT_EQ(p.ZLVHowIndex, 0);
    EXPECT_EQ(p.ViewingStyle, 1);
    EXPECT_EQ(p.GraphsQuickStyle, 12);
}

// Reports go to the user's documents folder (the empty default) until the user picks another;
// the program folder, which earlier versions stored as the default, reads as not picked.
TEST_F(PreferencesTest, TheStoredProgramFolderReadsAsNoSaveFolderPicked)
{
    // Both forms that AppPath returns count as the program folder and read back as an empty save
    // folder.
    for (const std::string& stored : {kpl::AppPath(false), kpl::AppPath(true)}) {
        writeIni("[pMisc]\nDefaultSaveToDir=" + stored + "\n");
        kpl::ResetIniFileCache();
        EXPECT_EQ(loaded().DefaultSaveToDir, "") << stored;
    }
    // A folder inside the program folder is kept as given.
    writeIni("[pMisc]\nDefaultSaveToDir=" + kpl::AppPath(false) + "Reports/\n");
    kpl::ResetIniFileCache();
    EXPECT_EQ(loaded().DefaultSaveToDir, kpl::AppPath(false) + "Reports/");
}

TEST_F(PreferencesTest, CorruptFileGivesDefaults)
{
    // Broken headers, empty keys and leading non-text bytes, a NUL among them, must not stop the
    // load; every member keeps its default.
    std::string junk = "[pGen\neral\n==\n[pMisc\n=7\n";
    junk.insert(0, 1, '\0');
    junk.insert(1, "\xff\xfe");
    writeIni(junk);
    ExpectDefaults(loaded());
}

TEST_F(PreferencesTest, SavingErasesOldSectionsButKeepsProgramAndOthers)
{
    // pIsQimCompile and the pGeneral key Stale are not in the table, so saving removes them;
    // Program keeps its unknown key Extra and the loaded UpdateServer, and MainForm is left as it
    // was.
    writeIni("[pIsQimCompile]\nX=1\n[pGeneral]\nStale=1\n[Program]\nUpdateServer=http://h:1\n"
             "Extra=keep\n[MainForm]\nWidth=800\n");
    TPreferences p = loaded();
    EXPECT_EQ(p.UpdateServer, "http://h:1");
    ASSERT_TRUE(p.SavePreferences());
    kpl::TIniFile ini(kpl::AppIniFilename());
    EXPECT_FALSE(ini.SectionExists("pIsQimCompile"));
    EXPECT_FALSE(ini.ValueExists("pGeneral", "Stale"));
    EXPECT_TRUE(ini.ValueExists("pGeneral", "SoundFX"));
    EXPECT_EQ(ini.ReadString("Program", "Extra", ""), "keep");
    EXPECT_EQ(ini.ReadString("Program", "UpdateServer", ""), "http://h:1");
    EXPECT_EQ(ini.ReadInteger("MainForm", "Width", 0), 800);
}

TEST_F(PreferencesTest, SaveKilledMidwayLeavesTheOldOrTheNewPreferences)
{
    writeIni("[Program]\nUpdateServer=http://h:1\n[MainForm]\nWidth=800\n");
    TPreferences p = loaded();
    kpl::TIniFile file(kpl::AppIniFilename());
    // Save g: "Conf<g>" in pMisc, the sound switch of pGeneral on for odd g.
    auto save = [&](int g) {
        p.LastUsedRankConf = "Conf" + std::to_string(g);
        p.SndFX = g % 2 == 1;
        // This overload saves through the one TIniFile opened above.
        p.SavePreferences(file);
    };
    auto allKeys = [] {
        kpl::TIniFile ini(kpl::AppIniFilename());
        std::vector<std::string> keys, sections, inSection;
        ini.ReadSections(sections);
        for (const std::string& s : sections) {
            ini.ReadSection(s, inSection);
            for (const std::string& k : inSection)
                keys.push_back(s + "/" + k);
        }
        return keys;
    };
    // A first complete save fixes the full key list, including Program and MainForm, that every
    // state left by an interrupted save must show.
    save(0);
    const std::vector<std::string> everyKey = allKeys();
    test::killDuringSaves(40, save, [&] {
        ASSERT_EQ(allKeys(), everyKey);
        const TPreferences back = loaded();
        ASSERT_EQ(back.LastUsedRankConf.rfind("Conf", 0), 0u);
        const int g = std::stoi(back.LastUsedRankConf.substr(4));
        ASSERT_EQ(back.SndFX, g % 2 == 1) << g;
    });
}

// Only polls with a skip entry, BCS and CFP by default, can be skipped: the AP key in the file is
// ignored, and marking AP as skipped leaves the list at two entries.
TEST_F(PreferencesTest, PollSkipOnlyForPollsWithAnEntry)
{
    writeIni("[pMerge]\nAP=1\nBCS=1\nGameTitle=1\n");
    TPreferences p = loaded();
    EXPECT_FALSE(p.UsersIsSkippingThisPoll(ptAP));
    EXPECT_TRUE(p.UsersIsSkippingThisPoll(ptBCS));
    EXPECT_TRUE(p.MergeAttributes.Game.Title);
    p.SetUserPollSkip(ptAP, true);
    EXPECT_FALSE(p.UsersIsSkippingThisPoll(ptAP));
    EXPECT_EQ(p.MergeAttributes.Polls.PollsNotMerged.size(), 2u);
}

// OptChecked, indexed by data type, is cleared only when the setting changes; false is already the
// default, so the first call keeps it.
TEST_F(PreferencesTest, OptimizeImagesChangeClearsOptChecked)
{
    TPreferences p = loaded();
    p.OptChecked = {true, true};
    p.SetOptimizeImages(false); // no change
    EXPECT_TRUE(p.OptChecked[dtCollege]);
    p.SetOptimizeImages(true);
    EXPECT_FALSE(p.OptChecked[dtCollege] || p.OptChecked[dtPro]);
    p.OptChecked[dtCollege] = true;
    p.SetOptimizeImages(false);
    // Going to false and back to true clears it again, since the second call is a change.
    p.SetOptimizeImages(true);
    EXPECT_FALSE(p.OptChecked[dtCollege]);
}

TEST_F(PreferencesTest, UseXPManifestWritesAndDeletesManifest)
{
    TPreferences p = loaded();
    EXPECT_FALSE(fs::exists(kpl::ApplicationsManifest()));
    p.SetUseXPManifest(true);
    EXPECT_TRUE(fs::exists(kpl::ApplicationsManifest()));
    p.SetUseXPManifest(false);
    EXPECT_FALSE(fs::exists(kpl::ApplicationsManifest()));
}

// The replacement swaps the global Prefs for this test. CreatePrefs loads from the file, and
// FreePrefs saves the changed value, returns true and leaves a fresh object with the default 0 in
// place; the file then holds 5.
TEST_F(PreferencesTest, GlobalIsCreatedLoadedAndSavedOnFree)
{
    const kpl::TGlobalObject<TPreferences>::TReplacement freshPrefs(Prefs);
    writeIni("[pMisc]\nZLVWeeksToSkip=2\n");
    CreatePrefs();
    EXPECT_EQ(Prefs->ZLVWeeksToSkip, 2);
    Prefs->ZLVWeeksToSkip = 5;
    EXPECT_TRUE(FreePrefs());
    EXPECT_EQ(Prefs->ZLVWeeksToSkip, 0) << "a fresh set in its place";
    kpl::TIniFile ini(kpl::AppIniFilename());
    EXPECT_EQ(ini.ReadInteger("pMisc", "ZLVWeeksToSkip", 0), 5);
}
