#include "ranking/ZLVDateRankings.h"

#include "kpl/core/kplLib.h"
#include "ranking/RankConf.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SosRings.h"
#include "ranking/ZLVPollBuild.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/SeasonAtDate.h"

#include <algorithm>
#include <system_error>

#include <sched.h>

namespace zlv {

namespace {

int ThreadsFor(int requested, std::size_t dates)
{
    const int n = requested > 0 ? requested : ZLVBuildCores();
    return std::clamp(n, 1, static_cast<int>(std::max<std::size_t>(dates, 1)));
}

// A seed for each date, drawn from the process-wide generator in date order.
std::uint32_t NextSeed()
{
    return static_cast<std::uint32_t>(kpl::RandomFloat() * 4294967296.0);
}

} // namespace

int ZLVBuildCores()
{
    constexpr int MaxThreads = 8;
    int n = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        n = CPU_COUNT(&set);
    if (n <= 0)
        n = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(n, 1, MaxThreads);
}

TZLVDateRankings::TZLVDateRankings(TFBSeason& season, TRankMethodsList& rr,
                                   const std::vector<double>& dates, int threads)
    : FSeason(season), FRR(rr), FBase(&season.Index()), FDates(dates), FResults(dates.size()),
      FErrors(dates.size()), FDone(dates.size(), 0)
{
    for (std::size_t i = 0; i < FDates.size(); ++i)
        FSeeds.push_back(NextSeed());
    // What the threads read lazily is made now: the lookups of every poll's rankings.
    for (const TPoll* poll : season.PollList)
        for (const TRankedList* list : *poll)
            list->SetupAlphaSortList();
    const int n = ThreadsFor(threads, FDates.size());
    for (int t = 1; t < n; ++t)
        FLists.push_back(CopyOfRR());
    try {
        for (auto& list : FLists)
            FWorkers.emplace_back([this, l = list.get()] { Work(*l); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the calling thread ranks the rest.
    }
}

TZLVDateRankings::~TZLVDateRankings()
{
    FStop = true;
    for (std::thread& t : FWorkers)
        t.join();
}

std::unique_ptr<TRankMethodsList> TZLVDateRankings::CopyOfRR() const
{
    // Making methods draws random keys: from a generator of its own, so that the process-wide
    // one moves alike whatever the number of threads.
    const kpl::TThreadRandom random(0);
    auto list = std::make_unique<TRankMethodsList>(FRR.SosOptionsUsed(), FRR.PreferencesUsed());
    TRankConfData config = FRR.CurrentConfiguration();
    config.HasSosOptions = false; // the options are shared, not copied
    list->ApplyConfiguration(config);
    list->SetDoSortByWeight(FRR.DoSortByWeight());
    list->SetKeepMethodRankings(false); // only the combined ranking is read
    list->Initialize(&FSeason);
    return list;
}

void TZLVDateRankings::Rank(std::size_t i, TRankMethodsList& list)
{
    try {
        const kpl::TThreadRandom random(FSeeds[i]);
        // Each date's index is read for that date only.
        const TSosReadOnce readOnce;
        const TSeasonAtDate view(FSeason, *FBase, FDates[i]);
        TResult& out = FResults[i];
        out.RefDate = view.RefDate();
        list.ClearAllRankedLists();
        list.DoRanking();
        out.Entries.reserve(static_cast<std::size_t>(list.ZlvRanking()->Count()));
        for (const TRankedTeam* rt : *list.ZlvRanking())
            out.Entries.emplace_back(rt->Team(), rt->Points());
    } catch (...) {
        FErrors[i] = std::current_exception();
    }
    {
        const std::lock_guard lock(FMutex);
        FDone[i] = 1;
    }
    FDoneChanged.notify_all();
}

bool TZLVDateRankings::Take(std::size_t& i)
{
    if (FStop || FDates.size() < 2)
        return false;
    i = FNext++;
    return i < FDates.size() - 1;
}

void TZLVDateRankings::Work(TRankMethodsList& list)
{
    const kpl::TWorkerThread worker;
    std::size_t i = 0;
    while (Take(i))
        Rank(i, list);
    // The rankings go here, in parallel, rather than with the list on the calling thread.
    list.ClearAllRankedLists();
}

const TZLVDateRankings::TResult& TZLVDateRankings::Wait(std::size_t i)
{
    if (!FLastRanked && !FDates.empty()) {
        FLastRanked = true;
        Rank(FDates.size() - 1, FRR);
    }
    for (;;) {
        {
            const std::lock_guard lock(FMutex);
            if (FDone[i])
                break;
        }
        std::size_t next = 0;
        if (Take(next)) {
            if (!FOwnList)
                FOwnList = CopyOfRR();
            Rank(next, *FOwnList);
            continue;
        }
        std::unique_lock lock(FMutex);
        FDoneChanged.wait(lock, [&] { return FDone[i] != 0; });
        break;
    }
    if (FErrors[i])
        std::rethrow_exception(FErrors[i]);
    return FResults[i];
}

} // namespace zlv
