// Team history: past seasons read from the data folder, the nineteen groups, per-opponent
// groups by name, records per group, the hot streak, and what a build leaves as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/MergeUtils.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/TeamHistory.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

// The same conferences and teams (same IDs) in every year: Alpha, Bravo and charlie in an FBS
// conference with divisions (charlie in the other division), Delta FCS, Echo Div 2.
struct Teams
{
    SeasonBuilder b;
    TConference* fbs;
    TTeam* alpha;
    TTeam* bravo;
    TTeam* charlie;
    TTeam* delta;
    TTeam* echo;
    int year;

    // The builder is created for year y, which game() and rank() use to place dates in that
    // season.
    explicit Teams(int y) : b(y), year(y)
    {
        fbs = conf("cfbs", "FBS", 11, {"East", "West"});
        TConference* fcs = conf("cfcs", "FCS", 12, {});
        TConference* d2 = conf("cdii", "D2", 20, {});
        alpha = team("alph", "Alpha", fbs, 0);
        bravo = team("brav", "Bravo", fbs, 0);
        charlie = team("char", "charlie", fbs, 1);
        delta = team("delt", "Delta", fcs, -1);
        echo = team("echo", "Echo", d2, -1);
    }
    TConference* conf(const std::string& id, const std::string& name, int level,
                      std::initializer_list<std::string> divisions)
    {
        TConference* c = b.conference(name, level, false, divisions);
        // Fixed IDs let the teams read from past-year files be matched to the loaded season's
        // teams, which are built fresh with the same IDs.
        c->SetUniqueID(id);
        return c;
    }
    TTeam* team(const std::string& id, const std::string& name, TConference* c, int division)
    {
        TTeam* t = b.team(name, c, division);
        t->SetUniqueID(id);
        return t;
    }
    // Months from July on fall in the season's year and earlier months in the next calendar year.
    // In Teams(2011), game(..., 1, 1, ...) is dated 1 January 2012.
    TGame* game(TTeam* v, TTeam* h, int m, int d, int vs, int hs, TGameType type = gtRegular)
    {
        const int y = m >= 7 ? year : year + 1;
        return b.game(v, h, y, m, d, vs, hs, type);
    }
    // Adds a ranked list dated in the season's year to the poll of the given type, entering each
    // team at its rank with 0 as the third argument.
    void rank(TPollType type, int m, int d, std::initializer_list<std::pair<TTeam*, int>> ranks)
    {
        TRankedList* list = b->GetPollByType(type)->AddRankedList(kpl::EncodeDate(year, m, d));
        for (const auto& [t, r] : ranks)
            list->AddNew(t, r, 0);
    }
    // Writes the season to the data file named for its year, which BuildHistory reads back later.
    void save() { ASSERT_TRUE(b->SaveData(TFBSeason::DataFileName(std::to_string(year)))); }
};

// The loaded season keeps six of Alpha's scored games against its teams. From 2010 there is the
// win at Bravo; from 2011 there are g1, g2, g3, the win over Echo and g5. That gives 5-1 overall:
// home 3-0, away 1-1 and neutral 1-0.
void WritePastSeasons()
{
    {
        Teams t(2011);
        // Only the 2011 file has Foxtrot, so Alpha's bowl against it is dropped and no "Bowl"
        // group appears.
        TTeam* foxtrot = t.b.team("Foxtrot", t.fbs); // not in the loaded season
        t.game(t.bravo, t.echo, 9, 3, 31, 0);        // Bravo wins earlier on g1's day
        t.game(t.bravo, t.alpha, 9, 3, 10, 20);      // g1
        t.game(t.charlie, t.delta, 9, 9, 40, 0);     // charlie 1-0 the day before g2
        t.game(t.alpha, t.charlie, 9, 10, 14, 21);   // g2
        TGame* g3 = t.game(t.delta, t.alpha, 9, 17, 0, 35);
        g3->SetIsNeutralSite(true);
        t.game(t.echo, t.alpha, 9, 24, 3, 28);
        t.game(t.bravo, t.alpha, 10, 1, -1, -1);              // no scores: discarded
        t.game(t.bravo, t.alpha, 12, 3, 17, 24, gtConfChamp); // g5
        t.game(foxtrot, t.alpha, 1, 1, 10, 13, gtBowl);
        // Rankings dated 4 September, the day after g1. Charlie is third in AP and seventh in
        // Coaches, and Bravo sits at 26 in both.
        t.rank(ptAP, 9, 4, {{t.charlie, 3}, {t.bravo, 26}});
        t.rank(ptCoaches, 9, 4, {{t.charlie, 7}, {t.bravo, 26}});
        t.save();
    }
    {
        Teams t(2010);
        t.game(t.alpha, t.bravo, 9, 4, 7, 3);
        t.save();
    }
}

