/*
 * GUI tests of the Polls page (TPollPageFrame) and the dialogs it opens: the poll editor, the
 * own-poll build and its options. They drive real Qt widgets found by object name, on the sample
 * 2012 season with now held at noon on Nov 21 and a reference date of Nov 20. The fixture builds
 * the page in a TPageHost window, runs its create, season and activate handlers, and runs the
 * destroy handler in TearDown. MakePage repeats that set-up for tests that destroy the page. A
 * modal dialog is worked by a test::whenModalOpens callback registered before the click or call
 * that opens it, and TCloseOnExit closes the dialog when an ASSERT in the callback returns early.
 */
#include "pages/polls/PollPageFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplNumberEdit.h"
#include "pages/polls/EditPollDialog.h"
#include "pages/polls/ZLVBuildDialog.h"
#include "ranking/RankMethodsLst.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonSwitch.h"
#include "season/TrackTeam.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/GraphView.h"
#include "shell/views/GridView.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <memory>

using namespace zlv;

namespace {

// The poll editor's grids: the available teams and the ranking.
TGridView* EditorTeams(const QWidget* editor)
{
    return test::child<TGridView>(editor, "cTeamGrid");
}
TGridView* EditorRanking(const QWidget* editor)
{
    return test::child<TGridView>(editor, "cRankGrid");
}
QPushButton* EditorButton(const QWidget* editor, const char* name)
{
    return test::child<QPushButton>(editor, name);
}

// The Polls page in a window named like the main window, on the sample 2012 season.
class PollPageTest : public ::testing::Test
{
protected:
    // The page is created, given the season, shown and activated in that order; processEvents lets
    // layout and queued work finish before tests read cells or geometry.
    void SetUp() override
    {
        hooks->SetNow(kpl::EncodeDate(2012, 11, 21) + 0.5);
        PageHost = std::make_unique<test::TPageHost>(1250, 800);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
        Page = std::make_unique<TPollPageFrame>(PageHost->Window());
        Page->resize(1250, 800);
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The destroy handler runs before the page is deleted;
        // AGoingPageLetsGoOfTheTrackedTeamOnlyWhenItHoldsIt checks what it releases.
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        PageHost.reset(); // the dialogs go with their window
    }

    template <class T> T* Child(const char* name) const { return test::child<T>(Page.get(), name); }
    QTabBar* PollTabs() const { return Child<QTabBar>("PollListTabControl"); }
    kpl::TkplListBox* DateList() const { return Child<kpl::TkplListBox>("cRankDateList"); }
    TGridView* ShownGrid() const { return Child<TGridView>("cRankGrid"); }
    TGridView* GroupGrid() const { return Child<TGridView>("cGroupGrid"); }
    TGraphView* Graph() const { return Child<TGraphView>("PollGraph"); }
    QListWidget* GroupPolls() const { return Child<QListWidget>("cPollsUsing"); }
    // The choice of that caption in the group box of that name.
    QRadioButton* Choice(const char* box, const QString& caption) const
    {
        // Finds the radio button with that caption in the named group box; when none has it, the
        // test fails and nullptr is returned.
        for (QRadioButton* r : Child<QGroupBox>(box)->findChildren<QRadioButton*>())
            if (r->text() == caption)
                return r;
        ADD_FAILURE() << "no " << caption.toStdString() << " in " << box;
        return nullptr;
    }

    int TabOf(const std::string& name) const
    {
        // Returns the index of the tab with that text, or -1 when no tab has it.
        for (int i = 0; i < PollTabs()->count(); ++i)
            if (PollTabs()->tabText(i).toStdString() == name)
                return i;
        return -1;
    }

    // Rebuilds the page after a test has destroyed it, without the resize, show and processEvents
    // of SetUp, so TearDown always finds a page.
    void MakePage()
    {
        Page = std::make_unique<TPollPageFrame>(PageHost->Window());
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        Page->OnPageActivate();
    }

    test::TScopedRecordingHooks hooks;
    std::unique_ptr<test::TPageHost> PageHost;
    std::unique_ptr<TPollPageFrame> Page;
};

TEST_F(PollPageTest, IndividualViewShowsTheNewestRankingUpToTheReferenceDate)
{
    ASSERT_EQ(PollTabs()->tabText(0), "AP");
    // The page menu has one action per poll tab.
    EXPECT_EQ(Page->PageMenu()->actions().size(), PollTabs()->count());
    // Now is Nov 21, but the reference date is Nov 20, so the newest ranking shown is Nov 18.
    EXPECT_EQ(DateList()->currentItem()->text(), "Nov 18");
    const TGridData& g = ShownGrid()->Data();
    EXPECT_EQ(g.Cells(1, 1), "Notre Dame");
    // Cells takes (column, row): column 4 of row 5 shows Oregon's move.
    EXPECT_EQ(g.Cells(4, 5), "-4  ") << "Oregon fell from 1 to 5";
    EXPECT_EQ(g.FontColor(4, 5), 0x0000FFu);
    EXPECT_EQ(Child<QStackedWidget>("ToolbarPageControl")->currentIndex(), 0)
        << "Add poll for a voter poll";
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "polls_individual_ap");

