/*
 * Keeps a double value, its limits, its decimals and its display options, and rewrites the shown
 * text through OnTextChanged when one of them changes. Setters round through AdjustToDigits,
 * SetValue clamps, and DisplayValue formats for the current focus state. The focus, edit, Enter
 * and focus-out notifications track whether the user erased or changed the value since focus came
 * in. DoChangeValue compares the value with the one recorded at focus-in or at the last event, so
 * OnChangeValue fires once per real change unless forced.
 */
#include "kpl/ui/kplNumberEditModel.h"

#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kpl {

namespace {

std::string decimalsPattern(const char* integerPart, int digits)
{
    std::string pattern = integerPart;
    if (digits > 0)
        pattern += "." + std::string(static_cast<size_t>(digits), '0');
    return pattern;
}

std::string trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

} // namespace

TkplNumberEditModel::TkplNumberEditModel() = default;

// Formats with FDigits decimals and parses the result back, so the stored value equals what the
// display shows: with 2 digits, 3.14159 becomes 3.14. If the parse fails, the unrounded value is
// kept. A non-finite value becomes 0.
double TkplNumberEditModel::AdjustToDigits(double value) const
{
    if (!std::isfinite(value))
        return 0;
    std::string s = FormatFloat(decimalsPattern("0", FDigits), value);
    return StrToFloatDef(s, value);
}

std::string TkplNumberEditModel::DisplayText(bool focused) const
{
    if (FUndefined)
        return FUndefinedText;
    if (focused)
        return FormatFloat(decimalsPattern("0", FDigits), FNumber);
    // "#,##0" adds thousands separators when enabled. The unit follows after a space, and trimming
    // drops that space when the unit is empty.
    std::string s = FormatFloat(decimalsPattern(FUseComma ? "#,##0" : "0", FDigits), FNumber);
    return trimmed(s + " " + FAppendText);
}

void TkplNumberEditModel::SetText(const std::string& text)
{
    if (text == FText)
        return;
    FText = text;
    OnTextChanged(FText);
}

void TkplNumberEditModel::SetValue(double value)
{
    FNumber = AdjustToDigits(value);
    // The minimum is checked first, so with both limits on, a value below the minimum ends at the
    // minimum. Any value set this way clears the undefined state.
    if (FUseMinValue && !(FNumber >= FMinValue))
        FNumber = FMinValue;
    else if (FUseMaxValue && FNumber > FMaxValue)
        FNumber = FMaxValue;
    FUndefined = false;
}

void TkplNumberEditModel::DisplayValue()
{
    SetText(DisplayText(FFocused));
}

void TkplNumberEditModel::SetNumber(double value)
{
    SetValue(value);
    DisplayValue();
}

void TkplNumberEditModel::ChangeValue(double value)
{
    SetNumber(value);
    DoChangeValue(true);
}

long long TkplNumberEditModel::AsInteger() const
{
    double t = std::trunc(FNumber);
    // Values beyond about ±9.2e18 saturate instead of overflowing the cast. trunc cuts toward
    // zero, so -2.7 gives -2.
    if (t >= 9.2e18 || t <= -9.2e18)
        return t > 0 ? std::numeric_limits<long long>::max()
                     : std::numeric_limits<long long>::min();
    return static_cast<long long>(t);
}

void TkplNumberEditModel::SetMaxValue(double value)
{
    value = AdjustToDigits(value);
    // A new maximum is ignored unless it stays strictly above the minimum. The value is pulled
    // down to it even when UseMaxValue is off.
    if (value == FMaxValue || !(value > FMinValue))
        return;
    FMaxValue = value;
    if (FNumber > FMaxValue)
        SetNumber(FMaxValue);
}

void TkplNumberEditModel::SetMinValue(double value)
{
    value = AdjustToDigits(value);
    // Mirrors SetMaxValue: the minimum must stay strictly below the maximum, and a lower value is
    // raised to it whether or not UseMinValue is on.
    if (value == FMinValue || !(value < FMaxValue))
        return;
    FMinValue = value;
    if (FNumber < FMinValue)
        SetNumber(FMinValue);
}

