/*
 * A frameless QFrame with zero contents margins: a plain panel.
 */
#include "kpl/ui/kplPanel.h"

namespace kpl {

TkplPanel::TkplPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
}

} // namespace kpl