    // A click on an earlier date shows that week.
    const QRect r = DateList()->visualItemRect(DateList()->item(0));
    // A click on the first date shows that ranking, and the tracked team's date follows it.
    QTest::mouseClick(DateList()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(Page->SelectedRanking(), Page->SelectedPoll()->GetRankedList(0));
    EXPECT_EQ(TrackTeam->Date(), Page->SelectedRanking()->RankDate());
}

TEST_F(PollPageTest, TheShownDateIsFramedAlsoWithoutTheFocus)
{
    const kpl::TGlobalObject<TGuiUtilities>::TReplacement freshGU(GU);
    kpl::TkplListBox* list = DateList();
    // Focus is taken away so the frame must be drawn in the unfocused state.
    list->clearFocus();
    list->viewport()->update();
    QApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    const int selected = list->currentRow();
    ASSERT_GT(list->count(), 2);
    ASSERT_TRUE(list->item(selected)->isSelected());
    const QColor maroon(0x80, 0, 0);
    // At the top, bottom and left edge of the selected row, and of row 0 for comparison, a maroon
    // pixel must appear exactly on the selected row.
    for (int row : {selected, 0}) {
        const QRect r = list->visualItemRect(list->item(row));
        for (const QPoint& p : {QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                                QPoint(r.left() + 1, r.center().y())})
            EXPECT_EQ(shot.pixelColor(p) == maroon, row == selected)
                << row << " " << p.x() << "," << p.y();
    }
}

TEST_F(PollPageTest, OwnPollWithoutRankingsIsEmpty)
{
    const int zlv = TabOf("ZLV");
    ASSERT_GE(zlv, 0);
    PollTabs()->setCurrentIndex(zlv);
    // An own poll with no rankings lists one "empty" item, shows no teams and draws no graph.
    ASSERT_EQ(DateList()->count(), 1);
    EXPECT_EQ(DateList()->item(0)->text(), "empty");
    EXPECT_EQ(ShownGrid()->Data().Cells(1, 1), "");
    EXPECT_TRUE(Graph()->Graph().IsEmpty());
    // Toolbar page 1 is shown for the own poll; page 0 is shown for a voter poll.
    EXPECT_EQ(Child<QStackedWidget>("ToolbarPageControl")->currentIndex(), 1)
        << "Build and options";
    // The context-menu signal is emitted directly. For the own poll, Add and Ascending are off,
    // while Delete and Remove all stay on. The menu is closed so that no popup is left open.
    emit DateList()->customContextMenuRequested(QPoint(2, 2));
    EXPECT_FALSE(Child<QAction>("miAdd")->isEnabled());
    EXPECT_FALSE(Child<QAction>("miAscending")->isEnabled());
    EXPECT_TRUE(Child<QAction>("miDelete")->isEnabled());
    EXPECT_TRUE(Child<QAction>("miRemoveAll")->isEnabled());
    Child<QMenu>("PollPopupMenu")->close();
}

TEST_F(PollPageTest, ClickingARowTracksItsTeam)
{
    TrackTeam->SetEnabled(true);
    const QRect cell = ShownGrid()->visualRect(ShownGrid()->model()->index(1, 1));
    QTest::mouseClick(ShownGrid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_NE(TrackTeam->Team(), nullptr);
    // The tracked team is the one whose name the clicked row shows.
    EXPECT_EQ(TrackTeam->Team()->Name(), ShownGrid()->Data().Cells(1, 2));
}

TEST_F(PollPageTest, EachDateShownStartsAtTheTopRowAndShowsTheTrackedRow)
{
    // The own poll ranks every team, more than the grid shows.
    const int savedHow = Prefs->ZLVHowIndex;
    // Builds the own poll from rank methods 0 and 2 at equal weight, so that every team gets
    // ranked.
    Prefs->ZLVHowIndex = 1;
    RR.SetAllWeights(0);
    RR.MethodWithMIdx(0)->SetWeight(50);
    RR.MethodWithMIdx(2)->SetWeight(50);
    PollTabs()->setCurrentIndex(TabOf("ZLV"));
    QTest::mouseClick(Child<QToolButton>("BuildZlvButton"), Qt::LeftButton);
    TPoll* own = FBS->GetPollByType(ptZLV);
    ASSERT_GT(own->Count(), 5);
    QApplication::processEvents();
    TGridView* grid = ShownGrid();
    // The number of rows the viewport shows at the default row height.
    const int shown = grid->viewport()->height() / grid->DefaultRowHeight();
    ASSERT_GT(shown, 10);
    // A team far down on one date and near the top on another.
    TTeam* team = nullptr;
    TRankedList* low = nullptr;
    TRankedList* high = nullptr;
    // Looks for a team at position shown + 5 or lower in ranking i but at grid row 2 to shown / 2
    // in ranking j; IndexOf + 1 is its grid row, below the header row.
    for (int i = 0; i < own->Count() && !team; ++i)
        for (int j = 0; j < own->Count() && !team; ++j)
            for (int k = shown + 5; k < own->GetRankedList(i)->Count() && !team; ++k) {
                TTeam* t = own->GetRankedList(i)->GetRankedTeam(k)->Team();
                const TRankedTeam* there = own->GetRankedList(j)->GetThisRankedTeam(t);
                const int row = there ? own->GetRankedList(j)->IndexOf(there) + 1 : 0;
                if (row >= 2 && row <= shown / 2) {
                    team = t;
                    low = own->GetRankedList(i);
                    high = own->GetRankedList(j);
                }
            }
    ASSERT_NE(team, nullptr);
    TrackTeam->SetEnabled(true);
    TrackTeam->SetTeam(team);
    QApplication::processEvents();
    // Finds the date item by its "mmm d" text, scrolls it into view and clicks it; an ASSERT
    // inside the lambda returns only from the lambda.
    auto clickDate = [this](const TRankedList* list) {
        const QString text = QString::fromStdString(kpl::FormatDateTime("mmm d", list->RankDate()));
        const auto items = DateList()->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        DateList()->scrollToItem(items[0]);
        const QRect r = DateList()->visualItemRect(items[0]);
        QTest::mouseClick(DateList()->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    };
    // Low, high, low, high, so each way between the two dates is checked twice. On the high date
    // the grid must start at row 0. On the low date it must be scrolled down, with the tracked row
    // in view both times.
    for (const TRankedList* list : {low, high, low, high}) {
        clickDate(list);
        ASSERT_EQ(Page->SelectedRanking(), list);
        const int row = grid->Data().RowWithObject(1, team, 1);
        ASSERT_GT(row, 0);
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->CellRect(1, row))) << row;
        if (list == high)
            EXPECT_EQ(grid->rowAt(0), 0) << "the first row on top";
        else
            EXPECT_GT(grid->rowAt(0), 0);
    }
    // Puts the preference and the weights back for the tests that follow.
    Prefs->ZLVHowIndex = savedHow;
    RR.SetAllWeights(0);
    RR.Invalidate();
}

TEST_F(PollPageTest, AGoingPageLetsGoOfTheTrackedTeamOnlyWhenItHoldsIt)
{
    TrackTeam->SetEnabled(true);
    // Enabling tracking makes the page the holder of the view listener.
    EXPECT_TRUE(TrackTeam->HoldsViewListener(Page.get()));
    int otherCalls = 0;
    const int other = 0;
    // Another listener is registered with &other as its holder, replacing the page's.
    TrackTeam->SetOnTrackTeamChange([&otherCalls](bool, TTeam*) { ++otherCalls; }, &other);
    Page->FormsOnDestroyEvent(PageHost->Window());
    Page.reset();
    // Destroying the page leaves a listener it does not hold in place, and that listener is still
    // called.
    ASSERT_TRUE(TrackTeam->HoldsViewListener(&other));
    TrackTeam->SetTeam(test::TeamNamed(*FBS, "Alabama"));
    EXPECT_EQ(otherCalls, 1);
    TrackTeam->ReleaseOnTrackTeamChange(&other);

    // The holder going away empties the slot: nothing is left to call it.
    MakePage();
    ASSERT_TRUE(TrackTeam->HoldsViewListener(Page.get()));
    Page->FormsOnDestroyEvent(PageHost->Window());
    Page.reset();
    // When the page that holds the listener goes, no listener is left.
    EXPECT_FALSE(TrackTeam->HasViewListener());
    MakePage(); // for TearDown
}

TEST_F(PollPageTest, GroupedViewHasAColumnPerCheckedPoll)
{
    // The grouped view has three fixed columns plus one per poll in the list; at first every poll
    // is counted.
    QTest::mouseClick(Child<QToolButton>("GroupPollButton"), Qt::LeftButton);
    EXPECT_EQ(Child<QStackedWidget>("PollPageControl")->currentIndex(), 1);
    const int polls = GroupPolls()->count();
    EXPECT_EQ(GroupGrid()->Data().ColCount(), 3 + polls);
    EXPECT_EQ(GroupGrid()->Data().Cells(3, 0), "AP ");
    Choice("cHowToGraphPoll", "Rank")->click();
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "polls_grouped");
    // Unchecking every poll leaves only the fixed columns and an empty graph.
    for (int i = 0; i < polls; ++i)
        GroupPolls()->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(GroupGrid()->Data().ColCount(), 3);
    EXPECT_TRUE(Graph()->Graph().IsEmpty());
}

