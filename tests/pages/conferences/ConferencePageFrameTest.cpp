#include "pages/conferences/ConferencePageFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "pages/conferences/BowlEligibilityFrame.h"
#include "pages/conferences/ConfVsConfFrame.h"
#include "pages/conferences/ConferenceGridFrame.h"
#include "pages/conferences/EditConferenceDialog.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SortBase.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GridData.h"
#include "shell/views/GridView.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <set>

using namespace zlv;

namespace {

void Shot(QWidget* w, const std::string& name)
{
    QApplication::processEvents();
    test::saveScreenshot(w, name);
}

// The Conferences page in a window named like the main window, on the sample 2012 season.
class ConferencePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PageHost = std::make_unique<test::TPageHost>(1250, 800);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
        Page = std::make_unique<TConferencePageFrame>(PageHost->Window());
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        Page->SetOnConferenceListChange([this] { ++ListChanges; });
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        PageHost.reset();
    }

    static int EntryOf(kpl::TkplListBox* list, const void* object)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->Objects(i) == object)
                return i;
        return -1;
    }
    void ClickEntry(int index, Qt::KeyboardModifiers mods = {})
    {
        kpl::TkplListBox* list = test::ConferenceList(Page);
        list->scrollToItem(list->item(index));
        const QRect r = list->visualItemRect(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, r.center());
    }
    void ShowConference(const std::string& name)
    {
        const int i = EntryOf(test::ConferenceList(Page), test::ConferenceNamed(*FBS, name));
        ASSERT_GE(i, 0) << name;
        ClickEntry(i);
    }
    std::vector<std::string> TeamColumn() const
    {
        const TGridData& d = Page->FConferenceTeams->Grid()->Data();
        const int c = d.ColumnWithTag(ccTeam);
        std::vector<std::string> names;
        for (int r = 1; r < d.RowCount(); ++r)
            names.push_back(d.Cells(c, r));
        return names;
    }

    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<test::TPageHost> PageHost;
    std::unique_ptr<TConferencePageFrame> Page;
    int ListChanges = 0;
};

} // namespace

TEST_F(ConferencePageTest, FirstActivationShowsTheFirstConferenceByConferenceRecord)
{
    EXPECT_EQ(test::LevelTabBar(Page)->currentIndex(), 0);
    ASSERT_NE(Page->SelectedConference(), nullptr);
    EXPECT_EQ(Page->TeamSort(), tsConference);
    EXPECT_TRUE(Page->SortButtons[ConfSortButton]->isChecked());
    EXPECT_EQ(Page->FConferenceTeams->Conference(), Page->SelectedConference());
    kpl::TkplListBox* list = test::ConferenceList(Page);
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 19);

    ShowConference("SEC");
    const std::vector<std::string> rows = TeamColumn();
    ASSERT_GE(rows.size(), 16u);
    EXPECT_EQ(rows[0], "East");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "West"), rows.end());
    EXPECT_TRUE(Page->ConfHeaderPanel->isVisible());
    EXPECT_NE(Page->cConfName->text().toStdString().find("Southeastern"), std::string::npos)
        << Page->cConfName->text().toStdString();
    Shot(PageHost->Window(), "conferences-sec-standings");
    // Below the rows and right of the columns, the grid's own colour.
    TGridView* grid = Page->FConferenceTeams->Grid();
    const QImage shot = grid->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), kpl::ToQColor(cConfColor));

    // By name: no division headers.
    Page->SortButtons[0]->click();
    EXPECT_EQ(Page->TeamSort(), tsName);
    EXPECT_EQ(TeamColumn().size(), 14u);
    EXPECT_EQ(TeamColumn()[0], "Alabama");
}

