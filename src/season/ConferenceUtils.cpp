/*
 * Selects a season's games by the conferences of their two teams and tallies conference records
 * from them. GetAllGamesHavingTheseConferences is the base of the set queries: the Between and
 * NotInvolving variants gather through it, then erase from the back whatever fails their test. The
 * record methods build on the single-conference and NotInvolving selections and fill the
 * instance's Fwl, which each of them clears first.
 */
#include "season/ConferenceUtils.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "season/Conference.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/Team.h"

namespace zlv {

TConferenceUtils CU;

namespace {

const TConference* ConfOf(const TTeam* t)
{
    // A missing team has no conference.
    return t ? t->Conference() : nullptr;
}

bool Belongs(const TGame* g, const TConference* conf)
{
    // True when either team plays in the conference; callers pass a non-null conference.
    return ConfOf(g->HomeTeam()) == conf || ConfOf(g->Visitor()) == conf;
}

bool InSet(const std::vector<TConference*>& confs, const TConference* c)
{
    // A null conference is never in the set.
    return c && std::find(confs.begin(), confs.end(), c) != confs.end();
}

bool TypeCounts(TGameTypeSet types, const TGame* g)
{
    return types.Empty() || types.Contains(g->GameType());
}

const TFBSeason* SeasonOr(const TFBSeason* season)
{
    return season ? season : FBS;
}

void AddUnique(std::vector<TGame*>& list, TGame* g)
{
    if (std::find(list.begin(), list.end(), g) == list.end())
        list.push_back(g);
}

} // namespace

void TConferenceUtils::GetAllGamesHavingThisConference(const TConference* conf,
                                                       std::vector<TGame*>& list,
                                                       TGameTypeSet gameTypes,
                                                       const TFBSeason* season) const
{
    list.clear();
    const TFBSeason* s = SeasonOr(season);
    // The list is cleared even when no conference or season is given, so those cases return it
    // empty.
    if (!conf || !s)
        return;
    for (TGame* g : s->GameList)
        if (TypeCounts(gameTypes, g) && Belongs(g, conf))
            AddUnique(list, g);
}

void TConferenceUtils::GetAllGamesHavingTheseConferences(const std::vector<TConference*>& confs,
                                                         std::vector<TGame*>& list,
                                                         TGameTypeSet gameTypes,
                                                         const TFBSeason* season) const
{
    // One pass over the games: the games of the first conference come first, then those of the
    // second that are not listed yet, and so on, each in the order of the season's games.
    const TFBSeason* s = SeasonOr(season);
    if (!s)
        return;
    // emplace keeps the first index of a conference listed twice, and null entries are skipped;
    // with none left the list is returned unchanged.
    std::unordered_map<const TConference*, std::size_t> order;
    for (std::size_t i = 0; i < confs.size(); ++i)
        if (confs[i])
            order.emplace(confs[i], i);
    if (order.empty())
        return;
    const auto place = [&order](const TTeam* t) {
        const auto it = order.find(ConfOf(t));
        // Teams outside the set get the largest size_t, so the min below picks whichever side's
        // conference is listed earlier.
        return it == order.end() ? std::numeric_limits<std::size_t>::max() : it->second;
    };
    // Seeded with the games already in the list, so they are not appended again.
    std::unordered_set<const TGame*> listed(list.begin(), list.end());
    std::vector<std::vector<TGame*>> byConf(confs.size());
    for (TGame* g : s->GameList) {
        if (!TypeCounts(gameTypes, g))
            continue;
        // Example: with confs {A, B}, a game of a B home team against an A visitor gives min(1, 0)
        // = 0 and goes to A's group; a game with neither side in the set gives the maximum and is
        // skipped.
        const std::size_t i = std::min(place(g->HomeTeam()), place(g->Visitor()));
        if (i < byConf.size() && listed.insert(g).second)
            byConf[i].push_back(g);
    }
    for (const std::vector<TGame*>& games : byConf)
        list.insert(list.end(), games.begin(), games.end());
}

void TConferenceUtils::GetAllGamesBetweenTheseConferences(const std::vector<TConference*>& confs,
                                                          std::vector<TGame*>& list,
                                                          TGameTypeSet gameTypes,
                                                          const TFBSeason* season) const
{
    GetAllGamesHavingTheseConferences(confs, list, gameTypes, season);
    // Walked from the back so an erase does not skip the next entry; games already in the list
    // before the call are filtered too.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        const TGame* g = list[static_cast<size_t>(i)];
        const TConference* h = ConfOf(g->HomeTeam());
        const TConference* v = ConfOf(g->Visitor());
        // Kept only when both teams are in the set and in different conferences, so games inside
        // one conference are dropped.
        if (!(InSet(confs, h) && InSet(confs, v) && h != v))
            list.erase(list.begin() + i);
    }
}

