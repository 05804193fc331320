// Find Team and the tracked-team history pop-up: the model on a small season, and the windows
// driven by typing, arrow keys, clicks and the close box.

#include "shell/dialogs/FindTeamDialog.h"

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplVCLUtils.h"
#include "kpl/ui/kplCheckListBox.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplVCLUtils.h"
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

class FindTeamFixture : public test::FindTeamFixtureBase
{
protected:
    void SetUp() override
    {
        test::qtApp();
        test::FindTeamFixtureBase::SetUp();
    }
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
    TTeamFindDialog dlg(b.season(), &*TrackTeam);
    dlg.Start();
    dlg.show();
    QTest::keyClicks(dlg.cSearchStr, "ohio");
    ASSERT_EQ(dlg.TeamListBox->count(), 3);
    EXPECT_EQ(dlg.TeamListBox->ItemIndex(), 0);
    EXPECT_EQ(TrackTeam->Team()->Name(), dlg.TeamListBox->Strings(0));
    QTest::keyClick(dlg.cSearchStr, Qt::Key_Up);
    EXPECT_EQ(dlg.TeamListBox->ItemIndex(), 2);
    EXPECT_EQ(TrackTeam->Team()->Name(), dlg.TeamListBox->Strings(2));
    QTest::keyClick(dlg.cSearchStr, Qt::Key_Down);
    EXPECT_EQ(dlg.TeamListBox->ItemIndex(), 0);
    QTest::keyClick(dlg.cSearchStr, Qt::Key_Down);
    EXPECT_EQ(dlg.TeamListBox->ItemIndex(), 1);
    EXPECT_EQ(TrackTeam->Team()->Name(), dlg.TeamListBox->Strings(1));
    test::saveScreenshot(&dlg, "find-team-small");

    TTeam* before = TrackTeam->Team();
    QTest::keyClicks(dlg.cSearchStr, "xx");
    EXPECT_EQ(dlg.TeamListBox->count(), 0);
    EXPECT_EQ(TrackTeam->Team(), before);
    // Clearing the levels empties the list; "All" brings the matches back.
    QTest::keyClick(dlg.cSearchStr, Qt::Key_Backspace);
    QTest::keyClick(dlg.cSearchStr, Qt::Key_Backspace);
    QTest::mouseClick(dlg.cNoLevels, Qt::LeftButton);
    EXPECT_EQ(dlg.TeamListBox->count(), 0);
    EXPECT_FALSE(dlg.cLevels->Checked(0));
    QTest::mouseClick(dlg.cAllLevels, Qt::LeftButton);
    EXPECT_EQ(dlg.TeamListBox->count(), 3);
    EXPECT_TRUE(dlg.cLevels->Checked(1));
}

TEST_F(FindTeamFixture, EnterInTheSearchBoxClosesWithOkAndLeavesTheLevels)
{
    TTeamFindDialog dlg(b.season(), &*TrackTeam);
    dlg.Start();
    dlg.show();
    dlg.cLevels->SetChecked(1, false);
    dlg.cSearchStr->setFocus();
    QTest::keyClicks(dlg.cSearchStr, "ohio");
    ASSERT_GT(dlg.TeamListBox->count(), 0);
    const std::string first = dlg.TeamListBox->Strings(0);
    QTest::keyClick(dlg.cSearchStr, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.cLevels->Checked(1)); // not "All"
    EXPECT_EQ(TrackTeam->Team()->Name(), first);
}

TEST_F(FindTeamFixture, NoMatchLeavesTheTrackedTeam)
{
    TrackTeam->SetTeam(toledo);
    TTeamFindDialog dlg(b.season(), &*TrackTeam);
    dlg.Start();
    dlg.show();
    QTest::keyClicks(dlg.cSearchStr, "qq");
    EXPECT_EQ(dlg.TeamListBox->count(), 0);
    QTest::keyClick(dlg.cSearchStr, Qt::Key_Down);
    EXPECT_EQ(TrackTeam->Team(), toledo);
}

TEST_F(FindTeamFixture, WithTrackingOffPicksTrackWhileOpenAndTrackingStaysOff)
{
    TrackTeam->SetTeam(toledo);
    TrackTeam->SetEnabled(false);
    const int history = TrackTeam->HistoyList().Count();
    std::vector<bool> enabledWhileOpen;
    test::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<TTeamFindDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        enabledWhileOpen.push_back(TrackTeam->Enabled());
        QTest::keyClicks(dlg->cSearchStr, "mich");
        QTest::keyClick(dlg->cSearchStr, Qt::Key_Down);
        dlg->close(); // the close box
    });
    FindTeam(TLevelsList(false), nullptr);
    ASSERT_EQ(enabledWhileOpen, std::vector<bool>{true});
    EXPECT_FALSE(TrackTeam->Enabled());
    EXPECT_EQ(TrackTeam->Team(), centralMichigan);
    EXPECT_EQ(TrackTeam->HistoyList().Count(), history); // find mode fills no history
    // Closing erased the section and wrote the position and the levels, not the size.
    auto ini = kpl::GetAppIniFile();
    EXPECT_NE(ini->ReadInteger(TeamFindSection, "Top", -12345), -12345);
    EXPECT_EQ(ini->ReadInteger(TeamFindSection, "Width", -1), -1);
    EXPECT_TRUE(ini->ReadBool(TeamFindSection, "12", false));
}

