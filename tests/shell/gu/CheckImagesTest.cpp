// The main window's picture check on the sample season: the optimiser once per data-file type,
// its notice, and a clean shutdown.

#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplTimedMessage.h"
#include "pages/AllPages.h"
#include "season/Season.h"
#include "shell/app/MainForm.h"
#include "shell/app/ZlvProgram.h"
#include "shell/gu/MiniImages.h"
#include "support/GifFixture.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// Returns the title and memo text of the first open timed message dialog, joined by ": ", or an
// empty string when none is open, so the test can poll until the notice appears.
std::string Notice()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<kpl::TTimedMessageDlg*>(w))
            return d->windowTitle().toStdString() + ": " +
                   test::child<QTextEdit>(d, "Memo")->toPlainText().toStdString();
    return "";
}

TEST(CheckImages, TheOptimiserRunsOncePerTypeAndTellsWhatItDid)
{
    test::qtApp();
    InstallPageFrames();
    test::TScopedRecordingHooks hooks;
    // The sample 2012 data file is copied into the hooks folder, and pictures and their
    // optimisation are turned on in the settings before startup reads them.
    fs::create_directories(hooks.folder() / "Data");
    fs::copy_file(test::binaryDir() / "bin" / "Data" / "2012.fbd",
                  hooks.folder() / "Data" / "2012.fbd");
    {
        kpl::TIniFile ini((hooks.folder() / "zlv.ini").string());
        ini.WriteBool("pImages", "UseImages", true);
        ini.WriteBool("pImages", "OptimizeImages", true);
    }
    const std::string gif = (hooks.folder() / "Images" / "Team" / "Ohio.gif").string();
    ASSERT_TRUE(test::WriteGif(gif, 30, 30, {0xFF0000, 0}, [](int, int) { return 0; }));
    // The beep is silenced for the run and set back to null at the end.
    kpl::TTimedMessageDlg::OnBeep = [] {};

    TZlvStartOptions o;
    // The instance key includes the hooks folder path.
    o.InstanceKey = QString("PREVINST:test-%1").arg(QString::fromStdString(hooks.folderStr()));
    o.Arguments = {"zlv"};
    o.InstallQtHooks = false;
    o.ActivateTimeoutMs = 300;
    auto program =
        std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
    ASSERT_TRUE(program->Startup());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    TOptImages* opt = form->OptImages();
    ASSERT_NE(opt, nullptr);
    // The optimiser runs as its own thread; the test waits up to 60 seconds for it to finish
    // before looking for its notice.
    ASSERT_TRUE(opt->wait(60000));
    ASSERT_TRUE(test::waitUntil([] { return !Notice().empty(); }));
    EXPECT_EQ(Notice(), "Image optimization: 1 image has been optimized");
    // The one 30 by 30 picture gets optimised copies at both 75 and 100.
    EXPECT_TRUE(fs::exists(OptFileName(gif, 75)));
    EXPECT_TRUE(fs::exists(OptFileName(gif, 100)));

    // Checked for this type in this run: no second optimiser.
    form->CheckImages(true);
    // A second check keeps the same optimiser object, so no new one was started.
    EXPECT_EQ(form->OptImages(), opt);

    // Shutdown order: close the form, shut the program down and destroy it, free the season, then
    // remove any timed message windows left open.
    form->close();
    program->Shutdown();
    program.reset();
    FreeCurrentSeason();
    kpl::TTimedMessageDlg::OnBeep = nullptr;
    test::destroyTopLevels(
        [](QWidget* w) { return qobject_cast<kpl::TTimedMessageDlg*>(w) != nullptr; });
}

} // namespace
