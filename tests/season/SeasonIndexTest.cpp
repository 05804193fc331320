// The change stamp: which edits invalidate the season's index and which do not, which of them
// update the index in place, and that it then equals one built afresh; the index's numbering
// and game states.
#include "season/SeasonIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    bool ResultOnly = false; // the index updates the game's entry in place
};

// Every entry of the two indexes is the same.
void ExpectSameIndex(const TSeasonIndex& a, const TSeasonIndex& b)
{
    EXPECT_EQ(a.RefDate(), b.RefDate());
    EXPECT_EQ(a.College(), b.College());
    ASSERT_EQ(a.TeamCount(), b.TeamCount());
    ASSERT_EQ(a.GameCount(), b.GameCount());
    for (int i = 0; i < a.TeamCount(); ++i) {
        const TSeasonIndex::TTeamEntry& x = a.Team(i);
        const TSeasonIndex::TTeamEntry& y = b.Team(i);
        EXPECT_EQ(x.Team, y.Team) << "team " << i;
        EXPECT_EQ(x.Real, y.Real) << "team " << i;
        EXPECT_EQ(x.LevelPriority, y.LevelPriority) << "team " << i;
        EXPECT_EQ(x.Weight, y.Weight) << "team " << i;
        EXPECT_EQ(x.GamesBegin, y.GamesBegin) << "team " << i;
        ASSERT_EQ(x.GamesCount, y.GamesCount) << "team " << i;
        const TSeasonIndex::TTeamResult* ra = a.ResultsOf(i);
        const TSeasonIndex::TTeamResult* rb = b.ResultsOf(i);
        ASSERT_EQ(ra == nullptr, rb == nullptr) << "team " << i;
        for (int k = 0; k < x.GamesCount; ++k) {
            EXPECT_EQ(a.GamesOf(i)[k].Game, b.GamesOf(i)[k].Game) << "team " << i << " game " << k;
            EXPECT_EQ(a.GamesOf(i)[k].Opp, b.GamesOf(i)[k].Opp) << "team " << i << " game " << k;
            if (ra) {
                EXPECT_EQ(ra[k].Scored, rb[k].Scored) << "team " << i << " game " << k;
                EXPECT_EQ(ra[k].Plays, rb[k].Plays) << "team " << i << " game " << k;
                EXPECT_EQ(ra[k].My, rb[k].My) << "team " << i << " game " << k;
                EXPECT_EQ(ra[k].Their, rb[k].Their) << "team " << i << " game " << k;
            }
        }
    }
    for (int i = 0; i < a.GameCount(); ++i) {
        const TSeasonIndex::TGameEntry& x = a.Game(i);
        const TSeasonIndex::TGameEntry& y = b.Game(i);
        EXPECT_EQ(x.Game, y.Game) << "game " << i;
        EXPECT_EQ(x.Home, y.Home) << "game " << i;
        EXPECT_EQ(x.Visitor, y.Visitor) << "game " << i;
        EXPECT_EQ(x.HomeScore, y.HomeScore) << "game " << i;
        EXPECT_EQ(x.VisitorScore, y.VisitorScore) << "game " << i;
        EXPECT_EQ(x.Scored, y.Scored) << "game " << i;
        EXPECT_EQ(x.Past, y.Past) << "game " << i;
        EXPECT_EQ(x.NotOK, y.NotOK) << "game " << i;
    }
}

class ChangeStamp : public ::testing::TestWithParam<TEditCase>
{
};

TEST_P(ChangeStamp, EditInvalidatesTheIndexOrNot)
{
    TSmall s;
    const std::uint64_t version = s.sb->Index().Version();
    const std::uint64_t layout = s.sb->Index().LayoutVersion();
    const std::uint64_t stamp = s.sb->ChangeStamp();
    GetParam().Edit(s);
    EXPECT_EQ(s.sb->ChangeStamp() != stamp, GetParam().Bumps);
    const TSeasonIndex& index = s.sb->Index();
    EXPECT_EQ(index.Version() != version, GetParam().Bumps);
    EXPECT_EQ(index.LayoutVersion() == layout, !GetParam().Bumps || GetParam().ResultOnly);
    std::vector<int> changed;
    EXPECT_EQ(index.GamesChangedSince(version, changed),
              !GetParam().Bumps || GetParam().ResultOnly);
    TSeasonIndex fresh(s.sb.season());
    fresh.Refresh();
    ExpectSameIndex(index, fresh);
}

