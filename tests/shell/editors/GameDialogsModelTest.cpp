// The small game dialogs' rules without a window: date marks, TV list, joining special games.

#include "shell/editors/GameDialogsModel.h"

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/TV.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

#include <set>

using namespace zlv;
using kpl::EncodeDate;

namespace {

// Checks the window-free models behind the game dialogs against a small season built in SetUp:
// three teams of one conference and three games among them, with g as kent's visit to toledo.
// GameDateMarks is checked for which game days it marks, TTVPickModel for its order, row mapping
// and row cap, and TAddSpecialGameModel for which open special games it lists and how JoinGame
// fills them. SpecialGameTest adds four bowl games to the base season, and JoinGameTest runs one
// join check for each open side. SeasonBuilder::game takes the visitor first and the home team
// second, and the row and join checks rely on that order.
class GameDialogsModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* c = s.conference("MAC");
        kent = s.team("Kent State", c);
        toledo = s.team("Toledo", c);
        ohioU = s.team("Ohio", c);
        g = s.game(kent, toledo, 2012, 10, 13);
        s.game(kent, ohioU, 2012, 10, 20);
        s.game(ohioU, toledo, 2012, 10, 27);
    }
    // Reduces the marks to a set of dates, so a day marked twice counts once. On the way it checks
    // that every mark carries the same fixed colour, priority and bracket, so the set comparison
    // only has to look at days.
    static std::set<double> days(const std::vector<TGameDayMark>& marks)
    {
        std::set<double> out;
        for (const auto& m : marks) {
            EXPECT_EQ(m.Color, 0x0000FFu);
            EXPECT_EQ(m.Priority, 1);
            EXPECT_EQ(m.Bracket, 2);
            out.insert(m.Date);
        }
        return out;
    }
    test::SeasonBuilder s;
    TTeam *kent, *toledo, *ohioU;
    TGame* g = nullptr;
};

TEST_F(GameDialogsModelTest, DateMarksOfBothTeamsOrOfTheFocusTeam)
{
    // With no focus team, the games of both g's teams are marked: g counts once for kent and
    // toledo, which with their two other games gives three days.
    EXPECT_EQ(days(GameDateMarks(g, nullptr)),
              (std::set<double>{EncodeDate(2012, 10, 13), EncodeDate(2012, 10, 20),
                                EncodeDate(2012, 10, 27)}));
    // With kent as focus, toledo's game against ohioU drops out and only kent's two days are left.
    EXPECT_EQ(days(GameDateMarks(g, kent)),
              (std::set<double>{EncodeDate(2012, 10, 13), EncodeDate(2012, 10, 20)}));
    // This gives kent a third game day, with the season's null opponent on the home side.
    TGame* open = s.game(kent, s->GetNullOpponent(), 2012, 11, 3);
    // The placeholder's open games are not marked.
    EXPECT_EQ(days(GameDateMarks(open, nullptr)).size(), 3u);
}

TEST_F(GameDialogsModelTest, TVListHasNoneFirstThenNetworksByName)
{
    // The names are added out of order and in mixed case so that the sort shows in the rows.
    for (const char* name : {"NBC", "abc", "CBS"})
        s->TVList.GetNewTVInfo()->SetName(name);
    TTVPickModel m;
    m.Load(s->TVList);
    ASSERT_EQ(m.Count(), 4);
    EXPECT_EQ(m.Entries()[0].Name, "None");
    EXPECT_EQ(m.Entries()[0].TV, nullptr);
    // The lower-case name comes second, ahead of capitalised names later in the alphabet. This
    // shows the sort ignores case, because a plain byte order would put every capitalised name
    // first.
    EXPECT_EQ(m.Entries()[1].Name, "abc");
    EXPECT_EQ(m.Entries()[2].Name, "CBS");
    // A game with no network maps to the None row at index 0.
    EXPECT_EQ(m.IndexOfGame(g), 0);
    // Row 3 holds the last name in sorted order. Apply stores that network on the game, and
    // IndexOfGame then maps the game back to row 3.
    EXPECT_TRUE(m.Apply(g, 3));
    EXPECT_EQ(g->TV()->Name(), "NBC");
    EXPECT_EQ(m.IndexOfGame(g), 3);
    EXPECT_TRUE(m.Apply(g, 0));
    EXPECT_EQ(g->TV(), nullptr);
    // Index 4 is one past the last row, and Apply refuses it, as it refuses a null game.
    EXPECT_FALSE(m.Apply(g, 4));
    EXPECT_FALSE(m.Apply(nullptr, 1));
    // Four rows all fit, so the visible count equals the row count.
    EXPECT_EQ(m.VisibleRows(), 4);
}

