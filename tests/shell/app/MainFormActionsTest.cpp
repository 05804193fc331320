// The main window's commands in the running program on the 2012 sample: closing without saving, a
// failed save, tracking, the download command, and the option dialogs opened from the menus.

#include "shell/app/MainForm.h"

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplCheckListBox.h"
#include "kpl/ui/kplListBox.h"
#include "pages/AllPages.h"
#include "ranking/RankMethodsLst.h"
#include "season/Conference.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/app/EmptyPageFrame.h"
#include "shell/app/LevelTabPageFrame.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ShellFixture.h"
#include "shell/dialogs/ConfTeamWeightsDialog.h"
#include "shell/dialogs/FindTeamDialog.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/dialogs/TVInfoDialog.h"
#include "shell/views/GridView.h"
#include "shell/views/TreeView.h"
#include "support/ProSeason.h"
#include "support/QtTestSupport.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// Each test starts the program on its data folder with start() and drives the main window by
// object names. Most tests end with closeAndShutDown(), so that settings written at exit can be
// read back from the ini file afterwards.
class MainFormActionsTest : public test::ShellFixture
{
};

// The season is changed in memory, yet after the command and the exit the file on disk must be the
// same byte for byte, and the last-used season name must be stored empty.
TEST_F(MainFormActionsTest, CloseWithoutSavingDisablesTheSeasonCommandsAndTellsThePages)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    const std::string before = test::readFile(data() / "2012.fbd");
    FBS->SetUploadNotes("not to be saved");
    // One slot per page index 0 to 4. Pages of another type than TEmptyPageFrame keep 0 here and
    // are skipped again in the check below.
    std::array<int, 5> goingAway{};
    for (int i = 0; i < 5; ++i)
        if (auto* page = dynamic_cast<TEmptyPageFrame*>(form->PageFrame(i)))
            goingAway[static_cast<std::size_t>(i)] = page->GoingAwayCount;
    // trigger() fires the action's triggered signal, so the command runs with no menu shown.
    test::child<QAction>(form, "miCloseNoSave")->trigger();
    EXPECT_FALSE(test::PageTabs(form)->isEnabled());
    // -1 means no page is active once the page tabs are disabled.
    EXPECT_EQ(form->ActivePageIndex(), -1);
    for (QAction* a :
         {test::child<QAction>(form, "miSave"), test::child<QAction>(form, "miSaveAs"),
          test::child<QAction>(form, "miCloseNoSave"), test::child<QAction>(form, "miDownload"),
          test::child<QAction>(form, "ReferenceDate1"), test::child<QAction>(form, "MemoryUsage1"),
          test::child<QAction>(form, "miTrackTeam"), test::child<QAction>(form, "miFindTeam"),
          test::child<QAction>(form, "EditTeamWeights1")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Without a season the TV editor works on the master list.
    EXPECT_TRUE(test::child<QAction>(form, "ConfigureTVInfo1")->isEnabled());
    for (QToolButton* b : {test::child<QToolButton>(form, "SaveButton"),
                           test::child<QToolButton>(form, "RefDateEditButton"),
                           test::child<QToolButton>(form, "DownloadButton"),
                           test::child<QToolButton>(form, "FindTeamButton"),
                           test::child<QToolButton>(form, "TrackTeamButton")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Compared per page with its own count from before, so each empty page must have been told of
    // the season going away exactly once, not just some page.
    for (int i = 0; i < 5; ++i)
        if (auto* page = dynamic_cast<TEmptyPageFrame*>(form->PageFrame(i))) {
            EXPECT_EQ(page->GoingAwayCount, goingAway[static_cast<std::size_t>(i)] + 1) << i;
        }
    EXPECT_FALSE(FBS->FileLoaded);
    closeAndShutDown();
    // Read after shutdown, so neither the command nor the exit path wrote the changed upload notes
    // to 2012.fbd.
    EXPECT_EQ(test::readFile(data() / "2012.fbd"), before);
    kpl::TIniFile ini(iniPath().string());
    // The default "?" would show the key was never written; the empty string shows it was written,
    // and written empty.
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "");
}

// Bringing in 2011 needs the current season saved first; when that save fails the load is refused
// and 2012 stays loaded with its pages enabled.
TEST_F(MainFormActionsTest, FailedSaveStopsTheLoadAndAtExitTheUserChooses)
{
    // A second season file gives the load a real target besides the sample.
    auto other = test::SmallSeasonFixture();
    test::writeFile(data() / "2011.fbd", test::WriteSeasonFixture(other, 13));
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TFBSeason* loaded = FBS;
    // A folder where the season file should be: every save fails.
    const fs::path blocked = data() / "blocked.fbd";
    fs::create_directories(blocked);
    FBS->Filename = blocked.string();
    // Clears what start() recorded, so Messages[0] below is the failed-save message.
    hooks->ClearRecords();

    // The false return and the unchanged FBS pointer together show that no other season replaced
    // the loaded one.
    EXPECT_FALSE(form->BringInAFootballSeason("2011", true));
    EXPECT_EQ(FBS, loaded);
    EXPECT_TRUE(FBS->FileLoaded);
    EXPECT_TRUE(test::PageTabs(form)->isEnabled());
    ASSERT_FALSE(hooks->Messages.empty());
    EXPECT_EQ(hooks->Messages[0].Caption, "Football data not saved!");

    // At exit: "No" keeps the program running, "Yes" leaves without the data.
    hooks->ClearRecords();
    hooks->QueueAnswer(kpl::IDOK); // the failed-save message
    hooks->QueueAnswer(kpl::IDNO); // exit without saving?
    // Each close() consumes the queued answers in order: the failed-save notice first, then the
    // question about exiting unsaved, where IDNO keeps the window open.
    form->close();
    EXPECT_TRUE(form->isVisible());
    // Two messages, the notice at index 0 and the question at index 1.
    ASSERT_EQ(hooks->Messages.size(), 2u);
    EXPECT_TRUE(hooks->Messages[1].IsQuestion);
    // The second attempt meets the same two prompts and answers them so the window closes.
    hooks->QueueAnswer(kpl::IDOK);
    hooks->QueueAnswer(kpl::IDYES);
    form->close();
    EXPECT_FALSE(form->isVisible());
    program->Shutdown();
    kpl::TIniFile ini(iniPath().string());
    // The stored name is the stem of the file name set above, "blocked", even though no save
    // reached that file.
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "blocked");
}

// File > Save shows the busy cursor while it compares and writes, whether the file is written
// or already holds the season; the message of a failed save shows the normal cursor.
TEST_F(MainFormActionsTest, SaveShowsTheBusyCursorButNotOverItsMessage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    QAction* save = test::child<QAction>(form, "miSave");
    const fs::path file = data() / "2012.fbd";
    // The three runs share one window and season, and the blocked case comes last: after it the
    // season's file name stays on the directory, so any later run would fail too.
    struct Case
    {
        const char* name;
        bool change;
        bool blocked;
    };
    // In the unchanged run nothing was edited since the previous successful save, so the bytes
    // stay the same while the busy cursor is still expected.
    for (const Case& c : {Case{"changed", true, false}, Case{"unchanged", false, false},
                          Case{"failing", true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.change)
            FBS->SetUploadNotes(std::string("notes ") + c.name);
        if (c.blocked) {
            fs::create_directories(data() / "blocked.fbd");
            FBS->Filename = (data() / "blocked.fbd").string();
        }
        const std::string before = test::readFile(file);
        hooks->ClearRecords();
        // One OK answer is queued each time; only the failing case shows a message to answer.
        hooks->QueueAnswer(kpl::IDOK);
        save->trigger();
        // BusyBegins counts starts of the busy cursor; BusyDepth back at 0 means every start was
        // ended.
        EXPECT_GE(hooks->BusyBegins, 1);
        EXPECT_EQ(hooks->BusyDepth, 0);
        // The file changes only when the season was changed and the save can reach the file.
        EXPECT_EQ(test::readFile(file) != before, c.change && !c.blocked);
        ASSERT_EQ(hooks->Messages.size(), c.blocked ? 1u : 0u);
        if (c.blocked) {
            EXPECT_EQ(hooks->Messages[0].Caption, "Football data not saved!");
            // The depth recorded with the message is 0, so the busy cursor was ended before the
            // message appeared.
            EXPECT_EQ(hooks->Messages[0].BusyDepth, 0);
        }
    }
}

// Setting type to 1 yields a professional season, as the dtPro check after loading confirms.
TEST_F(MainFormActionsTest, ProfessionalSeasonHasNoDownload)
{
    auto pro = test::SmallSeasonFixture();
    pro.type = 1;
    test::writeFile(data() / "NFL_2012.fbd", test::WriteSeasonFixture(pro, 13));
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // Enabled for the college sample first, so the disabled state later comes from the
    // professional season and not from start-up.
    EXPECT_TRUE(test::child<QToolButton>(form, "DownloadButton")->isEnabled());
    // A bare name is enough here: it finds NFL_2012.fbd written into the data folder above.
    ASSERT_TRUE(form->BringInAFootballSeason("NFL_2012", false));
    EXPECT_EQ(FBS->DatafileType, dtPro);
    EXPECT_FALSE(test::child<QToolButton>(form, "DownloadButton")->isEnabled());
    EXPECT_FALSE(test::child<QAction>(form, "miDownload")->isEnabled());
    EXPECT_TRUE(test::child<QToolButton>(form, "SaveButton")->isEnabled());
    EXPECT_TRUE(test::PageTabs(form)->isEnabled());
    // The season chooser shows the name of the season now loaded.
    EXPECT_EQ(test::child<QComboBox>(form, "FbdList")->currentText().toStdString(), "NFL_2012");
    closeAndShutDown();
    kpl::TIniFile ini(iniPath().string());
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "NFL_2012");
}

// Toggling tracking reactivates the active page, which the tracked-team listener shows for Games;
// for Rankings the ranking run count shows that no reactivation happens.
TEST_F(MainFormActionsTest, TrackingToggleReactivatesEveryPageButRankings)
{
    RR.SetAllWeights(0); // no method weighted, as at a first start
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The Games page sets the tracked-team listener whenever it is activated.
    test::PageTabs(form)->setCurrentIndex(2);
    ASSERT_NE(dynamic_cast<TGamePageFrame*>(form->PageFrame(2)), nullptr);
    // The Games page set the listener on its activation; clearing it lets the check after the
    // toggle prove the toggle set it again.
    TrackTeam->SetOnTrackTeamChange(nullptr);
    ASSERT_NE(dynamic_cast<TRankPageFrame*>(form->PageFrame(4)), nullptr);
    test::child<QAction>(form, "miTrackTeam")->trigger();
    EXPECT_TRUE(TrackTeam->HasViewListener());

    // Each activation of the Rankings page ranks once (no method weighted: one report of 0).
    int runs = 0;
    // Registered with &runs as the holder, so ReleaseOnPercComplete(&runs) removes exactly this
    // callback at the end.
    RR.SetOnPercComplete(
        [&runs](int perc) {
            if (perc == 0)
                ++runs;
        },
        &runs);
    // Activating Rankings ranks once, giving one report of 0.
    test::PageTabs(form)->setCurrentIndex(4);
    EXPECT_EQ(runs, 1);
    // Toggling while Rankings is active leaves runs at 1: no ranking ran again.
    test::child<QAction>(form, "miTrackTeam")->trigger();
    EXPECT_EQ(runs, 1);
    // The lambda holds runs by reference, so it is released before runs goes out of scope.
    RR.ReleaseOnPercComplete(&runs);
    closeAndShutDown();
}

// Casts the modal widget to the expected dialog class. A mismatch records a non-fatal failure and
// returns null, so the caller skips its clicks and the test goes on.
template <class TDialog> TDialog* asDialog(QWidget* w)
{
    auto* dlg = qobject_cast<TDialog*>(w);
    EXPECT_NE(dlg, nullptr);
    return dlg;
}

// OK in the preferences dialog stores the changed box and reactivates the active page; the
// sound-effects box is flipped so the stored value must differ from before.
TEST_F(MainFormActionsTest, PreferencesOkStoresAndReactivatesThePage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The Games page sets the tracked-team listener whenever it is activated.
    test::PageTabs(form)->setCurrentIndex(2);
    ASSERT_NE(dynamic_cast<TGamePageFrame*>(form->PageFrame(2)), nullptr);
    // Cleared after Games set it, so the listener found after OK can only come from a
    // reactivation.
    TrackTeam->SetOnTrackTeamChange(nullptr);
    const bool sounds = Prefs->SndFX;
    // The checks right after trigger() rely on the dialog being closed by then, so the handler
    // presses OK itself.
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = asDialog<TEditPreferencesDialog>(w)) {
            test::child<QCheckBox>(dlg, PrefBoxes()[pbSndFX].Name)->click();
            test::child<QPushButton>(dlg, "OKBtn")->click();
        }
    });
    test::child<QAction>(form, "Preferences1")->trigger();
    EXPECT_EQ(Prefs->SndFX, !sounds);
    EXPECT_TRUE(TrackTeam->HasViewListener());
    closeAndShutDown();
}

