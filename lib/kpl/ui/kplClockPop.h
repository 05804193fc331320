#pragma once
// The clock-face time picker: a small modal window with a round dial on which the user
// clicks (or types) an hour and a minute. The logic lives in TkplClockPopModel.

#include "kpl/ui/kplClockPopModel.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QToolButton;

namespace kpl {

class TkplClockPopForm;

// The dial itself.
class TkplClockPaintBox : public QWidget
{
    Q_OBJECT
public:
    TkplClockPaintBox(TkplClockPopForm* form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TkplClockPopForm* FForm;
};

class TkplClockPopForm : public QDialog
{
    Q_OBJECT
public:
    // With `dropBelow`, the borderless drop-down form with its close button.
    explicit TkplClockPopForm(bool dropBelow, QWidget* parent = nullptr);

    TkplClockPopModel& Model() { return FModel; }
    // Rewrites the buttons' captions and repaints the dial.
    void DoButtonLabels();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TkplClockPopModel FModel;

    QFrame* DlgPanel = nullptr;
    QFrame* ControlsPanel = nullptr;
    TkplClockPaintBox* ClockPaintBox = nullptr;
    QToolButton* XButton = nullptr;
    QPushButton* bHour = nullptr;
    QPushButton* bMin = nullptr;
    QPushButton* bAMPM = nullptr;
    QPushButton* OKButton = nullptr;
};

using TClockPopForm = TkplClockPopForm;

// Shows the picker modally and returns the chosen time of day (date part 0), or
// `defaultTime` unchanged (also -1) when the user cancels. With `aControl` the picker drops
// down below it; without, it opens at the mouse.
double ClockPopGetTime(QWidget* aControl, int rangeHour, int rangeMin, double defaultTime);

} // namespace kpl
