// The opponent picker driven with real keys and buttons.

#include "shell/editors/EditOpponentDlg.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplListBox.h"
#include "support/QtGameEditorsFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <string>

using namespace zlv;

namespace {

// The picker's controls, found by their object names as a user finds them.
struct TOpponentPickerControls
{
    // Looks each control up by object name once, right after the dialog is constructed in SetUp.
    // The stored pointers are used by every test through the ui member.
    explicit TOpponentPickerControls(const QWidget& d)
        : Dialog(d), cSearchStr(test::child<QLineEdit>(&d, "cSearchStr")),
          ShowLettersButton(test::child<QToolButton>(&d, "ShowLettersButton")),
          LettersPanel(test::child<QWidget>(&d, "LettersPanel")),
          cOpponents(test::child<kpl::TkplListBox>(&d, "cOpponents")),
          cClear(test::child<QPushButton>(&d, "cClear")), bOk(test::child<QPushButton>(&d, "bOk")),
          cCancel2(test::child<QPushButton>(&d, "cCancel2"))
    {
    }
    // Letter tab i: 0..25 the letters, 26 next entry, 27 clear the search.
    QToolButton* Letter(int i) const
    {
        // Builds the object name from the index, e.g. Letter(10) looks up "Letter10", the K tab.
        return test::child<QToolButton>(&Dialog, ("Letter" + std::to_string(i)).c_str());
    }
    const QWidget& Dialog;
    QLineEdit* cSearchStr;
    QToolButton* ShowLettersButton;
    QWidget* LettersPanel;
    kpl::TkplListBox* cOpponents;
    QPushButton* cClear;
    QPushButton* bOk;
    QPushButton* cCancel2;
};

// Adds a second game, open, with the placeholder visitor at Ohio State on the same date. It also
// adds a dialog with its controls. Both model filters are turned off so every team is listed.
class EditOpponentDlgTest : public test::GameEditorsFixture
{
protected:
    void SetUp() override
    {
        GameEditorsFixture::SetUp();
        open = s.game(s->GetNullOpponent(), ohio, 2012, 10, 6);
        dlg = std::make_unique<TEditOpponentDlg>();
        ui = std::make_unique<TOpponentPickerControls>(*dlg);
        // The season is brought in before the model flags are set.
        dlg->OnBringInAFBSeason();
        dlg->Model().OnlyAvailableTeams = false;
        dlg->Model().ConfTeamsToTop = false;
    }
    // Reads the list box rows top to bottom as their shown strings, for comparing whole lists.
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < ui->cOpponents->count(); ++i)
            out.push_back(ui->cOpponents->Strings(i));
        return out;
    }
    TGame* open = nullptr;
    std::unique_ptr<TEditOpponentDlg> dlg;
    std::unique_ptr<TOpponentPickerControls> ui;
};

// Traced keys: the first step gives search "TO", listing Toledo and the placeholder. Two
// backspaces leave "T" with the same two rows. Adding a letter with no match leaves only the
// placeholder. Delete, Up and Return then confirm Kent, and GetOpponent returns true because the
// team changed from the placeholder.
TEST_F(EditOpponentDlgTest, LettersNarrowBackspaceWidensEnterConfirms)
{
    std::vector<std::string> afterTwo, afterBack, noMatch;
    std::string caption, search;
    // The callback is registered before GetOpponent shows the dialog. The keys it sends act on the
    // dialog while GetOpponent waits for it to close.
    test::whenModalOpens([&](QWidget*) {
        caption = dlg->windowTitle().toStdString();
        typeInto(dlg.get(), "t", Qt::Key_O); // "TO"
        afterTwo = listed();
        search = ui->cSearchStr->text().toStdString();
        typeInto(dlg.get(), "Q", Qt::Key_Backspace);
        typeInto(dlg.get(), "", Qt::Key_Backspace); // "T"
        afterBack = listed();
        typeInto(dlg.get(), "X", Qt::Key_Z);
        noMatch = listed();
        typeInto(dlg.get(), "", Qt::Key_Delete);
        // The placeholder stays selected while it is listed.
        typeInto(dlg.get(), "k", Qt::Key_Up);
        typeInto(dlg.get(), "", Qt::Key_Return);
    });
    TTeam* team = s->GetNullOpponent();
    EXPECT_TRUE(dlg->GetOpponent(nullptr, team, open));
    EXPECT_EQ(caption, "Select Opponent for Ohio State");
    EXPECT_EQ(search, "TO");
    EXPECT_EQ(afterTwo, (std::vector<std::string>{"Toledo", "<no opponent>"}));
    EXPECT_EQ(afterBack, (std::vector<std::string>{"Toledo", "<no opponent>"}));
    EXPECT_EQ(noMatch, std::vector<std::string>{"<no opponent>"});
    EXPECT_EQ(team, kent);
}

