/*
 * Runs the built program on a private Xvfb display managed by openbox, and reaches its windows by
 * running xdotool with its output read through a pipe. Every process is started with posix_spawnp
 * and an explicit copy of this environment. The constructor starts the server, learns its display
 * number, then starts the window manager and sets FDisplay only after it signals that it is ready.
 * The program's end is seen either through ProgramRunning, which reaps it and keeps its status, or
 * through WaitEnd, which uses that kept status or waits and kills. The destructor ends the
 * program, the window manager and the server in that order, then removes the work folder.
 */
#include "support/DesktopRun.h"

#include "support/TestSupport.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process environment that Environment copies from.
extern char** environ;

namespace fs = std::filesystem;

namespace zlv::test {

namespace {

// Splits PATH at each colon and checks dir/program for execute access, skipping empty entries.
// With "/usr/bin:/bin", it tries /usr/bin/Xvfb, then /bin/Xvfb.
bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string dir = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// This process's environment with `extra` (NAME=VALUE) replacing or adding.
std::vector<std::string> Environment(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || v.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced)
            env.push_back(v);
    }
    // The extras go after the kept entries, in the order they were given.
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Spawns `argv` (looked up on the path) with `env`; standard output to `out` (or the
// null device), standard error to `err` (a file name, or the null device). Descriptors that are
// not close-on-exec are inherited.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out = -1,
            const std::string& err = "")
{
    // posix_spawnp wants non-const char*, so the strings are copied and their buffers stay alive
    // until the call returns.
    std::vector<std::string> a = argv, e = env;
    std::vector<char*> av, ev;
    for (std::string& s : a)
        av.push_back(s.data());
    av.push_back(nullptr);
    for (std::string& s : e)
        ev.push_back(s.data());
    ev.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Standard input always reads from the null device.
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&fa, out, 1);
    else
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    // The error file is truncated at every spawn, so it holds only this run's output.
    posix_spawn_file_actions_addopen(&fa, 2, err.empty() ? "/dev/null" : err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, av[0], &fa, nullptr, av.data(), ev.data());
    posix_spawn_file_actions_destroy(&fa);
    // Returns 0 when the spawn fails; callers test the pid for truth.
    return rc == 0 ? pid : 0;
}

// Sends SIGTERM, then checks up to 200 times at 10 ms intervals (about 2 s) before SIGKILL and a
// blocking wait. A waitpid error also counts as ended. The pid is zeroed, so a second call does
// nothing.
void EndAndReap(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) != 0) {
            pid = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

} // namespace

// Names the first missing tool in this order, or returns an empty string when all three are on the
// path.
std::string DesktopRunMissing()
{
    for (const char* p : {"Xvfb", "openbox", "xdotool"})
        if (!OnPath(p))
            return std::string(p) + " is not installed";
    return {};
}