TEST_F(ConferencePageTest, ViewsSwitchTheHeaderTheSelectionAndTheSortButtons)
{
    ShowConference("SEC");
    Page->ViewButtons[cvConfVsConf]->click();
    EXPECT_EQ(Page->ActiveView(), cvConfVsConf);
    EXPECT_FALSE(Page->ConfHeaderPanel->isVisible());
    EXPECT_FALSE(Page->SortButtons[0]->isEnabled());
    // One conference selected: the whole level.
    const std::size_t level = Page->FConfVsConfFrame->Model().Set().size();
    EXPECT_GT(level, 5u);
    Shot(PageHost->Window(), "conferences-conf-vs-conf");
    // Several selected: exactly those.
    ClickEntry(EntryOf(test::ConferenceList(Page), test::ConferenceNamed(*FBS, "Big Ten")),
               Qt::ControlModifier);
    EXPECT_EQ(Page->FConfVsConfFrame->Model().Set().size(), 2u);
    // A record cell lists its games.
    TGridView* g = Page->FConfVsConfFrame->Grid();
    g->SetCurrentCell(TConfVsConfModel::TotalCol, 1);
    EXPECT_FALSE(Page->FConfVsConfFrame->lWins->toPlainText().isEmpty() &&
                 Page->FConfVsConfFrame->lLoses->toPlainText().isEmpty());

    Page->ViewButtons[cvBowlEligible]->click();
    EXPECT_EQ(test::ConferenceList(Page)->selectedItems().size(), 1);
    EXPECT_TRUE(Page->ConfHeaderPanel->isVisible());
    const auto& be = Page->FBEFrame->Model();
    EXPECT_EQ(static_cast<int>(be.Eligible().size() + be.NotEligible().size()),
              Page->SelectedConference()->NumberOfTeams());
    Page->cBEAllTeams->click();
    EXPECT_FALSE(Page->ConfHeaderPanel->isVisible());
    EXPECT_GT(be.Eligible().size() + be.NotEligible().size(), 100u);
    // Each row shows its verdict's picture; the whole level has all three verdicts.
    std::set<int> verdicts;
    for (TGridView* grid : {Page->FBEFrame->gYes, Page->FBEFrame->gNo}) {
        const QImage shot = grid->viewport()->grab().toImage();
        for (int i = 0; i < grid->model()->rowCount(); ++i) {
            const QRect cell = grid->visualRect(grid->model()->index(i, 0));
            if (!shot.rect().contains(cell))
                break;
            int col = -1;
            int row = -1;
            grid->CellAt(cell.center(), col, row);
            ASSERT_EQ(col, 0);
            const auto v = reinterpret_cast<std::intptr_t>(grid->Data().Objects(0, row));
            ASSERT_GE(v, 1) << row;
            verdicts.insert(static_cast<int>(v - 1));
            const QImage& pic = TZlvDM::BEImage(static_cast<int>(v - 1));
            const QPoint at(cell.left() + (cell.width() - pic.width()) / 2,
                            cell.top() + (cell.height() - pic.height()) / 2);
            int opaque = 0;
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x)
                    if (pic.pixelColor(x, y).alpha() == 255) {
                        ++opaque;
                        ASSERT_EQ(shot.pixelColor(at + QPoint(x, y)), pic.pixelColor(x, y))
                            << row << " " << x << "," << y;
                    }
            EXPECT_GT(opaque, 100);
        }
    }
    EXPECT_EQ(verdicts, (std::set<int>{beYes, beMaybe, beNo}));
    Shot(PageHost->Window(), "conferences-bowl-all-teams");
    Page->cBEAllTeams->click();

    Page->ViewButtons[cvTeams]->click();
    EXPECT_TRUE(Page->SortButtons[0]->isEnabled());
}

TEST_F(ConferencePageTest, DroppingATeamMovesItOnlyToAnotherConference)
{
    ShowConference("SEC");
    TTeam* team = test::TeamNamed(*FBS, "Missouri");
    TConference* sec = test::ConferenceNamed(*FBS, "SEC");
    TConference* big12 = test::ConferenceNamed(*FBS, "Big 12");
    ASSERT_NE(team, nullptr);
    Page->FConferenceTeams->SetDraggedTeam(team);
    EXPECT_FALSE(Page->DropTeamOnEntry(EntryOf(test::ConferenceList(Page), sec)));
    EXPECT_EQ(team->Conference(), sec);
    EXPECT_TRUE(Page->DropTeamOnEntry(EntryOf(test::ConferenceList(Page), big12)));
    EXPECT_EQ(team->Conference(), big12);
    EXPECT_EQ(Page->SelectedConference(), big12);
    const auto rows = TeamColumn();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Missouri"), rows.end());
    Page->FConferenceTeams->SetDraggedTeam(nullptr);
}