// Last week's teams moved into a new AP ranking come without ranks: in the grouped view each
// team's rank is its mean over the polls that rank it (here the Coaches poll), not a mean with 0.
TEST_F(PollPageTest, AnEntryWithoutARankIsUnrankedInTheGroupedRank)
{
    TPoll* ap = FBS->GetPollByType(ptAP);
    TPoll* coaches = FBS->GetPollByType(ptCoaches);
    ASSERT_NE(ap, nullptr);
    ASSERT_NE(coaches, nullptr);
    const TRankedList* last = nullptr;
    // The last AP ranking dated on or before the reference date.
    for (const TRankedList* l : *ap)
        if (l->RankDate() <= FBS->RefDate())
            last = l;
    ASSERT_NE(last, nullptr);
    // The new ranking's date, the day after the reference date.
    const double added = FBS->RefDate() + 1;
    TRankedList* own = coaches->AddRankedList(added);
    std::map<std::string, std::string> coachesRank;
    for (int i = 0; const TRankedTeam* rt = last->GetRankedTeam(i); ++i) {
        // Rank r becomes (r + 4) % 25 + 1, so AP rank 1 becomes 6, rank 21 becomes 1 and rank 25
        // becomes 5; the Coaches ranks differ from the AP's.
        const int rank = (rt->Rank() + 4) % 25 + 1;
        own->AddNew(rt->Team(), rank, 0);
        coachesRank[rt->Team()->Name()] = std::to_string(rank);
    }
    // In the editor, SelectLastButton flags last week's teams, HTMLButton1 moves them into the
    // ranking and BitBtn1 closes the editor, which keeps the ranking.
    test::whenModalOpens([](QWidget* dialog) {
        QTest::mouseClick(EditorButton(dialog, "SelectLastButton"), Qt::LeftButton);
        QTest::mouseClick(EditorButton(dialog, "HTMLButton1"), Qt::LeftButton);
        QTest::mouseClick(EditorButton(dialog, "BitBtn1"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QToolButton>("AddNewPoll"), Qt::LeftButton);
    const TRankedList* newList = ap->GetRankedList(ap->Count() - 1);
    ASSERT_EQ(newList->RankDate(), added);
    // Teams moved from last week come in with rank 0.
    ASSERT_EQ(newList->GetRankedTeam(0)->Rank(), 0);
    // The main window moves the reference date to the new ranking's day.
    const TRefDateGuard keep(FBS);
    FBS->RestoreRefDate(added);
    Page->IsNewRefDate = true;
    Page->OnPageActivate();
    QTest::mouseClick(Child<QToolButton>("GroupPollButton"), Qt::LeftButton);
    const TGridData& g = GroupGrid()->Data();
    int checked = 0;
    // Each team with a Coaches rank must show exactly that rank in column 0: the AP's rank 0 adds
    // nothing to the mean.
    for (int row = 1; row < g.RowCount(); ++row) {
        const auto it = coachesRank.find(g.Cells(1, row));
        if (it == coachesRank.end())
            continue;
        EXPECT_EQ(g.Cells(0, row), it->second) << it->first;
        ++checked;
    }
    EXPECT_GE(checked, 25);
}

TEST_F(PollPageTest, AddedRankingLeftEmptyIsKept)
{
    TPoll* ap = Page->SelectedPoll();
    const int before = ap->Count();
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        // A new ranking is dated today, Nov 21.
        EXPECT_EQ(editor->Model()->Ranking()->RankDate(), kpl::EncodeDate(2012, 11, 21));
        test::saveScreenshot(editor, "polls_editor_new");
        QTest::mouseClick(EditorButton(editor, "BitBtn1"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QToolButton>("AddNewPoll"), Qt::LeftButton);
    // The ranking closed without teams stays in the poll and is listed last, as Nov 21.
    ASSERT_EQ(ap->Count(), before + 1);
    EXPECT_EQ(ap->GetRankedList(before)->Count(), 0);
    const int dates = DateList()->count();
    ASSERT_GT(dates, 1);
    EXPECT_EQ(DateList()->item(dates - 1)->text(), "Nov 21") << "listed";
}

TEST_F(PollPageTest, EditorGridsShowEveryColumnWhole)
{
    TPoll* ap = Page->SelectedPoll();
    ASSERT_NE(ap, nullptr);
    ASSERT_GT(ap->Count(), 0);
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        QApplication::processEvents();
        for (TGridView* grid : {EditorTeams(editor), EditorRanking(editor)}) {
            SCOPED_TRACE(grid->objectName().toStdString());
            const TGridData& d = grid->Data();
            // The index of the last scrolling column; its cell must end inside the viewport, and
            // the grid must not scroll sideways.
            const int last = d.ColCount() - 1 - d.FixedCols();
            const QRect cell = grid->visualRect(grid->model()->index(0, last));
            EXPECT_LE(cell.right(), grid->viewport()->width() - 1) << "the last column is cut";
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
            // The grid whole inside its box, its scroll bar included.
            EXPECT_GE(grid->width(), grid->ColumnsWidth(true));
            const QRect box = grid->parentWidget()->contentsRect();
            EXPECT_TRUE(box.contains(grid->geometry())) << "grid cut by its box";
        }
        test::saveScreenshot(editor, "polls_editor_columns");
        QTest::mouseClick(EditorButton(editor, "BitBtn1"), Qt::LeftButton);
    });
    // Opens the editor on the newest AP ranking; the callback above closes it.
    EditPollDialog->EditPoll(ap, ap->GetRankedList(ap->Count() - 1));
}

TEST_F(PollPageTest, EditorKeysSpaceLetterAndCtrlDelete)
{
    TPoll* coaches = FBS->GetPollByType(ptCoaches);
    ASSERT_NE(coaches, nullptr);
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        EditorTeams(editor)->setFocus();
        // From row 1, T jumps to a team starting with T, Space marks it and Return moves it into
        // the ranking.
        EditorTeams(editor)->SetRow(1);
        QTest::keyClick(EditorTeams(editor), Qt::Key_T);
        const std::string name = EditorTeams(editor)->Data().Cells(0, EditorTeams(editor)->Row());
        EXPECT_EQ(name.substr(0, 1), "T");
        QTest::keyClick(EditorTeams(editor), Qt::Key_Space);
        QTest::keyClick(EditorTeams(editor), Qt::Key_Return);
        EXPECT_EQ(editor->Model()->Ranking()->Count(), 1);
        EXPECT_EQ(EditorRanking(editor)->Data().Cells(0, 1), name.substr(name.find('T')));
        EditorRanking(editor)->SetCurrentCell(0, 1);
        // Ctrl+Delete on the ranking's first entry takes it out again.
        QTest::keyClick(EditorRanking(editor), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(editor->Model()->Ranking()->Count(), 0);
        // One team is added through the model, so that the Coaches poll ends with a ranking of one
        // entry.
        editor->Model()->AddTeam(FBS->TeamList.Items(0));
        QTest::mouseClick(EditorButton(editor, "BitBtn1"), Qt::LeftButton);
    });
    EditPollDialog->EditPoll(coaches, nullptr);
    ASSERT_GE(coaches->Count(), 1);
    EXPECT_EQ(coaches->GetRankedList(coaches->Count() - 1)->Count(), 1);
}

// Closes a modal dialog also when a check in its handler gives up early.
struct TCloseOnExit
{
    QDialog* Dialog;
    ~TCloseOnExit()
    {
        // reject closes the dialog only if it is still open, for example after an ASSERT in its
        // handler.
        if (Dialog->isVisible())
            Dialog->reject();
    }
};

// Keys and focus need the dialog to be the active window; another window may take that
// while the machine is busy.
bool MakeActive(QWidget* w)
{
    if (!w->window()->isActiveWindow())
        w->window()->activateWindow();
    // Waits until the window is active; callers ASSERT on the result.
    return QTest::qWaitForWindowActive(w->window());
}

// Types text into the cell editor that has the focus (the first key opens it) and presses
// Enter; the queued store and move then run.
void TypeIntoCell(TGridView* grid, const QString& text)
{
    ASSERT_TRUE(MakeActive(grid));
    // Each key goes to the widget with focus, which is the cell editor once the first key has
    // opened it; the grid takes the key while nothing has focus.
    for (QChar ch : text)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid,
                        ch.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// Points up to the largest a poll holds show whole; a value past it, or no number, is refused
// with a message that says why, and the entry keeps its points.
TEST_F(PollPageTest, EditorShowsLargePointsWholeAndSaysWhyAValueIsRefused)
{
    TPoll* ap = Page->SelectedPoll();
    ASSERT_EQ(ap->PollType(), ptAP);
    test::TScopedRecordingHooks& recorded = hooks;
    test::whenModalOpens([&recorded](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        const TCloseOnExit done{editor};
        ASSERT_TRUE(MakeActive(editor));
        TGridView* grid = EditorRanking(editor);
        TRankedList* ranking = editor->Model()->Ranking();
        ASSERT_GE(ranking->Count(), 2);
        grid->SetCurrentCell(1, 1);
        grid->setFocus();
        // Focus reaches the grid only after the window has been activated, so the test waits for
        // it.
        ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }));
        TypeIntoCell(grid, "9999999");
        QApplication::processEvents();
        // Stored as 9999999 and shown whole: the cell is at least the text's width plus 2 pixels.
        EXPECT_DOUBLE_EQ(ranking->GetRankedTeam(0)->Points(), 9999999);
        EXPECT_EQ(grid->Data().Cells(1, 1), "9999999");
        const QFontMetrics metrics(ToQFont(grid->Data().Column(1).Font));
        EXPECT_GE(grid->CellRect(1, 1).width(), metrics.horizontalAdvance("9999999") + 2)
            << "the number is cut";
        test::saveScreenshot(editor, "polls_editor_large_points");

        const struct
        {
            const char* typed;
            const char* said;
        } refused[] = {
            {"10000000", "Points run from -9,999,999 to 9,999,999: \"10000000\" is not taken."},
            {"-", "Points run from -9,999,999 to 9,999,999: \"-\" is not taken."},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.typed);
            // Cleared so that LastMessageText is the message of this attempt only.
            recorded->ClearRecords();
            grid->SetCurrentCell(1, 1);
            ASSERT_TRUE(MakeActive(grid));
            // F2 opens the cell editor on the current text, and Ctrl+A selects that text so the
            // typed value replaces it.
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            TypeIntoCell(grid, r.typed);
            QApplication::processEvents();
            // A refused value leaves both the entry's points and the cell text as they were.
            EXPECT_DOUBLE_EQ(ranking->GetRankedTeam(0)->Points(), 9999999);
            EXPECT_EQ(grid->Data().Cells(1, 1), "9999999");
            EXPECT_EQ(recorded->LastMessageText(), r.said);
        }
        // Ranks likewise.
        recorded->ClearRecords();
        // Kept to show that the refused rank changes nothing.
        const std::int32_t rank = ranking->GetRankedTeam(0)->Rank();
        grid->SetCurrentCell(2, 1);
        ASSERT_TRUE(MakeActive(grid));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeIntoCell(grid, "10000");
        QApplication::processEvents();
        EXPECT_EQ(ranking->GetRankedTeam(0)->Rank(), rank);
        EXPECT_EQ(recorded->LastMessageText(),
                  "Ranks run from 0 to 9,999: \"10000\" is not taken.");
    });
    TRankedList* last = ap->GetRankedList(ap->Count() - 1);
    EditPollDialog->EditPoll(ap, last);

    // More than a poll takes, as a season file may hold: whole too. Opened apart, so that the
    // typed points above had no wider neighbour to make room for them.
    last->GetRankedTeam(1)->SetPoints(123456789);
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        const TCloseOnExit done{editor};
        TGridView* grid = EditorRanking(editor);
        const QFontMetrics metrics(ToQFont(grid->Data().Column(1).Font));
        EXPECT_EQ(grid->Data().Cells(1, 2), "123456789");
        EXPECT_GE(grid->CellRect(1, 2).width(), metrics.horizontalAdvance("123456789") + 2);
    });
    EditPollDialog->EditPoll(ap, last);
}

