/*
 * Keeps the tree's nodes and answers for its cells, without any window. Each node owns its
 * children through unique_ptr and the model owns the roots, so deleting or clearing a node frees
 * its whole subtree. FIndex mirrors each node's position in its list and is renumbered after a
 * removal. Every change goes through Changed, which either calls OnChange at once or, between
 * BeginUpdate and EndUpdate, marks a change as pending; EndUpdate then turns that into one Layout
 * change. Cell questions go to the cell source, and the defaults stand when there is none.
 */
#include "shell/views/TreeModel.h"

#include <algorithm>

namespace zlv {

TTreeNode* TTreeNode::Child(int i) const
{
    return i >= 0 && i < ChildCount() ? FChildren[static_cast<std::size_t>(i)].get() : nullptr;
}

int TTreeNode::Level() const
{
    // Counts ancestors: a root is level 0 and its child is level 1.
    int level = 0;
    for (const TTreeNode* p = FParent; p; p = p->FParent)
        ++level;
    return level;
}

void TTreeModel::ColumnsChanged()
{
    Changed(TChange::Columns, nullptr);
}

TTreeNode* TTreeModel::Root(int i) const
{
    return i >= 0 && i < RootCount() ? FRoots[static_cast<std::size_t>(i)].get() : nullptr;
}

TTreeNode* TTreeModel::AddNode(TTreeNode* parent, int kind, void* object)
{
    auto& list = parent ? parent->FChildren : FRoots;
    list.push_back(std::make_unique<TTreeNode>(parent, kind, object));
    TTreeNode* node = list.back().get();
    // The node is appended last, so its index is the old list size: the third child gets 2.
    node->FIndex = static_cast<int>(list.size()) - 1;
    Changed(TChange::Layout, nullptr);
    return node;
}

void TTreeModel::Renumber(std::vector<std::unique_ptr<TTreeNode>>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->FIndex = static_cast<int>(i);
}

void TTreeModel::DeleteNode(TTreeNode* node)
{
    if (!node)
        return;
    auto& list = node->FParent ? node->FParent->FChildren : FRoots;
    const auto at =
        std::find_if(list.begin(), list.end(), [node](const auto& p) { return p.get() == node; });
    // A node missing from the list its parent points to is left alone, and no change is signalled.
    if (at == list.end())
        return;
    // Erasing destroys the node, and through its unique_ptr children everything under it.
    list.erase(at);
    // Later siblings move up one place: deleting index 1 of 3 turns the old index 2 into 1, which
    // parent() and IndexOf depend on.
    Renumber(list);
    Changed(TChange::Layout, nullptr);
}

void TTreeModel::Clear()
{
    FRoots.clear();
    Changed(TChange::Layout, nullptr);
}

std::vector<TTreeNode*> TTreeModel::AllNodes() const
{
    std::vector<TTreeNode*> out;
    // A std::function lets the lambda call itself; the walk visits each node before its children.
    std::function<void(const std::vector<std::unique_ptr<TTreeNode>>&)> walk =
        [&](const std::vector<std::unique_ptr<TTreeNode>>& list) {
            for (const auto& n : list) {
                out.push_back(n.get());
                walk(n->FChildren);
            }
        };
    walk(FRoots);
    return out;
}

TTreeNode* TTreeModel::NodeWithObject(const void* object) const
{
    for (TTreeNode* n : AllNodes())
        if (n->Object == object)
            return n;
    return nullptr;
}

int TTreeModel::NodeCount() const
{
    return static_cast<int>(AllNodes().size());
}

void TTreeModel::BeginUpdate()
{
    ++FUpdateCount;
}

void TTreeModel::EndUpdate()
{
    // Only the outermost EndUpdate with something pending notifies, and always as Layout, whatever
    // changes were held; a surplus EndUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FPending) {
        FPending = false;
        Changed(TChange::Layout, nullptr);
    }
}

void TTreeModel::NodeChanged(TTreeNode* node)
{
    // No node means every node's cells.
    Changed(node ? TChange::Node : TChange::Cells, node);
}

void TTreeCellSource::CellText(const TTreeNode&, int, std::string&) const {}
void TTreeCellSource::CellFont(const TTreeNode&, int, TGridFont&) const {}
void TTreeCellSource::CellBackground(const TTreeNode&, int, kpl::TColor&) const {}
bool TTreeCellSource::CanEdit(const TTreeNode&, int) const
{
    return false;
}
void TTreeCellSource::Edited(TTreeNode&, int, const std::string&) {}
void TTreeCellSource::Checked(TTreeNode&) {}

void TTreeModel::Changed(TChange change, TTreeNode* node)
{
    // While an update is open, the change's kind and node are dropped; only the fact that
    // something changed is kept.
    if (FUpdateCount > 0) {
        FPending = true;
        return;
    }
    OnChange(change, node);
}

std::string TTreeModel::Text(const TTreeNode& node, int col) const
{
    std::string text;
    if (FCellSource)
        FCellSource->CellText(node, col, text);
    return text;
}

TTreeCellLook TTreeModel::Look(const TTreeNode& node, int col) const
{
    // The source's answers are written over the tree's defaults, so any value the source leaves
    // untouched keeps its default.
    TTreeCellLook look;
    look.Text = Text(node, col);
    look.Font = Font;
    look.Background = Background;
    if (col >= 0 && col < ColCount())
        look.Alignment = Columns[static_cast<std::size_t>(col)].Alignment;
    if (FCellSource) {
        FCellSource->CellFont(node, col, look.Font);
        FCellSource->CellBackground(node, col, look.Background);
    }
    return look;
}

void TTreeModel::SetChecked(TTreeNode& node, bool checked, bool notify)
{
    // Setting the state the node already has signals nothing and does not call the source.
    if (node.Checked == checked)
        return;
    node.Checked = checked;
    Changed(TChange::Node, &node);
    if (notify && FCellSource)
        FCellSource->Checked(node);
}

bool TTreeModel::CanEdit(const TTreeNode& node, int col) const
{
    return FCellSource && FCellSource->CanEdit(node, col);
}

bool TTreeModel::SetCellFromEditor(TTreeNode& node, int col, const std::string& text)
{
    if (!CanEdit(node, col))
        return false;
    // The source stores the text; the node is then redrawn.
    FCellSource->Edited(node, col, text);
    Changed(TChange::Node, &node);
    return true;
}

} // namespace zlv
