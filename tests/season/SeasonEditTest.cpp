// Games and game days, polls and ranked lists, and the season's add and remove operations.
#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Season.h"
#include "season/SeasonEvents.h"
#include "support/Season2012.h"
#include "support/SeasonBuilder.h"

namespace zlv {
namespace {

using test::SeasonBuilder;

struct Fixture
{
    // Declared first, so the builder exists before the member initialisers below call it.
    SeasonBuilder b{2012};
    // Both conferences are at level 11; Alabama is placed in division 1 and Georgia in division 0.
    TConference* sec = b.conference("SEC", 11, false, {"East", "West"});
    TConference* ind = b.conference("Independents", 11, true);
    TTeam* bama = b.team("Alabama", sec, 1);
    TTeam* uga = b.team("Georgia", sec, 0);
    TTeam* nd = b.team("Notre Dame", ind);
};

// The list's game days in their stored order.
std::vector<double> Days(const TGameList& list)
{
    std::vector<double> days;
    for (int i = 0; i < list.NumberOfGameDates(); ++i)
        days.push_back(list.GetGameDates(i));
    return days;
}

// g1 and g3 share 8 September, so that day counts 2. Removing g3 drops the count to 1, removing g2
// removes 1 September entirely, and moving g1 carries the only day to the 15th.
TEST(GameDates, KeptTrueAfterAddDeleteAndMove)
{
    Fixture f;
    const double sep1 = kpl::EncodeDate(2012, 9, 1);
    const double sep8 = kpl::EncodeDate(2012, 9, 8);
    TGame* g1 = f.b.game(f.bama, f.uga, 2012, 9, 8);
    TGame* g2 = f.b.game(f.nd, f.bama, 2012, 9, 1);
    TGame* g3 = f.b.game(f.uga, f.nd, 2012, 9, 8);
    EXPECT_EQ(Days(f.b->GameList), (std::vector<double>{sep1, sep8}));
    EXPECT_EQ(f.b->GameList.GameDateEntry(1)->Count, 2);
    f.b->RemoveThisGame(g3, false);
    EXPECT_EQ(f.b->GameList.GameDateEntry(1)->Count, 1);
    f.b->RemoveThisGame(g2, false);
    EXPECT_EQ(Days(f.b->GameList), (std::vector<double>{sep8}));
    EXPECT_EQ(f.bama->NumberOfGames(), 1);
    g1->SetDate(kpl::EncodeDate(2012, 9, 15));
    EXPECT_EQ(Days(f.b->GameList), (std::vector<double>{kpl::EncodeDate(2012, 9, 15)}));
    EXPECT_EQ(f.b->GameList.LastGameDate(), kpl::EncodeDate(2012, 9, 15));
}

// What a game day holds, as a list built afresh would hold it.
struct DayEntry
{
    double Date;
    int Count;
    bool Regular, Scores;
    // Compared element by element, so the order of the levels matters as well as which ones they
    // are.
    std::vector<const TLevel*> Levels;
    bool operator==(const DayEntry&) const = default;
    // Lets gtest print a day entry in failure messages.
    friend void PrintTo(const DayEntry& d, std::ostream* os)
    {
        *os << "{" << d.Date << ", " << d.Count << " games" << (d.Regular ? ", regular" : "")
            << (d.Scores ? ", scores" : "") << ", " << d.Levels.size() << " levels}";
    }
};

// A snapshot of every day entry kept by the list.
std::vector<DayEntry> Entries(const TGameList& list)
{
    std::vector<DayEntry> out;
    for (int i = 0; i < list.NumberOfGameDates(); ++i) {
        const TGameDate* e = list.GameDateEntry(i);
        DayEntry d{e->Date, e->Count, e->HasRegularGame, e->HasScores, {}};
        for (const TLevel* l : e->LevelTypes)
            d.Levels.push_back(l);
        out.push_back(d);
    }
    return out;
}

// The days of the same games in the same order, counted afresh.
std::vector<DayEntry> EntriesAfresh(const TGameList& list)
{
    // Holds the same game pointers in the same order, with its days counted from scratch by
    // BuildGameDatesList; this is the reference for the days the original list keeps up to date as
    // games move.
    TGameList copy(false);
    for (TGame* g : list)
        copy.AddItem(g);
    copy.BuildGameDatesList();
    return Entries(copy);
}

TEST(GameDates, MovesLeaveTheDaysOfAListBuiltAfresh)
{
    Fixture f;
    // Montana sits at level 12, so some days hold games of more than one level.
    TConference* lower = f.b.conference("Big Sky", 12);
    TTeam* mont = f.b.team("Montana", lower);
    TGame* opener = f.b.game(f.bama, f.uga, 2012, 9, 1, 10, 20);
    TGame* lone = f.b.game(mont, f.nd, 2012, 9, 2);
    TGame* bowl = f.b.game(f.uga, f.nd, 2012, 9, 8, 3, 7);
    bowl->SetGameType(gtBowl);
    TGame* second = f.b.game(f.nd, f.bama, 2012, 9, 8);
    TGame* late = f.b.game(mont, f.uga, 2012, 9, 15, 0, 1);
    const struct
    {
        TGame* game;
        double days;
    } moves[] = {
        {lone, 1},     // onto a day with games: its own day goes
        {lone, 7},     // onto a new day
        {second, 7},   // the day keeps only a bowl
        {bowl, 0.25},  // the first game of its day, later on the same day
        {late, -14},   // before every other day
        {opener, 30},  // after every other day
        {opener, -30}, // back
        {second, -7},
    };
    // The expected days are rebuilt after each move, from the list as it stands then.
    const auto afresh = [&] { return EntriesAfresh(f.b->GameList); };
    for (const auto& m : moves) {
        // Before the last move two entries are swapped, so the day upkeep cannot depend on the
        // list's order.
        if (&m == &moves[7])
            f.b->GameList.Exchange(0, 4); // the list's order changes between two moves
        m.game->SetDate(m.game->GameDate() + m.days);
        EXPECT_EQ(Entries(f.b->GameList), afresh()) << m.game->GameDate();
    }
    // Moves after a rebuild of the days.
    f.b->GameList.BuildGameDatesList();
    // The same moves undone in the same order, now starting from days rebuilt in full.
    for (const auto& m : moves) {
        m.game->SetDate(m.game->GameDate() - m.days);
        EXPECT_EQ(Entries(f.b->GameList), afresh()) << m.game->GameDate();
    }
}

// A team's games are kept in date order: after the early game moves to 1 November, both teams list
// the October game first, and for Georgia the moved game becomes the last one scheduled.
TEST(GameDates, MovedGameMovesInBothSchedules)
{
    Fixture f;
    TGame* early = f.b.game(f.bama, f.uga, 2012, 9, 1);
    TGame* late = f.b.game(f.uga, f.bama, 2012, 10, 1);
    ASSERT_EQ(f.bama->GetGame(0), early);
    early->SetDate(kpl::EncodeDate(2012, 11, 1));
    EXPECT_EQ(f.bama->GetGame(0), late);
    EXPECT_EQ(f.uga->GetGame(0), late);
    EXPECT_EQ(f.uga->LastScheduledGame(), early);
}

struct ScoreCase
{
    const char* what;
    int v, h;
    // With the reference date at 10 October, -1 is the 9th and 1 is the 11th.
    int dayOffset; // game day relative to the reference date
    TGameState state;
    bool nullSide;
    bool hasScores;
};

// Both scores must be set for any case to count. A played 0-0 counts, but a postponed one does
// not. A future 21-14 does not count, while a future 1-0 does, and against the null opponent only
// 1-0 counts.
TEST(Game, HasScoresTable)
{
    const ScoreCase cases[] = {
        {"played", 21, 14, -1, gsOK, false, true},
        {"0-0 played", 0, 0, -1, gsOK, false, true},
        {"0-0 postponed", 0, 0, -1, gsPostponed, false, false},
        {"future 21-14", 21, 14, 1, gsOK, false, false},
        {"future 1-0", 1, 0, 1, gsOK, false, true},
        {"canceled 0-1", 0, 1, -1, gsCanceled, false, true},
        {"one score only", -1, 2, -1, gsOK, false, false},
        {"no scores", -1, -1, -1, gsOK, false, false},
        {"against nobody", 21, 14, -1, gsOK, true, false},
        {"against nobody 1-0", 1, 0, -1, gsOK, true, true},
    };
    Fixture f;
    const double ref = kpl::EncodeDate(2012, 10, 10);
    f.b->RestoreRefDate(ref);
    for (const ScoreCase& c : cases) {
        TGame g;
        g.SetVisitor(f.bama);
        g.SetHomeTeam(c.nullSide ? f.b->GetNullOpponent() : f.uga);
        g.SetGameDateRaw(ref + c.dayOffset);
        g.SetGameState(c.state);
        g.SetVisitorScore(c.v);
        g.SetHomeScore(c.h);
        EXPECT_EQ(g.HasScores(), c.hasScores) << c.what;
    }
}

// Each side first holds 7; a value outside 0 to 999 must leave the 7 in place, and IsValidScore
// must accept exactly the values that were stored.
TEST(Game, ScoreSettersTakeOnlyZeroTo999)
{
    const struct
    {
        int value;
        int stored; // what the side holds after 7 and then the value were set
    } cases[] = {{0, 0}, {999, 999}, {1000, 7}, {2147483647, 7}, {0x10000000, 7}, {-1, 7}, {-5, 7}};
    Fixture f;
    for (const auto& c : cases) {
        TGame g;
        g.SetVisitor(f.bama);
        g.SetHomeTeam(f.uga);
        g.SetHomeScore(7);
        // Alabama is the visitor, so this sets the visitor's score, and SetTheirScore for Georgia
        // below sets the same side.
        g.SetMyScore(f.bama, 7);
        g.SetHomeScore(c.value);
        g.SetTheirScore(f.uga, c.value);
        EXPECT_EQ(g.HomeScore(), c.stored) << c.value;
        EXPECT_EQ(g.VisitorScore(), c.stored) << c.value;
        EXPECT_EQ(IsValidScore(c.value), c.value == c.stored) << c.value;
    }
}

// With no scores, a game dated before the reference date shows "?" and a later one shows nothing.
// MyScore throws for a team not in the game, while TheirScore gives -1. ClearScores also resets
// the game time to -1.
TEST(Game, ScoresTextsAndResults)
{
    Fixture f;
    f.b->RestoreRefDate(kpl::EncodeDate(2012, 10, 10));
    TGame* g = f.b.game(f.uga, f.bama, 2012, 10, 9);
    EXPECT_EQ(g->MyScoreAsText(f.bama), "?");
    g->SetDate(kpl::EncodeDate(2012, 10, 11));
    EXPECT_EQ(g->MyScoreAsText(f.bama), "");
    g->SetDate(kpl::EncodeDate(2012, 10, 6));
    g->SetHomeScore(-1);
    g->SetHomeScore(28);
    g->SetVisitorScore(10);
    g->SetTime(0.5);
    EXPECT_EQ(g->HomeScore(), 28);
    EXPECT_EQ(g->GameResults(f.bama, false, false), "Beat Georgia");
    EXPECT_EQ(g->GameResults(f.uga, false, true), "Lost at Alabama 10-28");
    EXPECT_EQ(g->GameResults(f.bama, true, false), "Alabama beat Georgia");
    EXPECT_THROW(g->MyScore(f.nd), std::logic_error);
    EXPECT_EQ(g->TheirScore(f.nd), -1);
    EXPECT_TRUE(g->IsConferenceGame());
    EXPECT_TRUE(g->IsConfOtherDivisionGame());
    g->ClearScores();
    EXPECT_EQ(g->HomeScore(), -1);
    EXPECT_EQ(g->GameTime(), -1);
    EXPECT_EQ(g->GameResults(f.bama, true, false), "Alabama hosts Georgia");
    EXPECT_EQ(g->TeamVsTeam(f.uga, false), "at Alabama");
    EXPECT_EQ(g->TeamVsTeam(nullptr, false), "Georgia at Alabama");
}

// Three bowl games and one regular game; the expected counts for selectors 0 to 4 are 3, 1, 1, 2
// and 1, and selector 5 selects nothing.
TEST(Game, GamesWithGameTypeByOpponents)
{
    Fixture f;
    TTeam* none = f.b->GetNullOpponent();
    f.b.game(f.bama, f.uga, 2012, 12, 1, -1, -1, gtBowl);
    f.b.game(none, f.nd, 2012, 12, 2, -1, -1, gtBowl);
    f.b.game(none, none, 2012, 12, 3, -1, -1, gtBowl);
    f.b.game(f.bama, f.nd, 2012, 12, 4, -1, -1, gtRegular);
    const int expected[] = {3, 1, 1, 2, 1};
    for (int which = 0; which <= 4; ++which) {
        TGameList out(false);
        f.b->GameList.GetGamesWithGameType(out, gtBowl, which);
        EXPECT_EQ(out.Count(), expected[which]) << which;
    }
    TGameList out(false);
    f.b->GameList.GetGamesWithGameType(out, gtBowl, 5);
    EXPECT_EQ(out.Count(), 0);
}

// ---------------------------------------------------------------------------------------------

TEST(RankedList, PointsToRanking)
{
    // Descending by points, ties share a rank: 90, 85, 85, 80 give ranks 1, 2, 2, 4 while
    // positions run 1 to 4. In an ascending poll the 3 comes first and the two 5s share rank 2.
    Fixture f;
    TPoll* ap = f.b->GetPollByType(ptAP);
    TRankedList* list = ap->AddRankedList(kpl::EncodeDate(2012, 9, 2));
    TTeam* x = f.b.team("X", f.ind);
    list->AddNew(f.bama, 0, 85);
    list->AddNew(f.uga, 0, 90);
    list->AddNew(f.nd, 0, 80);
    list->AddNew(x, 0, 85);
    list->PointsToRanking();
    std::vector<int> ranks, positions;
    for (const TRankedTeam* e : *list) {
        ranks.push_back(e->Rank());
        positions.push_back(e->RankPosition());
    }
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list->GetRankedTeam(0)->Team(), f.uga);

