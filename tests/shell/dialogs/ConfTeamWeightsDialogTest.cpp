// The conference and team weights editor: its model over a small season's primary level, and
// the window driven by typed weights, check boxes, the pop-up menu and the buttons.

#include "shell/dialogs/ConfTeamWeightsDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "season/Conference.h"
#include "shell/dialogs/OptionDialogFixtures.h"
#include "shell/views/TreeView.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// The editor's controls, found by their object names as a user finds them.
struct TWeightsEditorControls
{
    explicit TWeightsEditorControls(const QWidget& d)
        : FTree(test::child<TTreeView>(&d, "FTree")),
          ResortBtn(test::child<QPushButton>(&d, "ResortBtn")),
          miSortConf(test::child<QAction>(&d, "miSortConf")),
          miCheckConf(test::child<QAction>(&d, "miCheckConf")),
          miSortAll(test::child<QAction>(&d, "miSortAll"))
    {
    }
    TTreeView* FTree;
    QPushButton* ResortBtn;
    QAction* miSortConf;
    QAction* miCheckConf;
    QAction* miSortAll;
};

class WeightsFixture : public test::WeightsFixtureBase
{
protected:
    void SetUp() override
    {
        test::qtApp();
        test::WeightsFixtureBase::SetUp();
    }
};

// ---- the window ----

class WeightsDialog : public WeightsFixture
{
protected:
    // Lets pending events run so the in-place editor opened by the last click exists, then looks
    // for its line edit inside the tree's viewport; findChild gives null when no editor is open,
    // which the callers check before typing.
    QLineEdit* editor(TEditConfTeamWeightsDialog& dlg)
    {
        QApplication::processEvents();
        return test::child<TTreeView>(&dlg, "FTree")->viewport()->findChild<QLineEdit*>();
    }
};

// Column 2 of a team row is its weight. Typing four digits leaves "250" because the column caps
// edits at three characters. Enter stores 100, since typed weights are kept within 1 to 100. The
// Resort button turns on after the change and turns off again once it is pressed.
TEST_F(WeightsDialog, TypedWeightIsStoredAndTheResortButtonFollows)
{
    TEditConfTeamWeightsDialog dlg(b.season());
    const TWeightsEditorControls ui(dlg);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Edit Conference & Team Weights");
    EXPECT_FALSE(ui.ResortBtn->isEnabled());
    TTreeNode* row = ui.FTree->Tree().NodeWithObject(ohioState);
    const QRect cell = ui.FTree->CellRect(row, 2);
    QTest::mouseClick(ui.FTree->viewport(), Qt::LeftButton, {}, cell.center());
    QLineEdit* edit = editor(dlg);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "2500");
    EXPECT_EQ(edit->text(), "250");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ohioState->GetFBSRankingWeight(), 100);
    EXPECT_TRUE(ui.ResortBtn->isEnabled());
    QTest::mouseClick(ui.ResortBtn, Qt::LeftButton);
    EXPECT_FALSE(ui.ResortBtn->isEnabled());
}

// Column 1 of a conference row is the conference's own weight. After Enter the focus stays on the
// conference row, and Michigan, whose box is unticked, shows the new value in its weight column.
TEST_F(WeightsDialog, ConferenceWeightConfirmedWithEnterKeepsTheRowFocused)
{
    TEditConfTeamWeightsDialog dlg(b.season());
    const TWeightsEditorControls ui(dlg);
    dlg.show();
    TTreeNode* row = ui.FTree->Tree().NodeWithObject(bigTen);
    ASSERT_NE(row, nullptr);
    const QRect cell = ui.FTree->CellRect(row, 1);
    QTest::mouseClick(ui.FTree->viewport(), Qt::LeftButton, {}, cell.center());
    QLineEdit* edit = editor(dlg);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "60");
    QTest::keyClick(edit, Qt::Key_Return); // the editor closes without a warning
    QApplication::processEvents();
    EXPECT_EQ(bigTen->GetFBSRankingWeight(), 60);
    EXPECT_EQ(ui.FTree->FocusedNode(), row);
    // Michigan takes the conference's weight and shows it.
    EXPECT_EQ(ui.FTree->Tree().Text(*ui.FTree->Tree().NodeWithObject(michigan), 2), "60");
    EXPECT_TRUE(ui.ResortBtn->isEnabled());
}

// Builds the same style option the view would use for column 0 so the click lands exactly on
// Michigan's check indicator. Ticking it makes the team use its own weight, marks column 1 with
// ">>" and makes column 2 editable.
TEST_F(WeightsDialog, TickingATeamLetsItsWeightBeEdited)
{
    TEditConfTeamWeightsDialog dlg(b.season());
    const TWeightsEditorControls ui(dlg);
    dlg.show();
    TTreeNode* row = ui.FTree->Tree().NodeWithObject(michigan);
    QStyleOptionViewItem opt;
    opt.initFrom(ui.FTree);
    opt.rect = ui.FTree->CellRect(row, 0);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        ui.FTree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, ui.FTree);
    QTest::mouseClick(ui.FTree->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(michigan->UseDefinedFBSRankingWeight());
    EXPECT_EQ(ui.FTree->Tree().Text(*row, 1), ">>");
    EXPECT_TRUE(ui.ResortBtn->isEnabled());
    EXPECT_TRUE(ui.FTree->EditCell(row, 2));
}