// The form registers as holder of the ranking progress callback while the progress-bar preference
// is on, and stops being its holder when the preference goes off or the window goes away.
TEST_F(MainFormActionsTest, TheProgressBarPreferenceHoldsTheRankingProgressUntilTheWindowGoes)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_FALSE(Prefs->ShowProgressBar);
    // No holder at start, since the preference starts off as asserted above.
    EXPECT_EQ(RR.OnPercCompleteHolder(), nullptr);
    auto toggleProgressBar = [&] {
        test::whenModalOpens([](QWidget* w) {
            if (auto* dlg = asDialog<TEditPreferencesDialog>(w)) {
                test::child<QCheckBox>(dlg, PrefBoxes()[pbShowProgressBar].Name)->click();
                test::child<QPushButton>(dlg, "OKBtn")->click();
            }
        });
        test::child<QAction>(form, "Preferences1")->trigger();
    };
    // On, off and on again: the holder follows each OK both ways, and registering a second time
    // works like the first.
    toggleProgressBar();
    ASSERT_TRUE(Prefs->ShowProgressBar);
    EXPECT_EQ(RR.OnPercCompleteHolder(), form);
    toggleProgressBar();
    EXPECT_EQ(RR.OnPercCompleteHolder(), nullptr);
    toggleProgressBar();
    EXPECT_EQ(RR.OnPercCompleteHolder(), form);
    closeAndShutDown();
    // The window is gone: the ranking never calls it again.
    EXPECT_EQ(RR.OnPercCompleteHolder(), nullptr);
}