TEST_F(PollPageTest, EditorTakesTypedPointsAndRanksAndEnterMovesDown)
{
    TPoll* ap = Page->SelectedPoll();
    ASSERT_EQ(ap->PollType(), ptAP);
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        const TCloseOnExit done{editor};
        ASSERT_TRUE(MakeActive(editor)) << "keys go to the focused widget";
        TGridView* grid = EditorRanking(editor);
        QTest::mouseClick(EditorButton(editor, "SelectLastButton"), Qt::LeftButton);
        QTest::mouseClick(EditorButton(editor, "HTMLButton1"), Qt::LeftButton);
        TRankedList* ranking = editor->Model()->Ranking();
        // Teams tied at rank 25 come along, so there may be more than 25 entries.
        ASSERT_GE(ranking->Count(), 25) << "ties at 25 come along";
        ASSERT_EQ(grid->Row(), 1);
        ASSERT_EQ(grid->Col(), 1);
        ASSERT_TRUE(MakeActive(grid));
        // The focus follows the window's activation, which a loaded machine delivers late.
        ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }));

        // Points typed row after row: Enter stores them and moves to the next entry.
        const QString points[] = {"1400", "1500", "1300.5"};
        // Entry i is at grid row i + 1; each Enter stores the value and moves one row down.
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(grid->Row(), i + 1);
            TypeIntoCell(grid, points[i]);
            EXPECT_DOUBLE_EQ(ranking->GetRankedTeam(i)->Points(), points[i].toDouble()) << i;
        }
        EXPECT_EQ(grid->Row(), 4);
        // Cells(1, 2) is the points of the second entry.
        EXPECT_EQ(grid->Data().Cells(1, 2), "1500");
        EXPECT_EQ(ranking->GetRankedTeam(3)->Points(), 0) << "not yet typed";

        // A rank through F2 and a double-click.
        grid->SetCurrentCell(2, 1);
        ASSERT_TRUE(MakeActive(grid));
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "F2 edits";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeIntoCell(grid, "7");
        EXPECT_EQ(ranking->GetRankedTeam(0)->Rank(), 7);
        // Enter after the rank moved the current cell to row 2.
        EXPECT_EQ(grid->Row(), 2);
        // A rank no poll holds is not taken: the cell keeps the rank it had.
        grid->SetCurrentCell(2, 1);
        ASSERT_TRUE(MakeActive(grid));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeIntoCell(grid, "2147483647");
        EXPECT_EQ(ranking->GetRankedTeam(0)->Rank(), 7);
        EXPECT_EQ(grid->Data().Cells(2, 1), "7");
        // A click selects row 3's rank cell, and the double-click opens its editor.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 3).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 3).center());
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr)
            << "a double-click edits";
        TypeIntoCell(grid, "9");
        EXPECT_EQ(ranking->GetRankedTeam(2)->Rank(), 9);
        // The team name cannot be edited.
        grid->SetCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), grid);

        TTeam* typed[3] = {};
        for (int i = 0; i < 3; ++i)
            typed[i] = ranking->GetRankedTeam(i)->Team();
        // Button1 ranks the entries by points: 1500 takes 1, 1400 takes 2 and 1300.5 takes 3.
        QTest::mouseClick(EditorButton(editor, "Button1"), Qt::LeftButton);
        EXPECT_EQ(ranking->GetThisRankedTeam(typed[1])->Rank(), 1) << "1500 points";
        EXPECT_EQ(ranking->GetThisRankedTeam(typed[0])->Rank(), 2) << "1400 points";
        EXPECT_EQ(ranking->GetThisRankedTeam(typed[2])->Rank(), 3) << "1300.5 points";
        EXPECT_EQ(grid->Data().Cells(2, 1), "1");
        test::saveScreenshot(editor, "polls_editor_typed");

        // Enter on the last entry hands over to the team list.
        grid->setFocus();
        // Entries are at rows 1 to Count, so this is the last entry's row.
        grid->SetCurrentCell(1, ranking->Count());
        QTest::keyClick(grid, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(MakeActive(grid));
        EXPECT_TRUE(EditorTeams(editor)->hasFocus());
        EXPECT_TRUE(editor->isVisible()) << "Enter does not close the editor";
        QTest::mouseClick(EditorButton(editor, "BitBtn1"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QToolButton>("AddNewPoll"), Qt::LeftButton);
    ASSERT_GE(ap->Count(), 1);
}

TEST_F(PollPageTest, EditorHeaderClicksSortTheAvailableTeams)
{
    TPoll* ap = FBS->GetPollByType(ptAP);
    ASSERT_NE(ap, nullptr);
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        const TCloseOnExit done{editor};
        TGridView* grid = EditorTeams(editor);
        // Clicks 5 pixels inside the left end of a header section.
        const auto clickHeader = [&](int col) {
            QHeaderView* h = grid->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
        };
        const auto names = [&] {
            std::vector<std::string> out;
            for (const auto& c : editor->Model()->Candidates())
                out.push_back(c.Name);
            return out;
        };
        const std::vector<std::string> delivered = names();
        ASSERT_GT(delivered.size(), 100U);
        // In the order the list first comes in, teams with a last-week rank come first, so the
        // first candidate has a Last value.
        ASSERT_FALSE(editor->Model()->Candidates().front().Last.empty()) << "ranked teams first";

        clickHeader(0); // "Team"
        EXPECT_EQ(editor->Model()->TeamSort(), TEditPollModel::tsByName);
        std::vector<std::string> byName = delivered;
        // The expected name order uses the same text comparison as kpl::CompareText.
        std::sort(byName.begin(), byName.end(), [](const std::string& a, const std::string& b) {
            return kpl::CompareText(a, b) < 0;
        });
        EXPECT_EQ(names(), byName);
        EXPECT_EQ(grid->Data().Cells(0, 1), byName.front()) << "the grid is refilled";

        clickHeader(1); // "W-L"
        EXPECT_EQ(editor->Model()->TeamSort(), TEditPollModel::tsByRecord);
        EXPECT_NE(names(), byName);
        EXPECT_NE(names(), delivered);
        EXPECT_EQ(grid->Data().Cells(0, 1), names().front());

        // The third header puts the list back in the order it first came in.
        clickHeader(2); // "Last"
        EXPECT_EQ(editor->Model()->TeamSort(), TEditPollModel::tsDelivered);
        EXPECT_EQ(names(), delivered);
        QTest::mouseClick(EditorButton(editor, "BitBtn1"), Qt::LeftButton);
    });
    EditPollDialog->EditPoll(ap, nullptr);
}

