/*
 * Holds the values behind the time and date edits, each a day number or day fraction with -1 for
 * none, plus the text to show. SetText fires OnTextChanged only on a real change, and the Set
 * methods fire the change event only when the stored value differs. For the date, each key goes
 * into a TCalKbBuffer that fills month, then day, then year; the model shows the buffer's Display
 * while typing, and Commit turns the buffer into a date or restores the stored date's text.
 */
#include "kpl/ui/kplDateTimeEditModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kpl {

TkplTimeEditModel::TkplTimeEditModel()
{
    // FTime starts at -1, so the text starts as "None".
    FText = TimeText(FTime);
}

std::string TkplTimeEditModel::TimeText(double value)
{
    if (value == -1 || value < 0)
        return "None";
    return FormatDateTime("h:nnam/pm", value);
}

void TkplTimeEditModel::SetText(const std::string& text)
{
    // This guard is what keeps OnTextChanged from firing on unchanged text.
    if (text == FText)
        return;
    FText = text;
    OnTextChanged(FText);
}

void TkplTimeEditModel::SetTime(double value)
{
    double old = FTime;
    SetTimeNoChangeEvent(value);
    // Compared after storing, with exact double equality.
    if (FTime != old)
        OnTimeChange();
}

void TkplTimeEditModel::SetTimeNoChangeEvent(double value)
{
    FTime = value;
    SetText(TimeText(value));
}

void TkplTimeEditModel::SetRangeHour(int value)
{
    FRangeHour = std::clamp(value, 0, 23);
}

void TkplTimeEditModel::SetRangeMin(int value)
{
    FRangeMin = std::clamp(value, 0, 59);
}

void TkplTimeEditModel::Exit(const std::string& text)
{
    std::string t = Trim(text);
    // Any unreadable text leaves FTime as it was; no event fires and FText is not updated.
    if (t.empty() || SameText(t, "NONE")) {
        FTime = -1;
        return;
    }
    double parsed;
    if (TryStrToTime(t, parsed))
        FTime = parsed;
}

bool TkplTimeEditModel::TryStrToTime(const std::string& text, double& result)
{
    std::string s = LowerCase(Trim(text));
    int ampm = 0; // 1 am, 2 pm
    auto endsWith = [&s](const char* suffix) {
        std::string x = suffix;
        return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
    };
    // A full "am"/"pm" or a bare "a"/"p" suffix is accepted, with spaces before it trimmed.
    if (endsWith("am") || endsWith("pm")) {
        ampm = endsWith("am") ? 1 : 2;
        s = Trim(s.substr(0, s.size() - 2));
    } else if (endsWith("a") || endsWith("p")) {
        ampm = endsWith("a") ? 1 : 2;
        s = Trim(s.substr(0, s.size() - 1));
    }
    int parts[3] = {0, 0, 0};
    int count = 0;
    size_t i = 0;
    // Reads one to three fields of one or two digits joined by ':'. "7" is 7:00; "7:", "" and
    // "123" fail; "7:30:15:00" fails at the check below.
    while (count < 3) {
        size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        if (i == start || i - start > 2)
            return false;
        parts[count++] = std::stoi(s.substr(start, i - start));
        if (i == s.size())
            break;
        if (s[i] != ':')
            return false;
        ++i;
    }
    if (i != s.size())
        return false;
    int h = parts[0], m = parts[1], sec = parts[2];
    // With a suffix the hour must be 1..12: 12am is 0 and 1pm is 13. Without one, the hour is read
    // as 24-hour.
    if (ampm != 0) {
        if (h < 1 || h > 12)
            return false;
        if (ampm == 1 && h == 12)
            h = 0;
        else if (ampm == 2 && h != 12)
            h += 12;
    }
    return TryEncodeTime(h, m, sec, 0, result);
}

std::string TCalKbBuffer::Display() const
{
    switch (FMode) {
    case TCalKbMode::kbMonth:
        return FText;
    case TCalKbMode::kbDay:
        return FMonth + "/" + FText;
    case TCalKbMode::kbYear:
        break;
    }
    // Earlier parts are joined by '/': month "11", day "15" and typing "20" show "11/15/20".
    return FMonth + "/" + FDay + "/" + FText;
}

void TCalKbBuffer::Complete()
{
    if (FMode == TCalKbMode::kbMonth) {
        FMonth = FText;
        FMode = TCalKbMode::kbDay;
    } else if (FMode == TCalKbMode::kbDay) {
        FDay = FText;
        FMode = TCalKbMode::kbYear;
    }
    FText.clear();
}