// The find command must be enabled straight after the load at start-up, not only once the Options
// menu has updated its actions.
TEST_F(MainFormActionsTest, FindTeamWorksAfterALoadWithoutOpeningTheOptionsMenu)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_TRUE(TrackTeam->HasViewListener()); // the Conferences page follows the tracked team
    EXPECT_TRUE(test::child<QToolButton>(form, "FindTeamButton")->isEnabled());
    // So its Ctrl+F shortcut works.
    EXPECT_TRUE(test::child<QAction>(form, "miFindTeam")->isEnabled());
    bool opened = false;
    test::whenModalOpens([&opened](QWidget* w) {
        if (auto* dlg = asDialog<TTeamFindDialog>(w)) {
            opened = true;
            dlg->close();
        }
    });
    // Clicking the tool button opens the find dialog; the handler closes it at once.
    test::child<QToolButton>(form, "FindTeamButton")->click();
    EXPECT_TRUE(opened);

    // Once the season is closed, the button and the action behind the shortcut are disabled
    // together.
    test::child<QAction>(form, "miCloseNoSave")->trigger();
    EXPECT_FALSE(test::child<QToolButton>(form, "FindTeamButton")->isEnabled());
    EXPECT_FALSE(test::child<QAction>(form, "miFindTeam")->isEnabled());
    closeAndShutDown();
}

