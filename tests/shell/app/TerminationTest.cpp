// SIGTERM through the program's own handler: at each start-up step, while the new-data check
// waits for a silent update server, during File > Download (the server stalls), while the
// season cannot be saved at exit, and while the splash window fades. Each ends the program
// cleanly: nothing waits on or asks, and the next start is the first one.

#include "shell/app/ZlvProgram.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "pages/AllPages.h"
#include "pages/polls/PollPageFrame.h"
#include "ranking/RankMethodsLst.h"
#include "season/FileIO.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/SingleInstance.h"
#include "shell/app/SplashScreen.h"
#include "shell/update/DataDownloadDialog.h"
#include "support/DiskFaults.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"
#include "support/TestWebServer.h"
#include "support/UpdateFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace zlv;
using zlv::test::TWebFault;

namespace {

const char* const kIndex = "/download/2012d.xml";

class TerminationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        InstallPageFrames();
        CatchTerminationSignals();
        ClearTerminationRequest();
        fs::create_directories(hooks.folder() / "Data");
        const fs::path sample = test::binaryDir() / "bin" / "Data" / "2012.fbd";
        ASSERT_TRUE(fs::exists(sample)) << "the build makes the sample season";
        fs::copy_file(sample, season());
        seasonBytes = test::readFile(season());
        server.Put("download/2012d.xml",
                   test::UpdateIndexXml("January 8, 2013", "Bowl results", "41282.5"));
        server.PutFile("download/2012.fbd", sample);
        kpl::TIniFile ini(iniPath().string());
        ini.WriteString("Program", "UpdateServer", server.Url());
        ini.WriteBool("pStartup", "DatasetCheck", true);
        ini.WriteBool("pStartup", "ShowSplashScreen", false);
        ini.WriteBool("pStartup", "UseAnimation", false);
        key = QString("PREVINST:term-%1").arg(QString::fromStdString(hooks.folderStr()));
        // The places a season is kept in when its own folder cannot take it.
        fs::create_directories(tempFolder());
        ::setenv("XDG_STATE_HOME", stateFolder().c_str(), 1);
        ::setenv("TMPDIR", tempFolder().c_str(), 1);
    }

    void TearDown() override
    {
        ::unsetenv("XDG_STATE_HOME");
        ::unsetenv("TMPDIR");
        std::error_code ec;
        fs::remove_all(tempFolder(), ec);
        program.reset();
        FreeCurrentSeason();
        ClearTerminationRequest();
    }

    fs::path season() const { return hooks.folder() / "Data" / "2012.fbd"; }
    fs::path iniPath() const { return hooks.folder() / "zlv.ini"; }
    fs::path stateFolder() const { return hooks.folder() / "state"; }
    // Outside the program folder: a fault under it leaves this one writable.
    fs::path tempFolder() const
    {
        return hooks.folder().parent_path() / ("tmp-" + hooks.folder().filename().string());
    }

    // The program as main() makes it: stopped by the signal flag, ended by the handler.
    void make(std::function<bool()> stopRequested = [] { return TerminationRequested(); })
    {
        TZlvStartOptions o;
        o.InstanceKey = key;
        o.Arguments = {"zlv", "2012"};
        o.InstallQtHooks = false;
        o.ActivateTimeoutMs = 300;
        o.StopRequested = std::move(stopRequested);
        program =
            std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
        EndOnTerminationSignals(*program);
    }

    // No other copy holds the program's lock: a new start would be the first.
    bool lockFree() const
    {
        TSingleInstance probe(key);
        return probe.TryBecomeFirst();
    }

    test::TScopedRecordingHooks hooks;
    // Raises SIGTERM once the server has a request (polled from the event loop); the timer ends
    // with `owner`.
    void raiseOnceTheServerHasARequest(QObject* owner)
    {
        auto* poll = new QTimer(owner);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            if (server.Requests().empty())
                return;
            poll->stop();
            std::raise(SIGTERM);
        });
        poll->start(10);
    }

    // Runs the program until it ends, which must be soon and as a close ends it (exit code 0).
    // A program that does not end is stopped after 20 s, so that the test fails, not hangs.
    void runUntilTheProgramEnds()
    {
        QObject guard;
        bool hung = false;
        QTimer::singleShot(20000, &guard, [&hung] {
            hung = true;
            QCoreApplication::exit(99);
        });
        QElapsedTimer clock;
        clock.start();
        const int rc = program->Run();
        EXPECT_FALSE(hung);
        EXPECT_EQ(rc, 0);
        EXPECT_LT(clock.elapsed(), 10000);
    }

    test::TTestWebServer server;
    std::string seasonBytes;
    QString key;
    std::unique_ptr<TZlvProgram> program;
};

