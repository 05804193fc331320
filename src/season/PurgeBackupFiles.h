#pragma once
// Thins out old season-file backups in the backup folder on a worker thread: of the backups
// older than one month, only the newest of each calendar month stays, per season file.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zlv {

// One backup file: its full path, its last-write time (local day number) and its copy number.
struct TBackupFile
{
    std::filesystem::path Path;
    double Date = -1;
    long Copy = 1; // N of a backup "NAME.STAMP-N.bak" of the same second
};

// File times as local day numbers and back (second resolution).
double FileTimeToDayNumber(std::filesystem::file_time_type t);
std::filesystem::file_time_type DayNumberToFileTime(double dayNumber);

// The process ID in the name of one of the program's own temporary files ("NAME.tmpPID" or
// "NAME.tmpPID-N", NAME not empty), or 0 when the name is not of that form.
long OwnTemporaryFilePid(const std::string& fileName);
// Whether a process with that ID runs (also one of another user).
bool ProcessIsRunning(long pid);
// Removes the regular files directly in `folder` that are the program's own temporary files of
// a process that no longer runs; nothing else is touched. Returns what was removed.
std::vector<std::filesystem::path>
RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                          const std::function<bool(long)>& isRunning = ProcessIsRunning);

// The worker. Made "suspended" (nothing runs until Start); shares nothing with the
// user-interface thread: it is given the backup folder and today's date when it is made, reads
// only the file system and never draws from the program's random generator. Only regular files
// directly in the folder whose names end in ".bak" (any case) are touched; a season's backups
// are those whose name up to the first full stop equals the season's name exactly (no
// wildcards). Backups of one second ("-2", "-3", ... before ".bak") count as newer by their
// number. It then removes the stale temporary files of the folders it was given. Every error
// ends the purge silently.
class TPurgeBackupFiles
{
public:
    TPurgeBackupFiles(std::filesystem::path backupFolder, double today,
                      std::vector<std::filesystem::path> tempFolders = {});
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
    const std::vector<std::filesystem::path>& RemovedTemporaries() const { return FRemovedTemps; }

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
    std::vector<std::filesystem::path> FTempFolders;
    std::vector<std::filesystem::path> FRemovedTemps;
};

// Every folder the program writes temporary files in: the program folder, each of its
// sub-folders and the picture optimiser's "Opt/" folders.
std::vector<std::filesystem::path> TemporaryFileFolders();
// Makes the purge for the program's backup folder ("Data/Backup/") as of the clock hook's today,
// with the stale temporary files of TemporaryFileFolders(), and starts it; the owner (the main
// window) keeps it until shutdown, which stops and joins it.
std::unique_ptr<TPurgeBackupFiles> StartPurgeBackupFiles();

} // namespace zlv
