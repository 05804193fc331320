/*
 * Drives the Teams page as a user would: it clicks level tabs, the conference and team lists, the
 * sort buttons, schedule grid cells and context menus, fills in modal editors, and then checks the
 * page, the season's objects and the information status bar. The TeamPageTest fixture makes the
 * sample season current, then builds the page inside a host window and runs its create,
 * season-load and activate events in that order. TearDown undoes these steps in reverse. Each
 * modal dialog is handled by a callback registered with test::whenModalOpens before the command
 * that opens it, and message boxes take answers queued on the recording hooks. A second fixture
 * starts the whole program on a temporary folder to check the page inside the main window.
 */
#include "pages/teams/TeamPageFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplListBox.h"
#include "pages/teams/SosFrame.h"
#include "pages/teams/TeamGraphFrame.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/editors/EditGameScoresDialog.h"
#include "shell/editors/EditTeamDialog.h"
#include "shell/editors/GameEditors.h"
#include "shell/editors/ScheduleGridFrame.h"
#include "shell/gu/GuiUtilities.h"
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
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <filesystem>
#include <memory>

using namespace zlv;

namespace {

// The Teams page in a window named like the main window, on the sample 2012 season.
class TeamPageTest : public ::testing::Test
{
protected:
    // Each step needs the earlier ones: the editors and the page take the host window as parent,
    // the season-load event fills the lists from the season made current here, and the window is
    // shown and events processed so that the click helpers find laid-out item and cell rectangles.
    void SetUp() override
    {
        PageHost = std::make_unique<test::TPageHost>(1250, 800);
        // The reference date, Nov 20 2012, separates games that can take scores from later ones,
        // such as the Nov 24 game in the score-entry test.
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
        // Called before the page exists, so the placeholder team it returns is already in place
        // when the lists are filled; the placeholder test later selects that same object.
        NullOpponent(); // listed from the start
        CreateGameEditors(PageHost->Window());
        Page = std::make_unique<TTeamPageFrame>(PageHost->Window());
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
    }
    // Reverse of SetUp: the page gets its destroy event while still alive, and the editors are
    // freed before the host window they were created on.
    void TearDown() override
    {
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        DestroyTeamEditor();
        DestroyGameEditors();
        PageHost.reset();
    }

    // Clicks list entry `index` with the mouse.
    static void ClickEntry(kpl::TkplListBox* list, int index)
    {
        // Scrolling first matters: an item below the visible area has a rectangle outside the
        // viewport, and the click would land on nothing.
        list->scrollToItem(list->item(index));
        const QRect r = list->visualItemRect(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Linear search by the object pointer attached to each entry; returns the first match, or -1
    // when no entry holds the object.
    static int EntryOf(kpl::TkplListBox* list, const void* object)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->Objects(i) == object)
                return i;
        return -1;
    }
    // The conference entry is clicked first so that the team list holds the team's entry, then the
    // team entry is clicked, as a user picks a team.
    void ShowTeam(TTeam* team)
    {
        ClickEntry(test::ConferenceList(Page),
                   EntryOf(test::ConferenceList(Page), team->Conference()));
        ClickEntry(TeamListBox(), EntryOf(TeamListBox(), team));
    }
    // Grid data rows include a header row 0 that the model does not, hence row - 1: data row 1 is
    // model row 0.
    QRect CellRect(int col, int row) const
    {
        TGridView* g = Schedule()->Grid();
        return g->visualRect(g->model()->index(row - 1, col));
    }
    // The page's controls, as a user finds them.
    kpl::TkplListBox* TeamListBox() const
    {
        return test::child<kpl::TkplListBox>(Page.get(), "TeamListBox");
    }
    // Buttons are found by the object name "SortButton" plus the index, so index 1 finds
    // "SortButton1".
    QToolButton* SortButton(int index) const
    {
        return test::child<QToolButton>(Page.get(), ("SortButton" + std::to_string(index)).c_str());
    }
    QLabel* TeamName() const { return test::child<QLabel>(Page.get(), "cTeamName"); }
    TfScheduleGridFrame* Schedule() const
    {
        return test::child<TfScheduleGridFrame>(Page.get(), "fScheduleGridFrame");
    }

    // Declared first, so the hooks are constructed before the host and page and, members being
    // destroyed in reverse order, outlive both.
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<test::TPageHost> PageHost;
    std::unique_ptr<TTeamPageFrame> Page;
};

} // namespace

// The information status bar as the user reads it: its panels' texts, each ended by "|".
class TShownStatusBar
{
public:
    // Registers the bar with GU so the page writes its panels here; the destructor unregisters it,
    // so GU never holds a pointer to a destroyed bar.
    TShownStatusBar() { GU->SetInfoStatusBar(&FBar); }
    ~TShownStatusBar() { GU->SetInfoStatusBar(nullptr); }
    TShownStatusBar(const TShownStatusBar&) = delete;
    TShownStatusBar& operator=(const TShownStatusBar&) = delete;
    // Joins every label's trimmed text followed by "|", in findChildren order; a line such as "Nov
    // 17|Notre Dame beat Wake Forest 38-0|" comes from two panels.
    std::string Text() const
    {
        std::string text;
        for (const QLabel* l : FBar.findChildren<QLabel*>())
            text += l->text().trimmed().toStdString() + "|";
        return text;
    }

private:
    // Never shown; the labels are read directly.
    QStatusBar FBar;
};

