// The main window with the five real pages on the 2012 sample: seasons that come and go beside
// the current one (the team history's past years) leave every page whole.

#include "shell/app/MainForm.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplNumberEdit.h"
#include "kpl/ui/kplPageControl.h"
#include "kpl/ui/kplWindowUtils.h"
#include "pages/AllPages.h"
#include "pages/teams/TeamHistoryFrame.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/app/AboutBox.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ShellFixture.h"
#include "shell/app/ZlvProgram.h"
#include "shell/dialogs/MemoryDialog.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/dialogs/PreferencesModel.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/dialogs/SettingsDialogs.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/TreeView.h"
#include "support/QtPageHost.h"
#include "support/QtProgramStart.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEnterEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// 2012 loaded, with copies of it standing for 2011 and 2010 in the data folder.
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        // Registered before Startup so that the window Startup builds holds the real page frames,
        // which page<T>() and the Teams-page helpers look up.
        InstallPageFrames();
        // The three season files must be in the folder before Startup loads one. A fatal assertion
        // here ends SetUp early: gtest then skips the test body, and form stays nullptr, which
        // TearDown checks.
        ASSERT_TRUE(test::copySampleSeason(hooks.folder(), {"2010.fbd", "2011.fbd", "2012.fbd"}))
            << "the build makes the sample season";
        // The instance key is built from a fixed test name and this fixture's own data folder.
        const TZlvStartOptions o =
            test::testStartOptions(test::testInstanceKey("mainform", hooks.folderStr()));
        // The cast assumes test::qtApp() made a full QApplication; QApplication::instance()
        // returns only the base-class pointer, and the cast does not check it.
        program =
            std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
        ASSERT_TRUE(program->Startup());
        form = program->MainForm();
        ASSERT_NE(form, nullptr);
        ASSERT_NE(FBS, nullptr);
        // The history tests depend on 2012 being the current season, so that its list offers 2011
        // and 2010 as the past years.
        ASSERT_EQ(FBS->FBYear, 2012);
        // The date goes through the reference-date dialog, the same path a user's date change
        // takes, before any page is shown.
        RefDateDialog->ChangeRefDate(kpl::EncodeDate(2013, 1, 31));
        // Gives every page room, and fixes the size the screenshots are taken at.
        form->resize(1280, 900);
    }

    // hooks is declared first, so it is built before SetUp and destroyed after program; the
    // explicit reset still ends the program before the season is freed.
    void TearDown() override
    {
        // When SetUp stopped before the form existed, there is nothing to close or shut down, but
        // the program and the season are still released.
        if (form != nullptr) {
            form->close();
            program->Shutdown();
        }
        program.reset();
        // Clears the current season (FBS) so that the next test's Startup begins with none.
        FreeCurrentSeason();
    }

    // Switches pages through the tab widget, as a click would. Three rounds of processEvents let
    // the activation's posted work, and what that work posts in turn, run before the caller looks;
    // the count is fixed and does not wait on any condition.
    void showPage(int page)
    {
        test::PageTabs(form)->setCurrentIndex(page);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Finds the first descendant of type T anywhere under the form. It uses EXPECT rather than
    // ASSERT because fatal assertions only compile in void functions; on failure the caller gets
    // nullptr back.
    template <typename T> T* page() const
    {
        T* p = form->findChild<T*>();
        EXPECT_NE(p, nullptr);
        return p;
    }

    // On the Teams page: the SEC, Alabama, then the "History" view button.
    TTeamHistoryFrame* openAlabamaHistory()
    {
        // Index 1 is the Teams page, in the tab order that ViewPageItem's names follow.
        showPage(1);
        auto* teams = page<TTeamPageFrame>();
        test::ShowLevelConference(test::LevelTabBar(teams), test::ConferenceList(teams), 11, "SEC");
        auto* list = test::child<kpl::TkplListBox>(teams, "TeamListBox");
        // Clicks the row centre of every entry whose team is named Alabama. If none matches,
        // nothing is clicked, and the label check below fails and prints the label's text.
        for (int i = 0; i < list->count(); ++i)
            if (auto* t = static_cast<TTeam*>(list->Objects(i)); t && t->Name() == "Alabama")
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
        QApplication::processEvents();
        auto* name = test::child<QLabel>(teams, "cTeamName");
        EXPECT_EQ(name->text().contains("Alabama"), true) << name->text().toStdString();
        // Pressing the view button is what brings the history frame up; the frame is then found by
        // its object name under the Teams page.
        QTest::mouseClick(test::child<QToolButton>(teams, "HistoryButton"), Qt::LeftButton);
        QApplication::processEvents();
        return test::child<TTeamHistoryFrame>(teams, "TeamHistoryFrame");
    }

    // Selects the history's second tab, presses its All button and lets the events that follow
    // run. It is static because it touches only the frame passed in.
    static void checkEveryType(TTeamHistoryFrame* history)
    {
        test::child<QTabWidget>(history, "HistoryPageControl")->setCurrentIndex(1);
        QTest::mouseClick(test::child<QPushButton>(history, "AllButton"), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Every page still shows its lists.
    void expectPagesWhole(const char* when)
    {
        // The Teams page is checked first, while it is still the shown page and its label still
        // names Alabama; each failure is tagged with when.
        auto* teams = page<TTeamPageFrame>();
        EXPECT_GT(test::ConferenceList(teams)->count(), 0) << when;
        EXPECT_GT(test::child<kpl::TkplListBox>(teams, "TeamListBox")->count(), 0) << when;
        EXPECT_TRUE(test::child<QLabel>(teams, "cTeamName")->text().contains("Alabama")) << when;
        // Pages 0, 2 and 3 are each shown before their lists are counted. The Rankings page (4) is
        // only shown, and the return to Teams checks that its team list survived the other pages'
        // activation.
        showPage(0);
        EXPECT_GT(test::ConferenceList(page<TConferencePageFrame>())->count(), 0) << when;
        showPage(2);
        EXPECT_GT(test::ConferenceList(page<TGamePageFrame>())->count(), 0) << when;
        showPage(3);
        // The Polls page has no conference list, so the check is that its poll tab bar holds at
        // least one tab.
        EXPECT_GT(test::child<QTabBar>(page<TPollPageFrame>(), "PollListTabControl")->count(), 0)
            << when;
        showPage(4);
        showPage(1);
        EXPECT_GT(test::child<kpl::TkplListBox>(teams, "TeamListBox")->count(), 0) << when;
    }

    // Gives the fixture its data folder, which exists before SetUp copies the seasons into it.
    test::TScopedRecordingHooks hooks;
    std::unique_ptr<TZlvProgram> program;
    // Owned by program; only a pointer onto its window.
    TZLVMainForm* form = nullptr;
};

TEST_F(MainFormTest, TeamHistoryOfTwoPastSeasonsLeavesThePagesWhole)
{
    // Kept so that the check below can confirm reading past seasons for the history leaves the
    // same current-season object in place.
    TFBSeason* season = FBS;
    TTeamHistoryFrame* history = openAlabamaHistory();
    ASSERT_NE(history, nullptr);
    QListWidget* years = test::child<QListWidget>(history, "cHistoryYearList");
    // Only past years are listed here, because the current-year box is not yet checked.
    ASSERT_EQ(years->count(), 2) << "2011 and 2010";
    // The assertion below shows that item 0 (2011) is already checked, so clicking item 1 adds
    // 2010; the list runs newest first.
    QTest::mouseClick(years->viewport(), Qt::LeftButton, {},
                      years->visualItemRect(years->item(1)).center());
    QApplication::processEvents();
    ASSERT_EQ(history->CheckedYears(), (std::vector<int>{2011, 2010}));
    checkEveryType(history);
    // A pointer comparison: the history must not have replaced FBS with one of the seasons it
    // read.
    EXPECT_EQ(FBS, season);
    expectPagesWhole("after the history of two past years");

    TTreeModel& tree = test::child<TTreeView>(history, "HistoryTree")->Tree();
    ASSERT_GT(tree.RootCount(), 3) << "All Games, the opponents and the other groups";
    // Each past-year file is a copy of 2012, so each count is the next test's single-year count
    // doubled: 13-1 becomes 26-2, 6-1 becomes 12-2, 4-0 becomes 8-0 and 3-0 becomes 6-0.
    EXPECT_EQ(tree.Text(*tree.Root(0), 0), "All Games");
    // Both copies of 2012: every game twice.
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 1)), "26-2");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 3)), "12-2");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 4)), "8-0");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 5)), "6-0");
    test::saveScreenshot(form, "mainform-history-two-years");
}

