#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TPoll;
class TPreferences;
class TRankedList;
class TRankMethodsList;
class TSosOptions;
class TTrackTeam;

// What shapes the series of the own poll (the preferences of the same names).
struct TZLVBuildOptions
{
    int WeeksToSkip = 0;
    bool DoToday = false;
    bool SkipPollsWithLittleChange = false;
    // The threads that rank the dates: 0, the cores the process may run on (ZLVBuildCores).
    int Threads = 0;
};

// The dates of the own poll's weekly lists: the Sundays from the week of the first game up to
// the reference date and the last game day, then the season's last game day when the series
// is over, less the skipped weeks, plus the reference date itself with DoToday.
// False with the user's message when no list can be built.
bool PlanZLVDates(double firstGameDate, double lastGameDate, double refDate,
                  const TZLVBuildOptions& options, std::vector<double>& dates, std::string& msg);

// True when `current` changed too little from `last` to be kept: every team of `current` is
// in `last` with the same rank and less than one point apart. False without a last list.
bool ShouldNotAdd(const TRankedList& current, const TRankedList* last);

// Called after each date is stored, with the own poll; false stops the build there.
using TZLVProgressEvent = std::function<bool(TPoll* poll)>;

// The message of a build stopped by its progress event.
extern const char* const ZLVBuildStoppedText;

// Builds the season's own poll ("ZLV") anew, one combined ranking per date. The dates are
// ranked on several threads (options.Threads), each as of its date, and stored in date order on
// the calling thread: the poll is the same whatever the number of threads. While it runs
// nothing may change the season except through the progress event's own poll. Every check runs
// before the poll is touched; a build that fails leaves the previous poll in place, one that is
// stopped keeps the dates built so far (false with ZLVBuildStoppedText). The
// reference date is restored however the build ends; after a finished build the tracked
// team's date is the last date built and `rr` holds that date's rankings. True when the series
// was built; otherwise false with the reason in msg.
bool BuildZLVRankingLists(TFBSeason& season, TRankMethodsList& rr, const TZLVBuildOptions& options,
                          std::string& msg, const TZLVProgressEvent& progress = {},
                          TSosOptions* sosOptions = nullptr, TTrackTeam* trackTeam = nullptr);

// The same with the preferences, the strength-of-schedule options and the tracked team of the
// program (Prefs, SosOptions, TrackTeam), the global rank-method list RR and the threads set
// by SetZLVBuildThreads.
bool BuildZLVRankingLists(TFBSeason& season, std::string& msg,
                          const TZLVProgressEvent& progress = {});
// The threads of the program's build: 0 (at start), the machine's cores; tests and benchmarks
// set others.
void SetZLVBuildThreads(int threads);
// The threads of a build of 0 threads: the cores the process may run on (its processor
// affinity, as `taskset` sets it), at most 8.
int ZLVBuildCores();

} // namespace zlv
