/*
 * Tests how seasons are read from and saved to season data files. Most tests build the small
 * fixture season, write it with WriteSeasonFixture in a chosen layout version from 1 to 13, read
 * it with TFBSeason::ReadData, then check the linked objects or compare SeasonToJson dumps. Other
 * tests check that damaged, out-of-range or odd files are refused with a stated reason, leaving
 * the loaded season, the file and the globals FileVersionBeingRead, VoterPolls and the random seed
 * as they were. Saving is checked for its exact bytes, timestamped backups, failures that keep the
 * old file, and byte-identical rewrites of the real 2012 season.
 */
#include "season/SeasonFile.h"
#include "season/FBStream.h"
#include "season/Poll.h"
#include "season/Season.h"

#include "support/DiskFaults.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"
#include "support/SeasonFixtures.h"
#include "support/SeasonJson.h"
#include "support/TestSupport.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zlv;
using namespace zlv::test;

namespace {

class SeasonFileTest : public testing::Test
{
protected:
    // Each test gets its own hooks: Path, the Data folder, the TV list and the picture folders all
    // resolve under its folder, Messages records every message box shown, and SetNow fixes the
    // clock used to name backups.
    TScopedRecordingHooks hooks;

    // Only joins the name onto the hooks folder; nothing checks that the file exists.
    std::string Path(const std::string& name) const { return (hooks.folder() / name).string(); }

    // Serializes the fixture in the given layout version and writes it under the hooks folder;
    // writing the same name again overwrites the earlier file.
    std::string WriteFixture(const FixtureSeason& fixture, int version,
                             const std::string& name = "fixture.fbd")
    {
        const std::string p = Path(name);
        writeFile(p, WriteSeasonFixture(fixture, version));
        return p;
    }

    // The season file's dump with the version field left out (it differs between layouts).
    static std::string DumpOf(const TFBSeason& season) { return SeasonToJson(season, 0); }

    // read(write(season)) through a second file, as a dump.
    std::string DumpAfterRewrite(TFBSeason& season)
    {
        // Saving always writes FILEVERSION, whatever layout the season came from, so comparing
        // this dump with one taken before saving shows that upgrading an older layout loses or
        // invents nothing; EXPECT is used so the dump is still returned when a step fails.
        const std::string p = Path("rewritten.fbd");
        EXPECT_TRUE(season.SaveData(p));
        TFBSeason again;
        EXPECT_TRUE(again.ReadData(p));
        EXPECT_EQ(SeasonFileVersion(p), FILEVERSION);
        return DumpOf(again);
    }

    // The pointer starts null, so an unknown id yields nullptr; callers ASSERT on it before
    // dereferencing.
    static TTeam* Team(TFBSeason& s, const std::string& id)
    {
        TTeam* t = nullptr;
        s.TeamList.GetTeamWithUniqueId(id, t, true);
        return t;
    }
    // Same lookup pattern as Team, over the game list.
    static TGame* Game(TFBSeason& s, const std::string& id)
    {
        TGame* g = nullptr;
        s.GameList.GetGameWithUniqueId(id, g, true);
        return g;
    }
    // Same lookup pattern as Team, over the conference list.
    static TConference* Conf(TFBSeason& s, const std::string& id)
    {
        TConference* c = nullptr;
        s.ConferenceList.GetConferenceWithUniqueId(id, c, true);
        return c;
    }
};

// ---- writer bytes ----

TEST_F(SeasonFileTest, EmptyCollegeSeasonIsSeventeenBytes)
{
    // An empty college season still writes its header and a zero count for each section; the 17
    // expected bytes pin the writer's tags and field order exactly, so any change to either breaks
    // this test.
    TFBSeason season;
    season.FBYear = 2012;
    season.DatafileType = dtCollege;
    const std::string p = Path("empty.fbd");
    ASSERT_TRUE(season.SaveData(p));
    const std::string expected(
        "\x02\x0D\x03\xDC\x07\x06\x00\x02\x00\x02\x00\x02\x00\x02\x00\x02\x00", 17);
    EXPECT_EQ(readFile(p), expected);
}

TEST_F(SeasonFileTest, TeamRecordFieldsAsWritten)
{
    // Only the team record is streamed, not a whole season, and only its first 24 bytes are
    // compared, so the fields after the second colour may change without failing this test.
    TFBSeason season;
    season.FBYear = 2012;
    auto team = std::make_unique<TTeam>();
    team->SetUniqueID("t1");
    team->SetName("T");
    team->SetColors(0, 0x000000);
    team->SetColors(1, 0xFFFFFF);
    TTeam* t = season.TeamList.AddItem(std::move(team));
    TFBStream s;
    t->SaveToStream(s);
    // ID, notes, name, sort, short, weight, nickname, colour 0, colour 1 ...
    const std::string expected = std::string("\x06\x02t1\x06\x00\x06\x01T\x06\x00\x06\x00\x02\x00"
                                             "\x06\x00\x02\x00\x04\xFF\xFF\xFF\x00",
                                             24);
    EXPECT_EQ(s.Bytes().substr(0, expected.size()), expected);
}

// ---- older layouts ----

struct LayoutCase
{
    // Layout version handed to WriteSeasonFixture; when a flag is false that layout does not store
    // the field and the reader must fill in the default the assertions expect.
    int version;
    bool hasNotes;         // upload notes and item notes
    bool hasShortNames;    // from version 5
    bool hasWeights;       // own-weight flag and weights, from version 8
    bool hasNotEligible;   // the three not-eligible flags, from version 11
    bool hasNonConference; // stored from version 10
    bool hasKickOff;       // from version 4
};

// Runs every test below once for each layout version listed in the instantiation.
class SeasonLayoutTest : public SeasonFileTest, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(SeasonLayoutTest, ReadsFixture)
{
    // Every version reads into the same current model; the flags and version checks decide which
    // fields are expected to hold fixture values and which hold defaults.
    const LayoutCase& c = GetParam();
    const FixtureSeason fixture = SmallSeasonFixture();
    const std::string p = WriteFixture(fixture, c.version);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p)) << "version " << c.version;
    EXPECT_TRUE(season.FileLoaded);
    EXPECT_EQ(season.Filename, p);
    // The reader sets this global while reading an old layout and must put it back to FILEVERSION
    // afterwards.
    EXPECT_EQ(FileVersionBeingRead, FILEVERSION);
    EXPECT_EQ(season.FBYear, 2012);
    // Upload notes exist only from version 5 on; earlier files read as an empty string.
    EXPECT_EQ(season.UploadNotes, c.version >= 5 ? "Fixture notes" : "");

    TTeam* a = Team(season, "team_aa");
    TTeam* b = Team(season, "team_bb");
    TTeam* cc = Team(season, "team_cc");
    TTeam* d = Team(season, "team_dd");
    ASSERT_TRUE(a && b && cc && d);
    TConference* big = Conf(season, "conf_a1");
    TConference* beta = Conf(season, "conf_b2");
    ASSERT_TRUE(big && beta);
    EXPECT_EQ(a->Conference(), big);
    EXPECT_EQ(cc->Conference(), beta);
    // Team counts come from the teams linked to each conference, two each in the fixture.
    EXPECT_EQ(big->NumberOfTeams(), 2);
    EXPECT_EQ(beta->NumberOfTeams(), 2);
    EXPECT_EQ(big->AllDivisionNames(), (std::vector<std::string>{"East", "West"}));
    EXPECT_EQ(big->LongName(), "Big Alpha Conference");
    EXPECT_EQ(a->Nickname(), "Ashford Cats");
    EXPECT_EQ(a->City(), "Ashford City");
    EXPECT_EQ(a->StoredColors(0), 0x0000FFu);
    EXPECT_EQ(b->Division(), 1);
    EXPECT_EQ(a->ShortName(), c.hasShortNames ? "Ashf" : "");
    // Team notes start at version 8, later than the upload notes and game notes tied to hasNotes.
    EXPECT_EQ(a->Notes(), c.version >= 8 ? "team notes" : "");
    EXPECT_EQ(a->UseDefinedFBSRankingWeight(), c.hasWeights);
    EXPECT_EQ(a->StoredFBSRankingWeight(), c.hasWeights ? 5 : 0);
    EXPECT_EQ(a->NotEligibleForBowlGame(), c.hasNotEligible);
    EXPECT_FALSE(a->NotEligibleForConferenceChampionship());
    EXPECT_TRUE(big->MajorTeamFlag());
    // Levels are stored by ID and linked to objects on reading; both conferences must resolve to a
    // level.
    ASSERT_NE(big->Level(), nullptr);
    EXPECT_EQ(big->Level()->ID(), 11);
    ASSERT_NE(beta->Level(), nullptr);
    EXPECT_EQ(beta->Level()->ID(), 12);
    // Picture names join the picture folders of the data-file type.
    EXPECT_EQ(fs::path(a->Graphic()).filename(), "team_aa.gif");
    // Graphic returns the full path, not the bare name stored in the file.
    EXPECT_NE(a->Graphic().find("Images/Team/"), std::string::npos);
    EXPECT_NE(big->Graphic().find("Images/Conf/biga.gif"), std::string::npos);

    ASSERT_EQ(season.GameList.Count(), 3);
    TGame* g1 = Game(season, "game_01");
    TGame* g2 = Game(season, "game_02");
    TGame* g3 = Game(season, "game_03");
    ASSERT_TRUE(g1 && g2 && g3);
    // GameDate holds only the whole day; any kick-off time is kept apart from it.
    EXPECT_EQ(g1->GameDate(), 41153.0);
    EXPECT_EQ(g1->Visitor(), b);
    EXPECT_EQ(g1->HomeTeam(), a);
    EXPECT_EQ(g1->VisitorScore(), 21);
    EXPECT_EQ(g1->HomeScore(), 28);
    EXPECT_EQ(g1->HasGameTime(), c.hasKickOff);
    EXPECT_EQ(g1->Notes(), c.version >= 5 ? "opener" : "");
    // A score of -1 marks a game with no result; both sides of the second game are unplayed.
    EXPECT_EQ(g2->VisitorScore(), -1);
    EXPECT_EQ(g2->HomeScore(), -1);
    EXPECT_TRUE(g2->IsNeutralSite());
    EXPECT_EQ(g2->NonConferenceGame(), c.hasNonConference);
    // Versions 1 and 2 give the third game the pre-season type; from version 3 the same game reads
    // as a bowl game.
    EXPECT_EQ(g3->GameType(), c.version <= 2 ? gtPreSeason : gtBowl);
    EXPECT_EQ(g3->Title(), "Fixture Bowl");
    EXPECT_EQ(g3->Visitor(), cc);
    // Games are counted per team from links made while reading: team_aa plays game_01 and game_03.
    EXPECT_EQ(a->NumberOfGames(), 2);
    EXPECT_EQ(cc->NumberOfGames(), 2);

    TPoll* ap = season.GetPollByType(ptAP);
    ASSERT_NE(ap, nullptr);
    ASSERT_EQ(ap->Count(), 2);
    TRankedList* w1 = ap->GetRankedList(0);
    ASSERT_EQ(w1->Count(), 2);
    EXPECT_EQ(w1->RankDate(), 41154.0);
    EXPECT_EQ(w1->GetRankedTeam(0)->Team(), a);
    EXPECT_EQ(w1->GetRankedTeam(1)->Rank(), 2);
    // Poll points are fractional, so 1400.25 and 0.1 must come back exactly as written.
    EXPECT_EQ(w1->GetRankedTeam(1)->Points(), 1400.25);
    EXPECT_EQ(ap->GetRankedList(1)->GetRankedTeam(1)->Points(), 0.1);
    // One poll of each type in use.
    EXPECT_EQ(season.PollList.Count(), static_cast<int>(season.PollsUsing.size()));
    for (int i = 0; i < season.PollList.Count(); ++i)
        EXPECT_EQ(season.PollList.GetPoll(i)->PollType(), season.PollsUsing[i]);
}

