/*
 * Tests the team list model and its helpers. PlanSortButtons takes a stored sort and the season's
 * poll data and chooses the sort to use, the pressed button, the poll button caption and which
 * buttons are enabled. The model's Assign lists one conference's teams, or every team of several
 * conferences, in a given sort and name style. TeamHeaderFor builds the HTML text and colours of a
 * team's header. Each test builds its own season, so poll data exists only where a test adds it.
 */
#include "shell/editors/TeamListModel.h"

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "shell/views/GridData.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// A ranking of one team in the season's poll of that type.
void Rank(TFBSeason& s, TPollType type, TTeam* team)
{
    // Adds a ranked list dated Sep 3 of the season's year, with the team at rank 1, so that poll
    // type has data; an ASSERT in a void helper returns only from the helper.
    TPoll* poll = s.GetPollByType(type);
    ASSERT_NE(poll, nullptr) << static_cast<int>(type);
    poll->AddRankedList(kpl::EncodeDate(s.FBYear, 9, 3))->AddNew(team, 1, 100);
}

enum TPolls
{
    pNone,
    pBCS,    // 2012 with a BCS ranking
    pCFP,    // 2014 with a CFP ranking
    pBCSZlv, // 2012 with BCS and own rankings
};

// Stored is the sort read back from settings and All marks the all-teams list; the remaining
// fields are the expected plan.
struct TPlanCase
{
    TPolls Polls;
    int Stored;
    bool All;
    int Sort;    // after the checks
    int Pressed; // button index
    const char* PollCaption;
    bool PollEnabled;
    bool ZlvEnabled;
};

class SortButtonPlan : public ::testing::TestWithParam<TPlanCase>
{
};

} // namespace

TEST_P(SortButtonPlan, PressedButtonMatchesTheSort)
{
    const TPlanCase& c = GetParam();
    // Only the CFP case builds a 2014 season; every other case uses 2012.
    test::SeasonBuilder b(c.Polls == pCFP ? 2014 : 2012);
    TTeam* t = b.team("Alpha", b.conference("Big"));
    if (c.Polls == pBCS || c.Polls == pBCSZlv)
        Rank(b.season(), ptBCS, t);
    if (c.Polls == pCFP)
        Rank(b.season(), ptCFP, t);
    if (c.Polls == pBCSZlv)
        Rank(b.season(), ptZLV, t);
    const TSortButtonPlan plan = PlanSortButtons(&b.season(), c.Stored, c.All);
    EXPECT_EQ(plan.Sort, c.Sort);
    EXPECT_EQ(plan.Pressed, c.Pressed);
    // Tags maps each button index to its sort, so the pressed button must carry the chosen sort.
    EXPECT_EQ(plan.Tags[plan.Pressed], plan.Sort);
    EXPECT_EQ(plan.PollCaption, c.PollCaption);
    EXPECT_EQ(plan.Enabled[PollSortButton], c.PollEnabled);
    EXPECT_EQ(plan.Enabled[7], c.ZlvEnabled);
    // The conference button is enabled only for a single conference's list, never for All.
    EXPECT_EQ(plan.Enabled[ConfSortButton], !c.All);
    EXPECT_TRUE(plan.Enabled[5]); // the voter-poll button is never checked
}

// The caption follows the year, "B" for 2012 and "C" for 2014, even without poll data. A stored
// sort whose data the season lacks falls back to another button's sort, and an unknown value such
// as 42 falls back to the name sort on button 0.
INSTANTIATE_TEST_SUITE_P(
    Seasons, SortButtonPlan,
    ::testing::Values(
        // BCS data: a stored CFP sort becomes BCS and presses the poll button.
        TPlanCase{pBCS, tsBCSRank, false, tsBCSRank, 6, "B", true, false},
        TPlanCase{pBCS, tsCFPRank, false, tsBCSRank, 6, "B", true, false},
        TPlanCase{pBCS, tsZLVRank, false, tsName, 0, "B", true, false},
        TPlanCase{pBCSZlv, tsZLVRank, false, tsZLVRank, 7, "B", true, true},
        // CFP data: a stored BCS sort becomes CFP.
        TPlanCase{pCFP, tsBCSRank, false, tsCFPRank, 6, "C", true, false},
        TPlanCase{pCFP, tsCFPRank, true, tsCFPRank, 6, "C", true, false},
        // No polls: a poll sort falls back to its default button's sort.
        TPlanCase{pNone, tsBCSRank, false, tsConference, 2, "B", false, false},
        TPlanCase{pNone, tsCFPRank, false, tsConference, 2, "B", false, false},
        TPlanCase{pNone, tsZLVRank, false, tsName, 0, "B", false, false},
        TPlanCase{pNone, tsRecord, true, tsRecord, 1, "B", false, false},
        TPlanCase{pNone, tsConference, true, tsConference, 2, "B", false, false},
        TPlanCase{pNone, tsVoterPoll, false, tsVoterPoll, 5, "B", false, false},
        TPlanCase{pNone, 42, false, tsName, 0, "B", false, false}));

