// The program's shell started offscreen on a temporary program folder holding the 2012 sample:
// start-up, the main window, shutdown and what it writes, a failed and a newer-version load,
// and the second start.

#include "shell/app/ZlvProgram.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplCheckListBox.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplPageControl.h"
#include "kpl/ui/kplVCLUtils.h"
#include "pages/AllPages.h"
#include "ranking/RankMethodsLst.h"
#include "season/Conference.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/TrackTeam.h"
#include "shell/app/AboutBox.h"
#include "shell/app/EmptyPageFrame.h"
#include "shell/app/LevelTabPageFrame.h"
#include "shell/app/MainForm.h"
#include "shell/app/SingleInstance.h"
#include "shell/app/SplashScreen.h"
#include "shell/dialogs/ConfTeamWeightsDialog.h"
#include "shell/dialogs/FindTeamDialog.h"
#include "shell/dialogs/MemoryDialog.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/dialogs/SettingsDialogs.h"
#include "shell/dialogs/TVInfoDialog.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GridView.h"
#include "shell/views/TreeView.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// Fixture for the shell tests. Each test gets a recording-hooks program folder whose Data folder
// holds a copy of the 2012 sample, and a single-instance key derived from that folder. It also
// gets at most one TZlvProgram, which TearDown destroys before the current season is freed.
class ZlvShellTest : public ::testing::Test
{
protected:
    // The order matters. The Qt application must exist before any widget, and the page frames must
    // be installed before a program builds its pages. The sample must be copied before start(), so
    // that "2012" from the settings or the command line finds Data/2012.fbd.
    void SetUp() override
    {
        test::qtApp();
        InstallPageFrames();
        fs::create_directories(data());
        const fs::path sample = test::binaryDir() / "bin" / "Data" / "2012.fbd";
        // A fatal failure here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(fs::exists(sample)) << "the build makes the sample season";
        fs::copy_file(sample, data() / "2012.fbd");
        // The key embeds the folder string, so fixtures on different folders never contend for the
        // same single-instance lock.
        key = QString("PREVINST:test-%1").arg(QString::fromStdString(hooks.folderStr()));
    }

    // The program is destroyed first, while the season it works on still exists. The season is
    // freed afterwards, which also covers tests that end without calling Shutdown.
    void TearDown() override
    {
        program.reset();
        FreeCurrentSeason();
    }

    fs::path data() const { return hooks.folder() / "Data"; }
    // The settings file sits at the program folder root. Tests open it with kpl::TIniFile before
    // start() to seed keys, and again after shutdown to check what the program wrote.
    fs::path iniPath() const { return hooks.folder() / "zlv.ini"; }

    // InstallQtHooks is off, and ActivateTimeoutMs caps how long a second start waits on the first
    // copy. The first argument is the program name, and an optional second one names a season (see
    // the "2012" start below).
    TZlvStartOptions options(QStringList args = {"zlv"}) const
    {
        TZlvStartOptions o;
        o.InstanceKey = key;
        o.Arguments = std::move(args);
        o.InstallQtHooks = false;
        o.ActivateTimeoutMs = 300;
        return o;
    }

    // Each call builds a fresh program and returns its Startup() result, which is false for a
    // second copy or a stop during start-up. The new program is constructed before the assignment
    // releases any earlier one, so tests that start twice call program.reset() first.
    bool start(QStringList args = {"zlv"})
    {
        program = std::make_unique<TZlvProgram>(
            *static_cast<QApplication*>(QApplication::instance()), options(std::move(args)));
        return program->Startup();
    }

    // Closes the window as the user does and runs shutdown.
    void closeAndShutDown()
    {
        // ASSERT_NE here returns only from this helper, not from the calling test. close() runs
        // the window's close handling as a user's click would. Shutdown follows it, after which
        // the tests expect FBS and Prefs to be null.
        TZLVMainForm* form = program->MainForm();
        ASSERT_NE(form, nullptr);
        form->close();
        program->Shutdown();
    }

    // Needs an exact match on both text and caption. Any recorded message may match, in any order.
    bool messageShown(const std::string& text, const std::string& caption)
    {
        for (const auto& m : hooks.hooks().Messages)
            if (m.Text == text && m.Caption == caption)
                return true;
        return false;
    }

    // Declared before program, so it is destroyed after it, because members are destroyed in
    // reverse order: program, then key, then hooks.
    test::TScopedRecordingHooks hooks;
    QString key;
    std::unique_ptr<TZlvProgram> program;
};

TEST_F(ZlvShellTest, StartsOnTheSampleSeasonAndWritesItsSectionAfterTheErase)
{
    // A key of an earlier run must not survive: the section is erased before it is written.
    {
        // The braces end this TIniFile before start() opens the same file. "Stale" tests the erase
        // of the main-window section, and the Program key tests that other sections survive.
        kpl::TIniFile ini(iniPath().string());
        ini.WriteString(MainFormSection, "Stale", "x");
        ini.WriteString("Program", "WebSite", "https://example.org/zlv");
    }
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // The title holds two spaces before the parenthesised season.
    EXPECT_EQ(form->windowTitle().toStdString(), "Football Zolvane  (2012 Season)");

    // Each tab caption is padded with one space on both sides.
    const char* const tabs[] = {" Conferences ", " Teams ", " Games ", " Polls ", " Rankings "};
    ASSERT_EQ(form->PageControl->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form->PageControl->tabText(i).toStdString(), tabs[i]);
    EXPECT_EQ(form->PageControl->currentIndex(), 0);
    EXPECT_TRUE(form->PageControl->isEnabled());
    EXPECT_EQ(form->ActivePageIndex(), 0);

    ASSERT_NE(FBS, nullptr);
    EXPECT_TRUE(FBS->FileLoaded);
    // The button shows the season's reference date in the "ddd - mmm d, yyyy" pattern.
    EXPECT_EQ(form->RefDateEditButton->text().toStdString(),
              kpl::FormatDateTime("ddd - mmm d, yyyy", FBS->RefDate()));
    EXPECT_FALSE(form->RefDateEditButton->text().isEmpty());
    EXPECT_EQ(form->FbdList->currentText().toStdString(), "2012");
    EXPECT_GE(form->FbdList->count(), 1);
    // The second status panel shows the loaded file name after a leading space.
    EXPECT_EQ(form->MainPanels[1]->text().toStdString(), " 2012.fbd");

    // The contract: every page heard of the season, the Conferences page was activated.
    EXPECT_NE(dynamic_cast<TTeamPageFrame*>(form->PageFrame(1)), nullptr);
    EXPECT_NE(dynamic_cast<TPollPageFrame*>(form->PageFrame(3)), nullptr);
    EXPECT_NE(dynamic_cast<TGamePageFrame*>(form->PageFrame(2)), nullptr);
    EXPECT_NE(dynamic_cast<TConferencePageFrame*>(form->PageFrame(0)), nullptr);
    EXPECT_NE(dynamic_cast<TRankPageFrame*>(form->PageFrame(4)), nullptr);

    // The season commands are on; Download for a college season too.
    for (QAction* a : {form->miSave, form->miSaveAs, form->miCloseNoSave, form->miDownload,
                       form->ReferenceDate1, form->MemoryUsage1, form->miTrackTeam})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Switching to the Polls page (index 3) and processing events lets that page paint before the
    // second grab. The test then returns to the Conferences page before shutting down.
    test::saveScreenshot(form, "zlv-main-window");
    form->PageControl->setCurrentIndex(3);
    QApplication::processEvents();
    test::saveScreenshot(form, "zlv-polls-page");
    form->PageControl->setCurrentIndex(0);

    // Read before shutdown, because shutdown leaves FBS null.
    const double refDate = FBS->RefDate();
    closeAndShutDown();
    EXPECT_EQ(FBS, nullptr);
    EXPECT_EQ(Prefs, nullptr);

    kpl::TIniFile ini(iniPath().string());
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "2012");
    // The stale key is gone, so the section was erased before the window and pages wrote into it.
    EXPECT_FALSE(ini.ValueExists(MainFormSection, "Stale"));
    std::vector<std::string> keys;
    // ReadSection returns the keys in file order, so the comparison below checks their order as
    // well as their names.
    ini.ReadSection(MainFormSection, keys);
    // The window's keys, then those of the pages' destruction hooks (the Conferences page and
    // its standings grid, the Teams page and its schedule grid, strength-of-schedule view and
    // graphs, the Polls page).
    const std::vector<std::string> expected = {"Top",
                                               "Left",
                                               "Height",
                                               "Width",
                                               "LastSeasonUsed",
                                               "RefDate",
                                               "ConferencesTeamSort",
                                               "AllBowlEligibleTeams",
                                               "IgnoreDivisions",
                                               "ConferenceListBoxHeight",
                                               "TeamsTeamSort",
                                               "TeamListDisplayType",
                                               "HideOpenDates",
                                               "ShowNonPrimaryDayNames",
                                               "SosDisplay",
                                               "ShowRank",
                                               "ShowRecord",
                                               "ShowRecOpps",
                                               "ShowSosOpps",
                                               "UseTeamWeights",
                                               "GraphMethod",
                                               "TeamsToGraph"};
    EXPECT_EQ(keys, expected);
    // Compared exactly: the stored date round-trips without loss.
    EXPECT_DOUBLE_EQ(ini.ReadDate(MainFormSection, "RefDate", -1), refDate);
    // Erasing the main-window section left this other section untouched.
    EXPECT_EQ(ini.ReadString("Program", "WebSite", ""), "https://example.org/zlv");
    // The dialogs and singletons wrote theirs as they went.
    EXPECT_TRUE(ini.SectionExists("RefDateDialog"));
    EXPECT_TRUE(ini.SectionExists(TrackTeamIniSection));
    EXPECT_TRUE(ini.SectionExists("SosSettings"));
    EXPECT_TRUE(ini.SectionExists("GamesPage"));
    EXPECT_TRUE(ini.SectionExists(PrefIniNames[piGeneral]));
}

