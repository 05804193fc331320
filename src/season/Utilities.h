#pragma once
#include <array>
#include <vector>

#include "season/Enums.h"

namespace zlv {

class TConference;
class TFBSeason;
class TGame;
class TLevel;
class TPoll;
class TTeam;

// Season queries the pages share (the season's member U).
class TUtility
{
public:
    explicit TUtility(TFBSeason* fbs);
    TFBSeason* MyFBS() const { return FFBS; }

    // Teams of the poll's rankings dated on or before `date` with a rank up to maxRank, the
    // latest ranking first, then the remaining primary-level teams by name.
    void GetTeamsByPollAndDate(const TPoll* poll, std::vector<TTeam*>& list, double date,
                               int maxRank) const;
    // Copies every stored attribute of `source` (unique ID included) and its links into
    // `target`; false when the copy failed.
    bool CopyGame(const TGame* source, TGame* target) const;
    void AddGamesWithNullOpponents(std::vector<TGame*>& list) const;
    // The conferences of a level tab: the conferences at `level`, or every conference of the
    // season when `level` is none.
    void GetConferenceListPerLevel(const TLevel* level, std::vector<TConference*>& list) const;
    // info[0]: the sum, info[1]: the smaller of the two teams' rank averages at the game's date.
    void GetGameTeamsRankingAverageInfo(const TGame* game, TPollTypeSet thesePolls,
                                        std::array<double, 2>& info) const;

private:
    TFBSeason* FFBS;
};

} // namespace zlv
