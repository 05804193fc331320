#include "season/Preferences.h"

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplManifest.h"
#include "kpl/core/kplVCLUtils.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { kpl::ResetIniFileCache(); }
    void TearDown() override { kpl::ResetIniFileCache(); }

    void writeIni(const std::string& text) { test::writeFile(kpl::AppIniFilename(), text); }
    TPreferences loaded()
    {
        TPreferences p;
        p.LoadPreferences();
        return p;
    }

    test::TScopedRecordingHooks hooks;
};

void ExpectDefaults(const TPreferences& p)
{
    EXPECT_EQ(p.ActivePageIdx, 0);
    EXPECT_TRUE(p.SndFX);
    EXPECT_TRUE(p.BtnHints);
    EXPECT_FALSE(p.UseXPManifest());
    EXPECT_FALSE(p.NoTeamColors);
    EXPECT_TRUE(p.NoDateBounds);
    EXPECT_TRUE(p.LoadLastDataFile);
    EXPECT_TRUE(p.LoadLastRankConf);
    EXPECT_FALSE(p.ShowRefDateDlg);
    EXPECT_TRUE(p.ShowSplashScreen);
    EXPECT_TRUE(p.UseAnimation);
    EXPECT_FALSE(p.DatasetCheck);
    const TMergeAttributes& m = p.MergeAttributes;
    EXPECT_FALSE(m.Conference.Name || m.Conference.LongName || m.Conference.SortName ||
                 m.Conference.GraphicFilename);
    EXPECT_FALSE(m.Team.Name || m.Team.NickName || m.Team.SortName || m.Team.GraphicFilename ||
                 m.Team.Colors || m.Team.City);
    EXPECT_FALSE(m.Game.Title);
    ASSERT_EQ(m.Polls.PollsNotMerged.size(), 2u);
    EXPECT_EQ(m.Polls.PollsNotMerged[0].Poll, ptBCS);
    EXPECT_EQ(m.Polls.PollsNotMerged[1].Poll, ptCFP);
    EXPECT_FALSE(m.Polls.PollsNotMerged[0].Skip || m.Polls.PollsNotMerged[1].Skip);
    EXPECT_FALSE(p.ShowProgressBar);
    EXPECT_FALSE(p.UseWeightedWLFudgeFactor);
    EXPECT_TRUE(p.UseImages);
    EXPECT_FALSE(p.OptimizeImages());
    EXPECT_EQ(p.LastUsedRankConf, "");
    EXPECT_EQ(p.ZLVWeeksToSkip, 0);
    EXPECT_FALSE(p.ZLVDoToday);
    EXPECT_FALSE(p.ZLVSkipPollsWithLittleChange);
    EXPECT_EQ(p.ZLVHowIndex, 1);
    EXPECT_EQ(p.ZLVrccFile, "<None>");
    EXPECT_EQ(p.GArccFile, "<None>");
    EXPECT_EQ(p.ReportType, rtText);
    EXPECT_EQ(p.ViewingStyle, 0);
    EXPECT_FALSE(p.GraphsBitmapGradientMode);
    EXPECT_EQ(p.GraphsQuickStyle, 0);
    EXPECT_EQ(p.DefaultSaveToDir, kpl::AppPath(false));
    EXPECT_EQ(p.UpdateServer, "http://127.0.0.1:8000");
    EXPECT_EQ(p.SupportAddress, "the maintainers");
    EXPECT_EQ(p.WebSite, "");
}

} // namespace