TEST(TeamListModel, ConferenceAndAllListsWithTheirSorts)
{
    test::SeasonBuilder b;
    TConference* big = b.conference("Big", 11, false, {"East", "West"});
    TConference* ind = b.conference("Independents", 11, true);
    TTeam* zeta = b.team("Zeta", big, 0);
    TTeam* alpha = b.team("Alpha", big, 1);
    TTeam* mid = b.team("Mid", big, 0);
    TTeam* solo = b.team("Solo", ind);
    // Zeta wins its two conference games, Mid loses both.
    b.game(mid, zeta, 2012, 9, 1, 7, 21);
    b.game(alpha, zeta, 2012, 9, 8, 3, 10);
    b.game(mid, alpha, 2012, 9, 15, 0, 14);
    // A year-end reference date makes every game count: Zeta 2-0, Alpha 1-1 after losing 3-10 and
    // beating Mid 14-0, and Mid 0-2.
    b.season().RestoreRefDate(kpl::EncodeDate(2012, 12, 31));

    TTeamListModel m;
    // A conference with an empty list shows that conference's teams; the name sort orders them
    // alphabetically.
    m.Assign(big, {}, tsName, dtName);
    EXPECT_EQ(m.Teams(), (std::vector<TTeam*>{alpha, mid, zeta}));
    EXPECT_TRUE(m.ConfButtonEnabled());
    EXPECT_EQ(m.BandColor(0), -1); // bands only for the conference-record sort

    // The conference-record sort puts Zeta first and bands rows by division, with Alpha in
    // division 1 and Zeta in division 0.
    m.Assign(big, {}, tsConference, dtName);
    ASSERT_EQ(m.Count(), 3);
    EXPECT_EQ(m.Team(0), zeta);
    EXPECT_EQ(m.BandColor(m.IndexOf(alpha)), BandColor1); // division 1: odd
    EXPECT_EQ(m.BandColor(m.IndexOf(zeta)), BandColor2);

    // "All": every team of the tab's conferences; the conference sort lists by name.
    m.Assign(nullptr, {big, ind}, tsConference, dtName);
    EXPECT_EQ(m.Teams(), (std::vector<TTeam*>{alpha, mid, solo, zeta}));
    EXPECT_FALSE(m.ConfButtonEnabled());
    EXPECT_EQ(m.BandColor(0), -1);

    // Over all teams, the record sort puts Zeta first at 2-0 and Mid last at 0-2, with Alpha and
    // Solo, who has no games, between them.
    m.Assign(nullptr, {big, ind}, tsRecord, dtName);
    EXPECT_EQ(m.Team(0), zeta);
    EXPECT_EQ(m.Team(3), mid);

    // The nickname is added only under dtNameAndNick, and out-of-range indexes give an empty name
    // and a null team.
    zeta->SetNickname("Zebras");
    m.Assign(big, {}, tsName, dtNameAndNick);
    EXPECT_EQ(m.Name(m.IndexOf(zeta)), "Zeta Zebras");
    EXPECT_EQ(m.Name(99), "");
    EXPECT_EQ(m.Team(-1), nullptr);
}

TEST(TeamListModel, HeaderOfATeamAndTheClearedHeader)
{
    test::SeasonBuilder b;
    TTeam* t = b.team("A&M", b.conference("Big"));
    t->SetNickname("<Aggies>");
    t->SetCity("College Station");
    t->SetColors(0, 0x112233);
    t->SetColors(1, 0x445566);
    // Name and nickname are HTML-escaped, so &, < and > show as text, and the city goes on a
    // second, smaller Arial line.
    const TTeamHeader h = TeamHeaderFor(t);
    EXPECT_EQ(h.Html, "<SHAD>A&amp;M &lt;Aggies&gt;</SHAD><BR><FONT face=\"Arial\" size=\"10\" "
                      "><SHAD>College Station</SHAD></FONT>");
    // The gradient runs from colour 0 to colour 1, while both panel and shadow take colour 0.
    EXPECT_EQ(h.GradientFrom, 0x112233u);
    EXPECT_EQ(h.GradientTo, 0x445566u);
    EXPECT_EQ(h.Panel, 0x112233u);
    EXPECT_EQ(h.Shadow, 0x112233u);

    // With no team the HTML is empty and fixed default colours are used.
    const TTeamHeader none = TeamHeaderFor(nullptr);
    EXPECT_EQ(none.Html, "");
    EXPECT_EQ(none.GradientFrom, 0xF0FBFFu);
    EXPECT_EQ(none.GradientTo, 0xF8E4D3u);
    EXPECT_EQ(none.Panel, 0xF0FBFFu);
}
