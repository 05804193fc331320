/*
 * Writes win-loss records and weights into grid cells as text and, when asked, styles them: bold
 * for winning, red for losing.
 */
#include "shell/views/RecordCells.h"

#include "season/WinLose.h"

#include <string>

namespace zlv {

namespace {

void RecordStyles(TGridData& aGrid, int aCol, int aRow, bool winning, bool losing)
{
    // Reset first so a cell reused for another record keeps no earlier bold or red.
    aGrid.SetFontColor(aCol, aRow, rgbBlack);
    aGrid.SetFontStyle(aCol, aRow, 0);
    // Winning is checked first, so a record that counts as both is shown bold in black.
    if (winning)
        aGrid.SetFontStyle(aCol, aRow, fsBold);
    else if (losing)
        aGrid.SetFontColor(aCol, aRow, rgbRed);
}

} // namespace

void FillWLCell(TGridData& aGrid, int aCol, int aRow, const TWinLossRecord* aWL, bool doStyles,
                bool doPerc)
{
    // A null record blanks the text but leaves the cell's styles as they were.
    if (!aWL) {
        aGrid.SetCells(aCol, aRow, "");
        return;
    }
    aGrid.SetCells(aCol, aRow, doPerc ? aWL->PercentageAsText() : aWL->WinsAndLossesAsText(true));
    if (doStyles)
        RecordStyles(aGrid, aCol, aRow, aWL->IsWinningRecord(), aWL->IsLosingRecord());
}

void FillWWLCell(TGridData& aGrid, int aCol, int aRow, const TWeightedWinLossRecord* aWWL,
                 bool doStyles, bool doPerc)
{
    if (!aWWL) {
        aGrid.SetCells(aCol, aRow, "");
        return;
    }
    aGrid.SetCells(aCol, aRow,
                   doPerc ? aWWL->WeightedPercentageAsText()
                          : aWWL->WeightedWinsAndLossesAsText(true));
    if (doStyles)
        RecordStyles(aGrid, aCol, aRow, aWWL->IsWinningRecord(), aWWL->IsLosingRecord());
}

void FillFBSWeightCell(TGridData& aGrid, int aCol, int aRow, int iaWgt, bool doStyles)
{
    aGrid.SetCells(aCol, aRow, std::to_string(iaWgt));
    if (doStyles) {
        // Styles are not reset here: 75 and above get bold, 25 and below red, and 26 to 74 keep
        // what the cell had.
        if (iaWgt > 74)
            aGrid.SetFontStyle(aCol, aRow, fsBold);
        else if (iaWgt <= 25)
            aGrid.SetFontColor(aCol, aRow, rgbRed);
    }
}

} // namespace zlv
