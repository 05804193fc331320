/*
 * Implements the tagged-value stream: the read side loads a whole file or takes a buffer and
 * decodes values with bounds checks, and the write side appends tagged values to the same buffer
 * for SaveToFile. Every read passes through Need, which refuses a write stream, rethrows once the
 * stream has failed, and calls Fail at the end of data; Fail records the error with the current
 * byte offset and throws. Readers that reject a tag first move FPos back to it, so the offset in
 * the message points at that tag. Text comes back as UTF-8, and floats are written as 10-byte x87
 * extended values.
 */
#include "season/FBStream.h"

#include "kpl/core/kplLib.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zlv {

namespace {

// Day numbers the date helpers can represent: 1 January 0001 to 31 December 9999.
constexpr double MinDayNumber = -693593.0;
// CheckDay treats this bound as exclusive and the lower one as inclusive.
constexpr double MaxDayNumber = 2958466.0;

// Two uppercase hex digits for tag messages, 0x1F giving "1F"; four bytes hold them and the
// terminator.
std::string HexByte(std::uint8_t b)
{
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", b);
    return buf;
}

// Picks the one- to four-byte UTF-8 form by range, e.g. 0xE9 gives 0xC3 0xA9. The callers here
// pass code points no higher than 0x10FFFF, and Utf16LeToUtf8 replaces lone surrogates before
// calling.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 0x80..0x9F; 0 marks the five undefined bytes (kept as their C1 code points).
constexpr std::uint16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The figure in the message is the limit in whole MiB, 64 for the current limit.
std::string TooLargeText(const std::string& shownName)
{
    return "\"" + shownName + "\" is too large to be a season data file (more than " +
           std::to_string(MaxSeasonFileBytes / (1024 * 1024)) + " MB)";
}

} // namespace

TFBStream::TFBStream() = default;

// A stream built over bytes reads from offset 0; the default constructor gives a write stream.
TFBStream::TFBStream(std::string bytes) : FBuf(std::move(bytes)), FReading(true) {}

// All reading state is reset before the first check, so any failure leaves an empty read stream
// rather than the previous content.
bool TFBStream::LoadFromFile(const std::string& fileName)
{
    FBuf.clear();
    FPos = 0;
    FReading = true;
    FFailed = false;
    FError.clear();
    const std::string shown = kpl::ElideMiddle(fileName);
    // Returns false so each check below can end the load with one return statement.
    auto fail = [this](std::string why) {
        FFailed = true;
        FError = std::move(why);
        return false;
    };
    // Not blocking on open keeps a FIFO from stopping the reader; it is refused below.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail("Cannot open \"" + shown + "\": " + std::strerror(errno));
    // Closes the descriptor on every return path, including the bad_alloc handler.
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return fail("Cannot open \"" + shown + "\": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return fail("\"" + shown + "\" is not a regular file");
    // The size is checked before any allocation, and reserve then relies on it.
    if (static_cast<std::uint64_t>(st.st_size) > MaxSeasonFileBytes)
        return fail(TooLargeText(shown));
    try {
        std::string data;
        data.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            // Interrupted and would-block reads are simply retried.
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n < 0)
                return fail("Cannot read \"" + shown + "\": " + std::strerror(errno));
            if (n == 0)
                break;
            // The file may grow while it is read.
            if (data.size() + static_cast<std::size_t>(n) > MaxSeasonFileBytes)
                return fail(TooLargeText(shown));
            data.append(chunk, static_cast<std::size_t>(n));
        }
        // FBuf takes the data only after a complete read, so a read error or growth past the limit
        // leaves it empty.
        FBuf = std::move(data);
    } catch (const std::bad_alloc&) {
        return fail("Not enough memory to read \"" + shown + "\"");
    }
    return true;
}

// Writes FBuf whichever mode the stream is in; both error texts are cleared first so a success
// leaves them empty.
bool TFBStream::SaveToFile(const std::string& fileName)
{
    FError.clear();
    FSystemError.clear();
    // The data reach the disk before the new file takes the old one's place.
    kpl::TWriteError error;
    if (kpl::WriteFileAtomic(fileName, FBuf, true, &error))
        return true;
    FSystemError = error.Reason;
    FError = error.Text();
    return false;
}

// Const because the error fields are mutable. The message carries the current FPos, so callers set
// FPos to the byte the error should name before calling; it never returns.
void TFBStream::Fail(const std::string& what) const
{
    FFailed = true;
    FError = what + " at byte " + std::to_string(FPos);
    throw EFBStreamError(FError);
}

void TFBStream::RequireReading() const
{
    if (!FReading)
        throw std::logic_error("TFBStream: reading from a stream opened for writing");
}

void TFBStream::RequireWriting() const
{
    if (FReading)
        throw std::logic_error("TFBStream: writing to a stream opened for reading");
}