TEST_F(PreferencesTest, MissingFileGivesDefaultsAndSavingWritesThemAll)
{
    ASSERT_FALSE(fs::exists(kpl::AppIniFilename()));
    TPreferences p = loaded();
    ExpectDefaults(p);
    ASSERT_TRUE(p.SavePreferences());

    kpl::TIniFile ini(kpl::AppIniFilename());
    const struct
    {
        const char* Section;
        const char* Key;
        const char* Value;
    } written[] = {
        {"pGeneral", "SoundFX", "1"},
        {"pGeneral", "NoDateBounds", "1"},
        {"pGeneral", "UseXPManifest", "0"},
        {"pStartup", "ShowSplashScreen", "1"},
        {"pStartup", "DatasetCheck", "0"},
        {"pMerge", "ConferenceGraphiFilename", "0"},
        {"pMerge", "GameTitle", "0"},
        {"pMerge", "BCS", "0"},
        {"pMerge", "CFP", "0"},
        {"pRankings", "ShowProgressBar", "0"},
        {"pImages", "UseImages", "1"},
        {"pImages", "OptimizeImages", "0"},
        {"pMisc", "ZLVHowIndex", "1"},
        {"pMisc", "ZLVrccFile", "<None>"},
        {"pMisc", "GArccFile", "<None>"},
        {"pMisc", "ReportType", "0"},
        {"pMisc", "LastUsedRankConf", ""},
        {"Program", "UpdateServer", "http://127.0.0.1:8000"},
        {"Program", "SupportAddress", "the maintainers"},
        {"Program", "WebSite", ""},
    };
    for (const auto& w : written) {
        EXPECT_TRUE(ini.ValueExists(w.Section, w.Key)) << w.Section << "/" << w.Key;
        EXPECT_EQ(ini.ReadString(w.Section, w.Key, "?"), w.Value) << w.Section << "/" << w.Key;
    }
    std::vector<std::string> keys;
    ini.ReadSection("pMisc", keys);
    EXPECT_EQ(keys.size(), 12u);
    ini.ReadSection("pMerge", keys);
    EXPECT_EQ(keys.size(), 13u);

    // Loading what was saved gives the defaults again.
    ExpectDefaults(loaded());
}

TEST_F(PreferencesTest, RoundTripKeepsEveryValue)
{
    TPreferences p = loaded();
    p.ActivePageIdx = 4;
    p.SndFX = false;
    p.BtnHints = false;
    p.SetUseXPManifest(true);
    p.NoTeamColors = true;
    p.NoDateBounds = false;
    p.LoadLastDataFile = false;
    p.LoadLastRankConf = false;
    p.ShowRefDateDlg = true;
    p.ShowSplashScreen = false;
    p.UseAnimation = false;
    p.DatasetCheck = true;
    p.MergeAttributes.Conference = {true, true, false, true};
    p.MergeAttributes.Team = {true, false, true, false, true, true};
    p.MergeAttributes.Game.Title = true;
    p.SetUserPollSkip(ptCFP, true);
    p.ShowProgressBar = true;
    p.UseWeightedWLFudgeFactor = true;
    p.UseImages = false;
    p.SetOptimizeImages(true);
    p.LastUsedRankConf = "Week 5.2";
    p.ZLVWeeksToSkip = 3;
    p.ZLVDoToday = true;
    p.ZLVSkipPollsWithLittleChange = true;
    p.ZLVHowIndex = 0;
    p.ZLVrccFile = "basic";
    p.GArccFile = "ga=1";
    p.ReportType = rtXML;
    p.ViewingStyle = 2;
    p.GraphsBitmapGradientMode = true;
    p.GraphsQuickStyle = 12;
    p.DefaultSaveToDir = "/tmp/reports/";
    p.UpdateServer = "https://example.org/zlv";
    p.SupportAddress = "support@example.org";
    p.WebSite = "https://example.org";
    ASSERT_TRUE(p.SavePreferences());

    TPreferences q = loaded();
    EXPECT_EQ(q.ActivePageIdx, 4);
    EXPECT_FALSE(q.SndFX);
    EXPECT_FALSE(q.BtnHints);
    EXPECT_TRUE(q.UseXPManifest());
    EXPECT_TRUE(q.NoTeamColors);
    EXPECT_FALSE(q.NoDateBounds);
    EXPECT_FALSE(q.LoadLastDataFile);
    EXPECT_FALSE(q.LoadLastRankConf);
    EXPECT_TRUE(q.ShowRefDateDlg);
    EXPECT_FALSE(q.ShowSplashScreen);
    EXPECT_FALSE(q.UseAnimation);
    EXPECT_TRUE(q.DatasetCheck);
    const TMergeAttributes& m = q.MergeAttributes;
    EXPECT_TRUE(m.Conference.Name && m.Conference.LongName && m.Conference.GraphicFilename);
    EXPECT_FALSE(m.Conference.SortName);
    EXPECT_TRUE(m.Team.Name && m.Team.SortName && m.Team.Colors && m.Team.City);
    EXPECT_FALSE(m.Team.NickName || m.Team.GraphicFilename);
    EXPECT_TRUE(m.Game.Title);
    EXPECT_FALSE(q.UsersIsSkippingThisPoll(ptBCS));
    EXPECT_TRUE(q.UsersIsSkippingThisPoll(ptCFP));
    EXPECT_TRUE(q.ShowProgressBar);
    EXPECT_TRUE(q.UseWeightedWLFudgeFactor);
    EXPECT_FALSE(q.UseImages);
    EXPECT_TRUE(q.OptimizeImages());
    EXPECT_EQ(q.LastUsedRankConf, "Week 5.2");
    EXPECT_EQ(q.ZLVWeeksToSkip, 3);
    EXPECT_TRUE(q.ZLVDoToday);
    EXPECT_TRUE(q.ZLVSkipPollsWithLittleChange);
    EXPECT_EQ(q.ZLVHowIndex, 0);
    EXPECT_EQ(q.ZLVrccFile, "basic");
    EXPECT_EQ(q.GArccFile, "ga=1");
    EXPECT_EQ(q.ReportType, rtXML);
    EXPECT_EQ(q.ViewingStyle, 2);
    EXPECT_TRUE(q.GraphsBitmapGradientMode);
    EXPECT_EQ(q.GraphsQuickStyle, 12);
    EXPECT_EQ(q.DefaultSaveToDir, "/tmp/reports/");
    EXPECT_EQ(q.UpdateServer, "https://example.org/zlv");
    EXPECT_EQ(q.SupportAddress, "support@example.org");
    EXPECT_EQ(q.WebSite, "https://example.org");
}

