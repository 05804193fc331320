/*
 * Drives a shown TTreeView over two groups of two ranking methods each. The fixture itself serves
 * as the cell source, giving texts, group backgrounds, check reports and weight edits. It is also
 * the cell painter, drawing text runs, gradient bars and raised boxes after each cell. Tests click
 * check boxes and cells, grab the painted image to read pixels, expand and collapse rows, press
 * the edit keys and fill an in-place editor. Each time they check that the view reports the node
 * and column that the model holds. AfterCellPaint records every painted cell's rect by name and
 * column, so the rects the painter got can be compared with CellRect.
 */
#include "shell/views/TreeView.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <map>
#include <string>
#include <vector>

using namespace zlv;

namespace {

struct TMethod
{
    // The name is drawn by the painter for method rows and given as cell text for group rows.
    std::string Name;
    // A percentage; the weight bar is filled to Weight / 100 of its width, so 100 draws a full
    // bar.
    int Weight;
    bool Own = false;
};

// The values stored in TTreeNode::Kind; the source and the painter branch on them.
enum
{
    nkGroup = 1,
    nkMethod = 2
};

class TreeViewTest : public ::testing::Test, public TTreeCellSource, public TTreeCellPainter
{
protected:
    void SetUp() override
    {
        view = std::make_unique<TTreeView>();
        view->resize(520, 260);
        TTreeModel& t = view->Tree();
        // The Weight column's fourth value, 3, comes back as the in-place editor's maxLength.
        t.Columns = {{"Ranking Method Description", TAlignment::taLeftJustify, 240},
                     {"Wgh %", TAlignment::taRightJustify, 60},
                     {"Weight", TAlignment::taLeftJustify, 120, 3},
                     {"MoV", TAlignment::taCenter, 60}};
        t.Background = 0xFAFAFF;
        t.DefaultNodeHeight = 24;
        t.SetCellSource(this);
        t.ColumnsChanged();
        // Gathers the six AddNode calls into one layout change instead of one notice per node.
        t.BeginUpdate();
        for (int g = 0; g < 2; ++g) {
            TTreeNode* group = t.AddNode(nullptr, nkGroup, &groups[g]);
            // Group rows are 28 pixels high; method rows keep the default of 24, and a test checks
            // both heights.
            group->Height = 28;
            for (int i = 0; i < 2; ++i) {
                // Group g holds methods g*2 and g*2+1, so Node(1, 1) is methods[3], "Road W-L".
                TTreeNode* m = t.AddNode(group, nkMethod, &methods[g * 2 + i]);
                m->HasCheckBox = true;
            }
        }
        t.EndUpdate();
        view->SetCellPainter(this);
        view->GridLines = true;
        view->SetHeaderColor(0xF2F2F2);
        view->show();
        // An ASSERT in SetUp ends the test early if the window is never exposed, before any
        // geometry is read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void CellText(const TTreeNode& n, int col, std::string& text) const override
    {
        const auto* m = n.ObjectAs<TMethod>();
        // The method name column is left empty because AfterCellPaint draws that cell as text
        // runs.
        if (col == 0)
            text = n.Kind == nkMethod ? "" : m->Name; // methods are painted
        else if (col == 1 && n.Kind == nkMethod)
            text = std::to_string(m->Weight) + "  ";
        else if (col == 1)
            text = n.Expanded ? "open" : "closed";
    }
    void CellBackground(const TTreeNode& n, int, kpl::TColor& bg) const override
    {
        if (n.Kind == nkGroup)
            bg = 0xE0EEE0;
    }
    void Checked(TTreeNode& n) override { checked.push_back(n.ObjectAs<TMethod>()); }
    // The weights take an edit once a test allows it.
    bool CanEdit(const TTreeNode& n, int col) const override
    {
        // Off until a test sets weightsEditable, so clicks and keys in the other tests cannot open
        // an editor.
        return weightsEditable && n.Kind == nkMethod && col == 2;
    }
    void Edited(TTreeNode& n, int, const std::string& s) override
    {
        n.ObjectAs<TMethod>()->Weight = std::stoi(s);
    }
    void AfterCellPaint(QPainter& p, const TTreeCellPaint& cell, const TTreeNode& n,
                        int col) override
    {
        const QRect r = cell.Cell;
        // Group rows are recorded as well, since `groups` also holds TMethod objects.
        painted[{n.ObjectAs<TMethod>()->Name, col}] = r;
        const auto* m = n.ObjectAs<TMethod>();
        if (n.Kind == nkMethod && col == 0) {
            TGridFont bold{"Trebuchet MS", 9, fsBold, 0xFF0000};
            TGridFont plain{"Trebuchet MS", 9, 0, 0x000000};
            // Draws "Beat" in the plain font followed by the method's name in bold.
            DrawTextRuns(p, cell.Text, {{"Beat", plain}, {m->Name, bold}}, BlankWidth(plain));
        } else if (n.Kind == nkMethod && col == 2) {
            // The bar is inset 30 pixels on the left and 6 pixels on the other sides. The outline
            // rect is shrunk by one pixel because drawRect covers one pixel more than its rect.
            // The gradient fills just inside the outline.
            QRect bar = r.adjusted(30, 6, -6, -6);
            p.setPen(Qt::black);
            p.drawRect(bar.adjusted(0, 0, -1, -1));
            DrawGradientBar(p, bar.adjusted(1, 1, -1, -1), m->Weight / 100.0, 0x0000FF, 0x000000,
                            100);
            DrawRaisedBox(p, r, 2);
        } else if (n.Kind == nkMethod && col == 3) {
            DrawRaisedBox(p, r, 2);
        }
    }

    // Node(g) is root g; Node(g, i) is child i of that root.
    TTreeNode* Node(int g, int i = -1)
    {
        TTreeNode* group = view->Tree().Root(g);
        return i < 0 ? group : group->Child(i);
    }

    // Members are built in declaration order, so this starts the Qt application before the view is
    // made.
    bool app = (test::qtApp(), true);
    TMethod groups[2] = {{"All Games", 0}, {"Home & Away Games", 0}};
    TMethod methods[4] = {{"Win-Loss", 40}, {"Margin", 0}, {"Home W-L", 100}, {"Road W-L", 7}};
    std::unique_ptr<TTreeView> view;
    std::vector<TMethod*> checked;
    bool weightsEditable = false;
    std::map<std::pair<std::string, int>, QRect> painted;
};

TEST_F(TreeViewTest, AClickOnACheckBoxReportsItsNode)
{
    view->ExpandAll();
    TTreeNode* node = Node(1, 1);
    // The check indicator's rect is asked of the view's own style, using an item option built on
    // the cell rect, so the click lands on the box under any style.
    QStyleOptionViewItem opt;
    opt.initFrom(view.get());
    opt.rect = view->CellRect(node, 0);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view.get());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    // Only the clicked node is reported and checked; its sibling stays unchecked.
    ASSERT_EQ(checked, std::vector<TMethod*>{&methods[3]});
    EXPECT_TRUE(node->Checked);
    EXPECT_FALSE(Node(1, 0)->Checked);
}

TEST_F(TreeViewTest, PaintedCellsAndClicksReportTheirNode)
{
    view->ExpandAll();
    std::vector<std::pair<TTreeNode*, int>> clicks;
    QObject::connect(view.get(), &TTreeView::CellClicked, view.get(), [&](TTreeNode* n, int col) {
        clicks.push_back({n, col});
    });
    // Clearing `painted` leaves only the cells painted by this grab.
    painted.clear();
    const QImage shot = view->grab().toImage();
    test::saveScreenshot(view.get(), "tree_view");
    // The painted weight cell of "Home W-L" is where the view shows that node.
    const QRect cell = view->CellRect(Node(1, 0), 2);
    ASSERT_TRUE(painted.count({"Home W-L", 2}));
    EXPECT_EQ((painted[{"Home W-L", 2}]), cell);
    EXPECT_EQ(view->NodeAt(cell.center()), Node(1, 0));
    EXPECT_EQ(view->ColumnAt(cell.center()), 2);
    // A full bar for weight 100: its middle is red-to-black, not the background.
    const QColor mid = shot.pixelColor(view->viewport()->mapTo(view.get(), cell.center()));
    // The background 0xFAFAFF, with red in its low byte, shows as QColor(0xFF, 0xFA, 0xFA); a full
    // bar at the cell's centre has to differ from it.
    EXPECT_NE(mid, QColor(0xFF, 0xFA, 0xFA));
    // Grid lines under the rows.
    const QRect road = view->CellRect(Node(1, 1), 1);
    // Reads the cell's bottom edge at half its width, where the grid line runs.
    EXPECT_EQ(shot.pixelColor(view->viewport()->mapTo(view.get(), road.bottomLeft() +
                                                                      QPoint(road.width() / 2, 0))),
              QColor(0xD8, 0xD8, 0xD8));
    // Group rows are taller than method rows.
    EXPECT_EQ(view->CellRect(Node(0), 0).height(), 28);
    EXPECT_EQ(view->CellRect(Node(0, 0), 0).height(), 24);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (std::pair<TTreeNode*, int>{Node(1, 0), 2}));
    // CellGlobalRect is the viewport rect mapped to screen coordinates.
    EXPECT_EQ(view->CellGlobalRect(Node(1, 0), 2).topLeft(),
              view->viewport()->mapToGlobal(cell.topLeft()));
}

