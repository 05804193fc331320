/*
 * Tests the number formatting and parsing routines: FormatFloat with pattern strings, Round and
 * Trunc, FloatToStr and the float parsers, integer parsing in decimal and hex, IntToHex, and the
 * tolerant comparisons SameValue and CompareValue. The cases pin down results that do not depend
 * on the C locale. They also show where the rounding rules differ: FormatFloat rounds halves away
 * from zero, while Round rounds them to even.
 */
#include "kpl/core/kplFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace kpl;

namespace {

struct PatternCase
{
    const char* pattern;
    double value;
    const char* expected;
};

class FormatFloatTest : public ::testing::TestWithParam<PatternCase>
{
};

TEST_P(FormatFloatTest, Patterns)
{
    const auto& c = GetParam();
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

// FormatFloat rounds the value's 15-significant-digit decimal form, so 1.005 and 2.675, stored
// just below the half, still give 1.01 and 2.68. A # shows a digit only when needed and a 0 always
// does, so "#" prints nothing for 0 and "#.000" drops the leading zero. A ; splits the positive,
// negative and zero sections, and the negative section is shown without a sign. Quotes copy text
// literally, a ; included, and % is copied without scaling. Past 15 digits, the rest are printed
// as zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatTest,
    ::testing::Values(
        // half away from zero on the decimal value
        PatternCase{"0.000", 5.0 / 16, "0.313"}, PatternCase{"#.000", 5.0 / 16, ".313"},
        PatternCase{"#.000", 2.0 / 3, ".667"}, PatternCase{"#.000", 0, ".000"},
        PatternCase{"#.000", 1, "1.000"}, PatternCase{"0.00", 1.005, "1.01"},
        PatternCase{"0.00", 2.675, "2.68"}, PatternCase{"0.00", -2.675, "-2.68"},
        PatternCase{"0", 0.5, "1"}, PatternCase{"0", 1.5, "2"}, PatternCase{"0", 2.5, "3"},
        PatternCase{"0", -0.5, "-1"}, PatternCase{"0", -0.4, "0"},
        PatternCase{"0.00", -0.001, "0.00"}, PatternCase{"00", 7, "07"}, PatternCase{"#", 0, ""},
        PatternCase{"#", 12.5, "13"}, PatternCase{"#.00", 0.5, ".50"},
        PatternCase{"#.00", 12.345, "12.35"}, PatternCase{"#0.0", 0.04, "0.0"},
        PatternCase{"#0.0", 99.96, "100.0"}, PatternCase{"#0.00", 3.14159, "3.14"},
        PatternCase{"##0.00", 0, "0.00"}, PatternCase{"##0.00", 1234.5678, "1234.57"},
        PatternCase{"#00.00%", 5.5, "05.50%"}, PatternCase{"#00.00%", 100, "100.00%"},
        PatternCase{"###,###,##0.#####", 1234567.125, "1,234,567.125"},
        PatternCase{"###,###,##0.#####", 0.1, "0.1"}, PatternCase{"###,###,##0.#####", 1, "1"},
        PatternCase{"###,###,##0.#####", 1.0 / 3, "0.33333"},
        PatternCase{"###,###,##0.#####", -9876543.21, "-9,876,543.21"},
        PatternCase{"0.000", 0.9999, "1.000"}, PatternCase{"0.000", 1e-20, "0.000"},
        PatternCase{"0", 1e15, "1000000000000000"}, PatternCase{"0.00;(0.00)", -1.5, "(1.50)"},
        PatternCase{"0.00;-0.00;zero", 0, "zero"}, PatternCase{"'x='0", 3, "x=3"},
        PatternCase{"'a;0'0", 5, "a;05"}, PatternCase{"0\" #\"", 7, "7 #"},
        // the 15-significant-digit form at the ends of the range
        PatternCase{"0.000", 123456789.0005, "123456789.001"},
        PatternCase{"0.################", 0.1 + 0.2, "0.3"},
        PatternCase{"0", 1e22, "10000000000000000000000"}, PatternCase{"0.00", 5e-324, "0.00"},
        PatternCase{"0", 123456789012345678.0, "123456789012346000"}));

TEST(FormatFloatTest, NonFiniteAndLocale)
{
    // Non-finite values ignore the pattern.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    // The system locale never changes the output or the parsing.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The locale name is copied because a later setlocale call may overwrite the returned text.
    std::string saved = old ? old : "C";
    // Runs only where this locale exists; its decimal comma must not reach the output or the
    // parsing.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1,234.50");
        EXPECT_EQ(FloatToStr(0.5), "0.5");
        EXPECT_EQ(StrToFloatDef("0.5", 0), 0.5);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(RoundTest, HalfToEven)
{
    // Halves go to the even neighbour, unlike the half-away-from-zero rule of FormatFloat.
    EXPECT_EQ(Round(0.5), 0);
    EXPECT_EQ(Round(1.5), 2);
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(2.6), 3);
    EXPECT_EQ(Round(10 * 96.0 / 120), 8);
    // NaN and values beyond the integer range throw std::range_error.
    EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), std::range_error);
    EXPECT_THROW(Round(1e300), std::range_error);
    // Trunc drops the fraction toward zero.
    EXPECT_EQ(Trunc(-2.7), -2);
}

