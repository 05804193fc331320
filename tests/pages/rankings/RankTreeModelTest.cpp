/*
 * Tests the tree model of rank method groups and methods. It covers the text and look of each
 * cell, which groups open by default, what editor a clicked cell opens, and weight edits applied
 * to a whole group through a proxy method. Build fills the tree from the ranking object, and
 * FindGroup and AllNodes walk the result. Parameterised seasons vary the year and the pro flag to
 * check that excluded methods and empty groups are pruned. Text and Look are static and take node
 * data plus a column.
 */
#include "pages/rankings/RankTreeModel.h"

#include "shell/views/GridData.h"
#include "support/RankPageFixture.h"

#include <algorithm>

using namespace zlv;

namespace {

class RankTree : public test::RankPageFixture
{
protected:
    TRankTreeModel tree;

    void Build() { tree.Build(*rr); }
    // Returns -1 when the group is not in the tree, so the count also tells whether the group was
    // pruned.
    int MethodsUnder(const std::string& title)
    {
        const TRankTreeNode* g = tree.FindGroup(title);
        return g == nullptr ? -1 : static_cast<int>(g->Children.size());
    }
    // Scans every node and matches methods by a substring of their name.
    bool HasMethodNamed(const std::string& part)
    {
        for (const TRankTreeNode* n : tree.AllNodes())
            if (n->Data.IsMethod && n->Data.RM->Name().find(part) != std::string::npos)
                return true;
        return false;
    }
};

// One season shape plus the groups and method counts the tree should show for it.
struct TPruneCase
{
    int Year;
    bool Pro;
    bool Ranked; // "Ranked Teams", "Unranked Teams" and "Voter Polls" shown
    bool Harris;
    int Upsets;
};

class RankTreePrune : public RankTree, public ::testing::WithParamInterface<TPruneCase>
{
};

TEST_P(RankTreePrune, ShowsOnlyTheMethodsOfTheSeason)
{
    const TPruneCase& c = GetParam();
    MakeSeason(4, c.Year, c.Pro);
    Build();
    for (const char* g : {"Ranked Teams", "Unranked Teams", "Voter Polls"})
        EXPECT_EQ(tree.FindGroup(g) != nullptr, c.Ranked) << g;
    EXPECT_EQ(tree.FindGroup("Harris Poll") != nullptr, c.Harris);
    // The Harris Poll group and any method tagged "[Harris]" appear or vanish together.
    EXPECT_EQ(HasMethodNamed("[Harris]"), c.Harris);
    EXPECT_EQ(MethodsUnder("Upsets"), c.Upsets);
    // No empty group, and every method shown applies to the season.
    for (const TRankTreeNode* n : tree.AllNodes()) {
        // Method nodes must not be excluded, and group nodes must have children, so pruning leaves
        // no empty branch.
        if (n->Data.IsMethod)
            EXPECT_FALSE(n->Data.RM->IsExcluded()) << n->Data.RM->Name();
        else
            EXPECT_FALSE(n->Children.empty()) << n->Data.MethodGroup->Title();
    }
}

// A 2012 pro season shows no ranked groups, no Harris and 2 upset methods. A 2008 college season
// shows all of them with 4 upset methods. A 2015 college season shows the ranked groups and 4
// upset methods but no Harris.
INSTANTIATE_TEST_SUITE_P(Seasons, RankTreePrune,
                         ::testing::Values(TPruneCase{2012, true, false, false, 2},
                                           TPruneCase{2008, false, true, true, 4},
                                           TPruneCase{2015, false, true, false, 4}));

TEST_F(RankTree, MethodCellsFollowTheWeight)
{
    MakeSeason(4);
    Build();
    TRankMethod* a = M(0);
    TRankMethod* b = M(1);
    a->SetWeight(40);
    b->SetWeight(0);
    // Percentages are derived from the weights, so they are recomputed before the weight-percent
    // text is read.
    rr->AssignRankMethodsWeightPerc();
    // Hand-made node data: a method node with no group, pointing at `a`.
    const TNodeData da{true, nullptr, a};
    const TNodeData db{true, nullptr, b};
    EXPECT_EQ(TRankTreeModel::Text(da, rtcDescription), a->DisplayName());
    EXPECT_EQ(TRankTreeModel::Text(da, rtcWeightPerc), a->WeightPercAsText(false) + "  ");
    // A weighted method's weight cell has no text because the bar shows the weight; an unweighted
    // one shows "0".
    EXPECT_EQ(TRankTreeModel::Text(da, rtcWeight), "");
    EXPECT_EQ(TRankTreeModel::Text(db, rtcWeight), "0");
    EXPECT_EQ(TRankTreeModel::Text(db, rtcPoll), b->PollLimitAsText());

    // A weight of 40 gives a raised bar of 40, with the description in bold blue; weight 0 gives
    // no bar, a silver poll cell and a plain black description.
    const TRankCellLook wa = TRankTreeModel::Look(da, rtcWeight);
    EXPECT_TRUE(wa.WeightBar);
    EXPECT_EQ(wa.Weight, 40);
    EXPECT_TRUE(wa.RaisedBox);
    EXPECT_EQ(TRankTreeModel::Look(da, rtcDescription).Font, rgbBlue);
    EXPECT_TRUE(TRankTreeModel::Look(da, rtcDescription).Bold);
    const TRankCellLook wb = TRankTreeModel::Look(db, rtcWeight);
    EXPECT_FALSE(wb.WeightBar);
    EXPECT_EQ(TRankTreeModel::Look(db, rtcPoll).Font, rgbSilver);
    EXPECT_EQ(TRankTreeModel::Look(db, rtcDescription).Font, rgbBlack);
    EXPECT_FALSE(TRankTreeModel::Look(db, rtcDescription).Bold);
}

TEST_F(RankTree, GroupCellsShowWhatTheGroupCanEdit)
{
    MakeSeason(4);
    Build();
    const TRankTreeNode* all = tree.FindGroup("All Games");
    const TRankTreeNode* homeAway = tree.FindGroup("Home & Away Games");
    ASSERT_NE(all, nullptr);
    ASSERT_NE(homeAway, nullptr);
    // "All Games" holds 3 MOV methods, and its MOV cell shows a group icon. "Home & Away Games"
    // has no MOV icon but does have a weight icon.
    EXPECT_EQ(GroupMovCount(all->Data.MethodGroup), 3);
    EXPECT_TRUE(TRankTreeModel::Look(all->Data, rtcMov).GroupIcon);
    EXPECT_FALSE(TRankTreeModel::Look(homeAway->Data, rtcMov).GroupIcon);
    EXPECT_TRUE(TRankTreeModel::Look(homeAway->Data, rtcWeight).GroupIcon);
    EXPECT_EQ(TRankTreeModel::Text(all->Data, rtcDescription), "All Games");
    EXPECT_EQ(TRankTreeModel::Text(all->Data, rtcWeight), "");
    EXPECT_EQ(TRankTreeModel::Look(all->Data, 0).Background, GroupUnweightedColor);
    M(0)->SetWeight(10);
    // Look reads the current weights, so the group background changes as soon as one member gains
    // weight, with no rebuild.
    EXPECT_EQ(TRankTreeModel::Look(all->Data, 0).Background, GroupWeightedColor);
}

TEST_F(RankTree, OptimalOpensExactlyTheWeightedGroups)
{
    MakeSeason(4);
    Build();
    const TRankTreeNode* h = tree.FindGroup("Home & Away Games");
    ASSERT_NE(h, nullptr);
    h->Children.front()->Data.RM->SetWeight(5);
    // Only groups holding a weighted method open, so giving one Home & Away method a weight opens
    // just that group.
    const auto open = tree.OptimalExpanded();
    ASSERT_EQ(open.size(), 1U);
    EXPECT_EQ(open.front(), h);
}

struct TPlanCase
{
    const char* Group; // nullptr: a method of "All Games"
    int Col;
    bool Open;
    TrmEditType Type;
};

class RankTreePlan : public RankTree, public ::testing::WithParamInterface<TPlanCase>
{
};

TEST_P(RankTreePlan, ClickedCellOpensTheEditorOnItsValue)
{
    const TPlanCase& c = GetParam();
    MakeSeason(4);
    Build();
    const TRankTreeNode* g = tree.FindGroup(c.Group != nullptr ? c.Group : "All Games");
    ASSERT_NE(g, nullptr);
    // The first method of "All Games" offers no cap.
    const TNodeData data = c.Group != nullptr ? g->Data : g->Children.front()->Data;
    // PlanEdit decides from the node and column whether a click opens an editor and of which type;
    // Type is checked only when one opens.
    const TRankEditPlan plan = PlanEdit(data, c.Col, *rr);
    EXPECT_EQ(plan.Open, c.Open);
    if (c.Open) {
        EXPECT_EQ(plan.Type, c.Type);
    }
}

// For the first "All Games" method, only the weight column opens, as a weight edit. Both groups
// open a MOV edit from their MOV column.
INSTANTIATE_TEST_SUITE_P(Cells, RankTreePlan,
                         ::testing::Values(TPlanCase{nullptr, rtcDescription, false, trmWeight},
                                           TPlanCase{nullptr, rtcWeightPerc, false, trmWeight},
                                           TPlanCase{nullptr, rtcWeight, true, trmWeight},
                                           TPlanCase{nullptr, rtcMov, false, trmWeight},
                                           TPlanCase{"All Games", rtcMov, true, trmMov},
                                           TPlanCase{"Home & Away Games", rtcMov, true, trmMov}));

TEST_F(RankTree, GroupEditReachesOnlyTheMethodsOfTheSeason)
{
    MakeSeason(4, 2012, true);
    Build();
    // An excluded method's stored weight stays as it is.
    TRankMethod* excluded = nullptr;
    for (TRankMethod* m : *rr)
        if (m->IsExcluded()) {
            excluded = m;
            break;
        }
    ASSERT_NE(excluded, nullptr);
    excluded->SetWeight(30);
    {
        // Passing the ranking object as the group makes the proxy cover every method, under the
        // name "All Rank Methods".
        TRankGroupEdit edit(*rr, rr.get());
        EXPECT_EQ(edit.Proxy()->Name(), "All Rank Methods");
        edit.Proxy()->SetWeight(20);
    }
    for (TRankMethod* m : *rr)
        EXPECT_EQ(m->StoredWeight(), m->IsExcluded() ? (m == excluded ? 30 : 0) : 20) << m->Name();
    {
        TRankGroupEdit edit(*rr, rr.get());
        edit.Proxy()->SetWeight(0);
    }
    EXPECT_EQ(rr->SumOfWeights(), 0);
    // Zeroing every weight through the proxy leaves the combined ranking with no entries.
    EXPECT_EQ(rr->ZlvRanking()->Count(), 0);
}

TEST_F(RankTree, GroupProxyIsNamedAfterTheGroup)
{
    MakeSeason(4, 2008);
    Build();
    const TRankTreeNode* g = tree.FindGroup("Harris Poll");
    ASSERT_NE(g, nullptr);
    TRankGroupEdit edit(*rr, g->Data.MethodGroup);
    // The proxy takes the group's recursive title, which ends in " | Harris Poll".
    EXPECT_EQ(edit.Proxy()->Name(), g->Data.MethodGroup->GetRecursiveTitle());
    EXPECT_NE(edit.Proxy()->Name().find(" | Harris Poll"), std::string::npos);
    // Setting the proxy's weight sets each method in the group, and the ranking has entries while
    // the edit is still alive.
    edit.Proxy()->SetWeight(15);
    for (int i = 0; i < g->Data.MethodGroup->Count(); ++i)
        EXPECT_EQ(g->Data.MethodGroup->GetMethod(i)->GetWeight(), 15);
    EXPECT_GT(rr->ZlvRanking()->Count(), 0);
}

} // namespace
