// The pages of the main window on the 2012 sample at the window's usual sizes: what each page
// shows without scrolling, and where the room of a larger window goes.

#include "shell/app/ZlvProgram.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplListBox.h"
#include "pages/AllPages.h"
#include "pages/games/GameAnalysisFrame.h"
#include "pages/games/GamePageFrame.h"
#include "pages/teams/TeamPageFrame.h"
#include "ranking/RankConf.h"
#include "ranking/RankMethodsLst.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GraphView.h"
#include "shell/views/GridView.h"
#include "support/QtPageHost.h"
#include "support/QtProgramStart.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numeric>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

class PageLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        InstallPageFrames();
        ASSERT_TRUE(test::copySampleSeason(hooks.folder())) << "the build makes the sample season";
        const TZlvStartOptions o =
            test::testStartOptions(test::testInstanceKey("layout", hooks.folderStr()));
        program =
            std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
        ASSERT_TRUE(program->Startup());
        form = program->MainForm();
        ASSERT_NE(form, nullptr);
        // Late in the season, with a few weighted methods, so that every grid is full.
        ASSERT_NE(RefDateDialog, nullptr);
        RefDateDialog->ChangeRefDate(kpl::EncodeDate(2012, 11, 24));
        for (int idx : {0, 3, 10})
            RR.MethodWithMIdx(idx)->SetWeight(50);
    }

    void TearDown() override
    {
        if (form != nullptr) {
            form->close();
            program->Shutdown();
        }
        program.reset();
        FreeCurrentSeason();
    }

    // Shows page I at the given window size; the page's scroll area.
    QScrollArea* show(int page, QSize size)
    {
        form->resize(size);
        test::PageTabs(form)->setCurrentIndex(page);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        auto* scroller = qobject_cast<QScrollArea*>(test::PageTabs(form)->widget(page));
        EXPECT_NE(scroller, nullptr);
        return scroller;
    }

    void screenshot(const char* name, QSize size)
    {
        test::saveScreenshot(form, std::string("layout-") + name + "-" +
                                       std::to_string(size.width()) + "x" +
                                       std::to_string(size.height()));
    }

    template <typename T> T* child(const char* name) const
    {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    test::TScopedRecordingHooks hooks;
    std::unique_ptr<TZlvProgram> program;
    TZLVMainForm* form = nullptr;
};

const QSize DefaultSize(1024, 768);
const QSize LargerSizes[] = {QSize(1280, 900), QSize(1600, 1000)};

struct TLayoutPageCase
{
    int Page;
    const char* Name;
};

const TLayoutPageCase Pages[] = {
    {0, "conferences"}, {1, "teams"}, {2, "games"}, {3, "polls"}, {4, "rankings"}};

TEST_F(PageLayoutTest, EveryPageFitsTheDefaultWindowWithoutScrolling)
{
    for (const TLayoutPageCase& c : Pages) {
        QScrollArea* scroller = show(c.Page, DefaultSize);
        ASSERT_NE(scroller, nullptr);
        screenshot(c.Name, DefaultSize);
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible()) << c.Name;
        EXPECT_FALSE(scroller->verticalScrollBar()->isVisible()) << c.Name;
        for (const QSize& s : LargerSizes) {
            show(c.Page, s);
            screenshot(c.Name, s);
        }
    }
}

