/*
 * Drives the Conferences page as a Qt widget in a hosted window on a loaded season. It clicks the
 * list, the view and sort buttons and the dialogs, then checks grids, labels, pixels and season
 * objects. The fixture builds the page in a fixed order: create event, season brought in, window
 * shown, page activated. It tears the page down with the destroy event before releasing page and
 * host. Helpers find child widgets by object name and click list entries by the conference object
 * they hold. Modal dialogs are answered by callbacks registered before the command that opens
 * them.
 */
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
#include "support/ProSeason.h"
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

// Processes pending events first, so layout and painting are done before the screenshot.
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
        // The window is 1250 by 800, and the long-name test checks that it keeps this width.
        PageHost = std::make_unique<test::TPageHost>(1250, 800);
        // LoadSeason is virtual, so the professional fixture can load another season; a failed
        // load ends SetUp.
        ASSERT_TRUE(LoadSeason());
        Page = std::make_unique<TConferencePageFrame>(PageHost->Window());
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        // Counts each ConferenceListChanged signal, so tests can check how often the list was
        // reported changed.
        QObject::connect(Page.get(), &TLevelTabPageFrame::ConferenceListChanged, Page.get(),
                         [this] { ++ListChanges; });
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The destroy event runs while page and window still exist; the page is released before
        // the host that owns its window.
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        PageHost.reset();
    }

    virtual bool LoadSeason()
    {
        // Makes the sample season current, with Nov 20 2012 as its reference date.
        return test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20));
    }

    static int EntryOf(kpl::TkplListBox* list, const void* object)
    {
        // Returns the index of the entry holding object, or -1 if there is none.
        for (int i = 0; i < list->count(); ++i)
            if (list->Objects(i) == object)
                return i;
        return -1;
    }
    void ClickEntry(int index, Qt::KeyboardModifiers mods = {})
    {
        kpl::TkplListBox* list = test::ConferenceList(Page);
        // Scrolls the entry into view first, so its rectangle lies in the viewport and a click at
        // its centre hits it; mods lets Ctrl extend the selection.
        list->scrollToItem(list->item(index));
        const QRect r = list->visualItemRect(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, r.center());
    }
    void ShowConference(const std::string& name)
    {
        const int i = EntryOf(test::ConferenceList(Page), test::ConferenceNamed(*FBS, name));
        // A failing ASSERT ends only this helper; the calling test goes on.
        ASSERT_GE(i, 0) << name;
        ClickEntry(i);
    }
    template <class T> T* Child(const char* name) const { return test::child<T>(Page.get(), name); }
    TConferenceGridFrame* Standings() const
    {
        return Child<TConferenceGridFrame>("fConferenceGridFrame");
    }
    TGridView* StandingsGrid() const
    {
        return test::child<TGridView>(Standings(), "ConferenceGrid");
    }
    TConfVsConfFrame* ConfVsConf() const { return Child<TConfVsConfFrame>("ConfVsConfFrame"); }
    TBowlEligibilityFrame* Bowl() const
    {
        return Child<TBowlEligibilityFrame>("BowlEligibilityFrame");
    }
    QToolButton* ViewButton(int view) const
    {
        // Indexed by view number, so the view constants serve as indices.
        static const char* const names[] = {"ConferenceButton", "ConfVsConfButton", "BEButton"};
        return Child<QToolButton>(names[view]);
    }
    QToolButton* SortButton(int index) const
    {
        // Index 0 sorts by name and index 5 by voter poll.
        static const char* const names[] = {"tsNameBtn",      "tsRecordBtn", "tsConfBtn",
                                            "tsHotStreakBtn", "tsSOSBtn",    "tsVoterPollBtn",
                                            "tsBCSRankBtn",   "tsZLVRankBtn"};
        return Child<QToolButton>(names[index]);
    }
    QWidget* Header() const { return Child<QWidget>("ConfHeaderPanel"); }
    QLabel* HeaderName() const { return Child<QLabel>("cConfName"); }
    QCheckBox* AllTeams() const { return Child<QCheckBox>("cBEAllTeams"); }
    std::vector<std::string> TeamColumn() const
    {
        // Reads the ccTeam column from row 1 down, skipping the header.
        const TGridData& d = StandingsGrid()->Data();
        const int c = d.ColumnWithTag(ccTeam);
        std::vector<std::string> names;
        for (int r = 1; r < d.RowCount(); ++r)
            names.push_back(d.Cells(c, r));
        return names;
    }

    // Hooks is declared first, so it is built before host and page and destroyed after them; its
    // recording covers both lifetimes.
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<test::TPageHost> PageHost;
    std::unique_ptr<TConferencePageFrame> Page;
    int ListChanges = 0;
};