const TEditCase EditCases[] = {
    // Games.
    {"HomeScore", [](TSmall& s) { s.ab->SetHomeScore(17); }, true, true},
    {"VisitorScore", [](TSmall& s) { s.ab->SetVisitorScore(3); }, true, true},
    {"MyScore", [](TSmall& s) { s.cd->SetMyScore(s.c, 10); }, true, true},
    {"ClearScores", [](TSmall& s) { s.ab->ClearScores(); }, true, true},
    {"Date", [](TSmall& s) { s.ab->SetDate(kpl::EncodeDate(2012, 9, 2)); }, true, true},
    {"DatePastTheRefDate", [](TSmall& s) { s.cd->SetDate(kpl::EncodeDate(2012, 10, 15)); }, true,
     true},
    {"DateReordersAList", [](TSmall& s) { s.ab->SetDate(kpl::EncodeDate(2012, 12, 15)); }, true},
    {"ScoreThenDate",
     [](TSmall& s) {
         s.ab->SetHomeScore(3);
         s.ab->SetDate(kpl::EncodeDate(2012, 12, 15));
     },
     true},
    {"DateThenDivision",
     [](TSmall& s) {
         s.cd->SetDate(kpl::EncodeDate(2012, 9, 9));
         s.a->SetDivision(1);
     },
     true},
    {"DateAndBack",
     [](TSmall& s) {
         s.ab->SetDate(kpl::EncodeDate(2012, 12, 15));
         s.ab->SetDate(kpl::EncodeDate(2012, 9, 1));
     },
     true, true},
    {"FutureScore", [](TSmall& s) { s.ac->SetHomeScore(0); }, true, true},
    {"OneNothing",
     [](TSmall& s) {
         s.cd->SetHomeScore(1);
         s.cd->SetVisitorScore(0);
     },
     true, true},
    {"SwapSides", [](TSmall& s) { s.ab->SwapHomeAndVisitor(); }, true},
    {"ScoreThenType",
     [](TSmall& s) {
         s.ab->SetHomeScore(3);
         s.ab->SetGameType(gtBowl);
     },
     true},
    {"State", [](TSmall& s) { s.ab->SetGameState(gsCanceled); }, true, true},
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
    // A team's list in another order with the same games, and a side that stops being a real
    // team: a rebuild that finds each list as long as before must not take the last one's.
    {"TeamGameOrder",
     [](TSmall& s) {
         s.a->Games().Exchange(0, 1);
         s.ab->SetIsNeutralSite(true);
     },
     true},
    {"SideBecomesNullOpponent", [](TSmall& s) { s.ac->SetVisitor(s.sb->GetNullOpponent()); }, true},
    {"NewTeam", [](TSmall& s) { s.sb->CreateNewTeam(s.east); }, true},
    {"RemoveTeam", [](TSmall& s) { s.sb->RemoveThisTeam(s.d); }, true},
    // Conferences.
    {"Level", [](TSmall& s) { s.west->SetLevel(s.sb->LC->GetLevelByID(11)); }, true},
    {"Independent", [](TSmall& s) { s.east->SetIsIndependent(true); }, true},
    {"Divisions", [](TSmall& s) { s.east->SetNumberOfDivisions(0); }, true},
    {"ConferenceWeight", [](TSmall& s) { s.east->SetFBSRankingWeight(60); }, true},
    {"ConferenceTeams", [](TSmall& s) { s.sb->BuildConferencesTeamLists(); }, true},
    {"RemoveConference", [](TSmall& s) { s.sb->RemoveThisConference(s.west); }, true},
    // Polls: the index reads none of them; they move their own stamp.
    {"PollList",
     [](TSmall& s) {
         const std::uint64_t before = s.sb->PollStamp();
         s.sb->GetPollByType(ptAP)->AddRankedList(kpl::EncodeDate(2012, 9, 2));
         EXPECT_NE(s.sb->PollStamp(), before);
     },
     false},
    {"PollEntry",
     [](TSmall& s) {
         TRankedList* l = s.sb->GetPollByType(ptAP)->AddRankedList(kpl::EncodeDate(2012, 9, 2));
         const std::uint64_t before = s.sb->PollStamp();
         l->AddNew(s.a, 1, 1500);
         EXPECT_NE(s.sb->PollStamp(), before);
     },
     false},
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

// Each result change is listed for the states before it; a rebuild, or a state of another
// index, lists nothing.
TEST(SeasonIndex, ListsTheGamesChangedSinceAState)
{
    TSmall s;
    TSmall other;
    const std::uint64_t v0 = s.sb->Index().Version();
    const std::uint64_t otherVersion = other.sb->Index().Version();
    s.ab->SetHomeScore(30);
    const std::uint64_t v1 = s.sb->Index().Version();
    s.cd->SetHomeScore(3);
    s.cd->SetVisitorScore(2);
    const TSeasonIndex& ix = s.sb->Index();
    const int ab = s.ab->SeasonIndex();
    const int cd = s.cd->SeasonIndex();
    std::vector<int> games;
    ASSERT_TRUE(ix.GamesChangedSince(v0, games));
    EXPECT_EQ(games, (std::vector<int>{ab, cd, cd}));
    ASSERT_TRUE(ix.GamesChangedSince(v1, games));
    EXPECT_EQ(games, (std::vector<int>{cd, cd}));
    ASSERT_TRUE(ix.GamesChangedSince(ix.Version(), games));
    EXPECT_TRUE(games.empty());
    EXPECT_FALSE(ix.GamesChangedSince(otherVersion, games));
    EXPECT_EQ(ix.Game(cd).HomeScore, 3);
    EXPECT_TRUE(ix.Game(cd).Scored);

    s.a->SetDivision(1);
    EXPECT_FALSE(s.sb->Index().GamesChangedSince(v1, games));
    EXPECT_EQ(s.sb->Index().LayoutVersion(), s.sb->Index().Version());
}

// A game moved to a day that changes neither its teams' lists nor its state leaves the index as
// it was; one that reorders a list does not.
TEST(SeasonIndex, AMoveThatChangesNothingLeavesItUnchanged)
{
    TSmall s;
    const std::uint64_t v0 = s.sb->Index().Version();
    s.ab->SetDate(kpl::EncodeDate(2012, 9, 2));
    const std::uint64_t v1 = s.sb->Index().Version();
    EXPECT_NE(v1, v0);
    EXPECT_TRUE(s.sb->Index().UnchangedSince(v0));
    s.ab->SetDate(kpl::EncodeDate(2012, 12, 15));
    EXPECT_FALSE(s.sb->Index().UnchangedSince(v1));
    EXPECT_EQ(s.sb->Index().GamesOf(s.a->SeasonIndex())[0].Game, s.ac->SeasonIndex());
}

// A change that moved no stamp (a team's game list edited directly) is caught by the next
// result change, as a rebuild would catch it: the index is rebuilt, not updated in place.
TEST(SeasonIndex, AResultChangeAfterAnUnstampedEditRebuilds)
{
    TSmall s;
    const std::uint64_t layout = s.sb->Index().LayoutVersion();
    s.d->Games().AddItem(s.ab);
    s.ab->SetHomeScore(30);
    const TSeasonIndex& ix = s.sb->Index();
    EXPECT_NE(ix.LayoutVersion(), layout);
    TSeasonIndex fresh(s.sb.season());
    fresh.Refresh();
    ExpectSameIndex(ix, fresh);
}

// A team of a conference the season does not hold: that conference's changes bump none of the
// season's stamps, so a result change after one rebuilds the index.
TEST(SeasonIndex, AResultChangeAfterAnEditOfAConferenceOutsideTheSeasonRebuilds)
{
    TSmall s;
    TConference outside;
    outside.SetLevel(s.east->Level());
    outside.SetFBSRankingWeight(40);
    s.a->SetConferance(&outside);
    ASSERT_EQ(s.sb->Index().Team(s.sb->Index().IndexOf(s.a)).Weight, 40);
    outside.SetFBSRankingWeight(90);
    s.ab->SetHomeScore(30);
    const TSeasonIndex& ix = s.sb->Index();
    TSeasonIndex fresh(s.sb.season());
    fresh.Refresh();
    ExpectSameIndex(ix, fresh);
    EXPECT_EQ(ix.Team(ix.IndexOf(s.a)).Weight, 90);
    s.a->SetConferance(s.east);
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