// Comparing n with the bytes left avoids the overflow that FPos + n could cause; FPos never passes
// the end because every advance in this file is checked first. After one failure every later read
// throws the same text.
void TFBStream::Need(std::size_t n) const
{
    RequireReading();
    if (FFailed)
        throw EFBStreamError(FError);
    if (n > FBuf.size() - FPos)
        Fail("Unexpected end of data");
}

std::uint8_t TFBStream::Byte()
{
    Need(1);
    return static_cast<std::uint8_t>(FBuf[FPos++]);
}

// Assembles the value from the low byte up, e.g. bytes 34 12 give 0x1234; n is at most 8.
std::uint64_t TFBStream::LittleEndian(std::size_t n)
{
    Need(n);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(FBuf[FPos + i])) << (8 * i);
    FPos += n;
    return v;
}

// Peeks at the tag without consuming it.
std::uint8_t TFBStream::NextValue() const
{
    Need(1);
    return static_cast<std::uint8_t>(FBuf[FPos]);
}

// Each width is sign-extended, so tag 0x02 with byte 0xFF reads as -1 and tag 0x03 with FF 7F as
// 32767. An unknown tag rewinds to it before failing.
std::int32_t TFBStream::ReadInteger()
{
    const std::size_t at = FPos;
    const std::uint8_t tag = Byte();
    switch (tag) {
    case vaInt8:
        return static_cast<std::int8_t>(LittleEndian(1));
    case vaInt16:
        return static_cast<std::int16_t>(LittleEndian(2));
    case vaInt32:
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(4)));
    default:
        FPos = at;
        Fail("Integer expected, found tag $" + HexByte(tag));
    }
}

// Consumes just the tag byte; there is no payload.
bool TFBStream::ReadBoolean()
{
    return Byte() == vaTrue;
}

std::string TFBStream::ReadString()
{
    const std::size_t at = FPos;
    const std::uint8_t tag = Byte();
    std::uint64_t len = 0;
    switch (tag) {
    case vaString:
        len = LittleEndian(1);
        break;
    case vaLString:
    case vaUTF8String:
    case vaWString: {
        // The 4-byte length is taken as signed, so lengths of 0x80000000 and above read as
        // negative and are refused.
        const auto raw = static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(4)));
        if (raw < 0)
            Fail("Negative string length");
        len = static_cast<std::uint64_t>(raw);
        break;
    }
    default:
        FPos = at;
        Fail("String expected, found tag $" + HexByte(tag));
    }
    // The length counts UTF-16 units of two bytes; comparing it with half the bytes left avoids
    // multiplying an untrusted length, so 3 bytes left allow one unit.
    if (tag == vaWString) {
        if (len > Remaining() / 2)
            Fail("String length past the end of data");
        const auto* p = reinterpret_cast<const std::uint8_t*>(FBuf.data() + FPos);
        FPos += static_cast<std::size_t>(len) * 2;
        return Utf16LeToUtf8(p, static_cast<std::size_t>(len));
    }
    if (len > Remaining())
        Fail("String length past the end of data");
    std::string s = FBuf.substr(FPos, static_cast<std::size_t>(len));
    FPos += static_cast<std::size_t>(len);
    // Runs for every byte-string tag, 0x14 included.
    if (!IsValidUtf8(s))
        return Cp1252ToUtf8(s);
    return s;
}

// NaN and infinities are refused first, before the range test.
double TFBStream::CheckDay(double day) const
{
    if (!std::isfinite(day))
        Fail("Date is not a number");
    if (day < MinDayNumber || day >= MaxDayNumber)
        Fail("Date out of range");
    return day;
}

