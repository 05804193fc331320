/*
 * Checks how TFBStream turns values into bytes and back. Written bytes are compared as hex text
 * and read-backs as values, and a table of bad inputs covers every read error. Each value is a tag
 * byte followed by its data, and the tag chooses the width or form. A stream is built empty for
 * writing or from a byte string for reading. Once a read fails, the stream stays failed.
 */
#include "season/FBStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using zlv::EFBStreamError;
using zlv::TFBStream;

namespace {

// Builds a string from byte values. Each int is cut to a char, so values up to 0xFF can be written
// directly.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// Shows each byte as two upper-case hex digits separated by single spaces, with the trailing space
// dropped. For example "\x02\x0D" becomes "02 0D", and an empty string stays empty.
std::string Hex(const std::string& s)
{
    std::string out;
    char buf[4];
    for (unsigned char c : s) {
        // buf holds two digits, the space and the terminating NUL.
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

struct WriteCase
{
    const char* name;
    std::function<void(TFBStream&)> write;
    const char* hex;
};

class StreamWriteTest : public testing::TestWithParam<WriteCase>
{
};

// Writes into a fresh stream and compares all of its bytes, so any extra or missing byte fails.
TEST_P(StreamWriteTest, WritesExactBytes)
{
    TFBStream s;
    GetParam().write(s);
    EXPECT_EQ(Hex(s.Bytes()), GetParam().hex);
}

// Integers take the narrowest width that holds them: 127 and -128 take one byte after the tag, 128
// and -129 take two, and 32768 takes four, low byte first. Booleans are a tag alone. Dates take
// eight bytes and floats ten.
INSTANTIATE_TEST_SUITE_P(
    Examples, StreamWriteTest,
    testing::Values(
        WriteCase{"int13", [](TFBStream& s) { s.WriteInteger(13); }, "02 0D"},
        WriteCase{"int2012", [](TFBStream& s) { s.WriteInteger(2012); }, "03 DC 07"},
        WriteCase{"colourWhite", [](TFBStream& s) { s.WriteInteger(0xFFFFFF); }, "04 FF FF FF 00"},
        WriteCase{"colourBlack", [](TFBStream& s) { s.WriteInteger(0); }, "02 00"},
        WriteCase{"intMinus1", [](TFBStream& s) { s.WriteInteger(-1); }, "02 FF"},
        WriteCase{"int127", [](TFBStream& s) { s.WriteInteger(127); }, "02 7F"},
        WriteCase{"int128", [](TFBStream& s) { s.WriteInteger(128); }, "03 80 00"},
        WriteCase{"intMinus128", [](TFBStream& s) { s.WriteInteger(-128); }, "02 80"},
        WriteCase{"intMinus129", [](TFBStream& s) { s.WriteInteger(-129); }, "03 7F FF"},
        WriteCase{"int32767", [](TFBStream& s) { s.WriteInteger(32767); }, "03 FF 7F"},
        WriteCase{"int32768", [](TFBStream& s) { s.WriteInteger(32768); }, "04 00 80 00 00"},
        WriteCase{"intMin", [](TFBStream& s) { s.WriteInteger(INT32_MIN); }, "04 00 00 00 80"},
        WriteCase{"true", [](TFBStream& s) { s.WriteBoolean(true); }, "09"},
        WriteCase{"false", [](TFBStream& s) { s.WriteBoolean(false); }, "08"},
        WriteCase{"abc", [](TFBStream& s) { s.WriteString("abc"); }, "06 03 61 62 63"},
        WriteCase{"emptyString", [](TFBStream& s) { s.WriteString(""); }, "06 00"},
        WriteCase{"utf8", [](TFBStream& s) { s.WriteString("\xC3\xA9"); }, "14 02 00 00 00 C3 A9"},
        WriteCase{"date41153", [](TFBStream& s) { s.WriteDate(41153); },
                  "11 00 00 00 00 20 18 E4 40"},
        WriteCase{"dateNone", [](TFBStream& s) { s.WriteDate(-1); }, "11 00 00 00 00 00 00 F0 BF"},
        WriteCase{"float1_5", [](TFBStream& s) { s.WriteFloat(1.5); },
                  "05 00 00 00 00 00 00 00 C0 FF 3F"},
        WriteCase{"float0", [](TFBStream& s) { s.WriteFloat(0); },
                  "05 00 00 00 00 00 00 00 00 00 00"},
        WriteCase{"floatMinus100", [](TFBStream& s) { s.WriteFloat(-100); },
                  "05 00 00 00 00 00 00 00 C8 05 C0"},
        WriteCase{"emptySeason2012",
                  [](TFBStream& s) {
                      s.WriteInteger(13);
                      s.WriteInteger(2012);
                      s.WriteString("");
                      for (int i = 0; i < 5; ++i)
                          s.WriteInteger(0);
                  },
                  "02 0D 03 DC 07 06 00 02 00 02 00 02 00 02 00 02 00"}),
    [](const testing::TestParamInfo<WriteCase>& i) { return std::string(i.param.name); });

// 300 characters do not fit a one-byte length, so the long form is used: a tag, a four-byte length
// and then the text, 5 + 300 = 305 bytes.
TEST(StreamStrings, LongAsciiUses0C)
{
    TFBStream w;
    const std::string name(300, 'x');
    w.WriteString(name);
    ASSERT_EQ(w.Bytes().size(), 305u);
    EXPECT_EQ(Hex(w.Bytes().substr(0, 5)), "0C 2C 01 00 00");
    TFBStream r(w.Bytes());
    EXPECT_EQ(r.ReadString(), name);
    EXPECT_TRUE(r.EndOfStream());
}

// 255 is the largest length the one-byte form holds.
TEST(StreamStrings, Exactly255UsesShortForm)
{
    TFBStream w;
    w.WriteString(std::string(255, 'a'));
    EXPECT_EQ(Hex(w.Bytes().substr(0, 2)), "06 FF");
}

// Text that is not ASCII is written in the 0x14 form and reads back unchanged.
TEST(StreamStrings, NonAsciiRoundTrips)
{
    TFBStream w;
    const std::string text = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x88";
    w.WriteString(text);
    EXPECT_EQ(static_cast<unsigned char>(w.Bytes()[0]), 0x14);
    TFBStream r(w.Bytes());
    EXPECT_EQ(r.ReadString(), text);
}

struct StringReadCase
{
    const char* name;
    std::string bytes;
    std::string text;
};

class StreamStringReadTest : public testing::TestWithParam<StringReadCase>
{
};

// EndOfStream checks that the read used every byte of the input.
TEST_P(StreamStringReadTest, Reads)
{
    TFBStream r(GetParam().bytes);
    EXPECT_EQ(r.ReadString(), GetParam().text);
    EXPECT_TRUE(r.EndOfStream());
}

// The UTF-16 length counts units, so 2 units take 4 bytes. A surrogate pair becomes one four-byte
// UTF-8 character, and a lone surrogate becomes the replacement character. Bytes in the short or
// long form that are not valid UTF-8 are read as code page 1252, while valid UTF-8 in the short
// form is kept.
INSTANTIATE_TEST_SUITE_P(
    Forms, StreamStringReadTest,
    testing::Values(
        StringReadCase{"short", Bytes({0x06, 2, 'h', 'i'}), "hi"},
        StringReadCase{"long", Bytes({0x0C, 2, 0, 0, 0, 'h', 'i'}), "hi"},
        StringReadCase{"utf8", Bytes({0x14, 2, 0, 0, 0, 0xC3, 0xA9}), "\xC3\xA9"},
        StringReadCase{"utf16", Bytes({0x12, 2, 0, 0, 0, 'h', 0, 0xE9, 0}), "h\xC3\xA9"},
        StringReadCase{"utf16Pair", Bytes({0x12, 2, 0, 0, 0, 0x3C, 0xD8, 0xC8, 0xDF}),
                       "\xF0\x9F\x8F\x88"},
        StringReadCase{"utf16LoneSurrogate", Bytes({0x12, 1, 0, 0, 0, 0x3C, 0xD8}), "\xEF\xBF\xBD"},
        StringReadCase{"cp1252Short", Bytes({0x06, 3, 'J', 0xE9, 0x80}), "J\xC3\xA9\xE2\x82\xAC"},
        StringReadCase{"cp1252Long", Bytes({0x0C, 2, 0, 0, 0, 0x93, 0x94}),
                       "\xE2\x80\x9C\xE2\x80\x9D"},
        StringReadCase{"validUtf8InShort", Bytes({0x06, 2, 0xC3, 0xA9}), "\xC3\xA9"}),
    [](const testing::TestParamInfo<StringReadCase>& i) { return std::string(i.param.name); });

TEST(StreamValues, AcceptedAlternativeTags)
{
    // Date as integer, as int64; float as double, int64 and integer.
    std::string bytes = Bytes({0x04, 0xC1, 0xA0, 0, 0});                    // date 41153
    bytes += Bytes({0x13, 0xC1, 0xA0, 0, 0, 0, 0, 0, 0});                   // date 41153
    bytes += Bytes({0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F});                   // float 1.5
    bytes += Bytes({0x13, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); // float -2
    bytes += Bytes({0x02, 0x07});                                           // float 7
    bytes += Bytes({0x00, 0x09, 0x08});                                     // bool false/true/false
    TFBStream r(bytes);
    EXPECT_EQ(r.ReadDate(), 41153.0);
    EXPECT_EQ(r.ReadDate(), 41153.0);
    EXPECT_EQ(r.ReadFloat(), 1.5);
    EXPECT_EQ(r.ReadFloat(), -2.0);
    EXPECT_EQ(r.ReadFloat(), 7.0);
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_TRUE(r.EndOfStream());
}

// Boundary values on each side of every width, and the 32-bit extremes, read back in the order
// they were written.
TEST(StreamValues, IntegersRoundTrip)
{
    const std::vector<std::int32_t> values = {
        0, 1, -1, 127, -128, 128, -129, 32767, -32768, 32768, -32769, 65536, INT32_MAX, INT32_MIN};
    TFBStream w;
    for (auto v : values)
        w.WriteInteger(v);
    TFBStream r(w.Bytes());
    for (auto v : values)
        EXPECT_EQ(r.ReadInteger(), v);
    EXPECT_TRUE(r.EndOfStream());
}

// Every double must survive the conversion to the ten-byte form and back bit for bit, including
// -0.0, the smallest normal and denormal values and the largest double.
TEST(StreamFloats, ExactBothWays)
{
    const double values[] = {0.0,
                             -0.0,
                             1.5,
                             100.0,
                             0.1,
                             1.0 / 3.0,
                             -123456.789,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::denorm_min() * 12345,
                             std::nextafter(1.0, 2.0)};
    for (double v : values) {
        std::uint8_t ext[10];
        TFBStream::DoubleToExtended(v, ext);
        const double back = TFBStream::ExtendedToDouble(ext);
        // Bytes are compared because == treats 0.0 and -0.0 as equal.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    }
}

TEST(StreamFloats, ExtendedRoundsToNearestEven)
{
    // 1 + 2^-53 exactly half-way between 1 and its successor: ties to even (1).
    std::uint8_t ext[10] = {0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(TFBStream::ExtendedToDouble(ext), 1.0);
    // A bit more than half-way rounds up.
    ext[0] = 0x01;
    EXPECT_EQ(TFBStream::ExtendedToDouble(ext), std::nextafter(1.0, 2.0));
    // The value 0.1 as x87 stores it (0xCCCCCCCCCCCCCCCD * 2^-67) gives the double 0.1.
    const std::uint8_t tenth[10] = {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F};
    EXPECT_EQ(TFBStream::ExtendedToDouble(tenth), 0.1);
    // Beyond the double range: infinity, below it: zero.
    const std::uint8_t huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F - 0x10};
    EXPECT_TRUE(std::isinf(TFBStream::ExtendedToDouble(huge)));
    const std::uint8_t tiny[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00};
    EXPECT_EQ(TFBStream::ExtendedToDouble(tiny), 0.0);
}

struct BadCase
{
    const char* name;
    std::string bytes;
    std::function<void(TFBStream&)> read;
};

class StreamBadInputTest : public testing::TestWithParam<BadCase>
{
};

// A bad input throws EFBStreamError, marks the stream failed and leaves error text. After that,
// even a ReadBoolean throws.
TEST_P(StreamBadInputTest, FailsCleanly)
{
    TFBStream r(GetParam().bytes);
    EXPECT_THROW(GetParam().read(r), EFBStreamError);
    EXPECT_TRUE(r.Failed());
    EXPECT_FALSE(r.ErrorText().empty());
    // A failed stream stays failed.
    EXPECT_THROW(r.ReadBoolean(), EFBStreamError);
}

// Covers truncated values, wrong tags, lengths that are negative or longer than the bytes left,
// odd-length UTF-16 data, non-finite or out-of-range dates and floats, and counts that cannot fit.
// In the last case, ReadCount(2) reads a count of 3 with 5 bytes left, and 3 × 2 = 6 exceeds that.
INSTANTIATE_TEST_SUITE_P(
    Table, StreamBadInputTest,
    testing::Values(
        BadCase{"emptyInteger", "", [](TFBStream& s) { s.ReadInteger(); }},
        BadCase{"shortInteger", Bytes({0x03, 0x01}), [](TFBStream& s) { s.ReadInteger(); }},
        BadCase{"integerWrongTag", Bytes({0x05, 1}), [](TFBStream& s) { s.ReadInteger(); }},
        BadCase{"int64NotInteger", Bytes({0x13, 1, 0, 0, 0, 0, 0, 0, 0}),
                [](TFBStream& s) { s.ReadInteger(); }},
        BadCase{"emptyBoolean", "", [](TFBStream& s) { s.ReadBoolean(); }},
        BadCase{"stringWrongTag", Bytes({0x02, 1}), [](TFBStream& s) { s.ReadString(); }},
        BadCase{"stringPastEnd", Bytes({0x06, 5, 'a'}), [](TFBStream& s) { s.ReadString(); }},
        BadCase{"hugeLString", Bytes({0x0C, 0xFF, 0xFF, 0xFF, 0x7F}),
                [](TFBStream& s) { s.ReadString(); }},
        BadCase{"negativeLString", Bytes({0x14, 0xFF, 0xFF, 0xFF, 0xFF}),
                [](TFBStream& s) { s.ReadString(); }},
        BadCase{"hugeWString", Bytes({0x12, 0x00, 0x00, 0x00, 0x40, 'a', 0}),
                [](TFBStream& s) { s.ReadString(); }},
        BadCase{"oddWString", Bytes({0x12, 0x02, 0, 0, 0, 'a', 0, 'b'}),
                [](TFBStream& s) { s.ReadString(); }},
        BadCase{"dateWrongTag", Bytes({0x06, 0}), [](TFBStream& s) { s.ReadDate(); }},
        BadCase{"dateNaN", Bytes({0x11, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F}),
                [](TFBStream& s) { s.ReadDate(); }},
        BadCase{"dateInfinite", Bytes({0x11, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F}),
                [](TFBStream& s) { s.ReadDate(); }},
        BadCase{"dateHuge", Bytes({0x11, 0, 0, 0, 0, 0, 0, 0xF0, 0x47}),
                [](TFBStream& s) { s.ReadDate(); }},
        BadCase{"dateInt64Huge", Bytes({0x13, 0, 0, 0, 0, 0, 0, 0, 0x40}),
                [](TFBStream& s) { s.ReadDate(); }},
        BadCase{"shortDate", Bytes({0x11, 0, 0}), [](TFBStream& s) { s.ReadDate(); }},
        BadCase{"floatWrongTag", Bytes({0x08}), [](TFBStream& s) { s.ReadFloat(); }},
        BadCase{"floatShort", Bytes({0x05, 0, 0, 0}), [](TFBStream& s) { s.ReadFloat(); }},
        BadCase{"floatNaN", Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}),
                [](TFBStream& s) { s.ReadFloat(); }},
        BadCase{"floatInfinite", Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}),
                [](TFBStream& s) { s.ReadFloat(); }},
        BadCase{"floatBeyondDouble", Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x70}),
                [](TFBStream& s) { s.ReadFloat(); }},
        BadCase{"doubleNaN", Bytes({0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F}),
                [](TFBStream& s) { s.ReadFloat(); }},
        BadCase{"negativeCount", Bytes({0x02, 0xFF}), [](TFBStream& s) { s.ReadCount(); }},
        BadCase{"countPastEnd", Bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}),
                [](TFBStream& s) { s.ReadCount(); }},
        BadCase{"countTimesRecordPastEnd", Bytes({0x02, 0x03, 0, 0, 0, 0, 0}),
                [](TFBStream& s) { s.ReadCount(2); }}),
    [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST(StreamCount, AcceptsWhatFits)
{
    TFBStream r(Bytes({0x02, 0x03, 0, 0, 0, 0, 0, 0}));
    // With 6 bytes left, three records of 2 bytes fit exactly.
    EXPECT_EQ(r.ReadCount(2), 3);
}

// A stream made without bytes only writes and one made from bytes only reads. Using either the
// wrong way throws std::logic_error, not EFBStreamError.
TEST(StreamMode, WrongDirectionIsAProgrammingError)
{
    TFBStream w;
    EXPECT_THROW(w.ReadInteger(), std::logic_error);
    TFBStream r(std::string("\x02\x01", 2));
    EXPECT_THROW(r.WriteInteger(1), std::logic_error);
}

} // namespace
