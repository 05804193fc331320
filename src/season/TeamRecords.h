#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "season/Enums.h"
#include "season/Team.h"
#include "season/WinLose.h"

namespace zlv {

class TFBSeason;
class TGame;
class TRankedTeam;
class TTeam;

// A team's win/loss record over a chosen subset of its games. Only games with scores as of the
// reference date count. The records of the current season's teams are computed once per query
// and team while the season's index is unchanged (so while nothing in the season, its
// reference date or its data-file type changes).
//
// Every query clears and refills a result object that belongs to this instance and returns
// it; the next query on the same instance overwrites it. A caller that needs two records at
// once copies the first with AssignRecord. `movCap` 0 or less means no margin cap; a date of
// -1 where noted means the reference date.
class TTeamRecords
{
public:
    explicit TTeamRecords(TFBSeason* fbs);
    ~TTeamRecords();
    TTeamRecords(const TTeamRecords&) = delete;
    TTeamRecords& operator=(const TTeamRecords&) = delete;

    TFBSeason* MyFBS() const { return FFBS; }
    // For the records of a thread that reads the season as of another date (TSeasonAtDate):
    // the polls these records read do not change meanwhile, and the poll stamp, which the own
    // poll's build moves on another thread, is not read.
    void IgnorePollStamp() { FIgnorePollStamp = true; }

    TWinLossRecord& WinLossRecord(const TTeam* team, int movCap = 0);
    TWinLossRecord& RecordAtDate(const TTeam* team, double date);
    TWinLossRecord& HomeWinLossRecordAtDate(const TTeam* team, int movCap, double date = -1);
    TWinLossRecord& AwayWinLossRecordAtDate(const TTeam* team, int movCap, double date = -1);
    TWinLossRecord& ConferenceWinLossRecord(const TTeam* team);
    TWinLossRecord& ConferenceRecordAtDate(const TTeam* team, double date);
    TWinLossRecord& ConferenceDivisionWinLossRecord(const TTeam* team);
    TWinLossRecord& ConferenceDivisionWinLossRecordAtDate(const TTeam* team, double date);
    TWinLossRecord& ConferenceOtherDivisionWinLossRecord(const TTeam* team);
    TWinLossRecord& RecordAgainstMajorTeams(const TTeam* team, int movCap = 0);
    TWinLossRecord& RecordAgainstNonMajorTeams(const TTeam* team, int movCap = 0);
    TWinLossRecord& RecordAgainstFBSTeams(const TTeam* team, int movCap = 0);
    TWinLossRecord& RecordAgainstNonFBSTeams(const TTeam* team, int movCap = 0);
    // An empty poll set means the voter polls; a rankCap below 1 means no cap.
    TWinLossRecord& RecordAgainstRankedTeams(const TTeam* team, bool atGameDate,
                                             TPollTypeSet pollSet, int movCap, int rankCap);
    TWinLossRecord& RecordAgainstUnRankedTeams(const TTeam* team, bool atGameDate,
                                               TPollTypeSet pollSet, int movCap, int rankCap);
    TWinLossRecord& RecordAgainstBetterRankedTeams(const TTeam* team, bool atGameDate,
                                                   TPollTypeSet pollSet, int movCap, int rankCap);
    TWinLossRecord& RecordAgainstWorseRankedTeams(const TTeam* team, bool atGameDate,
                                                  TPollTypeSet pollSet, int movCap, int rankCap);
    TWinLossRecord& RecordAgainstTeamsWithWinningRecord(const TTeam* team, bool atGameDate,
                                                        int movCap = 0);
    TWinLossRecord& RecordAgainstTeamsWithLosingRecord(const TTeam* team, bool atGameDate,
                                                       int movCap = 0);
    TWinLossRecord& RecordAgainstTeamsWithBetterRecord(const TTeam* team, bool atGameDate,
                                                       int movCap = 0);
    TWinLossRecord& RecordAgainstTeamsWithWorseRecord(const TTeam* team, bool atGameDate,
                                                      int movCap = 0);
    TWinLossRecord& HotStreakRecordAtDate(const TTeam* team, double date = -1);
    TWeightedWinLossRecord& FBSWeightedWinLossRecord(const TTeam* team, int movCap = 0);
    TWeightedWinLossRecord& FBSWeightedRecordAtDate(const TTeam* team, double date);
    TWinLossRecord& RecordOfConferenceOpponents(const TTeam* team);
    TWinLossRecord& RecordOfNonConferenceOpponents(const TTeam* team);
    TWinLossRecord& RecordOfFutureOpponents(const TTeam* team, bool confOnly);

    // Teams of the team's conference (of its division, with sameDivision, when the
    // conference has divisions) whose conference record compares equal to the team's,
    // the team itself included.
    int NumberOfTeamsWithSameConferenceRecord(const TTeam* team, bool sameDivision);

private:
    enum class RankFilter
    {
        Ranked,
        UnRanked,
        Better,
        Worse
    };
    enum class RecordFilter
    {
        Winning,
        Losing,
        Better,
        Worse
    };
    TWinLossRecord& RankedFilter(const TTeam* team, bool atGameDate, TPollTypeSet pollSet,
                                 int movCap, int rankCap, RankFilter how);
    TWinLossRecord& RecordFilterQuery(const TTeam* team, bool atGameDate, int movCap,
                                      RecordFilter how);

