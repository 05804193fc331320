#pragma once
// An edit with a button at its right end, and the time and date edits built on it: the time
// edit shows a time of day ('7:30pm', or "None") and opens the clock-face picker from its button;
// the date edit shows a date ("11/15/2012", or "None"), takes typed digits month, day and year,
// and opens the month calendar from its button.

#include "kpl/ui/kplDateTimeEditModel.h"

#include <QLineEdit>
#include <QToolButton>
#include <functional>

namespace kpl {

class TkplCustomDateTimeEdit;

// The edit's button: tells its edit before its own click handling.
class TkplDateTimeButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TkplDateTimeButton(TkplCustomDateTimeEdit* edit);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TkplCustomDateTimeEdit* FEdit;
};

using TDateTimeButton = TkplDateTimeButton;

class TkplCustomDateTimeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TkplCustomDateTimeEdit(QWidget* parent = nullptr);

    // With the 3-D look the button fills the client height flush right; without, it sits one
    // pixel inside the top and right edges.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool v);

    virtual void ProcessButtonClick();

signals:
    // The button was clicked, before the edit opens its picker.
    void ButtonClicked();

protected:
    // The button "Button" at the right edge.
    TkplDateTimeButton* Button() const { return FButton; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButton();

    TkplDateTimeButton* FButton = nullptr;
    bool FCtl3D = true;
};

using TCustomDateTimeEdit = TkplCustomDateTimeEdit;

class TkplTimeEdit : public TkplCustomDateTimeEdit
{
    Q_OBJECT
public:
    explicit TkplTimeEdit(QWidget* parent = nullptr);

    double Time() const { return FModel.Time(); }
    void SetTime(double value) { FModel.SetTime(value); }
    void SetTimeNoChangeEvent(double value) { FModel.SetTimeNoChangeEvent(value); }
    int RangeHour() const { return FModel.RangeHour(); }
    void SetRangeHour(int v) { FModel.SetRangeHour(v); }
    int RangeMin() const { return FModel.RangeMin(); }
    void SetRangeMin(int v) { FModel.SetRangeMin(v); }
    // As if the clock button were pressed.
    void DoPopup() { ProcessButtonClick(); }

    void ProcessButtonClick() override;
    TkplTimeEditModel& Model() { return FModel; }

    // The picker the button opens; tests replace it. Gets the edit, range and current time.
    std::function<double(QWidget*, int, int, double)> PickTime;

signals:
    void TimeChanged(); // not by SetTimeNoChangeEvent
    // A double click, before it clears the time.
    void DoubleClicked();
    // The edit lost the focus, after it took what was typed.
    void Exited();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TkplTimeEditModel FModel;
};

class TTimeEdit : public TkplTimeEdit
{
    Q_OBJECT
public:
    using TkplTimeEdit::TkplTimeEdit;
};

// Shows the month calendar below `control` and returns the day clicked, or `defaultDate`
// unchanged when the user closes it without one.
double CalPopGetDate(QWidget* control, double defaultDate);

class TkplDateEdit : public TkplCustomDateTimeEdit
{
    Q_OBJECT
public:
    explicit TkplDateEdit(QWidget* parent = nullptr);

    double Date() const { return FModel.Date(); }
    void SetDate(double value) { FModel.SetDate(value); }
    void SetDateNoChangeEvent(double value) { FModel.SetDateNoChangeEvent(value); }
    TkplDateEditModel& Model() { return FModel; }

    void ProcessButtonClick() override;

    // The picker the button opens; tests replace it. Gets the edit and the current date.
    std::function<double(QWidget*, double)> PickDate;

signals:
    void DateChanged(); // not by SetDateNoChangeEvent

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TkplDateEditModel FModel;
};

} // namespace kpl
