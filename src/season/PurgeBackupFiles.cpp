#include "season/PurgeBackupFiles.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <pthread.h>
#include <sched.h>
#include <system_error>

namespace zlv {

namespace fs = std::filesystem;

namespace {

bool HasBakExtension(const std::string& name)
{
    return name.size() > 4 && kpl::SameText(name.substr(name.size() - 4), ".bak");
}

void LowerOwnPriority()
{
#ifdef SCHED_IDLE
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param); // failure is harmless
#endif
}

} // namespace

double FileTimeToDayNumber(fs::file_time_type t)
{
    const auto sys = fs::file_time_type::clock::to_sys(t);
    const std::time_t secs =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(sys));
    std::tm local{};
    if (!localtime_r(&secs, &local))
        return -1;
    return kpl::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           kpl::EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
}

fs::file_time_type DayNumberToFileTime(double dayNumber)
{
    return std::chrono::floor<std::chrono::seconds>(kpl::FileTimeOfDayNumber(dayNumber));
}

TPurgeBackupFiles::TPurgeBackupFiles(fs::path backupFolder, double today)
    : FFolder(std::move(backupFolder)), FKeepDate(KeepDateFor(today))
{
}

TPurgeBackupFiles::~TPurgeBackupFiles()
{
    Stop();
}

double TPurgeBackupFiles::KeepDateFor(double today)
{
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
    try {
        Purge();
    } catch (...) {
        // A purge that fails ends silently: nothing depends on it.
    }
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
        std::vector<TBackupFile>& group = groups[name.substr(0, dot)];
        const fs::file_time_type written = entry.last_write_time(sec);
        if (sec)
            continue;
        const double date = FileTimeToDayNumber(written);
        if (date >= 0 && date < FKeepDate)
            group.push_back(TBackupFile{entry.path(), date});
    }

    for (const auto& g : groups)
        FBaseNames.push_back(g.first);
    std::sort(FBaseNames.begin(), FBaseNames.end(), [](const std::string& a, const std::string& b) {
        const int c = kpl::CompareText(a, b);
        return c != 0 ? c < 0 : a < b;
    });

    for (const std::string& base : FBaseNames) {
        std::vector<TBackupFile>& files = groups[base];
        // Newest first; equal times by path so that the result never depends on listing order.
        std::sort(files.begin(), files.end(), [](const TBackupFile& a, const TBackupFile& b) {
            return a.Date != b.Date ? a.Date > b.Date : a.Path > b.Path;
        });
        int keptYear = -1;
        int keptMonth = -1;
        for (const TBackupFile& f : files) {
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

std::unique_ptr<TPurgeBackupFiles> StartPurgeBackupFiles()
{
    auto purge = std::make_unique<TPurgeBackupFiles>(fs::path(GetFootballDataArchiveDir()),
                                                     kpl::Hooks().Now());
    purge->Start();
    return purge;
}

} // namespace zlv
