// The game editor driven with real input: types, the title rule, Cancel, picking both teams.

#include "shell/editors/EditGameDialog.h"

#include "shell/editors/EditOpponentDlg.h"
#include "support/QtGameEditorsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zlv;
using kpl::EncodeDate;

namespace {

// The game editor's controls, found by their object names as a user finds them.
struct TEditGameControls
{
    // Each pointer is looked up once, by object name, among the given dialog's children, so the
    // struct is only good while that dialog lives.
    explicit TEditGameControls(const QWidget& d)
        : cGameDesc(test::child<QLabel>(&d, "cGameDesc")),
          cTitle(test::child<QLineEdit>(&d, "cTitle")),
          cGamesInWeekLabel(test::child<QLabel>(&d, "cGamesInWeekLabel")),
          cChangeVisitor(test::child<QPushButton>(&d, "cChangeVisitor")),
          cChangeHome(test::child<QPushButton>(&d, "cChangeHome")),
          cSwapTeams(test::child<QPushButton>(&d, "cSwapTeams")),
          cNeutral(test::child<QCheckBox>(&d, "cNeutral")),
          cNonConfGame(test::child<QCheckBox>(&d, "cNonConfGame")),
          cGameType(test::child<QComboBox>(&d, "cGameType")),
          cSaveWhenOppComplete(test::child<QCheckBox>(&d, "cSaveWhenOppComplete")),
          OKBtn(test::child<QPushButton>(&d, "OKBtn")),
          CancelBtn(test::child<QPushButton>(&d, "CancelBtn"))
    {
    }
    QLabel* cGameDesc;
    QLineEdit* cTitle;
    QLabel* cGamesInWeekLabel;
    QPushButton* cChangeVisitor;
    QPushButton* cChangeHome;
    QPushButton* cSwapTeams;
    QCheckBox* cNeutral;
    QCheckBox* cNonConfGame;
    QComboBox* cGameType;
    QCheckBox* cSaveWhenOppComplete;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// Runs the real game dialog modally; test::whenModalOpens hands each test's steps to the dialog
// once it is shown, and the call that opened it returns when those steps close it.
class EditGameDialogTest : public test::GameEditorsFixture
{
protected:
    // The picker is made first and stored in EditOpponentDlg, the instance the Change-team tests
    // below expect to open; OnBringInAFBSeason is called on it before the game dialog is built.
    void SetUp() override
    {
        GameEditorsFixture::SetUp();
        picker = std::make_unique<TEditOpponentDlg>();
        EditOpponentDlg = picker.get();
        picker->OnBringInAFBSeason();
        dlg = std::make_unique<TEditGameDialog>();
        ui = std::make_unique<TEditGameControls>(*dlg);
    }
    // Both windows are destroyed, game dialog first, before the base fixture tears down.
    void TearDown() override
    {
        dlg.reset();
        picker.reset();
        GameEditorsFixture::TearDown();
    }
    std::unique_ptr<TEditOpponentDlg> picker;
    std::unique_ptr<TEditGameDialog> dlg;
    std::unique_ptr<TEditGameControls> ui;
};

TEST_F(EditGameDialogTest, BowlChecksBothBoxesAndNeedsATitle)
{
    bool stayedOpen = false;
    bool neutralAfterRegular = false, nonConfAfterRegular = false;
    // Opened for Toledo as visitor on a regular game, so only the home side may be changed.
    test::whenModalOpens([&](QWidget*) {
        EXPECT_EQ(dlg->windowTitle(), "Add Game");
        EXPECT_FALSE(ui->cChangeVisitor->isEnabled());
        EXPECT_TRUE(ui->cChangeHome->isEnabled());
        EXPECT_FALSE(ui->cNeutral->isChecked());
        ui->cGameType->setFocus();
        QTest::keyClick(ui->cGameType, Qt::Key_Down); // Conference Championship
        QTest::keyClick(ui->cGameType, Qt::Key_Down); // Bowl
        EXPECT_EQ(ui->cGameType->currentText(), "Bowl");
        EXPECT_TRUE(ui->cNeutral->isChecked());
        EXPECT_TRUE(ui->cNonConfGame->isChecked());
        QTest::keyClick(ui->cGameType, Qt::Key_Up);
        QTest::keyClick(ui->cGameType, Qt::Key_Up); // Regular
        // Recorded after going back to Regular: the boxes that Bowl checked stay checked.
        neutralAfterRegular = ui->cNeutral->isChecked();
        nonConfAfterRegular = ui->cNonConfGame->isChecked();
        QTest::keyClick(ui->cGameType, Qt::Key_Down);
        QTest::keyClick(ui->cGameType, Qt::Key_Down); // Bowl again
        // OK with an empty title on a Bowl is refused; the dialog stays up and posts the title
        // message.
        QTest::mouseClick(ui->OKBtn, Qt::LeftButton);
        stayedOpen = dlg->isVisible();
        QTest::keyClicks(ui->cTitle, "Rose Bowl");
        QTest::mouseClick(ui->OKBtn, Qt::LeftButton);
    });
    TGame* added = nullptr;
    // Location 0 puts Toledo on the visitor side and leaves the home side to the null opponent.
    ASSERT_TRUE(dlg->AddGame(toledo, 0, gtRegular, EncodeDate(2013, 1, 1), added));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(neutralAfterRegular);
    EXPECT_TRUE(nonConfAfterRegular);
    // Exactly one message: for the refused first OK, none for the second.
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Caption, "This game requires a title");
    EXPECT_EQ(hooks->Messages[0].Text,
              "Bowl games must have a title.\r\n\r\nPlease enter a title before saving the game.");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(s->GameList.Contains(added));
    EXPECT_EQ(added->Title(), "Rose Bowl");
    EXPECT_EQ(added->GameType(), gtBowl);
    EXPECT_TRUE(added->IsNeutralSite());
    EXPECT_EQ(added->Visitor(), toledo);
    EXPECT_EQ(added->HomeTeam(), s->GetNullOpponent());
    EXPECT_TRUE(toledo->Games().Contains(added));
    EXPECT_EQ(added->GameDate(), EncodeDate(2013, 1, 1));
}

TEST_F(EditGameDialogTest, CancelLeavesTheEditedGameAsItWas)
{
    std::string caption, desc;
    // Changes the title, the neutral box and the team order, then cancels; none of it may reach
    // the game or the team lists.
    test::whenModalOpens([&](QWidget*) {
        caption = dlg->windowTitle().toStdString();
        desc = ui->cGameDesc->text().toStdString();
        QTest::keyClicks(ui->cTitle, "The Game");
        QTest::mouseClick(ui->cNeutral, Qt::LeftButton);
        QTest::mouseClick(ui->cSwapTeams, Qt::LeftButton);
        QTest::mouseClick(ui->CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(dlg->EditGame(game, nullptr));
    // The caption joins the date and the matchup with the " at " word.
    EXPECT_EQ(caption, "Edit Game: Nov 24 Michigan at Ohio State");
    EXPECT_NE(desc.find("Michigan"), std::string::npos);
    EXPECT_NE(desc.find(" at "), std::string::npos);
    EXPECT_EQ(game->Title(), "");
    EXPECT_FALSE(game->IsNeutralSite());
    EXPECT_EQ(game->Visitor(), mich);
    EXPECT_EQ(game->HomeTeam(), ohio);
    EXPECT_TRUE(mich->Games().Contains(game));
    EXPECT_TRUE(ohio->Games().Contains(game));
    EXPECT_EQ(s->GameList.Count(), 2);
}

TEST_F(EditGameDialogTest, OKStoresTheEditAndShowsTheWeek)
{
    std::string week;
    // EditGame gets Ohio State as its second argument; the week label is read as soon as the
    // dialog opens.
    test::whenModalOpens([&](QWidget*) {
        week = ui->cGamesInWeekLabel->text().toStdString();
        QTest::mouseClick(ui->cNonConfGame, Qt::LeftButton);
        // Checking the non-conference box changes the matchup word to " plays " at once.
        EXPECT_NE(ui->cGameDesc->text().indexOf(" plays "), -1);
        QTest::keyClicks(ui->cTitle, "The Game");
        QTest::mouseClick(ui->OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(dlg->EditGame(game, ohio));
    EXPECT_NE(week.find("Michigan at Ohio State"), std::string::npos);
    EXPECT_EQ(game->Title(), "The Game");
    EXPECT_TRUE(game->NonConferenceGame());
    // The score already on the game survives the edit.
    EXPECT_EQ(game->VisitorScore(), 21);
    EXPECT_TRUE(ohio->Games().Contains(game));
}

// Both sides picked with the picker; the editor closes on the second real team.
TEST_F(EditGameDialogTest, ClosesWhenBothTeamsHaveBeenSelected)
{
    // The picker lists all teams rather than only available ones.
    picker->Model().OnlyAvailableTeams = false;
    std::vector<std::string> pickerCaptions;
    // Makes a handler that records the picker's caption and types the letters, then Return;
    // letters is copied in because the handler runs after pick has returned.
    auto pick = [&](const char* letters) {
        return [&, letters](QWidget* w) {
            pickerCaptions.push_back(w->windowTitle().toStdString());
            typeInto(w, letters, Qt::Key_Return);
        };
    };
    test::whenModalOpens([&](QWidget*) {
        ui->cSaveWhenOppComplete->setChecked(true);
        // The second handler is registered inside the first, so it waits for the next picker,
        // which opens for the other side after the first pick.
        test::whenModalNamed("EditOpponentDlg", [&](QWidget* w) {
            pick("KE")(w);
            test::whenModalNamed("EditOpponentDlg", pick("IO"));
        });
        QTest::mouseClick(ui->cChangeVisitor, Qt::LeftButton);
        // Only reached if the dialog did not close itself after both picks.
        if (dlg->isVisible())
            dlg->reject(); // never hang
    });
    TGame* added = nullptr;
    ASSERT_TRUE(dlg->AddGame(nullptr, 0, gtRegular, EncodeDate(2012, 9, 1), added));
    // The second caption names the team picked first, showing that the picker opened again for its
    // opponent.
    EXPECT_EQ(pickerCaptions,
              (std::vector<std::string>{"Select Opponent", "Select Opponent for Kent State"}));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Visitor(), kent);
    EXPECT_EQ(added->HomeTeam(), iowa);
    EXPECT_TRUE(kent->Games().Contains(added));
    EXPECT_TRUE(iowa->Games().Contains(added));
}

// The same close-on-both-teams setting, but on a Bowl without a title, so the pick must not close
// the dialog.
TEST_F(EditGameDialogTest, BowlWithoutTitleStaysOpenAfterTheSecondTeam)
{
    picker->Model().OnlyAvailableTeams = false;
    bool openAfterPick = false;
    test::whenModalOpens([&](QWidget*) {
        ui->cSaveWhenOppComplete->setChecked(true);
        test::whenModalNamed("EditOpponentDlg",
                             [&](QWidget* w) { typeInto(w, "MI", Qt::Key_Return); });
        QTest::mouseClick(ui->cChangeHome, Qt::LeftButton);
        openAfterPick = dlg->isVisible();
        QTest::mouseClick(ui->CancelBtn, Qt::LeftButton);
    });
    TGame* added = nullptr;
    // Cancel after the refused close: no game is added, and Toledo still has only its one game.
    EXPECT_FALSE(dlg->AddGame(toledo, 0, gtBowl, EncodeDate(2012, 12, 22), added));
    EXPECT_TRUE(openAfterPick);
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Caption, "This game requires a title");
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(s->GameList.Count(), 2);
    EXPECT_EQ(toledo->NumberOfGames(), 1);
}

} // namespace