TEST_F(PageLayoutTest, RankMethodTreeShowsEveryColumnAndTheTitlesLineUp)
{
    show(4, DefaultSize);
    auto* tree = child<QTreeView>("RMTree");
    ASSERT_NE(tree, nullptr);
    // No method has the focus yet: the empty method grid's columns still fill its panel.
    auto* emptyGrid = child<QWidget>("RankMethodResultsFrame")->findChild<QTableView*>("RGrid");
    ASSERT_NE(emptyGrid, nullptr);
    EXPECT_EQ(emptyGrid->horizontalHeader()->length(), emptyGrid->viewport()->width());
    // A method with the focus fills the method panel too.
    const QModelIndex method = tree->model()->index(0, 0, tree->model()->index(0, 0));
    ASSERT_TRUE(method.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(method).center());
    QApplication::processEvents();
    for (const QSize& size : {DefaultSize, LargerSizes[0], LargerSizes[1]}) {
        show(4, size);
        screenshot("rankings-method", size);
        EXPECT_FALSE(tree->horizontalScrollBar()->isVisible()) << size.width();
        EXPECT_LE(tree->header()->length(), tree->viewport()->width()) << size.width();
        // The description column takes what the others leave: at the default size room for
        // most names, in a larger window for the longest.
        EXPECT_GE(tree->header()->sectionSize(0), size.width() > 1024 ? 270 : 180) << size.width();

        QWidget* zlv = child<QWidget>("ZlvResultsFrame");
        QWidget* method = child<QWidget>("RankMethodResultsFrame");
        ASSERT_NE(zlv, nullptr);
        ASSERT_NE(method, nullptr);
        auto* zlvTitle = zlv->findChild<QLabel*>("MethodLabel");
        auto* methodTitle = method->findChild<QLabel*>("MethodLabel");
        ASSERT_NE(zlvTitle, nullptr);
        ASSERT_NE(methodTitle, nullptr);
        EXPECT_LT(zlvTitle->height(), 2 * zlvTitle->fontMetrics().height()) << "one line";
        QWidget* zlvGrid = zlv->findChild<QWidget*>("RGrid");
        QWidget* methodGrid = method->findChild<QWidget*>("RGrid");
        ASSERT_NE(zlvGrid, nullptr);
        ASSERT_NE(methodGrid, nullptr);
        EXPECT_EQ(zlvGrid->mapTo(form, QPoint(0, 0)).y(), methodGrid->mapTo(form, QPoint(0, 0)).y())
            << "both grids start on one line";
    }
}

} // namespace

namespace {

TEST_F(PageLayoutTest, PollTypeTabsShowAboveTheDatesAndTheGrid)
{
    show(3, DefaultSize);
    auto* tabs = child<QTabBar>("PollListTabControl");
    auto* dates = child<QWidget>("cRankDateList");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(dates, nullptr);
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_GE(tabs->count(), 2);
    EXPECT_GE(tabs->height(), tabs->fontMetrics().height());
    EXPECT_LE(tabs->mapTo(form, QPoint(0, tabs->height())).y(), dates->mapTo(form, QPoint()).y());
}

} // namespace

namespace {

TEST_F(PageLayoutTest, EveryLevelTabShowsWithoutScrollArrows)
{
    for (int page : {0, 1}) {
        show(page, DefaultSize);
        QTabBar* bar = nullptr;
        for (QTabBar* b : test::PageTabs(form)->widget(page)->findChildren<QTabBar*>())
            if (b->objectName() == "ConferenceTabControl")
                bar = b;
        ASSERT_NE(bar, nullptr) << page;
        ASSERT_GE(bar->count(), 5) << page;
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_LE(bar->tabRect(i).right(), bar->width()) << page << " tab " << i;
    }
}

} // namespace

namespace {

struct TViewCase
{
    int Page;
    const char* Button; // the view button's caption
    const char* Name;
};

const TViewCase Views[] = {{0, "Conf vs Conf", "conferences-confvsconf"},
                           {0, "Bowl Eligible", "conferences-bowl"},
                           {1, "SoS", "teams-sos"},
                           {1, "Graphs", "teams-graphs"},
                           {1, "History", "teams-history"},
                           {3, "Group", "polls-group"},
                           {4, "Rankings Grid", "rankings-grid"},
                           {4, "Graph", "rankings-graph"}};

TEST_F(PageLayoutTest, EveryViewFitsTheDefaultWindowWithoutScrolling)
{
    for (const TViewCase& c : Views) {
        QScrollArea* scroller = show(c.Page, DefaultSize);
        ASSERT_NE(scroller, nullptr);
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : scroller->findChildren<QAbstractButton*>())
            if (b->text() == c.Button && b->isVisible())
                button = b;
        ASSERT_NE(button, nullptr) << c.Name;
        button->click();
        for (const QSize& s : {DefaultSize, LargerSizes[0]}) {
            show(c.Page, s);
            screenshot(c.Name, s);
            EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible()) << c.Name << s.width();
            EXPECT_FALSE(scroller->verticalScrollBar()->isVisible()) << c.Name << s.width();
        }
    }
}

} // namespace

