/*
 * Exercises the visible-columns dialog, which moves column definitions between an Available list
 * and a Using list with buttons, double-clicks and drag and drop, loads saved layouts from a combo
 * box, and commits the choice only on OK. Before every test the fixture installs recording hooks,
 * swaps in fresh preferences, fills a column list with the game-listing definitions and opens the
 * dialog, and TearDown removes these again in reverse order. Controls are found by object name,
 * and small helpers turn list rows and the definitions marked used into plain strings for
 * comparison. Drag and drop is simulated by sending enter, move and drop events that carry the
 * lists' own drag data, and the modal entry point is driven through whenModalOpens callbacks.
 */
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "season/Preferences.h"
#include "shell/views/ColDef.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace zlv;

namespace {

// The dialog's controls, found by their object names as a user finds them.
struct TVisibleColumnsControls
{
    // Holds pointers into the dialog, so they are valid only while that dialog lives.
    explicit TVisibleColumnsControls(const QWidget& d)
        : cAvailable(test::child<TColumnListBox>(&d, "cAvailable")),
          cSelected(test::child<TColumnListBox>(&d, "cSelected")),
          IncludeBtn(test::child<QToolButton>(&d, "IncludeBtn")),
          IncAllBtn(test::child<QToolButton>(&d, "IncAllBtn")),
          ExcludeBtn(test::child<QToolButton>(&d, "ExcludeBtn")),
          ExAllBtn(test::child<QToolButton>(&d, "ExAllBtn")),
          cReset(test::child<QPushButton>(&d, "cReset")),
          cSavedSettingsList(test::child<QComboBox>(&d, "cSavedSettingsList")),
          OkBtn(test::child<QPushButton>(&d, "OkBtn")),
          CancelBtn(test::child<QPushButton>(&d, "CancelBtn"))
    {
    }
    TColumnListBox* cAvailable;
    TColumnListBox* cSelected;
    QToolButton* IncludeBtn;
    QToolButton* IncAllBtn;
    QToolButton* ExcludeBtn;
    QToolButton* ExAllBtn;
    QPushButton* cReset;
    QComboBox* cSavedSettingsList;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};

// Row texts from top to bottom.
std::vector<std::string> Texts(const QListWidget* list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text().toStdString());
    return out;
}

// Descriptions of the columns the definition list marks as used, in their used order.
std::vector<std::string> UsedDescs(const TColDefList& defs)
{
    std::vector<std::string> out;
    for (const TColDef* d : defs.UsedItems())
        out.push_back(d->Desc());
    return out;
}

// Row of the first item with this text, or -1 when there is none.
int RowOf(const QListWidget* list, const std::string& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().toStdString() == text)
            return i;
    return -1;
}

class VisibleColumnsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Hooks go in first so that messages raised while the dialog is built are recorded;
        // TearDown removes them last.
        kpl::InstallHooks(&hooks);
        freshPrefs.emplace(Prefs);
        DefineColumnsForGameListing(defs);
        // The dialog works on defs, which the tests read afterwards to see what was committed.
        dlg = std::make_unique<TVisibleGridColDialog>(defs);
        ui = std::make_unique<TVisibleColumnsControls>(*dlg);
        dlg->show();
        // Waiting until the dialog is exposed makes later clicks and drops hit a laid-out view.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void TearDown() override
    {
        // The dialog is destroyed before the preferences replacement and the hooks it may use.
        dlg.reset();
        freshPrefs.reset();
        kpl::InstallHooks(nullptr);
    }
    // Sends a drag of `from`'s item onto the list `to` at its item `toRow` (-1: below the
    // last); true when the drop was accepted.
    bool Drop(TColumnList from, int fromRow, TColumnListBox* to, int toRow)
    {
        // Row -1 aims near the bottom edge of the viewport, below the last row as long as the list
        // does not fill the view.
        QPoint pos = toRow >= 0 ? to->visualItemRect(to->item(toRow)).center()
                                : QPoint(10, to->viewport()->height() - 5);
        // The payload comes from DragData for the source list and row, so the drop sees what a
        // drag from that row carries.
        std::unique_ptr<QMimeData> data(TColumnListBox::DragData(from, fromRow));
        QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &enter);
        QDragMoveEvent move(pos, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &move);
        // When the move is refused no drop is sent, because Qt would not drop there either.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(pos), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &drop);
        return drop.isAccepted();
    }

    // Members are built in declaration order, so the Qt application exists before any widget; the
    // comma expression only gives the call a bool to initialise.
    bool app = (test::qtApp(), true);
    test::TempDir home;
    // home is declared before hooks, which takes its path.
    test::TRecordingHooks hooks{home.str()};
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> freshPrefs;
    TColDefList defs;
    std::unique_ptr<TVisibleGridColDialog> dlg;
    std::unique_ptr<TVisibleColumnsControls> ui;
};

