#pragma once
// Thins out old season-file backups in the backup folder on a worker thread: of the backups
// older than one month, only the newest of each calendar month stays, per season file.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zlv {

// One backup file: its full path and its last-write time (local day number).
struct TBackupFile
{
    std::filesystem::path Path;
    double Date = -1;
};

// File times as local day numbers and back (second resolution).
double FileTimeToDayNumber(std::filesystem::file_time_type t);
std::filesystem::file_time_type DayNumberToFileTime(double dayNumber);

// The worker. Made "suspended" (nothing runs until Start); shares nothing with the
// user-interface thread: it is given the backup folder and today's date when it is made, reads
// only the file system and never draws from the program's random generator. Only regular files
// directly in the folder whose names end in ".bak" (any case) are touched; a season's backups
// are those whose name up to the first full stop equals the season's name exactly (no
// wildcards). Every error ends the purge silently.
class TPurgeBackupFiles
{
public:
    TPurgeBackupFiles(std::filesystem::path backupFolder, double today);
    // Stops and joins a running worker.
    ~TPurgeBackupFiles();
    TPurgeBackupFiles(const TPurgeBackupFiles&) = delete;
    TPurgeBackupFiles& operator=(const TPurgeBackupFiles&) = delete;

    // Starts the worker at the lowest priority; only the first call starts it.
    void Start();
    // Asks a running worker to stop before its next file and waits until it has ended.
    void Stop();
    // Waits until the worker has ended (returns at once when it never started).
    void WaitFor();
    bool Finished() const { return FFinished.load(); }

    // The purge itself, on the calling thread (what the worker runs).
    void Execute();

    // The season names found (sorted) and the files deleted; read them after the worker ended.
    const std::vector<std::string>& BaseNames() const { return FBaseNames; }
    const std::vector<std::filesystem::path>& Deleted() const { return FDeleted; }

    // Files older than this day number are thinned out: one month before `today`, the same
    // day of the month clamped to the month's end.
    static double KeepDateFor(double today);

private:
    void Purge();

    std::filesystem::path FFolder;
    double FKeepDate;
    std::thread FThread;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
    bool FStarted = false;
    std::vector<std::string> FBaseNames;
    std::vector<std::filesystem::path> FDeleted;
};

// Makes the purge for the program's backup folder ("Data/Backup/") as of the clock hook's today
// and starts it; the owner (the main window) keeps it until shutdown, which stops and joins it.
std::unique_ptr<TPurgeBackupFiles> StartPurgeBackupFiles();

} // namespace zlv
