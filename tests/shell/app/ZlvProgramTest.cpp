// The program started offscreen on a temporary program folder holding the 2012 sample: start-up
// on the sample or the last or named season, a failed and a newer-version load, a stop during
// start-up, the second start, and what shutdown writes.

#include "shell/app/ZlvProgram.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/TrackTeam.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ShellFixture.h"
#include "shell/app/SingleInstance.h"
#include "shell/dialogs/RefDateDialog.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

class ZlvProgramTest : public test::ShellFixture
{
};

TEST_F(ZlvProgramTest, StartsOnTheSampleSeasonAndWritesItsSectionAfterTheErase)
{
    // A key of an earlier run must not survive: the section is erased before it is written.
    {
        kpl::TIniFile ini(iniPath().string());
        ini.WriteString(MainFormSection, "Stale", "x");
        ini.WriteString("Program", "WebSite", "https://example.org/zlv");
    }
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(test::ShownTitle(form), "Football Zolvane  (2012 Season)");

    const char* const tabs[] = {" Conferences ", " Teams ", " Games ", " Polls ", " Rankings "};
    ASSERT_EQ(test::PageTabs(form)->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(test::PageTabs(form)->tabText(i).toStdString(), tabs[i]);
    EXPECT_EQ(test::PageTabs(form)->currentIndex(), 0);
    EXPECT_TRUE(test::PageTabs(form)->isEnabled());
    EXPECT_EQ(form->ActivePageIndex(), 0);

    ASSERT_NE(FBS, nullptr);
    EXPECT_TRUE(FBS->FileLoaded);
    EXPECT_EQ(test::child<QToolButton>(form, "RefDateEditButton")->text().toStdString(),
              kpl::FormatDateTime("ddd - mmm d, yyyy", FBS->RefDate()));
    EXPECT_FALSE(test::child<QToolButton>(form, "RefDateEditButton")->text().isEmpty());
    EXPECT_EQ(test::child<QComboBox>(form, "FbdList")->currentText().toStdString(), "2012");
    EXPECT_GE(test::child<QComboBox>(form, "FbdList")->count(), 1);
    EXPECT_EQ(test::child<QLabel>(form, "MainPanel1")->text().toStdString(), " 2012.fbd");

    // The contract: every page heard of the season, the Conferences page was activated.
    EXPECT_NE(dynamic_cast<TTeamPageFrame*>(form->PageFrame(1)), nullptr);
    EXPECT_NE(dynamic_cast<TPollPageFrame*>(form->PageFrame(3)), nullptr);
    EXPECT_NE(dynamic_cast<TGamePageFrame*>(form->PageFrame(2)), nullptr);
    EXPECT_NE(dynamic_cast<TConferencePageFrame*>(form->PageFrame(0)), nullptr);
    EXPECT_NE(dynamic_cast<TRankPageFrame*>(form->PageFrame(4)), nullptr);

    // The season commands are on; Download for a college season too.
    for (QAction* a :
         {test::child<QAction>(form, "miSave"), test::child<QAction>(form, "miSaveAs"),
          test::child<QAction>(form, "miCloseNoSave"), test::child<QAction>(form, "miDownload"),
          test::child<QAction>(form, "ReferenceDate1"), test::child<QAction>(form, "MemoryUsage1"),
          test::child<QAction>(form, "miTrackTeam")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    test::saveScreenshot(form, "zlv-main-window");
    test::PageTabs(form)->setCurrentIndex(3);
    QApplication::processEvents();
    test::saveScreenshot(form, "zlv-polls-page");
    test::PageTabs(form)->setCurrentIndex(0);

    const double refDate = FBS->RefDate();
    closeAndShutDown();
    EXPECT_EQ(FBS, nullptr);
    // The preferences are freed: a fresh set that was never loaded (loading names a file or
    // "<None>") is in their place.
    EXPECT_EQ(Prefs->ZLVrccFile, "");

    kpl::TIniFile ini(iniPath().string());
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "2012");
    EXPECT_FALSE(ini.ValueExists(MainFormSection, "Stale"));
    std::vector<std::string> keys;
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
    EXPECT_DOUBLE_EQ(ini.ReadDate(MainFormSection, "RefDate", -1), refDate);
    EXPECT_EQ(ini.ReadString("Program", "WebSite", ""), "https://example.org/zlv");
    // The dialogs and singletons wrote theirs as they went.
    EXPECT_TRUE(ini.SectionExists("RefDateDialog"));
    EXPECT_TRUE(ini.SectionExists(TrackTeamIniSection));
    EXPECT_TRUE(ini.SectionExists("SosSettings"));
    EXPECT_TRUE(ini.SectionExists("GamesPage"));
    EXPECT_TRUE(ini.SectionExists(PrefIniNames[piGeneral]));
}

struct TBadFileCase
{
    const char* Name;
    bool Newer; // else truncated
    const char* ReaderMessage;
};

class ZlvShellBadFileTest : public test::ShellFixture,
                            public ::testing::WithParamInterface<TBadFileCase>
{
};

TEST_P(ZlvShellBadFileTest, LeavesAnEmptySeasonKeepsTheSettingsAndTheFile)
{
    const TBadFileCase& c = GetParam();
    std::string bytes = test::readFile(data() / "2012.fbd");
    if (c.Newer)
        bytes[1] = 14;
    else
        bytes.resize(bytes.size() / 3);
    test::writeFile(data() / "2012.fbd", bytes);
    {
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
    if (c.ReaderMessage) {
        // The reader's own message comes first.
        ASSERT_GE(hooks->Messages.size(), 2u);
        EXPECT_EQ(hooks->Messages[0].Text, c.ReaderMessage);
        EXPECT_EQ(hooks->Messages[0].Caption, "Newer datafile version!");
    }
    EXPECT_EQ(test::ShownTitle(form), "Football Zolvane");
    EXPECT_EQ(test::child<QLabel>(form, "MainPanel1")->text().toStdString(), "");
    ASSERT_NE(FBS, nullptr);
    EXPECT_FALSE(FBS->FileLoaded);
    EXPECT_EQ(FBS->TeamList.Count(), 0);
    EXPECT_FALSE(test::PageTabs(form)->isEnabled());
    for (QAction* a :
         {test::child<QAction>(form, "miSave"), test::child<QAction>(form, "miSaveAs"),
          test::child<QAction>(form, "ReferenceDate1"), test::child<QAction>(form, "MemoryUsage1"),
          test::child<QAction>(form, "miTrackTeam")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(test::child<QToolButton>(form, "RefDateEditButton")->isEnabled());

    closeAndShutDown();
    EXPECT_EQ(test::readFile(data() / "2012.fbd"), bytes);
    kpl::TIniFile ini(iniPath().string());
    EXPECT_FALSE(ini.ReadBool(PrefIniNames[piGeneral], "ButtonHints", true));
    EXPECT_EQ(ini.ReadString(TrackTeamIniSection, "TrackTeamID", ""), "abc1234");
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ZlvShellBadFileTest,
    ::testing::Values(TBadFileCase{"Truncated", false, nullptr},
                      TBadFileCase{"Newer", true,
                                   "ZLV cannot read this datafile. The datafile's format is a "
                                   "newer version.\n\nYou will need to get the latest software "
                                   "update of Football Zolvane."}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TLastSeasonCase
{
    const char* Name;
    std::string Value;   // "LastSeasonUsed"; "%H" stands for the program folder
    const char* Loaded;  // the file opened, relative to the program folder; null for none
    const char* Missing; // the file the not-found message names, relative likewise
};

class ZlvShellLastSeasonTest : public test::ShellFixture,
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
        ini.WriteString(MainFormSection, "LastSeasonUsed",
                        kpl::StringReplaceAll(c.Value, "%H", hooks.folderStr()));
    }
    const fs::path before = fs::current_path();
    fs::current_path(hooks.folder() / "elsewhere");
    const bool started = start();
    fs::current_path(before);
    ASSERT_TRUE(started);
    if (c.Loaded) {
        EXPECT_TRUE(FBS->FileLoaded);
        EXPECT_EQ(fs::path(FBS->Filename), hooks.folder() / c.Loaded);
    } else {
        EXPECT_FALSE(FBS->FileLoaded);
    }
    if (c.Missing) {
        const std::string missing = (hooks.folder() / c.Missing).string();
        EXPECT_TRUE(messageShown("Could not find the file named \"" + kpl::ElideMiddle(missing),
                                 "Football Zolvane"));
    }
    // No message shows more than a bounded part of the name.
    for (const auto& m : hooks->Messages)
        EXPECT_LT(kpl::CodePointCount(m.Text), 1000u) << m.Text.substr(0, 80);
    closeAndShutDown();
}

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

class ZlvShellStopTest : public test::ShellFixture, public ::testing::WithParamInterface<int>
{
};

// A termination signal at any step of start-up ends it without saving the season or
// rewriting a setting.
TEST_P(ZlvShellStopTest, StopDuringStartUpLeavesSeasonAndSettingsAsTheyWere)
{
    {
        kpl::TIniFile ini(iniPath().string());
        ini.WriteString(MainFormSection, "LastSeasonUsed", "2012");
        ini.WriteString(MainFormSection, "Stale", "kept");
        ini.WriteInteger(MainFormSection, "Width", 777);
    }
    const std::string season = test::readFile(data() / "2012.fbd");
    int asked = 0;
    const int stopAt = GetParam();
    TZlvStartOptions o = options();
    o.StopRequested = [&asked, stopAt] { return ++asked == stopAt; };
    program =
        std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
    EXPECT_FALSE(program->Startup());
    EXPECT_TRUE(program->StoppedDuringStartup());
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
    program.reset();
    // The next start runs as usual.
    ASSERT_TRUE(start());
    EXPECT_TRUE(FBS->FileLoaded);
    closeAndShutDown();
}

// 1 after the singletons, 2 after the single-instance test, 3 after the windows, 4 after the
// main window's start routine (the season is loaded then).
INSTANTIATE_TEST_SUITE_P(Steps, ZlvShellStopTest, ::testing::Values(1, 2, 3, 4));

TEST_F(ZlvProgramTest, CommandLineSeasonWinsAndLoadLastDataFileOffStartsEmpty)
{
    {
        kpl::TIniFile ini(iniPath().string());
        ini.WriteBool(PrefIniNames[piStartup], "LoadLastDataFile", false);
    }
    ASSERT_TRUE(start());
    EXPECT_FALSE(FBS->FileLoaded);
    EXPECT_EQ(program->MainForm()->ActivePageIndex(), -1);
    EXPECT_EQ(test::ShownTitle(program->MainForm()), "Football Zolvane");
    closeAndShutDown();
    program.reset();

    ASSERT_TRUE(start({"zlv", "2012"}));
    EXPECT_TRUE(FBS->FileLoaded);
    EXPECT_EQ(program->MainForm()->ActivePageIndex(), 0);
    closeAndShutDown();
}

TEST_F(ZlvProgramTest, SecondStartRaisesTheFirstAndEnds)
{
    // The first copy: only its single-instance half, answering in this thread.
    TSingleInstance first(key);
    ASSERT_TRUE(first.TryBecomeFirst());
    int requests = 0;
    QObject::connect(&first, &TSingleInstance::ActivateRequested, &first, [&] { ++requests; });
    {
        kpl::TIniFile ini(iniPath().string());
        ini.WriteString(TrackTeamIniSection, "TrackTeamID", "abc1234");
    }

    testing::internal::CaptureStderr();
    const bool first_ = start();
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(first_);
    EXPECT_EQ(program->MainForm(), nullptr);
    EXPECT_EQ(ZLVMainForm, nullptr);
    // Its singletons are freed again: fresh ones that were never loaded are in their place.
    EXPECT_EQ(Prefs->ZLVrccFile, "");
    EXPECT_EQ(TrackTeam->TeamUID(), "");
    EXPECT_TRUE(test::waitUntil([&] { return requests == 1; }, 3000));
    EXPECT_NE(told.find("Football Zolvane is already running"), std::string::npos) << told;
    kpl::TIniFile ini(iniPath().string());
    EXPECT_FALSE(ini.SectionExists(MainFormSection));
    EXPECT_EQ(ini.ReadString(TrackTeamIniSection, "TrackTeamID", ""), "abc1234");
}

TEST_F(ZlvProgramTest, RunningShellComesToTheFrontWhenAskedByASecondStart)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());

    TSingleInstance second(key);
    EXPECT_FALSE(second.TryBecomeFirst());
    std::atomic<bool> done{false};
    std::atomic<bool> answered{false};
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

TEST_F(ZlvProgramTest, InstanceKeyIsPerProgramFolder)
{
    const QString here = ProgramInstanceKey();
    {
        test::TScopedRecordingHooks other;
        EXPECT_NE(ProgramInstanceKey(), here);
    }
    EXPECT_EQ(ProgramInstanceKey(), here);
}

// A TV list the program cannot read (here over its 1 MB limit) is told once, and left alone.
TEST_F(ZlvProgramTest, AnUnreadableTVListIsToldOnceAndLeftAsItIs)
{
    fs::create_directories(hooks.folder() / "TV");
    const fs::path tv = hooks.folder() / "TV" / "TVInfo.tvd";
    const std::string big = "[espn]\nName=ESPN\n" + std::string(1024 * 1024, ';') + "\n";
    test::writeFile(tv, big);
    ASSERT_TRUE(start({"zlv", "2012"}));
    int told = 0;
    for (const auto& m : hooks.hooks().Messages)
        told += m.Text.rfind("The TV network list could not be read: ", 0) == 0;
    EXPECT_EQ(told, 1);
    // Loading the season again tells nothing new.
    ASSERT_TRUE(program->MainForm()->BringInAFootballSeason("2012", false));
    told = 0;
    for (const auto& m : hooks.hooks().Messages)
        told += m.Text.rfind("The TV network list could not be read: ", 0) == 0;
    EXPECT_EQ(told, 1);
    closeAndShutDown();
    EXPECT_TRUE(test::readFile(tv) == big);
}

// However the program folder is named, it is one folder: one key, one lock file in it.
TEST_F(ZlvProgramTest, InstanceKeyAndLockAreOnePerFolderHoweverItIsNamed)
{
    const std::string folder = hooks.folderStr();
    fs::create_directory_symlink(hooks.folder(), hooks.folder() / "self");
    const QString here = ProgramInstanceKey();
    const QString lock = ProgramFolderLockFile();
    EXPECT_EQ(lock.toStdString(), fs::canonical(hooks.folder()).string() + "/zlv.lock");
    for (const std::string& spelling :
         {folder + "/.", folder + "/", folder + "//", folder + "/Data/..", folder + "/self",
          folder + "/self/./Data/../"}) {
        hooks->SetProgramFolder(spelling);
        EXPECT_EQ(ProgramInstanceKey(), here) << spelling;
        EXPECT_EQ(ProgramFolderLockFile(), lock) << spelling;
    }
    hooks->SetProgramFolder(folder);
}

// ZLV_HOME=H and ZLV_HOME=H/.: the second start finds the first and ends.
TEST_F(ZlvProgramTest, TwoStartsOnOneFolderUnderTwoNamesGiveOneWindow)
{
    ASSERT_TRUE(start());
    ASSERT_NE(program->MainForm(), nullptr);
    EXPECT_TRUE(fs::exists(ProgramFolderLockFile().toStdString()));
    hooks->SetProgramFolder(hooks.folderStr() + "/.");
    TZlvStartOptions o = options();
    o.InstanceKey.clear(); // the program's own key and lock for the folder as named
    testing::internal::CaptureStderr();
    auto second =
        std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
    const bool started = second->Startup();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_NE(told.find("Football Zolvane is already running"), std::string::npos) << told;
    second.reset();
    hooks->SetProgramFolder(hooks.folderStr());
    ASSERT_NE(program->MainForm(), nullptr);
    closeAndShutDown();
    EXPECT_FALSE(fs::exists(ProgramFolderLockFile().toStdString())) << "let go at the end";
}

// Another runtime folder puts the per-user lock elsewhere; the lock in the program folder
// still keeps the second copy out.
TEST_F(ZlvProgramTest, AnotherRuntimeFolderStillFindsTheCopyOnTheFolder)
{
    TSingleInstance first(key);
    first.SetFolderLockFile(ProgramFolderLockFile());
    ASSERT_TRUE(first.TryBecomeFirst());

    test::TempDir runtime;
    fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before ? before : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.str().c_str(), 1);
    {
        TSingleInstance second(key);
        second.SetFolderLockFile(ProgramFolderLockFile());
        EXPECT_NE(second.LockFileName(), first.LockFileName());
        EXPECT_FALSE(second.TryBecomeFirst());
        EXPECT_FALSE(second.IsFirst());
    }
    if (before)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

// Renames onto `name` in `folder` while `body` runs: how often the file was written.
int ReplacementsDuring(const fs::path& folder, const std::string& name,
                       const std::function<void()>& body)
{
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0 || ::inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO) < 0)
        return -1;
    body();
    int count = 0;
    alignas(inotify_event) char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            if (e->len > 0 && name == e->name)
                ++count;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::close(fd);
    return count;
}

TEST_F(ZlvProgramTest, CleanExitWritesTheSettingsFileOnce)
{
    ASSERT_TRUE(start());
    const int writes =
        ReplacementsDuring(hooks.folder(), "zlv.ini", [this] { closeAndShutDown(); });
    EXPECT_EQ(writes, 1);
    kpl::ResetIniFileCache();
    kpl::TIniFile ini(iniPath().string());
    EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "2012");
    EXPECT_TRUE(ini.SectionExists(PrefIniNames[piGeneral]));
}

// The rank-method editor, made on first use, is freed at shutdown with the other windows the
// pages share.
TEST_F(ZlvProgramTest, ShutdownFreesTheRankMethodEditor)
{
    ASSERT_TRUE(start());
    const QPointer<QWidget> editor = EditRankMethodDialog();
    ASSERT_FALSE(editor.isNull());
    closeAndShutDown();
    EXPECT_TRUE(editor.isNull());
}

class ZlvShellUnreadableSettingsTest : public test::ShellFixture,
                                       public ::testing::WithParamInterface<test::TFileKind>
{
};

TEST_P(ZlvShellUnreadableSettingsTest, RunsOnDefaultsTellsOnceAndLeavesTheFile)
{
    test::makeFileOfKind(iniPath(), GetParam(),
                         static_cast<std::size_t>(kpl::MaxSettingsFileBytes));
    const auto type = fs::symlink_status(iniPath()).type();
    ASSERT_TRUE(start());
    int told = 0;
    for (const auto& m : hooks->Messages)
        if (m.Text.rfind("The settings file could not be read: ", 0) == 0) {
            ++told;
            EXPECT_NE(m.Text.find(iniPath().string()), std::string::npos) << m.Text;
            EXPECT_EQ(m.Caption, "Football Zolvane");
        }
    EXPECT_EQ(told, 1);
    closeAndShutDown();
    EXPECT_EQ(fs::symlink_status(iniPath()).type(), type);
    if (GetParam() == test::TFileKind::OverLimit) {
        EXPECT_EQ(fs::file_size(iniPath()), kpl::MaxSettingsFileBytes + 1);
    }
    for (const auto& e : fs::directory_iterator(hooks.folder()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZlvShellUnreadableSettingsTest,
                         ::testing::Values(test::TFileKind::OverLimit, test::TFileKind::Folder,
                                           test::TFileKind::Fifo, test::TFileKind::LinkToDevZero,
                                           test::TFileKind::ReadError));

} // namespace