TEST_F(ZlvShellTest, ReferenceDateChangeUpdatesTheButtonAndReactivatesThePage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The Games page sets the tracked-team listener whenever it is activated.
    form->PageControl->setCurrentIndex(2);
    TAbstractPage* page = form->PageFrame(2);
    ASSERT_NE(dynamic_cast<TGamePageFrame*>(page), nullptr);
    // Activating the Games page above set the listener, and this clears it. HasViewListener() can
    // then become true again only if the date change reactivates the page.
    TrackTeam->SetOnTrackTeamChange(nullptr);
    ASSERT_NE(RefDateDialog, nullptr);
    // The button text below follows the pattern above: 6 October 2012 gives "Sat - Oct 6, 2012".
    const double newDate = kpl::EncodeDate(2012, 10, 6);
    RefDateDialog->ChangeRefDate(newDate);
    EXPECT_EQ(FBS->RefDate(), newDate);
    EXPECT_EQ(form->RefDateEditButton->text().toStdString(), "Sat - Oct 6, 2012");
    EXPECT_TRUE(TrackTeam->HasViewListener());
    EXPECT_TRUE(page->IsNewRefDate);
    closeAndShutDown();
}

TEST_F(ZlvShellTest, CtrlKeysResizeTheWindowAndOpenTheReferenceDate)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // Key clicks only reach the shortcuts once the window is active.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // With no stored bounds the size is capped per axis. A 1920x1080 work area gives 1024x768, and
    // an 800x600 work area gives 800x600.
    const QRect work = kpl::WorkArea();
    // Without stored bounds: the work area, at most 1024 x 768, whatever the pages hold.
    EXPECT_EQ(form->size(), QSize(std::min(1024, work.width()), std::min(768, work.height())));
    // Ctrl+F1, Ctrl+F3 and Ctrl+F2 each set a fixed size, clipped to the work area. The same key
    // with Shift added, with Alt, or with no modifier leaves the size alone.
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
        // Resizing to 700x500 each time makes every expected change visible, even when two cases
        // in a row expect the same size.
        form->resize(700, 500);
        const QSize before = form->size();
        QTest::keyClick(form, c.key, c.mods);
        QApplication::processEvents();
        // For example, Ctrl+F3 on a 1366x768 work area expects 1280x768, and on 1920x1080 it
        // expects 1280x1024.
        const QSize expected = c.width == 0 ? before
                                            : QSize(std::min(c.width, work.width()),
                                                    std::min(c.height, work.height()));
        EXPECT_EQ(form->size(), expected) << c.key << " " << c.mods;
    }
    ASSERT_NE(RefDateDialog, nullptr);
    // Hidden first, so that the visibility check after Ctrl+Shift+R starts from a known state.
    RefDateDialog->hide();
    QTest::keyClick(form, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(RefDateDialog->isVisible());
    QTest::keyClick(form, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(RefDateDialog->isVisible());
    RefDateDialog->hide();
    closeAndShutDown();
}

TEST_F(ZlvShellTest, StoredBoundsOffTheScreenOrUnreadableOpenInsideTheWorkArea)
{
    // The cases are: far past the bottom right with a negative and an unreadable size; far past
    // the top left; a size far larger than any screen; and an unreadable left with an empty top.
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
        // The intersection is compared against the full geometry, with a 4-pixel allowance on each
        // axis.
        const QRect seen = work & g; // all of it but the window frame's few pixels
        EXPECT_TRUE(work.contains(g.topLeft()) && seen.width() >= g.width() - 4 &&
                    seen.height() >= g.height() - 4)
            << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        // Shutdown writes this run's bounds, but the next case overwrites all four keys.
        // program.reset() then frees the program before the next start() builds another one.
        closeAndShutDown();
        program.reset();
    }
}

