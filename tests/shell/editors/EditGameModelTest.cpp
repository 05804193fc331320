// Game editor rules without a window: new games, proposed dates, OK and Cancel on the season,
// the matchup word, the week's games, the title rule.

#include "shell/editors/EditGameModel.h"

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;
using kpl::EncodeDate;

namespace {

// One season for every test: Alabama and LSU in the SEC, Clemson in the ACC, g1 Alabama at LSU on
// 8 September (21-14) and g2 Clemson at Alabama on 15 September. The reference date is 9
// September, and now is halfway through 1 October.
class EditGameModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* sec = s.conference("SEC");
        TConference* acc = s.conference("ACC");
        alabama = s.team("Alabama", sec);
        lsu = s.team("LSU", sec);
        clemson = s.team("Clemson", acc);
        // Saturday 8 and 15 September 2012.
        g1 = s.game(alabama, lsu, 2012, 9, 8, 21, 14);
        g2 = s.game(clemson, alabama, 2012, 9, 15);
        s->RestoreRefDate(EncodeDate(2012, 9, 9));
        hooks->SetNow(EncodeDate(2012, 10, 1) + 0.5);
    }
    // Asking the season for the null opponent can create it; the Cancel test uses this to stand
    // for the opponent picker making one.
    TTeam* placeholder() { return s->GetNullOpponent(); }

    test::TScopedRecordingHooks hooks;
    test::SeasonBuilder s;
    TTeam* alabama = nullptr;
    TTeam* lsu = nullptr;
    TTeam* clemson = nullptr;
    TGame* g1 = nullptr;
    TGame* g2 = nullptr;
    TEditGameModel m;
};

// One BeginAdd call and what it should produce: Location decides Clemson's side when WithTeam is
// set, and the other fields are the expected outcome.
struct TAddCase
{
    const char* Name;
    bool WithTeam;
    int Location;
    TGameType Type;
    bool TeamAtHome;
    bool Neutral, NonConf;
};

class AddGameCaseTest : public EditGameModelTest, public ::testing::WithParamInterface<TAddCase>
{
};

// Trace for TeamAtHome: Clemson with location 1 and a conference championship ends up home, and
// the visitor is the null opponent. Only the visitor side can be changed, and the game is
// non-conference but not neutral.
TEST_P(AddGameCaseTest, NewGameSidesAndFlags)
{
    const TAddCase& c = GetParam();
    TTeam* team = c.WithTeam ? clemson : nullptr;
    ASSERT_TRUE(m.BeginAdd(s.season(), team, c.Location, c.Type, EncodeDate(2012, 10, 6)));
    TGame* g = m.Game();
    TTeam* expectedHome = c.WithTeam && c.TeamAtHome ? clemson : placeholder();
    TTeam* expectedVisitor = c.WithTeam && !c.TeamAtHome ? clemson : placeholder();
    EXPECT_EQ(g->HomeTeam(), expectedHome);
    EXPECT_EQ(g->Visitor(), expectedVisitor);
    EXPECT_EQ(g->IsNeutralSite(), c.Neutral);
    EXPECT_EQ(g->NonConferenceGame(), c.NonConf);
    EXPECT_EQ(m.SideEnabled(TGameSide::Home), !(c.WithTeam && c.TeamAtHome));
    EXPECT_EQ(m.SideEnabled(TGameSide::Visitor), !(c.WithTeam && !c.TeamAtHome));
    EXPECT_EQ(m.Caption(), "Add Game");
    // Nothing reaches the season before OK.
    EXPECT_EQ(s->GameList.Count(), 2);
    EXPECT_FALSE(clemson->Games().Contains(g));
}

