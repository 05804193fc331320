/*
 * Drives TRankPageFrame inside a Qt host window on the sample 2012 season. The fixture gives ten
 * methods weights and activates the page. Tests click tree cells, header sections, grid cells,
 * graph bars and buttons, and answer the modal dialogs this opens through callbacks registered
 * with whenModalOpens beforehand. They then check the global ranking state (RR, TrackTeam, Prefs)
 * and the page's child widgets, found by object name. TearDown destroys the page before turning
 * auto ranking off, clearing the weights and invalidating RR, so the next test starts with no
 * weights.
 */
#include "pages/rankings/RankPageFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/propscrl.h"
#include "pages/rankings/CriteriaFrame.h"
#include "pages/rankings/EditRankMethodDialog.h"
#include "pages/rankings/RankMethodResultsFrame.h"
#include "pages/rankings/RankingGraphFrame.h"
#include "pages/rankings/RankingGridFrame.h"
#include "ranking/RankMethodsLst.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamUtils.h"
#include "season/TrackTeam.h"
#include "shell/dialogs/SettingsDialogs.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GraphView.h"
#include "shell/views/GridView.h"
#include "shell/views/TreeView.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <array>
#include <filesystem>
#include <memory>

using namespace zlv;

namespace {

// Ten methods of the sample 2012 season, weighted as a user would.
const std::pair<int, int> TenWeights[] = {{0, 60},  {1, 40},  {2, 30},  {4, 50},  {10, 25},
                                          {11, 20}, {12, 35}, {20, 15}, {30, 45}, {40, 10}};

class RankPageTest : public ::testing::Test
{
protected:
    // The season must be current and RR's configuration folder set under the recording hooks'
    // folder before the page is created. Saved configurations then land in that folder.
    void SetUp() override
    {
        PageHost = std::make_unique<test::TPageHost>(1280, 860);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 12, 2)));
        RR.SetRankConfDir((Hooks.folder() / "RankConf").string());
        // All weights are cleared before the ten below are set, so exactly those ten methods are
        // selected when the page is activated.
        RR.SetAllWeights(0);
        Page = std::make_unique<TRankPageFrame>(PageHost->Window());
        Page->resize(1280, 860);
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        // The weights are set after the season is brought in and before OnPageActivate, so the
        // activation ranks with them.
        for (const auto& [idx, w] : TenWeights)
            RR.MethodWithMIdx(idx)->SetWeight(w);
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The page gets its destroy event while the host window still exists. The host is reset
        // last.
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        // RR is shared by every test, so auto ranking, the weights and its cached state are reset
        // here.
        RR.SetAutoRanking(false, false);
        RR.SetAllWeights(0);
        RR.Invalidate();
        PageHost.reset();
    }
    void Shot(QWidget* w, const std::string& name) { test::saveScreenshot(w, name); }
    // The page's controls, found by type and object name.
    template <class T> T* Control(const char* name) { return test::child<T>(Page.get(), name); }
    TCriteriaFrame* Criteria() { return Control<TCriteriaFrame>("CriteriaFrame"); }
    TTreeView* Tree() { return test::child<TTreeView>(Criteria(), "RMTree"); }
    TZlvResultsFrame* ZlvResults()
    {
        return test::child<TZlvResultsFrame>(Criteria(), "ZlvResultsFrame");
    }
    TfZlvRankingGridFrame* RankingGrid()
    {
        return Control<TfZlvRankingGridFrame>("ZlvRankingGridFrame");
    }
    TZlvRankingGraphFrame* RankingGraph()
    {
        return Control<TZlvRankingGraphFrame>("ZlvRankingGraphFrame");
    }
    QToolButton* ViewButton(int view)
    {
        // Buttons 0, 1 and 2 switch to the methods view, the rankings grid and the graph, matching
        // the RRPageControl index.
        return Control<QToolButton>(QString("ViewButton%1").arg(view).toLatin1().constData());
    }
    // Gives the point clicked to hit a node's cell. Column 2 is the weight, 3 the MoV and 4 the
    // poll limit, as the tests below use them.
    QPoint CellCentre(TTreeNode* node, int col) { return Tree()->CellRect(node, col).center(); }
    // On the rankings grid, its results scrolled to the `selected`-th selected method: a click
    // and a double click on that method's column, `beforeClick` run just before them.
    void DoubleClickMethodOnRankingGrid(const TRankMethod* method, int selected,
                                        const std::function<void()>& beforeClick)
    {
        ViewButton(1)->click();
        QApplication::processEvents();
        TfZlvRankingGridFrame* grid = RankingGrid();
        TGridView* rankings = test::child<TGridView>(grid, "FGrid");
        // Scrolling to the `selected`-th selected method brings its column into the grid. The loop
        // then keeps the last column showing `method`.
        test::child<kpl::TPropScrollbar>(grid, "ResultsScrollBar")->setValue(selected);
        QApplication::processEvents();
        int col = -1;
        for (int c = 0; c < rankings->Data().ColCount(); ++c)
            if (grid->Model().ColumnMethod(c) == method)
                col = c;
        ASSERT_GE(col, 0);
        // Row 2 is a data row of that column.
        const QRect cell = rankings->CellRect(col, 2);
        // `beforeClick` registers the dialog answer just before the clicks, because the double
        // click opens the editor modally.
        beforeClick();
        QTest::mouseClick(rankings->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(rankings->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // On the rankings graph: a click on the `selected`-th selected method's bar, `beforeClick`
    // run just before it.
    void ClickMethodOnRankingGraph(int selected, const std::function<void()>& beforeClick)
    {
        ViewButton(2)->click();
        QApplication::processEvents();
        TGraphView* graph = test::child<TGraphView>(RankingGraph(), "FGraph");
        // A null point means the bar for that method is not drawn, which the assertion catches.
        const QPointF top = graph->PointPosition(0, selected);
        ASSERT_FALSE(top.isNull());
        beforeClick();
        // The click lands 4 pixels below the bar's top point so it falls on the bar.
        QTest::mouseClick(graph->viewport(), Qt::LeftButton, {},
                          QPoint(static_cast<int>(top.x()), static_cast<int>(top.y()) + 4));
    }

    // Rebuilds the page after a test has destroyed it. It follows the SetUp order without
    // resizing, setting weights or showing the window.
    void MakePage()
    {
        Page = std::make_unique<TRankPageFrame>(PageHost->Window());
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        Page->OnPageActivate();
    }

    // Members are destroyed in reverse order, so the page goes before its host and the recording
    // hooks outlive both.
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<test::TPageHost> PageHost;
    std::unique_ptr<TRankPageFrame> Page;
};

TEST_F(RankPageTest, ActivationRanksTheWeightsAndShowsTheMethodsView)
{
    // Index 0 of the stacked widget is the methods view. No configuration is chosen, and the ten
    // weights give ten selected methods and a ranking of over 100 teams.
    EXPECT_EQ(Control<QStackedWidget>("RRPageControl")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("ConfigNameList")->currentText(), "<None>");
    EXPECT_EQ(RR.NumberOfSelectedMethods(), 10);
    EXPECT_GT(RR.ZlvRanking()->Count(), 100);
    EXPECT_TRUE(Control<QToolButton>("SosButton")->isEnabled());
    const TGridData& z = test::child<TGridView>(ZlvResults(), "RGrid")->Data();
    // Cell (2,0) is the results grid's column header, and cell (1,1) holds the top ranked team's
    // name.
    EXPECT_EQ(z.Cells(2, 0), "Avg Rnk");
    EXPECT_EQ(z.Cells(1, 1), RR.ZlvRanking()->GetRankedTeam(0)->Team()->Name());
    EXPECT_EQ(test::child<QLabel>(ZlvResults(), "MethodLabel")->text(), "Football Zolvane Ranking");
    Criteria()->ExpandCollapse();
    QApplication::processEvents();
    Shot(Page.get(), "rankings-methods");
}

// A 10,000-character team name is cut in the results views, which keep to a third of the
// screen each, so the method tree beside them keeps its weight column in view.
TEST_F(RankPageTest, ALongTeamNameIsCutAndTheWeightsStayInView)
{
    TTeam* top = RR.ZlvRanking()->GetRankedTeam(0)->Team();
    const std::string name = top->Name();
    top->SetName(std::string(10000, 'W'));
    Page->OnPageActivate();
    QApplication::processEvents();
    const QScreen* screen = Page->screen();
    // Each results frame may be at most a third of the screen width, but never less than 300
    // pixels. On a 1920-pixel screen the limit is 640.
    const int most = std::max(300, screen->availableGeometry().width() / 3);
    for (TfRankMethodResultsFrame* frame :
         {static_cast<TfRankMethodResultsFrame*>(ZlvResults()),
          static_cast<TfRankMethodResultsFrame*>(
              test::child<TRankMethodResultsFrame>(Criteria(), "RankMethodResultsFrame"))})
        EXPECT_LE(frame->width(), most) << frame->objectName().toStdString();
    // The grid still holds all 10,000 characters; only the frame's width is bounded.
    EXPECT_EQ(test::child<TGridView>(ZlvResults(), "RGrid")->Data().Cells(1, 1),
              std::string(10000, 'W'));
    top->SetName(name);
}

TEST_F(RankPageTest, ClickingAWeightCellEditsAndCancelRestores)
{
    TRankMethod* m = RR.MethodWithMIdx(1);
    TTreeNode* node = Criteria()->NodeOfMethod(m);
    ASSERT_NE(node, nullptr);
    Tree()->scrollTo(Tree()->ItemModel()->IndexOf(node, 2));
    int seen = -1;
    bool p10 = true;
    // The callback answers the dialog that the click below opens. The checks after the click read
    // what the callback stored.
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TEditRankMethodDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        seen = test::child<QLineEdit>(dlg, "cValue")->text().toInt();
        QTest::mouseClick(test::child<QToolButton>(dlg, "P5"), Qt::LeftButton); // +5
        test::child<QToolButton>(dlg, "P25")->click();                          // +25: 70
        test::child<QToolButton>(dlg, "P25")->click();                          // 95
        p10 = test::child<QToolButton>(dlg, "P10")->isVisible();
        Shot(dlg, "rankings-editor");
        test::child<QPushButton>(dlg, "CancelBitBtn")->click();
    });
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, CellCentre(node, 2));
    // Method 1 has weight 40 from TenWeights. The presses take it to 45, 70 and 95, and at 95 P10
    // hides because 105 would pass 100. Cancel leaves 40.
    EXPECT_EQ(seen, 40);
    EXPECT_FALSE(p10);
    EXPECT_EQ(m->GetWeight(), 40);
}