TEST_F(ConferencePageTest, EditorCancelChangesNothingAndThePlaceholderIsRefused)
{
    ShowConference("SEC");
    TConference* sec = test::ConferenceNamed(*FBS, "SEC");
    const std::string name = sec->Name();
    const int divisions = sec->NumberOfDivisions();
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = qobject_cast<TEditConferenceDialog*>(w)) {
            EXPECT_EQ(dlg->cName->text().toStdString(), "SEC");
            EXPECT_EQ(dlg->cIsMajorConference->text().toStdString(), "BCS Conference");
            EXPECT_EQ(dlg->cNumberOfDivisions->value(), 2);
            Shot(dlg, "conference-editor");
            dlg->cName->setText("Changed");
            dlg->cNumberOfDivisions->setValue(3);
            dlg->bCancel->click();
        }
    });
    Page->EditConferenceCommand();
    EXPECT_EQ(sec->Name(), name);
    EXPECT_EQ(sec->NumberOfDivisions(), divisions);
    EXPECT_EQ(ListChanges, 0);

    TConference* holder = nullptr;
    for (TConference* c : FBS->ConferenceList)
        if (IsNoneUniqueID(c->UniqueID()))
            holder = c;
    if (holder) {
        TEditConferenceDialog dlg;
        EXPECT_FALSE(dlg.EditConference(holder));
        EXPECT_EQ(Hooks->Messages.back().Caption, "Not editable");
    }
}

TEST_F(ConferencePageTest, DeletingAsksFirstAndAddingEditsTheNewConference)
{
    ShowConference("SEC");
    Hooks->QueueAnswer(kpl::IDNO);
    Page->DeleteConferenceCommand();
    EXPECT_EQ(Hooks->Messages.back().Caption, "Deleting SEC");
    EXPECT_NE(test::ConferenceNamed(*FBS, "SEC"), nullptr);

    const int before = FBS->ConferenceList.Count();
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = qobject_cast<TEditConferenceDialog*>(w)) {
            EXPECT_TRUE(dlg->cLongName->text().isEmpty());
            dlg->bCancel->click();
        }
    });
    Page->AddConferenceCommand();
    EXPECT_EQ(FBS->ConferenceList.Count(), before + 1);
    EXPECT_EQ(ListChanges, 1); // also when the first edit is cancelled
}

TEST_F(ConferencePageTest, AGameTitleGetsALineOfItsOwn)
{
    FBS->SetRefDate(kpl::EncodeDate(2013, 1, 7));
    TTeam* bama = test::TeamNamed(*FBS, "Alabama");
    ASSERT_NE(bama, nullptr);
    bama->GetGame(bama->NumberOfGames() - 1)->SetTitle("Championship Game");
    ShowConference("SEC");
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TVisibleGridColDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->IncAllBtn, Qt::LeftButton);
        QTest::mouseClick(dlg->OkBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Page->DefColsButton, Qt::LeftButton);
    EXPECT_EQ(Page->FConferenceTeams->Grid()->Data().ColCount(), 29);
    TGridView* g = Page->FConferenceTeams->Grid();
    const TGridData& d = g->Data();
    const int next = d.ColumnWithTag(ccThisWeek);
    ASSERT_GE(next, 0);
    bool titled = false;
    for (int r = 1; r < d.RowCount(); ++r)
        if (d.Cells(next, r).find("<BR>") != std::string::npos) {
            titled = true;
            EXPECT_GT(g->rowHeight(r - 1), g->DefaultRowHeight()) << r;
        }
    EXPECT_TRUE(titled);
    PageHost->Window()->resize(1900, 800);
    Shot(PageHost->Window(), "conferences-sec-bowl-week");
}

TEST_F(ConferencePageTest, TrackingATeamOfAnotherLevelSwitchesTheTab)
{
    TTeam* team = test::TeamNamed(*FBS, "Eastern Washington");
    ASSERT_NE(team, nullptr);
    const int fbsTab = test::LevelTabBar(Page)->currentIndex();
    TrackTeam->SetEnabled(true);
    TrackTeam->SetTeam(team);
    Page->SelectThisTeam(team);
    EXPECT_NE(test::LevelTabBar(Page)->currentIndex(), fbsTab);
    EXPECT_EQ(Page->SelectedConference(), team->Conference());
    EXPECT_EQ(Page->FConferenceTeams->Conference(), team->Conference());
    TTeam* shown = nullptr;
    EXPECT_TRUE(Page->FConferenceTeams->HasTeamAtRow(Page->FConferenceTeams->Grid()->Row(), shown));
    EXPECT_EQ(shown, team);
}