// The Name field becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddGameCaseTest,
    ::testing::Values(TAddCase{"AllTypesNoTeam", false, 0, gtRegular, false, false, false},
                      TAddCase{"TeamAsVisitor", true, 0, gtRegular, false, false, false},
                      TAddCase{"TeamAtHome", true, 1, gtConfChamp, true, false, true},
                      TAddCase{"BowlIsNeutral", true, 0, gtBowl, false, true, true},
                      TAddCase{"PlayoffNotNeutral", true, 2, gtPlayoff, true, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditGameModelTest, CancelTakesBackTheNullOpponentMadeMeanwhileAndOKKeepsIt)
{
    // No null opponent at the start, so the first BeginAdd has to create it.
    ASSERT_EQ(s->CachedNullOpponent(), nullptr);
    const int teams = s->TeamList.Count();
    const int conferences = s->ConferenceList.Count();
    ASSERT_TRUE(m.BeginAdd(s.season(), nullptr, 0, gtRegular, EncodeDate(2012, 10, 6)));
    EXPECT_EQ(s->TeamList.Count(), teams + 1); // the null opponent, on both sides
    // Cancel removes the null opponent this add created, so the team and conference counts are as
    // before.
    m.Cancel();
    EXPECT_EQ(s->TeamList.Count(), teams);
    EXPECT_EQ(s->ConferenceList.Count(), conferences);
    EXPECT_EQ(s->CachedNullOpponent(), nullptr);
    EXPECT_EQ(s->GameList.Count(), 2);
    // The same when the opponent picker made it while a game was edited.
    ASSERT_TRUE(m.BeginEdit(s.season(), g2, nullptr));
    // Created while the edit is open, as the picker would, and taken back by Cancel just the same.
    placeholder();
    m.Cancel();
    EXPECT_EQ(s->TeamList.Count(), teams);
    EXPECT_EQ(s->CachedNullOpponent(), nullptr);

    // One that was there before stays.
    TTeam* before = placeholder();
    ASSERT_TRUE(m.BeginAdd(s.season(), clemson, 0, gtRegular, EncodeDate(2012, 10, 6)));
    m.Cancel();
    EXPECT_TRUE(s->TeamList.Contains(before));
    EXPECT_EQ(s->TeamList.Count(), teams + 1);

    ASSERT_TRUE(m.BeginAdd(s.season(), clemson, 0, gtRegular, EncodeDate(2012, 10, 6)));
    // Committed with Clemson as visitor at location 0, so the home side is the null opponent that
    // already existed.
    TGame* added = m.Commit();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->HomeTeam(), before);
    EXPECT_TRUE(s->TeamList.Contains(before));
    EXPECT_EQ(s->GameList.Count(), 3);
}

TEST_F(EditGameModelTest, ProposedDateMovesOnPastWeeksWithGames)
{
    // Alabama's last added date lies in the week of 8 Sept; it plays on 8 and 15 Sept.
    alabama->SetLastGameDateAdded(EncodeDate(2012, 9, 5));
    // Trace: the last added date, 5 September, lies in the week of the 8th. Alabama plays on the
    // 8th and the 15th, so both weeks are skipped and the 22nd is proposed.
    EXPECT_EQ(TEditGameModel::GetInitialDate(s.season(), alabama), EncodeDate(2012, 9, 22));
    // Without a last added date: from its last game (15 Sept).
    alabama->SetLastGameDateAdded(-1);
    // -1 clears the last added date, so the search starts from the last game on the 15th and again
    // lands on the 22nd.
    EXPECT_EQ(TEditGameModel::GetInitialDate(s.season(), alabama), EncodeDate(2012, 9, 22));
    // A team without games: the season's first game day (a free week for it).
    TTeam* idle = s.team("Idle", alabama->Conference());
    EXPECT_EQ(TEditGameModel::GetInitialDate(s.season(), idle), EncodeDate(2012, 9, 8));
    // A date of -1 asks for a proposed date; LSU plays only on the 8th, so the 15th comes back.
    ASSERT_TRUE(m.BeginAdd(s.season(), lsu, 0, gtRegular, -1));
    EXPECT_EQ(m.Game()->GameDate(), EncodeDate(2012, 9, 15));
}

// Reference date, today and game date for one committed add, and whether the reference date should
// become the game date.
struct TRefCase
{
    const char* Name;
    double Ref, Today, GameDate;
    bool Moves;
};

class AddGameRefDateTest : public EditGameModelTest, public ::testing::WithParamInterface<TRefCase>
{
};

TEST_P(AddGameRefDateTest, OKAddsTheGameAndMovesTheReferenceDateOnlyFromThePast)
{
    const TRefCase& c = GetParam();
    s->RestoreRefDate(c.Ref);
    hooks->SetNow(c.Today + 0.5);
    ASSERT_TRUE(m.BeginAdd(s.season(), lsu, 1, gtRegular, c.GameDate));
    // Clemson replaces the null visitor, so the commit joins two real teams.
    m.SetSideTeam(TGameSide::Visitor, clemson);
    TGame* added = m.Commit();
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(m.Active());
    EXPECT_FALSE(added->UniqueID().empty());
    EXPECT_TRUE(s->GameList.Contains(added));
    EXPECT_TRUE(lsu->Games().Contains(added));
    EXPECT_TRUE(clemson->Games().Contains(added));
    EXPECT_EQ(lsu->LastGameDateAdded(), c.GameDate);
    EXPECT_EQ(s->RefDate(), c.Moves ? c.GameDate : c.Ref);
}

