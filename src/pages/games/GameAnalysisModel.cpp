/*
 * Implements the game analysis on top of a rank-method list of its own. A configuration file
 * supplies the weights; the list then ranks the season. For the game given, each weighted method
 * gets a grid row with both teams' criteria and a winner mark, and two tally rows count the
 * methods won and sum their weights. Control runs from BringInRankingConfiguration to RefreshAll:
 * SetupGridForRankingMethods ranks and calls LayoutMethodRows, then SetupGridForGame fills the
 * team columns. ClearContent empties only the team columns, while LayoutMethodRows rebuilds every
 * row. A season listener drops the game when it or its season goes away and asks for a refresh
 * when a team goes away. FMarks and FLines, indexed by grid row, are what the frame reads to draw
 * marks and size rows.
 */
#include "pages/games/GameAnalysisModel.h"

#include "kpl/core/kplLib.h"
#include "ranking/RankMethodsLst.h"
#include "season/AppFolders.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonEvents.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

#include <algorithm>

namespace zlv {

namespace {

constexpr kpl::TColor TallyColor = BandColor1;
constexpr kpl::TColor MethodColor = BandColor2;

// The strength-of-schedule values a configuration holds.
void CopySosBlock(TSosOptions& to, const TSosOptions& from)
{
    // The setters run with automatic updating suspended; afterwards the target's earlier
    // auto-update state is restored.
    to.SaveAutoUpdateState(false);
    to.SetIncludeFutureOpps(from.IncludeFutureOpps());
    to.SetIncludeCommonOppGames(from.IncludeCommonOppGames());
    to.SetAllowOppInOppOpps(from.AllowOppInOppOpps());
    to.SetAllowMultipleOppOpps(from.AllowMultipleOppOpps());
    to.SetAllowOppGamesInOppOppGames(from.AllowOppGamesInOppOppGames());
    to.SetOWeight(from.OWeight());
    to.SetOOWeight(from.OOWeight());
    to.RestoreAutoUpdateState();
}

// For its lifetime the program's options hold the configuration's strength-of-schedule
// values (the season's strength-of-schedule queries read them); afterwards they are as they
// were. No change event fires.
class TScopedSosOptions
{
public:
    // FSaved copies the program's options before they are overwritten, and the destructor copies
    // them back. Copying is deleted so the restore cannot happen twice.
    explicit TScopedSosOptions(const TSosOptions& config) : FSaved(SosOptions)
    {
        CopySosBlock(SosOptions, config);
    }
    ~TScopedSosOptions() { CopySosBlock(SosOptions, FSaved); }
    TScopedSosOptions(const TScopedSosOptions&) = delete;
    TScopedSosOptions& operator=(const TScopedSosOptions&) = delete;

private:
    TSosOptions FSaved;
};

// Takes long long so that sums of weights compare without narrowing.
int Compare(long long a, long long b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

TGameAnalysisModel::TGameAnalysisModel(TGridData& grid, TPreferences* prefs)
    : FGrid(grid), FPrefs(prefs), FSosOptions(SosOptions),
      FRankMethods(std::make_unique<TRankMethodsList>(&FSosOptions, prefs))
{
    // The private copy stays fixed until the analysis sets it itself.
    FSosOptions.SetAutoUpdate(false);
    TSeasonListener listener;
    listener.SeasonGoingAway = [this](TFBSeason& season) {
        // Only a season holding the game: a temporary one comes and goes without it.
        if (FGiven && season.GameList.Contains(FGiven))
            FGiven = nullptr;
        if (!FGame || !season.GameList.Contains(FGame))
            return;
        FGame = nullptr;
        ClearContent();
    };
    listener.GameGoingAway = [this](TGame& game) {
        if (&game == FGiven)
            FGiven = nullptr;
        if (&game == FGame) {
            FGame = nullptr;
            ClearContent();
        }
    };
    listener.TeamGoingAway = [this](TTeam&) {
        // The rankings let go of the team; the view must not show them any more.
        RankingNeedsUpdating();
    };
    FListener = std::make_unique<TSeasonListenerGuard>(std::move(listener));
    SetupGrid();
}

TGameAnalysisModel::~TGameAnalysisModel()
{
    // Resetting first ends the callbacks before any other member is destroyed.
    FListener.reset();
}

TFBSeason* TGameAnalysisModel::SeasonUsed() const
{
    return Season ? Season : FBS;
}

void TGameAnalysisModel::SetupGrid()
{
    FGrid.BeginUpdate();
    // One header row and four columns (weight, method, visitor, home); the first two use an
    // 8-point font, and the frame raises the header row to 9.
    FGrid.SetFixedRows(1);
    FGrid.SetFixedCols(0);
    FGrid.SetColCount(4);
    const TAlignment align[4] = {TAlignment::taCenter, TAlignment::taLeftJustify,
                                 TAlignment::taCenter, TAlignment::taCenter};
    for (int c = 0; c < 4; ++c) {
        TGridColumn& col = FGrid.Column(c);
        col.Tag = c;
        col.Alignment = align[c];
        col.Editor = TEditorType::edNone;
        col.ReadOnly = true;
        col.Color = MethodColor;
        if (c < 2)
            col.Font.Size = 8;
    }
    FGrid.ColumnsChanged();
    FGrid.SetColWidth(acMethod, MethodColumnWidth);
    // Method and team names are stored as HTML: escaped text, with "<BR>" between wrapped lines.
    FGrid.EnableHTML = true;
    FGrid.ShowSelection = false;
    // Only the header and the two tally rows exist until methods are laid out.
    FGrid.SetRowCount(FirstMethodRow);
    FGrid.EndUpdate();
    LayoutMethodRows();
}

std::vector<std::string> TGameAnalysisModel::ConfigNames() const
{
    // "<None>" comes first, so ConfigIndex's fallback of 0 points at it.
    std::vector<std::string> names{AnalysisNoConfig};
    std::vector<std::string> files;
    GetFileList(FRankMethods->RankConfDir() + "*.rcc", files);
    names.insert(names.end(), files.begin(), files.end());
    return names;
}

std::string TGameAnalysisModel::ConfigName() const
{
    // The choice is kept in the preferences: FPrefs when given, otherwise the program's Prefs.
    return (FPrefs ? *FPrefs : *Prefs).GArccFile;
}

int TGameAnalysisModel::ConfigIndex(const std::vector<std::string>& names) const
{
    const std::string chosen = ConfigName();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == chosen)
            return static_cast<int>(i);
    return 0;
}

void TGameAnalysisModel::ChooseConfiguration(const std::string& name)
{
    (FPrefs ? *FPrefs : *Prefs).GArccFile = name;
    BringInRankingConfiguration();
}

void TGameAnalysisModel::SetDoingAnaysis(bool value)
{
    if (value == FDoingAnaysis)
        return;
    FDoingAnaysis = value;
    if (value) {
        BringInRankingConfiguration();
    } else {
        // The game is given again when the view is switched on.
        FGame = nullptr;
        FGiven = nullptr;
        // Switching off empties the data cells, zeroes every mark and restyles the rows, so no
        // bold or red is left behind.
        FGrid.ClearNormalCells();
        FMarks.assign(static_cast<std::size_t>(FGrid.RowCount()), {0, 0});
        for (int r = FGrid.FixedRows(); r < FGrid.RowCount(); ++r)
            StyleRow(r);
    }
}

bool TGameAnalysisModel::BringInRankingConfiguration()
{
    if (!FDoingAnaysis)
        return false;
    const std::string name = ConfigName();
    TRankMethodsList& list = *FRankMethods;
    // The analysis's list ranks only when asked to.
    list.SetAutoRanking(false, false);
    // An empty name or "<None>" gives an empty path, which is never read.
    const std::string path =
        name.empty() || name == AnalysisNoConfig ? std::string() : list.RankConfPath(name);
    // A configuration without strength-of-schedule values keeps the program's.
    CopySosBlock(FSosOptions, SosOptions);
    // Read as the analysis's own: the last configuration of the Rankings page stays.
    FConfigRead = !path.empty() && list.ReadCriteriaFromPath(path, "");
    if (FConfigRead) {
        RefreshAll();
        return true;
    }
    // On failure every weight is cleared and the selection is rebuilt, so LayoutMethodRows lays
    // out no method rows and Notice explains why.
    list.ClearAllWeights();
    list.BuildSelectedMethodsList();
    FRefreshOffered = false;
    LayoutMethodRows();
    return false;
}

void TGameAnalysisModel::RefreshAll()
{
    SetupGridForRankingMethods();
    SetupGridForGame();
}

void TGameAnalysisModel::SetupGridForRankingMethods()
{
    // Cleared before ranking, because the new ranking includes the changed games.
    FRefreshOffered = false;
    ClearContent();
    TRankMethodsList& list = *FRankMethods;
    TFBSeason* season = SeasonUsed();
    // Ranks only when some method is selected and a season exists; otherwise the rows are laid out
    // from the list as it stands.
    if (list.BuildSelectedMethodsList() && season) {
        list.Initialize(season);
        list.FixMethodNames(season->FBYear);
        list.SetDoSortByWeight(true);
        // The options a configuration does not hold follow the program's.
        FSosOptions.SetUseWeightedWL(SosOptions.UseWeightedWL());
        FSosOptions.SetAllowRepeatOpps(SosOptions.AllowRepeatOpps());
        // The program's options hold the analysis's values only while DoRanking runs.
        const TScopedSosOptions sos(FSosOptions);
        list.DoRanking();
    }
    LayoutMethodRows();
}

std::vector<std::string> TGameAnalysisModel::WrapName(const std::string& name) const
{
    auto width = [this](const std::string& s) {
        return TextWidth ? TextWidth(s) : 6 * static_cast<int>(kpl::CodePointCount(s));
    };
    // The margin the cell keeps on both sides.
    const int room = MethodColumnWidth - 8;
    std::vector<std::string> lines;
    std::string line;
    std::vector<std::string> words;
    std::string current;
    // The added space flushes the last word, and runs of spaces yield no empty words.
    for (char c : name + ' ') {
        if (c != ' ') {
            current += c;
        } else if (!current.empty()) {
            words.push_back(current);
            current.clear();
        }
    }
    for (const std::string& word : words) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word that is too wide still goes on an empty line, so words are never split. For
        // example, with the fallback measure "Won-Lost Percentage Against Ranked Opponents" wraps
        // into "Won-Lost Percentage Against" (27 code points) and "Ranked Opponents", because
        // adding "Ranked" would make 34.
        if (!line.empty() && width(candidate) > room) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // An empty name still yields one empty line, so every row counts at least 1 line.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

void TGameAnalysisModel::LayoutMethodRows()
{
    const TRankMethodsList& list = *FRankMethods;
    // A separate list sorted by weight gives the row order without reordering the analysis's own
    // selection.
    TRankMethodsListBase ordered(false);
    for (int i = 0; i < list.NumberOfSelectedMethods(); ++i)
        ordered.AddItem(list.GetSelectedMethod(i));
    ordered.SortByWeight();
    FRowMethods.assign(ordered.begin(), ordered.end());

    const int rows = FirstMethodRow + MethodRowCount();
    FGrid.BeginUpdate();
    FGrid.SetRowCount(rows);
    FGrid.ClearAllCells();
    // FLines and FMarks cover every grid row, the header and tally rows included, and are indexed
    // by grid row.
    FLines.assign(static_cast<std::size_t>(rows), 1);
    FMarks.assign(static_cast<std::size_t>(rows), {0, 0});
    FWon[0] = FWon[1] = FWeights[0] = FWeights[1] = 0;
    FGrid.SetCells(acWeight, 0, "Ranking Methods");
    FGrid.SetCells(acWeight, WeightsRow, "wgt");
    FGrid.SetCells(acMethod, WonRow, "Ranking Methods won");
    FGrid.SetCells(acMethod, WeightsRow, "Sum of Weights");
    for (int i = 0; i < MethodRowCount(); ++i) {
        const int row = FirstMethodRow + i;
        const TRankMethod* m = FRowMethods[static_cast<std::size_t>(i)];
        FGrid.SetCells(acWeight, row, m->WeightAsText());
        const std::vector<std::string> lines = WrapName(m->Name());
        FLines[static_cast<std::size_t>(row)] = static_cast<int>(lines.size());
        if (lines.size() == 1) {
            FGrid.SetCells(acMethod, row, kpl::TextToHTML(lines.front()));
        } else {
            std::string text;
            for (const std::string& l : lines)
                text += (text.empty() ? "" : "<BR>") + kpl::TextToHTML(l);
            FGrid.SetCells(acMethod, row, text);
        }
    }
    for (int r = FGrid.FixedRows(); r < rows; ++r)
        StyleRow(r);
    FGrid.EndUpdate();
}

TRankMethod* TGameAnalysisModel::MethodAtRow(int row) const
{
    const int i = row - FirstMethodRow;
    // Returns null for the header, the tally rows and any row past the methods.
    return i >= 0 && i < MethodRowCount() ? FRowMethods[static_cast<std::size_t>(i)] : nullptr;
}

bool TGameAnalysisModel::CanAnalyse(const TGame* game)
{
    if (!game || game->HasScores() || game->GameState() == gsCanceled)
        return false;
    for (const TTeam* t : {game->Visitor(), game->HomeTeam()}) {
        const TLevel* level = t ? t->GetLevel() : nullptr;
        // Both teams need a level of priority 1; a missing team or level rules the game out.
        if (!level || level->Priority() != 1)
            return false;
    }
    return true;
}

std::string TGameAnalysisModel::GameNotice(const TGame* game)
{
    // The checks run in CanAnalyse's order, so the first failing reason is the one reported.
    if (!game)
        return "Click a game in the list to analyse it.";
    if (game->HasScores())
        return "The game was played by the reference date: set the reference date before the "
               "game to analyse it.";
    if (game->GameState() == gsCanceled)
        return "The game is canceled: there is nothing to analyse.";
    if (!CanAnalyse(game))
        return "Only games between two teams of the top division are analysed.";
    return "";
}

void TGameAnalysisModel::SetGame(TGame* aGame)
{
    if (!FDoingAnaysis || aGame == FGame)
        return;
    FGiven = aGame;
    // FGiven is kept even when the game cannot be analysed, so Notice can explain why and
    // SetupGridForGame can take the game up once it becomes analysable.
    FGame = CanAnalyse(aGame) ? aGame : nullptr;
    SetupGridForGame();
}

std::string TGameAnalysisModel::Notice() const
{
    // The reasons are checked in order (configuration, then methods, then game), and the first one
    // that applies is reported.
    if (!FDoingAnaysis || FRefreshOffered)
        return "";
    const std::string name = ConfigName();
    if (name.empty() || name == AnalysisNoConfig)
        return "Pick a ranking configuration in the list above to analyse a game.";
    if (!FConfigRead)
        return "The ranking configuration \"" + name +
               "\" cannot be read: pick another one in the list above.";
    if (FRowMethods.empty())
        return "The ranking configuration \"" + name +
               "\" gives no method a weight: pick another one in the list above.";
    if (!FGame)
        return GameNotice(FGiven);
    return "";
}

void TGameAnalysisModel::StyleRow(int row)
{
    // Rows outside the non-fixed range are ignored.
    if (row < FGrid.FixedRows() || row >= FGrid.RowCount())
        return;
    const bool tally = row == WonRow || row == WeightsRow;
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        FGrid.ResetCellStyle(c, row);
        FGrid.SetCellColor(c, row, tally ? TallyColor : MethodColor);
        if (tally)
            FGrid.SetFontStyle(c, row, fsBold);
    }
}

void TGameAnalysisModel::SetMarks(int row, int visitorMark, int homeMark)
{
    FMarks[static_cast<std::size_t>(row)] = {visitorMark, homeMark};
    const int cols[2] = {acVisitor, acHome};
    const int marks[2] = {visitorMark, homeMark};
    // The winner bold, the loser red.
    for (int k = 0; k < 2; ++k) {
        // A negative mark makes the cell bold, a positive one red, and 0 leaves it unchanged.
        if (marks[k] < 0)
            FGrid.SetFontStyle(cols[k], row, fsBold);
        else if (marks[k] > 0)
            FGrid.SetFontColor(cols[k], row, rgbRed);
    }
}

void TGameAnalysisModel::SetMarksByCount(int row, long long visitor, long long home)
{
    // For example, visitor 5 and home 3 give cmp 1: the visitor's mark is -1 (winner) and the home
    // team's is 1.
    const int cmp = Compare(visitor, home);
    // The larger count wins.
    SetMarks(row, -cmp, cmp);
}

void TGameAnalysisModel::ClearContent()
{
    FGrid.BeginUpdate();
    // The header's team names and their team colours are cleared too.
    FGrid.SetCells(acVisitor, 0, "");
    FGrid.SetCells(acHome, 0, "");
    FGrid.ResetCellStyle(acVisitor, 0);
    FGrid.ResetCellStyle(acHome, 0);
    for (int r = FGrid.FixedRows(); r < FGrid.RowCount(); ++r) {
        FGrid.SetCells(acVisitor, r, "");
        FGrid.SetCells(acHome, r, "");
        StyleRow(r);
    }
    FMarks.assign(static_cast<std::size_t>(FGrid.RowCount()), {0, 0});
    FWon[0] = FWon[1] = FWeights[0] = FWeights[1] = 0;
    FGrid.EndUpdate();
}

void TGameAnalysisModel::SetupGridForGame()
{
    ClearContent();
    // The game given may have changed since: it is analysed exactly while it can be.
    if (FGame && !CanAnalyse(FGame))
        FGame = nullptr;
    else if (!FGame && CanAnalyse(FGiven))
        FGame = FGiven;
    // While "Refresh" is offered the rankings do not hold the changed games.
    if (!FGame || FRefreshOffered || FRowMethods.empty())
        return;
    TTeam* visitor = FGame->Visitor();
    TTeam* home = FGame->HomeTeam();
    FGrid.BeginUpdate();
    FGrid.SetCells(acVisitor, 0, kpl::TextToHTML(visitor->Name()));
    FGrid.SetCells(acHome, 0, kpl::TextToHTML(home->Name()));
    FGrid.SetFontColor(acVisitor, 0,
                       static_cast<kpl::TColor>(TTeamHelper::Color(visitor, tcPrimary)));
    FGrid.SetFontColor(acHome, 0, static_cast<kpl::TColor>(TTeamHelper::Color(home, tcPrimary)));
    for (int i = 0; i < MethodRowCount(); ++i) {
        const int row = FirstMethodRow + i;
        if (row >= FGrid.RowCount())
            break;
        const TRankMethod* m = FRowMethods[static_cast<std::size_t>(i)];
        const TRankedList* ranking = m->RankedList();
        // A team the method did not rank leaves empty cells, no marks and no tally.
        const TRankedTeam* v = ranking ? ranking->GetThisRankedTeam(visitor) : nullptr;
        const TRankedTeam* h = ranking ? ranking->GetThisRankedTeam(home) : nullptr;
        FGrid.SetCells(acVisitor, row, v ? v->Criteria : std::string());
        FGrid.SetCells(acHome, row, h ? h->Criteria : std::string());
        // A team the method did not rank: nothing to compare.
        if (!v || !h)
            continue;
        // The lower rank wins. For example, visitor rank 3 and home rank 10 give cmp 1: the
        // visitor gets mark -1 and winner index 0 takes the method's weight.
        const int cmp = Compare(h->Rank(), v->Rank());
        SetMarks(row, -cmp, cmp);
        if (cmp != 0) {
            const int winner = cmp < 0 ? 1 : 0;
            ++FWon[winner];
            FWeights[winner] += m->GetWeight();
        }
    }
    FGrid.SetCells(acVisitor, WonRow, kpl::IntToCommaStr(FWon[0]));
    FGrid.SetCells(acHome, WonRow, kpl::IntToCommaStr(FWon[1]));
    // Each tally row marks the team with the larger count; equal counts mark neither.
    SetMarksByCount(WonRow, FWon[0], FWon[1]);
    FGrid.SetCells(acVisitor, WeightsRow, kpl::IntToCommaStr(FWeights[0]));
    FGrid.SetCells(acHome, WeightsRow, kpl::IntToCommaStr(FWeights[1]));
    SetMarksByCount(WeightsRow, FWeights[0], FWeights[1]);
    FGrid.EndUpdate();
}

void TGameAnalysisModel::RankingNeedsUpdating()
{
    ClearContent();
    // While this flag is set, SetupGridForGame returns early and Notice is empty, so only
    // "Refresh" shows.
    FRefreshOffered = true;
}

void TGameAnalysisModel::OnBringInAFBSeason()
{
    FGame = nullptr;
    FGiven = nullptr;
    ClearContent();
}

int TGameAnalysisModel::Mark(int col, int row) const
{
    // Fixed rows, and rows past FMarks (which is sized at layout), return 0.
    if (row < FGrid.FixedRows() || row >= static_cast<int>(FMarks.size()))
        return 0;
    const auto& m = FMarks[static_cast<std::size_t>(row)];
    return col == acVisitor ? m.first : (col == acHome ? m.second : 0);
}

int TGameAnalysisModel::Lines(int row) const
{
    // Rows outside FLines count as 1 line.
    return row >= 0 && row < static_cast<int>(FLines.size()) ? FLines[static_cast<std::size_t>(row)]
                                                             : 1;
}

} // namespace zlv
