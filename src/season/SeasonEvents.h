#pragma once
// "Going away" notices: whoever keeps pointers into a season (rankings, tracked team, logo
// caches, pages and views) subscribes, and is told before a season, team, conference, game,
// poll or TV network is freed, so that it can let go.

#include <functional>

namespace zlv {

class TConference;
class TFBSeason;
class TGame;
class TPoll;
class TTeam;
class TTV;

// Handlers of one subscriber; unset members are skipped.
struct TSeasonListener
{
    std::function<void(TFBSeason&)> SeasonGoingAway;
    std::function<void(TTeam&)> TeamGoingAway;
    std::function<void(TConference&)> ConferenceGoingAway;
    std::function<void(TGame&)> GameGoingAway;
    std::function<void(TPoll&)> PollGoingAway;
    std::function<void(TTV&)> TVGoingAway;
};

// Subscribes; the number identifies the subscription for RemoveSeasonListener.
int AddSeasonListener(TSeasonListener listener);
void RemoveSeasonListener(int id);

// Unsubscribes when destroyed.
class TSeasonListenerGuard
{
public:
    explicit TSeasonListenerGuard(TSeasonListener listener)
        : FId(AddSeasonListener(std::move(listener)))
    {
    }
    ~TSeasonListenerGuard() { RemoveSeasonListener(FId); }
    TSeasonListenerGuard(const TSeasonListenerGuard&) = delete;
    TSeasonListenerGuard& operator=(const TSeasonListenerGuard&) = delete;

private:
    int FId;
};

void NotifySeasonGoingAway(TFBSeason& season);
void NotifyTeamGoingAway(TTeam& team);
void NotifyConferenceGoingAway(TConference& conference);
void NotifyGameGoingAway(TGame& game);
void NotifyPollGoingAway(TPoll& poll);
void NotifyTVGoingAway(TTV& tv);

} // namespace zlv