    // A game of a team's list as the filtered queries read it: its date, the opponent, whether
    // it has scores and, when the team plays in it, the two sides' scores; and the poll entries
    // of the opponent and of the team on the game's date (or the reference date), whatever
    // their rank, looked up per poll type as the queries need them.
    struct TGameFacts
    {
        double Date = 0;
        const TTeam* Opp = nullptr;
        bool Scored = false;
        bool InGame = false;
        std::int32_t My = 0;
        std::int32_t Their = 0;
    };
    struct TTeamGameFacts
    {
        std::uint32_t Polls = 0; // the poll types looked up
        std::vector<TGameFacts> Games;
        // The poll entries of the opponent and of the team in each game for the poll types
        // looked up: by the type's slot (in the order they were looked up), then by game.
        std::vector<TRankedTeam*> Entries;
        std::uint8_t SlotOf[PollTypeCount] = {};
        TRankedTeam* const* EntriesOf(std::size_t game, TPollType pt) const
        {
            return Entries.data() + (SlotOf[pt] * Games.size() + game) * 2;
        }
        TRankedTeam* OppEntry(std::size_t game, TPollType pt) const
        {
            return EntriesOf(game, pt)[0];
        }
        TRankedTeam* MyEntry(std::size_t game, TPollType pt) const
        {
            return EntriesOf(game, pt)[1];
        }
    };
    // Kept by team number for the current season's teams (while the index and the polls are
    // unchanged), else filled into `scratch`.
    const TTeamGameFacts& GameFactsOf(const TTeam* team, bool atGameDate, TPollTypeSet polls,
                                      TTeamGameFacts& scratch);
    // ProcessGame of the team's game from its facts.
    static void CountGame(TWinLossRecord& r, const TGame* game, const TTeam* team,
                          const TGameFacts& facts, int movCap);

    // A query and its parameters; the records of every query are kept by team number while
    // the current season's index is unchanged.
    enum TQueryKind
    {
        qAll,
        qAtDate,
        qHome,
        qAway,
        qConference,
        qConferenceAtDate,
        qDivision,
        qDivisionAtDate,
        qOtherDivision,
        qMajor,
        qNonMajor,
        qFBS,
        qNonFBS,
        qRanked,                // + RankFilter
        qWinning = qRanked + 4, // + RecordFilter
        qHotStreak = qWinning + 4,
        qWeighted,
        qWeightedAtDate
    };
    struct TQuery
    {
        int Kind = qAll;
        int MovCap = 0;
        int RankCap = 0;
        std::uint32_t Polls = 0;
        bool AtGameDate = false;
        double Date = 0;
        bool operator==(const TQuery&) const = default;
    };
    struct TQueryHash
    {
        size_t operator()(const TQuery& q) const;
    };
    // The records of the teams asked for, in the order asked; Slot by team number, -1 for none.
    template <class R> struct TKept
    {
        std::vector<R> Records;
        std::vector<int> Slot;
    };
    template <class R> using TKeptMap = std::unordered_map<TQuery, TKept<R>, TQueryHash>;
    // `out` filled by compute(), or by the kept copy; teams of another season than the current
    // one are computed every time.
    template <class R, class F>
    R& Kept(R& out, const TTeam* team, const TQuery& query, F&& compute);
    template <class R> TKeptMap<R>& KeptMap();
    // The query asked last and its kept records: most callers ask one query for many teams.
    template <class R> struct TLastQuery
    {
        TQuery Query;
        TKept<R>* Kept = nullptr; // into the map, until KeepFor clears it
    };
    template <class R> TLastQuery<R>& LastQuery();
    bool CountFromIndex(const TTeam* team, int movCap, TWinLossRecord& r);
    // Clears what is kept when the index is another build than the one it was kept for, and
    // the records that read polls when the polls changed since.
    void KeepFor(std::uint64_t version, std::uint64_t pollStamp);
    // The team's record up to `date` from its running record, kept per team; false when it
    // must be counted game by game (a team outside the current season's index, a game list
    // out of date order, or a game before the date that could not be counted).
    bool RecordUpTo(const TTeam* team, double date, TWinLossRecord& out);

    std::uint64_t PollStampNow() const;

    TWinLossRecord Fwl;
    TWeightedWinLossRecord Fwwl;
    TFBSeason* FFBS;
    bool FIgnorePollStamp = false;
    std::uint64_t FKeptVersion = 0;   // the index build the kept records are of
    std::uint64_t FKeptPollStamp = 0; // the polls the kept records are of
    TKeptMap<TWinLossRecord> FKept;
    TKeptMap<TWeightedWinLossRecord> FKeptWeighted;
    TLastQuery<TWinLossRecord> FLastQuery;
    TLastQuery<TWeightedWinLossRecord> FLastWeightedQuery;
    // The facts of the teams asked for, in the order asked; Slot by team number, -1 for none.
    struct TKeptFacts
    {
        std::vector<int> Slot;
        std::deque<TTeamGameFacts> Facts; // stays in place as it grows
        void Clear()
        {
            Slot.clear();
            Facts.clear();
        }
    };
    TKeptFacts FGameFacts[2]; // by atGameDate
    // Running records by team number: the day of each game of the team's list and the record
    // after it, for the first Counted games (all of them unless one could not be counted).
    struct TRunning
    {
        int Begin = -1; // into FRunningDays and FRunningRecords; -1: not made yet
        int Games = 0;
        int Counted = 0;
        bool DateOrder = true;
    };
    std::vector<TRunning> FRunning;
    std::vector<double> FRunningDays;
    std::vector<TWinLossRecord> FRunningRecords;
};

// A non-owning team list that sums its teams' overall records.
class TTeamListWL : public TTeamList
{
public:
    TTeamListWL() : TTeamList(false) {}
    // The sum of every team's overall record (through the current season's TR); the result
    // belongs to the list and is refilled by the next call.
    TWinLossRecord& WinLossRecord();

private:
    TWinLossRecord Fwl;
};

} // namespace zlv
