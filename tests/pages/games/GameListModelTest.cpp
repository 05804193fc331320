/*
 * Tests GenerateGameList, which picks a season's games by the criteria in TGameCriteria
 * (conference choice, game type, date mode, TV network, score pass) and orders them, and tests the
 * helpers that fill the page's combos and texts. The fixture keeps a name for each game in both
 * directions, so a result reads as a list of names and the expected orders are easy to check. By
 * default the criteria select every game date of the tab's conferences, sorted by date, and each
 * test changes only the fields it checks. The reference date and the clock are passed to
 * GenerateGameList, so no result depends on the real time.
 */
#include "pages/games/GameListModel.h"

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/TV.h"
#include "shell/views/LevelTabsModel.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

#include <map>

using namespace zlv;

namespace {

// Months from August on fall in 2012 and earlier months in 2013, matching a season that runs into
// January: Day(1, 1) is 1 January 2013.
double Day(int m, int d)
{
    return kpl::EncodeDate(m >= 8 ? 2012 : 2013, m, d);
}

// "Big" (level 11) with four teams, "Solo" alone at level 12, the reference date Monday
// 12 November 2012 and the clock at its noon.
class GameListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* big = B.conference("Big", 11);
        Solo = B.conference("Solo", 12);
        Big = big;
        TTeam* a = B.team("Alpha", big);
        TTeam* b = B.team("Beta", big);
        TTeam* c = B.team("Gamma", big);
        TTeam* d = B.team("Delta", big);
        TTeam* e = B.team("Echo", Solo);
        Espn = B->TVList.GetNewTVInfo();
        Espn->SetName("ESPN");
        Abc = B->TVList.GetNewTVInfo();
        Abc->SetName("ABC");
        // The names are assigned by Add and used by Labels to turn a result into a list of
        // strings.
        Add("tue", B.game(d, a, 2012, 11, 6, 10, 20));                    // scored
        Add("sat", B.game(c, d, 2012, 11, 10));                           // needs scores
        Add("mon", B.game(b, c, 2012, 11, 12));                           // ref day, 7 pm
        Add("next", B.game(a, b, 2012, 11, 13, 21, 14));                  // future, scores
        Add("can", B.game(a, c, 2012, 11, 5));                            // canceled
        Add("ccg", B.game(b, a, 2012, 12, 1, -1, -1, gtConfChamp));       // championship
        Add("bowl", B.game(c, a, 2013, 1, 1, -1, -1, gtBowl));            // bowl
        Add("pre", B.game(e, b, 2012, 8, 25, 3, 7, gtPreSeason));         // pre-season
        // "null" is a scored game of Echo against the season's null opponent. It shows up only
        // when no single conference is chosen.
        Add("null", B.game(e, B->GetNullOpponent(), 2012, 11, 10, 1, 0)); // no opponent
        G["mon"]->SetTime(19.0 / 24);
        G["can"]->SetGameState(gsCanceled);
        G["sat"]->SetTV(Espn);
        G["mon"]->SetTV(Abc);
        G["next"]->SetTV(Espn);
        Ref = Day(11, 12);
        Now = Ref + 0.5;
        B.season().RestoreRefDate(Ref);
        C.ConferenceSelected = true;
        // With no level, the tab's conferences cover both Big and Solo: the all-types case below
        // lists Echo's games as well.
        C.TabConferences = ConferencesOfTab(&B.season(), nullptr);
        C.GameDates = gdAllGameDates;
        C.SortType = stDate;
    }

    void Add(const std::string& name, TGame* g)
    {
        G[name] = g;
        Names[g] = name;
    }

    // Runs the generator with the fixture's reference date and clock, and returns the names of the
    // games in result order.
    std::vector<std::string> Run() { return Labels(GenerateGameList(B.season(), C, Ref, Now)); }

    std::vector<std::string> Labels(const TGameListResult& r)
    {
        std::vector<std::string> out;
        for (TGame* g : r.Games)
            out.push_back(Names[g]);
        return out;
    }

    using L = std::vector<std::string>;
    test::TScopedRecordingHooks Hooks;
    test::SeasonBuilder B;
    TConference* Big = nullptr;
    TConference* Solo = nullptr;
    TTV* Espn = nullptr;
    TTV* Abc = nullptr;
    std::map<std::string, TGame*> G;
    std::map<TGame*, std::string> Names;
    TGameCriteria C;
    double Ref = 0;
    double Now = 0;
};