// A letter moves the team list after each refill of it: a move into the poll, a removal from
// it, a sort.
TEST_F(PollPageTest, EditorLettersJumpAfterEveryRefillOfTheTeamList)
{
    TPoll* coaches = FBS->GetPollByType(ptCoaches);
    ASSERT_NE(coaches, nullptr);
    test::whenModalOpens([](QWidget* dialog) {
        auto* editor = qobject_cast<TEditPollDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        const TCloseOnExit done{editor};
        TGridView* teams = EditorTeams(editor);
        TGridView* ranking = EditorRanking(editor);
        // The trimmed name in the team list's current row; a negative row reads row 0.
        const auto current = [teams] {
            return kpl::Trim(teams->Data().Cells(0, std::max(teams->Row(), 0)));
        };
        // True when the first character that is not a space is that letter.
        const auto startsWith = [](const std::string& name, char letter) {
            return !name.empty() && name.find_first_not_of(" ") != std::string::npos &&
                   name[name.find_first_not_of(" ")] == letter;
        };
        // A click on a team, then Space and Enter move it into the poll.
        QTest::mouseClick(teams->viewport(), Qt::LeftButton, {}, teams->CellRect(1, 3).center());
        QTest::keyClick(teams, Qt::Key_Space);
        QTest::keyClick(teams, Qt::Key_Return);
        ASSERT_EQ(editor->Model()->Ranking()->Count(), 1);
        // A letter typed in the ranking grid moves the team list's current row.
        QTest::keyClick(ranking, Qt::Key_T);
        EXPECT_TRUE(startsWith(current(), 'T')) << "after the move: " << current();
        // Ctrl+Delete takes it out again.
        ranking->SetCurrentCell(1, 1);
        QTest::keyClick(ranking, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(editor->Model()->Ranking()->Count(), 0);
        QTest::keyClick(ranking, Qt::Key_M);
        EXPECT_TRUE(startsWith(current(), 'M')) << "after the removal: " << current();
        // A click on the "Team" header sorts the list.
        QHeaderView* h = teams->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
        ASSERT_EQ(editor->Model()->TeamSort(), TEditPollModel::tsByName);
        QTest::keyClick(teams, Qt::Key_O);
        EXPECT_TRUE(startsWith(current(), 'O')) << "after the sort: " << current();
        QTest::mouseClick(EditorButton(editor, "BitBtn1"), Qt::LeftButton);
    });
    EditPollDialog->EditPoll(coaches, nullptr);
}

// Builds the own poll, shows an earlier week, then builds again and checks that the page follows
// the last date built.
TEST_F(PollPageTest, OwnPollBuildSelectsTheLastDateBuilt)
{
    const int savedHow = Prefs->ZLVHowIndex;
    Prefs->ZLVHowIndex = 1; // the rank methods as they are
    RR.SetAllWeights(0);
    RR.MethodWithMIdx(0)->SetWeight(50);
    RR.MethodWithMIdx(2)->SetWeight(50);
    PollTabs()->setCurrentIndex(TabOf("ZLV"));
    TPoll* own = FBS->GetPollByType(ptZLV);
    QTest::mouseClick(Child<QToolButton>("BuildZlvButton"), Qt::LeftButton);
    ASSERT_GT(own->Count(), 5);
    // An empty LastMessageText shows that the build reported no message.
    EXPECT_EQ(hooks->LastMessageText(), "");

    // An earlier week shown, then a new build: the page moves to the last date built.
    const QRect first = DateList()->visualItemRect(DateList()->item(0));
    QTest::mouseClick(DateList()->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(Page->SelectedRanking(), own->GetRankedList(0));
    // After a rebuild, the date list, the selected ranking and the tracked date all move to Nov
    // 18; the reference date is back at Nov 20.
    QTest::mouseClick(Child<QToolButton>("BuildZlvButton"), Qt::LeftButton);
    TRankedList* last = own->GetRankedList(own->Count() - 1);
    EXPECT_EQ(last->RankDate(), kpl::EncodeDate(2012, 11, 18));
    EXPECT_EQ(DateList()->currentRow(), DateList()->count() - 1);
    EXPECT_EQ(DateList()->currentItem()->text(), "Nov 18");
    EXPECT_EQ(Page->SelectedRanking(), last);
    EXPECT_EQ(ShownGrid()->Data().Cells(1, 1), last->GetRankedTeam(0)->GetTeamName());
    EXPECT_EQ(TrackTeam->Date(), last->RankDate());
    EXPECT_EQ(FBS->RefDate(), kpl::EncodeDate(2012, 11, 20)) << "the reference date is back";
    // The rank-method list keeps the last date's rankings: every team with its points (teams
    // of equal points in either order).
    ASSERT_EQ(RR.ZlvRanking()->Count(), last->Count());
    // Each team of the last ranking must be in RR.ZlvRanking with the same points.
    for (const TRankedTeam* rt : *last) {
        const TRankedTeam* kept = RR.ZlvRanking()->GetThisRankedTeam(rt->Team());
        ASSERT_NE(kept, nullptr) << rt->GetTeamName();
        EXPECT_EQ(kept->Points(), rt->Points()) << rt->GetTeamName();
    }
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "polls_own_built");

    Prefs->ZLVHowIndex = savedHow;
    RR.SetAllWeights(0);
    RR.Invalidate();
}

// Clicks the Cancel button of the dialog named `name` as soon as it is shown (the first time the
// events run after its show), keeping the label it showed then.
class TCancelWhenShown : public QObject
{
public:
    TCancelWhenShown(const char* name, std::string& label) : FName(name), FLabel(label)
    {
        // Watches every object's events for the dialog's Show.
        QApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On Show of the named object, the label read and the click on its first push button are
        // queued with a zero timer, so they run once the events following the show are handled.
        if (event->type() == QEvent::Show && watched->objectName() == FName) {
            auto* dialog = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, dialog, [this, dialog] {
                FLabel = dialog->findChild<QLabel*>()->text().toStdString();
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            });
        }
        // Returning false passes every event on unchanged.
        return false;
    }

private:
    const QString FName;
    std::string& FLabel;
};

