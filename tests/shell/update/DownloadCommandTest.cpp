// The main window's Download command and the new-data check after a load, with the program
// started offscreen on the 2012 sample and "UpdateServer" pointing at the test web server.

#include "shell/app/ZlvProgram.h"

#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplTimedMessage.h"
#include "pages/AllPages.h"
#include "season/AppFolders.h"
#include "season/Season.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/update/DataDownloadDialog.h"
#include "shell/update/DataDownloadModel.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"
#include "support/TestWebServer.h"
#include "support/UpdateFixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// What the main window's season box shows.
std::string SeasonBoxText(const TZLVMainForm* form)
{
    // An empty string stands for a missing "FbdList" box, so a renamed or absent box makes the
    // download test's non-empty check fail rather than crash.
    const QComboBox* box = test::child<QComboBox>(form, "FbdList");
    return box ? box->currentText().toStdString() : std::string();
}

// The server records request paths with a leading slash, while Put and PutFile register them
// without one; every Requests() comparison uses this form.
const char* const kDownloadIndex = "/download/2012d.xml";

// Each test gets its own hooks folder, web server and copy of the 2012 sample. The program is
// built only by start(), so a test can change the ini or the server before startup reads them.
class DownloadCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Qt application must exist before any widget or page frame is made.
        test::qtApp();
        InstallPageFrames();
        fs::create_directories(hooks.folder() / "Data");
        sample = test::binaryDir() / "bin" / "Data" / "2012.fbd";
        ASSERT_TRUE(fs::exists(sample)) << "the build makes the sample season";
        // The program works on this copy in the hooks folder, so tests that rewrite or delete the
        // season file leave the build's sample untouched.
        fs::copy_file(sample, hooks.folder() / "Data" / "2012.fbd");
        // The index carries a date, a description and the "d" value; the test that finds nothing
        // newer presets the ini to this same "41282.5".
        server.Put("download/2012d.xml",
                   test::UpdateIndexXml("January 8, 2013", "Bowl results", "41282.5"));
        // The file offered for download is the sample itself, so a successful download replaces
        // the season with identical content.
        server.PutFile("download/2012.fbd", sample);
        // Written before startup so the program reads this server address and these startup
        // switches; DatasetCheck turns on the new-data check after a load.
        kpl::TIniFile ini((hooks.folder() / "zlv.ini").string());
        ini.WriteString("Program", "UpdateServer", server.Url());
        ini.WriteBool("pStartup", "DatasetCheck", true);
        ini.WriteBool("pStartup", "ShowSplashScreen", false);
        ini.WriteBool("pStartup", "UseAnimation", false);
    }

    void TearDown() override
    {
        // Notices are closed before the program is destroyed so that no new-data dialog outlives
        // the window that opened it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<kpl::TTimedMessageDlg*>(w))
                w->close();
        program.reset();
        // Runs after the program is gone, releasing the season that the global FBS pointed to.
        FreeCurrentSeason();
    }

    // The program started; unless told otherwise, once its new-data check has ended.
    TZLVMainForm* start(bool waitForTheCheck = true)
    {
        TZlvStartOptions o;
        // The instance key includes this test's folder, so two tests or runs never share one
        // instance key.
        o.InstanceKey = QString("PREVINST:dl-%1").arg(QString::fromStdString(hooks.folderStr()));
        // The "2012" argument makes startup load the 2012 season, which triggers the new-data
        // check.
        o.Arguments = {"zlv", "2012"};
        o.InstallQtHooks = false;
        o.ActivateTimeoutMs = 300;
        program =
            std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
        // EXPECT rather than ASSERT is used because ASSERT cannot return from a function that
        // returns a value; callers assert on the returned form instead.
        EXPECT_TRUE(program->Startup());
        TZLVMainForm* form = program->MainForm();
        // With waitForTheCheck false, the form comes back while the check may still be waiting on
        // the server; otherwise this waits up to 10 seconds.
        if (form && waitForTheCheck) {
            EXPECT_TRUE(test::waitUntil([form] { return !form->NewDataCheckPending(); }, 10000));
        }
        return form;
    }

    // Returns the first visible timed message among the top-level widgets, or nullptr; hidden
    // notices left from earlier are skipped.
    static kpl::TTimedMessageDlg* notice()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<kpl::TTimedMessageDlg*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }

    test::TScopedRecordingHooks hooks;
    test::TTestWebServer server;
    fs::path sample;
    std::unique_ptr<TZlvProgram> program;
};

