/*
 * Tests TkplNumberEditModel without a widget: defaults, rounding to Digits, the limit setters, the
 * display text with and without focus, and the focus-in, type, focus-out sequence that decides
 * when OnChangeValue fires. Driver records every OnChangeValue call together with the number and
 * the undefined flag at that moment. Tests can then count events and check what the model held
 * when each one fired. A parameterised suite covers unit text and thousands separators.
 */
#include "kpl/ui/kplNumberEditModel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace kpl;

// ---- the model --------------------------------------------------------------------------

// Drives a model the way the widget does: focus in, type (each key an edit), focus out.
struct Driver
{
    TkplNumberEditModel m;
    std::vector<double> events;
    std::vector<bool> undefinedAtEvent;
    Driver()
    {
        // The handler reads the model at the moment of the event, so events and undefinedAtEvent
        // grow together and stay index-aligned.
        m.OnChangeValue.Set(
            [this] {
                events.push_back(m.Number());
                undefinedAtEvent.push_back(m.Undefined());
            },
            this);
    }
    // Starts from the model's current text and appends each accepted character, calling TextEdited
    // after every one as a keystroke would. Rejected characters are dropped before they reach the
    // text. For example, typing "1,5" into an empty field gives the edits "1" and then "15".
    void type(const std::string& s)
    {
        std::string t = m.Text();
        for (char ch : s)
            if (m.AcceptsChar(ch)) {
                t += ch;
                m.TextEdited(t);
            }
    }
    // An empty edit is how an erased field reaches the model.
    void erase() { m.TextEdited(""); }
};

TEST(NumberEditModel, DefaultsAndRounding)
{
    TkplNumberEditModel m;
    EXPECT_EQ(m.Text(), "0");
    EXPECT_EQ(m.MaxValue(), 100);
    EXPECT_EQ(m.MinValue(), 0);
    EXPECT_EQ(m.UndefinedText(), "?");
    // With one digit, 3.14159 becomes 3.1 in both the number and the text. A request for 20 digits
    // is held at 15. With zero digits, -7.9 gives -8 and -7.4 gives -7, so values round to nearest
    // rather than truncate.
    m.SetDigits(1);
    m.SetNumber(3.14159);
    EXPECT_EQ(m.Number(), 3.1);
    EXPECT_EQ(m.Text(), "3.1");
    m.SetDigits(20);
    EXPECT_EQ(m.Digits(), 15);
    m.SetDigits(0);
    m.SetNumber(-7.9);
    EXPECT_EQ(m.Number(), -8);
    m.SetNumber(-7.4);
    EXPECT_EQ(m.AsInteger(), -7);
}

TEST(NumberEditModel, LimitSetters)
{
    TkplNumberEditModel m;
    m.SetMinValue(10);
    m.SetMaxValue(5); // not above the lower limit: ignored
    EXPECT_EQ(m.MaxValue(), 100);
    m.SetMinValue(100); // not below the upper limit: ignored
    EXPECT_EQ(m.MinValue(), 10);
    EXPECT_EQ(m.Number(), 10); // the value followed the new lower limit
    m.SetNumber(80);
    m.SetMaxValue(50); // limits move the value even without UseMaxValue
    EXPECT_EQ(m.Number(), 50);
    m.SetNumber(500); // without UseMaxValue the value is free
    EXPECT_EQ(m.Number(), 500);
    m.SetUseMaxValue(true);
    EXPECT_EQ(m.Number(), 50);
}

struct DisplayCase
{
    double value;
    int digits;
    bool comma;
    const char* unit;
    const char* unfocused;
    const char* focused;
};

class NumberEditDisplay : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P(NumberEditDisplay, ShowsUnitAndSeparatorsOnlyWithoutFocus)
{
    // The unfocused text adds separators when comma is on, and the trimmed unit after one space.
    // The focused text is the bare number. For example, 1250 with " yds " shows "1,250 yds"
    // unfocused and "1250" focused.
    const auto& c = GetParam();
    TkplNumberEditModel m;
    m.SetUseComma(c.comma);
    m.SetDigits(c.digits);
    m.SetAppendText(c.unit);
    m.SetNumber(c.value);
    EXPECT_EQ(m.DisplayText(false), c.unfocused);
    EXPECT_EQ(m.DisplayText(true), c.focused);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberEditDisplay,
                         ::testing::Values(DisplayCase{1250, 0, true, " yds ", "1,250 yds", "1250"},
                                           DisplayCase{12, 0, false, "", "12", "12"},
                                           DisplayCase{1234567.25, 2, true, "", "1,234,567.25",
                                                       "1234567.25"},
                                           DisplayCase{0.5, 1, false, "%", "0.5 %", "0.5"}));

