/*
 * Implements dates as day numbers: days since 30 Dec 1899, held as a double whose fraction is the
 * time of day, on top of the std::chrono civil calendar. The encode functions check the fields,
 * then convert them. The decode functions go through Split, which separates the whole day from the
 * milliseconds and takes the fraction as positive also before the epoch. FormatDateTime decodes
 * once into a TFormatState, and FormatInto walks the pattern, expanding the shortcuts c, t, tt,
 * ddddd and dddddd by recursive calls. TryStrToDate reads three numbers as m/d/y, or as y-m-d when
 * separated by '-'.
 */
#include "kpl/core/kplDate.h"

#include "kpl/core/kplFormat.h"
#include "kpl/core/kplHooks.h"

#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace kpl {

namespace {

using namespace std::chrono;

// Day number 0. For example, 1 Jan 1900 is day 2.
constexpr sys_days Epoch = sys_days{year{1899} / December / 30};
// These bounds are the day numbers of the supported years 1 to 9999.
constexpr double MinDay = -693593.0; // 1 Jan 0001
constexpr double MaxDay = 2958465.0; // 31 Dec 9999

// Whole day and milliseconds of the day, the fraction taken as a positive time also for days
// before the epoch.
void Split(TDateTime dt, long long& dayNumber, long long& msOfDay)
{
    const double whole = std::trunc(dt);
    // For example, -1.25 gives whole = -1 and ms = 21600000, which is day -1 at 06:00. When
    // rounding reaches a full day (0.9999999999 rounds to 86400000), the day moves one step away
    // from zero, so ms stays below 86400000.
    long long ms = std::llround(std::fabs(dt - whole) * 86400000.0);
    long long dn = static_cast<long long>(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        dn += (dt < 0 ? -1 : 1);
    }
    dayNumber = dn;
    msOfDay = ms;
}

year_month_day CivilOf(long long dayNumber)
{
    // Negative day numbers work as well: 0 gives 1899-12-30 and -1 gives 1899-12-29.
    return year_month_day{Epoch + days{dayNumber}};
}

const std::array<std::string, 12> LongMonths = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
const std::array<std::string, 12> ShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> LongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> ShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Made on first use and never destroyed: an end through exit() still saves after the static
// destructors ran.
const std::string& Empty()
{
    static const std::string& empty = *new std::string;
    return empty;
}

} // namespace

bool IsLeapYear(int y)
{
    return year{y}.is_leap();
}

int DaysInMonth(int y, int m)
{
    if (m < 1 || m > 12)
        return 0;
    // For example, year 2000 and month 2 give 29. A month outside 1 to 12 gives 0, which
    // IsValidDate also rejects.
    return static_cast<int>(unsigned((year{y} / month{unsigned(m)} / last).day()));
}

bool IsValidDate(int y, int m, int d)
{
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    return d <= DaysInMonth(y, m);
}

bool TryEncodeDate(int y, int m, int d, TDateTime& result)
{
    if (!IsValidDate(y, m, d))
        return false;
    const sys_days sd{year{y} / month{unsigned(m)} / day{unsigned(d)}};
    // The result is a whole number, so the date has no time part.
    result = static_cast<double>((sd - Epoch).count());
    return true;
}

TDateTime EncodeDate(int y, int m, int d)
{
    TDateTime r = 0;
    if (!TryEncodeDate(y, m, d, r))
        throw std::invalid_argument("Invalid argument to date encode");
    return r;
}

void DecodeDate(TDateTime dt, int& y, int& m, int& d)
{
    // NaN, infinity, and values more than a day outside the range set all three fields to zero,
    // and IncMonth tests for that zero year.
    if (!std::isfinite(dt) || dt < MinDay - 1 || dt > MaxDay + 1) {
        y = m = d = 0;
        return;
    }
    long long dn = 0, ms = 0;
    Split(dt, dn, ms);
    const auto ymd = CivilOf(dn);
    y = int(ymd.year());
    m = int(unsigned(ymd.month()));
    d = int(unsigned(ymd.day()));
}

bool TryEncodeTime(int h, int n, int s, int ms, TDateTime& result)
{
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return false;
    // For example, 12:00:00.000 gives 0.5.
    result = (h * 3600000.0 + n * 60000.0 + s * 1000.0 + ms) / 86400000.0;
    return true;
}

TDateTime EncodeTime(int h, int n, int s, int ms)
{
    TDateTime r = 0;
    if (!TryEncodeTime(h, n, s, ms, r))
        throw std::invalid_argument("Invalid argument to time encode");
    return r;
}