namespace {

TEST_F(PageLayoutTest, PollGraphChoicesShowWholeInBothViews)
{
    for (const char* view : {"Individual", "Group"}) {
        QScrollArea* scroller = show(3, DefaultSize);
        ASSERT_NE(scroller, nullptr);
        for (QAbstractButton* b : scroller->findChildren<QAbstractButton*>())
            if (b->text() == view)
                b->click();
        show(3, DefaultSize);
        const auto radios = scroller->findChildren<QRadioButton*>();
        ASSERT_EQ(radios.size(), 5);
        for (QRadioButton* r : radios)
            EXPECT_GE(r->width(), r->sizeHint().width()) << view << " " << r->text().toStdString();
    }
}

// ---- Graphs at the default size ----

// Every poll the season uses ranks the AP poll's teams on the AP poll's last dates, with points
// (the 2012 sample's AP poll has ranks only), so that the graphs of several polls are full.
void FillThePolls(TFBSeason& season)
{
    TPoll* ap = season.GetPollByType(ptAP);
    ASSERT_NE(ap, nullptr);
    std::vector<TRankedList*> lists;
    for (TRankedList* l : *ap)
        if (l->RankDate() <= season.RefDate())
            lists.push_back(l);
    ASSERT_GE(lists.size(), 4u);
    lists.erase(lists.begin(), lists.end() - 4);
    for (TRankedList* l : lists)
        for (int i = 0; TRankedTeam* rt = l->GetRankedTeam(i); ++i)
            rt->SetPoints(1500.0 - 60 * rt->Rank());
    int shift = 1;
    for (const TPollType type : season.PollsUsing) {
        if (type == ptAP)
            continue;
        TPoll* poll = season.GetPollByType(type);
        ASSERT_NE(poll, nullptr);
        for (const TRankedList* l : lists) {
            TRankedList* own = poll->AddRankedList(l->RankDate());
            for (int i = 0; const TRankedTeam* rt = l->GetRankedTeam(i); ++i) {
                // Each poll orders the teams a little differently.
                const int rank = (rt->Rank() + shift - 1) % 25 + 1;
                own->AddNew(rt->Team(), rank, (26.0 - rank) * 0.04 * shift);
            }
        }
        ++shift;
    }
}

// The texts of a graph as drawn: the chart's own (titles, axis labels) and the view's (point
// labels, texts along the plot, legend entries), in the view's coordinates.
std::vector<TGraphView::TDrawnText> GraphTexts(TGraphView* graph)
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    graph->grab();
    std::vector<TGraphView::TDrawnText> texts = graph->DrawnTexts();
    for (QGraphicsItem* item : graph->scene()->items())
        // The chart keeps an item reading "..." for each empty title, drawn nowhere.
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            text && text->isVisible() && !text->toPlainText().trimmed().isEmpty() &&
            text->toPlainText() != "...")
            texts.push_back({text->toPlainText(),
                             graph->mapFromScene(text->sceneBoundingRect()).boundingRect()});
    return texts;
}

