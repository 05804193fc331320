// Find Team and the tracked-team history pop-up: the model on a small season, and the windows
// driven by typing, arrow keys, clicks and the close box.

#include "shell/dialogs/FindTeamDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplCheckListBox.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Levels.h"
#include "season/TrackTeam.h"
#include "shell/dialogs/OptionDialogFixtures.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// The Find Team dialog's controls, found by their object names as a user finds them.
struct TFindTeamControls
{
    // Each control is looked up by its object name in the dialog given.
    explicit TFindTeamControls(const QWidget& d)
        : cSearchStr(test::child<QLineEdit>(&d, "cSearchStr")),
          TeamListBox(test::child<kpl::TkplListBox>(&d, "TeamListBox")),
          cLevels(test::child<kpl::TkplCheckListBox>(&d, "cLevels")),
          cAllLevels(test::child<QPushButton>(&d, "cAllLevels")),
          cNoLevels(test::child<QPushButton>(&d, "cNoLevels")),
          OKBtn(test::child<QPushButton>(&d, "OKBtn"))
    {
    }
    QLineEdit* cSearchStr;
    kpl::TkplListBox* TeamListBox;
    kpl::TkplCheckListBox* cLevels;
    QPushButton* cAllLevels;
    QPushButton* cNoLevels;
    QPushButton* OKBtn;
};

// The history pop-up's controls, found by their object names as a user finds them.
struct THistoryPopupControls
{
    explicit THistoryPopupControls(const QWidget& d)
        : TeamListBox(test::child<kpl::TkplListBox>(&d, "TeamListBox")),
          ClearBtn(test::child<QPushButton>(&d, "ClearBtn")),
          CloseBtn(test::child<QToolButton>(&d, "CloseBtn"))
    {
    }
    kpl::TkplListBox* TeamListBox;
    QPushButton* ClearBtn;
    QToolButton* CloseBtn;
};

class FindTeamFixture : public test::FindTeamFixtureBase
{
protected:
    void SetUp() override
    {
        test::qtApp();
        test::FindTeamFixtureBase::SetUp();
    }
    // Returns the list's strings in row order.
    std::vector<std::string> shown(kpl::TkplListBox* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->Strings(i));
        return out;
    }
};

// ---- the windows ----

TEST_F(FindTeamFixture, TypingAndArrowKeysTrackTheHighlightedMatch)
{
    // "ohio" gives three matches, and the first is highlighted and tracked. Up from the first
    // wraps to the last (index 2), and Down from the last wraps back to 0. Each move changes the
    // tracked team.
    TTeamFindDialog dlg(b.season(), &*TrackTeam);
    const TFindTeamControls ui(dlg);
    dlg.Start();
    dlg.show();
    QTest::keyClicks(ui.cSearchStr, "ohio");
    ASSERT_EQ(ui.TeamListBox->count(), 3);
    EXPECT_EQ(ui.TeamListBox->ItemIndex(), 0);
    EXPECT_EQ(TrackTeam->Team()->Name(), ui.TeamListBox->Strings(0));
    QTest::keyClick(ui.cSearchStr, Qt::Key_Up);
    EXPECT_EQ(ui.TeamListBox->ItemIndex(), 2);
    EXPECT_EQ(TrackTeam->Team()->Name(), ui.TeamListBox->Strings(2));
    QTest::keyClick(ui.cSearchStr, Qt::Key_Down);
    EXPECT_EQ(ui.TeamListBox->ItemIndex(), 0);
    QTest::keyClick(ui.cSearchStr, Qt::Key_Down);
    EXPECT_EQ(ui.TeamListBox->ItemIndex(), 1);
    EXPECT_EQ(TrackTeam->Team()->Name(), ui.TeamListBox->Strings(1));
    test::saveScreenshot(&dlg, "find-team-small");

    TTeam* before = TrackTeam->Team();
    // The search text becomes "ohioxx", which matches nothing, and the tracked team stays as it
    // was.
    QTest::keyClicks(ui.cSearchStr, "xx");
    EXPECT_EQ(ui.TeamListBox->count(), 0);
    EXPECT_EQ(TrackTeam->Team(), before);
    // Clearing the levels empties the list; "All" brings the matches back.
    QTest::keyClick(ui.cSearchStr, Qt::Key_Backspace);
    QTest::keyClick(ui.cSearchStr, Qt::Key_Backspace);
    QTest::mouseClick(ui.cNoLevels, Qt::LeftButton);
    EXPECT_EQ(ui.TeamListBox->count(), 0);
    EXPECT_FALSE(ui.cLevels->Checked(0));
    QTest::mouseClick(ui.cAllLevels, Qt::LeftButton);
    EXPECT_EQ(ui.TeamListBox->count(), 3);
    EXPECT_TRUE(ui.cLevels->Checked(1));
}