// The page on a professional season whose only poll, its own, is built.
class ProConferencePageTest : public ConferencePageTest
{
protected:
    bool LoadSeason() override
    {
        // Writes a professional season file under the hooks folder and makes it current with Dec
        // 31 2012 as its reference date.
        const auto file = Hooks.folder() / "Data" / "NFL2012.fbd";
        return test::WriteProfessionalSeason(file) &&
               test::MakeSeasonFileCurrent(file, kpl::EncodeDate(2012, 12, 31));
    }
};

} // namespace

TEST_F(ProConferencePageTest, VoterPollSortFollowsTheOwnPoll)
{
    ShowConference("AFC West");
    // The default sort is by conference record; the voter button is enabled because the season's
    // own poll ranks teams, and clicking it reverses these two teams.
    EXPECT_EQ(Page->TeamSort(), tsConference);
    EXPECT_EQ(TeamColumn(), (std::vector<std::string>{"San Diego Chargers", "Denver Broncos"}));
    QToolButton* voter = SortButton(5);
    ASSERT_TRUE(voter->isEnabled()) << "the own poll has a ranking";
    voter->click();
    EXPECT_EQ(Page->TeamSort(), tsVoterPoll);
    EXPECT_TRUE(voter->isChecked());
    EXPECT_EQ(TeamColumn(), (std::vector<std::string>{"Denver Broncos", "San Diego Chargers"}));
}

TEST_F(ConferencePageTest, FirstActivationShowsTheFirstConferenceByConferenceRecord)
{
    // First activation picks the first level tab, selects a conference, sorts by conference record
    // with that button checked, and shows the selection in the standings. List entries are 19
    // pixels tall.
    EXPECT_EQ(test::LevelTabBar(Page)->currentIndex(), 0);
    ASSERT_NE(Page->SelectedConference(), nullptr);
    EXPECT_EQ(Page->TeamSort(), tsConference);
    EXPECT_TRUE(SortButton(ConfSortButton)->isChecked());
    EXPECT_EQ(Standings()->Conference(), Page->SelectedConference());
    kpl::TkplListBox* list = test::ConferenceList(Page);
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 19);

    ShowConference("SEC");
    const std::vector<std::string> rows = TeamColumn();
    // SEC's rows start with the East header and include a West header around its fourteen teams.
    ASSERT_GE(rows.size(), 16u);
    EXPECT_EQ(rows[0], "East");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "West"), rows.end());
    EXPECT_TRUE(Header()->isVisible());
    EXPECT_NE(HeaderName()->text().toStdString().find("Southeastern"), std::string::npos)
        << HeaderName()->text().toStdString();
    Shot(PageHost->Window(), "conferences-sec-standings");
    // Below the rows and right of the columns, the grid's own colour.
    TGridView* grid = StandingsGrid();
    const QImage shot = grid->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), kpl::ToQColor(cConfColor));

    // By name: no division headers.
    SortButton(0)->click();
    EXPECT_EQ(Page->TeamSort(), tsName);
    EXPECT_EQ(TeamColumn().size(), 14u);
    EXPECT_EQ(TeamColumn()[0], "Alabama");
}