TEST_F(ZlvShellTest, CloseWithoutSavingDisablesTheSeasonCommandsAndTellsThePages)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The file is snapshotted before the season is changed. The notes make the loaded season
    // differ from the file, so an unchanged file at the end shows nothing was saved.
    const std::string before = test::readFile(data() / "2012.fbd");
    FBS->SetUploadNotes("not to be saved");
    // Only pages that are TEmptyPageFrame keep a going-away count. For the others the cast gives
    // null and they are skipped both here and below.
    std::array<int, 5> goingAway{};
    for (int i = 0; i < 5; ++i)
        if (auto* page = dynamic_cast<TEmptyPageFrame*>(form->PageFrame(i)))
            goingAway[static_cast<std::size_t>(i)] = page->GoingAwayCount;
    form->miCloseNoSave->trigger();
    EXPECT_FALSE(form->PageControl->isEnabled());
    // -1 means no page is active.
    EXPECT_EQ(form->ActivePageIndex(), -1);
    for (QAction* a :
         {form->miSave, form->miSaveAs, form->miCloseNoSave, form->miDownload, form->ReferenceDate1,
          form->MemoryUsage1, form->miTrackTeam, form->miFindTeam, form->EditTeamWeights1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Without a season the TV editor works on the master list.
    EXPECT_TRUE(form->ConfigureTVInfo1->isEnabled());
    for (QToolButton* b : {form->SaveButton, form->RefDateEditButton, form->DownloadButton,
                           form->FindTeamButton, form->TrackTeamButton})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (int i = 0; i < 5; ++i)
        if (auto* page = dynamic_cast<TEmptyPageFrame*>(form->PageFrame(i))) {
            EXPECT_EQ(page->GoingAwayCount, goingAway[static_cast<std::size_t>(i)] + 1) << i;
        }
    EXPECT_FALSE(FBS->FileLoaded);
    closeAndShutDown();
    EXPECT_EQ(test::readFile(data() / "2012.fbd"), before);
    kpl::TIniFile ini(iniPath().string());
    // After closing without saving, the last season is stored as an empty name.
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "");
}

// One bad-file case. ReaderMessage is null when only the program's own failure message is
// expected.
struct TBadFileCase
{
    const char* Name;
    bool Newer; // else truncated
    const char* ReaderMessage;
};

class ZlvShellBadFileTest : public ZlvShellTest, public ::testing::WithParamInterface<TBadFileCase>
{
};

TEST_P(ZlvShellBadFileTest, LeavesAnEmptySeasonKeepsTheSettingsAndTheFile)
{
    const TBadFileCase& c = GetParam();
    std::string bytes = test::readFile(data() / "2012.fbd");
    // The Newer case rewrites the second byte so that the reader reports a newer format. The
    // truncated case keeps the first third, so a 9000-byte file would become 3000 bytes.
    if (c.Newer)
        bytes[1] = 14;
    else
        bytes.resize(bytes.size() / 3);
    test::writeFile(data() / "2012.fbd", bytes);
    {
        // These values are set away from the program's own, so the end of the test can show they
        // survived the failed load.
        kpl::TIniFile ini(iniPath().string());
        ini.WriteBool(PrefIniNames[piGeneral], "ButtonHints", false);
        ini.WriteString(TrackTeamIniSection, "TrackTeamID", "abc1234");
    }

    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The program's text with the file of "LastSeasonUsed" in the data folder, then the
    // reader's reason.
    EXPECT_TRUE(messageShown("There was a problem reading the football data file " +
                                 (data() / "2012.fbd").string() + "\n\n" + LastSeasonReadError(),
                             "Football data did not load!"))
        << (hooks->Messages.empty() ? "" : hooks->Messages.back().Text);
    EXPECT_FALSE(LastSeasonReadError().empty());
    // In the Newer case the reader's own box comes first with its own caption, so at least two
    // messages are recorded.
    if (c.ReaderMessage) {
        // The reader's own message comes first.
        ASSERT_GE(hooks->Messages.size(), 2u);
        EXPECT_EQ(hooks->Messages[0].Text, c.ReaderMessage);
        EXPECT_EQ(hooks->Messages[0].Caption, "Newer datafile version!");
    }
    EXPECT_EQ(form->windowTitle().toStdString(), "Football Zolvane");
    EXPECT_EQ(form->MainPanels[1]->text().toStdString(), "");
    ASSERT_NE(FBS, nullptr);
    EXPECT_FALSE(FBS->FileLoaded);
    EXPECT_EQ(FBS->TeamList.Count(), 0);
    EXPECT_FALSE(form->PageControl->isEnabled());
    for (QAction* a : {form->miSave, form->miSaveAs, form->ReferenceDate1, form->MemoryUsage1,
                       form->miTrackTeam})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(form->RefDateEditButton->isEnabled());

    closeAndShutDown();
    // The damaged file is left byte for byte as written and is not rewritten at shutdown.
    EXPECT_EQ(test::readFile(data() / "2012.fbd"), bytes);
    kpl::TIniFile ini(iniPath().string());
    EXPECT_FALSE(ini.ReadBool(PrefIniNames[piGeneral], "ButtonHints", true));
    EXPECT_EQ(ini.ReadString(TrackTeamIniSection, "TrackTeamID", ""), "abc1234");
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "");
}

// The lambda names each instance after Name, giving test names that end in "/Truncated" or
// "/Newer".
INSTANTIATE_TEST_SUITE_P(
    Files, ZlvShellBadFileTest,
    ::testing::Values(TBadFileCase{"Truncated", false, nullptr},
                      TBadFileCase{"Newer", true,
                                   "ZLV cannot read this datafile. The datafile's format is a "
                                   "newer version.\n\nYou will need to get the latest software "
                                   "update of Football Zolvane."}),
    [](const auto& info) { return std::string(info.param.Name); });

// One stored "LastSeasonUsed" value, the file it should open, and the file a not-found message
// should name.
struct TLastSeasonCase
{
    const char* Name;
    std::string Value;   // "LastSeasonUsed"; "%H" stands for the program folder
    const char* Loaded;  // the file opened, relative to the program folder; null for none
    const char* Missing; // the file the not-found message names, relative likewise
};

class ZlvShellLastSeasonTest : public ZlvShellTest,
                               public ::testing::WithParamInterface<TLastSeasonCase>
{
};

TEST_P(ZlvShellLastSeasonTest, SettingsNameIsABareFileInTheDataFolder)
{
    const TLastSeasonCase& c = GetParam();
    // A season outside the data folder that a path in the settings would reach.
    fs::create_directories(hooks.folder() / "elsewhere");
    fs::copy_file(data() / "2012.fbd", hooks.folder() / "elsewhere" / "2012.fbd");
    fs::copy_file(data() / "2012.fbd", hooks.folder() / "elsewhere" / "passwd");
    {
        kpl::TIniFile ini(iniPath().string());
        // %H becomes the program folder, so the AbsolutePath case stores a full path to
        // elsewhere/2012.
        ini.WriteString(MainFormSection, "LastSeasonUsed",
                        kpl::StringReplaceAll(c.Value, "%H", hooks.folderStr()));
    }
    // The working folder is moved to elsewhere only during start(), so a name resolved against it
    // would find the copies made above. It is restored before the ASSERT, because a failing ASSERT
    // returns at once and would leave it changed.
    const fs::path before = fs::current_path();
    fs::current_path(hooks.folder() / "elsewhere");
    const bool started = start();
    fs::current_path(before);
    ASSERT_TRUE(started);
    if (c.Loaded) {
        EXPECT_TRUE(FBS->FileLoaded);
        // Compared as paths, so only the file reached matters, not how its name was spelled.
        EXPECT_EQ(fs::path(FBS->Filename), hooks.folder() / c.Loaded);
    } else {
        EXPECT_FALSE(FBS->FileLoaded);
    }
    if (c.Missing) {
        const std::string missing = (hooks.folder() / c.Missing).string();
        // messageShown needs equality, so the whole text is exactly the quoted prefix followed by
        // the middle-elided full path.
        EXPECT_TRUE(messageShown("Could not find the file named \"" + kpl::ElideMiddle(missing),
                                 "Football Zolvane"));
    }
    // No message shows more than a bounded part of the name.
    for (const auto& m : hooks->Messages)
        EXPECT_LT(kpl::CodePointCount(m.Text), 1000u) << m.Text.substr(0, 80);
    closeAndShutDown();
}