TEST_F(DownloadCommandTest, ALoadChecksForNewData)
{
    TZLVMainForm* form = start();
    ASSERT_NE(form, nullptr);
    // The notice comes once the reply is in.
    ASSERT_TRUE(test::waitUntil([] { return notice() != nullptr; }, 10000));
    // Exactly one request, the index; the check never fetches the season file itself.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kDownloadIndex});
    kpl::TTimedMessageDlg* shown = notice();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle().toStdString(), "New data available");
    // The memo joins a fixed heading with the index's date and description, separated by blank
    // lines.
    EXPECT_EQ(test::child<QTextEdit>(shown, "Memo")->toPlainText().toStdString(),
              "New datafile available...\n\nJanuary 8, 2013\n\nBowl results");
}

// A server that trickles its index: the start does not wait for it. The main window is shown
// and takes input while the check waits.
TEST_F(DownloadCommandTest, TheNewDataCheckNeverHoldsTheStart)
{
    // The index reply is slowed by a fault on that path, so the check is still waiting while the
    // test works the window.
    server.SetFault("download/2012d.xml", {test::TWebFault::Slow, 200, {}, {}, 0, 500});
    QElapsedTimer clock;
    clock.start();
    TZLVMainForm* form = start(false);
    ASSERT_NE(form, nullptr);
    // A loose bound: startup must return well before the slowed reply could finish.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->NewDataCheckPending());
    // Waiting for the request to arrive proves the check is in flight, not merely not yet begun,
    // when the window is tested.
    ASSERT_TRUE(test::waitUntil([this] { return !server.Requests().empty(); }, 10000));
    // The window answers a gesture while the request waits.
    EXPECT_TRUE(form->isEnabled());
    QTabWidget* tabs = test::PageTabs(form);
    // Clicking the centre of the third tab's rectangle sends a real mouse gesture through the tab
    // bar instead of calling setCurrentIndex.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(form->NewDataCheckPending());
    // No notice yet, because the reply has not come in.
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(DownloadCommandTest, DownloadSavesKeepsTheSeasonOnShowUpdatesAndReopensWithoutACheck)
{
    TZLVMainForm* form = start();
    ASSERT_NE(form, nullptr);
    // Captured so the test can later prove the reloaded season uses the same file name.
    const std::string path = FBS->Filename;
    // Clears the startup check's request so only the download's requests are counted.
    server.ClearRequests();
    bool worked = false;
    // This runs when the dialog opens modally; an ASSERT here only leaves the lambda, so the outer
    // checks still run.
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TDataDownloadDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Update 2012.fbd");
        EXPECT_TRUE(FBS->FileLoaded);
        const std::string shownBefore = SeasonBoxText(form);
        // The checks below expect the whole update to have finished by the time this click
        // returns.
        QTest::mouseClick(test::child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
        // Saved, and on show in the main window while the log is up.
        EXPECT_TRUE(FBS->FileLoaded);
        EXPECT_EQ(SeasonBoxText(form), shownBefore);
        EXPECT_FALSE(shownBefore.empty());
        const QString log = test::child<QTextEdit>(dlg, "RichEdit")->toPlainText();
        EXPECT_TRUE(log.startsWith(QString::fromStdString(AskingForUpdateInfoLine(server.Url()))))
            << log.toStdString();
        // Copied out because the dialog is gone once Done closes it.
        worked = dlg->Success();
        EXPECT_EQ(test::child<QStackedWidget>(dlg, "Pages")->currentWidget(),
                  test::child<QWidget>(dlg, "tsWork"));
        EXPECT_TRUE(
            test::child<QTextEdit>(dlg, "RichEdit")->toPlainText().endsWith("Operation complete."));
        EXPECT_TRUE(test::child<QPushButton>(dlg, "DoneButton")->isEnabled());
        test::saveScreenshot(dlg, "DownloadCommand-work");
        QTest::mouseClick(test::child<QPushButton>(dlg, "DoneButton"), Qt::LeftButton);
    });
    // This click blocks until the modal dialog closes through Done in the handler above.
    QTest::mouseClick(test::child<QToolButton>(form, "DownloadButton"), Qt::LeftButton);
    EXPECT_TRUE(worked);
    EXPECT_TRUE(form->SeasonLoaded());
    EXPECT_EQ(FBS->Filename, path);
    // The index and the file; the reopening asks nothing.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{kDownloadIndex, "/download/2012.fbd"}));
    kpl::TIniFile ini((hooks.folder() / "zlv.ini").string());
    // After a download, the stored value for season 2012 must exceed the index's 41282.5, and -1
    // is returned if the key is missing.
    EXPECT_GT(ini.ReadFloat("DataDownloadDialog", "2012", -1), 41282.5);
}

