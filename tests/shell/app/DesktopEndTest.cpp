// The program itself on a desktop of its own (Xvfb with openbox, driven with xdotool) ended as
// a user's desktop ends it: the X server gone, the terminal closed (SIGHUP), a broken pipe
// (SIGPIPE), windows destroyed by another program, SIGTERM while the data folder is read-only.
// Each time the season is saved or kept and the settings are written, without a crash.

#include "kpl/core/kplIniFile.h"
#include "season/Game.h"
#include "season/Season.h"
#include "shell/app/MainForm.h"
#include "support/DesktopRun.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace zlv;
using zlv::test::TDesktopRun;
using zlv::test::TProgramEnd;

// Named apart from the other tests of a unity batch.
namespace desktopend {

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The sanitizer build runs only the lost display here: each start of the program costs seconds.
#ifdef __SANITIZE_ADDRESS__
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
constexpr const char* SanitizedSkip = "the sanitizer build runs only the lost display of these";

class DesktopEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string missing = test::DesktopRunMissing();
        if (!missing.empty())
            GTEST_SKIP() << "needs a desktop of its own: " << missing;
        fs::create_directories(data());
        const fs::path sample = test::binaryDir() / "bin" / "Data" / "2012.fbd";
        ASSERT_TRUE(fs::exists(sample)) << "the build makes the sample season";
        fs::copy_file(sample, season());
        TFBSeason s;
        ASSERT_TRUE(s.ReadData(season().string()));
        games = s.GameList.Count();
        kpl::TIniFile ini(iniPath().string());
        ini.WriteBool("pStartup", "ShowSplashScreen", false);
        ini.WriteBool("pStartup", "UseAnimation", false);
        ini.WriteBool("pStartup", "DatasetCheck", false);
        ini.WriteBool("pStartup", "ShowRefDateDlg", false);
    }

    fs::path data() const { return hooks.folder() / "Data"; }
    fs::path season() const { return data() / "2012.fbd"; }
    fs::path iniPath() const { return hooks.folder() / "zlv.ini"; }
    fs::path state() const { return hooks.folder() / "state"; }

    // The program on the sample season; false (the test then fails) when it did not show.
    bool start()
    {
        desk = std::make_unique<TDesktopRun>();
        if (!desk->Ok())
            return false;
        fs::create_directories(hooks.folder() / "tmp");
        if (!desk->StartProgram({"2012"}, {"ZLV_HOME=" + hooks.folderStr(),
                                           "XDG_STATE_HOME=" + state().string(),
                                           "TMPDIR=" + (hooks.folder() / "tmp").string()}))
            return false;
        main = desk->WaitWindow("Football Zolvane");
        desk->Xdo({"windowactivate", "--sync", std::to_string(main)});
        return main != 0;
    }

    void keys(const std::string& keys) { desk->Xdo({"key", "--clearmodifiers", keys}); }

    // An unsaved change as the user makes it: View > Games, then Add Game (Ctrl+A) and its OK.
    void addAGame()
    {
        keys("alt+v");
        Pause(300);
        keys("Down");
        keys("Down");
        keys("Return");
        Pause(500);
        keys("ctrl+a");
        ASSERT_NE(desk->WaitWindow("Add Game"), 0u);
        Pause(300);
        keys("Return");
        ASSERT_TRUE(desk->WaitNoWindow("Add Game"));
    }

    // The number of games in a season file, -1 when it cannot be read.
    static int gamesIn(const fs::path& file)
    {
        TFBSeason s;
        return s.ReadData(file.string()) ? s.GameList.Count() : -1;
    }

    // The program ended by itself, without a crash or a sanitizer's report, with `code`.
    void expectCleanEnd(const TProgramEnd& end, int code)
    {
        const std::string said = desk->ProgramErrors();
        EXPECT_FALSE(end.Hung) << said;
        EXPECT_TRUE(end.Exited) << "ended by signal " << end.Signal << "\n" << said;
        EXPECT_EQ(end.Code, code) << said;
        EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
        EXPECT_EQ(said.find("runtime error"), std::string::npos) << said;
        // The settings written at the end, the folder's lock let go.
        kpl::TIniFile ini(iniPath().string());
        EXPECT_EQ(ini.ReadString(MainFormSection, "LastSeasonUsed", "?"), "2012");
        EXPECT_FALSE(fs::exists(hooks.folder() / "zlv.lock"));
    }

    test::TScopedRecordingHooks hooks;
    std::unique_ptr<TDesktopRun> desk;
    unsigned long main = 0;
    int games = 0;
};

