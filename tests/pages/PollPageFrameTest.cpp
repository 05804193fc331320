/*
 * Drives the Polls page on the sample 2012 season, with a fixed clock and a reference date of
 * 2012-11-20. It checks the page through its public widgets: the tab per poll, the date list, the
 * rank and group grids, the graph, and the menus. Modal dialogs are handled by callbacks
 * registered with whenModalOpens before the click or call that opens them, because a modal dialog
 * blocks until it closes. SetUp and TearDown follow the main window's order of create, season
 * load, show and activate, then destroy.
 */
#include "pages/polls/PollPageFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplNumberEdit.h"
#include "pages/polls/EditPollDialog.h"
#include "pages/polls/ZLVBuildDialog.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonSwitch.h"
#include "season/TrackTeam.h"
#include "shell/GraphView.h"
#include "shell/GridView.h"
#include "shell/GuiUtilities.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zlv;

namespace {

// The Polls page in a window named like the main window, on the sample 2012 season.
class PollPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hooks->SetNow(kpl::EncodeDate(2012, 11, 21) + 0.5);
        PageHost = std::make_unique<test::TPageHost>(1250, 800);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
        Page = std::make_unique<TPollPageFrame>(PageHost->Window());
        // The page is sized like its host, so the grids and screenshots are laid out at full
        // width.
        Page->resize(1250, 800);
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The destroy event must run while the page still exists, and before the host window goes.
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        PageHost.reset(); // the dialogs go with their window
    }

    int TabOf(const std::string& name) const
    {
        // Matches the tab text exactly, and returns -1 when no tab has that name.
        for (int i = 0; i < Page->PollListTabControl->count(); ++i)
            if (Page->PollListTabControl->tabText(i).toStdString() == name)
                return i;
        return -1;
    }

    test::TScopedRecordingHooks hooks;
    std::unique_ptr<test::TPageHost> PageHost;
    std::unique_ptr<TPollPageFrame> Page;
};

TEST_F(PollPageTest, IndividualViewShowsTheNewestRankingUpToTheReferenceDate)
{
    ASSERT_EQ(Page->PollListTabControl->tabText(0), "AP");
    // The Polls menu holds one action per poll tab.
    EXPECT_EQ(Page->PollsMenu->actions().size(), Page->PollListTabControl->count());
    // The newest ranking on or before the reference date is chosen, and here it is dated Nov 18.
    EXPECT_EQ(Page->cRankDateList->currentItem()->text(), "Nov 18");
    const TGridData& g = Page->cRankGrid->Data();
    EXPECT_EQ(g.Cells(1, 1), "Notre Dame");
    // The movement column shows the new rank minus the old one: 1 - 5 = -4, with trailing spaces
    // for alignment.
    EXPECT_EQ(g.Cells(4, 5), "-4  ") << "Oregon fell from 1 to 5";
    EXPECT_EQ(g.FontColor(4, 5), 0x0000FFu);
    EXPECT_EQ(Page->ToolbarPageControl->currentIndex(), 0) << "Add poll for a voter poll";
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "polls_individual_ap");

    // A click on an earlier date shows that week.
    const QRect r = Page->cRankDateList->visualItemRect(Page->cRankDateList->item(0));
    QTest::mouseClick(Page->cRankDateList->viewport(), Qt::LeftButton, {}, r.center());
    // Item 0 is the earliest ranking, and selecting it also moves the tracked date to that
    // ranking's date.
    EXPECT_EQ(Page->SelectedRanking(), Page->SelectedPoll()->GetRankedList(0));
    EXPECT_EQ(TrackTeam->Date(), Page->SelectedRanking()->RankDate());
}

TEST_F(PollPageTest, TheShownDateIsFramedAlsoWithoutTheFocus)
{
    // A fresh TGuiUtilities is swapped in for the drawing, and the saved one is put back at the
    // end.
    auto savedGu = std::move(GU);
    GU = std::make_unique<TGuiUtilities>();
    kpl::TkplListBox* list = Page->cRankDateList;
    // Without the focus, only the page's own frame can mark the selected row.
    list->clearFocus();
    list->viewport()->update();
    QApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    const int selected = list->currentRow();
    ASSERT_GT(list->count(), 2);
    ASSERT_TRUE(list->item(selected)->isSelected());
    const QColor maroon(0x80, 0, 0);
    for (int row : {selected, 0}) {
        const QRect r = list->visualItemRect(list->item(row));
        // Samples the top and bottom edges at the middle and one pixel inside the left edge: these
        // pixels must be maroon in the selected row and must not be in row 0.
        for (const QPoint& p : {QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                                QPoint(r.left() + 1, r.center().y())})
            EXPECT_EQ(shot.pixelColor(p) == maroon, row == selected)
                << row << " " << p.x() << "," << p.y();
    }
    GU = std::move(savedGu);
}

TEST_F(PollPageTest, OwnPollWithoutRankingsIsEmpty)
{
    const int zlv = TabOf("ZLV");
    ASSERT_GE(zlv, 0);
    Page->PollListTabControl->setCurrentIndex(zlv);
    // A poll with no rankings still lists one placeholder entry.
    ASSERT_EQ(Page->cRankDateList->count(), 1);
    EXPECT_EQ(Page->cRankDateList->item(0)->text(), "empty");
    EXPECT_EQ(Page->cRankGrid->Data().Cells(1, 1), "");
    EXPECT_TRUE(Page->PollGraph->Graph().IsEmpty());
    EXPECT_EQ(Page->ToolbarPageControl->currentIndex(), 1) << "Build and options";
    // Emitting the signal directly runs the handler that sets which menu items are enabled. The
    // popup is closed afterwards so no menu stays open.
    emit Page->cRankDateList->customContextMenuRequested(QPoint(2, 2));
    EXPECT_FALSE(Page->miAdd->isEnabled());
    EXPECT_FALSE(Page->miAscending->isEnabled());
    EXPECT_TRUE(Page->miDelete->isEnabled());
    EXPECT_TRUE(Page->miRemoveAll->isEnabled());
    Page->PollPopupMenu->close();
}

