// Opponent picker rules without a window: candidates, availability, letters, order, result.

#include "shell/editors/EditOpponentModel.h"

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Season.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zlv;

namespace {

// Seven teams in three conferences, plus earlier games: Ohio State met Michigan once and Oregon
// twice, and UCLA played Navy on October 4. The game under edit has the placeholder visitor at
// Ohio State on October 6.
class OpponentModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* big = s.conference("Big Ten");
        TConference* pac = s.conference("Pac-12");
        TConference* ind = s.conference("FBS Independents", 11, true);
        ohio = s.team("Ohio State", big);
        mich = s.team("Michigan", big);
        iowa = s.team("Iowa", big);
        oregon = s.team("Oregon", pac);
        ucla = s.team("UCLA", pac);
        navy = s.team("Navy", ind);
        army = s.team("Army", ind);
        // Ohio State met Michigan once and Oregon twice; UCLA plays in the game's week.
        s.game(mich, ohio, 2012, 9, 1);
        s.game(oregon, ohio, 2012, 9, 8);
        s.game(ohio, oregon, 2012, 9, 15);
        s.game(ucla, navy, 2012, 10, 4);
        // The game whose visitor is being chosen: Sat 6 October at Ohio State.
        game = s.game(s->GetNullOpponent(), ohio, 2012, 10, 6);
        // The model gets the season before any Begin. The levels test at the end relies on this
        // load having checked every level.
        m.OnBringInAFBSeason(&s.season());
    }
    // The names of the listed teams, in list order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const TTeam* t : m.Opponents())
            out.push_back(t->Name());
        return out;
    }
    bool listed(const TTeam* t) const
    {
        return std::find(m.Opponents().begin(), m.Opponents().end(), t) != m.Opponents().end();
    }

    test::SeasonBuilder s;
    TTeam *ohio, *mich, *iowa, *oregon, *ucla, *navy, *army;
    TGame* game = nullptr;
    TEditOpponentModel m;
};

// Trace of the seven teams: Ohio State is dropped as the focus, Michigan and Oregon because they
// already met it, and UCLA and Navy because they play that week. Army and Iowa remain, with the
// placeholder last and row 0 selected.
TEST_F(OpponentModelTest, AvailableTeamsForTheVisitorOfARealHomeTeam)
{
    m.OnlyAvailableTeams = true;
    m.PlayAgain = false;
    m.ConfTeamsToTop = false;
    ASSERT_TRUE(m.Begin(&s.season(), s->GetNullOpponent(), game));
    EXPECT_EQ(m.FocusOpponent(), ohio);
    EXPECT_EQ(m.Caption(), "Select Opponent for Ohio State");
    EXPECT_EQ(m.DateLabel(), "Oct 6");
    EXPECT_TRUE(m.PlayAgainEnabled());
    m.BuildOpponentList();
    // Not Ohio State itself, not Michigan or Oregon (met), not UCLA or Navy (busy that week).
    EXPECT_EQ(names(), (std::vector<std::string>{"Army", "Iowa", "<no opponent>"}));
    EXPECT_EQ(m.Selected(), 0);
}

// With PlayAgain, a team met once (Michigan) is allowed but one met twice (Oregon) is not. The
// focus team is still never listed.
TEST_F(OpponentModelTest, SecondGameAllowsOneMeetingNotTwo)
{
    m.OnlyAvailableTeams = true;
    m.PlayAgain = true;
    m.Begin(&s.season(), s->GetNullOpponent(), game);
    m.BuildOpponentList();
    EXPECT_TRUE(listed(mich));
    EXPECT_FALSE(listed(oregon));
    EXPECT_FALSE(listed(ohio));
}