TEST_F(ConferencePageTest, ViewsSwitchTheHeaderTheSelectionAndTheSortButtons)
{
    ShowConference("SEC");
    // The conference-versus-conference view hides the header and disables the sort buttons.
    ViewButton(cvConfVsConf)->click();
    EXPECT_EQ(Page->ActiveView(), cvConfVsConf);
    EXPECT_FALSE(Header()->isVisible());
    EXPECT_FALSE(SortButton(0)->isEnabled());
    // One conference selected: the whole level.
    const std::size_t level = ConfVsConf()->Model().Set().size();
    EXPECT_GT(level, 5u);
    Shot(PageHost->Window(), "conferences-conf-vs-conf");
    // Several selected: exactly those.
    ClickEntry(EntryOf(test::ConferenceList(Page), test::ConferenceNamed(*FBS, "Big Ten")),
               Qt::ControlModifier);
    EXPECT_EQ(ConfVsConf()->Model().Set().size(), 2u);
    // A record cell lists its games.
    TGridView* g = test::child<TGridView>(ConfVsConf(), "FGrid");
    // Selecting the W-L cell of row 1 puts its game lines into at least one of the two browsers.
    g->SetCurrentCell(TConfVsConfModel::TotalCol, 1);
    EXPECT_FALSE(test::child<QTextBrowser>(ConfVsConf(), "lWins")->toPlainText().isEmpty() &&
                 test::child<QTextBrowser>(ConfVsConf(), "lLoses")->toPlainText().isEmpty());

    // The bowl view narrows the selection to one conference; between them, its two lists hold as
    // many rows as that conference has teams.
    ViewButton(cvBowlEligible)->click();
    EXPECT_EQ(test::ConferenceList(Page)->selectedItems().size(), 1);
    EXPECT_TRUE(Header()->isVisible());
    const auto& be = Bowl()->Model();
    EXPECT_EQ(static_cast<int>(be.Eligible().size() + be.NotEligible().size()),
              Page->SelectedConference()->NumberOfTeams());
    // Checking All Teams hides the header and judges the whole level, more than 100 teams.
    AllTeams()->click();
    EXPECT_FALSE(Header()->isVisible());
    EXPECT_GT(be.Eligible().size() + be.NotEligible().size(), 100u);
    // Each row shows its verdict's picture; the whole level has all three verdicts.
    std::set<int> verdicts;
    for (TGridView* grid :
         {test::child<TGridView>(Bowl(), "gYes"), test::child<TGridView>(Bowl(), "gNo")}) {
        const QImage shot = grid->viewport()->grab().toImage();
        // Walks the rows visible in the grabbed viewport and stops at the first cell that reaches
        // outside it.
        for (int i = 0; i < grid->model()->rowCount(); ++i) {
            const QRect cell = grid->visualRect(grid->model()->index(i, 0));
            if (!shot.rect().contains(cell))
                break;
            int col = -1;
            int row = -1;
            grid->CellAt(cell.center(), col, row);
            ASSERT_EQ(col, 0);
            // The column-0 object holds the verdict plus one as a pointer-sized integer, so a row
            // without a verdict would hold 0.
            const auto v = reinterpret_cast<std::intptr_t>(grid->Data().Objects(0, row));
            ASSERT_GE(v, 1) << row;
            verdicts.insert(static_cast<int>(v - 1));
            const QImage& pic = TZlvDM::BEImage(static_cast<int>(v - 1));
            // The picture is centred in its cell. Each fully opaque pixel must match the screen,
            // and more than 100 such pixels show the picture was really drawn.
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
    // A second click unchecks All Teams again.
    AllTeams()->click();

    // Returning to the teams view enables sorting again.
    ViewButton(cvTeams)->click();
    EXPECT_TRUE(SortButton(0)->isEnabled());
}

// Every view lets go of the season going away, whichever was filled last.
TEST_F(ConferencePageTest, TheSeasonGoingAwayEmptiesEveryView)
{
    // Fills the standings, the conference-versus-conference lines and the bowl lists before the
    // season leaves.
    ShowConference("SEC");
    ViewButton(cvConfVsConf)->click();
    test::child<TGridView>(ConfVsConf(), "FGrid")->SetCurrentCell(TConfVsConfModel::TotalCol, 1);
    auto* wins = test::child<QTextBrowser>(ConfVsConf(), "lWins");
    auto* losses = test::child<QTextBrowser>(ConfVsConf(), "lLoses");
    ASSERT_FALSE(wins->toPlainText().isEmpty() && losses->toPlainText().isEmpty());
    ViewButton(cvBowlEligible)->click();
    ASSERT_NE(Standings()->Conference(), nullptr);
    ASSERT_FALSE(ConfVsConf()->Model().Set().empty());
    ASSERT_FALSE(Bowl()->Model().Eligible().empty() && Bowl()->Model().NotEligible().empty());

    // OnSeasonGoingAway must empty every view, the header name and the conference list, whichever
    // view was filled last.
    Page->OnSeasonGoingAway(*FBS);
    EXPECT_EQ(Standings()->Conference(), nullptr);
    EXPECT_EQ(StandingsGrid()->Data().Cells(StandingsGrid()->Data().ColumnWithTag(ccTeam), 1), "");
    EXPECT_TRUE(ConfVsConf()->Model().Set().empty());
    EXPECT_TRUE(wins->toPlainText().isEmpty());
    EXPECT_TRUE(losses->toPlainText().isEmpty());
    EXPECT_TRUE(Bowl()->Model().Eligible().empty());
    EXPECT_TRUE(Bowl()->Model().NotEligible().empty());
    EXPECT_TRUE(HeaderName()->text().isEmpty());
    EXPECT_EQ(test::ConferenceList(Page)->count(), 0);
}

TEST_F(ConferencePageTest, DroppingATeamMovesItOnlyToAnotherConference)
{
    ShowConference("SEC");
    TTeam* team = test::TeamNamed(*FBS, "Missouri");
    TConference* sec = test::ConferenceNamed(*FBS, "SEC");
    TConference* big12 = test::ConferenceNamed(*FBS, "Big 12");
    ASSERT_NE(team, nullptr);
    // SetDraggedTeam stands for a drag in progress. A drop on the team's own conference is
    // refused; a drop on Big 12 moves the team, selects Big 12 and shows the team in its
    // standings.
    Standings()->SetDraggedTeam(team);
    EXPECT_FALSE(Page->DropTeamOnEntry(EntryOf(test::ConferenceList(Page), sec)));
    EXPECT_EQ(team->Conference(), sec);
    EXPECT_TRUE(Page->DropTeamOnEntry(EntryOf(test::ConferenceList(Page), big12)));
    EXPECT_EQ(team->Conference(), big12);
    EXPECT_EQ(Page->SelectedConference(), big12);
    const auto rows = TeamColumn();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Missouri"), rows.end());
    // Clears the drag so no dragged team outlives the test.
    Standings()->SetDraggedTeam(nullptr);
}

TEST_F(ConferencePageTest, EditorCancelChangesNothingAndThePlaceholderIsRefused)
{
    ShowConference("SEC");
    TConference* sec = test::ConferenceNamed(*FBS, "SEC");
    const std::string name = sec->Name();
    const int divisions = sec->NumberOfDivisions();
    // Runs when a modal dialog opens: checks the loaded fields, changes them, then cancels.
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = qobject_cast<TEditConferenceDialog*>(w)) {
            EXPECT_EQ(test::child<QLineEdit>(dlg, "cName")->text().toStdString(), "SEC");
            EXPECT_EQ(test::child<QCheckBox>(dlg, "cIsMajorConference")->text().toStdString(),
                      "BCS Conference");
            EXPECT_EQ(test::child<QSpinBox>(dlg, "cNumberOfDivisions")->value(), 2);
            Shot(dlg, "conference-editor");
            test::child<QLineEdit>(dlg, "cName")->setText("Changed");
            test::child<QSpinBox>(dlg, "cNumberOfDivisions")->setValue(3);
            test::child<QPushButton>(dlg, "bCancel")->click();
        }
    });
    // After the cancel, name and divisions are unchanged and no list-change signal fired.
    Page->EditConferenceCommand();
    EXPECT_EQ(sec->Name(), name);
    EXPECT_EQ(sec->NumberOfDivisions(), divisions);
    EXPECT_EQ(ListChanges, 0);

    // The conference with a none unique ID is the placeholder; if the season holds none, this part
    // is skipped.
    TConference* holder = nullptr;
    for (TConference* c : FBS->ConferenceList)
        if (IsNoneUniqueID(c->UniqueID()))
            holder = c;
    if (holder) {
        TEditConferenceDialog dlg;
        // Editing the placeholder is refused with a message captioned "Not editable".
        EXPECT_FALSE(dlg.EditConference(holder));
        EXPECT_EQ(Hooks->Messages.back().Caption, "Not editable");
    }
}