void DecodeTime(TDateTime dt, int& h, int& n, int& s, int& ms)
{
    if (!std::isfinite(dt)) {
        h = n = s = ms = 0;
        return;
    }
    long long dn = 0, t = 0;
    // Split measures the time on the magnitude of the fraction, so -1.25 decodes to 06:00. The
    // hour needs no modulo because t stays below 86400000.
    Split(dt, dn, t);
    h = int(t / 3600000);
    n = int(t / 60000 % 60);
    s = int(t / 1000 % 60);
    ms = int(t % 1000);
}

TDateTime EncodeDateTime(int y, int m, int d, int h, int n, int s, int ms)
{
    return EncodeDate(y, m, d) + EncodeTime(h, n, s, ms);
}

TDateTime DateOf(TDateTime dt)
{
    return std::trunc(dt);
}

TDateTime TimeOf(TDateTime dt)
{
    // The absolute value keeps the same convention as Split, so -1.25 gives 0.25.
    return std::fabs(dt - std::trunc(dt));
}

int YearOf(TDateTime dt)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return y;
}

int MonthOf(TDateTime dt)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return m;
}

int DayOf(TDateTime dt)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return d;
}

int HourOf(TDateTime dt)
{
    int h, n, s, ms;
    DecodeTime(dt, h, n, s, ms);
    return h;
}

int MinuteOf(TDateTime dt)
{
    int h, n, s, ms;
    DecodeTime(dt, h, n, s, ms);
    return n;
}

int DayOfTheWeek(TDateTime dt)
{
    // Day 0 (30 Dec 1899) was a Saturday (ISO 6).
    long long dn = static_cast<long long>(std::trunc(dt));
    // The double modulo keeps negative days in the range 0 to 6. For example, dn = 0 gives 5 and
    // so returns 6 (Saturday), and dn = -1 gives 4 and so returns 5 (Friday).
    long long r = ((dn + 5) % 7 + 7) % 7; // 0 = Monday
    return int(r) + 1;
}

int DayOfWeek(TDateTime dt)
{
    // This maps ISO numbering (Monday = 1, Sunday = 7) to Sunday = 1 through Saturday = 7, the
    // order of the day-name tables. For example, Sunday 7 gives 1 and Monday 1 gives 2.
    return DayOfTheWeek(dt) % 7 + 1;
}

TDateTime IncMonth(TDateTime dt, int months)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    if (y == 0)
        return dt;
    // The count is in months from year 0. For example, 31 Jan 2012 plus 1 gives 24145, which is
    // 2012 and month 2, and the day is clamped to 29. Any total below 12 gives ny < 1 and throws.
    long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
    int ny = static_cast<int>(total / 12);
    int nm = static_cast<int>(total % 12) + 1;
    if (ny < 1 || ny > 9999)
        throw std::invalid_argument("Invalid argument to date encode");
    int nd = std::min(d, DaysInMonth(ny, nm));
    const double time = TimeOf(dt);
    const double date = EncodeDate(ny, nm, nd);
    // The time is added back with the sign of the date, so a day before the epoch keeps its
    // fraction in the same convention as Split.
    return date >= 0 ? date + time : date - time;
}

TDateTime IncDay(TDateTime dt, int n)
{
    return dt + n;
}

int DaysBetween(TDateTime a, TDateTime b)
{
    // Only whole days are counted, and the order of the arguments does not matter. The 1e-9 lets a
    // difference of 0.9999999999 count as one day.
    return static_cast<int>(std::trunc(std::fabs(a - b) + 1e-9));
}

bool SameDate(TDateTime a, TDateTime b)
{
    // The days are compared by truncated day number, so the time of day is ignored.
    return std::trunc(a) == std::trunc(b);
}

bool IsValidDayNumber(TDateTime dt)
{
    // The upper bound is open, so any time on 31 Dec 9999 is still valid.
    return std::isfinite(dt) && dt >= MinDay && dt < MaxDay + 1;
}

TDateTime Now()
{
    // The current time comes from the platform hooks, not from the system clock directly.
    return Hooks().Now();
}

TDateTime Today()
{
    return DateOf(Now());
}

const std::string& LongMonthName(int m)
{
    return (m >= 1 && m <= 12) ? LongMonths[m - 1] : Empty();
}

const std::string& ShortMonthName(int m)
{
    return (m >= 1 && m <= 12) ? ShortMonths[m - 1] : Empty();
}