void TkplNumberEditModel::SetUseMaxValue(bool value)
{
    if (value == FUseMaxValue)
        return;
    FUseMaxValue = value;
    // Setting the current value again applies or lifts the clamp and refreshes the text.
    SetNumber(FNumber);
}

void TkplNumberEditModel::SetUseMinValue(bool value)
{
    if (value == FUseMinValue)
        return;
    FUseMinValue = value;
    SetNumber(FNumber);
}

void TkplNumberEditModel::SetDigits(int value)
{
    // Limited to 0..15 decimals. The value and both limits are re-rounded so they stay on the new
    // grid.
    value = std::clamp(value, 0, 15);
    if (value == FDigits)
        return;
    FDigits = value;
    FNumber = AdjustToDigits(FNumber);
    FMinValue = AdjustToDigits(FMinValue);
    FMaxValue = AdjustToDigits(FMaxValue);
    DisplayValue();
}

void TkplNumberEditModel::SetUndefined(bool value)
{
    if (value == FUndefined)
        return;
    FUndefined = value;
    DisplayValue();
}

void TkplNumberEditModel::SetUseComma(bool value)
{
    if (value == FUseComma)
        return;
    FUseComma = value;
    DisplayValue();
}

void TkplNumberEditModel::SetAppendText(const std::string& value)
{
    std::string t = trimmed(value);
    if (t == FAppendText)
        return;
    FAppendText = t;
    DisplayValue();
}

bool TkplNumberEditModel::AcceptsChar(char ch) const
{
    if (FReadOnly)
        return false;
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.';
}

std::string TkplNumberEditModel::FilterTyped(const std::string& text) const
{
    std::string out;
    for (char ch : text)
        if (AcceptsChar(ch))
            out += ch;
    return out;
}

void TkplNumberEditModel::FocusIn()
{
    FFocused = true;
    FEditedSinceFocus = false;
    FHadValueAtStart = !FUndefined;
    FValueAtStart = FNumber;
    if (FReadOnly)
        return;
    // An undefined or zero value shows as an empty box on entry, so typing starts fresh. A
    // read-only edit keeps its text.
    if (FUndefined || FNumber == 0)
        SetText("");
    else
        DisplayValue();
}

void TkplNumberEditModel::TextEdited(const std::string& text)
{
    // The text is stored even when read-only, so Text() matches the widget.
    FText = text;
    if (FReadOnly)
        return;
    FEditedSinceFocus = true;
    std::string t = trimmed(text);
    // A blank box or a lone "-" leaves the value as it was while typing. Unparsable text keeps the
    // old value through the default.
    if (t.empty() || t == "-")
        return;
    SetValue(StrToFloatDef(t, FNumber));
}

void TkplNumberEditModel::EnterPressed(bool shift)
{
    if (FReadOnly)
        return;
    // If the box was undefined at entry and is still undefined, there is no change to report.
    if (FEditedSinceFocus && trimmed(FText).empty())
        FUndefined = true; // the user erased the number: no value
    if (FUndefined && !FHadValueAtStart)
        return;
    DoChangeValue(shift);
}

void TkplNumberEditModel::FocusOut()
{
    FFocused = false;
    // When an empty box is left, an erasure makes the value undefined. An untouched blank (a zero
    // shown empty at focus-in) becomes 0 again.
    if (!FReadOnly && trimmed(FText).empty()) {
        if (FEditedSinceFocus)
            FUndefined = true; // erased and left: no value, not 0
        else if (!FUndefined)
            SetValue(0);
    }
    DisplayValue();
    if (!FReadOnly)
        DoChangeValue(false);
}

void TkplNumberEditModel::DoChangeValue(bool forceEvent)
{
    // A value that is now undefined counts as changed only if one existed at the start. Otherwise
    // the value counts as changed if there was none at the start or if it differs: start 5, now 5
    // gives no event unless forced. The start value is recorded again only when the event actually
    // fires.
    bool changed = FUndefined ? FHadValueAtStart : (!FHadValueAtStart || FNumber != FValueAtStart);
    if (OnChangeValue.IsSet() && (changed || forceEvent)) {
        FHadValueAtStart = !FUndefined;
        FValueAtStart = FNumber;
        OnChangeValue();
    }
}

} // namespace kpl
