#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/Shader.h"

#include "support/QtTestSupport.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kpl;
using zlv::test::qtApp;

namespace {

// Every character is 10 pixels wide.
int Width10(const std::string& s)
{
    return static_cast<int>(QString::fromStdString(s).size()) * 10;
}

struct ChopCase
{
    int maxfield;
    std::string text;
    bool padding;
    std::string expected;
};

TEST(CanvasChopString, CutsAtWordBreaksWithinTheWidth)
{
    const ChopCase cases[] = {
        {104, "Ohio State", false, "Ohio State"},   // 100 fits 100
        {84, "Ohio State", false, "Ohio"},          // cut at the blank
        {84, "Bowl-eligible teams", false, "Bowl"}, // "-" is a break too
        {64, "Mississippi", false, "Missis"},       // one long word: longest prefix
        {54, "   ", false, ""},                     // blank without padding
        {54, "   ", true, "     "},                 // blanks up to the width
        {74, "Navy", true, "Navy   "},              // padded to 70
        {3, "Navy", false, ""},                     // nothing fits (no margin taken)
        {64, "Zürich Ö", false, "Zürich"},          // counts code points
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanvasChopString(Width10, c.maxfield, c.text, c.padding), c.expected)
            << c.text << " in " << c.maxfield;
}

TEST(CanvasChopString, AVeryLongNameIsMeasuredAFewTimesOnly)
{
    // A 10,000-character name in a list box: measured by halving, not once per character.
    int calls = 0;
    auto counted = [&calls](const std::string& s) {
        ++calls;
        return Width10(s);
    };
    const std::string word(10000, 'x');
    EXPECT_EQ(CanvasChopString(counted, 204, word, false), std::string(20, 'x'));
    EXPECT_LE(calls, 40);
    calls = 0;
    std::string words;
    for (int i = 0; i < 2000; ++i)
        words += "abcd ";
    EXPECT_EQ(CanvasChopString(counted, 304, words, false), "abcd abcd abcd abcd abcd abcd");
    EXPECT_LE(calls, 40);
}

TEST(CanvasChopString, PaddingDropsOneBlankThatOverruns)
{
    // Blanks 3 pixels wide, letters 10: "ab" = 20, pad to 25 -> 20 + 3 + 3 = 26 > 25: one off.
    auto w = [](const std::string& s) {
        int n = 0;
        for (char ch : s)
            n += ch == ' ' ? 3 : 10;
        return n;
    };
    EXPECT_EQ(CanvasChopString(w, 29, "ab", true), "ab ");
}

TEST(Gradient, BandsStepFromTheFirstColour)
{
    const auto bands = GradientBands(0x000000, 0xFFFFFF, false, QRect(0, 0, 100, 50), 2);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].Color, 0x000000u);
    EXPECT_EQ(bands[1].Color, RGB(128, 128, 128));
    EXPECT_EQ(bands[0].Top, 0);
    EXPECT_EQ(bands[0].Bottom, 26); // bands overlap by one pixel
    EXPECT_EQ(bands[1].Top, 25);
    EXPECT_EQ(bands[1].Bottom, 50); // cut to the rectangle

    const auto lr = GradientBands(0x0000FF, 0xFF0000, true, QRect(10, 0, 30, 10), 0);
    ASSERT_EQ(lr.size(), 1u); // 0 steps count as 1
    EXPECT_EQ(lr[0].Left, 10);
    EXPECT_EQ(lr[0].Right, 40);
    EXPECT_EQ(lr[0].Color, 0x0000FFu); // the last band is not ToColor itself

    QImage img(100, 50, QImage::Format_RGB32);
    QPainter p(&img);
    DrawGradient(&p, 0x000000, 0xFFFFFF, false, QRect(0, 0, 100, 50), 2);
    p.end();
    EXPECT_EQ(QColor(img.pixel(50, 10)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(img.pixel(50, 40)), QColor(128, 128, 128));
}

