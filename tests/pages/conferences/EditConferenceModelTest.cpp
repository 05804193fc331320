/*
 * Tests the edit-conference model without a dialog: Load turns a conference and its season into a
 * field set, IsEditable decides whether editing is allowed, and WriteBack copies edited fields
 * back into the conference. Each test edits the fields that Load returned, so WriteBack gets what
 * the dialog would give it, then checks the conference directly. The division suite runs WriteBack
 * once per division count to show which counts are taken and which keep the old names.
 */
#include "pages/conferences/EditConferenceModel.h"

#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

TEST(EditConferenceModel, LoadShowsOnlyNamesThatDiffer)
{
    test::SeasonBuilder b(2013);
    TConference* c = b.conference("SEC", 11, false, {"East", "West"});
    c->SetLongName("Southeastern Conference");
    c->SetShortName("SEC");
    // The short name equals Name, so it comes back empty; the long name differs and is shown. In
    // 2013 the major flag is captioned "BCS Conference".
    TEditConferenceFields f = TEditConferenceModel::Load(*c, b.season());
    EXPECT_EQ(f.Name, "SEC");
    EXPECT_EQ(f.LongName, "Southeastern Conference");
    EXPECT_EQ(f.ShortName, "");
    EXPECT_EQ(f.SortName, "");
    EXPECT_FALSE(f.FocusName);
    EXPECT_EQ(f.MajorCaption, "BCS Conference");
    EXPECT_TRUE(f.MajorEnabled);
    EXPECT_EQ(f.NumberOfDivisions, 2);
    EXPECT_EQ(f.DivisionNames, (std::vector<std::string>{"East", "West"}));
    // LevelIndex indexes the season's level list, and it must map back to the conference's own
    // level.
    ASSERT_GE(f.LevelIndex, 0);
    EXPECT_EQ(b->LC->GetLevel(f.LevelIndex), c->Level());

    // A newly created conference has no names, so Load asks for the focus on the name field.
    TConference* fresh = b->ConferenceList.CreateNewConference(c->Level());
    f = TEditConferenceModel::Load(*fresh, b.season());
    EXPECT_TRUE(f.FocusName);
    EXPECT_EQ(f.LongName + f.ShortName + f.SortName, "");

    // A 2014 season captions the same flag "Major Conference".
    test::SeasonBuilder later(2014);
    EXPECT_EQ(TEditConferenceModel::Load(*later.conference("Big"), later.season()).MajorCaption,
              "Major Conference");
}

TEST(EditConferenceModel, PlaceholderIsNotEditable)
{
    test::SeasonBuilder b;
    TConference* c = b.conference("Unknown");
    c->SetUniqueID("xXx");
    EXPECT_FALSE(TEditConferenceModel::IsEditable(c));
    // A null pointer is refused like the placeholder, while an ordinary conference is editable.
    EXPECT_FALSE(TEditConferenceModel::IsEditable(nullptr));
    EXPECT_TRUE(TEditConferenceModel::IsEditable(b.conference("Big")));
}

namespace {

// Division count typed in, the division rows entered, and the names the conference must have after
// WriteBack.
struct TDivisionCase
{
    int Number;
    std::vector<std::string> Rows;
    std::vector<std::string> Expected;
};

class EditConferenceDivisions : public ::testing::TestWithParam<TDivisionCase>
{
};

} // namespace

TEST_P(EditConferenceDivisions, OnlyZeroAndTwoToFourAreTaken)
{
    const TDivisionCase& c = GetParam();
    test::SeasonBuilder b;
    TConference* conf = b.conference("Big", 11, false, {"North", "South"});
    TTeam* t = b.team("Alpha", conf, 1);
    TEditConferenceFields f = TEditConferenceModel::Load(*conf, b.season());
    f.NumberOfDivisions = c.Number;
    f.DivisionNames = c.Rows;
    // PictureChanged stays false, so WriteBack must keep the graphic set after Load, not take
    // Picture.
    f.Picture = "ignored.gif"; // not pressed: the stored picture stays
    conf->SetGraphic("big.gif");
    // In every row WriteBack returns false and the single team keeps its conference.
    EXPECT_FALSE(TEditConferenceModel::WriteBack(*conf, b.season(), f));
    EXPECT_EQ(conf->AllDivisionNames(), c.Expected);
    EXPECT_EQ(conf->Graphic(), "big.gif");
    EXPECT_EQ(conf->NumberOfTeams(), 1);
    EXPECT_EQ(t->Conference(), conf);
}

// Counts 1 and 5 leave North and South in place, 0 removes all divisions, and 2 to 4 take the
// typed rows.
INSTANTIATE_TEST_SUITE_P(
    Numbers, EditConferenceDivisions,
    ::testing::Values(TDivisionCase{0, {}, {}}, TDivisionCase{1, {"One"}, {"North", "South"}},
                      TDivisionCase{2, {"A", "B"}, {"A", "B"}},
                      TDivisionCase{3, {"A", "B", "C"}, {"A", "B", "C"}},
                      TDivisionCase{4, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
                      TDivisionCase{5, {"A", "B", "C", "D", "E"}, {"North", "South"}}));

// With Independent set and LevelIndex -1, WriteBack returns true and takes the new name and the
// cleared picture. It keeps the major flag true although Major is false, and it keeps the old
// level.
TEST(EditConferenceModel, WriteBackKeepsMajorFlagWhenIndependentAndLevelWithoutChoice)
{
    test::SeasonBuilder b;
    TConference* c = b.conference("Big");
    c->SetMajorConference(true);
    TLevel* level = c->Level();
    TEditConferenceFields f = TEditConferenceModel::Load(*c, b.season());
    f.Independent = true;
    f.Major = false;
    f.LevelIndex = -1;
    f.Name = "Bigger";
    f.PictureChanged = true; // "Clear"
    f.Picture.clear();
    c->SetGraphic("big.gif");
    EXPECT_TRUE(TEditConferenceModel::WriteBack(*c, b.season(), f));
    EXPECT_TRUE(c->IsIndependent());
    EXPECT_TRUE(c->GetMajorConference());
    EXPECT_EQ(c->Level(), level);
    EXPECT_EQ(c->Name(), "Bigger");
    EXPECT_EQ(c->Graphic(), "");
}
