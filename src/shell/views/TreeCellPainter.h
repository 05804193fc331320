#pragma once
// The custom painting a tree's owner adds over its cells (TTreeView::SetCellPainter).

#include "shell/views/TreeModel.h"

#include <QRect>

class QPainter;

namespace zlv {

// Where a cell is being painted: the whole cell, and the part right of its check box and
// icon, where the text goes.
struct TTreeCellPaint
{
    QRect Cell;
    QRect Text;
    bool Selected = false;
};

class TTreeCellPainter
{
public:
    virtual ~TTreeCellPainter() = default;
    // Called after the cell's background, check box and text are drawn.
    virtual void AfterCellPaint(QPainter& painter, const TTreeCellPaint& cell,
                                const TTreeNode& node, int col) = 0;
};

} // namespace zlv