    ap->SetAscending(true);
    TRankedList* asc = ap->AddRankedList(kpl::EncodeDate(2012, 9, 9));
    asc->AddNew(f.bama, 0, 5);
    asc->AddNew(f.uga, 0, 3);
    asc->AddNew(f.nd, 0, 5);
    asc->PointsToRanking();
    EXPECT_EQ(asc->GetRankedTeam(0)->Team(), f.uga);
    EXPECT_EQ(asc->GetRankedTeam(2)->Rank(), 2);
}

// Lookup by team must follow SetTeam and deletions. After a delete and an add, the count is the
// same as before with different entries, so a lookup index kept by count alone would be stale.
TEST(RankedList, LookupFollowsEveryChange)
{
    Fixture f;
    TRankedList* list = f.b->GetPollByType(ptAP)->AddRankedList(kpl::EncodeDate(2012, 9, 2));
    TRankedTeam* a = list->AddNew(f.bama, 1, 10);
    EXPECT_EQ(list->GetThisRankedTeam(f.bama), a);
    EXPECT_EQ(list->GetThisRankedTeam(f.uga), nullptr);
    a->SetTeam(f.uga);
    EXPECT_EQ(list->GetThisRankedTeam(f.uga), a);
    EXPECT_EQ(list->GetThisRankedTeam(f.bama), nullptr);
    TRankedTeam* b = list->AddNew(f.bama, 2, 9);
    list->DeleteEntry(0);
    EXPECT_EQ(list->GetThisRankedTeam(f.uga), nullptr);
    // Same count as before, different entries: the index must not be reused.
    list->AddNew(f.nd, 3, 8);
    list->DeleteEntry(list->IndexOf(b));
    EXPECT_EQ(list->GetThisRankedTeam(f.bama), nullptr);
    EXPECT_NE(list->GetThisRankedTeam(f.nd), nullptr);
}

// With the reference date at 20 September, December gets the 16 September list rather than the
// empty one of the 23rd, and August gets none. Within rank 25 the pollies are Alabama and Notre
// Dame; Georgia's rank of 30 is left out. All points are 0, so MaxPoints is 0.
TEST(Poll, RankingInForceAndPollies)
{
    Fixture f;
    f.b->RestoreRefDate(kpl::EncodeDate(2012, 9, 20));
    TPoll* ap = f.b->GetPollByType(ptAP);
    TRankedList* w1 = ap->AddRankedList(kpl::EncodeDate(2012, 9, 2));
    TRankedList* w2 = ap->AddRankedList(kpl::EncodeDate(2012, 9, 16));
    ap->AddRankedList(kpl::EncodeDate(2012, 9, 23));
    w1->AddNew(f.bama, 1, 0);
    w1->AddNew(f.uga, 30, 0);
    w2->AddNew(f.nd, 2, 0);
    w2->AddNew(f.bama, 1, 0);
    EXPECT_EQ(ap->GetPollForDate(kpl::EncodeDate(2012, 12, 1)), w2);
    EXPECT_EQ(ap->GetPollForDate(kpl::EncodeDate(2012, 9, 10)), w1);
    EXPECT_EQ(ap->GetPollForDate(kpl::EncodeDate(2012, 8, 1)), nullptr);
    TTeamList pollies(false);
    EXPECT_EQ(ap->GetListOfPollies(pollies, 25, 0, false), 2);
    EXPECT_EQ(pollies.GetTeam(0), f.bama);
    EXPECT_EQ(pollies.GetTeam(1), f.nd);
    EXPECT_EQ(ap->MaxPoints(), 0);
}

// Starting from ZLV alone, the missing polls are added after it in the order shown, and each one's
// voter flag matches whether VoterPolls contains its type.
TEST(PollList, MissingPollsAreVoterPollsWhenTheirTypeIs)
{
    SeasonBuilder b(2012);
    b->PollList.Clear();
    b->PollList.AddNewPoll(ptZLV);
    b->PollList.AddMissingPolls(b->PollsUsing);
    std::vector<TPollType> types;
    for (const TPoll* p : b->PollList) {
        types.push_back(p->PollType());
        EXPECT_EQ(p->IsVoterPoll(), VoterPolls.Contains(p->PollType()));
    }
    EXPECT_EQ(types, (std::vector<TPollType>{ptZLV, ptAP, ptCoaches, ptHarris, ptBCS}));
}

// ---------------------------------------------------------------------------------------------

struct Told
{
    std::vector<std::string> what;
    TSeasonListenerGuard guard{TSeasonListener{
        [this](TFBSeason&) { what.push_back("season"); },
        [this](TTeam& t) { what.push_back("team " + t.Name()); },
        [this](TConference& c) { what.push_back("conference " + c.Name()); },
        [this](TGame&) { what.push_back("game"); }, [this](TPoll&) { what.push_back("poll"); },
        [this](TTV& tv) { what.push_back("tv " + tv.Name()); }}};
};

// One notice for the conference; its teams move to the place-holder with division -1. Removing the
// place-holder itself is refused, so it stays in the list.
TEST(Remove, ConferenceMovesItsTeamsToThePlaceHolder)
{
    Fixture f;
    Told told;
    f.b->RemoveThisConference(f.sec);
    EXPECT_EQ(told.what, (std::vector<std::string>{"conference SEC"}));
    TConference* ph = f.b->GetPlaceHolderConference();
    EXPECT_EQ(f.bama->Conference(), ph);
    EXPECT_EQ(f.bama->Division(), -1);
    EXPECT_TRUE(ph->AllMyTeams().Contains(f.uga));
    EXPECT_FALSE(f.b->ConferenceList.Contains(f.sec));
    // The place-holder keeps its teams.
    f.b->RemoveThisConference(ph);
    EXPECT_TRUE(f.b->ConferenceList.Contains(ph));
}

// Removing Alabama sends one notice for the team and one for its game. Georgia keeps only its
// other game and its own poll rank, and the SEC is left with one team and none in division 1.
TEST(Remove, TeamTakesItsGamesAndPollEntries)
{
    Fixture f;
    f.b.game(f.bama, f.uga, 2012, 9, 1);
    TGame* other = f.b.game(f.uga, f.nd, 2012, 9, 8);
    TRankedList* list = f.b->GetPollByType(ptAP)->AddRankedList(kpl::EncodeDate(2012, 9, 2));
    list->AddNew(f.bama, 1, 0);
    list->AddNew(f.uga, 2, 0);
    Told told;
    f.b->RemoveThisTeam(f.bama);
    EXPECT_EQ(told.what, (std::vector<std::string>{"team Alabama", "game"}));
    EXPECT_EQ(f.b->GameList.Count(), 1);
    EXPECT_EQ(f.uga->NumberOfGames(), 1);
    EXPECT_EQ(f.uga->GetGame(0), other);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->GetThisRankedTeam(f.uga)->Rank(), 2);
    EXPECT_EQ(f.sec->NumberOfTeams(), 1);
    EXPECT_EQ(f.sec->NumberInDivision(1), 0);
}

