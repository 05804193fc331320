/*
 * Checks three MU helpers: HTML entity and tag conversion in both directions, game-week date
 * arithmetic, and sound playback through the recording hooks.
 */
#include "season/MiscUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kpl/core/kplDate.h"
#include "support/RecordingHooks.h"

using namespace zlv;

namespace {

TEST(MiscUtils, HtmlText)
{
    const struct
    {
        const char* in;
        const char* text;
    } cases[] = {
        {"a < b &amp; c", "a < b & c"}, // no "</": only entities decoded
        {"<B>Bold</B> &amp; more", "Bold & more"},
        {"x &lt;y&gt; &quot;z&quot;", "x <y> \"z\""},
        {"old &quot:; form", "old \" form"},
    };
    // In the first row there is no closing tag, so the angle bracket survives and only entities
    // change; TextToHTML followed by HtmlToText gives the original text back.
    for (const auto& c : cases)
        EXPECT_EQ(MU.HtmlToText(c.in), c.text) << c.in;
    const std::string s = "Texas A&M \"Aggies\" <1>";
    EXPECT_EQ(MU.TextToHTML(s), "Texas A&amp;M &quot;Aggies&quot; &lt;1&gt;");
    EXPECT_EQ(MU.HtmlToText(MU.TextToHTML(s)), s);
}

TEST(MiscUtils, GameWeeks)
{
    // 9/3/2012 is a Monday; the expectations make it the last day of the week that began on
    // Tuesday 8/28, and the Tuesday after it starts a week ending on Monday 9/10.
    const double mon = kpl::EncodeDate(2012, 9, 3);
    const double tue = kpl::EncodeDate(2012, 9, 4);
    EXPECT_EQ(MU.FirstDayOfGameWeek(mon), kpl::EncodeDate(2012, 8, 28));
    EXPECT_EQ(MU.LastDayOfGameWeek(mon), mon);
    EXPECT_EQ(MU.FirstDayOfGameWeek(tue), tue);
    EXPECT_EQ(MU.LastDayOfGameWeek(tue), kpl::EncodeDate(2012, 9, 10));
    EXPECT_TRUE(MU.DateIsInGameWeek(mon, tue - 2));
    EXPECT_FALSE(MU.DateIsInGameWeek(mon + 0.5, tue - 2)); // after midnight on the Monday
    // The second argument picks a day within Tuesday 9/4's week: 6 gives 9/8 and 7 gives 9/9.
    EXPECT_EQ(MU.PrimaryDayOfGameWeek(tue, 6), kpl::EncodeDate(2012, 9, 8));
    EXPECT_EQ(MU.PrimaryDayOfGameWeek(tue, 7), kpl::EncodeDate(2012, 9, 9));
}

TEST(MiscUtils, SoundsGoThroughTheHook)
{
    // Ding.wav is placed both in Sounds and in the folder above it; the rows with ../ still expect
    // the copy in Sounds, so such names resolve inside Sounds.
    zlv::test::TScopedRecordingHooks hooks;
    std::filesystem::create_directories(hooks.folder() / "Sounds");
    zlv::test::writeFile(hooks.folder() / "Sounds" / "Ding.wav", "");
    zlv::test::writeFile(hooks.folder() / "Ding.wav", "");
    const std::string ding = (hooks.folder() / "Sounds" / "Ding.wav").string();
    const struct
    {
        const char* name;
        bool soundFX;
        bool plays; // Sounds/Ding.wav
    } cases[] = {
        {"Ding", false, false},      // sound effects off
        {"Ding", true, true},        // a bare name
        {"Missing", true, false},    // no file: silent
        {"../Ding.wav", true, true}, // never outside Sounds/
        {"../../etc/Ding.wav", true, true},
        {"", true, false},
    };
    for (const auto& c : cases) {
        // Recorded sounds are cleared for each row so the check covers this call only.
        hooks.hooks().Sounds.clear();
        MU.PlaySound(c.name, c.soundFX);
        if (c.plays) {
            ASSERT_EQ(hooks.hooks().Sounds.size(), 1u) << c.name;
            EXPECT_EQ(hooks.hooks().Sounds[0], ding) << c.name;
        } else {
            EXPECT_TRUE(hooks.hooks().Sounds.empty()) << c.name;
        }
    }
}

} // namespace