// A team name holding & must show literally in the Track Team caption, not as a keyboard mnemonic.
TEST_F(MainFormActionsTest, TrackTeamMenuShowsANameWithAnAmpersandAsItStands)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TTeam* aggies = test::TeamNamed(*FBS, "Texas A&M");
    ASSERT_NE(aggies, nullptr);
    TrackTeam->SetEnabled(true);
    TrackTeam->SetTeam(aggies);
    // Emitting aboutToShow runs what the menu does before it opens, which sets the track-team
    // caption, with no menu on screen.
    emit test::child<QMenu>(form, "Options1")->aboutToShow();
    const QString caption = test::child<QAction>(form, "miTrackTeam")->text();
    // No mnemonic is found, so each & of the name is doubled and Qt draws it as a literal
    // ampersand instead of underlining the next letter.
    EXPECT_TRUE(QKeySequence::mnemonic(caption).isEmpty()) << caption.toStdString();
    // Undoubling the ampersands gives back the caption with the name as stored.
    EXPECT_EQ(QString(caption).replace("&&", "&").toStdString(), "Track Team [Texas A&M]");
    closeAndShutDown();
}

// On the Polls page the find dialog opens with only the first level checked.
TEST_F(MainFormActionsTest, FindTeamOnThePollsPageChecksOnlyThePrimaryLevel)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TrackTeam->SetOnTrackTeamChange([](bool, TTeam*) {}); // a view follows the tracked team
    test::PageTabs(form)->setCurrentIndex(3);
    std::vector<bool> checks;
    test::whenModalOpens([&checks](QWidget* w) {
        if (auto* dlg = asDialog<TTeamFindDialog>(w)) {
            auto* levels = test::child<kpl::TkplCheckListBox>(dlg, "cLevels");
            for (int i = 0; i < levels->count(); ++i)
                checks.push_back(levels->Checked(i));
            dlg->close();
        }
    });
    form->FindTeamCommand();
    // At least two levels, so the loop below has some level that must be unchecked.
    ASSERT_GE(checks.size(), 2u);
    EXPECT_TRUE(checks[0]); // FBS, the primary level
    for (std::size_t i = 1; i < checks.size(); ++i)
        EXPECT_FALSE(checks[i]) << i;
    closeAndShutDown();
}

