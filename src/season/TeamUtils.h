#pragma once
#include <string>
#include <vector>

#include "season/Enums.h"

namespace zlv {

class TFBSeason;
class TGame;
class TPoll;
class TRankedTeam;
class TTeam;

// One line of a team's week-by-week schedule: a game, or an open date (g == nullptr) on the
// primary day of its game week.
struct TGameOrOpen
{
    TGame* g = nullptr;
    double d = -1;
};

enum TTeamColor
{
    tcPrimary,
    tcSecondary
};

enum TTeamSort
{
    tsName,
    tsRecord,
    tsConference,
    tsHotStreak,
    tsZlvSos,
    tsVoterPoll,
    tsBCSRank,
    tsCFPRank,
    tsZLVRank
};

// Team and poll queries of one season (the season's member TU).
class TTeamUtils
{
public:
    explicit TTeamUtils(TFBSeason* fbs);
    ~TTeamUtils();
    TTeamUtils(const TTeamUtils&) = delete;
    TTeamUtils& operator=(const TTeamUtils&) = delete;

    TFBSeason* MyFBS() const { return FFBS; }

    bool HasPollByType(TPollType pollType, TPoll*& poll) const;
    // The team's entry in the poll's ranking in force on `date` (never after the reference
    // date), when its rank is within `rankCap` (0 or less: no cap).
    bool HasPollRankOnDate(const TTeam* team, TPollType pollType, double date,
                           TRankedTeam*& rankedTeam, int rankCap = 0) const;
    // Empty poll set: the season's polls in use; date -1: the reference date.
    std::string PollAsTextOnDate(const TTeam* team, TPollTypeSet pollSet, double date) const;
    std::string PollAsHTMLOnDate(const TTeam* team, const std::string& align, TPollTypeSet pollSet,
                                 double date) const;
    // Weighted mean rank (BCS and CFP count twice); 1000 when no poll of the set ranks the
    // team. Empty set: the voter polls; date -1: the reference date.
    double RankAverageOnDate(const TTeam* team, TPollTypeSet polls, double date,
                             bool onlyTop25) const;

    void GetGamesList(const TTeam* team, std::vector<TGameOrOpen>& list, bool hideOpenDates) const;
    // Teams in the polls of the set on `date`, by mean rank over the polls that rank them (ties
    // at random; a team no poll gives a rank comes last, its mean UnrankedAverage); sets the
    // teams' sort values.
    static constexpr double UnrankedAverage = 2147483647.0;
    void GetRankedTeams(TPollTypeSet pollSet, std::vector<TTeam*>& list, double date) const;

private:
    TFBSeason* FFBS;
};

// Helpers called on a team.
class TTeamHelper
{
public:
    static int Color(const TTeam* team, TTeamColor colorType);
    static int Color(const TTeam* team, TTeamColor colorType, bool noTeamColors);
    static TGame* FirstScheduledGame(const TTeam* team);
    static TGame* FirstScheduledRegularGame(const TTeam* team);
    static TGame* LastScheduledRegularGame(const TTeam* team);
    static int NumberOfGamesPlayed(const TTeam* team);
    static bool HasGameWith(const TTeam* team, const TTeam* another);
    // Collects the games against `another`, in the team's date order (the list is cleared).
    static bool HasGameWith(const TTeam* team, const TTeam* another, std::vector<TGame*>& games);
    static int NumberOfGamesWith(const TTeam* team, const TTeam* another);
    static bool HasGameInWeek(const TTeam* team, double date);
    static bool HasGameInWeek(const TTeam* team, std::vector<TGame*>& games, double date);
    static bool HasGameAfterWeek(const TTeam* team, TGame*& game, double date);
    static void GetOpponentList(const TTeam* team, std::vector<TTeam*>& list, bool allowDups);
    static void GetConferenceOpponentList(const TTeam* team, std::vector<TTeam*>& list);
    static void GetNonConferenceOpponentList(const TTeam* team, std::vector<TTeam*>& list);
    // Scored games, latest first.
    static void GetReversedGameList(const TTeam* team, std::vector<TGame*>& list);
    static int GetWinningStreak(const TTeam* team);
    // `searchStr` is upper case; sets the team's two sort values on a match.
    static bool IsSearchStrMatch(TTeam* team, const std::string& searchStr);
};

} // namespace zlv