// No drawn text overlaps another, is cut, or reaches outside the graph.
void ExpectTextsApartWholeAndInside(TGraphView* graph,
                                    const std::vector<TGraphView::TDrawnText>& texts,
                                    const std::string& name, bool legendWhole = true)
{
    const auto inLegend = [&](const QRectF& r) {
        for (const auto& entry : graph->LegendEntries())
            if (QRectF(entry.Rect).adjusted(-1, -1, 1, 1).contains(r))
                return true;
        return false;
    };
    const QRectF inside = QRectF(graph->rect()).adjusted(-1, -1, 1, 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string text = texts[i].Text.toStdString();
        EXPECT_TRUE(inside.contains(texts[i].Rect)) << name << ": " << text << " outside";
        const bool shortenedEntry = !legendWhole && inLegend(texts[i].Rect);
        EXPECT_FALSE(!shortenedEntry &&
                     (texts[i].Text.contains(QChar(0x2026)) || texts[i].Text.contains("...")))
            << name << ": " << text << " cut at " << texts[i].Rect.x() << "," << texts[i].Rect.y()
            << " " << texts[i].Rect.width() << "x" << texts[i].Rect.height();
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].Rect.adjusted(1, 1, -1, -1).intersects(texts[j].Rect))
                << name << ": " << text << " over " << texts[j].Text.toStdString();
    }
}

bool Shows(const std::vector<TGraphView::TDrawnText>& texts, const std::string& start)
{
    return std::any_of(texts.begin(), texts.end(), [&](const TGraphView::TDrawnText& t) {
        return t.Text.toStdString().rfind(start, 0) == 0;
    });
}

// The Polls page's grouped graph of five polls: every poll's label, the whole y axis, and no
// text over another.
TEST_F(PageLayoutTest, TheGroupedPollGraphShowsEveryPollAndItsScaleWhole)
{
    FillThePolls(*FBS);
    QScrollArea* scroller = show(3, DefaultSize);
    ASSERT_NE(scroller, nullptr);
    QTest::mouseClick(child<QAbstractButton>("GroupPollButton"), Qt::LeftButton);
    show(3, DefaultSize);
    auto* graph = child<TGraphView>("PollGraph");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->Graph().PointCount(), 5);
    const auto texts = GraphTexts(graph);
    // A narrow graph shortens its legend's long team names, so that the plot keeps its room.
    ExpectTextsApartWholeAndInside(graph, texts, "grouped polls", false);
    for (const std::string& poll : graph->Graph().PointLabels)
        EXPECT_TRUE(Shows(texts, poll)) << poll;
    EXPECT_TRUE(Shows(texts, "100"));
    // Each poll's points stand over its own label: the label nearest to a point is its poll's.
    const std::vector<std::string>& polls = graph->Graph().PointLabels;
    std::vector<double> labelX;
    for (const std::string& poll : polls)
        for (const auto& t : texts)
            if (t.Text.toStdString() == poll)
                labelX.push_back(t.Rect.center().x());
    ASSERT_EQ(labelX.size(), polls.size()) << "one label per poll";
    for (int s = 0; s < static_cast<int>(graph->Graph().Subsets.size()); ++s)
        for (int i = 0; i < static_cast<int>(polls.size()); ++i) {
            if (!graph->Graph().Value(s, i))
                continue;
            const double x = graph->PointPosition(s, i).x();
            const auto nearest =
                std::min_element(labelX.begin(), labelX.end(), [x](double a, double b) {
                    return std::abs(a - x) < std::abs(b - x);
                });
            EXPECT_EQ(nearest - labelX.begin(), i)
                << graph->Graph().Subsets[static_cast<std::size_t>(s)].Label << " in "
                << polls[static_cast<std::size_t>(i)] << " at " << x;
        }
    screenshot("grouped-poll-graph", DefaultSize);
}

// Framed by a window manager at the screen's size (1024 x 768 in the desktop tests), on the
// season's last date: the Polls page's graphs as the user reaches them.
class WmPollGraphTest : public PageLayoutTest
{
protected:
    void SetUp() override
    {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        PageLayoutTest::SetUp();
        RefDateDialog->ChangeRefDate(kpl::EncodeDate(2013, 1, 14));
        RefDateDialog->hide();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTabBar* tabs = test::PageTabs(form)->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        ASSERT_TRUE(test::waitUntil([this] { return form->findChild<TGraphView*>("PollGraph"); }))
            << "page " << test::PageTabs(form)->currentIndex();
        graph = child<TGraphView>("PollGraph");
        ASSERT_TRUE(test::waitUntil([this] { return graph->isVisible(); }));
    }