TEST_F(FindTeamFixture, PassedLevelsOverrideTheSavedOnesAndAreSaved)
{
    TLevelsList primary(false);
    primary.AddItem(fbs());
    std::vector<bool> firstChecks, secondChecks;
    const auto record = [](std::vector<bool>& out) {
        return [&out](QWidget* w) {
            auto* dlg = qobject_cast<TTeamFindDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            for (int i = 0; i < dlg->cLevels->count(); ++i)
                out.push_back(dlg->cLevels->Checked(i));
            QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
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

TEST_F(FindTeamFixture, FindEventGetsEveryPickAndTrackingIsNotForced)
{
    TrackTeam->SetEnabled(false);
    std::vector<TTeam*> picks;
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TTeamFindDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::keyClicks(dlg->cSearchStr, "tol");
        const QRect r = dlg->TeamListBox->visualItemRect(dlg->TeamListBox->item(0));
        QTest::mouseClick(dlg->TeamListBox->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(dlg->TeamListBox->viewport(), Qt::LeftButton, {}, r.center());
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

TEST_F(HistoryPopup, EnterPicksTheSelectedTeam)
{
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TTrackedTeamHistroyDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->TeamListBox->count(), 2);
        EXPECT_EQ(dlg->TeamListBox->ItemIndex(), 0);
        test::saveScreenshot(dlg, "history-popup");
        QTest::keyClick(dlg->TeamListBox, Qt::Key_Down);
        QTest::keyClick(dlg->TeamListBox, Qt::Key_Return);
    });
    PickTracedTeamFromHistoryList(button.get());
    EXPECT_EQ(TrackTeam->Team(), ohio);
}

TEST_F(HistoryPopup, PressOnARowPicksIt)
{
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TTrackedTeamHistroyDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const QRect r = dlg->TeamListBox->visualItemRect(dlg->TeamListBox->item(0));
        QTest::mousePress(dlg->TeamListBox->viewport(), Qt::LeftButton, {}, r.center());
    });
    PickTracedTeamFromHistoryList(button.get());
    EXPECT_EQ(TrackTeam->Team(), michigan);
}

class HistoryPopupCancel : public HistoryPopup, public ::testing::WithParamInterface<int>
{
};

TEST_P(HistoryPopupCancel, EscapeCloseButtonAndClearLeaveTheTrackedTeam)
{
    const int how = GetParam();
    test::whenModalOpens([how](QWidget* w) {
        auto* dlg = qobject_cast<TTrackedTeamHistroyDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::keyClick(dlg->TeamListBox, Qt::Key_Down);
        if (how == 0)
            QTest::keyClick(dlg->TeamListBox, Qt::Key_Escape);
        else if (how == 1)
            QTest::mouseClick(dlg->CloseBtn, Qt::LeftButton);
        else
            QTest::mouseClick(dlg->ClearBtn, Qt::LeftButton);
    });
    PickTracedTeamFromHistoryList(button.get());
    EXPECT_EQ(TrackTeam->Team(), toledo);
    EXPECT_EQ(TrackTeam->HasHistory(), how != 2);
}

INSTANTIATE_TEST_SUITE_P(EscapeCloseClear, HistoryPopupCancel, ::testing::Values(0, 1, 2));

TEST_F(HistoryPopup, HeightFitsTheRowsBelowTheButton)
{
    const std::vector<TTeam*> teams = TrackedTeamHistoryTeams(*TrackTeam, FBS);
    TTrackedTeamHistroyDialog dlg(teams);
    dlg.PlaceBelow(button.get());
    dlg.show();
    const int rowHeight = dlg.TeamListBox->sizeHintForRow(0);
    EXPECT_GE(dlg.TeamListBox->viewport()->height(), 2 * rowHeight);
    EXPECT_LE(dlg.height(), kpl::WorkArea().height());
    EXPECT_EQ(dlg.y(), button->mapToGlobal(QPoint(0, button->height())).y());
}

} // namespace

namespace {

TEST(FindTeam2012, OhioTypedListsTheOhioTeams)
{
    test::qtApp();
    test::TScopedRecordingHooks hooks;
    const kpl::TGlobalObject<TTrackTeam>::TReplacement freshTrackTeam(TrackTeam);
    SetCurrentSeason(std::make_unique<TFBSeason>());
    ASSERT_TRUE(FBS->ReadData((test::binaryDir() / "bin" / "Data" / "2012.fbd").string()));
    {
        TTeamFindDialog dlg(*FBS, &*TrackTeam);
        dlg.Start();
        dlg.show();
        QTest::keyClicks(dlg.cSearchStr, "ohio");
        std::vector<std::string> names;
        for (int i = 0; i < dlg.TeamListBox->count(); ++i)
            names.push_back(dlg.TeamListBox->Strings(i));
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
