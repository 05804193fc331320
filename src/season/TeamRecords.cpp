/*
 * Computes a team's win/loss record over a chosen subset of its games and keeps each result per
 * query and team number. Every public query builds a TQuery and passes Kept a lambda that refills
 * Fwl or Fwwl. Kept either copies a stored record into the result or runs the lambda and stores a
 * copy while the season index version is unchanged. KeepFor drops all kept state when the index
 * version moves, and only the poll-based state when the poll stamp moves, so each path calls it
 * before it reads anything kept. Plain date records try RecordUpTo's running records first, and
 * the rank filters read opponent and own poll entries from GameFactsOf.
 */
#include "season/TeamRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <functional>
#include <vector>

#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/SeasonIndex.h"
#include "season/Sort.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

namespace zlv {

namespace {

// Compares whole days: a game at 12.7 counts for a date of 12.1, since both floor to 12, while a
// game at 13.0 does not.
bool UpTo(const TGame* g, double date)
{
    return std::floor(g->GameDate()) <= std::floor(date);
}

// False for a null team, a team with no conference, or one whose conference is independent; the
// conference queries count nothing for such teams.
bool HasConference(const TTeam* team)
{
    return team && team->Conference() && !team->Conference()->IsIndependent();
}

// Short-circuits through HasConference, so Conference() is dereferenced only when it is non-null.
bool HasDivisions(const TTeam* team)
{
    return HasConference(team) && team->Conference()->HasDivisions();
}

// The poll types of a set in TPollType order.
std::vector<TPollType> PollOrder(TPollTypeSet set)
{
    return set.Values();
}

} // namespace

// Only the season pointer is set; the kept maps start empty and the kept version and poll stamp
// start at 0 until the first KeepFor adopts the index's values.
TTeamRecords::TTeamRecords(TFBSeason* fbs) : FFBS(fbs) {}

TTeamRecords::~TTeamRecords() = default;

// Starts from the date's hash and folds in every other field, so queries that differ in one field
// usually hash apart.
size_t TTeamRecords::TQueryHash::operator()(const TQuery& q) const
{
    size_t h = std::hash<double>()(q.Date);
    // Each mix adds a fixed constant and shifted copies of the running hash before the xor, so the
    // order in which fields are mixed changes the result.
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    // Kind and AtGameDate share one value: kind 3 gives 7 with AtGameDate true and 6 without, so
    // the two never coincide for the same kind.
    mix(static_cast<size_t>(q.Kind) * 2 + (q.AtGameDate ? 1 : 0));
    // Casting through unsigned keeps negative caps well defined; -1 becomes UINT_MAX before it
    // widens to size_t.
    mix(static_cast<size_t>(static_cast<unsigned>(q.MovCap)));
    mix(static_cast<size_t>(static_cast<unsigned>(q.RankCap)));
    mix(q.Polls);
    return h;
}

// Pairs each record type with its own map, so one Kept template serves both plain and weighted
// records.
template <> TTeamRecords::TKeptMap<TWinLossRecord>& TTeamRecords::KeptMap<TWinLossRecord>()
{
    return FKept;
}

template <>
TTeamRecords::TKeptMap<TWeightedWinLossRecord>& TTeamRecords::KeptMap<TWeightedWinLossRecord>()
{
    return FKeptWeighted;
}

// Each record type also has its own last-query cache, so plain and weighted queries do not evict
// each other's.
template <> TTeamRecords::TLastQuery<TWinLossRecord>& TTeamRecords::LastQuery<TWinLossRecord>()
{
    return FLastQuery;
}

template <>
TTeamRecords::TLastQuery<TWeightedWinLossRecord>& TTeamRecords::LastQuery<TWeightedWinLossRecord>()
{
    return FLastWeightedQuery;
}

template <class R, class F>
R& TTeamRecords::Kept(R& out, const TTeam* team, const TQuery& query, F&& compute)
{
    // A null team gives an empty record and compute is not called.
    if (!team) {
        out.Clear();
        return out;
    }
    // The games count as of the current season's reference date.
    if (!FFBS || FFBS != FBS) {
        // Nothing is looked up or stored here; compute's result is returned as it is.
        compute();
        return out;
    }
    const TSeasonIndex& index = FFBS->Index();
    const int n = index.IndexOf(team);
    // A team missing from the index has no slot, so it is recounted on each call.
    if (n < 0) {
        compute();
        return out;
    }
    const std::uint64_t version = index.Version();
    // Must run before any kept pointer is used, because it may clear the maps and null both
    // last-query pointers.
    KeepFor(version, PollStampNow());
    // References to a map's values stay valid while computations add other queries.
    TLastQuery<R>& last = LastQuery<R>();
    // A repeated query reuses the cached entry and skips a hash lookup per team; operator[]
    // creates an empty TKept the first time a query is seen.
    if (!last.Kept || !(last.Query == query)) {
        last.Kept = &KeptMap<R>()[query];
        last.Query = query;
    }
    TKept<R>& kept = *last.Kept;
    const auto count = static_cast<size_t>(index.TeamCount());
    // A slot table sized for another team count is reset along with its records, so every slot
    // number stays a valid index into Records.
    if (kept.Slot.size() != count) {
        kept.Slot.assign(count, -1);
        kept.Records.clear();
    }
    const auto i = static_cast<size_t>(n);
    // On a hit, the stored copy replaces whatever out held.
    if (kept.Slot[i] >= 0) {
        out.Clear();
        out.AssignRecord(kept.Records[static_cast<size_t>(kept.Slot[i])]);
        return out;
    }
    // Compute may run nested queries that call KeepFor. The result is stored only when
    // FKeptVersion still equals the version read above; otherwise it is returned but not kept.
    compute();
    if (FKeptVersion == version) {
        // The new record's slot is its position at the end of Records: the third team stored gets
        // slot 2.
        kept.Slot[i] = static_cast<int>(kept.Records.size());
        R& r = kept.Records.emplace_back();
        r.Clear();
        r.AssignRecord(out);
    }
    return out;
}

// Zero while IgnorePollStamp is set, so KeepFor never sees a poll change. Every caller checks FFBS
// before it reaches this.
std::uint64_t TTeamRecords::PollStampNow() const
{
    return FIgnorePollStamp ? 0 : FFBS->PollStamp();
}

void TTeamRecords::KeepFor(std::uint64_t version, std::uint64_t pollStamp)
{
    // Same index build with a new poll stamp: only queries with a nonzero poll mask are dropped,
    // along with all game facts.
    if (version == FKeptVersion && pollStamp != FKeptPollStamp) {
        // Only the records counted against poll ranks are out of date.
        FLastQuery.Kept = nullptr;
        FLastWeightedQuery.Kept = nullptr;
        // Both last-query pointers were nulled first, because the entry they point at may be among
        // those erased.
        std::erase_if(FKept, [](const auto& kept) { return kept.first.Polls != 0; });
        std::erase_if(FKeptWeighted, [](const auto& kept) { return kept.first.Polls != 0; });
        // Facts of both tables are dropped whole, since their Entries hold poll entries read under
        // the old polls.
        for (TKeptFacts& facts : FGameFacts)
            facts.Clear();
        FKeptPollStamp = pollStamp;
    }
    // With a matching version, the branch above has already done everything needed.
    if (version == FKeptVersion)
        return;
    // A new index build drops everything, because team numbers and game lists may differ.
    FKeptPollStamp = pollStamp;
    FLastQuery.Kept = nullptr;
    FLastWeightedQuery.Kept = nullptr;
    FKept.clear();
    FKeptWeighted.clear();
    for (TKeptFacts& facts : FGameFacts)
        facts.Clear();
    // An empty FRunning makes RecordUpTo size it again for the new team count.
    FRunning.clear();
    FRunningDays.clear();
    FRunningRecords.clear();
    FKeptVersion = version;
}

// Builds the day of each game and the record after each game once per team and index version, then
// answers any date by binary search.
bool TTeamRecords::RecordUpTo(const TTeam* team, double date, TWinLossRecord& out)
{
    // Only current-season teams get a running record; false sends the caller to the counted path.
    if (!team || !FFBS || FFBS != FBS)
        return false;
    const TSeasonIndex& index = FFBS->Index();
    const int n = index.IndexOf(team);
    if (n < 0)
        return false;
    const std::uint64_t version = index.Version();
    KeepFor(version, PollStampNow());
    // Each entry starts with Begin -1, which marks a team whose running record is not built yet.
    if (FRunning.size() != static_cast<size_t>(index.TeamCount()))
        FRunning.assign(static_cast<size_t>(index.TeamCount()), TRunning());
    TRunning& run = FRunning[static_cast<size_t>(n)];
    if (run.Begin < 0) {
        // The same games counted in the same order as game by game, each record kept; room
        // for every team's games at once.
        if (FRunningDays.empty()) {
            FRunningDays.reserve(static_cast<size_t>(index.TeamGameCount()));
            FRunningRecords.reserve(static_cast<size_t>(index.TeamGameCount()));
        }
        // This team's days and records start at the current end of the shared arrays.
        run.Begin = static_cast<int>(FRunningDays.size());
        // Starts below any real day, so the first game never breaks date order.
        double last = -1e300;
        TWinLossRecord r;
        for (const TGame* g : team->Games()) {
            const double day = std::floor(g->GameDate());
            // One earlier day anywhere in the list clears DateOrder for good: for days 10, 17, 15
            // it turns false at the third game.
            run.DateOrder = run.DateOrder && day >= last;
            last = day;
            FRunningDays.push_back(day);
            ++run.Games;
            // Once a game fails to count, Counted lags Games and every later game is skipped, so
            // records cover only the leading run of counted games.
            if (run.Counted + 1 < run.Games)
                continue;
            try {
                // r accumulates across games, so each copy pushed is the record through that game,
                // with no margin cap.
                r.ProcessGame(g, team, 0);
            } catch (const std::exception&) {
                continue; // counted game by game, where it raises as it did
            }
            FRunningRecords.push_back(r);
            ++run.Counted;
        }
        // Pads with default records so both arrays hold one entry per game before the next team's
        // Begin; padded entries lie past Counted and are never read.
        FRunningRecords.resize(FRunningDays.size());
    }
    // A list out of date order cannot be binary searched.
    if (!run.DateOrder)
        return false;
    const auto days = FRunningDays.begin() + run.Begin;
    // upper_bound gives the number of games on days up to the date's day: for days 10, 17, 24 and
    // date 17.5 it is 2.
    const int upTo =
        static_cast<int>(std::upper_bound(days, days + run.Games, std::floor(date)) - days);
    // A date that reaches a game that failed to count must be counted game by game.
    if (upTo > run.Counted)
        return false;
    out.Clear();
    // upTo 0, when every game lies after the date, leaves the cleared record; otherwise the record
    // after game upTo is read at Begin + upTo - 1.
    if (upTo > 0)
        out.AssignRecord(FRunningRecords[static_cast<size_t>(run.Begin + upTo - 1)]);
    return true;
}

// The team's season record from the current season's index, in the order of its games;
// false when a scored game does not have the team in it (counting its games raises then).
bool TTeamRecords::CountFromIndex(const TTeam* team, int movCap, TWinLossRecord& r)
{
    if (!FFBS || FFBS != FBS)
        return false;
    const TSeasonIndex& ix = FFBS->Index();
    const int n = ix.IndexOf(team);
    if (n < 0)
        return false;
    const TSeasonIndex::TTeamEntry& t = ix.Team(n);
    // When ResultsOf returns a per-team results array it is read directly; otherwise game numbers
    // index the shared game table.
    if (const TSeasonIndex::TTeamResult* results = ix.ResultsOf(n)) {
        // The team's results lie together, in its list's order.
        for (int k = 0; k < t.GamesCount; ++k) {
            const TSeasonIndex::TTeamResult& g = results[k];
            // Unscored games add nothing. A scored game the team does not play in ends the count,
            // so the caller falls back to ProcessGame.
            if (!g.Scored)
                continue;
            if (!g.Plays)
                return false;
            r.CountScores(g.My, g.Their, movCap);
        }
        return true;
    }
    // Negative game numbers have no entry and are skipped in both loops.
    const TSeasonIndex::TTeamGame* games = ix.GamesOf(n);
    // The games' entries lie anywhere in the index: all are asked for at once.
    for (int k = 0; k < t.GamesCount; ++k)
        if (games[k].Game >= 0)
            __builtin_prefetch(&ix.Game(games[k].Game));
    // This second pass reads the entries prefetched above.
    for (int k = 0; k < t.GamesCount; ++k) {
        if (games[k].Game < 0)
            continue;
        const TSeasonIndex::TGameEntry& g = ix.Game(games[k].Game);
        if (!g.Scored)
            continue;
        // The team's side sets the order of the scores; a game with the team on neither side
        // returns false, so the caller recounts.
        if (g.Home == n)
            r.CountScores(g.HomeScore, g.VisitorScore, movCap);
        else if (g.Visitor == n)
            r.CountScores(g.VisitorScore, g.HomeScore, movCap);
        else
            return false;
    }
    return true;
}

// The overall record comes from the index when possible, else from ProcessGame on each game.
TWinLossRecord& TTeamRecords::WinLossRecord(const TTeam* team, int movCap)
{
    return Kept(Fwl, team, {qAll, movCap}, [&] {
        Fwl.Clear();
        if (CountFromIndex(team, movCap, Fwl))
            return;
        // CountFromIndex may have counted some games before it returned false, so the count starts
        // over.
        Fwl.Clear();
        // team is non-null here, since Kept returns before compute for a null team.
        for (const TGame* g : team->Games())
            Fwl.ProcessGame(g, team, movCap);
    });
}

// The running record answers most dates; the kept per-date query is the fallback.
TWinLossRecord& TTeamRecords::RecordAtDate(const TTeam* team, double date)
{
    if (RecordUpTo(team, date, Fwl))
        return Fwl;
    // The fallback key carries the exact date, so each distinct date value is kept separately.
    return Kept(Fwl, team, {qAtDate, 0, 0, 0, false, date}, [&] {
        Fwl.Clear();
        if (team)
            for (const TGame* g : team->Games())
                if (UpTo(g, date))
                    Fwl.ProcessGame(g, team, 0);
    });
}

// -1 becomes RefDate() before the key is built, so a -1 call and one with that date share a kept
// entry; only home games on or before the date's day count.
TWinLossRecord& TTeamRecords::HomeWinLossRecordAtDate(const TTeam* team, int movCap, double date)
{
    if (date == -1)
        date = RefDate();
    return Kept(Fwl, team, {qHome, movCap, 0, 0, false, date}, [&] {
        Fwl.Clear();
        if (team)
            for (const TGame* g : team->Games())
                if (g->IsHomeGame(team) && UpTo(g, date))
                    Fwl.ProcessGame(g, team, movCap);
    });
}

// Mirrors the home query for away games, with the same -1 date default.
TWinLossRecord& TTeamRecords::AwayWinLossRecordAtDate(const TTeam* team, int movCap, double date)
{
    if (date == -1)
        date = RefDate();
    return Kept(Fwl, team, {qAway, movCap, 0, 0, false, date}, [&] {
        Fwl.Clear();
        if (team)
            for (const TGame* g : team->Games())
                if (g->IsAwayGame(team) && UpTo(g, date))
                    Fwl.ProcessGame(g, team, movCap);
    });
}

// Counts only conference games, and nothing for a team without a non-independent conference.
TWinLossRecord& TTeamRecords::ConferenceWinLossRecord(const TTeam* team)
{
    return Kept(Fwl, team, {qConference}, [&] {
        Fwl.Clear();
        if (HasConference(team))
            for (const TGame* g : team->Games())
                if (g->IsConferenceGame())
                    Fwl.ProcessGame(g, team, 0);
    });
}

// Unlike ConferenceWinLossRecord, this does not check the team's conference; only each game's
// conference flag decides.
TWinLossRecord& TTeamRecords::ConferenceRecordAtDate(const TTeam* team, double date)
{
    return Kept(Fwl, team, {qConferenceAtDate, 0, 0, 0, false, date}, [&] {
        Fwl.Clear();
        if (team)
            for (const TGame* g : team->Games())
                if (g->IsConferenceGame() && UpTo(g, date))
                    Fwl.ProcessGame(g, team, 0);
    });
}

// Needs a conference with divisions; only the games marked as division games count.
TWinLossRecord& TTeamRecords::ConferenceDivisionWinLossRecord(const TTeam* team)
{
    return Kept(Fwl, team, {qDivision}, [&] {
        Fwl.Clear();
        if (HasDivisions(team))
            for (const TGame* g : team->Games())
                if (g->IsConfDivisionGame())
                    Fwl.ProcessGame(g, team, 0);
    });
}

TWinLossRecord& TTeamRecords::ConferenceDivisionWinLossRecordAtDate(const TTeam* team, double date)
{
    return Kept(Fwl, team, {qDivisionAtDate, 0, 0, 0, false, date}, [&] {
        Fwl.Clear();
        if (HasDivisions(team))
            for (const TGame* g : team->Games())
                if (g->IsConfDivisionGame() && UpTo(g, date))
                    Fwl.ProcessGame(g, team, 0);
    });
}

// Same guard; counts the conference games against the other division.
TWinLossRecord& TTeamRecords::ConferenceOtherDivisionWinLossRecord(const TTeam* team)
{
    return Kept(Fwl, team, {qOtherDivision}, [&] {
        Fwl.Clear();
        if (HasDivisions(team))
            for (const TGame* g : team->Games())
                if (g->IsConfOtherDivisionGame())
                    Fwl.ProcessGame(g, team, 0);
    });
}

// A game whose opponent is missing counts in neither the major nor the non-major query.
TWinLossRecord& TTeamRecords::RecordAgainstMajorTeams(const TTeam* team, int movCap)
{
    return Kept(Fwl, team, {qMajor, movCap}, [&] {
        Fwl.Clear();
        if (team)
            for (const TGame* g : team->Games()) {
                const TTeam* opp = g->MyOpponent(team);
                if (opp && opp->GetIsMajorTeam())
                    Fwl.ProcessGame(g, team, movCap);
            }
    });
}

TWinLossRecord& TTeamRecords::RecordAgainstNonMajorTeams(const TTeam* team, int movCap)
{
    return Kept(Fwl, team, {qNonMajor, movCap}, [&] {
        Fwl.Clear();
        if (team)
            for (const TGame* g : team->Games()) {
                const TTeam* opp = g->MyOpponent(team);
                if (opp && !opp->GetIsMajorTeam())
                    Fwl.ProcessGame(g, team, movCap);
            }
    });
}

// FBS means the opponent's LevelPriority is 1; the non-FBS query takes every other value,
// including a missing opponent's, so the two queries split every game.
TWinLossRecord& TTeamRecords::RecordAgainstFBSTeams(const TTeam* team, int movCap)
{
    return Kept(Fwl, team, {qFBS, movCap}, [&] {
        Fwl.Clear();
        if (team)
            for (const TGame* g : team->Games())
                if (LevelPriority(g->MyOpponent(team)) == 1)
                    Fwl.ProcessGame(g, team, movCap);
    });
}

TWinLossRecord& TTeamRecords::RecordAgainstNonFBSTeams(const TTeam* team, int movCap)
{
    return Kept(Fwl, team, {qNonFBS, movCap}, [&] {
        Fwl.Clear();
        if (team)
            for (const TGame* g : team->Games())
                if (LevelPriority(g->MyOpponent(team)) != 1)
                    Fwl.ProcessGame(g, team, movCap);
    });
}

// Shared by the four rank queries: the kind is qRanked plus the filter, and the key also carries
// the cap, the poll bits and atGameDate.
TWinLossRecord& TTeamRecords::RankedFilter(const TTeam* team, bool atGameDate, TPollTypeSet pollSet,
                                           int movCap, int rankCap, RankFilter how)
{
    // Defaults are set before the key is built, so an empty set and VoterPolls share one kept
    // entry, as do all caps below 1.
    if (pollSet.Empty())
        pollSet = VoterPolls;
    if (rankCap < 1)
        rankCap = INT_MAX;
    return Kept(Fwl, team,
                {qRanked + static_cast<int>(how), movCap, rankCap, pollSet.Bits(), atGameDate},
                [&] {
                    Fwl.Clear();
                    // Without TU no poll ranks can be read, and the record stays empty.
                    if (!team || !FFBS || !FFBS->TU)
                        return;
                    const std::vector<TPollType> polls = PollOrder(pollSet);
                    TTeamGameFacts scratch;
                    // The facts hold each game's opponent and own poll entries for every poll in
                    // the set, whatever their rank; the cap is applied here.
                    const TTeamGameFacts& facts = GameFactsOf(team, atGameDate, pollSet, scratch);
                    // A missing entry counts as unranked; with rankCap INT_MAX every present entry
                    // is ranked.
                    auto ranked = [rankCap](const TRankedTeam* entry) {
                        return entry && entry->Rank() <= rankCap;
                    };
                    size_t k = 0;
                    for (const TGame* g : team->Games()) {
                        const size_t at = k;
                        const TGameFacts& e = facts.Games[k++];
                        bool counts = false;
                        bool anyRanked = false;
                        // Polls are tried in TPollType order; for Ranked, Better and Worse the
                        // first poll that decides ends the loop.
                        for (TPollType pt : polls) {
                            const TRankedTeam* oppRank = facts.OppEntry(at, pt);
                            const TRankedTeam* myRank = facts.MyEntry(at, pt);
                            const bool oppRanked = ranked(oppRank);
                            anyRanked = anyRanked || oppRanked;
                            // Any poll that ranks the opponent within the cap counts the game.
                            if (how == RankFilter::Ranked) {
                                if (oppRanked) {
                                    counts = true;
                                    break;
                                }
                            } else if (how == RankFilter::Better) {
                                // The first poll ranking the opponent decides: the game counts if
                                // the team is unranked there or the opponent's number is lower, so
                                // opponent 5 against team 12 counts and 12 against 5 does not.
                                if (oppRanked) {
                                    counts = !ranked(myRank) || oppRank->Rank() < myRank->Rank();
                                    break;
                                }
                            } else if (how == RankFilter::Worse) {
                                // Mirrors Better from the team's side: the first poll ranking the
                                // team decides, and the game counts when the opponent is unranked
                                // there or ranked below it.
                                if (ranked(myRank)) {
                                    counts = !oppRanked || myRank->Rank() < oppRank->Rank();
                                    break;
                                }
                            }
                        }
                        // Counts only when no poll in the set ranks the opponent within the cap.
                        if (how == RankFilter::UnRanked)
                            counts = !anyRanked;
                        // Scores come from the facts, so ProcessGame is skipped for games the team
                        // plays in.
                        if (counts)
                            CountGame(Fwl, g, team, e, movCap);
                    }
                });
}

// Current-season teams get kept facts; other teams fill scratch. The per-game basics are built
// once, and poll entries are added type by type as later calls ask for new types.
const TTeamRecords::TTeamGameFacts& TTeamRecords::GameFactsOf(const TTeam* team, bool atGameDate,
                                                              TPollTypeSet polls,
                                                              TTeamGameFacts& scratch)
{
    TTeamGameFacts* facts = &scratch;
    if (FFBS && FFBS == FBS) {
        const TSeasonIndex& index = FFBS->Index();
        const int n = index.IndexOf(team);
        if (n >= 0) {
            KeepFor(index.Version(), PollStampNow());
            // One table per atGameDate, since one reads entries on game dates and the other at the
            // reference date.
            TKeptFacts& kept = FGameFacts[atGameDate ? 1 : 0];
            if (kept.Slot.size() != static_cast<size_t>(index.TeamCount())) {
                kept.Slot.assign(static_cast<size_t>(index.TeamCount()), -1);
                kept.Facts.clear();
            }
            int& slot = kept.Slot[static_cast<size_t>(n)];
            // A team gets its slot the first time it is asked for; its empty facts are filled
            // below.
            if (slot < 0) {
                slot = static_cast<int>(kept.Facts.size());
                kept.Facts.emplace_back();
            }
            facts = &kept.Facts[static_cast<size_t>(slot)];
        }
    }
    // A game count that differs from the kept one, including the empty facts of a new slot,
    // rebuilds the basics and drops every poll entry and the poll mask.
    const auto games = static_cast<size_t>(team->Games().Count());
    if (facts->Games.size() != games) {
        facts->Polls = 0;
        facts->Entries.clear();
        facts->Games.assign(games, TGameFacts());
        size_t k = 0;
        for (const TGame* g : team->Games()) {
            TGameFacts& e = facts->Games[k++];
            e.Date = g->GameDate();
            e.Opp = g->MyOpponent(team);
            e.Scored = g->HasScores();
            // When the team is neither home nor visitor, its scores stay 0 and CountGame hands the
            // game to ProcessGame.
            e.InGame = g->IsHomeTeam(team) || g->IsVisitor(team);
            if (e.InGame) {
                e.My = g->MyScore(team);
                e.Their = g->TheirScore(team);
            }
        }
    }
    // Only requested poll types not yet looked up are fetched: a mask holding two types, asked for
    // those plus a third, looks up just the third.
    const TPollTypeSet missing = TPollTypeSet::FromBits(polls.Bits() & ~facts->Polls);
    if (missing.Empty())
        return *facts;
    // Rank cap 0: the entry whatever its rank; the queries apply their cap.
    const TTeamUtils& tu = *FFBS->TU;
    const std::vector<TPollType> lookUp = PollOrder(missing);
    // Slots already used, at 2 × games pointers per type; the max with 1 avoids dividing by zero
    // for a team without games.
    std::size_t slots = facts->Entries.size() / std::max<std::size_t>(2 * games, 1);
    // New types take the next slots, in TPollType order.
    for (TPollType pt : lookUp)
        facts->SlotOf[pt] = static_cast<std::uint8_t>(slots++);
    // Grows Entries, and the new pointers start null.
    facts->Entries.resize(slots * 2 * games, nullptr);
    for (size_t k = 0; k < games; ++k) {
        const TGameFacts& e = facts->Games[k];
        // Entries are read on the game's date, or at the season's reference date for the other
        // table.
        const double date = atGameDate ? e.Date : FFBS->RefDate();
        for (TPollType pt : lookUp) {
            // Each slot and game holds the pair [opponent, team] at (slot × games + game) × 2:
            // with 10 games, slot 1 and game 3 start at 26.
            TRankedTeam** entries = facts->Entries.data() + (facts->SlotOf[pt] * games + k) * 2;
            tu.HasPollRankOnDate(e.Opp, pt, date, entries[0], 0);
            tu.HasPollRankOnDate(team, pt, date, entries[1], 0);
        }
    }
    // Marks the new types as looked up, so later calls skip them.
    facts->Polls |= missing.Bits();
    return *facts;
}

void TTeamRecords::CountGame(TWinLossRecord& r, const TGame* game, const TTeam* team,
                             const TGameFacts& facts, int movCap)
{
    // Unscored games add nothing.
    if (!facts.Scored)
        return;
    // The kept scores are used when the team plays in the game; otherwise the game goes to
    // ProcessGame.
    if (facts.InGame)
        r.CountScores(facts.My, facts.Their, movCap);
    else
        r.ProcessGame(game, team, movCap); // raises, as for a team in neither role
}

TWinLossRecord& TTeamRecords::RecordAgainstRankedTeams(const TTeam* team, bool atGameDate,
                                                       TPollTypeSet pollSet, int movCap,
                                                       int rankCap)
{
    return RankedFilter(team, atGameDate, pollSet, movCap, rankCap, RankFilter::Ranked);
}

TWinLossRecord& TTeamRecords::RecordAgainstUnRankedTeams(const TTeam* team, bool atGameDate,
                                                         TPollTypeSet pollSet, int movCap,
                                                         int rankCap)
{
    return RankedFilter(team, atGameDate, pollSet, movCap, rankCap, RankFilter::UnRanked);
}

TWinLossRecord& TTeamRecords::RecordAgainstBetterRankedTeams(const TTeam* team, bool atGameDate,
                                                             TPollTypeSet pollSet, int movCap,
                                                             int rankCap)
{
    return RankedFilter(team, atGameDate, pollSet, movCap, rankCap, RankFilter::Better);
}

TWinLossRecord& TTeamRecords::RecordAgainstWorseRankedTeams(const TTeam* team, bool atGameDate,
                                                            TPollTypeSet pollSet, int movCap,
                                                            int rankCap)
{
    return RankedFilter(team, atGameDate, pollSet, movCap, rankCap, RankFilter::Worse);
}

// Counts games by the opponent's record (Winning, Losing) or by comparing both teams' winning
// percentages (Better, Worse), read before the game's day or at the reference date.
TWinLossRecord& TTeamRecords::RecordFilterQuery(const TTeam* team, bool atGameDate, int movCap,
                                                RecordFilter how)
{
    return Kept(Fwl, team, {qWinning + static_cast<int>(how), movCap, 0, 0, atGameDate}, [&] {
        // Builds into a local record, because the RecordAtDate calls in the loop overwrite Fwl.
        TWinLossRecord result;
        if (team) {
            const double refDate = FFBS ? FFBS->RefDate() : RefDate();
            TTeamGameFacts scratch;
            // Only the basic facts are needed: an empty poll set looks up no polls, and the table
            // without atGameDate is used.
            const TTeamGameFacts& facts = GameFactsOf(team, false, TPollTypeSet(), scratch);
            size_t k = 0;
            for (const TGame* g : team->Games()) {
                const TGameFacts& e = facts.Games[k++];
                const TTeam* opp = e.Opp;
                // Games without an opponent never count.
                if (!opp)
                    continue;
                // With atGameDate, records are read through the day before the game: a game at
                // 40.6 reads them at 39, leaving out games on its own day.
                const double date = atGameDate ? std::floor(e.Date) - 1 : refDate;
                bool counts = false;
                if (how == RecordFilter::Winning || how == RecordFilter::Losing) {
                    // r refers to Fwl and is read before the next RecordAtDate call refills it.
                    const TWinLossRecord& r = RecordAtDate(opp, date);
                    counts =
                        how == RecordFilter::Winning ? r.IsWinningRecord() : r.IsLosingRecord();
                } else {
                    // Both records are copied because each RecordAtDate call refills the same Fwl.
                    TWinLossRecord mine;
                    mine.AssignRecord(RecordAtDate(team, date));
                    TWinLossRecord theirs;
                    theirs.AssignRecord(RecordAtDate(opp, date));
                    // A side with no games by that date makes the game count in neither Better nor
                    // Worse.
                    if (mine.NumberOfGames() > 0 && theirs.NumberOfGames() > 0) {
                        // c > 0 when the opponent's percentage is higher, so .750 against .500
                        // counts for Better.
                        const int c = CompareFloat(theirs.Percentage(), mine.Percentage());
                        counts = how == RecordFilter::Better ? c > 0 : c < 0;
                    }
                }
                if (counts)
                    CountGame(result, g, team, e, movCap);
            }
        }
        // Fwl receives the result only after the last nested RecordAtDate call.
        Fwl.AssignRecord(result);
    });
}

TWinLossRecord& TTeamRecords::RecordAgainstTeamsWithWinningRecord(const TTeam* team,
                                                                  bool atGameDate, int movCap)
{
    return RecordFilterQuery(team, atGameDate, movCap, RecordFilter::Winning);
}

TWinLossRecord& TTeamRecords::RecordAgainstTeamsWithLosingRecord(const TTeam* team, bool atGameDate,
                                                                 int movCap)
{
    return RecordFilterQuery(team, atGameDate, movCap, RecordFilter::Losing);
}

TWinLossRecord& TTeamRecords::RecordAgainstTeamsWithBetterRecord(const TTeam* team, bool atGameDate,
                                                                 int movCap)
{
    return RecordFilterQuery(team, atGameDate, movCap, RecordFilter::Better);
}

TWinLossRecord& TTeamRecords::RecordAgainstTeamsWithWorseRecord(const TTeam* team, bool atGameDate,
                                                                int movCap)
{
    return RecordFilterQuery(team, atGameDate, movCap, RecordFilter::Worse);
}

// -1 becomes the season's reference date, or RefDate() when there is no season.
TWinLossRecord& TTeamRecords::HotStreakRecordAtDate(const TTeam* team, double date)
{
    if (date == -1)
        date = FFBS ? FFBS->RefDate() : RefDate();
    return Kept(Fwl, team, {qHotStreak, 0, 0, 0, false, date}, [&] {
        TWinLossRecord best;
        if (team) {
            std::vector<TGame*> games;
            // Walks the games in the order the helper returns, extending one running record. best
            // takes the running record unless its percentage is higher, but a perfect best of four
            // games or fewer always gives way: 5-0 stays best after 5-1, while 3-0 gives way to
            // 3-1.
            TTeamHelper::GetReversedGameList(team, games);
            TWinLossRecord running;
            for (const TGame* g : games) {
                // Games after the date's day are passed over.
                if (!UpTo(g, date))
                    continue;
                running.ProcessGame(g, team, 0);
                const int c = CompareFloat(best.Percentage(), running.Percentage());
                const bool keepBest = c > 0 && (CompareFloat(best.Percentage(), 1.0) != 0 ||
                                                best.NumberOfGames() > 4);
                if (!keepBest)
                    best.AssignRecord(running);
            }
        }
        Fwl.AssignRecord(best);
    });
}

// Same shape as the plain queries, but on Fwwl and kept in the weighted map.
TWeightedWinLossRecord& TTeamRecords::FBSWeightedWinLossRecord(const TTeam* team, int movCap)
{
    return Kept(Fwwl, team, {qWeighted, movCap}, [&] {
        Fwwl.Clear();
        if (team)
            for (const TGame* g : team->Games())
                Fwwl.ProcessGame(g, team, movCap);
    });
}

TWeightedWinLossRecord& TTeamRecords::FBSWeightedRecordAtDate(const TTeam* team, double date)
{
    return Kept(Fwwl, team, {qWeightedAtDate, 0, 0, 0, false, date}, [&] {
        Fwwl.Clear();
        if (team)
            for (const TGame* g : team->Games())
                if (UpTo(g, date))
                    Fwwl.ProcessGame(g, team, 0);
    });
}

// Not kept: sum is local because each WinLossRecord call refills Fwl, and it is copied into Fwl at
// the end.
TWinLossRecord& TTeamRecords::RecordOfConferenceOpponents(const TTeam* team)
{
    TWinLossRecord sum;
    std::vector<TTeam*> opps;
    if (team)
        TTeamHelper::GetConferenceOpponentList(team, opps);
    for (const TTeam* o : opps)
        sum.AddRecord(WinLossRecord(o, 0));
    Fwl.AssignRecord(sum);
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordOfNonConferenceOpponents(const TTeam* team)
{
    TWinLossRecord sum;
    std::vector<TTeam*> opps;
    if (team)
        TTeamHelper::GetNonConferenceOpponentList(team, opps);
    for (const TTeam* o : opps)
        sum.AddRecord(WinLossRecord(o, 0));
    Fwl.AssignRecord(sum);
    return Fwl;
}

// Sums the opponents of games after the reference date's day, each opponent counted once however
// many games remain. With confOnly, only opponents in the team's conference count, and an
// independent team gets an empty record.
TWinLossRecord& TTeamRecords::RecordOfFutureOpponents(const TTeam* team, bool confOnly)
{
    TWinLossRecord sum;
    if (team && !(confOnly && team->IsIndependent())) {
        const double refDate = FFBS ? FFBS->RefDate() : RefDate();
        std::vector<const TTeam*> opps;
        for (const TGame* g : team->Games()) {
            if (std::floor(g->GameDate()) <= std::floor(refDate))
                continue;
            const TTeam* opp = g->MyOpponent(team);
            if (!opp || std::find(opps.begin(), opps.end(), opp) != opps.end())
                continue;
            if (confOnly && opp->Conference() != team->Conference())
                continue;
            opps.push_back(opp);
        }
        for (const TTeam* o : opps)
            sum.AddRecord(WinLossRecord(o, 0));
    }
    Fwl.AssignRecord(sum);
    return Fwl;
}

int TTeamRecords::NumberOfTeamsWithSameConferenceRecord(const TTeam* team, bool sameDivision)
{
    if (!team || !team->Conference())
        return 0;
    const TConference* conf = team->Conference();
    TWinLossRecord mine;
    // Copied because each later ConferenceWinLossRecord call refills Fwl.
    mine.AssignRecord(ConferenceWinLossRecord(team));
    const TTeamList* teams = &conf->AllMyTeams();
    // A division number outside the conference's range, or a null division list, returns 1: only
    // the team itself.
    if (sameDivision && conf->HasDivisions()) {
        const TTeamList* div = nullptr;
        if (team->Division() >= 0 && team->Division() < conf->NumberOfDivisions())
            div = conf->GetDivisionTeams(team->Division());
        if (!div)
            return 1;
        teams = div;
    }
    int n = 0;
    bool sawSelf = false;
    for (const TTeam* t : *teams) {
        if (t == team) {
            sawSelf = true;
            ++n;
            continue;
        }
        TWinLossRecord theirs;
        theirs.AssignRecord(ConferenceWinLossRecord(t));
        if (CompareWinLossRecord(&mine, &theirs) == 0)
            ++n;
    }
    // A team missing from the list is still counted, so a team with a conference always gets at
    // least 1.
    if (!sawSelf)
        ++n;
    return n;
}

// Sums through the current season's TR; with no current season or no TR the result is empty.
TWinLossRecord& TTeamListWL::WinLossRecord()
{
    TWinLossRecord sum;
    TTeamRecords* tr = FBS ? FBS->TR.get() : nullptr;
    if (tr)
        for (const TTeam* t : FItems)
            sum.AddRecord(tr->WinLossRecord(t, 0));
    Fwl.AssignRecord(sum);
    return Fwl;
}

// The record through the rank's date from the current season's TR, or null without a team, season
// or TR; the pointer is to TR's Fwl, which the next query on that TR refills.
TWinLossRecord* TRankedTeam::GetWinLossRecord() const
{
    if (!FTeam || !FBS || !FBS->TR)
        return nullptr;
    return &FBS->TR->RecordAtDate(FTeam, RankDate());
}

} // namespace zlv
