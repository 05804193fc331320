/*
 * Keeps a process-wide registry of going-away subscribers keyed by increasing IDs, and passes each
 * notice to every subscriber's matching handler in subscription order.
 */
#include "season/SeasonEvents.h"

#include <map>
#include <vector>

namespace zlv {

namespace {

std::map<int, TSeasonListener>& Listeners()
{
    static std::map<int, TSeasonListener> listeners;
    return listeners;
}

int& NextId()
{
    static int next = 1;
    return next;
}

// Calls every subscriber's handler; a subscriber may unsubscribe while it is told.
template <class Member, class Arg> void Tell(Member member, Arg& arg)
{
    // The IDs are copied first because a handler may add or remove subscriptions while the map is
    // walked; IDs removed meanwhile are skipped, and IDs added during the round are not told.
    std::vector<int> ids;
    for (const auto& [id, listener] : Listeners())
        ids.push_back(id);
    for (int id : ids) {
        auto it = Listeners().find(id);
        if (it == Listeners().end())
            continue;
        auto handler = it->second.*member; // a copy: the handler may remove its subscription
        if (handler)
            handler(arg);
    }
}

} // namespace

int AddSeasonListener(TSeasonListener listener)
{
    // IDs start at 1 and are never reused, so removing an ID that was already removed erases
    // nothing.
    const int id = NextId()++;
    Listeners().emplace(id, std::move(listener));
    return id;
}

void RemoveSeasonListener(int id)
{
    Listeners().erase(id);
}

void NotifySeasonGoingAway(TFBSeason& season)
{
    Tell(&TSeasonListener::SeasonGoingAway, season);
}

void NotifyTeamGoingAway(TTeam& team)
{
    Tell(&TSeasonListener::TeamGoingAway, team);
}

void NotifyConferenceGoingAway(TConference& conference)
{
    Tell(&TSeasonListener::ConferenceGoingAway, conference);
}

void NotifyGameGoingAway(TGame& game)
{
    Tell(&TSeasonListener::GameGoingAway, game);
}

void NotifyPollGoingAway(TPoll& poll)
{
    Tell(&TSeasonListener::PollGoingAway, poll);
}

void NotifyTVGoingAway(TTV& tv)
{
    Tell(&TSeasonListener::TVGoingAway, tv);
}

} // namespace zlv
