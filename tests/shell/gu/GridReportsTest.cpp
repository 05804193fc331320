/*
 * Tests TPicturesOffForReport, a scoped guard for making a report. It turns the pictures
 * preference off and refreshes the grid, then turns pictures back on and refreshes again when it
 * leaves scope, even when an exception unwinds it. The refresh callback records the setting it
 * sees at each call.
 */
#include "shell/gu/GridReports.h"

#include "season/Preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace zlv;

namespace {

class PicturesOffForReport : public ::testing::Test
{
protected:
    // Each test gets fresh preferences, which TearDown puts back.
    void SetUp() override { FreshPrefs.emplace(Prefs); }
    void TearDown() override { FreshPrefs.reset(); }

    // Records the pictures setting at each refresh of the grid.
    std::function<void()> Refresh()
    {
        return [this] { Seen.push_back(Prefs->UseImages); };
    }

    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
    std::vector<bool> Seen;
};

TEST_F(PicturesOffForReport, TheGridIsRefreshedWithoutPicturesThenWithThemAgain)
{
    Prefs->UseImages = true;
    {
        const TPicturesOffForReport off(Refresh());
        EXPECT_FALSE(Prefs->UseImages);
        EXPECT_EQ(Seen, std::vector<bool>{false});
    }
    EXPECT_TRUE(Prefs->UseImages);
    EXPECT_EQ(Seen, (std::vector<bool>{false, true}));
}

TEST_F(PicturesOffForReport, PicturesComeBackWhenTheReportFails)
{
    Prefs->UseImages = true;
    try {
        const TPicturesOffForReport off(Refresh());
        throw std::runtime_error("report failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(Prefs->UseImages);
    EXPECT_EQ(Seen, (std::vector<bool>{false, true}));
}

TEST_F(PicturesOffForReport, NothingChangesWhilePicturesAreOff)
{
    // When pictures are already off, the guard neither changes the setting nor calls the refresh.
    Prefs->UseImages = false;
    {
        const TPicturesOffForReport off(Refresh());
    }
    EXPECT_FALSE(Prefs->UseImages);
    EXPECT_TRUE(Seen.empty());
}

} // namespace