// The Using list after opening and after Reset, in this order.
const std::vector<std::string> GameDefaults = {
    "Date",  "Polls",  "Team graphic", "Winner graphic (pointing right)",
    "Teams", "Scores", "W-L records"};

TEST_F(VisibleColumnsDialogTest, ListsButtonsAndReset)
{
    EXPECT_EQ(dlg->windowTitle(), "Visible Grid Columns");
    EXPECT_EQ(Texts(ui->cSelected), GameDefaults);
    // Include stays disabled until an Available row is selected.
    EXPECT_FALSE(ui->IncludeBtn->isEnabled());
    QTest::mouseClick(ui->cAvailable->viewport(), Qt::LeftButton, {},
                      ui->cAvailable->visualItemRect(ui->cAvailable->item(0)).center());
    EXPECT_TRUE(ui->IncludeBtn->isEnabled());
    QTest::mouseClick(ui->IncludeBtn, Qt::LeftButton);
    // Including one column makes 8 from the 7 defaults.
    EXPECT_EQ(ui->cSelected->count(), 8);
    // Exclude-all keeps the mandatory columns, so only the two graphic columns and the included
    // one leave Using.
    QTest::mouseClick(ui->ExAllBtn, Qt::LeftButton);
    EXPECT_EQ(Texts(ui->cSelected),
              (std::vector<std::string>{"Date", "Polls", "Teams", "Scores", "W-L records"}));
    // A double-click on a mandatory column leaves it in "Using".
    const QRect date = ui->cSelected->visualItemRect(ui->cSelected->item(0));
    QTest::mouseDClick(ui->cSelected->viewport(), Qt::LeftButton, {}, date.center());
    EXPECT_EQ(RowOf(ui->cSelected, "Date"), 0);
    // Reset brings Using back to the defaults.
    QTest::mouseClick(ui->cReset, Qt::LeftButton);
    EXPECT_EQ(Texts(ui->cSelected), GameDefaults);
    test::saveScreenshot(dlg.get(), "visible_columns_game_listing");
}

TEST_F(VisibleColumnsDialogTest, AMandatoryColumnCannotBeDraggedOut)
{
    // The Available list refuses the mandatory Date row, so the drop fails and Date stays at row
    // 0.
    EXPECT_FALSE(Drop(TColumnList::clUsing, RowOf(ui->cSelected, "Date"), ui->cAvailable, 0));
    EXPECT_EQ(RowOf(ui->cSelected, "Date"), 0);
    // Reordering within "Using" is allowed, and an optional column can go.
    EXPECT_TRUE(Drop(TColumnList::clUsing, 0, ui->cSelected, -1));
    EXPECT_EQ(RowOf(ui->cSelected, "Date"), ui->cSelected->count() - 1);
    EXPECT_TRUE(
        Drop(TColumnList::clUsing, RowOf(ui->cSelected, "Team graphic"), ui->cAvailable, -1));
    EXPECT_NE(RowOf(ui->cAvailable, "Team graphic"), -1);
    // An Available row dropped on Using row 1 is inserted at that row.
    EXPECT_TRUE(Drop(TColumnList::clAvailable, RowOf(ui->cAvailable, "Time"), ui->cSelected, 1));
    EXPECT_EQ(RowOf(ui->cSelected, "Time"), 1);
}

