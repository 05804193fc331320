#pragma once
// The custom drawing a grid's owner adds over its cells (TGridView::SetCellPainter).

#include "shell/views/GridData.h"

class QPainter;
class QRect;

namespace zlv {

class TGridCellPainter
{
public:
    virtual ~TGridCellPainter() = default;
    // Called after the cell's background is filled; true when it drew the cell's content (the
    // text is then not drawn).
    virtual bool DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                          const TCellState& state) = 0;
};

} // namespace zlv