TEST_F(MainFormTest, TeamHistoryOfTheCurrentYearOnlyLeavesThePagesWhole)
{
    TTeamHistoryFrame* history = openAlabamaHistory();
    ASSERT_NE(history, nullptr);
    // With the number of years set to 0 and the current-year box checked, the list holds three
    // entries, 2012 first; clicking item 0 then leaves only 2012 checked.
    test::child<kpl::TkplNumberEdit>(history, "cYears")->SetNumber(0);
    auto* current = test::child<QCheckBox>(history, "cUseCurrentYear");
    // Clicks 8 pixels in from the left, over the box's indicator, at mid-height.
    QTest::mouseClick(current, Qt::LeftButton, {}, QPoint(8, current->height() / 2));
    QApplication::processEvents();
    auto* years = test::child<QListWidget>(history, "cHistoryYearList");
    ASSERT_EQ(years->count(), 3);
    QTest::mouseClick(years->viewport(), Qt::LeftButton, {},
                      years->visualItemRect(years->item(0)).center());
    QApplication::processEvents();
    ASSERT_EQ(history->CheckedYears(), (std::vector<int>{2012}));
    checkEveryType(history);
    expectPagesWhole("after the history of the current year");

    TTreeModel& tree = test::child<TTreeView>(history, "HistoryTree")->Tree();
    ASSERT_GT(tree.RootCount(), 3);
    EXPECT_EQ(tree.Text(*tree.Root(0), 0), "All Games");
    // For the single season, column 2 matches column 1 at 13-1.
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 1)), "13-1");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 2)), "13-1");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 3)), "6-1");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 4)), "4-0");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 5)), "3-0");
    test::saveScreenshot(form, "mainform-history-current-year");
}

