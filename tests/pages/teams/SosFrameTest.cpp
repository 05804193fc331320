/*
 * Drives the strength-of-schedule frame inside a host widget while the sample season is current.
 * It checks the tally grid and opponent trees shown for a team, edits made in the open options
 * dialog, the short label's tooltip, and who holds the SosOptions auto-update slot. Tests change
 * weights and handlers on the global SosOptions, so SetUp saves it and TearDown writes it back.
 * TearDown calls FormsOnDestroyEvent only while Frame is set, because one test destroys and
 * deletes the frame itself.
 */
#include "pages/teams/SosFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplNumberEdit.h"
#include "ranking/SoSUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonSwitch.h"
#include "season/Team.h"
#include "shell/dialogs/EditSosOptionsDialog.h"
#include "shell/views/GridView.h"
#include "shell/views/TreeView.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace zlv;

namespace {

class SosFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        SavedOptions = SosOptions;
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2013, 1, 10)));
        Alabama = test::TeamNamed(*FBS, "Alabama");
        ASSERT_NE(Alabama, nullptr);
        Host = std::make_unique<QWidget>();
        Host->setObjectName("ZLVMainForm");
        Host->resize(1100, 700);
        Frame = new TfSosFrame(Host.get());
        // The frame gets its create event before the host is shown.
        Frame->FormsOnCreateEvent(Host.get(), Host.get());
        Host->show();
    }
    void TearDown() override
    {
        if (Frame)
            Frame->FormsOnDestroyEvent(Host.get());
        // Resetting the host also deletes the frame, which is its child widget, before the season
        // is freed.
        Host.reset();
        FreeCurrentSeason();
        SosOptions = SavedOptions;
    }

    std::string Tally(int row) const
    {
        // Column 1 of the tally grid holds each row's value.
        return test::child<TGridView>(Frame, "TallyGrid")->Data().Cells(1, row);
    }
    // The opponents' tree (0) or the opponents' opponents' (1).
    TTreeView* Tree(int index) const
    {
        return test::child<TTreeView>(Frame, index == 0 ? "OTree" : "OOTree");
    }

    test::TScopedRecordingHooks hooks;
    TSosOptions SavedOptions;
    TTeam* Alabama = nullptr;
    std::unique_ptr<QWidget> Host;
    TfSosFrame* Frame = nullptr;
};

TEST_F(SosFrameTest, ShowsTheTallyAndFollowsTheOpenOptionsWindow)
{
    // Tally row 0 is the weighted-WL flag and row 11 the strength-of-schedule percentage.
    Frame->OnSosActivate(Alabama);
    EXPECT_EQ(Tally(0), "No");
    EXPECT_EQ(Tally(11), "52.74%");
    EXPECT_GT(Tree(0)->Tree().RootCount(), 0);

    QTest::mouseClick(test::child<QToolButton>(Frame, "SosOptionsButton"), Qt::LeftButton);
    // Clicking the options button sets the global EditSosOptionsDialog, and its opponent weight
    // field starts at the current OWeight.
    ASSERT_NE(EditSosOptionsDialog, nullptr);
    EXPECT_TRUE(EditSosOptionsDialog->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(EditSosOptionsDialog));
    EXPECT_EQ(test::child<kpl::TkplNumberEdit>(EditSosOptionsDialog, "cOppWgt")->AsInteger(),
              SosOptions.OWeight());

    // A weight typed in the open window recomputes the view at once.
    auto* weight = test::child<kpl::TkplNumberEdit>(EditSosOptionsDialog, "cOppOppWgt");
    ASSERT_NE(weight, nullptr);
    weight->setFocus();
    // The old value is selected and replaced by 0. Return commits it to SosOptions, which changes
    // the SoS figure while the dialog stays open.
    weight->selectAll();
    QTest::keyClicks(weight, "0");
    QTest::keyClick(weight, Qt::Key_Return);
    EXPECT_EQ(SosOptions.OOWeight(), 0);
    EXPECT_NE(Tally(11), "52.74%");

    ASSERT_TRUE(EditSosOptionsDialog->isVisible()) << "Enter commits, it does not close";
    auto* weighted = test::child<QCheckBox>(EditSosOptionsDialog, "HTMLCheckBox3");
    ASSERT_NE(weighted, nullptr);
    // The click lands near the check box's left edge, at half its height.
    QTest::mouseClick(weighted, Qt::LeftButton, {}, QPoint(8, weighted->height() / 2));
    EXPECT_TRUE(weighted->isChecked());
    EXPECT_TRUE(SosOptions.UseWeightedWL());
    EXPECT_EQ(Tally(0), "Yes");

    QTest::mouseClick(test::child<QToolButton>(Frame, "ExpandButton"), Qt::LeftButton);
    QApplication::processEvents();
    test::saveScreenshot(Host.get(), "teams_sos_alabama");
    EditSosOptionsDialog->close();
}

