/*
 * Builds the Conf vs Conf grid and the games behind its cells for a set of conferences.
 * TConfVsConfTable counts records once per distinct conference in one pass over a season's games.
 * Fill sums each conference's records against the rest of the set into a total, ranks the totals
 * with RankSortedRecords, and writes one row per conference in rank order, while the conference
 * columns stay in set order. FSet, FRows and FRanks are set by Fill and read later by
 * ConferenceAtRow, RankOf and GamesOfCell, which formats each game with GameLine.
 */
#include "pages/conferences/ConfVsConfModel.h"

#include "kpl/core/kplSort.h"
#include "season/Conference.h"
#include "season/ConferenceUtils.h"
#include "season/Game.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/Sort.h"
#include "season/SortBase.h"
#include "season/Team.h"
#include "shell/views/RecordCells.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace zlv {

// Zero, a negative index or one above GameTypeCount + 1 gives every type, and GameTypeCount + 1
// gives the post-season set. Any index in between picks one type shifted down by one, so index 1
// gives game type 0.
TGameTypeSet ConfVsConfGameTypes(int index)
{
    if (index <= 0 || index > GameTypeCount + 1)
        return AllGameTypes;
    if (index == GameTypeCount + 1)
        return PostSeasonGames;
    TGameTypeSet set;
    set.Include(static_cast<TGameType>(index - 1));
    return set;
}

std::vector<int> RankSortedRecords(const std::vector<const TWinLossRecord*>& records)
{
    // Every rank starts at 1, so the first record is rank 1 and an empty list gives an empty
    // result.
    std::vector<int> ranks(records.size(), 1);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const TWinLossRecord& a = *records[i - 1];
        const TWinLossRecord& b = *records[i];
        const double p = b.Percentage();
        // Equal percentages share a rank except at 0 and 1, where 3-0 and 2-0 differ. Example:
        // 3-0, 2-0, 1-1, 1-1 have percentages 1, 1, .5, .5 and get ranks 1, 2, 3, 3.
        const bool newRank =
            p != a.Percentage() ||
            ((p == 0 || p == 1) && (b.Wins() != a.Wins() || b.Losses() != a.Losses()));
        // A new rank is the 1-based position, so ties skip ranks: 1, 1, 3.
        ranks[i] = newRank ? static_cast<int>(i) + 1 : ranks[i - 1];
    }
    return ranks;
}

TConfVsConfTable::TConfVsConfTable(const std::vector<TConference*>& set, TGameTypeSet gameTypes,
                                   const TFBSeason* season)
{
    // Slots go to distinct conferences in first-seen order, so a repeated conference shares its
    // first slot's counts.
    std::unordered_map<const TConference*, int> slotOf;
    for (const TConference* c : set) {
        const auto found = slotOf.try_emplace(c, static_cast<int>(slotOf.size()));
        FSlot.push_back(found.first->second);
    }
    FSlots = slotOf.size();
    FAgainst.resize(FSlots * FSlots);
    FOthers.resize(FSlots);
    // Without any season the tables keep default records of full size, so Against and Others still
    // answer.
    if (!season)
        season = FBS;
    if (!season)
        return;
    auto slot = [&](const TTeam* t) {
        if (!t || !t->Conference())
            return -1;
        const auto it = slotOf.find(t->Conference());
        return it == slotOf.end() ? -1 : it->second;
    };
    for (const TGame* g : season->GameList) {
        if (!gameTypes.Empty() && !gameTypes.Contains(g->GameType()))
            continue;
        const int h = slot(g->HomeTeam());
        const int v = slot(g->Visitor());
        if (h >= 0 && v >= 0) {
            // A game inside one conference counts once, from the home side.
            FAgainst[static_cast<std::size_t>(h) * FSlots + static_cast<std::size_t>(v)]
                .ProcessGame(g, g->HomeTeam(), 0);
            if (h != v)
                FAgainst[static_cast<std::size_t>(v) * FSlots + static_cast<std::size_t>(h)]
                    .ProcessGame(g, g->Visitor(), 0);
        } else if (h >= 0) {
            // With only one side in the set, the game goes to that conference's Others record from
            // its team's side. Games with neither side in the set are skipped.
            FOthers[static_cast<std::size_t>(h)].ProcessGame(g, g->HomeTeam(), 0);
        } else if (v >= 0) {
            FOthers[static_cast<std::size_t>(v)].ProcessGame(g, g->Visitor(), 0);
        }
    }
}

