// Every kind of save on a full disk, a read-only file system and a read-only file: each names
// the system's reason, leaves the old file as it was and leaves no file behind; at exit the
// saves that failed are told.

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "pages/rankings/RankPageModel.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/AppFolders.h"
#include "season/FileIO.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/app/ShellFixture.h"
#include "shell/dialogs/TVInfoModel.h"
#include "shell/dialogs/VisibleColumnsModel.h"
#include "shell/editors/EditTeamDialog.h"
#include "shell/editors/EditTeamModel.h"
#include "shell/views/ColDef.h"
#include "support/DiskFaults.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace zlv;
using zlv::test::TDiskFault;

namespace {

// One kind of save: `prepare` puts the old version in place, `save` tries again and returns
// what the user is told (empty when the save worked).
struct TSaveKind
{
    // The label that starts the test's name and the failure messages.
    const char* name;
    // This runs with no fault, so whatever it creates is already in the snapshot taken before the
    // faulty save.
    std::function<void(const fs::path& home)> prepare;
    // This is called twice per test: once under the fault, where the reason must be in the result,
    // and once after, where the result must be empty.
    std::function<std::string(const fs::path& home)> save;
};

// This puts a placeholder in place of an empty error text, so a save that failed without a reason
// is not mistaken for one that worked.
std::string Reason(const std::string& why)
{
    return why.empty() ? "(no reason)" : why;
}

// The list is built once on first use; tests and their names refer to a kind by its index in this
// list.
const std::vector<TSaveKind>& SaveKinds()
{
    static const std::vector<TSaveKind> kinds = {
        {"Season",
         [](const fs::path& home) {
             test::writeFile(home / "Data" / "2011.fbd",
                             test::WriteSeasonFixture(test::SmallSeasonFixture(), 13));
             // The folders that reading a season makes are there before.
             TFBSeason season;
             ASSERT_TRUE(season.ReadData((home / "Data" / "2011.fbd").string()));
             // These lines create, before the snapshot, the folders that a season read and a
             // TFileIO make, so the snapshot after the failed save does not count them as
             // leftovers.
             const TFileIO io;
         },
         [](const fs::path& home) {
             TFBSeason season;
             if (!season.ReadData((home / "Data" / "2011.fbd").string()))
                 return std::string("not read");
             season.SetUploadNotes("changed");
             // The fixture's TScopedRecordingHooks has installed recording hooks; clearing them
             // makes LastMessageText the message from this save alone.
             auto& hooks = static_cast<test::TRecordingHooks&>(kpl::Hooks());
             hooks.ClearRecords();
             TFileIO io;
             return io.SaveTheFootballSeason(&season) ? std::string() : hooks.LastMessageText();
         }},
        {"Settings",
         [](const fs::path& home) { test::writeFile(home / "zlv.ini", "[Main]\nKey=old\n"); },
         [](const fs::path& home) {
             kpl::TIniFile ini((home / "zlv.ini").string());
             return ini.WriteString("Main", "Key", "new") ? std::string()
                                                          : Reason(ini.WriteError());
         }},
        {"RankConfiguration",
         [](const fs::path& home) {
             TSosOptions sos;
             TRankMethodsList rr(&sos);
             rr.SetRankConfDir((home / "RankConf").string());
             // The prepare step passes no error pointer and must succeed, so the old configuration
             // is on disk before the fault is applied.
             ASSERT_TRUE(TRankPageModel(rr).Save("Week 5", nullptr));
         },
         [](const fs::path& home) {
             TSosOptions sos;
             TRankMethodsList rr(&sos);
             rr.SetRankConfDir((home / "RankConf").string());
             std::string error;
             return TRankPageModel(rr).Save("Week 5", &error) ? std::string() : error;
         }},
        {"ColumnLayout",
         [](const fs::path& home) {
             TColDefList defs;
             DefineColumnsForGameListing(defs);
             ASSERT_TRUE(TVisibleColumnsModel(defs).SaveLayout((home / "Wide.cds").string()));
         },
         [](const fs::path& home) {
             TColDefList defs;
             DefineColumnsForGameListing(defs);
             TVisibleColumnsModel model(defs);
             // Excluding every column makes the layout differ from the one that prepare saved.
             model.ExcludeAll();
             std::string error;
             return model.SaveLayout((home / "Wide.cds").string(), &error) ? std::string()
                                                                           : Reason(error);
         }},
        {"TVList",
         [](const fs::path& home) {
             test::writeFile(home / "TV" / "TV.ini", "[abc]\nName=abc\nGraphic=\n");
         },
         [](const fs::path& home) {
             TEditTVInfoModel model(nullptr, (home / "TV" / "TV.ini").string(),
                                    (home / "TV").string());
             model.Begin();
             std::string error;
             // Finish reports failure through its return value and fills error with the reason;
             // Begin has to come before it.
             return model.Finish(error) ? std::string() : Reason(error);
         }},
        {"Colours",
         [](const fs::path& home) { test::writeFile(home / "ZLVColors.dat", "ColorA=FF\n"); },
         [](const fs::path& home) {
             // The array starts all zero; setting one entry gives content that differs from the
             // file that prepare wrote.
             TEditTeamModel::TCustomColors colors{};
             colors[0] = 0x00FF00;
             std::string error;
             return TEditTeamModel::SaveCustomColors((home / "ZLVColors.dat").string(), colors,
                                                     &error)
                        ? std::string()
                        : Reason(error);
         }},
        {"Preferences",
         [](const fs::path& home) { test::writeFile(home / "zlv.ini", "[pMisc]\nx=1\n"); },
         [](const fs::path& home) {
             TPreferences prefs;
             // Flipping one preference means the save has to write something new.
             prefs.UseAnimation = !prefs.UseAnimation;
             kpl::TIniFile ini((home / "zlv.ini").string());
             std::string error;
             return prefs.SavePreferences(ini, &error) ? std::string() : Reason(error);
         }},
    };
    return kinds;
}

struct FailedSaveCase
{
    // This is an index into SaveKinds(), not a copy of the kind.
    std::size_t kind;
    TDiskFault fault;
};

class FailedSaveTest : public ::testing::TestWithParam<FailedSaveCase>
{
protected:
    test::TScopedRecordingHooks hooks;
};

TEST_P(FailedSaveTest, NamesTheReasonKeepsTheOldFileAndLeavesNothing)
{
    const TSaveKind& kind = SaveKinds()[GetParam().kind];
    const fs::path home = hooks.folder();
    kind.prepare(home);
    // The ini cache is cleared after prepare and again after the fault, so no cached contents
    // carry over into the save or the retry.
    kpl::ResetIniFileCache();
    // Comparing this snapshot after the fault ends checks both that the old file is unchanged and
    // that no partial or temporary file is left behind.
    const auto before = test::folderSnapshot(home);
    std::string told;
    {
        // The fault exists only inside this block, so the retry below runs on a working disk.
        test::TScopedDiskFault fault(GetParam().fault, home);
        told = kind.save(home);
        EXPECT_NE(told.find(fault.Reason()), std::string::npos) << kind.name << " said: " << told;
    }
    kpl::ResetIniFileCache();
    EXPECT_EQ(test::folderSnapshot(home), before) << kind.name;
    // Without the fault the same save works.
    EXPECT_EQ(kind.save(home), "") << kind.name;
}

std::vector<FailedSaveCase> AllFailedSaves()
{
    std::vector<FailedSaveCase> cases;
    // This produces 7 kinds × 3 faults = 21 cases, grouped by kind; for example, index 3 is
    // ColumnLayout with NoSpace.
    for (std::size_t k = 0; k < SaveKinds().size(); ++k)
        for (TDiskFault fault :
             {TDiskFault::NoSpace, TDiskFault::ReadOnlyFileSystem, TDiskFault::ReadOnlyFile})
            cases.push_back({k, fault});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FailedSaveTest, ::testing::ValuesIn(AllFailedSaves()),
                         [](const ::testing::TestParamInfo<FailedSaveCase>& info) {
                             // Each test is named from its kind and its fault, for example
                             // "Settings" followed by the name that DiskFaultName gives
                             // ReadOnlyFile.
                             return std::string(SaveKinds()[info.param.kind].name) +
                                    test::DiskFaultName(info.param.fault);
                         });

class FailedExitSaveTest : public test::ShellFixture
{
};

TEST_F(FailedExitSaveTest, TheSettingsAndTheColoursThatCannotBeWrittenAreTold)
{
    ASSERT_TRUE(start());
    // The team editor, once made, writes its custom colours when the program ends.
    CreateTeamEditor(program->MainForm());
    const std::string ini = iniPath().string();
    const std::string iniBefore = test::readFile(iniPath());
    // The records are cleared so that messageShown only sees messages from the exit.
    hooks.hooks().ClearRecords();
    {
        test::TScopedDiskFault fault(TDiskFault::NoSpace, hooks.folder());
        // Closing and shutting down happens while the disk is full, so both the settings write and
        // the colours write at exit fail.
        closeAndShutDown();
    }
    EXPECT_TRUE(messageShown(
        "The settings could not be saved to " + ini + ": No space left on device.", "Not Saved"));
    EXPECT_TRUE(messageShown("The custom colours could not be saved to " +
                                 (hooks.folder() / "ZLVColors.dat").string() +
                                 ": No space left on device.",
                             "Not Saved"));
    // A settings write that failed must leave the ini file exactly as it was before the exit.
    EXPECT_EQ(test::readFile(iniPath()), iniBefore);
}

// The season cannot be saved at exit (a full disk, or "No" to replacing the file that another
// program changed): the exit asks whether to go without saving; "No" keeps the program open
// with the season, "Yes" ends it and the file stays as it was.
TEST_F(FailedExitSaveTest, ASeasonThatIsNotSavedAsksBeforeTheExit)
{
    const std::string question = "The football data was not saved.\n\nExit without saving?";
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced by another program" : "full disk");
        // Each round starts the program again from a restored sample file, because the previous
        // round ended it and may have changed files.
        ASSERT_TRUE(start({"zlv", "2012"}));
        TZLVMainForm* form = program->MainForm();
        ASSERT_NE(form, nullptr);
        FBS->SetUploadNotes("changed");
        const fs::path file = data() / "2012.fbd";
        if (replaced)
            test::replaceByAnotherProgram(file);
        // The file as it stands now, including any change made by the other program, is what must
        // still be there at the end.
        const std::string onDisk = test::readFile(file);
        std::unique_ptr<test::TScopedDiskFault> fault;
        if (!replaced)
            fault = std::make_unique<test::TScopedDiskFault>(TDiskFault::NoSpace, data());
        for (const int answer : {kpl::IDNO, kpl::IDYES}) {
            hooks.hooks().ClearRecords();
            // "Replace it?": keep the other program's file; or the failed save's message.
            hooks->QueueAnswer(replaced ? kpl::IDNO : kpl::IDOK);
            hooks->QueueAnswer(answer);
            form->close();
            EXPECT_TRUE(messageShown(question, SaveFailedCaption)) << answer;
            // With "No" the window stays open and the season stays loaded with its change; "Yes"
            // closes it.
            EXPECT_EQ(form->isVisible(), answer == kpl::IDNO);
            EXPECT_TRUE(FBS->FileLoaded);
            EXPECT_EQ(FBS->UploadNotes, "changed");
        }
        program->Shutdown();
        // The fault is lifted only after shutdown, so every save attempt up to the end of the
        // program happened on the full disk.
        fault.reset();
        EXPECT_TRUE(test::readFile(file) == onDisk);
        program.reset();
        FreeCurrentSeason();
        fs::remove(iniPath());
        // This round's program, season and settings are cleared and the sample file is copied
        // back, so the next round starts fresh.
        fs::copy_file(test::binaryDir() / "bin" / "Data" / "2012.fbd", file,
                      fs::copy_options::overwrite_existing);
    }
}

} // namespace