std::vector<std::string> Titles(const TTeamHistory& h)
{
    std::vector<std::string> out;
    for (int i = 0; i < h.NumberOfHistoryGroups(); ++i)
        out.push_back(h.GetHistoryGroup(i)->Title());
    return out;
}

// Linear search by title that returns nullptr when no group has it, which lets tests assert that a
// group is absent.
TGroupHistory* Group(const TTeamHistory& h, const std::string& title)
{
    for (int i = 0; i < h.NumberOfHistoryGroups(); ++i)
        if (h.GetHistoryGroup(i)->Title() == title)
            return h.GetHistoryGroup(i);
    return nullptr;
}

class TeamHistory : public ::testing::Test
{
protected:
    // The hooks must be installed before past seasons are written and the current 2012 season is
    // built. The unscored Bravo–Alpha game makes Bravo a current opponent, so "Current Opponents"
    // holds exactly Alpha's three Bravo games (3-0).
    void SetUp() override
    {
        InstallTeamHistoryMaker();
        WritePastSeasons();
        current = std::make_unique<Teams>(2012);
        current->game(current->bravo, current->alpha, 9, 1, -1, -1);
    }
    TTeamHistory& of(TTeam* t) { return *t->History(); }

    zlv::test::TScopedRecordingHooks hooks;
    std::unique_ptr<Teams> current;
};

// Nineteen titles. The per-opponent groups come right after "All Games" and hold only opponents
// Alpha actually played.
TEST_F(TeamHistory, GroupsInDisplayOrderWithTheirCounts)
{
    BuildHistory(current->b.season(), {2011, 2010});
    const TTeamHistory& h = of(current->alpha);
    const std::vector<std::string> expected = {"All Games",
                                               "Bravo",
                                               "charlie",
                                               "Delta",
                                               "Echo",
                                               "Current Conference",
                                               "Current Division",
                                               "Current Opponents",
                                               "Top 25",
                                               "Top 10",
                                               "Top 5",
                                               "Winning Teams (Game)",
                                               "Winning Teams (Season)",
                                               "Div I",
                                               "Div FBS",
                                               "Div FCS",
                                               "Non- Div I",
                                               "Conf Champ",
                                               "Post-Season"};
    EXPECT_EQ(Titles(h), expected);
    const struct
    {
        const char* title;
        int count;
        const char* record;
    } rows[] = {
        {"All Games", 6, "5-1"},
        {"Bravo", 3, "3-0"},
        {"charlie", 1, "0-1"},
        {"Current Conference", 4, "3-1"},
        {"Current Division", 3, "3-0"},
        {"Current Opponents", 3, "3-0"},
        {"Top 5", 1, "0-1"},
        {"Winning Teams (Game)", 1, "0-1"},
        {"Winning Teams (Season)", 1, "0-1"},
        {"Div I", 5, "4-1"},
        {"Div FBS", 4, "3-1"},
        {"Div FCS", 1, "1-0"},
        {"Non- Div I", 1, "1-0"},
        {"Conf Champ", 1, "1-0"},
    };
    for (const auto& r : rows) {
        TGroupHistory* g = Group(h, r.title);
        ASSERT_NE(g, nullptr) << r.title;
        EXPECT_EQ(g->Count(), r.count) << r.title;
        EXPECT_EQ(g->WinLossRecord().WinsAndLossesAsText(false), r.record) << r.title;
    }
    TGroupHistory* all = Group(h, "All Games");
    EXPECT_EQ(all->HomeWinLossRecord().WinsAndLossesAsText(false), "3-0");
    EXPECT_EQ(all->AwayWinLossRecord().WinsAndLossesAsText(false), "1-1");
    EXPECT_EQ(all->NeutralWinLossRecord().WinsAndLossesAsText(false), "1-0");
    // Oldest first, and seen from Alpha.
    EXPECT_EQ(all->GetGameHistory(0)->GameDate(), kpl::EncodeDate(2010, 9, 4));
    EXPECT_EQ(all->GetGameHistory(0)->Opponent(), current->bravo);
    EXPECT_EQ(all->GetGameHistory(0)->GameLocation(), ltAway);
    // One past the last of six games gives nullptr rather than throwing.
    EXPECT_EQ(all->GetGameHistory(6), nullptr);
}

