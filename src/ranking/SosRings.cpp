// Strength-of-schedule tallies of a block of targets at once, by rings. Where no option lets
// a team be counted twice or in two places (AllowRepeatOpps, AllowMultipleOppOpps and
// AllowOppInOppOpps off), no scored game is canceled or postponed, and every game of two real
// teams is once in each of their lists, the rules of SosBuild.h come down to these, with
// "in play" meaning "used, or waiting for its game":
// - Opponents (O): the teams of the target's games, each as its first game against the target
//   left it: used, waiting (not played yet) or stopped (canceled or postponed, no score);
//   later games against the same team stop.
// - The opponents' tally: the scored games of every used opponent, except those against the
//   target and, unless IncludeCommonOppGames, those against an opponent in play.
// - Opponents' opponents (OO): the teams that are neither the target nor an opponent, met in a
//   game (not stopped) of an opponent in play; in play all of them, counted those met by a
//   used opponent in a game not waiting (with IncludeFutureOpps every waiting one is used).
// - The opponents' opponents' tally: the scored games of every counted opponents' opponent,
//   except those against the target, unless AllowOppGamesInOppOppGames those against an
//   opponent in play, and unless IncludeCommonOppGames those against an opponents' opponent.
// Each team carries each ring as a bit per target of a block, so one pass over every team's
// games serves the whole block. The tests compare the results with the full lists for every
// team of a whole season.
//
// A target's tallies read the games of the teams up to two games away from it, so a change of
// one game's result leaves every target farther from both its teams as it was: where only
// results changed, just the targets near the changed games are computed again.
#include "ranking/SosRings.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ranking/SosContributions.h"
#include "season/SeasonIndex.h"

namespace zlv {

namespace {

constexpr int kBlock = 128; // targets per block

// One bit per target of a block, in one vector register where there is one.
struct TBits
{
    using TWords = std::uint64_t __attribute__((vector_size(16)));
    TWords V = {0, 0};

    TBits operator&(const TBits& o) const { return {V & o.V}; }
    TBits operator|(const TBits& o) const { return {V | o.V}; }
    TBits operator~() const { return {~V}; }
    TBits& operator|=(const TBits& o)
    {
        V |= o.V;
        return *this;
    }
    bool Any() const { return (V[0] | V[1]) != 0; }
    bool Has(int j) const { return V[j / 64] >> (j % 64) & 1u; }
    void Set(int j) { V[j / 64] |= std::uint64_t{1} << (j % 64); }
};

thread_local bool tReadOnce = false;

// The order of the targets and the teams and team games it was made for. It depends on those
// only, so the threads whose indexes have them (each date of the own poll's build is an index
// made from the season's) share one.
struct TSosLayout
{
    std::vector<TSeasonIndex::TTeamEntry> Teams;
    std::vector<TSeasonIndex::TTeamGame> Games;
    std::vector<int> Order; // team numbers, the primary level first
    std::vector<int> Place; // by team number: the place in Order

    explicit TSosLayout(const TSeasonIndex& index);
    // Whether the index has the teams and team games the order was made for.
    bool Same(const TSeasonIndex& index) const;
};

// The layout of the index: the last one made, when it is the same and a thread still holds
// it, else a new one.
std::shared_ptr<const TSosLayout> SharedLayout(const TSeasonIndex& index)
{
    static std::mutex mutex;
    static std::weak_ptr<const TSosLayout> last;
    // Made under the lock, so that threads starting on the same layout make it once.
    const std::lock_guard lock(mutex);
    std::shared_ptr<const TSosLayout> layout = last.lock();
    if (!layout || !layout->Same(index)) {
        layout = std::make_shared<const TSosLayout>(index);
        last = layout;
    }
    return layout;
}

class TSosRings
{
public:
    const TSosTallies* Tallies(const TSeasonIndex& index, int target, const TSosOptions& options);

private:
    // Takes the index's layout and clears every result.
    void Adopt(const TSeasonIndex& index);
    // Marks every result to be computed again.
    void Restart();
    // Marks stale the results of the targets near the games.
    void MarkNear(const std::vector<int>& games);
    // Keeps the contributions the results are computed from, or lets them go.
    void KeepContributions();
    void DropContributions();
    // Marks stale the targets near the slots whose contributions differ from those kept.
    void MarkChangedSlots();
    // Computes the targets at the places (at most kBlock of them).
    void Run(const int* places, int count, const TSosOptions& options);
    void RunBlock(int block, const TSosOptions& options);
    // Computes again the stale targets of the blocks done for the key.
    void RunStale(unsigned key, const TSosOptions& options);
    // Notes a team that carries a ring bit of the block.
    void Touch(int team)
    {
        if (!FTouchedMark[static_cast<size_t>(team)]) {
            FTouchedMark[static_cast<size_t>(team)] = 1;
            FTouched.push_back(team);
        }
    }
    // Adds `p` to the sum of every target in `m`.
    static void Scatter(const TBits& m, const TSosPacked& p, TSosPacked* sums)
    {
        TSosPacked::TPair low, high;
        p.Halves(low, high);
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t b = m.V[w]; b; b &= b - 1)
                sums[w * 64 + __builtin_ctzll(b)].Add(low, high);
    }