// Digits typed into the weight stay as typed while the field has the focus; leaving it keeps the
// value within 0 to 100. A weight of 0 leaves the focused field empty.
TEST_F(RankPageTest, TypedWeightStaysWhileFocusedAndIsLimitedOnLeaving)
{
    // For example, 150 typed over 0 reads "150" while focused, "100" after Tab, and stores 100.
    // Values in range such as 75 pass through unchanged.
    const struct
    {
        int Weight;
        const char* AtFocus;
        const char* Typed;
        const char* Focused;
        const char* Left;
        int Stored;
    } cases[] = {{0, "", "150", "150", "100", 100},
                 {40, "40", "999", "999", "100", 100},
                 {40, "40", "75", "75", "75", 75},
                 {25, "25", "7", "7", "7", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        TRankMethod* m = RR.MethodWithMIdx(1);
        m->SetWeight(c.Weight);
        TTreeNode* node = Criteria()->NodeOfMethod(m);
        ASSERT_NE(node, nullptr);
        Tree()->scrollTo(Tree()->ItemModel()->IndexOf(node, rtcWeight));
        QString atFocus, focused, left;
        test::whenModalOpens([&](QWidget* w) {
            auto* value = test::child<QLineEdit>(w, "cValue");
            // The field's text is read only once it has focus, because a weight of 0 shows as
            // empty only while focused.
            ASSERT_TRUE(test::waitUntil([value] { return value->hasFocus(); }));
            atFocus = value->text();
            // Selecting all first makes the typed digits replace the shown value instead of adding
            // to it.
            value->selectAll();
            QTest::keyClicks(value, c.Typed);
            focused = value->text();
            QTest::keyClick(value, Qt::Key_Tab);
            left = value->text();
            test::child<QPushButton>(w, "OkBitBtn")->click();
        });
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, CellCentre(node, rtcWeight));
        EXPECT_EQ(atFocus.toStdString(), c.AtFocus);
        EXPECT_EQ(focused.toStdString(), c.Focused);
        EXPECT_EQ(left.toStdString(), c.Left);
        EXPECT_EQ(m->GetWeight(), c.Stored);
    }
}

