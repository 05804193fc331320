// The tally-only strength-of-schedule computation over the season's index (teams and games by
// their numbers, each game's state as of the reference date): the rules of SosBuild.h in one
// pass, stage 4 as sums of packed per-game contributions, then the counting of
// TSosObjectList::ProcessGames on plain integers; where the sums could leave their fields, the
// rules of SosBuild.h on plain entries with the checked counting. Where the options and the
// season allow, ComputeSosTallies counts many teams at once instead (SosRings.cpp). The tests
// compare both with the full lists for every team of a whole season under many option sets.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "ranking/SoSUtils.h"
#include "ranking/SosBuild.h"
#include "ranking/SosContributions.h"
#include "ranking/SosRings.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/SeasonIndex.h"
#include "season/Team.h"

namespace zlv {

namespace {

// The list chains of one computation, per team and per game.
struct TTeamRec
{
    int OHead = -1; // first OList entry of the team
    int OTail = -1;
    int OOHead = -1; // first OOList entry of the team
    int OOTail = -1;
};

struct TGameRec
{
    int OGHead = -1; // first OGames entry of the game
    int OGTail = -1;
};

using TTeamGame = TSeasonIndex::TTeamGame;

// A game as one team's game: the game's number and its place in the index's team games.
struct TFlatGame
{
    int Id;
    int Slot;
};

struct TFlatEntry
{
    int Focus;
    TFlatGame Game;
    int Opp; // the focus team's opponent in the game
    TSosCondSet Cond;
    bool DoNotUse;
    int Next; // next entry of the same key in its list's chain

    void AddCond(TSosCond c) { Cond.Include(c); }
    bool HasCond(TSosCond c) const { return Cond.Contains(c); }
    bool DoUse() const { return !DoNotUse; }
    bool InPlay() const { return DoUse() || Cond == TSosCondSet{sosNotYetPlayed}; }
};

// The flat tally: plain entries on the season's index, chained per team and per game for the
// searches; the opponents' opponents' games keep only the entries that may count.
class TSosFlat
{
public:
    using Team = int;
    using Game = TFlatGame;
    using Entry = TFlatEntry;
    using Owned = TFlatEntry;

    void Run(const TSeasonIndex& index, int target, const TSosOptions& options,
             TSosTallies& result);

