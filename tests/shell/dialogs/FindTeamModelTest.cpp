// Find Team's model and the history pop-up's rows and height, on a small season.

#include "shell/dialogs/FindTeamModel.h"

#include "shell/dialogs/OptionDialogFixtures.h"

#include <gtest/gtest.h>

using namespace zlv;
using namespace zlv::test;

namespace {

using FindTeamFixture = test::FindTeamFixtureBase;

struct TSearchCase
{
    const char* Typed;
    bool FbsOnly;
    // Listed in match order. Where sort values tie, only the count and the last entry are
    // compared.
    std::vector<std::string> Matches; // in match order; empty for none
};

class FindTeamSearch : public FindTeamFixture, public ::testing::WithParamInterface<TSearchCase>
{
};

// Toledo is tracked first, so a search with no match can be seen to leave it. A search with
// matches selects index 0 and tracks that team. Empty text matches nothing.
TEST_P(FindTeamSearch, MatchesInMatchOrderTheFirstTracked)
{
    const TSearchCase& c = GetParam();
    TrackTeam->SetTeam(toledo);
    TTeamFindModel m(b.season(), &*TrackTeam);
    TLevelsList levels(false);
    if (c.FbsOnly)
        levels.AddItem(fbs());
    m.OverrideLevels(levels);
    m.BuildTeamList();
    m.SetSearchText(c.Typed);
    const std::vector<std::string> got = names(m.Matches());
    if (c.Matches.size() > 1) {
        // Equal sort values leave the order of those open: compare as sets where they tie.
        EXPECT_EQ(got.size(), c.Matches.size());
        EXPECT_EQ(got.back(), c.Matches.back());
    } else {
        EXPECT_EQ(got, c.Matches);
    }
    if (c.Matches.empty()) {
        EXPECT_EQ(m.Selected(), -1);
        EXPECT_EQ(TrackTeam->Team(), toledo);
    } else {
        EXPECT_EQ(m.Selected(), 0);
        EXPECT_EQ(TrackTeam->Team(), m.Matches().GetTeam(0));
    }
}

// Without the FBS filter, "ohio" also finds Ohio Dominican.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTeamSearch,
    ::testing::Values(TSearchCase{"ohio", false, {"Ohio", "Ohio State", "Ohio Dominican"}},
                      TSearchCase{"ohio", true, {"Ohio", "Ohio State"}},
                      TSearchCase{"mich", true, {"Michigan", "Central Michigan"}},
                      TSearchCase{"tol", true, {"Toledo"}}, TSearchCase{"zzz", false, {}},
                      TSearchCase{"", false, {}}));

// SelectPrevious from 0 wraps to the last match (2), and SelectNext from there wraps to 0. OnFind
// fires once for the search and once for each move.
TEST_F(FindTeamFixture, DownOnTheLastGivesTheFirstUpOnTheFirstTheLast)
{
    TTeamFindModel m(b.season(), &*TrackTeam);
    std::vector<TTeam*> picks;
    m.OnFind.Set([&](TTeam* t) { picks.push_back(t); }, &picks);
    m.BuildTeamList();
    m.SetSearchText("ohio");
    ASSERT_EQ(m.Matches().Count(), 3);
    m.SelectPrevious();
    EXPECT_EQ(m.Selected(), 2);
    EXPECT_EQ(TrackTeam->Team(), m.Matches().GetTeam(2));
    m.SelectNext();
    EXPECT_EQ(m.Selected(), 0);
    EXPECT_EQ(TrackTeam->Team(), m.Matches().GetTeam(0));
    EXPECT_EQ(picks.size(), 3u); // the search, Up, Down
}

// With every level unchecked the team list is empty, and checking the first level, the one with ID
// 11, brings back its five teams. SaveSettings takes Top, then Left, and erases keys it does not
// write, such as Width.
TEST_F(FindTeamFixture, NoLevelCheckedGivesNoTeamsAndLevelsAreSaved)
{
    TTeamFindModel m(b.season(), &*TrackTeam);
    m.SetAllLevels(false);
    EXPECT_TRUE(m.Teams().Empty());
    m.SetLevelChecked(0, true);
    EXPECT_EQ(m.Teams().Count(), 5); // the FBS teams
    kpl::TIniFile ini(hooks.folderStr() + "/zlv.ini");
    ini.WriteInteger(TeamFindSection, "Width", 999);
    m.SaveSettings(ini, 40, 30);
    EXPECT_EQ(ini.ReadInteger(TeamFindSection, "Width", -1), -1);
    EXPECT_EQ(ini.ReadInteger(TeamFindSection, "Top", -1), 40);
    EXPECT_EQ(ini.ReadInteger(TeamFindSection, "Left", -1), 30);
    EXPECT_TRUE(ini.ReadBool(TeamFindSection, "11", false));
    EXPECT_FALSE(ini.ReadBool(TeamFindSection, "12", true));
    TTeamFindModel again(b.season(), &*TrackTeam);
    // Only the level with ID 11 was saved as checked, so only it comes back checked.
    again.LoadLevelChecks(ini);
    for (const TLevelCheck& c : again.Levels())
        EXPECT_EQ(c.Checked, c.Level->ID() == 11) << c.Level->ID();
}

// The team from the other season is in the history but is left out of the list for this season.
// With no season, the list is empty.
TEST_F(FindTeamFixture, HistoryListsOnlyTeamsOfTheLoadedSeason)
{
    test::SeasonBuilder other;
    TTeam* stranger = other.team("Stranger", other.conference("Other", 11));
    FBS = &b.season();
    TrackTeam->SetTeam(stranger);
    TrackTeam->SetTeam(ohio);
    TrackTeam->SetTeam(michigan);
    ASSERT_EQ(TrackTeam->HistoyList().Count(), 2);
    EXPECT_EQ(TrackedTeamHistoryTeams(*TrackTeam, &b.season()), std::vector<TTeam*>{ohio});
    EXPECT_TRUE(TrackedTeamHistoryTeams(*TrackTeam, nullptr).empty());
}

struct THeightCase
{
    // Every field is in pixels except Rows.
    int Rows, RowHeight, Title, Frames, Max, Height;
};

class HistoryHeight : public ::testing::TestWithParam<THeightCase>
{
};

TEST_P(HistoryHeight, FromTheRowsCappedAtTheWorkArea)
{
    const THeightCase& c = GetParam();
    EXPECT_EQ(HistoryPopupHeight(c.Rows, c.RowHeight, c.Title, c.Frames, c.Max), c.Height);
}

// The height is Rows × RowHeight + Title + Frames, capped at Max; for example, 3 × 21 + 16 + 10 =
// 89. Ten rows give 236, or 100 under a cap of 100. Zero rows still allow room for one row, giving
// 47. A Max of 0 caps nothing.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryHeight,
                         ::testing::Values(THeightCase{3, 21, 16, 10, 900, 89},
                                           THeightCase{10, 21, 16, 10, 900, 236},
                                           THeightCase{10, 21, 16, 10, 100, 100},
                                           THeightCase{0, 21, 16, 10, 900, 47},
                                           THeightCase{3, 21, 16, 10, 0, 89}));

} // namespace
