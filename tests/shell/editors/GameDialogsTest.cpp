// The game-date, TV pick and special-game dialogs driven with real clicks and keys.

#include "shell/editors/GameDialogs.h"

#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplListBox.h"
#include "season/TV.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GridView.h"
#include "support/QtGameEditorsFixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>

using namespace zlv;
using kpl::EncodeDate;

namespace {

// Drives the game dialogs through real mouse clicks and key presses on the season of the shared
// game-editor fixture: EditGameDate with its calendar, PickTVFromList with its network list, and
// AddSpecialGame with its grid of open games. Each test registers a handler with
// test::whenModalOpens before the call that opens the modal dialog. The handler inspects the
// dialog, acts on it and closes it, and then the test checks the call's return value and the
// season. Values read inside a handler are copied into locals and asserted only after the dialog
// has closed.
class GameDialogsTest : public test::GameEditorsFixture
{
};

TEST_F(GameDialogsTest, ClickOnADayMovesTheGame)
{
    TGame* g = toledo->GetGame(0); // 13 October
    test::whenModalOpens([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Change Game Date");
        auto* cal = w->findChild<kpl::TkplCal*>();
        ASSERT_NE(cal, nullptr);
        // October 2012 starts on a Monday: Saturday the 20th is row 3, column 6.
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->CellRect(6, 3).center());
    });
    // No OK press is made: the single click on a day closes the dialog, and the call reports a
    // change.
    EXPECT_TRUE(EditGameDate(nullptr, g, nullptr));
    EXPECT_EQ(g->GameDate(), EncodeDate(2012, 10, 20));
    // The game list's last date is checked after the move, so moving an earlier game must leave
    // that date as it was.
    EXPECT_EQ(s->GameList.LastGameDate(), EncodeDate(2012, 11, 24));
}

