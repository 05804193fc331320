/*
 * Gives the default, screenless platform services and the switch that chooses which services are
 * in force. Message boxes and questions answer the default button encoded in their flags, and the
 * file chooser answers empty. The clock turns the local date and time into a day number counted
 * from 30 Dec 1899. The program folder comes from the folder set through kplProgramFolder, else
 * the ZLV_HOME variable, else the executable's folder. Hooks() returns the installed object when
 * one is set and a static default object otherwise.
 */
#include "kpl/core/kplHooks.h"

#include "kpl/core/kplProgramFolder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace kpl {

int DefaultButtonOf(int flags)
{
    // The default-button bits shifted down to an index, e.g. MB_DEFBUTTON2 (0x100) gives 1;
    // MB_YESNO | MB_DEFBUTTON2 (0x104) then picks IDNO.
    const int def = (flags & MB_DEFMASK) >> 8; // 0, 1, 2
    auto pick = [def](std::initializer_list<int> buttons) {
        int index = 0;
        for (int b : buttons) {
            if (index == def)
                return b;
            ++index;
        }
        // An index past the button list falls back to the first button, e.g. MB_OKCANCEL |
        // MB_DEFBUTTON3 gives def 2 with only two buttons, so IDOK.
        return *buttons.begin();
    };
    switch (flags & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_OKCANCEL:
        return pick({IDOK, IDCANCEL});
    case MB_ABORTRETRYIGNORE:
        return pick({IDABORT, IDRETRY, IDIGNORE});
    case MB_YESNOCANCEL:
        return pick({IDYES, IDNO, IDCANCEL});
    case MB_YESNO:
        return pick({IDYES, IDNO});
    case MB_RETRYCANCEL:
        return pick({IDRETRY, IDCANCEL});
    default:
        return IDOK;
    }
}

// Shows nothing; text and caption are ignored and the answer comes from the flags alone.
int TPlatformHooks::MessageBox(const std::string& /*text*/, const std::string& /*caption*/,
                               int flags)
{
    return DefaultButtonOf(flags);
}

int TPlatformHooks::Question(const std::string& /*text*/, const std::string& /*caption*/, int flags)
{
    return DefaultButtonOf(flags);
}

std::string TPlatformHooks::ChooseFile(TFileChooserMode /*mode*/, const std::string& /*folder*/,
                                       const std::string& /*mask*/, const std::string& /*caption*/,
                                       const std::string& /*defaultName*/)
{
    // Empty is the "cancelled" answer.
    return {};
}

double TPlatformHooks::Now()
{
    return SystemNow();
}

std::string TPlatformHooks::ProgramFolder()
{
    return DefaultProgramFolder();
}

std::string TPlatformHooks::ProgramName()
{
    const std::filesystem::path exe = SelfExecutable();
    // An unreadable executable path gives an empty file name, so the fixed name is used instead.
    if (exe.filename().empty())
        return "zlv";
    return exe.filename().string();
}

std::string ExecutableFromLink(const std::string& linkTarget)
{
    // The mark is cut only when it ends the text and something comes before it; a target that is
    // the bare mark is returned unchanged.
    static const std::string mark = " (deleted)";
    if (linkTarget.size() > mark.size() &&
        linkTarget.compare(linkTarget.size() - mark.size(), mark.size(), mark) == 0)
        return linkTarget.substr(0, linkTarget.size() - mark.size());
    return linkTarget;
}

std::string SelfExecutable()
{
    // Evaluated once, at the first call; a later replacement of the file does not change the
    // answer.
    static const std::string self = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : ExecutableFromLink(exe.string());
    }();
    return self;
}

double SystemNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Milliseconds past the whole second, added to the local seconds below.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const year_month_day ymd{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)},
                             day{unsigned(local.tm_mday)}};
    // Day 0 is 30 Dec 1899, so noon on 1 Jan 1900 gives 2 + 43200 / 86400 = 2.5.
    const auto epoch = sys_days{year{1899} / December / 30};
    const double days = (sys_days{ymd} - epoch).count();
    const double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
    return days + secs / 86400.0;
}

std::string DefaultProgramFolder()
{
    // A folder set explicitly wins over the environment and the executable.
    if (!ProgramFolderSet().empty())
        return ProgramFolderSet();
    if (const char* home = std::getenv("ZLV_HOME"); home && *home) {
        std::string s = home;
        // Trailing slashes are stripped but a lone "/" stays: "/opt/x//" gives "/opt/x".
        while (s.size() > 1 && s.back() == '/')
            s.pop_back();
        return s;
    }
    const std::filesystem::path exe = SelfExecutable();
    // Without a readable executable path the current directory is used.
    if (exe.empty()) {
        std::error_code ec;
        return std::filesystem::current_path(ec).string();
    }
    return exe.parent_path().string();
}

namespace {
TPlatformHooks* gInstalled = nullptr;
}

TPlatformHooks& DefaultHooks()
{
    // Built at the first call and shared by every caller that gets the defaults.
    static TPlatformHooks defaults;
    return defaults;
}

TPlatformHooks& Hooks()
{
    return gInstalled ? *gInstalled : DefaultHooks();
}

// Passing nullptr makes Hooks() fall back to DefaultHooks(); the object is not deleted here.
TPlatformHooks* InstallHooks(TPlatformHooks* hooks)
{
    TPlatformHooks* previous = gInstalled;
    gInstalled = hooks;
    return previous;
}

} // namespace kpl