// The whole settings file after a start and a close of the program: every page's keys, read at
// the start and written at the end, come back as the file held them before; values out of range
// or not numbers are read as their limits or defaults. "{folder}" stands for the program folder.
class MainFormSettingsTest : public ::testing::Test
{
protected:
    // Runs the whole round trip: it copies the sample season into the folder and hands before and
    // the run to test::settingsTextAfter. The text that comes back is made independent of the
    // folder and stripped of column-layout sections. It uses EXPECT rather than ASSERT because the
    // function returns a value.
    std::string StartAndClose(const std::string& before)
    {
        test::qtApp();
        InstallPageFrames();
        // Copies only the default sample, with none of the past-year copies the other fixture
        // makes.
        EXPECT_TRUE(test::copySampleSeason(hooks.folder())) << "the build makes the sample season";
        std::string after = test::settingsTextAfter(hooks.folder(), before, [&] {
            const TZlvStartOptions o =
                test::testStartOptions(test::testInstanceKey("mainform-ini", hooks.folderStr()));
            TZlvProgram program(*static_cast<QApplication*>(QApplication::instance()), o);
            // A fatal assertion inside the lambda returns only from the lambda, so the cleanup
            // after it and the caller's text comparison still run.
            ASSERT_TRUE(program.Startup());
            ASSERT_NE(program.MainForm(), nullptr);
            EXPECT_NE(FBS, nullptr);
            // Closed and then shut down, in the same order TearDown uses above.
            program.MainForm()->close();
            program.Shutdown();
        });
        // The program was destroyed at the end of the lambda, so the season can now be freed
        // before the next test.
        FreeCurrentSeason();
        // Each search starts again from the beginning, so every occurrence of the folder path in
        // the written text becomes {folder}.
        for (std::size_t at; (at = after.find(hooks.folderStr())) != std::string::npos;)
            after.replace(at, hooks.folderStr().size(), "{folder}");
        // Without the column layouts (sections "..._...ColDef", written by their own unit).
        std::string kept;
        // The text is cut at each blank line: each piece keeps its trailing "\n\n", and the last
        // piece runs to the end. A piece is dropped when "ColDef]" occurs anywhere in it, so for
        // "[A]\nx=1\n\n[B_GridColDef]\ny=2\n\n" only "[A]\nx=1\n\n" is kept. This relies on
        // sections being separated by exactly one blank line.
        for (std::size_t from = 0; from < after.size();) {
            std::size_t end = after.find("\n\n", from);
            end = end == std::string::npos ? after.size() : end + 2;
            const std::string section = after.substr(from, end - from);
            if (section.find("ColDef]") == std::string::npos)
                kept += section;
            from = end;
        }
        return kept;
    }

    test::TScopedRecordingHooks hooks;
};

// Mixes keys in range with values out of range, non-numbers and keys no page reads. The expected
// text in the next test shows the readings: GraphMethod=5 comes back as 1, SosDisplay=9 as 3,
// CriteriaDataType=7 as 3, Years=500 as 1, HistoryPage=3 as 1, and GameTypes=9 and GameDates=-1 as
// 0. "junk" gives each key's default: ShowRecord 1, ResultColumns 4, TeamsToGraph 0.
const char* const EveryPageKey = R"([ZLVMainForm]
Left=30
Top=20
Width=1100
Height=700
LastSeasonUsed=2012
RefDate=41230
GraphMethod=5
TeamsToGraph=junk
ConferencesTeamSort=2
AllBowlEligibleTeams=1
IgnoreDivisions=1
ConferenceListBoxHeight=5
TeamsTeamSort=1
TeamListDisplayType=1
HideOpenDates=1
ShowNonPrimaryDayNames=0
SosDisplay=9
ShowRank=0
ShowRecord=junk
ShowRecOpps=0
ShowSosOpps=1
UseTeamWeights=1
Own=kept?

[GamesPage]
GameTypes=9
GameDates=-1
GameSort=2
RankingSortType=junk
ScoreSort=1
WinLossSort=3
TVid=ESPN
Own=kept

[ZLVRankingGrid]
ResultsCount=2
CriteriaDataType=7
ResultColumns=junk

[TeamHistoryFrame]
Years=500
UseCurrentYear=1
HistoryPage=3

[ConfVsConfPage]
GameTypes=2

[PollPage]
AP=0

[TeamGraphFrame]
AP=0
)";

