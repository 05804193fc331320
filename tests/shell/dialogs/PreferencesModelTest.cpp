// The preferences dialog's model: start page, every box to its preference and back, the merge
// boxes and the poll list.

#include "shell/dialogs/PreferencesModel.h"

#include "shell/dialogs/OptionDialogFixtures.h"

#include <gtest/gtest.h>

using namespace zlv;
using namespace zlv::test;

namespace {

using PreferencesFixture = test::PreferencesFixtureBase;

// A saved ActivePageIdx and the page the model is expected to open on for it.
struct TPageCase
{
    int ActivePageIdx;
    int Page;
};

class PreferencesStartPage : public PreferencesFixture,
                             public ::testing::WithParamInterface<TPageCase>
{
};

TEST_P(PreferencesStartPage, OutOfRangeOpensGeneral)
{
    Prefs->ActivePageIdx = GetParam().ActivePageIdx;
    TEditPreferencesModel m;
    m.Load(*Prefs);
    EXPECT_EQ(m.Page, GetParam().Page);
}

// Indexes 0, 3 and 4 open as saved. Indexes 5, 7 and -1 are out of range and open page 0.
INSTANTIATE_TEST_SUITE_P(Cases, PreferencesStartPage,
                         ::testing::Values(TPageCase{0, 0}, TPageCase{3, 3}, TPageCase{4, 4},
                                           TPageCase{5, 0}, TPageCase{7, 0}, TPageCase{-1, 0}));

TEST_F(PreferencesFixture, ModelListsTheSkippablePollsAndRoundTripsEveryBox)
{
    TEditPreferencesModel m;
    // The poll list is filled without Load, in the order BCS then CFP.
    ASSERT_EQ(m.Polls.size(), 2u);
    EXPECT_EQ(m.Polls[0].Text, "BCS");
    EXPECT_EQ(m.Polls[1].Text, "CFP");

    // Every box and merge box flipped reaches its preference.
    m.Load(*Prefs);
    // A copy of the loaded model with every box and merge box inverted, so every field differs
    // from Prefs when Store runs.
    TEditPreferencesModel flipped = m;
    for (bool& b : flipped.Boxes)
        b = !b;
    for (bool& b : flipped.Merge)
        b = !b;
    // Checking the second poll marks CFP as skipped, while BCS stays unchecked.
    flipped.Polls[1].Checked = true;
    flipped.Page = 2;
    const bool wasImages = Prefs->UseImages;
    EXPECT_TRUE(flipped.Store(*Prefs));
    EXPECT_EQ(Prefs->UseImages, !wasImages);
    EXPECT_EQ(Prefs->ActivePageIdx, 2);
    EXPECT_TRUE(Prefs->UsersIsSkippingThisPoll(ptCFP));
    EXPECT_FALSE(Prefs->UsersIsSkippingThisPoll(ptBCS));
    // A fresh model loaded from Prefs must equal the flipped one, which shows each box maps to its
    // own preference in both directions.
    TEditPreferencesModel back;
    back.Load(*Prefs);
    EXPECT_EQ(back.Boxes, flipped.Boxes);
    EXPECT_EQ(back.Merge, flipped.Merge);
    EXPECT_TRUE(back.Polls[1].Checked);
}

TEST_F(PreferencesFixture, OptimizeImagesGoesThroughItsSetter)
{
    // With both OptChecked entries true, the box is set to the opposite of OptimizeImages(). Store
    // must pass that through the setter, which clears the entries for both dtCollege and dtPro.
    Prefs->OptChecked.fill(true);
    TEditPreferencesModel m;
    m.Load(*Prefs);
    m.Boxes[pbOptimizeImages] = !Prefs->OptimizeImages();
    m.Store(*Prefs);
    EXPECT_FALSE(Prefs->OptChecked[dtCollege]);
    EXPECT_FALSE(Prefs->OptChecked[dtPro]);
}

TEST_F(PreferencesFixture, AllAndNoneSetOnlyTheMergeBoxes)
{
    TEditPreferencesModel m;
    m.Load(*Prefs);
    // The first poll is checked beforehand, to show that All and None leave it alone.
    m.Polls[0].Checked = true;
    const auto boxes = m.Boxes;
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
    EXPECT_EQ(PrefBoxes()[pbLoadLastRankConf].Caption, "Load last used ranking configuration");
    EXPECT_EQ(PrefBoxes()[pbUseAnimation].Caption, "Use window/dialog animations (shutdown too)");
    // The first 40 characters are the 37-character caption line, two newlines, and the first
    // letter of the next line.
    EXPECT_EQ(PrefBoxes()[pbOptimizeImages].Caption.substr(0, 40),
              "Create optimized images (recommended)\n\nZ");
    EXPECT_NE(PrefBoxes()[pbOptimizeImages].Caption.find("\"Images\" & \"TV\" sub directories"),
              std::string::npos);
}

} // namespace