// Only the bare name counts, and it always resolves in Data. An absolute path to elsewhere/2012
// still loads Data/2012.fbd. "../../../../elsewhere/passwd" and "passwd" both look for
// Data/passwd.fbd, which is missing. ".." loads nothing and names no file, and so does the
// megabyte-long name.
INSTANTIATE_TEST_SUITE_P(
    Values, ZlvShellLastSeasonTest,
    ::testing::Values(
        TLastSeasonCase{"Year", "2012", "Data/2012.fbd", nullptr},
        TLastSeasonCase{"AbsolutePath", "%H/elsewhere/2012", "Data/2012.fbd", nullptr},
        TLastSeasonCase{"RelativeUp", "../../../../elsewhere/passwd", nullptr, "Data/passwd.fbd"},
        TLastSeasonCase{"WorkingFolderName", "passwd", nullptr, "Data/passwd.fbd"},
        TLastSeasonCase{"DotsOnly", "..", nullptr, nullptr},
        // Within the settings file's 1 MB limit.
        TLastSeasonCase{"NearlyAMegabyte", std::string(1'000'000, 'y'), nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

class ZlvShellStopTest : public ZlvShellTest, public ::testing::WithParamInterface<int>
{
};

// A termination signal at any step of start-up ends it without saving the season or
// rewriting a setting.
TEST_P(ZlvShellStopTest, StopDuringStartUpLeavesSeasonAndSettingsAsTheyWere)
{
    {
        // The main-window section is seeded so that any rewrite would show: a stale key the erase
        // would drop, and a width the window would overwrite.
        kpl::TIniFile ini(iniPath().string());
        ini.WriteString(MainFormSection, "LastSeasonUsed", "2012");
        ini.WriteString(MainFormSection, "Stale", "kept");
        ini.WriteInteger(MainFormSection, "Width", 777);
    }
    const std::string season = test::readFile(data() / "2012.fbd");
    int asked = 0;
    const int stopAt = GetParam();
    TZlvStartOptions o = options();
    // The stop callback counts its calls and answers true only on the stopAt-th one. For stopAt 3,
    // the first two calls return false and the third stops start-up.
    o.StopRequested = [&asked, stopAt] { return ++asked == stopAt; };
    program =
        std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
    EXPECT_FALSE(program->Startup());
    EXPECT_TRUE(program->StoppedDuringStartup());
    // asked equals stopAt, so start-up asked no more after it was told to stop.
    EXPECT_EQ(asked, stopAt);
    EXPECT_EQ(program->MainForm(), nullptr);
    EXPECT_EQ(program->Instance(), nullptr); // the single-instance lock is free again
    EXPECT_EQ(test::readFile(data() / "2012.fbd"), season);
    // No backup was made (the purge may have made its folder).
    EXPECT_TRUE(!fs::exists(data() / "Backup") || fs::is_empty(data() / "Backup"));
    kpl::TIniFile ini(iniPath().string());
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "2012");
    EXPECT_EQ(ini.ReadString(MainFormSection, "Stale", "?"), "kept");
    EXPECT_EQ(ini.ReadInteger(MainFormSection, "Width", 0), 777);
    // The stopped program is released before the next start builds a new one.
    program.reset();
    // The next start runs as usual.
    ASSERT_TRUE(start());
    EXPECT_TRUE(FBS->FileLoaded);
    closeAndShutDown();
}

// 1 after the singletons, 2 after the single-instance test, 3 after the windows, 4 after the
// main window's start routine (the season is loaded then).
INSTANTIATE_TEST_SUITE_P(Steps, ZlvShellStopTest, ::testing::Values(1, 2, 3, 4));

TEST_F(ZlvShellTest, CommandLineSeasonWinsAndLoadLastDataFileOffStartsEmpty)
{
    {
        kpl::TIniFile ini(iniPath().string());
        // With this off, a start with no season argument opens no season.
        ini.WriteBool(PrefIniNames[piStartup], "LoadLastDataFile", false);
    }
    ASSERT_TRUE(start());
    EXPECT_FALSE(FBS->FileLoaded);
    EXPECT_EQ(program->MainForm()->ActivePageIndex(), -1);
    EXPECT_EQ(program->MainForm()->windowTitle().toStdString(), "Football Zolvane");
    closeAndShutDown();
    program.reset();

    // The season named on the command line loads even though the startup setting was written off
    // before the first run.
    ASSERT_TRUE(start({"zlv", "2012"}));
    EXPECT_TRUE(FBS->FileLoaded);
    EXPECT_EQ(program->MainForm()->ActivePageIndex(), 0);
    closeAndShutDown();
}

TEST_F(ZlvShellTest, SecondStartRaisesTheFirstAndEnds)
{
    // The first copy: only its single-instance half, answering in this thread.
    TSingleInstance first(key);
    ASSERT_TRUE(first.TryBecomeFirst());
    int requests = 0;
    first.OnActivateRequest = [&] { ++requests; };
    {
        kpl::TIniFile ini(iniPath().string());
        ini.WriteString(TrackTeamIniSection, "TrackTeamID", "abc1234");
    }

    // The second copy reports itself on stderr, which is captured so the test can search it.
    testing::internal::CaptureStderr();
    const bool first_ = start();
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(first_);
    EXPECT_EQ(program->MainForm(), nullptr);
    EXPECT_EQ(ZLVMainForm, nullptr);
    EXPECT_EQ(Prefs, nullptr); // its singletons are freed again
    // Polls until the first copy has heard exactly one activation request, for up to 3000 ms.
    EXPECT_TRUE(test::waitUntil([&] { return requests == 1; }, 3000));
    EXPECT_NE(told.find("Football Zolvane is already running"), std::string::npos) << told;
    kpl::TIniFile ini(iniPath().string());
    // The ending copy never wrote the main-window section, and it left the existing track-team
    // setting alone.
    EXPECT_FALSE(ini.SectionExists(MainFormSection));
    EXPECT_EQ(ini.ReadString(TrackTeamIniSection, "TrackTeamID", ""), "abc1234");
}

TEST_F(ZlvShellTest, RunningShellComesToTheFrontWhenAskedByASecondStart)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());

    // The running shell holds the key, so this second object cannot become first.
    TSingleInstance second(key);
    EXPECT_FALSE(second.TryBecomeFirst());
    std::atomic<bool> done{false};
    std::atomic<bool> answered{false};
    // The shell answers in this thread, so the asker runs on its own thread. The 5000 ms wait
    // outlasts the asker's 3000 ms timeout, so a timeout shows up as answered being false rather
    // than as a failed wait.
    std::thread asker([&] {
        TSingleInstance asking(key);
        answered = asking.ActivateFirstInstance(3000);
        done = true;
    });
    EXPECT_TRUE(test::waitUntil([&] { return done.load(); }, 5000));
    asker.join();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(form->isMinimized());
    closeAndShutDown();
}

