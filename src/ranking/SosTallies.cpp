// The tally-only strength-of-schedule computation over the season's index (teams and games by
// their numbers, each game's state as of the reference date): the four stages and the
// counting run on plain integers. The rules and their order are those of
// TSosListGroup::GenerateAll and TSosObjectList::ProcessGames; the tests compare the two for
// every team of a whole season under many option sets.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "ranking/SoSUtils.h"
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

struct TFlatEntry
{
    int Focus;
    int Game;
    int Opp; // the focus team's opponent in the game
    TSosCondSet Cond;
    bool DoNotUse;
    int Next; // next entry of the same key in its list's chain

    void AddCond(TSosCond c) { Cond.Include(c); }
    bool HasCond(TSosCond c) const { return Cond.Contains(c); }
    bool DoUse() const { return !DoNotUse; }
    bool InPlay() const { return DoUse() || Cond == TSosCondSet{sosNotYetPlayed}; }
};

// A record's fields as plain integers, added with the overflow check of the records.
struct TFlatRecord
{
    int Losses = 0, Wins = 0, Ties = 0, PF = 0, PA = 0, MoV = 0;
    int WPA = 0, WMoV = 0, WW = 0, WPF = 0, WL = 0;

    static void Add(int& target, long long value)
    {
        const long long sum = static_cast<long long>(target) + value;
        if (sum > INT_MAX || sum < INT_MIN)
            throw EIntOverflow();
        target = static_cast<int>(sum);
    }

    void Store(TWeightedWinLossRecord& r) const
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
};

class TSosFlat
{
public:
    void Run(const TSeasonIndex& index, int target, const TSosOptions& options,
             TSosTallies& result);

private:
    bool IsRealOpponent(int team) const { return team >= 0 && FIx->Team(team).Real; }
    TTeamRec& Team(int i) { return FTeams[static_cast<size_t>(i)]; }
    TGameRec& Chain(int i) { return FGames[static_cast<size_t>(i)]; }
    const TSeasonIndex::TGameEntry& Game(int i) const { return FIx->Game(i); }

    // First OList entry of the team.
    int OListFirst(int team) { return Team(team).OHead; }
    // First OOList entry of the team in play.
    int OOListFirstInPlay(int team)
    {
        for (int i = Team(team).OOHead; i >= 0; i = FOOList[static_cast<size_t>(i)].Next)
            if (FOOList[static_cast<size_t>(i)].InPlay())
                return i;
        return -1;
    }
    int OGamesFirst(int game) { return Chain(game).OGHead; }
    int OGamesFirstInPlay(int game)
    {
        for (int i = Chain(game).OGHead; i >= 0; i = FOGames[static_cast<size_t>(i)].Next)
            if (FOGames[static_cast<size_t>(i)].InPlay())
                return i;
        return -1;
    }

    int Append(std::vector<TFlatEntry>& list, const TFlatEntry& e, int team, int TTeamRec::*head,
               int TTeamRec::*tail);
    void Stage1();
    void Stage2(int entry);
    void Stage3();
    void Stage4();
    void Tally(const std::vector<TFlatEntry>& list, TWeightedWinLossRecord& wl);
    template <class R> void TallyInto(const std::vector<TFlatEntry>& list, R& r);

    const TSeasonIndex* FIx = nullptr;
    std::vector<TTeamRec> FTeams;
    std::vector<TGameRec> FGames;
    std::vector<TFlatEntry> FOList, FOGames, FOOList, FOOGames;
    // Records whose list chains the last computation set, to reset for the next one.
    std::vector<int> FChainedTeams;
    std::vector<int> FChainedGames;

    int FTarget = -1;
    const TSosOptions* FOpt = nullptr;
    bool FCollege = true;
};

void TSosFlat::Run(const TSeasonIndex& index, int target, const TSosOptions& options,
                   TSosTallies& result)
{
    if (FIx != &index || FTeams.size() != static_cast<size_t>(index.TeamCount()) ||
        FGames.size() != static_cast<size_t>(index.GameCount())) {
        FTeams.assign(static_cast<size_t>(index.TeamCount()), TTeamRec{});
        FGames.assign(static_cast<size_t>(index.GameCount()), TGameRec{});
    } else {
        for (int i : FChainedTeams)
            Team(i) = TTeamRec{};
        for (int i : FChainedGames)
            Chain(i) = TGameRec{};
    }
    FIx = &index;
    FChainedTeams.clear();
    FChainedGames.clear();
    FOList.clear();
    FOGames.clear();
    FOOList.clear();
    FOOGames.clear();
    FOpt = &options;
    FCollege = index.College();
    FTarget = target;
    if (target >= 0) {
        Stage1();
        Stage3();
        Stage4();
    }
    Tally(FOGames, result.O);
    Tally(FOOGames, result.OO);
}

