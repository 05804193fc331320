#include "shell/views/GridView.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <string>

using namespace zlv;

namespace {

struct TTeamRow
{
    const char* Name;
    int Wins;
};

// Name, wins and a mini-HTML column; the rows carry their team objects in column 0.
class GridViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        View = std::make_unique<TGridView>();
        View->resize(420, 220);
        TGridData& g = View->Data();
        g.BeginUpdate();
        g.SetRowCount(1 + static_cast<int>(std::size(Teams)));
        for (const char* h : {"Team", "Wins", "Html"}) {
            TGridColumn c;
            c.Header = h;
            c.Tag = g.ColCount() * 10;
            g.AddColumn(c);
        }
        g.Column(1).Alignment = TAlignment::taCenter;
        for (std::size_t i = 0; i < std::size(Teams); ++i) {
            const int r = static_cast<int>(i) + 1;
            g.SetCells(0, r, Teams[i].Name);
            g.SetObjects(0, r, &Teams[i]);
            g.SetCells(1, r, std::to_string(Teams[i].Wins));
            g.SetCells(2, r,
                       std::string("<B>") + Teams[i].Name + "</B> <FONT color=\"#C00000\">" +
                           std::to_string(Teams[i].Wins) + "</FONT>");
        }
        g.EndUpdate();
        View->AutoSizeColumns(true, 3);
    }

    QImage Shot()
    {
        View->show();
        QTest::qWait(20);
        return View->grab().toImage();
    }

    TTeamRow Teams[4] = {{"Navy", 7}, {"Army", 9}, {"Air Force", 5}, {"Notre Dame", 12}};
    std::unique_ptr<TGridView> View;
};

} // namespace

TEST_F(GridViewFixture, ModelMapsDataRowsBelowTheHeader)
{
    auto* model = View->model();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Wins");
    EXPECT_EQ(model->index(1, 0).data().toString(), "Army");
    View->Data().SetCells(0, 2, "Army!");
    EXPECT_EQ(model->index(1, 0).data().toString(), "Army!");
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(View->Data().ColWidth(c), 20);
    EXPECT_EQ(View->horizontalHeader()->sectionSize(2), View->Data().ColWidth(2));
}

