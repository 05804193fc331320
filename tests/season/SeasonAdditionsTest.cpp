// Taking back conferences and teams made by an add that was not completed.
#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/SeasonAdditions.h"
#include "season/SortBase.h"
#include "season/Team.h"
#include "support/SeasonFixtures.h"
#include "support/SeasonJson.h"

#include <functional>
#include <memory>
#include <string>

namespace zlv {
namespace {

// One way of adding to a season; its Name becomes the suffix of the instantiated test's name.
struct TAddCase
{
    const char* Name;
    std::function<void(TFBSeason&)> Add;
};

const TAddCase AddCases[] = {
    {"NewConference",
     [](TFBSeason& s) { s.ConferenceList.CreateNewConference(s.LC->GetFirstLevel()); }},
    {"NewTeamInAConference",
     [](TFBSeason& s) { s.CreateNewTeam(test::ConferenceNamed(s, "SEC")); }},
    // The place-holder conference is made for it.
    {"NewTeamWithoutAConference", [](TFBSeason& s) { s.CreateNewTeam(nullptr); }},
    // Made on demand with the place-holder conference, as the game editor does for a new game.
    {"NullOpponent", [](TFBSeason& s) { s.GetNullOpponent(); }},
    {"NewTeamWithAGameInANewConference",
     [](TFBSeason& s) {
         // A new conference with a new team in it, and a game of that team against Alabama.
         TConference* c = s.ConferenceList.CreateNewConference(s.LC->GetFirstLevel());
         TTeam* t = s.CreateNewTeam(c);
         auto g = std::make_unique<TGame>();
         g->SetVisitor(t);
         g->SetHomeTeam(test::TeamNamed(s, "Alabama"));
         g->SetGameDateRaw(kpl::EncodeDate(2012, 12, 29));
         // The game gets its unique ID before AddThisGame puts it into the season.
         s.GameList.AssignUniqueId(g.get());
         s.AddThisGame(std::move(g), true);
     }},
};

class SeasonAdditionsTest : public ::testing::TestWithParam<TAddCase>
{
protected:
    void SetUp() override
    {
        // Each case starts from a fresh sample season set as current, with its reference date at
        // 20 November 2012.
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
        // The null-opponent case must really create one, or taking it back would prove nothing.
        ASSERT_EQ(Season().TeamList.GetItemWithUniqueID(NoneUniqueID, true), nullptr)
            << "the sample has no null opponent";
    }
    void TearDown() override { FreeCurrentSeason(); }
    // New IDs take the current season's year.
    static TFBSeason& Season() { return *FBS; }
};

TEST_P(SeasonAdditionsTest, TakingBackLeavesTheSeasonAsItWas)
{
    // Snapshots of the saved bytes and the JSON form, taken before the mark, to compare with after
    // the take-back.
    const std::string bytes = test::SeasonFileBytes(Season());
    const std::string json = test::SeasonToJson(Season(), 13);
    const int conferences = Season().ConferenceList.Count();
    const int teams = Season().TeamList.Count();
    const TSeasonListsMark mark = MarkSeasonLists(Season());
    GetParam().Add(Season());
    // Adds reorder the lists on the way (a new ID is looked up in the list sorted by ID).
    Season().ConferenceList.SortByUniqueID();
    Season().TeamList.SortByUniqueID();
    // The add must change what would be saved; otherwise the final equality checks would pass
    // without any effect.
    ASSERT_NE(test::SeasonFileBytes(Season()), bytes);

    // After the take-back the counts, the null-opponent and place-holder caches, both snapshots,
    // and each team's link back to its conference must all be as before.
    TakeBackAdditions(Season(), mark);
    EXPECT_EQ(Season().ConferenceList.Count(), conferences);
    EXPECT_EQ(Season().TeamList.Count(), teams);
    EXPECT_EQ(Season().CachedNullOpponent(), nullptr);
    EXPECT_EQ(Season().CachedPlaceHolderConference(), nullptr);
    EXPECT_EQ(test::SeasonToJson(Season(), 13), json);
    EXPECT_EQ(test::SeasonFileBytes(Season()), bytes);
    for (TConference* c : Season().ConferenceList)
        for (TTeam* t : c->AllMyTeams())
            EXPECT_EQ(t->Conference(), c) << t->Name();
}

INSTANTIATE_TEST_SUITE_P(Adds, SeasonAdditionsTest, ::testing::ValuesIn(AddCases),
                         [](const ::testing::TestParamInfo<TAddCase>& info) {
                             return std::string(info.param.Name);
                         });

// Items made before the mark are kept by a take-back: only the team made after it goes, and the
// earlier null opponent and place-holder stay as the season's own ones.
TEST(SeasonAdditions, WhatTheMarkHeldStays)
{
    ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
    TFBSeason& season = *FBS;
    TTeam* nullOpponent = season.GetNullOpponent();
    TConference* holder = season.GetPlaceHolderConference();
    const TSeasonListsMark mark = MarkSeasonLists(season);
    TTeam* added = season.CreateNewTeam(nullptr);
    EXPECT_EQ(added->Conference(), holder);
    TakeBackAdditions(season, mark);
    EXPECT_FALSE(season.TeamList.Contains(added));
    EXPECT_TRUE(season.TeamList.Contains(nullOpponent));
    EXPECT_TRUE(season.ConferenceList.Contains(holder));
    EXPECT_EQ(season.GetNullOpponent(), nullOpponent);
    EXPECT_EQ(season.GetPlaceHolderConference(), holder);
    EXPECT_TRUE(holder->AllMyTeams().Contains(nullOpponent));
    FreeCurrentSeason();
}

} // namespace
} // namespace zlv