TEST_F(DownloadCommandTest, NothingNewerWritesNothingAndKeepsNoBackup)
{
    {
        kpl::TIniFile ini((hooks.folder() / "zlv.ini").string());
        // Set before startup so both the load check and the download compare against an equal
        // value.
        ini.WriteFloat("DataDownloadDialog", "2012", 41282.5); // the index's own "d"
    }
    TZLVMainForm* form = start();
    ASSERT_NE(form, nullptr);
    const std::string path = FBS->Filename;
    const std::string before = test::readFile(path);
    // The content and modification time are both taken, so even a rewrite with identical bytes is
    // caught.
    const auto modified = fs::last_write_time(path);
    server.ClearRequests();
    std::string log;
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TDataDownloadDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(test::child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
        log = test::child<QTextEdit>(dlg, "RichEdit")->toPlainText().toStdString();
        QTest::mouseClick(test::child<QPushButton>(dlg, "DoneButton"), Qt::LeftButton);
    });
    QTest::mouseClick(test::child<QToolButton>(form, "DownloadButton"), Qt::LeftButton);
    EXPECT_NE(log.find("A newer datafile is not available"), std::string::npos) << log;
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kDownloadIndex});
    EXPECT_TRUE(form->SeasonLoaded());
    EXPECT_TRUE(test::readFile(path) == before);
    EXPECT_EQ(fs::last_write_time(path), modified);
    const fs::path backups = hooks.folder() / "Data" / "Backup";
    // Either no backup folder was made or it stayed empty.
    EXPECT_TRUE(!fs::exists(backups) || fs::is_empty(backups));
}

TEST_F(DownloadCommandTest, CancelLeavesTheSeasonOpen)
{
    TZLVMainForm* form = start();
    ASSERT_NE(form, nullptr);
    const TFBSeason* before = FBS;
    server.ClearRequests();
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TDataDownloadDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // Cancel is pressed before OK, so nothing should be fetched.
        QTest::mouseClick(test::child<QPushButton>(dlg, "CancelButton"), Qt::LeftButton);
    });
    // Calls the command directly rather than through the toolbar button.
    form->DownloadAction();
    // The same season object stays loaded; no reload took place.
    EXPECT_EQ(FBS, before);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DownloadCommandTest, AFailedSaveStopsTheUpdate)
{
    TZLVMainForm* form = start();
    ASSERT_NE(form, nullptr);
    const TFBSeason* before = FBS;
    // The season file cannot be replaced: a folder stands in its place.
    fs::remove(FBS->Filename);
    // The folder holds an entry, so the path is a non-empty directory that cannot be overwritten
    // as a file.
    fs::create_directories(FBS->Filename + "/x");
    server.ClearRequests();
    // Clears the startup messages so Messages[0] comes from this attempt.
    hooks->ClearRecords();
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TDataDownloadDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(test::child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
        // A failed save keeps the dialog on its setup page instead of moving to the work log.
        EXPECT_EQ(test::child<QStackedWidget>(dlg, "Pages")->currentWidget(),
                  test::child<QWidget>(dlg, "tsSetup"));
        QTest::mouseClick(test::child<QPushButton>(dlg, "CancelButton"), Qt::LeftButton);
    });
    form->DownloadAction();
    EXPECT_EQ(FBS, before);
    EXPECT_TRUE(form->SeasonLoaded());
    // The save fails before the index is asked for.
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_FALSE(hooks->Messages.empty());
    EXPECT_EQ(hooks->Messages[0].Caption, "Football data not saved!");
    // Removes the folder left in the season file's place.
    fs::remove_all(FBS->Filename);
}

} // namespace
