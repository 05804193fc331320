// The preferences dialog: its model on the preferences object, and the window driven by clicks,
// checking what reached Prefs and the settings file.

#include "shell/dialogs/PreferencesDialog.h"

#include "season/Preferences.h"
#include "shell/dialogs/OptionDialogFixtures.h"
#include "support/DiskFaults.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

using namespace zlv;

namespace {

// The Qt application is made before the base SetUp, so it already exists when the preferences are
// created and when a test builds a dialog.
class PreferencesFixture : public test::PreferencesFixtureBase
{
protected:
    void SetUp() override
    {
        test::qtApp();
        test::PreferencesFixtureBase::SetUp();
    }
};

// The dialog's controls, found by their object names as a user finds them.
struct TPreferencesControls
{
    // Each control is looked up by object name. The box arrays are filled in the order of the
    // PrefBoxes() and MergeBoxes() tables, so Boxes[pbSndFX] is the box named by that table's
    // pbSndFX entry.
    explicit TPreferencesControls(const QWidget& d)
        : TreeView(test::child<QTreeWidget>(&d, "TreeView")),
          PageControl(test::child<QStackedWidget>(&d, "PageControl")),
          cPollsNotMerging(test::child<QListWidget>(&d, "cPollsNotMerging")),
          AllButton(test::child<QPushButton>(&d, "AllButton")),
          NoneButton(test::child<QPushButton>(&d, "NoneButton")),
          OKBtn(test::child<QPushButton>(&d, "OKBtn")),
          CancelBtn(test::child<QPushButton>(&d, "CancelBtn"))
    {
        for (int b = 0; b < PrefBoxCount; ++b)
            Boxes[static_cast<std::size_t>(b)] =
                test::child<QCheckBox>(&d, PrefBoxes()[static_cast<std::size_t>(b)].Name);
        for (int m = 0; m < MergeBoxCount; ++m)
            MergeBoxes[static_cast<std::size_t>(m)] =
                test::child<QCheckBox>(&d, zlv::MergeBoxes()[static_cast<std::size_t>(m)].Name);
    }
    QTreeWidget* TreeView;
    QStackedWidget* PageControl;
    QListWidget* cPollsNotMerging;
    QPushButton* AllButton;
    QPushButton* NoneButton;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    std::array<QCheckBox*, PrefBoxCount> Boxes{};
    std::array<QCheckBox*, MergeBoxCount> MergeBoxes{};
};

// A click on the box's indicator, as the user does it.
void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// ---- the window ----

TEST_F(PreferencesFixture, OpensOnGeneralWhenTheSavedPageIsOutOfRange)
{
    // Index 7 is past the last page, so the dialog falls back to the first page.
    Prefs->ActivePageIdx = 7;
    TEditPreferencesDialog dlg;
    const TPreferencesControls ui(dlg);
    // The controls are filled from Prefs before the window is shown.
    dlg.LoadFromPrefs();
    dlg.show();
    EXPECT_EQ(ui.PageControl->currentIndex(), 0);
    EXPECT_EQ(ui.TreeView->currentItem()->text(0), "General");
    EXPECT_EQ(dlg.windowTitle(), "Edit Preferences");
    test::saveScreenshot(&dlg, "preferences-general");
}

TEST_F(PreferencesFixture, TreeSelectsThePageAndOkRemembersIt)
{
    TEditPreferencesDialog dlg;
    const TPreferencesControls ui(dlg);
    dlg.LoadFromPrefs();
    dlg.show();
    // The fourth top-level entry, which is expected to bring up page 3, the page holding the
    // images box.
    QTreeWidgetItem* images = ui.TreeView->topLevelItem(3);
    // Item clicks are sent to the viewport at the centre of the item's rectangle, which is where a
    // tree receives them.
    QTest::mouseClick(ui.TreeView->viewport(), Qt::LeftButton, {},
                      ui.TreeView->visualItemRect(images).center());
    EXPECT_EQ(ui.PageControl->currentIndex(), 3);
    EXPECT_TRUE(ui.Boxes[pbUseImages]->isVisible());
    // OK stores the page index in Prefs and writes it to the settings file.
    QTest::mouseClick(ui.OKBtn, Qt::LeftButton);
    EXPECT_EQ(Prefs->ActivePageIdx, 3);
    EXPECT_NE(ini().find("ActivePageIdx=3"), std::string::npos);
}

TEST_F(PreferencesFixture, AllAndNoneButtonsSetTheTenBoxesNotThePollList)
{
    Prefs->ActivePageIdx = PrefMergePage;
    TEditPreferencesDialog dlg;
    const TPreferencesControls ui(dlg);
    dlg.LoadFromPrefs();
    dlg.show();
    // The skippable polls, BCS and CFP, are listed.
    ASSERT_EQ(ui.cPollsNotMerging->count(), 2);
    QTest::mouseClick(ui.AllButton, Qt::LeftButton);
    for (QCheckBox* b : ui.MergeBoxes)
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    // All leaves the poll list unchecked.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ui.cPollsNotMerging->item(i)->checkState(), Qt::Unchecked);
    test::saveScreenshot(&dlg, "preferences-merge");
    // None clears the merge boxes. All is then clicked again, so OK stores every merge box as
    // checked.
    QTest::mouseClick(ui.NoneButton, Qt::LeftButton);
    for (QCheckBox* b : ui.MergeBoxes)
        EXPECT_FALSE(b->isChecked());
    QTest::mouseClick(ui.AllButton, Qt::LeftButton);
    QTest::mouseClick(ui.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(Prefs->MergeAttributes.Conference.GraphicFilename);
    EXPECT_TRUE(Prefs->MergeAttributes.Team.Colors);
    EXPECT_TRUE(Prefs->MergeAttributes.Game.Title);
    // City has no box, so All cannot set it.
    EXPECT_FALSE(Prefs->MergeAttributes.Team.City); // no box
    // The poll list was never touched, so BCS is not skipped.
    EXPECT_FALSE(Prefs->UsersIsSkippingThisPoll(ptBCS));
}

TEST_F(PreferencesFixture, OnlySoundsChangedGivesOkWithoutImagesChanged)
{
    // The current value is read first, so the expectations hold whatever the default is.
    const bool sounds = Prefs->SndFX;
    bool imagesChanged = true;
    // whenModalOpens runs this callback when EditPreferences shows its modal dialog. An ASSERT
    // that fails inside it returns from the lambda only, not from the test.
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TPreferencesControls ui(*dlg);
        clickBox(ui.Boxes[pbSndFX]);
        QTest::mouseClick(ui.OKBtn, Qt::LeftButton);
    });
    // imagesChanged starts true, so a false result shows that the call wrote it.
    EXPECT_TRUE(EditPreferences(imagesChanged));
    EXPECT_FALSE(imagesChanged);
    EXPECT_EQ(Prefs->SndFX, !sounds);
    // The settings key for SndFX is SoundFX, and it must hold the flipped value.
    EXPECT_NE(ini().find(sounds ? "SoundFX=0" : "SoundFX=1"), std::string::npos);
    // Every preference section was written at once.
    for (const char* section :
         {"[pGeneral]", "[pStartup]", "[pMerge]", "[pRankings]", "[pImages]", "[pMisc]"})
        EXPECT_NE(ini().find(section), std::string::npos) << section;
}

