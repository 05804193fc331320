// The whole program from start-up to exit on a copy of the 2012 sample: every page, every dialog
// a menu opens, the reference-date dialog, the Games page's calendar, score editor and game
// editor, in several orders, with the timers (timed notices, deferred deletes) left to fire
// between the steps; then File > Exit. Once at normal speed and once with the event loop stepped
// slowly while busy threads load the machine. Run under AddressSanitizer it finds a widget freed
// while Qt still uses it.

#include "shell/app/ZlvProgram.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplTimedMessage.h"
#include "pages/AllPages.h"
#include "pages/games/GameGridModel.h"
#include "pages/games/GamePageFrame.h"
#include "season/Season.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/SplashScreen.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GridView.h"
#include "support/QtPageHost.h"
#include "support/QtProgramStart.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"
#include "support/TestWebServer.h"
#include "support/UpdateFixtures.h"
#include <QLabel>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sched.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// How the event loop runs between and inside the steps.
struct TPace
{
    int SliceMs;     // the longest one processEvents() call
    int SleepMs;     // the pause after each slice
    int SettleMs;    // the time left to the timers after each step
    int PollMs;      // how often the dialog closer looks for a modal dialog
    int BusyThreads; // threads spinning beside the program
};

// Even the normal pace pauses a millisecond between slices, as an idle event loop waits,
// instead of spinning a processor for the whole test.
const TPace kNormal{20, 1, 60, 20, 0};
const TPace kSlow{2, 15, 150, 70, 2};

// Runs the event loop for `ms` in slices of the pace, deferred deletes included.
void Settle(const TPace& pace, int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, pace.SliceMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (pace.SleepMs > 0)
            QThread::msleep(static_cast<unsigned long>(pace.SleepMs));
    } while (clock.elapsed() < ms);
}

// While it lives, every modal dialog that opens (also one opened by another) is recorded and
// closed as a user does: by its Cancel or Close button every other time, otherwise by Escape.
// A dialog that neither closes is counted and closed by the test.
class TModalCloser
{
public:
    explicit TModalCloser(int pollMs)
    {
        FTimer.setInterval(pollMs);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
        FTimer.start();
    }

    std::vector<std::string> Seen; // class names, in the order they opened
    std::vector<std::string> Stuck;

private:
    void Tick()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (w != FCurrent) {
            FCurrent = w;
            FTries = 0;
            Seen.emplace_back(w->metaObject()->className());
        }
        ++FTries;
        if (FTries == 1 && (Seen.size() % 2) == 0)
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                const QString t = b->text().remove('&');
                if (b->isVisible() && b->isEnabled() && (t == "Cancel" || t == "Close")) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
        if (FTries <= 3) {
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
            return;
        }
        Stuck.emplace_back(w->metaObject()->className());
        w->close();
    }

    QTimer FTimer;
    QPointer<QWidget> FCurrent;
    int FTries = 0;
};

// Threads that keep cores busy while they live.
class TBusyThreads
{
public:
    explicit TBusyThreads(int count)
    {
        for (int i = 0; i < count; ++i)
            FThreads.emplace_back([this] {
                volatile unsigned long x = 0;
                while (!FStop.load(std::memory_order_relaxed))
                    x = x + 1;
            });
    }
    ~TBusyThreads()
    {
        FStop = true;
        for (std::thread& t : FThreads)
            t.join();
    }

private:
    std::atomic<bool> FStop{false};
    std::vector<std::thread> FThreads;
};

enum class TStepKind
{
    Tab,        // a click on the page's tab
    ViewMenu,   // View > page
    PageMenu,   // the page's own menu: opened, then each of its dialogs
    MainAction, // a dialog of the main window's menus, by its action's object name
    RefDate,    // the reference-date button, a day in its calendar, then Cancel or Escape
    Calendar,   // a click and a double click on a day of the Games page's calendar
    Scores,     // a double click on a score of the Games page: the score editor
    GameEditor, // a double click on a team of the Games page: the game editor
    Notice,     // a timed notice that closes itself during the next steps
    Menus,      // each menu of the menu bar opened and closed with Escape
};