TEST_F(ZlvShellTest, FailedSaveStopsTheLoadAndAtExitTheUserChooses)
{
    auto other = test::SmallSeasonFixture();
    test::writeFile(data() / "2011.fbd", test::WriteSeasonFixture(other, 13));
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TFBSeason* loaded = FBS;
    // A folder where the season file should be: every save fails.
    const fs::path blocked = data() / "blocked.fbd";
    fs::create_directories(blocked);
    FBS->Filename = blocked.string();
    hooks->ClearRecords();

    // Loading the other season fails because the current one cannot be saved first. The loaded
    // season, its file state and the enabled pages all stay as they were.
    EXPECT_FALSE(form->BringInAFootballSeason("2011", true));
    EXPECT_EQ(FBS, loaded);
    EXPECT_TRUE(FBS->FileLoaded);
    EXPECT_TRUE(form->PageControl->isEnabled());
    ASSERT_FALSE(hooks->Messages.empty());
    EXPECT_EQ(hooks->Messages[0].Caption, "Football data not saved!");

    // At exit: "No" keeps the program running, "Yes" leaves without the data.
    hooks->ClearRecords();
    // Answers are consumed in the order the boxes are asked. OK dismisses the failed-save box, and
    // No answers the exit question, so the window stays open.
    hooks->QueueAnswer(kpl::IDOK); // the failed-save message
    hooks->QueueAnswer(kpl::IDNO); // exit without saving?
    form->close();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(hooks->Messages.size(), 2u);
    EXPECT_TRUE(hooks->Messages[1].IsQuestion);
    hooks->QueueAnswer(kpl::IDOK);
    // The same two boxes again, this time answered Yes, so the window closes without the data.
    hooks->QueueAnswer(kpl::IDYES);
    form->close();
    EXPECT_FALSE(form->isVisible());
    program->Shutdown();
    kpl::TIniFile ini(iniPath().string());
    // The stored name is the redirected file's base name without ".fbd": blocked.fbd gives
    // "blocked".
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "blocked");
}

TEST_F(ZlvShellTest, ProfessionalSeasonHasNoDownload)
{
    auto pro = test::SmallSeasonFixture();
    // A fixture whose type is 1 loads as dtPro, as checked below.
    pro.type = 1;
    test::writeFile(data() / "NFL_2012.fbd", test::WriteSeasonFixture(pro, 13));
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The 2012 college season started first, and it has Download on.
    EXPECT_TRUE(form->DownloadButton->isEnabled());
    ASSERT_TRUE(form->BringInAFootballSeason("NFL_2012", false));
    EXPECT_EQ(FBS->DatafileType, dtPro);
    EXPECT_FALSE(form->DownloadButton->isEnabled());
    EXPECT_FALSE(form->miDownload->isEnabled());
    EXPECT_TRUE(form->SaveButton->isEnabled());
    EXPECT_TRUE(form->PageControl->isEnabled());
    EXPECT_EQ(form->FbdList->currentText().toStdString(), "NFL_2012");
    closeAndShutDown();
    kpl::TIniFile ini(iniPath().string());
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "NFL_2012");
}

TEST_F(ZlvShellTest, TrackingToggleReactivatesEveryPageButRankings)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The Games page sets the tracked-team listener whenever it is activated.
    form->PageControl->setCurrentIndex(2);
    ASSERT_NE(dynamic_cast<TGamePageFrame*>(form->PageFrame(2)), nullptr);
    // The listener set by activating the Games page is cleared. Toggling tracking sets it again
    // only if it reactivates that page.
    TrackTeam->SetOnTrackTeamChange(nullptr);
    ASSERT_NE(dynamic_cast<TRankPageFrame*>(form->PageFrame(4)), nullptr);
    form->miTrackTeam->trigger();
    EXPECT_TRUE(TrackTeam->HasViewListener());

    // Each activation of the Rankings page ranks once (no method weighted: one report of 0).
    int runs = 0;
    // The global progress callback is wrapped to count reports of 0, one per ranking run, and
    // still passes each report on to the original callback.
    const auto progress = RR.OnPercComplete;
    RR.OnPercComplete = [&runs, progress](int perc) {
        if (perc == 0)
            ++runs;
        if (progress)
            progress(perc);
    };
    form->PageControl->setCurrentIndex(4);
    // Activating the Rankings page ranks once.
    EXPECT_EQ(runs, 1);
    // Toggling tracking while Rankings is shown does not rank again, so that page is not
    // reactivated.
    form->miTrackTeam->trigger();
    EXPECT_EQ(runs, 1);
    // RR outlives the test, so its original callback is put back.
    RR.OnPercComplete = progress;
    closeAndShutDown();
}

TEST_F(ZlvShellTest, ViewMenuWithoutSeasonHasNoSystemStats)
{
    {
        kpl::TIniFile ini(iniPath().string());
        ini.WriteBool(PrefIniNames[piStartup], "LoadLastDataFile", false);
    }
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // Emitting aboutToShow runs the menu's update handler without showing the menu.
    emit form->ViewMenu->aboutToShow();
    EXPECT_FALSE(form->MemoryUsage1->isEnabled());
    // With no active page, no page item in the View menu is checked.
    for (QAction* a : form->ViewPageItems)
        EXPECT_FALSE(a->isChecked());
    closeAndShutDown();
}

TEST_F(ZlvShellTest, InstanceKeyIsPerProgramFolder)
{
    const QString here = ProgramInstanceKey();
    {
        // A second scoped hooks object changes the program folder for as long as it lives, and the
        // key changes with it. Once it ends, the key is the first one again.
        test::TScopedRecordingHooks other;
        EXPECT_NE(ProgramInstanceKey(), here);
    }
    EXPECT_EQ(ProgramInstanceKey(), here);
}

TEST_F(ZlvShellTest, PageTabsAreButtonsUnlessThemed)
{
    ASSERT_TRUE(start());
    // Button-style tabs are the default.
    EXPECT_TRUE(kpl::PageControlHasButtonStyle(program->MainForm()->PageControl));
    closeAndShutDown();
    program.reset();
    {
        kpl::TIniFile ini(iniPath().string());
        // Set between runs, with the first program already released, so the second start reads it.
        ini.WriteBool(PrefIniNames[piGeneral], "UseXPManifest", true);
    }
    ASSERT_TRUE(start());
    EXPECT_FALSE(kpl::PageControlHasButtonStyle(program->MainForm()->PageControl));
    closeAndShutDown();
}

TEST_F(ZlvShellTest, TrackingLabelStaysCentred)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->show();
    // Measures how far the label's vertical centre sits from half the panel's height, after
    // pending layout events have run.
    auto centredOffset = [form] {
        QApplication::processEvents();
        const QRect r = form->TrackTeamLabel->geometry();
        return std::abs(r.center().y() - form->TrackTeamPanel->height() / 2);
    };
    const int before = centredOffset();
    EXPECT_LE(before, 1);
    // Toggling twice returns tracking to its first state. The label must stay centred after both
    // relayouts.
    form->miTrackTeam->trigger();
    form->miTrackTeam->trigger();
    EXPECT_LE(centredOffset(), 1);
    test::saveScreenshot(form, "main_window_tracking_off");
    closeAndShutDown();
}

