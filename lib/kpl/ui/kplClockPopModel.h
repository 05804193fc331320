#pragma once
// The logic of the clock-face time picker, free of any widget: the chosen hour and minute,
// AM/PM and its guessing from a target range, the dial geometry, clicks and typed keys.

#include <array>
#include <string>

namespace kpl {

enum THourMin
{
    hmHour,
    hmMinute
};

struct TClockPoint
{
    int x = 0;
    int y = 0;
};

// The numbers at the 12 dial positions (0 at the top, then clockwise) and their angles in
// degrees counter-clockwise from 3 o'clock.
inline constexpr std::array<std::array<int, 12>, 2> hmNum = {
    {{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}}};
inline constexpr std::array<int, 12> Rad = {90,  60,  30,  360, 330, 300,
                                            270, 240, 210, 180, 150, 120};
// "pm" for false, "am" for true.
inline const char* CaptionTxt(bool isAM)
{
    return isAM ? "am" : "pm";
}

enum class TClockKeyResult
{
    None,
    Redraw
};

class TkplClockPopModel
{
public:
    TkplClockPopModel();

    // Sets the target range and the start time (a time of day, or negative for 12:00).
    void Start(int rangeHour, int rangeMin, double defaultTime);

    // The chosen time of day as a day fraction.
    double GetAdjustedTime() const;

    // Dial geometry for a paint box of W x H pixels.
    void InitializeNumPoints(int w, int h);
    TClockPoint ClockCenter() const { return FClockCenter; }
    int Radius(THourMin ring) const { return FOffset[ring]; }
    TClockPoint Mousespot(THourMin ring, int k) const { return FMousespot[ring][k]; }

    // A click on the dial at (x, y), any button.
    void MouseDown(int x, int y);
    // The hour (tag 0) or minute (tag 1) button.
    void ModeButton(int tag);
    // The AM/PM button: flips and ends the guessing.
    void ToggleAMPM();
    // A typed character (not Enter or Escape); Redraw when it changed anything.
    TClockKeyResult KeyChar(char ch);

    std::string HourCaption() const { return std::to_string(cHour); }
    std::string MinCaption() const;
    std::string AMPMCaption() const { return CaptionTxt(isAM); }

    // The hour hand's angle in degrees (counter-clockwise from 3 o'clock).
    double HourHandAngle() const;

    int Hour() const { return cHour; }
    int Minute() const { return cMin; }
    bool IsAM() const { return isAM; }
    bool Guessing() const { return GuessingAMPM; }
    THourMin Mode() const { return HourMin; }
    const std::string& Typed() const { return Fkb; }
    double TargetRange() const { return TargetTimeRange; }

private:
    void SwitchMode() { HourMin = HourMin == hmHour ? hmMinute : hmHour; }
    void MinuteDigit(char ch);
    void GuessAMPM();

    std::string Fkb;
    bool FAutoMinToHour = false;
    int cHour = 12;
    int cMin = 0;
    bool isAM = false;
    bool GuessingAMPM = true;
    double TargetTimeRange = 0;
    THourMin HourMin = hmHour;
    TClockPoint FClockCenter;
    std::array<int, 2> FOffset = {0, 0};
    std::array<std::array<TClockPoint, 12>, 2> FMousespot{};
};

} // namespace kpl