// Adds `e` to `list` and to the end of the team's chain in that list; returns its index.
int TSosFlat::Append(std::vector<TFlatEntry>& list, const TFlatEntry& e, int team,
                     int TTeamRec::*head, int TTeamRec::*tail)
{
    const int index = static_cast<int>(list.size());
    list.push_back(e);
    TTeamRec& t = Team(team);
    if (t.OHead < 0 && t.OOHead < 0)
        FChainedTeams.push_back(team);
    if (t.*head < 0)
        t.*head = index;
    else
        list[static_cast<size_t>(t.*tail)].Next = index;
    t.*tail = index;
    return index;
}

void TSosFlat::Stage1()
{
    const TSosOptions& opt = *FOpt;
    const TTeamGame* games = FIx->GamesOf(FTarget);
    const int count = FIx->Team(FTarget).GamesCount;
    for (int k = 0; k < count; ++k) {
        const TTeamGame tg = games[k];
        const int o = tg.Opp;
        if (o < 0)
            continue;
        const int gi = tg.Game;
        const TSeasonIndex::TGameEntry& g = Game(gi);
        TFlatEntry e{o, gi, FTarget, {}, false, -1};
        if (!g.Scored) {
            if (g.Past) {
                if (g.NotOK) {
                    e.AddCond(sosEndOfTheRoad);
                    e.DoNotUse = true;
                }
            } else {
                e.AddCond(sosNotYetPlayed);
                if (!opt.IncludeFutureOpps())
                    e.DoNotUse = true;
            }
        }
        if (OListFirst(o) >= 0 && !opt.AllowRepeatOpps()) {
            e.DoNotUse = true;
            e.AddCond(sosEndOfTheRoad);
        }
        Stage2(Append(FOList, e, o, &TTeamRec::OHead, &TTeamRec::OTail));
    }
}

void TSosFlat::Stage2(int entry)
{
    const TSosOptions& opt = *FOpt;
    const TFlatEntry owner = FOList[static_cast<size_t>(entry)];
    const int o = owner.Focus;
    const TTeamGame* games = FIx->GamesOf(o);
    const int count = FIx->Team(o).GamesCount;
    for (int k = 0; k < count; ++k) {
        const TTeamGame tg = games[k];
        const int x = tg.Opp;
        if (x < 0)
            continue;
        const int gi = tg.Game;
        const TSeasonIndex::TGameEntry& g = Game(gi);
        TFlatEntry e{o, gi, x, {}, false, -1};
        if (owner.HasCond(sosEndOfTheRoad)) {
            e.DoNotUse = true;
            e.AddCond(sosEndOfTheRoad);
        }
        if (owner.HasCond(sosNotYetPlayed)) {
            e.AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e.DoNotUse = true;
        }
        if (!g.Scored) {
            if (g.Past) {
                if (g.NotOK) {
                    e.AddCond(sosEndOfTheRoad);
                    e.DoNotUse = true;
                }
            } else {
                e.AddCond(sosNotYetPlayed);
                if (!opt.IncludeFutureOpps())
                    e.DoNotUse = true;
            }
        }
        if (x == FTarget) {
            e.DoNotUse = true;
            e.AddCond(sosEndOfTheRoad);
            e.AddCond(sosIncludesTarget);
            e.AddCond(sosNeverAllowed);
        }
        const int ai = OGamesFirst(gi);
        if (ai >= 0) {
            TFlatEntry& a = FOGames[static_cast<size_t>(ai)];
            if (a.Focus != o && a.InPlay() && e.InPlay() && !opt.IncludeCommonOppGames()) {
                a.DoNotUse = true;
                e.DoNotUse = true;
                a.AddCond(sosCommonOGame);
                e.AddCond(sosCommonOGame);
            }
        }
        const int index = static_cast<int>(FOGames.size());
        FOGames.push_back(e);
        TGameRec& gr = Chain(gi);
        if (gr.OGHead < 0) {
            FChainedGames.push_back(gi);
            gr.OGHead = index;
        } else
            FOGames[static_cast<size_t>(gr.OGTail)].Next = index;
        gr.OGTail = index;
    }
}

