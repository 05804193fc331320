#pragma once
// The program's start-up and shutdown, in their fixed order: the singletons, the single-instance
// test, the windows that live for the whole run, the main window's start routine, the message
// loop, then everything taken down in reverse so that each part writes its settings while what
// it reads still exists.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QApplication;

namespace zlv {

class TSingleInstance;
class TZLVMainForm;

struct TZlvStartOptions
{
    // The single-instance key; the program's is "PREVINST:" + its file name without extension
    // + its program folder.
    QString InstanceKey;
    // The first argument after the program names the season to open.
    QStringList Arguments;
    // The Qt message boxes, cursor, sounds and file dialog (tests keep their recording hooks).
    bool InstallQtHooks = true;
    // How long a second start waits for the first one's answer.
    int ActivateTimeoutMs = 3000;
    // Asked between the start-up steps; true (a termination signal came) stops start-up.
    std::function<bool()> StopRequested{};
    // The lock file in the program folder that a copy holds while it runs; empty: the program
    // folder's (ProgramFolderLockFile).
    QString FolderLockFile{};
};

class TZlvProgram : public QObject
{
    Q_OBJECT

public:
    TZlvProgram(QApplication& app, TZlvStartOptions options);
    // Shuts down what is still up.
    ~TZlvProgram() override;

    // Start-up steps 1 to 6. False when another instance runs (it was asked to come to the
    // front) or when a stop was requested during start-up; this one has then shut down,
    // leaving the season file and the settings as they were.
    bool Startup();
    bool StoppedDuringStartup() const { return FStopped; }
    // Step 7: the message loop until the main window closes, then shutdown. The exit code.
    int Run();
    // Shutdown steps 1 to 4 (once).
    void Shutdown();
    // Start-up is done and shutdown has not begun.
    bool Running() const { return FRunning; }

    // Ends the program as a close by the user does, whatever it is doing: a GET under way is
    // stopped, modal dialogs are closed as they allow (one at work closes once its work has
    // ended), and once only the main loop runs the main window is closed (the season saved,
    // the settings written). During start-up the start stops at its next step.
    void RequestEnd();

    // From now on until the shutdown the display gone (Qt's xcb platform would call exit())
    // ends this program at once through EndAtOnce.
    void EndAtOnceOnLostDisplay();
    // After the start: exit() called from anywhere while the program is up ends it through
    // EndAtOnce (the season alone), before the destructors of the statics made up to then.
    void EndAtOnceOnExit();
    // The end that cannot wait: `why` goes to standard error; the season is saved (kept under
    // another name when that fails); while the windows can still be used the whole shutdown
    // runs unattended (the settings written), else only the season is saved and the
    // single-instance lock let go. The process then ends with `status`, running no exit
    // handler or static destructor.
    [[noreturn]] void EndAtOnce(const std::string& why, int status, bool windowsUsable);

    bool IsFirstInstance() const { return FFirstInstance; }
    TZLVMainForm* MainForm() const { return FMainForm.get(); }
    TSingleInstance* Instance() const { return FInstance.get(); }

    // Steps on their own (the tests walk them).
    void CreateSingletons();
    void FreeSingletons();

private:
    void CreateForms();
    void DestroyForms();
    // True (after shutting down without saving anything) when a stop was requested.
    bool StopIfRequested();
    void TryEnd();

    QApplication& FApp;
    TZlvStartOptions FOptions;
    std::unique_ptr<TSingleInstance> FInstance;
    std::unique_ptr<TZLVMainForm> FMainForm;
    bool FSingletons = false;
    bool FFormsUp = false;
    bool FFirstInstance = false;
    bool FStopped = false;
    bool FRunning = false;
    bool FEndingAtOnce = false;
    QTimer FEndTimer;
    std::unique_ptr<QObject> FHintFilter;
};

// SIGINT, SIGTERM and SIGHUP are caught (SIGPIPE ignored) from the very start (call before the
// application object is made); TerminationRequested tells whether one came.
void CatchTerminationSignals();
bool TerminationRequested();
// Forgets a signal that came (tests run several programs in one process).
void ClearTerminationRequest();
// From now on a termination signal calls `program.RequestEnd()`.
void EndOnTerminationSignals(TZlvProgram& program);

// The key of the program's single-instance test: one per program folder, however it is named
// (its canonical path).
QString ProgramInstanceKey();
// The program folder's lock file: the program's file name with ".lock".
QString ProgramFolderLockFile();

// The whole program: main() calls this.
int RunZlv(int argc, char** argv);

} // namespace zlv
