// The update dialog under the offscreen platform: the set-up page from the settings, Cancel,
// OK with the work page and its log, "Exit" at the end, and the settings written back.

#include "shell/update/DataDownloadDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/AppFolders.h"
#include "shell/update/HttpGet.h"
#include "support/DiskFaults.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"
#include "support/TestWebServer.h"
#include "support/UpdateFixtures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace zlv;
namespace fs = std::filesystem;

namespace {

// Each test gets a 2012 season file on disk and a local web server that serves the 2012 update
// index and season file; the setup points the dialog at both.
class DataDownloadDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        local = GetFooballDataDir() + "2012.fbd";
        test::WriteSmallSeasonFile(local, 2012, dtCollege, "Local Team");
        // The note contains angle brackets so that a later check can see it shown as text rather
        // than as markup.
        server.Put("download/2012d.xml",
                   test::UpdateIndexXml("January 8, 2013", "Bowl <results>", "41282.5"));
        server.Put("download/2012.fbd", test::SmallSeasonFileBytes(2012, dtCollege, "Served"));
        setup.CurrentDatafile = local;
        setup.CurrentYear = 2012;
        setup.UpdateServer = server.Url();
        setup.SupportAddress = "the maintainers";
        setup.DownloadDir = GetDataDownloadDir();
    }

    std::unique_ptr<TDataDownloadDialog> Make() { return Make(client); }
    // Every dialog is given an FOnGo that counts its calls and answers with goAnswer, so a test
    // can refuse the go-ahead.
    std::unique_ptr<TDataDownloadDialog> Make(THttpClient& with)
    {
        auto dlg = std::make_unique<TDataDownloadDialog>(nullptr, setup, with);
        dlg->FOnGo = [this](QObject*) {
            ++goes;
            return goAnswer;
        };
        return dlg;
    }

    test::TScopedRecordingHooks hooks;
    test::TTestWebServer server;
    TQtHttpClient client{10000};
    TDataUpdateSetup setup;
    std::string local;
    int goes = 0;
    bool goAnswer = true;
};

