/*
 * Builds each team's history of past games. A build empties the history, copies each accepted game
 * into block storage, and files it under every history type it matches and under its opponent.
 * Finishing sorts the groups and lists the non-empty ones for display. Groups hold pointers into
 * the copied games, so a history is rebuilt from scratch rather than edited, with games added
 * between the season's BeginHistory and EndHistory. A registry of live histories lets a team
 * leaving the season empty every other history whose games point to it.
 */
#include "season/TeamHistory.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/SeasonEvents.h"
#include "season/Sort.h"
#include "season/SortBase.h"
#include "season/TeamUtils.h"

namespace zlv {

// Indexed by THistoryType, so the entries must stay in the enum's order; each type group takes its
// title from here.
const std::array<std::string_view, HistoryTypeCount> HistoryTypeText = {"All Games",
                                                                        "Each Team",
                                                                        "Current Conference",
                                                                        "Current Division",
                                                                        "Current Opponents",
                                                                        "Top 25",
                                                                        "Top 10",
                                                                        "Top 5",
                                                                        "Number 1",
                                                                        "Winning Teams (Game)",
                                                                        "Winning Teams (Season)",
                                                                        "Div I",
                                                                        "Div FBS",
                                                                        "Div FCS",
                                                                        "Non- Div I",
                                                                        "Conf Champ",
                                                                        "Bowl",
                                                                        "PlayOff",
                                                                        "Post-Season"};

const THistoryTypeSet AllHistoryTypes = THistoryTypeSet::All();

// One set per datafile type: the first offers every type, the second only the eight listed.
const std::array<THistoryTypeSet, DatafileTypeCount> AvailableTypes = {
    THistoryTypeSet::All(), THistoryTypeSet{htAllGames, htAllTeams, htConference, htCurrentOpps,
                                            htConfChamp, htBowl, htPlayOff, htPostSeason}};

namespace {

// Every live history, so that a team leaving its season is let go by the histories whose
// games refer to it (user-interface thread only).
std::set<TTeamHistory*>& LiveHistories()
{
    static std::set<TTeamHistory*> live;
    return live;
}

void TeamGoingAway(TTeam& team)
{
    // The focus team's own history is skipped; any other history holding a game against the team
    // is emptied by BeginBuild, so none of its games keeps pointing to that team.
    for (TTeamHistory* h : LiveHistories())
        if (h->FocusTeam() != &team && h->References(&team))
            h->BeginBuild();
}

void ListenOnce()
{
    // The static initializer registers the season listener the first time a history is made, and
    // only once for the program's life.
    static const bool listening = [] {
        TSeasonListener l;
        l.TeamGoingAway = TeamGoingAway;
        AddSeasonListener(std::move(l));
        return true;
    }();
    (void)listening;
}

void FreeTeamHistory(TTeamHistory* history)
{
    // Deleter given to TTeamHistoryPtr: the unique_ptr deletes the history when it goes out of
    // scope, and the destructor also removes it from the live set.
    std::unique_ptr<TTeamHistory> owned(history);
}

bool IsWinning(const TWinLossRecord& r)
{
    return r.Wins() > r.Losses();
}

bool SameConference(const TTeam* home, const TTeam* visitor)
{
    const TConference* c = home->Conference();
    // An independent counts as no conference, so two independents never share one.
    return c && c == visitor->Conference() && !c->IsIndependent();
}

bool SameDivision(const TTeam* home, const TTeam* visitor)
{
    const TConference* c = home->Conference();
    // Divisions are compared only inside a shared conference that has them; a negative division
    // number means none, so two teams without a division never match.
    return c && c->HasDivisions() && SameConference(home, visitor) && home->Division() >= 0 &&
           home->Division() == visitor->Division();
}

bool Joins(THistoryType type, const TGameHistory& g, const TTeam* focus)
{
    const TTeam* home = g.HomeTeam();
    const TTeam* visitor = g.Visitor();
    const TTeam* opp = g.Opponent();
    const int rank = g.OppHighestVoterPollRank();
    const int oppLevel = LevelIdOf(opp);
    switch (type) {
    case htAllGames:
        return true;
    case htAllTeams:
        // Never true here: AddGame files each game under its opponent's group instead of the type
        // group.
        return false; // per-opponent groups
    case htConference:
        return SameConference(home, visitor);
    case htDivision:
        return SameDivision(home, visitor);
    case htCurrentOpps:
        return TTeamHelper::HasGameWith(focus, opp);
    case htTop25:
        // OppWasRanked is needed because an unranked opponent has rank 0, which would otherwise
        // pass every bound.
        return g.OppWasRanked() && rank <= 25;
    case htTop10:
        return g.OppWasRanked() && rank <= 10;
    case htTop5:
        return g.OppWasRanked() && rank <= 5;
    case htNum1:
        return g.OppWasRanked() && rank == 1;
    case htWinningGT:
        return IsWinning(g.OppWinLoseRecordAtGameTime());
    case htWinningS:
        return IsWinning(g.OppWinLoseRecordSeason());
    case htDivI:
        // htDivI is exactly the union of htDivIA and htDivIAA, and htNonDivI its complement, all
        // judged by the opponent's level.
        return oppLevel == 11 || oppLevel == 12;
    case htDivIA:
        return oppLevel == 11;
    case htDivIAA:
        return oppLevel == 12;
    case htNonDivI:
        return oppLevel != 11 && oppLevel != 12;
    case htConfChamp:
        return g.GameType() == gtConfChamp;
    case htBowl:
        return g.GameType() == gtBowl;
    case htPlayOff:
        return g.GameType() == gtPlayoff;
    case htPostSeason:
        return PostSeasonGames.Contains(g.GameType());
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

// ------------------------------------------------------------------------------ TGameHistory

void TGameHistory::SetHomeScore(std::int32_t value)
{
    if (IsValidScore(value))
        FHomeScore = value;
}

void TGameHistory::SetVisitorScore(std::int32_t value)
{
    if (IsValidScore(value))
        FVisitorScore = value;
}

// Copies neither the focus team, the poll rank nor the opponent records, and stores the scores
// without the validity check of the setters.
void TGameHistory::TakeGame(const TGame& game, TTeam* home, TTeam* visitor)
{
    FGameDate = game.GameDate();
    FHomeTeam = home;
    FVisitor = visitor;
    FTitle = game.Title();
    FIsNeutralSite = game.IsNeutralSite();
    FGameType = game.GameType();
    FGameState = game.GameState();
    FNonConferenceGame = game.NonConferenceGame();
    FHomeScore = game.HomeScore();
    FVisitorScore = game.VisitorScore();
}

TTeam* TGameHistory::MyOpponent(const TTeam* team) const
{
    if (IsHomeTeam(team))
        return FVisitor;
    if (IsVisitor(team))
        return FHomeTeam;
    return nullptr;
}

std::int32_t TGameHistory::MyScore(const TTeam* team) const
{
    if (IsHomeTeam(team))
        return FHomeScore;
    if (IsVisitor(team))
        return FVisitorScore;
    // Unlike TheirScore, which answers -1, a team in neither role is an error here.
    throw std::logic_error("TGameHistory.MyScore");
}

std::int32_t TGameHistory::TheirScore(const TTeam* team) const
{
    if (IsHomeTeam(team))
        return FVisitorScore;
    if (IsVisitor(team))
        return FHomeScore;
    return -1;
}

void TGameHistory::SetMyScore(const TTeam* team, std::int32_t value)
{
    if (IsHomeTeam(team))
        SetHomeScore(value);
    else if (IsVisitor(team))
        SetVisitorScore(value);
}

void TGameHistory::SetTheirScore(const TTeam* team, std::int32_t value)
{
    if (IsHomeTeam(team))
        SetVisitorScore(value);
    else if (IsVisitor(team))
        SetHomeScore(value);
}

bool TGameHistory::HasScores() const
{
    return HasScores(zlv::RefDate());
}

bool TGameHistory::HasScores(TDateTime refDate) const
{
    if (FHomeScore < 0 || FVisitorScore < 0)
        return false;
    const auto real = [](const TTeam* t) { return t && !t->IsNull(); };
    // A normal result needs a game on or before the reference day, in state gsOK, between two real
    // teams; in every case both scores must be non-negative, since -1 means no score.
    if (kpl::FloorDay(FGameDate) <= kpl::FloorDay(refDate) && FGameState == gsOK &&
        real(FHomeTeam) && real(FVisitor))
        return true;
    // A result recorded 1-0 counts whatever the date, state or teams.
    return FHomeScore + FVisitorScore == 1;
}

TGameLocationType TGameHistory::GameLocation() const
{
    if (IsNeutralSite())
        return ltNeutral;
    // A null focus team, or one in neither role, counts as away.
    return IsHomeTeam(FFocusTeam) ? ltHome : ltAway;
}

int CompareGameHistoryDate(const TGameHistory* x, const TGameHistory* y)
{
    if (x == y)
        return 0;
    if (int c = CompareDate(x->GameDate(), y->GameDate()))
        return c;
    const TTeam* vx = x->Visitor();
    const TTeam* vy = y->Visitor();
    if (vx == vy)
        return 0;
    // A missing visitor sorts before any team; two missing visitors already compared equal above.
    if (!vx || !vy)
        return vx ? 1 : -1;
    if (int c = CompareTeamConfName(vx, vy))
        return c;
    // Names equal by CompareTeamConfName still get a final text comparison, reduced to its sign.
    return CompareSign(kpl::CompareText(vx->Name(), vy->Name()));
}

// ----------------------------------------------------------------------------- TGroupHistory

TGroupHistory::TGroupHistory(THistoryType historyType)
    : FTitle(HistoryTypeText[historyType]), FHistoryType(historyType)
{
}

TGameHistory* TGroupHistory::GetGameHistory(int i) const
{
    // Out of range, including any index on an empty group, yields null.
    return i < 0 || i >= Count() ? nullptr : FGames[static_cast<std::size_t>(i)];
}

void TGroupHistory::SortByDate()
{
    kpl::FullQuickSort(FGames, CompareGameHistoryDate);
}

namespace {

void CountGame(TWinLossRecord& record, const TGameHistory* g)
{
    // Games without a focus team or without scores as of the current reference date add nothing.
    const TTeam* team = g->FocusTeam();
    if (team && g->HasScores())
        record.CountScores(g->MyScore(team), g->TheirScore(team), 0);
}

} // namespace

TWinLossRecord& TGroupHistory::RecordAt(int location)
{
    // Location -1 counts every game; the one shared record is cleared first, so a reference kept
    // from an earlier query now holds this result.
    FWinLossRecord.Clear();
    for (const TGameHistory* g : FGames)
        if (location < 0 || g->GameLocation() == location)
            CountGame(FWinLossRecord, g);
    return FWinLossRecord;
}

TWinLossRecord& TGroupHistory::WinLossRecord()
{
    return RecordAt(-1);
}

TWinLossRecord& TGroupHistory::HomeWinLossRecord()
{
    return RecordAt(ltHome);
}

TWinLossRecord& TGroupHistory::AwayWinLossRecord()
{
    return RecordAt(ltAway);
}

TWinLossRecord& TGroupHistory::NeutralWinLossRecord()
{
    return RecordAt(ltNeutral);
}

TWinLossRecord& TGroupHistory::HotStreakWinLossRecord()
{
    FWinLossRecord.Clear();
    TWinLossRecord running;
    // Sorting by date lets the loop walk back from the newest game, extending one run that always
    // starts at the newest game.
    SortByDate();
    for (int i = Count() - 1; i >= 0; --i) {
        CountGame(running, FGames[static_cast<std::size_t>(i)]);
        const double best = FWinLossRecord.Percentage();
        // Only a strictly better percentage replaces the best, so a tie keeps the shorter, more
        // recent run. Example: with a best of 3-0, a loss makes 3-1 (.750), which replaces it
        // because a perfect record of three games is short; from 5-0 the same loss would not.
        if (CompareFloat(running.Percentage(), best) > 0 ||
            (SameFloat(best, 1.0) && FWinLossRecord.NumberOfGames() <= 4))
            FWinLossRecord = running;
    }
    return FWinLossRecord;
}

// ------------------------------------------------------------------------------ TTeamHistory

TTeamHistory::TTeamHistory(TTeam* team) : FFocusTeam(team)
{
    // Every type gets a group, htAllTeams included as a placeholder that stays empty.
    for (int t = 0; t < HistoryTypeCount; ++t)
        FTypeGroups[t] = std::make_unique<TGroupHistory>(static_cast<THistoryType>(t));
    // Registered so that a team leaving the season reaches this history; the destructor
    // unregisters it.
    LiveHistories().insert(this);
    ListenOnce();
}

TTeamHistory::~TTeamHistory()
{
    LiveHistories().erase(this);
}

void TTeamHistory::BeginBuild()
{
    // Shown and type groups are emptied and the per-opponent groups dropped together with the
    // blocks their pointers lead into.
    FHistoryGroups.clear();
    for (auto& g : FTypeGroups)
        g->ClearGames();
    FOppById.clear();
    FOppGroups.clear();
    FBlocks.clear();
    FLastBlockSize = 0;
    FLastBlockUsed = 0;
    FGames.clear();
}

TGameHistory* TTeamHistory::NewGame()
{
    if (FLastBlockUsed == FLastBlockSize) {
        // 8, 16, 32, then 64 a block: a team's few games waste little, many allocate seldom.
        FLastBlockSize = std::clamp(FLastBlockSize * 2, 8, 64);
        FBlocks.push_back(
            std::make_unique<TGameHistory[]>(static_cast<std::size_t>(FLastBlockSize)));
        FLastBlockUsed = 0;
    }
    // Blocks are never resized, so pointers handed out stay valid until the blocks are freed.
    FGames.push_back(&FBlocks.back()[static_cast<std::size_t>(FLastBlockUsed++)]);
    return FGames.back();
}

TGroupHistory& TTeamHistory::OpponentGroup(const TTeam* opponent)
{
    // IDs are matched case-insensitively: IDs differing only in case share one group, keyed after
    // the first one seen.
    const std::string key = kpl::LowerCase(opponent->UniqueID());
    auto it = FOppById.find(key);
    if (it != FOppById.end())
        return *it->second->Group;
    auto entry = std::make_unique<TOppGroup>();
    entry->Key = opponent->UniqueID();
    entry->Id = opponent->UniqueID();
    entry->Group = std::make_unique<TGroupHistory>(htAllTeams);
    // The title is the opponent's name at this moment; EndBuild changes only the sort key.
    entry->Group->SetTitle(opponent->Name());
    TOppGroup* p = entry.get();
    FOppGroups.push_back(std::move(entry));
    FOppById.emplace(key, p);
    return *p->Group;
}

bool TTeamHistory::AddGame(std::unique_ptr<TGameHistory> game, TDateTime refDate)
{
    return game && AddGame(*game, refDate);
}

bool TTeamHistory::AddGame(const TGameHistory& game, TDateTime refDate)
{
    // A game without both teams, or without the focus team in either role, is refused before any
    // storage is used.
    if (!FFocusTeam || !game.ContainsTeam(FFocusTeam) || !game.HomeTeam() || !game.Visitor())
        return false;
    // -1 selects the current reference date, matching the default argument.
    if (!game.HasScores(refDate == -1 ? zlv::RefDate() : refDate))
        return false;
    TGameHistory* g = NewGame();
    *g = game;
    g->SetFocusTeam(FFocusTeam);
    for (int t = 0; t < HistoryTypeCount; ++t) {
        const auto type = static_cast<THistoryType>(t);
        if (type == htAllTeams) {
            // htAllTeams never reaches Joins: the game goes to its opponent's group, created on
            // first use.
            if (const TTeam* opp = g->Opponent())
                OpponentGroup(opp).AddGame(g);
        } else if (Joins(type, *g, FFocusTeam)) {
            FTypeGroups[t]->AddGame(g);
        }
    }
    return true;
}

void TTeamHistory::EndBuild(TTeamList& teamsById)
{
    FHistoryGroups.clear();
    // Empty groups are left out of the display list.
    auto show = [this](TGroupHistory& g) {
        if (g.Count() == 0)
            return;
        g.SortByDate();
        FHistoryGroups.push_back(&g);
    };
    for (int t = 0; t < HistoryTypeCount; ++t) {
        if (t != htAllTeams) {
            show(*FTypeGroups[t]);
            continue;
        }
        // Opponents found by ID are sorted by their current name; those not found keep their ID as
        // the key.
        for (auto& entry : FOppGroups)
            if (const TTeam* team = teamsById.GetItemWithUniqueID(entry->Id, false))
                entry->Key = team->Name();
        kpl::FullQuickSort(FOppGroups, [](const TOppGroup* a, const TOppGroup* b) {
            if (a == b)
                return 0;
            if (int r = kpl::CompareText(a->Key, b->Key))
                return r;
            // Equal names fall back to the ID text, so groups with the same name still get a fixed
            // order.
            return CompareIDText(a->Id, b->Id);
        });
        // The per-opponent groups are shown at htAllTeams's place in the display order; the
        // htAllTeams type group itself is never shown.
        for (auto& entry : FOppGroups)
            show(*entry->Group);
    }
}

TGroupHistory* TTeamHistory::GetHistoryGroup(int i) const
{
    if (i < 0 || i >= NumberOfHistoryGroups())
        return nullptr;
    return FHistoryGroups[static_cast<std::size_t>(i)];
}

TGroupHistory* TTeamHistory::GetOpponentGroup(int i) const
{
    if (i < 0 || i >= NumberOfOpponentGroups())
        return nullptr;
    return FOppGroups[static_cast<std::size_t>(i)]->Group.get();
}

bool TTeamHistory::References(const TTeam* team) const
{
    // Checks every copied game, including those filed in no type group.
    for (const TGameHistory* g : FGames)
        if (g->HomeTeam() == team || g->Visitor() == team)
            return true;
    return false;
}

TTeamHistoryPtr MakeTeamHistory(TTeam& team)
{
    // Owned by the team through TTeamHistoryPtr and freed by FreeTeamHistory.
    return TTeamHistoryPtr(new TTeamHistory(&team), TTeamHistoryDeleter{&FreeTeamHistory});
}

void InstallTeamHistoryMaker()
{
    TeamHistoryMaker = &MakeTeamHistory;
}

// ------------------------------------------------------------------- the season's histories

void TFBSeason::BeginHistory()
{
    ClearHistory();
}

void TFBSeason::ClearHistory()
{
    // A team without a history gets one here, so after this loop every team of the list has an
    // emptied history.
    for (TTeam* team : TeamList) {
        if (!team->History())
            team->SetHistory(MakeTeamHistory(*team));
        team->History()->BeginBuild();
    }
}

void TFBSeason::EndHistory()
{
    // Look-ups by ID in a list of our own: the season's list keeps its order.
    TTeamList byId(false);
    // The list is made with false, so it does not own the teams and destroying it leaves them
    // alone.
    for (TTeam* team : TeamList)
        byId.AddItem(team);
    // EndBuild looks opponents up here by unique ID, so the list must be in ID order.
    byId.SortByUniqueID();
    for (TTeam* team : TeamList)
        if (TTeamHistory* h = team->History())
            h->EndBuild(byId);
}

} // namespace zlv
