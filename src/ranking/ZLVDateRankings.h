#pragma once
// The combined rankings of the own poll's dates, made on several threads.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zlv {

class TFBSeason;
class TRankMethodsList;
class TSeasonIndex;
class TTeam;

// Ranks each date with `rr`'s configuration as of that date (TSeasonAtDate): the last date with
// `rr` itself on the calling thread (so that `rr` holds its rankings afterwards), the others on
// worker threads and, while it waits, on the calling thread, each with a rank-method list of
// its own. The workers only read the season. Each date draws its random tie-breaks from a
// generator seeded for it from the process-wide one, so the results are the same whatever the
// number of threads. While this lives, nothing may change the season but the own poll.
class TZLVDateRankings
{
public:
    struct TResult
    {
        double RefDate = 0; // the date as the season bounds it
        // The combined ranking's teams and points, in its order.
        std::vector<std::pair<TTeam*, double>> Entries;
    };

    // `threads` 0: ZLVBuildCores(); never more threads than dates.
    TZLVDateRankings(TFBSeason& season, TRankMethodsList& rr, const std::vector<double>& dates,
                     int threads);
    // Stops the workers after their current date and waits for them.
    ~TZLVDateRankings();
    TZLVDateRankings(const TZLVDateRankings&) = delete;
    TZLVDateRankings& operator=(const TZLVDateRankings&) = delete;

    // The ranking of date i once it is made (helping with the dates left meanwhile); raises
    // what its run raised.
    const TResult& Wait(std::size_t i);
    int Threads() const { return static_cast<int>(FWorkers.size()) + 1; }

private:
    std::unique_ptr<TRankMethodsList> CopyOfRR() const;
    void Rank(std::size_t i, TRankMethodsList& list);
    void Work(TRankMethodsList& list);
    // Takes the next date no thread has taken (the last date is the caller's); false when none.
    bool Take(std::size_t& i);

    TFBSeason& FSeason;
    TRankMethodsList& FRR;
    const TSeasonIndex* FBase;
    std::vector<double> FDates;
    std::vector<std::uint32_t> FSeeds;
    std::vector<TResult> FResults;
    std::vector<std::exception_ptr> FErrors;
    std::vector<char> FDone; // guarded by FMutex
    std::mutex FMutex;
    std::condition_variable FDoneChanged;
    std::atomic<std::size_t> FNext{0};
    std::atomic<bool> FStop{false};
    bool FLastRanked = false;
    std::vector<std::unique_ptr<TRankMethodsList>> FLists; // the workers'
    std::unique_ptr<TRankMethodsList> FOwnList;            // the calling thread's, when needed
    std::vector<std::thread> FWorkers;
};

} // namespace zlv
