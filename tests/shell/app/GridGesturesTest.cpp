// The grids of the running program on the 2012 sample, driven as a user drives them: right
// clicks and the Menu key open each grid's pop-up menu on the cell under them, typed keys never
// reach another row, a click opens score entry, and a score typed on the Games page reaches the
// standings, the ranking and the season file.

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplListBox.h"
#include "pages/conferences/ConferenceGridFrame.h"
#include "pages/games/GameGridModel.h"
#include "pages/rankings/CriteriaFrame.h"
#include "pages/rankings/EditRankMethodDialog.h"
#include "pages/rankings/RankingGridFrame.h"
#include "ranking/RankMethodsLst.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ShellFixture.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/EditGameScoresDialog.h"
#include "shell/editors/ScheduleGridFrame.h"
#include "shell/editors/ScheduleGridModel.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GridView.h"
#include "shell/views/TreeView.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/SeasonFixtures.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace zlv;

namespace zlv::test::gestures {

constexpr int ConferencesPage = 0;
constexpr int TeamsPage = 1;
constexpr int GamesPage = 2;
constexpr int RankingsPage = 4;

// The menu a gesture opened (none: nullptr).
QMenu* OpenMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The visible items of a menu, "-" for a separator.
std::vector<std::string> Items(const QMenu* menu)
{
    std::vector<std::string> items;
    for (const QAction* a : menu->actions())
        if (a->isVisible())
            items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return items;
}

// Clicks the menu's item with that text, as the user does.
void ClickItem(QMenu* menu, const std::string& text)
{
    for (QAction* a : menu->actions())
        if (a->text().toStdString() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no item " << text;
}

QPoint CellCentre(TGridView* grid, int col, int row)
{
    grid->scrollTo(grid->model()->index(row - grid->Data().FixedRows(), col));
    return grid->CellRect(col, row).center();
}

// A right click on the cell: the button goes down, the window system sends the menu event,
// the button comes up.
void RightClick(TGridView* grid, int col, int row)
{
    const QPoint p = CellCentre(grid, col, row);
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, p);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, p, grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->viewport(), &menu);
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, p);
    QApplication::processEvents();
}

void LeftClick(TGridView* grid, int col, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, col, row));
    QApplication::processEvents();
}

// The Menu key on the control, which has the focus: the window system sends the menu event.
void MenuKey(QWidget* control)
{
    control->setFocus();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0),
                           control->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(control, &menu);
    QApplication::processEvents();
}

// Shift+F10 typed on the control, which has the focus.
void ShiftF10(QWidget* control)
{
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
}

std::string InfoStatusText(TZLVMainForm* form)
{
    std::string text;
    for (const QLabel* l : test::child<QStatusBar>(form, "InfoStatusBar")->findChildren<QLabel*>())
        text += l->text().toStdString() + "|";
    return text;
}

// What a cell shows.
std::string Shown(const TGridView* grid, int col, int row)
{
    return kpl::Trim(grid->Data().Look(col, row, {}).Text);
}

// The first grid row whose cell in `col` shows `text` (-1: none).
int RowWithText(const TGridView* grid, int col, const std::string& text)
{
    const TGridData& d = grid->Data();
    for (int r = d.FixedRows(); r < d.RowCount(); ++r)
        if (Shown(grid, col, r) == text)
            return r;
    return -1;
}

int ColumnWithHeader(const TGridView* grid, const std::string& header)
{
    const TGridData& d = grid->Data();
    for (int c = 0; c < d.ColCount(); ++c)
        if (Shown(grid, c, 0) == header)
            return c;
    return -1;
}

class GridGesturesTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(start());
        form = program->MainForm();
        ASSERT_NE(form, nullptr);
        form->resize(1280, 900);
        RefDateDialog->ChangeRefDate(kpl::EncodeDate(2012, 11, 12));
    }
    void TearDown() override
    {
        if (QMenu* m = OpenMenu())
            m->close();
        if (form != nullptr && program->MainForm() != nullptr) {
            form->close();
            program->Shutdown();
        }
        ShellFixture::TearDown();
        // The gestures weight the program's rank methods: the next test finds none weighted.
        RR.SetAllWeights(0);
    }