TEST_F(TeamHistory, VoterRanksRecordsAtGameTimeAndSeason)
{
    BuildHistory(current->b.season(), {2011});
    const TTeamHistory& h = of(current->alpha);
    TGroupHistory* all = Group(h, "All Games");
    ASSERT_NE(all, nullptr);
    // With only 2011 built, the games run g1 (3 September), g2, g3, Echo, then g5 (3 December) at
    // index 4.
    const TGameHistory* g1 = all->GetGameHistory(0); // vs Bravo, 3 Sept
    const TGameHistory* g2 = all->GetGameHistory(1); // at charlie, 10 Sept
    const TGameHistory* g5 = all->GetGameHistory(4); // Bravo again, 3 Dec
    // The 4 September rankings are not yet in force on 3 September.
    EXPECT_EQ(g1->OppHighestVoterPollRank(), 0);     // no ranking in force yet
    // The best rank across the voter polls is taken: min(3, 7) = 3.
    EXPECT_EQ(g2->OppHighestVoterPollRank(), 3);     // 3 in AP, 7 in Coaches
    EXPECT_EQ(g5->OppHighestVoterPollRank(), 0);     // 26th is not ranked
    EXPECT_FALSE(g5->OppWasRanked());
    // Bravo's win earlier on the same day is not counted; charlie's the day before is.
    EXPECT_EQ(g1->OppWinLoseRecordAtGameTime().NumberOfGames(), 0);
    EXPECT_EQ(g2->OppWinLoseRecordAtGameTime().WinsAndLossesAsText(false), "1-0");
    EXPECT_EQ(g2->OppWinLoseRecordSeason().WinsAndLossesAsText(false), "2-0");
    // Bravo beat Echo and lost g1 and g5. The 1 October game has no score and is left out, giving
    // 1-2.
    EXPECT_EQ(g1->OppWinLoseRecordSeason().WinsAndLossesAsText(false), "1-2");
    EXPECT_EQ(Group(h, "Number 1"), nullptr);
    EXPECT_EQ(Group(h, "Bowl"), nullptr); // against a team the loaded season lacks
}

// Echo, in the level-20 conference, gets no groups, while FCS Delta does. Bravo's own history sees
// the same three Alpha games from the losing side.
TEST_F(TeamHistory, OnlyTopDivisionTeamsGetHistoryAndBothSidesAreSeen)
{
    BuildHistory(current->b.season(), {2011, 2010});
    EXPECT_EQ(of(current->echo).NumberOfHistoryGroups(), 0);
    EXPECT_GT(of(current->delta).NumberOfHistoryGroups(), 0);
    TGroupHistory* vsAlpha = Group(of(current->bravo), "Alpha");
    ASSERT_NE(vsAlpha, nullptr);
    EXPECT_EQ(vsAlpha->WinLossRecord().WinsAndLossesAsText(false), "0-3");
    // Charlie is alone in its division and plays no one there, so that group is left out rather
    // than shown empty.
    EXPECT_EQ(Group(of(current->charlie), "Current Division"), nullptr);
}

