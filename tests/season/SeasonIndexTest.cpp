// The change stamp: which edits invalidate the season's index and which do not; the index's
// numbering and game states.
#include "season/SeasonIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kpl/core/kplDate.h"
#include "season/BEUtils.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamHistory.h"
#include "season/TeamRecords.h"
#include "season/Utilities.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;

namespace {

// A small season: two conferences, four teams, three games (one unscored, one in the future).
struct TSmall
{
    test::TScopedRecordingHooks hooks;
    test::SeasonBuilder sb;
    TConference* east = sb.conference("East", 11, false, {"North", "South"});
    TConference* west = sb.conference("West", 12);
    TTeam* a = sb.team("Alpha", east);
    TTeam* b = sb.team("Bravo", east);
    TTeam* c = sb.team("Charlie", west);
    TTeam* d = sb.team("Delta", west);
    TGame* ab = sb.game(a, b, 2012, 9, 1, 21, 14);
    TGame* cd = sb.game(c, d, 2012, 9, 8);
    TGame* ac = sb.game(a, c, 2012, 12, 1, 7, 3);
    TSmall() { sb->RestoreRefDate(kpl::EncodeDate(2012, 10, 1)); }
};

struct TEditCase
{
    const char* Name;
    std::function<void(TSmall&)> Edit;
    bool Bumps;
};

class ChangeStamp : public ::testing::TestWithParam<TEditCase>
{
};

TEST_P(ChangeStamp, EditInvalidatesTheIndexOrNot)
{
    TSmall s;
    const std::uint64_t version = s.sb->Index().Version();
    const std::uint64_t stamp = s.sb->ChangeStamp();
    GetParam().Edit(s);
    EXPECT_EQ(s.sb->ChangeStamp() != stamp, GetParam().Bumps);
    EXPECT_EQ(s.sb->Index().Version() != version, GetParam().Bumps);
}

const TEditCase EditCases[] = {
    // Games.
    {"HomeScore", [](TSmall& s) { s.ab->SetHomeScore(17); }, true},
    {"VisitorScore", [](TSmall& s) { s.ab->SetVisitorScore(3); }, true},
    {"MyScore", [](TSmall& s) { s.cd->SetMyScore(s.c, 10); }, true},
    {"ClearScores", [](TSmall& s) { s.ab->ClearScores(); }, true},
    {"Date", [](TSmall& s) { s.ab->SetDate(kpl::EncodeDate(2012, 9, 2)); }, true},
    {"State", [](TSmall& s) { s.ab->SetGameState(gsCanceled); }, true},
    {"Type", [](TSmall& s) { s.ab->SetGameType(gtBowl); }, true},
    {"NeutralSite", [](TSmall& s) { s.ab->SetIsNeutralSite(true); }, true},
    {"NonConference", [](TSmall& s) { s.ab->SetNonConferenceGame(true); }, true},
    {"HomeTeam", [](TSmall& s) { s.ab->SetHomeTeam(s.d); }, true},
    {"AddGame", [](TSmall& s) { s.sb.game(s.b, s.d, 2012, 9, 15, 1, 0); }, true},
    {"RemoveGame", [](TSmall& s) { s.sb->RemoveThisGame(s.cd, false); }, true},
    // Teams.
    {"Conference", [](TSmall& s) { s.a->SetConferance(s.west); }, true},
    {"Division", [](TSmall& s) { s.a->SetDivision(1); }, true},
    {"TeamWeight", [](TSmall& s) { s.a->SetFBSRankingWeight(40); }, true},
    {"OwnWeight", [](TSmall& s) { s.a->SetUseDefinedFBSWeight(true); }, true},
    {"NotEligibleRanking", [](TSmall& s) { s.a->SetNotEligibleForFBSRanking(true); }, true},
    {"NotEligibleBowl", [](TSmall& s) { s.a->SetNotEligibleForBowlGame(true); }, true},
    {"NotEligibleConfChamp", [](TSmall& s) { s.a->SetNotEligibleForConferenceChampionship(true); },
     true},
    {"TeamGameList", [](TSmall& s) { s.b->RemoveFromGameList(s.ab); }, true},
    {"NewTeam", [](TSmall& s) { s.sb->CreateNewTeam(s.east); }, true},
    {"RemoveTeam", [](TSmall& s) { s.sb->RemoveThisTeam(s.d); }, true},
    // Conferences.
    {"Level", [](TSmall& s) { s.west->SetLevel(s.sb->LC->GetLevelByID(11)); }, true},
    {"Independent", [](TSmall& s) { s.east->SetIsIndependent(true); }, true},
    {"Divisions", [](TSmall& s) { s.east->SetNumberOfDivisions(0); }, true},
    {"ConferenceWeight", [](TSmall& s) { s.east->SetFBSRankingWeight(60); }, true},
    {"ConferenceTeams", [](TSmall& s) { s.sb->BuildConferencesTeamLists(); }, true},
    {"RemoveConference", [](TSmall& s) { s.sb->RemoveThisConference(s.west); }, true},
    // Polls.
    {"PollList",
     [](TSmall& s) { s.sb->GetPollByType(ptAP)->AddRankedList(kpl::EncodeDate(2012, 9, 2)); },
     true},
    {"PollEntry",
     [](TSmall& s) {
         TRankedList* l = s.sb->GetPollByType(ptAP)->AddRankedList(kpl::EncodeDate(2012, 9, 2));
         const std::uint64_t before = s.sb->ChangeStamp();
         l->AddNew(s.a, 1, 1500);
         EXPECT_NE(s.sb->ChangeStamp(), before);
     },
     true},
    // What is not season data, and what only reads.
    {"RankMethodResults",
     [](TSmall& s) {
         TPoll results(false);
         results.AddRankedList(-1)->AddNew(s.a, 1, 50)->SetRank(2);
     },
     false},
    {"QueryList",
     [](TSmall& s) {
         TTeamList list(false);
         s.sb->GetTeamsAtPrimaryLevel(list);
     },
     false},
    {"Records", [](TSmall& s) { s.sb->TR->WinLossRecord(s.a, 0); }, false},
    {"TeamName", [](TSmall& s) { s.a->SetName("Able"); }, false},
    // What belongs to no season or to another one: a scratch copy of a game edited, a history
    // built, a temporary season filled, edited and freed, the bowl projection.
    {"ScratchGameCopy",
     [](TSmall& s) {
         TGame copy;
         ASSERT_TRUE(s.sb->U->CopyGame(s.ab, &copy));
         copy.SetMyScore(s.a, 1);
         copy.SetTheirScore(s.a, 0);
         copy.SetDate(kpl::EncodeDate(2012, 9, 3));
         copy.SetGameState(gsPostponed);
         EXPECT_EQ(s.a->Games().IndexOf(s.ab), 0) << "the real game keeps its place";
     },
     false},
    {"HistoryBuild",
     [](TSmall& s) {
         TTeamHistory history(s.a);
         history.BeginBuild();
         auto g = std::make_unique<TGameHistory>();
         g->SetHomeTeam(s.a);
         g->SetVisitor(s.c);
         g->SetDate(kpl::EncodeDate(2011, 9, 3));
         g->SetHomeScore(10);
         g->SetVisitorScore(7);
         EXPECT_TRUE(history.AddGame(std::move(g)));
         history.EndBuild(s.sb->TeamList);
     },
     false},
    {"TemporarySeason",
     [](TSmall& s) {
         auto temp = std::make_unique<TFBSeason>();
         TTeam* t = temp->TeamList.AddItem(std::make_unique<TTeam>());
         t->SetDivision(1);
         TGame* g = temp->AddThisGame(std::make_unique<TGame>(), false);
         g->SetHomeTeam(t);
         g->SetHomeScore(3);
         temp->PrepareForRead();
         temp.reset();
     },
     false},
    {"BowlEligibility", [](TSmall& s) { GetBowlEligibility(&s.sb.season(), s.a); }, false},
};

INSTANTIATE_TEST_SUITE_P(Edits, ChangeStamp, ::testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SeasonIndex, RebuildsForAnotherDateOrTypeOnly)
{
    TSmall s;
    const std::uint64_t v = s.sb->Index().Version();
    EXPECT_EQ(s.sb->Index().Version(), v);
    s.sb->RestoreRefDate(kpl::EncodeDate(2012, 12, 31));
    EXPECT_NE(s.sb->Index().Version(), v);
    const std::uint64_t w = s.sb->Index().Version();
    s.sb->DatafileType = dtPro;
    EXPECT_NE(s.sb->Index().Version(), w);
}

// Numbers are dense and name the items; game states are those of the games as of the date.
TEST(SeasonIndex, NumbersTeamsAndGamesDensely)
{
    TSmall s;
    const TSeasonIndex& ix = s.sb->Index();
    ASSERT_EQ(ix.TeamCount(), s.sb->TeamList.Count());
    ASSERT_EQ(ix.GameCount(), 3);
    for (int i = 0; i < ix.TeamCount(); ++i) {
        EXPECT_EQ(ix.Team(i).Team->SeasonIndex(), i);
        EXPECT_EQ(ix.IndexOf(ix.Team(i).Team), i);
    }
    const TSeasonIndex::TGameEntry& ab = ix.Game(s.ab->SeasonIndex());
    EXPECT_TRUE(ab.Scored && ab.Past && !ab.NotOK);
    EXPECT_EQ(ab.Home, ix.IndexOf(s.b));
    const TSeasonIndex::TGameEntry& cd = ix.Game(s.cd->SeasonIndex());
    EXPECT_TRUE(!cd.Scored && cd.Past);
    const TSeasonIndex::TGameEntry& ac = ix.Game(s.ac->SeasonIndex());
    EXPECT_TRUE(!ac.Scored && !ac.Past); // scored, but after the reference date
    const int a = ix.IndexOf(s.a);
    ASSERT_EQ(ix.Team(a).GamesCount, 2);
    EXPECT_EQ(ix.GamesOf(a)[0].Opp, ix.IndexOf(s.b));
    EXPECT_EQ(ix.GamesOf(a)[1].Opp, ix.IndexOf(s.c));
    EXPECT_EQ(ix.Team(ix.IndexOf(s.c)).LevelPriority, 2);

    // A removed team is renumbered away; the rest stay dense.
    s.sb->RemoveThisTeam(s.b);
    const TSeasonIndex& after = s.sb->Index();
    EXPECT_EQ(after.IndexOf(s.a), s.a->SeasonIndex());
    EXPECT_EQ(after.TeamCount(), s.sb->TeamList.Count());
    EXPECT_EQ(after.GameCount(), 2);
}

} // namespace