TEST_F(TeamPageTest, TabConferenceAndTeamClicksShowTheTeamAndTrackIt)
{
    // After activation the first tab and "All" are selected.
    ASSERT_GT(test::LevelTabBar(Page)->count(), 1);
    // Entry 0 is "All", which carries no conference object.
    EXPECT_EQ(test::ConferenceList(Page)->ItemIndex(), 0);
    EXPECT_EQ(test::ConferenceList(Page)->Objects(0), nullptr);
    EXPECT_FALSE(SortButton(ConfSortButton)->isEnabled());
    EXPECT_EQ(TrackTeam->Team(), nullptr); // activation never tracks

    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ASSERT_NE(nd, nullptr);
    // The expected pixel below has this value's bytes in reverse order, red 0xC9, green 0x7B, blue
    // 0x3C, so the stored colour keeps red in its low byte.
    nd->SetColors(1, 0x3C7BC9); // gold
    ShowTeam(nd);
    EXPECT_EQ(Page->SelectedTeam(), nd);
    EXPECT_TRUE(SortButton(ConfSortButton)->isEnabled());
    // The schedule grid's area below its rows takes the team's secondary colour.
    const QImage shot = Schedule()->Grid()->viewport()->grab().toImage();
    // A pixel two from the viewport's bottom right corner lies below the last row, where only the
    // background colour is painted.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(0xC9, 0x7B, 0x3C));
    EXPECT_NE(TeamName()->text().indexOf("Notre Dame"), -1);
    EXPECT_EQ(Schedule()->Team(), nd);
    EXPECT_EQ(TrackTeam->Team(), nd);
    const TGridData& grid = Schedule()->Grid()->Data();
    // The last data row is a summary row; its opponent cell counts the team's games, 13 for this
    // team in the sample season.
    EXPECT_EQ(grid.Cells(Schedule()->Model().ColOf(scOpponent), grid.RowCount() - 1), "13 games");
    test::saveScreenshot(PageHost->Window(), "teams-notre-dame");
    EXPECT_GT(test::LevelTabBar(Page)->height(), 10);

    // A second tab lists its own conferences; re-listing does not track.
    QTest::mouseClick(test::LevelTabBar(Page), Qt::LeftButton, {},
                      test::LevelTabBar(Page)->tabRect(1).center());
    EXPECT_EQ(test::LevelTabBar(Page)->currentIndex(), 1);
    // Objects(1) is the first real conference; Objects(0) is the "All" entry.
    auto* first = static_cast<TConference*>(test::ConferenceList(Page)->Objects(1));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->Level(), nd->Conference()->Level());
    // Only a team click tracks; listing another tab keeps the tracked team.
    EXPECT_EQ(TrackTeam->Team(), nd);
}

// The season going away: the lists empty and every view lets go of the team it showed.
TEST_F(TeamPageTest, TheSeasonGoingAwayEmptiesTheListsAndEveryView)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    auto* sos = test::child<TfSosFrame>(Page.get(), "fSos");
    auto* graph = test::child<TTeamGraphFrame>(Page.get(), "fTeamGraph");
    ASSERT_TRUE(sos && graph);
    // Each view button is clicked in turn, so that every view has been given the team before the
    // season goes away.
    for (const char* view : {"SoSButton", "GraphsButton", "ScheduleButton"})
        QTest::mouseClick(test::child<QToolButton>(Page.get(), view), Qt::LeftButton);
    ASSERT_EQ(sos->Team(), nd);
    ASSERT_EQ(graph->Team(), nd);
    ASSERT_EQ(Schedule()->Team(), nd);

    // Called directly with the season, as the page would be told of it.
    Page->OnSeasonGoingAway(*FBS);
    EXPECT_EQ(test::ConferenceList(Page)->count(), 0);
    EXPECT_EQ(TeamListBox()->count(), 0);
    EXPECT_TRUE(TeamName()->text().isEmpty());
    EXPECT_EQ(Schedule()->Team(), nullptr);
    // Even with no team the schedule keeps two rows, the header row and the summary row.
    EXPECT_EQ(Schedule()->Grid()->Data().RowCount(), 2);
    EXPECT_EQ(sos->Team(), nullptr);
    EXPECT_EQ(graph->Team(), nullptr);
}

TEST_F(TeamPageTest, SortButtonsSortAndTheConferenceSortUnderAllListsByName)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    // Button 1 is the record sort.
    QTest::mouseClick(SortButton(1), Qt::LeftButton);
    EXPECT_EQ(Page->TeamSort(), tsRecord);
    EXPECT_EQ(Page->SelectedTeam(), nd); // the selection is kept
    EXPECT_TRUE(SortButton(1)->isChecked());
    // "All": "C" disabled; a stored conference sort lists by name.
    ClickEntry(test::ConferenceList(Page), 0);
    QTest::mouseClick(SortButton(0), Qt::LeftButton);
    const std::vector<TTeam*> byName = Page->TeamList().Teams();
    EXPECT_FALSE(SortButton(ConfSortButton)->isEnabled());
    ClickEntry(test::ConferenceList(Page), EntryOf(test::ConferenceList(Page), nd->Conference()));
    // The conference sort can only be chosen with a conference shown, since under "All" its button
    // is disabled.
    QTest::mouseClick(SortButton(ConfSortButton), Qt::LeftButton);
    EXPECT_EQ(Page->TeamSort(), tsConference);
    // Back under "All", the stored conference sort must list in the same order as the name sort.
    ClickEntry(test::ConferenceList(Page), 0);
    EXPECT_EQ(Page->TeamList().Teams(), byName);
    // The record sort puts a team with the best record first.
    QTest::mouseClick(SortButton(1), Qt::LeftButton);
    // In the sample season the record sort puts Notre Dame at the top of the "All" list.
    EXPECT_EQ(Page->TeamList().Team(0)->Name(), "Notre Dame");
}

TEST_F(TeamPageTest, ConferenceRecordSortBandsTheDivisions)
{
    TTeam* bama = test::TeamNamed(*FBS, "Alabama");
    ASSERT_NE(bama, nullptr);
    ShowTeam(bama);
    // Sorting by conference record on Alabama's conference lists its teams division by division.
    QTest::mouseClick(SortButton(ConfSortButton), Qt::LeftButton);
    const TTeamListModel& list = Page->TeamList();
    ASSERT_GT(list.Count(), 10);
    // Division by division, each banded in its colour.
    const int first = list.Team(0)->Division();
    // The band colour follows the division's parity: an odd division takes BandColor1, an even one
    // BandColor2.
    EXPECT_EQ(list.BandColor(0), first % 2 != 0 ? BandColor1 : BandColor2);
    int changes = 0;
    for (int i = 1; i < list.Count(); ++i)
        changes += list.Team(i)->Division() != list.Team(i - 1)->Division();
    // Exactly one change of division along the list means the teams form two contiguous division
    // blocks.
    EXPECT_EQ(changes, 1);
    test::saveScreenshot(PageHost->Window(), "teams-sec-by-conference-record");
}