// The build shows a dialog with its weeks; Cancel stops it after the week at work, which stays.
TEST_F(PollPageTest, OwnPollBuildStopsAtCancel)
{
    const int savedHow = Prefs->ZLVHowIndex;
    Prefs->ZLVHowIndex = 1;
    // With every method weighted, each week takes long enough for Cancel to come before the last
    // week.
    RR.SetAllWeights(1); // every method: each week takes a while
    PollTabs()->setCurrentIndex(TabOf("ZLV"));
    TPoll* own = FBS->GetPollByType(ptZLV);
    // The user clicks Cancel as soon as the progress dialog shows: the build may take less time
    // than a watch for modal windows waits between looks, so the click comes with the dialog.
    std::string label;
    TCancelWhenShown cancel("ZLVBuildProgress", label);
    QTest::mouseClick(Child<QToolButton>("BuildZlvButton"), Qt::LeftButton);
    // rfind(text, 0) == 0 checks that the label starts with that text.
    EXPECT_EQ(label.rfind("Building the ZLV rankings: ", 0), 0u) << label;
    EXPECT_GE(own->Count(), 1);
    // 12 weeks up to Nov 18; the weeks already under way on the build's threads when Cancel
    // comes are finished and kept, so how many depends on the processors.
    EXPECT_LT(own->Count(), 12) << "the build stopped before its last week";
    EXPECT_EQ(hooks->LastMessageText(), "") << "a stop says nothing";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(FBS->RefDate(), kpl::EncodeDate(2012, 11, 20));
    // One date item per ranking kept.
    EXPECT_EQ(DateList()->count(), own->Count());

    Prefs->ZLVHowIndex = savedHow;
    RR.SetAllWeights(0);
    RR.Invalidate();
}