TEST(NumberEditModel, LimitsApplyOnExitWithOneEvent)
{
    Driver d;
    d.m.SetUseMaxValue(true);
    d.m.FocusIn();
    // With UseMaxValue on, Number already reads the clamped 100 while the field still holds "150".
    // FocusOut then rewrites the text and fires exactly one event.
    d.type("150");
    EXPECT_EQ(d.m.Text(), "150"); // the typed text stays while focused
    EXPECT_EQ(d.m.Number(), 100);
    d.m.FocusOut();
    EXPECT_EQ(d.m.Text(), "100");
    EXPECT_EQ(d.events, (std::vector<double>{100}));

    Driver n;
    n.m.SetUseMinValue(true);
    n.m.SetNumber(3);
    n.m.FocusIn();
    // The field is erased first so that "-5" replaces the 3 rather than being appended to it. The
    // lower limit then clamps the value to 0 on exit.
    n.erase();
    n.type("-5");
    n.m.FocusOut();
    EXPECT_EQ(n.m.Number(), 0);
    EXPECT_EQ(n.events, (std::vector<double>{0}));
}

TEST(NumberEditModel, ZeroFieldEmptiesOnEntryAndStaysZero)
{
    Driver d;
    // A zero value empties the field on entry. Leaving without typing brings back "0", keeps the
    // value defined and fires nothing.
    d.m.FocusIn();
    EXPECT_EQ(d.m.Text(), "");
    d.m.FocusOut();
    EXPECT_EQ(d.m.Text(), "0");
    EXPECT_FALSE(d.m.Undefined());
    EXPECT_TRUE(d.events.empty());
}

TEST(NumberEditModel, ErasingMeansNoValue)
{
    Driver d;
    d.m.SetNumber(21);
    d.m.FocusIn();
    EXPECT_EQ(d.m.Text(), "21");
    d.erase();
    d.m.FocusOut();
    // Erasing and leaving makes the value undefined and shows UndefinedText. The one event fires
    // with Undefined() already true.
    EXPECT_TRUE(d.m.Undefined());
    EXPECT_EQ(d.m.Text(), "?");
    ASSERT_EQ(d.events.size(), 1u);
    EXPECT_TRUE(d.undefinedAtEvent[0]);

    // Erased and confirmed with Enter: no value as well, one event.
    Driver e;
    e.m.SetNumber(7);
    e.m.FocusIn();
    e.erase();
    e.m.EnterPressed(false);
    EXPECT_TRUE(e.m.Undefined());
    // Enter already committed the undefined state, so FocusOut adds no second event.
    e.m.FocusOut();
    EXPECT_EQ(e.events.size(), 1u);
}

TEST(NumberEditModel, UndefinedScoreField)
{
    Driver d;
    d.m.SetUndefined(true);
    EXPECT_EQ(d.m.Text(), "?");
    d.m.FocusIn();
    EXPECT_EQ(d.m.Text(), "");
    d.m.FocusOut(); // left without typing: "?" again, nothing fired
    EXPECT_EQ(d.m.Text(), "?");
    EXPECT_TRUE(d.events.empty());

    d.m.FocusIn();
    d.type("7");
    d.m.EnterPressed(false);
    EXPECT_EQ(d.events, (std::vector<double>{7}));
    EXPECT_FALSE(d.m.Undefined());
    d.m.FocusOut(); // no second event for the same value
    EXPECT_EQ(d.events.size(), 1u);
}

TEST(NumberEditModel, ShiftEnterAndChangeValueForceTheEvent)
{
    Driver d;
    d.m.SetNumber(4);
    d.m.FocusIn();
    // Plain Enter with an unchanged value fires nothing. Shift+Enter (true) and ChangeValue fire
    // even for the same value, while SetNumber never fires.
    d.m.EnterPressed(false);
    EXPECT_TRUE(d.events.empty());
    d.m.EnterPressed(true);
    EXPECT_EQ(d.events.size(), 1u);
    d.m.ChangeValue(4);
    EXPECT_EQ(d.events.size(), 2u);
    d.m.SetNumber(9); // by code: silent
    EXPECT_EQ(d.events.size(), 2u);
}

TEST(NumberEditModel, TypedCharacters)
{
    TkplNumberEditModel m;
    // Only digits, minus and point are accepted, so neither separators nor exponents can be typed.
    // FilterTyped applies the same rule to pasted text.
    for (char ch : std::string("0123456789-."))
        EXPECT_TRUE(m.AcceptsChar(ch)) << ch;
    for (char ch : std::string(",a e+"))
        EXPECT_FALSE(m.AcceptsChar(ch)) << ch;
    EXPECT_EQ(m.FilterTyped("1,250 yds"), "1250");
    // In read-only mode even a digit is rejected.
    m.SetReadOnly(true);
    EXPECT_FALSE(m.AcceptsChar('5'));
}

TEST(NumberEditModel, UnreadableTextKeepsTheOldValue)
{
    Driver d;
    d.m.SetNumber(12);
    d.m.FocusIn();
    // Text that does not parse ("1-2", a lone "-") leaves the last good value in place. The next
    // parsable text, "-3", replaces it.
    d.m.TextEdited("1-2");
    EXPECT_EQ(d.m.Number(), 12);
    d.m.TextEdited("-");
    EXPECT_EQ(d.m.Number(), 12);
    d.m.TextEdited("-3");
    EXPECT_EQ(d.m.Number(), -3);
}