class TerminationStepTest : public TerminationTest, public ::testing::WithParamInterface<int>
{
};

// The signal comes at the Nth look at the flag: 1 after the singletons, 2 after the
// single-instance test, 3 after the windows, 4 after the main window's start routine.
TEST_P(TerminationStepTest, ASignalAtAStartUpStepStopsTheStart)
{
    int asked = 0;
    const int at = GetParam();
    make([&asked, at] {
        if (++asked == at)
            std::raise(SIGTERM);
        return TerminationRequested();
    });
    EXPECT_FALSE(program->Startup());
    EXPECT_TRUE(program->StoppedDuringStartup());
    EXPECT_EQ(asked, at);
    EXPECT_EQ(program->MainForm(), nullptr);
    EXPECT_TRUE(test::readFile(season()) == seasonBytes);
    program.reset();
    EXPECT_TRUE(lockFree());
}

INSTANTIATE_TEST_SUITE_P(Steps, TerminationStepTest, ::testing::Values(1, 2, 3, 4));

// The new-data check after the start-up load waits for a server that never answers: the start
// does not wait with it, and a signal then ends the program at once as a close does.
TEST_F(TerminationTest, TheStartDoesNotWaitForTheServerAndASignalEndsTheCheck)
{
    server.SetFault("download/2012d.xml", {TWebFault::Stall, 200, {}, {}});
    make();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(program->Startup());
    EXPECT_LT(clock.elapsed(), 10000); // not the 30 s of the time-out
    ASSERT_NE(program->MainForm(), nullptr);
    EXPECT_TRUE(program->MainForm()->isVisible());
    EXPECT_TRUE(program->MainForm()->NewDataCheckPending());
    QObject guard; // ends with the test: the timer never fires in a later test
    raiseOnceTheServerHasARequest(&guard);
    runUntilTheProgramEnds();
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kIndex});
    EXPECT_TRUE(test::readFile(season()) == seasonBytes);
    EXPECT_TRUE(hooks->Messages.empty());
    program.reset();
    EXPECT_TRUE(lockFree());
}

// SIGTERM while the season cannot be saved at exit: nothing is asked, the reason goes to
// standard error, and the unsaved season is kept beside its file when the disk allows, else in
// the user's state folder, else in the temporary folder.
enum class TKeptIn
{
    Beside,
    StateFolder,
    TempFolder,
    Nowhere,
};

struct FailedExitSaveCase
{
    const char* name;
    std::function<std::unique_ptr<test::TScopedDiskFault>(const fs::path& season)> fail;
    std::string reason; // in what standard error says
    TKeptIn kept;
    // The signal comes while the save's question waits (a close asked it), not before the close.
    bool whileAsked = false;
};

// A question on screen when the signal comes: the program's handler ends it unanswered, as it
// rejects a modal dialog.
class TSignalWhileAsked : public test::TRecordingHooks
{
public:
    using TRecordingHooks::TRecordingHooks;
    int Question(const std::string& text, const std::string& caption, int flags) override
    {
        std::raise(SIGTERM);
        test::waitUntil([] { return FileIO->Unattended(); }, 5000);
        return TRecordingHooks::Question(text, caption, flags);
    }
};

class TerminationFailedSaveTest : public TerminationTest,
                                  public ::testing::WithParamInterface<FailedExitSaveCase>
{
};

