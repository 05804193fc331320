#pragma once
// Grid reports as lines of plain text: aligned fixed-width columns, or comma-separated values.
// Both work on the cell texts as displayed and leave out columns without data.

#include <string>
#include <vector>

namespace zlv {

class TColDefList;
class TGridData;

// Aligned columns (each as wide as its widest text, never cut), two blanks after each, and a
// dashed line after the fixed rows. Alignment and centre character from the column definition
// found by the grid column's tag (left when there is none).
void GridToText(const TGridData& aGrid, const TColDefList& aColDefList,
                std::vector<std::string>& aList);
// One line per grid row: every value in double quotes (inner quotes doubled), joined by ",".
void GridToCSV(const TGridData& aGrid, std::vector<std::string>& aList);

// The cleaned text of one cell: "<BR>" as a blank, tags stripped, entities decoded, trimmed.
std::string CleanGridText(const std::string& text);

} // namespace zlv
