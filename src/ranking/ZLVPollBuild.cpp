/*
 * Plans the dates of the own poll's weekly lists and builds that poll. The checks on games,
 * selected methods, the reference date, game days and the poll all run first. The planned dates
 * then go to TZLVDateRankings, whose results are read in date order on the calling thread and made
 * into ranked lists appended to the poll, unless a list is dropped as too little changed.
 * BuildRestorer, made once the poll is cleared, always puts the reference date back; unless
 * Finished is called, it also puts back the tracked team's date and invalidates the rank-method
 * list. The short overload takes its options from the preferences and its thread count from
 * SetZLVBuildThreads.
 */
#include "ranking/ZLVPollBuild.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "ranking/ZLVDateRankings.h"
#include "season/Game.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TrackTeam.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace zlv {

namespace {

const char* const LineBreaks = "\r\n\r\n";

// Puts the season's reference date back however the build ends. A build that does not finish
// also puts the tracked team's date back and lets the rank-method list go of its partial
// rankings; a finished one leaves the tracked date at the last date built and the list holding
// that date's rankings.
class BuildRestorer
{
public:
    // Captures the dates as they stand now; -1 stands for the tracked date only when there is no
    // tracked team, and it is then never written back.
    BuildRestorer(TFBSeason& season, TRankMethodsList& rr, TTrackTeam* trackTeam)
        : FSeason(season), FRR(rr), FTrackTeam(trackTeam), FRefDate(season.RefDate()),
          FTrackDate(trackTeam ? trackTeam->Date() : -1)
    {
    }
    ~BuildRestorer()
    {
        // Runs before the early return, so the reference date is restored after finished builds as
        // well.
        FSeason.RestoreRefDate(FRefDate);
        if (FFinished)
            return;
        if (FTrackTeam)
            FTrackTeam->SetDate(FTrackDate);
        // Drops whatever rankings the interrupted run left in the list.
        FRR.Invalidate();
    }
    BuildRestorer(const BuildRestorer&) = delete;
    BuildRestorer& operator=(const BuildRestorer&) = delete;
    void Finished() { FFinished = true; }

private:
    TFBSeason& FSeason;
    TRankMethodsList& FRR;
    TTrackTeam* FTrackTeam;
    double FRefDate;
    double FTrackDate;
    bool FFinished = false;
};

} // namespace

const char* const ZLVBuildStoppedText = "The ZLV rankings build was stopped.";

namespace {
// 0 lets TZLVDateRankings use ZLVBuildCores().
int GBuildThreads = 0;
} // namespace

void SetZLVBuildThreads(int threads)
{
    // Negative counts become 0, the core-count default.
    GBuildThreads = std::max(0, threads);
}

bool PlanZLVDates(double firstGameDate, double lastGameDate, double refDate,
                  const TZLVBuildOptions& options, std::vector<double>& dates, std::string& msg)
{
    dates.clear();
    msg.clear();
    const double r = refDate;
    const double l = lastGameDate;
    const double d0 = kpl::SundayAfterDate(firstGameDate);
    if (r < d0 && !options.DoToday) {
        msg = "The first ZLV ranking will not be built until " + kpl::FormatDateTime("mmm d", d0) +
              "." + LineBreaks +
              "Open the \"ZLV Rankings Build Defaults\" dialog for more options.";
        return false;
    }
    // Weekly steps stop at whichever comes first, the reference date or the last game day.
    // Example: d0 = 100, r = 120, l = 115 gives 100, 107, 114; since r > l and 114 < 115, 115 is
    // appended.
    for (double d = d0; d <= r && d <= l; d += 7)
        dates.push_back(d);
    if (r > l && !dates.empty() && dates.back() < l)
        dates.push_back(l);
    // The skip is clamped to the dates there are. With WeeksToSkip 1, the example above keeps 107,
    // 114, 115.
    const std::size_t skip = std::min<std::size_t>(
        dates.size(), static_cast<std::size_t>(std::max(0, options.WeeksToSkip)));
    dates.erase(dates.begin(), dates.begin() + static_cast<std::ptrdiff_t>(skip));
    if (options.DoToday) {
        const double t = std::min(r, l);
        // The reference date (or the last game day, if earlier) is added only when it is later
        // than the last planned date. It may be the only date when every week was skipped; in the
        // example, 115 is not added again.
        if (dates.empty() || t > dates.back())
            dates.push_back(t);
    }
    if (dates.empty()) {
        msg = std::string("There are no dates that match your Build configuration.") + LineBreaks +
              "Check your \"ZLV Rankings Build Defaults.\"";
        return false;
    }
    return true;
}