TEST_P(TerminationFailedSaveTest, ASignalEndsTheProgramAndKeepsTheSeason)
{
    const FailedExitSaveCase& c = GetParam();
    make();
    ASSERT_TRUE(program->Startup());
    FBS->SetUploadNotes("changed before the signal");
    const auto fault = c.fail(season());
    const std::string onDisk = test::readFile(season());
    QObject guard;
    // While the close's question waits, the signal comes; the question then ends unanswered.
    TSignalWhileAsked asked(hooks.folderStr());
    kpl::TPlatformHooks* before = nullptr;
    if (c.whileAsked) {
        before = kpl::InstallHooks(&asked);
        TZLVMainForm* form = program->MainForm();
        QTimer::singleShot(0, form, [form] { form->close(); });
    } else {
        QTimer::singleShot(0, &guard, [] { std::raise(SIGTERM); });
    }
    testing::internal::CaptureStderr();
    runUntilTheProgramEnds();
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.whileAsked)
        kpl::InstallHooks(before);
    EXPECT_TRUE(hooks->Messages.empty()) << hooks->LastMessageText();
    // Only the question that was on screen when the signal came.
    ASSERT_EQ(asked.Messages.size(), c.whileAsked ? 1u : 0u) << asked.LastMessageText();
    if (c.whileAsked) {
        EXPECT_EQ(asked.Messages[0].Caption, FileReplacedCaption);
    }
    EXPECT_NE(said.find("The football data file " + season().string() +
                        " could not be saved: " + c.reason),
              std::string::npos)
        << said;
    EXPECT_TRUE(test::readFile(season()) == onDisk);
    const fs::path keptFolder[] = {season().parent_path(), stateFolder() / "zlv", tempFolder()};
    std::vector<fs::path> kept;
    std::error_code ec;
    for (const fs::path& folder : keptFolder)
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().filename().string().rfind("2012.unsaved-", 0) == 0)
                kept.push_back(e.path());
    ASSERT_EQ(kept.size(), c.kept == TKeptIn::Nowhere ? 0u : 1u) << said;
    if (c.kept != TKeptIn::Nowhere) {
        EXPECT_EQ(kept[0].parent_path(), keptFolder[static_cast<int>(c.kept)]);
        EXPECT_NE(said.find("The season was kept as " + kept[0].string()), std::string::npos)
            << said;
        // Kept elsewhere: why not beside the file.
        if (c.kept != TKeptIn::Beside) {
            EXPECT_NE(said.find("(its own folder could not take it: " + c.reason + ")."),
                      std::string::npos)
                << said;
        }
        TFBSeason saved;
        ASSERT_TRUE(saved.ReadData(kept[0].string()));
        EXPECT_EQ(saved.UploadNotes, "changed before the signal");
    } else {
        EXPECT_NE(said.find("The season could not be kept under another name either: "),
                  std::string::npos)
            << said;
    }
    program.reset();
    EXPECT_TRUE(lockFree());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TerminationFailedSaveTest,
    ::testing::Values(FailedExitSaveCase{"ReadOnlyFile",
                                         [](const fs::path& p) {
                                             return std::make_unique<test::TScopedDiskFault>(
                                                 test::TDiskFault::ReadOnlyFile, p);
                                         },
                                         "Permission denied", TKeptIn::Beside},
                      FailedExitSaveCase{"FullDisk",
                                         [](const fs::path& p) {
                                             return std::make_unique<test::TScopedDiskFault>(
                                                 test::TDiskFault::NoSpace, p.parent_path());
                                         },
                                         "No space left on device", TKeptIn::StateFolder},
                      FailedExitSaveCase{"ReadOnlyFileSystem",
                                         [](const fs::path& p) {
                                             return std::make_unique<test::TScopedDiskFault>(
                                                 test::TDiskFault::ReadOnlyFileSystem,
                                                 p.parent_path());
                                         },
                                         "Read-only file system", TKeptIn::StateFolder},
                      // The state folder on the same read-only disk: the temporary folder.
                      FailedExitSaveCase{"ReadOnlyFileSystemAndStateFolder",
                                         [](const fs::path& p) {
                                             return std::make_unique<test::TScopedDiskFault>(
                                                 test::TDiskFault::ReadOnlyFileSystem,
                                                 p.parent_path().parent_path());
                                         },
                                         "Read-only file system", TKeptIn::TempFolder},
                      FailedExitSaveCase{"ReadOnlyEverywhere",
                                         [](const fs::path&) {
                                             return std::make_unique<test::TScopedDiskFault>(
                                                 test::TDiskFault::ReadOnlyFileSystem, "/");
                                         },
                                         "Read-only file system", TKeptIn::Nowhere},
                      FailedExitSaveCase{"ChangedByAnotherProgram",
                                         [](const fs::path& p) {
                                             test::replaceByAnotherProgram(p);
                                             return std::unique_ptr<test::TScopedDiskFault>();
                                         },
                                         "another program changed the file", TKeptIn::Beside},
                      FailedExitSaveCase{"ChangedByAnotherProgramWhileAsked",
                                         [](const fs::path& p) {
                                             test::replaceByAnotherProgram(p);
                                             return std::unique_ptr<test::TScopedDiskFault>();
                                         },
                                         "another program changed the file", TKeptIn::Beside,
                                         true}),
    [](const auto& info) { return std::string(info.param.name); });

