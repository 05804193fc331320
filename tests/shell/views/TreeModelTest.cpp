/*
 * Checks TTreeModel on its own, without a view: node placement and lookup, and how a cell's look
 * merges a TTreeCellSource over the column and tree defaults. It also checks that check boxes and
 * edits go through the source, and that change notices are gathered between BeginUpdate and
 * EndUpdate. The fixture builds one kind-1 group node with two kind-2 children, each pointing into
 * `items`, and records every OnChange notice with its node.
 */
#include "shell/views/TreeModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zlv;

namespace {

struct TItem
{
    std::string Name;
    int Weight;
};

class TreeModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The second column's alignment is the default that Look reports when the source gives
        // none.
        tree.Columns = {{"Name"}, {"Weight", TAlignment::taRightJustify, 60, 3}};
        tree.OnChange.Set(
            [this](TTreeModel::TChange c, TTreeNode* n) {
                changes.push_back({c, n});
            },
            this);
        // A null parent makes a root node; each node keeps its kind and a pointer to its item.
        group = tree.AddNode(nullptr, 1, &items[0]);
        a = tree.AddNode(group, 2, &items[1]);
        b = tree.AddNode(group, 2, &items[2]);
        // Clearing here drops the notices from the three AddNode calls, so each test sees only its
        // own.
        changes.clear();
    }
    // The items are declared before the tree, so they outlive the nodes that point at them.
    TItem items[3] = {{"Group", 0}, {"A", 10}, {"B", 20}};
    TTreeModel tree;
    TTreeNode* group = nullptr;
    TTreeNode* a = nullptr;
    TTreeNode* b = nullptr;
    std::vector<std::pair<TTreeModel::TChange, TTreeNode*>> changes;
};

TEST_F(TreeModelTest, NodesKnowTheirPlaceAndObjects)
{
    EXPECT_EQ(tree.RootCount(), 1);
    EXPECT_EQ(group->ChildCount(), 2);
    EXPECT_EQ(b->Index(), 1);
    EXPECT_EQ(b->Parent(), group);
    EXPECT_EQ(b->Level(), 1);
    EXPECT_EQ(b->ObjectAs<TItem>()->Name, "B");
    EXPECT_EQ(tree.NodeWithObject(&items[2]), b);
    EXPECT_EQ(tree.AllNodes(), (std::vector<TTreeNode*>{group, a, b}));
    // Out-of-range positions give nullptr rather than failing: Child(2) with two children, and
    // Root(-1).
    EXPECT_EQ(group->Child(2), nullptr);
    EXPECT_EQ(tree.Root(-1), nullptr);
    // Deleting a node renumbers its later siblings, so b moves from index 1 to index 0.
    tree.DeleteNode(a);
    EXPECT_EQ(group->ChildCount(), 1);
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(tree.NodeCount(), 2);
    tree.Clear();
    EXPECT_EQ(tree.NodeCount(), 0);
}

TEST_F(TreeModelTest, CellLookComesFromTheSourceOverTheDefaults)
{
    struct TSource : TTreeCellSource
    {
        void CellText(const TTreeNode& n, int col, std::string& text) const override
        {
            const auto* item = n.ObjectAs<TItem>();
            if (col == 0)
                text = item->Name;
            else if (n.Kind == 1)
                text = n.Expanded ? "open" : "closed"; // texts may follow the expansion
            else
                text = std::to_string(item->Weight);
        }
        void CellFont(const TTreeNode& n, int, TGridFont& font) const override
        {
            if (n.Kind == 1)
                font.Style |= fsBold;
        }
        void CellBackground(const TTreeNode& n, int, kpl::TColor& bg) const override
        {
            if (n.Kind == 1)
                bg = 0xE0EEE0;
        }
    };
    // The tree takes ownership of this source. The check-box test instead passes a local source by
    // pointer through SetCellSource.
    tree.SetOwnedCellSource(std::make_unique<TSource>());
    EXPECT_EQ(tree.Look(*group, 1).Text, "closed");
    group->Expanded = true;
    const TTreeCellLook g = tree.Look(*group, 1);
    EXPECT_EQ(g.Text, "open");
    EXPECT_EQ(g.Font.Style & fsBold, fsBold);
    EXPECT_EQ(g.Background, 0xE0EEE0u);
    // The source sets no alignment, so the column's right justification comes through.
    EXPECT_EQ(g.Alignment, TAlignment::taRightJustify);
    const TTreeCellLook l = tree.Look(*a, 1);
    EXPECT_EQ(l.Text, "10");
    // Kind-2 nodes get nothing from the source's font and background, so they keep style 0 and the
    // tree's Background.
    EXPECT_EQ(l.Font.Style, 0);
    EXPECT_EQ(l.Background, tree.Background);
}

TEST_F(TreeModelTest, CheckBoxesAndEditingGoThroughTheSource)
{
    struct TSource : TTreeCellSource
    {
        std::vector<TTreeNode*> Checks;
        // Only kind-2 nodes in column 1 are editable; SetCellFromEditor returns false for
        // everything else.
        bool CanEdit(const TTreeNode& n, int col) const override { return n.Kind == 2 && col == 1; }
        void Edited(TTreeNode& n, int, const std::string& text) override
        {
            n.ObjectAs<TItem>()->Weight = std::stoi(text);
        }
        void Checked(TTreeNode& n) override { Checks.push_back(&n); }
    } source;
    tree.SetCellSource(&source);
    const std::vector<TTreeNode*>& checked = source.Checks;
    a->HasCheckBox = true;
    // Checks ends up holding a only once and a ends unchecked. The repeated call with an unchanged
    // value reports nothing, and the call with false as its last argument changes the state
    // without reporting.
    tree.SetChecked(*a, true, true);
    tree.SetChecked(*a, true, true); // no change, no event
    tree.SetChecked(*a, false, false);
    EXPECT_EQ(checked, std::vector<TTreeNode*>{a});
    EXPECT_FALSE(a->Checked);

    EXPECT_FALSE(tree.SetCellFromEditor(*group, 1, "5"));
    EXPECT_FALSE(tree.SetCellFromEditor(*a, 0, "5"));
    // An accepted edit hands the text to Edited, which here parses it into the item's Weight: "55"
    // becomes 55.
    EXPECT_TRUE(tree.SetCellFromEditor(*a, 1, "55"));
    EXPECT_EQ(items[1].Weight, 55);
}

TEST_F(TreeModelTest, UpdatesAreGatheredIntoOneLayoutChange)
{
    // While updating, the two AddNode calls send no notice; EndUpdate then sends a single Layout
    // change for both.
    tree.BeginUpdate();
    tree.AddNode(nullptr, 1, nullptr);
    tree.AddNode(nullptr, 1, nullptr);
    EXPECT_TRUE(changes.empty());
    tree.EndUpdate();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, TTreeModel::TChange::Layout);
    tree.NodeChanged(b);
    EXPECT_EQ(changes.back(), std::make_pair(TTreeModel::TChange::Node, b));
    // A null node widens the notice to Cells, still carrying null.
    tree.NodeChanged(nullptr);
    EXPECT_EQ(changes.back(),
              std::make_pair(TTreeModel::TChange::Cells, static_cast<TTreeNode*>(nullptr)));
    // A node whose Height is unset takes the tree's DefaultNodeHeight; once set to 28, its own
    // value is used.
    EXPECT_EQ(tree.NodeHeight(*b), tree.DefaultNodeHeight);
    b->Height = 28;
    EXPECT_EQ(tree.NodeHeight(*b), 28);
}

} // namespace