namespace {

struct BadValueCase
{
    const char* Section;
    const char* Key;
    const char* Value;
    // Checks that the field holds its default.
    bool (*IsDefault)(const TPreferences&);
};

const BadValueCase BadValues[] = {
    {"pGeneral", "ActivePageIdx", "7", [](const TPreferences& p) { return p.ActivePageIdx == 0; }},
    {"pGeneral", "ActivePageIdx", "-1", [](const TPreferences& p) { return p.ActivePageIdx == 0; }},
    {"pGeneral", "ActivePageIdx", "two",
     [](const TPreferences& p) { return p.ActivePageIdx == 0; }},
    {"pGeneral", "SoundFX", "maybe", [](const TPreferences& p) { return p.SndFX; }},
    {"pGeneral", "NoDateBounds", "", [](const TPreferences& p) { return p.NoDateBounds; }},
    {"pStartup", "ShowSplashScreen", "1.5",
     [](const TPreferences& p) { return p.ShowSplashScreen; }},
    {"pMisc", "ReportType", "4", [](const TPreferences& p) { return p.ReportType == rtText; }},
    {"pMisc", "ReportType", "-3", [](const TPreferences& p) { return p.ReportType == rtText; }},
    {"pMisc", "ReportType", "HTML", [](const TPreferences& p) { return p.ReportType == rtText; }},
    {"pMisc", "ZLVHowIndex", "2", [](const TPreferences& p) { return p.ZLVHowIndex == 1; }},
    {"pMisc", "ZLVHowIndex", "99999999999",
     [](const TPreferences& p) { return p.ZLVHowIndex == 1; }},
    {"pMisc", "ViewingStyle", "3", [](const TPreferences& p) { return p.ViewingStyle == 0; }},
    {"pMisc", "GraphsQuickStyle", "13",
     [](const TPreferences& p) { return p.GraphsQuickStyle == 0; }},
    {"pMisc", "GraphsQuickStyle", "-1",
     [](const TPreferences& p) { return p.GraphsQuickStyle == 0; }},
    {"pMisc", "ZLVWeeksToSkip", "-2", [](const TPreferences& p) { return p.ZLVWeeksToSkip == 0; }},
    {"pMisc", "ZLVWeeksToSkip", "3x", [](const TPreferences& p) { return p.ZLVWeeksToSkip == 0; }},
    {"Program", "UpdateServer", "ftp://host/",
     [](const TPreferences& p) { return p.UpdateServer == "http://127.0.0.1:8000"; }},
    {"Program", "UpdateServer", "",
     [](const TPreferences& p) { return p.UpdateServer == "http://127.0.0.1:8000"; }},
    {"Program", "SupportAddress", "  ",
     [](const TPreferences& p) { return p.SupportAddress == "the maintainers"; }},
    {"Program", "WebSite", "javascript:alert(1)",
     [](const TPreferences& p) { return p.WebSite.empty(); }},
};

class PreferencesBadValueTest : public PreferencesTest,
                                public ::testing::WithParamInterface<BadValueCase>
{
};

} // namespace

