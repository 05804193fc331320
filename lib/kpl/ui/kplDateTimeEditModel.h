#pragma once
// The logic of the time edit, free of any widget: the time held (-1 for none), its text and
// the change event, the target range of the clock picker, and reading a typed time.

#include <functional>
#include <string>

namespace kpl {

class TkplTimeEditModel
{
public:
    TkplTimeEditModel();

    std::function<void()> OnTimeChange;                    // the time changed
    std::function<void(const std::string&)> OnTextChanged; // the text to show changed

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

} // namespace kpl