TEST_F(PollPageTest, ClickingARowTracksItsTeam)
{
    // Tracking must be enabled first, or a click on a row does not track a team.
    TrackTeam->SetEnabled(true);
    const QRect cell = Page->cRankGrid->visualRect(Page->cRankGrid->model()->index(1, 1));
    QTest::mouseClick(Page->cRankGrid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_NE(TrackTeam->Team(), nullptr);
    // The tracked team is the one whose name the grid shows in the clicked row.
    EXPECT_EQ(TrackTeam->Team()->Name(), Page->cRankGrid->Data().Cells(1, 2));
}

TEST_F(PollPageTest, GroupedViewHasAColumnPerCheckedPoll)
{
    QTest::mouseClick(Page->GroupPollButton, Qt::LeftButton);
    EXPECT_EQ(Page->PollPageControl->currentIndex(), 1);
    const int polls = Page->cPollsUsing->count();
    // The group grid has three fixed columns plus one for each poll in the list.
    EXPECT_EQ(Page->cGroupGrid->Data().ColCount(), 3 + polls);
    EXPECT_EQ(Page->cGroupGrid->Data().Cells(3, 0), "AP ");
    Page->cHowToGraphPoll->button(1)->click(); // ranks
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "polls_grouped");
    // Once no poll is checked, only the fixed columns remain and the graph has nothing to draw.
    for (int i = 0; i < polls; ++i)
        Page->cPollsUsing->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Page->cGroupGrid->Data().ColCount(), 3);
    EXPECT_TRUE(Page->PollGraph->Graph().IsEmpty());
}

TEST_F(PollPageTest, AddedRankingLeftEmptyIsRemoved)
{
    TPoll* ap = Page->SelectedPoll();
    const int before = ap->Count();
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        // The new ranking is dated by the fixed clock, 2012-11-21, not by the reference date.
        EXPECT_EQ(editor->Model()->Ranking()->RankDate(), kpl::EncodeDate(2012, 11, 21));
        test::saveScreenshot(editor, "polls_editor_new");
        // Closing the editor with no team added must drop the new ranking, so the poll's count is
        // unchanged.
        QTest::mouseClick(editor->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(Page->AddNewPoll, Qt::LeftButton);
    EXPECT_EQ(ap->Count(), before);
}

TEST_F(PollPageTest, EditorKeysSpaceLetterAndCtrlDelete)
{
    TPoll* coaches = FBS->GetPollByType(ptCoaches);
    ASSERT_NE(coaches, nullptr);
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        editor->cTeamGrid->setFocus();
        editor->cTeamGrid->SetRow(1);
        // Typing a letter moves to a team whose name starts with it.
        QTest::keyClick(editor->cTeamGrid, Qt::Key_T);
        const std::string name = editor->cTeamGrid->Data().Cells(0, editor->cTeamGrid->Row());
        EXPECT_EQ(name.substr(0, 1), "T");
        // Space takes the team and Return adds it, so the ranking then holds one team.
        QTest::keyClick(editor->cTeamGrid, Qt::Key_Space);
        QTest::keyClick(editor->cTeamGrid, Qt::Key_Return);
        EXPECT_EQ(editor->Model()->Ranking()->Count(), 1);
        EXPECT_EQ(editor->cRankGrid->Data().Cells(0, 1), name.substr(name.find('T')));
        editor->cRankGrid->SetCurrentCell(0, 1);
        // Ctrl+Delete removes the ranked team again. One team is added back before closing, so the
        // ranking is not empty and is kept.
        QTest::keyClick(editor->cRankGrid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(editor->Model()->Ranking()->Count(), 0);
        editor->Model()->AddTeam(FBS->TeamList.Items(0));
        QTest::mouseClick(editor->BitBtn1, Qt::LeftButton);
    });
    EditPollDialog->EditPoll(coaches, nullptr);
    ASSERT_GE(coaches->Count(), 1);
    EXPECT_EQ(coaches->GetRankedList(coaches->Count() - 1)->Count(), 1);
}

TEST_F(PollPageTest, BuildDialogCloseBoxKeepsTheOptions)
{
    Prefs->ZLVWeeksToSkip = 1;
    test::whenModalOpens([](QWidget* dialog) {
        auto* d = qobject_cast<TZLVBuildDialog*>(dialog);
        ASSERT_NE(d, nullptr);
        // The first configuration entry is a "<None>" choice.
        EXPECT_EQ(d->ConfigNameList->itemText(0), "<None>");
        test::saveScreenshot(d, "polls_build_dialog");
        d->cSkipNumber->SetNumber(4);
        // The close box ends the dialog with no action, yet the weeks-to-skip value typed before
        // closing is still saved to Prefs.
        d->close();
    });
    EXPECT_EQ(ZLVBuildDialog->BringUpZLVPollActionDialog(), rpaNothing);
    EXPECT_EQ(Prefs->ZLVWeeksToSkip, 4);
}

} // namespace