TDesktopRun::TDesktopRun()
{
    // mkdtemp fills in the X's in place; on failure FWork stays empty and nothing is started.
    char work[] = "/tmp/zlv-desktop-XXXXXX";
    if (!::mkdtemp(work))
        return;
    FWork = work;
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    // With -displayfd, Xvfb writes the display number it chose to that descriptor, followed by a
    // newline.
    FServer = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp"},
                    Environment({}));
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The parent's copy of the write end is closed, so a read sees end-of-file if Xvfb exits.
    // Characters are read until newline, end-of-file, an error or 20 s with no data. "1\n" gives
    // display ":1". A failed spawn skips the read entirely.
    while (FServer && ::poll(&p, 1, 20000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty())
        return;
    const std::string display = ":" + number;
    const std::string ready = FWork + "/ready";
    // openbox runs the startup command once it is up; the ready file it touches is polled up to
    // 400 times at 25 ms intervals (10 s).
    FWm = Spawn(
        {"openbox", "--sm-disable", "--config-file", "/dev/null", "--startup", "touch " + ready},
        Environment({"DISPLAY=" + display}));
    for (int i = 0; i < 400 && !fs::exists(ready); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // FDisplay is set only when both steps succeeded, so Ok() is false after any earlier failure.
    // Processes already started are still ended by the destructor.
    if (fs::exists(ready))
        FDisplay = display;
}

TDesktopRun::~TDesktopRun()
{
    // A program already reaped by ProgramRunning must not be signalled again, since its pid may
    // belong to another process by now.
    if (FEnded)
        FProgram = 0;
    EndAndReap(FProgram);
    EndAndReap(FWm);
    EndAndReap(FServer);
    std::error_code ec;
    if (!FWork.empty())
        fs::remove_all(FWork, ec);
}

bool TDesktopRun::StartProgram(const std::vector<std::string>& args,
                               const std::vector<std::string>& env)
{
    std::vector<std::string> argv = {(binaryDir() / "bin" / "zlv").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // The caller's entries are added after DISPLAY and QT_QPA_PLATFORM.
    std::vector<std::string> extra = {"DISPLAY=" + FDisplay, "QT_QPA_PLATFORM=xcb"};
    extra.insert(extra.end(), env.begin(), env.end());
    FProgram = Spawn(argv, Environment(extra), -1, FWork + "/stderr");
    // Waits up to 20 s for a shown window with the program's main title; a failed spawn returns
    // false at once.
    return FProgram && WaitWindow("Football Zolvane", 20000) != 0;
}

std::string TDesktopRun::Xdo(const std::vector<std::string>& args)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // xdotool's standard output goes to the pipe. Closing the parent's write end lets the read
    // loop end when xdotool exits.
    const pid_t pid = Spawn(argv, Environment({"DISPLAY=" + FDisplay}), fds[1]);
    ::close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    if (pid)
        ::waitpid(pid, nullptr, 0);
    // Strips every trailing newline, so an id list ends without one.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

unsigned long TDesktopRun::WaitWindow(const std::string& title, int ms)
{
    // Only the sleeps are counted toward `ms`, so the time spent in each xdotool run adds to the
    // real wait.
    for (int waited = 0; waited <= ms; waited += 50) {
        const std::string ids = Xdo({"search", "--onlyvisible", "--name", title});
        if (!ids.empty())
            return std::strtoul(ids.c_str(), nullptr, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

bool TDesktopRun::WaitNoWindow(const std::string& title, int ms)
{
    for (int waited = 0; waited <= ms; waited += 50) {
        if (Xdo({"search", "--onlyvisible", "--name", title}).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void TDesktopRun::Signal(int sig)
{
    // Does nothing once the program has been reaped or was never started.
    if (FProgram && !FEnded)
        ::kill(FProgram, sig);
}

void TDesktopRun::EndServer()
{
    EndAndReap(FServer);
}

bool TDesktopRun::ProgramRunning()
{
    if (!FProgram || FEnded)
        return false;
    // 0 means still running. Otherwise the status is kept in FStatus for WaitEnd, and the program
    // counts as ended.
    if (::waitpid(FProgram, &FStatus, WNOHANG) == 0)
        return true;
    FEnded = true;
    return false;
}

TProgramEnd TDesktopRun::WaitEnd(int ms)
{
    TProgramEnd end;
    if (!FProgram)
        return end;
    // Starts from the status kept by ProgramRunning, for the case where the program was already
    // reaped.
    int status = FStatus;
    const auto start = std::chrono::steady_clock::now();
    while (!FEnded && ::waitpid(FProgram, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(ms)) {
            // After `ms`, the program is killed and reaped; the status then reports SIGKILL, with
            // Exited false and Code -1.
            end.Hung = true;
            ::kill(FProgram, SIGKILL);
            ::waitpid(FProgram, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Clearing the pid and FEnded leaves nothing for Signal or the destructor to act on.
    FProgram = 0;
    FEnded = false;
    end.Exited = WIFEXITED(status);
    end.Code = end.Exited ? WEXITSTATUS(status) : -1;
    end.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

std::string TDesktopRun::ProgramErrors() const
{
    // Reads the error file that StartProgram set up in the work folder.
    return readFile(FWork + "/stderr");
}

} // namespace zlv::test