// The main window's frame (2 pixels each side under the offscreen platform) stays within the
// 800-pixel work area, and its stored corner comes back unchanged.
TEST_F(MainFormSettingsTest, AnEmptyFileGetsEveryDefault)
{
    // With no stored bounds, the width is 800 less the 2-pixel frame on each side, 796, and the
    // height stays at the 768 cap. Every section here is made from nothing.
    EXPECT_EQ(StartAndClose(""), R"([EditTeamDialog]
Width=800
Height=600
Top=0
Left=0
HideOpenDates=0
ShowNonPrimaryDayNames=1

[EditGameDialog]
Top=0
Left=0
SaveWhenOppComplete=0

[EditOpponentDlg]
OnlyAvailableTeams=1
PlayAgain=0
ShowLetters=0
ConfTeamsToTop=1
SortTeamList=0

[RefDateDialog]
Top=100
Left=100
AutoRefDate=0

[ZLVMainForm]
Top=0
Left=0
Height=768
Width=796
LastSeasonUsed=2012
RefDate=41153
ConferencesTeamSort=2
AllBowlEligibleTeams=0
IgnoreDivisions=0
ConferenceListBoxHeight=125
TeamsTeamSort=0
TeamListDisplayType=0
HideOpenDates=0
ShowNonPrimaryDayNames=1
SosDisplay=0
ShowRank=1
ShowRecord=1
ShowRecOpps=1
ShowSosOpps=1
UseTeamWeights=0
GraphMethod=0
TeamsToGraph=0

[ConfVsConfPage]
GameTypes=0

[TeamGraphFrame]
AP=1
Coaches=1
Harris=1
BCS=1
ZLV=1

[TeamHistoryFrame]
Years=0
UseCurrentYear=0
HistoryPage=0
All Games=0
Each Team=0
Current Conference=0
Current Division=0
Current Opponents=0
Top 25=0
Top 10=0
Top 5=0
Number 1=0
Winning Teams (Game)=0
Winning Teams (Season)=0
Div I=0
Div FBS=0
Div FCS=0
Non- Div I=0
Conf Champ=0
Bowl=0
PlayOff=0
Post-Season=0

[GamesPage]
GameTypes=0
GameDates=0
GameSort=0
RankingSortType=0
ScoreSort=0
WinLossSort=0
TVid=

[PollPage]
AP=1
Coaches=1
Harris=1
BCS=1
ZLV=1

[ZLVRankingGrid]
ResultsCount=0
CriteriaDataType=0
ResultColumns=4

[EditPollDialog]
Top=0
Left=0
Height=540

[TrackedTeam]
TrackTeam=1
TrackTeamID=

[SosSettings]
IncludeFutureOpps=0
IncludeCommonOppGames=0
AllowMultipleOppOpps=0
AllowOppInOppOpps=0
AllowOppGamesInOppOppGames=0
OWeight=2
OOWeight=1
AutoUpdate=0
UseWeightedWL=0
AllowRepeatOpps=0

[pGeneral]
ActivePageIdx=0
SoundFX=1
ButtonHints=1
UseXPManifest=0
NoTeamColors=0
NoDateBounds=1

[pStartup]
LoadLastDataFile=1
LoadLastRankConf=1
ShowRefDateDlg=0
ShowSplashScreen=1
UseAnimation=1
DatasetCheck=0

[pMerge]
ConferenceName=0
ConferenceLongName=0
ConferenceSortName=0
ConferenceGraphiFilename=0
TeamName=0
TeamNickName=0
TeamSortName=0
TeamGraphicFilename=0
TeamColors=0
TeamCity=0
GameTitle=0
BCS=0
CFP=0

[pRankings]
ShowProgressBar=0
UseWeightedWLFudgeFactor=0

[pImages]
UseImages=1
OptimizeImages=0

[pMisc]
LastUsedRankConf=
ZLVWeeksToSkip=0
ZLVDoToday=0
ZLVSkipPollsWithLittleChange=0
ZLVHowIndex=1
ZLVrccFile=<None>
GArccFile=<None>
ReportType=0
ViewingStyle=0
GraphsBitmapGradientMode=0
GraphsQuickStyle=0
DefaultSaveToDir=

[Program]
UpdateServer=http://127.0.0.1:8000
SupportAddress=the maintainers
WebSite=
)");
}

// The sections the input held stay at the top in input order, except ZLVMainForm, which now
// follows RefDateDialog and has lost its extra Own key, while GamesPage keeps its own. The bounds
// come back inside the work area (Left 30 to 0, Top 20 to 18, Width 1100 to 796, Height 700 kept),
// and ConferenceListBoxHeight=5 comes back as 21.
TEST_F(MainFormSettingsTest, EveryPageKeyIsWrittenBackAsRead)
{
    EXPECT_EQ(StartAndClose(EveryPageKey), R"([GamesPage]
GameTypes=0
GameDates=0
GameSort=2
RankingSortType=0
ScoreSort=1
WinLossSort=3
TVid=ESPN
Own=kept

[ZLVRankingGrid]
ResultsCount=2
CriteriaDataType=3
ResultColumns=4

[TeamHistoryFrame]
Years=1
UseCurrentYear=1
HistoryPage=1
All Games=0
Each Team=0
Current Conference=0
Current Division=0
Current Opponents=0
Top 25=0
Top 10=0
Top 5=0
Number 1=0
Winning Teams (Game)=0
Winning Teams (Season)=0
Div I=0
Div FBS=0
Div FCS=0
Non- Div I=0
Conf Champ=0
Bowl=0
PlayOff=0
Post-Season=0

[ConfVsConfPage]
GameTypes=2

[PollPage]
AP=0
Coaches=1
Harris=1
BCS=1
ZLV=1

[TeamGraphFrame]
AP=0
Coaches=1
Harris=1
BCS=1
ZLV=1

[EditTeamDialog]
Width=800
Height=600
Top=0
Left=0
HideOpenDates=0
ShowNonPrimaryDayNames=1

[EditGameDialog]
Top=0
Left=0
SaveWhenOppComplete=0

[EditOpponentDlg]
OnlyAvailableTeams=1
PlayAgain=0
ShowLetters=0
ConfTeamsToTop=1
SortTeamList=0

[RefDateDialog]
Top=100
Left=100
AutoRefDate=0

[ZLVMainForm]
Top=18
Left=0
Height=700
Width=796
LastSeasonUsed=2012
RefDate=41153
ConferencesTeamSort=2
AllBowlEligibleTeams=1
IgnoreDivisions=1
ConferenceListBoxHeight=21
TeamsTeamSort=1
TeamListDisplayType=1
HideOpenDates=1
ShowNonPrimaryDayNames=0
SosDisplay=3
ShowRank=0
ShowRecord=1
ShowRecOpps=0
ShowSosOpps=1
UseTeamWeights=1
GraphMethod=1
TeamsToGraph=0

[EditPollDialog]
Top=0
Left=0
Height=540

[TrackedTeam]
TrackTeam=1
TrackTeamID=

[SosSettings]
IncludeFutureOpps=0
IncludeCommonOppGames=0
AllowMultipleOppOpps=0
AllowOppInOppOpps=0
AllowOppGamesInOppOppGames=0
OWeight=2
OOWeight=1
AutoUpdate=0
UseWeightedWL=0
AllowRepeatOpps=0

[pGeneral]
ActivePageIdx=0
SoundFX=1
ButtonHints=1
UseXPManifest=0
NoTeamColors=0
NoDateBounds=1

[pStartup]
LoadLastDataFile=1
LoadLastRankConf=1
ShowRefDateDlg=0
ShowSplashScreen=1
UseAnimation=1
DatasetCheck=0

[pMerge]
ConferenceName=0
ConferenceLongName=0
ConferenceSortName=0
ConferenceGraphiFilename=0
TeamName=0
TeamNickName=0
TeamSortName=0
TeamGraphicFilename=0
TeamColors=0
TeamCity=0
GameTitle=0
BCS=0
CFP=0

[pRankings]
ShowProgressBar=0
UseWeightedWLFudgeFactor=0

[pImages]
UseImages=1
OptimizeImages=0

[pMisc]
LastUsedRankConf=
ZLVWeeksToSkip=0
ZLVDoToday=0
ZLVSkipPollsWithLittleChange=0
ZLVHowIndex=1
ZLVrccFile=<None>
GArccFile=<None>
ReportType=0
ViewingStyle=0
GraphsBitmapGradientMode=0
GraphsQuickStyle=0
DefaultSaveToDir=

[Program]
UpdateServer=http://127.0.0.1:8000
SupportAddress=the maintainers
WebSite=
)");
}

} // namespace

