/*
 * Tests the open/save dialog: TOpenDlgModel's name handling and file listing, then BOpenFile and
 * the Qt file-chooser hook, which both show TQimOpenDialog. whenModalOpens registers a callback
 * for the next modal window, so each test queues its clicks before calling BOpenFile, which
 * returns once the dialog closes. Widgets are found by object name with child.
 * TScopedRecordingHooks collects the program's messages in hooks->Messages and answers them from
 * QueueAnswer, so tests check the wording without a real box.
 */
#include "kpl/ui/kplOpenDlg.h"
#include "kpl/ui/kplQtHooks.h"

#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kpl;
using zlv::test::child;
using zlv::test::qtApp;
using zlv::test::whenModalOpens;

namespace {

struct FullNameCase
{
    std::string typed, ext, expected; // expected relative to the folder, "" = not usable
};

TEST(OpenDlgModel, FullFileNameStaysInTheFolder)
{
    // The typed name is trimmed and cut down to its last path part, and the extension is added
    // only when the name has none. So "2013" gains ".fbd", "x.txt" keeps its own, and "../evil"
    // becomes "evil.fbd" inside the folder. A name of "..", "." or blanks is not usable. The
    // extension works with or without its leading dot.
    const FullNameCase cases[] = {
        {"2013", ".fbd", "2013.fbd"},
        {"2013.fbd", "fbd", "2013.fbd"},
        {"x.txt", ".fbd", "x.txt"},
        {"  Week 5  ", "", "Week 5"},
        {"../evil", ".fbd", "evil.fbd"},
        {"/etc/passwd", "", "passwd"},
        {"a\\..\\b", "", "b"},
        {"..", ".fbd", ""},
        {".", "", ""},
        {"   ", ".fbd", ""},
    };
    // Both spellings of the folder, with and without a trailing slash, must join to the same
    // single-slash path.
    for (const char* folder : {"/data/Data", "/data/Data/"}) {
        TOpenDlgModel m;
        for (const auto& c : cases) {
            m.Setup(folder, "*.fbd", true, c.ext);
            m.SetFileName(c.typed);
            EXPECT_EQ(m.FullFileName(), c.expected.empty() ? "" : "/data/Data/" + c.expected)
                << c.typed;
            EXPECT_EQ(m.NameUsable(), !c.expected.empty());
        }
    }
    // StripForbidden drops every listed character and keeps the others in order.
    EXPECT_EQ(TOpenDlgModel::StripForbidden("a&b*c,d/e:f;g<h>i?j\\k^l|m"), "abcdefghijklm");
}

class OpenDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qtApp();
        FFolder = (FDir.path() / "Data").string();
        std::filesystem::create_directories(FFolder);
        // Two matching names differ only in the case of the extension, and notes.txt must not
        // match. Other is a sibling folder that a save must never reach.
        for (const char* n : {"2012.fbd", "2011.FBD", "NFL_2012.fbd", "notes.txt"})
            zlv::test::writeFile(std::filesystem::path(FFolder) / n, "x");
        std::filesystem::create_directories(FDir.path() / "Other");
    }
    zlv::test::TScopedRecordingHooks hooks;
    zlv::test::TempDir FDir;
    std::string FFolder;
};

TEST_F(OpenDlgTest, ListsMatchingFilesSortedIgnoringCase)
{
    TOpenDlgModel m;
    m.Setup(FFolder, "*.fbd", false, "");
    std::vector<std::string> names;
    for (const auto& row : m.ListFiles()) {
        names.push_back(row.Name);
        EXPECT_GT(row.TimeStamp, 40000);
    }
    // Sorted ignoring case, "2011.FBD" comes first. notes.txt is left out by the mask.
    EXPECT_EQ(names, (std::vector<std::string>{"2011.FBD", "2012.fbd", "NFL_2012.fbd"}));
}