TEST_F(ConferencePageTest, DeletingAsksFirstAndAddingEditsTheNewConference)
{
    ShowConference("SEC");
    // The queued No answers the delete confirmation, whose caption names SEC, so the conference
    // stays.
    Hooks->QueueAnswer(kpl::IDNO);
    Page->DeleteConferenceCommand();
    EXPECT_EQ(Hooks->Messages.back().Caption, "Deleting SEC");
    EXPECT_NE(test::ConferenceNamed(*FBS, "SEC"), nullptr);

    const int before = FBS->ConferenceList.Count();
    test::whenModalOpens([](QWidget* w) {
        if (auto* dlg = qobject_cast<TEditConferenceDialog*>(w)) {
            EXPECT_TRUE(test::child<QLineEdit>(dlg, "cLongName")->text().isEmpty());
            test::child<QPushButton>(dlg, "bCancel")->click();
        }
    });
    // Adding creates the conference before its editor opens; cancelling the editor keeps it, and
    // the list-change signal fires once.
    Page->AddConferenceCommand();
    EXPECT_EQ(FBS->ConferenceList.Count(), before + 1);
    EXPECT_EQ(ListChanges, 1); // also when the first edit is cancelled
}

TEST_F(ConferencePageTest, AGameTitleGetsALineOfItsOwn)
{
    // On Jan 7 2013 a title is set on a team's last game.
    FBS->SetRefDate(kpl::EncodeDate(2013, 1, 7));
    TTeam* bama = test::TeamNamed(*FBS, "Alabama");
    ASSERT_NE(bama, nullptr);
    bama->GetGame(bama->NumberOfGames() - 1)->SetTitle("Championship Game");
    ShowConference("SEC");
    // Includes every column in the column dialog and confirms it, giving 29 columns.
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TVisibleGridColDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(test::child<QToolButton>(dlg, "IncAllBtn"), Qt::LeftButton);
        QTest::mouseClick(test::child<QPushButton>(dlg, "OkBtn"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QToolButton>("DefColsButton"), Qt::LeftButton);
    EXPECT_EQ(StandingsGrid()->Data().ColCount(), 29);
    TGridView* g = StandingsGrid();
    const TGridData& d = g->Data();
    // A ThisWeek cell holding a BR tag puts its game title on a line of its own, so its row must
    // be taller. rowHeight takes r - 1 because view rows start below the data's header row.
    const int next = d.ColumnWithTag(ccThisWeek);
    ASSERT_GE(next, 0);
    bool titled = false;
    for (int r = 1; r < d.RowCount(); ++r)
        if (d.Cells(next, r).find("<BR>") != std::string::npos) {
            titled = true;
            EXPECT_GT(g->rowHeight(r - 1), g->DefaultRowHeight()) << r;
        }
    EXPECT_TRUE(titled);
    // Widens the window only for the screenshot.
    PageHost->Window()->resize(1900, 800);
    Shot(PageHost->Window(), "conferences-sec-bowl-week");
}

TEST_F(ConferencePageTest, TrackingATeamOfAnotherLevelSwitchesTheTab)
{
    // A team of another level; tracking is enabled before the page is asked to select it.
    TTeam* team = test::TeamNamed(*FBS, "Eastern Washington");
    ASSERT_NE(team, nullptr);
    const int fbsTab = test::LevelTabBar(Page)->currentIndex();
    TrackTeam->SetEnabled(true);
    TrackTeam->SetTeam(team);
    Page->SelectThisTeam(team);
    EXPECT_NE(test::LevelTabBar(Page)->currentIndex(), fbsTab);
    EXPECT_EQ(Page->SelectedConference(), team->Conference());
    EXPECT_EQ(Standings()->Conference(), team->Conference());
    TTeam* shown = nullptr;
    // The grid's current row shows the tracked team.
    EXPECT_TRUE(Standings()->HasTeamAtRow(StandingsGrid()->Row(), shown));
    EXPECT_EQ(shown, team);
}

// The rows of the standings as shown: per data row, whether a cell holds a game title on a
// line of its own, and whether the row is taller than the others.
struct TShownRows
{
    // Number of data rows with a titled cell.
    int Titled = 0;
    std::vector<std::string> Wrong; // rows whose height does not follow their content
};

TShownRows ShownRows(const TGridView* g)
{
    TShownRows shown;
    const TGridData& d = g->Data();
    // Data rows start after the fixed rows, and r - FixedRows is the matching view row.
    for (int r = d.FixedRows(); r < d.RowCount(); ++r) {
        bool titled = false;
        for (int c = 0; c < d.ColCount(); ++c)
            titled = titled || d.Cells(c, r).find("<BR>") != std::string::npos;
        shown.Titled += titled ? 1 : 0;
        const int h = g->rowHeight(r - d.FixedRows());
        // A row is wrong when having a title and being taller disagree, or when it is shorter than
        // the default. An untitled row at the default height passes; a titled row at the default
        // height fails.
        if (titled != (h > g->DefaultRowHeight()) || h < g->DefaultRowHeight())
            shown.Wrong.push_back(std::to_string(r) + ": " + std::to_string(h));
    }
    return shown;
}

TEST_F(ConferencePageTest, EachFillSetsEveryRowsHeightFromItsOwnContent)
{
    // The week of the conference championships: two SEC teams' games carry titles.
    FBS->SetRefDate(kpl::EncodeDate(2012, 12, 1));
    ShowConference("SEC");
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TVisibleGridColDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(test::child<QToolButton>(dlg, "IncAllBtn"), Qt::LeftButton);
        QTest::mouseClick(test::child<QPushButton>(dlg, "OkBtn"), Qt::LeftButton);
    });
    // Includes every column, as in the single-title test.
    QTest::mouseClick(Child<QToolButton>("DefColsButton"), Qt::LeftButton);
    TGridView* g = StandingsGrid();
    const TShownRows sec = ShownRows(g);
    EXPECT_GT(sec.Titled, 0);
    // The streamed message, and with it front(), is evaluated only when the expectation fails,
    // that is when Wrong is not empty.
    EXPECT_TRUE(sec.Wrong.empty()) << sec.Wrong.front();
    // Then conferences without titles, one of another level, and back.
    for (const auto& [level, name] :
         std::vector<std::pair<int, std::string>>{{12, "Big Sky"}, {12, "Big South"}}) {
        // Two level-12 conferences without titles: every row must be back at the default height,
        // with none left tall from SEC.
        test::ShowLevelConference(test::LevelTabBar(Page), test::ConferenceList(Page), level, name);
        ASSERT_EQ(Standings()->Conference(), test::ConferenceNamed(*FBS, name));
        const TShownRows other = ShownRows(g);
        EXPECT_EQ(other.Titled, 0) << name;
        EXPECT_TRUE(other.Wrong.empty()) << name << " row " << other.Wrong.front();
    }
    Shot(PageHost->Window(), "conferences-rows-after-titles");
    // Back on SEC at level 11, the same rows are titled and tall again.
    test::ShowLevelConference(test::LevelTabBar(Page), test::ConferenceList(Page), 11, "SEC");
    const TShownRows again = ShownRows(g);
    EXPECT_EQ(again.Titled, sec.Titled);
    EXPECT_TRUE(again.Wrong.empty()) << again.Wrong.front();
}

