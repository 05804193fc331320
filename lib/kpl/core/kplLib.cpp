/*
 * General helpers for UTF-8 text, fixed-width fields, number and word formatting, ASCII case and
 * trimming, file names, file reading and writing, and random numbers. Text fitting works on the
 * code-point units that Units yields, and Join rebuilds text from whole units, so every cut falls
 * between code points and an invalid byte counts as one. Writes go to a temporary file beside the
 * target, which is then renamed over the target or linked to a free name. The folder, create,
 * write and replace steps first ask a fault hook installed with SetFileFaultHook. The random
 * functions step one seed: a thread's own while a TThreadRandom lives on that thread, otherwise
 * the shared one.
 */
#include "kpl/core/kplLib.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "kpl/core/kplHooks.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kpl {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- UTF-8 ----

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte starts none.
std::size_t Utf8SeqLen(std::string_view s, std::size_t i)
{
    // ASCII stands alone; C2..DF, E0..EF and F0..F4 start 2-, 3- and 4-byte sequences; 80..C1 and
    // F5..FF start none, which rules out every overlong 2-byte form.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return 1;
    std::size_t len = 0;
    unsigned cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong 3- and 4-byte forms, code points above U+10FFFF and UTF-16 surrogates: E0
    // 80 80 decodes to 0 and ED A0 80 to 0xD800, and both give 0.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// The text split into code points (an invalid byte is a unit of its own).
std::vector<std::string_view> Units(std::string_view s)
{
    std::vector<std::string_view> out;
    // There is at most one unit per byte, so reserving the byte count avoids regrowth; the views
    // point into s, which must outlive the vector.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t len = Utf8SeqLen(s, i);
        // An invalid byte advances by one, so the loop always makes progress and the byte stays in
        // the output.
        if (len == 0)
            len = 1;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// Concatenates the first count units, or all of them when there are fewer.
std::string Join(const std::vector<std::string_view>& units, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count && i < units.size(); ++i)
        out.append(units[i]);
    return out;
}

// Only single-byte units can be break characters; ChopString cuts the text just before a run of
// them.
bool IsBreak(std::string_view u)
{
    if (u.size() != 1)
        return false;
    switch (u[0]) {
    case ' ':
    case '(':
    case '-':
    case '/':
    case ':':
    case ';':
    case '[':
    case '\\':
    case '{':
        return true;
    default:
        return false;
    }
}

} // namespace

std::size_t CodePointCount(const std::string& text)
{
    // A two-byte "é" counts 1, and so does a stray 0xFF byte.
    return Units(text).size();
}

std::string ElideMiddle(const std::string& text, std::size_t maxChars)
{
    // A string of no more bytes than maxChars cannot hold more code points, so it needs no
    // counting.
    if (text.size() <= maxChars)
        return text;
    // Code points are counted as everywhere: an invalid byte is one of its own.
    auto next = [&text](std::size_t i) {
        const std::size_t len = Utf8SeqLen(text, i);
        return i + (len == 0 ? 1 : len);
    };
    std::size_t total = 0;
    for (std::size_t i = 0; i < text.size(); i = next(i))
        ++total;
    if (total <= maxChars)
        return text;
    // With no room even for the ellipsis, the result is empty.
    if (maxChars == 0)
        return {};
    // One place goes to the ellipsis and the head takes the larger half. For ten ASCII letters and
    // maxChars 5, keep is 4, head 2 and tail 2, giving "ab…ij".
    const std::size_t keep = maxChars - 1;
    const std::size_t head = keep - keep / 2;
    std::size_t headEnd = 0, tailStart = 0, n = 0;
    // One walk finds the byte where the head ends and the byte where the last keep / 2 code points
    // start.
    for (std::size_t i = 0; i < text.size(); i = next(i), ++n) {
        if (n == head)
            headEnd = i;
        if (n == total - keep / 2) {
            tailStart = i;
            break;
        }
    }
    // An empty tail would start at code point total, which the loop never reaches, so it is set
    // here: maxChars 2 gives the first code point and the ellipsis.
    if (keep / 2 == 0)
        tailStart = text.size();
    return text.substr(0, headEnd) + "\xE2\x80\xA6" + text.substr(tailStart); // U+2026
}

