#include "pages/polls/PollPageFrame.h"

namespace zlv {

TPollPageFrame::TPollPageFrame(QWidget* parent) : TEmptyPageFrame("Polls", parent)
{
    setObjectName("TPollPageFrame");
}

} // namespace zlv
