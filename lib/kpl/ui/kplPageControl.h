#pragma once
// A page control whose pages use the whole width and height below the tabs.

#include <QTabWidget>

namespace kpl {

class TkplPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TkplPageControl(QWidget* parent = nullptr);
    // The rectangle the pages take, in the control's coordinates.
    QRect PageRect() const;
};

using TQimPageControl = TkplPageControl;

// The look of a page control's tabs: tabs, or (buttons) each tab drawn as a push button with
// the current one pressed. A tab height above 0 is the tabs' least height in pixels.
void SetPageControlButtonStyle(QTabWidget* control, bool buttons, int tabHeight = 0);
// Whether SetPageControlButtonStyle gave the control buttons.
bool PageControlHasButtonStyle(const QTabWidget* control);

} // namespace kpl