TEST_P(SeasonLayoutTest, RoundTripKeepsTheSeason)
{
    // Reading any layout and then saving and rereading must give the same dump as the first read.
    const std::string p = WriteFixture(SmallSeasonFixture(), GetParam().version);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    const std::string first = DumpOf(season);
    EXPECT_EQ(DumpAfterRewrite(season), first);
}

INSTANTIATE_TEST_SUITE_P(Versions, SeasonLayoutTest,
                         testing::Values(LayoutCase{1, false, false, false, false, false, false},
                                         LayoutCase{2, false, false, false, false, false, false},
                                         LayoutCase{3, false, false, false, false, false, false},
                                         LayoutCase{4, false, false, false, false, false, true},
                                         LayoutCase{5, true, true, false, false, false, true},
                                         LayoutCase{6, true, true, false, false, false, true},
                                         LayoutCase{7, true, true, false, false, false, true},
                                         LayoutCase{8, true, true, true, false, false, true},
                                         LayoutCase{9, true, true, true, false, false, true},
                                         LayoutCase{10, true, true, true, false, true, true},
                                         LayoutCase{11, true, true, true, true, true, true},
                                         LayoutCase{12, true, true, true, true, true, true},
                                         LayoutCase{13, true, true, true, true, true, true}),
                         [](const testing::TestParamInfo<LayoutCase>& i) {
                             // Test names become V1 to V13 so a failure names its layout version.
                             return "V" + std::to_string(i.param.version);
                         });

TEST_F(SeasonFileTest, Version3DateGivesDayAndKickOff)
{
    FixtureSeason f = SmallSeasonFixture();
    // Version 3 keeps the kick-off time in the date's fraction; the reader must split 41153.75
    // into the day 41153 and the time 0.75.
    f.games[0].date = 41153 + 0.75; // 18:00
    const std::string p = WriteFixture(f, 3);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    TGame* g = Game(season, "game_01");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GameDate(), 41153.0);
    EXPECT_DOUBLE_EQ(g->GameTime(), 0.75);
}

TEST_F(SeasonFileTest, BeforeVersion10OnlyTheKnownGameIsNonConference)
{
    FixtureSeason f = SmallSeasonFixture();
    // Before version 10 the non-conference flag is not stored; the reader sets it only for one
    // game ID it knows, stored here in upper case and found below under its lower-case form, while
    // every other game reads as a conference game.
    f.games[0].id = "11_Q1N";
    const std::string p = WriteFixture(f, 9);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    EXPECT_TRUE(Game(season, "11_q1n")->NonConferenceGame());
    EXPECT_FALSE(Game(season, "game_02")->NonConferenceGame());
}

