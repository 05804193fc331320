#pragma once
// The game analysis without a window: for the selected game, every method of a chosen rank
// configuration says which of the two teams it ranks higher; the grid shows method by method
// the two teams' values, the number of methods each team wins and the sum of their weights.
// The analysis ranks with a rank-method list of its own, so the program's list (RR) keeps its
// weights, limits and automatic ranking.

#include "ranking/SoSUtils.h"
#include "shell/views/GridData.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TGame;
class TPreferences;
class TRankMethod;
class TRankMethodsList;
class TSeasonListenerGuard;

// The first entry of the configuration list: no configuration.
inline constexpr const char* AnalysisNoConfig = "<None>";

class TGameAnalysisModel
{
public:
    // Grid columns and rows.
    enum
    {
        acWeight = 0,
        acMethod = 1,
        acVisitor = 2,
        acHome = 3
    };
    static constexpr int WonRow = 1;
    static constexpr int WeightsRow = 2;
    static constexpr int FirstMethodRow = 3;
    // Method names wrap at this width; it is the method column's width.
    static constexpr int MethodColumnWidth = 200;

    // `prefs` defaults to the program's (Prefs): its GArccFile names the configuration.
    explicit TGameAnalysisModel(TGridData& grid, TPreferences* prefs = nullptr);
    ~TGameAnalysisModel();
    TGameAnalysisModel(const TGameAnalysisModel&) = delete;
    TGameAnalysisModel& operator=(const TGameAnalysisModel&) = delete;

    // The analysis's own rank methods and strength-of-schedule options.
    TRankMethodsList& RankMethods() { return *FRankMethods; }
    const TSosOptions& SosOptionsUsed() const { return FSosOptions; }
    // The season ranked; none: the current season (FBS).
    TFBSeason* Season = nullptr;
    // The width in pixels of a text in the method column's font; without it a code point
    // counts 6 pixels.
    std::function<int(const std::string&)> TextWidth;

    // "<None>", then the configurations of the rank-configuration folder.
    std::vector<std::string> ConfigNames() const;
    // The entry of `names` equal to the chosen configuration, else 0 ("<None>").
    int ConfigIndex(const std::vector<std::string>& names) const;
    std::string ConfigName() const;
    // Keeps the choice ("<None>" too) and reads it.
    void ChooseConfiguration(const std::string& name);

    bool DoingAnaysis() const { return FDoingAnaysis; }
    // On a change: switching on reads the configuration, switching off empties the data cells
    // and forgets the game.
    void SetDoingAnaysis(bool value);
    void SetDoingAnaysisNoAction(bool value) { FDoingAnaysis = value; }

    // Only while the analysis is on: reads the chosen configuration into the analysis's
    // methods and ranks; without one (also "<None>") every weight becomes 0 and the view is
    // empty. True when a configuration was read.
    bool BringInRankingConfiguration();
    // Ranks with the analysis's methods, lays out the method rows and analyses the game.
    void RefreshAll();
    void SetupGridForRankingMethods();
    // The rows of the selected methods, heaviest first, from their rankings as they are.
    void LayoutMethodRows();

    // Nothing unless the analysis is on and the game is another one. A game that cannot be
    // analysed clears the view.
    void SetGame(TGame* aGame);
    TGame* Game() const { return FGame; }
    // Without scores, not canceled, both teams at a level of priority 1.
    static bool CanAnalyse(const TGame* game);
    void SetupGridForGame();
    // A game changed: the view is emptied until "Refresh".
    void RankingNeedsUpdating();
    bool RefreshOffered() const { return FRefreshOffered; }
    // Empties the two teams' columns and names.
    void ClearContent();
    void OnBringInAFBSeason();

    // Why the view shows no analysis, as one line for the user (what to do); empty when it
    // shows one, while "Refresh" is offered, and while the view is off.
    std::string Notice() const;

    int MethodRowCount() const { return static_cast<int>(FRowMethods.size()); }
    TRankMethod* MethodAtRow(int row) const;
    // -1 for the winner of the row, 1 for the loser, 0 for a tie or no comparison.
    int Mark(int col, int row) const;
    // The winner's picture: at the left of the visitor's cell, at the right of the home team's.
    bool WinnerPicture(int col, int row) const { return Mark(col, row) < 0; }
    // Lines of the method name (the row is that many text lines high).
    int Lines(int row) const;
    int MethodsWon(bool home) const { return FWon[home ? 1 : 0]; }
    int WeightsWon(bool home) const { return FWeights[home ? 1 : 0]; }
    // Column width after auto-sizing, -1 when the column fits its contents.
    static int FixedWidth(int col) { return col == acMethod ? MethodColumnWidth : -1; }
    // The title of the weight column's header cell ("Ranking Methods") shows over the method
    // names, so that the weight column is only as wide as its numbers and "wgt".
    static constexpr int TitleShownInCol = acMethod;
    static bool SizedWithoutHeader(int col) { return col == acWeight; }
    // A team's column: as wide as its widest text (`contents`, the name included), and its
    // values (`values`) centred with room for the winner's picture of `markRoom` pixels on
    // either side.
    static int TeamColumnWidth(int contents, int values, int markRoom)
    {
        return std::max(contents, values + 2 * markRoom);
    }

private:
    void SetupGrid();
    void StyleRow(int row);
    void SetMarks(int row, int visitorMark, int homeMark);
    void SetMarksByCount(int row, long long visitor, long long home);
    std::vector<std::string> WrapName(const std::string& name) const;
    TFBSeason* SeasonUsed() const;
    // Why `game` cannot be analysed (empty when it can), as Notice says it.
    static std::string GameNotice(const TGame* game);

    TGridData& FGrid;
    TPreferences* FPrefs;
    TSosOptions FSosOptions;
    std::unique_ptr<TRankMethodsList> FRankMethods;
    std::unique_ptr<TSeasonListenerGuard> FListener;
    bool FDoingAnaysis = false;
    bool FRefreshOffered = false;
    // Whether the chosen configuration was read.
    bool FConfigRead = false;
    TGame* FGame = nullptr;
    // The game last given (FGame while it can be analysed).
    TGame* FGiven = nullptr;
    std::vector<TRankMethod*> FRowMethods;
    std::vector<int> FLines;
    // Per row: the visitor's and the home team's marks.
    std::vector<std::pair<int, int>> FMarks;
    int FWon[2] = {};
    int FWeights[2] = {};
};

} // namespace zlv