TEST_F(ZlvShellTest, HelpWithoutAHelpFileMakesNoFolder)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->ZLVHelp1->trigger();
    EXPECT_TRUE(messageShown("The help file is not installed.", "Football Zolvane"));
    // Showing the message must not create a Help folder in the program folder.
    EXPECT_FALSE(fs::exists(hooks.folder() / "Help"));
    closeAndShutDown();
}

TEST_F(ZlvShellTest, DialogsOpenCentredOnTheMainWindow)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->setGeometry(100, 80, 900, 700);
    form->show();
    QApplication::processEvents();
    // The target is the centre of the main window's frame. The check below allows 2 pixels on each
    // axis.
    const QPoint centre = form->frameGeometry().center();
    auto near = [&](const QWidget& w) {
        const QPoint c = w.frameGeometry().center();
        return std::abs(c.x() - centre.x()) <= 2 && std::abs(c.y() - centre.y()) <= 2;
    };
    {
        // Both dialogs are only constructed, not shown. Their place is set when they are built,
        // centred on their parent.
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
        // The opener sits in the top-left corner, away from the main window's centre. This shows
        // that the delete dialog centres on the main window, not on the window that opened it.
        opener.setGeometry(0, 0, 300, 200);
        opener.show();
        QPoint shown(-1, -1);
        // The callback records the dialog's centre and then rejects it, so DeleteSettings returns.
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
    }
    closeAndShutDown();
}

TEST_F(ZlvShellTest, AboutBoxIsModal)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // A box shown before its exec() was not modal: the main window took clicks meanwhile.
    bool modal = false;
    // The callback runs only for a modal window. It records whether that window was the About box,
    // then closes it so trigger() returns.
    test::whenModalOpens([&modal](QWidget* w) {
        modal = qobject_cast<TAboutBox*>(w) != nullptr;
        w->close();
    });
    // Three seconds later, any About box still open is closed, so a box that was never modal also
    // lets the test finish.
    QTimer::singleShot(3000, form, [] { // a box that is not modal ends the test too
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TAboutBox*>(w))
                w->close();
    });
    form->About1->trigger();
    EXPECT_TRUE(modal);
    closeAndShutDown();
}

TEST(SplashScreen, EveryPixelIsPainted)
{
    test::qtApp();
    TSplashScreen* splash = TSplashScreen::CreateAndShow();
    // The image is grabbed before the splash is closed.
    const QImage image = splash->grab().toImage();
    splash->close();
    // All four corners must be the one background colour, so the painting reaches the edges.
    for (const QPoint p :
         {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
          QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_EQ(image.pixelColor(p), QColor(0x1b, 0x5e, 0x20)) << p.x() << "," << p.y();
}

} // namespace

// ---- the option dialogs from the main window ----

namespace {

// The check is non-fatal. A callback that meets some other window records a failure and gets null,
// so its if skips the window.
template <class TDialog> TDialog* asDialog(QWidget* w)
{
    auto* dlg = qobject_cast<TDialog*>(w);
    EXPECT_NE(dlg, nullptr);
    return dlg;
}

TEST_F(ZlvShellTest, PreferencesOkStoresAndReactivatesThePage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The Games page sets the tracked-team listener whenever it is activated.
    form->PageControl->setCurrentIndex(2);
    ASSERT_NE(dynamic_cast<TGamePageFrame*>(form->PageFrame(2)), nullptr);
    TrackTeam->SetOnTrackTeamChange(nullptr);
    // The current value is saved so the click can be shown to have flipped it.
    const bool sounds = Prefs->SndFX;
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = asDialog<TEditPreferencesDialog>(w)) {
            // Toggles the sounds box, then OK stores it. The restored listener afterwards shows
            // the page was reactivated.
            dlg->Boxes[pbSndFX]->click();
            dlg->OKBtn->click();
        }
    });
    form->Preferences1->trigger();
    EXPECT_EQ(Prefs->SndFX, !sounds);
    EXPECT_TRUE(TrackTeam->HasViewListener());
    closeAndShutDown();
}

TEST_F(ZlvShellTest, FindTeamWorksAfterALoadWithoutOpeningTheOptionsMenu)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_TRUE(TrackTeam->HasViewListener()); // the Conferences page follows the tracked team
    EXPECT_TRUE(form->FindTeamButton->isEnabled());
    // Enabled without the Options menu ever being opened, so Ctrl+F works straight after a load.
    EXPECT_TRUE(form->miFindTeam->isEnabled()); // so its Ctrl+F shortcut works
    bool opened = false;
    test::whenModalOpens([&opened](QWidget* w) {
        if (auto* dlg = asDialog<TTeamFindDialog>(w)) {
            opened = true;
            dlg->close();
        }
    });
    form->FindTeamButton->click();
    EXPECT_TRUE(opened);

    // Closing the season turns both the button and the menu item off.
    form->miCloseNoSave->trigger();
    EXPECT_FALSE(form->FindTeamButton->isEnabled());
    EXPECT_FALSE(form->miFindTeam->isEnabled());
    closeAndShutDown();
}

TEST_F(ZlvShellTest, TrackTeamMenuShowsANameWithAnAmpersandAsItStands)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TTeam* aggies = test::TeamNamed(*FBS, "Texas A&M");
    ASSERT_NE(aggies, nullptr);
    TrackTeam->SetEnabled(true);
    TrackTeam->SetTeam(aggies);
    emit form->OptionsMenu->aboutToShow();
    const QString caption = form->miTrackTeam->text();
    // The caption carries no mnemonic. The ampersand was doubled so it is shown as it stands, and
    // undoubling it gives back the plain caption.
    EXPECT_TRUE(QKeySequence::mnemonic(caption).isEmpty()) << caption.toStdString();
    EXPECT_EQ(QString(caption).replace("&&", "&").toStdString(), "Track Team [Texas A&M]");
    closeAndShutDown();
}

TEST_F(ZlvShellTest, FindTeamOnThePollsPageChecksOnlyThePrimaryLevel)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TrackTeam->SetOnTrackTeamChange([](bool, TTeam*) {}); // a view follows the tracked team
    form->PageControl->setCurrentIndex(3);
    std::vector<bool> checks;
    test::whenModalOpens([&checks](QWidget* w) {
        if (auto* dlg = asDialog<TTeamFindDialog>(w)) {
            for (int i = 0; i < dlg->cLevels->count(); ++i)
                checks.push_back(dlg->cLevels->Checked(i));
            dlg->close();
        }
    });
    // Called directly, with the Polls page current, and not through the button.
    form->FindTeamCommand();
    ASSERT_GE(checks.size(), 2u);
    // Only the first level is checked; the others all stay unchecked.
    EXPECT_TRUE(checks[0]); // FBS, the primary level
    for (std::size_t i = 1; i < checks.size(); ++i)
        EXPECT_FALSE(checks[i]) << i;
    closeAndShutDown();
}

