#pragma once
// Day numbers: days since 30 December 1899 as a double, the time of day as the fraction,
// -1 for "none". Civil-date conversion through <chrono>.

#include <cmath>
#include <string>

namespace kpl {

using TDateTime = double;

inline constexpr double NoDate = -1.0;
inline constexpr double OneHour = 1.0 / 24.0;
inline constexpr double OneMinute = 1.0 / 1440.0;
inline constexpr double OneSecond = 1.0 / 86400.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// The day number of a civil date (year 1..9999); throws std::invalid_argument when invalid.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
// The fraction of a time of day; throws std::invalid_argument when out of range.
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec = 0);

TDateTime DateOf(TDateTime dt); // the whole day
// std::floor(dt): the start of dt's day, counted before 1899 too; inline, without the math
// library's call for any day number a date can hold.
inline TDateTime FloorDay(TDateTime dt)
{
    if (!(std::fabs(dt) < 1e15))
        return std::floor(dt);
    const auto whole = static_cast<double>(static_cast<long long>(dt));
    return whole > dt ? whole - 1 : whole;
}
TDateTime TimeOf(TDateTime dt); // the fraction
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
int HourOf(TDateTime dt);
int MinuteOf(TDateTime dt);
// ISO weekday: Monday 1 .. Sunday 7.
int DayOfTheWeek(TDateTime dt);
// Sunday 1 .. Saturday 7.
int DayOfWeek(TDateTime dt);
// The same day `months` months later (earlier when negative), cut to the month's last day;
// the time is kept.
TDateTime IncMonth(TDateTime dt, int months = 1);
TDateTime IncDay(TDateTime dt, int days = 1);
// Whole days between two dates (absolute, truncated).
int DaysBetween(TDateTime a, TDateTime b);
bool SameDate(TDateTime a, TDateTime b);

// True for a day number of a date from 1 Jan 1 to 31 Dec 9999.
bool IsValidDayNumber(TDateTime dt);

// Now and today through the clock hook.
TDateTime Now();
TDateTime Today();

// English names.
const std::string& LongMonthName(int month);    // 1..12: "January"
const std::string& ShortMonthName(int month);   // "Jan"
const std::string& LongDayName(int dayOfWeek);  // 1 = Sunday .. 7 = Saturday: "Sunday"
const std::string& ShortDayName(int dayOfWeek); // "Sun"

// Formats with the patterns of the program: d dd ddd dddd ddddd (short date "m/d/yyyy")
// dddddd (long date "dddd, mmmm d, yyyy"), m mm mmm mmmm (minutes right after h/hh), yy yyyy,
// h hh n nn s ss z zzz, t (short time "h:nn AM/PM"), tt (long time "h:nn:ss AM/PM"),
// c (short date and long time), AM/PM am/pm A/P a/p ampm, "/" and ":" as themselves, quoted
// text '...' or "..." literally. An invalid day number (-1) gives "".
std::string FormatDateTime(const std::string& pattern, TDateTime dt);
// "m/d/yyyy".
std::string DateToStr(TDateTime dt);

// Parses "m/d/yyyy" (also "yyyy-mm-dd"); false when it is no valid date.
bool TryStrToDate(const std::string& text, TDateTime& result);

} // namespace kpl