TEST_F(ConferencePageTest, ALongConferenceNameEndsInAnEllipsisWithTheWholeNameAsItsTooltip)
{
    TConference* sec = test::ConferenceNamed(*FBS, "SEC");
    ASSERT_NE(sec, nullptr);
    const std::string whole =
        "Southeastern Conference of Universities in the Southern United States of America";
    // Sets a long name wider than the header label.
    sec->SetLongName(whole);
    ShowConference("SEC");
    QLabel* name = HeaderName();
    const QString shown = name->text();
    // The shown name ends in U+2026 and, minus that character, is a prefix of the whole name. It
    // fits the label's width, the tooltip holds the whole name, and the window stays 1250 wide.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(QString::fromStdString(whole).startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_LE(name->fontMetrics().horizontalAdvance(shown), name->contentsRect().width());
    EXPECT_NE(name->toolTip().toStdString().find(whole), std::string::npos)
        << name->toolTip().toStdString();
    EXPECT_EQ(PageHost->Window()->width(), 1250);
    Shot(PageHost->Window(), "conferences-long-name");
    // A name that fits shows whole, without a tooltip.
    ShowConference("ACC");
    EXPECT_EQ(name->text().toStdString(), test::ConferenceNamed(*FBS, "ACC")->GetLongName());
    EXPECT_TRUE(name->toolTip().isEmpty());
}