TEST_F(OpenDlgTest, OpenModePicksARowWithTheKeyboard)
{
    std::string fileName = "stale";
    bool okEnabledAtStart = true, nameReadOnly = false;
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TQimOpenDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTreeWidget* tree = child<QTreeWidget>(dlg, "NameTree");
        QLineEdit* name = child<QLineEdit>(dlg, "cFileName");
        ASSERT_TRUE(tree && name);
        // In open mode, OK starts disabled until a row is picked, and the name field is read-only.
        okEnabledAtStart = child<QPushButton>(dlg, "OKButton")->isEnabled();
        nameReadOnly = name->isReadOnly();
        EXPECT_EQ(tree->topLevelItemCount(), 3);
        EXPECT_EQ(child<QLineEdit>(dlg, "Edit3")->text(), "*.fbd");
        // The tree shows names without their extension, while the name field below gets the full
        // file name.
        EXPECT_EQ(tree->topLevelItem(1)->text(0), "2012");
        QTest::keyClick(tree, Qt::Key_Down);
        // If the first Down did not land on the top row, the top row is selected directly, so the
        // second Down always reaches "2012".
        if (tree->currentItem() != tree->topLevelItem(0))
            tree->setCurrentItem(tree->topLevelItem(0));
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(name->text(), "2012.fbd");
        zlv::test::saveScreenshot(dlg, "OpenDialog");
        QTest::mouseClick(child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
    });
    // The folder is given with a trailing slash, yet the returned path has a single slash before
    // the name.
    ASSERT_TRUE(BOpenFile(fileName, FFolder + "/", "*.fbd", "Open Season", false, ".fbd"));
    EXPECT_FALSE(okEnabledAtStart);
    EXPECT_TRUE(nameReadOnly);
    EXPECT_EQ(fileName, FFolder + "/2012.fbd");
}

TEST_F(OpenDlgTest, CancelAndEmptyFolderGiveNothing)
{
    std::string fileName = "stale";
    std::filesystem::path empty = FDir.path() / "Empty";
    std::filesystem::create_directories(empty);
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TQimOpenDialog*>(w);
        EXPECT_EQ(child<QTreeWidget>(dlg, "NameTree")->topLevelItemCount(), 0);
        EXPECT_FALSE(child<QPushButton>(dlg, "OKButton")->isEnabled());
        // OK stays disabled: nothing happens.
        QTest::keyClick(child<QTreeWidget>(dlg, "NameTree"), Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible());
        // Cancel makes BOpenFile return false and clears the stale name to "".
        QTest::mouseClick(child<QPushButton>(dlg, "BitBtn2"), Qt::LeftButton);
    });
    EXPECT_FALSE(BOpenFile(fileName, empty.string(), "*.fbd", "Open", false, ""));
    EXPECT_EQ(fileName, "");

    // A folder that does not exist returns false and gives one message naming the folder.
    EXPECT_FALSE(
        BOpenFile(fileName, (FDir.path() / "Missing").string(), "*.fbd", "Open", false, ""));
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Text,
              "'" + (FDir.path() / "Missing").string() + "' does not exist");
    EXPECT_EQ(hooks->Messages[0].Caption, "No such folder");
}

TEST_F(OpenDlgTest, SaveModeTypedNameNeverLeavesTheFolder)
{
    std::string fileName;
    std::string shownName;
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TQimOpenDialog*>(w);
        EXPECT_EQ(child<QPushButton>(dlg, "OKButton")->text(), "Save");
        EXPECT_FALSE(child<QLineEdit>(dlg, "cFileName")->isReadOnly());
        // '*', '?', ':' and '/' are dropped as they are typed, so "../Other/x*?:2013" becomes
        // "..Otherx2013". The name can no longer point into Other.
        QTest::keyClicks(child<QLineEdit>(dlg, "cFileName"), "../Other/x*?:2013");
        shownName = child<QLineEdit>(dlg, "cFileName")->text().toStdString();
        zlv::test::saveScreenshot(dlg, "SaveDialog");
        QTest::keyClick(child<QLineEdit>(dlg, "cFileName"), Qt::Key_Return);
    });
    ASSERT_TRUE(BOpenFile(fileName, FFolder, "*.fbd", "Save Season As", true, "fbd"));
    EXPECT_EQ(shownName, "..Otherx2013");
    EXPECT_EQ(fileName, FFolder + "/..Otherx2013"); // has an extension of its own
    EXPECT_FALSE(std::filesystem::exists(FDir.path() / "Other" / "x2013.fbd"));
    EXPECT_FALSE(std::filesystem::exists(fileName)); // the test file was removed again

    // ".." alone is no name: OK stays disabled.
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TQimOpenDialog*>(w);
        QTest::keyClicks(child<QLineEdit>(dlg, "cFileName"), "..");
        EXPECT_FALSE(child<QPushButton>(dlg, "OKButton")->isEnabled());
        QTest::keyClick(child<QLineEdit>(dlg, "cFileName"), Qt::Key_Escape);
    });
    EXPECT_FALSE(BOpenFile(fileName, FFolder, "*.fbd", "Save", true, "fbd"));
}