TEST_F(ZlvShellTest, HistoryClearLeavesTheTeamAndDisablesTheHistoryButton)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    TrackTeam->SetEnabled(true);
    TTeam* first = FBS->TeamList.GetTeam(0);
    TTeam* second = FBS->TeamList.GetTeam(1);
    TrackTeam->SetTeam(first);
    // Tracking one team and then another gives the tracker a history, which turns on the history
    // button.
    TrackTeam->SetTeam(second);
    ASSERT_TRUE(form->TrackTeamHistoryButton->isEnabled());
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = asDialog<TTrackedTeamHistroyDialog>(w))
            dlg->ClearBtn->click();
    });
    form->TrackTeamHistoryButton->click();
    // Clearing empties the history but keeps the current team, and it turns the button off.
    EXPECT_EQ(TrackTeam->Team(), second);
    EXPECT_FALSE(TrackTeam->HasHistory());
    EXPECT_FALSE(form->TrackTeamHistoryButton->isEnabled());
    closeAndShutDown();
}

TEST_F(ZlvShellTest, TVEditorWithoutASeasonKeepsTheMasterList)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // With no season loaded, the editor works on the master list in the TV folder.
    form->miCloseNoSave->trigger();
    ASSERT_TRUE(form->ConfigureTVInfo1->isEnabled());
    fs::create_directories(hooks.folder() / "TV");
    // The master list is written after start() but before the editor opens, and it holds two
    // entries.
    test::writeFile(hooks.folder() / "TV" / "TVInfo.tvd",
                    "[tv1]\nName=NBC\nGraphic=\n[tv2]\nName=ABC\nGraphic=\n");
    int rows = -1;
    test::whenModalOpens([&rows](QWidget* w) {
        if (auto* dlg = asDialog<TEditTVInfoDialog>(w)) {
            rows = dlg->cTVList->count();
            dlg->close();
        }
    });
    form->ConfigureTVInfo1->trigger();
    EXPECT_EQ(rows, 2);
    TTVList saved;
    // The master list is read back from disk once the editor has closed.
    saved.ReadMasterTVData((hooks.folder() / "TV" / "TVInfo.tvd").string(),
                           (hooks.folder() / "TV").string());
    ASSERT_EQ(saved.Count(), 2);
    EXPECT_EQ(saved.GetTV(0)->Name(), "ABC");
    EXPECT_EQ(saved.GetTV(1)->Name(), "NBC");
    closeAndShutDown();
}

TEST_F(ZlvShellTest, WeightsEditorShowsThePrimaryLevelAndReactivatesThePage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // The Games page sets the tracked-team listener whenever it is activated.
    form->PageControl->setCurrentIndex(2);
    ASSERT_NE(dynamic_cast<TGamePageFrame*>(form->PageFrame(2)), nullptr);
    TrackTeam->SetOnTrackTeamChange(nullptr);
    int roots = -1;
    test::whenModalOpens([&roots](QWidget* w) {
        if (auto* dlg = asDialog<TEditConfTeamWeightsDialog>(w)) {
            // The editor shows at least 10 roots at its top level.
            roots = dlg->FTree->Tree().RootCount();
            // Done closes the editor. The restored listener shows the page was reactivated.
            dlg->DoneBtn->click();
        }
    });
    form->EditTeamWeights1->trigger();
    EXPECT_GE(roots, 10);
    EXPECT_TRUE(TrackTeam->HasViewListener());
    closeAndShutDown();
}

// Renames onto `name` in `folder` while `body` runs: how often the file was written.
int ReplacementsDuring(const fs::path& folder, const std::string& name,
                       const std::function<void()>& body)
{
    // The watch covers only files renamed into the folder, so a write made through a temporary
    // file and a rename counts once. A write in place is not counted. If the watch cannot be set
    // up the result is -1, which fails any test expecting a count.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0 || ::inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO) < 0)
        return -1;
    // body runs only after the watch exists, so none of its renames are missed.
    body();
    int count = 0;
    // The buffer is aligned for inotify_event, so the records can be read in place.
    alignas(inotify_event) char buf[65536];
    // The descriptor is non-blocking, so read() returns an error once the queue is drained, and
    // the loop ends there.
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            // Only events that carry a name are compared, and only an exact name match counts.
            if (e->len > 0 && name == e->name)
                ++count;
            // Each record is a fixed header followed by len bytes of name, so the next one starts
            // after both.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::close(fd);
    return count;
}

TEST_F(ZlvShellTest, CleanExitWritesTheSettingsFileOnce)
{
    ASSERT_TRUE(start());
    const int writes =
        ReplacementsDuring(hooks.folder(), "zlv.ini", [this] { closeAndShutDown(); });
    // Exactly one rename onto zlv.ini during close and shutdown.
    EXPECT_EQ(writes, 1);
    // The cache is cleared first so the check reads what is now on disk.
    kpl::ResetIniFileCache();
    kpl::TIniFile ini(iniPath().string());
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "2012");
    EXPECT_TRUE(ini.SectionExists(PrefIniNames[piGeneral]));
}

class ZlvShellUnreadableSettingsTest : public ZlvShellTest,
                                       public ::testing::WithParamInterface<test::TFileKind>
{
};

