/*
 * Works out, for each slot of the season index's team games, what that game adds to a
 * strength-of-schedule tally, keeps those tables in step with the index's versions, and turns
 * packed sums back into records. Refresh is the entry point. It returns at once when the version
 * matches, and only moves the versions forward when the index was rebuilt unchanged. It reads
 * again just the changed games' slots when the layout stands, and otherwise reads every slot
 * through ReadAll. Both paths go through ReadSlot, which calls Read and Pack and keeps the counts
 * behind Packable and ScoredNotOK. Contributions is filled lazily from the last refreshed index,
 * and each thread has its own tables.
 */
#include "ranking/SosContributions.h"

#include <algorithm>

#include "season/SeasonIndex.h"

namespace zlv {

void TSosFields::Store(TWeightedWinLossRecord& r) const
{
    r.Clear();
    r.SetLosses(Losses);
    r.SetWins(Wins);
    r.SetTies(Ties);
    r.SetPointsFor(PF);
    r.SetPointsAgainst(PA);
    r.SetMarginOfVictory(MoV);
    r.SetWeightedPointsAgainst(WPA);
    r.SetWeightedMarginOfVictory(WMoV);
    r.SetWeightedWins(WW);
    r.SetWeightedPointsFor(WPF);
    r.SetWeightedLosses(WL);
}

// The contribution of the team's k-th game, with its slot's state.
inline bool TSosContributions::Read(const TSeasonIndex& ix, int team, int k, TSosContribution& c,
                                    unsigned char& state)
{
    // Every early return below leaves Counts false and, unless set, a state of 0: the slot neither
    // counts, waits nor stops.
    c.Counts = false;
    state = 0;
    const TSeasonIndex::TTeamGame& tg = ix.GamesOf(team)[k];
    if (tg.Game < 0 || tg.Opp < 0)
        return false;
    const TSeasonIndex::TGameEntry& g = ix.Game(tg.Game);
    if (!g.Scored) {
        // An unscored past game stops only when it is canceled or postponed; an unscored past game
        // that is neither keeps state 0; an unscored game still to come waits.
        state = g.Past ? (g.NotOK ? slStops : 0) : slWaits;
        return false;
    }
    const TSeasonIndex::TTeamEntry& t = ix.Team(team);
    const TSeasonIndex::TTeamEntry& o = ix.Team(tg.Opp);
    const bool home = g.Home == team;
    const long long my = home ? g.HomeScore : g.VisitorScore;
    const long long their = home ? g.VisitorScore : g.HomeScore;
    // The own-ranking rule: in college data a win involving a lower division does not count.
    if (ix.College() && my > their && (t.LevelPriority != 1 || o.LevelPriority != 1))
        return false;
    state = slCounts;
    c.Counts = true;
    const long long w = o.Weight;
    c.Losses = my < their;
    c.Wins = my > their;
    c.Ties = my == their;
    c.PF = my;
    c.PA = their;
    c.MoV = my - their;
    // With an opponent weight of 60, a win adds 60, a tie 30 (integer halving) and a loss 0.
    c.WW = my > their ? w : my == their ? w / 2 : 0;
    // With an opponent weight of 60, a loss adds 41 and a tie 20. At weight 100 a tie's (101 -
    // 100) / 2 is 0, raised to 1.
    c.WL = my < their ? 101 - w : my == their ? std::max<long long>((101 - w) / 2, 1) : 0;
    c.WPF = my * w;
    // Points against are weighted by the team's own weight, not the opponent's. For 21-14 with
    // opponent weight 50 and own weight 40: WPF 1050, WPA 560, WMoV 490.
    c.WPA = their * t.Weight;
    c.WMoV = c.WPF - c.WPA;
    return true;
}

void TSosContributions::Refresh(const TSeasonIndex& ix)
{
    // Set even when nothing is read again, so Contributions always reads the index last passed in.
    FIx = &ix;
    // Version 0 means never read, so it never takes this shortcut.
    if (FVersion == ix.Version() && FVersion != 0)
        return;
    if (ix.UnchangedSince(FVersion)) {
        // Rebuilt as it was: the tables stand.
        if (FContribVersion == FVersion)
            FContribVersion = ix.Version();
        FVersion = ix.Version();
        FLayoutVersion = ix.LayoutVersion();
        return;
    }
    // A partial read needs earlier tables, an unchanged layout, and an index able to list the
    // games changed since FVersion into FChanged.
    const bool update = FVersion != 0 && FLayoutVersion == ix.LayoutVersion() &&
                        ix.GamesChangedSince(FVersion, FChanged);
    FVersion = ix.Version();
    FLayoutVersion = ix.LayoutVersion();
    // Marks Contrib stale so the next Contributions call fills it again.
    FContribVersion = 0;
    if (update)
        ReadGames(ix, FChanged);
    else
        ReadAll(ix);
    Packable = FLooseCount == 0;
    ScoredNotOK = FScoredNotOKCount > 0;
}

void TSosContributions::ReadSlot(const TSeasonIndex& ix, int team, int k)
{
    const TSeasonIndex::TTeamEntry& t = ix.Team(team);
    const auto slot = static_cast<size_t>(t.GamesBegin + k);
    const TSeasonIndex::TTeamGame& tg = ix.GamesOf(team)[k];
    // Cleared first, so a slot that Read rejects keeps a zero packed value and step.
    Packed[slot] = TSosPacked{};
    FStep[slot] = 0;
    FFlags[slot] = 0;
    // The scored-but-not-OK flag depends only on the game, so it is counted even when Read then
    // rejects the slot (for example a college win involving a lower division).
    if (tg.Game >= 0 && tg.Opp >= 0 && t.Real) {
        const TSeasonIndex::TGameEntry& g = ix.Game(tg.Game);
        if (g.Scored && g.NotOK) {
            FFlags[slot] |= sfScoredNotOK;
            ++FScoredNotOKCount;
        }
    }
    TSosContribution c;
    // Read writes the slot's state straight into State.
    if (!Read(ix, team, k, c, State[slot]))
        return;
    auto abs = [](long long v) { return v < 0 ? -v : v; };
    if (Pack(c, Packed[slot])) {
        // Every field is non-negative, so the margins are no larger.
        FStep[slot] = std::max({c.PF, c.PA, c.WPA, c.WW, c.WPF, c.WL});
    } else {
        FFlags[slot] |= sfLoose;
        ++FLooseCount;
        // A loose slot's step also covers the margins, which may be negative, hence the absolute
        // values.
        FStep[slot] = std::max({abs(c.PF), abs(c.PA), abs(c.MoV), abs(c.WPA), abs(c.WMoV),
                                abs(c.WW), abs(c.WPF), abs(c.WL)});
    }
    // MaxStep only grows here; ReadGames rescans when a change may have lowered it.
    MaxStep = std::max(MaxStep, FStep[slot]);
}

void TSosContributions::Uncount(size_t slot)
{
    // Must run before ReadSlot reads the same slot again, or the counts would be raised twice.
    if (FFlags[slot] & sfLoose)
        --FLooseCount;
    if (FFlags[slot] & sfScoredNotOK)
        --FScoredNotOKCount;
}

void TSosContributions::ReadAll(const TSeasonIndex& ix)
{
    // Starts at 1 so SumsFit never divides by zero.
    MaxStep = 1;
    Paired = true;
    FLooseCount = 0;
    FScoredNotOKCount = 0;
    const int teams = ix.TeamCount();
    const int gameCount = ix.GameCount();
    size_t slots = 0;
    for (int team = 0; team < teams; ++team)
        slots += static_cast<size_t>(ix.Team(team).GamesCount);
    Packed.resize(slots);
    Slots.resize(slots);
    State.resize(slots);
    FStep.resize(slots);
    FFlags.resize(slots);
    // Per game: 1 once the home team's list holds it, 2 once the visitor's does.
    FHeld.assign(static_cast<size_t>(gameCount), 0);
    for (int team = 0; team < teams; ++team) {
        const TSeasonIndex::TTeamEntry& t = ix.Team(team);
        const TSeasonIndex::TTeamGame* games = ix.GamesOf(team);
        for (int k = 0; k < t.GamesCount; ++k) {
            const auto slot = static_cast<size_t>(t.GamesBegin + k);
            const TSeasonIndex::TTeamGame& tg = games[k];
            // A missing opponent or game is stored as the team count or game count, as TSlot
            // describes.
            Slots[slot] = TSlot{tg.Opp >= 0 ? tg.Opp : teams, tg.Game >= 0 ? tg.Game : gameCount};
            if (tg.Game >= 0 && tg.Opp >= 0 && t.Real) {
                const TSeasonIndex::TGameEntry& g = ix.Game(tg.Game);
                unsigned char& held = FHeld[static_cast<size_t>(tg.Game)];
                const unsigned char side = g.Home == team ? 1 : 2;
                // The same side seen twice means the game is twice in one list.
                if (held & side)
                    Paired = false;
                held |= side;
            }
            ReadSlot(ix, team, k);
        }
    }
    // A game of two real teams is in both lists or in neither.
    for (int i = 0; i < gameCount; ++i) {
        const unsigned char held = FHeld[static_cast<size_t>(i)];
        if (held == 0 || held == 3)
            continue;
        const TSeasonIndex::TGameEntry& g = ix.Game(i);
        // A game held on only one side counts against pairing only when both its teams are real.
        if (g.Home >= 0 && g.Visitor >= 0 && ix.Team(g.Home).Real && ix.Team(g.Visitor).Real)
            Paired = false;
    }
}

// Reads again the slots of the games (those of their home team and visitor: in any other
// list a game adds nothing whatever its result).
void TSosContributions::ReadGames(const TSeasonIndex& ix, const std::vector<int>& games)
{
    bool lowered = false;
    for (const int n : games) {
        const TSeasonIndex::TGameEntry& g = ix.Game(n);
        for (const int team : {g.Home, g.Visitor}) {
            // A game whose home team is also its visitor has its one list read once.
            if (team < 0 || (team == g.Visitor && g.Visitor == g.Home))
                continue;
            const TSeasonIndex::TTeamEntry& t = ix.Team(team);
            const TSeasonIndex::TTeamGame* list = ix.GamesOf(team);
            for (int k = 0; k < t.GamesCount; ++k) {
                if (list[k].Game != n)
                    continue;
                const auto slot = static_cast<size_t>(t.GamesBegin + k);
                const long long old = FStep[slot];
                Uncount(slot);
                ReadSlot(ix, team, k);
                // Only a slot that held the maximum and fell can lower MaxStep; others leave it
                // exact.
                lowered = lowered || (old == MaxStep && FStep[slot] < old);
            }
        }
    }
    if (lowered)
        MaxStep = std::max<long long>(1, *std::max_element(FStep.begin(), FStep.end()));
}

const std::vector<TSosContribution>& TSosContributions::Contributions()
{
    if (FContribVersion != FVersion) {
        FContribVersion = FVersion;
        Contrib.assign(Slots.size(), TSosContribution{});
        // The state Read writes is not needed here; the State table already holds it.
        unsigned char state = 0;
        for (int team = 0; team < FIx->TeamCount(); ++team)
            for (int k = 0; k < FIx->Team(team).GamesCount; ++k)
                Read(*FIx, team, k, Contrib[static_cast<size_t>(FIx->Team(team).GamesBegin + k)],
                     state);
    }
    return Contrib;
}

bool TSosContributions::Pack(const TSosContribution& c, TSosPacked& into)
{
    // Losses, wins and ties are 0 or 1, points scored games' scores.
    const long long low = std::min({c.PF, c.PA, c.WPF, c.WPA, c.WW, c.WL});
    const long long high = std::max({c.PF, c.PA, c.WPF, c.WPA, c.WW, c.WL});
    // A negative field or one above INT_MAX cannot share a word, so the slot is zeroed and
    // ReadSlot marks it loose. The margins are never packed but are derived from the sums in
    // Store.
    if (low < 0 || high > INT_MAX) {
        into = TSosPacked{};
        return false;
    }
    auto u = [](long long v) { return static_cast<std::uint64_t>(v); };
    // Losses, wins and ties sit at bits 0, 21 and 42. Sums of fewer than 2^21 terms, as SumsFit
    // requires, cannot carry into the next field.
    into.W[0] = u(c.Losses) | u(c.Wins) << 21 | u(c.Ties) << 42;
    into.W[1] = u(c.PF) | u(c.PA) << 32;
    into.W[2] = u(c.WPF) | u(c.WPA) << 32;
    into.W[3] = u(c.WW) | u(c.WL) << 32;
    return true;
}

void TSosContributions::Store(const TSosPacked& sum, TWeightedWinLossRecord& wl)
{
    constexpr std::uint64_t m21 = (1u << 21) - 1;
    constexpr std::uint64_t m32 = 0xFFFFFFFFu;
    auto i = [](std::uint64_t v) { return static_cast<int>(v); };
    TSosFields r;
    r.Losses = i(sum.W[0] & m21);
    r.Wins = i(sum.W[0] >> 21 & m21);
    r.Ties = i(sum.W[0] >> 42 & m21);
    r.PF = i(sum.W[1] & m32);
    r.PA = i(sum.W[1] >> 32);
    // Margins come from the summed points: PF 30 and PA 45 give MoV -15.
    r.MoV = r.PF - r.PA;
    r.WPF = i(sum.W[2] & m32);
    r.WPA = i(sum.W[2] >> 32);
    r.WMoV = r.WPF - r.WPA;
    r.WW = i(sum.W[3] & m32);
    r.WL = i(sum.W[3] >> 32);
    r.Store(wl);
}

TSosContributions& SosContributions()
{
    // One set of tables per thread, so one thread's refresh never touches another's.
    thread_local TSosContributions tables;
    return tables;
}

} // namespace zlv