TEST_F(GameListFixture, GameTypesKeepTheirGames)
{
    struct Case
    {
        int index;
        L games;
    };
    // Type index 0 keeps every game and 1 keeps pre-season. Index 2 keeps regular games, canceled
    // and no-opponent ones included. Index 3 keeps conference championships and 4 keeps bowls.
    // Index 5 matches nothing in this season. PostSeasonTypeIndex keeps both championship and
    // bowl.
    const Case cases[] = {
        {0, {"pre", "can", "tue", "null", "sat", "mon", "next", "ccg", "bowl"}},
        {1, {"pre"}},
        {2, {"can", "tue", "null", "sat", "mon", "next"}},
        {3, {"ccg"}},
        {4, {"bowl"}},
        {5, {}},
        {PostSeasonTypeIndex, {"ccg", "bowl"}},
    };
    for (const Case& c : cases) {
        C.GameTypes = c.index;
        EXPECT_EQ(Run(), c.games) << c.index;
    }
    EXPECT_EQ(GameTypeItems().size(), 7u);
    EXPECT_EQ(GameTypeItems()[6], "Post-Season");
}

TEST_F(GameListFixture, DateModesTakeTheGameWeekOrTheDay)
{
    struct Case
    {
        int mode;
        double picker;
        L games;
    };
    // A game week runs Tuesday to Monday. Monday 5 November falls in the week from Tuesday 30
    // October, which holds only "can". Game Day on Sunday 11 November finds nothing.
    const Case cases[] = {
        {gdGameWeek, Day(11, 12), {"tue", "null", "sat", "mon"}}, // Monday: Tue 6 to Mon 12
        {gdGameWeek, Day(11, 8), {"tue", "null", "sat", "mon"}},
        {gdGameWeek, Day(11, 13), {"next"}}, // Tuesday: that Tuesday to the next Monday
        {gdGameWeek, Day(11, 5), {"can"}},
        {gdGameDay, Day(11, 10), {"null", "sat"}},
        {gdGameDay, Day(11, 11), {}},
    };
    for (const Case& c : cases) {
        C.GameDates = c.mode;
        C.PickerDate = c.picker;
        EXPECT_EQ(Run(), c.games) << c.mode << " " << kpl::FormatDateTime("yyyy-mm-dd", c.picker);
    }
}

TEST_F(GameListFixture, TVFilterAndItsList)
{
    // The first two entries are fixed. The networks follow by name, so ABC comes before ESPN
    // although ESPN was created first.
    const std::vector<TTVItem> items = TVItems(B.season());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Text, "All TV & Non-TV Games");
    EXPECT_EQ(items[1].Text, "All TV Games");
    EXPECT_EQ(items[2].Text, "ABC");
    EXPECT_EQ(items[3].Text, "ESPN");
    EXPECT_EQ(TVIndexOf(items, Espn->UniqueID()), 3);
    // An id that matches no network, or an empty one, falls back to index 0 (all games).
    EXPECT_EQ(TVIndexOf(items, "nothing"), 0);
    EXPECT_EQ(TVIndexOf(items, ""), 0);

    // Index 1 keeps every game that has any network and leaves TVid empty. A network's own index
    // keeps only its games and reports that network's id in TVid.
    C.TVIndex = 1;
    TGameListResult r = GenerateGameList(B.season(), C, Ref, Now);
    EXPECT_EQ(Labels(r), (L{"sat", "mon", "next"}));
    EXPECT_EQ(r.TVid, "");
    C.TVIndex = 3;
    C.TVNetwork = Espn;
    r = GenerateGameList(B.season(), C, Ref, Now);
    EXPECT_EQ(Labels(r), (L{"sat", "next"}));
    EXPECT_EQ(r.TVid, Espn->UniqueID());
}

TEST_F(GameListFixture, SortsByVisitorOrDate)
{
    C.GameDates = gdGameWeek;
    C.PickerDate = Ref;
    C.SortType = stAlph;
    EXPECT_EQ(Run(), (L{"mon", "tue", "null", "sat"})); // Beta, Delta, Echo, Gamma
    C.SortType = stDate;
    EXPECT_EQ(Run(), (L{"tue", "null", "sat", "mon"}));
    // Every ranking sort, under every ranking type, keeps the same four games of the week. Only
    // the count is checked here, not the order.
    for (int s : {stRanking, stBestMatch, stPercMatch})
        for (int rt : {rtPolls, rtBCS, rtCFP, rtZLV}) {
            C.SortType = s;
            C.RankingDisplayType = rt;
            EXPECT_EQ(Run().size(), 4u) << s << " " << rt;
        }
}