TEST_F(TreeViewTest, ExpansionChangesTextsAndEnterReportsTheFocusedCell)
{
    // The index is taken with no parent, so this helper serves root nodes only.
    const auto text = [&](TTreeNode* n, int col) {
        return view->ItemModel()->index(n->Index(), col).data().toString().toStdString();
    };
    EXPECT_EQ(text(Node(0), 1), "closed");
    // A child of a collapsed group is not shown, so it has an empty rect.
    EXPECT_EQ(view->CellRect(Node(0, 0), 0), QRect()); // not shown
    view->SetExpanded(Node(0), true);
    EXPECT_EQ(text(Node(0), 1), "open");
    // Collapsing through QTreeView's own slot still updates the node's Expanded flag, so the model
    // follows the view.
    view->collapse(view->ItemModel()->IndexOf(Node(0), 0)); // as the user's click
    EXPECT_FALSE(Node(0)->Expanded);
    view->ExpandAll();
    EXPECT_TRUE(Node(1)->Expanded);
    view->CollapseAll();
    EXPECT_FALSE(Node(0)->Expanded);

    std::vector<std::pair<TTreeNode*, int>> keys;
    QObject::connect(view.get(), &TTreeView::EditKeyPressed, view.get(),
                     [&](TTreeNode* n, int col) {
                         keys.push_back({n, col});
                     });
    view->ExpandAll();
    view->SetFocusedNode(Node(0, 1), 3);
    // F2 and Return each report the focused node and column through EditKeyPressed.
    QTest::keyClick(view.get(), Qt::Key_F2);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(keys, (std::vector<std::pair<TTreeNode*, int>>{{Node(0, 1), 3}, {Node(0, 1), 3}}));
}

