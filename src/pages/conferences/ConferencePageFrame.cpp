#include "pages/conferences/ConferencePageFrame.h"

namespace zlv {

TConferencePageFrame::TConferencePageFrame(QWidget* parent) : TEmptyPageFrame("Conferences", parent)
{
    setObjectName("TConferencePageFrame");
}

} // namespace zlv
