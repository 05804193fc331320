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

#include <filesystem>

using namespace zlv;

namespace {

class PreferencesFixture : public test::PreferencesFixtureBase
{
protected:
    void SetUp() override
    {
        test::qtApp();
        test::PreferencesFixtureBase::SetUp();
    }
};

// A click on the box's indicator, as the user does it.
void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// ---- the window ----

TEST_F(PreferencesFixture, OpensOnGeneralWhenTheSavedPageIsOutOfRange)
{
    Prefs->ActivePageIdx = 7;
    TEditPreferencesDialog dlg;
    dlg.LoadFromPrefs();
    dlg.show();
    EXPECT_EQ(dlg.PageControl->currentIndex(), 0);
    EXPECT_EQ(dlg.TreeView->currentItem()->text(0), "General");
    EXPECT_EQ(dlg.windowTitle(), "Edit Preferences");
    test::saveScreenshot(&dlg, "preferences-general");
}

TEST_F(PreferencesFixture, TreeSelectsThePageAndOkRemembersIt)
{
    TEditPreferencesDialog dlg;
    dlg.LoadFromPrefs();
    dlg.show();
    QTreeWidgetItem* images = dlg.TreeView->topLevelItem(3);
    QTest::mouseClick(dlg.TreeView->viewport(), Qt::LeftButton, {},
                      dlg.TreeView->visualItemRect(images).center());
    EXPECT_EQ(dlg.PageControl->currentIndex(), 3);
    EXPECT_TRUE(dlg.Boxes[pbUseImages]->isVisible());
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(Prefs->ActivePageIdx, 3);
    EXPECT_NE(ini().find("ActivePageIdx=3"), std::string::npos);
}

TEST_F(PreferencesFixture, AllAndNoneButtonsSetTheTenBoxesNotThePollList)
{
    Prefs->ActivePageIdx = PrefMergePage;
    TEditPreferencesDialog dlg;
    dlg.LoadFromPrefs();
    dlg.show();
    ASSERT_EQ(dlg.cPollsNotMerging->count(), 2);
    QTest::mouseClick(dlg.AllButton, Qt::LeftButton);
    for (QCheckBox* b : dlg.MergeBoxes)
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dlg.cPollsNotMerging->item(i)->checkState(), Qt::Unchecked);
    test::saveScreenshot(&dlg, "preferences-merge");
    QTest::mouseClick(dlg.NoneButton, Qt::LeftButton);
    for (QCheckBox* b : dlg.MergeBoxes)
        EXPECT_FALSE(b->isChecked());
    QTest::mouseClick(dlg.AllButton, Qt::LeftButton);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(Prefs->MergeAttributes.Conference.GraphicFilename);
    EXPECT_TRUE(Prefs->MergeAttributes.Team.Colors);
    EXPECT_TRUE(Prefs->MergeAttributes.Game.Title);
    EXPECT_FALSE(Prefs->MergeAttributes.Team.City); // no box
    EXPECT_FALSE(Prefs->UsersIsSkippingThisPoll(ptBCS));
}

TEST_F(PreferencesFixture, OnlySoundsChangedGivesOkWithoutImagesChanged)
{
    const bool sounds = Prefs->SndFX;
    bool imagesChanged = true;
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        clickBox(dlg->Boxes[pbSndFX]);
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(EditPreferences(imagesChanged));
    EXPECT_FALSE(imagesChanged);
    EXPECT_EQ(Prefs->SndFX, !sounds);
    EXPECT_NE(ini().find(sounds ? "SoundFX=0" : "SoundFX=1"), std::string::npos);
    // Every preference section was written at once.
    for (const char* section :
         {"[pGeneral]", "[pStartup]", "[pMerge]", "[pRankings]", "[pImages]", "[pMisc]"})
        EXPECT_NE(ini().find(section), std::string::npos) << section;
}

TEST_F(PreferencesFixture, OkOnAFullDiskNamesTheReasonAndKeepsTheSettingsFile)
{
    EXPECT_TRUE(Prefs->SavePreferences());
    const std::string before = ini();
    hooks->ClearRecords();
    {
        test::TScopedDiskFault full(test::TDiskFault::NoSpace, hooks.folder());
        test::whenModalOpens([](QWidget* w) {
            auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            clickBox(dlg->Boxes[pbSndFX]);
            QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
        });
        bool imagesChanged = false;
        EditPreferences(imagesChanged);
    }
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Text, "The preferences could not be saved to the settings file " +
                                           iniPath().string() + ": No space left on device.");
    EXPECT_EQ(ini(), before);
}

TEST_F(PreferencesFixture, ImagesBoxChangedIsReported)
{
    bool imagesChanged = false;
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        clickBox(dlg->Boxes[pbUseImages]);
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    const bool was = Prefs->UseImages;
    EXPECT_TRUE(EditPreferences(imagesChanged));
    EXPECT_TRUE(imagesChanged);
    EXPECT_EQ(Prefs->UseImages, !was);
}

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
    test::whenModalOpens([closeBox](QWidget* w) {
        auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        clickBox(dlg->Boxes[pbSndFX]);
        clickBox(dlg->Boxes[pbUseImages]);
        QTest::mouseClick(dlg->AllButton, Qt::LeftButton);
        if (closeBox)
            dlg->close();
        else
            QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
    });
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
    dlg.LoadFromPrefs();
    dlg.show();
    const bool was = dlg.Boxes[pbSndFX]->isChecked();
    clickBox(dlg.Boxes[pbSndFX]);
    EXPECT_EQ(dlg.Boxes[pbSndFX]->isChecked(), !was);
}

INSTANTIATE_TEST_SUITE_P(CancelOrCloseBox, PreferencesCancel, ::testing::Bool());

} // namespace