// Without date bounds the reference date may leave the season, but a game day stays within the
// season's two years however far the calendar is paged.
TEST_F(GameDialogsTest, AGameDayStaysWithinTheSeasonWithoutDateBounds)
{
    Prefs->NoDateBounds = true;
    TGame* g = toledo->GetGame(0); // 13 October 2012
    // Both passes move the same game, so the second starts from where the first left it. In each
    // pass, forty page presses run far past the season, and the day lands on the first day of its
    // first year or the last day of its second year.
    for (const auto& [key, day] : {std::pair{Qt::Key_PageUp, EncodeDate(2012, 1, 1)},
                                   std::pair{Qt::Key_PageDown, EncodeDate(2013, 12, 31)}}) {
        // The key is copied in with an init-capture, so the handler does not name the loop's
        // structured binding.
        test::whenModalOpens([key = key](QWidget* w) {
            auto* cal = w->findChild<kpl::TkplCal*>();
            ASSERT_NE(cal, nullptr);
            for (int i = 0; i < 40; ++i)
                QTest::keyClick(cal, key);
            // OK commits the day reached by the paging.
            QTest::mouseClick(w->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        });
        EXPECT_TRUE(EditGameDate(nullptr, g, nullptr));
        EXPECT_EQ(g->GameDate(), day);
    }
}

TEST_F(GameDialogsTest, CancelKeepsTheDateAndMarksFollowTheFocusTeam)
{
    int marks = -1;
    test::whenModalOpens([&](QWidget* w) {
        // The picker frame's calendar is reached by its object name so that its highlighted days
        // can be counted while the dialog is open.
        auto* picker = w->findChild<TFBDatePickerFrame*>();
        marks = static_cast<int>(
            test::child<kpl::TkplCal>(picker, "kplCal")->Model().HighlightDates().size());
        w->findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_FALSE(EditGameDate(nullptr, game, mich));
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(game->GameDate(), EncodeDate(2012, 11, 24));
    // A null game also returns false.
    EXPECT_FALSE(EditGameDate(nullptr, nullptr, nullptr));
}

TEST_F(GameDialogsTest, PickTVByClickOrEnter)
{
    for (const char* name : {"NBC", "ABC", "ESPN"})
        s->TVList.GetNewTVInfo()->SetName(name);
    std::string first;
    int height = 0, rows = 0;
    test::whenModalOpens([&](QWidget* w) {
        auto* list = w->findChild<kpl::TkplListBox*>("TVListBox");
        // On opening, the current row is the game's network, which is None here because the game
        // has none yet.
        first = list->Strings(list->currentRow());
        height = list->viewport()->height();
        rows = list->count();
        // Each row is 21 pixels high, and the viewport is sized to exactly the rows shown, so four
        // rows give 84 pixels.
        EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 21);
        // After None, the rows are the three names in sorted order, so row 2 is the name checked
        // below. A single click both picks it and closes the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(2)).center());
    });
    EXPECT_TRUE(PickTVFromList(game));
    EXPECT_EQ(first, "None");
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(height, 4 * 21);
    ASSERT_NE(game->TV(), nullptr);
    EXPECT_EQ(game->TV()->Name(), "ESPN");

    // The list now reopens on the network just picked. Home moves to None and Return picks it,
    // which clears the network while the call still returns true.
    test::whenModalOpens([&](QWidget* w) {
        auto* list = w->findChild<kpl::TkplListBox*>("TVListBox");
        first = list->Strings(list->currentRow());
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_TRUE(PickTVFromList(game));
    EXPECT_EQ(first, "ESPN");
    EXPECT_EQ(game->TV(), nullptr);
}

TEST_F(GameDialogsTest, TVListOfMoreThanTenScrolls)
{
    // Fourteen networks plus None make 15 rows, but the viewport stops at ten rows, or 210 pixels,
    // and the rest scroll.
    for (int i = 0; i < 14; ++i)
        s->TVList.GetNewTVInfo()->SetName("Net " + std::to_string(i + 10));
    int height = 0;
    test::whenModalOpens([&](QWidget* w) {
        auto* list = w->findChild<kpl::TkplListBox*>("TVListBox");
        height = list->viewport()->height();
        // Escape closes the list without a pick, so the call returns false and the game keeps no
        // network.
        QTest::keyClick(list, Qt::Key_Escape);
    });
    EXPECT_FALSE(PickTVFromList(game));
    EXPECT_EQ(height, 10 * 21);
    EXPECT_EQ(game->TV(), nullptr);
}

TEST_F(GameDialogsTest, JoiningAnOpenBowlPutsItInTheSchedule)
{
    TTeam* none = s->GetNullOpponent();
    // A titled bowl with its home side open, for kent to join.
    TGame* bowl = s.game(toledo, none, 2012, 12, 22, -1, -1, gtBowl);
    bowl->SetTitle("GoDaddy.com Bowl");
    std::string caption, title;
    test::whenModalOpens([&](QWidget* w) {
        caption = w->windowTitle().toStdString();
        auto* grid = w->findChild<TGridView*>("FGrid");
        // Cell (1, 1) is the title column of the first data row.
        title = grid->Data().Cells(1, 1);
        // OK joins the selected first row. AddSpecialGame then returns true and hands back the
        // joined game through its reference argument.
        w->findChild<QPushButton*>("OKBtn")->click();
    });
    TGame* joined = nullptr;
    EXPECT_TRUE(AddSpecialGame(kent, gtBowl, joined));
    EXPECT_EQ(caption, "Add Kent State to Bowl game");
    EXPECT_EQ(title, "GoDaddy.com Bowl");
    EXPECT_EQ(joined, bowl);
    // The bowl's home side was the open one, so kent becomes its home team, and the game moves
    // from the null opponent's schedule to kent's.
    EXPECT_EQ(bowl->HomeTeam(), kent);
    EXPECT_TRUE(kent->Games().Contains(bowl));
    EXPECT_FALSE(none->Games().Contains(bowl));
}

// The team columns ask for Comic Sans MS: a machine without it draws them in a plain face at
// the asked size, never in its cursive stand-in.
TEST_F(GameDialogsTest, TeamColumnsReadInAPlainFaceWhereTheirFaceIsMissing)
{
    TTeam* none = s->GetNullOpponent();
    s.game(toledo, none, 2012, 12, 22, -1, -1, gtBowl)->SetTitle("GoDaddy.com Bowl");
    std::vector<QFont> drawn;
    int askedSize = 0;
    test::whenModalOpens([&](QWidget* w) {
        auto* grid = w->findChild<TGridView*>("FGrid");
        for (const int col : {2, 3}) {
            // Columns 2 and 3 hold the team names. The font is read from the first data row's look
            // and turned into a QFont, as the grid would draw it.
            const TGridFont font = grid->Data().Look(col, 1, {}).Font;
            askedSize = font.Size;
            drawn.push_back(ToQFont(font));
        }
        w->findChild<QPushButton*>("CancelBtn")->click();
    });
    TGame* joined = nullptr;
    AddSpecialGame(kent, gtBowl, joined);
    ASSERT_EQ(drawn.size(), 2u);
    const auto family = [](const QFont& f) { return QFontInfo(f).family().toStdString(); };
    for (const QFont& f : drawn) {
        // QFontInfo reports the family the font actually resolves to on this machine, so the
        // expected family depends on whether the asked family is installed.
        if (QFontDatabase::hasFamily("Comic Sans MS")) {
            EXPECT_EQ(family(f), "Comic Sans MS");
        } else {
            // When the family is missing, the resolved face must differ from what the cursive
            // generic resolves to and match what the sans-serif generic resolves to.
            EXPECT_NE(family(f), family(QFont("cursive")));
            EXPECT_EQ(family(f), family(QFont("sans-serif")));
        }
        // Bold and the asked point size must hold in either case.
        EXPECT_TRUE(f.bold());
        EXPECT_EQ(QFontInfo(f).pointSize(), askedSize);
    }
}

TEST_F(GameDialogsTest, NoOpenGameOpensTheEditorForANewOne)
{
    std::vector<std::string> captions;
    test::whenModalOpens([&](QWidget* w) {
        captions.push_back(w->windowTitle().toStdString());
        // The editor opens from inside the first dialog, so its handler is registered within the
        // first handler, before OK is pressed.
        test::whenModalNamed("EditGameDialog", [&](QWidget* editor) {
            captions.push_back(editor->windowTitle().toStdString());
            editor->findChild<QPushButton*>("CancelBtn")->click();
        });
        w->findChild<QPushButton*>("OKBtn")->click();
    });
    TGame* added = nullptr;
    // With no open playoff game listed, OK on the empty list opens an editor for a new game.
    // Cancelling that editor makes AddSpecialGame return false and leaves the output pointer null.
    EXPECT_FALSE(AddSpecialGame(kent, gtPlayoff, added));
    EXPECT_EQ(captions, (std::vector<std::string>{"Add Kent State to Playoff game", "Add Game"}));
    EXPECT_EQ(added, nullptr);
}

} // namespace