TEST_P(ZlvShellUnreadableSettingsTest, RunsOnDefaultsTellsOnceAndLeavesTheFile)
{
    // The settings path becomes the given kind of unreadable file, sized against
    // kpl::MaxSettingsFileBytes.
    test::makeFileOfKind(iniPath(), GetParam(),
                         static_cast<std::size_t>(kpl::MaxSettingsFileBytes));
    // The kind is recorded without following links, so the check after shutdown can show the
    // program did not replace the path with a regular file.
    const auto type = fs::symlink_status(iniPath()).type();
    ASSERT_TRUE(start());
    int told = 0;
    // rfind at position 0 is a starts-with test. Exactly one such message is expected, naming the
    // settings path under the usual caption.
    for (const auto& m : hooks->Messages)
        if (m.Text.rfind("The settings file could not be read: ", 0) == 0) {
            ++told;
            EXPECT_NE(m.Text.find(iniPath().string()), std::string::npos) << m.Text;
            EXPECT_EQ(m.Caption, "Football Zolvane");
        }
    EXPECT_EQ(told, 1);
    closeAndShutDown();
    EXPECT_EQ(fs::symlink_status(iniPath()).type(), type);
    // The oversized file is still exactly one byte over the limit, so it was not truncated or
    // rewritten.
    if (GetParam() == test::TFileKind::OverLimit) {
        EXPECT_EQ(fs::file_size(iniPath()), kpl::MaxSettingsFileBytes + 1);
    }
    // No temporary file is left in the program folder.
    for (const auto& e : fs::directory_iterator(hooks.folder()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZlvShellUnreadableSettingsTest,
                         ::testing::Values(test::TFileKind::OverLimit, test::TFileKind::Folder,
                                           test::TFileKind::Fifo, test::TFileKind::LinkToDevZero,
                                           test::TFileKind::ReadError));

} // namespace

namespace {

// Every shortcut works from start-up, typed into whatever has the focus, before any menu was
// ever opened: Ctrl+F opens Find Team, Ctrl+T toggles tracking, Ctrl+R shows the reference-date
// dialog, and on the Games page Ctrl+A opens the game editor for a new game.
TEST_F(ZlvShellTest, EveryShortcutWorksRightAfterStartUp)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Each shortcut is sent as Ctrl plus the key to whatever widget has focus, falling back to the
    // window. The active-window check first waits for a closed dialog to hand the focus back.
    auto typeInto = [form](Qt::Key key) {
        // A dialog that closed hands the focus back.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : form, key, Qt::ControlModifier);
    };
    // Returns true only if the first modal window to open carries the given object name. That
    // window is closed so the key click returns.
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
    // Ctrl+T flips tracking in either direction.
    const bool tracking = TrackTeam->Enabled();
    typeInto(Qt::Key_T);
    EXPECT_NE(TrackTeam->Enabled(), tracking);
    typeInto(Qt::Key_R);
    ASSERT_NE(RefDateDialog, nullptr);
    EXPECT_TRUE(RefDateDialog->isVisible());
    RefDateDialog->hide();

    // Ctrl+A opens the game editor only on the Games page. Ctrl+F must still work from there.
    form->PageControl->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(opensModal(Qt::Key_A, "EditGameDialog"));
    EXPECT_TRUE(opensModal(Qt::Key_F, "TeamFindDialog"));
    closeAndShutDown();
}

// The Games page's pop-up and "Games" menu show the data module's pictures 9 (edit), 8
// (delete), 7 (add) and 13 (configure columns), each drawn; the other items have none.
TEST_F(ZlvShellTest, GamesMenusShowTheirPictures)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    auto* page = dynamic_cast<TGamePageFrame*>(form->PageFrame(2));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ZlvDM, nullptr);
    // Each action is paired with the data module's picture number, or with -1 for an action that
    // shows no icon.
    const struct
    {
        QAction* Action;
        int Picture; // -1: none
    } cases[] = {{page->miEditGame, 9},
                 {page->miEditScores, -1},
                 {page->miSwap, -1},
                 {page->miDeleteGame, 8},
                 {page->miAddGame, 7},
                 {page->miConfigureColumns, 13},
                 {page->miGamesAddGame, 7},
                 {page->miGamesConfigureColumns, 13},
                 {page->miHideCriteriaPanel, -1}};
    for (const auto& c : cases) {
        const std::string name = c.Action->objectName().toStdString();
        if (c.Picture < 0) {
            EXPECT_TRUE(c.Action->icon().isNull()) << name;
            continue;
        }
        // The icon, drawn at 19x19, must equal the data module's picture at the same size.
        const QImage shown = c.Action->icon().pixmap(19, 19).toImage();
        ASSERT_FALSE(shown.isNull()) << name;
        EXPECT_EQ(shown, ZlvDM->MainMenuImage(c.Picture).pixmap(19, 19).toImage()) << name;
        // Not a blank square.
        int painted = 0;
        // Counts pixels with any opacity. More than 30 of the 361 pixels must be painted.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                painted += qAlpha(shown.pixel(x, y)) > 0;
        EXPECT_GT(painted, 30) << name;
    }
    // The four pictures differ from each other.
    std::vector<QImage> pictures;
    // The four pictures are compared in pairs, and no two may be the same.
    for (int i : {7, 8, 9, 13})
        pictures.push_back(ZlvDM->MainMenuImage(i).pixmap(19, 19).toImage());
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]);

    form->PageControl->setCurrentIndex(2);
    QApplication::processEvents();
    // Both menus are popped up at one point in the window, so they can be grabbed and saved as
    // screenshots.
    page->GameGridPopupMenu->popup(form->mapToGlobal(QPoint(200, 200)));
    QApplication::processEvents();
    test::saveScreenshot(page->GameGridPopupMenu, "games-grid-popup-menu");
    page->GameGridPopupMenu->hide();
    page->GamesMenu->popup(form->mapToGlobal(QPoint(200, 200)));
    QApplication::processEvents();
    test::saveScreenshot(page->GamesMenu, "games-menu");
    page->GamesMenu->hide();
    closeAndShutDown();
}

} // namespace

namespace {

// Looks the name up in the current season, so it needs FBS to be loaded.
TConference* ConferenceNamed(const std::string& name)
{
    return test::ConferenceNamed(*FBS, name);
}

TEST_F(ZlvShellTest, AConferenceListChangeResetsTheOtherLevelTabPagesTabs)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    auto* confs = dynamic_cast<TConferencePageFrame*>(form->PageFrame(0));
    auto* teams = dynamic_cast<TTeamPageFrame*>(form->PageFrame(1));
    auto* games = dynamic_cast<TGamePageFrame*>(form->PageFrame(2));
    ASSERT_TRUE(confs && teams && games);
    // Visiting Teams, then Games, then Conferences gives each level tab page a selection, and
    // leaves Conferences current.
    for (int tab : {1, 2, 0})
        form->PageControl->setCurrentIndex(tab);
    ASSERT_TRUE(teams->Tabs().HasSelection());
    ASSERT_TRUE(games->Tabs().HasSelection());

    // Every dialog is rejected. The added conference stays anyway and changes the conference list.
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = qobject_cast<QDialog*>(w))
            dlg->reject();
    });
    confs->AddConferenceCommand(); // the new conference stays when its editor is cancelled
    EXPECT_TRUE(confs->Tabs().HasSelection());
    // The change resets the tabs of the level tab pages not on show.
    EXPECT_FALSE(teams->Tabs().HasSelection());
    EXPECT_FALSE(games->Tabs().HasSelection());
    form->PageControl->setCurrentIndex(1);
    // Showing the Teams page again selects a tab, and it is the first one.
    EXPECT_TRUE(teams->Tabs().HasSelection());
    EXPECT_EQ(teams->ConferenceTabControl->currentIndex(), 0);
    closeAndShutDown();
}

TEST_F(ZlvShellTest, FindTeamJumpsToTheTeamOnEachLevelTabPage)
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
                return games->Grid()->Row() == row;
        }
        return page->ConferenceTabControl->currentIndex() ==
                   page->Tabs().IndexOfLevel(team->GetLevel()) &&
               page->Tabs().SelectedEntry() == ConferenceNamed(conf);
    };
    for (int tab : {0, 1, 2}) {
        form->PageControl->setCurrentIndex(tab);
        auto* page = qobject_cast<TLevelTabPageFrame*>(form->PageFrame(tab));
        ASSERT_NE(page, nullptr) << tab;
        // Tracking the first team brings it up on the current page.
        TrackTeam->SetTeam(bama);
        EXPECT_TRUE(brought(page, bama, "SEC")) << tab;

        test::whenModalOpens([](QWidget* w) {
            if (auto* dlg = asDialog<TTeamFindDialog>(w)) {
                // Typing a prefix of the second team's name and pressing Return in the search box
                // picks that team. Tracking follows the pick, and the page jumps to it.
                QTest::keyClicks(dlg->cSearchStr, "South Dakota St");
                QTest::keyClick(dlg->cSearchStr, Qt::Key_Return);
            }
        });
        form->FindTeamButton->click();
        QApplication::processEvents();
        EXPECT_EQ(TrackTeam->Team(), jacks) << tab;
        EXPECT_TRUE(brought(page, jacks, "MVFC")) << tab;
        // The Teams page also selects the found team in its own list.
        if (auto* teams = dynamic_cast<TTeamPageFrame*>(page)) {
            EXPECT_EQ(teams->SelectedTeam(), jacks);
        }
        std::filesystem::create_directories("/tmp/iss36a/shots");
        form->grab().save(QString("/tmp/iss36a/shots/main-find-team-page%1.png").arg(tab));
    }
    closeAndShutDown();
}

} // namespace
