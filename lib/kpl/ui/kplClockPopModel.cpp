/*
 * Keeps the state of a clock-face time picker: a 12-hour hour, a minute, an AM/PM flag and which
 * dial ring is active. Start resets everything from a target range and a start time, MouseDown and
 * KeyChar then edit the state, and GetAdjustedTime turns it back into a 24-hour day fraction.
 * MouseDown hit-tests against spots computed by InitializeNumPoints, so that must run for the
 * current paint-box size first. After each dial click, GuessAMPM may flip AM/PM so the time falls
 * in the 12 hours from the target range, until ToggleAMPM stops the guessing.
 */
#include "kpl/ui/kplClockPopModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kpl {

TkplClockPopModel::TkplClockPopModel()
{
    // Gives the dial spots a default 125 x 125 geometry, so clicks can be resolved before any
    // widget sets the real size.
    InitializeNumPoints(125, 125);
}

void TkplClockPopModel::Start(int rangeHour, int rangeMin, double defaultTime)
{
    // An hour outside 0..23 is clamped, but a minute outside 0..59 becomes 0.
    if (rangeHour >= 24)
        rangeHour = 23;
    if (rangeHour < 0)
        rangeHour = 0;
    if (rangeMin >= 60 || rangeMin < 0)
        rangeMin = 0;
    TargetTimeRange = EncodeTime(rangeHour, rangeMin, 0, 0);
    HourMin = hmHour;
    GuessingAMPM = true;
    FAutoMinToHour = false;
    Fkb.clear();

    // A negative default means noon; otherwise TimeOf keeps only the time-of-day part.
    double start = defaultTime < 0 ? EncodeTime(12, 0, 0, 0) : TimeOf(defaultTime);
    int h, m, s, ms;
    DecodeTime(start, h, m, s, ms);
    // Converts to 12-hour form: hour 0 becomes 12 AM, and 13 becomes 1 PM.
    isAM = h < 12;
    if (h >= 12)
        h -= 12;
    if (h == 0)
        h = 12;
    // Rounds to the nearest dial minute. For example, 11:58 gives 60, which wraps to 12:00 with
    // AM/PM flipped; 12:58 wraps to 1:00 with AM/PM kept.
    m = static_cast<int>(Round(m / 5.0)) * 5;
    if (m == 60) {
        m = 0;
        ++h;
        if (h == 12)
            isAM = !isAM;
        else if (h == 13)
            h = 1;
    }
    cHour = h;
    cMin = m;
}

// Converts back to 24-hour form: 12 AM is 0, 7 PM is 19, and 12 PM stays 12.
double TkplClockPopModel::GetAdjustedTime() const
{
    int h = cHour;
    if (isAM && h == 12)
        h = 0;
    else if (!isAM && h != 12)
        h += 12;
    return EncodeTime(h, cMin, 0, 0);
}

void TkplClockPopModel::InitializeNumPoints(int w, int h)
{
    FClockCenter = {w / 2, h / 2};
    // With 125 px the center is (62, 62), the hour ring has radius 50 and the inner minute ring
    // has radius 31.
    FOffset[hmHour] = FClockCenter.x - w / 10;
    FOffset[hmMinute] = FClockCenter.x - w / 4;
    for (int ring = 0; ring < 2; ++ring) {
        for (int k = 0; k < 12; ++k) {
            double a = Rad[k] * std::numbers::pi / 180.0;
            double r = FOffset[ring];
            // Y is subtracted because screen y grows downward while the Rad angles run
            // counter-clockwise. For example, k 0 (90 degrees) on the hour ring lands at (62, 12).
            FMousespot[ring][k] = {static_cast<int>(Round(std::cos(a) * r + FClockCenter.x)),
                                   static_cast<int>(Round(FClockCenter.y - std::sin(a) * r))};
        }
    }
}

void TkplClockPopModel::GuessAMPM()
{
    if (!GuessingAMPM)
        return;
    double t = GetAdjustedTime();
    // Just under half a day, so the window is [target, target + 12h) and exactly one of the AM and
    // PM readings falls in it. With target 7:00, a click on 3 AM (0.125) is outside, so it flips
    // to 3 PM.
    const double span = 0.499999999;
    // The range may run past midnight: a time early next morning counts as t + 1.
    bool inRange = (t >= TargetTimeRange && t < TargetTimeRange + span) ||
                   (t + 1 >= TargetTimeRange && t + 1 < TargetTimeRange + span);
    if (!inRange)
        isAM = !isAM;
}