TEST_F(GridViewFixture, HeaderClickSortsByRawCompare)
{
    TGridData& g = View->Data();
    struct TMostWinsFirst : TGridCellSource
    {
        const TGridData& G;
        explicit TMostWinsFirst(const TGridData& g) : G(g) {}
        std::optional<int> RawCompare(int, int r1, int r2) const override
        {
            const auto* a = G.ObjectAs<TTeamRow>(0, r1);
            const auto* b = G.ObjectAs<TTeamRow>(0, r2);
            return a->Wins < b->Wins ? 1 : (a->Wins > b->Wins ? -1 : 0);
        }
    };
    g.SetOwnedCellSource(std::make_unique<TMostWinsFirst>(g));
    View->SortOnHeaderClick = true;
    View->show();
    const int x = View->horizontalHeader()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(View->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(g.Cells(0, 1), "Notre Dame");
    EXPECT_EQ(g.Cells(0, 4), "Air Force");
    EXPECT_EQ(View->model()->index(0, 0).data().toString(), "Notre Dame");
    QTest::mouseClick(View->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(g.Cells(0, 1), "Air Force");
    EXPECT_EQ(g.RowWithObject(0, &Teams[3]), 4);
}

TEST_F(GridViewFixture, ColourCallbackPaintsTheCell)
{
    TGridData& g = View->Data();
    g.ShowSelection = false;
    struct TSource : TGridCellSource
    {
        void CellColor(int col, int row, const TCellState&, kpl::TColor& brush,
                       TGridFont&) const override
        {
            if (row == 2 && col == 1)
                brush = 0x00FF00; // green
            else if (row % 2)
                brush = BandColor1;
        }
    };
    g.SetOwnedCellSource(std::make_unique<TSource>());
    const QImage img = Shot();
    const QRect cell = View->visualRect(View->model()->index(1, 1));
    const QPoint p = View->viewport()->mapTo(View.get(), cell.topLeft() + QPoint(2, 2));
    EXPECT_EQ(QColor(img.pixel(p)), QColor(0, 255, 0));
    const QRect band = View->visualRect(View->model()->index(0, 0));
    const QPoint q = View->viewport()->mapTo(View.get(), band.topLeft() + QPoint(1, 2));
    EXPECT_EQ(QColor(img.pixel(q)), kpl::ToQColor(BandColor1));
    test::saveScreenshot(View.get(), "grid_view");
}

// Auto-sized columns give the widest (bold) text its padding beyond the cell's own inset: the
// ink ends at least that far from the cell's right edge.
TEST_F(GridViewFixture, AutoSizedColumnsKeepTheirPaddingRightOfTheText)
{
    TGridData& g = View->Data();
    g.ShowSelection = false;
    struct TBoldData : TGridCellSource
    {
        void CellColor(int, int row, const TCellState&, kpl::TColor&,
                       TGridFont& font) const override
        {
            if (row > 0)
                font.Style |= fsBold;
        }
    };
    g.SetOwnedCellSource(std::make_unique<TBoldData>());
    for (const int padding : {0, 1, 3}) {
        View->AutoSizeColumns(true, padding);
        const QImage img = Shot();
        int gap = 1000;
        for (int r = 0; r < View->model()->rowCount(); ++r) {
            const QRect cell = View->visualRect(View->model()->index(r, 0));
            for (int x = cell.left(); x < cell.right(); ++x)
                for (int y = cell.top(); y < cell.bottom(); ++y) {
                    const QPoint p = View->viewport()->mapTo(View.get(), QPoint(x, y));
                    if (qGray(img.pixel(p)) < 200)
                        gap = std::min(gap, cell.right() - x);
                }
        }
        EXPECT_GE(gap, TGridView::CellTextInset + padding) << "padding " << padding;
    }
}

// A name longer than its column, plain or mini-HTML, ends in "…" at the cell's right: the ink
// there is dots on the base line, not the tops of the name's letters.
TEST_F(GridViewFixture, ATextLongerThanItsColumnEndsInAnEllipsis)
{
    TGridData& g = View->Data();
    g.ShowSelection = false;
    const std::string name(300, 'W');
    g.SetCells(0, 1, name);
    g.SetCells(2, 1, "<B>" + name + "</B>");
    g.SetColWidth(0, 120);
    g.SetColWidth(2, 120);
    View->SyncLayout();
    const QImage img = Shot();
    for (const int col : {0, 2}) {
        SCOPED_TRACE(col);
        const QRect cell = View->visualRect(View->model()->index(0, col));
        auto dark = [&](int x, int y) {
            return qGray(img.pixel(View->viewport()->mapTo(View.get(), QPoint(x, y)))) < 128;
        };
        // The highest ink within `from` to `to` pixels of the cell's left edge, and the last
        // column of ink.
        auto inkTop = [&](int from, int to) {
            int top = cell.bottom();
            for (int x = cell.left() + from; x < cell.left() + to; ++x)
                for (int y = cell.top() + 1; y < cell.bottom(); ++y)
                    if (dark(x, y))
                        top = std::min(top, y);
            return top;
        };
        int last = 0;
        for (int x = 0; x < cell.width(); ++x)
            for (int y = cell.top() + 1; y < cell.bottom(); ++y)
                if (dark(cell.left() + x, y))
                    last = x;
        const int letters = inkTop(TGridView::CellTextInset, 40);
        const int tail = inkTop(last - 5, last + 1);
        EXPECT_LE(last, cell.width() - TGridView::CellTextInset) << "the text keeps its inset";
        EXPECT_LT(letters, cell.bottom() - 4) << "the name shows";
        EXPECT_GT(tail, letters + (cell.height() / 4)) << "the cell ends in letters, not dots";
    }
    test::saveScreenshot(View.get(), "grid_view_ellipsis");
}

TEST_F(GridViewFixture, EditRefusedByValidationKeepsTheValue)
{
    TGridData& g = View->Data();
    g.Editing = true;
    g.Column(1).Editor = TEditorType::edNumeric;
    struct TSource : TGridCellSource
    {
        bool CanEditCell(int col, int) const override { return col == 1; }
        bool ValidateCell(int, int, std::string& v) override
        {
            return !v.empty() && std::stoi(v) <= 15;
        }
    };
    g.SetOwnedCellSource(std::make_unique<TSource>());
    auto* model = View->model();
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    View->show();
    const QModelIndex idx = model->index(0, 1);
    View->setCurrentIndex(idx);
    View->edit(idx);
    auto* editor = View->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("99");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(10); // the commit is queued
    EXPECT_EQ(g.Cells(1, 1), "7");
    View->edit(idx);
    editor = qobject_cast<QLineEdit*>(View->indexWidget(idx));
    ASSERT_NE(editor, nullptr);
    editor->setText("11");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(10); // the commit is queued
    EXPECT_EQ(g.Cells(1, 1), "11");
}

TEST_F(GridViewFixture, FixedColumnStaysInTheVerticalHeader)
{
    TGridData& g = View->Data();
    g.SetFixedCols(1);
    EXPECT_EQ(View->model()->columnCount(), 2);
    EXPECT_TRUE(View->verticalHeader()->isVisibleTo(View.get()));
    EXPECT_EQ(View->verticalHeader()->sizeHint().width(), g.ColWidth(0));
    View->SetRow(3);
    EXPECT_EQ(View->Row(), 3);
    EXPECT_EQ(View->Col(), 1);
    test::saveScreenshot(View.get(), "grid_view_fixed_col");
}

// The area beyond the last row and column shows the palette's base colour, the grid's
// background that pages set (a team's secondary colour, the standings' $F8E4D3).
TEST_F(GridViewFixture, BackgroundBeyondTheCellsTakesThePalettesBase)
{
    const QColor background = kpl::ToQColor(0xD3E4F8);
    QPalette p = View->palette();
    p.setColor(QPalette::Base, background);
    View->setPalette(p);
    const QImage img = Shot();
    const QRect last = View->visualRect(
        View->model()->index(View->model()->rowCount() - 1, View->model()->columnCount() - 1));
    const QPoint below = View->viewport()->mapTo(View.get(), QPoint(4, last.bottom() + 6));
    const QPoint right = View->viewport()->mapTo(View.get(), QPoint(last.right() + 6, 4));
    ASSERT_LT(below.y(), View->viewport()->geometry().bottom());
    ASSERT_LT(right.x(), View->viewport()->geometry().right());
    EXPECT_EQ(QColor(img.pixel(below)), background);
    EXPECT_EQ(QColor(img.pixel(right)), background);
    // The cells keep their own colour.
    const QPoint cell = View->viewport()->mapTo(View.get(), last.topLeft() + QPoint(2, 2));
    EXPECT_EQ(QColor(img.pixel(cell)), QColor(Qt::white));
    test::saveScreenshot(View.get(), "grid_view_background");
}

// Moving the mouse over the grid puts the long part of the cell's hint (after "|") into the
// window's status bar: over the header the whole description, over a data cell the part
// after the bar, outside the cells the grid's default.
TEST_F(GridViewFixture, HoverPutsTheLongHintIntoTheStatusBar)
{
    QMainWindow window;
    window.resize(500, 320);
    TGridView* view = View.release();
    window.setCentralWidget(view);
    window.statusBar(); // made when first asked for
    struct THints : TGridCellSource
    {
        const TGridData& G;
        explicit THints(const TGridData& g) : G(g) {}
        std::string CellHint(int col, int row) const override
        {
            if (col == -1 || row == -1)
                return "|Game Grid";
            const std::string desc = G.Column(col).Header + " column";
            return row == 0 ? desc : "|" + desc;
        }
    };
    view->Data().SetOwnedCellSource(std::make_unique<THints>(view->Data()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto move = [](QWidget* target, QPoint pos) {
        QMouseEvent e(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    const QRect wins = view->visualRect(view->model()->index(1, 1));
    const QRect last = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0));
    const QHeaderView* header = view->horizontalHeader();
    struct TCase
    {
        QWidget* Target;
        QPoint Pos;
        const char* Shown;
    } cases[] = {
        {view->viewport(), wins.center(), "Wins column"},
        {header->viewport(), QPoint(header->sectionViewportPosition(2) + 3, 4), "Html column"},
        {view->viewport(), QPoint(4, last.bottom() + 8), "Game Grid"},
        {view->viewport(), view->visualRect(view->model()->index(0, 0)).center(), "Team column"},
    };
    for (const TCase& c : cases) {
        move(c.Target, c.Pos);
        EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), c.Shown);
    }
}

// A current row set before the grid shows (a page filled while hidden) scrolls only as far as
// needed once the grid shows at its size: a row in view leaves the first row on top.
TEST(GridViewScrolling, ARowSetWhileHiddenScrollsOnlyAsFarAsNeeded)
{
    test::qtApp();
    struct TCase
    {
        int Row;
        bool AtTop; // the first data row stays on top
    } cases[] = {{2, true}, {3, true}, {8, true}, {35, false}};
    for (const TCase& c : cases) {
        QWidget host;
        host.resize(300, 300);
        auto* view = new TGridView(&host);
        TGridData& g = view->Data();
        g.SetRowCount(41);
        g.AddColumn().Header = "Rank";
        for (int r = 1; r < g.RowCount(); ++r)
            g.SetCells(0, r, std::to_string(r));
        view->SetRow(c.Row);
        view->setGeometry(0, 0, 300, 300);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QTest::qWait(20);
        EXPECT_EQ(view->Row(), c.Row);
        const QRect shown = view->viewport()->rect();
        EXPECT_TRUE(shown.contains(view->CellRect(0, c.Row))) << "row " << c.Row;
        EXPECT_EQ(view->verticalScrollBar()->value() == 0, c.AtTop) << "row " << c.Row;
        if (!c.AtTop) { // the row is at the bottom of the view
            EXPECT_LT(shown.bottom() - view->CellRect(0, c.Row).bottom(), view->DefaultRowHeight());
        }
    }
}

// The width the views used to add up by hand: the frame, every column shown (a fixed one in
// the vertical header included, a hidden one left out) and the vertical scroll bar; a plain
// table view measured from its header.
TEST_F(GridViewFixture, ColumnsWidthIsTheSumOfTheShownColumns)
{
    const int bar = View->verticalScrollBar()->sizeHint().width();
    const int all = 2 * View->frameWidth() + View->Data().ColWidth(0) + View->Data().ColWidth(1) +
                    View->Data().ColWidth(2);
    struct TCase
    {
        const char* Name;
        int FixedCols;
        int Hidden; // column hidden, or -1
    };
    // Hiding a column zeroes its width in the data: the hidden case comes last.
    const int hiddenWidth = View->Data().ColWidth(1);
    const TCase cases[] = {{"plain", 0, -1}, {"fixed column", 1, -1}, {"hidden column", 0, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        View->Data().SetFixedCols(c.FixedCols);
        if (c.Hidden >= 0)
            View->setColumnHidden(c.Hidden, true);
        const int shown = all - (c.Hidden < 0 ? 0 : hiddenWidth);
        EXPECT_EQ(View->ColumnsWidth(false), shown);
        EXPECT_EQ(View->ColumnsWidth(true), shown + bar);
        // From the headers, as the Games page measured it: the same once the layout is synced.
        EXPECT_EQ(TGridView::ColumnsWidth(*View, false), shown);
        const int fitted = View->FitToColumns(2);
        EXPECT_EQ(fitted, shown + bar + 2);
        EXPECT_EQ(View->minimumWidth(), fitted);
        EXPECT_EQ(View->maximumWidth(), fitted);
    }

    QTableWidget table(3, 3);
    table.verticalHeader()->hide();
    for (int c = 0; c < 3; ++c)
        table.setColumnWidth(c, 40 + 10 * c);
    EXPECT_EQ(TGridView::ColumnsWidth(table, false), 2 * table.frameWidth() + 40 + 50 + 60);
    table.setColumnHidden(1, true);
    EXPECT_EQ(TGridView::ColumnsWidth(table, true),
              2 * table.frameWidth() + 40 + 60 + table.verticalScrollBar()->sizeHint().width());
}

// Widths are kept by font and text: each face of one text keeps its own width, the same one
// Qt measures, also when asked again and in another order.
TEST_F(GridViewFixture, TextWidthIsThatOfItsOwnFace)
{
    TGridFont bold;
    bold.Style = fsBold;
    TGridFont italic;
    italic.Style = fsItalic;
    TGridFont large;
    large.Size = 14;
    TGridFont serif;
    serif.Name = "DejaVu Serif";
    const TGridFont fonts[] = {TGridFont{}, bold, italic, large, serif};
    const std::string texts[] = {"Mississippi State", "12-1", "Mississippi State 2"};
    for (int pass = 0; pass < 2; ++pass)
        for (const TGridFont& f : fonts)
            for (const std::string& t : texts) {
                SCOPED_TRACE(f.Name + " " + std::to_string(f.Size) + " " + std::to_string(f.Style) +
                             " " + t);
                EXPECT_EQ(View->TextWidth(t, f, false),
                          QFontMetrics(ToQFont(f)).horizontalAdvance(QString::fromStdString(t)));
            }
    EXPECT_GT(View->TextWidth(texts[0], large, false), View->TextWidth(texts[0], {}, false));
    EXPECT_GT(View->TextWidth(texts[0], bold, false), View->TextWidth(texts[0], {}, false));
}

// A grid has no type-ahead: a typed letter that starts another row's text leaves the current
// cell where it is, whether or not typing may open an editor.
TEST_F(GridViewFixture, TypedKeysNeverMoveTheCurrentCellToAnotherRow)
{
    View->show();
    for (const bool editTriggers : {false, true}) {
        View->setEditTriggers(editTriggers ? QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
        struct TNoEdits : TGridCellSource
        {
            bool CanEditCell(int, int) const override { return false; }
        };
        View->Data().SetOwnedCellSource(std::make_unique<TNoEdits>());
        for (const int col : {0, 1}) {
            View->SetCurrentCell(col, 1);
            for (const char* keys : {"A", "Air", "N", "9", "12"}) {
                QTest::keyClicks(View.get(), keys);
                EXPECT_EQ(View->Row(), 1) << keys << " edit triggers " << editTriggers;
                EXPECT_EQ(View->Col(), col) << keys;
            }
        }
        QTest::keyClick(View.get(), Qt::Key_Down);
        EXPECT_EQ(View->Row(), 2) << "the arrow keys still move";
    }
}

// Shift+F10 and the Menu key reach the viewport at the current cell, where a right click there
// would send its menu event.
TEST_F(GridViewFixture, KeyboardMenuEventReachesTheViewportAtTheCurrentCell)
{
    struct TMenuEvents : QObject
    {
        std::vector<std::pair<QContextMenuEvent::Reason, QPoint>> Seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::ContextMenu) {
                auto* ce = static_cast<QContextMenuEvent*>(e);
                Seen.push_back({ce->reason(), ce->pos()});
                return true;
            }
            return false;
        }
    } events;
    View->show();
    View->viewport()->installEventFilter(&events);
    View->SetCurrentCell(1, 3);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                          View->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(View.get(), &key);
    View->viewport()->removeEventFilter(&events);
    ASSERT_EQ(events.Seen.size(), 1u);
    EXPECT_EQ(events.Seen[0].first, QContextMenuEvent::Keyboard);
    int col = -1;
    int row = -1;
    View->CellAt(events.Seen[0].second, col, row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 3);
}