TEST_F(VisibleColumnsDialogTest, CancelAfterLoadingALayoutKeepsTheColumns)
{
    // The used columns before any layout is loaded.
    const std::vector<std::string> atOpening = UsedDescs(defs);
    {
        // A scratch model saves a layout that includes every column, and calls Restore before the
        // dialog loads anything.
        TVisibleColumnsModel scratch(defs);
        scratch.IncludeAll();
        ASSERT_TRUE(scratch.SaveLayout(scratch.LayoutFileName("Everything")));
        scratch.Restore();
    }
    // Refilling the combo box lists the saved layout, with no entry selected.
    dlg->FillSavedSettingsList("");
    ASSERT_EQ(ui->cSavedSettingsList->count(), 1);
    EXPECT_EQ(ui->cSavedSettingsList->currentIndex(), -1);
    // Emitting activated acts like a user picking the entry; loading it puts every column in
    // Using.
    emit ui->cSavedSettingsList->activated(0);
    EXPECT_EQ(ui->cSelected->count(), static_cast<int>(defs.Items().size()));
    // Cancel must undo the load, leaving the definitions as they were at opening.
    QTest::mouseClick(ui->CancelBtn, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(UsedDescs(defs), atOpening);
}

// A file in the layouts' folder that holds no layout: refused by name, the box does not show it
// as loaded, and the columns stay.
TEST_F(VisibleColumnsDialogTest, AFileThatIsNoLayoutIsRefusedAndNotShownAsLoaded)
{
    const std::vector<std::string> shown = Texts(ui->cSelected);
    const std::string noise = TVisibleColumnsModel(defs).LayoutFileName("Noise");
    // Writes 18 bytes that are not a layout; the explicit length keeps the bytes after the
    // embedded zero byte, which a plain C string would cut off.
    test::writeFile(noise, std::string("\x89PNG\r\n\x1a\n\x00\x01\xfe random", 18));
    dlg->FillSavedSettingsList("");
    ASSERT_EQ(ui->cSavedSettingsList->count(), 1);
    ui->cSavedSettingsList->setCurrentIndex(0); // the user picks it
    emit ui->cSavedSettingsList->activated(0);
    ASSERT_FALSE(hooks.Messages.empty());
    EXPECT_EQ(hooks.Messages.back().Text,
              "The column configuration could not be loaded: \"Noise.cds\" is not a column "
              "configuration (it has no [ColDefs] section).");
    // The refused entry is deselected again.
    EXPECT_EQ(ui->cSavedSettingsList->currentIndex(), -1);
    EXPECT_EQ(Texts(ui->cSelected), shown);
}

TEST_F(VisibleColumnsDialogTest, OkNeedsAColumnAndCommits)
{
    // A grid without mandatory columns can empty "Using".
    TColDefList free;
    // Two columns are built and both marked used.
    for (const char* d : {"One", "Two"}) {
        TColDef* c = free.AddColDefn();
        c->SetDesc(d);
        c->SetIsUsed(true);
    }
    // BuildUsedList runs after the flags are set, so the used list reflects them.
    free.BuildUsedList();
    TVisibleGridColDialog other(free);
    const TVisibleColumnsControls otherUi(other);
    other.show();
    // With nothing mandatory, exclude-all empties Using, and OK is refused with a message while
    // the dialog stays open.
    QTest::mouseClick(otherUi.ExAllBtn, Qt::LeftButton);
    QTest::mouseClick(otherUi.OkBtn, Qt::LeftButton);
    EXPECT_TRUE(other.isVisible());
    ASSERT_FALSE(hooks.Messages.empty());
    EXPECT_EQ(hooks.Messages.back().Text, "You must select at least one column");
    EXPECT_EQ(hooks.Messages.back().Caption, "No Columns!");
    // After include-all, OK accepts and both columns are committed.
    QTest::mouseClick(otherUi.IncAllBtn, Qt::LeftButton);
    QTest::mouseClick(otherUi.OkBtn, Qt::LeftButton);
    EXPECT_EQ(other.result(), QDialog::Accepted);
    EXPECT_EQ(free.NumberUsed(), 2);
}

} // namespace