TEST_F(TeamPageTest, CtrlClickOnAnOpponentShowsTheOpponentsSchedule)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    TfScheduleGridFrame* s = Schedule();
    TGame* game = nullptr;
    // HasGameAtRow fills game through its reference argument and returns false for rows that hold
    // no game.
    ASSERT_TRUE(s->Model().HasGameAtRow(1, game));
    TTeam* opponent = game->MyOpponent(nd);
    const int col = s->Model().ColOf(scOpponent);
    // Ctrl with a left click on the opponent cell switches the page to that opponent.
    QTest::mouseClick(s->Grid()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      CellRect(col, 1).center());
    EXPECT_EQ(Page->SelectedTeam(), opponent);
    EXPECT_EQ(s->Team(), opponent);
    TGame* selected = nullptr;
    // After the switch the current row is the game against the previously shown team, so the user
    // keeps the game in view.
    ASSERT_TRUE(s->Model().HasGameAtRow(s->Grid()->Row(), selected));
    EXPECT_TRUE(selected->ContainsTeam(nd)); // the row of the game against the team before
}

TEST_F(TeamPageTest, PlaceholderTeamIsNotRemovableAndDeletingAsksFirst)
{
    TTeam* placeholder = NullOpponent();
    Page->SelectThisTeam(placeholder);
    ASSERT_EQ(Page->SelectedTeam(), placeholder);
    // No answer is queued here; the command only shows the "Not removable" message, which the
    // hooks record.
    Page->DeleteTeamCommand();
    ASSERT_FALSE(Hooks->Messages.empty());
    EXPECT_EQ(Hooks->Messages.back().Caption, "Not removable");
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    Page->SelectThisTeam(nd);
    ASSERT_EQ(Page->SelectedTeam(), nd);
    // Each answer is queued before its command, because the message box takes the next queued
    // answer while the command runs.
    Hooks->QueueAnswer(kpl::IDNO);
    Page->DeleteTeamCommand();
    const std::string name = nd->NameAndNickName();
    EXPECT_EQ(Hooks->Messages.back().Caption, "Deleting " + name);
    // Answering No keeps the team in the season, found as the same object.
    EXPECT_EQ(test::TeamNamed(*FBS, "Notre Dame"), nd);
    Hooks->QueueAnswer(kpl::IDNO);
    Page->DeleteAllGamesCommand();
    EXPECT_EQ(Hooks->Messages.back().Caption, "Deleting all games " + name);
    Hooks->QueueAnswer(kpl::IDNO);
    Page->ClearAllScoresCommand();
    EXPECT_EQ(Hooks->Messages.back().Caption, "Deleting all game scores " + name);
    // All three commands were declined, so none of the 13 games is gone and no score cleared.
    EXPECT_EQ(nd->NumberOfGames(), 13);
}

// The team editor's controls, found by their object names as a user finds them.
struct TTeamEditorControls
{
    // Non-owning pointers into the dialog, found by object name; they stay valid only while the
    // dialog lives, so the struct is built inside the modal callbacks.
    explicit TTeamEditorControls(const QWidget& d)
        : PageControl(test::child<QTabWidget>(&d, "PageControl")),
          eName(test::child<QLineEdit>(&d, "eName")),
          eNickname(test::child<QLineEdit>(&d, "eNickname")),
          eSortName(test::child<QLineEdit>(&d, "eSortName")),
          eCity(test::child<QLineEdit>(&d, "eCity")),
          cbConference(test::child<QComboBox>(&d, "cbConference")),
          cIsMajorTeam(test::child<QCheckBox>(&d, "cIsMajorTeam")),
          cNotEligibleBowl(test::child<QCheckBox>(&d, "cNotEligibleBowl")),
          bOK(test::child<QPushButton>(&d, "bOK"))
    {
    }
    QTabWidget* PageControl;
    QLineEdit* eName;
    QLineEdit* eNickname;
    QLineEdit* eSortName;
    QLineEdit* eCity;
    QComboBox* cbConference;
    QCheckBox* cIsMajorTeam;
    QCheckBox* cNotEligibleBowl;
    QPushButton* bOK;
};

TEST_F(TeamPageTest, EditorClosedWithItsCloseBoxStoresTheFields)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    // A path with no file behind it must be kept as typed and not cleared.
    const std::string picture = "/nowhere/nd.gif"; // a missing file stays the reference
    nd->SetGraphic(picture);
    std::vector<std::string> tabs;
    // The callback runs once the dialog opens inside EditTeamCommand's modal loop, so tabs is
    // filled before the checks after that command.
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TEditTeamDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TTeamEditorControls ui(*dlg);
        // The title joins the name and the nickname with two spaces.
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Notre Dame  " + nd->Nickname());
        EXPECT_EQ(ui.cIsMajorTeam->text().toStdString(), "BCS Team");
        EXPECT_EQ(ui.eSortName->text().toStdString(), "");
        // Each tab is made current and events processed so that the screenshot shows it painted.
        for (int i = 0; i < ui.PageControl->count(); ++i) {
            ui.PageControl->setCurrentIndex(i);
            QApplication::processEvents();
            tabs.push_back(test::saveScreenshot(dlg, "team-editor-tab" + std::to_string(i)));
        }
        ui.PageControl->setCurrentIndex(0);
        ui.eCity->setText("South Bend, IN");
        ui.eNickname->setText("Irish");
        ui.cNotEligibleBowl->setChecked(true);
        // Closing without OK must still store the edited fields, which the checks after the
        // command read back.
        dlg->close(); // the close box
    });
    Page->EditTeamCommand();
    EXPECT_EQ(tabs.size(), 4u);
    EXPECT_EQ(nd->City(), "South Bend, IN");
    EXPECT_EQ(nd->Nickname(), "Irish");
    EXPECT_TRUE(nd->NotEligibleForBowlGame());
    EXPECT_EQ(nd->Graphic(), picture);
    // The list entry still reads the name alone, as the default display type shows it.
    EXPECT_EQ(TeamListBox()->item(TeamListBox()->ItemIndex())->text().toStdString(), "Notre Dame");
}