// With no team on the other side, a meeting with "<no opponent>" is no meeting.
TEST_F(OpponentModelTest, PlaceholderFocusIgnoresOpenGamesElsewhere)
{
    // Both sides are the placeholder, so the focus is not real. Iowa's open game on November 3
    // against the placeholder still leaves Iowa listed.
    TGame* open = s.game(s->GetNullOpponent(), s->GetNullOpponent(), 2012, 10, 27);
    s.game(iowa, s->GetNullOpponent(), 2012, 11, 3);
    m.OnlyAvailableTeams = true;
    m.Begin(&s.season(), s->GetNullOpponent(), open);
    EXPECT_FALSE(m.FocusIsReal());
    EXPECT_EQ(m.Caption(), "Select Opponent");
    EXPECT_FALSE(m.PlayAgainEnabled());
    m.BuildOpponentList();
    EXPECT_TRUE(listed(iowa));
    EXPECT_TRUE(listed(ohio));
    EXPECT_EQ(m.Opponents().back(), s->GetNullOpponent());
}

// For a bowl, Begin forces OnlyAvailableTeams off and PlayAgain on. Even with ConfTeamsToTop set,
// the list comes out by name with the placeholder last.
TEST_F(OpponentModelTest, BowlSwitchesTheFilterOffAndKeepsSortOrder)
{
    game->SetGameType(gtBowl);
    m.OnlyAvailableTeams = true;
    m.ConfTeamsToTop = true;
    m.Begin(&s.season(), s->GetNullOpponent(), game);
    EXPECT_FALSE(m.OnlyAvailableTeams);
    EXPECT_TRUE(m.PlayAgain);
    m.BuildOpponentList();
    EXPECT_EQ(names(), (std::vector<std::string>{"Army", "Iowa", "Michigan", "Navy", "Oregon",
                                                 "UCLA", "<no opponent>"}));
}

// For both regular and championship games, Ohio State's Big Ten mates Iowa and Michigan come
// first. The rest follow by name, then the placeholder.
TEST_F(OpponentModelTest, ConferenceMatesFirstForRegularAndChampionshipGames)
{
    for (TGameType type : {gtRegular, gtConfChamp}) {
        game->SetGameType(type);
        m.OnlyAvailableTeams = false;
        m.ConfTeamsToTop = true;
        m.Begin(&s.season(), s->GetNullOpponent(), game);
        m.BuildOpponentList();
        EXPECT_EQ(names(), (std::vector<std::string>{"Iowa", "Michigan", "Army", "Navy", "Oregon",
                                                     "UCLA", "<no opponent>"}));
        EXPECT_TRUE(m.IsConferenceMate(iowa));
        EXPECT_FALSE(m.IsConferenceMate(navy));
    }
}

// Navy is in the independents conference, whose mate check returns false even for Army. Army is
// still first, here by name.
TEST_F(OpponentModelTest, IndependentFocusHasNoConferenceMates)
{
    TGame* g = s.game(navy, s->GetNullOpponent(), 2012, 10, 13);
    m.OnlyAvailableTeams = false;
    m.ConfTeamsToTop = true;
    m.Begin(&s.season(), s->GetNullOpponent(), g);
    m.BuildOpponentList();
    EXPECT_EQ(m.Opponents().front(), army);
    EXPECT_FALSE(m.IsConferenceMate(army));
}

// Letters are stored uppercased. "M" keeps Michigan. "O" keeps Oregon, since Ohio State is the
// focus and never listed. "OX" keeps only the placeholder, selected at 0. Backspacing returns to
// "O", then to empty, and a further backspace does nothing. All 7 rows come back: 6 teams plus the
// placeholder.
TEST_F(OpponentModelTest, LettersNarrowBackspaceWidensNoMatchListsThePlaceholder)
{
    m.OnlyAvailableTeams = false;
    m.ConfTeamsToTop = false;
    m.Begin(&s.season(), s->GetNullOpponent(), game);
    m.BuildOpponentList();
    m.AppendSearchStr("m");
    EXPECT_EQ(m.SearchStr(), "M");
    EXPECT_EQ(names(), (std::vector<std::string>{"Michigan", "<no opponent>"}));
    m.ClearSearchStr();
    m.AppendSearchStr("O");
    EXPECT_EQ(names(), (std::vector<std::string>{"Oregon", "<no opponent>"}));
    m.AppendSearchStr("X");
    EXPECT_EQ(names(), std::vector<std::string>{"<no opponent>"});
    EXPECT_EQ(m.Selected(), 0);
    m.SearchStrBackSpace();
    EXPECT_EQ(m.SearchStr(), "O");
    EXPECT_EQ(names(), (std::vector<std::string>{"Oregon", "<no opponent>"}));
    m.SearchStrBackSpace();
    m.SearchStrBackSpace(); // nothing on an empty search
    EXPECT_EQ(m.Opponents().size(), 7u);
}