// Only the first case moves: its reference date of 9 September is before today and before the 20
// October game. A reference date equal to today stays, and so does 30 September, which is later
// than the 22 September game.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddGameRefDateTest,
    ::testing::Values(TRefCase{"PastRefBeforeGame", EncodeDate(2012, 9, 9), EncodeDate(2012, 10, 1),
                               EncodeDate(2012, 10, 20), true},
                      TRefCase{"RefIsToday", EncodeDate(2012, 10, 1), EncodeDate(2012, 10, 1),
                               EncodeDate(2012, 10, 20), false},
                      TRefCase{"RefAfterGame", EncodeDate(2012, 9, 30), EncodeDate(2012, 10, 1),
                               EncodeDate(2012, 9, 22), false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditGameModelTest, CancelledEditLeavesTheGameAndListsAlone)
{
    const std::string id = g2->UniqueID();
    // BeginEdit works on a copy with the same ID; changes to the copy reach neither g2 nor the
    // teams' game lists, and Cancel drops them.
    ASSERT_TRUE(m.BeginEdit(s.season(), g2, nullptr));
    TGame* copy = m.Game();
    EXPECT_NE(copy, g2);
    EXPECT_EQ(copy->UniqueID(), id);
    EXPECT_EQ(m.Caption(), "Edit Game: Sep 15 Clemson at Alabama");
    copy->SetVisitor(lsu);
    copy->SetGameDateRaw(EncodeDate(2012, 9, 29));
    copy->SetTitle("Changed");
    EXPECT_FALSE(lsu->Games().Contains(copy));
    m.Cancel();
    EXPECT_EQ(g2->Visitor(), clemson);
    EXPECT_EQ(g2->GameDate(), EncodeDate(2012, 9, 15));
    EXPECT_EQ(g2->Title(), "");
    EXPECT_TRUE(clemson->Games().Contains(g2));
    EXPECT_TRUE(alabama->Games().Contains(g2));
    EXPECT_FALSE(lsu->Games().Contains(g2));
}

TEST_F(EditGameModelTest, OKMovesTheGameBetweenTeamListsAndKeepsDatesSorted)
{
    // Passing Alabama locks its side, home here, so only the visitor can be changed.
    ASSERT_TRUE(m.BeginEdit(s.season(), g2, alabama));
    EXPECT_TRUE(m.SideEnabled(TGameSide::Visitor));
    EXPECT_FALSE(m.SideEnabled(TGameSide::Home));
    m.SetSideTeam(TGameSide::Visitor, lsu);
    // 1 September is earlier than g1 on the 8th, so after the commit g2 must come first in
    // Alabama's list.
    m.Game()->SetGameDateRaw(EncodeDate(2012, 9, 1));
    const double refBefore = s->RefDate();
    // Commit hands back the original game, now holding the copy's changes.
    EXPECT_EQ(m.Commit(), g2);
    EXPECT_EQ(g2->Visitor(), lsu);
    EXPECT_FALSE(clemson->Games().Contains(g2));
    ASSERT_TRUE(lsu->Games().Contains(g2));
    // Alabama's schedule is in date order again: the moved game first.
    EXPECT_EQ(alabama->GetGame(0), g2);
    EXPECT_EQ(s->GameList.FirstGameDate(), EncodeDate(2012, 9, 1));
    // Editing an existing game leaves the reference date alone, unlike adding one.
    EXPECT_EQ(s->RefDate(), refBefore);
    EXPECT_EQ(s->GameList.Count(), 2);
}

TEST_F(EditGameModelTest, NoGameToEdit)
{
    // With no game BeginEdit fails, and a Commit after it has nothing to return.
    EXPECT_FALSE(m.BeginEdit(s.season(), nullptr, nullptr));
    EXPECT_EQ(m.Commit(), nullptr);
}

struct TWordCase
{
    bool NonConf, Neutral;
    const char* Word;
};

class MatchupWordTest : public EditGameModelTest, public ::testing::WithParamInterface<TWordCase>
{
};

TEST_P(MatchupWordTest, WordJoiningTheNames)
{
    m.BeginAdd(s.season(), alabama, 0, gtRegular, EncodeDate(2012, 10, 6));
    m.Game()->SetNonConferenceGame(GetParam().NonConf);
    m.Game()->SetIsNeutralSite(GetParam().Neutral);
    EXPECT_EQ(m.MatchupWord(), GetParam().Word);
}

// Non-conference decides first and gives " plays " whether or not the site is neutral; otherwise
// neutral gives " vs " and the rest give " at ".
INSTANTIATE_TEST_SUITE_P(Cases, MatchupWordTest,
                         ::testing::Values(TWordCase{false, false, " at "},
                                           TWordCase{false, true, " vs "},
                                           TWordCase{true, false, " plays "},
                                           TWordCase{true, true, " plays "}));

TEST_F(EditGameModelTest, GamesOfTheWeekMarkTheEditedGameAndEscapeNames)
{
    ASSERT_TRUE(m.BeginEdit(s.season(), g2, nullptr));
    // The edited game is wrapped in bold and italic tags; a week with no games gives the plain
    // notice.
    EXPECT_EQ(m.GamesInWeekHtml(EncodeDate(2012, 9, 15)), "<B><I>Clemson at Alabama</I></B>");
    EXPECT_EQ(m.GamesInWeekHtml(EncodeDate(2012, 9, 29)), "No games scheduled");
    // Alabama's two weeks: only the week asked for.
    EXPECT_EQ(m.GamesInWeekHtml(EncodeDate(2012, 9, 8)), "Alabama at LSU");

    TTeam* tamu = s.team("Texas A&M", alabama->Conference());
    // Played on the 13th, in the same week as the 15th: it is listed first, the & in its name is
    // escaped, and <HR> separates the games.
    s.game(tamu, clemson, 2012, 9, 13);
    ASSERT_TRUE(m.BeginEdit(s.season(), g2, nullptr));
    EXPECT_EQ(m.GamesInWeekHtml(EncodeDate(2012, 9, 15)),
              "Texas A&amp;M at Clemson<HR><B><I>Clemson at Alabama</I></B>");
}

TEST_F(EditGameModelTest, NewGameWithPlaceholdersListsNoGames)
{
    // Both sides are null opponents, so there are no team games to list for the week.
    m.BeginAdd(s.season(), nullptr, 0, gtRegular, EncodeDate(2012, 9, 15));
    EXPECT_EQ(m.GamesInWeekHtml(EncodeDate(2012, 9, 15)), "No games scheduled");
    // Only the game's own date is marked.
    ASSERT_EQ(m.CalendarMarks().size(), 1u);
    EXPECT_EQ(m.CalendarMarks()[0].Color, 0xFF0000u);
}

TEST_F(EditGameModelTest, CalendarMarksBothTeamsThenTheGame)
{
    m.BeginAdd(s.season(), alabama, 0, gtRegular, EncodeDate(2012, 10, 6));
    m.SetSideTeam(TGameSide::Home, clemson);
    // Trace: Alabama's two games and Clemson's one are marked first with the team colour, priority
    // and bracket, then the game's own date with a higher priority and another bracket, four marks
    // in all.
    const auto marks = m.CalendarMarks();
    ASSERT_EQ(marks.size(), 4u); // Alabama 2, Clemson 1, the game
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        EXPECT_EQ(marks[i].Color, 0x0000FFu);
        EXPECT_EQ(marks[i].Priority, 1);
        EXPECT_EQ(marks[i].Bracket, 2);
    }
    EXPECT_EQ(marks.back().Date, EncodeDate(2012, 10, 6));
    EXPECT_EQ(marks.back().Priority, 2);
    EXPECT_EQ(marks.back().Bracket, 1);
}