bool ShouldNotAdd(const TRankedList& current, const TRankedList* last)
{
    if (last == nullptr)
        return false;
    for (const TRankedTeam* rt : current) {
        // A team missing from the last list, a changed rank, or a points change of 1 or more means
        // the list is kept.
        const TRankedTeam* before = last->GetThisRankedTeam(rt->Team());
        if (before == nullptr || before->Rank() != rt->Rank() ||
            std::fabs(before->Points() - rt->Points()) >= 1)
            return false;
    }
    return true;
}

bool BuildZLVRankingLists(TFBSeason& season, TRankMethodsList& rr, const TZLVBuildOptions& options,
                          std::string& msg, const TZLVProgressEvent& progress,
                          TSosOptions* sosOptions, TTrackTeam* trackTeam)
{
    msg.clear();
    // Every check runs before the own poll is touched.
    season.GameList.BuildGameDatesList();
    if (season.GameList.NumberOfGameDates() == 0) {
        msg = "No games to process.";
        return false;
    }
    // Re-initialises only when the list belongs to another season; otherwise its state is kept.
    if (rr.Season() != &season)
        rr.Initialize(&season);
    rr.BuildSelectedMethodsList();
    if (rr.NumberOfSelectedMethods() == 0) {
        msg = "There are no rankings methods selected.";
        return false;
    }
    const double r = season.RefDate();
    if (season.GameList.FirstGameDate() > r) {
        msg = "The Ref Date is before the first game's date.";
        return false;
    }
    // Game days far outside the season would make a list for every week in between.
    for (const double day : {season.GameList.FirstGameDate(), season.GameList.LastGameDate()}) {
        if (!season.IsGameDayAllowed(day)) {
            msg = "A game is dated " + kpl::FormatDateTime("m/d/yyyy", day) + ", far outside the " +
                  std::to_string(season.FBYear) + " season." + LineBreaks +
                  "Correct its date on the Games page.";
            return false;
        }
    }
    TPoll* poll = season.GetPollByType(ptZLV);
    if (poll == nullptr) {
        msg = "Cannot find poll.";
        return false;
    }
    const double l = season.GameList.LastGameDate();
    const double lr = season.GameList.LastRegularGameDate();
    std::vector<double> dates;
    if (!PlanZLVDates(season.GameList.FirstGameDate(), l, r, options, dates, msg))
        return false;

    auto cursor = kpl::TempCursor();
    poll->Clear();
    rr.Invalidate();
    // Made after the poll is cleared and the list invalidated, so the checks above return without
    // restoring anything.
    BuildRestorer restorer(season, rr, trackTeam);
    TSosOptions* sos = sosOptions ? sosOptions : &SosOptions;
    // The holder's handler stays in place, silent while the weeks are ranked.
    const kpl::THeldSlot<void(TSosOptions*)>::TPause autoUpdatePause(sos->OnAutoUpdate());

    // Construction already starts the worker threads on the dates before the last.
    TZLVDateRankings rankings(season, rr, dates, options.Threads);
    TRankedList* lastKept = nullptr;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        // The first call ranks the last date with rr itself. It rethrows a date's failure, which
        // leaves the function, and the restorer then invalidates rr.
        const TZLVDateRankings::TResult& done = rankings.Wait(i);
        auto list = std::make_unique<TRankedList>(poll);
        // The list carries the date it was built for, also when the run ranked nothing.
        list->SetRankDate(done.RefDate);
        for (const auto& [team, points] : done.Entries)
            list->AddNew(team, 0, points);
        list->PointsToRanking();

        const bool isLast = i + 1 == dates.size();
        // A list is dropped only after the last regular-season game day and never for the last
        // date. It is compared with the last list kept, not the last built, so slow drift still
        // adds a list once it totals a change.
        if (done.RefDate > lr && !isLast && options.SkipPollsWithLittleChange &&
            ShouldNotAdd(*list, lastKept)) {
            list.reset();
        } else {
            lastKept = poll->AddItem(std::move(list));
        }
        // A false return on the last date does not stop anything: the build counts as finished.
        if (progress && !progress(poll) && !isLast) {
            msg = ZLVBuildStoppedText;
            return false;
        }
    }
    if (trackTeam)
        trackTeam->SetDate(rankings.Wait(dates.size() - 1).RefDate);
    restorer.Finished();
    return true;
}

bool BuildZLVRankingLists(TFBSeason& season, std::string& msg, const TZLVProgressEvent& progress)
{
    TZLVBuildOptions options;
    options.WeeksToSkip = Prefs->ZLVWeeksToSkip;
    options.DoToday = Prefs->ZLVDoToday;
    options.SkipPollsWithLittleChange = Prefs->ZLVSkipPollsWithLittleChange;
    options.Threads = GBuildThreads;
    return BuildZLVRankingLists(season, RR, options, msg, progress, &SosOptions, &*TrackTeam);
}

} // namespace zlv
