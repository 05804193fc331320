/*
 * Exercises the application utilities that work through the platform hooks: message boxes and
 * their default buttons, hook installation and nesting, the program's name and folder, the
 * settings file, the busy-cursor guard, file-creation checks and the file chooser. Most tests put
 * a TScopedRecordingHooks in scope. While it lives it is what Hooks() returns, and it records each
 * message, file choice and busy-cursor call. It answers from queued answers, or else with the
 * dialog's default button. The remaining tests run against DefaultHooks(), which answer a message
 * box with its default button as well.
 */
#include "kpl/core/kplAppUtils.h"

#include "kpl/core/kplLib.h"
#include "support/DiskFaults.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

using namespace kpl;

namespace {

struct ButtonCase
{
    int flags;
    int expected;
};

class DefaultButtonTest : public ::testing::TestWithParam<ButtonCase>
{
};

TEST_P(DefaultButtonTest, DefaultHooksAnswerTheDefaultButton)
{
    // DefaultButtonOf reads the button set together with the MB_DEFBUTTONn bits; for example,
    // MB_OKCANCEL | MB_DEFBUTTON2 picks the second button, IDCANCEL.
    EXPECT_EQ(DefaultButtonOf(GetParam().flags), GetParam().expected);
    // With no hooks installed the message box answers the same.
    EXPECT_EQ(MessageBoxDlg("t", "c", GetParam().flags), GetParam().expected);
    EXPECT_EQ(QuestionDlg("t", "c", GetParam().flags), GetParam().expected);
}

// Without an MB_DEFBUTTONn bit, the first button of the set is the default: IDOK, IDYES or
// IDRETRY.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultButtonTest,
    ::testing::Values(ButtonCase{MB_OK, IDOK}, ButtonCase{MB_OK | MB_ICONERROR, IDOK},
                      ButtonCase{MB_OKCANCEL, IDOK},
                      ButtonCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                      ButtonCase{MB_YESNO | MB_ICONWARNING, IDYES},
                      ButtonCase{MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, IDNO},
                      ButtonCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                      ButtonCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                      ButtonCase{MB_RETRYCANCEL, IDRETRY},
                      ButtonCase{MB_YESNO | MB_DEFBUTTON3, IDYES})); // no third button

TEST(MessageBoxTest, RecordedAndScripted)
{
    zlv::test::TScopedRecordingHooks hooks;
    // Only one answer is queued: the first dialog consumes it, and the second finds the queue
    // empty.
    hooks->QueueAnswer(IDNO);
    EXPECT_EQ(MessageBoxDlg("Delete it?", "Confirm", MB_YESNO | MB_ICONWARNING), IDNO);
    EXPECT_EQ(QuestionDlg("Save?", "Question"), IDYES); // queue empty: default button
    // Both dialogs are recorded in call order, and IsQuestion tells QuestionDlg apart from
    // MessageBoxDlg.
    ASSERT_EQ(hooks->Messages.size(), 2u);
    EXPECT_FALSE(hooks->Messages[0].IsQuestion);
    EXPECT_EQ(hooks->Messages[0].Text, "Delete it?");
    EXPECT_EQ(hooks->Messages[0].Caption, "Confirm");
    EXPECT_EQ(hooks->Messages[0].Flags, MB_YESNO | MB_ICONWARNING);
    EXPECT_TRUE(hooks->Messages[1].IsQuestion);
    // The recorded answer is what the dialog returned, here the default button.
    EXPECT_EQ(hooks->Messages[1].Answer, IDYES);
}