const std::string& LongDayName(int d)
{
    return (d >= 1 && d <= 7) ? LongDays[d - 1] : Empty();
}

const std::string& ShortDayName(int d)
{
    return (d >= 1 && d <= 7) ? ShortDays[d - 1] : Empty();
}

namespace {

// Compares ASCII letters without regard to case, and returns false when s ends before what does.
bool StartsWithNoCase(const std::string& s, std::size_t pos, const char* what)
{
    for (std::size_t k = 0; what[k]; ++k) {
        if (pos + k >= s.size())
            return false;
        char a = s[pos + k], b = what[k];
        if (a >= 'a' && a <= 'z')
            a = char(a - 32);
        if (b >= 'a' && b <= 'z')
            b = char(b - 32);
        if (a != b)
            return false;
    }
    return true;
}

std::string Pad(long long v, int width)
{
    // For example, Pad(7, 2) gives "07". A number longer than width is never cut.
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < width)
        s.insert(s.begin(), '0');
    return s;
}

struct TFormatState
{
    TDateTime dt;
    int y, m, d, h, n, s, ms;
    // lastWasHour makes an m or mm right after an hour mean minutes. The default case, z, t and c
    // leave it unchanged, so in "h:mm" the ':' does not break the link.
    bool lastWasHour = false;
};

bool HasAmPm(const std::string& p, std::size_t from)
{
    // An AM/PM marker later in the pattern switches hours to 12-hour form (quoted text aside).
    char quote = 0;
    for (std::size_t i = from; i < p.size(); ++i) {
        if (InPatternQuote(p[i], quote))
            continue;
        if (StartsWithNoCase(p, i, "AM/PM") || StartsWithNoCase(p, i, "A/P") ||
            StartsWithNoCase(p, i, "AMPM"))
            return true;
    }
    return false;
}

void FormatInto(std::string& out, const std::string& p, TFormatState& st, int depth);

