/*
 * Runs a small modeless, stay-on-top tool dialog that moves the loaded season's reference date
 * with a date picker, step buttons and an "Auto update" box. ChangeRefDate is the one path that
 * writes the season's date, and it emits RefDateChanged. With Auto checked, each picker
 * DateChanged goes straight to ChangeRefDate; without it, OK applies the picker date. EditRefDate
 * records FSaveRefDate before showing, so Cancel, Escape and the close button restore it. The
 * constructor reads the position and the Auto box from the INI section, and the destructor writes
 * them back and clears the global pointer.
 */
#include "shell/dialogs/RefDateDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/MiscUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/FBDatePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlv {

// The shared instance. The destructor clears it only while it still points at the dialog being
// destroyed.
TRefDateDialog* RefDateDialog = nullptr;

namespace {

// The INI section read by the constructor and written by the destructor.
constexpr const char* Section = "RefDateDialog";

// The persisted state: the window's top-left corner and the Auto update box.
struct TRefDateSettings
{
    int Left = 0;
    int Top = 0;
    bool AutoRefDate = false;
};

// The function-local static table is built on the first call and then reused by both Load and
// Save. Defaults are 100, 100 and unchecked.
const kpl::TIniSettings<TRefDateSettings>& RefDateSettings()
{
    using S = TRefDateSettings;
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("Top", &S::Top, 100)
                                  .Int("Left", &S::Left, 100)
                                  .Bool("AutoRefDate", &S::AutoRefDate, false);
    return table;
}

// The tag is kept as the dynamic property "tag". For the four day buttons it holds the day count
// read back when they are connected. First, Last and Auto carry 0 and never read it.
QToolButton* MakeStepButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                            const char* hint, int tag)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setIcon(QApplication::style()->standardIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(26, 24);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setProperty("tag", tag);
    return b;
}

} // namespace

TRefDateDialog::TRefDateDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("RefDateDialog");
    setWindowTitle("Reference Date");
    // A Qt::Tool window kept above the others. setModal(false) lets the main window stay usable
    // while the dialog is open.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout();
    main->addLayout(top);

    PickerPanel = new QWidget(this);
    PickerPanel->setObjectName("PickerPanel");
    PickerPanel->setFixedSize(200, 202);
    top->addWidget(PickerPanel);
    FFbDatePicker = new TFBDatePickerFrame(PickerPanel);
    FFbDatePicker->FormsOnCreateEvent(this, PickerPanel);
    // Picker changes reach the season only through PickerDateChanged, which ignores them unless
    // Auto is checked.
    connect(FFbDatePicker, &TFBDatePickerFrame::DateChanged, this,
            [this](double d) { PickerDateChanged(d); });
    // A double-click on the calendar acts exactly like OK.
    connect(FFbDatePicker, &TFBDatePickerFrame::CalendarDoubleClicked, this, [this] { OKClick(); });

    auto* buttons = new QVBoxLayout();
    buttons->setSpacing(2);
    top->addLayout(buttons);
    FirstGameButton = MakeStepButton(this, "FirstGameButton", QStyle::SP_MediaSkipBackward,
                                     "Go to date of the first game", 0);
    BackWeekButton =
        MakeStepButton(this, "BackWeekButton", QStyle::SP_MediaSeekBackward, "Back 1 week", -7);
    BackDayButton = MakeStepButton(this, "BackDayButton", QStyle::SP_ArrowLeft, "Back 1 day", -1);
    ForwardDayButton =
        MakeStepButton(this, "ForwardDayButton", QStyle::SP_ArrowRight, "Forward 1 day", 1);
    ForwardWeekButton =
        MakeStepButton(this, "ForwardWeekButton", QStyle::SP_MediaSeekForward, "Forward 1 week", 7);
    LastGameButton = MakeStepButton(this, "LastGameButton", QStyle::SP_MediaSkipForward,
                                    "Go to date of the last game", 0);
    AutoButton = MakeStepButton(this, "AutoButton", QStyle::SP_DialogApplyButton,
                                "Change Reference Date now", 0);
    for (QToolButton* b : {FirstGameButton, BackWeekButton, BackDayButton, ForwardDayButton,
                           ForwardWeekButton, LastGameButton, AutoButton})
        buttons->addWidget(b);
    buttons->addStretch();

    connect(FirstGameButton, &QToolButton::clicked, this, [this] {
        FFbDatePicker->SetPickerDate(HasSeason() ? FBS->GameList.FirstGameDate() : -1);
    });
    connect(LastGameButton, &QToolButton::clicked, this, [this] {
        FFbDatePicker->SetPickerDate(HasSeason() ? FBS->GameList.LastGameDate() : -1);
    });
    // The step comes from the tag. For example, BackWeekButton carries -7, so StepDays moves the
    // picker date seven days back.
    for (QToolButton* b : {BackWeekButton, BackDayButton, ForwardDayButton, ForwardWeekButton}) {
        const int days = b->property("tag").toInt();
        connect(b, &QToolButton::clicked, this, [this, days] { StepDays(days); });
    }
    // Applies the picker date at once, whatever the Auto box says.
    connect(AutoButton, &QToolButton::clicked, this,
            [this] { ChangeRefDate(FFbDatePicker->GetPickerDate()); });

    auto* bottom = new QHBoxLayout();
    main->addLayout(bottom);
    cAuto = new QCheckBox("Auto update", this);
    cAuto->setObjectName("cAuto");
    cAuto->setFont(kpl::ProgramFont("Arial Narrow"));
    bottom->addWidget(cAuto);
    bottom->addStretch();
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelClick(); });
    // Checking the box applies the current picker date immediately. Unchecking it changes nothing.
    connect(cAuto, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            ChangeRefDate(FFbDatePicker->GetPickerDate());
    });

    const TRefDateSettings s = RefDateSettings().Load(*kpl::GetAppIniFile(), Section);
    // Only the position is restored; width and height are passed as 0.
    kpl::RestoreWindowPlace(this, {s.Left, s.Top, 0, 0}, false);
    kpl::SetCheckBoxNoEvent(cAuto, s.AutoRefDate);
    kpl::AdjustFormOnCreate(this, true);
    OKBtn->setFocus();
}