// The notice opens with the keyboard focus: Enter closes it at once.
TEST_F(ConferencePageTest, TheRulesNoticeTakesTheKeys)
{
    ShowConference("SEC");
    // View 2 is the bowl view, which carries the rules button.
    QTest::mouseClick(ViewButton(2), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>("RulesButton"), Qt::LeftButton);
    QWidget* notice = nullptr;
    // Finds the notice by its title among the visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Bowl Eligibility Rules")
            notice = w;
    ASSERT_NE(notice, nullptr);
    // Waits for the notice to become active before reading the focus widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(notice));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), notice);
    // Return in the focused widget closes the notice.
    QTest::keyClick(focus, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(ConferencePageTest, RulesShowOneNoticeHoweverOftenTheButtonIsClicked)
{
    ShowConference("SEC");
    QTest::mouseClick(ViewButton(2), Qt::LeftButton);
    auto notices = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Bowl Eligibility Rules")
                ++n;
        return n;
    };
    // Three clicks leave exactly one notice visible.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(Child<QToolButton>("RulesButton"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(notices(), 1) << "click " << i + 1;
    }
    // Closes every notice and checks that none is left before the next click.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Bowl Eligibility Rules")
            w->close();
    QApplication::processEvents();
    EXPECT_EQ(notices(), 0);
    // Closed, the next click shows it again.
    QTest::mouseClick(Child<QToolButton>("RulesButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(notices(), 1);
    // Closes the notice at the end, so no window outlives the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Bowl Eligibility Rules")
            w->close();
    QApplication::processEvents();
}
