#include "pages/teams/TeamPageFrame.h"

namespace zlv {

TTeamPageFrame::TTeamPageFrame(QWidget* parent) : TEmptyPageFrame("Teams", parent)
{
    setObjectName("TTeamPageFrame");
}

} // namespace zlv