// On opening, the setup page shows source 0 and action 1 with Done disabled; Cancel hides the
// dialog without asking to go ahead or sending any request.
TEST_F(DataDownloadDialogTest, SetupPageFromTheSettingsAndCancelDoesNothing)
{
    auto dlg = Make();
    EXPECT_EQ(test::child<QStackedWidget>(dlg.get(), "Pages")->currentWidget(),
              test::child<QWidget>(dlg.get(), "tsSetup"));
    EXPECT_EQ(kpl::RadioGroupItemIndex(test::child<QButtonGroup>(dlg.get(), "cSource")), 0);
    // Merge.
    EXPECT_EQ(kpl::RadioGroupItemIndex(test::child<QButtonGroup>(dlg.get(), "cAction")), 1);
    EXPECT_FALSE(test::child<QPushButton>(dlg.get(), "DoneButton")->isEnabled());
    dlg->show();
    QTest::mouseClick(test::child<QPushButton>(dlg.get(), "CancelButton"), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(goes, 0);
    EXPECT_TRUE(server.Requests().empty());
}

// OK asks once to go ahead, moves to the work page, runs the whole update against the local server
// and then enables Done.
TEST_F(DataDownloadDialogTest, OkRunsTheUpdateOnTheWorkPageAndEnablesExit)
{
    auto dlg = Make();
    dlg->show();
    QTest::mouseClick(test::child<QPushButton>(dlg.get(), "OKButton"), Qt::LeftButton);
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(test::child<QStackedWidget>(dlg.get(), "Pages")->currentWidget(),
              test::child<QWidget>(dlg.get(), "tsWork"));
    EXPECT_TRUE(dlg->Success());
    EXPECT_FALSE(dlg->Working());
    const QString log = test::child<QTextEdit>(dlg.get(), "RichEdit")->toPlainText();
    EXPECT_TRUE(log.startsWith(QString::fromStdString(AskingForUpdateInfoLine(server.Url()) + "\n" +
                                                      LatestInfoHeaderLine())))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Note: Bowl <results>")); // shown as typed, not as markup
    EXPECT_TRUE(log.contains("2012.fbd has been downloaded."));
    EXPECT_TRUE(log.endsWith("Operation complete."));
    EXPECT_TRUE(test::child<QPushButton>(dlg.get(), "DoneButton")->isEnabled());
    test::saveScreenshot(dlg.get(), "DataDownloadDialog-work");
    QTest::mouseClick(test::child<QPushButton>(dlg.get(), "DoneButton"), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    // Done closes the dialog with an accepted result.
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

// A local file of 2011 against a current year of 2012 is refused before any request; the folder it
// came from is saved as the next start folder.
TEST_F(DataDownloadDialogTest, ALocalFileOfAnotherYearIsRefusedAndItsFolderRemembered)
{
    const fs::path folder = hooks.folder() / "elsewhere";
    fs::create_directories(folder);
    const std::string other = (folder / "2011.fbd").string();
    test::WriteSmallSeasonFile(other, 2011, dtCollege, "Old");
    std::string offered;
    {
        auto dlg = Make();
        kpl::SetRadioGroupNoEvent(test::child<QButtonGroup>(dlg.get(), "cSource"), 1);
        dlg->ChooseLocalFile = [&](const std::string& start) {
            offered = start;
            return other;
        };
        dlg->show();
        QTest::mouseClick(test::child<QPushButton>(dlg.get(), "OKButton"), Qt::LeftButton);
        EXPECT_FALSE(dlg->Success());
        EXPECT_EQ(test::child<QTextEdit>(dlg.get(), "RichEdit")->toPlainText(),
                  "Years do not match.\nOperation could not continue.");
        EXPECT_TRUE(server.Requests().empty());
    }
    // The first local file choice starts in the program folder, with a trailing slash.
    EXPECT_EQ(offered, hooks.folderStr() + "/"); // the program folder at first
    auto ini = kpl::GetAppIniFile();
    // The saved folder is the canonical path of the one picked, ending in a slash.
    EXPECT_EQ(ini->ReadString("DataDownloadDialog", "InitialLFDir", ""),
              fs::canonical(folder).string() + "/");
}

// When FOnGo refuses, the dialog stays on the setup page and sends nothing.
TEST_F(DataDownloadDialogTest, AFailedGoAheadStopsBeforeAnyRequest)
{
    goAnswer = false;
    auto dlg = Make();
    dlg->show();
    QTest::mouseClick(test::child<QPushButton>(dlg.get(), "OKButton"), Qt::LeftButton);
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(test::child<QStackedWidget>(dlg.get(), "Pages")->currentWidget(),
              test::child<QWidget>(dlg.get(), "tsSetup"));
    EXPECT_TRUE(server.Requests().empty());
}

// An exception out of FOnGo closes the dialog, and the dialog keeps it in Failure, from which it
// can be rethrown.
TEST_F(DataDownloadDialogTest, AnErrorEscapingTheWorkClosesTheDialogAndIsKept)
{
    auto dlg = Make();
    dlg->FOnGo = [](QObject*) -> bool { throw std::runtime_error("broken"); };
    dlg->show();
    QTest::mouseClick(test::child<QPushButton>(dlg.get(), "OKButton"), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_TRUE(dlg->Failure());
    EXPECT_THROW(std::rethrow_exception(dlg->Failure()), std::runtime_error);
}

// A client that tries to close the dialog while a request is pending.
class TClosingClient : public THttpClient
{
public:
    TDataDownloadDialog* Dialog = nullptr;
    bool StayedOpen = true;
    int Cancels = 0;
    THttpReply Get(const std::string&, bool, std::size_t, const std::string&) override
    {
        Dialog->reject();
        Dialog->close();
        // Combined with && so that a single call that finds the dialog closed or idle makes it
        // false for good.
        StayedOpen = StayedOpen && Dialog->isVisible() && Dialog->Working();
        THttpReply r;
        r.Status = 404;
        r.StatusText = "404 Not Found";
        r.ProtocolError = true;
        r.Error = r.StatusText;
        return r;
    }
    void Cancel() override { ++Cancels; }
};

// Escape or the close box while at work: the request is cancelled, the work ends, then the
// dialog closes (it never closes in the middle of the work).
TEST_F(DataDownloadDialogTest, ClosingWhileWorkingCancelsTheRequestThenCloses)
{
    TClosingClient closing;
    TDataDownloadDialog dlg(nullptr, setup, closing);
    closing.Dialog = &dlg;
    dlg.show();
    QTest::mouseClick(test::child<QPushButton>(&dlg, "OKButton"), Qt::LeftButton);
    EXPECT_TRUE(closing.StayedOpen);
    EXPECT_GE(closing.Cancels, 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.Success());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// A server that answers and then trickles: each gesture ends the request at once, the local
// file stays as it was; Cancel keeps the log on screen, Escape and the close box close.
struct CancelGesture
{
    const char* name;
    std::function<void(TDataDownloadDialog*)> make;
    bool closes;
};

class DataDownloadCancelTest : public DataDownloadDialogTest,
                               public ::testing::WithParamInterface<CancelGesture>
{
};

TEST_P(DataDownloadCancelTest, EndsTheRequestAtOnceAndLeavesTheLocalFile)
{
    const std::string before = test::readFile(local);
    // Slows the index download so that the request is still pending when the gesture is made.
    server.SetFault("download/2012d.xml", {test::TWebFault::Slow, 200, {}, {}, 0, 200});
    TQtHttpClient interactive(THttpLimits{}, true);
    auto dlg = Make(interactive);
    dlg->show();
    QElapsedTimer sinceGesture;
    bool stopEnabled = false;
    // Polls every 20 ms until a request has reached the server while the dialog works, then stops
    // itself, notes whether Stop is enabled, starts the clock and makes the gesture once.
    auto* poll = new QTimer(dlg.get());
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        if (server.Requests().empty() || !dlg->Working())
            return;
        poll->stop();
        stopEnabled = test::child<QPushButton>(dlg.get(), "StopButton")->isEnabled();
        sinceGesture.start();
        GetParam().make(dlg.get());
    });
    poll->start(20);
    // The click returns only when the work has ended; the poll fires in the meantime from the
    // event loop the work runs.
    QTest::mouseClick(test::child<QPushButton>(dlg.get(), "OKButton"), Qt::LeftButton);
    ASSERT_TRUE(sinceGesture.isValid()) << "the request never went out";
    // The gesture has to end the request within two seconds, not wait for the slow download.
    EXPECT_LT(sinceGesture.elapsed(), 2000);
    EXPECT_TRUE(stopEnabled);
    EXPECT_FALSE(dlg->Working());
    EXPECT_FALSE(dlg->Success());
    // A cancelled update leaves the local season file byte for byte as it was.
    EXPECT_EQ(test::readFile(local), before);
    const QString log = test::child<QTextEdit>(dlg.get(), "RichEdit")->toPlainText();
    EXPECT_TRUE(log.contains("Error message: The request was cancelled")) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QString::fromStdString(LocalUnchangedLine))) << log.toStdString();
    EXPECT_EQ(dlg->isVisible(), !GetParam().closes);
    // The Stop button keeps the log on screen with Stop disabled and Done enabled.
    if (!GetParam().closes) {
        EXPECT_FALSE(test::child<QPushButton>(dlg.get(), "StopButton")->isEnabled());
        EXPECT_TRUE(test::child<QPushButton>(dlg.get(), "DoneButton")->isEnabled());
        test::saveScreenshot(dlg.get(), "DataDownloadDialog-cancelled");
    }
}

// The Stop button leaves the dialog open, while Escape and the close box close it; each case is
// named after its gesture.
INSTANTIATE_TEST_SUITE_P(
    Gestures, DataDownloadCancelTest,
    ::testing::Values(CancelGesture{"CancelButton",
                                    [](TDataDownloadDialog* d) {
                                        QTest::mouseClick(test::child<QPushButton>(d, "StopButton"),
                                                          Qt::LeftButton);
                                    },
                                    false},
                      CancelGesture{
                          "Escape",
                          [](TDataDownloadDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, true},
                      CancelGesture{"CloseBox", [](TDataDownloadDialog* d) { d->close(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With Exit on success checked beforehand, the dialog stays open after success and then closes by
// itself, accepted, within ten seconds.
TEST_F(DataDownloadDialogTest, ExitOnSuccessClosesByItselfAfterSuccess)
{
    auto dlg = Make();
    test::child<QCheckBox>(dlg.get(), "cExitOnSuccess")->setChecked(true);
    dlg->show();
    QTest::mouseClick(test::child<QPushButton>(dlg.get(), "OKButton"), Qt::LeftButton);
    ASSERT_TRUE(dlg->Success());
    EXPECT_TRUE(dlg->isVisible()); // the log stays readable for a moment
    EXPECT_TRUE(test::waitUntil([&] { return !dlg->isVisible(); }, 10000));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

// Checking Exit on success after a success closes the dialog at once.
TEST_F(DataDownloadDialogTest, ExitOnSuccessCheckedAfterSuccessClosesAtOnce)
{
    auto dlg = Make();
    dlg->show();
    QTest::mouseClick(test::child<QPushButton>(dlg.get(), "OKButton"), Qt::LeftButton);
    ASSERT_TRUE(dlg->Success());
    QTest::mouseClick(test::child<QCheckBox>(dlg.get(), "cExitOnSuccess"), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
}

// The choices are written when the dialog is destroyed at the end of the block; the reset writes
// -1 under the current year, no Width is saved, and a message confirms the reset.
TEST_F(DataDownloadDialogTest, SettingsWrittenBackNeverErasedAndResetWritesMinusOne)
{
    {
        auto dlg = Make();
        kpl::SetRadioGroupNoEvent(test::child<QButtonGroup>(dlg.get(), "cSource"), 1);
        kpl::SetRadioGroupNoEvent(test::child<QButtonGroup>(dlg.get(), "cAction"), 0);
        test::child<QCheckBox>(dlg.get(), "cExitOnSuccess")->setChecked(true);
        dlg->ResetButtonClick();
    }
    auto ini = kpl::GetAppIniFile();
    EXPECT_EQ(ini->ReadInteger("DataDownloadDialog", "UpdateSource", -5), 1);
    EXPECT_EQ(ini->ReadInteger("DataDownloadDialog", "UpdateAction", -5), 0);
    EXPECT_TRUE(ini->ReadBool("DataDownloadDialog", "ExitOnSuccess", false));
    EXPECT_EQ(ini->ReadString("DataDownloadDialog", "2012", ""), "-1");
    EXPECT_FALSE(ini->ValueExists("DataDownloadDialog", "Width"));
    EXPECT_EQ(hooks->LastMessageText(), "Download information has been reset");
}

// With the file system read-only, the reset reports the settings file and the system error, and
// the file keeps its earlier content.
TEST_F(DataDownloadDialogTest, AResetThatCannotBeWrittenSaysWhy)
{
    auto dlg = Make();
    dlg->show();
    const std::string ini = kpl::GetAppIniFile()->FileName();
    const std::string before = std::filesystem::exists(ini) ? test::readFile(ini) : "";
    {
        test::TScopedDiskFault readOnly(test::TDiskFault::ReadOnlyFileSystem, hooks.folder());
        QTest::mouseClick(test::child<QPushButton>(dlg.get(), "ResetButton"), Qt::LeftButton);
    }
    EXPECT_EQ(hooks->LastMessageText(),
              "The download information could not be saved to " + ini + ": Read-only file system.");
    EXPECT_EQ(std::filesystem::exists(ini) ? test::readFile(ini) : "", before);
}

// The dialog's section in the settings file after it was opened and closed: what it reads is
// written back as before ("{folder}" stands for the program folder); a value that does not parse
// is read as its default.
TEST_F(DataDownloadDialogTest, TheSettingsSectionIsWrittenBackAsRead)
{
    // Three starting files: none, which gets the defaults; one whose keys, the unknown Own
    // included, come back in their order; and one with unparsable values, which get defaults and
    // an InitialLFDir appended at the end.
    const struct
    {
        const char* Before;
        const char* After;
    } cases[] = {
        {"", "[DataDownloadDialog]\n"
             "UpdateSource=0\n"
             "UpdateAction=1\n"
             "InitialLFDir={folder}/\n"
             "ExitOnSuccess=0\n"},
        {"[Other]\nKey=1\n\n[DataDownloadDialog]\nOwn=x\n2012=41282.5\nExitOnSuccess=1\n"
         "InitialLFDir=/tmp/x/\nUpdateAction=0\nUpdateSource=1\n",
         "[Other]\n"
         "Key=1\n"
         "\n"
         "[DataDownloadDialog]\n"
         "Own=x\n"
         "2012=41282.5\n"
         "ExitOnSuccess=1\n"
         "InitialLFDir=/tmp/x/\n"
         "UpdateAction=0\n"
         "UpdateSource=1\n"},
        {"[DataDownloadDialog]\nUpdateSource=7\nUpdateAction=junk\nExitOnSuccess=junk\n",
         "[DataDownloadDialog]\n"
         "UpdateSource=0\n"
         "UpdateAction=1\n"
         "ExitOnSuccess=0\n"
         "InitialLFDir={folder}/\n"},
    };
    for (const auto& c : cases) {
        std::string after = c.After;
        // Replaces each "{folder}", 8 characters long, with the program folder.
        for (std::size_t at; (at = after.find("{folder}")) != std::string::npos;)
            after.replace(at, 8, hooks.folderStr());
        // settingsTextAfter starts from the Before text, builds and drops a dialog inside the
        // lambda, and returns the file's text afterwards.
        EXPECT_EQ(test::settingsTextAfter(hooks.folder(), c.Before, [&] { Make(); }), after)
            << c.Before;
    }
}

} // namespace
