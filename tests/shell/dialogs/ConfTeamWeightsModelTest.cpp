// The weights editor's model over a small season's primary level.

#include "shell/dialogs/ConfTeamWeightsModel.h"

#include "shell/dialogs/OptionDialogFixtures.h"

#include <gtest/gtest.h>

using namespace zlv;
using namespace zlv::test;

namespace {

using WeightsFixture = test::WeightsFixtureBase;

// Seasons up to 2005 get the I-A title, and 2006 and later get the FBS title.
TEST(WeightsHeader, ByTheSeasonsYear)
{
    EXPECT_EQ(TConfTeamWeightsModel::FirstHeader(2005), "I-A Conferences and Teams");
    EXPECT_EQ(TConfTeamWeightsModel::FirstHeader(2006), "FBS Conferences and Teams");
    EXPECT_EQ(TConfTeamWeightsModel::FirstHeader(2012), "FBS Conferences and Teams");
}

struct TTypedCase
{
    const char* Typed;
    // Ohio State starts at 95, so a rejected entry leaves 95.
    int Stored; // the team's weight afterwards (it was 95)
};

class WeightsTyped : public WeightsFixture, public ::testing::WithParamInterface<TTypedCase>
{
};

// Every case is accepted by the editor and makes a resort due, even one that leaves the weight at
// 95.
TEST_P(WeightsTyped, KeptWithinOneToHundredOrTheOldWeight)
{
    TTreeModel tree;
    TConfTeamWeightsModel m(b.season(), tree);
    m.DoTree();
    TTreeNode* row = rowOf(tree, ohioState);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(tree.SetCellFromEditor(*row, 2, GetParam().Typed));
    EXPECT_EQ(ohioState->GetFBSRankingWeight(), GetParam().Stored);
    EXPECT_TRUE(m.ResortDue());
}

// "250" is capped at 100, and "0" and "-5" are raised to 1. Text that is not a whole number ("x",
// "", "7x") keeps the old 95.
INSTANTIATE_TEST_SUITE_P(Cases, WeightsTyped,
                         ::testing::Values(TTypedCase{"250", 100}, TTypedCase{"x", 95},
                                           TTypedCase{"0", 1}, TTypedCase{"1", 1},
                                           TTypedCase{"2", 2}, TTypedCase{"55", 55},
                                           TTypedCase{"", 95}, TTypedCase{"-5", 1},
                                           TTypedCase{"7x", 95}));

// Conferences are ordered by their teams' average weight. The Big Ten's (95 + 80) / 2 = 87.5 comes
// before the MAC's (40 + 50) / 2 = 45. Conference rows start expanded, team rows carry check
// boxes, and a freshly built tree has no resort due.
TEST_F(WeightsFixture, TreeOfThePrimaryLevelSortedByWeight)
{
    TTreeModel tree;
    TConfTeamWeightsModel m(b.season(), tree);
    m.DoTree();
    EXPECT_EQ(tree.Columns[0].Header, "FBS Conferences and Teams");
    EXPECT_EQ(tree.Columns[1].Header, "Def");
    EXPECT_EQ(tree.Columns[2].Header, "Weight");
    EXPECT_EQ(tree.Columns[1].MaxEditLength, 3);
    EXPECT_EQ(tree.Columns[2].MaxEditLength, 3);
    ASSERT_EQ(tree.RootCount(), 2); // the FCS conference is not listed
    TTreeNode* first = tree.Root(0);
    EXPECT_EQ(first->Object, bigTen); // (95 + 80) / 2 before (40 + 50) / 2
    EXPECT_TRUE(first->Expanded);
    EXPECT_EQ(tree.Text(*first, 0), "Big Ten Conference");
    // Column 1 holds the conference's own weight, 80, and column 2 holds the average of its teams,
    // 87.5.
    EXPECT_EQ(tree.Text(*first, 1), "80");
    EXPECT_EQ(tree.Text(*first, 2), "87.5");
    ASSERT_EQ(first->ChildCount(), 2);
    EXPECT_EQ(first->Child(0)->Object, ohioState);
    EXPECT_TRUE(first->Child(0)->HasCheckBox);
    EXPECT_TRUE(first->Child(0)->Checked);
    EXPECT_FALSE(first->Child(1)->Checked);
    EXPECT_EQ(tree.Root(1)->Child(0)->Object, ohio);
    EXPECT_FALSE(m.ResortDue());
}

// A checked team shows a red bold ">>" in column 1 and edits its black weight in column 2. An
// unchecked team shows its own weight, 70, in grey italics and the conference's 80 in blue, and
// that 80 can be neither edited nor set.
TEST_F(WeightsFixture, CellsOfCheckedAndUncheckedTeams)
{
    TTreeModel tree;
    TConfTeamWeightsModel m(b.season(), tree);
    m.DoTree();
    const TTreeNode& own = *rowOf(tree, ohioState);
    const TTreeNode& takes = *rowOf(tree, michigan);
    const TTreeNode& conf = *rowOf(tree, bigTen);

    EXPECT_EQ(tree.Look(own, 1).Text, ">>");
    EXPECT_EQ(tree.Look(own, 1).Font.Color, rgbRed);
    EXPECT_EQ(tree.Look(own, 1).Font.Style, fsBold);
    EXPECT_EQ(tree.Look(own, 2).Text, "95");
    EXPECT_EQ(tree.Look(own, 2).Font.Color, rgbBlack);
    EXPECT_TRUE(tree.CanEdit(own, 2));
    EXPECT_FALSE(tree.CanEdit(own, 1));

    EXPECT_EQ(tree.Look(takes, 1).Text, "70");
    EXPECT_EQ(tree.Look(takes, 1).Font.Color, rgbGray);
    EXPECT_EQ(tree.Look(takes, 1).Font.Style, fsItalic);
    EXPECT_EQ(tree.Look(takes, 2).Text, "80");
    EXPECT_EQ(tree.Look(takes, 2).Font.Color, rgbBlue);
    EXPECT_FALSE(tree.CanEdit(takes, 2));
    EXPECT_FALSE(tree.SetCellFromEditor(const_cast<TTreeNode&>(takes), 2, "10"));

    EXPECT_EQ(tree.Look(conf, 0).Font.Size, 12);
    EXPECT_EQ(tree.Look(conf, 1).Font.Color, rgbBlue);
    EXPECT_EQ(tree.Look(conf, 2).Font.Color, rgbNavy);
    EXPECT_TRUE(tree.CanEdit(conf, 1));
    EXPECT_FALSE(tree.CanEdit(conf, 2));
    EXPECT_EQ(tree.Look(conf, 0).Background, WeightsBackground);
}

// Toledo is unchecked, so it follows the new MAC weight of 64. Ohio keeps its own 50, and the
// average becomes (64 + 50) / 2 = 57.0.
TEST_F(WeightsFixture, ConferenceWeightShowsInEveryUncheckedTeam)
{
    TTreeModel tree;
    TConfTeamWeightsModel m(b.season(), tree);
    m.DoTree();
    tree.SetCellFromEditor(*rowOf(tree, mac), 1, "64");
    EXPECT_EQ(mac->GetFBSRankingWeight(), 64);
    EXPECT_EQ(tree.Text(*rowOf(tree, toledo), 2), "64");
    EXPECT_EQ(tree.Text(*rowOf(tree, ohio), 2), "50");
    EXPECT_EQ(tree.Text(*rowOf(tree, mac), 2), "57.0");
    EXPECT_TRUE(m.ResortDue());
}

// Unchecking Ohio State makes it take the conference's 80, so the average is (80 + 80) / 2 = 80.0.
// The resort notice fires once, and rebuilding the tree clears the due resort.
TEST_F(WeightsFixture, CheckBoxesFollowTheTeamsAndTheAverageChanges)
{
    TTreeModel tree;
    TConfTeamWeightsModel m(b.season(), tree);
    m.DoTree();
    int resortChanges = 0;
    m.OnResortChanged.Set([&] { ++resortChanges; }, &resortChanges);
    tree.SetChecked(*rowOf(tree, ohioState), false, true);
    EXPECT_FALSE(ohioState->UseDefinedFBSRankingWeight());
    EXPECT_EQ(tree.Text(*rowOf(tree, bigTen), 2), "80.0");
    EXPECT_TRUE(m.ResortDue());
    EXPECT_EQ(resortChanges, 1);
    m.DoTree();
    EXPECT_FALSE(m.ResortDue());
}

// A null row gives no conference. A team row gives the conference it belongs to, named by its
// short name in all three item texts.
TEST_F(WeightsFixture, MenuForTheFocusedRowsConference)
{
    TTreeModel tree;
    TConfTeamWeightsModel m(b.season(), tree);
    m.DoTree();
    const TWeightsMenu none = TConfTeamWeightsModel::Menu(nullptr);
    EXPECT_EQ(none.Conference, nullptr);
    const TWeightsMenu onTeam = TConfTeamWeightsModel::Menu(rowOf(tree, toledo));
    EXPECT_EQ(onTeam.Conference, mac);
    EXPECT_EQ(onTeam.Sort, "Sort MAC");
    EXPECT_EQ(onTeam.Check, "Check all MAC teams");
    EXPECT_EQ(onTeam.Uncheck, "Uncheck all MAC teams");
    EXPECT_EQ(TConfTeamWeightsModel::Menu(rowOf(tree, bigTen)).Sort, "Sort B1G");
}

// Checking the MAC ticks Toledo. Giving Toledo 99 and sorting the MAC moves it ahead of Ohio's 50.
// CheckAll(false) then unchecks every team in both conferences.
TEST_F(WeightsFixture, ConferenceCommandsCheckAndSortItsTeams)
{
    TTreeModel tree;
    TConfTeamWeightsModel m(b.season(), tree);
    m.DoTree();
    m.CheckConference(mac, true);
    EXPECT_TRUE(toledo->UseDefinedFBSRankingWeight());
    EXPECT_TRUE(rowOf(tree, toledo)->Checked);
    EXPECT_TRUE(m.ResortDue());
    tree.SetCellFromEditor(*rowOf(tree, toledo), 2, "99");
    m.SortConference(mac);
    EXPECT_EQ(tree.Root(1)->Child(0)->Object, toledo);
    EXPECT_TRUE(tree.Root(1)->Child(0)->Checked);
    m.CheckAll(false);
    for (TTeam* t : {ohioState, michigan, toledo, ohio})
        EXPECT_FALSE(t->UseDefinedFBSRankingWeight()) << t->Name();
    EXPECT_FALSE(rowOf(tree, ohioState)->Checked);
}

} // namespace

namespace {

// Once the model is gone, the tree still holds its rows but shows empty text, allows no edits and
// accepts a check change without effect on any team.
TEST_F(WeightsFixture, TheTreeOutlivesTheModel)
{
    TTreeModel tree;
    {
        TConfTeamWeightsModel m(b.season(), tree);
        m.DoTree();
    }
    ASSERT_GT(tree.RootCount(), 0);
    EXPECT_EQ(tree.Text(*tree.Root(0), 0), "");
    EXPECT_FALSE(tree.CanEdit(*tree.Root(0), 1));
    tree.SetChecked(*tree.Root(0)->Child(0), true, true);
}

} // namespace

namespace {

// The column header is set by the constructor, before DoTree is called.
TEST(WeightsHeaderOfASeason, A2005SeasonShowsIA)
{
    TScopedRecordingHooks hooks;
    SeasonBuilder old(2005);
    TTreeModel tree;
    TConfTeamWeightsModel m(old.season(), tree);
    EXPECT_EQ(tree.Columns[0].Header, "I-A Conferences and Teams");
}

} // namespace
