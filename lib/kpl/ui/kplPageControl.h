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

} // namespace kpl
