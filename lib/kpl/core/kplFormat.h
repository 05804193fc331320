#pragma once
// Number formatting and parsing, independent of the system locale: "." decimal point,
// "," thousands separator.

#include <cstdint>
#include <string>

namespace kpl {

// Formats with a number pattern: "0", "00", "0.00", "0.000", "#", "#.00", "#0.0", "##0.00",
// "#00.00%", "###,###,##0.#####". "0" is a required digit, "#" an optional one, a "," in the
// integer part turns on thousands separators, "%" and any other character are literal text
// (no scaling). Rounds half away from zero on the decimal value (0.3125 with "0.000" gives
// "0.313"). A pattern may hold up to three sections separated by ";" (positive; negative;
// zero). Infinity and NaN give "INF", "-INF" and "NAN".
std::string FormatFloat(const std::string& pattern, double value);

// Rounds to the nearest integer, halves to even (Round(2.5) = 2, Round(3.5) = 4).
long long Round(double value);
// Truncates towards zero.
long long Trunc(double value);

// The value with "." as decimal point: 15 significant digits when they read back as the same
// double, else 17 ("0.5", "41153.5", "1E20", "1E-5").
std::string FloatToStr(double value);
// Parses a float with "." (leading/trailing blanks allowed; the whole text must be used).
bool TryStrToFloat(const std::string& text, double& result);
double StrToFloatDef(const std::string& text, double defaultValue);

std::string IntToStr(long long value);
// Parses a decimal integer, or hex with a leading "$" or "0x"; the whole text must be used and
// the value fit in 32 bits.
bool TryStrToInt(const std::string& text, int& result);
int StrToIntDef(const std::string& text, int defaultValue);
bool TryStrToInt64(const std::string& text, long long& result);
long long StrToInt64Def(const std::string& text, long long defaultValue);
// Upper-case hex digits, at least `digits` of them (IntToHex(255, 4) = "00FF").
std::string IntToHex(std::uint64_t value, int digits);

// Equal within the relative tolerance of the program's compare functions:
// |a - b| <= max(1e-12 * min(|a|, |b|), 1e-12). A positive epsilon replaces the tolerance.
bool SameValue(double a, double b, double epsilon = 0.0);
// -1, 0, 1 with SameValue as equality.
int CompareValue(double a, double b, double epsilon = 0.0);

// One step of a scan over a format pattern (number or date): true when c opens, closes or lies
// inside a quoted literal ('...' or "..."), which the scan then passes over. `quote` holds the
// open quote character between steps (0 outside quotes).
bool InPatternQuote(char c, char& quote);

} // namespace kpl
