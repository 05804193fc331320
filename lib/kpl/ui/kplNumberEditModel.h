#pragma once
// The logic of the number edit, free of any widget: value, limits, rounding, the text shown
// and the change event. The widget forwards focus, keys and edits to it and shows Text().

#include "kpl/core/kplHeldSlot.h"

#include <string>

namespace kpl {

inline constexpr const char* TKPLNUMBEREDIT_UNDEFINEDSTRING = "?";

class TkplNumberEditModel
{
public:
    TkplNumberEditModel();

    // Fired once per changed value (Enter or leaving the edit), or always when forced.
    THeldSlot<void()> OnChangeValue;
    // Called whenever the model rewrites the text the edit shows.
    THeldSlot<void(const std::string&)> OnTextChanged;

    double Number() const { return FNumber; }
    void SetNumber(double value);
    // Sets the value and fires OnChangeValue whatever the old value was.
    void ChangeValue(double value);
    // Sets the value without OnChangeValue and without the edit's own start value changing.
    void SetNumberNoEvent(double value) { SetNumber(value); }
    long long AsInteger() const;
    long long AsTrunc() const { return AsInteger(); }

    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value);
    bool UseMaxValue() const { return FUseMaxValue; }
    void SetUseMaxValue(bool value);
    bool UseMinValue() const { return FUseMinValue; }
    void SetUseMinValue(bool value);
    int Digits() const { return FDigits; }
    void SetDigits(int value);
    bool Undefined() const { return FUndefined; }
    void SetUndefined(bool value);
    const std::string& UndefinedText() const { return FUndefinedText; }
    void SetUndefinedText(const std::string& value) { FUndefinedText = value; }
    bool UseComma() const { return FUseComma; }
    void SetUseComma(bool value);
    const std::string& AppendText() const { return FAppendText; }
    void SetAppendText(const std::string& value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }

    const std::string& Text() const { return FText; }
    bool Focused() const { return FFocused; }

    // True for the characters the user may type: digits, "-", "." (and Backspace, handled by
    // the widget). Never when read-only.
    bool AcceptsChar(char ch) const;
    // Keeps only the characters that may be typed, so a paste is taken as if typed.
    std::string FilterTyped(const std::string& text) const;

    // Widget notifications.
    void FocusIn();
    // The user changed the text (typing, deleting, pasting).
    void TextEdited(const std::string& text);
    // Enter pressed; shift forces the event.
    void EnterPressed(bool shift);
    void FocusOut();

    // Rounds to the current number of decimals the way the display shows it.
    double AdjustToDigits(double value) const;
    // The text shown without focus (thousands separators, unit) or with focus.
    std::string DisplayText(bool focused) const;

private:
    void SetValue(double value);
    void DisplayValue();
    void DoChangeValue(bool forceEvent);
    void SetText(const std::string& text);

    double FNumber = 0;
    double FMaxValue = 100;
    double FMinValue = 0;
    bool FUndefined = false;
    bool FUseComma = false;
    bool FUseMaxValue = false;
    bool FUseMinValue = false;
    int FDigits = 0;
    double FValueAtStart = 0;
    bool FHadValueAtStart = true;
    std::string FAppendText;
    std::string FUndefinedText = TKPLNUMBEREDIT_UNDEFINEDSTRING;
    std::string FText = "0";
    bool FFocused = false;
    bool FReadOnly = false;
    bool FEditedSinceFocus = false;
};

} // namespace kpl
