/*
 * Tests the report preview TGenericReportDlg and PreviewAReport: save filters, saving the plain
 * text, and the documents-folder default. It also covers clipboard copy, write failures, printing
 * to a PDF file when no printer is installed, and the window bounds kept in the settings file.
 * PreviewAReport shows the dialog modally with its text filled by the given callback, so tests
 * queue their clicks with whenModalOpens first. Nested calls catch the file dialog or message box
 * opened from within. Other tests build the dialog directly and call SaveReportTo or click its
 * buttons.
 */
#include "kpl/ui/kplPreviewReportDlgForm.h"

#include "kpl/core/kplAppUtils.h"
#include "support/DiskFaults.h"
#include "support/QtReportDialogs.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace kpl;
using zlv::test::child;
using zlv::test::choosePdfFile;
using zlv::test::qtApp;
using zlv::test::typeIntoSaveDialog;
using zlv::test::whenModalOpens;

namespace {

// Saved files and the clipboard are compared with this text byte for byte.
const char* const kReport = "Rank  Team           W  L\n"
                            "   1  Notre Dame    12  0\n"
                            "   2  Alabama       12  1\n"
                            "   3  Ohio State    12  0\n";

void WriteReport(QTextEdit* edit)
{
    edit->setPlainText(kReport);
}

TEST(ReportSaveFilter, NamesTheFirstFilterByItsMask)
{
    // Pipe filters come in description|mask pairs: the extension's mask is both its own
    // description and its pattern, followed by All files. An empty extension gives only All files,
    // and the Qt name-filter form follows the same rule.
    EXPECT_EQ(ReportSaveFilter(".txt"), "*.txt|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(ReportSaveFilter(""), "All files (*.*)|*.*");
    EXPECT_EQ(ReportSaveNameFilters(".csv"), QStringList({"*.csv (*.csv)", "All files (*)"}));
    EXPECT_EQ(ReportSaveNameFilters(" "), QStringList({"All files (*)"}));
}

class PreviewReportTest : public ::testing::Test
{
protected:
    void SetUp() override { qtApp(); }
    zlv::test::TScopedRecordingHooks hooks;
    zlv::test::TempDir FOut;
};

TEST_F(PreviewReportTest, SaveWritesThePlainTextAndReportsTheFile)
{
    std::string saved;
    std::string dialogDir;
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TGenericReportDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Standings Report");
        EXPECT_EQ(child<QTextEdit>(dlg, "RichEdit")->toPlainText(), QString(kReport));
        zlv::test::saveScreenshot(dlg, "ReportPreview");
        // The file dialog opens on top of the preview. After the name is typed, a timer clicks
        // Done once control is back in the preview's own loop.
        whenModalOpens([&, dlg](QWidget* fdw) {
            auto* fd = qobject_cast<QFileDialog*>(fdw);
            dialogDir = fd->directory().absolutePath().toStdString();
            zlv::test::saveScreenshot(fd, "ReportPreviewSave");
            typeIntoSaveDialog(fdw, "week5");
            // Back in the preview: leave it with Done.
            QTimer::singleShot(50, dlg, [dlg] {
                QTest::mouseClick(child<QPushButton>(dlg, "DoneBtn"), Qt::LeftButton);
            });
        });
        QTest::mouseClick(child<QPushButton>(dlg, "cSaveBtn"), Qt::LeftButton);
    });
    // The callback gets the full saved path. The folder passed ends in "/", but the file dialog
    // reports its directory without one.
    PreviewAReport(
        "Standings Report", "Standings", ".txt", [&](const std::string& f) { saved = f; },
        FOut.str() + "/", WriteReport);
    const std::string expected = FOut.str() + "/week5.txt";
    EXPECT_EQ(dialogDir, FOut.str());
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(zlv::test::readFile(expected), kReport);
}