struct TStep
{
    TStepKind Kind;
    int Page = -1;
    const char* Action = "";
};

std::string Describe(const TStep& s)
{
    switch (s.Kind) {
    case TStepKind::Tab:
        return "tab " + std::to_string(s.Page);
    case TStepKind::ViewMenu:
        return "View menu " + std::to_string(s.Page);
    case TStepKind::PageMenu:
        return "page menu " + std::to_string(s.Page);
    case TStepKind::MainAction:
        return s.Action;
    case TStepKind::RefDate:
        return "reference date";
    case TStepKind::Calendar:
        return "calendar";
    case TStepKind::Scores:
        return "score editor";
    case TStepKind::GameEditor:
        return "game editor";
    case TStepKind::Notice:
        return "timed notice";
    case TStepKind::Menus:
        return "menus";
    }
    return "?";
}

std::vector<TStep> AllSteps()
{
    std::vector<TStep> steps;
    for (int i = 0; i < 5; ++i) {
        steps.push_back({TStepKind::Tab, i});
        steps.push_back({TStepKind::PageMenu, i});
    }
    for (int i : {2, 4, 0})
        steps.push_back({TStepKind::ViewMenu, i});
    for (const char* a :
         {"Open1", "miSaveAs", "miDownload", "ReferenceDate1", "MemoryUsage1", "miFindTeam",
          "ConfigureTVInfo1", "EditTeamWeights1", "Preferences1", "ZLVHelp1", "About1"})
        steps.push_back({TStepKind::MainAction, -1, a});
    for (TStepKind k : {TStepKind::RefDate, TStepKind::Calendar, TStepKind::Scores,
                        TStepKind::GameEditor, TStepKind::Notice, TStepKind::Menus})
        steps.push_back({k});
    // Twice more, between the others: a notice open while dialogs come and go.
    steps.push_back({TStepKind::Notice});
    steps.push_back({TStepKind::RefDate});
    return steps;
}

// A page-menu entry that opens a dialog and changes nothing when the dialog is cancelled.
bool OpensADialog(const QAction* a)
{
    const QString t = a->text().remove('&');
    if (t.contains("Delete") || t.contains("Clear") || t.contains("Remove"))
        return false;
    return t.endsWith("...") || t == "Edit" || t == "Add";
}

enum class TOrder
{
    Forward,
    Backward,
    Shuffled1,
    Shuffled2,
};

std::vector<TStep> InOrder(TOrder order)
{
    std::vector<TStep> steps = AllSteps();
    switch (order) {
    case TOrder::Forward:
        break;
    case TOrder::Backward:
        std::reverse(steps.begin(), steps.end());
        break;
    case TOrder::Shuffled1:
    case TOrder::Shuffled2: {
        std::mt19937 rng(order == TOrder::Shuffled1 ? 1 : 2);
        std::shuffle(steps.begin(), steps.end(), rng);
        break;
    }
    }
    return steps;
}

struct TSmokeCase
{
    const char* Name;
    TOrder Order;
    const TPace* Pace;
};