struct TTitleCase
{
    TGameType Type;
    const char* Title;
    bool OK;
};

class TitleRuleTest : public ::testing::TestWithParam<TTitleCase>
{
};

TEST_P(TitleRuleTest, PostSeasonGamesNeedATitle)
{
    std::string caption, text;
    // TitleOK fills caption and text only when it refuses, and the text starts with the type's
    // name from GameTypesText.
    EXPECT_EQ(TEditGameModel::TitleOK(GetParam().Type, GetParam().Title, caption, text),
              GetParam().OK);
    if (!GetParam().OK) {
        EXPECT_EQ(caption, "This game requires a title");
        EXPECT_EQ(text, std::string(GameTypesText[GetParam().Type]) +
                            " games must have a title.\r\n\r\nPlease enter a title before "
                            "saving the game.");
    }
}

// Regular and pre-season games need no title; bowl, conference championship and playoff games do,
// and a title of only spaces counts as none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleRuleTest,
    ::testing::Values(TTitleCase{gtRegular, "", true}, TTitleCase{gtPreSeason, "", true},
                      TTitleCase{gtBowl, "", false}, TTitleCase{gtBowl, "  ", false},
                      TTitleCase{gtConfChamp, "", false}, TTitleCase{gtPlayoff, "", false},
                      TTitleCase{gtBowl, "Rose Bowl", true}));

} // namespace