// Reports go to the user's documents folder: XDG_DOCUMENTS_DIR, from the environment or the
// user's folders file, else ~/Documents, else the home folder when that does not exist.
TEST_F(PreviewReportTest, TheDocumentsFolderIsTheUsersOwnElseTheHomeFolder)
{
    // HOME and XDG_CONFIG_HOME point into the temporary folder and XDG_DOCUMENTS_DIR is unset
    // until the scoped objects end, so the user's real folders play no part.
    const std::filesystem::path home = FOut.path() / "home";
    std::filesystem::create_directories(home / ".config");
    const zlv::test::TScopedEnv homeEnv("HOME", home.c_str());
    const zlv::test::TScopedEnv configEnv("XDG_CONFIG_HOME", (home / ".config").c_str());
    const zlv::test::TScopedEnv docsEnv("XDG_DOCUMENTS_DIR", nullptr);
    const std::string homeDir = home.string() + "/";
    // The order traced here runs as follows. With no Documents folder the result is home. Once
    // Documents exists it is chosen. user-dirs.dirs naming $HOME/Papers then wins. The environment
    // variable wins only while it names a folder that exists, and otherwise Papers comes back.
    // Every result ends with "/".
    EXPECT_EQ(DocumentsFolder(), homeDir) << "no documents folder";
    std::filesystem::create_directories(home / "Documents");
    EXPECT_EQ(DocumentsFolder(), homeDir + "Documents/");
    std::filesystem::create_directories(home / "Papers");
    zlv::test::writeFile(home / ".config" / "user-dirs.dirs",
                         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(DocumentsFolder(), homeDir + "Papers/");
    std::filesystem::create_directories(home / "Reports");
    {
        const zlv::test::TScopedEnv set("XDG_DOCUMENTS_DIR", (home / "Reports").c_str());
        EXPECT_EQ(DocumentsFolder(), homeDir + "Reports/");
    }
    {
        const zlv::test::TScopedEnv missing("XDG_DOCUMENTS_DIR", (home / "Gone").c_str());
        EXPECT_EQ(DocumentsFolder(), homeDir + "Papers/");
    }

    // The save dialog of a report given no folder opens there.
    std::string dialogDir;
    whenModalOpens([&](QWidget* w) {
        whenModalOpens([&](QWidget* fd) {
            dialogDir = qobject_cast<QFileDialog*>(fd)->directory().absolutePath().toStdString();
            QTest::keyClick(fd, Qt::Key_Escape);
            // Escape closes the file dialog, and the timer then closes the preview once it has
            // control again.
            QTimer::singleShot(50, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
        });
        QTest::mouseClick(child<QPushButton>(w, "cSaveBtn"), Qt::LeftButton);
    });
    PreviewAReport("Standings", "Standings", ".txt", nullptr, "", WriteReport);
    EXPECT_EQ(dialogDir, (home / "Papers").string());
}

TEST_F(PreviewReportTest, ClipboardTakesTheWholeTextAndEmptyReportsStillWork)
{
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TGenericReportDlg*>(w);
        EXPECT_EQ(dlg->FDefaultDir, DocumentsFolder()); // no folder given: the documents folder
        // BitBtn1 copies the whole report text to the clipboard.
        QTest::mouseClick(child<QPushButton>(dlg, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), QString(kReport));
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    PreviewAReport("Report", "Report", "", nullptr, "", WriteReport);

    // A callback that writes nothing: saving writes an empty file.
    TGenericReportDlg dlg;
    // A dialog built on its own has empty text, yet SaveReportTo still succeeds and writes a
    // zero-byte file.
    EXPECT_TRUE(child<QTextEdit>(&dlg, "RichEdit")->toPlainText().isEmpty());
    ASSERT_TRUE(dlg.SaveReportTo(FOut.str() + "/empty.txt"));
    EXPECT_EQ(zlv::test::readFile(FOut.str() + "/empty.txt"), "");
}

TEST_F(PreviewReportTest, WriteFailureIsReportedAndNothingIsCalled)
{
    TGenericReportDlg dlg;
    child<QTextEdit>(&dlg, "RichEdit")->setPlainText(kReport);
    // The target's parent folders do not exist, so the write fails with one error message that
    // begins with the quoted path.
    const std::string target = FOut.str() + "/no/such/folder/r.txt";
    EXPECT_FALSE(dlg.SaveReportTo(target));
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Text.rfind("Cannot create file \"" + target + "\".", 0), 0u);
    EXPECT_EQ(hooks->Messages[0].Flags & MB_ICONMASK, MB_ICONERROR);
}

// The text of a PDF file as pdftotext reads it (empty when poppler-utils are missing).
std::string PdfText(const std::filesystem::path& pdf)
{
    // pdftotext writes beside the PDF with ".txt" appended. Any nonzero exit, including a missing
    // tool, returns an empty string.
    const std::filesystem::path txt = pdf.string() + ".txt";
    const std::string command =
        "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return zlv::test::readFile(txt);
}

TEST_F(PreviewReportTest, WithoutAPrinterPrintOffersAPdfFileAndPrintsTheReportThere)
{
    // Without a printer, Print falls back to choosing a PDF file, which is what these steps drive.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    TGenericReportDlg dlg;
    WriteReport(child<QTextEdit>(&dlg, "RichEdit"));
    dlg.FDefaultName = "Standings";
    dlg.FDefaultDir = FOut.path().string() + "/";
    dlg.show();

    // Print with no printer chosen opens the set-up; cancelled, nothing is printed.
    QString proposed;
    // choosePdfFile with an empty name cancels and reports the proposed file: the default name
    // plus ".pdf" in the default folder.
    whenModalOpens([&](QWidget* w) { choosePdfFile(w, "", &proposed); });
    QTest::mouseClick(child<QPushButton>(&dlg, "PrintBtn"), Qt::LeftButton);
    EXPECT_EQ(proposed.toStdString(), (FOut.path() / "Standings.pdf").string());
    EXPECT_TRUE(hooks->Messages.empty());
    EXPECT_FALSE(std::filesystem::exists(FOut.path() / "Standings.pdf"));

    // Chosen there, the file takes the report.
    const std::filesystem::path first = FOut.path() / "first.pdf";
    whenModalOpens([&](QWidget* w) { choosePdfFile(w, QString::fromStdString(first.string())); });
    QTest::mouseClick(child<QPushButton>(&dlg, "PrintBtn"), Qt::LeftButton);
    EXPECT_TRUE(hooks->Messages.empty());
    ASSERT_TRUE(std::filesystem::exists(first));

    // Print Setup's choice holds for the next Print, which asks nothing.
    const std::filesystem::path second = FOut.path() / "second.pdf";
    whenModalOpens([&](QWidget* w) { choosePdfFile(w, QString::fromStdString(second.string())); });
    // The set-up only stores the choice, so the file appears only after Print.
    QTest::mouseClick(child<QPushButton>(&dlg, "cSetupPrinterBtn"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(second));
    QTest::mouseClick(child<QPushButton>(&dlg, "PrintBtn"), Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(second));
    EXPECT_TRUE(hooks->Messages.empty());
    EXPECT_TRUE(dlg.isVisible()); // the preview stays open

    const std::string text = PdfText(second);
    // The text check needs pdftotext; the file checks above have already passed.
    if (text.empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* team : {"Notre Dame", "Alabama", "Ohio State"})
        EXPECT_NE(text.find(team), std::string::npos) << text;
}

// A PDF file that exists is replaced only when the user says so, and then as every save is:
// a failed write leaves the old file whole. The status bar says where the report went.
TEST_F(PreviewReportTest, PrintingOverAnExistingPdfAsksAndKeepsTheOldFileOnFailure)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    TGenericReportDlg dlg;
    WriteReport(child<QTextEdit>(&dlg, "RichEdit"));
    dlg.FDefaultName = "Standings";
    dlg.show();
    const std::filesystem::path pdf = FOut.path() / "Standings.pdf";
    whenModalOpens([&](QWidget* w) { choosePdfFile(w, QString::fromStdString(pdf.string())); });
    // The PDF file is chosen in the set-up first and written with old content afterwards, so the
    // Print below meets an existing file.
    QTest::mouseClick(child<QPushButton>(&dlg, "cSetupPrinterBtn"), Qt::LeftButton);
    const std::string old = "%PDF-1.4 the report of last week";
    zlv::test::writeFile(pdf, old);
    auto* status = child<QStatusBar>(&dlg, "StatusBar1");

    // No: the old file stays as it was.
    hooks->QueueAnswer(IDNO);
    QTest::mouseClick(child<QPushButton>(&dlg, "PrintBtn"), Qt::LeftButton);
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(hooks->Messages[0].Text, "Standings.pdf already exists. Replace it?");
    EXPECT_EQ(hooks->Messages[0].Caption, "Overwrite Standings.pdf?");
    EXPECT_EQ(zlv::test::readFile(pdf), old);
    EXPECT_TRUE(status->currentMessage().isEmpty());

    // Yes on a full disk: the write fails, the old file is whole and the user is told why.
    {
        // Writes under FOut fail for lack of space until this scope ends. Messages go from 1 to 3:
        // the overwrite question again, then a Print error naming the file and the reason.
        zlv::test::TScopedDiskFault full(zlv::test::TDiskFault::NoSpace, FOut.path());
        hooks->QueueAnswer(IDYES);
        QTest::mouseClick(child<QPushButton>(&dlg, "PrintBtn"), Qt::LeftButton);
        ASSERT_EQ(hooks->Messages.size(), 3u);
        EXPECT_EQ(hooks->Messages[2].Caption, "Print error");
        EXPECT_NE(hooks->Messages[2].Text.find(pdf.string()), std::string::npos);
        EXPECT_NE(hooks->Messages[2].Text.find(full.Reason()), std::string::npos);
    }
    EXPECT_EQ(zlv::test::readFile(pdf), old);
    // Only the PDF remains, so the failed write left no temporary file beside it.
    EXPECT_EQ(zlv::test::folderSnapshot(FOut.path()).size(), 1u) << "no temporary file is left";
    EXPECT_TRUE(status->currentMessage().isEmpty());

    // Yes: the report replaces it, and the status bar names the file.
    hooks->QueueAnswer(IDYES);
    QTest::mouseClick(child<QPushButton>(&dlg, "PrintBtn"), Qt::LeftButton);
    ASSERT_EQ(hooks->Messages.size(), 4u);
    // The question repeats the first one word for word.
    EXPECT_EQ(hooks->Messages[3].Text, hooks->Messages[0].Text);
    const std::string printed = zlv::test::readFile(pdf);
    EXPECT_EQ(printed.rfind("%PDF-", 0), 0u);
    EXPECT_NE(printed, old);
    EXPECT_EQ(status->currentMessage().toStdString(), "Printed to \"" + pdf.string() + "\"");
    zlv::test::saveScreenshot(&dlg, "ReportPreviewPrinted");

    // Chosen again in the set-up, which asks itself before it takes a file that exists: the
    // print that follows asks no second time.
    QString setupAsked;
    whenModalOpens([&](QWidget* w) {
        // The set-up's own chooser asks before taking an existing file, and this nested handler
        // answers Yes. Print then asks nothing, so the count stays 4 while the rewritten old
        // content is replaced.
        whenModalOpens([&](QWidget* box) {
            if (auto* mb = qobject_cast<QMessageBox*>(box)) {
                setupAsked = mb->text();
                QTest::mouseClick(mb->button(QMessageBox::Yes), Qt::LeftButton);
            }
        });
        choosePdfFile(w, QString::fromStdString(pdf.string()));
    });
    QTest::mouseClick(child<QPushButton>(&dlg, "cSetupPrinterBtn"), Qt::LeftButton);
    EXPECT_TRUE(setupAsked.contains("already exists")) << setupAsked.toStdString();
    zlv::test::writeFile(pdf, old);
    QTest::mouseClick(child<QPushButton>(&dlg, "PrintBtn"), Qt::LeftButton);
    EXPECT_EQ(hooks->Messages.size(), 4u);
    EXPECT_NE(zlv::test::readFile(pdf), old);
    const std::string text = PdfText(pdf);
    if (!text.empty()) {
        EXPECT_NE(text.find("Notre Dame"), std::string::npos) << text;
    }
}

TEST_F(PreviewReportTest, BoundsAreRestoredAndWrittenBack)
{
    {
        TGenericReportDlg dlg;
        // With no settings the dialog opens at 100,100 sized 485×465. Its destruction at the end
        // of this scope writes the moved bounds to the GenericReportDlg section.
        EXPECT_EQ(QRect(dlg.pos(), dlg.size()), QRect(100, 100, 485, 465)); // the defaults
        dlg.move(120, 140);
        dlg.resize(600, 500);
    }
    auto ini = GetAppIniFile();
    EXPECT_EQ(ini->ReadInteger("GenericReportDlg", "Left", 0), 120);
    EXPECT_EQ(ini->ReadInteger("GenericReportDlg", "Top", 0), 140);
    EXPECT_EQ(ini->ReadInteger("GenericReportDlg", "Width", 0), 600);
    EXPECT_EQ(ini->ReadInteger("GenericReportDlg", "Height", 0), 500);
    {
        TGenericReportDlg dlg;
        EXPECT_EQ(QRect(dlg.pos(), dlg.size()), QRect(120, 140, 600, 500));
        dlg.show();
        QTest::qWait(20);
        // Maximised when destroyed, the dialog still saves its normal bounds of 600 wide at left
        // 120.
        dlg.showMaximized();
        QTest::qWait(50);
    }
    // Closed maximised: the normal bounds are kept.
    EXPECT_EQ(ini->ReadInteger("GenericReportDlg", "Width", 0), 600);
    EXPECT_EQ(ini->ReadInteger("GenericReportDlg", "Left", 0), 120);
}

// The window's section in the settings file after it was opened and closed: what it reads is
// written back as before; a size below the least is read as the least, a value that does not parse
// as its default.
TEST_F(PreviewReportTest, TheSettingsSectionIsWrittenBackAsRead)
{
    // settingsTextAfter starts from Before, builds and destroys a dialog, and returns the file
    // text. An empty file gets the section with defaults. An existing section keeps its key order
    // and unknown keys, and other sections stay. Unparsable values fall back to defaults, and
    // Width 10 is raised to the least width, 375.
    const struct
    {
        const char* Before;
        const char* After;
    } cases[] = {
        {"", "[GenericReportDlg]\n"
             "Top=100\n"
             "Left=100\n"
             "Width=485\n"
             "Height=465\n"},
        {"[Other]\nKey=1\n\n[GenericReportDlg]\nOwn=x\nLeft=40\nTop=30\nWidth=600\nHeight=500\n",
         "[Other]\n"
         "Key=1\n"
         "\n"
         "[GenericReportDlg]\n"
         "Own=x\n"
         "Left=40\n"
         "Top=30\n"
         "Width=600\n"
         "Height=500\n"},
        {"[GenericReportDlg]\nLeft=abc\nTop=\nWidth=10\nHeight=junk\n", "[GenericReportDlg]\n"
                                                                        "Left=100\n"
                                                                        "Top=100\n"
                                                                        "Width=375\n"
                                                                        "Height=465\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            zlv::test::settingsTextAfter(hooks.folder(), c.Before, [] { TGenericReportDlg dlg; }),
            c.After)
            << c.Before;
}

} // namespace