TEST_F(SeasonFileTest, Version5SkipsTwoIntegersAndIsCollege)
{
    FixtureSeason f = SmallSeasonFixture();
    TFBSeason season;
    // The season starts as a pro season, so the check shows that reading version 5 forces the
    // college type; a correct team count shows the reader stayed aligned after the skipped
    // integers.
    season.DatafileType = dtPro;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 5)));
    EXPECT_EQ(season.DatafileType, dtCollege);
    EXPECT_EQ(season.TeamList.Count(), 4);
}

TEST_F(SeasonFileTest, Pre7RankedEntryWithUnknownNumberGetsNullOpponent)
{
    FixtureSeason f = SmallSeasonFixture();
    // Before version 7 ranked entries name their teams by number; an unknown number (99) must link
    // the entry to the null opponent instead of failing the read.
    f.polls[0].lists[0].entries[1].teamNumber = 99;
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 6)));
    TRankedTeam* e = season.GetPollByType(ptAP)->GetRankedList(0)->GetRankedTeam(1);
    ASSERT_NE(e->Team(), nullptr);
    EXPECT_EQ(e->Team(), season.GetNullOpponent());
    // Tags hold old numbers only while linking.
    for (TTeam* t : season.TeamList)
        EXPECT_FALSE(t->Selected()) << t->Name();
}

TEST_F(SeasonFileTest, Pre7GameWithUnknownTeamNumberFails)
{
    FixtureSeason f = SmallSeasonFixture();
    // Unlike a poll entry, a game whose home team number matches no team fails the whole read, and
    // the season keeps no filename.
    f.games[1].home.teamNumber = 77;
    TFBSeason season;
    EXPECT_FALSE(season.ReadData(WriteFixture(f, 6)));
    EXPECT_FALSE(season.FileLoaded);
    EXPECT_TRUE(season.Filename.empty());
}

// ---- references from version 7 on ----

TEST_F(SeasonFileTest, UnknownReferencesGoToSubstitutes)
{
    // From version 7 on references are IDs; each unknown one gets a substitute: the placeholder
    // conference "xxx", the null opponent (which joins the team list) for teams and poll entries,
    // and no network for a TV ID.
    FixtureSeason f = SmallSeasonFixture();
    f.teams[3].conferenceId = "no_such_conf";
    f.games[1].home.teamId = "no_such_team";
    f.games[0].tv = "no_such_tv";
    f.polls[0].lists[1].entries[1].teamId = "gone_team";
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
    TTeam* d = Team(season, "team_dd");
    ASSERT_NE(d->Conference(), nullptr);
    EXPECT_EQ(d->Conference()->UniqueID(), "xxx");
    EXPECT_EQ(d->Conference()->Name(), "_place holder_");
    TTeam* nullOpp = season.GetNullOpponent();
    EXPECT_EQ(Game(season, "game_02")->HomeTeam(), nullOpp);
    EXPECT_TRUE(season.TeamList.Contains(nullOpp));
    EXPECT_EQ(Game(season, "game_01")->TV(), nullptr);
    EXPECT_EQ(season.GetPollByType(ptAP)->GetRankedList(1)->GetRankedTeam(1)->Team(), nullOpp);
}

// A game's network that the TV list lacks is shown as none but kept for the file, so saving the
// season does not lose it; a network the user sets in its place replaces it.
TEST_F(SeasonFileTest, NetworkMissingFromTheTVListIsKeptForTheFile)
{
    // The TV list is read from TV/TVInfo.tvd in the hooks folder; at first it lacks net_x, which
    // both games use.
    const fs::path tvFile = hooks.folder() / "TV" / "TVInfo.tvd";
    fs::create_directories(tvFile.parent_path());
    writeFile(tvFile, "[net_z]\nName=Channel Z\n");
    FixtureSeason f = SmallSeasonFixture();
    f.games[0].tv = "net_x";
    f.games[1].tv = "net_x";
    const std::string saved = Path("saved.fbd");
    {
        TFBSeason season;
        ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
        EXPECT_EQ(Game(season, "game_01")->TV(), nullptr);
        TGame* changed = Game(season, "game_02");
        EXPECT_EQ(changed->TV(), nullptr);
        changed->SetTV(nullptr); // no change: the reference stays
        EXPECT_EQ(changed->UnlinkedTVID(), "net_x");
        TTV* z = nullptr;
        ASSERT_TRUE(season.TVList.GetTVInfoWithUniqueId("net_z", z, true));
        // Choosing a real network and then clearing it replaces the unlinked ID, so game_02 must
        // be saved with no network while game_01 keeps net_x.
        changed->SetTV(z);
        changed->SetTV(nullptr); // the user's choice: no network
        ASSERT_TRUE(season.SaveData(saved));
    }
    // Adding net_x to the TV list before rereading lets game_01's kept reference link to Channel
    // X, which proves the save kept it.
    writeFile(tvFile, "[net_z]\nName=Channel Z\n[net_x]\nName=Channel X\n");
    TFBSeason again;
    ASSERT_TRUE(again.ReadData(saved));
    ASSERT_NE(Game(again, "game_01")->TV(), nullptr);
    EXPECT_EQ(Game(again, "game_01")->TV()->Name(), "Channel X");
    EXPECT_EQ(Game(again, "game_02")->TV(), nullptr);
    EXPECT_EQ(Game(again, "game_02")->UnlinkedTVID(), "");
}

TEST_F(SeasonFileTest, PictureNamesAreReducedToBareNames)
{
    FixtureSeason f = SmallSeasonFixture();
    // Only the last path component of a picture name is kept, split on either slash or backslash;
    // a name that is just ".." leaves no picture at all.
    f.teams[0].picture = "../../../etc/passwd";
    f.conferences[0].picture = "C:\\Windows\\evil.gif";
    f.teams[1].picture = "..";
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
    const std::string teamDir = (hooks.folder() / "Images/Team/").string();
    EXPECT_EQ(Team(season, "team_aa")->Graphic(), teamDir + "passwd");
    EXPECT_EQ(Conf(season, "conf_a1")->Graphic(),
              (hooks.folder() / "Images/Conf/evil.gif").string());
    EXPECT_EQ(Team(season, "team_bb")->Graphic(), "");
}

TEST_F(SeasonFileTest, Windows1252TextIsConverted)
{
    FixtureSeason f = SmallSeasonFixture();
    // Text in the file is taken as Windows-1252; the single byte 0xE9 must become the two-byte
    // UTF-8 form of the same letter.
    f.teams[0].name = "San Jos\xE9 State";
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
    EXPECT_EQ(Team(season, "team_aa")->Name(), "San Jos\xC3\xA9 State");
}

// Names are one line whatever the file holds (three line breaks would grow the status bar to
// five lines): a line break or a tab parts words as one space; notes keep theirs.
TEST_F(SeasonFileTest, NamesAreReadWithoutControlCharacters)
{
    FixtureSeason f = SmallSeasonFixture();
    f.teams[0].name = "Ash\r\n\r\n\r\nford";
    f.teams[0].shortName = "A\tsh";
    f.teams[0].nickname = "Oaks\x1b[31m";
    f.teams[0].city = "Ash\x7f\x01ton";
    f.teams[0].notes = "line 1\r\nline 2";
    f.conferences[0].longName = "Alpha\nConference";
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
    const TTeam* t = Team(season, "team_aa");
    // The three CRLF pairs fold into one space rather than three.
    EXPECT_EQ(t->Name(), "Ash ford");
    EXPECT_EQ(t->ShortName(), "A sh");
    // The escape byte is removed but the printable characters that followed it stay.
    EXPECT_EQ(t->Nickname(), "Oaks[31m");
    // DEL and 0x01 are removed with no space put in, unlike line breaks and tabs.
    EXPECT_EQ(t->City(), "Ashton");
    // Notes are the one text field that keeps its line breaks.
    EXPECT_EQ(t->Notes(), "line 1\r\nline 2");
    bool found = false;
    // The lookup helper needs an ID, so the conference is found by scanning for its cleaned long
    // name.
    for (const TConference* c : season.ConferenceList)
        found = found || c->LongName() == "Alpha Conference";
    EXPECT_TRUE(found);
}