// Enter accepts the dialog with the first match tracked. The level unchecked before typing stays
// unchecked.
TEST_F(FindTeamFixture, EnterInTheSearchBoxClosesWithOkAndLeavesTheLevels)
{
    TTeamFindDialog dlg(b.season(), &*TrackTeam);
    const TFindTeamControls ui(dlg);
    dlg.Start();
    dlg.show();
    ui.cLevels->SetChecked(1, false);
    ui.cSearchStr->setFocus();
    QTest::keyClicks(ui.cSearchStr, "ohio");
    ASSERT_GT(ui.TeamListBox->count(), 0);
    const std::string first = ui.TeamListBox->Strings(0);
    QTest::keyClick(ui.cSearchStr, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(ui.cLevels->Checked(1)); // not "All"
    EXPECT_EQ(TrackTeam->Team()->Name(), first);
}

// With no matches, Down has nothing to move to, and Toledo stays tracked.
TEST_F(FindTeamFixture, NoMatchLeavesTheTrackedTeam)
{
    TrackTeam->SetTeam(toledo);
    TTeamFindDialog dlg(b.season(), &*TrackTeam);
    const TFindTeamControls ui(dlg);
    dlg.Start();
    dlg.show();
    QTest::keyClicks(ui.cSearchStr, "qq");
    EXPECT_EQ(ui.TeamListBox->count(), 0);
    QTest::keyClick(ui.cSearchStr, Qt::Key_Down);
    EXPECT_EQ(TrackTeam->Team(), toledo);
}

// FindTeam turns tracking on while the dialog is open and restores it to off afterwards. "mich"
// matches Michigan, then Central Michigan, so Down tracks Central Michigan. Find mode adds nothing
// to the history.
TEST_F(FindTeamFixture, WithTrackingOffPicksTrackWhileOpenAndTrackingStaysOff)
{
    TrackTeam->SetTeam(toledo);
    TrackTeam->SetEnabled(false);
    const int history = TrackTeam->HistoyList().Count();
    std::vector<bool> enabledWhileOpen;
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TTeamFindDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TFindTeamControls ui(*dlg);
        enabledWhileOpen.push_back(TrackTeam->Enabled());
        QTest::keyClicks(ui.cSearchStr, "mich");
        QTest::keyClick(ui.cSearchStr, Qt::Key_Down);
        dlg->close(); // the close box
    });
    FindTeam(TLevelsList(false), nullptr);
    ASSERT_EQ(enabledWhileOpen, std::vector<bool>{true});
    EXPECT_FALSE(TrackTeam->Enabled());
    EXPECT_EQ(TrackTeam->Team(), centralMichigan);
    EXPECT_EQ(TrackTeam->HistoyList().Count(), history); // find mode fills no history
    // Closing erased the section and wrote the position and the levels, not the size.
    auto ini = kpl::GetAppIniFile();
    // -12345 is only a sentinel: any written Top differs from it, and the section keeps no Width.
    EXPECT_NE(ini->ReadInteger(TeamFindSection, "Top", -12345), -12345);
    EXPECT_EQ(ini->ReadInteger(TeamFindSection, "Width", -1), -1);
    EXPECT_TRUE(ini->ReadBool(TeamFindSection, "12", false));
}

// The first call passes a list holding only FBS, so only the first level is checked, and those
// checks are saved. The second call passes an empty list and shows the saved checks unchanged.
TEST_F(FindTeamFixture, PassedLevelsOverrideTheSavedOnesAndAreSaved)
{
    TLevelsList primary(false);
    primary.AddItem(fbs());
    std::vector<bool> firstChecks, secondChecks;
    const auto record = [](std::vector<bool>& out) {
        return [&out](QWidget* w) {
            auto* dlg = qobject_cast<TTeamFindDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            const TFindTeamControls ui(*dlg);
            for (int i = 0; i < ui.cLevels->count(); ++i)
                out.push_back(ui.cLevels->Checked(i));
            QTest::mouseClick(ui.OKBtn, Qt::LeftButton);
        };
    };
    test::whenModalOpens(record(firstChecks));
    FindTeam(primary, nullptr);
    test::whenModalOpens(record(secondChecks));
    FindTeam(TLevelsList(false), nullptr);
    ASSERT_FALSE(firstChecks.empty());
    EXPECT_TRUE(firstChecks[0]);
    for (std::size_t i = 1; i < firstChecks.size(); ++i)
        EXPECT_FALSE(firstChecks[i]);
    EXPECT_EQ(secondChecks, firstChecks);
}