// The main window of the running program on the 2012 sample: the reference-date button, the
// size keys, the stored bounds, the menus, the page tabs, the tracking label, help, dialogs
// centred on it, the shortcuts and the merged Games menus.

namespace {

// Adds nothing: start(), closeAndShutDown(), iniPath(), messageShown() and hooks all come from
// test::ShellFixture, and this subclass only groups these tests under their own name.
class RunningMainFormTest : public test::ShellFixture
{
};

TEST_F(RunningMainFormTest, ReferenceDateChangeUpdatesTheButtonAndReactivatesThePage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The Games page sets the tracked-team listener whenever it is activated.
    test::PageTabs(form)->setCurrentIndex(2);
    TAbstractPage* page = form->PageFrame(2);
    ASSERT_NE(dynamic_cast<TGamePageFrame*>(page), nullptr);
    // The listener is cleared after the Games page was activated, so a listener found below can
    // only come from the page being activated again after the date change.
    TrackTeam->SetOnTrackTeamChange(nullptr);
    ASSERT_NE(RefDateDialog, nullptr);
    const double newDate = kpl::EncodeDate(2012, 10, 6);
    RefDateDialog->ChangeRefDate(newDate);
    EXPECT_EQ(FBS->RefDate(), newDate);
    // The button shows the new date as an abbreviated weekday, then the month, day and year.
    EXPECT_EQ(test::child<QToolButton>(form, "RefDateEditButton")->text().toStdString(),
              "Sat - Oct 6, 2012");
    EXPECT_TRUE(TrackTeam->HasViewListener());
    // The page is also flagged as having a new reference date.
    EXPECT_TRUE(page->IsNewRefDate);
    closeAndShutDown();
}

TEST_F(RunningMainFormTest, CtrlKeysResizeTheWindowAndOpenTheReferenceDate)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Taken once; every expected size below is clipped to this area.
    const QRect work = kpl::WorkArea();
    // Without stored bounds: the work area (the frame within it), at most 1024 x 768, whatever
    // the pages hold.
    const QSize frame = form->frameGeometry().size() - form->size();
    // The frame's thickness is subtracted so that the whole frame, not just the client area, fits
    // the work area.
    EXPECT_EQ(form->size(), QSize(std::min(1024, work.width() - frame.width()),
                                  std::min(768, work.height() - frame.height())));
    // Ctrl with F1, F3 or F2 sets the frame to 800x600, 1280x1024 or 1024x768. F1 with Ctrl+Shift,
    // with Alt, or on its own must leave the size as it was.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int width; // 0: the size stays
        int height;
    } cases[] = {{Qt::Key_F1, Qt::ControlModifier, 800, 600},
                 {Qt::Key_F3, Qt::ControlModifier, 1280, 1024},
                 {Qt::Key_F2, Qt::ControlModifier, 1024, 768},
                 {Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier, 0, 0},
                 {Qt::Key_F1, Qt::AltModifier, 0, 0},
                 {Qt::Key_F1, Qt::NoModifier, 0, 0}};
    for (const auto& c : cases) {
        // Each case starts from 700x500, a size that none of the three key sizes gives, so a key
        // that does nothing can be told apart from one that works.
        form->resize(700, 500);
        const QSize before = form->size();
        QTest::keyClick(form, c.key, c.mods);
        QApplication::processEvents();
        // The window's size, frame included.
        const QSize expected =
            c.width == 0
                ? before
                : QSize(std::min(c.width, work.width()), std::min(c.height, work.height())) - frame;
        // For Ctrl+F3 with an 800-pixel-wide work area and a 4-pixel frame width, the expected
        // width is min(1280, 800) - 4 = 796.
        EXPECT_EQ(form->size(), expected) << c.key << " " << c.mods;
    }
    ASSERT_NE(RefDateDialog, nullptr);
    // Hidden first, so that its visibility afterwards shows what each key did: Ctrl+Shift+R must
    // not open it, and Ctrl+R must.
    RefDateDialog->hide();
    QTest::keyClick(form, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(RefDateDialog->isVisible());
    QTest::keyClick(form, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(RefDateDialog->isVisible());
    RefDateDialog->hide();
    closeAndShutDown();
}

// F1 gives Help > ZLV Help's answer (here, without the help file, the message saying so).
TEST_F(RunningMainFormTest, F1AnswersAsZlvHelpDoes)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_F1);
    QApplication::processEvents();
    // Checks the recorded message by both its text and its title, the same message the ZLV Help
    // item gives.
    EXPECT_TRUE(messageShown("The help file is not installed.", "Football Zolvane"));
    closeAndShutDown();
}