    // The graph's texts once the window manager's last resize and the redraw it asks for are
    // done.
    std::vector<TGraphView::TDrawnText> settledTexts()
    {
        QTest::qWait(300);
        GraphTexts(graph);
        QTest::qWait(100);
        return GraphTexts(graph);
    }

    TGraphView* graph = nullptr;
};

// A poll with a date added ("Add poll", then "Done") has 17 dates: the graph thins them to
// labels that stand whole.
TEST_F(WmPollGraphTest, ADateAddedToAPollThinsTheDatesToWholeLabels)
{
    test::whenModalOpens([](QWidget* dlg) {
        QTest::mouseClick(test::child<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QAbstractButton>("AddNewPoll"), Qt::LeftButton);
    ASSERT_EQ(graph->Graph().PointCount(), 17);
    const auto texts = settledTexts();
    test::saveScreenshot(form, "wm-poll-dates");
    ExpectTextsApartWholeAndInside(graph, texts, "poll dates", false);
    const std::vector<std::string>& dates = graph->Graph().PointLabels;
    const auto shown = std::count_if(dates.begin(), dates.end(),
                                     [&](const std::string& d) { return Shows(texts, d); });
    EXPECT_GE(shown, 6) << "dates thinned, not left out";
    EXPECT_TRUE(Shows(texts, dates.front()));
}

// The grouped graph of the five polls keeps a label for every poll: the legend does not take
// the plot's room (on a narrow graph it goes under the plot).
TEST_F(WmPollGraphTest, TheGroupedGraphKeepsEveryPollsLabelBesideItsLegend)
{
    FillThePolls(*FBS);
    QTest::mouseClick(child<QAbstractButton>("GroupPollButton"), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([this] { return graph->Graph().PointCount() == 5; }));
    const auto texts = settledTexts();
    test::saveScreenshot(form, "wm-grouped-polls");
    ExpectTextsApartWholeAndInside(graph, texts, "grouped polls", false);
    for (const std::string& poll : graph->Graph().PointLabels)
        EXPECT_TRUE(Shows(texts, poll)) << poll;
    EXPECT_GE(graph->chart()->plotArea().width(), graph->width() / 2) << "the plot's room";
}

// The Teams page's graphs of a team: labels thinned or upright instead of over each other,
// opponents' names inside the plot, and the legend's entries whole.
TEST_F(PageLayoutTest, TheTeamGraphsLabelsStayApartInsideTheChartWithTheLegendWhole)
{
    FillThePolls(*FBS);
    show(1, DefaultSize);
    auto* page = form->findChild<TTeamPageFrame*>();
    ASSERT_NE(page, nullptr);
    test::ShowLevelConference(test::LevelTabBar(page), test::ConferenceList(page), 11, "SEC");
    auto* list = child<kpl::TkplListBox>("TeamListBox");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i)
        if (auto* team = static_cast<TTeam*>(list->Objects(i)); team && team->Name() == "Alabama") {
            list->scrollToItem(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(i)).center());
        }
    QTest::mouseClick(test::child<QAbstractButton>(page, "GraphsButton"), Qt::LeftButton);
    show(1, DefaultSize);
    auto* sheets = test::child<QTabBar>(page, "GraphPageControl");
    auto* graph = test::child<TGraphView>(page, "FGraph");
    ASSERT_NE(graph, nullptr);
    for (const auto& [sheet, name] :
         {std::pair{0, "polls"}, std::pair{1, "records"}, std::pair{2, "points"}}) {
        QTest::mouseClick(sheets, Qt::LeftButton, {}, sheets->tabRect(sheet).center());
        show(1, DefaultSize);
        ASSERT_TRUE(test::waitUntil([&] { return graph->isVisible() && graph->width() > 400; }))
            << name << " at " << graph->width();
        const auto texts = GraphTexts(graph);
        ExpectTextsApartWholeAndInside(graph, texts, name);
        for (const TGraphSubset& s : graph->Graph().Subsets)
            EXPECT_TRUE(Shows(texts, s.Label)) << name << ": legend entry " << s.Label;
        // Labels are thinned, not all left out.
        std::size_t labels = 0;
        for (const TGraphSubset& s : graph->Graph().Subsets)
            for (const std::string& l : s.PointLabels)
                labels += !l.empty();
        std::size_t shown = 0;
        for (const auto& t : graph->DrawnTexts())
            for (const TGraphSubset& s : graph->Graph().Subsets)
                if (std::find(s.PointLabels.begin(), s.PointLabels.end(), t.Text.toStdString()) !=
                    s.PointLabels.end()) {
                    ++shown;
                    break;
                }
        EXPECT_GE(shown * 4, labels) << name << ": a quarter of the labels at least";
        if (sheet > 0) {
            const auto& lines = graph->AxisTextLines();
            EXPECT_GE(2 * std::count_if(lines.begin(), lines.end(), [](int l) { return l >= 0; }),
                      static_cast<long>(lines.size()))
                << name << ": half the opponents at least";
        }
        screenshot((std::string("team-graph-") + name).c_str(), DefaultSize);
    }
}

} // namespace