TEST_F(TeamPageTest, EditorTitleShowsTheNameAndNicknameAsTyped)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    std::string shown;
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TEditTeamDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TTeamEditorControls ui(*dlg);
        ASSERT_NE(dlg->windowHandle(), nullptr);
        ui.eName->selectAll();
        // Texts with "[*]" are typed, a marker Qt gives a special meaning in window titles.
        QTest::keyClicks(ui.eName, "Notre Dame [*]");
        ui.eNickname->selectAll();
        QTest::keyClicks(ui.eNickname, "[*][*] Irish");
        // What the window system shows; Qt drops a lone "[*]" there.
        shown = dlg->windowHandle()->title().toStdString();
        QTest::mouseClick(ui.bOK, Qt::LeftButton);
    });
    Page->EditTeamCommand();
    // The shown title must equal the typed name and nickname joined by two spaces, so every typed
    // "[*]" appears as typed.
    EXPECT_EQ(shown, "Notre Dame [*]  [*][*] Irish");
    // OK stores the name exactly as typed.
    EXPECT_EQ(nd->Name(), "Notre Dame [*]");
}

TEST_F(TeamPageTest, ANewTeamMovedToAnotherLevelEndsSelectedWithoutAConference)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    TConference* independents = nd->Conference();
    const int teamsBefore = FBS->TeamList.Count();
    TTeam* added = nullptr;
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TEditTeamDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TTeamEditorControls ui(*dlg);
        // The dialog's team is the new team object, kept for checks after the dialog closes.
        added = dlg->Team();
        // A new team starts with the name "<undefined>", on the first tab, with the focus on the
        // name field.
        EXPECT_EQ(ui.eName->text().toStdString(), "<undefined>");
        EXPECT_EQ(ui.PageControl->currentIndex(), 0);
        EXPECT_EQ(dlg->focusWidget(), ui.eName);
        QTest::keyClicks(ui.eName, "Tiny Tech");
        // An FCS conference: another level tab.
        for (int i = 0; i < ui.cbConference->count(); ++i)
            if (ui.cbConference->itemText(i).startsWith("Div 1 FCS"))
                ui.cbConference->setCurrentIndex(i);
        QTest::mouseClick(ui.bOK, Qt::LeftButton);
    });
    // Ctrl+A on the team list opens the editor for a new team.
    QTest::keyClick(TeamListBox(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(FBS->TeamList.Count(), teamsBefore + 1);
    EXPECT_EQ(added->Name(), "Tiny Tech");
    EXPECT_NE(added->Conference(), independents);
    // -1 means no conference entry is selected: the new team's level is not the tab being shown.
    EXPECT_EQ(test::ConferenceList(Page)->ItemIndex(), -1);
    EXPECT_EQ(Page->SelectedTeam(), added);
    EXPECT_EQ(Schedule()->Team(), added);
}

// "Delete Team" from the team list's menu: the status bar keeps nothing of the deleted team,
// also when no team of a list takes its place (a new team shown without its conference).
TEST_F(TeamPageTest, ADeletedTeamLeavesTheStatusBar)
{
    const TShownStatusBar bar;
    const auto shown = [&bar] { return bar.Text(); };
    // Opens the team list's context menu at the current entry by sending the event directly,
    // clicks the action whose text matches, and processes events so that the action's effects are
    // applied before the checks.
    const auto fromMenu = [this](const QString& item) {
        kpl::TkplListBox* list = TeamListBox();
        const QPoint p = list->visualItemRect(list->currentItem()).center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, p, list->viewport()->mapToGlobal(p));
        QApplication::sendEvent(list->viewport(), &menu);
        // The context menu is a popup, so the active popup widget is the menu just opened.
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* a : popup->actions())
            if (a->text() == item)
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
        QApplication::processEvents();
    };
    // A team of a conference: the next one takes its place.
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    ASSERT_NE(shown().find("Notre Dame"), std::string::npos) << shown();
    // The Yes answer is queued before the delete, since the confirmation box takes it while the
    // action runs.
    Hooks->QueueAnswer(kpl::IDYES);
    fromMenu("Delete Team");
    EXPECT_EQ(test::TeamNamed(*FBS, "Notre Dame"), nullptr);
    EXPECT_EQ(shown().find("Notre Dame"), std::string::npos) << shown();
    ASSERT_NE(Page->SelectedTeam(), nullptr);
    // The status bar must now show the team that took the deleted team's place.
    EXPECT_NE(shown().find(Page->SelectedTeam()->Name()), std::string::npos) << shown();
    // A new team moved to another level is shown without a conference: none takes its place.
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TEditTeamDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TTeamEditorControls ui(*dlg);
        QTest::keyClicks(ui.eName, "Tiny Tech");
        for (int i = 0; i < ui.cbConference->count(); ++i)
            if (ui.cbConference->itemText(i).startsWith("Div 1 FCS"))
                ui.cbConference->setCurrentIndex(i);
        QTest::mouseClick(ui.bOK, Qt::LeftButton);
    });
    // The editor callback registered above answers the dialog that "Add Team" opens.
    fromMenu("Add Team");
    // As in the earlier test, the new FCS team leaves no conference entry selected.
    ASSERT_EQ(test::ConferenceList(Page)->ItemIndex(), -1);
    ASSERT_NE(shown().find("Tiny Tech"), std::string::npos) << shown();
    Hooks->QueueAnswer(kpl::IDYES);
    fromMenu("Delete Team");
    EXPECT_EQ(test::TeamNamed(*FBS, "Tiny Tech"), nullptr);
    // With no list entry to take its place, the status bar must still drop the deleted team's
    // name.
    EXPECT_EQ(shown().find("Tiny Tech"), std::string::npos) << shown();
}