void TSosFlat::Stage3()
{
    const TSosOptions& opt = *FOpt;
    const size_t n = FOGames.size();
    for (size_t i = 0; i < n; ++i) {
        const TFlatEntry s = FOGames[i];
        if (s.HasCond(sosEndOfTheRoad))
            continue;
        const TSeasonIndex::TGameEntry& g = Game(s.Game);
        const int p = s.Opp;
        TFlatEntry e{p, s.Game, s.Focus, {}, false, -1};
        if (s.HasCond(sosNotYetPlayed)) {
            e.AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e.DoNotUse = true;
        }
        if (g.Scored) {
            if (g.NotOK)
                e.AddCond(sosEndOfTheRoad);
        } else if (!g.Past) {
            e.AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e.DoNotUse = true;
        }
        if (p == FTarget) {
            e.DoNotUse = true;
            e.AddCond(sosEndOfTheRoad);
            e.AddCond(sosIncludesTarget);
            e.AddCond(sosNeverAllowed);
        }
        if (OListFirst(p) >= 0 && !opt.AllowOppInOppOpps()) {
            e.DoNotUse = true;
            e.AddCond(sosEndOfTheRoad);
        }
        const int bi = OOListFirstInPlay(p);
        if (bi >= 0) {
            TFlatEntry& b = FOOList[static_cast<size_t>(bi)];
            if (e.InPlay() && !opt.AllowMultipleOppOpps() && b.InPlay()) {
                if (b.DoUse() || !e.DoUse()) {
                    e.DoNotUse = true;
                    e.AddCond(sosEndOfTheRoad);
                } else {
                    b.DoNotUse = true;
                    b.AddCond(sosEndOfTheRoad);
                }
            }
        }
        Append(FOOList, e, p, &TTeamRec::OOHead, &TTeamRec::OOTail);
    }
}

void TSosFlat::Stage4()
{
    const TSosOptions& opt = *FOpt;
    const size_t n = FOOList.size();
    for (size_t i = 0; i < n; ++i) {
        const TFlatEntry q = FOOList[i];
        if (q.HasCond(sosEndOfTheRoad))
            continue;
        const int p = q.Focus;
        const TTeamGame* games = FIx->GamesOf(p);
        const int count = FIx->Team(p).GamesCount;
        for (int k = 0; k < count; ++k) {
            const TTeamGame tg = games[k];
            const int r = tg.Opp;
            if (r < 0)
                continue;
            const int gi = tg.Game;
            const TSeasonIndex::TGameEntry& g = Game(gi);
            TFlatEntry e{p, gi, r, {}, false, -1};
            if (q.HasCond(sosNotYetPlayed)) {
                e.AddCond(sosNotYetPlayed);
                if (!opt.IncludeFutureOpps())
                    e.DoNotUse = true;
            }
            if (!g.Scored && !g.Past) {
                e.AddCond(sosNotYetPlayed);
                if (!opt.IncludeFutureOpps())
                    e.DoNotUse = true;
            }
            if (r == FTarget) {
                e.DoNotUse = true;
                e.AddCond(sosEndOfTheRoad);
            }
            if (!opt.AllowOppGamesInOppOppGames() && OGamesFirstInPlay(gi) >= 0) {
                e.DoNotUse = true;
                e.AddCond(sosEndOfTheRoad);
            }
            if (!opt.IncludeCommonOppGames() && OOListFirstInPlay(r) >= 0) {
                e.DoNotUse = true;
                e.AddCond(sosCommonOOGame);
            }
            // Nothing searches these entries: keep only the ones that may count.
            if (e.DoUse() && g.Scored)
                FOOGames.push_back(e);
        }
    }
}

// Sums without the range check, wrapping; exact when no partial sum can leave the range.
struct TUncheckedRecord
{
    unsigned long long Losses = 0, Wins = 0, Ties = 0, PF = 0, PA = 0, MoV = 0;
    unsigned long long WPA = 0, WMoV = 0, WW = 0, WPF = 0, WL = 0;
    unsigned long long Counted = 0;
    unsigned long long MaxScore = 0;
    unsigned long long MaxWeight = 0;