namespace {

struct TAnalysisCase
{
    const char* Conference;
    int Year, Month, Day;
    const char* Name;
};

// A week with one game, and the bowl week of a conference with many bowls and long bowl names.
const TAnalysisCase AnalysisCases[] = {{"SEC", 2012, 12, 1, "sec"},
                                       {"Big Ten", 2013, 1, 1, "bigten-bowls"}};

// The game analysis beside the game grid, with a configuration of the methods with the longest
// names, on the first game of the week.
TEST_F(PageLayoutTest, GamesPageWithTheGameAnalysisFitsTheDefaultWindow)
{
    std::vector<int> byLength(89);
    std::iota(byLength.begin(), byLength.end(), 0);
    std::stable_sort(byLength.begin(), byLength.end(), [](int a, int b) {
        return RR.MethodWithMIdx(a)->Name().size() > RR.MethodWithMIdx(b)->Name().size();
    });
    TRankConfData conf;
    for (int i = 0; i < 89; ++i)
        conf.Entries.push_back({i, 0, false, 0, 0});
    for (int i = 0; i < 8; ++i)
        conf.Entries[static_cast<std::size_t>(byLength[static_cast<std::size_t>(i)])].Weight =
            80 - 5 * i;
    fs::create_directories(hooks.folder() / "RankConf");
    test::writeFile(hooks.folder() / "RankConf" / "Long names.rcc", FormatRankConf(conf));

    for (const TAnalysisCase& c : AnalysisCases) {
        QScrollArea* scroller = show(2, DefaultSize);
        ASSERT_NE(scroller, nullptr);
        auto* page = form->findChild<TGamePageFrame*>();
        ASSERT_NE(page, nullptr);
        test::ShowLevelConference(test::LevelTabBar(page), test::ConferenceList(page), 11,
                                  c.Conference);
        test::child<TFBDatePickerFrame>(page, "gpDate")
            ->SetPickerDate(kpl::EncodeDate(c.Year, c.Month, c.Day));
        QCheckBox* box = test::child<QCheckBox>(page, "cDoGameAnalysis");
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
        auto* analysis = test::child<TGameAnalysisFrame>(page, "TGameAnalysisFrame");
        ASSERT_TRUE(analysis->isVisible()) << c.Name;
        auto* configs = test::child<QComboBox>(analysis, "ConfigNameList");
        configs->setCurrentIndex(configs->findText("Long names"));
        ASSERT_EQ(configs->currentText().toStdString(), "Long names");
        auto* games = test::child<TGridView>(page, "FGrid");
        const QRect cell = games->visualRect(games->model()->index(0, page->Model().ColOf(gcTeam)));
        QTest::mouseClick(games->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        ASSERT_EQ(analysis->Model().MethodRowCount(), 8) << c.Name;

        for (const QSize& s : {DefaultSize, LargerSizes[0]}) {
            show(2, s);
            screenshot((std::string("games-analysis-") + c.Name).c_str(), s);
            EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible()) << c.Name << s.width();
            EXPECT_FALSE(scroller->verticalScrollBar()->isVisible()) << c.Name << s.width();
            // The analysis shows whole beside the grid.
            const QWidget* grid = test::child<TGridView>(analysis, "FAnalysisGrid");
            EXPECT_LE(grid->mapTo(form, QPoint(grid->width(), 0)).x(), form->width())
                << c.Name << s.width();
            EXPECT_FALSE(
                test::child<QScrollArea>(analysis, "ScrollBox")->horizontalScrollBar()->isVisible())
                << c.Name << s.width();
            // Every column of the game grid keeps its width; the grid may scroll.
            for (int col = 0; col < games->Data().ColCount(); ++col)
                EXPECT_GE(games->columnWidth(col), games->Data().ColWidth(col))
                    << c.Name << s.width() << " column " << col;
        }
    }
}

} // namespace