// Composing a ranking at the default window size: the weight column stays where the user
// clicked, while the ranking and the method's results fill the panels beside the tree, and
// every header reads whole. Down keeps the focused row whole in view.
TEST_F(RankPageTest, TheTreeColumnsStayPutWhileARankingIsComposed)
{
    // With every weight back at 0, each edit starts from an empty field. The smaller page size
    // makes room tighter for the columns.
    RR.SetAllWeights(0);
    Page->resize(1024, 700);
    Page->OnPageActivate();
    QApplication::processEvents();
    TTreeView* tree = Tree();
    QHeaderView* header = tree->header();
    const int weightX = header->sectionViewportPosition(rtcWeight);
    // Each header section must be at least as wide as its caption's text, so no header is cut.
    auto headersWhole = [&] {
        for (int c = 0; c < RankTreeColCount; ++c)
            EXPECT_GE(header->sectionSize(c),
                      header->fontMetrics().horizontalAdvance(RankTreeHeaders[c]))
                << RankTreeHeaders[c];
    };
    headersWhole();
    for (const int idx : {1, 4}) {
        TTreeNode* node = Criteria()->NodeOfMethod(RR.MethodWithMIdx(idx));
        ASSERT_NE(node, nullptr);
        tree->scrollTo(tree->ItemModel()->IndexOf(node, rtcWeight));
        bool edited = false;
        test::whenModalOpens([&](QWidget* w) {
            auto* dlg = qobject_cast<TEditRankMethodDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            // The weight 0 leaves the focused field empty: the digits typed are the value.
            auto* value = test::child<QLineEdit>(dlg, "cValue");
            EXPECT_EQ(value->text(), "");
            QTest::keyClicks(value, "50");
            QTest::keyClick(value, Qt::Key_Return);
            edited = true;
        });
        // Return in the value field closes the editor with the typed 50. The ranking is then
        // recomposed, and the weight column must stay at the x position it had before.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CellCentre(node, rtcWeight));
        QApplication::processEvents();
        ASSERT_TRUE(edited) << idx;
        EXPECT_EQ(RR.MethodWithMIdx(idx)->GetWeight(), 50) << idx;
        EXPECT_EQ(header->sectionViewportPosition(rtcWeight), weightX) << idx;
        headersWhole();
    }
    EXPECT_GT(RR.ZlvRanking()->Count(), 100);
    Shot(Page.get(), "rankings-composed");

    tree->setFocus();
    // The focus starts on the first top-level node. Each of 40 Down presses must leave the current
    // row's rectangle inside the viewport.
    tree->SetFocusedNode(tree->Tree().Root(0));
    QApplication::processEvents();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(tree, Qt::Key_Down);
        QApplication::processEvents();
        const QRect row = tree->visualRect(tree->currentIndex());
        EXPECT_TRUE(tree->viewport()->rect().contains(row)) << "Down " << i + 1;
    }
}