TEST_P(PreferencesBadValueTest, BadValueGivesDefault)
{
    const BadValueCase& c = GetParam();
    writeIni(std::string("[") + c.Section + "]\n" + c.Key + "=" + c.Value + "\n");
    TPreferences p = loaded();
    EXPECT_TRUE(c.IsDefault(p)) << c.Section << "/" << c.Key << "=" << c.Value;
}

INSTANTIATE_TEST_SUITE_P(Table, PreferencesBadValueTest, ::testing::ValuesIn(BadValues));

TEST_F(PreferencesTest, InRangeOrdinalsAreKept)
{
    writeIni("[pGeneral]\nActivePageIdx=4\n[pMisc]\nReportType=2\nZLVHowIndex=0\n"
             "ViewingStyle=1\nGraphsQuickStyle=$0C\n");
    TPreferences p = loaded();
    EXPECT_EQ(p.ActivePageIdx, 4);
    EXPECT_EQ(p.ReportType, rtHTML);
    EXPECT_EQ(p.ZLVHowIndex, 0);
    EXPECT_EQ(p.ViewingStyle, 1);
    EXPECT_EQ(p.GraphsQuickStyle, 12);
}

TEST_F(PreferencesTest, CorruptFileGivesDefaults)
{
    std::string junk = "[pGen\neral\n==\n[pMisc\n=7\n";
    junk.insert(0, 1, '\0');
    junk.insert(1, "\xff\xfe");
    writeIni(junk);
    ExpectDefaults(loaded());
}

TEST_F(PreferencesTest, SavingErasesOldSectionsButKeepsProgramAndOthers)
{
    writeIni("[pIsQimCompile]\nX=1\n[pGeneral]\nStale=1\n[Program]\nUpdateServer=http://h:1\n"
             "Extra=keep\n[MainForm]\nWidth=800\n");
    TPreferences p = loaded();
    EXPECT_EQ(p.UpdateServer, "http://h:1");
    ASSERT_TRUE(p.SavePreferences());
    kpl::TIniFile ini(kpl::AppIniFilename());
    EXPECT_FALSE(ini.SectionExists("pIsQimCompile"));
    EXPECT_FALSE(ini.ValueExists("pGeneral", "Stale"));
    EXPECT_TRUE(ini.ValueExists("pGeneral", "SoundFX"));
    EXPECT_EQ(ini.ReadString("Program", "Extra", ""), "keep");
    EXPECT_EQ(ini.ReadString("Program", "UpdateServer", ""), "http://h:1");
    EXPECT_EQ(ini.ReadInteger("MainForm", "Width", 0), 800);
}

TEST_F(PreferencesTest, PollSkipOnlyForPollsWithAnEntry)
{
    writeIni("[pMerge]\nAP=1\nBCS=1\nGameTitle=1\n");
    TPreferences p = loaded();
    EXPECT_FALSE(p.UsersIsSkippingThisPoll(ptAP));
    EXPECT_TRUE(p.UsersIsSkippingThisPoll(ptBCS));
    EXPECT_TRUE(p.MergeAttributes.Game.Title);
    p.SetUserPollSkip(ptAP, true);
    EXPECT_FALSE(p.UsersIsSkippingThisPoll(ptAP));
    EXPECT_EQ(p.MergeAttributes.Polls.PollsNotMerged.size(), 2u);
}

TEST_F(PreferencesTest, OptimizeImagesChangeClearsOptChecked)
{
    TPreferences p = loaded();
    p.OptChecked = {true, true};
    p.SetOptimizeImages(false); // no change
    EXPECT_TRUE(p.OptChecked[dtCollege]);
    p.SetOptimizeImages(true);
    EXPECT_FALSE(p.OptChecked[dtCollege] || p.OptChecked[dtPro]);
    p.OptChecked[dtCollege] = true;
    p.SetOptimizeImages(false);
    p.SetOptimizeImages(true);
    EXPECT_FALSE(p.OptChecked[dtCollege]);
}

TEST_F(PreferencesTest, UseXPManifestWritesAndDeletesManifest)
{
    TPreferences p = loaded();
    EXPECT_FALSE(fs::exists(kpl::ApplicationsManifest()));
    p.SetUseXPManifest(true);
    EXPECT_TRUE(fs::exists(kpl::ApplicationsManifest()));
    p.SetUseXPManifest(false);
    EXPECT_FALSE(fs::exists(kpl::ApplicationsManifest()));
}