TEST_F(SeasonFileTest, NonAsciiAndLongNamesRoundTrip)
{
    FixtureSeason f = SmallSeasonFixture();
    // Text that is already UTF-8 is kept as it is, not converted a second time, and a
    // 300-character name is not cut short.
    f.teams[0].name = "San Jos\xC3\xA9 State";
    f.teams[1].name = std::string(300, 'n');
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
    const std::string p = Path("names.fbd");
    ASSERT_TRUE(season.SaveData(p));
    const std::string bytes = readFile(p);
    // Each search ties the name to the tag and length bytes just before it, fixing how the writer
    // encodes non-ASCII and long strings.
    EXPECT_NE(bytes.find(std::string("\x14\x0F\x00\x00\x00San Jos\xC3\xA9 State", 20)),
              std::string::npos);
    EXPECT_NE(bytes.find(std::string("\x0C\x2C\x01\x00\x00", 5) + std::string(300, 'n')),
              std::string::npos);
    TFBSeason again;
    ASSERT_TRUE(again.ReadData(p));
    EXPECT_EQ(Team(again, "team_aa")->Name(), "San Jos\xC3\xA9 State");
    EXPECT_EQ(Team(again, "team_bb")->Name(), std::string(300, 'n'));
}

TEST_F(SeasonFileTest, MissingIdsGetNewOnes)
{
    FixtureSeason f = SmallSeasonFixture();
    // A team with an empty ID must be given a generated one, so every team ends up with a
    // non-empty ID.
    f.teams[3].id = "";
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
    int withId = 0;
    for (TTeam* t : season.TeamList)
        withId += t->UniqueID().empty() ? 0 : 1;
    EXPECT_EQ(withId, season.TeamList.Count());
}

TEST_F(SeasonFileTest, PollsNotInUseAndUnknownTypesAreDropped)
{
    FixtureSeason f = SmallSeasonFixture();
    FixturePoll odd = f.polls[0];
    // Type 17 is not a known poll type and must be dropped; the duplicate AP poll has one list
    // fewer, so the AP poll still having two lists shows the first copy is the one kept.
    odd.type = 17;
    FixturePoll dup = f.polls[0];
    dup.lists.pop_back();
    f.polls.push_back(odd);
    f.polls.push_back(dup);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
    EXPECT_EQ(season.PollList.Count(), static_cast<int>(season.PollsUsing.size()));
    EXPECT_EQ(season.GetPollByType(ptAP)->Count(), 2);
}

// ---- refusing and failing ----

TEST_F(SeasonFileTest, NewerVersionIsRefusedBeforeAnythingChanges)
{
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(SmallSeasonFixture(), 13, "good.fbd")));
    const std::string before = DumpOf(season);
    const std::string goodName = season.Filename;
    // Records are cleared so only the message from the refused read is counted.
    hooks->ClearRecords();

    std::string bytes = WriteSeasonFixture(SmallSeasonFixture(), 13);
    // The byte after the leading tag holds the version; 14 is one past what this reader knows.
    bytes[1] = 14;
    const std::string p = Path("newer.fbd");
    writeFile(p, bytes);
    EXPECT_FALSE(season.ReadData(p));
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Text,
              "ZLV cannot read this datafile. The datafile's format is a newer version.\n\n"
              "You will need to get the latest software update of Football Zolvane.");
    EXPECT_EQ(hooks->Messages[0].Caption, "Newer datafile version!");
    // The refusal is an OK-only message box, after which the season, its filename and the file on
    // disk are all unchanged.
    EXPECT_EQ(hooks->Messages[0].Flags & kpl::MB_TYPEMASK, kpl::MB_OK);
    EXPECT_EQ(DumpOf(season), before);
    EXPECT_EQ(season.Filename, goodName);
    EXPECT_EQ(readFile(p), bytes);
}

TEST_F(SeasonFileTest, MissingFileGivesTheMessage)
{
    TFBSeason season;
    // A missing file is reported by a message box, unlike the refused files further on, which give
    // their reason through LastSeasonReadError without one.
    EXPECT_FALSE(season.ReadData("/no/such/folder/1999.fbd"));
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Text.rfind("Could not find the file named \"", 0), 0u);
    EXPECT_FALSE(season.FileLoaded);
    EXPECT_TRUE(season.Filename.empty());
}

TEST_F(SeasonFileTest, YearNamesTheFileInTheDataFolder)
{
    fs::create_directories(hooks.folder() / "Data");
    writeFile(hooks.folder() / "Data" / "2012.fbd", WriteSeasonFixture(SmallSeasonFixture(), 13));
    TFBSeason season;
    // The integer overload turns the year into Data/2012.fbd under the hooks folder.
    ASSERT_TRUE(season.ReadData(2012));
    EXPECT_EQ(fs::path(season.Filename), hooks.folder() / "Data" / "2012.fbd");
}

// A name that is no file is taken as a season's name in the data folder; only ".fbd" is
// dropped from it, so a name with other dots never reads another season.
TEST_F(SeasonFileTest, NameInTheDataFolderKeepsItsDots)
{
    struct Case
    {
        const char* name;
        const char* file;
    };
    // A directory part is dropped and a trailing ".fbd" is removed case-insensitively before
    // ".fbd" is added again; every other dot in the name stays.
    const Case cases[] = {{"2012", "2012.fbd"},           {"2012.fbd", "2012.fbd"},
                          {"2012.FBD", "2012.fbd"},       {"/elsewhere/2012.fbd", "2012.fbd"},
                          {"2012.v2", "2012.v2.fbd"},     {"Week 5.2", "Week 5.2.fbd"},
                          {"2012.v2.fbd", "2012.v2.fbd"}, {"NFL_2012", "NFL_2012.fbd"}};
    const fs::path data = hooks.folder() / "Data";
    for (const Case& c : cases)
        EXPECT_EQ(fs::path(TFBSeason::DataFileName(c.name)), data / c.file) << c.name;

    fs::create_directories(data);
    // With 2012.fbd present, reading "2012.v2" must still fail, because it maps to 2012.v2.fbd,
    // and the message names that mapped file.
    writeFile(data / "2012.fbd", WriteSeasonFixture(SmallSeasonFixture(), 13));
    TFBSeason season;
    EXPECT_FALSE(season.ReadData("2012.v2"));
    EXPECT_FALSE(season.FileLoaded);
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_NE(hooks->Messages[0].Text.find("2012.v2.fbd"), std::string::npos);
}

struct BadFileCase
{
    const char* name;
    // Takes the good file's bytes and returns the damaged bytes to write.
    std::function<std::string(std::string)> damage;
};