    const TSeasonIndex* FIx = nullptr;
    const TSosContributions* FC = nullptr;
    std::uint64_t FVersion = 0;       // the index state of the results
    std::uint64_t FLayoutVersion = 0; // the index build of the order
    std::shared_ptr<const TSosLayout> FLayout;
    std::vector<TSosTallies> FResults; // by place
    std::vector<unsigned> FDone;       // by block: the counting key + 1 it was computed for
    std::vector<unsigned char> FStale; // by place: computed before a change near it
    std::vector<int> FStalePlaces;     // the places marked stale
    std::vector<int> FChanged;         // the games changed since FVersion
    std::vector<int> FNear;            // MarkNear's teams
    std::vector<unsigned char> FNearMark;
    // The block's rings by team number: opponents used, waiting and stopped, the targets,
    // opponents' opponents in play and counted.
    // Between blocks every ring is empty; a block visits and clears only the teams it touched.
    std::vector<TBits> FUse, FWait, FStop, FTarget, FInOO, FCounted;
    std::vector<int> FTouched; // the block's teams with a ring bit, first touched first
    // The contributions the results were computed from (as of the last order or rebuild),
    // while they are kept.
    bool FKept = false;
    std::vector<TSosPacked> FKeptPacked;
    std::vector<TSosContributions::TSlot> FKeptSlots;
    std::vector<unsigned char> FKeptState;
    std::vector<unsigned char> FTouchedMark; // by team number: in FTouched
    TSosPacked FOSum[kBlock], FOOSum[kBlock];
};

const TSosTallies* TSosRings::Tallies(const TSeasonIndex& index, int target,
                                      const TSosOptions& options)
{
    // A result already counted for this state of the index and these options (which then
    // allow counting by rings) is read as it stands.
    if (FVersion != 0 && FVersion == index.Version() && target >= 0 && target < index.TeamCount()) {
        const int place = FLayout->Place[static_cast<size_t>(target)];
        if (place >= 0 &&
            FDone[static_cast<size_t>(place / kBlock)] == SosCountingKey(options) + 1 &&
            !FStale[static_cast<size_t>(place)] && index.Team(target).Real)
            return &FResults[static_cast<size_t>(place)];
    }
    if (options.AllowRepeatOpps() || options.AllowMultipleOppOpps() ||
        options.AllowOppInOppOpps() || target < 0 || target >= index.TeamCount() ||
        !index.Team(target).Real)
        return nullptr;
    TSosContributions& c = SosContributions();
    c.Refresh(index);
    // Every team is counted once in a tally, so the season's games bound the sums.
    if (!c.Packable || !c.Paired || c.ScoredNotOK || !c.SumsFit(c.Slots.size()))
        return nullptr;
    FIx = &index;
    FC = &c;
    if (FVersion != index.Version()) {
        // An index read once is counted afresh: no contributions are kept to compare the next
        // one with.
        const bool keep = !tReadOnce;
        // The contributions kept stand when no game changed.
        bool changed = true;
        if (index.UnchangedSince(FVersion)) {
            // Rebuilt as it was: every result stands.
            changed = false;
        } else if (FVersion != 0 && FLayoutVersion == index.LayoutVersion() &&
                   index.GamesChangedSince(FVersion, FChanged)) {
            MarkNear(FChanged);
            changed = !FChanged.empty();
        } else if (FVersion != 0 && FLayout->Same(index)) {
            // Built again as it was (another field of a game changed): only the targets near
            // the games whose contributions moved are computed again.
            if (keep && FKept)
                MarkChangedSlots();
            else
                Restart();
        } else {
            Adopt(index);
        }
        if (changed && keep)
            KeepContributions();
        else if (changed)
            DropContributions();
        FVersion = index.Version();
        FLayoutVersion = index.LayoutVersion();
    }
    const unsigned key = SosCountingKey(options) + 1;
    const int place = FLayout->Place[static_cast<size_t>(target)];
    const auto block = static_cast<size_t>(place / kBlock);
    if (FDone[block] != key) {
        RunBlock(static_cast<int>(block), options);
        FDone[block] = key;
    } else if (FStale[static_cast<size_t>(place)]) {
        RunStale(key, options);
    }
    return &FResults[static_cast<size_t>(place)];
}

TSosLayout::TSosLayout(const TSeasonIndex& index)
{
    // The primary level first, each part in maximum-adjacency order: next comes the team with
    // the most games against the teams placed so far. A block's targets are then a dense part
    // of the schedule that shares most opponents, so a block touches a neighbourhood of the
    // season rather than all of it.
    const auto n = static_cast<size_t>(index.TeamCount());
    Order.reserve(n);
    Place.assign(n, -1);
    // By team number: games against teams placed before.
    std::vector<unsigned> links(n, 0);
    for (const bool primary : {true, false}) {
        auto open = [&](int t) {
            return Place[static_cast<size_t>(t)] < 0 &&
                   (index.Team(t).LevelPriority == 1) == primary;
        };
        // Teams by their links to the placed ones; an entry is stale once the team is placed
        // or has more links.
        std::vector<std::vector<int>> byLinks(1);
        size_t top = 0;
        int start = 0;
        while (true) {
            int t = -1;
            while (t < 0) {
                std::vector<int>& bucket = byLinks[top];
                if (bucket.empty()) {
                    if (top == 0)
                        break;
                    --top;
                    continue;
                }
                const int c = bucket.back();
                bucket.pop_back();
                if (open(c) && links[static_cast<size_t>(c)] == top)
                    t = c;
            }
            if (t < 0) {
                // No team linked to the placed ones: the next one unplaced.
                while (start < static_cast<int>(n) && !open(start))
                    ++start;
                if (start == static_cast<int>(n))
                    break;
                t = start;
            }
            Place[static_cast<size_t>(t)] = static_cast<int>(Order.size());
            Order.push_back(t);
            const TSeasonIndex::TTeamGame* games = index.GamesOf(t);
            for (int k = 0; k < index.Team(t).GamesCount; ++k) {
                const int o = games[k].Opp;
                if (o < 0 || !open(o))
                    continue;
                const size_t l = ++links[static_cast<size_t>(o)];
                if (l >= byLinks.size())
                    byLinks.resize(l + 1);
                byLinks[l].push_back(o);
                top = std::max(top, l);
            }
        }
    }
    // Each team's games follow those of the team before it.
    Teams.reserve(n);
    for (size_t t = 0; t < n; ++t)
        Teams.push_back(index.Team(static_cast<int>(t)));
    if (n > 0) {
        const TSeasonIndex::TTeamEntry& last = Teams.back();
        const TSeasonIndex::TTeamGame* games = index.GamesOf(0);
        Games.assign(games, games + last.GamesBegin + last.GamesCount);
    }
}

bool TSosLayout::Same(const TSeasonIndex& index) const
{
    const auto n = static_cast<size_t>(index.TeamCount());
    if (n != Teams.size() || n == 0)
        return false;
    for (size_t t = 0; t < n; ++t) {
        const TSeasonIndex::TTeamEntry& a = index.Team(static_cast<int>(t));
        const TSeasonIndex::TTeamEntry& b = Teams[t];
        if (a.Team != b.Team || a.Real != b.Real || a.LevelPriority != b.LevelPriority ||
            a.Weight != b.Weight || a.GamesBegin != b.GamesBegin || a.GamesCount != b.GamesCount)
            return false;
    }
    const TSeasonIndex::TTeamGame* games = index.GamesOf(0);
    for (size_t k = 0; k < Games.size(); ++k)
        if (games[k].Game != Games[k].Game || games[k].Opp != Games[k].Opp)
            return false;
    return true;
}

void TSosRings::Adopt(const TSeasonIndex& index)
{
    FLayout = SharedLayout(index);
    const auto n = static_cast<size_t>(index.TeamCount());
    FResults.assign(n, TSosTallies{});
    FDone.assign((n + kBlock - 1) / kBlock, 0);
    FStale.assign(n, 0);
    FStalePlaces.clear();
    FNearMark.assign(n, 0);
    // One more for the stand-in of no team.
    for (auto* v : {&FUse, &FWait, &FStop, &FTarget, &FInOO, &FCounted})
        v->assign(n + 1, TBits{});
    FTouchedMark.assign(n + 1, 0);
    FTouched.clear();
}

void TSosRings::Restart()
{
    std::fill(FDone.begin(), FDone.end(), 0);
    std::fill(FStale.begin(), FStale.end(), 0);
    FStalePlaces.clear();
}

void TSosRings::KeepContributions()
{
    FKeptPacked = FC->Packed;
    FKeptSlots = FC->Slots;
    FKeptState = FC->State;
    FKept = true;
}

void TSosRings::DropContributions()
{
    FKept = false;
    std::vector<TSosPacked>().swap(FKeptPacked);
    std::vector<TSosContributions::TSlot>().swap(FKeptSlots);
    std::vector<unsigned char>().swap(FKeptState);
}

void TSosRings::MarkChangedSlots()
{
    const TSosContributions& c = *FC;
    const int games = FIx->GameCount();
    FChanged.clear();
    for (size_t slot = 0; slot < c.Slots.size(); ++slot) {
        const TSosContributions::TSlot& now = c.Slots[slot];
        const TSosContributions::TSlot& kept = FKeptSlots[slot];
        if (now.Opp == kept.Opp && now.Game == kept.Game && c.State[slot] == FKeptState[slot] &&
            std::equal(std::begin(c.Packed[slot].W), std::end(c.Packed[slot].W),
                       std::begin(FKeptPacked[slot].W)))
            continue;
        for (const int g : {now.Game, kept.Game})
            if (g >= 0 && g < games)
                FChanged.push_back(g);
    }
    MarkNear(FChanged);
}

void TSosRings::MarkNear(const std::vector<int>& games)
{
    const TSeasonIndex& ix = *FIx;
    const int n = ix.TeamCount();
    FNear.clear();
    auto reach = [&](int t) {
        if (t >= 0 && t < n && !FNearMark[static_cast<size_t>(t)]) {
            FNearMark[static_cast<size_t>(t)] = 1;
            FNear.push_back(t);
        }
    };
    for (const int g : games) {
        reach(ix.Game(g).Home);
        reach(ix.Game(g).Visitor);
    }
    // Two games out; every game of two real teams is in both lists (Paired), so the teams
    // that reach the changed games in two are those the games' teams reach in two.
    for (int ring = 0, begin = 0; ring < 2; ++ring) {
        const int end = static_cast<int>(FNear.size());
        for (int i = begin; i < end; ++i) {
            const TSeasonIndex::TTeamEntry& te = ix.Team(FNear[static_cast<size_t>(i)]);
            for (int k = 0; k < te.GamesCount; ++k)
                reach(FC->Slots[static_cast<size_t>(te.GamesBegin + k)].Opp);
        }
        begin = end;
    }
    for (const int t : FNear) {
        FNearMark[static_cast<size_t>(t)] = 0;
        const int place = FLayout->Place[static_cast<size_t>(t)];
        if (FDone[static_cast<size_t>(place / kBlock)] != 0 &&
            !FStale[static_cast<size_t>(place)]) {
            FStale[static_cast<size_t>(place)] = 1;
            FStalePlaces.push_back(place);
        }
    }
}

void TSosRings::RunBlock(int block, const TSosOptions& options)
{
    const int base = block * kBlock;
    const int count = std::min(kBlock, FIx->TeamCount() - base);
    int places[kBlock];
    for (int j = 0; j < count; ++j) {
        places[j] = base + j;
        FStale[static_cast<size_t>(base + j)] = 0;
    }
    Run(places, count, options);
}

void TSosRings::RunStale(unsigned key, const TSosOptions& options)
{
    // Those of blocks done for another key wait until they are asked for with it.
    std::sort(FStalePlaces.begin(), FStalePlaces.end());
    int places[kBlock];
    int count = 0;
    size_t kept = 0;
    for (const int place : FStalePlaces) {
        if (!FStale[static_cast<size_t>(place)])
            continue;
        if (FDone[static_cast<size_t>(place / kBlock)] != key) {
            FStalePlaces[kept++] = place;
            continue;
        }
        FStale[static_cast<size_t>(place)] = 0;
        places[count++] = place;
        if (count == kBlock) {
            Run(places, count, options);
            count = 0;
        }
    }
    if (count > 0)
        Run(places, count, options);
    FStalePlaces.resize(kept);
}

void TSosRings::Run(const int* places, int count, const TSosOptions& options)
{
    const TSeasonIndex& ix = *FIx;
    const TSosContributions& c = *FC;
    const int n = ix.TeamCount();
    const std::vector<int>& order = FLayout->Order;
    const bool future = options.IncludeFutureOpps();
    const bool common = options.IncludeCommonOppGames();
    const bool oGamesInOOGames = options.AllowOppGamesInOppOppGames();
    std::fill(std::begin(FOSum), std::end(FOSum), TSosPacked{});
    std::fill(std::begin(FOOSum), std::end(FOOSum), TSosPacked{});
    auto at = [](std::vector<TBits>& v, int team) -> TBits& {
        return v[static_cast<size_t>(team)];
    };

    // The opponents, by the first game against each.
    for (int j = 0; j < count; ++j) {
        const int t = order[static_cast<size_t>(places[j])];
        if (!ix.Team(t).Real)
            continue;
        at(FTarget, t).Set(j);
        Touch(t);
        const TSeasonIndex::TTeamEntry& te = ix.Team(t);
        for (int k = 0; k < te.GamesCount; ++k) {
            const auto slot = static_cast<size_t>(te.GamesBegin + k);
            const int o = c.Slots[slot].Opp;
            if (o >= n || (at(FUse, o) | at(FWait, o) | at(FStop, o)).Has(j))
                continue;
            const unsigned char state = c.State[slot];
            if (state & TSosContributions::slStops)
                at(FStop, o).Set(j);
            else if ((state & TSosContributions::slWaits) && !future)
                at(FWait, o).Set(j);
            else
                at(FUse, o).Set(j);
            Touch(o);
        }
    }

    // The opponents' games: their tally, and the opponents' opponents (the sums do not
    // depend on the order of the teams).
    const size_t opponentsEnd = FTouched.size();
    for (size_t i = 0; i < opponentsEnd; ++i) {
        const int o = FTouched[i];
        const TBits use = at(FUse, o);
        const TBits inPlay = use | at(FWait, o);
        if (!inPlay.Any())
            continue;
        const TSeasonIndex::TTeamEntry& oe = ix.Team(o);
        for (int k = 0; k < oe.GamesCount; ++k) {
            const auto slot = static_cast<size_t>(oe.GamesBegin + k);
            const int x = c.Slots[slot].Opp;
            if (x >= n)
                continue;
            const unsigned char state = c.State[slot];
            const TBits xInPlay = at(FUse, x) | at(FWait, x);
            const TBits notTarget = ~at(FTarget, x);
            if (state & TSosContributions::slCounts) {
                const TBits m = common ? use & notTarget : use & notTarget & ~xInPlay;
                Scatter(m, c.Packed[slot], FOSum);
            }
            if (state & TSosContributions::slStops)
                continue;
            const TBits outside = notTarget & ~(xInPlay | at(FStop, x));
            const TBits inOO = inPlay & outside;
            if (!inOO.Any())
                continue;
            at(FInOO, x) |= inOO;
            if (future || !(state & TSosContributions::slWaits))
                at(FCounted, x) |= use & outside;
            Touch(x);
        }
    }

    // The counted opponents' opponents' games.
    for (const int p : FTouched) {
        const TBits counted = at(FCounted, p);
        if (!counted.Any())
            continue;
        const TSeasonIndex::TTeamEntry& pe = ix.Team(p);
        for (int k = 0; k < pe.GamesCount; ++k) {
            const auto slot = static_cast<size_t>(pe.GamesBegin + k);
            if (!(c.State[slot] & TSosContributions::slCounts))
                continue;
            const int r = c.Slots[slot].Opp;
            TBits m = counted & ~at(FTarget, r);
            if (!oGamesInOOGames)
                m = m & ~(at(FUse, r) | at(FWait, r));
            if (!common)
                m = m & ~at(FInOO, r);
            Scatter(m, c.Packed[slot], FOOSum);
        }
    }

    for (int j = 0; j < count; ++j) {
        TSosTallies& r = FResults[static_cast<size_t>(places[j])];
        TSosContributions::Store(FOSum[j], r.O);
        TSosContributions::Store(FOOSum[j], r.OO);
    }
    for (const int t : FTouched) {
        for (auto* v : {&FUse, &FWait, &FStop, &FTarget, &FInOO, &FCounted})
            at(*v, t) = TBits{};
        FTouchedMark[static_cast<size_t>(t)] = 0;
    }
    FTouched.clear();
}

} // namespace

const TSosTallies* SosTalliesByRings(const TSeasonIndex& index, int target,
                                     const TSosOptions& options)
{
    thread_local TSosRings rings;
    return rings.Tallies(index, target, options);
}

TSosReadOnce::TSosReadOnce() : FPrevious(tReadOnce)
{
    tReadOnce = true;
}

TSosReadOnce::~TSosReadOnce()
{
    tReadOnce = FPrevious;
}

} // namespace zlv