// Ohio State, the other side of the game, is never listed, and the placeholder is last. Confirming
// Michigan when the team already is Michigan makes GetOpponent return false.
TEST_F(EditOpponentDlgTest, OtherSideIsNeverListedAndSameTeamGivesFalse)
{
    std::vector<std::string> all;
    test::whenModalOpens([&](QWidget*) {
        all = listed();
        typeInto(dlg.get(), "MI", Qt::Key_Return);
    });
    TTeam* team = mich;
    EXPECT_FALSE(dlg->GetOpponent(nullptr, team, game));
    EXPECT_EQ(std::count(all.begin(), all.end(), "Ohio State"), 0);
    EXPECT_EQ(all.back(), "<no opponent>");
}

// With no row selected, OK keeps the dialog open and shows one message. The No Opponent button
// then closes it with the placeholder, and GetOpponent returns true.
TEST_F(EditOpponentDlgTest, NoOpponentButtonAndRefusedEmptyChoice)
{
    test::whenModalOpens([&](QWidget*) {
        ui->cOpponents->setCurrentRow(-1);
        QTest::mouseClick(ui->bOk, Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        QTest::mouseClick(ui->cClear, Qt::LeftButton);
    });
    TTeam* team = mich;
    EXPECT_TRUE(dlg->GetOpponent(nullptr, team, game));
    EXPECT_EQ(team, s->GetNullOpponent());
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Caption, "Who are you playing?");
}

// Tab 10 types K and tab 27 clears the search. The Show Letters button hides the letters panel,
// and Cancel makes GetOpponent return false.
TEST_F(EditOpponentDlgTest, LetterTabsAndSettings)
{
    test::whenModalOpens([&](QWidget*) {
        QTest::mouseClick(ui->Letter(10), Qt::LeftButton); // K
        EXPECT_EQ(ui->cSearchStr->text(), "K");
        QTest::mouseClick(ui->Letter(27), Qt::LeftButton); // clear
        EXPECT_EQ(ui->cSearchStr->text(), "");
        QTest::mouseClick(ui->ShowLettersButton, Qt::LeftButton);
        EXPECT_FALSE(ui->LettersPanel->isVisible());
        EXPECT_EQ(ui->ShowLettersButton->text(), "Show Letters");
        QTest::mouseClick(ui->cCancel2, Qt::LeftButton);
    });
    TTeam* team = s->GetNullOpponent();
    EXPECT_FALSE(dlg->GetOpponent(nullptr, team, open));
    // The ini is read after the dialog is destroyed, so the checks see what it left behind then.
    dlg.reset();
    auto ini = kpl::GetAppIniFile();
    // Each default is the opposite of the expected value (false vs true, true vs false, 5 vs 0),
    // so a missing key fails the check.
    EXPECT_TRUE(ini->ReadBool("EditOpponentDlg", "ShowLetters", false));
    EXPECT_FALSE(ini->ReadBool("EditOpponentDlg", "OnlyAvailableTeams", true));
    EXPECT_EQ(ini->ReadInteger("EditOpponentDlg", "SortTeamList", 5), 0);
}

} // namespace