void PrintTo(const TSmokeCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The program on a copy of the 2012 sample, with newer data on the test server (start-up shows
// its timed notice) and the clock after the season.
class SmokeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        InstallPageFrames();
        ASSERT_TRUE(test::copySampleSeason(hooks.folder())) << "the build makes the sample season";
        // After the season: every game may have its score edited.
        hooks->SetNow(kpl::EncodeDate(2013, 1, 15) + 0.5);
        // Newer data on the server: start-up shows its timed notice.
        server.Put("download/2012d.xml",
                   test::UpdateIndexXml("January 8, 2013", "Bowl results", "41282.5"));
        kpl::TIniFile ini((hooks.folder() / "zlv.ini").string());
        ini.WriteString("Program", "UpdateServer", server.Url());
        ini.WriteBool("pStartup", "DatasetCheck", true);
        key = test::testInstanceKey("smoke", hooks.folderStr());
    }

    void TearDown() override
    {
        program.reset();
        FreeCurrentSeason();
        test::destroyTopLevels([](QWidget* w) { return w->objectName() == "TimedMessageDlg"; });
    }

    fs::path season() const { return hooks.folder() / "Data" / "2012.fbd"; }

    TGamePageFrame* gamesPage(TZLVMainForm* form)
    {
        showTab(form, 2);
        return dynamic_cast<TGamePageFrame*>(form->PageFrame(2));
    }

    void showTab(TZLVMainForm* form, int i)
    {
        QTabBar* bar = test::PageTabs(form)->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        Settle(*pace, pace->SettleMs);
    }

    // Opens a menu as a click on the menu bar does and closes it with Escape.
    void openAndEscape(TZLVMainForm* form, QMenu* menu)
    {
        form->menuBar()->setActiveAction(menu->menuAction());
        Settle(*pace, pace->SettleMs);
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        Settle(*pace, pace->SettleMs);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // A game's cell in column `id`, clicked and then double-clicked.
    void doubleClickAGame(TGamePageFrame* page, int id)
    {
        // The SEC in the week of the first Saturday of November: games before the reference date.
        test::ShowLevelConference(test::LevelTabBar(page), test::ConferenceList(page), 11, "SEC");
        QTest::mouseClick(test::child<QToolButton>(test::child<TFBDatePickerFrame>(page, "gpDate"),
                                                   "SpeedButton4"),
                          Qt::LeftButton);
        Settle(*pace, pace->SettleMs);
        TGridView* g = test::child<TGridView>(page, "FGrid");
        ASSERT_GT(g->Data().RowCount(), g->Data().FixedRows());
        const int col = page->Model().ColOf(id);
        ASSERT_GE(col, 0);
        // The first game whose scores may be entered (a score cell opens the editor only there).
        int row = g->Data().FixedRows();
        TGame* game = nullptr;
        while (row + 1 < g->Data().RowCount() &&
               !page->Model().OpensScoreEntry(page->Model().ColOf(gcScore), row, game, true))
            ++row;
        const QRect r = g->visualRect(g->model()->index(row - g->Data().FixedRows(), col));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        Settle(*pace, pace->SettleMs);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    void clickADay(kpl::TkplCal* cal, bool twice)
    {
        const QPoint p = cal->CellRect(3, 3).center();
        QTest::mouseClick(cal, Qt::LeftButton, {}, p);
        if (twice) {
            Settle(*pace, pace->SettleMs);
            QTest::mouseDClick(cal, Qt::LeftButton, {}, p);
        }
    }

    void run(TZLVMainForm* form, const TStep& s)
    {
        switch (s.Kind) {
        case TStepKind::Tab:
            showTab(form, s.Page);
            break;
        case TStepKind::ViewMenu:
            test::ViewPageItem(form, s.Page)->trigger();
            break;
        case TStepKind::PageMenu: {
            showTab(form, s.Page);
            QMenu* menu = form->PageFrame(s.Page)->PageMenu();
            ASSERT_NE(menu, nullptr);
            openAndEscape(form, menu);
            std::vector<QAction*> actions;
            std::function<void(QMenu*)> collect = [&](QMenu* m) {
                emit m->aboutToShow(); // the entries' states as the menu sets them
                for (QAction* a : m->actions())
                    if (a->menu())
                        collect(a->menu());
                    else if (!a->isSeparator() && a->isEnabled() && OpensADialog(a))
                        actions.push_back(a);
            };
            collect(menu);
            for (QAction* a : actions) {
                opened.insert(a->text().remove('&').toStdString());
                a->trigger();
                Settle(*pace, pace->SettleMs);
            }
            break;
        }
        case TStepKind::MainAction: {
            auto* a = form->findChild<QAction*>(s.Action);
            ASSERT_NE(a, nullptr) << s.Action;
            a->trigger();
            if (a == test::child<QAction>(form, "ReferenceDate1")) { // modeless
                Settle(*pace, pace->SettleMs);
                ASSERT_NE(RefDateDialog, nullptr);
                EXPECT_TRUE(RefDateDialog->isVisible());
                QTest::keyClick(RefDateDialog, Qt::Key_Escape);
            }
            break;
        }
        case TStepKind::RefDate: {
            QTest::mouseClick(test::child<QToolButton>(form, "RefDateEditButton"), Qt::LeftButton);
            Settle(*pace, pace->SettleMs);
            ASSERT_NE(RefDateDialog, nullptr);
            EXPECT_TRUE(RefDateDialog->isVisible());
            clickADay(
                test::child<kpl::TkplCal>(
                    test::child<TFBDatePickerFrame>(RefDateDialog, "FBDatePickerFrame"), "kplCal"),
                false);
            Settle(*pace, pace->SettleMs);
            if (++refDateCloses % 2)
                QTest::mouseClick(test::child<QPushButton>(RefDateDialog, "CancelBtn"),
                                  Qt::LeftButton);
            else
                QTest::keyClick(RefDateDialog, Qt::Key_Escape);
            Settle(*pace, pace->SettleMs);
            EXPECT_FALSE(RefDateDialog->isVisible());
            break;
        }
        case TStepKind::Calendar: {
            TGamePageFrame* page = gamesPage(form);
            ASSERT_NE(page, nullptr);
            clickADay(test::child<kpl::TkplCal>(test::child<TFBDatePickerFrame>(page, "gpDate"),
                                                "kplCal"),
                      true);
            break;
        }
        case TStepKind::Scores: {
            TGamePageFrame* page = gamesPage(form);
            ASSERT_NE(page, nullptr);
            // Scores are entered up to the reference date: it goes to the last game first.
            QTest::mouseClick(test::child<QToolButton>(form, "RefDateEditButton"), Qt::LeftButton);
            Settle(*pace, pace->SettleMs);
            ASSERT_NE(RefDateDialog, nullptr);
            QTest::mouseClick(test::child<QToolButton>(RefDateDialog, "LastGameButton"),
                              Qt::LeftButton);
            QTest::mouseClick(test::child<QPushButton>(RefDateDialog, "OKBtn"), Qt::LeftButton);
            Settle(*pace, pace->SettleMs);
            doubleClickAGame(page, gcScore);
            break;
        }
        case TStepKind::GameEditor: {
            TGamePageFrame* page = gamesPage(form);
            ASSERT_NE(page, nullptr);
            doubleClickAGame(page, gcTeam);
            break;
        }
        case TStepKind::Notice:
            kpl::DisplayAMessage("Smoke", "A notice that goes by itself.", 4 * pace->SettleMs,
                                 false);
            break;
        case TStepKind::Menus:
            for (QMenu* m : form->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
                if (m->menuAction()->isVisible() && m->isEnabled())
                    openAndEscape(form, m);
            break;
        }
    }

    test::TScopedRecordingHooks hooks;
    test::TTestWebServer server;
    QString key;
    std::unique_ptr<TZlvProgram> program;
    const TPace* pace = &kNormal;
    std::set<std::string> opened; // the page-menu entries triggered
    int refDateCloses = 0;
};

class SmokeTest : public SmokeFixture, public ::testing::WithParamInterface<TSmokeCase>
{
};

// The start never waits in an event loop for the new-data check: it returns with the request
// under way, so no window (the splash, say) can be closed under it by the window system. The
// splash has gone, and the main window has let go of it.
TEST_F(SmokeFixture, TheStartNeverWaitsForTheNewDataCheck)
{
    int loopsDuringTheStart = 0;
    bool starting = true;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (starting && QThread::currentThread()->loopLevel() > 0)
            ++loopsDuringTheStart;
    });
    watcher.start();
    program = std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()),
                                            test::testStartOptions(key));
    ASSERT_TRUE(program->Startup());
    starting = false;
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(loopsDuringTheStart, 0) << "the start waited in an event loop";
    EXPECT_TRUE(form->NewDataCheckPending());
    EXPECT_TRUE(test::waitUntil([] { return uSplashScreen == nullptr; }, 5000));
    EXPECT_EQ(form->Splash(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(test::waitUntil([form] { return !form->NewDataCheckPending(); }, 10000));
}

TEST_P(SmokeTest, EveryPageAndDialogThenExit)
{
    const TSmokeCase& c = GetParam();
    pace = c.Pace;
    const TZlvStartOptions o = test::testStartOptions(key);
    TBusyThreads busy(pace->BusyThreads);
    program =
        std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
    ASSERT_TRUE(program->Startup());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(FBS && FBS->FileLoaded);

    const std::vector<TStep> steps = InOrder(c.Order);
    TModalCloser closer(pace->PollMs);
    std::vector<std::string> leftOpen;
    bool done = false;
    QTimer::singleShot(0, form, [&] {
        Settle(*pace, 300); // start-up's own timers first
        for (const TStep& s : steps) {
            SCOPED_TRACE(Describe(s));
            run(form, s);
            Settle(*pace, pace->SettleMs);
            if (QWidget* w = QApplication::activeModalWidget())
                leftOpen.push_back(Describe(s) + ": " + w->metaObject()->className());
        }
        Settle(*pace, 8 * pace->SettleMs); // the last notices close themselves
        done = true;
        test::child<QAction>(form, "Exit1")->trigger();
    });
    bool hung = false;
    QObject guard; // ends with the test: a later test's loop is not this one's
    QTimer::singleShot(50000, &guard, [&hung] {
        hung = true;
        QCoreApplication::exit(99);
    });
    const int rc = program->Run();
    EXPECT_FALSE(hung);
    EXPECT_TRUE(done);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(program->MainForm(), nullptr);
    EXPECT_EQ(FBS, nullptr);
    EXPECT_TRUE(leftOpen.empty()) << ::testing::PrintToString(leftOpen);
    EXPECT_TRUE(closer.Stuck.empty()) << ::testing::PrintToString(closer.Stuck);

    // Every dialog was there.
    const std::multiset<std::string> seen(closer.Seen.begin(), closer.Seen.end());
    for (const char* d :
         {"zlv::TDataDownloadDialog", "zlv::TMemoryDialog", "zlv::TTeamFindDialog",
          "zlv::TEditTVInfoDialog", "zlv::TEditConfTeamWeightsDialog",
          "zlv::TEditPreferencesDialog", "zlv::TAboutBox", "zlv::TEditGameScoresDialog",
          "zlv::TEditGameDialog", "zlv::TEditConferenceDialog", "zlv::TEditTeamDialog",
          "zlv::TVisibleGridColDialog"})
        EXPECT_GT(seen.count(d), 0u) << d << " in " << ::testing::PrintToString(closer.Seen);
    std::cerr << "[ smoke    ] " << c.Name << ": " << steps.size() << " steps, "
              << closer.Seen.size() << " dialogs: " << ::testing::PrintToString(closer.Seen)
              << "\n[ smoke    ] page-menu entries: " << ::testing::PrintToString(opened) << "\n";
}

INSTANTIATE_TEST_SUITE_P(Orders, SmokeTest,
                         ::testing::Values(TSmokeCase{"Forward", TOrder::Forward, &kNormal},
                                           TSmokeCase{"Backward", TOrder::Backward, &kNormal},
                                           TSmokeCase{"Shuffled1", TOrder::Shuffled1, &kNormal},
                                           TSmokeCase{"Shuffled2", TOrder::Shuffled2, &kNormal},
                                           TSmokeCase{"SlowForward", TOrder::Forward, &kSlow},
                                           TSmokeCase{"SlowShuffled", TOrder::Shuffled1, &kSlow}),
                         [](const ::testing::TestParamInfo<TSmokeCase>& info) {
                             return std::string(info.param.Name);
                         });

// On a real X server (the test skips elsewhere): the program started as a user starts it, its
// splash fading, its new-data notice up, then clicks and hovers delivered through the window
// system at set times while the main loop runs on its own, the whole process on one processor
// beside two busy threads, so that every timer fires late and in another order each run.

// While it lives, every thread of the process runs on the processor the caller runs on (threads
// started meanwhile inherit it).
class TOneProcessor
{
public:
    TOneProcessor()
    {
        FOk = sched_getaffinity(0, sizeof FSaved, &FSaved) == 0;
        if (!FOk)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(std::max(0, sched_getcpu()), &one);
        SetAll(one);
    }
    ~TOneProcessor()
    {
        if (FOk)
            SetAll(FSaved);
    }
    TOneProcessor(const TOneProcessor&) = delete;
    TOneProcessor& operator=(const TOneProcessor&) = delete;

private:
    static void SetAll(const cpu_set_t& set)
    {
        std::error_code ec;
        for (const auto& task : fs::directory_iterator("/proc/self/task", ec))
            sched_setaffinity(static_cast<pid_t>(std::stoi(task.path().filename().string())),
                              sizeof set, &set);
    }

    cpu_set_t FSaved;
    bool FOk = false;
};

// A click (or double click) as the window system delivers it: to the widget's window, at the
// widget's place in it, after the pointer moved there.
void WindowClick(QWidget* w, QPoint local, bool twice = false)
{
    QWidget* top = w->window();
    QWindow* window = top->windowHandle();
    if (!window || !w->isVisible())
        return;
    const QPoint p = w->mapTo(top, local);
    QTest::mouseMove(window, p);
    if (twice)
        QTest::mouseDClick(window, Qt::LeftButton, {}, p);
    else
        QTest::mouseClick(window, Qt::LeftButton, {}, p);
}

void WindowHover(QWidget* w)
{
    if (QWindow* window = w->window()->windowHandle(); window && w->isVisible())
        QTest::mouseMove(window, w->mapTo(w->window(), w->rect().center()));
}

enum class TXStep
{
    GamesTab,         // a click on the Games tab
    RefDateButton,    // a click on the reference-date button
    RefDateDay,       // a click on a day of the reference-date dialog's calendar
    RefDateOK,        // its OK button
    CalendarDay,      // a click on a day of the Games page's calendar
    CalendarDblClick, // a double click there
    Hover,            // the pointer rests on a button with a tool tip
    Notice,           // a timed notice that closes itself soon
    Exit,             // File > Exit
};

struct TXAt
{
    int AtMs; // after the start, as the main loop's timers count
    TXStep Step;
};

struct TXCase
{
    const char* Name;
    bool RefDateAtStart; // the preference that shows the reference-date dialog at start-up
    std::vector<TXAt> Steps;
};

void PrintTo(const TXCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SlowXcbSmokeTest : public SmokeFixture, public ::testing::WithParamInterface<TXCase>
{
protected:
    void act(TZLVMainForm* form, TXStep step)
    {
        // What the steps so far brought up.
        gamesShown = gamesShown || test::PageTabs(form)->currentIndex() == 2;
        refDateShown = refDateShown || (RefDateDialog && RefDateDialog->isVisible());
        auto* games = dynamic_cast<TGamePageFrame*>(form->PageFrame(2));
        kpl::TkplCal* gamesCal =
            games ? test::child<kpl::TkplCal>(test::child<TFBDatePickerFrame>(games, "gpDate"),
                                              "kplCal")
                  : nullptr;
        switch (step) {
        case TXStep::GamesTab: {
            QTabBar* bar = test::PageTabs(form)->tabBar();
            WindowClick(bar, bar->tabRect(2).center());
            break;
        }
        case TXStep::RefDateButton:
            WindowClick(test::child<QToolButton>(form, "RefDateEditButton"),
                        test::child<QToolButton>(form, "RefDateEditButton")->rect().center());
            break;
        case TXStep::RefDateDay:
            if (RefDateDialog) {
                kpl::TkplCal* cal = test::child<kpl::TkplCal>(
                    test::child<TFBDatePickerFrame>(RefDateDialog, "FBDatePickerFrame"), "kplCal");
                WindowClick(cal, cal->CellRect(3, 3).center());
            }
            break;
        case TXStep::RefDateOK:
            if (RefDateDialog) {
                auto* ok = test::child<QPushButton>(RefDateDialog, "OKBtn");
                WindowClick(ok, ok->rect().center());
            }
            break;
        case TXStep::CalendarDay:
        case TXStep::CalendarDblClick:
            if (gamesCal)
                WindowClick(gamesCal, gamesCal->CellRect(2, 3).center(),
                            step == TXStep::CalendarDblClick);
            break;
        case TXStep::Hover:
            WindowHover(test::child<QToolButton>(form, "TrackTeamButton"));
            break;
        case TXStep::Notice:
            kpl::DisplayAMessage("Smoke", "A notice that goes by itself.", 400, false);
            break;
        case TXStep::Exit:
            test::child<QAction>(form, "Exit1")->trigger();
            break;
        }
        ++acted;
    }

    int acted = 0;
    bool gamesShown = false;
    bool refDateShown = false;
};

TEST_P(SlowXcbSmokeTest, ClicksAndTimersThenExit)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "not on X11 (" << QGuiApplication::platformName().toStdString() << ")";
    const TXCase& c = GetParam();
    {
        kpl::TIniFile ini((hooks.folder() / "zlv.ini").string());
        ini.WriteBool("pStartup", "ShowRefDateDlg", c.RefDateAtStart);
    }
    TOneProcessor oneProcessor;
    TBusyThreads busy(2);
    program = std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()),
                                            test::testStartOptions(key));
    ASSERT_TRUE(program->Startup());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    TModalCloser closer(70);
    for (const TXAt& at : c.Steps)
        QTimer::singleShot(at.AtMs, form, [this, form, step = at.Step] { act(form, step); });
    bool hung = false;
    QObject guard;
    QTimer::singleShot(40000, &guard, [&hung] {
        hung = true;
        QCoreApplication::exit(99);
    });
    const int rc = program->Run();
    EXPECT_FALSE(hung);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(acted, static_cast<int>(c.Steps.size()));
    EXPECT_TRUE(gamesShown) << "the click on the Games tab reached it";
    EXPECT_TRUE(refDateShown) << "the reference-date dialog came up";
    EXPECT_EQ(program->MainForm(), nullptr);
    EXPECT_EQ(FBS, nullptr);
    EXPECT_TRUE(closer.Stuck.empty()) << ::testing::PrintToString(closer.Stuck);
}