class SeasonBadInputTest : public SeasonFileTest, public testing::WithParamInterface<BadFileCase>
{
};

// Offset of the first occurrence of a byte pattern in the good file (for targeted damage).
std::size_t Find(const std::string& bytes, const std::string& what)
{
    // Throwing instead of returning npos means a fixture change shows up as an error rather than
    // as damage written at a wrong offset.
    const std::size_t at = bytes.find(what);
    if (at == std::string::npos)
        throw std::logic_error("pattern not in fixture");
    return at;
}

TEST_P(SeasonBadInputTest, FailsWithoutTouchingTheFile)
{
    // Every damaged file must fail without leaving a filename or a loaded flag, must not be
    // written to, and must restore the version global.
    const std::string good = WriteSeasonFixture(SmallSeasonFixture(), 13);
    const std::string bad = GetParam().damage(good);
    const std::string p = Path("bad.fbd");
    writeFile(p, bad);
    TFBSeason season;
    EXPECT_FALSE(season.ReadData(p));
    EXPECT_FALSE(season.FileLoaded);
    EXPECT_TRUE(season.Filename.empty());
    EXPECT_EQ(readFile(p), bad);
    EXPECT_EQ(FileVersionBeingRead, FILEVERSION);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeasonBadInputTest,
    testing::Values(
        BadFileCase{"empty", [](std::string) { return std::string(); }},
        BadFileCase{"headerOnly", [](std::string b) { return b.substr(0, 5); }},
        BadFileCase{"cutInTeams", [](std::string b) { return b.substr(0, b.size() / 2); }},
        BadFileCase{"lastByteMissing", [](std::string b) { return b.substr(0, b.size() - 1); }},
        BadFileCase{"versionZero",
                    [](std::string b) {
                        // The version field set to zero, which no layout uses.
                        b[1] = 0;
                        return b;
                    }},
        BadFileCase{"integerWrongTag",
                    [](std::string b) {
                        b[0] = 0x06; // version as a String
                        return b;
                    }},
        BadFileCase{"stringWrongTag",
                    [](std::string b) {
                        // The tag before the string "conf_a1" is changed to the integer tag used
                        // for the version, so the reader finds the wrong type where it expects a
                        // string.
                        b[Find(b, std::string("\x06\x07"
                                              "conf_a1",
                                              9))] = 0x02;
                        return b;
                    }},
        BadFileCase{"stringLengthPastEnd",
                    [](std::string b) {
                        const std::size_t at = Find(b, std::string("\x06\x07"
                                                                   "conf_a1",
                                                                   9));
                        // The string gets the long-string tag, and its one length byte is replaced
                        // by four bytes giving a length far past the end of the file.
                        b[at] = 0x0C;
                        b.replace(at + 1, 1, std::string("\xF0\xFF\xFF\x00", 4));
                        return b;
                    }},
        BadFileCase{"hugeConferenceCount",
                    [](std::string b) {
                        // The conference count follows the header (02 0D 03 DC 07 06 0D
                        // "Fixture notes" 02 00).
                        const std::size_t at = 5 + 2 + 13 + 2;
                        // The short two-byte count is replaced by a tag and four bytes giving a
                        // count far larger than the file could hold; the read must fail on it.
                        b.replace(at, 2, std::string("\x04\xFF\xFF\xFF\x7F", 5));
                        return b;
                    }},
        BadFileCase{"negativeCount",
                    [](std::string b) {
                        // The byte after the conference count's tag is set to 0xFF, which the case
                        // name reads as a negative count.
                        b[5 + 2 + 13 + 2 + 1] = static_cast<char>(0xFF);
                        return b;
                    }},
        BadFileCase{"dateNaN",
                    [](std::string b) {
                        // The first game's day 41153.
                        const std::size_t at =
                            Find(b, std::string("\x11\x00\x00\x00\x00\x20\x18\xE4\x40", 9));
                        // The tag is kept and the eight value bytes of the first game's day are
                        // overwritten, making the day a NaN as the case name says.
                        b.replace(at + 1, 8, std::string("\0\0\0\0\0\0\xF8\x7F", 8));
                        return b;
                    }},
        BadFileCase{"dateInfinite",
                    [](std::string b) {
                        const std::size_t at =
                            Find(b, std::string("\x11\x00\x00\x00\x00\x20\x18\xE4\x40", 9));
                        // Same as dateNaN but with an infinite day.
                        b.replace(at + 1, 8, std::string("\0\0\0\0\0\0\xF0\x7F", 8));
                        return b;
                    }},
        BadFileCase{"floatNaN",
                    [](std::string b) {
                        // The last 0x05 byte in the file is taken as a tag and the ten bytes after
                        // it are overwritten.
                        const std::size_t at = b.rfind('\x05');
                        b.replace(at + 1, 10, std::string("\0\0\0\0\0\0\0\xC0\xFF\x7F", 10));
                        return b;
                    }},
        BadFileCase{"unknownDataType",
                    [](std::string b) {
                        // One byte inside the header, at an offset counted as in
                        // hugeConferenceCount, is set to 9, a tag value the reader does not know.
                        b[5 + 2 + 13 + 1] = 9;
                        return b;
                    }}),
    [](const testing::TestParamInfo<BadFileCase>& i) { return std::string(i.param.name); });

// ---- files the reader refuses, leaving the season as it was ----

struct RefusedFileCase
{
    const char* name;
    // Makes the thing to read in `folder` and returns its path.
    std::function<std::string(const fs::path& folder)> make;
    // The reason given; "%F" stands for the path.
    const char* reason;
};

// Changes one score in the fixture and writes it to scores.fbd in the given layout version.
std::string WithScore(const fs::path& folder, int version, int game, bool home, int score)
{
    FixtureSeason f = SmallSeasonFixture();
    (home ? f.games[game].home : f.games[game].visitor).score = score;
    const fs::path p = folder / "scores.fbd";
    writeFile(p, WriteSeasonFixture(f, version));
    return p.string();
}

// Changes one game's day and writes days.fbd; a day of -1 is a game with no date.
std::string WithGameDay(const fs::path& folder, int version, int game, double day)
{
    FixtureSeason f = SmallSeasonFixture();
    f.games[game].date = day;
    const fs::path p = folder / "days.fbd";
    writeFile(p, WriteSeasonFixture(f, version));
    return p.string();
}

// Changes one poll entry's rank and writes ranks.fbd in the given layout version.
std::string WithRank(const fs::path& folder, int version, int list, int entry, int rank)
{
    FixtureSeason f = SmallSeasonFixture();
    f.polls[0].lists[list].entries[entry].rank = rank;
    const fs::path p = folder / "ranks.fbd";
    writeFile(p, WriteSeasonFixture(f, version));
    return p.string();
}

// Changes one ranking date of the first poll, always in version 13.
std::string WithRankDay(const fs::path& folder, int list, double day)
{
    FixtureSeason f = SmallSeasonFixture();
    f.polls[0].lists[list].date = day;
    const fs::path p = folder / "rankdays.fbd";
    writeFile(p, WriteSeasonFixture(f, 13));
    return p.string();
}

class SeasonRefusedFileTest : public SeasonFileTest,
                              public testing::WithParamInterface<RefusedFileCase>
{
protected:
    std::string Reason(const std::string& path) const
    {
        // The reason template holds %F wherever the file's path belongs.
        return kpl::StringReplaceAll(GetParam().reason, "%F", path);
    }
};