// A season kept at a failed exit save holds the unsaved work: its recovery copy goes, so that
// the next start offers one copy, not two.
TEST_F(TerminationTest, ASeasonKeptAtTheSignalTakesThePlaceOfItsRecoveryCopy)
{
    make();
    ASSERT_TRUE(program->Startup());
    TTeam* team = FBS->TeamList.GetTeam(0);
    ASSERT_NE(team, nullptr);
    team->SetColors(0, team->StoredColors(0) ^ 0xFFFFFF);
    const fs::path state = stateFolder() / "zlv";
    auto copiesIn = [](const fs::path& folder, const std::string& kind) {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().filename().string().find(kind) != std::string::npos)
                found.push_back(e.path());
        return found;
    };
    ASSERT_TRUE(test::waitUntil([&] { return !copiesIn(state, ".recovery-").empty(); },
                                TZLVMainForm::RecoveryDelayMs + 10000));
    const auto fault = std::make_unique<test::TScopedDiskFault>(
        test::TDiskFault::ReadOnlyFileSystem, season().parent_path());
    QObject guard;
    QTimer::singleShot(0, &guard, [] { std::raise(SIGTERM); });
    testing::internal::CaptureStderr();
    runUntilTheProgramEnds();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(copiesIn(state, "2012.unsaved-").size(), 1u) << said;
    EXPECT_TRUE(copiesIn(state, ".recovery-").empty()) << said;
    program.reset();
}

TEST_F(TerminationTest, ASignalDuringADownloadEndsTheProgramAsACloseDoes)
{
    make();
    ASSERT_TRUE(program->Startup());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(test::waitUntil([form] { return !form->NewDataCheckPending(); }, 10000));
    server.SetFault("download/2012d.xml", {TWebFault::Stall, 200, {}, {}});
    server.ClearRequests();

    std::string log;
    bool working = false;
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TDataDownloadDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // Once the request is on its way: the dialog is then working.
        auto* poll = new QTimer(dlg);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, &working, dlg] {
            if (server.Requests().empty())
                return;
            poll->stop();
            working = dlg->Working();
            std::raise(SIGTERM);
        });
        poll->start(10);
        // Waits for the server.
        QTest::mouseClick(test::child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
        log = test::child<QTextEdit>(dlg, "RichEdit")->toPlainText().toStdString();
        test::saveScreenshot(dlg, "Termination-download");
    });
    QTimer::singleShot(0, form, [form] {
        QTest::mouseClick(test::child<QToolButton>(form, "DownloadButton"), Qt::LeftButton);
    });
    runUntilTheProgramEnds();
    EXPECT_TRUE(working);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kIndex});
    EXPECT_NE(log.find("The request was stopped"), std::string::npos) << log;
    EXPECT_EQ(program->MainForm(), nullptr); // shut down
    // A normal close: the season reopened and saved as it was, the window's section written.
    EXPECT_TRUE(test::readFile(season()) == seasonBytes);
    kpl::TIniFile ini(iniPath().string());
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "2012");
    EXPECT_EQ(ini.ReadFloat("DataDownloadDialog", "2012", -1), -1); // no stamp
    program.reset();
    EXPECT_TRUE(lockFree());
}

TEST_F(TerminationTest, ASignalDuringTheOwnPollBuildEndsTheProgramAsACloseDoes)
{
    make();
    ASSERT_TRUE(program->Startup());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    Prefs->ZLVHowIndex = 1; // the rank methods as they are
    RR.SetAllWeights(1);    // every method: the build takes a while
    FBS->SetRefDate(kpl::EncodeDate(2013, 1, 20));
    test::PageTabs(form)->setCurrentIndex(3);
    auto* polls = dynamic_cast<TPollPageFrame*>(form->PageFrame(3));
    ASSERT_NE(polls, nullptr);
    const int weeks = 21; // Sundays from Sep 2 to Jan 6 and the last game day
    test::whenModalNamed("ZLVBuildProgress", [](QWidget*) { std::raise(SIGTERM); });
    QTimer::singleShot(0, form, [polls] {
        QTest::mouseClick(test::child<QToolButton>(polls, "BuildZlvButton"), Qt::LeftButton);
    });
    runUntilTheProgramEnds();
    EXPECT_EQ(program->MainForm(), nullptr); // shut down
    // The weeks built before the signal were saved with the season.
    TFBSeason saved;
    ASSERT_TRUE(saved.ReadData(season().string()));
    const TPoll* own = saved.GetPollByType(ptZLV);
    ASSERT_NE(own, nullptr);
    EXPECT_GE(own->Count(), 1);
    EXPECT_LT(own->Count(), weeks);
    RR.SetAllWeights(0);
    RR.Invalidate();
    program.reset();
    EXPECT_TRUE(lockFree());
}