const TWinLossRecord& TConfVsConfTable::Against(int r, int c) const
{
    // Set indexes are turned into slots, and at() throws std::out_of_range outside the set.
    // Against(r, r) is the record inside the conference.
    return FAgainst.at(static_cast<std::size_t>(FSlot.at(static_cast<std::size_t>(r))) * FSlots +
                       static_cast<std::size_t>(FSlot.at(static_cast<std::size_t>(c))));
}

const TWinLossRecord& TConfVsConfTable::Others(int r) const
{
    return FOthers.at(static_cast<std::size_t>(FSlot.at(static_cast<std::size_t>(r))));
}

TConfVsConfModel::TConfVsConfModel(TGridData& grid) : FGrid(grid) {}

void TConfVsConfModel::Clear()
{
    FGrid.BeginUpdate();
    FGrid.SetFixedRows(1);
    FGrid.SetFixedCols(1);
    FGrid.SetColCount(2);
    FGrid.SetRowCount(2);
    FGrid.ClearAllCells();
    FGrid.EndUpdate();
    FSet.clear();
    FRows.clear();
    FRanks.clear();
}

TConference* TConfVsConfModel::ConferenceAtRow(int row) const
{
    return row >= 1 && row <= static_cast<int>(FRows.size()) ? FRows[row - 1] : nullptr;
}

int TConfVsConfModel::RankOf(const TConference* conf) const
{
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i] == conf)
            return FRanks[i];
    return 0;
}

void TConfVsConfModel::Fill(const std::vector<TConference*>& set, TGameTypeSet gameTypes)
{
    // Clear runs first, so an empty or all-null set leaves the reset 2 x 2 grid and empty lists.
    Clear();
    FGameTypes = gameTypes;
    for (TConference* c : set)
        if (c)
            FSet.push_back(c);
    kpl::FullQuickSort(FSet, CompareConferenceMajorTeam);
    if (FSet.empty())
        return;
    const int n = static_cast<int>(FSet.size());
    FGrid.BeginUpdate();
    FGrid.ClearColumns();
    auto addCol = [&](const std::string& header, bool bold) {
        TGridColumn col;
        col.Header = header;
        col.Alignment = TAlignment::taCenter;
        col.ReadOnly = true;
        if (bold)
            col.Font.Style = fsBold;
        FGrid.AddColumn(col);
    };
    // Column order matches the constants: name 0, Rank 1, W-L 2, % 3, conferences from 4, then
    // Others. Three conferences give 8 columns.
    TGridColumn name;
    name.ReadOnly = true;
    FGrid.AddColumn(name);
    addCol("Rank", true);
    addCol("W-L", false);
    addCol("%", false);
    for (TConference* c : FSet)
        addCol(MU.TextToHTML(c->ShortName()), false);
    addCol("Others", false);
    FGrid.SetRowCount(n + 1);
    FGrid.ApplyHeaders();

    // Totals and ranks in record order.
    const TConfVsConfTable table(FSet, gameTypes);
    std::vector<TWinLossRecord> totals(FSet.size());
    // The diagonal (games inside the conference) and Others stay out of the total.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (r != c)
                totals[r].AddRecord(table.Against(r, c));
    std::vector<TWinLossRecord*> sortedTotals;
    for (TWinLossRecord& t : totals)
        sortedTotals.push_back(&t);
    kpl::FullQuickSort(sortedTotals, CompareWinLossRecord);
    std::vector<int> order;
    std::vector<const TWinLossRecord*> recs;
    for (TWinLossRecord* t : sortedTotals) {
        // Pointer arithmetic recovers each total's set index; this works because totals is not
        // resized after the pointers are taken.
        order.push_back(static_cast<int>(t - totals.data()));
        recs.push_back(t);
    }
    FRanks = RankSortedRecords(recs);
    // Rows by rank (the sorted order keeps ranks ascending).
    for (int k = 0; k < n; ++k) {
        // Rows follow rank while columns follow set order, so cell (FirstConfCol + c, row) is
        // FSet[r] against FSet[c].
        const int r = order[k];
        const int row = k + 1;
        FRows.push_back(FSet[r]);
        FGrid.SetCells(0, row, MU.TextToHTML(FSet[r]->Name()));
        FGrid.SetCells(RankCol, row, std::to_string(FRanks[k]));
        FillWLCell(FGrid, TotalCol, row, &totals[r], true, false);
        FillWLCell(FGrid, PercCol, row, &totals[r], true, true);
        for (int c = 0; c < n; ++c) {
            if (c == r)
                FGrid.SetCells(FirstConfCol + c, row, "-");
            else
                FillWLCell(FGrid, FirstConfCol + c, row, &table.Against(r, c), true, false);
        }
        FillWLCell(FGrid, OthersCol(), row, &table.Others(r), true, false);
    }
    // Bands switch on a new rank.
    bool band = false;
    // Example: ranks 1, 2, 2, 4 give BandColor2, BandColor1, BandColor1, BandColor2; column 0 is
    // never colored.
    for (int k = 0; k < n; ++k) {
        if (k > 0 && FRanks[k] != FRanks[k - 1])
            band = !band;
        for (int c = 1; c < FGrid.ColCount(); ++c)
            FGrid.SetCellColor(c, k + 1, band ? BandColor1 : BandColor2);
    }
    FGrid.EndUpdate();
}

