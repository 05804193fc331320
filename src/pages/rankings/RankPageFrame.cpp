#include "pages/rankings/RankPageFrame.h"

namespace zlv {

TRankPageFrame::TRankPageFrame(QWidget* parent) : TEmptyPageFrame("Rankings", parent)
{
    setObjectName("TRankPageFrame");
}

} // namespace zlv