TEST_F(TerminationTest, ASplashClosedWhileItFadesGoesAtOnce)
{
    TSplashScreen* splash = TSplashScreen::CreateAndShow();
    ASSERT_NE(splash, nullptr);
    splash->FadeOut();
    // A quit closes every window: here in the middle of the fade.
    QObject guard; // ends with the test: the timer never fires in a later test
    QTimer::singleShot(300, &guard, [] { QApplication::closeAllWindows(); });
    double lowest = 1;
    EXPECT_TRUE(test::waitUntil(
        [&lowest] {
            if (uSplashScreen)
                lowest = std::min(lowest, uSplashScreen->windowOpacity());
            return uSplashScreen == nullptr;
        },
        3000));
    EXPECT_LT(lowest, 1.0); // it had begun to fade
    EXPECT_GT(lowest, 0.2); // and was closed before the end
    QTest::qWait(200);      // nothing of it runs on
}

TEST_F(TerminationTest, TheSplashFadesInSteps)
{
    TSplashScreen* splash = TSplashScreen::CreateAndShow();
    ASSERT_NE(splash, nullptr);
    splash->FadeOut();
    std::vector<double> seen;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(test::waitUntil(
        [&seen] {
            if (uSplashScreen && (seen.empty() || seen.back() != uSplashScreen->windowOpacity()))
                seen.push_back(uSplashScreen->windowOpacity());
            return uSplashScreen == nullptr;
        },
        5000));
    // 100 ms, then 16 steps of 50 ms, then the close.
    EXPECT_GE(clock.elapsed(), 850);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 15 / 255.0, 0.01);
}

// ---- the program itself ----

struct TEnded
{
    bool Exited = false; // by itself, not by a signal or the test
    int Code = -1;
    int Signal = 0; // the signal that ended it, 0 when none
    long long Ms = 0;
};

// Starts build/bin/zlv on `home` offscreen, sends SIGTERM after `delayMs` and waits for the end
// (at most 20 s; then it is killed).
TEnded RunAndTerminate(const fs::path& home, int delayMs)
{
    const std::string program = (test::binaryDir() / "bin" / "zlv").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("ZLV_HOME=", 0) != 0 && v.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("ZLV_HOME=" + home.string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
    TEnded r;
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return r;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(pid, SIGTERM);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    r.Ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
               .count();
    r.Exited = WIFEXITED(status);
    r.Code = r.Exited ? WEXITSTATUS(status) : -1;
    r.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return r;
}

// From the first instant to a program long up: it always ends at once, with 0 (or, before main()
// has caught the signal, by its default action), never by a crash, and leaves the season and
// the next start alone. How long the program takes to reach main() depends on the build (the
// sanitizers' start is slow) and the machine's load: the later signals must find it caught.
TEST_F(TerminationTest, TheProgramEndsCleanlyWheneverTheSignalComes)
{
    const fs::path program = test::binaryDir() / "bin" / "zlv";
    ASSERT_TRUE(fs::exists(program)) << program << " is not built";
    int caught = 0;
    for (const int delay : {0, 20, 60, 150, 300, 450, 600, 900, 1200, 2500, 5000}) {
        const TEnded r = RunAndTerminate(hooks.folder(), delay);
        // The default action ends it only before main() has caught the signal.
        const bool beforeMain = r.Signal == SIGTERM;
        caught += r.Exited && r.Code == 0;
        EXPECT_TRUE((r.Exited && r.Code == 0) || beforeMain)
            << "SIGTERM after " << delay << " ms: exit " << r.Code << ", signal " << r.Signal;
        EXPECT_LT(r.Ms, 10000) << "SIGTERM after " << delay << " ms";
        EXPECT_TRUE(test::readFile(season()) == seasonBytes) << "SIGTERM after " << delay << " ms";
        TSingleInstance probe(ProgramInstanceKey()); // the program's own key for this folder
        EXPECT_TRUE(probe.TryBecomeFirst()) << "SIGTERM after " << delay << " ms";
    }
    EXPECT_GE(caught, 2) << "the program caught the signal only " << caught << " times";
}

} // namespace
