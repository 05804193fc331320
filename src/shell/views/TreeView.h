#pragma once
// The shared tree view: a QTreeView over a TTreeModel with a model and a delegate of its own.
// Nodes draw through the model's cell source; a TTreeCellPainter adds custom painting (text
// runs in several fonts, bars, raised boxes, icons: see the helpers below). Cell clicks, header
// clicks, Enter/F2, focus and expansion changes are signals; check boxes go through the
// source's Checked.

#include "shell/views/TreeCellPainter.h"
#include "shell/views/TreeModel.h"

#include <QAbstractItemModel>
#include <QRect>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

class QPixmap;

namespace zlv {

class TTreeView;

// ---- Painting helpers ----

struct TTextRun
{
    std::string Text;
    TGridFont Font;
};

// Draws the runs left to right from rect's left edge, `gap` pixels between two runs, each with
// its own font and colour; vertically centred in rect, or with its top at `top` when top >= 0.
// Returns the x just after the last run.
int DrawTextRuns(QPainter& painter, const QRect& rect, const std::vector<TTextRun>& runs, int gap,
                 int top = -1);
// The width of a blank in the font (the gap between runs).
int BlankWidth(const TGridFont& font);
// A raised box `inset` pixels inside rect: white and silver upper-left edges, black and grey
// lower-right edges.
void DrawRaisedBox(QPainter& painter, const QRect& rect, int inset);
// Fills the left `fraction` (0..1) of rect with a stepped gradient of `bands` bands; at least
// one pixel when fraction > 0, the whole width only when fraction is 1.
void DrawGradientBar(QPainter& painter, const QRect& rect, double fraction, kpl::TColor from,
                     kpl::TColor to, int bands);
void DrawCentredPixmap(QPainter& painter, const QRect& rect, const QPixmap& pixmap);

// ---- The view ----

class TTreeItemModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TTreeItemModel(TTreeModel& tree, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static TTreeNode* NodeOf(const QModelIndex& index);
    QModelIndex IndexOf(const TTreeNode* node, int col) const;
    void Reset();
    void NodeChanged(const TTreeNode* node);
    void HeadersChanged();

private:
    TTreeModel& FTree;
};

class TTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TTreeDelegate(TTreeView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    TTreeView* FView;
};

class TTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit TTreeView(QWidget* parent = nullptr);
    ~TTreeView() override;

    TTreeModel& Tree() { return *FTree; }
    const TTreeModel& Tree() const { return *FTree; }
    TTreeItemModel* ItemModel() const { return FModel; }

    // ---- Nodes and cells ----
    TTreeNode* FocusedNode() const;
    int FocusedColumn() const;
    void SetFocusedNode(TTreeNode* node, int col = 0);
    // The node and column at a point of the viewport (nullptr / -1 when none).
    TTreeNode* NodeAt(const QPoint& viewportPos) const;
    int ColumnAt(const QPoint& viewportPos) const;
    // The cell's rectangle in the viewport and on the screen (an editor opens over it); empty
    // when the node is not shown.
    QRect CellRect(const TTreeNode* node, int col) const;
    QRect CellGlobalRect(const TTreeNode* node, int col) const;
    void RepaintNode(const TTreeNode* node);
    // Opens the in-place editor on the cell when the model allows it.
    bool EditCell(TTreeNode* node, int col);

    // ---- Expansion ----
    void SetExpanded(TTreeNode* node, bool expanded);
    void ExpandAll();
    void CollapseAll();
    // Every column to its contents (header included).
    void FitColumns();

    // Moving the focus onto an editable cell opens its editor.
    bool EditOnFocus = false;
    // The selected row's texts keep their own colours (the selection shows in the background).
    bool SelectedKeepsTextColors = false;
    // Thin lines under every row and between the columns.
    bool GridLines = false;
    kpl::TColor GridLineColor = 0xD8D8D8;
    // The background of the header's sections.
    void SetHeaderColor(kpl::TColor color);
    // No type-ahead: a typed key never moves the focus to another row.
    void keyboardSearch(const QString& search) override;

    // Custom painting over the cells (none: the model's texts only). Not owned; the owner sets
    // nullptr before it goes, unless the view goes first.
    void SetCellPainter(TTreeCellPainter* painter) { FCellPainter = painter; }
    TTreeCellPainter* CellPainter() const { return FCellPainter; }

signals:
    // The left button released over a cell.
    void CellClicked(zlv::TTreeNode* node, int col);
    void HeaderClicked(int col);
    // Enter or F2 on the focused cell (not while editing). While connected, the keys do not
    // open the cell's editor.
    void EditKeyPressed(zlv::TTreeNode* node, int col);
    void FocusChanged(zlv::TTreeNode* node);
    void ExpandedChanged(zlv::TTreeNode* node, bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void OnTreeChange(TTreeModel::TChange change, TTreeNode* node);
    void ApplyExpansion();
    void ApplyColumns();

    std::unique_ptr<TTreeModel> FTree;
    TTreeItemModel* FModel = nullptr;
    bool FApplying = false;
    TTreeCellPainter* FCellPainter = nullptr;
};

} // namespace zlv
