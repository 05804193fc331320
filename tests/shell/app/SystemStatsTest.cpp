// System statistics, the about box and the splash window.

#include "shell/app/AboutBox.h"
#include "shell/app/SplashScreen.h"
#include "shell/dialogs/MemoryDialog.h"

#include "season/Enums.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace zlv;

namespace {

// Each test gets its own preferences through FreshPrefs and the recording hooks, and the current
// season is freed after it, so no test sees another's settings or season.
class SystemStatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        // The replacement is set up before CreatePrefs runs, so CreatePrefs works on this test's
        // preferences object.
        FreshPrefs.emplace(Prefs);
        CreatePrefs();
    }
    void TearDown() override
    {
        // The season goes first, while the replaced preferences are still in place, and only then
        // are the preferences put back.
        FreeCurrentSeason();
        FreshPrefs.reset();
    }
    test::TScopedRecordingHooks hooks;
    // Kept optional so that SetUp can build it and TearDown can drop it at a chosen step, rather
    // than when the fixture is destroyed.
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
};

TEST_F(SystemStatsTest, SeasonWithoutPollsShowsZeroPolls)
{
    auto season = std::make_unique<TFBSeason>();
    season->FBYear = 2012;
    SetCurrentSeason(std::move(season));
    const auto rows = SeasonMemoryRows(*FBS);
    // The rows come in a fixed order, and a season without polls still has its Polls row.
    ASSERT_EQ(rows.size(), 4u);
    const char* const names[] = {"Conferences", "Teams", "Games", "Polls"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].Name, names[i]);
    EXPECT_EQ(rows[3].Count, 0);
    EXPECT_EQ(FormatKB(rows[3].KB), "0.0");

    // The dialog reads the season set as current above, so its grid repeats the rows checked
    // before.
    TMemoryDialog dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "System Stats");
    auto* grid = test::child<QTableWidget>(&dlg, "FGrid");
    ASSERT_NE(grid, nullptr);
    // Grid columns are name, count and KB, and row 3 is the Polls row.
    EXPECT_EQ(grid->item(3, 0)->text().toStdString(), "Polls");
    EXPECT_EQ(grid->item(3, 1)->text().toStdString(), "0");
    EXPECT_EQ(grid->item(3, 2)->text().toStdString(), "0.0");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text().toStdString(), "KB");
}

TEST(FormatKBTest, OneDecimalAndThousands)
{
    EXPECT_EQ(FormatKB(0), "0.0");
    // One decimal with a thousands separator: 1234.56 becomes "1,234.6".
    EXPECT_EQ(FormatKB(1234.56), "1,234.6");
    // 0.05 rounds up to "0.1", not down to "0.0".
    EXPECT_EQ(FormatKB(0.05), "0.1");
}

TEST(MemoryInfoTest, LoadFromMemInfo)
{
    TWindowsMemoryInfo info;
    // The load comes from MemAvailable, not MemFree: (1000 - 250) / 1000 gives 75 %, where MemFree
    // would give 90 %.
    info.ParseMemInfo("MemTotal:       1000 kB\nMemFree:         100 kB\n"
                      "MemAvailable:    250 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
    EXPECT_EQ(info.MemoryLoad(), 75);
    // The figures are read in kB and returned in bytes, so 1000 kB gives 1,024,000.
    EXPECT_EQ(info.PhysicalMemory(), 1000u * 1024);
    EXPECT_EQ(info.AvailableMemory(), 250u * 1024);
    // Input without the expected fields sets the load back to 0.
    info.ParseMemInfo("garbage\n");
    EXPECT_EQ(info.MemoryLoad(), 0);
}

TEST_F(SystemStatsTest, ColorLineNamesTheClassAndDepth)
{
    // A depth of 16 bits is named Medium in the color line.
    SetScreenColorDepth(16);
    auto season = std::make_unique<TFBSeason>();
    season->FBYear = 2012;
    SetCurrentSeason(std::move(season));
    TMemoryDialog dlg;
    auto* colorLabel = test::child<QLabel>(&dlg, "ColorLabel");
    auto* resolutionLabel = test::child<QLabel>(&dlg, "ResolutionLabel");
    auto* memoryLabel = test::child<QLabel>(&dlg, "MemoryLabel");
    ASSERT_TRUE(colorLabel && resolutionLabel && memoryLabel);
    EXPECT_EQ(colorLabel->text().toStdString(), "Color Quality: Medium (16 bits per pixel)");
    EXPECT_TRUE(resolutionLabel->text().startsWith("Screen resolution: "));
    EXPECT_TRUE(memoryLabel->text().startsWith("Memory load: "));
    EXPECT_TRUE(memoryLabel->text().endsWith("%"));
    test::saveScreenshot(&dlg, "zlv-system-stats");
}

TEST_F(SystemStatsTest, AboutBoxShowsVersionAndTogglesCredits)
{
    // With the site left empty, the link label stays hidden.
    Prefs->WebSite = "";
    TAboutBox box;
    EXPECT_EQ(box.windowTitle().toStdString(), "About Football Zolvane");
    const QLabel* version = test::child<QLabel>(&box, "cVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->text().startsWith("Version "));
    EXPECT_TRUE(version->text().contains("(build "));
    EXPECT_TRUE(test::child<QLabel>(&box, "WebSiteLabel")->isHidden()); // no address set: no link
    const auto* pages = test::child<QStackedWidget>(&box, "PageControl");
    QWidget* about = test::child<QWidget>(&box, "tsAbout");
    QPushButton* credits = test::child<QPushButton>(&box, "cCredits");
    ASSERT_TRUE(pages && about && credits);
    EXPECT_EQ(pages->currentWidget(), about);
    // The credits button switches between the two pages, so a second click returns to the about
    // page.
    credits->click();
    EXPECT_EQ(pages->currentWidget(), test::child<QWidget>(&box, "tsCredits"));
    credits->click();
    EXPECT_EQ(pages->currentWidget(), about);
    test::saveScreenshot(&box, "zlv-about-box");

    // A new box is built because this check needs the site set before the box exists.
    Prefs->WebSite = "https://example.org/zlv";
    TAboutBox withSite;
    const QLabel* site = test::child<QLabel>(&withSite, "WebSiteLabel");
    ASSERT_NE(site, nullptr);
    EXPECT_FALSE(site->isHidden());
    EXPECT_TRUE(site->text().contains("https://example.org/zlv"));
}

TEST_F(SystemStatsTest, SplashWithoutTransparencyClosesAtOnce)
{
    TSplashScreen* splash = TSplashScreen::CreateAndShow();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(uSplashScreen, splash);
    EXPECT_EQ(splash->size(), QSize(174, 194));
    // On the offscreen platform there is no transparency, so ShutDown closes the splash without a
    // fade.
    EXPECT_FALSE(splash->TransparentMode()); // offscreen: a plain rectangle
    splash->ShutDown();
    // uSplashScreen goes back to null only once the splash has been freed, and the check waits up
    // to 2 s for it.
    EXPECT_TRUE(test::waitUntil([] { return uSplashScreen == nullptr; }, 2000));
}

} // namespace