TEST(Gradient, ShaderDefaultsPaintTwentyBandsFromBlue)
{
    qtApp();
    TShader shader;
    EXPECT_EQ(shader.FromColor(), 0xFF0000u);
    EXPECT_EQ(shader.ToColor(), 0u);
    EXPECT_EQ(shader.Steps(), 20);
    const auto bands = shader.Bands(200, 100);
    ASSERT_EQ(bands.size(), 20u);
    EXPECT_EQ(bands.front().Color, 0xFF0000u);
    EXPECT_EQ(bands.back().Color, RGB(0, 0, 13)); // almost black
    EXPECT_EQ(bands[1].Top, 5);
    EXPECT_EQ(bands[1].Bottom, 11);
    shader.SetSteps(0);
    EXPECT_EQ(shader.Bands(10, 10).size(), 1u);
    EXPECT_EQ(shader.Steps(), 1); // kept

    TShader look;
    look.resize(240, 120);
    look.SetFromColor(0xC08040);
    look.SetToColor(0x402010);
    QImage img = look.grab().toImage();
    EXPECT_EQ(QColor(img.pixel(100, 1)), QColor(0x40, 0x80, 0xC0));
    zlv::test::saveScreenshot(&look, "Shader");
    TShader def;
    def.resize(240, 120);
    zlv::test::saveScreenshot(&def, "ShaderDefault");
}

TEST(Colours, HtmlAttributesAndSystemColours)
{
    qtApp();
    EXPECT_EQ(GetHTMLColor(0x0000FF, true), "bgcolor=\"#FF0000\"");
    EXPECT_EQ(GetHTMLColor(0xFFFFFF, false), "color=\"#FFFFFF\"");
    EXPECT_EQ(GetHTMLColor(0xE0EEE0, false), "color=\"#E0EEE0\"");
    EXPECT_EQ(GetHTMLColor(0x123456, false), "color=\"#563412\"");
    EXPECT_EQ(ColorToRGB(clBtnFace), FromQColor(QApplication::palette().color(QPalette::Window)));
    QRect r(10, 10, 20, 20);
    SizeRect(r, 1, 2, -3, -4);
    EXPECT_EQ(r, QRect(QPoint(11, 12), QPoint(26, 25)));
    EXPECT_GT(TextHeightOfFont(QApplication::font()), 0);
    EXPECT_GT(TextWidthOfStringWithFont("Navy", QApplication::font()), 0);
    EXPECT_EQ(TextOrigin(100, 50, 40, 10, hCenterText, vCenterText), QPoint(80, 45));
    EXPECT_EQ(TextOrigin(100, 50, 40, 10, hRightText, vBottomText), QPoint(60, 40));
}

} // namespace

// A face the machine lacks is drawn in its stand-in, unless that is cursive or decorative; a
// face the machine has stays.
TEST(ReadableFontFamily, AMissingFaceNeverFallsBackToACursiveOrDecorativeOne)
{
    qtApp();
    const auto drawnIn = [](const QString& f) {
        return QFontInfo(QFont(f)).family().toStdString();
    };
    for (const char* name : {"Comic Sans MS", "Impact", "Trebuchet MS", "Courier New"}) {
        const QString family = kpl::ReadableFontFamily(name);
        if (QFontDatabase::hasFamily(name)) {
            EXPECT_EQ(family.toStdString(), name);
            continue;
        }
        const QFont font = kpl::ProgramFont(name);
        EXPECT_NE(drawnIn(font.family()), drawnIn("cursive")) << name;
        EXPECT_NE(drawnIn(font.family()), drawnIn("fantasy")) << name;
    }
    // The machine's own sans-serif face stays itself.
    const std::string sans = drawnIn("sans-serif");
    EXPECT_EQ(kpl::ReadableFontFamily(QString::fromStdString(sans)).toStdString(), sans);
}
