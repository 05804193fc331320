#include "shell/app/ZlvProgram.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplProgramFolder.h"
#include "kpl/ui/kplApplication.h"
#include "kpl/ui/kplForeignDestroy.h"
#include "kpl/ui/kplQtHooks.h"
#include "kpl/ui/kplWindowUtils.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/FileIO.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonSwitch.h"
#include "season/TeamHistory.h"
#include "season/TrackTeam.h"
#include "shell/app/ExitReport.h"
#include "shell/app/MainForm.h"
#include "shell/app/PageFrames.h"
#include "shell/app/SingleInstance.h"
#include "shell/app/SplashScreen.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/gu/MiniImages.h"
#include "shell/gu/ZlvDM.h"
#include "shell/update/HttpGet.h"
#include "zlvInstallDirs.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zlv {

namespace {

// Tooltips follow the preference BtnHints.
class THintFilter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip && !Prefs->BtnHints)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

int SignalFds[2] = {-1, -1};
volatile std::sig_atomic_t GTerminationRequested = 0;

void OnTerminationSignal(int)
{
    const int saved = errno;
    GTerminationRequested = 1;
    const char byte = 1;
    if (SignalFds[0] >= 0) {
        [[maybe_unused]] const auto n = ::write(SignalFds[0], &byte, 1);
    }
    errno = saved;
}

void DrainSignalBytes()
{
    char bytes[64];
    while (SignalFds[1] >= 0 && ::read(SignalFds[1], bytes, sizeof bytes) > 0) {
    }
}

constexpr int EndRetryMs = 25;

// The program of RunZlv until its shutdown begins: an end that cannot wait ends it (see
// TZlvProgram::EndAtOnce).
TZlvProgram* GRunningProgram = nullptr;
// Set once an end that cannot wait has begun: a further exit() then ends the process at once.
bool GEndingAtOnce = false;
QtMessageHandler GQtMessages = nullptr;

// Qt's xcb platform says this when the X server went away (from its event loop and from Xlib's
// input/output error handler), and then calls exit().
bool DisplayConnectionBroke(QtMsgType type, const QString& text)
{
    return type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"));
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (GRunningProgram && DisplayConnectionBroke(type, text) &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        GRunningProgram->EndAtOnce("The connection to the display broke (" + text.toStdString() +
                                       "); the program ends as a close ends it.",
                                   1, true);
    if (GQtMessages)
        GQtMessages(type, context, text);
}

// exit() from anywhere while the windows are up: the season first, then an end that runs no
// static destructor under the windows.
void OnExit(int status, void*)
{
    if (GEndingAtOnce)
        ::_exit(status);
    if (GRunningProgram)
        GRunningProgram->EndAtOnce("The program was ended at once (exit status " +
                                       std::to_string(status) + ").",
                                   status, false);
}

// The program folder, once the application's name is set: an installed copy's is the user's
// data folder for the program.
void ChooseZlvProgramFolder()
{
    const std::string exeFolder = QCoreApplication::applicationDirPath().toStdString();
    const std::string userFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    std::string error;
    kpl::SetProgramFolder(kpl::ChooseProgramFolder(
        exeFolder, exeFolder + "/" + ZLV_INSTALLED_DATA_DIR, userFolder, error));
    if (!error.empty())
        std::fputs((error + ".\n").c_str(), stderr);
}

} // namespace