namespace {

// The letter a schedule picture shows, read from the drawn grid as a user reads it: the
// light strokes of "C" leave its right side open, those of "D" close it.
char PictureLetter(const QImage& shot, const QRect& cell)
{
    // The first picture sits at the cell's bottom right corner, 9 by 11 pixels.
    const QRect pic(cell.right() - 1 - 9, cell.bottom() - 2 - 11, 9, 11);
    // Grows the bounding rectangle of bright pixels (gray above 200) by joining 1 by 1 rectangles,
    // within the picture inset by 2 pixels on each side.
    QRect strokes;
    for (int y = pic.top() + 2; y <= pic.bottom() - 2; ++y)
        for (int x = pic.left() + 2; x <= pic.right() - 2; ++x)
            if (qGray(shot.pixel(x, y)) > 200)
                strokes |= QRect(x, y, 1, 1);
    // No bright pixel at all yields '?', which matches no expected letter, so the check fails.
    if (strokes.isEmpty())
        return '?';
    // Scans the rightmost stroke column without its top and bottom rows: a "C" is bright there
    // only at its ends, a "D" also in between, which returns 'D'.
    for (int y = strokes.top() + 1; y < strokes.bottom(); ++y)
        if (qGray(shot.pixel(strokes.right(), y)) > 200)
            return 'D';
    return 'C';
}

} // namespace

TEST_F(TeamPageTest, ConferenceGamePicturesReadCAndDivisionGamePicturesD)
{
    // Each case names a team, an opponent on its schedule and the letter that game's picture must
    // show.
    const struct
    {
        const char* Team;
        const char* Opponent;
        char Letter;
    } cases[] = {
        {"Akron", "Kent State", 'D'}, // the same division of the MAC
        {"Akron", "Toledo", 'C'},     // the other division
        {"Air Force", "UNLV", 'C'},   // a conference without divisions
        {"Alabama", "LSU", 'D'},      {"Alabama", "Tennessee", 'C'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Team) + " - " + c.Opponent);
        TTeam* team = test::TeamNamed(*FBS, c.Team);
        ASSERT_NE(team, nullptr);
        ShowTeam(team);
        TGridView* g = Schedule()->Grid();
        const int col = Schedule()->Model().ColOf(scOpponent);
        ASSERT_GE(col, 0);
        int row = -1;
        // Rows from 1 up to the summary row, stopping at the first game whose opponent has the
        // case's name; MyOpponent is checked first because it can return null.
        for (int r = 1; r < g->Data().RowCount() && row < 0; ++r) {
            TGame* game = nullptr;
            if (Schedule()->Model().HasGameAtRow(r, game) && game->MyOpponent(team) &&
                game->MyOpponent(team)->Name() == c.Opponent)
                row = r;
        }
        ASSERT_GT(row, 0);
        // Another row current, so that the row reads in its own colours.
        g->SetRow(row == 1 ? 2 : 1);
        QApplication::processEvents();
        const QImage shot = g->viewport()->grab().toImage();
        EXPECT_EQ(PictureLetter(shot, CellRect(col, row)), c.Letter);
    }
    test::saveScreenshot(PageHost->Window(), "teams-schedule-conference-pictures");
}

// The editor has only OK; closed otherwise, a new team that was never named is taken back,
// while one with a typed name stays, as any edit's fields do.
TEST_F(TeamPageTest, ANewTeamClosedWithoutOKAndUnnamedLeavesTheSeasonAsItWas)
{
    // Each case opens the new-team editor and closes it without OK, by Escape or by the close box,
    // with or without a typed name; Kept tells whether the new team must stay.
    const struct
    {
        const char* Name;
        const char* Typed;
        bool ByEscape;
        bool Kept;
    } cases[] = {{"Escape", "", true, false},
                 {"CloseBox", "", false, false},
                 {"CloseBoxAfterANameIsTyped", "Tiny Tech", false, true}};
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Shown again on each pass, so every case starts from Notre Dame selected.
        ShowTeam(nd);
        const int teams = FBS->TeamList.Count();
        const int conferences = FBS->ConferenceList.Count();
        // A snapshot of the season's file contents, compared afterwards to prove that nothing in
        // the season changed.
        const std::string bytes = test::SeasonFileBytes(*FBS);
        const int entries = TeamListBox()->count();
        test::whenModalOpens([&](QWidget* w) {
            auto* dlg = qobject_cast<TEditTeamDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            const TTeamEditorControls ui(*dlg);
            // An empty Typed string types nothing, leaving the default name in place.
            QTest::keyClicks(ui.eName, c.Typed);
            if (c.ByEscape)
                QTest::keyClick(ui.eName, Qt::Key_Escape);
            else
                dlg->close();
        });
        // The page menu's action is found by its object name and triggered directly, as the menu
        // item would be.
        test::child<QAction>(Page->PageMenu(), "miAddTeam")->trigger(); // the page menu's "Add"
        QApplication::processEvents();
        if (c.Kept) {
            EXPECT_EQ(FBS->TeamList.Count(), teams + 1);
            ASSERT_NE(test::TeamNamed(*FBS, c.Typed), nullptr);
            EXPECT_EQ(Page->SelectedTeam(), test::TeamNamed(*FBS, c.Typed));
            // A kept team needs none of the unchanged-season checks below.
            continue;
        }
        EXPECT_EQ(FBS->TeamList.Count(), teams);
        EXPECT_EQ(FBS->ConferenceList.Count(), conferences);
        // The default-named team must not remain in the season.
        EXPECT_EQ(test::TeamNamed(*FBS, "<undefined>"), nullptr);
        EXPECT_EQ(test::SeasonFileBytes(*FBS), bytes);
        EXPECT_EQ(TeamListBox()->count(), entries);
        EXPECT_EQ(Page->SelectedTeam(), nd);
        EXPECT_EQ(Schedule()->Team(), nd);
        test::saveScreenshot(PageHost->Window(), std::string("teams-add-closed-") + c.Name);
    }
}

