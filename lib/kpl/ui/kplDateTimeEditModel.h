#pragma once
// The logic of the time and date edits, free of any widget: the value held (-1 for none), its
// text and the change event; for the time edit the target range of the clock picker and reading
// a typed time, for the date edit the keyboard buffer that takes month, day and year digits.

#include "kpl/core/kplHeldSlot.h"

#include <string>

namespace kpl {

class TkplTimeEditModel
{
public:
    TkplTimeEditModel();

    THeldSlot<void()> OnTimeChange;                    // the time changed
    THeldSlot<void(const std::string&)> OnTextChanged; // the text to show changed

    double Time() const { return FTime; }
    void SetTime(double value);
    void SetTimeNoChangeEvent(double value);
    const std::string& Text() const { return FText; }

    int RangeHour() const { return FRangeHour; }
    void SetRangeHour(int value);
    int RangeMin() const { return FRangeMin; }
    void SetRangeMin(int value);

    // The user left the edit with this text: blank or "none" clears the time, a readable time
    // is taken, anything else keeps the old one. Fires nothing and leaves the text as typed.
    void Exit(const std::string& text);

    // '7:30pm' style, or "None" for -1.
    static std::string TimeText(double value);
    // Reads "7:30pm", "7:30 PM", "7pm", "19:30", "7:30:15 am"; false when it is no time.
    static bool TryStrToTime(const std::string& text, double& result);

private:
    void SetText(const std::string& text);

    int FRangeMin = 0;
    int FRangeHour = 7;
    double FTime = -1;
    std::string FText;
};

// Which part of a date the typed digits go to.
enum class TCalKbMode
{
    kbMonth,
    kbDay,
    kbYear
};

// The digits typed into a date edit, month first, then day, then year. A month is complete
// after two digits or one above 1, a day after two digits or one above 3, a year after four
// digits; '/', '-' or '.' end the month or the day early.
class TCalKbBuffer
{
public:
    TCalKbMode Mode() const { return FMode; }
    // The digits of the part being typed.
    const std::string& Text() const { return FText; }
    bool Empty() const { return FMode == TCalKbMode::kbMonth && FText.empty(); }
    // What was typed so far, as the edit shows it ("11/15/20").
    std::string Display() const;

    // Takes a digit; true when the year is complete.
    bool Digit(char digit);
    // Ends the month or the day being typed (nothing when no digit was typed for it).
    void Separator();
    // Takes back the last digit, or goes back into the previous part.
    void Backspace();
    void Clear();

    // The date typed: month and day are needed; a missing year is `defaultYear`, a two-digit
    // year is in 2000 to 2099. False when that is no valid date.
    bool Result(int defaultYear, double& date) const;

private:
    void Complete();

    TCalKbMode FMode = TCalKbMode::kbMonth;
    std::string FText;
    std::string FMonth;
    std::string FDay;
};

class TkplDateEditModel
{
public:
    TkplDateEditModel();

    THeldSlot<void()> OnDateChange;                    // the date changed
    THeldSlot<void(const std::string&)> OnTextChanged; // the text to show changed

    double Date() const { return FDate; }
    void SetDate(double value);
    void SetDateNoChangeEvent(double value);
    const std::string& Text() const { return FText; }
    const TCalKbBuffer& Buffer() const { return FBuffer; }

    // Keys: a digit, a separator ('/', '-', '.'), Backspace, Escape and Enter. The date changes
    // when the year's fourth digit is typed or on Enter; Escape drops what was typed.
    void KeyDigit(char digit);
    void KeySeparator();
    void KeyBackspace();
    void KeyEscape();
    void KeyEnter();
    // Leaving the edit takes what was typed, as Enter does.
    void Exit() { KeyEnter(); }

    // "m/d/yyyy", or "None" for -1.
    static std::string DateText(double value);

private:
    void SetText(const std::string& text);
    void Commit();

    double FDate = -1;
    std::string FText;
    TCalKbBuffer FBuffer;
};

} // namespace kpl