// The side a removed team leaves is taken by the null opponent, which then holds the game until
// the game itself is removed.
TEST(Remove, NullOpponentTakesTheSideAndTheGame)
{
    Fixture f;
    TGame* g = f.b.game(f.bama, f.uga, 2012, 9, 1);
    g->RemoveTeam(f.bama);
    TTeam* none = NullOpponent();
    EXPECT_EQ(g->Visitor(), none);
    EXPECT_EQ(f.bama->NumberOfGames(), 0);
    EXPECT_TRUE(none->Games().Contains(g));
    f.b->RemoveThisGame(g, false);
    EXPECT_EQ(none->NumberOfGames(), 0);
    EXPECT_EQ(f.uga->NumberOfGames(), 0);
}

TEST(Remove, TVLeavesItsGames)
{
    Fixture f;
    TTV* tv = f.b->TVList.GetNewTVInfo();
    tv->SetName("ESPN");
    TGame* g = f.b.game(f.bama, f.uga, 2012, 9, 1);
    g->SetTV(tv);
    Told told;
    f.b->RemoveThisTV(tv);
    EXPECT_EQ(told.what, (std::vector<std::string>{"tv ESPN"}));
    EXPECT_FALSE(g->IsOnTV());
    EXPECT_EQ(f.b->TVList.Count(), 0);
}