// A team that uses its own weight shows ">>" in red, also in the selected row; Enter on a cell
// that edits nothing closes the editor.
TEST_F(WeightsDialog, TheSelectedRowKeepsItsRedMarkAndEnterCloses)
{
    michigan->SetUseDefinedFBSWeight(true);
    TEditConfTeamWeightsDialog dlg(b.season());
    const TWeightsEditorControls ui(dlg);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    TTreeNode* row = ui.FTree->Tree().NodeWithObject(michigan);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(ui.FTree->Tree().Text(*row, 1), ">>");
    // Clicks in the name cell 20 pixels right of its centre. This focuses the row without relying
    // on the cell's centre.
    QTest::mouseClick(ui.FTree->viewport(), Qt::LeftButton, {},
                      ui.FTree->CellRect(row, 0).center() + QPoint(20, 0));
    ASSERT_EQ(ui.FTree->FocusedNode(), row);
    const QRect mark = ui.FTree->CellRect(row, 1);
    // Counts the pixels in the Def cell that are strongly red (red above 180, green and blue below
    // 90). More than 5 such pixels counts as the red ">>" still drawn over the selection colour.
    const QImage shot = ui.FTree->viewport()->grab().toImage();
    int red = 0;
    for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = mark.left(); x <= mark.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 5) << "\">>\" in red in the selected row";
    // Enter on the tree while no cell is being edited accepts the dialog.
    QTest::keyClick(ui.FTree, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// With no focused row, only the commands that name no conference are enabled. Focusing Toledo
// names its conference, MAC, in the item texts, and triggering Check ticks Toledo and makes a
// resort due.
TEST_F(WeightsDialog, PopupItemsNameTheFocusedConference)
{
    TEditConfTeamWeightsDialog dlg(b.season());
    const TWeightsEditorControls ui(dlg);
    dlg.show();
    ui.FTree->SetFocusedNode(nullptr);
    dlg.PreparePopupMenu();
    EXPECT_FALSE(ui.miSortConf->isEnabled());
    EXPECT_TRUE(ui.miSortAll->isEnabled());
    ui.FTree->SetFocusedNode(ui.FTree->Tree().NodeWithObject(toledo), 0);
    dlg.PreparePopupMenu();
    EXPECT_TRUE(ui.miCheckConf->isEnabled());
    EXPECT_EQ(ui.miCheckConf->text(), "Check all MAC teams");
    ui.miCheckConf->trigger();
    EXPECT_TRUE(toledo->UseDefinedFBSRankingWeight());
    EXPECT_TRUE(ui.ResortBtn->isEnabled());
}

// The inner block destroys the first dialog, which writes its size then. The second dialog is
// built afterwards and reads that width back.
TEST_F(WeightsDialog, SizeAndPlaceAreWrittenAtTheEnd)
{
    {
        TEditConfTeamWeightsDialog dlg(b.season());
        dlg.resize(500, 420);
    }
    auto ini = kpl::GetAppIniFile();
    EXPECT_EQ(ini->ReadInteger(EditConfTeamWeightsSection, "Width", 0), 500);
    EXPECT_EQ(ini->ReadInteger(EditConfTeamWeightsSection, "Height", 0), 420);
    TEditConfTeamWeightsDialog again(b.season());
    EXPECT_EQ(again.width(), 500);
}

// Loads the full 2012 data file and expects at least ten conferences at the top level. The inner
// block ends the dialog, which was built on *FBS, before the season is freed.
TEST(Weights2012, TheFbsConferencesWithTheirTeams)
{
    test::qtApp();
    test::TScopedRecordingHooks hooks;
    SetCurrentSeason(std::make_unique<TFBSeason>());
    ASSERT_TRUE(FBS->ReadData((test::binaryDir() / "bin" / "Data" / "2012.fbd").string()));
    {
        TEditConfTeamWeightsDialog dlg(*FBS);
        const TWeightsEditorControls ui(dlg);
        dlg.resize(460, 640);
        dlg.show();
        EXPECT_GE(ui.FTree->Tree().RootCount(), 10);
        test::saveScreenshot(&dlg, "weights-2012");
    }
    FreeCurrentSeason();
}

// The dialog's section in the settings file after it was opened and closed: what it reads is
// written back as before; a value that does not parse is read as its default.
TEST_F(WeightsDialog, TheSettingsSectionIsWrittenBackAsRead)
{
    // Each case is the settings text before a dialog is made and destroyed, and the exact text
    // expected afterwards.
    const struct
    {
        const char* Before;
        const char* After;
    } cases[] = {
        {"", "[EditConfTeamWeightsDialog]\n"
             "Width=440\n"
             "Height=560\n"
             "Top=0\n"
             "Left=0\n"},
        {"[Other]\nKey=1\n\n[EditConfTeamWeightsDialog]\nOwn=x\nWidth=500\nHeight=400\nLeft="
         "40\nTop=30\n",
         "[Other]\n"
         "Key=1\n"
         "\n"
         "[EditConfTeamWeightsDialog]\n"
         "Own=x\n"
         "Width=500\n"
         "Height=400\n"
         "Left=40\n"
         "Top=30\n"},
        {"[EditConfTeamWeightsDialog]\nWidth=abc\nHeight=\nLeft=x\nTop=1.5\n",
         "[EditConfTeamWeightsDialog]\n"
         "Width=440\n"
         "Height=560\n"
         "Left=0\n"
         "Top=0\n"},
    };
    // With an empty file, the defaults are appended in the order Width, Height, Top, Left. Other
    // sections and unknown keys such as Own stay, and keys already present keep their places.
    // Values that do not parse as integers, including "1.5", are written back as the defaults.
    for (const auto& c : cases)
        EXPECT_EQ(test::settingsTextAfter(hooks.folder(), c.Before,
                                          [&] { TEditConfTeamWeightsDialog dlg(b.season()); }),
                  c.After)
            << c.Before;
}

} // namespace