std::string TConfVsConfModel::GameLine(const TGame* game, const TTeam* focus)
{
    const TTeam* opp = game->MyOpponent(focus);
    auto name = [](const TTeam* t) {
        if (!t)
            return std::string();
        return "<FONT color=\"" + ColorToHtmlHex(t->GetColors(0)) + "\"><B>" +
               MU.TextToHTML(t->DisplayName(dtName)) + "</B></FONT>";
    };
    // At a neutral site the focus team reads as home: "beat" or "lost to", never "won at" or "lost
    // at".
    const bool away = game->IsVisitor(focus) && !game->IsNeutralSite();
    std::string verb;
    std::string open;
    std::string close;
    if (game->IWin(focus)) {
        verb = away ? "Won at" : "Beat";
        open = "<B>";
        close = "</B>";
    } else if (game->ILose(focus)) {
        verb = away ? "Lost at" : "Lost to";
        open = "<FONT color=\"clRed\">";
        close = "</FONT>";
    } else {
        // A tie gets no score wrapper, and the trailing space leaves two spaces before the
        // opponent.
        verb = "Tied ";
    }
    // This lower-cases the first letter of the verb. Example result: "<team> beat <opponent>
    // <B>21-14</B>", with both names bold in team colors.
    verb[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(verb[0])));
    return name(focus) + " " + verb + " " + name(opp) + " " + open +
           std::to_string(game->MyScore(focus)) + "-" + std::to_string(game->TheirScore(focus)) +
           close;
}

TConfGameLines TConfVsConfModel::GamesOfCell(int col, int row) const
{
    TConfGameLines lines;
    TConference* r = ConferenceAtRow(row);
    // The name, rank and percentage columns and the header row have no games behind them.
    if (!r || col < TotalCol || col == PercCol)
        return lines;
    std::vector<TGame*> games;
    auto inSet = [&](const TTeam* t) {
        return t && std::find(FSet.begin(), FSet.end(), t->Conference()) != FSet.end();
    };
    if (col == TotalCol) {
        std::vector<TGame*> all;
        CU.GetAllGamesHavingTheseConferences(FSet, all, FGameTypes);
        for (TGame* g : all) {
            // This keeps games with exactly one side in r and both sides in the set, matching the
            // total, which leaves out intra-conference games.
            const bool h = g->HomeTeam() && g->HomeTeam()->Conference() == r;
            const bool v = g->Visitor() && g->Visitor()->Conference() == r;
            if (h != v && inSet(g->HomeTeam()) && inSet(g->Visitor()))
                games.push_back(g);
        }
    } else if (col == OthersCol()) {
        CU.GetAllConferenceGamesNotInvolvingTheseConferences(r, FSet, games, FGameTypes);
    } else if (col >= FirstConfCol && col < OthersCol()) {
        TConference* c = FSet[col - FirstConfCol];
        if (c == r)
            return lines;
        CU.GetAllGamesBetweenTheseConferences(r, c, games, FGameTypes);
    } else {
        return lines;
    }
    // The sort is stable, so games on one date keep the order the lookup returned.
    std::stable_sort(games.begin(), games.end(),
                     [](const TGame* a, const TGame* b) { return a->GameDate() < b->GameDate(); });
    for (const TGame* g : games) {
        if (!g->HasScores())
            continue;
        // The focus is r's team: the home team when it is in r, else the visitor. Games not won,
        // ties included, go to Losses.
        const TTeam* focus =
            g->HomeTeam() && g->HomeTeam()->Conference() == r ? g->HomeTeam() : g->Visitor();
        (g->IWin(focus) ? lines.Wins : lines.Losses).push_back(GameLine(g, focus));
    }
    return lines;
}

} // namespace zlv
