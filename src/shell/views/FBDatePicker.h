#pragma once
// The one date picker for dates inside a season: a month calendar that cannot leave the
// season's date range, six month buttons (August to January) that jump to the first Saturday
// of that month, and a pop-up menu with "Today". Each accepted date goes to the host.

#include "kpl/ui/kplCalModel.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QMenu;
class QToolButton;

namespace kpl {
class TkplCalPanel;
}

namespace zlv {

// The first Saturday on or after the 1st of `month` in the season of `seasonYear` (January
// lies in the following year).
double FirstSaturdayOfSeasonMonth(int seasonYear, int month);

class TFBDatePickerFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TFBDatePickerFrame(QWidget* parent = nullptr);

    // Called once by the host: the frame goes into aParent at 0,0; the calendar's pop-up menu
    // becomes the frame's own and the click on the month caption is switched off.
    void FormsOnCreateEvent(QWidget* sender, QWidget* aParent);

    double GetPickerDate() const;
    // Sets the date with events when it differs from the calendar's.
    void SetPickerDate(double value);
    double PickerDate() const { return GetPickerDate(); }
    // Shows the date without any event and without the bounds check.
    void SetCalendarDateNoEvent(double aDate);
    void FocusOnCalendar();
    // A picker of game days also keeps within the days a game of the season can be played,
    // whatever NoDateBounds says.
    void SetForGameDays(bool value) { FForGameDays = value; }
    // Marks a day (colour, style, priority, bracket).
    void AddHighlightDate(double date, std::uint32_t color, kpl::TCalFontStyles style, int priority,
                          int bracket);
    void ClearHighlightDates();
    // Repaints the calendar with its marks.
    void RepaintCalendar();

    // Clicks the month button with month number `month` (tests and keys).
    void ClickMonth(int month);
    // Updates "Today"'s state as opening the pop-up menu does.
    void PreparePopupMenu();

signals:
    // The calendar's date changed (by the user, a month button or code), after the bounds
    // check.
    void DateChanged(double date);
    // A click on a day.
    void DayClicked();
    // A double-click on a day (the reference-date dialog clicks OK on it).
    void CalendarDoubleClicked();

private:
    // The month buttons "SpeedButton1".."SpeedButton6" (tags 8, 9, 10, 11, 12, 1), the
    // calendar, the pop-up menu.
    std::array<QToolButton*, 6> MonthButtons{};
    kpl::TkplCalPanel* cDate = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* miToday = nullptr;

    void CalendarChanged();
    double Checked(double date) const;
    bool FForGameDays = false;
};

} // namespace zlv
