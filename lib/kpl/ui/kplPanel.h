#pragma once
// A plain panel: no bevel, never a caption of its own.

#include <QFrame>

namespace kpl {

class TkplPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TkplPanel(QWidget* parent = nullptr);
};

using TQimPanel = TkplPanel;

} // namespace kpl