    // The policy of TSosBuild.
    template <class F> void ForGames(int team, F&& f) const
    {
        const TTeamGame* games = FIx->GamesOf(team);
        const int begin = FIx->Team(team).GamesBegin;
        const int count = FIx->Team(team).GamesCount;
        for (int k = 0; k < count; ++k)
            if (games[k].Opp >= 0)
                f(TFlatGame{games[k].Game, begin + k}, games[k].Opp);
    }
    bool Scored(TFlatGame g) const { return GameAt(g.Id).Scored; }
    bool Past(TFlatGame g) const { return GameAt(g.Id).Past; }
    bool NotOK(TFlatGame g) const { return GameAt(g.Id).NotOK; }
    bool IsReal(int team) const { return team >= 0 && FIx->Team(team).Real; }
    static int Opponent(const TFlatEntry* e) { return e->Opp; }
    static TFlatEntry New(int focus, TFlatGame game, int opp, bool /*isGame*/)
    {
        return TFlatEntry{focus, game, opp, {}, false, -1};
    }
    static TFlatEntry* Ptr(TFlatEntry& e) { return &e; }
    TFlatEntry* AddO(TFlatEntry&& e)
    {
        return &FOList[static_cast<size_t>(
            Append(FOList, e, e.Focus, &TTeamRec::OHead, &TTeamRec::OTail))];
    }
    void AddOGame(TFlatEntry* /*owner*/, TFlatEntry&& e)
    {
        const int index = static_cast<int>(FOGames.size());
        FOGames.push_back(e);
        TGameRec& gr = Chain(e.Game.Id);
        if (gr.OGHead < 0) {
            FChainedGames.push_back(e.Game.Id);
            gr.OGHead = index;
        } else
            FOGames[static_cast<size_t>(gr.OGTail)].Next = index;
        gr.OGTail = index;
    }
    // An entry out of play stays so (conditions are only added) and has sosEndOfTheRoad: the
    // searches and stage 4 pass over it, so it is not kept.
    void AddOO(TFlatEntry&& e)
    {
        if (e.InPlay())
            Append(FOOList, e, e.Focus, &TTeamRec::OOHead, &TTeamRec::OOTail);
    }
    // Nothing searches these entries: keep only the ones that may count.
    void AddOOGame(TFlatEntry* /*owner*/, TFlatEntry&& e)
    {
        if (e.DoUse() &&
            (FC->State[static_cast<size_t>(e.Game.Slot)] & TSosContributions::slCounts))
            FOOGames.push_back(e);
    }
    int OGamesCount() const { return static_cast<int>(FOGames.size()); }
    TFlatEntry* OGamesAt(int i) { return &FOGames[static_cast<size_t>(i)]; }
    int OOListCount() const { return static_cast<int>(FOOList.size()); }
    TFlatEntry* OOListAt(int i) { return &FOOList[static_cast<size_t>(i)]; }
    bool OListHas(int team) { return TeamRec(team).OHead >= 0; }
    TFlatEntry* OGamesFirst(TFlatGame game)
    {
        const int i = Chain(game.Id).OGHead;
        return i >= 0 ? &FOGames[static_cast<size_t>(i)] : nullptr;
    }
    TFlatEntry* OOListFirstInPlay(int team)
    {
        for (int i = TeamRec(team).OOHead; i >= 0; i = FOOList[static_cast<size_t>(i)].Next)
            if (FOOList[static_cast<size_t>(i)].InPlay())
                return &FOOList[static_cast<size_t>(i)];
        return nullptr;
    }
    // Asked once their lists are complete (see SosBuild.h), so the answers are kept.
    bool OGamesHasInPlay(TFlatGame game)
    {
        unsigned& memo = FGameMemo[static_cast<size_t>(game.Id)];
        if (memo >> 1 != FRun) {
            bool found = false;
            for (int i = Chain(game.Id).OGHead; i >= 0 && !found;
                 i = FOGames[static_cast<size_t>(i)].Next)
                found = FOGames[static_cast<size_t>(i)].InPlay();
            memo = FRun << 1 | (found ? 1u : 0u);
        }
        return memo & 1u;
    }
    bool OOListHasInPlay(int team)
    {
        unsigned& memo = FTeamMemo[static_cast<size_t>(team)];
        if (memo >> 1 != FRun)
            memo = FRun << 1 | (OOListFirstInPlay(team) ? 1u : 0u);
        return memo & 1u;
    }
    // The summed pass (BuildSummed), while the contributions fit the packed sums.
    bool SumsOOGames() const { return FC->Packable && !FExact; }
    void MarkInPlay(int target, bool dropOGames, bool dropCommon);
    void AddOOGames(int team);
    template <class F> static void Note(TFlatEntry* /*e*/, F&& /*text*/) {}
    static std::string Name(int /*team*/) { return {}; }
    static std::string UnscoredNote(TFlatGame /*game*/) { return {}; }

private:
    TTeamRec& TeamRec(int i) { return FTeams[static_cast<size_t>(i)]; }
    TGameRec& Chain(int i) { return FGames[static_cast<size_t>(i)]; }
    const TSeasonIndex::TGameEntry& GameAt(int i) const { return FIx->Game(i); }

    int Append(std::vector<TFlatEntry>& list, const TFlatEntry& e, int team, int TTeamRec::*head,
               int TTeamRec::*tail);
    void Compute(int target, const TSosOptions& options, TSosTallies& result);
    void BuildSummed(int target, const TSosOptions& options);
    void ResetLists();
    void Tally(const std::vector<TFlatEntry>& list, TWeightedWinLossRecord& wl);
    void TallyChecked(const std::vector<TFlatEntry>& list, TSosFields& r);