TEST_P(SeasonRefusedFileTest, LoadedSeasonStaysAsItWas)
{
    TFBSeason season;
    // A good season is loaded first, so the check below is that a refused file leaves it, its
    // reference date and the file itself unchanged.
    ASSERT_TRUE(season.ReadData(WriteFixture(SmallSeasonFixture(), 13, "good.fbd")));
    const std::string before = DumpOf(season);
    const TDateTime refDate = season.RefDate();
    const std::string p = GetParam().make(hooks.folder());
    // The fifo, /dev/zero and folder cases are no regular files, so their contents are neither
    // read nor compared.
    const std::string bytes = fs::is_regular_file(p) ? readFile(p) : std::string();
    hooks->ClearRecords();
    // Setting a known seed lets the check below show that the refused read drew no random numbers.
    kpl::RandSeed(4711);

    EXPECT_FALSE(season.ReadData(p));
    EXPECT_EQ(LastSeasonReadError(), Reason(p));
    // Refusals give their reason only through LastSeasonReadError and show no message box.
    EXPECT_TRUE(hooks->Messages.empty());
    EXPECT_EQ(DumpOf(season), before);
    EXPECT_EQ(season.RefDate(), refDate);
    // The loaded flag is cleared even though the earlier season's data stays in place.
    EXPECT_FALSE(season.FileLoaded);
    EXPECT_EQ(kpl::RandSeed(), 4711u); // the scratch read draws nothing
    EXPECT_EQ(FileVersionBeingRead, FILEVERSION);
    if (fs::is_regular_file(p)) {
        EXPECT_EQ(readFile(p), bytes);
    }
}

TEST_P(SeasonRefusedFileTest, EmptySeasonStaysEmpty)
{
    TFBSeason season;
    // A fresh season with only a year set must keep that year, hold no conferences, teams, games
    // or polls, and leave the global VoterPolls unchanged.
    season.FBYear = 1999;
    const TPollTypeSet voter = VoterPolls;
    const std::string p = GetParam().make(hooks.folder());
    EXPECT_FALSE(season.ReadData(p));
    EXPECT_EQ(LastSeasonReadError(), Reason(p));
    EXPECT_EQ(season.FBYear, 1999);
    EXPECT_EQ(season.ConferenceList.Count() + season.TeamList.Count() + season.GameList.Count() +
                  season.PollList.Count(),
              0);
    EXPECT_TRUE(season.PollsUsing.empty());
    EXPECT_EQ(VoterPolls, voter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeasonRefusedFileTest,
    testing::Values(
        RefusedFileCase{"visitorScore1000",
                        [](const fs::path& f) { return WithScore(f, 13, 0, false, 1000); },
                        "\"%F\": the game of 9/1/2012 between \"Brinton\" (visitor) and "
                        "\"Ashford\" (home) holds the score 1000; a score is 0 to 999"},
        RefusedFileCase{"homeScoreIntMax",
                        [](const fs::path& f) { return WithScore(f, 13, 2, true, 2147483647); },
                        "\"%F\": the game of 1/1/2013 between \"Corley\" (visitor) and "
                        "\"Ashford\" (home) holds the score 2147483647; a score is 0 to 999"},
        RefusedFileCase{"homeScore1000Version6",
                        [](const fs::path& f) { return WithScore(f, 6, 0, true, 1000); },
                        "\"%F\": the game of 9/1/2012 between \"Brinton\" (visitor) and "
                        "\"Ashford\" (home) holds the score 1000; a score is 0 to 999"},
        RefusedFileCase{"visitorScoreHugeVersion3",
                        [](const fs::path& f) { return WithScore(f, 3, 2, false, 0x10000000); },
                        "\"%F\": the game of 1/1/2013 between \"Corley\" (visitor) and "
                        "\"Ashford\" (home) holds the score 268435456; a score is 0 to 999"},
        RefusedFileCase{
            "gameInYear1534",
            [](const fs::path& f) { return WithGameDay(f, 13, 0, kpl::EncodeDate(1534, 8, 15)); },
            "\"%F\": the game between \"Brinton\" (visitor) and \"Ashford\" (home) "
            "is dated 8/15/1534, far outside the 2012 season; its games are played "
            "from 1/1/2012 to 12/31/2013"},
        RefusedFileCase{
            "gameTwoYearsOn",
            [](const fs::path& f) { return WithGameDay(f, 13, 2, kpl::EncodeDate(2014, 1, 1)); },
            "\"%F\": the game between \"Corley\" (visitor) and \"Ashford\" (home) "
            "is dated 1/1/2014, far outside the 2012 season; its games are played "
            "from 1/1/2012 to 12/31/2013"},
        RefusedFileCase{"gameOnTheLastDayOf9999",
                        [](const fs::path& f) { return WithGameDay(f, 13, 1, 2958465); },
                        "\"%F\": the game between \"Corley\" (visitor) and \"Dunmore\" (home) "
                        "is dated 12/31/9999, far outside the 2012 season; its games are played "
                        "from 1/1/2012 to 12/31/2013"},
        RefusedFileCase{"gameWithoutADate",
                        [](const fs::path& f) { return WithGameDay(f, 13, 1, -1); },
                        "\"%F\": the game between \"Corley\" (visitor) and \"Dunmore\" (home) "
                        "has no date; its games are played from 1/1/2012 to 12/31/2013"},
        RefusedFileCase{
            "gameInYear1534Version6",
            [](const fs::path& f) { return WithGameDay(f, 6, 0, kpl::EncodeDate(1534, 8, 15)); },
            "\"%F\": the game between \"Brinton\" (visitor) and \"Ashford\" (home) "
            "is dated 8/15/1534, far outside the 2012 season; its games are played "
            "from 1/1/2012 to 12/31/2013"},
        // Rankings are bounded as games are, naming the poll and the list.
        RefusedFileCase{
            "rankingInYear1",
            [](const fs::path& f) { return WithRankDay(f, 0, kpl::EncodeDate(1, 1, 1)); },
            "the polls: the AP poll's ranking of 1/1/0001 is dated far outside the "
            "2012 season; its rankings are dated from 1/1/2012 to 12/31/2013"},
        RefusedFileCase{"rankingOnTheLastDayOf9999",
                        [](const fs::path& f) { return WithRankDay(f, 1, 2958465); },
                        "the polls: the AP poll's ranking of 12/31/9999 is dated far outside the "
                        "2012 season; its rankings are dated from 1/1/2012 to 12/31/2013"},
        RefusedFileCase{"rankIntMin",
                        [](const fs::path& f) { return WithRank(f, 13, 1, 1, INT32_MIN); },
                        "the polls: the AP poll's ranking of 9/9/2012 ranks \"Corley\" "
                        "-2147483648; a rank is 0 to 9999"},
        RefusedFileCase{"rankIntMax",
                        [](const fs::path& f) { return WithRank(f, 13, 0, 0, INT32_MAX); },
                        "the polls: the AP poll's ranking of 9/2/2012 ranks \"Ashford\" "
                        "2147483647; a rank is 0 to 9999"},
        RefusedFileCase{"rankMinusOneVersion6",
                        [](const fs::path& f) { return WithRank(f, 6, 0, 1, -1); },
                        "the polls: the AP poll's ranking of 9/2/2012 ranks \"Brinton\" -1; a "
                        "rank is 0 to 9999"},
        RefusedFileCase{"fifo",
                        [](const fs::path& f) {
                            const fs::path p = f / "pipe.fbd";
                            // A named pipe would block a plain read, so it must be refused as not
                            // a regular file before any reading.
                            EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
                            return p.string();
                        },
                        "\"%F\" is not a regular file"},
        RefusedFileCase{"overTheSizeLimit",
                        [](const fs::path& f) {
                            const fs::path p = f / "huge.fbd";
                            writeFile(p, WriteSeasonFixture(SmallSeasonFixture(), 13));
                            // Resizing past the limit adds no data, so the file must be refused by
                            // its size alone; the message gives the limit as 64 MB.
                            fs::resize_file(p, MaxSeasonFileBytes + 1); // sparse
                            return p.string();
                        },
                        "\"%F\" is too large to be a season data file (more than 64 MB)"},
        RefusedFileCase{"devZero", [](const fs::path&) { return std::string("/dev/zero"); },
                        "\"%F\" is not a regular file"},
        RefusedFileCase{"folder",
                        [](const fs::path& f) {
                            // A folder named like a season file gets its own reason.
                            fs::create_directories(f / "folder.fbd");
                            return (f / "folder.fbd").string();
                        },
                        "\"%F\" is a folder, not a file"}),
    [](const testing::TestParamInfo<RefusedFileCase>& i) { return std::string(i.param.name); });

TEST_F(SeasonFileTest, ScoresUpTo999AndNoneAreRead)
{
    FixtureSeason f = SmallSeasonFixture();
    // The edges inside the ranges are accepted: scores 999 and 0, ranks 0 and MaxPollRank (9999),
    // and a negative score reads as -1.
    f.games[0].visitor.score = 999;
    f.games[0].home.score = 0;
    f.games[2].home.score = -7; // any negative is none
    f.polls[0].lists[0].entries[0].rank = 0;
    f.polls[0].lists[0].entries[1].rank = MaxPollRank;
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13)));
    EXPECT_EQ(season.GetPollByType(ptAP)->GetRankedList(0)->GetRankedTeam(1)->Rank(), 9999);
    TGame* g1 = Game(season, "game_01");
    TGame* g3 = Game(season, "game_03");
    EXPECT_EQ(g1->VisitorScore(), 999);
    EXPECT_EQ(g1->HomeScore(), 0);
    EXPECT_EQ(g3->HomeScore(), -1);
}