TEST_F(RunningMainFormTest, StoredBoundsOffTheScreenOrUnreadableOpenInsideTheWorkArea)
{
    // Covers bounds far to the right and below, far above and to the left, a size far larger than
    // the screen, and values that are empty or not numbers. Each case must open with its top-left
    // corner in the work area and no more than 4 pixels of its width or height outside it.
    const struct
    {
        const char* left;
        const char* top;
        const char* width;
        const char* height;
    } cases[] = {{"5000", "3000", "-7", "abc"},
                 {"-3000", "-3000", "500", "400"},
                 {"0", "0", "100000", "100000"},
                 {"x", "", "1", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " " + c.top + " " + c.width + " " + c.height);
        {
            // The braces end the TIniFile's life before start() reads the file.
            kpl::TIniFile ini(iniPath().string());
            ini.WriteString(MainFormSection, "Left", c.left);
            ini.WriteString(MainFormSection, "Top", c.top);
            ini.WriteString(MainFormSection, "Width", c.width);
            ini.WriteString(MainFormSection, "Height", c.height);
        }
        ASSERT_TRUE(start());
        TZLVMainForm* form = program->MainForm();
        QApplication::processEvents();
        const QRect work = kpl::WorkArea();
        const QRect g = form->geometry();
        const QRect seen = work & g; // all of it but the window frame's few pixels
        EXPECT_TRUE(work.contains(g.topLeft()) && seen.width() >= g.width() - 4 &&
                    seen.height() >= g.height() - 4)
            << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        closeAndShutDown();
        // Reset so that the next case starts a new program, which reads the file just written.
        program.reset();
    }
}

// The long hints of a dialog's controls show in the main window's last status panel.
TEST_F(RunningMainFormTest, LongHintsOfDialogControlsShowInTheMainStatusBar)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    {
        // The dialog is shown, raised and activated so that it is the active window before its
        // tree is clicked.
        TEditPreferencesDialog dlg(form);
        dlg.show();
        dlg.raise();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        auto* tree = test::child<QTreeWidget>(&dlg, "TreeView");
        auto* merge = test::child<QGroupBox>(&dlg, "tsMerge");
        ASSERT_TRUE(tree && merge);
        // Finds the Merge entry in the dialog's navigation tree; clicking it must bring the
        // tsMerge group to the front of the page stack.
        const auto items = tree->findItems("Merge", Qt::MatchContains);
        ASSERT_FALSE(items.isEmpty());
        const QRect item = tree->visualItemRect(items.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_EQ(test::child<QStackedWidget>(&dlg, "PageControl")->currentWidget(),
                  static_cast<QWidget*>(merge));
        QWidget* polls = merge->findChild<QWidget*>("PollsToSkip");
        ASSERT_NE(polls, nullptr);

        // The pointer entering a control (under the offscreen platform, moves of the pointer
        // reach the window below).
        auto enter = [](QWidget* w) {
            // The event carries the point (2, 2) in the control, the same point mapped to the
            // window and to the screen; sendEvent delivers it straight to the control.
            QEnterEvent event(QPointF(2, 2), w->mapTo(w->window(), QPointF(2, 2)),
                              w->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(w, &event);
        };
        enter(merge);
        EXPECT_EQ(test::child<QLabel>(form, "MainPanel2")->text().toStdString(),
                  " Click only the items you would not care to be overridden by the merge");
        enter(polls);
        // The label's text holds the hint escaped for HTML, so characters such as < or & appear as
        // entities, after one leading space.
        EXPECT_EQ(test::child<QLabel>(form, "MainPanel2")->text().toStdString(),
                  " " + QString(PollsToSkipHint).toHtmlEscaped().toStdString());
        // Rejected inside the scope, so the dialog is closed and destroyed before the program
        // shuts down.
        dlg.reject();
    }
    closeAndShutDown();
}

TEST_F(RunningMainFormTest, ViewMenuWithoutSeasonHasNoSystemStats)
{
    {
        kpl::TIniFile ini(iniPath().string());
        // Because the last data file is not loaded at start-up, the program runs with no season.
        ini.WriteBool(PrefIniNames[piStartup], "LoadLastDataFile", false);
    }
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // Emitting aboutToShow runs the View menu's update handler without opening the menu.
    emit test::child<QMenu>(form, "View1")->aboutToShow();
    EXPECT_FALSE(test::child<QAction>(form, "MemoryUsage1")->isEnabled());
    // With no season, none of the five page items may be checked.
    for (int page = 0; page < 5; ++page)
        EXPECT_FALSE(test::ViewPageItem(form, page)->isChecked());
    closeAndShutDown();
}

TEST_F(RunningMainFormTest, PageTabsAreButtonsUnlessThemed)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(kpl::PageControlHasButtonStyle(test::PageTabs(program->MainForm())));
    closeAndShutDown();
    program.reset();
    {
        // Written only after the first program has shut down, because shutdown writes the pGeneral
        // section back, UseXPManifest included, as the settings tests show.
        kpl::TIniFile ini(iniPath().string());
        ini.WriteBool(PrefIniNames[piGeneral], "UseXPManifest", true);
    }
    ASSERT_TRUE(start());
    // With UseXPManifest on, the page tabs lose their button style.
    EXPECT_FALSE(kpl::PageControlHasButtonStyle(test::PageTabs(program->MainForm())));
    closeAndShutDown();
}