TRefDateDialog::~TRefDateDialog()
{
    // The position and the Auto state are saved when the dialog is destroyed, not when it is
    // hidden.
    const kpl::TPlacement place = kpl::WindowPlace(this);
    RefDateSettings().Save({place.Left, place.Top, cAuto->isChecked()}, *kpl::GetAppIniFile(),
                           Section);
    if (RefDateDialog == this)
        RefDateDialog = nullptr;
}

void TRefDateDialog::EditRefDate()
{
    // An already visible dialog is only brought forward. FSaveRefDate keeps the date from when it
    // was opened, so Cancel still returns there.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    FSaveRefDate = RefDate();
    // The calendar is set without an event, so an active Auto update does not re-apply the same
    // date.
    FFbDatePicker->SetCalendarDateNoEvent(FSaveRefDate);
    kpl::AdjustFormOnCreate(this, true);
    GU->ShowForm(this);
    OKBtn->setFocus();
}

void TRefDateDialog::ChangeRefDate(double aDate)
{
    // With no season, or an exactly equal date, nothing happens: no sound and no signal. For this
    // reason, Cancel after no change is silent.
    if (!HasSeason() || aDate == FBS->RefDate())
        return;
    MU.PlaySound("ButtonClick");
    FBS->SetRefDate(aDate);
    emit RefDateChanged();
}

void TRefDateDialog::RefDateMoved()
{
    if (!HasSeason())
        return;
    // Set without an event so the picker does not feed the date back through PickerDateChanged.
    FFbDatePicker->SetCalendarDateNoEvent(FBS->RefDate());
    emit RefDateChanged();
}

void TRefDateDialog::StepDays(int days)
{
    FFbDatePicker->SetPickerDate(FFbDatePicker->GetPickerDate() + days);
}

void TRefDateDialog::PickerDateChanged(double aDate)
{
    if (cAuto->isChecked())
        ChangeRefDate(aDate);
}

void TRefDateDialog::OKClick()
{
    // With Auto checked, each change was already applied, so OK only hides the dialog.
    if (!cAuto->isChecked())
        ChangeRefDate(FFbDatePicker->GetPickerDate());
    hide();
}

void TRefDateDialog::CancelClick()
{
    ChangeRefDate(FSaveRefDate);
    hide();
}

void TRefDateDialog::reject()
{
    // Escape and the close button come here, so they undo the change like Cancel.
    CancelClick();
}

} // namespace zlv
