/*
 * Wraps a calendar panel, six month buttons and a one-item pop-up menu into a fixed-size frame
 * that keeps its date inside the current season. Every date change, whether from a click, a month
 * button, "Today" or SetCalendarDate, reaches CalendarChanged. CalendarChanged clamps the date
 * through Checked, quietly corrects the calendar, and only then emits DateChanged to the host.
 * Without a season (HasSeason false), Checked leaves dates as they are, month buttons do nothing
 * and "Today" stays disabled. FormsOnCreateEvent must run after construction, because that is
 * where the pop-up menu is attached to the calendar.
 */
#include "shell/views/FBDatePicker.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Season.h"

#include <QMenu>
#include <QToolButton>

namespace zlv {

// January belongs to the following calendar year. With Monday 1 to Sunday 7, the offset is (6 -
// dow + 7) % 7: a Tuesday 1st (2) gives 4, so the 5th; a Saturday gives 0; a Sunday (7) gives 6,
// so the 7th.
double FirstSaturdayOfSeasonMonth(int seasonYear, int month)
{
    const int year = month == 1 ? seasonYear + 1 : seasonYear;
    const double first = kpl::EncodeDate(year, month, 1);
    const int dow = kpl::DayOfTheWeek(first); // Monday 1 .. Sunday 7; Saturday 6
    return first + ((6 - dow + 7) % 7);
}

TFBDatePickerFrame::TFBDatePickerFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName("FBDatePickerFrame");
    // Child geometries are hard-coded to this size: the calendar spans 8..177 vertically and the
    // buttons 179..198, inside the 202-pixel height.
    setFixedSize(200, 202);
    setFocusPolicy(Qt::TabFocus);
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(kpl::GetScaledFontSize(12));
    setFont(f);

    cDate = new kpl::TkplCalPanel(this);
    cDate->setObjectName("cDate");
    cDate->setGeometry(8, 8, 185, 169);
    QFont calFont = kpl::ProgramFont("Trebuchet MS");
    calFont.setPixelSize(kpl::GetScaledFontSize(12));
    calFont.setBold(true);
    cDate->SetCalFont(calFont);
    QFont capFont = kpl::ProgramFont("Trebuchet MS");
    capFont.setPixelSize(kpl::GetScaledFontSize(16));
    capFont.setBold(true);
    cDate->SetCaptionFont(capFont);
    cDate->SetCaptionDateFormat("mmmm yyyy");
    cDate->SetEmphasizeDay(true);
    cDate->SetShowOtherDates(false);
    cDate->SetNoButtons(false);
    cDate->kplCal()->SetBorderSingle(false);
    // DateChanged is routed through CalendarChanged so the host only sees checked dates; the two
    // click signals are forwarded unchanged as the frame's own signals.
    connect(cDate, &kpl::TkplCalPanel::DateChanged, this, [this] { CalendarChanged(); });
    connect(cDate, &kpl::TkplCalPanel::DoubleClicked, this,
            &TFBDatePickerFrame::CalendarDoubleClicked);
    connect(cDate, &kpl::TkplCalPanel::DayClicked, this, &TFBDatePickerFrame::DayClicked);

    // Parallel arrays indexed by button: caption, month number and x position. The January
    // button's tag 1 is what makes FirstSaturdayOfSeasonMonth move to the next year.
    static const char* const captions[6] = {"Aug", "Sep", "Oct", "Nov", "Dec", "Jan"};
    static const int tags[6] = {8, 9, 10, 11, 12, 1};
    static const int xs[6] = {8, 39, 70, 102, 133, 165};
    QFont btnFont = kpl::ProgramFont("Trebuchet MS");
    btnFont.setPixelSize(kpl::GetScaledFontSize(11));
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("SpeedButton%1").arg(i + 1));
        b->setText(captions[i]);
        b->setAutoRaise(true);
        b->setFont(btnFont);
        b->setGeometry(xs[i], 179, 28, 19);
        b->setProperty("tag", tags[i]);
        const int month = tags[i];
        // The month is captured by value, so each button keeps its own number after the loop ends.
        connect(b, &QToolButton::clicked, this, [this, month] { ClickMonth(month); });
        MonthButtons[static_cast<std::size_t>(i)] = b;
    }

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    miToday = PopupMenu->addAction("Today");
    miToday->setObjectName("miToday");
    // Goes through SetCalendarDate, not the no-event path, so today's date is still clamped by
    // CalendarChanged before the host sees it.
    connect(miToday, &QAction::triggered, this, [this] { cDate->SetCalendarDate(kpl::Today()); });
    // The enabled state is recomputed on every opening, so it follows the current date and season.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { PreparePopupMenu(); });
}

// With a null aParent the frame stays where it is; the menu and caption-click setup still run.
void TFBDatePickerFrame::FormsOnCreateEvent(QWidget* /*sender*/, QWidget* aParent)
{
    if (aParent) {
        setParent(aParent);
        move(0, 0);
        show();
    }
    cDate->kplCal()->SetPopupMenu(PopupMenu);
    cDate->RemoveLabelClick();
}

double TFBDatePickerFrame::GetPickerDate() const
{
    return cDate->CalendarDate();
}

void TFBDatePickerFrame::SetPickerDate(double value)
{
    // Clamps first and compares afterwards, so a value that clamps to the shown date fires no
    // DateChanged.
    value = Checked(value);
    if (value != cDate->CalendarDate())
        cDate->SetCalendarDate(value);
}

void TFBDatePickerFrame::SetCalendarDateNoEvent(double aDate)
{
    cDate->SetCalendarDateNoEvent(aDate);
}

void TFBDatePickerFrame::FocusOnCalendar()
{
    cDate->SetCalFocus();
}

void TFBDatePickerFrame::AddHighlightDate(double date, std::uint32_t color,
                                          kpl::TCalFontStyles style, int priority, int bracket)
{
    cDate->AddHighlightDate(date, color, style, priority, bracket);
}

void TFBDatePickerFrame::ClearHighlightDates()
{
    cDate->ClearHighlightDates();
}

void TFBDatePickerFrame::RepaintCalendar()
{
    cDate->update();
    cDate->kplCal()->update();
}

void TFBDatePickerFrame::ClickMonth(int month)
{
    // Month buttons are ignored until a season exists, since the season year is needed.
    if (!HasSeason())
        return;
    cDate->SetCalendarDate(FirstSaturdayOfSeasonMonth(FBS->FBYear, month));
}

void TFBDatePickerFrame::PreparePopupMenu()
{
    bool inSeason = false;
    if (HasSeason()) {
        // DateOf drops the time part, so "Today" is enabled for the whole of each day from
        // DateUpperBound to DateLowerBound inclusive.
        const double today = kpl::DateOf(kpl::Today());
        inSeason = today >= kpl::DateOf(FBS->DateUpperBound()) &&
                   today <= kpl::DateOf(FBS->DateLowerBound());
    }
    miToday->setEnabled(inSeason);
}

double TFBDatePickerFrame::Checked(double date) const
{
    if (!HasSeason())
        return date;
    const double checked = FBS->BoundsCheck(date);
    // The bounds check runs first; the game-day check is applied only to an already bounded date.
    return FForGameDays ? FBS->GameDayCheck(checked) : checked;
}

void TFBDatePickerFrame::CalendarChanged()
{
    const double date = cDate->CalendarDate();
    const double checked = Checked(date);
    // The correction uses the no-event setter so it does not re-enter this method; DateChanged is
    // emitted once, carrying the corrected date.
    if (checked != date)
        cDate->SetCalendarDateNoEvent(checked);
    emit DateChanged(cDate->CalendarDate());
}

} // namespace zlv