TEST_F(PreferencesTest, GlobalIsCreatedLoadedAndSavedOnFree)
{
    writeIni("[pMisc]\nZLVWeeksToSkip=2\n");
    CreatePrefs();
    ASSERT_TRUE(Prefs);
    EXPECT_EQ(Prefs->ZLVWeeksToSkip, 2);
    Prefs->ZLVWeeksToSkip = 5;
    EXPECT_TRUE(FreePrefs());
    EXPECT_FALSE(Prefs);
    kpl::TIniFile ini(kpl::AppIniFilename());
    EXPECT_EQ(ini.ReadInteger("pMisc", "ZLVWeeksToSkip", 0), 5);
}

// Every section and key name as the settings file spells them, each set away from its default.
TEST_F(PreferencesTest, EveryKeyIsReadUnderItsOwnName)
{
    writeIni("[pGeneral]\nActivePageIdx=3\nSoundFX=0\nButtonHints=0\nNoTeamColors=1\n"
             "NoDateBounds=0\n"
             "[pStartup]\nLoadLastDataFile=0\nLoadLastRankConf=0\nShowRefDateDlg=1\n"
             "ShowSplashScreen=0\nUseAnimation=0\nDatasetCheck=1\n"
             "[pMerge]\nConferenceName=1\nConferenceLongName=1\nConferenceSortName=1\n"
             "ConferenceGraphiFilename=1\nTeamName=1\nTeamNickName=1\nTeamSortName=1\n"
             "TeamGraphicFilename=1\nTeamColors=1\nTeamCity=1\nGameTitle=1\nBCS=1\nCFP=1\n"
             "[pRankings]\nShowProgressBar=1\nUseWeightedWLFudgeFactor=1\n"
             "[pImages]\nUseImages=0\nOptimizeImages=1\n"
             "[pMisc]\nLastUsedRankConf=lr\nZLVWeeksToSkip=2\nZLVDoToday=1\n"
             "ZLVSkipPollsWithLittleChange=1\nZLVHowIndex=0\nZLVrccFile=z\nGArccFile=g\n"
             "ReportType=1\nViewingStyle=2\nGraphsBitmapGradientMode=1\nGraphsQuickStyle=5\n"
             "DefaultSaveToDir=/r/\n");
    const TPreferences p = loaded();
    EXPECT_EQ(p.ActivePageIdx, 3);
    EXPECT_FALSE(p.SndFX || p.BtnHints || !p.NoTeamColors || p.NoDateBounds);
    EXPECT_FALSE(p.LoadLastDataFile || p.LoadLastRankConf || !p.ShowRefDateDlg ||
                 p.ShowSplashScreen || p.UseAnimation || !p.DatasetCheck);
    const TMergeAttributes& m = p.MergeAttributes;
    EXPECT_TRUE(m.Conference.Name && m.Conference.LongName && m.Conference.SortName &&
                m.Conference.GraphicFilename);
    EXPECT_TRUE(m.Team.Name && m.Team.NickName && m.Team.SortName && m.Team.GraphicFilename &&
                m.Team.Colors && m.Team.City);
    EXPECT_TRUE(m.Game.Title);
    EXPECT_TRUE(p.UsersIsSkippingThisPoll(ptBCS) && p.UsersIsSkippingThisPoll(ptCFP));
    EXPECT_TRUE(p.ShowProgressBar && p.UseWeightedWLFudgeFactor);
    EXPECT_FALSE(p.UseImages);
    EXPECT_TRUE(p.OptimizeImages());
    EXPECT_EQ(p.LastUsedRankConf, "lr");
    EXPECT_EQ(p.ZLVWeeksToSkip, 2);
    EXPECT_TRUE(p.ZLVDoToday && p.ZLVSkipPollsWithLittleChange);
    EXPECT_EQ(p.ZLVHowIndex, 0);
    EXPECT_EQ(p.ZLVrccFile, "z");
    EXPECT_EQ(p.GArccFile, "g");
    EXPECT_EQ(p.ReportType, rtCSV);
    EXPECT_EQ(p.ViewingStyle, 2);
    EXPECT_TRUE(p.GraphsBitmapGradientMode);
    EXPECT_EQ(p.GraphsQuickStyle, 5);
    EXPECT_EQ(p.DefaultSaveToDir, "/r/");
}