TEST(FloatTextTest, RoundTripsAndRejectsJunk)
{
    for (double v : {0.0, 0.5, -1.25, 41153.0, 41153.5, 41153.0 + 1.0 / 3, 1e20, 1e-5, 0.1}) {
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(FloatToStr(v), back)) << FloatToStr(v);
        // FloatToStr writes enough digits that parsing its text gives back the same double, the
        // third-fraction included.
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(FloatToStr(41153), "41153");
    EXPECT_EQ(FloatToStr(0.5), "0.5");
    // Large and small magnitudes use an E exponent with no plus sign and no leading zeros.
    EXPECT_EQ(FloatToStr(1e20), "1E20");
    EXPECT_EQ(FloatToStr(1e-5), "1E-5");
    double r = 7;
    // Only a dot is a decimal point; a comma, trailing junk, an empty text, inf, nan and two signs
    // all fail, and r keeps its value throughout.
    EXPECT_FALSE(TryStrToFloat("1,5", r));
    EXPECT_FALSE(TryStrToFloat("", r));
    EXPECT_FALSE(TryStrToFloat("abc", r));
    EXPECT_FALSE(TryStrToFloat("1.5x", r));
    EXPECT_FALSE(TryStrToFloat("inf", r));
    EXPECT_FALSE(TryStrToFloat("nan", r));
    EXPECT_FALSE(TryStrToFloat("+-1", r));
    EXPECT_EQ(r, 7);
    // StrToFloatDef trims surrounding blanks and accepts one leading sign and an exponent.
    EXPECT_EQ(StrToFloatDef(" 2.5 ", 0), 2.5);
    EXPECT_EQ(StrToFloatDef("+2.5", 0), 2.5);
    EXPECT_EQ(StrToFloatDef("-2.5e1", 0), -25);
    EXPECT_EQ(StrToFloatDef("bad", -1), -1);
}

struct IntCase
{
    const char* text;
    bool ok;
    int value;
};

class StrToIntTest : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(StrToIntTest, DecimalAndHex)
{
    const auto& c = GetParam();
    int v = -12345;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(v, c.value);
    }
    // StrToIntDef returns the default exactly when TryStrToInt fails.
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99);
}

// $ and 0x mark hex, and $FFFFFFFF wraps to -1 as a 32-bit pattern, while decimal 2147483648
// overflows and fails; blanks may surround the number but not separate sign and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntTest,
    ::testing::Values(IntCase{"0", true, 0}, IntCase{"42", true, 42}, IntCase{" -7 ", true, -7},
                      IntCase{"+3", true, 3}, IntCase{"$1F", true, 31}, IntCase{"$ff", true, 255},
                      IntCase{"0x10", true, 16}, IntCase{"$FFFFFFFF", true, -1},
                      IntCase{"2147483647", true, 2147483647}, IntCase{"2147483648", false, 0},
                      IntCase{"-2147483648", true, -2147483647 - 1}, IntCase{"", false, 0},
                      IntCase{"1.5", false, 0}, IntCase{"12abc", false, 0}, IntCase{"$", false, 0},
                      IntCase{"- 1", false, 0}));

TEST(HexTest, UpperCaseDigits)
{
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(0xE0EEE0, 8), "00E0EEE0");
    // The width is a minimum: 0 still gives one digit, and a wider value is never cut.
    EXPECT_EQ(IntToHex(0, 0), "0");
    EXPECT_EQ(IntToHex(0x1234, 2), "1234");
    EXPECT_EQ(IntToStr(-5), "-5");
    // StrToInt64Def accepts values past the 32-bit range.
    EXPECT_EQ(StrToInt64Def("9000000000", 0), 9000000000LL);
}

TEST(SameValueTest, RelativeTolerance)
{
    // The default tolerance scales with the values: next to 1 a gap of 1e-13 passes and 1e-11
    // fails, near 0 the same bounds hold, and near 1e6 a gap of 1e-7 passes.
    EXPECT_TRUE(SameValue(1.0, 1.0 + 1e-13));
    EXPECT_FALSE(SameValue(1.0, 1.0 + 1e-11));
    EXPECT_TRUE(SameValue(0.0, 1e-13));
    EXPECT_FALSE(SameValue(0.0, 1e-11));
    EXPECT_TRUE(SameValue(1e6, 1e6 + 1e-7));
    EXPECT_FALSE(SameValue(1e6, 1e6 + 1e-5));
    // A third argument replaces the default tolerance.
    EXPECT_TRUE(SameValue(1.0, 1.05, 0.1));
    EXPECT_EQ(CompareValue(1.0, 2.0), -1);
    EXPECT_EQ(CompareValue(2.0, 1.0), 1);
    // CompareValue returns 0 for values within the tolerance, and -1 or 1 otherwise.
    EXPECT_EQ(CompareValue(1.0, 1.0 + 1e-14), 0);
}

} // namespace