TEST_F(GameDialogsModelTest, TVListShowsAtMostTenRows)
{
    for (int i = 0; i < 12; ++i)
        s->TVList.GetNewTVInfo()->SetName("Net" + std::to_string(i));
    TTVPickModel m;
    m.Load(s->TVList);
    // Twelve networks plus None make 13 rows, but the visible count stops at 10.
    EXPECT_EQ(m.Count(), 13);
    EXPECT_EQ(m.VisibleRows(), 10);
}

class SpecialGameTest : public GameDialogsModelTest
{
protected:
    void SetUp() override
    {
        GameDialogsModelTest::SetUp();
        // Each game below covers one rule of the row filter: homeOpen has its home side open,
        // visitorOpen its visitor side, full has no open side and withKent already holds kent.
        TTeam* none = s->GetNullOpponent();
        homeOpen = s.game(toledo, none, 2012, 12, 22, -1, -1, gtBowl);
        homeOpen->SetTitle("GoDaddy.com Bowl");
        visitorOpen = s.game(none, ohioU, 2012, 12, 15, -1, -1, gtBowl);
        full = s.game(toledo, ohioU, 2012, 12, 29, -1, -1, gtBowl);
        withKent = s.game(kent, none, 2013, 1, 1, -1, -1, gtBowl);
    }
    TGame *homeOpen, *visitorOpen, *full, *withKent;
};

TEST_F(SpecialGameTest, OpenGamesOfTheTypeByDateWithoutTheTeam)
{
    TAddSpecialGameModel m;
    m.Load(s.season(), kent, gtBowl);
    ASSERT_EQ(m.Rows().size(), 2u);
    // visitorOpen is listed first because its date is earlier than homeOpen's. full is left out
    // for having no open side, and withKent for already holding kent.
    EXPECT_EQ(m.Rows()[0].Game, visitorOpen);
    EXPECT_EQ(m.Rows()[0].Date, "Dec 15");
    // An empty title shows as this text, while an open side shows as an empty string.
    EXPECT_EQ(m.Rows()[0].Title, "<No Title>");
    EXPECT_EQ(m.Rows()[0].Visitor, "");
    EXPECT_EQ(m.Rows()[0].Home, "Ohio");
    EXPECT_EQ(m.Rows()[1].Game, homeOpen);
    EXPECT_EQ(m.Rows()[1].Title, "GoDaddy.com Bowl");
    EXPECT_EQ(m.Rows()[1].Visitor, "Toledo");
    EXPECT_EQ(m.Rows()[1].Home, "");
    // Reloading with another game type replaces the rows, and no playoff game exists, so nothing
    // is listed.
    m.Load(s.season(), kent, gtPlayoff);
    EXPECT_TRUE(m.Rows().empty());
    EXPECT_EQ(TAddSpecialGameModel::Caption(kent, gtBowl), "Add Kent State to Bowl game");
}

// One join case: Name labels the test instance, and HomeOpen picks homeOpen when true and
// visitorOpen otherwise.
struct TJoinCase
{
    const char* Name;
    bool HomeOpen;
};

class JoinGameTest : public SpecialGameTest, public ::testing::WithParamInterface<TJoinCase>
{
};

TEST_P(JoinGameTest, TeamTakesTheOpenSideAndTheGameMovesBetweenSchedules)
{
    TGame* target = GetParam().HomeOpen ? homeOpen : visitorOpen;
    TTeam* none = s->GetNullOpponent();
    // Before the join, the open game sits in the null opponent's schedule.
    ASSERT_TRUE(none->Games().Contains(target));
    ASSERT_TRUE(TAddSpecialGameModel::JoinGame(target, kent));
    // kent must land on whichever side was open, and the game must then leave the null opponent's
    // schedule for kent's.
    EXPECT_EQ(GetParam().HomeOpen ? target->HomeTeam() : target->Visitor(), kent);
    EXPECT_TRUE(kent->Games().Contains(target));
    EXPECT_FALSE(none->Games().Contains(target));
    EXPECT_TRUE(target->HasOpponents());
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinGameTest,
                         ::testing::Values(TJoinCase{"HomeOpen", true},
                                           TJoinCase{"VisitorOpen", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpecialGameTest, BothSidesOpenGivesTheHomeSideAndKeepsThePlaceholdersGame)
{
    TTeam* none = s->GetNullOpponent();
    // Both sides are open here, so kent takes the home side. The visitor stays the null opponent,
    // which is why the game also stays in that schedule.
    TGame* empty = s.game(none, none, 2012, 12, 31, -1, -1, gtBowl);
    ASSERT_TRUE(TAddSpecialGameModel::JoinGame(empty, kent));
    EXPECT_EQ(empty->HomeTeam(), kent);
    EXPECT_EQ(empty->Visitor(), none);
    EXPECT_TRUE(none->Games().Contains(empty));
    // full has no open side, so JoinGame returns false and kent's schedule is left untouched.
    EXPECT_FALSE(TAddSpecialGameModel::JoinGame(full, kent));
    EXPECT_FALSE(kent->Games().Contains(full));
}

} // namespace