void FormatInto(std::string& out, const std::string& p, TFormatState& st, int depth)
{
    // Expansion deeper than two nested shortcuts writes nothing.
    if (depth > 2)
        return;
    // This is computed for each call on its own pattern, so an expansion such as "h:nn:ss AM/PM"
    // uses the 12-hour form whatever the outer pattern holds.
    const bool twelve = HasAmPm(p, 0);
    std::size_t i = 0;
    auto run = [&](char c) {
        std::size_t k = 0;
        // c ^ 0x20 flips the case of an ASCII letter, so "DdD" counts as a run of 3.
        while (i + k < p.size() && (p[i + k] == c || p[i + k] == char(c ^ 0x20)))
            ++k;
        return k;
    };
    while (i < p.size()) {
        const char c = p[i];
        const char u = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        // Quoted text is copied without its quotes, and an unclosed quote runs to the end of the
        // pattern.
        if (c == '\'' || c == '"') {
            std::size_t close = p.find(c, i + 1);
            if (close == std::string::npos)
                close = p.size();
            out.append(p, i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // AM/PM and A/P follow the case of their first letter, AMPM is always upper case, and an A
        // that begins no marker is copied as it is.
        if (u == 'A') {
            const bool pm = st.h >= 12;
            if (StartsWithNoCase(p, i, "AM/PM")) {
                const bool lower = p[i] == 'a';
                out += pm ? (lower ? "pm" : "PM") : (lower ? "am" : "AM");
                i += 5;
                continue;
            }
            if (StartsWithNoCase(p, i, "A/P")) {
                const bool lower = p[i] == 'a';
                out += pm ? (lower ? "p" : "P") : (lower ? "a" : "A");
                i += 3;
                continue;
            }
            if (StartsWithNoCase(p, i, "AMPM")) {
                out += pm ? "PM" : "AM";
                i += 4;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        switch (u) {
        case 'D': {
            std::size_t k = run('d');
            // A run of 6 or more expands the long date and consumes exactly 6 letters, so any
            // further d's start a new run. A run of 5 expands the short date.
            if (k >= 6) {
                FormatInto(out, "dddd, mmmm d, yyyy", st, depth + 1);
                k = 6;
            } else if (k == 5) {
                FormatInto(out, "m/d/yyyy", st, depth + 1);
            } else if (k == 4) {
                out += LongDayName(DayOfWeek(st.dt));
            } else if (k == 3) {
                out += ShortDayName(DayOfWeek(st.dt));
            } else {
                out += Pad(st.d, int(k));
            }
            i += k;
            st.lastWasHour = false;
            break;
        }
        case 'M': {
            std::size_t k = run('m');
            if (st.lastWasHour && k <= 2) {
                out += Pad(st.n, int(k));
            } else if (k >= 4) {
                out += LongMonthName(st.m);
                // Four or more m's give the long month name but consume only 4, so "mmmmm" adds a
                // month number after the name.
                k = std::min<std::size_t>(k, 4);
            } else if (k == 3) {
                out += ShortMonthName(st.m);
            } else {
                out += Pad(st.m, int(k));
            }
            i += k;
            st.lastWasHour = false;
            break;
        }
        case 'Y': {
            std::size_t k = run('y');
            // y or yy give two digits (2012 gives "12"), and any longer run gives four.
            if (k <= 2)
                out += Pad(st.y % 100, 2);
            else
                out += Pad(st.y, 4);
            i += k;
            st.lastWasHour = false;
            break;
        }
        case 'H': {
            // At most two digits are padded, but the whole run of h's is consumed. In 12-hour
            // form, 0 becomes 12 and 13 becomes 1.
            std::size_t k = std::min<std::size_t>(run('h'), 2);
            int hour = st.h;
            if (twelve) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += Pad(hour, int(k));
            i += run('h');
            st.lastWasHour = true;
            break;
        }
        case 'N': {
            std::size_t k = run('n');
            out += Pad(st.n, int(std::min<std::size_t>(k, 2)));
            i += k;
            st.lastWasHour = false;
            break;
        }
        case 'S': {
            std::size_t k = run('s');
            out += Pad(st.s, int(std::min<std::size_t>(k, 2)));
            i += k;
            st.lastWasHour = false;
            break;
        }
        case 'Z': {
            std::size_t k = run('z');
            // A run of three or more z's pads the milliseconds to 3 digits, and a shorter run
            // writes them unpadded.
            out += Pad(st.ms, k >= 3 ? 3 : 1);
            i += k;
            break;
        }
        case 'T': {
            std::size_t k = run('t');
            // t gives the short time and tt the long time, both in 12-hour form.
            FormatInto(out, k >= 2 ? "h:nn:ss AM/PM" : "h:nn AM/PM", st, depth + 1);
            i += k;
            break;
        }
        case 'C': {
            FormatInto(out, "m/d/yyyy", st, depth + 1);
            // The time is appended only when the hour, minute or second is nonzero, so
            // milliseconds alone do not show a time.
            if (st.h || st.n || st.s) {
                out += ' ';
                FormatInto(out, "h:nn:ss AM/PM", st, depth + 1);
            }
            ++i;
            break;
        }
        default:
            out += c;
            ++i;
            break;
        }
    }
}

} // namespace

std::string FormatDateTime(const std::string& pattern, TDateTime dt)
{
    // An out-of-range value or the NoDate marker formats as an empty string.
    if (!IsValidDayNumber(dt) || dt == NoDate)
        return {};
    TFormatState st{};
    st.dt = dt;
    DecodeDate(dt, st.y, st.m, st.d);
    DecodeTime(dt, st.h, st.n, st.s, st.ms);
    std::string out;
    // An empty pattern means "c".
    FormatInto(out, pattern.empty() ? std::string("c") : pattern, st, 0);
    return out;
}

std::string DateToStr(TDateTime dt)
{
    return FormatDateTime("m/d/yyyy", dt);
}

bool TryStrToDate(const std::string& text, TDateTime& result)
{
    // Each number is capped at 99999, both separators must be the same, and spaces are allowed
    // only before the first digit or after the third number. For example, "2/29/2012" reads as 29
    // Feb 2012, and so does "2012-02-29".
    int parts[3] = {0, 0, 0};
    int count = 0;
    char sep = 0;
    bool inNumber = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (!inNumber) {
                if (count == 3)
                    return false;
                ++count;
                inNumber = true;
            }
            parts[count - 1] = parts[count - 1] * 10 + (c - '0');
            if (parts[count - 1] > 99999)
                return false;
        } else if ((c == '/' || c == '-') && inNumber && count < 3 && (!sep || sep == c)) {
            sep = c;
            inNumber = false;
        } else if (c == ' ' && (count == 0 || (count == 3 && inNumber))) {
            continue;
        } else {
            return false;
        }
    }
    // Fewer than three numbers, or a separator at the end, is rejected.
    if (count != 3 || !inNumber)
        return false;
    if (sep == '-')
        return TryEncodeDate(parts[0], parts[1], parts[2], result);
    return TryEncodeDate(parts[2], parts[0], parts[1], result);
}

} // namespace kpl
