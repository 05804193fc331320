/*
 * Checks kpl::TIniSettings, a table that maps keys of one INI section onto TView fields with a
 * default and optional limits for each. Load reads every row or falls back to its default, and
 * Defaults gives the same values without a file. Save writes the rows in table order through a
 * TIniFile, leaving other keys and sections where they were. ViewSettings builds the table once as
 * a function-local static. Write resets the ini cache before writing the file directly, so the
 * next TIniFile reads the new text.
 */
#include "kpl/core/kplIniSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace kpl;

namespace {

struct TView
{
    bool Shown = false;
    int Mode = 0;
    int Count = 0;
    std::string Folder;
    double Stamp = 0;
    int Width = 0;
};

const TIniSettings<TView>& ViewSettings()
{
    static const auto table = TIniSettings<TView>()
                                  .Bool("Shown", &TView::Shown, true)
                                  .Int("Mode", &TView::Mode, 1, 0, 3)
                                  .Int("Count", &TView::Count, 0, 0, 1, TOutside::Default)
                                  .Text("Folder", &TView::Folder, "/data/")
                                  .Date("Stamp", &TView::Stamp, -1)
                                  .Int("Width", &TView::Width, 460)
                                  .NotSaved();
    return table;
}

class IniSettingsTest : public ::testing::Test
{
protected:
    zlv::test::TempDir FDir;
    std::string Name() const { return FDir.str() + "/zlv.ini"; }
    std::string Text() const { return zlv::test::readFile(FDir.path() / "zlv.ini"); }
    void Write(const std::string& text)
    {
        ResetIniFileCache();
        zlv::test::writeFile(FDir.path() / "zlv.ini", text);
    }
};

TEST_F(IniSettingsTest, MissingKeysReadAsTheDeclaredDefaults)
{
    // An empty file and a file without a View section both give every default.
    for (const std::string& text : {std::string(), std::string("[Other]\nMode=2\n")}) {
        Write(text);
        TIniFile ini(Name());
        const TView v = ViewSettings().Load(ini, "View");
        const TView d = ViewSettings().Defaults();
        for (const TView& x : {v, d}) {
            EXPECT_TRUE(x.Shown);
            EXPECT_EQ(x.Mode, 1);
            EXPECT_EQ(x.Count, 0);
            EXPECT_EQ(x.Folder, "/data/");
            EXPECT_EQ(x.Stamp, -1);
            EXPECT_EQ(x.Width, 460);
        }
    }
}

// A stored integer and what it reads as: Mode clamps into 0..3 (default 1), Count takes its
// default 0 outside 0..1, Width has no limits (default 460).
struct TIntCase
{
    const char* Stored;
    int Mode;
    int Count;
    int Width;
};

TEST_F(IniSettingsTest, IntegersOutsideTheirLimitsOrNotNumbersReadAsDeclared)
{
    // A stored "4" gives Mode 3 (clamped), Count 0 (outside 0..1) and Width 4. A stored "-1" gives
    // Mode 0. "$2" and " 2" read as 2. "1.5", "abc" and "" are no integers, so each field takes
    // its default.
    const TIntCase cases[] = {
        {"2", 2, 0, 2},
        {"1", 1, 1, 1},
        {"0", 0, 0, 0},
        {"3", 3, 0, 3},
        {"4", 3, 0, 4},
        {"-1", 0, 0, -1},
        {"-2147483648", 0, 0, INT_MIN},
        {"99999999999", 1, 0, 460}, // too large for an integer: not a number
        {"$2", 2, 0, 2},
        {"abc", 1, 0, 460},
        {"", 1, 0, 460},
        {"1.5", 1, 0, 460},
        {" 2", 2, 0, 2},
    };
    for (const TIntCase& c : cases) {
        const std::string s(c.Stored);
        Write("[View]\nMode=" + s + "\nCount=" + s + "\nWidth=" + s + "\n");
        TIniFile ini(Name());
        const TView v = ViewSettings().Load(ini, "view"); // section names ignore case
        EXPECT_EQ(v.Mode, c.Mode) << c.Stored;
        EXPECT_EQ(v.Count, c.Count) << c.Stored;
        EXPECT_EQ(v.Width, c.Width) << c.Stored;
    }
}

TEST_F(IniSettingsTest, FlagsTextsAndDatesReadTheirValuesOrTheDefault)
{
    const struct
    {
        const char* Stored;
        bool Shown;
        double Stamp;
    } cases[] = {
        {"0", false, 0},
        {"1", true, 1},
        {"junk", true, -1},
        {"41153.5", true, 41153}, // the date part
    };
    for (const auto& c : cases) {
        const std::string s(c.Stored);
        Write("[View]\nShown=" + s + "\nStamp=" + s + "\nFolder=" + s + "\n");
        TIniFile ini(Name());
        const TView v = ViewSettings().Load(ini, "View");
        EXPECT_EQ(v.Shown, c.Shown) << c.Stored;
        EXPECT_EQ(v.Stamp, c.Stamp) << c.Stored;
        // Folder keeps the stored text as it is, even "junk".
        EXPECT_EQ(v.Folder, s);
    }
}

TEST_F(IniSettingsTest, SaveWritesTheKeysInTableOrderAndSkipsTheUnsavedRow)
{
    TIniFile ini(Name());
    TView v = ViewSettings().Defaults();
    v.Shown = false;
    v.Mode = 3;
    v.Count = 1;
    v.Folder = "/home/me/";
    v.Stamp = 41153.75;
    v.Width = 999;
    ASSERT_TRUE(ViewSettings().Save(v, ini, "View"));
    // Width is absent because its row is not saved. Stamp keeps only its whole part, 41153.
    EXPECT_EQ(Text(), "[View]\nShown=0\nMode=3\nCount=1\nFolder=/home/me/\nStamp=41153\n");
}

TEST_F(IniSettingsTest, SaveKeepsTheOtherKeysAndTheirPlaces)
{
    const std::string before = "[Top]\nA=1\n\n[View]\nOwn=x\nMode=2\nWidth=700\n\n[End]\nB=2\n";
    Write(before);
    TIniFile ini(Name());
    const TView v = ViewSettings().Load(ini, "View");
    EXPECT_EQ(v.Width, 700);
    ASSERT_TRUE(ViewSettings().Save(v, ini, "View"));
    const std::string after = Text();
    // Keys already in the section keep their place and value, including the unsaved Width. The
    // rows that were missing are added after them in table order.
    EXPECT_NE(after.find("[View]\nOwn=x\nMode=2\nWidth=700\nShown=1\nCount=0\nFolder=/data/\n"
                         "Stamp=-1\n"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find("[Top]\nA=1\n"), std::string::npos) << after;
    EXPECT_NE(after.find("[End]\nB=2\n"), std::string::npos) << after;
    // A second load and save changes nothing.
    ASSERT_TRUE(ViewSettings().Save(ViewSettings().Load(ini, "View"), ini, "View"));
    EXPECT_EQ(Text(), after);
}

TEST_F(IniSettingsTest, SaveToAFileThatCouldNotBeReadFails)
{
    std::filesystem::create_directory(FDir.path() / "zlv.ini");
    ResetIniFileCache();
    TIniFile ini(Name());
    const TView v = ViewSettings().Load(ini, "View");
    EXPECT_EQ(v.Mode, 1);
    // With a folder at the file's path, Load gives the defaults, Save reports failure and the
    // folder is left in place.
    EXPECT_FALSE(ViewSettings().Save(v, ini, "View"));
    EXPECT_TRUE(std::filesystem::is_directory(FDir.path() / "zlv.ini"));
}

} // namespace