// FBS is a global, so the test saves and restores it by hand. The two replacements and the free
// together give two season notices.
TEST(Remove, ReplacingTheCurrentSeasonTellsListeners)
{
    TFBSeason* saved = FBS;
    Told told;
    SetCurrentSeason(std::make_unique<TFBSeason>());
    TFBSeason* first = FBS;
    SetCurrentSeason(std::make_unique<TFBSeason>());
    EXPECT_NE(FBS, first);
    FreeCurrentSeason();
    EXPECT_EQ(FBS, nullptr);
    EXPECT_EQ(told.what, (std::vector<std::string>{"season", "season"}));
    FBS = saved;
}

// ---------------------------------------------------------------------------------------------

TEST(Season, RefDateOfAFinishedSeason)
{
    // 1 September 2012 is a Saturday, so the poll of the 2nd is a Sunday and the Monday after it
    // is the 3rd.
    Fixture f;
    f.b.game(f.bama, f.uga, 2012, 9, 1, 21, 14); // a Saturday
    TRankedList* list = f.b->GetPollByType(ptAP)->AddRankedList(kpl::EncodeDate(2012, 9, 2));
    list->AddNew(f.bama, 1, 0);
    f.b->VerifyRefDate();
    // Today is long after 2012: the season opens on the Monday after its last poll.
    EXPECT_EQ(f.b->RefDate(), kpl::EncodeDate(2012, 9, 3));
}

