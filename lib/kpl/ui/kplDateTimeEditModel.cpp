#include "kpl/ui/kplDateTimeEditModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"

#include <algorithm>
#include <cctype>

namespace kpl {

TkplTimeEditModel::TkplTimeEditModel()
{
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
    if (text == FText)
        return;
    FText = text;
    if (OnTextChanged)
        OnTextChanged(FText);
}

void TkplTimeEditModel::SetTime(double value)
{
    double old = FTime;
    SetTimeNoChangeEvent(value);
    if (FTime != old && OnTimeChange)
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

} // namespace kpl
