// The preferences dialog: its model on the preferences object, and the window driven by clicks,
// checking what reached Prefs and the settings file.

#include "shell/PreferencesDialog.h"

#include "season/Preferences.h"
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

// SetUp makes sure a Qt application and a fresh Prefs exist, and TearDown drops Prefs; the
// settings file zlv.ini is read from the hooks' folder as text, or as empty when it has not been
// written yet.
class PreferencesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        CreatePrefs();
    }
    void TearDown() override { Prefs.reset(); }

    std::filesystem::path iniPath() const { return hooks.folder() / "zlv.ini"; }
    std::string ini() const
    {
        return std::filesystem::exists(iniPath()) ? test::readFile(iniPath()) : "";
    }

    test::TScopedRecordingHooks hooks;
};

// A click on the box's indicator, as the user does it.
void clickBox(QCheckBox* box)
{
    // x = 8 lands on the check indicator at the box's left, half way down, so the click toggles
    // the box just as a user's click would.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// ---- the model ----

struct TPageCase
{
    // ActivePageIdx is what Prefs holds; Page is the page the model must open on.
    int ActivePageIdx;
    int Page;
};

class PreferencesStartPage : public PreferencesFixture,
                             public ::testing::WithParamInterface<TPageCase>
{
};

// Saved page indexes 0 to 4 are kept; 5, 7 and -1 fall back to the General page, 0.
TEST_P(PreferencesStartPage, OutOfRangeOpensGeneral)
{
    Prefs->ActivePageIdx = GetParam().ActivePageIdx;
    TEditPreferencesModel m;
    m.Load(*Prefs);
    EXPECT_EQ(m.Page, GetParam().Page);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesStartPage,
                         ::testing::Values(TPageCase{0, 0}, TPageCase{3, 3}, TPageCase{4, 4},
                                           TPageCase{5, 0}, TPageCase{7, 0}, TPageCase{-1, 0}));

TEST_F(PreferencesFixture, ModelListsTheSkippablePollsAndRoundTripsEveryBox)
{
    TEditPreferencesModel m;
    // Only two polls can be skipped, listed BCS then CFP; index 1 is CFP in the checks below.
    ASSERT_EQ(m.Polls.size(), 2u);
    EXPECT_EQ(m.Polls[0].Text, "BCS");
    EXPECT_EQ(m.Polls[1].Text, "CFP");

    // Every box and merge box flipped reaches its preference.
    m.Load(*Prefs);
    // Every box is flipped from its loaded state and stored, and a fresh Load must show each
    // change; the second poll checked means CFP is skipped and BCS is not.
    TEditPreferencesModel flipped = m;
    for (bool& b : flipped.Boxes)
        b = !b;
    for (bool& b : flipped.Merge)
        b = !b;
    flipped.Polls[1].Checked = true;
    flipped.Page = 2;
    const bool wasImages = Prefs->UseImages;
    EXPECT_TRUE(flipped.Store(*Prefs));
    EXPECT_EQ(Prefs->UseImages, !wasImages);
    EXPECT_EQ(Prefs->ActivePageIdx, 2);
    EXPECT_TRUE(Prefs->UsersIsSkippingThisPoll(ptCFP));
    EXPECT_FALSE(Prefs->UsersIsSkippingThisPoll(ptBCS));
    TEditPreferencesModel back;
    back.Load(*Prefs);
    EXPECT_EQ(back.Boxes, flipped.Boxes);
    EXPECT_EQ(back.Merge, flipped.Merge);
    EXPECT_TRUE(back.Polls[1].Checked);
}

TEST_F(PreferencesFixture, OptimizeImagesGoesThroughItsSetter)
{
    Prefs->OptChecked.fill(true);
    TEditPreferencesModel m;
    m.Load(*Prefs);
    // With every flag set, the box is stored against OptimizeImages() through its setter, which
    // must clear both the college and pro flags.
    m.Boxes[pbOptimizeImages] = !Prefs->OptimizeImages();
    m.Store(*Prefs);
    EXPECT_FALSE(Prefs->OptChecked[dtCollege]);
    EXPECT_FALSE(Prefs->OptChecked[dtPro]);
}

TEST_F(PreferencesFixture, AllAndNoneSetOnlyTheMergeBoxes)
{
    TEditPreferencesModel m;
    m.Load(*Prefs);
    m.Polls[0].Checked = true;
    const auto boxes = m.Boxes;
    // SetAllMerge touches only the merge boxes; the poll checks and the other boxes keep what they
    // had.
    m.SetAllMerge(true);
    for (bool b : m.Merge)
        EXPECT_TRUE(b);
    m.SetAllMerge(false);
    for (bool b : m.Merge)
        EXPECT_FALSE(b);
    EXPECT_TRUE(m.Polls[0].Checked);
    EXPECT_FALSE(m.Polls[1].Checked);
    EXPECT_EQ(m.Boxes, boxes);
}

TEST_F(PreferencesFixture, CaptionsKeepTheProgramsSpelling)
{
    // The captions are compared letter for letter, so any change to their text fails here.
    EXPECT_EQ(PrefBoxes()[pbLoadLastRankConf].Caption, "Load last used ranking confuration");
    EXPECT_EQ(PrefBoxes()[pbUseAnimation].Caption, "Use window/dialog anaimations (shutdown too)");
    EXPECT_EQ(PrefBoxes()[pbOptimizeImages].Caption.substr(0, 40),
              "Create optimized images (recommended)\n\nZ");
    EXPECT_NE(PrefBoxes()[pbOptimizeImages].Caption.find("\"Images\" & \"TV\" sub directories"),
              std::string::npos);
}

// ---- the window ----

TEST_F(PreferencesFixture, OpensOnGeneralWhenTheSavedPageIsOutOfRange)
{
    // 7 is past the last page, so the dialog opens on General.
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
    // Item 3 of the tree is the Images page; OK writes the page index to Prefs and to the settings
    // file.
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
    // Opening on the merge page, All must check every merge box but leave both poll rows
    // unchecked; after OK, the attributes that have boxes are true, while City, which has none,
    // stays false.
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
    // whenModalOpens runs the callback once EditPreferences shows its modal dialog; imagesChanged
    // starts true so the test can see it cleared.
    bool imagesChanged = true;
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TEditPreferencesDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        clickBox(dlg->Boxes[pbSndFX]);
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    // OK returns true; only the sounds box changed, so imagesChanged is cleared and SoundFX is
    // written with its new value.
    EXPECT_TRUE(EditPreferences(imagesChanged));
    EXPECT_FALSE(imagesChanged);
    EXPECT_EQ(Prefs->SndFX, !sounds);
    EXPECT_NE(ini().find(sounds ? "SoundFX=0" : "SoundFX=1"), std::string::npos);
    // Every preference section was written at once.
    for (const char* section :
         {"[pGeneral]", "[pStartup]", "[pMerge]", "[pRankings]", "[pImages]", "[pMisc]"})
        EXPECT_NE(ini().find(section), std::string::npos) << section;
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
    // Flipping the images box is reported through imagesChanged.
    EXPECT_TRUE(EditPreferences(imagesChanged));
    EXPECT_TRUE(imagesChanged);
    EXPECT_EQ(Prefs->UseImages, !was);
}

class PreferencesCancel : public PreferencesFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PreferencesCancel, LeavesPrefsAndTheSettingsFileAsTheyWere)
{
    // Saving first gives a settings file to compare against after the cancel.
    ASSERT_TRUE(Prefs->SavePreferences());
    const std::string before = ini();
    const bool sounds = Prefs->SndFX;
    const bool images = Prefs->UseImages;
    // The parameter picks the close box (true) or the Cancel button (false); either way
    // EditPreferences returns false and the clicks on sounds, images and All are undone.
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
    // All was clicked before cancelling, so a merge flag that stays false shows nothing was
    // stored.
    EXPECT_FALSE(Prefs->MergeAttributes.Team.Name);
    EXPECT_EQ(ini(), before);
}

TEST_F(PreferencesFixture, ClickingABoxChecksIt)
{
    TEditPreferencesDialog dlg;
    dlg.LoadFromPrefs();
    dlg.show();
    // The click toggles whatever state was loaded.
    const bool was = dlg.Boxes[pbSndFX]->isChecked();
    clickBox(dlg.Boxes[pbSndFX]);
    EXPECT_EQ(dlg.Boxes[pbSndFX]->isChecked(), !was);
}

INSTANTIATE_TEST_SUITE_P(CancelOrCloseBox, PreferencesCancel, ::testing::Bool());

} // namespace
