/*
 * Formats and parses numbers without the system locale. FormatFloat splits a pattern at ";"
 * through a per-thread cache and parses the chosen section into a TPattern of prefix, digit counts
 * and suffix. RoundDecimal then yields the rounded digits from the value's 15-significant-digit
 * decimal form, and FormatFloat pads, groups and trims them. TryStrToInt64 does all integer
 * parsing, and the 32-bit and default-value functions wrap it. InPatternQuote is the shared step
 * that skips quoted text wherever a pattern is scanned.
 */
#include "kpl/core/kplFormat.h"

#include "kpl/core/kplLib.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kpl {

namespace {

// Strips every byte at or below the space character at both ends, so tabs, newlines and other
// control bytes count as blanks too.
std::string TrimBlanks(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

// The pattern's sections split at ";" outside quotes.
std::vector<std::string> Sections(const std::string& pattern)
{
    // Starts with one section, so an empty pattern yields one empty section. "a;;b" yields three,
    // the middle one empty, which FormatFloat treats as absent.
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : pattern) {
        if (!InPatternQuote(c, quote) && c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

struct TPattern
{
    std::string Prefix;
    std::string Suffix;
    int IntZeros = 0; // digits always shown before the point
    int DecZeros = 0; // decimals always shown
    int DecTotal = 0; // decimals at most
    bool Thousands = false;
    bool HasPoint = false;
};

// Literal text with quotes removed.
void AppendLiteral(std::string& out, const std::string& s, std::size_t& i)
{
    // An unclosed quote takes the rest of the text. Then i lands past the end, which ends the
    // callers' while loops.
    const char c = s[i];
    if (c == '\'' || c == '"') {
        std::size_t close = s.find(c, i + 1);
        if (close == std::string::npos)
            close = s.size();
        out.append(s, i + 1, close - i - 1);
        i = close + 1;
    } else {
        out += c;
        ++i;
    }
}

TPattern ParsePattern(const std::string& s)
{
    TPattern p;
    // The digit area runs from the first to the last '0' or '#' outside quotes; a "." or ","
    // right inside it belongs to it.
    std::size_t first = std::string::npos, last = std::string::npos;
    {
        char quote = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (InPatternQuote(c, quote))
                continue;
            if (c == '0' || c == '#') {
                if (first == std::string::npos)
                    first = i;
                last = i;
            }
        }
    }
    // A section with no digit places is all literal text. FormatFloat still prints the rounded
    // integer digits of the value after it, since every count stays zero.
    if (first == std::string::npos) {
        std::size_t i = 0;
        while (i < s.size())
            AppendLiteral(p.Prefix, s, i);
        return p;
    }
    // A leading "." just before the digits (".00") belongs to the digit area.
    if (first > 0 && s[first - 1] == '.')
        --first;
    std::size_t i = 0;
    while (i < first)
        AppendLiteral(p.Prefix, s, i);
    bool afterPoint = false;
    // Trace for "#,##0.00": the "," sets Thousands, the "0" before the point gives IntZeros 1, and
    // the two "0"s after it give DecTotal and DecZeros 2. Only the first "." counts, and a ","
    // after it is ignored.
    for (i = first; i <= last; ++i) {
        const char c = s[i];
        if (c == '.') {
            if (!afterPoint) {
                afterPoint = true;
                p.HasPoint = true;
            }
        } else if (c == ',') {
            if (!afterPoint)
                p.Thousands = true;
        } else if (c == '0') {
            if (afterPoint) {
                ++p.DecTotal;
                // A required decimal makes every decimal before it required, so ".#0" gives
                // DecZeros 2, not 1.
                p.DecZeros = p.DecTotal;
            } else {
                ++p.IntZeros;
            }
        } else if (c == '#') {
            if (afterPoint)
                ++p.DecTotal;
            else if (p.IntZeros > 0)
                ++p.IntZeros; // "0#" still shows both places
        }
    }
    i = last + 1;
    while (i < s.size())
        AppendLiteral(p.Suffix, s, i);
    return p;
}

// A pattern's sections parsed, kept for the calls that repeat the last pattern.
struct TParsedSections
{
    std::string Pattern;
    std::vector<TPattern> Parsed;
    std::vector<bool> Empty;
};

// Caches only the last pattern seen on each thread. The returned reference stays valid until the
// same thread calls with another pattern.
const TParsedSections& ParsedSections(const std::string& pattern)
{
    thread_local TParsedSections last;
    if (last.Parsed.empty() || last.Pattern != pattern) {
        TParsedSections parsed;
        for (const std::string& section : Sections(pattern)) {
            parsed.Parsed.push_back(ParsePattern(section));
            parsed.Empty.push_back(section.empty());
        }
        parsed.Pattern = pattern;
        last = std::move(parsed);
    }
    return last;
}

// Digits of |value| rounded half away from zero to `decimals` decimals, working on the
// value's 15-significant-digit decimal form. Returns integer digits (no leading zeros, "" for
// zero) and exactly `decimals` fraction digits.
void RoundDecimal(double value, int decimals, std::string& intDigits, std::string& fracDigits)
{
    intDigits.clear();
    fracDigits.assign(decimals, '0');
    value = std::fabs(value);
    if (value == 0.0)
        return;
    // As printf's "%.14e" writes it, without the locale and the multi-precision work.
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14).ptr = '\0';
    // buf: d.dddddddddddddde[+-]xx
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    int exp10 = std::atoi(buf + 17);
    // value = 0.digits * 10^(exp10 + 1)
    int pointPos = exp10 + 1; // digits before the point
    // keep is the number of significant digits that survive rounding. Trace for 0.3125 at 3
    // decimals: the digits are "312500000000000", exp10 is -1, pointPos is 0 and keep is 3. The
    // '5' at index 3 rounds up, giving "313".
    int keep = pointPos + decimals;
    // The value lies below half of the last decimal place, so it rounds to zero, which the all-"0"
    // fraction already holds. Example: 0.0004 at 2 decimals gives keep -1.
    if (keep < 0)
        return;
    if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int k = keep - 1;
            while (k >= 0 && digits[k] == '9') {
                digits[k] = '0';
                --k;
            }
            if (k >= 0) {
                ++digits[k];
            } else {
                // The carry ran through every digit: 999.6 at 0 decimals becomes "1000", one more
                // integer digit. With keep 0 the digits are empty, so 0.006 at 2 decimals becomes
                // "1" at pointPos -1 and later the fraction "01".
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Place the digits around the point.
    std::string all;
    // Digits that start after the point get leading zeros in front of them. pointPos -1 with "1"
    // gives "01", and the integer part stays empty.
    if (pointPos <= 0) {
        all.assign(-pointPos, '0');
        all += digits;
        pointPos = 0;
    } else {
        all = digits;
    }
    const int need = pointPos + decimals;
    if (static_cast<int>(all.size()) < need)
        all.append(need - all.size(), '0');
    intDigits = all.substr(0, pointPos);
    fracDigits = all.substr(pointPos, decimals);
    std::size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
}

} // namespace

std::string FormatFloat(const std::string& pattern, double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const TParsedSections& sections = ParsedSections(pattern);
    std::size_t section = 0;
    bool sectionCarriesSign = false;
    // A non-empty second section handles negative values and shows no "-" of its own. With no such
    // section, the first section is used and a "-" is put in front.
    if (value < 0 && sections.Parsed.size() >= 2 && !sections.Empty[1]) {
        section = 1;
        sectionCarriesSign = true;
    }
    TPattern p = sections.Parsed[section];
    std::string intDigits, fracDigits;
    RoundDecimal(value, p.DecTotal, intDigits, fracDigits);
    // Zero is judged after rounding, so -0.001 with "0.00" counts as zero. It then gets no minus
    // sign, and the third section if there is one.
    const bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
    if (isZero && sections.Parsed.size() >= 3 && !sections.Empty[2]) {
        p = sections.Parsed[2];
        RoundDecimal(0.0, p.DecTotal, intDigits, fracDigits);
        sectionCarriesSign = true;
    }
    // Optional decimals: trailing zeros beyond the required ones go.
    while (static_cast<int>(fracDigits.size()) > p.DecZeros && fracDigits.back() == '0')
        fracDigits.pop_back();
    // Pads with zeros up to IntZeros. With IntZeros 0 a value below one keeps an empty integer
    // part, so "#.00" gives ".50" for 0.5.
    if (static_cast<int>(intDigits.size()) < p.IntZeros)
        intDigits.insert(0, p.IntZeros - intDigits.size(), '0');
    std::string out;
    if (value < 0 && !isZero && !sectionCarriesSign)
        out += '-';
    out += p.Prefix;
    out += p.Thousands ? GroupThousands(intDigits) : intDigits;
    if (!fracDigits.empty()) {
        out += '.';
        out += fracDigits;
    }
    out += p.Suffix;
    return out;
}

long long Round(double value)
{
    // The bound keeps the result inside the long long range, which ends near 9.22e18.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw std::range_error("Invalid floating point operation");
    // nearbyint follows the current rounding mode. Under the default mode this gives the
    // halves-to-even results.
    return static_cast<long long>(std::nearbyint(value));
}

long long Trunc(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        throw std::range_error("Invalid floating point operation");
    return static_cast<long long>(std::trunc(value));
}

std::string FloatToStr(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    // Falls back to 17 digits when 15 do not read back exactly. 0.1 + 0.2 prints "0.3" at 15
    // digits, which is another double, so it becomes "0.30000000000000004".
    if (std::strtod(buf, nullptr) != value)
        std::snprintf(buf, sizeof buf, "%.17g", value);
    std::string s = buf;
    // "1e+20" -> "1E20", "1e-05" -> "1E-5"
    std::size_t e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        std::string ex = s.substr(e + 1);
        bool neg = !ex.empty() && ex[0] == '-';
        if (!ex.empty() && (ex[0] == '-' || ex[0] == '+'))
            ex.erase(0, 1);
        // Leading zeros of the exponent go, so "1e+20" becomes "1E20" and "1e-05" becomes "1E-5".
        std::size_t nz = ex.find_first_not_of('0');
        ex = nz == std::string::npos ? "0" : ex.substr(nz);
        s = mant + "E" + (neg ? "-" : "") + ex;
    }
    return s;
}

bool TryStrToFloat(const std::string& text, double& result)
{
    std::string s = TrimBlanks(text);
    if (s.empty())
        return false;
    std::size_t start = (s[0] == '+') ? 1 : 0;
    // Rejects a second sign after a leading "+", such as "+-5". A single leading "-" is left for
    // from_chars to read.
    if (start < s.size() && (s[start] == '+' || s[start] == '-') && start == 1)
        return false;
    double v = 0;
    const char* b = s.data() + start;
    const char* e = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(b, e, v, std::chars_format::general);
    // Partial parses such as "1.5x" fail, as do out-of-range values and anything that reads as
    // infinity or NaN.
    if (ec != std::errc() || ptr != e || !std::isfinite(v))
        return false;
    result = v;
    return true;
}

double StrToFloatDef(const std::string& text, double defaultValue)
{
    double v = 0;
    return TryStrToFloat(text, v) ? v : defaultValue;
}

std::string IntToStr(long long value)
{
    return std::to_string(value);
}

bool TryStrToInt64(const std::string& text, long long& result)
{
    std::string s = TrimBlanks(text);
    if (s.empty())
        return false;
    bool neg = false;
    std::size_t i = 0;
    // The sign comes before the hex marker, so "-$10" reads as -16. A second sign fails, because
    // from_chars into an unsigned value takes none.
    if (s[0] == '-' || s[0] == '+') {
        neg = s[0] == '-';
        i = 1;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A lone sign or a bare "$" or "0x" leaves no digits and fails.
    if (i >= s.size())
        return false;
    unsigned long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v, base);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return false;
    // Any unsigned hex value that fits in 64 bits passes, so "$FFFFFFFFFFFFFFFF" gives -1.
    // Negative hex goes on to the range check below.
    if (base == 16 && !neg && v <= std::numeric_limits<unsigned long long>::max()) {
        // Hex may spell a negative 64-bit value ($FFFFFFFFFFFFFFFF).
        result = static_cast<long long>(v);
        return true;
    }
    const unsigned long long limit =
        neg ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
            : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (v > limit)
        return false;
    result = neg ? static_cast<long long>(0 - v) : static_cast<long long>(v);
    return true;
}

bool TryStrToInt(const std::string& text, int& result)
{
    long long v = 0;
    if (!TryStrToInt64(text, v))
        return false;
    std::string s = TrimBlanks(text);
    // Hex is detected by searching the trimmed text, since TryStrToInt64 returns no base.
    const bool hex = s.find('$') != std::string::npos || s.find("0x") != std::string::npos ||
                     s.find("0X") != std::string::npos;
    if (hex && v >= 0 && v <= 0xFFFFFFFFLL) {
        // $FFFFFFFF reads as -1, as 32-bit hex does.
        result = static_cast<int>(static_cast<unsigned>(v));
        return true;
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    result = static_cast<int>(v);
    return true;
}

int StrToIntDef(const std::string& text, int defaultValue)
{
    int v = 0;
    return TryStrToInt(text, v) ? v : defaultValue;
}

long long StrToInt64Def(const std::string& text, long long defaultValue)
{
    long long v = 0;
    return TryStrToInt64(text, v) ? v : defaultValue;
}

std::string IntToHex(std::uint64_t value, int digits)
{
    static const char* hex = "0123456789ABCDEF";
    std::string s;
    // The do-while gives "0" for zero. The result is never cut down to `digits`, only padded up to
    // it.
    do {
        s.insert(s.begin(), hex[value & 0xF]);
        value >>= 4;
    } while (value);
    while (static_cast<int>(s.size()) < digits)
        s.insert(s.begin(), '0');
    return s;
}

bool SameValue(double a, double b, double epsilon)
{
    if (a == b)
        return true;
    if (epsilon <= 0)
        epsilon = std::max(1e-12 * std::min(std::fabs(a), std::fabs(b)), 1e-12);
    return std::fabs(a - b) <= epsilon;
}

int CompareValue(double a, double b, double epsilon)
{
    if (SameValue(a, b, epsilon))
        return 0;
    return a < b ? -1 : 1;
}

bool InPatternQuote(char c, char& quote)
{
    // Inside quotes only the same quote character closes them, so a '"' inside '...' is literal.
    // The closing quote itself also returns true.
    if (quote) {
        if (c == quote)
            quote = 0;
        return true;
    }
    if (c == '\'' || c == '"') {
        quote = c;
        return true;
    }
    return false;
}

} // namespace kpl
