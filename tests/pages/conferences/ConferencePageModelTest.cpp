/*
 * Checks the conference page's model functions against seasons built in memory. It covers which
 * sort and button a stored sort setting becomes, given which polls hold rankings, and the header
 * HTML and when it shows. It also covers which teams the bowl view lists, moving a team between
 * conferences, and which conferences may be removed. The parameterised suite builds one team in
 * one conference, ranks it in the listed polls and compares the returned plan with the expected
 * row.
 */
#include "pages/conferences/ConferencePageModel.h"

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// Gives the poll of the given type one ranked list, dated 3 September of the season's year, with
// only the team at rank 1; a failed ASSERT_NE returns from this helper only, reporting the poll
// type as a number.
void Rank(TFBSeason& s, TPollType type, TTeam* team)
{
    TPoll* poll = s.GetPollByType(type);
    ASSERT_NE(poll, nullptr) << static_cast<int>(type);
    poll->AddRankedList(kpl::EncodeDate(s.FBYear, 9, 3))->AddNew(team, 1, 100);
}

// One row of the plan table: the season year, the polls in which the team is ranked, the stored
// sort passed to the planner, and the sort, pressed button and poll caption the plan must return.
struct TConfPlanCase
{
    int Year;
    std::vector<TPollType> Ranked;
    int Stored;
    int Sort;    // after the checks
    int Pressed; // button index
    const char* PollCaption;
};

class ConferenceSortButtons : public ::testing::TestWithParam<TConfPlanCase>
{
};

} // namespace

TEST_P(ConferenceSortButtons, DisabledSortsFallBackToTheConferenceButton)
{
    const TConfPlanCase& c = GetParam();
    test::SeasonBuilder b(c.Year);
    TTeam* t = b.team("Alpha", b.conference("Big"));
    for (TPollType p : c.Ranked)
        Rank(b.season(), p, t);
    const TSortButtonPlan plan = PlanConferenceSortButtons(&b.season(), c.Stored);
    EXPECT_EQ(plan.Sort, c.Sort);
    EXPECT_EQ(plan.Pressed, c.Pressed);
    EXPECT_EQ(plan.PollCaption, c.PollCaption);
    // Whatever sort is chosen, the conference button stays enabled, since it is where unavailable
    // sorts fall back to.
    EXPECT_TRUE(plan.Enabled[ConfSortButton]);
}

// Without ranked lists the BCS, ZLV and voter-poll sorts all end on tsConference with button 2,
// while one AP ranking keeps the voter-poll sort on button 5. Only the 2014 row has caption "C",
// and a stored 42 ends on tsName with button 0.
INSTANTIATE_TEST_SUITE_P(
    Plans, ConferenceSortButtons,
    ::testing::Values(
        // No BCS or CFP data: a stored BCS sort presses "C" and sorts by conference record.
        TConfPlanCase{2012, {}, tsBCSRank, tsConference, 2, "B"},
        TConfPlanCase{2012, {}, tsZLVRank, tsConference, 2, "B"},
        TConfPlanCase{2012, {}, tsVoterPoll, tsConference, 2, "B"},
        TConfPlanCase{2012, {ptAP}, tsVoterPoll, tsVoterPoll, 5, "B"},
        // A stored CFP sort becomes the BCS sort before the checks, and presses its button.
        TConfPlanCase{2012, {ptBCS}, tsCFPRank, tsBCSRank, 6, "B"},
        TConfPlanCase{2014, {ptCFP}, tsBCSRank, tsCFPRank, 6, "C"},
        TConfPlanCase{2012, {ptZLV}, tsZLVRank, tsZLVRank, 7, "B"},
        TConfPlanCase{2012, {}, tsHotStreak, tsHotStreak, 3, "B"},
        TConfPlanCase{2012, {}, 42, tsName, 0, "B"}));

TEST(ConferencePage, HeaderTeamsAndDropRules)
{
    test::SeasonBuilder b;
    TConference* big = b.conference("Big");
    big->SetLongName("Big & Bold");
    TConference* small = b.conference("Small");
    TTeam* a = b.team("Alpha", big);
    TTeam* s = b.team("Sigma", small);

    // The ampersand of the long name is escaped inside the SHAD tags, and a null conference gives
    // an empty string.
    EXPECT_EQ(ConferenceHeaderHtml(big), "<SHAD>Big &amp; Bold</SHAD>");
    EXPECT_EQ(ConferenceHeaderHtml(nullptr), "");
    EXPECT_TRUE(ConferenceHeaderShown(cvTeams, true));
    EXPECT_FALSE(ConferenceHeaderShown(cvConfVsConf, false));
    // cvBowlEligible shows the header only when the second argument is false.
    EXPECT_TRUE(ConferenceHeaderShown(cvBowlEligible, false));
    EXPECT_FALSE(ConferenceHeaderShown(cvBowlEligible, true));

    // With false the bowl view keeps only the given conference's team; with true it takes the
    // teams of every listed conference, in list order.
    EXPECT_EQ(BowlViewTeams(big, {big, small}, false), std::vector<TTeam*>{a});
    EXPECT_EQ(BowlViewTeams(big, {big, small}, true), (std::vector<TTeam*>{a, s}));

    // A move into the team's own conference is refused and changes nothing; a real move updates
    // the team counts of both conferences.
    EXPECT_FALSE(MoveTeamToConference(b.season(), a, big)); // its own conference
    EXPECT_EQ(a->Conference(), big);
    EXPECT_TRUE(MoveTeamToConference(b.season(), a, small));
    EXPECT_EQ(a->Conference(), small);
    EXPECT_EQ(small->NumberOfTeams(), 2);
    EXPECT_EQ(big->NumberOfTeams(), 0);

    // A conference named "Unknown" with unique ID "XXX" is not removable, and the refusal text is
    // checked for the phrase "whos conference".
    TConference* holder = b.conference("Unknown");
    holder->SetUniqueID("XXX");
    EXPECT_FALSE(IsRemovableConference(holder));
    EXPECT_TRUE(IsRemovableConference(big));
    EXPECT_NE(std::string(NotRemovableText).find("whos conference"), std::string::npos);
}