TEST_F(RankPageTest, WeightHeaderClearsEveryWeight)
{
    // The weight header opens the editor on all methods as one group, where Cancel is disabled. V0
    // then OK sets every weight to 0, so the sum and the ranking are both empty.
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TEditRankMethodDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(test::child<QLabel>(dlg, "TitleLabel")->text(), "All Rank Methods");
        EXPECT_FALSE(test::child<QPushButton>(dlg, "CancelBitBtn")->isEnabled());
        test::child<QToolButton>(dlg, "V0")->click();
        test::child<QPushButton>(dlg, "OkBitBtn")->click();
    });
    QHeaderView* h = Tree()->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    EXPECT_EQ(RR.SumOfWeights(), 0);
    EXPECT_EQ(RR.ZlvRanking()->Count(), 0);
}

// What the rank-method editor showed when it opened from one place.
struct TEditorSeen
{
    // Set only when the callback ran, so a click that opened no editor leaves it false.
    bool Opened = false;
    std::string Title;
    // The current tab's index, compared with the edit types, since tab i is the page of type i.
    int Page = -1;
    // Whether each of the three tabs is shown, indexed by edit type.
    std::array<bool, 3> Tabs{};
    bool TabsFit = false;
};

// Answers the next opening of the editor with OK and records what it showed.
void RecordEditor(TEditorSeen& seen, const std::string& shot = "")
{
    // The lambda keeps `seen` by reference, so the caller's object must outlive the editor's
    // opening. The screenshot name is copied.
    seen = {};
    test::whenModalOpens([&seen, shot](QWidget* w) {
        auto* dlg = qobject_cast<TEditRankMethodDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTabBar* tabs = test::child<QTabBar>(dlg, "PageControl");
        seen.Opened = true;
        seen.Title = test::child<QLabel>(dlg, "TitleLabel")->text().toStdString();
        seen.Page = tabs->currentIndex();
        // Every shown tab lies inside the tab bar and no scroll arrow is needed.
        seen.TabsFit = true;
        for (int i = 0; i < 3; ++i) {
            seen.Tabs[static_cast<size_t>(i)] = tabs->isTabVisible(i);
            if (tabs->isTabVisible(i))
                seen.TabsFit = seen.TabsFit && !tabs->tabRect(i).isEmpty() &&
                               tabs->rect().contains(tabs->tabRect(i));
        }
        // A visible tool button inside the tab bar is a scroll arrow, meaning some tab did not
        // fit.
        for (QToolButton* arrow : tabs->findChildren<QToolButton*>())
            seen.TabsFit = seen.TabsFit && !arrow->isVisible();
        if (!shot.empty())
            test::saveScreenshot(dlg, shot);
        test::child<QPushButton>(dlg, "OkBitBtn")->click();
    });
}

