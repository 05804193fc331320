/*
 * Implements the backup thinning and the stale temporary-file sweep run by TPurgeBackupFiles.
 * StartPurgeBackupFiles builds the worker and calls Start. Start launches a thread that lowers its
 * own priority and runs Execute. Execute first runs Purge, which groups old .bak files by season,
 * sorts each group newest first and keeps the first file met in each calendar month. It then
 * sweeps the temporary folders. FTerminated is checked between files, so Stop can end the work
 * early. The result lists are written by the worker and are read after the join.
 */
#include "season/PurgeBackupFiles.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <pthread.h>
#include <sched.h>
#include <system_error>

#include <signal.h>
#include <unistd.h>

namespace zlv {

namespace fs = std::filesystem;

namespace {

bool HasBakExtension(const std::string& name)
{
    // Case-insensitive; the name must be longer than four characters, so a name that is only
    // ".bak" is rejected.
    return name.size() > 4 && kpl::SameText(name.substr(name.size() - 4), ".bak");
}

// The number N of a backup "NAME.STAMP-N.bak" made within one second of another; 1 otherwise.
long BackupCopyNumber(const std::string& name)
{
    // For "S.yyyymmdd-hhnnss-3.bak" the last dash is not the stamp's own dash, so the digits "3"
    // give 3. For "S.yyyymmdd-hhnnss.bak" the last dash is the first one after the dot, so the
    // result is 1.
    const std::string stem = name.substr(0, name.size() - 4);
    const std::size_t dash = stem.rfind('-');
    const std::size_t dot = stem.rfind('.');
    // A last dash that comes before the last full stop cannot start a copy number.
    if (dash == std::string::npos || dot == std::string::npos || dash < dot)
        return 1;
    const std::string digits = stem.substr(dash + 1);
    // The time itself is "yyyymmdd-hhnnss": six digits after the dash are no copy number.
    if (digits.empty() || digits.size() > 6 || stem.find('-', dot) == dash)
        return 1;
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return 1;
    return std::stol(digits);
}

void LowerOwnPriority()
{
#ifdef SCHED_IDLE
    // SCHED_IDLE requires priority 0; where SCHED_IDLE is not defined, the thread keeps its normal
    // priority.
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param); // failure is harmless
#endif
}

} // namespace

double FileTimeToDayNumber(fs::file_time_type t)
{
    // The file clock is converted to the system clock first, so that localtime_r can turn whole
    // seconds into local calendar fields.
    const auto sys = fs::file_time_type::clock::to_sys(t);
    const std::time_t secs =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(sys));
    std::tm local{};
    // -1 on failure; Purge skips negative dates, so such a file is never deleted.
    if (!localtime_r(&secs, &local))
        return -1;
    // Gives the date plus the time-of-day part; a leap second (tm_sec 60) is clamped to 59.
    return kpl::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           kpl::EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
}

fs::file_time_type DayNumberToFileTime(double dayNumber)
{
    return std::chrono::floor<std::chrono::seconds>(kpl::FileTimeOfDayNumber(dayNumber));
}