struct TDesktopEnd
{
    const char* name;
    std::function<void(TDesktopRun&)> end;
    int code;
    const char* said; // in standard error, or empty
};

class DesktopEndWayTest : public DesktopEndTest, public ::testing::WithParamInterface<TDesktopEnd>
{
};

TEST_P(DesktopEndWayTest, TheSeasonIsSavedAndTheSettingsWritten)
{
    const TDesktopEnd& c = GetParam();
    if (Sanitized && std::string(c.name) != "XServerGone")
        GTEST_SKIP() << SanitizedSkip;
    ASSERT_TRUE(start());
    addAGame();
    c.end(*desk);
    const TProgramEnd end = desk->WaitEnd();
    expectCleanEnd(end, c.code);
    EXPECT_EQ(gamesIn(season()), games + 1);
    if (*c.said) {
        EXPECT_NE(desk->ProgramErrors().find(c.said), std::string::npos) << desk->ProgramErrors();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DesktopEndWayTest,
    ::testing::Values(TDesktopEnd{"XServerGone", [](TDesktopRun& d) { d.EndServer(); }, 1,
                                  "The connection to the display broke"},
                      TDesktopEnd{"TerminalClosed", [](TDesktopRun& d) { d.Signal(SIGHUP); }, 0,
                                  ""},
                      // A broken pipe ends nothing: the program runs on until it is told to end.
                      TDesktopEnd{"BrokenPipe",
                                  [](TDesktopRun& d) {
                                      d.Signal(SIGPIPE);
                                      Pause(500);
                                      EXPECT_TRUE(d.ProgramRunning());
                                      d.Signal(SIGTERM);
                                  },
                                  0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Dialogs whose window another program destroys (xdotool windowclose) end as cancelled: the
// main window then takes its keys again (Ctrl+R opens the reference date). The main window
// destroyed ends the program as its close does.
TEST_F(DesktopEndTest, ADestroyedDialogEndsAsCancelled)
{
    if (Sanitized)
        GTEST_SKIP() << SanitizedSkip;
    struct TOpen
    {
        const char* title;
        std::function<void()> open;
    };
    const std::vector<TOpen> dialogs = {
        {"About Football Zolvane",
         [this] {
             keys("alt+h");
             Pause(300);
             keys("Up");
             keys("Return");
         }},
        {"Find Team", [this] { keys("ctrl+f"); }},
        {"Reference Date", [this] { keys("ctrl+r"); }},
        // File > Save asks before it replaces a file that another program changed.
        {"Football data file changed",
         [this] {
             test::replaceByAnotherProgram(season());
             keys("alt+f");
             Pause(300);
             keys("Down");
             keys("Return");
         }},
    };
    ASSERT_TRUE(start());
    for (const TOpen& d : dialogs) {
        SCOPED_TRACE(d.title);
        d.open();
        const unsigned long w = desk->WaitWindow(d.title);
        ASSERT_NE(w, 0u);
        desk->Xdo({"windowclose", std::to_string(w)});
        ASSERT_TRUE(desk->WaitNoWindow(d.title));
        desk->Xdo({"windowactivate", "--sync", std::to_string(main)});
        keys("ctrl+r");
        const unsigned long refDate = desk->WaitWindow("Reference Date");
        ASSERT_NE(refDate, 0u);
        desk->Xdo({"windowactivate", "--sync", std::to_string(refDate)});
        keys("Escape");
        EXPECT_TRUE(desk->WaitNoWindow("Reference Date"));
    }
    // The question ended as its "No": the other program's file stays.
    const std::string other = test::readFile(season());
    EXPECT_EQ(other.back(), 'x');
    addAGame();
    desk->Xdo({"windowclose", std::to_string(main)});
    // The close's save asks too; Yes replaces the other program's file.
    const unsigned long asked = desk->WaitWindow("Football data file changed");
    ASSERT_NE(asked, 0u);
    desk->Xdo({"windowactivate", "--sync", std::to_string(asked)});
    keys("alt+y");
    expectCleanEnd(desk->WaitEnd(), 0);
    EXPECT_EQ(gamesIn(season()), games + 1);
}

// The window manager's close of the main window (its frame's close button) while the question
// of File > Exit is up waits for the answer: the main window stays under its question, and the
// answer ends the program.
TEST_F(DesktopEndTest, AWindowManagerCloseWaitsForTheQuestion)
{
    if (Sanitized)
        GTEST_SKIP() << SanitizedSkip;
    ASSERT_TRUE(start());
    // Exit saves, and asks before it replaces a file that another program changed.
    test::replaceByAnotherProgram(season());
    const std::string other = test::readFile(season());
    keys("alt+f");
    Pause(300);
    keys("Up");
    keys("Return");
    const unsigned long asked = desk->WaitWindow("Football data file changed");
    ASSERT_NE(asked, 0u);
    // openbox's close button: the right end of the title bar above the window (xdotool gives
    // the window's place 1 and 20 pixels below the client's).
    const std::string place = desk->Xdo({"getwindowgeometry", "--shell", std::to_string(main)});
    auto value = [&place](const std::string& name) {
        const auto at = place.find(name + "=");
        return at == std::string::npos ? -1 : std::atoi(place.c_str() + at + name.size() + 1);
    };
    ASSERT_GT(value("WIDTH"), 0) << place;
    const int x = value("X") + value("WIDTH") - 11;
    const int y = value("Y") - 31;
    for (int i = 0; i < 2; ++i) {
        desk->Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        Pause(400);
    }
    EXPECT_NE(desk->WaitWindow("Football Zolvane", 0), 0u) << "the main window went";
    EXPECT_NE(desk->WaitWindow("Football data file changed", 0), 0u);
    EXPECT_TRUE(desk->ProgramRunning());
    desk->Xdo({"windowactivate", "--sync", std::to_string(asked)});
    keys("alt+y");
    expectCleanEnd(desk->WaitEnd(), 0);
    EXPECT_NE(test::readFile(season()), other);
}

// SIGTERM while the data folder is read-only (a read-only bind mount over it): the season is
// kept in the user's state folder, and standard error names it there.
TEST_F(DesktopEndTest, AReadOnlyDataFolderKeepsTheSeasonInTheStateFolder)
{
    if (Sanitized)
        GTEST_SKIP() << SanitizedSkip;
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root for a read-only bind mount of the data folder";
    ASSERT_TRUE(start());
    addAGame();
    const std::string folder = data().string();
    if (std::system(("mount --bind '" + folder + "' '" + folder + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "a bind mount is not allowed here";
    struct TUnmount
    {
        std::string folder;
        ~TUnmount() { [[maybe_unused]] int rc = std::system(("umount '" + folder + "'").c_str()); }
    } unmount{folder};
    ASSERT_EQ(std::system(("mount -o remount,bind,ro '" + folder + "'").c_str()), 0);
    desk->Signal(SIGTERM);
    const TProgramEnd end = desk->WaitEnd();
    expectCleanEnd(end, 0);
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(state() / "zlv"))
        if (e.path().filename().string().rfind("2012.unsaved-", 0) == 0)
            kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u) << desk->ProgramErrors();
    EXPECT_EQ(gamesIn(kept[0]), games + 1);
    const std::string said = desk->ProgramErrors();
    EXPECT_NE(said.find("Read-only file system"), std::string::npos) << said;
    EXPECT_NE(said.find("The season was kept as " + kept[0].string()), std::string::npos) << said;
}

} // namespace desktopend