TEST_F(TeamPageTest, GridMenuHidesOpenDatesAndDeletingKeepsTheRowClamped)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    TfScheduleGridFrame* s = Schedule();
    QMenu* menu = test::child<QMenu>(s, "GameGridPopupMenu");
    ASSERT_NE(menu, nullptr);
    // Looks each action up by object name in the grid's popup menu.
    const auto action = [menu](const char* name) { return test::child<QAction>(menu, name); };
    const TGridData& grid = s->Grid()->Data();
    const int rows = grid.RowCount();
    // Right-click on the open week selects its row.
    const int col = s->Model().ColOf(scOpponent);
    int openRow = -1;
    // Keeps the last open row found, searching only above the summary row.
    for (int r = 1; r < rows - 1; ++r)
        if (s->Model().DateOfOpenRow(r) > 0)
            openRow = r;
    ASSERT_GT(openRow, 0);
    // A right click on the open week's row makes that row current before the menu is read.
    QTest::mouseClick(s->Grid()->viewport(), Qt::RightButton, {}, CellRect(col, openRow).center());
    EXPECT_EQ(s->Grid()->Row(), openRow);
    // Emitting aboutToShow makes the menu update its actions' enabled and checked states without
    // opening it.
    emit menu->aboutToShow();
    EXPECT_FALSE(action("miDeleteGame")->isEnabled()); // no game on an open date
    EXPECT_FALSE(action("miClearTime")->isEnabled());  // the time column is not shown
    EXPECT_FALSE(action("miHideOpenDates")->isChecked());
    action("miHideOpenDates")->trigger();
    EXPECT_TRUE(s->HideOpenDates());
    // Hiding open dates takes away one row.
    EXPECT_EQ(grid.RowCount(), rows - 1);
    // Day names: each click flips the setting.
    emit menu->aboutToShow();
    EXPECT_FALSE(action("miHideDayNames")->isChecked());
    action("miHideDayNames")->trigger();
    EXPECT_FALSE(s->ShowDayIfNotPrimaryDay());
    emit menu->aboutToShow();
    EXPECT_TRUE(action("miHideDayNames")->isChecked());
    action("miHideDayNames")->trigger();
    EXPECT_TRUE(s->ShowDayIfNotPrimaryDay());

    // Deleting the last game keeps the row index, clamped to the last game row.
    const int last = grid.RowCount() - 2;
    QTest::mouseClick(s->Grid()->viewport(), Qt::LeftButton, {}, CellRect(col, last).center());
    emit menu->aboutToShow();
    ASSERT_TRUE(action("miDeleteGame")->isEnabled());
    Hooks->QueueAnswer(kpl::IDYES);
    action("miDeleteGame")->trigger();
    EXPECT_EQ(nd->NumberOfGames(), 12);
    EXPECT_EQ(grid.RowCount(), rows - 2);
    // The row index is kept but clamped: with 16 rows at first, hiding leaves 15, the last game
    // row is 13, after the delete 14 rows remain and the current row becomes 12.
    EXPECT_EQ(s->Grid()->Row(), grid.RowCount() - 2);
}

// A click on a game of the schedule shows that game in the status bar: its date, then its
// result from the home team's side; a click on an open week leaves the line as it was.
TEST_F(TeamPageTest, AClickOnAScheduleRowShowsItsGameInTheStatusBar)
{
    const TShownStatusBar bar;
    const auto shown = [&bar] { return bar.Text(); };
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    TfScheduleGridFrame* s = Schedule();
    const TGridData& grid = s->Grid()->Data();
    const int opponent = s->Model().ColOf(scOpponent);
    // Returns the first row above the summary row whose opponent cell contains the text, or -1
    // when none does.
    const auto rowOf = [&](const std::string& text) {
        for (int r = 1; r < grid.RowCount() - 1; ++r)
            if (grid.Cells(opponent, r).find(text) != std::string::npos)
                return r;
        return -1;
    };
    const auto click = [&](int row) {
        QTest::mouseClick(s->Grid()->viewport(), Qt::LeftButton, {},
                          CellRect(opponent, row).center());
        QApplication::processEvents();
    };
    const struct
    {
        const char* Opponent;
        const char* Line;
    } games[] = {
        {"Wake Forest", "Nov 17|Notre Dame beat Wake Forest 38-0|"},
        {"Michigan State", "Sep 15|Michigan State lost to Notre Dame 3-20|"},
        {"Purdue", "Sep 8|Notre Dame beat Purdue 20-17|"},
    };
    for (const auto& g : games) {
        const int row = rowOf(g.Opponent);
        ASSERT_GT(row, 0) << g.Opponent;
        click(row);
        EXPECT_EQ(shown(), g.Line) << g.Opponent;
    }
    int openRow = -1;
    for (int r = 1; r < grid.RowCount() - 1; ++r)
        if (s->Model().DateOfOpenRow(r) > 0)
            openRow = r;
    ASSERT_GT(openRow, 0);
    click(openRow);
    // The open week leaves the last game's line, Purdue's, unchanged.
    EXPECT_EQ(shown(), games[2].Line);
}

TEST_F(TeamPageTest, ConfigureColumnsShowsEveryColumnOfTheCatalogue)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    TfScheduleGridFrame* s = Schedule();
    // -1 means the W/L column is not shown at first.
    EXPECT_EQ(s->Model().ColOf(scWL), -1);
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TVisibleGridColDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // IncAllBtn moves every column of the catalogue to the visible ones before OK.
        QTest::mouseClick(test::child<QToolButton>(dlg, "IncAllBtn"), Qt::LeftButton);
        QTest::mouseClick(test::child<QPushButton>(dlg, "OkBtn"), Qt::LeftButton);
    });
    QTest::mouseClick(test::child<QToolButton>(Page.get(), "DefColsButton"), Qt::LeftButton);
    // The full catalogue holds 31 columns.
    EXPECT_EQ(s->Grid()->Data().ColCount(), 31);
    EXPECT_GE(s->Model().ColOf(scWL), 0);
    EXPECT_EQ(s->Team(), nd);
    // Widened only so that the screenshot shows more of the columns.
    PageHost->Window()->resize(1900, 800);
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "teams-notre-dame-all-columns");
}