public:
    void ShowPage(int index)
    {
        test::PageTabs(form)->setCurrentIndex(index);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    template <typename T> T* Page() const
    {
        T* p = form->findChild<T*>();
        EXPECT_NE(p, nullptr);
        return p;
    }

    // The Games page on the SEC's games of the week of 10 November 2012.
    TGamePageFrame* GamesOfSecWeek()
    {
        ShowPage(GamesPage);
        auto* page = Page<TGamePageFrame>();
        ShowLevelConference(test::LevelTabBar(page), test::ConferenceList(page), 11, "SEC");
        test::child<TFBDatePickerFrame>(page, "gpDate")
            ->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
        QApplication::processEvents();
        return page;
    }
    TGridView* GamesGrid(TGamePageFrame* page) const
    {
        return page->findChild<TGridView*>("FGrid");
    }
    // The visitor's row of the listed game at that home team (-1: not listed).
    static int VisitorRowOfGameAt(TGamePageFrame* page, const std::string& home)
    {
        for (int row = 1; row < 64; row += 2) {
            TGame* g = nullptr;
            if (!page->Model().HasGameAtRow(row, g))
                return -1;
            if (g->HomeTeam()->Name() == home)
                return row;
        }
        return -1;
    }

    // The Teams page on a team's schedule.
    TfScheduleGridFrame* ScheduleOf(const std::string& conference, const std::string& team)
    {
        ShowPage(TeamsPage);
        auto* page = Page<TTeamPageFrame>();
        ShowLevelConference(test::LevelTabBar(page), test::ConferenceList(page), 11, conference);
        auto* list = test::child<kpl::TkplListBox>(page, "TeamListBox");
        for (int i = 0; i < list->count(); ++i)
            if (auto* t = static_cast<TTeam*>(list->Objects(i)); t && t->Name() == team)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
        QApplication::processEvents();
        return page->findChild<TfScheduleGridFrame*>();
    }

    // The Conferences page on a conference's standings.
    TGridView* StandingsOf(const std::string& conference)
    {
        ShowPage(ConferencesPage);
        auto* page = Page<TConferencePageFrame>();
        kpl::TkplListBox* list = test::ConferenceList(page);
        for (int i = 0; i < list->count(); ++i)
            if (list->Objects(i) == ConferenceNamed(*FBS, conference)) {
                list->scrollToItem(list->item(i));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
            }
        QApplication::processEvents();
        return page->findChild<TGridView*>("ConferenceGrid");
    }

    TZLVMainForm* Form() const { return form; }

protected:
    TZLVMainForm* form = nullptr;
};

// ---- Pop-up menus ----

// A grid with a pop-up menu: where it is, a cell that runs no command of its own when clicked,
// the menu's visible items in order, and one item whose command acts on that cell's row.
struct MenuCase
{
    const char* Name;
    std::function<TGridView*(GridGesturesTest&, int& col, int& row)> Show;
    std::vector<std::string> Items;
    const char* Item;
    // What the item did to the row's game or team (before: called before the item).
    std::function<std::function<void()>(TGridView*, int col, int row)> Check;
    // Whether a right click makes the cell current.
    bool RightClickSelects = true;
};