TEST(Season, AvailableOpponents)
{
    Fixture f;
    f.b.game(f.bama, f.uga, 2012, 9, 1);
    // Only level-11 teams are offered; with three in the builder, at most two can be Alabama's
    // opponents.
    TLevelsList levels(false);
    levels.AddItem(f.b->LC->GetLevelByID(11));
    TTeamList list(false);
    f.b->GetAvailableOpponents(&levels, list, false, f.bama, kpl::EncodeDate(2012, 9, 15));
    EXPECT_EQ(list.Count(), 1); // Notre Dame; Georgia was met already
    f.b->GetAvailableOpponents(&levels, list, true, f.bama, kpl::EncodeDate(2012, 9, 15));
    EXPECT_EQ(list.Count(), 2);
    f.b->GetAvailableOpponents(&levels, list, true, f.nd, kpl::EncodeDate(2012, 9, 3));
    EXPECT_EQ(list.Count(), 0); // both others play in that week
}

TEST(Season, CreateNewTeamJoinsThePlaceHolder)
{
    SeasonBuilder b;
    TTeam* t = b->CreateNewTeam(nullptr);
    EXPECT_EQ(t->Conference(), b->GetPlaceHolderConference());
    EXPECT_TRUE(t->Conference()->AllMyTeams().Contains(t));
    // A new team's unique ID is seven characters long.
    EXPECT_EQ(t->UniqueID().size(), 7u);
}