TEST_F(PollPageTest, BuildDialogCloseBoxKeepsTheOptions)
{
    // Starts at 1, so that the 4 set in the dialog shows up in the preference.
    Prefs->ZLVWeeksToSkip = 1;
    test::whenModalOpens([](QWidget* dialog) {
        auto* d = qobject_cast<TZLVBuildDialog*>(dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(test::child<QComboBox>(d, "ConfigNameList")->itemText(0), "<None>");
        test::saveScreenshot(d, "polls_build_dialog");
        test::child<kpl::TkplNumberEdit>(d, "cSkipNumber")->SetNumber(4);
        // The close box, not a button: the build does nothing, but the option set in the dialog
        // stays.
        d->close();
    });
    EXPECT_EQ(ZLVBuildDialog->BringUpZLVPollActionDialog(), rpaNothing);
    EXPECT_EQ(Prefs->ZLVWeeksToSkip, 4);
}

// The own poll's "Options..." opens the build defaults as wide as their own check boxes' texts.
TEST_F(PollPageTest, BuildOptionsShowTheirCheckBoxesWhole)
{
    PollTabs()->setCurrentIndex(TabOf("ZLV"));
    QApplication::processEvents();
    std::vector<std::pair<std::string, int>> cut;
    bool opened = false;
    test::whenModalOpens([&](QWidget* dialog) {
        opened = true;
        QApplication::processEvents();
        // Records each check box narrower than its size hint, with its text and width.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            if (box->width() < box->sizeHint().width())
                cut.emplace_back(box->text().toStdString(), box->width());
        dialog->close();
    });
    QTest::mouseClick(Child<QToolButton>("ConfigZLVPoll"), Qt::LeftButton);
    EXPECT_TRUE(opened);
    // The failure message is built only when the check fails, so cut.front() is read only when cut
    // has entries.
    EXPECT_TRUE(cut.empty()) << cut.front().first << " at " << cut.front().second;
}

} // namespace