TEST_F(RankPageTest, EditorShowsThePagesOfTheMethodFromEveryPlace)
{
    // A selected method without cap and limit, one with the cap.
    TRankMethod* plain = nullptr;
    // Scans the ten weighted methods for the first without cap or poll limit, and the first with a
    // cap.
    TRankMethod* capped = nullptr;
    for (const auto& [idx, w] : TenWeights) {
        TRankMethod* m = RR.MethodWithMIdx(idx);
        if (!m->UsesMovLimit() && !m->UsesPollLimit() && !plain)
            plain = m;
        if (m->UsesMovLimit() && !capped)
            capped = m;
    }
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(capped, nullptr);
    TTreeView* tree = Tree();
    const auto clickTree = [&](TRankMethod* m, int col) {
        TTreeNode* node = Criteria()->NodeOfMethod(m);
        ASSERT_NE(node, nullptr);
        tree->scrollTo(tree->ItemModel()->IndexOf(node, col));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CellCentre(node, col));
    };
    TEditorSeen seen;
    // Before each check of the capped method, the editor opens on the plain one, which shows only
    // the weight tab. The capped method's tabs must therefore be set again each time the editor
    // opens.
    const auto openPlain = [&] {
        Page->ShowView(0);
        QApplication::processEvents();
        RecordEditor(seen);
        clickTree(plain, 2);
        ASSERT_TRUE(seen.Opened);
        EXPECT_EQ(seen.Tabs, (std::array<bool, 3>{true, false, false}));
    };
    // The MoV tab must show for the capped method. The poll tab shows only if the method uses the
    // poll limit, and all shown tabs must fit.
    const auto expectCapped = [&](const std::string& where, int page) {
        ASSERT_TRUE(seen.Opened) << where;
        EXPECT_EQ(seen.Title, capped->Name()) << where;
        EXPECT_EQ(seen.Page, page) << where;
        EXPECT_TRUE(seen.Tabs[trmMov]) << where << ": the \"Margin of Victory\" page";
        EXPECT_EQ(seen.Tabs[TrmPollLimit], capped->UsesPollLimit()) << where;
        EXPECT_TRUE(seen.TabsFit) << where;
    };

    // The tree's Weight and MoV cells.
    openPlain();
    RecordEditor(seen);
    clickTree(capped, 2);
    expectCapped("tree weight", trmWeight);
    openPlain();
    RecordEditor(seen, "rankings-editor-mov");
    clickTree(capped, 3);
    expectCapped("tree MoV", trmMov);

    // The rankings grid: a double-click on the method's column.
    openPlain();
    int selected = -1;
    // Finds the capped method's place among the selected methods, which both the grid scroll and
    // the graph bar need.
    for (int i = 0; i < RR.NumberOfSelectedMethods(); ++i)
        if (RR.GetSelectedMethod(i) == capped)
            selected = i;
    ASSERT_GE(selected, 0);
    DoubleClickMethodOnRankingGrid(capped, selected, [&seen] { RecordEditor(seen); });
    // A failed assertion inside the helper returns only from the helper, so the test checks for it
    // here and stops.
    ASSERT_FALSE(HasFatalFailure());
    expectCapped("grid", trmWeight);

    // The graph: a click on the method's bar.
    openPlain();
    ClickMethodOnRankingGraph(selected, [&seen] { RecordEditor(seen); });
    ASSERT_FALSE(HasFatalFailure());
    expectCapped("graph", trmWeight);

    // The "Poll" header: every method as one group, all three pages beside each other.
    Page->ShowView(0);
    QApplication::processEvents();
    RecordEditor(seen, "rankings-editor-group");
    QHeaderView* h = tree->header();
    // The header of column 4 opens the group editor on its poll limit page, with all three tabs
    // shown.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(4) + 5, h->height() / 2));
    ASSERT_TRUE(seen.Opened);
    EXPECT_EQ(seen.Title, "All Rank Methods");
    EXPECT_EQ(seen.Page, TrmPollLimit);
    EXPECT_EQ(seen.Tabs, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(seen.TabsFit) << "no tab behind scroll arrows";
}