using enum TXStep;
INSTANTIATE_TEST_SUITE_P(
    Scenarios, SlowXcbSmokeTest,
    ::testing::Values(
        // Games tab, then the reference-date button, a day in its calendar, a tool tip, OK.
        TXCase{"GamesTabThenRefDate",
               false,
               {{1200, GamesTab},
                {1800, RefDateButton},
                {2300, RefDateDay},
                {2600, Hover},
                {3600, RefDateOK},
                {4200, Exit}}},
        // Days of the Games page's calendar clicked while a tool tip and the dialog come.
        TXCase{"GamesCalendarDays",
               false,
               {{800, GamesTab},
                {1300, CalendarDay},
                {1500, CalendarDblClick},
                {1800, Hover},
                {2600, CalendarDay},
                {2700, RefDateButton},
                {2900, CalendarDblClick},
                {3400, RefDateDay},
                {3900, Exit}}},
        // Everything at once, during the fade and the start-up notice, the dialog up from the
        // start; the exit while a notice, the dialog and a tool tip are up.
        TXCase{"AllAtOnce",
               true,
               {{0, GamesTab},
                {30, RefDateButton},
                {60, CalendarDay},
                {90, Notice},
                {120, Hover},
                {150, CalendarDblClick},
                {180, RefDateDay},
                {900, Notice},
                {1000, Hover},
                {1900, Exit}}}),
    [](const ::testing::TestParamInfo<TXCase>& info) { return std::string(info.param.Name); });

} // namespace