void TConferenceUtils::GetAllGamesBetweenTheseConferences(TConference* aConf, TConference* bConf,
                                                          std::vector<TGame*>& list,
                                                          TGameTypeSet gameTypes,
                                                          const TFBSeason* season) const
{
    // With a null or a repeated conference no game passes the test, so the list comes out empty.
    const std::vector<TConference*> confs = {aConf, bConf};
    GetAllGamesBetweenTheseConferences(confs, list, gameTypes, season);
}

void TConferenceUtils::GetAllGamesNotInvolvingTheseConferences(
    const std::vector<TConference*>& confs, std::vector<TGame*>& list, TGameTypeSet gameTypes,
    const TFBSeason* season) const
{
    GetAllGamesHavingTheseConferences(confs, list, gameTypes, season);
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        const TGame* g = list[static_cast<size_t>(i)];
        // Every gathered game has at least one side in the set; erasing those with both leaves
        // games with exactly one side in the set.
        if (InSet(confs, ConfOf(g->HomeTeam())) && InSet(confs, ConfOf(g->Visitor())))
            list.erase(list.begin() + i);
    }
}

void TConferenceUtils::GetAllConferenceGamesNotInvolvingTheseConferences(
    const TConference* conf, const std::vector<TConference*>& confs, std::vector<TGame*>& list,
    TGameTypeSet gameTypes, const TFBSeason* season) const
{
    GetAllGamesNotInvolvingTheseConferences(confs, list, gameTypes, season);
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (!conf || !Belongs(list[static_cast<size_t>(i)], conf))
            list.erase(list.begin() + i);
}

TWinLossRecord& TConferenceUtils::GetConferenceVsConferenceRecord(const TConference* conf,
                                                                  const TConference* oppConf,
                                                                  TGameTypeSet gameTypes,
                                                                  const TFBSeason* season)
{
    Fwl.Clear();
    if (!conf || !oppConf)
        return Fwl;
    std::vector<TGame*> games;
    GetAllGamesHavingThisConference(conf, games, gameTypes, season);
    for (const TGame* g : games) {
        // With both teams in conf the home team is the side, so a game inside conf counts once,
        // and only when oppConf is conf.
        const bool homeSide = ConfOf(g->HomeTeam()) == conf;
        const TTeam* side = homeSide ? g->HomeTeam() : g->Visitor();
        const TTeam* other = homeSide ? g->Visitor() : g->HomeTeam();
        if (ConfOf(other) == oppConf)
            Fwl.ProcessGame(g, side, 0);
    }
    return Fwl;
}

TWinLossRecord& TConferenceUtils::GetConferenceVsNotTheseConferencesRecord(
    const TConference* conf, const std::vector<TConference*>* confs, TGameTypeSet gameTypes,
    const TFBSeason* season)
{
    Fwl.Clear();
    if (!conf || !confs)
        return Fwl;
    std::vector<TGame*> games;
    // Gathered with every game type and filtered by gameTypes below, which selects the same games.
    GetAllConferenceGamesNotInvolvingTheseConferences(conf, *confs, games, TGameTypeSet(), season);
    for (const TGame* g : games) {
        if (!TypeCounts(gameTypes, g))
            continue;
        const TConference* h = ConfOf(g->HomeTeam());
        const TConference* v = ConfOf(g->Visitor());
        // The gathered games have exactly one side in confs, so a game counts only when conf is
        // itself in confs and its opponent's conference is not.
        if (h == conf && !InSet(*confs, v))
            Fwl.ProcessGame(g, g->HomeTeam(), 0);
        else if (v == conf && !InSet(*confs, h))
            Fwl.ProcessGame(g, g->Visitor(), 0);
    }
    return Fwl;
}

double TConferenceUtils::GetAverageFBSRankingWeight(const TConference* conf) const
{
    // Example: two teams weighing 3 and 4 average 3.5; a missing conference or one without teams
    // gives 0.
    if (!conf || conf->NumberOfTeams() == 0)
        return 0;
    double sum = 0;
    for (const TTeam* t : conf->AllMyTeams())
        sum += t->GetFBSRankingWeight();
    return sum / conf->NumberOfTeams();
}

} // namespace zlv
