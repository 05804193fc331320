// A grid report saved and printed from its preview as a user does: the files go to the user's
// documents folder until the user picks another, which the next report starts in; the HTML
// report is a whole document declaring its encoding, the PDF file carries the caption as title.

#include "season/Preferences.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "support/QtReportDialogs.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QFileDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace zlv;

namespace {

class ReportFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        FreshPrefs.emplace(Prefs);
        std::filesystem::create_directories(Docs);
        TGridColumn c;
        c.Header = "Team";
        Grid.AddColumn(c);
        Grid.SetCells(0, 1, "San Jos\u00e9 State");
    }
    void TearDown() override { FreshPrefs.reset(); }

    test::TScopedRecordingHooks Hooks;
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
    TGuiUtilities G;
    test::TempDir Out;
    const std::filesystem::path Docs = Out.path() / "Documents";
    const test::TScopedEnv DocsEnv{"XDG_DOCUMENTS_DIR", Docs.c_str()};
    TGridData Grid;
    TColDefList Defs;
};

TEST_F(ReportFilesTest, SavedAndPrintedReportsGoWhereTheUserLooks)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    Prefs->ReportType = rtHTML;
    const std::string caption = "San Jos\u00e9 State Spartans";
    const std::filesystem::path pdfFolder = Out.path() / "Printed";
    std::filesystem::create_directories(pdfFolder);
    const std::filesystem::path pdf = pdfFolder / "spartans.pdf";
    std::string saveDir;
    QString proposedPdf;
    test::whenModalOpens([&](QWidget* preview) {
        // Save: the dialog opens in the documents folder; a name typed takes the extension.
        test::whenModalOpens([&, preview](QWidget* fd) {
            saveDir = qobject_cast<QFileDialog*>(fd)->directory().absolutePath().toStdString();
            test::typeIntoSaveDialog(fd, "spartans");
            // Print: the set-up proposes the report in the same folder; the user picks another.
            QTimer::singleShot(50, preview, [&, preview] {
                test::whenModalOpens(
                    [&](QWidget* w) { test::choosePdfFile(w, pdf.c_str(), &proposedPdf); });
                QTest::mouseClick(test::child<QPushButton>(preview, "PrintBtn"), Qt::LeftButton);
                QTest::mouseClick(test::child<QPushButton>(preview, "DoneBtn"), Qt::LeftButton);
            });
        });
        QTest::mouseClick(test::child<QPushButton>(preview, "cSaveBtn"), Qt::LeftButton);
    });
    G.DoGridReport(Grid, &Defs, caption, nullptr);
    EXPECT_EQ(saveDir, Docs.string());
    EXPECT_EQ(proposedPdf.toStdString(), (Docs / "spartans.pdf").string());

    const std::string html = test::readFile(Docs / "spartans.html");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u)
        << html;
    EXPECT_NE(html.find("<title>San Jos\xc3\xa9 State Spartans</title>"), std::string::npos);
    EXPECT_NE(html.find(">San Jos\xc3\xa9 State<"), std::string::npos) << "UTF-8, as declared";
    EXPECT_NE(html.find("</body>\n</html>"), std::string::npos);

    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string title = test::pdfInfo(pdf, "Title");
    if (title.empty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_EQ(title, caption);

    // The folder printed to last is where the next report's save starts.
    EXPECT_EQ(Prefs->DefaultSaveToDir, pdfFolder.string() + "/");
    std::string nextDir;
    test::whenModalOpens([&](QWidget* preview) {
        test::whenModalOpens([&, preview](QWidget* fd) {
            nextDir = qobject_cast<QFileDialog*>(fd)->directory().absolutePath().toStdString();
            QTest::keyClick(fd, Qt::Key_Escape);
            QTimer::singleShot(50, preview,
                               [preview] { QTest::keyClick(preview, Qt::Key_Escape); });
        });
        QTest::mouseClick(test::child<QPushButton>(preview, "cSaveBtn"), Qt::LeftButton);
    });
    G.DoGridReport(Grid, &Defs, caption, nullptr);
    EXPECT_EQ(nextDir, pdfFolder.string());
}

} // namespace
