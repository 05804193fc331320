#pragma once
// Grid cells of records and weights with their styles: a winning record bold, a losing one
// red; a ranking weight bold above 74 and red at 25 or less.

#include "shell/views/GridData.h"

namespace zlv {

class TWinLossRecord;
class TWeightedWinLossRecord;

// No record: an empty cell. doPerc: the percentage instead of the padded W-L text.
void FillWLCell(TGridData& aGrid, int aCol, int aRow, const TWinLossRecord* aWL, bool doStyles,
                bool doPerc);
void FillWWLCell(TGridData& aGrid, int aCol, int aRow, const TWeightedWinLossRecord* aWWL,
                 bool doStyles, bool doPerc);
void FillFBSWeightCell(TGridData& aGrid, int aCol, int aRow, int iaWgt, bool doStyles);

} // namespace zlv