// The primary level of a professional season, the NFL, is the parent of the dialog's levels.
TEST_F(MainFormActionsTest, FindTeamOfAProfessionalSeasonChecksTheConferencesOfItsLeague)
{
    const fs::path file = data() / "NFL_2012.fbd";
    ASSERT_TRUE(test::WriteProfessionalSeason(file));
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // Loaded here by full path rather than by bare name.
    ASSERT_TRUE(form->BringInAFootballSeason(file.string(), false));
    ASSERT_EQ(FBS->DatafileType, dtPro);
    TrackTeam->SetOnTrackTeamChange([](bool, TTeam*) {}); // a view follows the tracked team
    for (int tab : {3, 4}) {                              // Polls, Rankings
        SCOPED_TRACE(tab);
        test::PageTabs(form)->setCurrentIndex(tab);
        std::vector<std::string> checked;
        std::vector<std::string> found;
        test::whenModalOpens([&](QWidget* w) {
            if (auto* dlg = asDialog<TTeamFindDialog>(w)) {
                auto* levels = test::child<kpl::TkplCheckListBox>(dlg, "cLevels");
                for (int i = 0; i < levels->count(); ++i)
                    if (levels->Checked(i))
                        checked.push_back(levels->item(i)->text().toStdString());
                // Typing "San" filters the team list, so the teams are collected after the keys.
                QTest::keyClicks(test::child<QLineEdit>(dlg, "cSearchStr"), "San");
                auto* teams = test::child<kpl::TkplListBox>(dlg, "TeamListBox");
                for (int i = 0; i < teams->count(); ++i)
                    found.push_back(teams->Strings(i));
                dlg->close();
            }
        });
        test::child<QToolButton>(form, "FindTeamButton")->click();
        // Only the league's two conferences are checked, on both pages alike.
        EXPECT_EQ(checked, (std::vector<std::string>{"AFC", "NFC"}));
        // Sorted so that the list's own order plays no part in the comparison.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{"San Diego Chargers", "San Francisco 49ers"}));
    }
    closeAndShutDown();
}