// The editor opened from the tree takes the method's event for its edit and lets it go; the
// editors opened from the grid and the graph leave it to whoever holds it.
TEST_F(RankPageTest, TheMethodEventReachesItsHolderFromTheGridAndTheGraph)
{
    TRankMethod* capped = nullptr;
    int selected = -1;
    // Takes the first selected method with a cap, and its index among the selected methods.
    for (int i = 0; i < RR.NumberOfSelectedMethods() && capped == nullptr; ++i)
        if (RR.GetSelectedMethod(i)->UsesMovLimit()) {
            capped = RR.GetSelectedMethod(i);
            selected = i;
        }
    ASSERT_NE(capped, nullptr);
    // Answers the next editor: `button`, then OK.
    const auto answer = [](const char* button) {
        test::whenModalOpens([button](QWidget* w) {
            auto* dlg = qobject_cast<TEditRankMethodDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            test::child<QToolButton>(dlg, button)->click();
            test::child<QPushButton>(dlg, "OkBitBtn")->click();
        });
    };

    // The tree's MoV cell: the criteria frame holds the event while its editor runs.
    TTreeNode* node = Criteria()->NodeOfMethod(capped);
    ASSERT_NE(node, nullptr);
    Tree()->scrollTo(Tree()->ItemModel()->IndexOf(node, 3));
    const int mov = capped->MovLimit();
    answer("P1");
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, CellCentre(node, 3));
    EXPECT_EQ(capped->MovLimit(), mov + 1);
    // The criteria frame took the method's event while its editor ran and released it afterwards,
    // leaving no holder.
    EXPECT_EQ(capped->OnRankMethodEventHolder(), nullptr);

    std::vector<TRMEvent> events;
    // Registered with `&events` as holder. The grid and graph editors must keep this handler and
    // raise their weight events through it.
    capped->SetOnRankMethodEvent([&events](TRankMethod*, TRMEvent e) { events.push_back(e); },
                                 &events);
    const int weight = capped->GetWeight();

    // The rankings grid: a double click on the method's column.
    DoubleClickMethodOnRankingGrid(capped, selected, [&answer] { answer("P5"); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(capped->GetWeight(), weight + 5);
    EXPECT_EQ(events, std::vector<TRMEvent>{reWeight});

    // The graph: a click on the method's bar.
    ClickMethodOnRankingGraph(selected, [&answer] { answer("M1"); });
    ASSERT_FALSE(HasFatalFailure());
    // P5 then M1 leaves the weight 4 above where it started. Each edit raised one weight event,
    // and the holder is unchanged.
    EXPECT_EQ(capped->GetWeight(), weight + 4);
    EXPECT_EQ(events, (std::vector<TRMEvent>{reWeight, reWeight}));
    EXPECT_EQ(capped->OnRankMethodEventHolder(), &events);
    capped->ReleaseOnRankMethodEvent(&events);
}

TEST_F(RankPageTest, RankingGridScrollsAndMarksTeams)
{
    ViewButton(1)->click();
    QApplication::processEvents();
    TfZlvRankingGridFrame* g = RankingGrid();
    TGridView* rankings = test::child<TGridView>(g, "FGrid");
    TGridView* stats = test::child<TGridView>(g, "StatGrid");
    EXPECT_EQ(Control<QStackedWidget>("RRPageControl")->currentIndex(), 1);
    EXPECT_FALSE(Control<QToolButton>("ClearWeightsButton")->isEnabled());
    // Four method columns show at a time, so the statistics cell (1,4) reports "1 - 4" of the ten
    // selected methods.
    EXPECT_EQ(g->Model().MethodColumns(), 4);
    // The program's proportional scroll bar, used as a plain one: its right arrow moves the
    // method columns by one.
    auto* bar = test::child<kpl::TPropScrollbar>(g, "ResultsScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(stats->Data().Cells(1, 4), "1 - 4");
    // A click near the bar's right end hits its right arrow and shifts the range by one.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    EXPECT_EQ(stats->Data().Cells(1, 4), "2 - 5");
    Shot(Page.get(), "rankings-grid");
    // A value of 6 shows methods 7 to 10, the last four of the ten.
    bar->setValue(6);
    EXPECT_EQ(stats->Data().Cells(1, 4), "7 - 10");
    EXPECT_EQ(rankings->Data().Cells(4, 0).substr(0, 1), "[");
    // Ctrl+click marks a team.
    TTeam* first = g->Model().Team(1);
    const QRect r = rankings->visualRect(rankings->model()->index(0, 1));
    QTest::mouseClick(rankings->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    EXPECT_TRUE(first->Selected());
    // Clears the mark so the shared team is left as it was.
    first->SetSelected(false);
}

TEST_F(RankPageTest, AGoingPageLetsGoOfTheTrackedTeamOnlyWhenOneOfItsViewsHoldsIt)
{
    // Showing views 2, 1 and 0 in turn makes each one hold the tracked team's view listener when
    // it is shown.
    TrackTeam->SetEnabled(true);
    const std::array<QWidget*, 3> views = {Criteria(), RankingGrid(), RankingGraph()};
    for (int v = 2; v >= 0; --v) {
        ViewButton(v)->click();
        QApplication::processEvents();
        EXPECT_TRUE(TrackTeam->HoldsViewListener(views[static_cast<std::size_t>(v)])) << v;
    }
    int otherCalls = 0;
    const int other = 0;
    // `&other` takes the slot over from the page's view before the page goes. Destroying the page
    // must leave it in place, and it must still be called once on SetTeam.
    TrackTeam->SetOnTrackTeamChange([&otherCalls](bool, TTeam*) { ++otherCalls; }, &other);
    Page->FormsOnDestroyEvent(PageHost->Window());
    Page.reset();
    ASSERT_TRUE(TrackTeam->HoldsViewListener(&other));
    TrackTeam->SetTeam(test::TeamNamed(*FBS, "Alabama"));
    EXPECT_EQ(otherCalls, 1);

    // A view of the page holding the slot empties it when the page goes.
    MakePage();
    // The new page's view takes the slot again, and destroying that page empties it.
    ASSERT_FALSE(TrackTeam->HoldsViewListener(&other));
    ASSERT_TRUE(TrackTeam->HasViewListener());
    Page->FormsOnDestroyEvent(PageHost->Window());
    Page.reset();
    EXPECT_FALSE(TrackTeam->HasViewListener());
    // TearDown needs a page to destroy, so one is made again.
    MakePage(); // for TearDown
}

// A season going away empties the rankings grid, the graph's team list and its chosen teams;
// the method tree keeps its nodes until the next season comes in.
TEST_F(RankPageTest, ASeasonGoingAwayEmptiesTheGridAndTheGraph)
{
    ViewButton(1)->click();
    QApplication::processEvents();
    TGridView* rankings = test::child<TGridView>(RankingGrid(), "FGrid");
    ASSERT_GT(rankings->Data().RowCount(), 100);
    ASSERT_NE(rankings->Data().Objects(1, 1), nullptr);
    ViewButton(2)->click();
    QApplication::processEvents();
    kpl::TkplListBox* list = test::child<kpl::TkplListBox>(RankingGraph(), "TeamListBox");
    ASSERT_GT(list->count(), 100);
    // Clicking the first team chooses it on the graph, so the check below can see the chosen teams
    // emptied.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    ASSERT_FALSE(RankingGraph()->Teams().empty());
    TTreeNode* node = Criteria()->NodeOfMethod(RR.MethodWithMIdx(0));
    ASSERT_NE(node, nullptr);

    // After the season goes away, the grid keeps its header row and one empty row, and the graph's
    // list and chosen teams are empty. The tree node for method 0 is the same object as before.
    Page->OnSeasonGoingAway(*FBS);
    // The header and one empty row.
    EXPECT_EQ(rankings->Data().RowCount(), 2);
    EXPECT_EQ(rankings->Data().Objects(1, 1), nullptr);
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(RankingGraph()->Teams().empty());
    EXPECT_EQ(Criteria()->NodeOfMethod(RR.MethodWithMIdx(0)), node);
}

TEST_F(RankPageTest, GraphFollowsTheChosenTeams)
{
    ViewButton(2)->click();
    QApplication::processEvents();
    TZlvRankingGraphFrame* g = RankingGraph();
    kpl::TkplListBox* list = test::child<kpl::TkplListBox>(g, "TeamListBox");
    TGraphView* graph = test::child<TGraphView>(g, "FGraph");
    ASSERT_GT(list->count(), 100);
    // Three teams are selected directly, then a Ctrl+click on the third goes through the list's
    // own click handling. At least two teams must end up chosen.
    for (int i = 0; i < 3; ++i)
        list->item(i)->setSelected(true);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    QApplication::processEvents();
    EXPECT_EQ(graph->Graph().MainTitle, "Selected Ranking Methods");
    // The graph draws one subset per chosen team plus one more.
    EXPECT_EQ(graph->Graph().Subsets.size(), g->Teams().size() + 1);
    EXPECT_GE(g->Teams().size(), 2U);
    Shot(Page.get(), "rankings-graph");
    Control<QToolButton>("ClearTeamsButton")->click();
    EXPECT_TRUE(g->Teams().empty());
    EXPECT_EQ(graph->Graph().SubTitle, "No Teams Selected");
}

TEST_F(RankPageTest, GraphTeamListFramesTheChosenTeamsInTheirColour)
{
    // Each test runs with a fresh GU, replaced only for this scope.
    const kpl::TGlobalObject<TGuiUtilities>::TReplacement freshGU(GU);
    ViewButton(2)->click();
    QApplication::processEvents();
    kpl::TkplListBox* list = test::child<kpl::TkplListBox>(RankingGraph(), "TeamListBox");
    ASSERT_GT(list->count(), 2);
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 21);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    const auto* team = static_cast<const TTeam*>(list->Objects(0));
    const auto c = static_cast<kpl::TColor>(TTeamHelper::Color(team, tcPrimary));
    // The team's colour value holds red in its low byte, then green, then blue.
    const QColor primary(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    for (int row : {0, 1}) {
        const QRect r = list->visualItemRect(list->item(row));
        const bool framed = row == 0;
        // Tests points on the top edge, just under it, at the left and right edges, and on the
        // bottom edge. Only the chosen first row must be framed in the team's primary colour.
        for (const QPoint& p : {QPoint(r.left() + 40, r.top()), QPoint(r.left() + 40, r.top() + 1),
                                QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y()),
                                QPoint(r.left() + 40, r.bottom())})
            EXPECT_EQ(shot.pixelColor(p) == primary, framed) << row << " " << p.x() << "," << p.y();
    }
    Shot(RankingGraph(), "rankings-graph-list");
}

TEST_F(RankPageTest, SavedConfigurationIsSelectedAndReportsOnlyInTheMethodsView)
{
    // The save dialog is answered with "Week 5.2", which then becomes the chosen configuration.
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TSaveSettingsDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        test::child<QLineEdit>(dlg, "NameEdit")->setText("Week 5.2");
        test::child<QPushButton>(dlg, "OkBtn")->click();
    });
    Control<QToolButton>("SaveConfigBtn")->click();
    EXPECT_EQ(Control<QComboBox>("ConfigNameList")->currentText(), "Week 5.2");
    RR.MethodWithMIdx(0)->SetWeight(5);
    // With a configuration chosen, activation reloads the saved weights, so method 0 returns from
    // 5 to 60.
    Page->OnPageActivate(); // the saved weights come back
    EXPECT_EQ(RR.MethodWithMIdx(0)->GetWeight(), 60);
    QMenu* menu = Page->PageMenu();
    Page->ShowView(1);
    // Emitting aboutToShow runs the menu's update without opening it. The report actions are
    // enabled only in the methods view.
    emit menu->aboutToShow();
    EXPECT_FALSE(test::child<QAction>(menu, "miReport0")->isEnabled());
    Page->ShowView(0);
    emit menu->aboutToShow();
    EXPECT_TRUE(test::child<QAction>(menu, "miReport1")->isEnabled());
}