TEST_F(SeasonFileTest, GameDaysFromTheYearsStartToTheNextYearsEndAreRead)
{
    FixtureSeason f = SmallSeasonFixture();
    f.games[0].date = kpl::EncodeDate(2012, 1, 1);
    // The last allowed day is accepted even with a kick-off time of 0.75, so the upper bound
    // covers all of 12/31/2013.
    f.games[2].date = kpl::EncodeDate(2013, 12, 31) + 0.75;
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(WriteFixture(f, 13))) << LastSeasonReadError();
    EXPECT_EQ(Game(season, "game_01")->GameDate(), kpl::EncodeDate(2012, 1, 1));
}

// What the reader would refuse is never written: the save fails with the reason and the old
// file stays.
TEST_F(SeasonFileTest, SaveRefusesWhatTheReaderWouldRefuse)
{
    const std::string p = Path("2012.fbd");
    const std::string original = WriteSeasonFixture(SmallSeasonFixture(), 13);
    writeFile(p, original);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    TGame* g1 = Game(season, "game_01");
    g1->SetGameDateRaw(kpl::EncodeDate(1534, 8, 15));
    // An empty name saves to the file the season was read from; the date check uses the reader's
    // range, and its message names no path and no home or visitor sides.
    EXPECT_FALSE(season.SaveData(""));
    EXPECT_EQ(LastSeasonSaveError(), "the game between \"Brinton\" and \"Ashford\" is dated "
                                     "8/15/1534, far outside the 2012 season");
    EXPECT_EQ(readFile(p), original);

    g1->SetGameDateRaw(kpl::EncodeDate(2012, 9, 1));
    // Upload notes as long as the whole limit push the file just past it, and the message gives
    // the size as 65 MB.
    season.UploadNotes.assign(MaxSeasonFileBytes, 'n');
    EXPECT_FALSE(season.SaveData(""));
    EXPECT_EQ(LastSeasonSaveError(),
              "the season would take 65 MB, more than a season data file may hold (64 MB)");
    EXPECT_EQ(readFile(p), original);

    season.UploadNotes = "fits";
    // Once the notes fit, the same season saves and reads back without error.
    EXPECT_TRUE(season.SaveData(""));
    TFBSeason again;
    EXPECT_TRUE(again.ReadData(p));
}

TEST_F(SeasonFileTest, ReasonNamesThePartAndWhatWasFound)
{
    std::string bytes = WriteSeasonFixture(SmallSeasonFixture(), 13);
    // The first game's day as a String tag.
    bytes[Find(bytes, std::string("\x11\x00\x00\x00\x00\x20\x18\xE4\x40", 9))] = 0x06;
    const std::string p = Path("damaged.fbd");
    writeFile(p, bytes);
    TFBSeason season;
    EXPECT_FALSE(season.ReadData(p));
    EXPECT_EQ(LastSeasonReadError().rfind("the games: Date expected, found tag $06 at byte ", 0),
              0u)
        << LastSeasonReadError();
}

TEST_F(SeasonFileTest, EveryTruncationFailsCleanly)
{
    const std::string good = WriteSeasonFixture(SmallSeasonFixture(), 13);
    const std::string p = Path("cut.fbd");
    // Every prefix shorter than the whole file, from empty to the last byte missing, must be
    // refused, so no part of the file is optional.
    for (std::size_t n = 0; n < good.size(); ++n) {
        writeFile(p, good.substr(0, n));
        TFBSeason season;
        EXPECT_FALSE(season.ReadData(p)) << n;
        EXPECT_FALSE(season.FileLoaded);
    }
}

TEST_F(SeasonFileTest, TemporarySeasonLeavesVoterPollsAsTheyWere)
{
    const TPollTypeSet before = VoterPolls;
    FixtureSeason f = SmallSeasonFixture();
    f.year = 2003;
    for (std::size_t i = 0; i < f.games.size(); ++i)
        f.games[i].date = kpl::EncodeDate(2003, 9, 1) + 7.0 * static_cast<double>(i);
    for (auto& poll : f.polls)
        for (auto& list : poll.lists)
            list.date -= kpl::EncodeDate(2012, 1, 1) - kpl::EncodeDate(2003, 1, 1);
    TFBSeason temp; // not the current season
    ASSERT_TRUE(temp.ReadData(WriteFixture(f, 13)));
    // Reading into a season that is not the current one must not touch the global VoterPolls.
    EXPECT_EQ(VoterPolls, before);
    EXPECT_EQ(FileVersionBeingRead, FILEVERSION);
}

// ---- saving ----