TEST_F(GameListFixture, ScorePassesOrderOrHide)
{
    struct Case
    {
        int scoreSort;
        double now;
        L games;
    };
    // Kick-off of "mon" is 19:00, so 23:00 is 4 hours later, past the 3 h 30 mark.
    const double late = Ref + 23.0 / 24; // after kick-off + 3 h 30
    // Pass 0 is the plain visitor order. Pass 1 moves the games without final results ahead: at
    // noon "sat" leads, and by 23:00 "mon" joins it because it now needs scores. Pass 2 keeps that
    // front group and hides the rest. "next" stays because it is after the reference date, even
    // though it has scores.
    const Case cases[] = {
        {0, Now, {"next", "can", "ccg", "mon", "tue", "pre", "null", "sat", "bowl"}},
        {1, Now, {"sat", "next", "ccg", "mon", "bowl", "can", "tue", "pre", "null"}},
        {1, late, {"sat", "mon", "next", "ccg", "bowl", "can", "tue", "pre", "null"}},
        {2, Now, {"sat", "next", "ccg", "mon", "bowl"}},
        {2, late, {"sat", "mon", "next", "ccg", "bowl"}},
    };
    C.SortType = stAlph;
    for (const Case& c : cases) {
        C.ScoreSort = c.scoreSort;
        Now = c.now;
        EXPECT_EQ(Run(), c.games) << c.scoreSort << " " << c.now;
    }
}

TEST_F(GameListFixture, ConferenceChoice)
{
    C.Conference = Big;
    // Choosing Big drops only "null", whose team Echo is in Solo. "pre" stays because its home
    // team Beta is in Big.
    EXPECT_EQ(Run(), (L{"pre", "can", "tue", "sat", "mon", "next", "ccg", "bowl"}));
    TGameListResult r = GenerateGameList(B.season(), C, Ref, Now);
    EXPECT_EQ(r.Conference, Big);

    // The only conference of a level acts as "All": no conference, games against no one added.
    const auto items = ConferenceTabItems(&B.season(), true, Solo->Level(), true);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Conference, Solo);
    C.Conference = nullptr;
    C.TabConferences = ConferencesOfTab(&B.season(), Solo->Level());
    r = GenerateGameList(B.season(), C, Ref, Now);
    EXPECT_EQ(r.Conference, nullptr);
    EXPECT_EQ(Labels(r), (L{"pre", "null"}));

    C.ConferenceSelected = false;
    r = GenerateGameList(B.season(), C, Ref, Now);
    // With no conference selected the list is empty whatever the other criteria.
    EXPECT_TRUE(r.Games.empty());
    EXPECT_EQ(GameCountText(static_cast<long long>(r.Games.size())), "0 games");
}

TEST_F(GameListFixture, CalendarMarks)
{
    C.GameDates = gdGameDay;
    C.PickerDate = Day(11, 10);
    C.GameTypes = 2;
    const TGameListResult r = GenerateGameList(B.season(), C, Ref, Now);
    // FirstMarks are the sorted, de-duplicated days of the games that pass conference and type,
    // with the 10th counted once for two games. SecondMarks are the days of the listed games, here
    // just the game day.
    EXPECT_EQ(r.FirstMarks,
              (std::vector<double>{Day(11, 5), Day(11, 6), Day(11, 10), Day(11, 12), Day(11, 13)}));
    EXPECT_EQ(r.SecondMarks, (std::vector<double>{Day(11, 10)}));
}

TEST(GameListTexts, CountAndRankingGroup)
{
    // Singular for one, plural otherwise, with thousands separators.
    EXPECT_EQ(GameCountText(0), "0 games");
    EXPECT_EQ(GameCountText(1), "1 game");
    EXPECT_EQ(GameCountText(1234), "1,234 games");
    // Polls and ZLV are always offered. BCS joins them when its poll type is present, and when CFP
    // is present as well it is offered instead of BCS.
    EXPECT_EQ(RankingItems({}), (std::vector<TRankingDisplayType>{rtPolls, rtZLV}));
    EXPECT_EQ(RankingItems({ptBCS}), (std::vector<TRankingDisplayType>{rtPolls, rtBCS, rtZLV}));
    EXPECT_EQ(RankingItems({ptBCS, ptCFP}),
              (std::vector<TRankingDisplayType>{rtPolls, rtCFP, rtZLV}));
}

} // namespace