// Clearing the tracked-team history keeps the current team and disables the history button.
TEST_F(MainFormActionsTest, HistoryClearLeavesTheTeamAndDisablesTheHistoryButton)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TrackTeam->SetEnabled(true);
    TTeam* first = FBS->TeamList.GetTeam(0);
    TTeam* second = FBS->TeamList.GetTeam(1);
    // Tracking two teams in turn leaves the first in the history, which enables the history button
    // asserted below.
    TrackTeam->SetTeam(first);
    TrackTeam->SetTeam(second);
    ASSERT_TRUE(test::child<QToolButton>(form, "TrackTeamHistoryButton")->isEnabled());
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = asDialog<TTrackedTeamHistroyDialog>(w))
            test::child<QPushButton>(dlg, "ClearBtn")->click();
    });
    test::child<QToolButton>(form, "TrackTeamHistoryButton")->click();
    // The current team survives the clear; only the history is emptied.
    EXPECT_EQ(TrackTeam->Team(), second);
    EXPECT_FALSE(TrackTeam->HasHistory());
    EXPECT_FALSE(test::child<QToolButton>(form, "TrackTeamHistoryButton")->isEnabled());
    closeAndShutDown();
}

// With no season loaded the TV editor reads and writes the master list.
TEST_F(MainFormActionsTest, TVEditorWithoutASeasonKeepsTheMasterList)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    test::child<QAction>(form, "miCloseNoSave")->trigger();
    ASSERT_TRUE(test::child<QAction>(form, "ConfigureTVInfo1")->isEnabled());
    // The master list is written after the season is closed, two entries in the order NBC, ABC.
    fs::create_directories(hooks.folder() / "TV");
    test::writeFile(hooks.folder() / "TV" / "TVInfo.tvd",
                    "[tv1]\nName=NBC\nGraphic=\n[tv2]\nName=ABC\nGraphic=\n");
    int rows = -1;
    test::whenModalOpens([&rows](QWidget* w) {
        if (auto* dlg = asDialog<TEditTVInfoDialog>(w)) {
            rows = test::child<kpl::TkplListBox>(dlg, "cTVList")->count();
            dlg->close();
        }
    });
    test::child<QAction>(form, "ConfigureTVInfo1")->trigger();
    // Two rows, one for each entry of the master file.
    EXPECT_EQ(rows, 2);
    TTVList saved;
    saved.ReadMasterTVData((hooks.folder() / "TV" / "TVInfo.tvd").string(),
                           (hooks.folder() / "TV").string());
    ASSERT_EQ(saved.Count(), 2);
    // Read back from disk after the dialog closed, the list is ABC then NBC, the reverse of the
    // order written, so closing the editor wrote the master file again.
    EXPECT_EQ(saved.GetTV(0)->Name(), "ABC");
    EXPECT_EQ(saved.GetTV(1)->Name(), "NBC");
    closeAndShutDown();
}

// The weights editor opens on the primary level's tree, and Done reactivates the active page.
TEST_F(MainFormActionsTest, WeightsEditorShowsThePrimaryLevelAndReactivatesThePage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The Games page sets the tracked-team listener whenever it is activated.
    test::PageTabs(form)->setCurrentIndex(2);
    ASSERT_NE(dynamic_cast<TGamePageFrame*>(form->PageFrame(2)), nullptr);
    TrackTeam->SetOnTrackTeamChange(nullptr);
    int roots = -1;
    test::whenModalOpens([&roots](QWidget* w) {
        if (auto* dlg = asDialog<TEditConfTeamWeightsDialog>(w)) {
            // Counts only the top-level rows of the dialog's tree.
            roots = test::child<TTreeView>(dlg, "FTree")->Tree().RootCount();
            test::child<QPushButton>(dlg, "DoneBtn")->click();
        }
    });
    test::child<QAction>(form, "EditTeamWeights1")->trigger();
    // A lower bound for the 2012 sample, not an exact count.
    EXPECT_GE(roots, 10);
    // The listener, cleared above, is set again, so closing the editor reactivated the Games page.
    EXPECT_TRUE(TrackTeam->HasViewListener());
    closeAndShutDown();
}