    const TSeasonIndex* FIx = nullptr;
    std::vector<TTeamRec> FTeams;
    std::vector<TGameRec> FGames;
    std::vector<TFlatEntry> FOList, FOGames, FOOList, FOOGames;
    // Records whose list chains the last computation set, to reset for the next one.
    std::vector<int> FChainedTeams;
    std::vector<int> FChainedGames;
    // Answers of the in-play searches, valid for the computation numbered FRun.
    std::vector<unsigned> FTeamMemo, FGameMemo;
    unsigned FRun = 0;
    TSosContributions* FC = nullptr; // this thread's, refreshed for FIx
    bool FExact = false;             // stage 4 with entries: the sums could leave their fields
    // Stage 4 as sums: the games dropped in this computation (marked FRun) by their opponent
    // or by the game, each team's sum of the games it adds, and the tally with the number of
    // games it looked at.
    std::vector<unsigned> FTeamDrop, FGameDrop, FTeamSumRun;
    std::vector<TSosPacked> FTeamSum;
    // The summed build: the opponents (marked FRun), each game's first opponents' game entry
    // and each team's in-play opponents' opponent entry (FRun in the high word, the entry in
    // the low word).
    std::vector<unsigned> FTeamIsO;
    std::vector<std::uint64_t> FGameFirst, FTeamOO;
    std::vector<std::uint64_t> FTeamLooked;
    TSosPacked FOOSum;
    std::uint64_t FOOLooked = 0;
};

void TSosFlat::Run(const TSeasonIndex& index, int target, const TSosOptions& options,
                   TSosTallies& result)
{
    const size_t teams = static_cast<size_t>(index.TeamCount());
    const size_t games = static_cast<size_t>(index.GameCount());
    if (FIx != &index || FTeams.size() != teams || FGames.size() != games) {
        FTeams.assign(teams, TTeamRec{});
        FGames.assign(games, TGameRec{});
        FTeamMemo.assign(teams, 0);
        FGameMemo.assign(games, 0);
        // One more for the stand-ins of no team and no game.
        FTeamDrop.assign(teams + 1, 0);
        FGameDrop.assign(games + 1, 0);
        FTeamSumRun.assign(teams, 0);
        FTeamSum.assign(teams, TSosPacked{});
        FTeamIsO.assign(teams, 0);
        FGameFirst.assign(games, 0);
        FTeamOO.assign(teams, 0);
        FTeamLooked.assign(teams, 0);
        FRun = 0;
        FChainedTeams.clear();
        FChainedGames.clear();
    }
    FIx = &index;
    TSosContributions& c = SosContributions();
    c.Refresh(index);
    FC = &c;
    FExact = false;
    Compute(target, options, result);
    // Sums that could have left a field: count again with entries, exactly as the lists do.
    if (!FExact && FC->Packable && !FC->SumsFit(FOOLooked)) {
        FExact = true;
        Compute(target, options, result);
    }
}

void TSosFlat::ResetLists()
{
    for (int i : FChainedTeams)
        TeamRec(i) = TTeamRec{};
    for (int i : FChainedGames)
        Chain(i) = TGameRec{};
    if (++FRun >= (1u << 30)) {
        for (auto* v : {&FTeamMemo, &FGameMemo, &FTeamDrop, &FGameDrop, &FTeamSumRun, &FTeamIsO})
            std::fill(v->begin(), v->end(), 0);
        for (auto* v : {&FGameFirst, &FTeamOO})
            std::fill(v->begin(), v->end(), 0);
        FRun = 1;
    }
    FChainedTeams.clear();
    FChainedGames.clear();
    FOList.clear();
    FOGames.clear();
    FOOList.clear();
    FOOGames.clear();
    FOOSum = TSosPacked{};
    FOOLooked = 0;
}

void TSosFlat::Compute(int target, const TSosOptions& options, TSosTallies& result)
{
    ResetLists();
    if (target >= 0) {
        if (SumsOOGames())
            BuildSummed(target, options);
        else
            TSosBuild<TSosFlat>(*this, target, options).Run();
    }
    if (SumsOOGames() && FC->SumsFit(FOGames.size())) {
        TSosPacked o;
        for (const TFlatEntry& e : FOGames)
            o.Add(FC->Packed[static_cast<size_t>(e.Game.Slot)], e.DoNotUse ? 0 : ~std::uint64_t{0});
        TSosContributions::Store(o, result.O);
    } else
        Tally(FOGames, result.O);
    if (SumsOOGames())
        TSosContributions::Store(FOOSum, result.OO);
    else
        Tally(FOOGames, result.OO);
}

// The four stages of TSosBuild (SosBuild.h) in one pass without the lists' chains, stage 4 as
// sums: once the lists are complete, the games stage 4 drops are marked (those against the
// target; with AllowOppGamesInOppOppGames off, those with an in-play opponents' game entry;
// with IncludeCommonOppGames off, those against a team with an in-play opponents' opponent
// entry), and each counted opponents' opponent adds its other scored games. The opponents come
// first: stage 1 reads only the opponents before it, and stage 2 does not read
// them. Each opponents' game is followed by its opponents' opponent entry: stage 3 reads of an
// opponents' game only what is fixed when it is added (end of the road, not yet played), so
// its entries come in the same order. Without AllowMultipleOppOpps a team has at most one
// in-play opponents' opponent entry at a time, which is the one the duplicate rule compares.
void TSosFlat::BuildSummed(int target, const TSosOptions& options)
{
    const bool future = options.IncludeFutureOpps();
    const bool repeats = options.AllowRepeatOpps();
    const bool commonGames = options.IncludeCommonOppGames();
    const bool oppsInOOs = options.AllowOppInOppOpps();
    const bool multipleOOs = options.AllowMultipleOppOpps();
    const unsigned run = FRun;
    const std::uint64_t stamp = static_cast<std::uint64_t>(run) << 32;
    constexpr std::uint64_t low = 0xFFFFFFFFu;
    const TSosCondSet waiting{sosNotYetPlayed};
    auto inPlay = [&](const TFlatEntry& e) { return !e.DoNotUse || e.Cond == waiting; };
    auto stop = [](TFlatEntry& e) {
        e.DoNotUse = true;
        e.AddCond(sosEndOfTheRoad);
    };
    auto wait = [&](TFlatEntry& e) {
        e.AddCond(sosNotYetPlayed);
        if (!future)
            e.DoNotUse = true;
    };

    // Stage 1.
    ForGames(target, [&](TFlatGame g, int o) {
        TFlatEntry e{o, g, target, {}, false, -1};
        const TSeasonIndex::TGameEntry& ge = GameAt(g.Id);
        if (!ge.Scored) {
            if (!ge.Past)
                wait(e);
            else if (ge.NotOK)
                stop(e);
        }
        if (FTeamIsO[static_cast<size_t>(o)] == run && !repeats)
            stop(e);
        FTeamIsO[static_cast<size_t>(o)] = run;
        FOList.push_back(e);
    });

    for (const TFlatEntry& opp : FOList) {
        const int o = opp.Focus;
        const bool oStops = opp.HasCond(sosEndOfTheRoad);
        const bool oWaits = opp.HasCond(sosNotYetPlayed);
        ForGames(o, [&](TFlatGame g, int x) {
            // Stage 2.
            TFlatEntry e{o, g, x, {}, false, -1};
            const TSeasonIndex::TGameEntry& ge = GameAt(g.Id);
            if (oStops)
                stop(e);
            if (oWaits)
                wait(e);
            if (!ge.Scored) {
                if (!ge.Past)
                    wait(e);
                else if (ge.NotOK)
                    stop(e);
            }
            if (x == target) {
                stop(e);
                e.AddCond(sosIncludesTarget);
                e.AddCond(sosNeverAllowed);
            }
            std::uint64_t& first = FGameFirst[static_cast<size_t>(g.Id)];
            if ((first & ~low) == stamp) {
                TFlatEntry& a = FOGames[static_cast<size_t>(first & low)];
                if (a.Focus != o && !commonGames && inPlay(a) && inPlay(e)) {
                    a.DoNotUse = true;
                    e.DoNotUse = true;
                    a.AddCond(sosCommonOGame);
                    e.AddCond(sosCommonOGame);
                }
            } else
                first = stamp | FOGames.size();
            FOGames.push_back(e);

            // Stage 3 (the target's games stopped above, so the target is no opponents'
            // opponent here).
            if (e.HasCond(sosEndOfTheRoad) || !IsReal(x))
                return;
            TFlatEntry q{x, g, o, {}, false, -1};
            if (e.HasCond(sosNotYetPlayed))
                wait(q);
            if (ge.Scored) {
                if (ge.NotOK)
                    q.AddCond(sosEndOfTheRoad);
            } else if (!ge.Past)
                wait(q);
            if (FTeamIsO[static_cast<size_t>(x)] == run && !oppsInOOs)
                stop(q);
            std::uint64_t& current = FTeamOO[static_cast<size_t>(x)];
            if (!multipleOOs && (current & ~low) == stamp && inPlay(q)) {
                TFlatEntry& b = FOOList[static_cast<size_t>(current & low)];
                if (b.DoUse() || !q.DoUse())
                    stop(q);
                else
                    stop(b);
            }
            // An entry out of play stays so and has sosEndOfTheRoad: nothing reads it.
            if (inPlay(q)) {
                current = stamp | FOOList.size();
                FOOList.push_back(q);
            }
        });
    }

    // Stage 4.
    MarkInPlay(target, !options.AllowOppGamesInOppOppGames(), !commonGames);
    for (const TFlatEntry& q : FOOList) {
        if (q.HasCond(sosEndOfTheRoad))
            continue;
        // Rule 1: every game of a future opponents' opponent waits.
        if (q.HasCond(sosNotYetPlayed) && !future)
            continue;
        AddOOGames(q.Focus);
    }
}

// The in-play searches of stage 4 on complete lists, with the target, as the marks of the games
// that this computation drops.
void TSosFlat::MarkInPlay(int target, bool dropOGames, bool dropCommon)
{
    if (dropOGames)
        for (const TFlatEntry& e : FOGames)
            if (e.InPlay())
                FGameDrop[static_cast<size_t>(e.Game.Id)] = FRun;
    if (dropCommon)
        for (const TFlatEntry& e : FOOList)
            if (e.InPlay())
                FTeamDrop[static_cast<size_t>(e.Focus)] = FRun;
    FTeamDrop[static_cast<size_t>(target)] = FRun;
}

void TSosFlat::AddOOGames(int team)
{
    const auto t = static_cast<size_t>(team);
    if (FTeamSumRun[t] != FRun) {
        // The marks of one computation are the same for every entry of the team.
        const TSeasonIndex::TTeamEntry& e = FIx->Team(team);
        TSosPacked sum;
        const unsigned run = FRun;
        const unsigned* teamDrop = FTeamDrop.data();
        const unsigned* gameDrop = FGameDrop.data();
        const TSosContributions::TSlot* slot = FC->Slots.data() + e.GamesBegin;
        const TSosPacked* packed = FC->Packed.data() + e.GamesBegin;
        for (int k = 0; k < e.GamesCount; ++k) {
            const bool drop = (teamDrop[slot[k].Opp] == run) | (gameDrop[slot[k].Game] == run);
            sum.Add(packed[k], drop ? 0 : ~std::uint64_t{0});
        }
        FTeamSum[t] = sum;
        FTeamLooked[t] = static_cast<std::uint64_t>(e.GamesCount);
        FTeamSumRun[t] = FRun;
    }
    FOOSum.Add(FTeamSum[t], ~std::uint64_t{0});
    FOOLooked += FTeamLooked[t];
}

// Adds `e` to `list` and to the end of the team's chain in that list; returns its index.
int TSosFlat::Append(std::vector<TFlatEntry>& list, const TFlatEntry& e, int team,
                     int TTeamRec::*head, int TTeamRec::*tail)
{
    const int index = static_cast<int>(list.size());
    list.push_back(e);
    TTeamRec& t = TeamRec(team);
    if (t.OHead < 0 && t.OOHead < 0)
        FChainedTeams.push_back(team);
    if (t.*head < 0)
        t.*head = index;
    else
        list[static_cast<size_t>(t.*tail)].Next = index;
    t.*tail = index;
    return index;
}

// TWinLossRecord::ProcessZLVGame of every counted, scored entry, with the check of the
// records on every sum: raises where adding the games one by one would.
void TSosFlat::TallyChecked(const std::vector<TFlatEntry>& list, TSosFields& r)
{
    const std::vector<TSosContribution>& contrib = FC->Contributions();
    for (const TFlatEntry& e : list) {
        const TSosContribution& c = contrib[static_cast<size_t>(e.Game.Slot)];
        if (!e.DoUse() || !c.Counts)
            continue;
        TSosFields::Add(r.Losses, c.Losses);
        TSosFields::Add(r.Wins, c.Wins);
        TSosFields::Add(r.Ties, c.Ties);
        TSosFields::Add(r.PF, c.PF);
        TSosFields::Add(r.PA, c.PA);
        TSosFields::Add(r.MoV, c.MoV);
        if (c.WW)
            TSosFields::Add(r.WW, c.WW);
        if (c.WL)
            TSosFields::Add(r.WL, c.WL);
        TSosFields::Add(r.WPF, c.WPF);
        TSosFields::Add(r.WPA, c.WPA);
        TSosFields::Add(r.WMoV, c.WMoV);
    }
}

void TSosFlat::Tally(const std::vector<TFlatEntry>& list, TWeightedWinLossRecord& wl)
{
    const std::vector<TSosContribution>& contrib = FC->Contributions();
    // Sums in 64 bits: exact, and no partial sum leaves the records' range when the number of
    // games times the largest step fits.
    long long f[11] = {};
    long long counted = 0;
    for (const TFlatEntry& e : list) {
        const TSosContribution& c = contrib[static_cast<size_t>(e.Game.Slot)];
        if (!e.DoUse() || !c.Counts)
            continue;
        ++counted;
        f[0] += c.Losses;
        f[1] += c.Wins;
        f[2] += c.Ties;
        f[3] += c.PF;
        f[4] += c.PA;
        f[5] += c.MoV;
        f[6] += c.WPA;
        f[7] += c.WMoV;
        f[8] += c.WW;
        f[9] += c.WPF;
        f[10] += c.WL;
    }
    TSosFields r;
    if (counted <= INT_MAX / FC->MaxStep) {
        r.Losses = static_cast<int>(f[0]);
        r.Wins = static_cast<int>(f[1]);
        r.Ties = static_cast<int>(f[2]);
        r.PF = static_cast<int>(f[3]);
        r.PA = static_cast<int>(f[4]);
        r.MoV = static_cast<int>(f[5]);
        r.WPA = static_cast<int>(f[6]);
        r.WMoV = static_cast<int>(f[7]);
        r.WW = static_cast<int>(f[8]);
        r.WPF = static_cast<int>(f[9]);
        r.WL = static_cast<int>(f[10]);
    } else {
        // Out of range somewhere: count again with the check, which raises where the records do.
        TallyChecked(list, r);
    }
    r.Store(wl);
}

// Scratch of this thread, kept between calls so that a run over all teams allocates almost
// nothing.
TSosFlat& Flat()
{
    thread_local TSosFlat flat;
    return flat;
}

} // namespace

void ComputeSosTallies(const TSeasonIndex& index, int target, const TSosOptions& options,
                       TSosTallies& result)
{
    if (const TSosTallies* rings = SosTalliesByRings(index, target, options))
        result = *rings;
    else
        Flat().Run(index, target, options, result);
}

void ComputeSosTallies(TTeam* target, const TSosOptions& options, TSosTallies& result)
{
    if (!FBS) {
        result.O.Clear();
        result.OO.Clear();
        return;
    }
    const TSeasonIndex& index = FBS->Index();
    ComputeSosTallies(index, index.IndexOf(target), options, result);
}

} // namespace zlv