// On the 2012 season: games of every kind moved days back and forth, some onto days of their
// own, with the list sorted once in between, leave every day as a list built afresh.
TEST(GameDates, MovesOfTheSeasonsGamesLeaveItsDaysAsBuiltAfresh)
{
    // The full 2012 sample season; with more than a thousand games, the moves reach games of every
    // kind.
    test::TSeason2012 built;
    ASSERT_TRUE(built.Ok()) << built.Error();
    TGameList& list = built.Season().GameList;
    list.BuildGameDatesList();
    const int n = list.Count();
    ASSERT_GT(n, 1000);
    unsigned seed = 12;
    // A fixed-seed linear congruential generator, so every run makes the same 80 moves; the
    // unsigned multiply wraps modulo 2^32 and the high bits give the result.
    const auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int i = 0; i < 80; ++i) {
        if (i == 40)
            list.SortByDate();
        TGame* g = list.GetGame(static_cast<int>(next(static_cast<unsigned>(n))));
        // Moves from -9 to +9 days; every fifth move also adds half a day, which lands later on a
        // day rather than on a new one.
        const double days = static_cast<double>(next(19)) - 9 + (i % 5 == 0 ? 0.5 : 0);
        g->SetDate(g->GameDate() + days);
        ASSERT_EQ(Entries(list), EntriesAfresh(list)) << "move " << i;
    }
}

} // namespace
} // namespace zlv