// A change of the conference list made on the Conferences page clears the tab selection of the
// Teams and Games pages, so their next activation selects the first tab.
TEST_F(MainFormActionsTest, AConferenceListChangeResetsTheOtherLevelTabPagesTabs)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    auto* confs = dynamic_cast<TConferencePageFrame*>(form->PageFrame(0));
    auto* teams = dynamic_cast<TTeamPageFrame*>(form->PageFrame(1));
    auto* games = dynamic_cast<TGamePageFrame*>(form->PageFrame(2));
    ASSERT_TRUE(confs && teams && games);
    // Visiting Teams and Games once gives each a selected tab; Conferences is left active.
    for (int tab : {1, 2, 0})
        test::PageTabs(form)->setCurrentIndex(tab);
    ASSERT_TRUE(teams->Tabs().HasSelection());
    ASSERT_TRUE(games->Tabs().HasSelection());

    // Any dialog that opens is cancelled, and the new conference still counts as a change.
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = qobject_cast<QDialog*>(w))
            dlg->reject();
    });
    confs->AddConferenceCommand(); // the new conference stays when its editor is cancelled
    // The page that made the change keeps its selection; the other two lose theirs.
    EXPECT_TRUE(confs->Tabs().HasSelection());
    EXPECT_FALSE(teams->Tabs().HasSelection());
    EXPECT_FALSE(games->Tabs().HasSelection());
    // Activating Teams again selects its first tab.
    test::PageTabs(form)->setCurrentIndex(1);
    EXPECT_TRUE(teams->Tabs().HasSelection());
    EXPECT_EQ(test::LevelTabBar(teams)->currentIndex(), 0);
    closeAndShutDown();
}

// On each of the three level-tab pages, Find Team makes the found team the tracked one and brings
// it into view, even from a team of another level.
TEST_F(MainFormActionsTest, FindTeamJumpsToTheTeamOnEachLevelTabPage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TrackTeam->SetEnabled(true);
    TTeam* bama = test::TeamNamed(*FBS, "Alabama");
    TTeam* jacks = test::TeamNamed(*FBS, "South Dakota State");
    ASSERT_TRUE(bama && jacks);
    // The team's tab and conference are selected; the Games page shows a team that its grid
    // holds where it is, under any entry.
    const auto brought = [](TLevelTabPageFrame* page, TTeam* team, const std::string& conf) {
        if (auto* games = dynamic_cast<TGamePageFrame*>(page)) {
            const int row = games->Model().RowOfTeam(team);
            if (row >= 0)
                return test::child<TGridView>(games, "FGrid")->Row() == row;
        }
        return test::LevelTabBar(page)->currentIndex() ==
                   page->Tabs().IndexOfLevel(team->GetLevel()) &&
               page->Tabs().SelectedEntry() == test::ConferenceNamed(*FBS, conf);
    };
    // Pages 0 to 2 are the level-tab pages, each made active before its steps.
    for (int tab : {0, 1, 2}) {
        test::PageTabs(form)->setCurrentIndex(tab);
        auto* page = qobject_cast<TLevelTabPageFrame*>(form->PageFrame(tab));
        ASSERT_NE(page, nullptr) << tab;
        // Tracking Alabama first puts the page on the first level, so the jump below must change
        // the level tab.
        TrackTeam->SetTeam(bama);
        EXPECT_TRUE(brought(page, bama, "SEC")) << tab;

        test::whenModalOpens([](QWidget* w) {
            if (auto* dlg = asDialog<TTeamFindDialog>(w)) {
                auto* search = test::child<QLineEdit>(dlg, "cSearchStr");
                // Part of the name and Return pick the match, which becomes the tracked team.
                QTest::keyClicks(search, "South Dakota St");
                QTest::keyClick(search, Qt::Key_Return);
            }
        });
        test::child<QToolButton>(form, "FindTeamButton")->click();
        QApplication::processEvents();
        EXPECT_EQ(TrackTeam->Team(), jacks) << tab;
        EXPECT_TRUE(brought(page, jacks, "MVFC")) << tab;
        // The Teams page also selects the team in its list.
        if (auto* teams = dynamic_cast<TTeamPageFrame*>(page)) {
            EXPECT_EQ(teams->SelectedTeam(), jacks);
        }
    }
    closeAndShutDown();
}

} // namespace