TEST_F(RunningMainFormTest, TrackingLabelStaysCentred)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->show();
    // Returns the distance in pixels between the label's vertical centre and the middle of its
    // panel, after pending layout events run.
    auto centredOffset = [form] {
        QApplication::processEvents();
        const QRect r = test::child<QLabel>(form, "TrackTeamLabel")->geometry();
        return std::abs(r.center().y() -
                        test::child<QWidget>(form, "TrackTeamPanel")->height() / 2);
    };
    const int before = centredOffset();
    EXPECT_LE(before, 1);
    // The action is triggered twice, and the label must still sit within a pixel of the panel's
    // middle after both changes.
    test::child<QAction>(form, "miTrackTeam")->trigger();
    test::child<QAction>(form, "miTrackTeam")->trigger();
    EXPECT_LE(centredOffset(), 1);
    test::saveScreenshot(form, "main_window_tracking_off");
    closeAndShutDown();
}

TEST_F(RunningMainFormTest, HelpWithoutAHelpFileMakesNoFolder)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    test::child<QAction>(form, "ZLVHelp1")->trigger();
    EXPECT_TRUE(messageShown("The help file is not installed.", "Football Zolvane"));
    // Without a help file, answering the Help item must not create a Help folder in the data
    // folder.
    EXPECT_FALSE(fs::exists(hooks.folder() / "Help"));
    closeAndShutDown();
}

TEST_F(RunningMainFormTest, DialogsOpenCentredOnTheMainWindow)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->setGeometry(100, 80, 900, 700);
    form->show();
    QApplication::processEvents();
    const QPoint centre = form->frameGeometry().center();
    // True when a window's frame centre lies within 2 pixels of the main window's frame centre in
    // both directions.
    auto near = [&](const QWidget& w) {
        const QPoint c = w.frameGeometry().center();
        return std::abs(c.x() - centre.x()) <= 2 && std::abs(c.y() - centre.y()) <= 2;
    };
    {
        // Checked right after construction, without being shown, so the dialog already sits
        // centred once it is built.
        TMemoryDialog stats(form);
        EXPECT_TRUE(near(stats)) << stats.frameGeometry().center().x() << ","
                                 << stats.frameGeometry().center().y();
        TAboutBox about(form);
        EXPECT_TRUE(near(about)) << about.frameGeometry().center().x() << ","
                                 << about.frameGeometry().center().y();
    }
    {
        // The delete dialog of saved settings, opened from another window placed elsewhere.
        QDialog opener(form);
        // The opener sits at the top-left, its centre near (150, 100), far from the main window's
        // centre near (550, 430); the delete dialog must still centre on the main window.
        opener.setGeometry(0, 0, 300, 200);
        opener.show();
        QPoint shown(-1, -1);
        // The callback records the delete dialog's centre and rejects it, so that DeleteSettings
        // can return.
        test::whenModalOpens([&](QWidget* w) {
            if (auto* dlg = qobject_cast<TDeleteSettingsDialog*>(w)) {
                shown = dlg->frameGeometry().center();
                dlg->reject();
            }
        });
        DeleteSettings("Remove Column Configuration(s)", hooks.folderStr(), ".cds", "");
        // Within the window frames' few pixels (it was 150 pixels off, over the opener).
        EXPECT_LE(std::abs(shown.x() - centre.x()), 4) << shown.x();
        EXPECT_LE(std::abs(shown.y() - centre.y()), 4) << shown.y();

        // The save dialog is centred on the window that opened it, its title whole.
        opener.hide();
        opener.setWindowModality(Qt::ApplicationModal); // as the column-layout dialog is
        opener.setGeometry(200, 200, 300, 200);
        opener.show();
        // This time the save dialog is measured against the opener's centre, near (350, 300), not
        // the main window's.
        const QPoint openerCentre = opener.frameGeometry().center();
        int width = 0;
        test::whenModalNamed("SaveSettingsDialog", [&](QWidget* w) {
            shown = w->frameGeometry().center();
            width = w->width();
            // Rejected so that SaveSettingsAs returns; chosen is not checked.
            static_cast<QDialog*>(w)->reject();
        });
        std::string chosen;
        SaveSettingsAs("Save Ranking Configuration", "Name:", hooks.folderStr(), ".rcc", "",
                       chosen);
        EXPECT_LE(std::abs(shown.x() - openerCentre.x()), 4) << shown.x();
        EXPECT_LE(std::abs(shown.y() - openerCentre.y()), 4) << shown.y();
        // The dialog must be at least as wide as its title text needs, so the title shows whole.
        EXPECT_GE(width, kpl::WindowTitleWidth("Save Ranking Configuration"));
    }
    closeAndShutDown();
}

