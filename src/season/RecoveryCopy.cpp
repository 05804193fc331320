/*
 * Runs the recovery-copy work on one worker thread that the constructor starts. Keep and Remove
 * append jobs to FJobs under FMutex and wake the worker. Run takes jobs from the front one at a
 * time and hands each to Do with the lock released. A Keep still waiting at the back is dropped
 * when a newer Keep or a Remove arrives. FBusy together with the queue tells Wait and Pending
 * whether work remains, and FCurrent holds the name of the copy last written.
 */
#include "season/RecoveryCopy.h"

#include "kpl/core/kplLib.h"
#include "season/FBStream.h"
#include "season/KeptCopies.h"

#include <cstdio>
#include <utility>

namespace zlv {

// FThread is declared last, so the worker starts only after the mutex, queue and flags exist.
TRecoveryCopy::TRecoveryCopy(std::string folder)
    : FFolder(std::move(folder)), FThread([this] { Run(); })
{
}

TRecoveryCopy::~TRecoveryCopy()
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        // Run returns only once the queue is empty, so jobs already queued still run before join
        // returns.
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
}

void TRecoveryCopy::Keep(const std::string& seasonFile, std::string bytes, double now,
                         std::function<void()> sameAsFile)
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        // Any Keep still at the back has not begun, so the newer bytes replace it: [Remove, Keep
        // A] plus Keep B gives [Remove, Keep B].
        if (!FJobs.empty() && !FJobs.back().Remove)
            FJobs.pop_back();
        TJob job;
        job.SeasonFile = seasonFile;
        job.Bytes = std::move(bytes);
        job.Now = now;
        job.SameAsFile = std::move(sameAsFile);
        FJobs.push_back(std::move(job));
    }
    FWake.notify_all();
}

void TRecoveryCopy::Remove()
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        if (!FJobs.empty() && !FJobs.back().Remove)
            FJobs.pop_back();
        // No job queued, none running and no copy on disk: there is nothing to remove, so no job
        // is queued.
        if (FJobs.empty() && !FBusy && FCurrent.empty())
            return;
        // A Remove already at the back covers this one.
        if (FJobs.empty() || !FJobs.back().Remove)
            FJobs.push_back(TJob{true, {}, {}, 0, {}});
    }
    FWake.notify_all();
}

void TRecoveryCopy::Wait()
{
    std::unique_lock<std::mutex> lock(FMutex);
    FDone.wait(lock, [this] { return FJobs.empty() && !FBusy; });
}

std::string TRecoveryCopy::Current() const
{
    const std::lock_guard<std::mutex> lock(FMutex);
    return FCurrent;
}

std::string TRecoveryCopy::LastError() const
{
    const std::lock_guard<std::mutex> lock(FMutex);
    return FLastError;
}

bool TRecoveryCopy::Pending() const
{
    const std::lock_guard<std::mutex> lock(FMutex);
    return !FCurrent.empty() || !FJobs.empty() || FBusy;
}

void TRecoveryCopy::Run()
{
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FStop || !FJobs.empty(); });
        if (FJobs.empty())
            return; // stopped with nothing left to do
        TJob job = std::move(FJobs.front());
        FJobs.pop_front();
        FBusy = true;
        // Disk work runs unlocked, so Keep, Remove and Current do not wait on it.
        lock.unlock();
        Do(job);
        lock.lock();
        FBusy = false;
        // Wait's predicate needs an empty queue with FBusy false, so it is woken only here.
        if (FJobs.empty())
            FDone.notify_all();
    }
}

void TRecoveryCopy::Do(TJob& job)
{
    // Do runs without the lock, so it works on a copy of FCurrent taken under it.
    std::string current;
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        current = FCurrent;
    }
    const auto removeCurrent = [this, &current] {
        if (!current.empty())
            std::remove(current.c_str());
        const std::lock_guard<std::mutex> lock(FMutex);
        FCurrent.clear();
    };
    if (job.Remove) {
        removeCurrent();
        return;
    }
    // A season its file holds as it is needs no copy.
    std::string onDisk;
    // The file already matches the bytes, so any copy left in place is stale and goes.
    if (kpl::ReadFileChecked(kpl::NormalizePath(job.SeasonFile), MaxSeasonFileBytes, onDisk) &&
        onDisk == job.Bytes) {
        removeCurrent();
        if (job.SameAsFile)
            job.SameAsFile();
        return;
    }
    if (FFolder.empty()) {
        const std::lock_guard<std::mutex> lock(FMutex);
        FLastError = "no state folder is known (neither XDG_STATE_HOME nor HOME is set)";
        return;
    }
    const std::string name = RecoveryCopyName(job.SeasonFile, job.Now, FFolder);
    kpl::TWriteError why;
    const bool written = kpl::WriteFileAtomic(name, job.Bytes, true, &why);
    // The old copy goes only after the new one is written, so a failed write leaves the previous
    // copy in place.
    if (written && !current.empty() && current != name)
        std::remove(current.c_str());
    const std::lock_guard<std::mutex> lock(FMutex);
    if (written) {
        FCurrent = name;
        FLastError.clear();
    } else {
        // The reason is preferred when set; otherwise the error's own text is stored.
        FLastError = why.Reason.empty() ? why.Text() : why.Reason;
    }
}

} // namespace zlv