// A click and then a double-click on Toledo's row each reach the find callback. The last pick is
// Toledo, and tracking stays off because it was off before.
TEST_F(FindTeamFixture, FindEventGetsEveryPickAndTrackingIsNotForced)
{
    TrackTeam->SetEnabled(false);
    std::vector<TTeam*> picks;
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TTeamFindDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TFindTeamControls ui(*dlg);
        QTest::keyClicks(ui.cSearchStr, "tol");
        const QRect r = ui.TeamListBox->visualItemRect(ui.TeamListBox->item(0));
        QTest::mouseClick(ui.TeamListBox->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(ui.TeamListBox->viewport(), Qt::LeftButton, {}, r.center());
    });
    FindTeam(TLevelsList(false), [&](TTeam* t) { picks.push_back(t); });
    EXPECT_FALSE(TrackTeam->Enabled());
    ASSERT_FALSE(picks.empty());
    EXPECT_EQ(picks.back(), toledo);
}

// ---- the history pop-up ----

class HistoryPopup : public FindTeamFixture
{
protected:
    // FBS is pointed at the builder's season, because the history rows are filtered by the loaded
    // season. Each SetTeam pushes the previous team into the history, so Toledo ends up tracked
    // with Michigan and then Ohio in the history.
    void SetUp() override
    {
        FindTeamFixture::SetUp();
        FBS = &b.season();
        TrackTeam->SetTeam(ohio);
        TrackTeam->SetTeam(michigan);
        TrackTeam->SetTeam(toledo); // history: Michigan, Ohio
        button = std::make_unique<QToolButton>();
        button->show();
    }
    std::unique_ptr<QToolButton> button;
};

// The first row starts selected, so Down moves to Ohio and Enter tracks it.
TEST_F(HistoryPopup, EnterPicksTheSelectedTeam)
{
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TTrackedTeamHistroyDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const THistoryPopupControls ui(*dlg);
        EXPECT_EQ(ui.TeamListBox->count(), 2);
        EXPECT_EQ(ui.TeamListBox->ItemIndex(), 0);
        test::saveScreenshot(dlg, "history-popup");
        QTest::keyClick(ui.TeamListBox, Qt::Key_Down);
        QTest::keyClick(ui.TeamListBox, Qt::Key_Return);
    });
    PickTracedTeamFromHistoryList(button.get());
    EXPECT_EQ(TrackTeam->Team(), ohio);
}

// A press alone, without a release, picks Michigan in the first row.
TEST_F(HistoryPopup, PressOnARowPicksIt)
{
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TTrackedTeamHistroyDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const THistoryPopupControls ui(*dlg);
        const QRect r = ui.TeamListBox->visualItemRect(ui.TeamListBox->item(0));
        QTest::mousePress(ui.TeamListBox->viewport(), Qt::LeftButton, {}, r.center());
    });
    PickTracedTeamFromHistoryList(button.get());
    EXPECT_EQ(TrackTeam->Team(), michigan);
}

class HistoryPopupCancel : public HistoryPopup, public ::testing::WithParamInterface<int>
{
};

// 0 presses Escape, 1 clicks the close button and 2 clicks Clear. None of them changes the tracked
// team from Toledo, and only Clear empties the history.
TEST_P(HistoryPopupCancel, EscapeCloseButtonAndClearLeaveTheTrackedTeam)
{
    const int how = GetParam();
    test::whenModalOpens([how](QWidget* w) {
        auto* dlg = qobject_cast<TTrackedTeamHistroyDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const THistoryPopupControls ui(*dlg);
        QTest::keyClick(ui.TeamListBox, Qt::Key_Down);
        if (how == 0)
            QTest::keyClick(ui.TeamListBox, Qt::Key_Escape);
        else if (how == 1)
            QTest::mouseClick(ui.CloseBtn, Qt::LeftButton);
        else
            QTest::mouseClick(ui.ClearBtn, Qt::LeftButton);
    });
    PickTracedTeamFromHistoryList(button.get());
    EXPECT_EQ(TrackTeam->Team(), toledo);
    EXPECT_EQ(TrackTeam->HasHistory(), how != 2);
}