double TFBStream::ReadDate()
{
    const std::size_t at = FPos;
    // The tag is only peeked so the Integer case can leave it for ReadInteger.
    const std::uint8_t tag = NextValue();
    switch (tag) {
    case vaDate: {
        ++FPos;
        const std::uint64_t bits = LittleEndian(8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return CheckDay(d);
    }
    case vaInt8:
    case vaInt16:
    case vaInt32:
        return CheckDay(ReadInteger());
    // The range test runs on the integer itself, against the bounds truncated to whole days,
    // before any conversion to double.
    case vaInt64: {
        ++FPos;
        const auto v = static_cast<std::int64_t>(LittleEndian(8));
        if (v < static_cast<std::int64_t>(MinDayNumber) ||
            v >= static_cast<std::int64_t>(MaxDayNumber))
            Fail("Date out of range");
        return static_cast<double>(v);
    }
    default:
        FPos = at;
        Fail("Date expected, found tag $" + HexByte(tag));
    }
}

// Peeks the tag like ReadDate. An int64 above 2^53 in magnitude may lose precision in the
// conversion, and an extended value past the double range becomes infinity in ExtendedToDouble and
// is refused by the finite check below.
double TFBStream::ReadFloat()
{
    const std::size_t at = FPos;
    const std::uint8_t tag = NextValue();
    double v = 0;
    switch (tag) {
    case vaExtended: {
        ++FPos;
        Need(10);
        v = ExtendedToDouble(reinterpret_cast<const std::uint8_t*>(FBuf.data() + FPos));
        FPos += 10;
        break;
    }
    case vaDouble: {
        ++FPos;
        const std::uint64_t bits = LittleEndian(8);
        std::memcpy(&v, &bits, sizeof v);
        break;
    }
    case vaInt64:
        ++FPos;
        v = static_cast<double>(static_cast<std::int64_t>(LittleEndian(8)));
        break;
    case vaInt8:
    case vaInt16:
    case vaInt32:
        v = ReadInteger();
        break;
    default:
        FPos = at;
        Fail("Float expected, found tag $" + HexByte(tag));
    }
    if (!std::isfinite(v)) {
        FPos = at;
        Fail("Float is not a finite number");
    }
    return v;
}

// A count of 1000 with minBytesPerItem 4 and 3000 bytes left is refused, since 1000 > 3000 / 4 =
// 750. Dividing the bytes left avoids overflowing count * size; a size of 0 counts as 1.
std::int32_t TFBStream::ReadCount(std::size_t minBytesPerItem)
{
    const std::size_t at = FPos;
    const std::int32_t n = ReadInteger();
    if (n < 0) {
        FPos = at;
        Fail("Negative count");
    }
    if (minBytesPerItem == 0)
        minBytesPerItem = 1;
    if (static_cast<std::uint64_t>(n) > Remaining() / minBytesPerItem) {
        FPos = at;
        Fail("Count " + std::to_string(n) + " past the end of data");
    }
    return n;
}

// Appends the low n bytes of v, least significant first; n is at most 8.
void TFBStream::PutLittleEndian(std::uint64_t v, std::size_t n)
{
    char bytes[8];
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    FBuf.append(bytes, n);
}

// Chooses the smallest tag that holds the value: 100 gives 02 64, 200 gives 03 C8 00, -1 gives 02
// FF.
void TFBStream::WriteInteger(std::int32_t value)
{
    RequireWriting();
    if (value >= -128 && value <= 127) {
        FBuf += static_cast<char>(vaInt8);
        PutLittleEndian(static_cast<std::uint8_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        FBuf += static_cast<char>(vaInt16);
        PutLittleEndian(static_cast<std::uint16_t>(value), 2);
    } else {
        FBuf += static_cast<char>(vaInt32);
        PutLittleEndian(static_cast<std::uint32_t>(value), 4);
    }
}

void TFBStream::WriteBoolean(bool value)
{
    RequireWriting();
    FBuf += static_cast<char>(value ? vaTrue : vaFalse);
}

// The size limit keeps the length within the signed 4-byte field that ReadString accepts. Any byte
// of 0x80 or more selects 0x14 whatever the length; the bytes are not checked as UTF-8.
void TFBStream::WriteString(const std::string& value)
{
    RequireWriting();
    if (value.size() > 0x7FFFFFFFu)
        throw std::logic_error("TFBStream: string too long");
    bool ascii = true;
    for (unsigned char c : value)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        FBuf += static_cast<char>(vaUTF8String);
        PutLittleEndian(value.size(), 4);
    } else if (value.size() <= 255) {
        FBuf += static_cast<char>(vaString);
        PutLittleEndian(value.size(), 1);
    } else {
        FBuf += static_cast<char>(vaLString);
        PutLittleEndian(value.size(), 4);
    }
    FBuf += value;
}

// Writes the raw double bits with no range check.
void TFBStream::WriteDate(double value)
{
    RequireWriting();
    FBuf += static_cast<char>(vaDate);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutLittleEndian(bits, 8);
}

// Always writes 11 bytes: the tag and the extended form.
void TFBStream::WriteFloat(double value)
{
    RequireWriting();
    FBuf += static_cast<char>(vaExtended);
    std::uint8_t ext[10];
    DoubleToExtended(value, ext);
    FBuf.append(reinterpret_cast<const char*>(ext), 10);
}

// The extended format stores the integer bit explicitly at bit 63. A normal double gets its
// implicit 1 added and the 53 bits shifted up 11, and the exponent is rebiased from 1023 to 16383:
// 1.0 gives mantissa 0x8000000000000000 and exponent 0x3FFF. Zero keeps only the sign. Infinity
// and NaN get exponent 0x7FFF with the fraction kept, so a NaN stays a NaN.
void TFBStream::DoubleToExtended(double value, std::uint8_t out[10])
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int exp = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t frac = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t mant = 0;
    int e = 0; // biased extended exponent
    if (exp == 0x7FF) {
        e = 0x7FFF;
        mant = (std::uint64_t{1} << 63) | (frac << 11);
    } else if (exp == 0) {
        if (frac != 0) {
            // Subnormal double: normalise; the extended range holds it exactly.
            int msb = 63 - __builtin_clzll(frac);
            mant = frac << (63 - msb);
            e = msb - 1074 + 16383;
        }
    } else {
        mant = ((std::uint64_t{1} << 52) | frac) << 11;
        e = exp - 1023 + 16383;
    }
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(mant >> (8 * i));
    const unsigned se = static_cast<unsigned>(e) | (negative ? 0x8000u : 0u);
    out[8] = static_cast<std::uint8_t>(se & 0xFF);
    out[9] = static_cast<std::uint8_t>(se >> 8);
}

