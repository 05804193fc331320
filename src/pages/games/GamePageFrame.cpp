#include "pages/games/GamePageFrame.h"

namespace zlv {

TGamePageFrame::TGamePageFrame(QWidget* parent) : TEmptyPageFrame("Games", parent)
{
    setObjectName("TGamePageFrame");
}

} // namespace zlv