TEST_F(PreferencesFixture, OkOnAFullDiskNamesTheReasonAndKeepsTheSettingsFile)
{
    // A saved file is needed first, as the text to compare with after the failed save.
    EXPECT_TRUE(Prefs->SavePreferences());
    const std::string before = ini();
    // Earlier records are cleared, so only the failed save's message is counted.
    hooks->ClearRecords();
    {
        // The disk fault lasts only for this block and ends before the file is read back.
        test::TScopedDiskFault full(test::TDiskFault::NoSpace, hooks.folder());
        test::whenModalOpens([](QWidget* w) {
            auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            const TPreferencesControls ui(*dlg);
            clickBox(ui.Boxes[pbSndFX]);
            QTest::mouseClick(ui.OKBtn, Qt::LeftButton);
        });
        bool imagesChanged = false;
        // The result is not checked here; the message and the file are.
        EditPreferences(imagesChanged);
    }
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Text, "The preferences could not be saved to the settings file " +
                                           iniPath().string() + ": No space left on device.");
    // The failed save must leave the earlier file text exactly as it was.
    EXPECT_EQ(ini(), before);
}

TEST_F(PreferencesFixture, ImagesBoxChangedIsReported)
{
    // imagesChanged starts false, so a true value can only come from the call.
    bool imagesChanged = false;
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TPreferencesControls ui(*dlg);
        clickBox(ui.Boxes[pbUseImages]);
        QTest::mouseClick(ui.OKBtn, Qt::LeftButton);
    });
    // Read before the call, because the dialog changes UseImages while EditPreferences runs.
    const bool was = Prefs->UseImages;
    EXPECT_TRUE(EditPreferences(imagesChanged));
    EXPECT_TRUE(imagesChanged);
    EXPECT_EQ(Prefs->UseImages, !was);
}

// The parameter picks how the dialog is left: true closes it with the close box, false clicks
// Cancel.
class PreferencesCancel : public PreferencesFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PreferencesCancel, LeavesPrefsAndTheSettingsFileAsTheyWere)
{
    ASSERT_TRUE(Prefs->SavePreferences());
    const std::string before = ini();
    const bool sounds = Prefs->SndFX;
    const bool images = Prefs->UseImages;
    const bool closeBox = GetParam();
    bool imagesChanged = true;
    // closeBox is captured by value, since the callback runs later, inside EditPreferences.
    test::whenModalOpens([closeBox](QWidget* w) {
        auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TPreferencesControls ui(*dlg);
        clickBox(ui.Boxes[pbSndFX]);
        clickBox(ui.Boxes[pbUseImages]);
        // All changes the merge boxes too. Team.Name still being false afterwards shows that none
        // of those changes reached Prefs.
        QTest::mouseClick(ui.AllButton, Qt::LeftButton);
        if (closeBox)
            dlg->close();
        else
            QTest::mouseClick(ui.CancelBtn, Qt::LeftButton);
    });
    // false means the dialog was not accepted. imagesChanged starts true and must have been
    // cleared.
    EXPECT_FALSE(EditPreferences(imagesChanged));
    EXPECT_FALSE(imagesChanged);
    EXPECT_EQ(Prefs->SndFX, sounds);
    EXPECT_EQ(Prefs->UseImages, images);
    EXPECT_FALSE(Prefs->MergeAttributes.Team.Name);
    EXPECT_EQ(ini(), before);
}

TEST_F(PreferencesFixture, ClickingABoxChecksIt)
{
    TEditPreferencesDialog dlg;
    const TPreferencesControls ui(dlg);
    dlg.LoadFromPrefs();
    dlg.show();
    // Read after LoadFromPrefs, so the check holds whichever way SndFX is set.
    const bool was = ui.Boxes[pbSndFX]->isChecked();
    clickBox(ui.Boxes[pbSndFX]);
    EXPECT_EQ(ui.Boxes[pbSndFX]->isChecked(), !was);
}

// Bool() runs the suite twice, once with false and once with true.
INSTANTIATE_TEST_SUITE_P(CancelOrCloseBox, PreferencesCancel, ::testing::Bool());

} // namespace
