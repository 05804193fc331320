/*
 * Declares the conference-based game selections and records, each instance backed by one shared
 * result record, with CU as the instance used across the program.
 */
#pragma once
#include <vector>

#include "season/Enums.h"
#include "season/WinLose.h"

namespace zlv {

class TConference;
class TFBSeason;
class TGame;

// Game selections by the conferences of their teams, and conference-against-conference
// records. Games come from the current season (FBS) unless a season is given.
// An empty game-type set means all game types.
class TConferenceUtils
{
public:
    // Clears the list first; a null conference or no season gives an empty list.
    void GetAllGamesHavingThisConference(const TConference* conf, std::vector<TGame*>& list,
                                         TGameTypeSet gameTypes,
                                         const TFBSeason* season = nullptr) const;
    // A union: the list is not cleared first.
    void GetAllGamesHavingTheseConferences(const std::vector<TConference*>& confs,
                                           std::vector<TGame*>& list, TGameTypeSet gameTypes,
                                           const TFBSeason* season = nullptr) const;
    // Keeps games with both teams in the set and in different conferences, filtering whatever the
    // list held before as well.
    void GetAllGamesBetweenTheseConferences(const std::vector<TConference*>& confs,
                                            std::vector<TGame*>& list, TGameTypeSet gameTypes,
                                            const TFBSeason* season = nullptr) const;
    // The two-conference form of the above; a null or repeated conference yields no games.
    void GetAllGamesBetweenTheseConferences(TConference* aConf, TConference* bConf,
                                            std::vector<TGame*>& list, TGameTypeSet gameTypes,
                                            const TFBSeason* season = nullptr) const;
    // Keeps the games in which exactly one team's conference is in the set.
    void GetAllGamesNotInvolvingTheseConferences(const std::vector<TConference*>& confs,
                                                 std::vector<TGame*>& list, TGameTypeSet gameTypes,
                                                 const TFBSeason* season = nullptr) const;
    // Of those, the games where conf is one of the sides; a null conf empties the list.
    void GetAllConferenceGamesNotInvolvingTheseConferences(const TConference* conf,
                                                           const std::vector<TConference*>& confs,
                                                           std::vector<TGame*>& list,
                                                           TGameTypeSet gameTypes,
                                                           const TFBSeason* season = nullptr) const;

    // Both return the shared result record, overwritten by the next call.
    TWinLossRecord& GetConferenceVsConferenceRecord(const TConference* conf,
                                                    const TConference* oppConf,
                                                    TGameTypeSet gameTypes,
                                                    const TFBSeason* season = nullptr);
    // Counts conf's games against conferences outside *confs; a null conf or confs gives an empty
    // record, and only a conf listed in *confs gets any games.
    TWinLossRecord& GetConferenceVsNotTheseConferencesRecord(const TConference* conf,
                                                             const std::vector<TConference*>* confs,
                                                             TGameTypeSet gameTypes,
                                                             const TFBSeason* season = nullptr);

    // Mean of the member teams' FBS ranking weights, 0 for a missing or empty conference.
    double GetAverageFBSRankingWeight(const TConference* conf) const;

private:
    // Cleared and refilled by each record call.
    TWinLossRecord Fwl;
};

// The process-wide instance.
extern TConferenceUtils CU;

} // namespace zlv