// The tally's last label keeps its short text, whole in its cell; the mouse over it shows the
// whole words.
TEST_F(SosFrameTest, TheShortStrengthLabelShowsItsWholeWordsAsItsHint)
{
    Frame->OnSosActivate(Alabama);
    auto* grid = test::child<TGridView>(Frame, "TallyGrid");
    const TGridData& d = grid->Data();
    const int last = d.RowCount() - 1;
    EXPECT_EQ(d.Cells(0, last), "Strength of Sch");
    const TCellLook look = d.Look(0, last, {});
    // The label's text width plus the inset on both sides must fit in column 0.
    EXPECT_LE(grid->TextWidth(look.Text, look.Font, false) + 2 * TGridView::CellTextInset,
              d.ColWidth(0));
    // Sends a tooltip help event at the centre of the cell in column 0, then returns the tooltip
    // text, or empty when no tooltip shows.
    const auto hint = [grid](int row) {
        const QRect cell = grid->CellRect(0, row);
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    // The other labels are whole words: no hint.
    EXPECT_EQ(hint(1), "");
    EXPECT_NE(hint(last).find("Strength of Schedule"), std::string::npos) << hint(last);
    // Hides the tooltip that the last hint call left open.
    QToolTip::hideText();
}

TEST_F(SosFrameTest, ADestroyedViewLetsGoOfItsAutoUpdateOnly)
{
    Frame->OnBringInAFBSeason();
    Frame->OnSosActivate(Alabama);
    // Activating a team makes the frame the holder of the auto-update slot, and destroying it
    // clears the slot.
    EXPECT_EQ(SosOptions.OnAutoUpdateHolder(), Frame);
    Frame->FormsOnDestroyEvent(Host.get());
    delete Frame;
    Frame = nullptr;
    EXPECT_EQ(SosOptions.OnAutoUpdateHolder(), nullptr);

    // Another holder's handler outlives a view that no longer holds the slot.
    int fired = 0;
    auto* second = new TfSosFrame(Host.get());
    second->OnSosActivate(Alabama);
    // A handler registered under &fired takes the slot from the second frame, so deleting that
    // frame must leave it alone.
    SosOptions.SetOnAutoUpdate([&](TSosOptions*) { ++fired; }, &fired);
    delete second;
    EXPECT_EQ(SosOptions.OnAutoUpdateHolder(), &fired);
    // The handler captures the local fired, so it is released before fired goes out of scope.
    SosOptions.ReleaseOnAutoUpdate(&fired);
}

TEST_F(SosFrameTest, NothingIsComputedWithoutATeamAndVerboseShowsMore)
{
    Frame->OnBringInAFBSeason();
    SosOptions.SetOnAutoUpdate([this](TSosOptions*) { Frame->DoIt(); }, Frame);
    SosOptions.SetAutoUpdate(true);
    // The handler fires on this weight change, but with no team activated the tally and trees stay
    // empty.
    SosOptions.SetOWeight(5);
    EXPECT_EQ(Tally(11), "");
    EXPECT_EQ(Tree(0)->Tree().RootCount(), 0);

    Frame->OnSosActivate(Alabama);
    const int brief = Tree(1)->Tree().NodeCount();
    // Pressing the fourth display button must not shrink the opponents' opponents' tree.
    test::child<QButtonGroup>(Frame, "rgDisplay")->button(3)->click();
    EXPECT_GE(Tree(1)->Tree().NodeCount(), brief);
}

} // namespace