TEST_F(TeamPageTest, DoubleClickOnAScoreCellOpensScoreEntryOnlyUpToTheReferenceDate)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    TfScheduleGridFrame* s = Schedule();
    const int us = s->Model().ColOf(scUs);
    bool opened = false;
    test::whenModalOpens([&](QWidget* w) {
        opened = qobject_cast<TEditGameScoresDialog*>(w) != nullptr;
        w->close();
    });
    // A click (selecting a scored cell opens nothing), then the double-click.
    QTest::mouseClick(s->Grid()->viewport(), Qt::LeftButton, {}, CellRect(us, 1).center());
    EXPECT_FALSE(opened);
    QTest::mouseDClick(s->Grid()->viewport(), Qt::LeftButton, {}, CellRect(us, 1).center());
    EXPECT_TRUE(opened);
    // Closing the score dialog without saving leaves the cell at its score of 50.
    EXPECT_EQ(s->Grid()->Data().Cells(us, 1), "50"); // closing keeps the scores
    // The Nov 24 game lies after the reference date: nothing opens.
    TGame* later = nullptr;
    int row = -1;
    for (int r = 1; r < s->Grid()->Data().RowCount() - 1; ++r) {
        TGame* g = nullptr;
        // Keeps the first game dated after the season's reference date; later stays set once
        // found.
        if (s->Model().HasGameAtRow(r, g) && g->GameDate() > FBS->RefDate() && !later) {
            later = g;
            row = r;
        }
    }
    ASSERT_GT(row, 0);
    TScoreEntry entry;
    // The model offers no score entry for that later game's row.
    EXPECT_FALSE(s->Model().ScoreEntryFor(us, row, true, entry));
}

TEST_F(TeamPageTest, EditorCtrlKeysAddGamesOnlyOnTheScheduleTab)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    int gameEditors = 0;
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TEditTeamDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // The team editor's parent is the page's top-level window.
        EXPECT_EQ(dlg->parentWidget(), Page->window());
        const TTeamEditorControls ui(*dlg);
        QWidget* grid = test::child<TGridView>(dlg, "GameGrid");
        // On the first tab the keys do nothing.
        ui.PageControl->setCurrentIndex(0);
        // Ctrl+H pressed in a field of the first tab must open no game editor.
        QTest::keyClick(ui.eCity, Qt::Key_H, Qt::ControlModifier);
        ui.PageControl->setCurrentIndex(1);
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        // From here each opened dialog named "EditGameDialog" is counted and closed at once.
        test::whenModalNamed("EditGameDialog", [&](QWidget* editor) {
            ++gameEditors;
            editor->close();
        });
        // On the schedule tab's grid Ctrl+H opens one game editor.
        QTest::keyClick(grid, Qt::Key_H, Qt::ControlModifier);
        dlg->close();
    });
    Page->EditTeamCommand();
    EXPECT_EQ(gameEditors, 1);
    // Closing the game editor cancels it, so no game is added.
    EXPECT_EQ(nd->NumberOfGames(), 13); // the game editor was cancelled
}

TEST_F(TeamPageTest, DisplayTypeDialogOffersFiveTypesAndKeepsTheChoiceOnClose)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ShowTeam(nd);
    test::whenModalOpens([this](QWidget* w) {
        auto* dlg = qobject_cast<TTeamDisplayTypeDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // The display type dialog's parent is the page itself.
        EXPECT_EQ(dlg->parentWidget(), Page.get());
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Team Name Display");
        EXPECT_TRUE(test::child<QRadioButton>(dlg, "rbDisplay0")->isChecked()); // dtName
        // Only five display types are offered as radio buttons.
        EXPECT_EQ(dlg->findChildren<QRadioButton*>().size(), 5);       // never dtNameAndCity
        auto* initials = test::child<QRadioButton>(dlg, "rbDisplay2"); // dtInit
        // Clicked at x = 8 and half height, where the radio indicator sits, as a user would click.
        QTest::mouseClick(initials, Qt::LeftButton, {}, QPoint(8, initials->height() / 2));
        EXPECT_TRUE(initials->isChecked());
        // Closing with the close box keeps the choice.
        dlg->close(); // the close box
    });
    Page->SetTeamDisplayCommand();
    EXPECT_EQ(Page->TeamListDisplayType(), dtInit);
    // The selected list entry now shows the team's initials display name.
    EXPECT_EQ(TeamListBox()->item(TeamListBox()->ItemIndex())->text().toStdString(),
              nd->DisplayName(dtInit));
}

// The report is built from the grid without pictures (names in their place); the grid behind
// the preview shows its pictures again.
TEST_F(TeamPageTest, ReportIsBuiltWithPicturesOffAndThePreviewLeavesThemOn)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    // Pictures are turned on before the team is shown, so the grid is built with its picture
    // column.
    Prefs->UseImages = true;
    ShowTeam(nd);
    bool imagesDuringPreview = false;
    int pictureWidthDuringPreview = 0;
    // Runs while the preview is open, reading the preference and the picture column's width at
    // that moment.
    test::whenModalOpens([&](QWidget* w) {
        imagesDuringPreview = Prefs->UseImages;
        pictureWidthDuringPreview =
            Schedule()->Grid()->Data().ColWidth(Schedule()->Model().ColOf(scOpponentGraphic));
        w->close();
    });
    // SpeedButton2 builds the report and opens its preview.
    QTest::mouseClick(test::child<QToolButton>(Page.get(), "SpeedButton2"), Qt::LeftButton);
    EXPECT_TRUE(imagesDuringPreview);
    // While the preview is open the grid behind it has its picture column back at 20 pixels.
    EXPECT_EQ(pictureWidthDuringPreview, 20);
    EXPECT_TRUE(Prefs->UseImages);
    std::string report;
    // The report's text is read from GU's report lines after the preview closes.
    for (const std::string& line : GU->ReportLines())
        report += line + "\n";
    // The report names the opponent where the grid shows its picture.
    EXPECT_NE(report.find("vs Navy"), std::string::npos) << report;
    EXPECT_EQ(Schedule()->Grid()->Data().ColWidth(Schedule()->Model().ColOf(scOpponentGraphic)),
              20); // pictures on again
}