TEST(MessageBoxTest, ConfirmAsksYesOrNoWithNoTheDefault)
{
    zlv::test::TScopedRecordingHooks hooks;
    hooks->QueueAnswer(IDYES);
    EXPECT_TRUE(ConfirmDlg("Are you sure you want to delete Akron?", "Deleting Akron"));
    EXPECT_FALSE(ConfirmDlg("Are you sure?", "Deleting")) << "unanswered: the default, No";
    hooks->QueueAnswer(IDNO);
    EXPECT_FALSE(ConfirmDlg("Are you sure?", "Deleting"));
    ASSERT_EQ(hooks->Messages.size(), 3u);
    for (const auto& m : hooks->Messages) {
        // ConfirmDlg goes through the message-box path, not QuestionDlg, and each of the three
        // calls carries the warning icon with No as the second, default button.
        EXPECT_FALSE(m.IsQuestion);
        EXPECT_EQ(m.Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    }
    EXPECT_EQ(hooks->Messages[0].Text, "Are you sure you want to delete Akron?");
    EXPECT_EQ(hooks->Messages[0].Caption, "Deleting Akron");
}

TEST(HooksTest, InstallRestoresPrevious)
{
    // Installing nullptr returns the hooks in place, and putting them straight back leaves the
    // state unchanged; before is null when only the defaults are active.
    TPlatformHooks* before = InstallHooks(nullptr);
    InstallHooks(before);
    {
        zlv::test::TScopedRecordingHooks outer;
        {
            zlv::test::TScopedRecordingHooks inner;
            // The innermost scope wins and leaving it restores the outer one, so the guards nest
            // like a stack.
            EXPECT_EQ(&Hooks(), &inner.hooks());
        }
        EXPECT_EQ(&Hooks(), &outer.hooks());
    }
    EXPECT_EQ(&Hooks(), before ? before : &DefaultHooks());
}

TEST(HooksTest, DefaultsDoNothingHarmful)
{
    TPlatformHooks& d = DefaultHooks();
    // With no sound file to play, the default hooks return false.
    EXPECT_FALSE(d.PlaySound("/nonexistent.wav"));
    EXPECT_EQ(d.ChooseFile(TFileChooserMode::fcOpen, "/tmp", "*.fbd", "Open", ""), "");
    // Begin and End must simply return when there is nothing to show.
    d.BeginBusyCursor();
    d.EndBusyCursor();
    const double now = d.Now();
    EXPECT_GT(now, 41153); // after 1 Sept 2012
    EXPECT_LT(now, 2958466);
    EXPECT_FALSE(d.ProgramName().empty());
}

// A program file replaced while it runs (a package upgrade) is "NAME (deleted)" to the kernel:
// the settings file and the program folder keep the program's own name.
TEST(HooksTest, AReplacedProgramFileKeepsItsName)
{
    const struct
    {
        const char* Link;
        const char* Path;
    } cases[] = {
        {"/usr/bin/zlv", "/usr/bin/zlv"},
        {"/usr/bin/zlv (deleted)", "/usr/bin/zlv"},
        {"/home/a b/zlv (deleted) (deleted)", "/home/a b/zlv (deleted)"},
        {" (deleted)", " (deleted)"},
        {"", ""},
    };
    // Only one trailing " (deleted)" is stripped, and only after a non-empty name; a link that is
    // nothing but the suffix stays as it is.
    for (const auto& c : cases)
        EXPECT_EQ(ExecutableFromLink(c.Link), c.Path) << c.Link;
    // The test binary is not replaced while it runs, so SelfExecutable equals the raw link.
    EXPECT_EQ(SelfExecutable(), std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(DefaultHooks().ProgramName(),
              std::filesystem::read_symlink("/proc/self/exe").filename().string());
}

TEST(HooksTest, ProgramFolderFromEnvironment)
{
    // The value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned; it is restored at the end so other tests see an unchanged environment.
    const char* old = std::getenv("ZLV_HOME");
    const std::string saved = old ? old : "";
    ::setenv("ZLV_HOME", "/some/where/", 1);
    // A trailing slash is dropped from ZLV_HOME.
    EXPECT_EQ(DefaultProgramFolder(), "/some/where");
    ::setenv("ZLV_HOME", "", 1);
    const std::string exeFolder = DefaultProgramFolder();
    EXPECT_EQ(exeFolder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    if (old)
        ::setenv("ZLV_HOME", saved.c_str(), 1);
    else
        ::unsetenv("ZLV_HOME");
}

TEST(AppPathTest, FolderAndSettingsFile)
{
    zlv::test::TScopedRecordingHooks hooks;
    // AppPath(true) gives the folder without the final separator; AppPath(false) gives it with the
    // separator.
    EXPECT_EQ(AppPath(true), hooks.folderStr());
    EXPECT_EQ(AppPath(false), hooks.folderStr() + "/");
    EXPECT_EQ(AppIniFilename(), hooks.folderStr() + "/zlv.ini");
    auto a = GetAppIniFile();
    auto b = GetAppIniFile();
    ASSERT_TRUE(a && b);
    // Each call opens its own object on the same file, so a value written through a is read back
    // through b.
    EXPECT_NE(a.get(), b.get()); // a new object on every call
    a->WriteString("Program", "UpdateServer", "http://127.0.0.1:8000");
    // Section and key names match regardless of case.
    EXPECT_EQ(b->ReadString("program", "updateserver", ""), "http://127.0.0.1:8000");
    // WriteString has already created zlv.ini while both objects are still alive.
    EXPECT_TRUE(std::filesystem::exists(hooks.folder() / "zlv.ini"));
}

TEST(TempCursorTest, NestsAndSurvivesExceptions)
{
    zlv::test::TScopedRecordingHooks hooks;
    {
        auto outer = TempCursor();
        // Each guard calls BeginBusyCursor once and calls EndBusyCursor when it ends, so BusyDepth
        // follows the nesting.
        EXPECT_EQ(hooks->BusyDepth, 1);
        {
            auto inner = TempCursor();
            EXPECT_EQ(hooks->BusyDepth, 2);
        }
        EXPECT_EQ(hooks->BusyDepth, 1);
    }
    EXPECT_EQ(hooks->BusyDepth, 0);
    try {
        // The guard's destructor runs during unwinding, so the exception still ends the cursor.
        auto busy = TempCursor();
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(hooks->BusyDepth, 0);
    // Three guards so far: outer, inner and the one that threw.
    EXPECT_EQ(hooks->BusyBegins, 3);
    EXPECT_EQ(hooks->BusyEnds, 3);
    EXPECT_EQ(hooks->MaxBusyDepth, 2);
    // A moved guard ends the cursor once.
    {
        auto a = TempCursor();
        // The moved-from guard must not end the cursor again; only b does, which adds one end.
        TTempCursor b(std::move(a));
    }
    EXPECT_EQ(hooks->BusyEnds, 4);
}

TEST(CouldCreateFileTest, TestsWithoutLeavingFiles)
{
    zlv::test::TScopedRecordingHooks hooks;
    const auto fresh = hooks.folder() / "new name.rcc";
    // A creatable name reports true and leaves no file behind.
    EXPECT_TRUE(CouldCreateFile(fresh.string(), true));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    zlv::test::writeFile(hooks.folder() / "there.rcc", "keep");
    // An existing file counts as creatable, and its content survives the check.
    EXPECT_TRUE(CouldCreateFile((hooks.folder() / "there.rcc").string(), true));
    EXPECT_EQ(zlv::test::readFile(hooks.folder() / "there.rcc"), "keep");
    EXPECT_TRUE(hooks->Messages.empty());

    const std::string bad = (hooks.folder() / "no such folder" / "it's.rcc").string();
    // The second argument decides whether a failure is shown: false fails silently, and true
    // records one error message.
    EXPECT_FALSE(CouldCreateFile(bad, false));
    EXPECT_TRUE(hooks->Messages.empty());
    EXPECT_FALSE(CouldCreateFile(bad, true));
    ASSERT_EQ(hooks->Messages.size(), 1u);
    // A single quote in the name is doubled in the message, and a missing folder is reported with
    // the illegal-characters reason.
    EXPECT_EQ(hooks->Messages[0].Text,
              "Cannot create a file named: '" +
                  (hooks.folder() / "no such folder" / "it''s.rcc").string() +
                  "'\r\n\r\nFile name may contain illegal characters");
    EXPECT_EQ(hooks->Messages[0].Caption, "Bad file name entered");
    EXPECT_EQ(hooks->Messages[0].Flags, MB_ICONERROR | MB_OK);
}

TEST(CouldCreateFileTest, AFolderThatCannotBeWrittenIsNamedAsTheCause)
{
    zlv::test::TScopedRecordingHooks hooks;
    for (const auto fault :
         {zlv::test::TDiskFault::ReadOnlyFileSystem, zlv::test::TDiskFault::NoSpace}) {
        hooks->ClearRecords();
        // The fault applies to the hook folder for this iteration only and is lifted when faulty
        // goes.
        zlv::test::TScopedDiskFault faulty(fault, hooks.folder());
        // Creating a file takes no data: only a read-only folder stops it here.
        const bool made = CouldCreateFile((hooks.folder() / "Week 5.fbd").string(), true);
        // An empty file needs no space, so only the read-only case fails.
        if (fault == zlv::test::TDiskFault::NoSpace) {
            EXPECT_TRUE(made);
            continue;
        }
        EXPECT_FALSE(made);
        ASSERT_EQ(hooks->Messages.size(), 1u);
        // The reason line is the fault's own text, not the generic illegal-characters one.
        EXPECT_EQ(hooks->Messages[0].Text, "Cannot create a file named: '" +
                                               (hooks.folder() / "Week 5.fbd").string() +
                                               "'\r\n\r\n" + faulty.Reason());
        EXPECT_FALSE(std::filesystem::exists(hooks.folder() / "Week 5.fbd"));
    }
}

TEST(CouldCreateFileTest, ATooLongNameIsRefusedAsTooLongAndShownShortened)
{
    zlv::test::TScopedRecordingHooks hooks;
    // The name is far longer than a file name may be, so the reason reported is that it is too
    // long.
    const std::string name = std::string(10000, 'W');
    const std::string path = (hooks.folder() / (name + ".rcc")).string();
    EXPECT_FALSE(CouldCreateFile(path, true));
    ASSERT_EQ(hooks->Messages.size(), 1u);
    const std::string& text = hooks->Messages[0].Text;
    EXPECT_EQ(text.rfind("Cannot create a file named: '", 0), 0u) << text.substr(0, 80);
    EXPECT_TRUE(text.ends_with("'\r\n\r\nFile name is too long")) << text.substr(text.size() - 40);
    // The name is shown by its ends, never whole.
    EXPECT_LE(CodePointCount(text), MaxShownTextChars + 60);
    EXPECT_NE(text.find(".rcc'"), std::string::npos);
    EXPECT_EQ(hooks->Messages[0].Caption, "Bad file name entered");
}

TEST(FileChooserTest, ScriptedAnswers)
{
    zlv::test::TScopedRecordingHooks hooks;
    // One path is queued for the first chooser call; the second call finds none and returns an
    // empty path.
    hooks->QueueFileChoice("/x/2012.fbd");
    EXPECT_EQ(Hooks().ChooseFile(TFileChooserMode::fcOpen, "/x", "*.fbd", "Open", ""),
              "/x/2012.fbd");
    EXPECT_EQ(Hooks().ChooseFile(TFileChooserMode::fcSave, "/x", "*.rcc", "Save", "a.rcc"), "");
    ASSERT_EQ(hooks->FileChoices.size(), 2u);
    // Every call is recorded with its mode and default name, whether it was answered or not.
    EXPECT_EQ(hooks->FileChoices[1].Mode, TFileChooserMode::fcSave);
    EXPECT_EQ(hooks->FileChoices[1].DefaultName, "a.rcc");
}

TEST(ReverseListTest, Reverses)
{
    std::vector<int> v{1, 2, 3};
    // ReverseList reverses the vector in place.
    ReverseList(v);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
}

} // namespace
