#pragma once
// The reference-date dialog: a small modeless stay-on-top tool window that moves the season's
// reference date with the season calendar and step buttons, live ("Auto update") or on OK;
// Cancel takes the change back. Made once at start-up and reused.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QToolButton;
class QWidget;

namespace zlv {

class TFBDatePickerFrame;

class TRefDateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TRefDateDialog(QWidget* parent = nullptr);
    // Writes its section "RefDateDialog" (Top, Left, AutoRefDate) without erasing it.
    ~TRefDateDialog() override;

    // Brings a visible dialog to the front; otherwise remembers the reference date, shows it
    // in the calendar without an event and shows the dialog.
    void EditRefDate();
    // A new date (exact comparison) plays "ButtonClick", goes into the season (clamped) and
    // is told by RefDateChanged.
    void ChangeRefDate(double aDate);
    // The season's reference date was moved elsewhere (a game added after it): the calendar
    // follows and RefDateChanged tells it.
    void RefDateMoved();

    double SaveRefDate() const { return FSaveRefDate; }

    void OKClick();
    void CancelClick();

signals:
    // The season's reference date changed.
    void RefDateChanged();

protected:
    void reject() override;

private:
    TFBDatePickerFrame* FFbDatePicker = nullptr;
    QWidget* PickerPanel = nullptr;
    QToolButton* FirstGameButton = nullptr;
    QToolButton* BackWeekButton = nullptr;
    QToolButton* BackDayButton = nullptr;
    QToolButton* ForwardDayButton = nullptr;
    QToolButton* ForwardWeekButton = nullptr;
    QToolButton* LastGameButton = nullptr;
    QToolButton* AutoButton = nullptr;
    QCheckBox* cAuto = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void StepDays(int days);
    void PickerDateChanged(double aDate);

    double FSaveRefDate = 0;
};

extern TRefDateDialog* RefDateDialog;

} // namespace zlv