namespace {

// Every rank-method name reads whole in the method tree and, for the focused method, in the
// title over its grid, also with the methods of the longest names focused.
TEST_F(PageLayoutTest, RankMethodNamesShowWholeWithAMethodFocused)
{
    show(4, DefaultSize);
    auto* tree = child<QTreeView>("RMTree");
    auto* title = child<QWidget>("RankMethodResultsFrame")->findChild<QLabel*>("MethodLabel");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(title, nullptr);
    QAbstractItemModel* m = tree->model();
    std::vector<QModelIndex> methods;
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            const QModelIndex i = m->index(r, 0, parent);
            if (m->rowCount(i) == 0)
                methods.push_back(i);
            else
                collect(i);
        }
    };
    collect({});
    ASSERT_EQ(methods.size(), 89u);
    auto text = [](const QModelIndex& i) { return i.data(Qt::DisplayRole).toString(); };
    // The two longest descriptions in the tree.
    std::stable_sort(methods.begin(), methods.end(),
                     [&](const QModelIndex& a, const QModelIndex& b) {
                         return text(a).size() > text(b).size();
                     });
    auto checkDescriptions = [&](const std::string& state) {
        for (const QModelIndex& i : methods) {
            const QRect cell = tree->visualRect(i).adjusted(3, 0, -3, 0);
            const QRect needed = QFontMetrics(i.data(Qt::FontRole).value<QFont>())
                                     .boundingRect(cell, Qt::TextWordWrap, text(i));
            EXPECT_LE(needed.width(), cell.width()) << state << ": " << text(i).toStdString();
            EXPECT_LE(needed.height(), cell.height()) << state << ": " << text(i).toStdString();
        }
    };
    for (std::size_t focus = 0; focus < 2; ++focus) {
        tree->scrollTo(methods[focus]);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(methods[focus]).center());
        show(4, DefaultSize);
        screenshot(("rankings-longest-" + std::to_string(focus)).c_str(), DefaultSize);
        const std::string name = text(methods[focus]).toStdString();
        EXPECT_FALSE(title->text().isEmpty()) << name;
        EXPECT_LE(title->heightForWidth(title->width()), title->height()) << name;
        checkDescriptions(name);
    }
    // A weight makes the description bold: its node makes room for that.
    for (int idx = 0; idx < 89; ++idx)
        if (RR.MethodWithMIdx(idx)->DisplayName() == text(methods[0]).toStdString())
            RR.MethodWithMIdx(idx)->SetWeight(40);
    show(4, DefaultSize);
    screenshot("rankings-longest-weighted", DefaultSize);
    checkDescriptions("weighted");
}

} // namespace
