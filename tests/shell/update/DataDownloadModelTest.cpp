// The update's rules without network or window: addresses and file names, day numbers from
// the server, and server text as the log shows it.

#include "shell/update/DataDownloadModel.h"

#include "kpl/core/kplDate.h"

#include <gtest/gtest.h>

#include <string>

using namespace zlv;

namespace {

// Trailing slashes and surrounding spaces in the server address are dropped before "/download/" is
// added. College and professional seasons of the same year differ only by the "NFL_" prefix of the
// file name.
TEST(DataDownloadModelTest, AddressesAndFileNames)
{
    EXPECT_EQ(DownloadUrl("http://127.0.0.1:8000"), "http://127.0.0.1:8000/download/");
    EXPECT_EQ(DownloadUrl(" http://127.0.0.1:8000// "), "http://127.0.0.1:8000/download/");
    EXPECT_EQ(UpdateIndexFileName(2012), "2012d.xml");
    EXPECT_EQ(DownloadFileName(2012, dtCollege), "2012.fbd");
    EXPECT_EQ(DownloadFileName(2012, dtPro), "NFL_2012.fbd");
}

// One row of the day-number table: the text as served, whether ParseDayNumber accepts it, and the
// value it must give when it does.
struct DayCase
{
    const char* text;
    bool ok;
    double value;
};

class DayNumberTest : public ::testing::TestWithParam<DayCase>
{
};

TEST_P(DayNumberTest, ReadWithAPoint)
{
    // v starts at a value that no accepted row expects, so a parse that reports success without
    // writing v fails the comparison below.
    double v = -7;
    EXPECT_EQ(ParseDayNumber(GetParam().text, v), GetParam().ok);
    // The value is compared only on success. What v holds after a refusal is not checked.
    if (GetParam().ok) {
        EXPECT_DOUBLE_EQ(v, GetParam().value);
    }
}

// Only a decimal point is accepted, so "41231,5" is refused, while surrounding spaces are allowed.
// The rows after the inline comment pin the accepted span: "2958465.5" passes but "2958465.9995"
// and "2958466" do not, and "-693593" is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, DayNumberTest,
    ::testing::Values(DayCase{"41231.5", true, 41231.5}, DayCase{" 41231 ", true, 41231},
                      DayCase{"41231,5", false, 0}, DayCase{"abc", false, 0}, DayCase{"", false, 0},
                      DayCase{"nan", false, 0}, DayCase{"1e999", false, 0},
                      // Numbers, but no real day.
                      DayCase{"1e308", false, 0}, DayCase{"1e15", false, 0},
                      DayCase{"-1e15", false, 0}, DayCase{"2958466", false, 0},
                      DayCase{"2958465.9995", false, 0}, DayCase{"2958465.5", true, 2958465.5},
                      DayCase{"-693593", true, -693593}));

// These byte limits read as whole MB, whole KB or plain bytes. 1000 is not a whole KB, so it stays
// in bytes.
TEST(DataDownloadModelTest, LimitsAndNotADayNameTheirValue)
{
    EXPECT_EQ(ByteLimitText(1024 * 1024), "1 MB");
    EXPECT_EQ(ByteLimitText(64u * 1024 * 1024), "64 MB");
    EXPECT_EQ(ByteLimitText(512 * 1024), "512 KB");
    EXPECT_EQ(ByteLimitText(1000), "1000 bytes");
    EXPECT_EQ(NotADayLine("1e308"), "The update's date and time is not a day: \"1e308\"");
    EXPECT_EQ(OutsideSeasonLine("2958465"),
              "The update's date and time lies outside the season: \"2958465\"");
    // For season 2012 the plausible span runs from 1 January 2012 to the end of 31 December 2013.
    // The last day of 2011 and 1 January 2014 fall outside it.
    EXPECT_TRUE(IsPlausibleUploadDay(kpl::EncodeDate(2012, 1, 1), 2012));
    EXPECT_TRUE(IsPlausibleUploadDay(kpl::EncodeDate(2013, 12, 31) + 0.99, 2012));
    EXPECT_FALSE(IsPlausibleUploadDay(kpl::EncodeDate(2014, 1, 1), 2012));
    EXPECT_FALSE(IsPlausibleUploadDay(kpl::EncodeDate(2011, 12, 31) + 0.5, 2012));
    EXPECT_FALSE(IsPlausibleUploadDay(2958465, 2012));
    // A long value is cut to its first 40 characters, with "..." inside the quotes, so a 100-digit
    // text cannot flood the log line.
    EXPECT_EQ(NotADayLine(std::string(100, '9')),
              "The update's date and time is not a day: \"" + std::string(40, '9') + "...\"");
}

// name becomes the test's suffix through the lambda at the end of the instantiation. body is the
// server's reply, and shown is what ServerTextForLog must return for it.
struct TextCase
{
    const char* name;
    std::string body;
    std::string shown;
};

class ServerTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ServerTextTest, AsLogged)
{
    EXPECT_EQ(ServerTextForLog(GetParam().body), GetParam().shown);
}

// Plain text is only trimmed, and tags stay in it. A document that is an HTML page is reduced to
// its text: block elements give line breaks, inline tags vanish and entities are decoded. Text
// over 2000 bytes is cut to 2000 with "..." added. In longUtf8 the two-byte character would
// straddle byte 2000, so the cut falls at 1999 rather than split it.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ServerTextTest,
    ::testing::Values(
        TextCase{"plain", "  Down for repairs\n", "Down for repairs"},
        TextCase{"markupKeptInPlainText", "<b>not html</b>", "<b>not html</b>"},
        TextCase{"htmlPage",
                 "<!DOCTYPE HTML>\n<html>\n  <head><title>Error response</title></head>\n"
                 "  <body>\n    <h1>Error response</h1>\n    <p>Message: File &amp; &lt;x&gt;."
                 "</p>\n  </body>\n</html>\n",
                 "Error response\nMessage: File & <x>."},
        TextCase{
            "apache404",
            "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>404 Not "
            "Found</title>\n</head><body>\n<h1>Not Found</h1><p>The requested URL was not "
            "found on this server.</p><hr><address>Apache Server at x Port 80</address>"
            "</body></html>\n",
            "Not Found\nThe requested URL was not found on this server.\n"
            "Apache Server at x Port 80"},
        TextCase{"inlineTagsKeepTheLine", "<html><body><p>No <b>such</b> file</p></body></html>",
                 "No such file"},
        TextCase{"long", std::string(2100, 'x'), std::string(2000, 'x') + "..."},
        TextCase{"longUtf8", std::string(1999, 'x') + "\xC3\xA9" + std::string(50, 'y'),
                 std::string(1999, 'x') + "..."},
        TextCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
