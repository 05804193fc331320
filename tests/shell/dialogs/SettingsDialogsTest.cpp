/*
 * Exercises the dialogs that save and delete named settings files, all kept in one folder under
 * one extension, and the helper that reduces typed text to a bare settings name. The fixture makes
 * a ColDefs/Conf folder inside the recording hooks' folder, and Touch creates files in it, so each
 * test starts from a known set of names. The dialog controls are reached by object name through
 * small finder functions. Modal runs are driven by test::whenModalOpens callbacks, which must be
 * registered before the blocking call. A refused save is checked through the last message the
 * hooks recorded and through the folder staying empty.
 */
#include "shell/dialogs/SettingsDialogs.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using namespace zlv;
namespace fs = std::filesystem;

namespace {

// Dir ends in a slash, so a file name can be appended to it directly.
class SettingsDialogsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Qt application must exist before any dialog widget is constructed.
        test::qtApp();
        Dir = Hooks.folderStr() + "/ColDefs/Conf/";
        // create_directories makes the whole nested path in one call and does nothing if it
        // already exists.
        fs::create_directories(Dir);
    }
    // Writes a minimal settings file that holds only the [ColDefs] header; the tests below depend
    // only on its name.
    void Touch(const std::string& name) { test::writeFile(Dir + name, "[ColDefs]\n"); }
    test::TScopedRecordingHooks Hooks;
    std::string Dir;
};

// The save dialog's list of existing names, found by its object name, so renaming the widget
// breaks this lookup.
QListWidget* saveNameList(const QDialog& dlg)
{
    return test::child<QListWidget>(&dlg, "NameList");
}
QLineEdit* saveNameEdit(const QDialog& dlg)
{
    return test::child<QLineEdit>(&dlg, "NameEdit");
}
QListWidget* deleteNameList(const QDialog& dlg)
{
    // The delete dialog's list is looked up under a different object name from the save dialog's.
    return test::child<QListWidget>(&dlg, "ListBox1");
}

// One typed text and the bare name SettingsNameFromTyped should reduce it to.
struct TTypedCase
{
    const char* Typed;
    const char* Name;
};

} // namespace

class TypedNames : public ::testing::TestWithParam<TTypedCase>
{
};

TEST_P(TypedNames, ReduceToABareNameKeepingDots)
{
    EXPECT_EQ(SettingsNameFromTyped(GetParam().Typed, ".cds"), GetParam().Name);
}

// A trailing .cds is stripped in either letter case while other dots and other extensions stay;
// spaces around the text are trimmed; a path keeps only its last part, so ../../etc/x gives x;
// ".cds" alone is kept because nothing comes before it; and ".." reduces to empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNames,
    ::testing::Values(TTypedCase{"Week 5", "Week 5"}, TTypedCase{"Week 5.2", "Week 5.2"},
                      TTypedCase{"Week 5.cds", "Week 5"}, TTypedCase{"Week 5.CDS", "Week 5"},
                      TTypedCase{"Week 5.rcc", "Week 5.rcc"}, TTypedCase{"  a.b.c  ", "a.b.c"},
                      TTypedCase{"../../etc/x", "x"}, TTypedCase{"", ""},
                      TTypedCase{".cds", ".cds"}, TTypedCase{"..", ""}));

TEST_F(SettingsDialogsFixture, SaveListsNamesAndSelectsTheCurrentOne)
{
    Touch("Week 1.cds");
    Touch("Week 5.2.cds");
    Touch("other.rcc");
    TSaveSettingsDialog dlg("Save Column Configuration", "Save column configuration:", Dir, ".cds",
                            "Week 5.2");
    // other.rcc does not end in .cds, so only the two .cds files are listed.
    ASSERT_EQ(saveNameList(dlg)->count(), 2);
    // Rows show names without the extension, and the current name prefills the edit field.
    EXPECT_EQ(saveNameList(dlg)->item(1)->text(), "Week 5.2");
    EXPECT_EQ(saveNameEdit(dlg)->text(), "Week 5.2");
    EXPECT_EQ(dlg.windowTitle(), "Save Column Configuration");
    dlg.show();
    test::saveScreenshot(&dlg, "save_settings_dialog");
    // When no file matches the current name, the edit field starts empty instead of being
    // prefilled.
    TSaveSettingsDialog none("c", "l", Dir, ".cds", "missing");
    EXPECT_EQ(saveNameEdit(none)->text(), "");
}

