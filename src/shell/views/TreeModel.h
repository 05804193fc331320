#pragma once
// The shared tree's contents, without any window: nodes with a kind and an object they do not
// own, columns, and the owner's TTreeCellSource, which answers per cell (text, font and colour,
// background, editability, edited value) and per node (check box changed). Texts may depend on
// whether the node is expanded (the node's Expanded flag is kept by the view). TTreeView shows
// one of these.

#include "kpl/core/kplHeldSlot.h"
#include "shell/views/GridData.h"

#include <memory>
#include <string>
#include <vector>

namespace zlv {

class TTreeNode
{
public:
    TTreeNode(TTreeNode* parent, int kind, void* object)
        : Kind(kind), Object(object), FParent(parent)
    {
    }
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    TTreeNode* Parent() const { return FParent; }
    // The place among the parent's children (or among the roots).
    int Index() const { return FIndex; }
    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    // nullptr for a bad index.
    TTreeNode* Child(int i) const;
    int Level() const;
    template <class T> T* ObjectAs() const { return static_cast<T*>(Object); }

    int Kind = 0;
    void* Object = nullptr;
    // 0: the tree's default height.
    int Height = 0;
    bool HasCheckBox = false;
    bool Checked = false;
    bool Expanded = false;

private:
    friend class TTreeModel;
    TTreeNode* FParent;
    int FIndex = 0;
    std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

struct TTreeColumn
{
    std::string Header;
    TAlignment Alignment = TAlignment::taLeftJustify;
    int Width = 80;
    // The in-place editor's longest text (0: no limit).
    int MaxEditLength = 0;
};

struct TTreeCellLook
{
    std::string Text;
    TGridFont Font;
    kpl::TColor Background = rgbWhite;
    TAlignment Alignment = TAlignment::taLeftJustify;
};

// What the owner of a tree says about its cells. Every answer starts from the tree's own (an
// empty text, the tree's font and background); an owner overrides the ones it changes.
class TTreeCellSource
{
public:
    virtual ~TTreeCellSource() = default;
    virtual void CellText(const TTreeNode& node, int col, std::string& text) const;
    virtual void CellFont(const TTreeNode& node, int col, TGridFont& font) const;
    virtual void CellBackground(const TTreeNode& node, int col, kpl::TColor& background) const;
    // Nothing is editable unless the source says so.
    virtual bool CanEdit(const TTreeNode& node, int col) const;
    virtual void Edited(TTreeNode& node, int col, const std::string& text);
    // The node's check box changed.
    virtual void Checked(TTreeNode& node);
};

class TTreeModel
{
public:
    enum class TChange
    {
        Layout, // nodes added or removed, or many at once
        Node,   // one node's cells
        Cells,  // every node's cells, the nodes as they are
        Columns
    };

    TTreeModel() = default;
    TTreeModel(const TTreeModel&) = delete;
    TTreeModel& operator=(const TTreeModel&) = delete;

    // ---- Columns ----
    std::vector<TTreeColumn> Columns;
    int ColCount() const { return static_cast<int>(Columns.size()); }
    void ColumnsChanged();

    // ---- Nodes ----
    int RootCount() const { return static_cast<int>(FRoots.size()); }
    TTreeNode* Root(int i) const;
    // Appends a node under `parent` (a root when nullptr).
    TTreeNode* AddNode(TTreeNode* parent, int kind, void* object);
    // Removes the node and everything under it.
    void DeleteNode(TTreeNode* node);
    void Clear();
    // Every node, depth first (parents before their children).
    std::vector<TTreeNode*> AllNodes() const;
    // The first node whose object is `object`, or nullptr.
    TTreeNode* NodeWithObject(const void* object) const;
    int NodeCount() const;
    // Between BeginUpdate and EndUpdate changes are one layout change.
    void BeginUpdate();
    void EndUpdate();
    // Asks the view to redraw a node (nullptr: all).
    void NodeChanged(TTreeNode* node);

    // ---- Appearance ----
    int DefaultNodeHeight = 20;
    kpl::TColor Background = rgbWhite;
    TGridFont Font{"Trebuchet MS", 9, 0, rgbBlack};
    int NodeHeight(const TTreeNode& node) const
    {
        return node.Height > 0 ? node.Height : DefaultNodeHeight;
    }
    // The cell as drawn: the source's answers over the defaults (the tree's font, the column's
    // alignment, the tree's background).
    TTreeCellLook Look(const TTreeNode& node, int col) const;
    std::string Text(const TTreeNode& node, int col) const;

    // ---- Check boxes ----
    // Sets the flag; the source's Checked runs when it changed and notify is set.
    void SetChecked(TTreeNode& node, bool checked, bool notify);

    // ---- Editing ----
    bool CanEdit(const TTreeNode& node, int col) const;
    // Stores an edited text through the source's Edited when the cell may be edited.
    bool SetCellFromEditor(TTreeNode& node, int col, const std::string& text);

    // ---- The owner's answers (none: empty texts, the defaults, nothing editable) ----
    // Not owned; the owner sets nullptr before it goes, unless the tree goes first.
    void SetCellSource(TTreeCellSource* source)
    {
        FOwnedSource.reset();
        FCellSource = source;
    }
    // A source the tree keeps until another replaces it (one made for this tree alone).
    void SetOwnedCellSource(std::unique_ptr<TTreeCellSource> source)
    {
        FOwnedSource = std::move(source);
        FCellSource = FOwnedSource.get();
    }
    // The view's hook.
    kpl::THeldSlot<void(TChange change, TTreeNode* node)> OnChange;

private:
    void Changed(TChange change, TTreeNode* node);
    static void Renumber(std::vector<std::unique_ptr<TTreeNode>>& list);

    std::vector<std::unique_ptr<TTreeNode>> FRoots;
    int FUpdateCount = 0;
    bool FPending = false;
    TTreeCellSource* FCellSource = nullptr;
    std::unique_ptr<TTreeCellSource> FOwnedSource;
};

} // namespace zlv