bool IsValidUtf8(const std::string& text)
{
    // Empty text counts as valid; any byte that starts no valid sequence makes the whole text
    // invalid.
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t len = Utf8SeqLen(text, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string Cp1252ToUtf8(const std::string& text)
{
    // Bytes 80..9F take their code point from this table by their offset from 0x80; every other
    // byte is its own code point.
    static const unsigned short high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    // Each input byte becomes one code point of one to three bytes, so the reserve is only a first
    // guess.
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        unsigned cp = b;
        if (b >= 0x80 && b <= 0x9F)
            cp = high[b - 0x80];
        // Every code point here is below U+10000, so no four-byte form is needed; byte 0xE9
        // becomes C3 A9.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// ---------------------------------------------------------- text fitting ----

std::string ChopString(int maxfield, const std::string& text, bool padding)
{
    // Fits text into maxfield code points, cutting before a break character rather than inside a
    // word where it can.
    maxfield = std::clamp(maxfield, 0, 255);
    const std::string trimmed = TrimRight(text);
    auto s = Units(trimmed);
    // Trailing break characters are dropped, but one unit always remains, so text made only of
    // breaks keeps its first one.
    while (s.size() >= 2 && IsBreak(s.back()))
        s.pop_back();
    if (maxfield == 0)
        return {};
    // 1-based positions as in the description of the cut.
    auto at = [&s](long long i) { return s[static_cast<std::size_t>(i - 1)]; };
    // i is a 1-based count of units kept; at is only called with i of 1 or more.
    long long i = static_cast<long long>(s.size());
    const long long len = i;
    // Each round steps back to the last break before position i, then over the run of breaks
    // before it, ending on the last character of the preceding word. "Hello (world)" with maxfield
    // 9 goes from 13 to the '(' at 7, over the space to 5, and gives "Hello".
    while (i > maxfield) {
        --i;
        while (!IsBreak(at(i)) && i > 1)
            --i;
        if (i > 1) {
            --i;
            while (IsBreak(at(i)) && i > 1)
                --i;
        }
        // With no break before the start, the word is cut hard at maxfield: "abcdefghij" with
        // maxfield 4 gives "abcd".
        if (i == 1 && len > 1)
            i = maxfield;
    }
    std::string out = Join(s, static_cast<std::size_t>(i));
    // Padding adds spaces up to maxfield code points, not bytes.
    if (padding) {
        for (long long n = i; n < maxfield; ++n)
            out += ' ';
    }
    return out;
}

std::string ChopStringRight(int maxfield, const std::string& text)
{
    // Right-aligns the chopped text by putting spaces in front until it has maxfield code points.
    std::string s = ChopString(maxfield, text, false);
    const auto n = static_cast<long long>(CodePointCount(s));
    if (n < maxfield)
        s.insert(0, static_cast<std::size_t>(maxfield - n), ' ');
    return s;
}

std::string CenterString(int maxfield, const std::string& text)
{
    maxfield = std::clamp(maxfield, 0, 255);
    std::string s = ChopString(maxfield, text, false);
    auto n = static_cast<long long>(CodePointCount(s));
    // Each round adds one space on each side. An odd shortfall overshoots by one, and the cut to
    // maxfield drops the last space, so the extra space sits on the left: "abc" in 6 becomes two
    // spaces, "abc", one space.
    while (n < maxfield) {
        s = " " + s + " ";
        n += 2;
    }
    return Join(Units(s), static_cast<std::size_t>(maxfield));
}

std::string CenterOnChar(int maxfield, char aChar, const std::string& text)
{
    // Puts the first aChar of the trimmed text at column maxfield / 2 + 1 by adding spaces in
    // front, then pads to maxfield; text without aChar is centred as a whole.
    std::string s = Trim(text);
    const auto units = Units(s);
    long long p = 0;
    for (std::size_t k = 0; k < units.size(); ++k) {
        if (units[k].size() == 1 && units[k][0] == aChar) {
            p = static_cast<long long>(k) + 1;
            break;
        }
    }
    if (p == 0)
        return CenterString(maxfield, text);
    // For maxfield 10 and "12.5", the dot is at 3 and the target column is 6, so three spaces go
    // in front. A character already past the target stays where it is, and the text is chopped.
    const long long c = maxfield / 2 + 1;
    if (p < c)
        s.insert(0, static_cast<std::size_t>(c - p), ' ');
    return ChopString(maxfield, s, true);
}

std::string CenterOnChar(int maxfield, const std::string& text)
{
    const std::string s = Trim(text);
    // A '.' comes before a '-', so "-1.5" is centred on its dot.
    if (s.find('.') != std::string::npos)
        return CenterOnChar(maxfield, '.', text);
    if (s.find('-') != std::string::npos)
        return CenterOnChar(maxfield, '-', text);
    return CenterString(maxfield, text);
}

// ------------------------------------------------------ words and numbers ----

std::string Plural(long long num)
{
    // Only exactly 1 is singular; 0 and negative counts take "s".
    return num == 1 ? std::string() : std::string("s");
}

std::string Plural(const std::string& text, long long num, bool prependNum)
{
    std::string s = text + Plural(num);
    // With prependNum, "file" and 1234 give "1,234 files".
    if (prependNum)
        s = IntToCommaStr(num) + " " + s;
    return s;
}

std::string WasOrWere(long long num)
{
    return num == 1 ? "was" : "were";
}

std::string HasOrHave(long long num)
{
    return num == 1 ? "has" : "have";
}

std::string BoolToYesNo(bool aBoolean)
{
    return aBoolean ? "Yes" : "No";
}

std::string IntToCommaStr(long long aInt)
{
    const bool neg = aInt < 0;
    // Negating in unsigned arithmetic handles the lowest long long: its magnitude, 2^63, does not
    // fit a long long but fits the unsigned value.
    unsigned long long v =
        neg ? 0ULL - static_cast<unsigned long long>(aInt) : static_cast<unsigned long long>(aInt);
    const std::string out = GroupThousands(std::to_string(v));
    return neg ? "-" + out : out;
}

std::string GroupThousands(const std::string& digits)
{
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before each character whose remaining count is a multiple of three:
        // "1234567" gives "1,234,567". Every character counts as a digit, so a sign is added after
        // grouping, as IntToCommaStr does.
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string FloatToCommaStr(double aFloat, int digits)
{
    // Builds a FormatFloat pattern with grouping and digits decimals, held to 0 .. 18: 2 gives
    // "#,##0.00".
    digits = std::clamp(digits, 0, 18);
    std::string pattern = "#,##0";
    if (digits > 0)
        pattern += "." + std::string(static_cast<std::size_t>(digits), '0');
    return FormatFloat(pattern, aFloat);
}

std::string DePunct(const std::string& aString)
{
    std::string s = aString;
    for (char& c : s) {
        // Each of , - . [ ] becomes a space and NoDoubleSpaces then merges the runs, so "a, b"
        // gives "a b".
        if (c == ',' || c == '-' || c == '.' || c == '[' || c == ']')
            c = ' ';
    }
    return NoDoubleSpaces(s);
}

std::string DeSpace(const std::string& aString)
{
    std::string s;
    for (char c : aString) {
        if (c != ' ')
            s += c;
    }
    return s;
}

std::string NoDoubleSpaces(const std::string& aString)
{
    // Text without a double space comes back as given and untrimmed; only text that had one is
    // trimmed after merging.
    if (aString.find("  ") == std::string::npos)
        return aString;
    std::string s = aString;
    // One replacement pass only halves a run of spaces, four to two, so it repeats until none is
    // left.
    while (s.find("  ") != std::string::npos)
        s = StringReplaceAll(s, "  ", " ");
    return Trim(s);
}

bool IsEmptyStr(const std::string& aString)
{
    // Text of only spaces and control characters counts as empty, because Trim removes every byte
    // up to ' '.
    return Trim(aString).empty();
}

bool NotEmptyStr(const std::string& aString)
{
    return !IsEmptyStr(aString);
}

int TDPosCh(char aCh, const std::string& s)
{
    const auto p = s.find(aCh);
    // 1-based byte position of the first aCh, or 0 when there is none.
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int MidPoint(int value1, int value2)
{
    // The difference is taken in long long so that distant values do not overflow. Division
    // truncates toward zero, so the result rounds toward value1: MidPoint(1, 4) is 2 and
    // MidPoint(4, 1) is 3.
    return static_cast<int>(value1 + (static_cast<long long>(value2) - value1) / 2);
}

int IntegerCompareWithNeg1(int a, int b)
{
    // A -1 compares as INT_MAX, so it sorts after every other value and equal to INT_MAX.
    const long long x = a == -1 ? 2147483647LL : a;
    const long long y = b == -1 ? 2147483647LL : b;
    return x < y ? -1 : (x > y ? 1 : 0);
}

int BooleanCompare(bool a, bool b)
{
    // false orders before true.
    return a == b ? 0 : (a ? 1 : -1);
}

// ------------------------------------------------------ case and trimming ----

namespace {
// Only ASCII letters change case; bytes 0x80 and up are left as they are, so UTF-8 sequences are
// untouched.
inline unsigned char Up(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}
inline unsigned char Low(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}
} // namespace

int CompareText(const std::string& s1, const std::string& s2)
{
    // Compares unsigned bytes after upper-casing ASCII letters; when one string is a prefix of the
    // other, the shorter orders first.
    const std::size_t n = std::min(s1.size(), s2.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char a = Up(static_cast<unsigned char>(s1[i]));
        const unsigned char b = Up(static_cast<unsigned char>(s2[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return s1.size() == s2.size() ? 0 : (s1.size() < s2.size() ? -1 : 1);
}

int CompareStr(const std::string& s1, const std::string& s2)
{
    // Case-sensitive; the sign of std::string::compare is reduced to -1, 0 or 1.
    const int c = s1.compare(s2);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool SameText(const std::string& s1, const std::string& s2)
{
    // The length check only saves the loop, since CompareText also gives nonzero for different
    // lengths.
    return s1.size() == s2.size() && CompareText(s1, s2) == 0;
}

std::string UpperCase(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        c = static_cast<char>(Up(static_cast<unsigned char>(c)));
    return r;
}

std::string LowerCase(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        c = static_cast<char>(Low(static_cast<unsigned char>(c)));
    return r;
}

std::string Trim(const std::string& s)
{
    return TrimLeft(TrimRight(s));
}

std::string TrimLeft(const std::string& s)
{
    std::size_t b = 0;
    // Every byte from 0x00 to 0x20 counts as blank; the unsigned cast keeps UTF-8 bytes from being
    // taken as blank.
    while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    return s.substr(b);
}

std::string TrimRight(const std::string& s)
{
    std::size_t e = s.size();
    while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(0, e);
}

std::string StripControlChars(const std::string& s)
{
    // Removes C0 controls, DEL and two-byte C1 controls, and turns each run of tabs and line
    // breaks between words into one space.
    std::string out;
    out.reserve(s.size());
    // Words that a line break or a tab parted stay parted by one space.
    bool parted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The C1 test needs a following byte, so a lone C2 at the end is kept.
        const bool c1 = c == 0xC2 && i + 1 < s.size() &&
                        static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(s[i + 1]) <= 0x9F;
        // C1 controls, U+0080..U+009F, are C2 80..C2 9F in UTF-8; U+0085 is a line break.
        const bool lineBreak =
            (c >= 0x09 && c <= 0x0D) || (c1 && static_cast<unsigned char>(s[i + 1]) == 0x85);
        // A break only parts words when something other than a space comes before it: "a\r\nb"
        // gives "a b", "a \nb" gets no second space, and a leading break adds nothing.
        if (lineBreak)
            parted = parted || (!out.empty() && out.back() != ' ');
        // The second byte of a C1 control is skipped only after the line-break test has read it.
        if (c1)
            ++i;
        if (c < 0x20 || c == 0x7F || c1)
            continue;
        // The pending space goes only before a non-space character, so a break at the end adds no
        // trailing space.
        if (parted && c != ' ')
            out += ' ';
        parted = false;
        out += s[i];
    }
    return out;
}

std::string StringReplaceAll(const std::string& s, const std::string& from, const std::string& to,
                             bool ignoreCase)
{
    // An empty needle would match at every position without advancing, so the text is returned
    // unchanged.
    if (from.empty())
        return s;
    // Upper-casing maps each byte to one byte, so a match position in hay is the same position in
    // s, and the copied text keeps its own case.
    const std::string hay = ignoreCase ? UpperCase(s) : s;
    const std::string needle = ignoreCase ? UpperCase(from) : from;
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = hay.find(needle, pos);
        if (hit == std::string::npos)
            break;
        out.append(s, pos, hit - pos);
        out += to;
        // Matches do not overlap and are found left to right: replacing "aa" in "aaa" with "b"
        // gives "ba".
        pos = hit + from.size();
    }
    out.append(s, pos, std::string::npos);
    return out;
}

std::string TextToHTML(const std::string& s)
{
    std::string out;
    out.reserve(s.size() + 16);
    // Escapes only &, <, > and the double quote.
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlDocument(const std::string& title, const std::string& body)
{
    // The title is escaped; the body goes in as HTML, unchanged.
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       TextToHTML(title) + "</title>\n</head>\n<body>\n" + body;
    // A newline is added so that the closing tags start on their own line.
    if (!body.empty() && body.back() != '\n')
        html += '\n';
    return html + "</body>\n</html>\n";
}

// ------------------------------------------------------------------ dates ----

TDateTime SundayAfterDate(TDateTime aDate)
{
    // The time of day is dropped first, so the result is a whole day number, 7 minus
    // DayOfTheWeek's number days later.
    const double d = DateOf(aDate);
    return d + (7 - DayOfTheWeek(d));
}

// ------------------------------------------------------------- file names ----

namespace {
std::size_t LastDelimiter(const std::string& s)
{
    // Both the slash and the backslash count as path delimiters.
    return s.find_last_of("/\\");
}
} // namespace

std::string NormalizePath(const std::string& path)
{
    std::string s = path;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string ExtractFileName(const std::string& fileName)
{
    const auto p = LastDelimiter(fileName);
    // With no delimiter, the whole string is the name.
    return p == std::string::npos ? fileName : fileName.substr(p + 1);
}

std::string ExtractFilePath(const std::string& fileName)
{
    const auto p = LastDelimiter(fileName);
    // Keeps the trailing delimiter: "dir/a.txt" gives "dir/"; with no delimiter the path is empty.
    return p == std::string::npos ? std::string() : fileName.substr(0, p + 1);
}

std::string ExtractFileExt(const std::string& fileName)
{
    const std::string name = ExtractFileName(fileName);
    // Only the last dot of the name counts, and the dot is included: "dir.v2/readme" has no
    // extension, "a.tar.gz" gives ".gz", and ".profile" gives the whole name.
    const auto p = name.rfind('.');
    return p == std::string::npos ? std::string() : name.substr(p);
}

std::string ExtractFileNameNoExt(const std::string& fileName)
{
    std::string name = ExtractFileName(fileName);
    const std::string ext = ExtractFileExt(name);
    if (!ext.empty()) {
        const auto p = name.find(ext);
        name.erase(p, ext.size());
    }
    return name;
}

std::string ChangeFileExt(const std::string& fileName, const std::string& ext)
{
    const std::string name = ExtractFileName(fileName);
    const auto dot = name.rfind('.');
    const std::string path = ExtractFilePath(fileName);
    // ext replaces everything from the last dot of the name, or is appended when there is no dot:
    // "a/b.c.txt" with ".bak" gives "a/b.c.bak".
    return path + (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path)
{
    // An empty path becomes "/".
    if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        return path;
    return path + "/";
}

std::string ExcludeTrailingPathDelimiter(const std::string& path)
{
    std::string s = path;
    // Keeps at least one character, so "/" stays "/" while "a//" becomes "a".
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\'))
        s.pop_back();
    return s;
}

bool FileExists(const std::string& fileName)
{
    std::error_code ec;
    // The error_code overload reports a missing or unreachable file as false instead of throwing.
    return !fileName.empty() && fs::is_regular_file(NormalizePath(fileName), ec);
}

bool DirectoryExists(const std::string& dir)
{
    std::error_code ec;
    return !dir.empty() && fs::is_directory(NormalizePath(dir), ec);
}

std::string SafeFileName(const std::string& name)
{
    // Keeps only the last path part, so "C:\dir\a.txt" gives "a.txt".
    std::string s = ExtractFileName(NormalizePath(name));
    std::string out;
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= ' ' && c != 0x7F)
            out += c;
    }
    out = Trim(out);
    // A name that is empty or made only of dots, such as "." or "..", gives an empty result.
    if (out.empty() || out.find_first_not_of('.') == std::string::npos)
        return {};
    return out;
}

bool MatchesMask(const std::string& name, const std::string& mask)
{
    // These masks match every name, including one without a dot.
    if (mask.empty() || mask == "*" || mask == "*.*")
        return true;
    // Iterative glob with back-tracking on the last '*'; letters compared without case.
    std::size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
    // On a mismatch after a '*', the star is taken to cover one more name character and matching
    // restarts after it. "Report.TXT" against "*.txt" moves the star on until the dot lines up,
    // then matches the rest without regard to case.
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size() &&
                   (mask[m] == '?' || Up(static_cast<unsigned char>(mask[m])) ==
                                          Up(static_cast<unsigned char>(name[n])))) {
            ++m;
            ++n;
        } else if (starM != std::string::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match nothing, so "abc" matches "abc*"; an empty name
    // matches only a mask of stars.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

void GetFileNameList(const std::string& findFirstPath, std::vector<std::string>& aList,
                     TGetFileNamesType getNamesType, int /*attr*/)
{
    // The list is cleared first, so a folder that cannot be read leaves it empty.
    aList.clear();
    const std::string pattern = NormalizePath(findFirstPath);
    const std::string folder = ExtractFilePath(pattern);
    std::string mask = ExtractFileName(pattern);
    if (mask.empty())
        mask = "*";
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec)
        return;
    std::vector<std::string> names;
    for (const auto& entry : it) {
        std::error_code fec;
        // Only regular files are listed; folders and entries whose type cannot be read are
        // skipped.
        if (!entry.is_regular_file(fec))
            continue;
        const std::string name = entry.path().filename().string();
        if (MatchesMask(name, mask))
            names.push_back(name);
    }
    // Names are sorted without regard to case, with byte order breaking ties, so "A.txt" always
    // comes before "a.txt".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareText(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    for (const auto& name : names) {
        switch (getNamesType) {
        case gfNameOnly:
            aList.push_back(name);
            break;
        case gfNameOnlyNoExt:
            aList.push_back(ExtractFileNameNoExt(name));
            break;
        case gfWithPath:
            // The folder is the pattern's, with its trailing slash, so a pattern without a folder
            // gives bare names.
            aList.push_back(folder + name);
            break;
        }
    }
}

std::vector<std::string> GetFileNameList(const std::string& findFirstPath,
                                         TGetFileNamesType getNamesType)
{
    std::vector<std::string> list;
    GetFileNameList(findFirstPath, list, getNamesType, 0);
    return list;
}

std::string TWriteError::Text() const
{
    // Gives "What: Reason", or What alone when there is no reason.
    return Reason.empty() ? What : What + ": " + Reason;
}

namespace {

// Guards the installed hook between SetFileFaultHook and InjectedFault.
std::mutex gFaultMutex;
// Made on first use and never destroyed: an end through exit() still saves after the static
// destructors ran.
TFileFaultHook& FaultHook()
{
    static TFileFaultHook& hook = *new TFileFaultHook;
    return hook;
}

// The errno a fault hook makes this step fail with, or 0.
int InjectedFault(TFileStep step, const std::string& path)
{
    // The hook is copied under the lock and called outside it, so a hook may itself call
    // SetFileFaultHook, and a concurrent swap does not change the hook during a call.
    TFileFaultHook hook;
    {
        std::lock_guard lock(gFaultMutex);
        hook = FaultHook();
    }
    // With no hook installed, the step proceeds; a nonzero result is used as the step's errno.
    return hook ? hook(step, path) : 0;
}

std::string Quoted(const std::string& path)
{
    // Long paths are shortened in the middle by ElideMiddle at its default limit.
    return "\"" + ElideMiddle(path) + "\"";
}

// Fills `error` (when given) and returns false.
bool Failed(TWriteError* error, const std::string& what, int code)
{
    // Always returns false, so callers can write return Failed(...); the reason is the system's
    // text for code.
    if (error) {
        error->What = what;
        error->Code = code;
        error->Reason = std::strerror(code);
    }
    return false;
}

// Makes `folder` and every missing folder above it.
bool MakeFolders(const std::string& folder, TWriteError* error)
{
    std::error_code ec;
    // An empty name or an existing folder needs nothing.
    if (folder.empty() || fs::is_directory(folder, ec))
        return true;
    const fs::path p(folder);
    // Parents are made first, from the top down; the comparison with parent_path stops at the
    // root, whose parent is itself. For "a/b/c" this makes "a", then "a/b", then "a/b/c".
    if (p.has_parent_path() && p.parent_path() != p &&
        !MakeFolders(p.parent_path().string(), error))
        return false;
    if (const int fault = InjectedFault(TFileStep::MakeFolder, folder))
        return Failed(error, "Cannot make the folder " + Quoted(folder), fault);
    // EEXIST is accepted because the folder may appear between the check and mkdir; the check
    // after it catches a file of that name and reports ENOTDIR.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return Failed(error, "Cannot make the folder " + Quoted(folder), errno);
    if (!fs::is_directory(folder, ec))
        return Failed(error, "Cannot make the folder " + Quoted(folder), ENOTDIR);
    return true;
}

} // namespace

TFileFaultHook SetFileFaultHook(TFileFaultHook hook)
{
    // Installs hook and returns the one it replaces, so a caller can put the old one back; an
    // empty hook turns injection off.
    std::lock_guard lock(gFaultMutex);
    std::swap(FaultHook(), hook);
    return hook;
}

bool DirectoryCheck(const std::string& aDir, TWriteError* error)
{
    // Takes a file path and makes the folder before its last slash: "/data/logs/x.log" makes
    // "/data/logs". A name without a slash fails with ENOENT, and a file in the root needs
    // nothing.
    const std::string path = NormalizePath(aDir);
    const auto p = path.rfind('/');
    if (p == std::string::npos)
        return Failed(error, "No folder in " + Quoted(path), ENOENT);
    if (p == 0)
        return true; // the root folder
    return MakeFolders(path.substr(0, p), error);
}

bool CheckReplaceable(const std::string& fileName, TWriteError* error)
{
    const std::string path = NormalizePath(fileName);
    struct stat st
    {
    };
    // lstat looks at a symbolic link itself, not at its file; with nothing at the path, there is
    // nothing to refuse.
    if (::lstat(path.c_str(), &st) != 0)
        return true; // nothing to replace
    const std::string what = "Cannot replace " + Quoted(path);
    if (const int fault = InjectedFault(TFileStep::Replace, path))
        return Failed(error, what, fault);
    // A folder cannot be replaced and a regular file needs write access; other kinds of entry
    // pass.
    if (S_ISDIR(st.st_mode))
        return Failed(error, what, EISDIR);
    if (S_ISREG(st.st_mode) && ::access(path.c_str(), W_OK) != 0)
        return Failed(error, what, errno);
    return true;
}

int TryCreateFile(const std::string& fileName)
{
    // Probes whether the name can be created by making it exclusively and removing it at once. It
    // returns 0 or the errno, so an existing file gives EEXIST and a trailing slash gives EISDIR.
    const std::string name = NormalizePath(fileName);
    if (name.empty())
        return ENOENT;
    if (name.back() == '/')
        return EISDIR;
    if (const int fault = InjectedFault(TFileStep::Create, name))
        return fault;
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(name.c_str());
    return 0;
}

std::string ByteSizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kb = 1024, mb = 1024 * 1024;
    // Units are used only for exact multiples: 3072 gives "3 KB", 1536 gives "1536 bytes", and 1
    // gives "1 byte".
    if (bytes >= mb && bytes % mb == 0)
        return std::to_string(bytes / mb) + " MB";
    if (bytes >= kb && bytes % kb == 0)
        return std::to_string(bytes / kb) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

namespace {

struct TFdCloser
{
    // Closed when the holder goes out of scope; a negative value means nothing was opened.
    int fd;
    ~TFdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens fileName for reading without blocking and checks it; -1 with `error` set on failure.
int OpenChecked(const std::string& fileName, std::uint64_t maxBytes, std::uint64_t& size,
                std::string& error)
{
    const std::string path = NormalizePath(fileName);
    const std::string shown = "\"" + ElideMiddle(path) + "\"";
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer. Type and size are then
    // checked on the open descriptor, so the file checked is the one that will be read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "Cannot read " + shown + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        error = "Cannot read " + shown + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = shown + " is not a regular file";
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    // A file above maxBytes is refused before any byte is read.
    if (size > maxBytes) {
        error = shown + " is larger than " + ByteSizeText(maxBytes);
        ::close(fd);
        return -1;
    }
    // The caller owns the returned descriptor.
    return fd;
}

} // namespace

bool CheckFileReadable(const std::string& fileName, std::uint64_t maxBytes, std::string* error)
{
    std::string why;
    std::uint64_t size = 0;
    // The descriptor is closed on return; only the check's outcome is kept.
    const TFdCloser fd{OpenChecked(fileName, maxBytes, size, why)};
    if (fd.fd < 0 && error)
        *error = why;
    return fd.fd >= 0;
}

bool ReadFileChecked(const std::string& fileName, std::uint64_t maxBytes, std::string& data,
                     std::string* error)
{
    std::string why;
    auto fail = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return false;
    };
    std::uint64_t size = 0;
    const TFdCloser fd{OpenChecked(fileName, maxBytes, size, why)};
    if (fd.fd < 0)
        return fail(why);
    const std::string shown = "\"" + ElideMiddle(NormalizePath(fileName)) + "\"";
    try {
        std::string buf;
        // The size from fstat only sizes the reserve; reading still runs to end of file.
        buf.reserve(static_cast<std::size_t>(size));
        char chunk[16384];
        for (;;) {
            // Reads are retried after EINTR, and each chunk is checked against maxBytes again.
            const ssize_t n = ::read(fd.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return fail("Cannot read " + shown + ": " + std::strerror(errno));
            if (n == 0)
                break;
            // The file may grow while it is read.
            if (buf.size() + static_cast<std::uint64_t>(n) > maxBytes)
                return fail(shown + " is larger than " + ByteSizeText(maxBytes));
            buf.append(chunk, static_cast<std::size_t>(n));
        }
        // data is replaced only after the whole file was read, so a failed read leaves it as it
        // was.
        data = std::move(buf);
    } catch (const std::bad_alloc&) {
        // Running out of memory in the reserve or an append becomes an ordinary failure.
        return fail("Not enough memory to read " + shown);
    }
    return true;
}

bool ReadWholeFile(const std::string& fileName, std::string& data)
{
    // The limit is 64 MiB, and the reason for a failure is not returned.
    return ReadFileChecked(fileName, 64ull * 1024 * 1024, data);
}

namespace {

// Writes data into a new temporary file beside target; returns its name or "" on failure.
// A mode of -1 is a new file's (0644 less the umask); any other is set as it stands.
std::string WriteTemp(const std::string& target, const std::string& data, int mode, bool sync,
                      TWriteError* error)
{
    // Names the temporary file after target, then ".tmp", the process id, "-" and the attempt,
    // such as "f.txt.tmp4321-0". O_EXCL never opens an existing file, and a taken name moves on to
    // the next, up to 20 tries.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string tmp =
            target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        int fault = InjectedFault(TFileStep::Create, tmp);
        const int fd =
            fault != 0 ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int code = fault != 0 ? fault : errno;
            if (code == EEXIST)
                continue;
            Failed(error, "Cannot create " + Quoted(tmp), code);
            return {};
        }
        // A fault on the write step fails before any byte is written.
        int code = InjectedFault(TFileStep::Write, tmp);
        // A replaced file's permission bits, whatever the umask would take away.
        if (code == 0 && mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0)
            code = errno;
        std::size_t done = 0;
        // write may take only part of the data, so the loop continues from done. EINTR retries,
        // and a write of zero bytes counts as ENOSPC so the loop cannot spin.
        while (code == 0 && done < data.size()) {
            const ssize_t w = ::write(fd, data.data() + done, data.size() - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                code = w < 0 ? errno : ENOSPC;
            else
                done += static_cast<std::size_t>(w);
        }
        // With sync, the data reaches the disk before callers rename the file.
        if (code == 0 && sync && ::fsync(fd) != 0)
            code = errno;
        // A failing close also counts as a failed write.
        if (::close(fd) != 0 && code == 0)
            code = errno;
        // Any failure removes the temporary file, so only a complete file is ever returned.
        if (code != 0) {
            ::unlink(tmp.c_str());
            Failed(error, "Cannot write " + Quoted(tmp), code);
            return {};
        }
        return tmp;
    }
    // All 20 names were taken.
    Failed(error, "Cannot create a temporary file beside " + Quoted(target), EEXIST);
    return {};
}

// The permission bits of an existing file, -1 for none.
int ModeFor(const std::string& target)
{
    struct stat st
    {
    };
    // stat follows links, and the mask keeps the setuid, setgid and sticky bits with the
    // permissions; a missing target, or one that is not a regular file, gives -1.
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return static_cast<int>(st.st_mode & 07777);
    return -1;
}

// Renames tmp over target; removes tmp when that fails.
bool ReplaceWith(const std::string& tmp, const std::string& target, TWriteError* error)
{
    // rename replaces target in one step, so readers see either the old file or the new one.
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        // errno is saved before unlink, which may change it.
        const int code = errno;
        ::unlink(tmp.c_str());
        return Failed(error, "Cannot replace " + Quoted(target), code);
    }
    return true;
}

bool MakeParentFolder(const std::string& target, TWriteError* error)
{
    // A bare name has no parent and needs no folder.
    const fs::path parent = fs::path(target).parent_path();
    return parent.empty() || MakeFolders(parent.string(), error);
}

// Gives tmp the name target only when that name is free; tmp is gone afterwards.
bool TakeFreeName(const std::string& tmp, const std::string& target, bool& targetExists,
                  TWriteError* error)
{
    // targetExists is set only when the name turns out to be taken.
    targetExists = false;
    std::error_code ec;
    if (const int fault = InjectedFault(TFileStep::Replace, target)) {
        ::unlink(tmp.c_str());
        return Failed(error, "Cannot create " + Quoted(target), fault);
    }
    // A hard link takes the name only when it is free; where the file system has none, a
    // rename after a check is the fallback.
    if (::link(tmp.c_str(), target.c_str()) == 0) {
        ::unlink(tmp.c_str());
        return true;
    }
    // Any errno other than EEXIST means no link could be made; symlink_status counts even a
    // dangling link as taking the name.
    int code = errno;
    if (code != EEXIST && !fs::exists(fs::symlink_status(target, ec))) {
        if (::rename(tmp.c_str(), target.c_str()) == 0)
            return true;
        code = errno;
    }
    ::unlink(tmp.c_str());
    // A failure where the name is now taken is reported as EEXIST with targetExists set; tmp is
    // already removed.
    if (code == EEXIST || fs::exists(fs::symlink_status(target, ec))) {
        targetExists = true;
        code = EEXIST;
    }
    return Failed(error, "Cannot create " + Quoted(target), code);
}

} // namespace

std::string FollowLinks(const std::string& fileName)
{
    // Resolves a chain of symbolic links to the final path, which may not exist. A relative link
    // is read from its own folder: "/a/l" pointing to "../b/f" gives "/a/../b/f". A read error
    // stops at the last path reached.
    fs::path p = NormalizePath(fileName);
    std::error_code ec;
    // As many as the system follows itself.
    for (int i = 0; i < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++i) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec || to.empty())
            break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

bool WriteFileAtomic(const std::string& fileName, const std::string& data, bool sync,
                     TWriteError* error)
{
    // Following links first makes the rename replace the linked file and leave the link in place.
    const std::string target = FollowLinks(fileName);
    if (target.empty())
        return Failed(error, "No file name", ENOENT);
    // Folders are made and the old file is checked before any data is written, so these failures
    // leave no temporary file.
    if (!MakeParentFolder(target, error) || !CheckReplaceable(target, error))
        return false;
    // The new file takes the old file's permission bits, or a new file's default.
    const std::string tmp = WriteTemp(target, data, ModeFor(target), sync, error);
    return !tmp.empty() && ReplaceWith(tmp, target, error);
}

fs::file_time_type FileTimeOfDayNumber(TDateTime dt)
{
    // Reads the day number as local time. A tm_isdst of -1 lets mktime decide on daylight saving,
    // and the milliseconds are added afterwards because mktime takes whole seconds.
    int y, m, d, h, n, s, ms;
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, h, n, s, ms);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = n;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    const auto sys = std::chrono::system_clock::from_time_t(t) + std::chrono::milliseconds(ms);
    return std::chrono::file_clock::from_sys(sys);
}

namespace {

// Reads a file to be copied; false with `error` filled when it cannot be read.
bool ReadSource(const std::string& src, std::string& data, TWriteError* error)
{
    std::string why;
    // ReadFileChecked's message is already complete, so it becomes What, with no Reason and EIO as
    // the code.
    if (ReadFileChecked(src, 64ull * 1024 * 1024, data, &why))
        return true;
    if (error) {
        error->What = why;
        error->Reason.clear();
        error->Code = EIO;
    }
    return false;
}

} // namespace

bool kplFileCopy(const std::string& source, const std::string& target, bool doTimeStamp,
                 TDateTime timeStamp, TWriteError* error)
{
    // Copies the whole file through memory, up to 64 MiB, into a synced temporary file that then
    // replaces the target.
    const std::string src = NormalizePath(source);
    // Through a symbolic link the file it names is replaced; the link stays.
    const std::string dst = FollowLinks(target);
    std::error_code ec;
    std::string data;
    if (!ReadSource(src, data, error))
        return false;
    if (!MakeParentFolder(dst, error) || !CheckReplaceable(dst, error))
        return false;
    // A replaced file keeps its permission bits; a new one is the program's own.
    const int mode = ModeFor(dst);
    const std::string tmp = WriteTemp(dst, data, mode, true, error);
    if (tmp.empty())
        return false;
    if (doTimeStamp) {
        std::error_code tec;
        fs::file_time_type when;
        // A timeStamp of -1 takes the source's modification time; any other value must be a valid
        // day number, or the copy fails with EINVAL.
        if (timeStamp == -1)
            when = fs::last_write_time(src, tec);
        else if (IsValidDayNumber(timeStamp))
            when = FileTimeOfDayNumber(timeStamp);
        else
            tec = std::make_error_code(std::errc::invalid_argument);
        // The time is set on the temporary file, so the target appears with its time already set.
        if (!tec)
            fs::last_write_time(tmp, when, tec);
        if (tec) {
            ::unlink(tmp.c_str());
            return Failed(error, "Cannot set the time of " + Quoted(tmp), tec.value());
        }
    }
    return ReplaceWith(tmp, dst, error);
}

bool kplFileCopyNoReplace(const std::string& source, const std::string& target, bool& targetExists,
                          TWriteError* error)
{
    // Unlike kplFileCopy, the target is not followed through links, the copy takes the source's
    // permission bits, and an existing target is left alone with targetExists set.
    targetExists = false;
    const std::string src = NormalizePath(source);
    const std::string dst = NormalizePath(target);
    std::string data;
    if (!ReadSource(src, data, error) || !MakeParentFolder(dst, error))
        return false;
    const std::string tmp = WriteTemp(dst, data, ModeFor(src), true, error);
    return !tmp.empty() && TakeFreeName(tmp, dst, targetExists, error);
}

bool WriteFileNoReplace(const std::string& fileName, const std::string& data, bool& targetExists,
                        TWriteError* error)
{
    // Creates the file only under a free name; the content is complete before the name appears,
    // and a taken name sets targetExists.
    targetExists = false;
    const std::string dst = NormalizePath(fileName);
    if (dst.empty())
        return Failed(error, "No file name", ENOENT);
    if (!MakeParentFolder(dst, error))
        return false;
    const std::string tmp = WriteTemp(dst, data, -1, true, error);
    return !tmp.empty() && TakeFreeName(tmp, dst, targetExists, error);
}

bool kplKeepCopyNoReplace(const std::string& existing, const std::string& newName,
                          bool& targetExists, TWriteError* error)
{
    // Gives the existing file the second name newName when that name is free; any entry already at
    // newName, even a dangling link, fails with targetExists set.
    targetExists = false;
    // A link's file is kept, not the link.
    const std::string src = FollowLinks(existing);
    const std::string dst = NormalizePath(newName);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dst, ec))) {
        targetExists = true;
        return Failed(error, "Cannot create " + Quoted(dst), EEXIST);
    }
    // A source that is not a regular file is reported as ENOENT.
    if (!fs::is_regular_file(src, ec))
        return Failed(error, "Cannot read " + Quoted(src), ENOENT);
    if (const int fault = InjectedFault(TFileStep::Replace, dst))
        return Failed(error, "Cannot create " + Quoted(dst), fault);
    // A second name for the same file costs no space and cannot be half made.
    if (::link(src.c_str(), dst.c_str()) == 0)
        return true;
    // The name was taken between the check and the link.
    if (errno == EEXIST) {
        targetExists = true;
        return Failed(error, "Cannot create " + Quoted(dst), EEXIST);
    }
    // Any other link failure, such as a folder on another file system, falls back to a full copy.
    return kplFileCopyNoReplace(src, dst, targetExists, error);
}

bool kplPlayWavFile(const std::string& fileName, unsigned /*how*/)
{
    // The player opens the file by name: only a regular file of a sound's size is passed on.
    if (!FileExists(fileName) || !CheckFileReadable(fileName, MaxSoundFileBytes))
        return false;
    // The result is whatever the sound hook reports; how is not used.
    return Hooks().PlaySound(NormalizePath(fileName));
}

// ----------------------------------------------------------------- random ----

namespace {
// The seed shared by every thread that has no TThreadRandom.
std::uint32_t gRandSeed = 0;

// Seeds once during static initialization, from the clock and process id, without any call from
// the program.
[[maybe_unused]] const bool gInitRandom = (Randomize(), true);
} // namespace

void Randomize()
{
    const auto t = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the high half of the clock count into the low 32 bits and mixes in the process id.
    gRandSeed = static_cast<std::uint32_t>(t ^ (t >> 32) ^ static_cast<long long>(::getpid()));
}

void RandSeed(std::uint32_t seed)
{
    // Sets the shared seed only; a live TThreadRandom's seed is not affected.
    gRandSeed = seed;
}

std::uint32_t RandSeed()
{
    return gRandSeed;
}

namespace {
// Points at the seed of the innermost live TThreadRandom on this thread, or is null.
thread_local std::uint32_t* tRandSeed = nullptr;
thread_local bool tWorkerThread = false;

std::uint32_t NextRandom()
{
    std::uint32_t& seed = tRandSeed ? *tRandSeed : gRandSeed;
    // One linear congruential step; unsigned arithmetic wraps modulo 2^32.
    seed = seed * 0x08088405u + 1u;
    return seed;
}
} // namespace

// This thread draws from seed while the object lives. The previous pointer is saved so that
// objects nest, and they must be destroyed in reverse order of creation, as scoped objects are.
TThreadRandom::TThreadRandom(std::uint32_t seed) : FSeed(seed), FPrevious(tRandSeed)
{
    tRandSeed = &FSeed;
}

TThreadRandom::~TThreadRandom()
{
    tRandSeed = FPrevious;
}

TWorkerThread::TWorkerThread() : FPrevious(tWorkerThread)
{
    // Marks the thread as a worker until destruction; the previous flag is restored, so marks
    // nest.
    tWorkerThread = true;
}

TWorkerThread::~TWorkerThread()
{
    tWorkerThread = FPrevious;
}

bool IsWorkerThread()
{
    return tWorkerThread;
}

int Random(int range)
{
    if (range <= 0)
        return 0;
    // The 32-bit value times range, shifted down 32 bits, falls in 0 .. range - 1: r = 2^31 with
    // range 10 gives 5. A range of zero or less gives 0 without drawing.
    const std::uint64_t r = NextRandom();
    return static_cast<int>((r * static_cast<std::uint64_t>(range)) >> 32);
}

double RandomFloat()
{
    // The largest value, 2^32 - 1, divided by 2^32 stays below 1, so the result lies in [0, 1).
    return NextRandom() / 4294967296.0;
}

} // namespace kpl