TEST_F(SettingsDialogsFixture, SaveAcceptsNamesWithDotsOrExtensionAndRefusesEmptyNamesAndPaths)
{
    struct TCase
    {
        // The text put into the name field before TryAccept.
        const char* Typed;
        bool Accepted;
        // The name expected from SettingsName afterwards, even when the save is refused: for a
        // path it is the last part.
        const char* Name;
    } cases[] = {{"Week 5.2", true, "Week 5.2"},
                 {"Week 5.cds", true, "Week 5"},
                 {"", false, ""},
                 {"   ", false, ""},
                 // A folder separator is refused with the bad-name message, not cut away.
                 {"sub/../New", false, "New"},
                 {"Week\\5", false, "5"},
                 {"Week/5", false, "5"}};
    for (const auto& c : cases) {
        // Clearing the records for each case means LastMessageText can only come from this case's
        // refusal.
        Hooks->ClearRecords();
        // Each case gets a new dialog with no current name, so the edit field starts empty.
        TSaveSettingsDialog dlg("c", "l", Dir, ".cds", "");
        saveNameEdit(dlg)->setText(c.Typed);
        EXPECT_EQ(dlg.TryAccept(), c.Accepted) << c.Typed;
        EXPECT_EQ(dlg.SettingsName(), c.Name);
        if (c.Accepted) {
            EXPECT_EQ(dlg.SettingsFile(), Dir + c.Name + ".cds");
            // TryAccept must not leave a file behind for an accepted name; the folder has to stay
            // as it was.
            EXPECT_FALSE(fs::exists(dlg.SettingsFile())) << "the test file is removed again";
        } else {
            // rfind with position 0 returning 0 is a starts-with check on the message text.
            EXPECT_EQ(Hooks->LastMessageText().rfind("Cannot create a file named", 0), 0u);
            // A refused name must not create anything in the folder.
            EXPECT_TRUE(fs::is_empty(Dir)) << c.Typed;
        }
    }
}

TEST_F(SettingsDialogsFixture, SaveSettingsAsThroughTheModalDialog)
{
    // Starts with a value that accepting must replace.
    std::string newName = "x";
    // When the modal dialog opens, this types a name that ends in the extension and presses
    // Return, which accepts.
    test::whenModalOpens([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        edit->setText("Week 5.cds");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(SaveSettingsAs("c", "l", Dir, ".cds", "", newName));
    // The extension is stripped, just as in the typed-name cases.
    EXPECT_EQ(newName, "Week 5");
    // Escape rejects the dialog, so SaveSettingsAs returns false.
    test::whenModalOpens([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_FALSE(SaveSettingsAs("c", "l", Dir, ".cds", "", newName));
}

TEST_F(SettingsDialogsFixture, DeleteRemovesSelectedFilesAndKeepsThePosition)
{
    Touch("a.cds");
    Touch("b.cds");
    Touch("c.cds");
    // "b" is the current name, so its row is the current item when the dialog opens.
    TDeleteSettingsDialog dlg("Remove Column Configuration(s)", Dir, ".cds", "b");
    ASSERT_EQ(deleteNameList(dlg)->count(), 3);
    EXPECT_EQ(deleteNameList(dlg)->currentItem()->text(), "b");
    dlg.show();
    test::saveScreenshot(&dlg, "delete_settings_dialog");
    // DeleteSelected removes the file of the selected row and takes the row out of the list.
    dlg.DeleteSelected();
    EXPECT_FALSE(fs::exists(Dir + "b.cds"));
    ASSERT_EQ(deleteNameList(dlg)->count(), 2);
    // After the middle row is removed, the row that moved into its place, c, becomes current, so
    // the position is kept.
    EXPECT_EQ(deleteNameList(dlg)->currentItem()->text(), "c");
    dlg.DeleteSelected();
    EXPECT_EQ(deleteNameList(dlg)->count(), 1);
    // DidDeleteOne is true once any file has been removed through the dialog.
    EXPECT_TRUE(dlg.DidDeleteOne());
    EXPECT_TRUE(fs::exists(Dir + "a.cds"));
}

TEST_F(SettingsDialogsFixture, DeleteFindsAFileWhoseExtensionDiffersInCase)
{
    // The extension on disk is upper case while .cds is asked for; the file is still listed and
    // deleted under its real name.
    Touch("Upper.CDS");
    TDeleteSettingsDialog dlg("Remove Column Configuration(s)", Dir, ".cds", "Upper");
    ASSERT_EQ(deleteNameList(dlg)->count(), 1);
    dlg.DeleteSelected();
    EXPECT_TRUE(dlg.DidDeleteOne());
    EXPECT_FALSE(fs::exists(Dir + "Upper.CDS"));
    EXPECT_EQ(deleteNameList(dlg)->count(), 0);
}

TEST_F(SettingsDialogsFixture, DeleteWithNothingDeletedReturnsFalse)
{
    test::whenModalOpens([](QWidget* w) {
        // The dialog is closed without any deletion, so DeleteSettings must report false.
        w->findChildren<QPushButton*>().last()->click(); // Done
    });
    EXPECT_FALSE(DeleteSettings("c", Dir, ".cds", ""));
    // A folder that does not exist gives an empty list, and DeleteSelected on it removes nothing.
    TDeleteSettingsDialog empty("c", Hooks.folderStr() + "/none", ".cds", "");
    EXPECT_EQ(deleteNameList(empty)->count(), 0);
    empty.DeleteSelected();
    EXPECT_FALSE(empty.DidDeleteOne());
}