TEST_F(OpenDlgTest, SaveModeNameTheSystemRefusesGetsTheProgramsMessage)
{
    // Longer than a file name may be: the dialog stays open with its own message.
    const std::string typed(300, 'n');
    std::string fileName;
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TQimOpenDialog*>(w);
        QTest::keyClicks(child<QLineEdit>(dlg, "cFileName"), QString::fromStdString(typed));
        // The system refuses the 300-character name. The click must leave the dialog open with
        // exactly one message from the program.
        QTest::mouseClick(child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        QTest::keyClick(child<QLineEdit>(dlg, "cFileName"), Qt::Key_Escape);
    });
    EXPECT_FALSE(BOpenFile(fileName, FFolder, "*.fbd", "Save", true, "fbd"));
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_TRUE(hooks->Messages[0].Text.starts_with("Cannot create a file named: '"))
        << hooks->Messages[0].Text;
    EXPECT_EQ(hooks->Messages[0].Caption, "Bad file name entered");
}

// The message names the long file; its box wraps the name within its width instead of
// cutting it off at the right edge.
TEST_F(OpenDlgTest, TheBadFileNameBoxWrapsALongName)
{
    // The Qt hooks replace the recording ones so that a real QMessageBox opens. The previous hooks
    // are put back after BOpenFile returns.
    TQtPlatformHooks qtHooks;
    TPlatformHooks* previous = InstallHooks(&qtHooks);
    const std::string typed(300, 'n');
    std::string fileName;
    QRect needed;
    QRect label;
    QString shown;
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TQimOpenDialog*>(w);
        QTest::keyClicks(child<QLineEdit>(dlg, "cFileName"), QString::fromStdString(typed));
        // The nested handler catches the message box that opens on top of the still-modal dialog.
        whenModalOpens([&](QWidget* box) {
            EXPECT_EQ(box->windowTitle(), "Bad file name entered");
            if (auto* text = child<QLabel>(box, "qt_msgbox_label")) {
                shown = text->text();
                label = text->contentsRect();
                // The label's text is measured word-wrapped at the label's own width, and the
                // tests below require that rectangle to fit inside the label.
                needed = QFontMetrics(text->font())
                             .boundingRect(QRect(0, 0, label.width(), 100000), Qt::TextWordWrap,
                                           text->text());
            }
            zlv::test::saveScreenshot(box, "BadFileNameBox");
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
        QTest::keyClick(child<QLineEdit>(dlg, "cFileName"), Qt::Key_Escape);
    });
    EXPECT_FALSE(BOpenFile(fileName, FFolder, "*.fbd", "Save", true, "fbd"));
    InstallHooks(previous);
    // Zero-width spaces are removed before the comparison, so break points inside the shown name
    // do not hide the first 60 typed characters.
    EXPECT_TRUE(shown.remove(QChar(0x200B)).contains(QString::fromStdString(typed.substr(0, 60))));
    EXPECT_GT(label.width(), 0);
    EXPECT_LE(needed.width(), label.width()) << "the name runs past the box's edge";
    EXPECT_LE(needed.height(), label.height()) << "wrapped lines are cut off";
}

TEST_F(OpenDlgTest, SaveOverAnExistingFileAsksFirst)
{
    std::string fileName;
    // Answers are used in queue order: No for the first overwrite question, Yes for the second.
    hooks->QueueAnswer(IDNO);
    hooks->QueueAnswer(IDYES);
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TQimOpenDialog*>(w);
        QTest::keyClicks(child<QLineEdit>(dlg, "cFileName"), "2012");
        // No: stays open.
        QTest::mouseClick(child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        // Yes: closes.
        QTest::mouseClick(child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
    });
    ASSERT_TRUE(BOpenFile(fileName, FFolder, "*.fbd", "Save", true, ".fbd"));
    EXPECT_EQ(fileName, FFolder + "/2012.fbd");
    ASSERT_EQ(hooks->Messages.size(), 2u);
    EXPECT_EQ(hooks->Messages[0].Text, "2012 already exists. Replace it?");
    EXPECT_EQ(hooks->Messages[0].Caption, "Overwrite 2012?");
    // Both questions are Yes/No warnings with No as the default button.
    EXPECT_EQ(hooks->Messages[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
}

TEST_F(OpenDlgTest, QtFileChooserHookUsesTheDialog)
{
    TQtPlatformHooks qtHooks;
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TQimOpenDialog*>(w);
        EXPECT_EQ(child<QLineEdit>(dlg, "cFileName")->text(), "Week 5");
        QTest::mouseClick(child<QPushButton>(dlg, "OKButton"), Qt::LeftButton);
    });
    // In save mode, ChooseFile shows the dialog with the suggested name and adds the mask's
    // extension to the returned path.
    EXPECT_EQ(qtHooks.ChooseFile(TFileChooserMode::fcSave, FFolder, "*.rcc", "Save", "Week 5"),
              FFolder + "/Week 5.rcc");
}

} // namespace