    static void Add(unsigned long long& target, long long value)
    {
        target += static_cast<unsigned long long>(value);
    }
    void Note(int my, int their, long long w, long long ownWeight)
    {
        ++Counted;
        MaxScore =
            std::max<unsigned long long>(MaxScore, static_cast<unsigned>(std::max(my, their)));
        MaxWeight = std::max<unsigned long long>(MaxWeight,
                                                 static_cast<unsigned long long>(w < 0 ? -w : w));
        MaxWeight = std::max<unsigned long long>(
            MaxWeight, static_cast<unsigned long long>(ownWeight < 0 ? -ownWeight : ownWeight));
    }
    // Every step of every field is at most max(101 + W, S, 2 S W) in size (S the largest
    // score, W the largest weight); n such steps keep every partial sum in range when n times
    // that fits.
    bool InRange() const
    {
        const unsigned long long step =
            std::max({101 + MaxWeight, MaxScore, 2 * MaxScore * MaxWeight});
        return Counted == 0 || Counted <= static_cast<unsigned long long>(INT_MAX) / step;
    }
    static int Int(unsigned long long v) { return static_cast<int>(static_cast<long long>(v)); }
    void Store(TWeightedWinLossRecord& r) const
    {
        r.Clear();
        r.SetLosses(Int(Losses));
        r.SetWins(Int(Wins));
        r.SetTies(Int(Ties));
        r.SetPointsFor(Int(PF));
        r.SetPointsAgainst(Int(PA));
        r.SetMarginOfVictory(Int(MoV));
        r.SetWeightedPointsAgainst(Int(WPA));
        r.SetWeightedMarginOfVictory(Int(WMoV));
        r.SetWeightedWins(Int(WW));
        r.SetWeightedPointsFor(Int(WPF));
        r.SetWeightedLosses(Int(WL));
    }
};

// TWinLossRecord::ProcessZLVGame of every counted, scored entry into one record.
template <class R> void TSosFlat::TallyInto(const std::vector<TFlatEntry>& list, R& r)
{
    for (const TFlatEntry& e : list) {
        if (!e.DoUse())
            continue;
        const TSeasonIndex::TGameEntry& g = Game(e.Game);
        if (!g.Scored)
            continue;
        const bool home = g.Home == e.Focus;
        const int my = home ? g.HomeScore : g.VisitorScore;
        const int their = home ? g.VisitorScore : g.HomeScore;
        const TSeasonIndex::TTeamEntry& team = FIx->Team(e.Focus);
        const TSeasonIndex::TTeamEntry& opp = FIx->Team(e.Opp);
        if (FCollege && my > their && (team.LevelPriority != 1 || opp.LevelPriority != 1))
            continue; // not processed
        const long long w = opp.Weight;
        if constexpr (std::is_same_v<R, TUncheckedRecord>)
            r.Note(my, their, w, team.Weight);
        if (my < their)
            R::Add(r.Losses, 1);
        else if (my > their)
            R::Add(r.Wins, 1);
        else
            R::Add(r.Ties, 1);
        R::Add(r.PF, my);
        R::Add(r.PA, their);
        R::Add(r.MoV, static_cast<long long>(my) - their);
        if (my > their)
            R::Add(r.WW, w);
        else if (my < their)
            R::Add(r.WL, 101 - w);
        else {
            R::Add(r.WW, w / 2);
            R::Add(r.WL, std::max<long long>((101 - w) / 2, 1));
        }
        const long long ew = static_cast<long long>(my) * w;
        const long long hw = static_cast<long long>(their) * team.Weight;
        R::Add(r.WPF, ew);
        R::Add(r.WPA, hw);
        R::Add(r.WMoV, ew - hw);
    }
}

void TSosFlat::Tally(const std::vector<TFlatEntry>& list, TWeightedWinLossRecord& wl)
{
    TUncheckedRecord fast;
    TallyInto(list, fast);
    if (fast.InRange()) {
        fast.Store(wl);
        return;
    }
    // Out of range somewhere: count again with the check, which raises where the records do.
    TFlatRecord checked;
    TallyInto(list, checked);
    checked.Store(wl);
}

// Scratch of this thread, kept between calls so that a run over all teams allocates almost
// nothing.
TSosFlat& Flat()
{
    thread_local TSosFlat flat;
    return flat;
}

} // namespace

void ComputeSosTallies(TTeam* target, const TSosOptions& options, TSosTallies& result)
{
    if (!FBS) {
        result.O.Clear();
        result.OO.Clear();
        return;
    }
    const TSeasonIndex& index = FBS->Index();
    Flat().Run(index, index.IndexOf(target), options, result);
}

TSosRunCache::TSosRunCache() = default;

TSosRunCache::~TSosRunCache() = default;

} // namespace zlv