namespace {

// The program folder as one name: links, "." and ".." resolved.
QString CanonicalProgramFolder()
{
    const QString folder = QString::fromStdString(kpl::Hooks().ProgramFolder());
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

} // namespace

QString ProgramInstanceKey()
{
    // Per program folder: two program folders are two programs.
    return "PREVINST:" +
           QString::fromStdString(kpl::ChangeFileExt(kpl::Hooks().ProgramName(), "")) + ":" +
           CanonicalProgramFolder();
}

QString ProgramFolderLockFile()
{
    return QDir(CanonicalProgramFolder())
        .filePath(QString::fromStdString(kpl::ChangeFileExt(kpl::Hooks().ProgramName(), "")) +
                  ".lock");
}

// SIGINT, SIGTERM and SIGHUP (the terminal closed) are caught from the very start: during
// start-up they stop it (see TZlvProgram::Startup); afterwards they end the program as a close
// by the user does (the season is saved and the settings written) instead of ending the
// process on the spot. SIGPIPE is ignored: a write to a closed pipe or socket fails with EPIPE,
// which its caller handles.
void CatchTerminationSignals()
{
    if (SignalFds[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalFds) != 0)
        SignalFds[0] = SignalFds[1] = -1;
    struct sigaction sa = {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

bool TerminationRequested()
{
    return GTerminationRequested != 0;
}

void ClearTerminationRequest()
{
    DrainSignalBytes();
    GTerminationRequested = 0;
}

void EndOnTerminationSignals(TZlvProgram& program)
{
    if (SignalFds[1] < 0)
        return;
    auto* notifier = new QSocketNotifier(SignalFds[1], QSocketNotifier::Read, &program);
    QObject::connect(notifier, &QSocketNotifier::activated, &program, [&program] {
        DrainSignalBytes();
        program.RequestEnd();
    });
}

TZlvProgram::TZlvProgram(QApplication& app, TZlvStartOptions options)
    : FApp(app), FOptions(std::move(options))
{
    if (FOptions.InstanceKey.isEmpty())
        FOptions.InstanceKey = ProgramInstanceKey();
    if (FOptions.FolderLockFile.isEmpty())
        FOptions.FolderLockFile = ProgramFolderLockFile();
    FEndTimer.setInterval(EndRetryMs);
    connect(&FEndTimer, &QTimer::timeout, this, [this] { TryEnd(); });
}

void TZlvProgram::RequestEnd()
{
    if (!FEndTimer.isActive())
        FEndTimer.start();
    TryEnd();
}

void TZlvProgram::TryEnd()
{
    // Whatever waits for the network gives up at once; the main window asks nothing more.
    StopHttpGets();
    if (FMainForm)
        FMainForm->EndUnattended();
    // A save's question on screen ends unanswered, not as the user's "No".
    if (FileIO)
        FileIO->SetUnattended(true);
    // A modal dialog ends its own loop first; one at work refuses until its work has ended.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    if (!FMainForm) {
        FEndTimer.stop();
        return;
    }
    // During start-up its own next step stops it; a nested loop still has to unwind.
    if (!FRunning || QThread::currentThread()->loopLevel() > 1)
        return;
    FEndTimer.stop();
    FMainForm->close();
}

TZlvProgram::~TZlvProgram()
{
    Shutdown();
}

void TZlvProgram::CreateSingletons()
{
    if (FSingletons)
        return;
    FSingletons = true;
    InstallTeamHistoryMaker(); // every team made from now on owns a history
    CreatePrefs();             // 1 Prefs, loaded
    // 2 MU and 3 CU are the season model's own objects.
    SosOptions.LoadSettings(); // 4 SosOptions, section "SosSettings"
    GetRR();                   // 5 RR with the whole catalogue
    CreateTrackTeam();         // 6 TrackTeam, section "TrackedTeam"
    CreateMiniImages();        // 7 the logo caches (8 GU is made with its unit)
    CreateFileIO();            // 9 FileIO
}

void TZlvProgram::FreeSingletons()
{
    if (!FSingletons)
        return;
    FSingletons = false;
    FreeFileIO();
    FreeMiniImages();
    // The season goes after every window; RR, the tracked team and the pages' listeners let go.
    // At an end that cannot wait the process ends right after: a build's threads may still
    // read the season and the rank methods, which are left as they are.
    if (!FEndingAtOnce)
        FreeSeasonAtExit();
    FreeTrackTeam();
    if (!FEndingAtOnce)
        RR.Invalidate();
    SosOptions.SaveSettings();
    FreePrefs();
}

bool TZlvProgram::StopIfRequested()
{
    if (!FOptions.StopRequested || !FOptions.StopRequested())
        return false;
    FStopped = true;
    if (FMainForm)
        FMainForm->LeaveAllAsItWas();
    QApplication::restoreOverrideCursor();
    Shutdown();
    return true;
}

bool TZlvProgram::Startup()
{
    // 1. The singletons.
    CreateSingletons();
    if (StopIfRequested())
        return false;

    // 2. The application object: the product name and the Qt hooks. (The name is not set as
    // Qt's display name: that would be appended to every window's caption.)
    FApp.setProperty("ProductName", QString("Football Zolvane"));
    if (FOptions.InstallQtHooks)
        kpl::InstallQtHooks();
    FHintFilter = std::make_unique<THintFilter>();
    FApp.installEventFilter(FHintFilter.get());
    kpl::KeepWindowTitlesWhole(&FApp);
    kpl::KeepWindowsOnScreen(&FApp);
    kpl::EndWindowsDestroyedFromOutside(&FApp);

    // 3. One instance per user.
    FInstance = std::make_unique<TSingleInstance>(FOptions.InstanceKey);
    FInstance->SetFolderLockFile(FOptions.FolderLockFile);
    FFirstInstance = FInstance->TryBecomeFirst();
    if (!FFirstInstance) {
        if (FInstance->ActivateFirstInstance(FOptions.ActivateTimeoutMs))
            std::fputs("Football Zolvane is already running; brought it to the front.\n", stderr);
        else
            std::fputs("Football Zolvane is already running; it did not answer.\n", stderr);
        FreeSingletons();
        return false;
    }

    // A settings file that cannot be read is told once; the run keeps to the defaults.
    const std::string notice = kpl::GetAppIniFile()->TakeReadErrorNotice();
    if (!notice.empty())
        kpl::MessageBoxDlg("The settings file could not be read: " + notice +
                               ".\n\nThe program runs on its default settings and leaves the "
                               "file as it is.",
                           "Football Zolvane", kpl::MB_OK | kpl::MB_ICONWARNING);

    if (StopIfRequested())
        return false;

    // 4. The start-up cursor.
    QApplication::setOverrideCursor(Qt::BusyCursor);

    // 5. The windows of the whole run, in their order.
    CreateForms();
    connect(FInstance.get(), &TSingleInstance::ActivateRequested, this, [this] {
        if (FMainForm)
            FMainForm->BringToFront();
    });
    if (StopIfRequested())
        return false;

    // 6. The main window's start routine.
    const std::string season =
        FOptions.Arguments.size() > 1 ? FOptions.Arguments.at(1).toStdString() : std::string();
    FMainForm->DoFirst(season);
    if (StopIfRequested())
        return false;

    // 7. The default cursor.
    QApplication::restoreOverrideCursor();
    FRunning = true;
    return true;
}

void TZlvProgram::EndAtOnceOnLostDisplay()
{
    GRunningProgram = this;
    static bool installed = false;
    if (!installed) {
        installed = true;
        GQtMessages = qInstallMessageHandler(OnQtMessage);
    }
}

void TZlvProgram::EndAtOnceOnExit()
{
    // Exit handlers run in the reverse order of their registration, the destructors of the
    // statics made so far among them: registered once the start has made the season and the
    // windows, this one runs before theirs.
    static bool registered = false;
    if (!registered) {
        registered = true;
        ::on_exit(OnExit, nullptr);
    }
}

void TZlvProgram::CreateForms()
{
    FFormsUp = true;
    // The windows that live as long as the program. The poll editor and the build defaults
    // come with the Polls page; the other dialogs are made when they open.
    FMainForm = std::make_unique<TZLVMainForm>();
    RefDateDialog = new TRefDateDialog(FMainForm.get());
    ZlvDM = std::make_unique<TZlvDM>();
    CreatePageForms(FMainForm.get()); // the score, opponent and game editors
}

void TZlvProgram::DestroyForms()
{
    if (!FFormsUp)
        return;
    FFormsUp = false;
    DestroyPageForms();
    ZlvDM.reset();
    kpl::FreeAndNil(RefDateDialog); // writes "RefDateDialog"
    if (FMainForm) {
        FMainForm->FormDestroy();
        FMainForm.reset();
    }
}

int TZlvProgram::Run()
{
    // The loop ends when the main window has closed (it is the one window that quits).
    const int rc = FMainForm ? FApp.exec() : 0;
    Shutdown();
    return rc;
}

void TZlvProgram::EndAtOnce(const std::string& why, int status, bool windowsUsable)
{
    GEndingAtOnce = true;
    if (GRunningProgram == this)
        GRunningProgram = nullptr;
    std::fputs((why + "\n").c_str(), stderr);
    std::fflush(stderr);
    if (windowsUsable) {
        // Nothing is asked or shown: no one could answer.
        FEndingAtOnce = true;
        Shutdown();
    } else {
        if (FMainForm)
            FMainForm->SaveSeasonAtOnce();
        // The next start is a first one.
        FInstance.reset();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

void TZlvProgram::Shutdown()
{
    if (GRunningProgram == this)
        GRunningProgram = nullptr;
    if (FEndingAtOnce) {
        StopHttpGets();
        if (FMainForm)
            FMainForm->EndUnattended();
        if (FileIO)
            FileIO->SetUnattended(true);
    }
    FRunning = false;
    FEndTimer.stop();
    // A splash window still fading goes with the program.
    if (uSplashScreen) {
        uSplashScreen->close();
        QCoreApplication::sendPostedEvents(uSplashScreen, QEvent::DeferredDelete);
    }
    {
        // Everything the windows and the singletons write at exit is one write of the
        // settings file.
        kpl::TIniUpdate update(kpl::AppIniFilename());
        // What fails to be saved on the way is told once the windows are gone.
        BeginExitReport();
        // 1., 2. The forms, last made first; the main window last.
        DestroyForms();
        // 3. The singletons.
        FreeSingletons();
        std::vector<std::string> failed = EndExitReport();
        // A settings file that could not be read was told at the start and is left as it is.
        if (!update.Commit() && FFirstInstance && kpl::GetAppIniFile()->ReadError().empty())
            failed.insert(failed.begin(),
                          "The settings could not be saved to " +
                              kpl::ElideMiddle(kpl::AppIniFilename()) + ": " +
                              (update.Error().empty() ? std::string("the file could not be written")
                                                      : update.Error()) +
                              ".");
        TellExitReport(failed, TerminationRequested() || FEndingAtOnce);
    }
    // 4. The single-instance lock.
    FInstance.reset();
    if (FHintFilter) {
        FApp.removeEventFilter(FHintFilter.get());
        FHintFilter.reset();
    }
}

int RunZlv(int argc, char** argv)
{
    CatchTerminationSignals();
    kpl::TkplApplication app(argc, argv);
    QApplication::setApplicationName("zlv");
    // The desktop entry the window system shows the windows under (the Wayland app id).
    QApplication::setDesktopFileName(ZLV_APP_ID);
    ChooseZlvProgramFolder();
    TZlvStartOptions options{ProgramInstanceKey(), QApplication::arguments()};
    options.StopRequested = [] { return TerminationRequested(); };
    TZlvProgram program(app, std::move(options));
    // From the start: a signal during start-up also ends a GET or a dialog that waits.
    EndOnTerminationSignals(program);
    program.EndAtOnceOnLostDisplay();
    if (!program.Startup())
        return 0;
    program.EndAtOnceOnExit();
    return program.Run();
}

} // namespace zlv