bool TCalKbBuffer::Digit(char digit)
{
    if (digit < '0' || digit > '9')
        return false;
    // Digits past the fourth year digit are ignored but still report the year complete.
    if (FMode == TCalKbMode::kbYear && FText.size() >= 4)
        return true;
    FText += digit;
    const int value = std::stoi(FText);
    switch (FMode) {
    case TCalKbMode::kbMonth:
        // "0" and "1" wait for a second digit (01..12); "2".."9" complete the month at once.
        if (FText.size() == 2 || value > 1)
            Complete();
        return false;
    case TCalKbMode::kbDay:
        // "0".."3" wait for a second digit; "4".."9" complete the day at once.
        if (FText.size() == 2 || value > 3)
            Complete();
        return false;
    case TCalKbMode::kbYear:
        break;
    }
    return FText.size() == 4;
}

void TCalKbBuffer::Separator()
{
    // A separator with no digits typed does nothing, so "//" cannot skip a part.
    if (FMode != TCalKbMode::kbYear && !FText.empty())
        Complete();
}

void TCalKbBuffer::Backspace()
{
    if (!FText.empty()) {
        FText.pop_back();
        return;
    }
    // With the current part empty, steps back into the previous one and removes its last digit:
    // "11/" becomes "1".
    if (FMode == TCalKbMode::kbYear) {
        FMode = TCalKbMode::kbDay;
        FText = FDay;
        FDay.clear();
    } else if (FMode == TCalKbMode::kbDay) {
        FMode = TCalKbMode::kbMonth;
        FText = FMonth;
        FMonth.clear();
    }
    if (!FText.empty())
        FText.pop_back();
}

void TCalKbBuffer::Clear()
{
    FMode = TCalKbMode::kbMonth;
    FText.clear();
    FMonth.clear();
    FDay.clear();
}

bool TCalKbBuffer::Result(int defaultYear, double& date) const
{
    std::string month = FMonth, day = FDay, year;
    // The part being typed counts as day or year, so Enter works after "11/15". Only a month typed
    // gives false.
    if (FMode == TCalKbMode::kbDay)
        day = FText;
    else if (FMode == TCalKbMode::kbYear)
        year = FText;
    if (month.empty() || day.empty())
        return false;
    int y = defaultYear;
    if (!year.empty()) {
        y = std::stoi(year);
        // One or two digits mean 2000 plus the value ("12" is 2012, "5" is 2005); three digits are
        // rejected; four are used as typed.
        if (year.size() <= 2)
            y += 2000;
        else if (year.size() == 3)
            return false;
    }
    return TryEncodeDate(y, std::stoi(month), std::stoi(day), date);
}

TkplDateEditModel::TkplDateEditModel()
{
    FText = DateText(FDate);
}

std::string TkplDateEditModel::DateText(double value)
{
    if (value < 0)
        return "None";
    return FormatDateTime("m/d/yyyy", value);
}

void TkplDateEditModel::SetText(const std::string& text)
{
    if (text == FText)
        return;
    FText = text;
    OnTextChanged(FText);
}

void TkplDateEditModel::SetDate(double value)
{
    const double old = FDate;
    SetDateNoChangeEvent(value);
    if (FDate != old)
        OnDateChange();
}

void TkplDateEditModel::SetDateNoChangeEvent(double value)
{
    FBuffer.Clear();
    // Also drops pending digits. The time part is cut off, so dates are whole days, and any
    // negative becomes -1.
    FDate = value < 0 ? -1 : std::floor(value);
    SetText(DateText(FDate));
}

void TkplDateEditModel::KeyDigit(char digit)
{
    // The fourth year digit commits at once.
    if (FBuffer.Digit(digit))
        Commit();
    else
        SetText(FBuffer.Display());
}

void TkplDateEditModel::KeySeparator()
{
    if (FBuffer.Empty())
        return;
    FBuffer.Separator();
    SetText(FBuffer.Display());
}

void TkplDateEditModel::KeyBackspace()
{
    if (FBuffer.Empty())
        return;
    FBuffer.Backspace();
    // Once nothing is left typed, the stored date is shown again.
    SetText(FBuffer.Empty() ? DateText(FDate) : FBuffer.Display());
}

void TkplDateEditModel::KeyEscape()
{
    FBuffer.Clear();
    SetText(DateText(FDate));
}

void TkplDateEditModel::KeyEnter()
{
    if (FBuffer.Empty())
        return;
    Commit();
}

void TkplDateEditModel::Commit()
{
    int year = 0, month = 0, day = 0;
    // A missing year comes from the stored date, or from today when there is none.
    DecodeDate(FDate >= 0 ? FDate : Now(), year, month, day);
    double typed = -1;
    const bool ok = FBuffer.Result(year, typed);
    FBuffer.Clear();
    // Invalid input reverts the text to the stored date and fires no change.
    if (ok)
        SetDate(typed);
    else
        SetText(DateText(FDate));
}

} // namespace kpl