long OwnTemporaryFilePid(const std::string& fileName)
{
    // Only the last ".tmp" counts; a match at 0 would leave NAME empty. Example: "a.zlv.tmp812-3"
    // gives rest "812-3", attempt "3", then rest "812", so the result is 812.
    const std::size_t at = fileName.rfind(".tmp");
    if (at == std::string::npos || at == 0)
        return 0;
    std::string rest = fileName.substr(at + 4);
    const std::size_t dash = rest.find('-');
    if (dash != std::string::npos) {
        const std::string attempt = rest.substr(dash + 1);
        if (attempt.empty() || attempt.size() > 9 ||
            attempt.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        rest.resize(dash);
    }
    // At most nine digits, so std::stol cannot overflow even a 32-bit long; a zero PID gives 0,
    // the same as no match.
    if (rest.empty() || rest.size() > 9 ||
        rest.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long pid = std::stol(rest);
    return pid > 0 ? pid : 0;
}

bool ProcessIsRunning(long pid)
{
    if (pid <= 0)
        return false;
    // The program's own ID counts as running, so its live files stay.
    if (pid == static_cast<long>(::getpid()))
        return true;
    // Signal 0 only probes the process. EPERM, a process of another user, still counts as running;
    // only ESRCH means the process is gone.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::vector<fs::path> RemoveStaleTemporaryFiles(const fs::path& folder,
                                                const std::function<bool(long)>& isRunning)
{
    std::vector<fs::path> removed;
    std::error_code ec;
    // A missing or unreadable folder yields an empty list instead of an exception.
    fs::directory_iterator it(folder, ec);
    if (ec)
        return removed;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const fs::directory_entry& entry = *it;
        std::error_code sec;
        // symlink_status does not follow links, so a link named like a temporary file is left
        // alone.
        if (entry.symlink_status(sec).type() != fs::file_type::regular || sec)
            continue;
        const long pid = OwnTemporaryFilePid(entry.path().filename().string());
        if (pid == 0 || isRunning(pid))
            continue;
        if (fs::remove(entry.path(), sec))
            removed.push_back(entry.path());
    }
    return removed;
}

TPurgeBackupFiles::TPurgeBackupFiles(fs::path backupFolder, double today,
                                     std::vector<fs::path> tempFolders)
    : FFolder(std::move(backupFolder)), FKeepDate(KeepDateFor(today)),
      FTempFolders(std::move(tempFolders))
{
}

TPurgeBackupFiles::~TPurgeBackupFiles()
{
    // The join is required: destroying a joinable std::thread calls std::terminate, and the
    // thread's lambda uses this.
    Stop();
}

double TPurgeBackupFiles::KeepDateFor(double today)
{
    // -1 marks an invalid today; Purge then deletes nothing.
    if (!kpl::IsValidDayNumber(today))
        return -1;
    return kpl::IncMonth(kpl::DateOf(today), -1);
}

void TPurgeBackupFiles::Start()
{
    if (FStarted)
        return;
    FStarted = true;
    FThread = std::thread([this] {
        LowerOwnPriority();
        Execute();
    });
}

void TPurgeBackupFiles::Stop()
{
    // The flag is read between files, so the current file finishes before the join returns.
    FTerminated = true;
    WaitFor();
}

void TPurgeBackupFiles::WaitFor()
{
    if (FThread.joinable())
        FThread.join();
}

void TPurgeBackupFiles::Execute()
{
    // A failed purge does not stop the temporary-file sweep below.
    try {
        Purge();
    } catch (...) {
        // A purge that fails ends silently: nothing depends on it.
    }
    FRemovedTemps.clear();
    for (const fs::path& folder : FTempFolders) {
        if (FTerminated)
            break;
        try {
            for (fs::path& p : RemoveStaleTemporaryFiles(folder))
                FRemovedTemps.push_back(std::move(p));
        } catch (...) {
        }
    }
    // Set last, after both result lists have been written.
    FFinished = true;
}

void TPurgeBackupFiles::Purge()
{
    FBaseNames.clear();
    FDeleted.clear();
    if (FKeepDate < 0)
        return;

    // The backups of each season, by the exact text before the first full stop.
    std::map<std::string, std::vector<TBackupFile>> groups;
    std::error_code ec;
    fs::directory_iterator it(FFolder, ec);
    if (ec)
        return;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec || FTerminated)
            return;
        const fs::directory_entry& entry = *it;
        std::error_code sec;
        if (entry.symlink_status(sec).type() != fs::file_type::regular || sec)
            continue;
        const std::string name = entry.path().filename().string();
        const std::size_t dot = name.find('.');
        if (!HasBakExtension(name) || dot == 0 || dot == std::string::npos)
            continue;
        // The group is made before the time check, so a season whose backups are all recent or
        // unreadable still appears in BaseNames.
        std::vector<TBackupFile>& group = groups[name.substr(0, dot)];
        const fs::file_time_type written = entry.last_write_time(sec);
        if (sec)
            continue;
        const double date = FileTimeToDayNumber(written);
        // Only backups strictly older than the keep date enter a group; newer ones are never
        // deleted.
        if (date >= 0 && date < FKeepDate)
            group.push_back(TBackupFile{entry.path(), date, BackupCopyNumber(name)});
    }

    for (const auto& g : groups)
        FBaseNames.push_back(g.first);
    // Case-insensitive order; ties are broken by exact bytes, so names that differ only in case
    // get a fixed order.
    std::sort(FBaseNames.begin(), FBaseNames.end(), [](const std::string& a, const std::string& b) {
        const int c = kpl::CompareText(a, b);
        return c != 0 ? c < 0 : a < b;
    });

    for (const std::string& base : FBaseNames) {
        std::vector<TBackupFile>& files = groups[base];
        // Newest first; in one second the higher copy number is the newer; then by path so
        // that the result never depends on listing order.
        std::sort(files.begin(), files.end(), [](const TBackupFile& a, const TBackupFile& b) {
            if (a.Date != b.Date)
                return a.Date > b.Date;
            if (a.Copy != b.Copy)
                return a.Copy > b.Copy;
            return a.Path > b.Path;
        });
        int keptYear = -1;
        int keptMonth = -1;
        // The first file of each year and month is that month's newest and is kept; later files of
        // the same month are removed. Example: backups on the 20th and the 5th of one month and
        // the 28th of the month before keep the 20th and the 28th and delete the 5th.
        for (const TBackupFile& f : files) {
            // Returning here leaves FDeleted holding only the files removed so far.
            if (FTerminated)
                return;
            int y = 0, m = 0, d = 0;
            kpl::DecodeDate(f.Date, y, m, d);
            if (y == keptYear && m == keptMonth) {
                std::error_code rec;
                if (fs::remove(f.Path, rec))
                    FDeleted.push_back(f.Path);
            } else {
                keptYear = y;
                keptMonth = m;
            }
        }
    }
}

std::vector<fs::path> TemporaryFileFolders()
{
    // Not made when missing: a folder that is not there holds nothing to remove.
    const fs::path home(kpl::AppPath(false));
    std::vector<fs::path> folders{home};
    for (const char* sub : AppSubDirs)
        folders.push_back(home / sub);
    // The picture optimiser's bitmaps.
    for (TSubDir sub : {sdConfImage, sdTeamImage, sdNFLConfImage, sdNFLTeamImage, sdTV})
        folders.push_back(home / AppSubDirs[sub] / "Opt");
    return folders;
}

std::unique_ptr<TPurgeBackupFiles> StartPurgeBackupFiles()
{
    const fs::path backups(GetFootballDataArchiveDir());
    auto purge =
        std::make_unique<TPurgeBackupFiles>(backups, kpl::Hooks().Now(), TemporaryFileFolders());
    purge->Start();
    return purge;
}

} // namespace zlv
