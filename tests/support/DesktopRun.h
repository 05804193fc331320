#pragma once
// The program itself (build/bin/zlv) on an X server of its own (Xvfb, 1024x768, managed by
// openbox), driven with xdotool as a user's desktop drives it: for the ends that take the
// display, a signal or a window away from under the program. Everything it starts it ends by
// process id.

#include <string>
#include <sys/types.h>
#include <vector>

namespace zlv::test {

// What is missing for a desktop run here (Xvfb, openbox or xdotool), or empty.
std::string DesktopRunMissing();

struct TProgramEnd
{
    bool Exited = false; // by itself (exit status in Code), not by a signal
    int Code = -1;
    int Signal = 0;    // the signal that ended it, 0 when none
    bool Hung = false; // still running after the wait: killed
};

class TDesktopRun
{
public:
    // Starts Xvfb and openbox; Ok() tells whether both came up.
    TDesktopRun();
    ~TDesktopRun();
    TDesktopRun(const TDesktopRun&) = delete;
    TDesktopRun& operator=(const TDesktopRun&) = delete;

    bool Ok() const { return !FDisplay.empty(); }

    // Starts the program with `args` and `env` (NAME=VALUE) added to this environment, and
    // waits until its main window is shown (true).
    bool StartProgram(const std::vector<std::string>& args, const std::vector<std::string>& env);

    // Runs xdotool with these arguments on this display: its output without the last newline.
    std::string Xdo(const std::vector<std::string>& args);
    // The first shown window whose title holds `title`, waited for; 0 when none came.
    unsigned long WaitWindow(const std::string& title, int ms = 10000);
    // Waits until no shown window's title holds `title`.
    bool WaitNoWindow(const std::string& title, int ms = 10000);

    void Signal(int sig);
    // Ends the X server (SIGTERM to its process).
    void EndServer();
    bool ProgramRunning();
    // Waits for the program's end (killed after `ms`).
    TProgramEnd WaitEnd(int ms = 20000);
    // What the program wrote to standard error.
    std::string ProgramErrors() const;

private:
    std::string FWork;
    std::string FDisplay;
    pid_t FServer = 0;
    pid_t FWm = 0;
    pid_t FProgram = 0;
    bool FEnded = false; // reaped by ProgramRunning, with FStatus
    int FStatus = 0;
};

} // namespace zlv::test