TEST_F(TeamHistory, BuildLeavesTheSeasonAndProcessStateAsTheyWere)
{
    TFBSeason& s = current->b.season();
    s.TeamList.SortByName();
    std::vector<TTeam*> order = s.TeamList.ItemsVector();
    // The half day sets a time of day, so the check below also shows the time part is restored.
    s.RestoreRefDate(kpl::EncodeDate(2012, 10, 3) + 0.5);
    const TPollTypeSet voter = {ptHarris};
    const TPollTypeSet special = {ptBCS};
    // Process-wide poll sets are set to values that differ from the years' own polls. The build
    // must put them back untouched.
    VoterPolls = voter;
    VoterPollsAndSpecial = special;
    const int version = FileVersionBeingRead;

    // A year without a data file is reported through the hooks and skipped. The build goes on with
    // the other years.
    BuildHistory(s, {2011, 2009, 2010}); // 2009 has no file: skipped with its message

    EXPECT_EQ(s.TeamList.ItemsVector(), order);
    EXPECT_EQ(s.RefDate(), kpl::EncodeDate(2012, 10, 3) + 0.5);
    EXPECT_EQ(VoterPolls, voter);
    EXPECT_EQ(VoterPollsAndSpecial, special);
    EXPECT_EQ(FileVersionBeingRead, version);
    EXPECT_EQ(Group(of(current->alpha), "All Games")->Count(), 6);
    // The year's own voter polls gave the rank, not the process-wide set.
    EXPECT_NE(Group(of(current->alpha), "Top 5"), nullptr);
    ASSERT_FALSE(hooks->Messages.empty());
    EXPECT_NE(hooks->Messages.back().Text.find("2009"), std::string::npos);
    // Busy-state calls are balanced by the end of the build.
    EXPECT_EQ(hooks->BusyDepth, 0);
}

TEST_F(TeamHistory, EmptyYearListKeepsTheLastBuild)
{
    BuildHistory(current->b.season(), {2011});
    const std::vector<std::string> before = Titles(of(current->alpha));
    ASSERT_FALSE(before.empty());
    // An empty year list is a no-op, not a rebuild with nothing.
    BuildHistory(current->b.season(), {});
    EXPECT_EQ(Titles(of(current->alpha)), before);
    BuildHistory(current->b.season(), {2010}); // a new build replaces it
    // Only the 2010 game remains.
    EXPECT_EQ(Group(of(current->alpha), "All Games")->Count(), 1);
}

TEST_F(TeamHistory, RemovedOpponentIsLetGoByTheHistories)
{
    BuildHistory(current->b.season(), {2011, 2010});
    ASSERT_GT(of(current->alpha).NumberOfHistoryGroups(), 0);
    // Removing a team from the season clears Alpha's whole history, so no group still points at
    // the removed team.
    current->b->RemoveThisTeam(current->bravo);
    EXPECT_EQ(of(current->alpha).NumberOfHistoryGroups(), 0);
    EXPECT_FALSE(of(current->alpha).References(current->bravo));
    // Delta's group count still matches the groups it can actually list.
    EXPECT_EQ(of(current->delta).NumberOfHistoryGroups(), Titles(of(current->delta)).size());
}

// Newest game first: W a win, L a loss.
struct StreakCase
{
    const char* name;
    const char* results;
    const char* best;
};

class HotStreak : public ::testing::TestWithParam<StreakCase>
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
};