void PrintTo(const MenuCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Checks that the item swapped the teams of the game at the row.
std::function<void()> Swapped(TGame* game)
{
    if (game == nullptr)
        return [] { ADD_FAILURE() << "no game at the row"; };
    const TTeam* visitor = game->Visitor();
    const TTeam* home = game->HomeTeam();
    return [=] {
        EXPECT_EQ(game->Visitor(), home);
        EXPECT_EQ(game->HomeTeam(), visitor);
    };
}

const MenuCase MenuCases[] = {
    {"GamesGrid",
     [](GridGesturesTest& t, int& col, int& row) {
         TGamePageFrame* page = t.GamesOfSecWeek();
         col = page->Model().ColOf(gcTeam);
         row = 3;
         return page->findChild<TGridView*>("FGrid");
     },
     {"&Edit Game...", "Edit &scores...", "Change &date...", "Change &time...",
      "S&wap Home && Visiting teams", "-", "Clear scores", "Clear time", "Delete game", "-",
      "Clear all scores...", "-", "Add game...", "-", "Configure columns...", "-",
      "Leave as sorted (take no action)", "Move games needing scores to the top",
      "Hide games with scores"},
     "S&wap Home && Visiting teams",
     [](TGridView* grid, int, int row) {
         auto* page = grid->window()->findChild<TGamePageFrame*>();
         TGame* game = nullptr;
         page->Model().HasGameAtRow(row, game);
         return Swapped(game);
     }},
    {"ScheduleGrid",
     [](GridGesturesTest& t, int& col, int& row) {
         TfScheduleGridFrame* schedule = t.ScheduleOf("SEC", "Alabama");
         col = schedule->Model().ColOf(scOpponent);
         row = 3;
         return schedule->Grid();
     },
     {"Edit...", "Change Date...", "Swap Home && Visiting teams", "-", "Clear Scores", "Clear Time",
      "Delete Game", "Remove this team from Game", "-", "Add Away game...", "Add Home game...",
      "Add game of type", "-", "Configure columns...", "Hide open dates",
      "Hide day of week in date column"},
     "Swap Home && Visiting teams",
     [](TGridView* grid, int, int row) {
         auto* schedule = grid->window()->findChild<TfScheduleGridFrame*>();
         TGame* game = nullptr;
         schedule->Model().HasGameAtRow(row, game);
         return Swapped(game);
     }},
    {"StandingsGrid",
     [](GridGesturesTest& t, int& col, int& row) {
         TGridView* grid = t.StandingsOf("SEC");
         col = ColumnWithHeader(grid, "Team");
         row = RowWithText(grid, col, "Alabama");
         return grid;
     },
     {"Configure columns...", "Ignore Conference divisions"},
     "Ignore Conference divisions",
     [](TGridView* grid, int col, int) {
         EXPECT_GE(RowWithText(grid, col, "West"), 0);
         return std::function<void()>(
             [grid, col] { EXPECT_EQ(RowWithText(grid, col, "West"), -1) << "one table"; });
     },
     false},
};

class GridMenuGestures : public GridGesturesTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(GridMenuGestures, RightClickOpensTheMenuOnTheCellAndItsItemActsThere)
{
    const MenuCase& c = GetParam();
    int col = -1;
    int row = -1;
    TGridView* grid = c.Show(*this, col, row);
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(col, 0);
    ASSERT_GT(row, 0);
    // Another cell is current before the click.
    LeftClick(grid, col, row + 1);
    RightClick(grid, col, row);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "a right click opens the grid's menu";
    EXPECT_EQ(Items(menu), c.Items);
    if (c.RightClickSelects) {
        EXPECT_EQ(grid->Row(), row);
        EXPECT_EQ(grid->Col(), col);
    }
    const std::function<void()> check = c.Check(grid, col, row);
    ClickItem(menu, c.Item);
    EXPECT_EQ(OpenMenu(), nullptr);
    check();
}

// The grid's menu opened by a key on the current cell: its items, at the cell, and its item
// acts on the cell's row.
void ExpectKeyMenuOnTheCurrentCell(GridGesturesTest& t, const MenuCase& c,
                                   const std::function<void(TGridView*)>& key)
{
    int col = -1;
    int row = -1;
    TGridView* grid = c.Show(t, col, row);
    ASSERT_NE(grid, nullptr);
    LeftClick(grid, col, row);
    key(grid);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "the key opens the grid's menu";
    EXPECT_EQ(Items(menu), c.Items);
    // The menu opens at the current cell.
    const QRect cell(grid->viewport()->mapToGlobal(grid->CellRect(col, row).topLeft()),
                     grid->CellRect(col, row).size());
    EXPECT_LE(std::abs(menu->pos().y() - cell.bottom()), cell.height()) << "near the cell";
    const std::function<void()> check = c.Check(grid, col, row);
    ClickItem(menu, c.Item);
    check();
}

TEST_P(GridMenuGestures, MenuKeyOpensTheMenuOnTheCurrentCell)
{
    ExpectKeyMenuOnTheCurrentCell(*this, GetParam(), MenuKey);
}

TEST_P(GridMenuGestures, ShiftF10OpensTheMenuOnTheCurrentCell)
{
    ExpectKeyMenuOnTheCurrentCell(*this, GetParam(), ShiftF10);
}

INSTANTIATE_TEST_SUITE_P(Grids, GridMenuGestures, ::testing::ValuesIn(MenuCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A list or tree with a pop-up menu, shown with a current item well below its first.
struct ItemMenuCase
{
    const char* Name;
    std::function<QAbstractItemView*(GridGesturesTest&)> Show;
};

const ItemMenuCase ItemMenuCases[] = {
    {"TeamList",
     [](GridGesturesTest& t) -> QAbstractItemView* {
         t.ShowPage(TeamsPage);
         auto* list = test::child<kpl::TkplListBox>(t.Page<TTeamPageFrame>(), "TeamListBox");
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(4)).center());
         return list;
     }},
    {"MethodTree",
     [](GridGesturesTest& t) -> QAbstractItemView* {
         t.ShowPage(RankingsPage);
         auto* criteria = t.Page<TCriteriaFrame>();
         auto* tree = criteria->findChild<TTreeView*>();
         tree->SetFocusedNode(criteria->NodeOfMethod(RR.MethodWithMIdx(3)), 0);
         return tree;
     }},
};

// The menu a key opened on the view's current item: open, and its top near the item's bottom.
void ExpectMenuAtCurrentItem(QAbstractItemView* view, const std::string& gesture)
{
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << gesture << " opens the menu";
    const QRect item = view->visualRect(view->currentIndex());
    ASSERT_TRUE(item.isValid());
    const QPoint bottom = view->viewport()->mapToGlobal(item.bottomLeft());
    EXPECT_LE(std::abs(menu->pos().y() - bottom.y()), item.height()) << gesture;
    EXPECT_LE(std::abs(menu->pos().x() - bottom.x()), 40) << gesture;
    menu->close();
    QApplication::processEvents();
}

// Both keys open a list's or tree's menu at its current item, not at the mouse pointer.
TEST_F(GridGesturesTest, ShiftF10AndTheMenuKeyOpenListAndTreeMenusAtTheCurrentItem)
{
    for (const ItemMenuCase& c : ItemMenuCases) {
        QAbstractItemView* view = c.Show(*this);
        ASSERT_NE(view, nullptr) << c.Name;
        QCursor::setPos(view->mapToGlobal(QPoint(2, 2)));
        ShiftF10(view);
        ExpectMenuAtCurrentItem(view, std::string(c.Name) + " Shift+F10");
        MenuKey(view);
        ExpectMenuAtCurrentItem(view, std::string(c.Name) + " Menu key");
    }
}

// ---- Keys through the window system (X11 under a window manager) ----

class WmGridMenuKeys : public GridGesturesTest
{
protected:
    void SetUp() override
    {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        GridGesturesTest::SetUp();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
};

// Shift+F10 typed into the main window reaches the focused grid, list or tree, which opens its
// pop-up menu at its current cell.
TEST_F(WmGridMenuKeys, ShiftF10OpensTheFocusedControlsMenuAtItsCurrentCell)
{
    const auto typeShiftF10 = [this](QWidget* control) {
        control->setFocus();
        QApplication::processEvents();
        QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        QApplication::processEvents();
    };
    for (const MenuCase& c : MenuCases) {
        int col = -1;
        int row = -1;
        TGridView* grid = c.Show(*this, col, row);
        ASSERT_NE(grid, nullptr) << c.Name;
        LeftClick(grid, col, row);
        typeShiftF10(grid);
        ASSERT_NE(OpenMenu(), nullptr) << c.Name;
        EXPECT_EQ(Items(OpenMenu()), c.Items) << c.Name;
        ExpectMenuAtCurrentItem(grid, c.Name);
    }
    for (const ItemMenuCase& c : ItemMenuCases) {
        QAbstractItemView* view = c.Show(*this);
        ASSERT_NE(view, nullptr) << c.Name;
        typeShiftF10(view);
        ExpectMenuAtCurrentItem(view, c.Name);
    }
}

// "Clear all scores..." from the Games grid's menu asks first and clears the listed games.
TEST_F(GridGesturesTest, ClearAllScoresFromTheGamesGridMenuAsksAndClearsTheListedGames)
{
    TGamePageFrame* page = GamesOfSecWeek();
    TGridView* grid = GamesGrid(page);
    const std::vector<TGame*> listed = page->GameList();
    ASSERT_FALSE(listed.empty());
    hooks->QueueAnswer(kpl::IDYES);
    RightClick(grid, page->Model().ColOf(gcTeam), 1);
    ASSERT_NE(OpenMenu(), nullptr);
    ClickItem(OpenMenu(), "Clear all scores...");
    ASSERT_FALSE(hooks->Messages.empty());
    EXPECT_EQ(hooks->Messages.back().Caption, "Clearing all game scores");
    for (const TGame* g : listed)
        EXPECT_FALSE(g->HasScores());
}

// ---- Typed keys ----

// A grid whose cells open an editor: where it is, a score cell, and the game of its row.
struct TypingCase
{
    const char* Name;
    std::function<TGridView*(GridGesturesTest&, int& col, int& row)> Show;
    std::function<TGame*(TGridView*, int row)> GameAt;
};

void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TypingCase TypingCases[] = {
    {"GamesGrid",
     [](GridGesturesTest& t, int& col, int& row) {
         TGamePageFrame* page = t.GamesOfSecWeek();
         col = page->Model().ColOf(gcScore);
         row = 5;
         return page->findChild<TGridView*>("FGrid");
     },
     [](TGridView* grid, int row) {
         TGame* game = nullptr;
         grid->window()->findChild<TGamePageFrame*>()->Model().HasGameAtRow(row, game);
         return game;
     }},
    {"ScheduleGrid",
     [](GridGesturesTest& t, int& col, int& row) {
         TfScheduleGridFrame* schedule = t.ScheduleOf("SEC", "Alabama");
         col = schedule->Model().ColOf(scUs);
         row = 4;
         return schedule->Grid();
     },
     [](TGridView* grid, int row) {
         TGame* game = nullptr;
         grid->window()->findChild<TfScheduleGridFrame*>()->Model().HasGameAtRow(row, game);
         return game;
     }},
};

class GridTypingGestures : public GridGesturesTest, public ::testing::WithParamInterface<TypingCase>
{
};

// Typed keys with no editor open never move to another game; Enter then edits the game the
// user chose, not one whose score starts with the typed digit.
TEST_P(GridTypingGestures, TypedKeysStayOnTheRowAndEnterEditsItsGame)
{
    const TypingCase& c = GetParam();
    int col = -1;
    int row = -1;
    TGridView* grid = c.Show(*this, col, row);
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(col, 0);
    TGame* game = c.GameAt(grid, row);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->HasScores()) << "a click opens nothing";
    LeftClick(grid, col, row);
    ASSERT_EQ(grid->Row(), row);
    for (const char* keys : {"1", "2", "3", "7", "a", "A", "1 4"}) {
        QTest::keyClicks(grid, keys);
        EXPECT_EQ(grid->Row(), row) << keys;
        EXPECT_EQ(grid->Col(), col) << keys;
    }
    const TGame* edited = nullptr;
    whenModalOpens([&](QWidget* w) {
        if (auto* dlg = qobject_cast<TEditGameScoresDialog*>(w))
            edited = dlg->Model().Game();
        w->close();
    });
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(edited, game);
}

INSTANTIATE_TEST_SUITE_P(Grids, GridTypingGestures, ::testing::ValuesIn(TypingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The Rankings page's method tree: typed letters stay on the method, Enter edits that method.
TEST_F(GridGesturesTest, TypedKeysInTheMethodTreeStayOnTheMethod)
{
    ShowPage(RankingsPage);
    auto* criteria = Page<TCriteriaFrame>();
    TTreeView* tree = criteria->findChild<TTreeView*>();
    ASSERT_NE(tree, nullptr);
    TTreeNode* node = criteria->NodeOfMethod(RR.MethodWithMIdx(0));
    ASSERT_NE(node, nullptr);
    tree->setFocus();
    // The description column, where a search would look, then the weight column.
    for (const int col : {0, 2}) {
        tree->SetFocusedNode(node, col);
        for (const char* keys : {"W", "H", "Home", "1", "o", "P", "S"}) {
            QTest::keyClicks(tree, keys);
            EXPECT_EQ(tree->FocusedNode(), node) << keys << " in column " << col;
        }
    }
    std::string title;
    whenModalOpens(
        [&](QWidget* w) {
            if (auto* dlg = qobject_cast<TEditRankMethodDialog*>(w))
                title = child<QLabel>(dlg, "TitleLabel")->text().toStdString();
            w->close();
        },
        2000);
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_NE(title.find("Win"), std::string::npos) << title;
}

// ---- Score entry by click ----

// After Escape, a second click on the same unscored score cell opens the editor again.
TEST_F(GridGesturesTest, AClickOnTheCurrentUnscoredScoreCellOpensTheEditor)
{
    TGamePageFrame* page = GamesOfSecWeek();
    TGridView* grid = GamesGrid(page);
    const int sc = page->Model().ColOf(gcScore);
    const int row = VisitorRowOfGameAt(page, "Alabama");
    ASSERT_GT(row, 0);
    TGame* game = nullptr;
    ASSERT_TRUE(page->Model().HasGameAtRow(row, game));
    game->ClearScores();
    int opened = 0;
    for (int click = 0; click < 3; ++click) {
        whenModalOpens([&](QWidget* w) {
            if (auto* dlg = qobject_cast<TEditGameScoresDialog*>(w);
                dlg && dlg->Model().Game() == game)
                ++opened;
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
        });
        LeftClick(grid, sc, row);
        EXPECT_EQ(opened, click + 1) << "click " << click;
        EXPECT_EQ(grid->Row(), row);
        QTest::qWait(50);
    }
    EXPECT_FALSE(game->HasScores());
}

// A game added after a past reference date moves it, and the tool bar shows the new date.
TEST_F(GridGesturesTest, AGameAddedAfterAPastReferenceDateMovesTheToolBarsDate)
{
    TfScheduleGridFrame* schedule = ScheduleOf("SEC", "Alabama");
    ASSERT_NE(schedule, nullptr);
    // The reference date lies in the past; the new game goes into the week after Alabama's
    // last game.
    hooks->SetNow(kpl::EncodeDate(2013, 3, 1));
    const double before = FBS->RefDate();
    RightClick(schedule->Grid(), schedule->Model().ColOf(scOpponent), 1);
    ASSERT_NE(OpenMenu(), nullptr);
    bool added = false;
    whenModalOpens([&](QWidget* w) {
        if (auto* dlg = qobject_cast<TEditGameDialog*>(w)) {
            added = true;
            QTest::mouseClick(test::child<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
        }
        if (w->isVisible())
            w->close();
    });
    ClickItem(OpenMenu(), "Add Home game...");
    ASSERT_TRUE(added);
    ASSERT_GT(FBS->RefDate(), before) << "the game lies after the reference date";
    EXPECT_EQ(test::child<QToolButton>(form, "RefDateEditButton")->text().toStdString(),
              kpl::FormatDateTime("ddd - mmm d, yyyy", FBS->RefDate()));
    EXPECT_TRUE(Page<TTeamPageFrame>()->IsNewRefDate) << "the page is shown anew";
}

// ---- One score's whole road ----

// A score typed into the Games grid as a user types it shows whole in the grid and the status
// bar, then in the standings and the combined ranking, and is still there after a restart.
TEST_F(GridGesturesTest, AScoreTypedOnTheGamesPageReachesStandingsRankingAndTheFile)
{
    // The ranking: "Win %" weighted 100 through its weight cell and the method editor.
    ShowPage(RankingsPage);
    auto* criteria = Page<TCriteriaFrame>();
    TTreeView* tree = criteria->findChild<TTreeView*>();
    TTreeNode* node = criteria->NodeOfMethod(RR.MethodWithMIdx(0));
    ASSERT_NE(node, nullptr);
    tree->scrollTo(tree->ItemModel()->IndexOf(node, 2));
    whenModalOpens([&](QWidget* w) {
        if (auto* dlg = qobject_cast<TEditRankMethodDialog*>(w)) {
            QTest::mouseClick(dlg->findChild<QAbstractButton*>("V100"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(dlg, "OkBitBtn"), Qt::LeftButton);
        }
        if (w->isVisible())
            w->close();
    });
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->CellRect(node, 2).center());
    ASSERT_EQ(RR.MethodWithMIdx(0)->GetWeight(), 100);
    auto* rankPage = Page<TRankPageFrame>();
    QTest::mouseClick(rankPage->findChild<QToolButton*>("ViewButton1"), Qt::LeftButton);
    QApplication::processEvents();
    TGridView* ranking =
        rankPage->findChild<TfZlvRankingGridFrame*>()->findChild<TGridView*>("FGrid");
    ASSERT_NE(ranking, nullptr);
    const int rankRowBefore = RowWithText(ranking, 1, "Alabama");
    ASSERT_GT(rankRowBefore, 0);
    EXPECT_NE(Shown(ranking, 0, rankRowBefore), "1") << "9-1 before";

    // Texas A&M at Alabama, 10 November: its scores cleared from the grid's menu, then typed.
    TGamePageFrame* page = GamesOfSecWeek();
    TGridView* grid = GamesGrid(page);
    const int sc = page->Model().ColOf(gcScore);
    const int wl = page->Model().ColOf(gcWL);
    const int row = VisitorRowOfGameAt(page, "Alabama");
    ASSERT_GT(row, 0);
    TGame* game = nullptr;
    ASSERT_TRUE(page->Model().HasGameAtRow(row, game));
    const std::string gameId = game->UniqueID();
    RightClick(grid, sc, row);
    ASSERT_NE(OpenMenu(), nullptr);
    ClickItem(OpenMenu(), "Clear scores");
    ASSERT_FALSE(game->HasScores());
    whenModalOpens([&](QWidget* w) {
        for (const char* score : {"10", "31"}) {
            QWidget* field = w->focusWidget();
            if (field == nullptr || !w->isVisible())
                return;
            QTest::keyClicks(field, score);
            QTest::keyClick(field, Qt::Key_Return);
        }
        if (w->isVisible())
            w->close();
    });
    LeftClick(grid, sc, row);
    ASSERT_TRUE(game->HasScores());
    EXPECT_EQ(game->VisitorScore(), 10);
    EXPECT_EQ(game->HomeScore(), 31);
    const TGridData& d = grid->Data();
    EXPECT_EQ(Shown(grid, sc, row), "10");
    EXPECT_EQ(Shown(grid, sc, row + 1), "31");
    // Alabama's record on the game's date is now 10-0, and its cell shows it whole.
    const TCellLook look = d.Look(wl, row + 1, {});
    EXPECT_NE(look.Text.find("10-0"), std::string::npos) << look.Text;
    EXPECT_GE(d.ColWidth(wl),
              grid->TextWidth(look.Text, look.Font, look.IsHtml) + 2 * TGridView::CellTextInset)
        << "the record is not cut";
    const std::string status = InfoStatusText(form);
    EXPECT_NE(status.find("31-10"), std::string::npos) << status;

    // The standings.
    TGridView* standings = StandingsOf("SEC");
    const int team = ColumnWithHeader(standings, "Team");
    const int alabama = RowWithText(standings, team, "Alabama");
    ASSERT_GT(alabama, 0);
    EXPECT_EQ(Shown(standings, ColumnWithHeader(standings, "cWL"), alabama), "7-0");
    EXPECT_EQ(Shown(standings, ColumnWithHeader(standings, "W-L"), alabama), "10-0");

    // The combined ranking.
    ShowPage(RankingsPage);
    const int rankRow = RowWithText(ranking, 1, "Alabama");
    ASSERT_GT(rankRow, 0);
    EXPECT_EQ(Shown(ranking, 0, rankRow), "1");

    // Saved at exit, read at the next start.
    form->close();
    program->Shutdown();
    program.reset();
    FreeCurrentSeason();
    ASSERT_TRUE(start());
    form = program->MainForm();
    TGame* again = nullptr;
    for (TGame* g : FBS->GameList)
        if (g->UniqueID() == gameId)
            again = g;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->VisitorScore(), 10);
    EXPECT_EQ(again->HomeScore(), 31);
}

// ---- Hints in the status bar ----

// The mouse over "Columns" shows its hint; once the dialog it opens is gone by Escape, the hint
// no longer stays in the status bar.
TEST_F(GridGesturesTest, TheStatusBarLetsGoOfAHintOnceItsDialogIsClosedByEscape)
{
    ASSERT_NE(StandingsOf("SEC"), nullptr);
    const QLabel* panel = test::child<QLabel>(Form(), "MainPanel2");
    auto* columns = test::child<QWidget>(Page<TConferencePageFrame>(), "DefColsButton");
    QTest::mouseMove(columns, columns->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(panel->text().trimmed(), "Configure columns");
    bool opened = false;
    test::whenModalOpens([&](QWidget* dlg) {
        opened = true;
        // The mouse leaves the button for the status bar while the dialog is up.
        QTest::mouseMove(const_cast<QLabel*>(panel), panel->rect().center());
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    QTest::mouseClick(columns, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(opened);
    EXPECT_EQ(panel->text().trimmed(), "");
}

// ---- A grid behind a dialog ----

// What a grid shows: its columns' widths and its cells' texts, row by row.
std::vector<std::string> Picture(const TGridView* grid)
{
    std::vector<std::string> lines;
    const TGridData& d = grid->Data();
    std::string widths = "widths";
    for (int c = 0; c < d.ColCount(); ++c)
        widths += " " + std::to_string(grid->columnWidth(c - d.FixedCols()));
    lines.push_back(widths);
    for (int r = 0; r < d.RowCount(); ++r) {
        std::string line;
        for (int c = 0; c < d.ColCount(); ++c)
            line += Shown(grid, c, r) + "|";
        lines.push_back(line);
    }
    return lines;
}

// A dialog opened over a grid: how the grid is shown, and the gesture that opens the dialog.
struct BehindCase
{
    const char* Name;
    std::function<TGridView*(GridGesturesTest&)> Show;
    std::function<void(GridGesturesTest&, TGridView*)> Open;
};

void ClickReport(QWidget* page, const char* name)
{
    QTest::mouseClick(test::child<QAbstractButton>(page, name), Qt::LeftButton);
}

const BehindCase BehindCases[] = {
    {"GamesReportPreview", [](GridGesturesTest& t) { return t.GamesGrid(t.GamesOfSecWeek()); },
     [](GridGesturesTest& t, TGridView*) { ClickReport(t.Page<TGamePageFrame>(), "cReport"); }},
    {"StandingsReportPreview", [](GridGesturesTest& t) { return t.StandingsOf("SEC"); },
     [](GridGesturesTest& t, TGridView*) {
         ClickReport(t.Page<TConferencePageFrame>(), "ReportButton");
     }},
    {"PreferencesOverStandings", [](GridGesturesTest& t) { return t.StandingsOf("SEC"); },
     [](GridGesturesTest& t, TGridView*) {
         test::child<QAction>(t.Form(), "Preferences1")->trigger();
     }},
    {"VisibleColumnsOverStandings", [](GridGesturesTest& t) { return t.StandingsOf("SEC"); },
     [](GridGesturesTest&, TGridView* grid) {
         RightClick(grid, ColumnWithHeader(grid, "Team"), 2);
         ClickItem(OpenMenu(), "Configure columns...");
     }},
};

// While a dialog is open over a grid, the grid shows what it showed before it opened.
TEST_F(GridGesturesTest, AGridBehindADialogKeepsShowingWhatItShowed)
{
    Prefs->UseImages = true;
    for (const BehindCase& c : BehindCases) {
        TGridView* grid = c.Show(*this);
        ASSERT_NE(grid, nullptr) << c.Name;
        const std::vector<std::string> before = Picture(grid);
        std::vector<std::string> during;
        bool opened = false;
        test::whenModalOpens([&](QWidget* w) {
            opened = true;
            QApplication::processEvents();
            during = Picture(grid);
            w->close();
        });
        c.Open(*this, grid);
        EXPECT_TRUE(opened) << c.Name;
        EXPECT_EQ(during, before) << c.Name;
        EXPECT_EQ(Picture(grid), before) << c.Name << " after the dialog";
    }
}

} // namespace zlv::test::gestures