INSTANTIATE_TEST_SUITE_P(EscapeCloseClear, HistoryPopupCancel, ::testing::Values(0, 1, 2));

// Placed below the button, the pop-up's top edge is the button's bottom edge in global
// coordinates. Its list shows at least both rows, and the pop-up is no taller than the work area.
TEST_F(HistoryPopup, HeightFitsTheRowsBelowTheButton)
{
    const std::vector<TTeam*> teams = TrackedTeamHistoryTeams(*TrackTeam, FBS);
    TTrackedTeamHistroyDialog dlg(teams);
    const THistoryPopupControls ui(dlg);
    dlg.PlaceBelow(button.get());
    dlg.show();
    const int rowHeight = ui.TeamListBox->sizeHintForRow(0);
    EXPECT_GE(ui.TeamListBox->viewport()->height(), 2 * rowHeight);
    EXPECT_LE(dlg.height(), kpl::WorkArea().height());
    EXPECT_EQ(dlg.y(), button->mapToGlobal(QPoint(0, button->height())).y());
}

} // namespace

namespace {

TEST(FindTeam2012, OhioTypedListsTheOhioTeams)
{
    test::qtApp();
    test::TScopedRecordingHooks hooks;
    // Swaps in a fresh global TrackTeam for this scope, so history from other tests does not leak
    // in.
    const kpl::TGlobalObject<TTrackTeam>::TReplacement freshTrackTeam(TrackTeam);
    SetCurrentSeason(std::make_unique<TFBSeason>());
    ASSERT_TRUE(FBS->ReadData((test::binaryDir() / "bin" / "Data" / "2012.fbd").string()));
    {
        TTeamFindDialog dlg(*FBS, &*TrackTeam);
        const TFindTeamControls ui(dlg);
        dlg.Start();
        dlg.show();
        QTest::keyClicks(ui.cSearchStr, "ohio");
        std::vector<std::string> names;
        for (int i = 0; i < ui.TeamListBox->count(); ++i)
            names.push_back(ui.TeamListBox->Strings(i));
        ASSERT_GE(names.size(), 2u);
        EXPECT_NE(std::find(names.begin(), names.end(), "Ohio State"), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), "Ohio"), names.end());
        EXPECT_EQ(TrackTeam->Team()->Name(), names[0]);
        test::saveScreenshot(&dlg, "find-team-2012");
    }
    FreeCurrentSeason();
}

// The dialog's section in the settings file after it was opened and closed: what it reads is
// written back as before; a value that does not parse is read as its default.
TEST_F(FindTeamFixture, TheSettingsSectionIsWrittenBackAsRead)
{
    // The section is erased and written again, so Width, Height and Own are dropped. Top and Left
    // come first, then one check per level ID. A missing or unparsable value ("x", "1.5", "junk")
    // is written as its default: 0 for the position and 1 for a level.
    const struct
    {
        const char* Before;
        const char* After;
    } cases[] = {
        {"", "[TeamFindDialog]\n"
             "Top=0\n"
             "Left=0\n"
             "11=1\n"
             "12=1\n"
             "20=1\n"
             "30=1\n"
             "9999=1\n"},
        {"[Other]\nKey=1\n\n[TeamFindDialog]\nOwn=x\nWidth=500\nHeight=400\nLeft=40\nTop=30\n12="
         "0\n",
         "[Other]\n"
         "Key=1\n"
         "\n"
         "[TeamFindDialog]\n"
         "Top=30\n"
         "Left=40\n"
         "11=1\n"
         "12=0\n"
         "20=1\n"
         "30=1\n"
         "9999=1\n"},
        {"[TeamFindDialog]\nWidth=abc\nHeight=\nLeft=x\nTop=1.5\n12=junk\n", "[TeamFindDialog]\n"
                                                                             "Top=0\n"
                                                                             "Left=0\n"
                                                                             "11=1\n"
                                                                             "12=1\n"
                                                                             "20=1\n"
                                                                             "30=1\n"
                                                                             "9999=1\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::settingsTextAfter(hooks.folder(), c.Before,
                                          [&] { TTeamFindDialog dlg(b.season(), &*TrackTeam); }),
                  c.After)
            << c.Before;
}

} // namespace
