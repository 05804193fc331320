/*
 * Checks that TZLVBuildModel copies five preference fields in on Load, puts "<None>" ahead of the
 * given configuration names, and writes its fields back on Store. It also checks that the skip
 * count set through SetSkipWeeks is clamped, and that a configuration name missing from the list
 * falls back to "<None>".
 */
#include "pages/polls/ZLVBuildModel.h"

#include "season/Preferences.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

TEST(ZLVBuildModel, LoadAndStoreTheFivePreferences)
{
    TPreferences prefs;
    prefs.ZLVHowIndex = 0;
    prefs.ZLVrccFile = "Week 5.2";
    prefs.ZLVWeeksToSkip = 3;
    prefs.ZLVDoToday = true;
    prefs.ZLVSkipPollsWithLittleChange = false;

    TZLVBuildModel m;
    m.Load(prefs, {"Basic", "Week 5.2"});
    EXPECT_EQ(m.ConfigNames, (std::vector<std::string>{"<None>", "Basic", "Week 5.2"}));
    EXPECT_EQ(m.ConfigName(), "Week 5.2");
    EXPECT_TRUE(m.UseConfig);
    EXPECT_EQ(m.SkipWeeks, 3);

    m.UseConfig = false;
    m.SetSkipWeeks(60);
    m.SkipPollsWithLittleChange = true;
    // Index 1 is "Basic", because Load put "<None>" at index 0. Store writes 1 to ZLVHowIndex and
    // "Basic" to ZLVrccFile.
    m.ConfigIndex = 1;
    m.Store(prefs);
    EXPECT_EQ(prefs.ZLVHowIndex, 1);
    // Setting 60 through SetSkipWeeks stored 52, and -2 below reads back 0, so both ends of the
    // range are clamped.
    EXPECT_EQ(prefs.ZLVWeeksToSkip, 52);
    EXPECT_TRUE(prefs.ZLVSkipPollsWithLittleChange);
    EXPECT_EQ(prefs.ZLVrccFile, "Basic");

    m.SetSkipWeeks(-2);
    EXPECT_EQ(m.SkipWeeks, 0);
}

TEST(ZLVBuildModel, AConfigurationThatIsGoneSelectsNone)
{
    TPreferences prefs;
    prefs.ZLVrccFile = "Deleted";
    TZLVBuildModel m;
    m.Load(prefs, {"Basic"});
    // "Deleted" is not among the names, so index 0 ("<None>") is chosen, and Store then writes
    // that name back.
    EXPECT_EQ(m.ConfigIndex, 0);
    m.Store(prefs);
    EXPECT_EQ(prefs.ZLVrccFile, "<None>");
}

} // namespace