namespace {

TEST_F(VisibleColumnsDialogTest, SelectGridVisibleColumnsTellsWhetherOkWasPressed)
{
    // The fixture's dialog is dropped first so that only the modal dialog opened by
    // SelectGridVisibleColumns is open.
    dlg.reset();
    test::whenModalOpens([](QWidget* w) {
        auto* d = qobject_cast<TVisibleGridColDialog*>(w);
        ASSERT_NE(d, nullptr);
        const TVisibleColumnsControls dUi(*d);
        QTest::mouseClick(dUi.IncAllBtn, Qt::LeftButton);
        QTest::mouseClick(dUi.OkBtn, Qt::LeftButton);
    });
    // OK after include-all returns true and commits every column.
    EXPECT_TRUE(SelectGridVisibleColumns(defs));
    EXPECT_EQ(defs.NumberUsed(), static_cast<int>(defs.Items().size()));
    test::whenModalOpens([](QWidget* w) {
        auto* d = qobject_cast<TVisibleGridColDialog*>(w);
        ASSERT_NE(d, nullptr);
        const TVisibleColumnsControls dUi(*d);
        // Reset and then Cancel returns false, and the count from the previous run stays, so
        // nothing was committed.
        QTest::mouseClick(dUi.cReset, Qt::LeftButton);
        QTest::mouseClick(dUi.CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(SelectGridVisibleColumns(defs));
    EXPECT_EQ(defs.NumberUsed(), static_cast<int>(defs.Items().size()));
}

} // namespace

namespace {

struct TCatalogueCase
{
    // Fills a list with one grid's column definitions.
    void (*Define)(TColDefList&);
    // Label used in failure messages and screenshot file names.
    const char* Name;
};

const TCatalogueCase CatalogueCases[] = {{DefineColumnsForConferences, "conferences"},
                                         {DefineColumnsForTeamSchedules, "team_schedules"},
                                         {DefineColumnsForGameListing, "game_listing"}};

// Every column description reads whole in both lists, also with all columns in one list and
// its scroll bar showing.
TEST_F(VisibleColumnsDialogTest, EveryDescriptionShowsWhole)
{
    // Each grid is checked first after include-all and then after exclude-all, so every row
    // appears in both lists.
    for (const TCatalogueCase& c : CatalogueCases) {
        TColDefList list;
        c.Define(list);
        TVisibleGridColDialog d(list);
        const TVisibleColumnsControls dUi(d);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d)) << c.Name;
        for (QToolButton* all : {dUi.IncAllBtn, dUi.ExAllBtn}) {
            QTest::mouseClick(all, Qt::LeftButton);
            // Pending events are processed so the row rectangles match the new contents.
            QApplication::processEvents();
            test::saveScreenshot(&d, std::string("visible_columns_whole_") + c.Name);
            for (TColumnListBox* box : {dUi.cAvailable, dUi.cSelected})
                for (int i = 0; i < box->count(); ++i) {
                    // Each row carries its TColDef as item data.
                    const auto* def = static_cast<const TColDef*>(box->Objects(i));
                    ASSERT_NE(def, nullptr);
                    QFont font = box->font();
                    // Mandatory columns are measured in italic, so the check expects them to be
                    // drawn that way.
                    font.setItalic(def->MustInclude());
                    // The text width plus 4 pixels must fit within the row's rectangle.
                    const int needed =
                        QFontMetrics(font).horizontalAdvance(box->item(i)->text()) + 4;
                    EXPECT_LE(needed, box->visualItemRect(box->item(i)).width())
                        << c.Name << ": " << def->Desc();
                }
        }
    }
}

} // namespace