TEST_F(TeamPageTest, PicturesOffAndOnScreenshots)
{
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    Prefs->UseImages = true;
    ShowTeam(nd);
    test::saveScreenshot(PageHost->Window(), "teams-notre-dame-pictures-on");
    Prefs->UseImages = false;
    // Clicking the team again rebuilds the schedule under the new preference.
    Page->TeamListBoxClick(nullptr);
    test::saveScreenshot(PageHost->Window(), "teams-notre-dame-pictures-off");
    // With pictures off the picture column shrinks to 2 pixels, against 20 with them on.
    EXPECT_EQ(Schedule()->Grid()->Data().ColWidth(Schedule()->Model().ColOf(scOpponentGraphic)), 2);
}

TEST_F(TeamPageTest, ConferenceListKeepsItsHeightAndAPageNeverShownWritesBackWhatItRead)
{
    // The application ini file is where the page stores its conference list height.
    auto ini = kpl::GetAppIniFile();
    // Shown: the list's height as laid out, and its 19-pixel rows.
    Page->FormsOnDestroyEvent(PageHost->Window());
    EXPECT_EQ(ini->ReadInteger("ZLVMainForm", "ConferenceListBoxHeight", -1),
              test::ConferenceList(Page)->height());
    // Taller than 21 pixels, so the list holds more than one 19-pixel row.
    EXPECT_GT(test::ConferenceList(Page)->height(), 21);
    EXPECT_EQ(
        test::ConferenceList(Page)->visualItemRect(test::ConferenceList(Page)->item(0)).height(),
        19);

    // Never shown: what was read, or the default.
    for (const int stored : {140, -1}) {
        if (stored < 0)
            ini->DeleteKey("ZLVMainForm", "ConferenceListBoxHeight");
        else
            ini->WriteInteger("ZLVMainForm", "ConferenceListBoxHeight", stored);
        {
            // Created and destroyed without ever being shown, so the page writes back the height
            // it read, or 125 when no value was stored.
            TTeamPageFrame hidden(PageHost->Window());
            hidden.FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
            hidden.FormsOnDestroyEvent(PageHost->Window());
        }
        EXPECT_EQ(ini->ReadInteger("ZLVMainForm", "ConferenceListBoxHeight", -1),
                  stored < 0 ? 125 : stored);
    }
}

#include "pages/AllPages.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ZlvProgram.h"

#include <QMenuBar>

namespace {

// The real program on a temporary program folder holding the sample season.
class TeamPageInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Makes sure the QApplication exists before the program is built on it.
        test::qtApp();
        // The page frames are installed before startup so that the main form can create its pages.
        InstallPageFrames();
        // The program's temporary folder gets a Data folder holding the sample 2012 season file.
        std::filesystem::create_directories(Hooks.folder() / "Data");
        std::filesystem::copy_file(test::binaryDir() / "bin" / "Data" / "2012.fbd",
                                   Hooks.folder() / "Data" / "2012.fbd");
        TZlvStartOptions o;
        // An instance key made from the temporary folder keeps this run from being taken as an
        // earlier running instance.
        o.InstanceKey = QString("PREVINST:teams-%1").arg(QString::fromStdString(Hooks.folderStr()));
        o.Arguments = {"zlv"};
        o.InstallQtHooks = false;
        o.ActivateTimeoutMs = 300;
        Program =
            std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
        // Startup must succeed, or TearDown finds no main form and only frees the objects.
        ASSERT_TRUE(Program->Startup());
    }
    void TearDown() override
    {
        // Closing and shutting down run only when startup left a main form.
        if (Program && Program->MainForm()) {
            Program->MainForm()->close();
            Program->Shutdown();
        }
        Program.reset();
        // Frees the season that the program left current.
        FreeCurrentSeason();
    }

    // Declared before Program, so the temporary folder used in SetUp exists first and outlives the
    // program.
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<TZlvProgram> Program;
};

} // namespace

TEST_F(TeamPageInProgram, TheTeamsTabMergesItsMenuAndFollowsTheTrackedTeam)
{
    TZLVMainForm* form = Program->MainForm();
    // Page frame 1 is the Teams page, shown by page tab 1.
    auto* page = dynamic_cast<TTeamPageFrame*>(form->PageFrame(1));
    ASSERT_NE(page, nullptr);
    form->resize(1280, 860);
    test::PageTabs(form)->setCurrentIndex(1);
    QApplication::processEvents();
    bool merged = false;
    // The page menu counts as merged when some menu bar action carries it as its menu.
    for (QAction* a : form->menuBar()->actions())
        merged = merged || a->menu() == page->PageMenu();
    EXPECT_TRUE(merged);
    EXPECT_EQ(test::ConferenceList(page)->ItemIndex(), 0);

    // Tracking on: the tracked team is shown when it changes.
    TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
    ASSERT_NE(nd, nullptr);
    // Tracking is enabled before the team is set, so the change reaches the page.
    TrackTeam->SetEnabled(true);
    TrackTeam->SetTeam(nd);
    QApplication::processEvents();
    EXPECT_EQ(page->SelectedTeam(), nd);
    EXPECT_EQ(test::child<TfScheduleGridFrame>(page, "fScheduleGridFrame")->Team(), nd);
    test::saveScreenshot(form, "teams-page-in-main-window");
    // Tracking is turned off again so that it does not carry into later tests.
    TrackTeam->SetEnabled(false);
}
