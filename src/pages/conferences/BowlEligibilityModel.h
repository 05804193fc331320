#pragma once
// The "Bowl Eligible" view without a window: for a list of teams, bowl eligibility now and at
// the season's end, split into the eligible and the other teams in the view's order, with the
// texts and test results of each row. Text widths come from the view (its font).

#include "season/BEUtils.h"
#include "shell/views/GridData.h"

#include <functional>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TTeam;

// The rules text shown under "Bowl Eligibility Rules".
extern const char* const BERulesText;

struct TBERow
{
    TTeam* Team = nullptr;
    TBowlEligibleType Verdict = beNo;
    std::string Name;
    kpl::TColor Color = rgbBlack;
    std::string NowWins;
    std::string NowRecord;
    std::string LaterWins;   // empty when the projected wins equal now's
    std::string LaterRecord; // empty when nothing is left to play
    // The tests behind the colours (false: red).
    bool NowWinsOk = false;
    bool NowRecordOk = false;
    bool LaterWinsOk = false;
    bool LaterRecordOk = false;
};

// The cells of a verdict grid: a test's figures red where it failed.
class TBowlEligibilityCells : public TGridCellSource
{
public:
    explicit TBowlEligibilityCells(const TGridData& grid) : FGrid(grid) {}
    void CellColor(int col, int row, const TCellState& state, kpl::TColor& brush,
                   TGridFont& font) const override;

protected:
    const TGridData& FGrid;
};

class TBowlEligibilityModel
{
public:
    // The width of a text in the record column's font; default: one per character.
    std::function<int(const std::string&)> TextWidth;

    // Computes both lists; the season's reference date is as before afterwards and no team
    // keeps an attached object.
    void Calculate(TFBSeason* fbs, const std::vector<TTeam*>& teams);
    void Clear();

    const std::vector<TBERow>& Eligible() const { return FYes; }
    const std::vector<TBERow>& NotEligible() const { return FNo; }

    // A list's grid: one header row and the columns "" (the verdict's picture), "Team",
    // "IA Ws", "W-L   %", "fIA Ws" (without its header in the eligible list) and "fW-L   %",
    // the last two on the pale green of the season's end, all read-only; a cell whose test
    // failed is red.
    static void SetupGrid(TGridData& grid, bool eligible);
    // The eligible (or the other) rows below the header, at least one (empty) row: column 0's
    // object is the verdict + 1, column 1's the team, and columns 2 to 5 hold a non-null
    // object when their test passed.
    void FillGrid(TGridData& grid, bool eligible) const;
    // The verdict of a filled row; false for an empty one.
    static bool VerdictOfRow(const TGridData& grid, int row, TBowlEligibleType& verdict);

    // "5+1" when the sixth win is over a lower division; empty without games.
    static std::string WinsText(const TBETimedInfo& info);
    // The W-L text and percentage, padded to the width of "00-00 1.000".
    std::string RecordText(const TBETimedInfo& info) const;

private:
    int Width(const std::string& s) const;

    std::vector<TBERow> FYes;
    std::vector<TBERow> FNo;
};

} // namespace zlv