// Every shortcut works from start-up, typed into whatever has the focus, before any menu was
// ever opened: Ctrl+F opens Find Team, Ctrl+T toggles tracking, Ctrl+R shows the reference-date
// dialog, and on the Games page Ctrl+A opens the game editor for a new game.
TEST_F(RunningMainFormTest, EveryShortcutWorksRightAfterStartUp)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Sends Ctrl with the key to whichever widget has the focus, or to the form if none does, so
    // each shortcut is tested from wherever typing lands.
    auto typeInto = [form](Qt::Key key) {
        // A dialog that closed hands the focus back.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : form, key, Qt::ControlModifier);
    };
    // Registers a callback that records the object name of the next modal window and closes it,
    // then types the key and compares names. If no modal opens, the name stays empty and the
    // result is false.
    auto opensModal = [&](Qt::Key key, const char* objectName) {
        std::string opened;
        test::whenModalOpens([&opened](QWidget* w) {
            opened = w->objectName().toStdString();
            w->close();
        });
        typeInto(key);
        QApplication::processEvents();
        return opened == objectName;
    };

    EXPECT_TRUE(opensModal(Qt::Key_F, "TeamFindDialog"));
    // Ctrl+T must flip tracking, whichever state it started in.
    const bool tracking = TrackTeam->Enabled();
    typeInto(Qt::Key_T);
    EXPECT_NE(TrackTeam->Enabled(), tracking);
    typeInto(Qt::Key_R);
    ASSERT_NE(RefDateDialog, nullptr);
    EXPECT_TRUE(RefDateDialog->isVisible());
    RefDateDialog->hide();

    // Index 2 is the Games page, where Ctrl+A opens a new game. Ctrl+F is typed again there to
    // show that Find Team still answers.
    test::PageTabs(form)->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(opensModal(Qt::Key_A, "EditGameDialog"));
    EXPECT_TRUE(opensModal(Qt::Key_F, "TeamFindDialog"));
    closeAndShutDown();
}

// The Games page's pop-up and "Games" menu show the data module's pictures 9 (edit), 8
// (delete), 7 (add) and 13 (configure columns), each drawn; the other items have none.
TEST_F(RunningMainFormTest, GamesMenusShowTheirPictures)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    auto* page = dynamic_cast<TGamePageFrame*>(form->PageFrame(2));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ZlvDM, nullptr);
    // Pairs each of the page's actions with the picture index it should show, or -1 for none.
    const struct
    {
        QAction* Action;
        int Picture; // -1: none
    } cases[] = {{test::child<QAction>(page, "miEditGame"), 9},
                 {test::child<QAction>(page, "miEditScores"), -1},
                 {test::child<QAction>(page, "miSwap"), -1},
                 {test::child<QAction>(page, "miDeleteGame"), 8},
                 {test::child<QAction>(page, "miAddGame"), 7},
                 {test::child<QAction>(page, "miConfigureColumns"), 13},
                 {test::child<QAction>(page, "miGamesAddGame"), 7},
                 {test::child<QAction>(page, "miGamesConfigureColumns"), 13},
                 {test::child<QAction>(page, "miHideCriteriaPanel"), -1}};
    for (const auto& c : cases) {
        ASSERT_NE(c.Action, nullptr);
        const std::string name = c.Action->objectName().toStdString();
        if (c.Picture < 0) {
            EXPECT_TRUE(c.Action->icon().isNull()) << name;
            continue;
        }
        // The icon is drawn at 19x19 and compared pixel for pixel with the data module's image
        // drawn at the same size.
        const QImage shown = c.Action->icon().pixmap(19, 19).toImage();
        ASSERT_FALSE(shown.isNull()) << name;
        EXPECT_EQ(shown, ZlvDM->MainMenuImage(c.Picture).pixmap(19, 19).toImage()) << name;
        // Not a blank square.
        int painted = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                painted += qAlpha(shown.pixel(x, y)) > 0;
        // More than 30 of the 361 pixels must be at least partly opaque.
        EXPECT_GT(painted, 30) << name;
    }
    // The four pictures differ from each other.
    std::vector<QImage> pictures;
    // Compared pairwise, so the equality checks above cannot pass with one image shared by all
    // four indexes.
    for (int i : {7, 8, 9, 13})
        pictures.push_back(ZlvDM->MainMenuImage(i).pixmap(19, 19).toImage());
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]);

    // The Games page is shown so the menus pop up over it; both pop-ups exist only for the
    // screenshots and are hidden again.
    test::PageTabs(form)->setCurrentIndex(2);
    QApplication::processEvents();
    QMenu* popup = test::child<QMenu>(page, "GameGridPopupMenu");
    ASSERT_NE(popup, nullptr);
    popup->popup(form->mapToGlobal(QPoint(200, 200)));
    QApplication::processEvents();
    test::saveScreenshot(popup, "games-grid-popup-menu");
    popup->hide();
    page->PageMenu()->popup(form->mapToGlobal(QPoint(200, 200)));
    QApplication::processEvents();
    test::saveScreenshot(page->PageMenu(), "games-menu");
    page->PageMenu()->hide();
    closeAndShutDown();
}

} // namespace