void TkplClockPopModel::MouseDown(int x, int y)
{
    // Picks the nearest spot by Manhattan distance; on a tie the lower k wins. A click anywhere
    // selects some number.
    int best = 0;
    int bestDist = -1;
    for (int k = 0; k < 12; ++k) {
        TClockPoint p = FMousespot[HourMin][k];
        int dist = std::abs(p.x - x) + std::abs(p.y - y);
        if (bestDist < 0 || dist < bestDist) {
            best = k;
            bestDist = dist;
        }
    }
    if (HourMin == hmHour)
        cHour = hmNum[0][best];
    else
        cMin = hmNum[1][best];
    GuessAMPM();
    // Picking an hour moves to the minutes, and picking a minute moves back to the hours.
    SwitchMode();
    // A click drops any half-typed digits.
    Fkb.clear();
}

void TkplClockPopModel::ModeButton(int tag)
{
    Fkb.clear();
    THourMin wanted = tag == 0 ? hmHour : hmMinute;
    if (wanted != HourMin)
        HourMin = wanted;
}

void TkplClockPopModel::ToggleAMPM()
{
    isAM = !isAM;
    GuessingAMPM = false;
}

void TkplClockPopModel::MinuteDigit(char ch)
{
    Fkb += ch;
    // A lone 1..5 is taken as the tens and waits for a second digit: "3" shows 30, then "7" gives
    // 37. A 6..9 digit, a leading "0" plus digit, or two digits complete the minute and return to
    // hour mode.
    int n = std::atoi(Fkb.c_str());
    if (n < 0 || n > 59)
        n = 0;
    cMin = n;
    if (n > 9) {
        HourMin = hmHour;
        Fkb.clear();
    } else if (n >= 1) {
        if (Fkb[0] == '0') {
            HourMin = hmHour;
            Fkb.clear();
        } else if (n <= 5) {
            cMin = n * 10; // tens: the next digit completes it
        } else {
            HourMin = hmHour;
            Fkb.clear();
        }
    }
}

TClockKeyResult TkplClockPopModel::KeyChar(char ch)
{
    switch (ch) {
    case 'A':
    case 'a':
        isAM = true;
        Fkb.clear();
        return TClockKeyResult::Redraw;
    case 'P':
    case 'p':
        isAM = false;
        Fkb.clear();
        return TClockKeyResult::Redraw;
    case '+':
        // Unlike 'a' and 'p', '+' goes through ToggleAMPM and so also ends the guessing.
        ToggleAMPM();
        Fkb.clear();
        return TClockKeyResult::Redraw;
    case '.':
    case ':':
        // Right after an hour digit has moved to the minutes on its own, the separator is taken as
        // already consumed. So "7:" ends in minute mode rather than switching back.
        if (!FAutoMinToHour)
            SwitchMode();
        FAutoMinToHour = false;
        Fkb.clear();
        return TClockKeyResult::Redraw;
    default:
        break;
    }
    if (ch < '0' || ch > '9')
        return TClockKeyResult::None;
    if (HourMin == hmHour) {
        // After a "1", the digits 3..9 cannot extend the hour, so the hour stays 1 and the digit
        // starts the minute: "15" gives 1:50, waiting for more.
        if (Fkb == "1" && ch > '2') {
            HourMin = hmMinute;
            Fkb.clear();
            MinuteDigit(ch);
            return TClockKeyResult::Redraw;
        }
        if (Fkb.size() >= 2)
            Fkb.clear();
        Fkb += ch;
        int n = std::atoi(Fkb.c_str());
        // "0" counts as 1 and keeps hour mode with "0" typed, so "05" gives 5; "12" gives 12.
        if (n < 1)
            n = 1;
        if (n > 12)
            n = 12;
        cHour = n;
        // Only a lone 1 can still grow into 10..12, so every other hour completes at once.
        if (n != 1) {
            HourMin = hmMinute;
            Fkb.clear();
            FAutoMinToHour = true;
        }
        return TClockKeyResult::Redraw;
    }
    if (Fkb.size() >= 2)
        Fkb.clear();
    MinuteDigit(ch);
    return TClockKeyResult::Redraw;
}

std::string TkplClockPopModel::MinCaption() const
{
    return (cMin < 10 ? "0" : "") + std::to_string(cMin);
}

double TkplClockPopModel::HourHandAngle() const
{
    // The hand moves clockwise from the hour mark by 30 degrees per hour's worth of minutes. For
    // example, 3:30 gives 360 - 15 = 345, and hour 12 maps to index 0.
    return Rad[cHour % 12] - cMin / 60.0 * 30.0;
}

} // namespace kpl
