/*
 * Checks PlanSelectTeam, which decides, without any widgets, how a level-tab page brings a team
 * into view. It answers with nothing to do, a click on the team alone, a click on the team's
 * conference, a level-tab index to switch to first, or NoTab when no tab holds the team's level.
 * The conference entries ("All" as null at index 0), the selected entry's index, whether the team
 * is in the page's list, and the tab levels are all passed in.
 */
#include "shell/app/LevelTabPageModel.h"

#include "season/Conference.h"
#include "season/Team.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

TEST(LevelTabPageModel, SelectingATeamGoesThroughTheListThenItsConferenceThenItsTab)
{
    test::SeasonBuilder b;
    TConference* big = b.conference("Big", 11);
    TConference* other = b.conference("Other", 11);
    TConference* fcs = b.conference("Lower", 12);
    TTeam* a = b.team("A", big);
    TTeam* c = b.team("C", other);
    TTeam* d = b.team("D", fcs);
    TTeam* homeless = b.team("H", nullptr);
    TLevel* fbs = big->Level();
    TLevel* lower = fcs->Level();
    // The page's team list is Big's: it holds A only.
    const auto listed = [a](const TTeam* t) { return t == a; };
    const std::vector<TConference*> entries{nullptr, big, other};
    const std::vector<TLevel*> tabs{fbs, lower};

    EXPECT_TRUE(PlanSelectTeam(nullptr, a, entries, 1, listed(nullptr), tabs).Nothing);
    EXPECT_TRUE(PlanSelectTeam(a, a, entries, 1, listed(a), tabs).Nothing);
    EXPECT_TRUE(PlanSelectTeam(a, nullptr, entries, 1, listed(a), tabs).ClickTeamOnly);
    // Under "All" (entry 0) the team is found through its conference.
    TSelectTeamPlan p = PlanSelectTeam(a, nullptr, entries, 0, listed(a), tabs);
    EXPECT_FALSE(p.ClickTeamOnly);
    EXPECT_EQ(p.ClickConference, big);
    // C is not listed and its conference is on the level already shown, so only the conference is
    // clicked and TabIndex stays -1.
    p = PlanSelectTeam(c, a, entries, 1, listed(c), tabs);
    EXPECT_EQ(p.ClickConference, other);
    EXPECT_EQ(p.TabIndex, -1);
    p = PlanSelectTeam(d, a, entries, 1, listed(d), tabs);
    EXPECT_EQ(p.TabIndex, 1);
    EXPECT_EQ(p.ClickConference, fcs);
    p = PlanSelectTeam(d, a, entries, 1, listed(d), {fbs});
    EXPECT_TRUE(p.NoTab);
    EXPECT_TRUE(PlanSelectTeam(homeless, a, entries, 1, listed(homeless), {fbs}).NoTab);
}