// The selection follows the team, not the row: Navy stays selected after "N" narrows the list.
// SelectNext then reaches the placeholder and wraps to row 0.
TEST_F(OpponentModelTest, SelectionIsKeptAcrossRebuilds)
{
    m.OnlyAvailableTeams = false;
    m.Begin(&s.season(), s->GetNullOpponent(), game);
    m.BuildOpponentList();
    const auto& list = m.Opponents();
    const int navyAt = static_cast<int>(std::find(list.begin(), list.end(), navy) - list.begin());
    m.SetSelected(navyAt);
    m.AppendSearchStr("N");
    EXPECT_EQ(m.SelectedTeam(), navy);
    m.SelectNext();
    EXPECT_EQ(m.SelectedTeam(), s->GetNullOpponent());
    m.SelectNext(); // from the last back to the first
    EXPECT_EQ(m.Selected(), 0);
}

// Confirm returns false when the selected team equals the one passed in, and true after switching
// to the placeholder, which it writes into chosen.
TEST_F(OpponentModelTest, ConfirmingReturnsWhetherTheTeamChanged)
{
    m.OnlyAvailableTeams = false;
    TGame* g = s.game(iowa, ohio, 2012, 11, 10);
    m.Begin(&s.season(), iowa, g);
    m.BuildOpponentList();
    m.SetSelected(static_cast<int>(std::find(m.Opponents().begin(), m.Opponents().end(), iowa) -
                                   m.Opponents().begin()));
    TTeam* chosen = iowa;
    EXPECT_FALSE(m.Confirm(chosen));
    m.SelectNoOpponent();
    EXPECT_TRUE(m.Confirm(chosen));
    EXPECT_EQ(chosen, s->GetNullOpponent());
}

// A fresh list has a selection, so closing is allowed. With the selection cleared to -1, CanClose
// refuses and fills the caption and message text.
TEST_F(OpponentModelTest, ClosingWithoutASelectionIsRefused)
{
    m.Begin(&s.season(), s->GetNullOpponent(), game);
    m.BuildOpponentList();
    std::string caption, text;
    EXPECT_TRUE(m.CanClose(caption, text));
    m.SetSelected(-1);
    EXPECT_FALSE(m.CanClose(caption, text));
    EXPECT_EQ(caption, "Who are you playing?");
    EXPECT_EQ(text, "You need to pick an Opponent.\r\n\r\nIf you wish to clear the opponent, "
                    "select <no opponent> located at the bottom of the team list.");
}

// With every level unchecked, only the placeholder is listed. SeasonGoingAway drops the levels and
// the game.
TEST_F(OpponentModelTest, LevelsAllCheckedAfterALoadAndClearEmpties)
{
    ASSERT_GT(m.LevelCount(), 0);
    for (int i = 0; i < m.LevelCount(); ++i)
        EXPECT_TRUE(m.LevelChecked(i));
    m.OnlyAvailableTeams = false;
    m.Begin(&s.season(), s->GetNullOpponent(), game);
    m.SetAllLevels(false);
    m.BuildOpponentList();
    EXPECT_EQ(names(), std::vector<std::string>{"<no opponent>"});
    m.SeasonGoingAway();
    EXPECT_EQ(m.LevelCount(), 0);
    EXPECT_EQ(m.Game(), nullptr);
}

} // namespace
