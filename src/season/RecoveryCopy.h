#pragma once
// The recovery copy of unsaved work. The season's bytes, made on the user-interface thread, are
// written by a worker thread of this object's own, atomically and flushed to the disk, as the
// season file's recovery copy in the state folder (KeptCopies.h names it); each new copy
// replaces the one before, and Remove takes it away once the work is saved, replaced or given
// up. The work runs in order; a copy not yet begun gives way to a newer one or to a removal.

#include "season/FileIO.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zlv {

class TRecoveryCopy
{
public:
    // The copies go into `folder` (with trailing '/'; made when missing); with none, nothing is
    // written.
    explicit TRecoveryCopy(std::string folder = StateFolder());
    // Finishes the work handed over, then ends the thread.
    ~TRecoveryCopy();
    TRecoveryCopy(const TRecoveryCopy&) = delete;
    TRecoveryCopy& operator=(const TRecoveryCopy&) = delete;

    // Writes `bytes` as the recovery copy of `seasonFile` kept at `now`. When the season file
    // already holds these bytes nothing is written, the copy in place goes, and `sameAsFile`
    // is called (on the worker thread).
    void Keep(const std::string& seasonFile, std::string bytes, double now,
              std::function<void()> sameAsFile = {});
    // Removes the copy this object wrote; a copy not yet begun is not written.
    void Remove();
    // Returns once the work handed over is done.
    void Wait();

    // The copy in place (empty when none), and why the last write failed (empty when it
    // worked).
    std::string Current() const;
    std::string LastError() const;
    // A copy is in place or about to be written.
    bool Pending() const;

private:
    struct TJob
    {
        bool Remove = false;
        std::string SeasonFile;
        std::string Bytes;
        double Now = 0;
        std::function<void()> SameAsFile;
    };
    void Run();
    void Do(TJob& job);

    const std::string FFolder;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FDone;
    std::deque<TJob> FJobs;
    bool FBusy = false;
    bool FStop = false;
    std::string FCurrent;
    std::string FLastError;
    std::thread FThread;
};

} // namespace zlv