TEST_P(HotStreak, BestRecentRecord)
{
    SeasonBuilder b(2012);
    TConference* c = b.conference("C", 11);
    TTeam* focus = b.team("Focus", c);
    TTeam* opp = b.team("Opp", c);
    TTeamHistory h(focus);
    // BeginBuild must come before AddGame and EndBuild after it. EndBuild receives the teams
    // sorted by unique ID.
    h.BeginBuild();
    const std::string results = GetParam().results;
    for (std::size_t i = 0; i < results.size(); ++i) {
        auto g = std::make_unique<TGameHistory>();
        // Each game is a week earlier than the last, so results[0] is the newest. A 'W' is a 21-14
        // home win and an 'L' a 7-14 home loss.
        g->SetGameDateRaw(kpl::EncodeDate(2011, 12, 1) - 7.0 * static_cast<double>(i));
        g->SetHomeTeam(focus);
        g->SetVisitor(opp);
        g->SetHomeScore(results[i] == 'W' ? 21 : 7);
        g->SetVisitorScore(14);
        ASSERT_TRUE(h.AddGame(std::move(g), kpl::EncodeDate(2012, 12, 31)));
    }
    TTeamList byId(false);
    byId.AddItem(focus);
    byId.AddItem(opp);
    byId.SortByUniqueID();
    h.EndBuild(byId);
    // Group 0 is "All Games", the first in display order.
    TGroupHistory* all = h.GetHistoryGroup(0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->HotStreakWinLossRecord().WinsAndLossesAsText(false), GetParam().best);
}

// Ten wins give 5-0, so at most five games count. WLWL gives 2-1 rather than 2-2, since the three
// newest games are the better record. A lone loss gives empty text.
const StreakCase streaks[] = {
    {"TenWins", "WWWWWWWWWW", "5-0"},     {"NewestLoss", "L", ""},
    {"LossThenWin", "LW", "1-1"},         {"Alternating", "WLWL", "2-1"},
    {"FourWinsThenLoss", "WWWWL", "4-1"},
};
INSTANTIATE_TEST_SUITE_P(Cases, HotStreak, ::testing::ValuesIn(streaks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TeamHistoryTypes, TablesAndAvailableTypes)
{
    EXPECT_EQ(HistoryTypeText[htAllGames], "All Games");
    EXPECT_EQ(HistoryTypeText[htNonDivI], "Non- Div I");
    EXPECT_EQ(HistoryTypeText[htPostSeason], "Post-Season");
    EXPECT_EQ(AllHistoryTypes.Count(), HistoryTypeCount);
    EXPECT_EQ(AvailableTypes[dtCollege], AllHistoryTypes);
    // Pro teams get eight history types, and Top 25 is not among them.
    EXPECT_EQ(AvailableTypes[dtPro].Count(), 8);
    EXPECT_FALSE(AvailableTypes[dtPro].Contains(htTop25));
}

TEST(TeamHistoryTypes, UnscoredOrForeignGamesAreDiscarded)
{
    zlv::test::TScopedRecordingHooks hooks;
    SeasonBuilder b(2012);
    TConference* c = b.conference("C", 11);
    TTeam* focus = b.team("Focus", c);
    TTeam* x = b.team("X", c);
    TTeam* y = b.team("Y", c);
    TTeamHistory h(focus);
    auto unscored = std::make_unique<TGameHistory>();
    unscored->SetHomeTeam(focus);
    unscored->SetVisitor(x);
    unscored->SetGameDateRaw(kpl::EncodeDate(2011, 9, 3));
    // No scores were ever set, so the game is refused.
    EXPECT_FALSE(h.AddGame(std::move(unscored), kpl::EncodeDate(2012, 12, 31)));
    auto foreign = std::make_unique<TGameHistory>();
    foreign->SetHomeTeam(x);
    foreign->SetVisitor(y);
    foreign->SetHomeScore(1);
    foreign->SetVisitorScore(0);
    // Neither side is the focus team, so the game is refused even though it is scored.
    EXPECT_FALSE(h.AddGame(std::move(foreign), kpl::EncodeDate(2012, 12, 31)));
    EXPECT_EQ(h.NumberOfGames(), 0);
}

} // namespace