TEST_F(RankPageTest, RightClickOnAReportButtonPicksTheReportType)
{
    const kpl::TGlobalObject<TGuiUtilities>::TReplacement freshGU(GU);
    // ZlvDM is swapped for a fresh one for the test and put back at the end.
    auto savedDm = std::move(ZlvDM);
    ZlvDM = std::make_unique<TZlvDM>();
    for (const char* name : {"MethodReportButton", "ZlvReportButton"}) {
        // Each button starts from the text report type, so the CSV action starts unchecked and
        // triggering it must set rtCSV.
        Prefs->ReportType = rtText;
        QToolButton* b = Control<QToolButton>(name);
        // Emitting the signal directly opens the popup without a real right click. The popup is
        // then found as the active popup widget.
        emit b->customContextMenuRequested(QPoint(4, 4));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu->isVisible()) << name;
        ASSERT_EQ(menu->objectName().toStdString(), "ReportTypePopupMenu") << name;
        QAction* csv = menu->findChild<QAction*>("rtCSV");
        ASSERT_NE(csv, nullptr);
        EXPECT_FALSE(csv->isChecked());
        csv->trigger();
        menu->close();
        EXPECT_EQ(Prefs->ReportType, rtCSV) << name;
    }
    ZlvDM = std::move(savedDm);
}

} // namespace