// With exponent 0x7FFF a mantissa that is zero below the integer bit means infinity, and anything
// else NaN. Other inputs are normalised by their leading zeros, which also handles denormals and a
// missing integer bit. Example: mantissa 0x8000000000000000 with exponent 0x3FFF gives scale -63
// and top 0; dropping 11 bits keeps 2^52, and ldexp(2^52, -52) is 1.0.
double TFBStream::ExtendedToDouble(const std::uint8_t in[10])
{
    std::uint64_t mant = 0;
    for (int i = 0; i < 8; ++i)
        mant |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    const unsigned se = in[8] | (static_cast<unsigned>(in[9]) << 8);
    const bool negative = (se & 0x8000u) != 0;
    const int e = static_cast<int>(se & 0x7FFF);
    const double sign = negative ? -1.0 : 1.0;
    if (e == 0x7FFF) {
        if ((mant << 1) == 0)
            return sign * HUGE_VAL;
        return std::nan("");
    }
    if (mant == 0)
        return negative ? -0.0 : 0.0;
    // value = mant * 2^(e - 16383 - 63); denormals (e == 0) use exponent 1 - 16383.
    int scale = (e == 0 ? 1 : e) - 16383 - 63;
    const int lead = __builtin_clzll(mant);
    mant <<= lead;
    scale -= lead;
    const int top = scale + 63; // exponent of the leading bit
    if (top > 1023)
        return sign * HUGE_VAL;
    // Bits to drop so the result fits a double (53 bits, fewer when subnormal).
    int drop = 11;
    if (top < -1022)
        drop += -1022 - top;
    // Past 65 dropped bits the value is below half the smallest subnormal and rounds to zero.
    if (drop > 65)
        return negative ? -0.0 : 0.0;
    // 128 bits keep the shifts defined when drop reaches 64 or 65.
    unsigned __int128 m = mant;
    unsigned __int128 kept = m >> drop;
    const unsigned __int128 rest = m - (kept << drop);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (drop - 1);
    // Rounds half to even: up when the rest exceeds half, or equals it and the kept value is odd.
    // A carry up to 2^53 is absorbed by ldexp.
    if (rest > half || (rest == half && (kept & 1) != 0))
        ++kept;
    const double r =
        std::ldexp(static_cast<double>(static_cast<std::uint64_t>(kept)), scale + drop);
    return sign * r;
}

// The lead-byte ranges already exclude C0, C1 and F5 to FF; the check after decoding refuses
// overlong three- and four-byte forms, code points past 0x10FFFF and surrogates, so ED A0 80
// (0xD800) is invalid.
bool TFBStream::IsValidUtf8(const std::string& s)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else
            return false;
        if (n - i < static_cast<std::size_t>(len))
            return false;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Bytes below 0x80 and from 0xA0 up keep their own value as code point, so 0xE9 becomes C3 A9;
// 0x80 to 0x9F go through the table, and its zero entries keep the byte value.
std::string TFBStream::Cp1252ToUtf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        std::uint32_t cp = c;
        if (c >= 0x80 && c <= 0x9F && Cp1252High[c - 0x80] != 0)
            cp = Cp1252High[c - 0x80];
        AppendUtf8(out, cp);
    }
    return out;
}

// A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 + (0x3D <<
// 10) + 0x200 = 0x1F600. The i + 1 < units test keeps the look-ahead inside the data, and any
// surrogate left unpaired becomes U+FFFD.
std::string TFBStream::Utf16LeToUtf8(const std::uint8_t* data, std::size_t units)
{
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t u = data[2 * i] | (static_cast<std::uint32_t>(data[2 * i + 1]) << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const std::uint32_t lo =
                data[2 * i + 2] | (static_cast<std::uint32_t>(data[2 * i + 3]) << 8);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            u = 0xFFFD;
        AppendUtf8(out, u);
    }
    return out;
}

} // namespace zlv