TEST_F(SeasonFileTest, SaveKeepsABackupOfTheReplacedFile)
{
    fs::create_directories(hooks.folder() / "Data");
    const std::string p = (hooks.folder() / "Data" / "2012.fbd").string();
    const std::string original = WriteSeasonFixture(SmallSeasonFixture(), 8);
    writeFile(p, original);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    // The fake clock gives 2012-10-07 13:04:05: the fraction is 47045 of 86400 seconds, so the
    // backup name carries 20121007-130405.
    hooks->SetNow(kpl::EncodeDate(2012, 10, 7) + (13 * 3600 + 4 * 60 + 5) / 86400.0);
    ASSERT_TRUE(season.SaveData(""));
    const fs::path backup = hooks.folder() / "Data" / "Backup" / "2012.20121007-130405.bak";
    ASSERT_TRUE(fs::exists(backup));
    // The backup holds the replaced version-8 bytes exactly, while the new file is written in
    // FILEVERSION.
    EXPECT_EQ(readFile(backup), original);
    EXPECT_EQ(SeasonFileVersion(p), FILEVERSION);
    // No temporary file is left beside the target.
    int files = 0;
    // Backup is a folder and is not counted, so one regular file means no temporary file was left
    // behind.
    for (const auto& e : fs::directory_iterator(hooks.folder() / "Data"))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(SeasonFileTest, SavesWithinOneSecondKeepEveryBackup)
{
    fs::create_directories(hooks.folder() / "Data");
    const std::string p = (hooks.folder() / "Data" / "2012.fbd").string();
    const std::string original = WriteSeasonFixture(SmallSeasonFixture(), 13);
    writeFile(p, original);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    // The clock stays fixed, so all three saves fall in the same second and the second and third
    // backups get -2 and -3 suffixes instead of overwriting.
    hooks->SetNow(kpl::EncodeDate(2012, 11, 15) + (14 * 3600 + 30 * 60) / 86400.0);
    std::vector<std::string> saved;
    for (int i = 0; i < 3; ++i) {
        // The file is read before each save, since each backup must hold exactly what that save
        // replaced.
        saved.push_back(readFile(p));
        season.UploadNotes = "save " + std::to_string(i);
        ASSERT_TRUE(season.SaveData(""));
    }
    const fs::path dir = hooks.folder() / "Data" / "Backup";
    const char* const names[] = {"2012.20121115-143000.bak", "2012.20121115-143000-2.bak",
                                 "2012.20121115-143000-3.bak"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(fs::exists(dir / names[i])) << names[i];
        EXPECT_EQ(readFile(dir / names[i]), saved[static_cast<std::size_t>(i)]) << names[i];
    }
    EXPECT_EQ(saved[0], original);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(SeasonFileTest, FailedSaveNamesTheSystemsReason)
{
    const std::string p = Path("2012.fbd");
    writeFile(p, WriteSeasonFixture(SmallSeasonFixture(), 13));
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    // A full disk and a read-only file system: the system says what is wrong.
    for (const auto fault : {TDiskFault::NoSpace, TDiskFault::ReadOnlyFileSystem}) {
        // The fault applies only while this object lives, and the save error must be the reason
        // text the fault reports.
        TScopedDiskFault faulty(fault, p);
        EXPECT_FALSE(season.SaveData(""));
        EXPECT_EQ(LastSeasonSaveError(), faulty.Reason());
    }
}

TEST_F(SeasonFileTest, FailedSaveReturnsFalseAndKeepsTheOldFile)
{
    const std::string p = Path("2012.fbd");
    const std::string original = WriteSeasonFixture(SmallSeasonFixture(), 13);
    writeFile(p, original);
    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    season.UploadNotes = "changed";
    // A full disk makes writing fail; the old file stays and no backup of it is left.
    const auto before = folderSnapshot(hooks.folder());
    {
        TScopedDiskFault full(TDiskFault::NoSpace, hooks.folder());
        EXPECT_FALSE(season.SaveData(""));
    }
    EXPECT_EQ(readFile(p), original);
    EXPECT_EQ(folderSnapshot(hooks.folder()), before);
    // Once the fault ends, the same season saves and the file changes, so the failure left nothing
    // behind that blocks a later save.
    EXPECT_TRUE(season.SaveData(""));
    EXPECT_NE(readFile(p), original);
}

TEST_F(SeasonFileTest, SaveIntoAFileInPlaceOfAFolderFails)
{
    writeFile(hooks.folder() / "notafolder", "x");
    TFBSeason season;
    season.FBYear = 2012;
    // The path runs through a regular file; the save must fail and leave that file's content
    // untouched.
    EXPECT_FALSE(season.SaveData((hooks.folder() / "notafolder" / "2012.fbd").string()));
    EXPECT_EQ(readFile(hooks.folder() / "notafolder"), "x");
}

TEST_F(SeasonFileTest, SaveUnderABareNameWritesIntoTheWorkingFolder)
{
    const fs::path before = fs::current_path();
    fs::current_path(hooks.folder());
    TFBSeason season;
    season.FBYear = 2012;
    const bool saved = season.SaveData("bare.fbd");
    // The working folder is restored before the checks so later tests run from where they started.
    fs::current_path(before);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(fs::exists(hooks.folder() / "bare.fbd"));
}

TEST_F(SeasonFileTest, SaveWithoutAnyNameFails)
{
    TFBSeason season;
    // With no name given and no file read, there is nowhere to save and SaveData returns false.
    EXPECT_FALSE(season.SaveData(""));
}

// ---- the 2012 season ----

TEST_F(SeasonFileTest, Season2012RoundTrip)
{
    TFBSeason built;
    std::string error;
    // The real 2012 season built from CSV data; its counts (26 conferences, 296 teams, 1501 games
    // and 16 AP rankings) check that the whole file was read.
    ASSERT_TRUE(BuildSeasonFromCsv(Season2012CsvFolder(), built, error)) << error;
    const std::string p = Path("2012.fbd");
    ASSERT_TRUE(built.SaveData(p));

    TFBSeason season;
    ASSERT_TRUE(season.ReadData(p));
    EXPECT_EQ(season.ConferenceList.Count(), 26);
    EXPECT_EQ(season.TeamList.Count(), 296);
    EXPECT_EQ(season.GameList.Count(), 1501);
    TPoll* ap = season.GetPollByType(ptAP);
    ASSERT_NE(ap, nullptr);
    EXPECT_EQ(ap->Count(), 16);
    // The read season must dump the same as the built one, and another save and read must change
    // nothing.
    EXPECT_EQ(DumpOf(season), DumpOf(built));
    EXPECT_EQ(DumpAfterRewrite(season), DumpOf(season));
}

// The reader puts games of one date in any order; the file it gives back is byte for byte the
// same whatever order that was (saving an unchanged season writes nothing new).
TEST_F(SeasonFileTest, Season2012ReadAndWrittenAgainIsTheSameFile)
{
    TFBSeason built;
    std::string error;
    ASSERT_TRUE(BuildSeasonFromCsv(Season2012CsvFolder(), built, error)) << error;
    const std::string p = Path("2012.fbd");
    ASSERT_TRUE(built.SaveData(p));
    const std::string first = test::readFile(p);
    for (const std::uint32_t seed : {1u, 2u, 77u}) {
        // Each seed makes the reader order games of one date differently, so identical bytes show
        // that the writer orders them on its own.
        kpl::RandSeed(seed);
        TFBSeason season;
        ASSERT_TRUE(season.ReadData(p));
        TFBStream again;
        // Writing to an in-memory stream must give the same bytes SaveData put in the file.
        WriteSeasonToStream(season, again);
        // Comparing with == keeps gtest from printing the large byte strings when they differ.
        EXPECT_TRUE(again.Bytes() == first) << "seed " << seed;
    }
}

} // namespace
