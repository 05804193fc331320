// The tally-only strength-of-schedule computation over the season's index (teams and games by
// their numbers, each game's state as of the reference date): the rules of SosBuild.h on plain
// entries, then the counting of TSosObjectList::ProcessGames on plain integers. The tests
// compare it with the full lists for every team of a whole season under many option sets.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "ranking/SoSUtils.h"
#include "ranking/SosBuild.h"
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

// The flat tally: plain entries on the season's index, chained per team and per game for the
// searches; the opponents' opponents' games keep only the entries that may count.
class TSosFlat
{
public:
    using Team = int;
    using Game = int;
    using Entry = TFlatEntry;
    using Owned = TFlatEntry;

    void Run(const TSeasonIndex& index, int target, const TSosOptions& options,
             TSosTallies& result);

    // The policy of TSosBuild.
    template <class F> void ForGames(int team, F&& f) const
    {
        const TTeamGame* games = FIx->GamesOf(team);
        const int count = FIx->Team(team).GamesCount;
        for (int k = 0; k < count; ++k)
            if (games[k].Opp >= 0)
                f(games[k].Game, games[k].Opp);
    }
    bool Scored(int g) const { return GameAt(g).Scored; }
    bool Past(int g) const { return GameAt(g).Past; }
    bool NotOK(int g) const { return GameAt(g).NotOK; }
    bool IsReal(int team) const { return team >= 0 && FIx->Team(team).Real; }
    static int Opponent(const TFlatEntry* e) { return e->Opp; }
    static TFlatEntry New(int focus, int game, int opp, bool /*isGame*/)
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
        TGameRec& gr = Chain(e.Game);
        if (gr.OGHead < 0) {
            FChainedGames.push_back(e.Game);
            gr.OGHead = index;
        } else
            FOGames[static_cast<size_t>(gr.OGTail)].Next = index;
        gr.OGTail = index;
    }
    void AddOO(TFlatEntry&& e)
    {
        Append(FOOList, e, e.Focus, &TTeamRec::OOHead, &TTeamRec::OOTail);
    }
    // Nothing searches these entries: keep only the ones that may count.
    void AddOOGame(TFlatEntry* /*owner*/, TFlatEntry&& e)
    {
        if (e.DoUse() && GameAt(e.Game).Scored)
            FOOGames.push_back(e);
    }
    int OGamesCount() const { return static_cast<int>(FOGames.size()); }
    TFlatEntry* OGamesAt(int i) { return &FOGames[static_cast<size_t>(i)]; }
    int OOListCount() const { return static_cast<int>(FOOList.size()); }
    TFlatEntry* OOListAt(int i) { return &FOOList[static_cast<size_t>(i)]; }
    bool OListHas(int team) { return TeamRec(team).OHead >= 0; }
    TFlatEntry* OGamesFirst(int game)
    {
        const int i = Chain(game).OGHead;
        return i >= 0 ? &FOGames[static_cast<size_t>(i)] : nullptr;
    }
    TFlatEntry* OOListFirstInPlay(int team)
    {
        for (int i = TeamRec(team).OOHead; i >= 0; i = FOOList[static_cast<size_t>(i)].Next)
            if (FOOList[static_cast<size_t>(i)].InPlay())
                return &FOOList[static_cast<size_t>(i)];
        return nullptr;
    }
    bool OGamesHasInPlay(int game)
    {
        for (int i = Chain(game).OGHead; i >= 0; i = FOGames[static_cast<size_t>(i)].Next)
            if (FOGames[static_cast<size_t>(i)].InPlay())
                return true;
        return false;
    }
    bool OOListHasInPlay(int team) { return OOListFirstInPlay(team) != nullptr; }
    template <class F> static void Note(TFlatEntry* /*e*/, F&& /*text*/) {}
    static std::string Name(int /*team*/) { return {}; }
    static std::string UnscoredNote(int /*game*/) { return {}; }

private:
    TTeamRec& TeamRec(int i) { return FTeams[static_cast<size_t>(i)]; }
    TGameRec& Chain(int i) { return FGames[static_cast<size_t>(i)]; }
    const TSeasonIndex::TGameEntry& GameAt(int i) const { return FIx->Game(i); }

    int Append(std::vector<TFlatEntry>& list, const TFlatEntry& e, int team, int TTeamRec::*head,
               int TTeamRec::*tail);
    void Tally(const std::vector<TFlatEntry>& list, TWeightedWinLossRecord& wl);
    template <class R> void TallyInto(const std::vector<TFlatEntry>& list, R& r);

    const TSeasonIndex* FIx = nullptr;
    std::vector<TTeamRec> FTeams;
    std::vector<TGameRec> FGames;
    std::vector<TFlatEntry> FOList, FOGames, FOOList, FOOGames;
    // Records whose list chains the last computation set, to reset for the next one.
    std::vector<int> FChainedTeams;
    std::vector<int> FChainedGames;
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
            TeamRec(i) = TTeamRec{};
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
    FCollege = index.College();
    if (target >= 0)
        TSosBuild<TSosFlat>(*this, target, options).Run();
    Tally(FOGames, result.O);
    Tally(FOOGames, result.OO);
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
        const TSeasonIndex::TGameEntry& g = GameAt(e.Game);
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