TEST_F(TreeViewTest, AnEditableCellTakesAtMostItsLengthAndStoresTheText)
{
    weightsEditable = true;
    view->ExpandAll();
    // A group row's weight cell is refused, because CanEdit accepts method rows only.
    EXPECT_FALSE(view->EditCell(Node(0), 2));
    ASSERT_TRUE(view->EditCell(Node(0, 0), 2));
    // The in-place editor is a QLineEdit created inside the viewport.
    auto* edit = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 3);
    edit->setText("75");
    QTest::keyClick(edit, Qt::Key_Return);
    // Without processing events here, the Weight would still hold 40 when it is checked.
    QApplication::processEvents(); // the editor commits through a queued call
    EXPECT_EQ(methods[0].Weight, 75);
}

} // namespace

// A tree of methods has no type-ahead: a typed letter that starts another row's text leaves the
// focus where it is, so that Enter then edits the row the user chose.
TEST_F(TreeViewTest, TypedKeysNeverMoveTheFocusToAnotherRow)
{
    view->ExpandAll();
    view->SetFocusedNode(Node(0, 1), 0);
    // Each of these keys starts a row's text ("H" and "Home" start "Home & Away Games"), yet the
    // focus must not move.
    for (const char* keys : {"H", "Home", "A", "7"}) {
        QTest::keyClicks(view.get(), keys);
        EXPECT_EQ(view->FocusedNode(), Node(0, 1)) << keys;
    }
    std::vector<TTreeNode*> edited;
    QObject::connect(view.get(), &TTreeView::EditKeyPressed, view.get(),
                     [&](TTreeNode* n, int) { edited.push_back(n); });
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(edited, std::vector<TTreeNode*>{Node(0, 1)});
    // Down from the last method of group 0 goes to group 1's row.
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->FocusedNode(), Node(1)) << "the arrow keys still move";
}
