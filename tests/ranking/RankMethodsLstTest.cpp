/*
 * Tests the list that merges the points of each selected rank method into one weighted combined
 * ranking. The fixture owns the strength-of-schedule options and a TRankMethodsList built on them.
 * Tests either weight catalogue methods found by MIdx or add FixedListMethod instances whose
 * values come by team name. They then call Initialize with a season before DoRanking and read
 * ZlvRanking. The checks cover the weighted mean and its rounding, progress reports, failures that
 * empty every ranking, weight shares and exclusions, auto-ranking reruns, and letting go of a
 * season or team that goes away.
 */
#include "ranking/RankMethodsLst.h"

#include "kpl/core/kplDate.h"
#include "ranking/SoSUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/SeasonEvents.h"
#include "season/Team.h"
#include "support/RankingFixtures.h"
#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

using namespace zlv;

namespace {

// A method whose raw values are given by the test, by team name.
class FixedListMethod : public TRankMethod
{
public:
    // Raw value by team name. A name not in the map reads as 0.
    std::map<std::string, double> Values;
    // When set, every call throws, and the run as a whole must then fail.
    bool Throw = false;

protected:
    void AssignRankValues(TRankedTeam* rt) override
    {
        if (Throw)
            throw std::logic_error("bad value");
        rt->Data = Values[rt->Team()->Name()];
    }
};

// rr is built from &sos, so sos is declared first. season is declared after rr and is therefore
// destroyed before it.
class RankList : public ::testing::Test
{
protected:
    test::TScopedRecordingHooks hooks;
    TSosOptions sos;
    std::unique_ptr<TRankMethodsList> rr = std::make_unique<TRankMethodsList>(&sos);
    std::unique_ptr<TFBSeason> season;

    void MakeSeason(int teams, int year = 2012)
    {
        // Teams are named T0 upward, and the reference date is 1 October of the given year.
        test::RankSeasonBuilder b(year);
        for (int i = 0; i < teams; ++i)
            b.Team("T" + std::to_string(i));
        season = b.Build(hooks.folderStr(), kpl::EncodeDate(year, 10, 1));
    }

    FixedListMethod* AddFixed(int idx, TRMType type, int weight)
    {
        // Created with new and handed to AddRankMethod. The weight is set only after the method is
        // in the list.
        auto* m = new FixedListMethod();
        m->SetMIdx(idx);
        m->SetRMType(type);
        rr->AddRankMethod(m, rr.get());
        m->SetWeight(weight);
        return m;
    }

    TRankedTeam* Combined(const std::string& name)
    {
        // Returns null when the team is not in the combined ranking.
        return rr->ZlvRanking()->GetThisRankedTeam(test::TeamNamed(*season, name));
    }
};

TEST_F(RankList, CombinedRankingIsTheWeightedMean)
{
    MakeSeason(10);
    FixedListMethod* a = AddFixed(100, rmPerc, 60);
    FixedListMethod* b = AddFixed(101, rmPerc, 40);
    a->Values["T0"] = 1.0;
    b->Values["T0"] = 0.5;
    for (int i = 1; i < 10; ++i) {
        a->Values["T" + std::to_string(i)] = 0.05 * i;
        b->Values["T" + std::to_string(i)] = 0.5 + 0.05 * i;
    }
    rr->Initialize(season.get());
    ASSERT_TRUE(rr->DoRanking());
    ASSERT_EQ(rr->NumberOfSelectedMethods(), 2);
    TRankedTeam* t0 = Combined("T0");
    ASSERT_NE(t0, nullptr);
    // On the fixed 0-1 scale T0 has 100 and 50 points, so 0.6*100 + 0.4*50 = 80.
    EXPECT_DOUBLE_EQ(t0->Points(), 80.00);
    EXPECT_EQ(t0->Criteria, "4.60");
    // Data holds the combined points times 100: 80 gives 8000.
    EXPECT_DOUBLE_EQ(t0->Data, 8000);
    EXPECT_EQ(rr->ZlvRanking()->Count(), 10);
    // The combined ranking is dated at the season's reference date.
    EXPECT_EQ(rr->ZlvRanking()->RankDate(), season->RefDate());
}

TEST_F(RankList, CombinedPointsRoundToTwoDecimals)
{
    MakeSeason(2);
    FixedListMethod* a = AddFixed(100, rmPerc, 1);
    FixedListMethod* b = AddFixed(101, rmPerc, 2);
    a->Values = {{"T0", 0.33335}, {"T1", 1.0}};
    b->Values = {{"T0", 0.0}, {"T1", 0.5}};
    rr->Initialize(season.get());
    ASSERT_TRUE(rr->DoRanking());
    // Weights 1 and 2: T0 gets (33.335 + 2*0)/3 = 11.111..., stored as 11.11. T1 gets (100 +
    // 2*50)/3 = 66.666..., stored as 66.67.
    EXPECT_DOUBLE_EQ(Combined("T0")->Points(), 11.11);
    EXPECT_DOUBLE_EQ(Combined("T1")->Points(), 66.67);
    EXPECT_EQ(Combined("T1")->Rank(), 1);
}

TEST_F(RankList, ProgressReportsEveryStep)
{
    MakeSeason(3);
    for (int i = 0; i < 5; ++i)
        AddFixed(100 + i, rmMostWs, 10);
    std::vector<int> progress;
    rr->SetOnPercComplete([&](int p) { progress.push_back(p); }, &progress);
    rr->Initialize(season.get());
    ASSERT_TRUE(rr->DoRanking());
    // Five methods give seven steps, each reported as step*100/7 truncated: 4*100/7 = 57.1 gives
    // 57. The report ends with 100 and then resets to 0.
    EXPECT_EQ(progress, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100, 0}));
}

TEST_F(RankList, NothingSelectedGivesFalseAndAnEmptyRanking)
{
    MakeSeason(3);
    int runs = 0;
    std::vector<int> progress;
    rr->SetOnDoRanking([&](TRankMethodsList*) { ++runs; }, &runs);
    rr->SetOnPercComplete([&](int p) { progress.push_back(p); }, &progress);
    rr->Initialize(season.get());
    // With no method weighted, the run fails, yet the OnDoRanking handler still runs once.
    EXPECT_FALSE(rr->DoRanking());
    EXPECT_EQ(rr->ZlvRanking()->Count(), 0);
    EXPECT_EQ(runs, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 0);
}

TEST_F(RankList, FailingMethodDropsEveryRanking)
{
    MakeSeason(3);
    AddFixed(100, rmMostWs, 10)->Values = {{"T0", 1}};
    FixedListMethod* bad = AddFixed(101, rmMostWs, 10);
    bad->Throw = true;
    rr->Initialize(season.get());
    // One throwing method fails the whole run. Every method's list is emptied, including the one
    // that did not throw.
    EXPECT_FALSE(rr->DoRanking());
    EXPECT_EQ(rr->ZlvRanking()->Count(), 0);
    for (TRankMethod* m : *rr)
        EXPECT_EQ(m->RankedList()->Count(), 0) << m->MIdx();
}

TEST_F(RankList, NoOppTypeFailsTheRun)
{
    MakeSeason(3);
    // A record method of the catalogue's class with no opponent class.
    TRankMethod* m = rr->MethodWithMIdx(0);
    m->SetOppType(otNone);
    m->SetWeight(10);
    rr->Initialize(season.get());
    // Without an opponent class the run fails and leaves the combined ranking empty.
    EXPECT_FALSE(rr->DoRanking());
    EXPECT_EQ(rr->ZlvRanking()->Count(), 0);
}

TEST_F(RankList, SharesSkipExcludedMethodsAndAddUpTo100)
{
    MakeSeason(3, 2015);                   // no Harris poll after 2013
    rr->MethodWithMIdx(72)->SetWeight(50); // Harris
    rr->MethodWithMIdx(0)->SetWeight(25);
    rr->MethodWithMIdx(2)->SetWeight(25);
    rr->Initialize(season.get());
    EXPECT_TRUE(rr->MethodWithMIdx(72)->IsExcluded());
    EXPECT_EQ(rr->MethodWithMIdx(72)->GetWeight(), 0);
    EXPECT_EQ(rr->MethodWithMIdx(72)->StoredWeight(), 50);
    EXPECT_DOUBLE_EQ(rr->MethodWithMIdx(72)->WeightPerc(), 0);
    // Harris is excluded and has no share, so methods 0 and 2 split the whole: 25/(25+25) = 50%
    // each.
    EXPECT_DOUBLE_EQ(rr->MethodWithMIdx(0)->WeightPerc(), 50);
    double sum = 0;
    for (TRankMethod* m : *rr)
        sum += m->WeightPerc();
    EXPECT_NEAR(sum, 100, 1e-9);
    EXPECT_EQ(rr->NumberOfSelectedMethods(), 2);
}

TEST_F(RankList, ExclusionsFollowTheRankedSeasonNotTheLastFileRead)
{
    MakeSeason(3, 2012); // Harris is a voter poll in 2012
    rr->MethodWithMIdx(72)->SetWeight(50);
    // A temporary season of another year read since changes the process-wide voter polls.
    test::RankSeasonBuilder other(2015);
    other.Team("X");
    auto temp = other.Build(hooks.folderStr());
    // Initialize takes exclusions from the season passed in, not from the 2015 build made just
    // before.
    rr->Initialize(season.get());
    EXPECT_FALSE(rr->MethodWithMIdx(72)->IsExcluded());
    EXPECT_EQ(rr->MethodWithMIdx(72)->GetWeight(), 50);
}

TEST_F(RankList, ProfessionalSeasonExcludesThePollMethods)
{
    test::RankSeasonBuilder b(2012, true);
    b.Team("P1");
    season = b.Build(hooks.folderStr());
    rr->Initialize(season.get());
    int excluded = 0;
    for (TRankMethod* m : *rr)
        excluded += m->IsExcluded();
    // The professional flag on the builder excludes 50 catalogue methods.
    EXPECT_EQ(excluded, 50);
}

TEST_F(RankList, AutoRankingRerunsOnAChange)
{
    MakeSeason(3);
    int runs = 0;
    rr->SetOnDoRanking([&](TRankMethodsList*) { ++runs; }, &runs);
    TRankMethod* mov = rr->MethodWithMIdx(3); // Margin of Victory, uses the cap
    mov->SetWeight(10);
    rr->Initialize(season.get());
    EXPECT_EQ(runs, 0);
    rr->SetAutoRanking(true, true);
    // Switching auto-ranking on runs the list at once. After that, the mov limit change reruns it.
    EXPECT_EQ(runs, 1);
    mov->SetMovLimit(14);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(rr->ZlvRanking()->Count(), 3);
    rr->SetAutoRanking(false, false);
    mov->SetMovLimit(21);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(mov->RankedList()->Count(), 3); // the method itself still regenerates
}

TEST_F(RankList, SharesFollowWeightChangesAlsoWithoutAutoRanking)
{
    // No season is needed for shares: 30 and 10 out of 40 give 75% and 25%.
    rr->MethodWithMIdx(0)->SetWeight(30);
    rr->MethodWithMIdx(1)->SetWeight(10);
    EXPECT_DOUBLE_EQ(rr->MethodWithMIdx(0)->WeightPerc(), 75);
    EXPECT_DOUBLE_EQ(rr->MethodWithMIdx(1)->WeightPerc(), 25);
}

TEST_F(RankList, SelectionInIndexOrderOrByWeight)
{
    rr->MethodWithMIdx(5)->SetWeight(10);
    rr->MethodWithMIdx(2)->SetWeight(90);
    rr->MethodWithMIdx(9)->SetWeight(90);
    MakeSeason(2);
    rr->Initialize(season.get());
    rr->DoRanking();
    // By default, selected methods come in index order 2, 5, 9.
    EXPECT_EQ(rr->GetSelectedMethod(0)->MIdx(), 2);
    EXPECT_EQ(rr->GetSelectedMethod(2)->MIdx(), 9);
    rr->SetDoSortByWeight(true);
    rr->DoRanking();
    // Sorted by weight, 2 and 9 (both 90) come before 5 (10), with 2 ahead of 9. An index past the
    // last selected gives nullptr.
    EXPECT_EQ(rr->GetSelectedMethod(0)->MIdx(), 2);
    EXPECT_EQ(rr->GetSelectedMethod(1)->MIdx(), 9);
    EXPECT_EQ(rr->GetSelectedMethod(2)->MIdx(), 5);
    EXPECT_EQ(rr->GetSelectedMethod(3), nullptr);
}

TEST_F(RankList, TeamsOutOfTheRankingAreLeftOut)
{
    test::RankSeasonBuilder b;
    b.Team("In");
    b.Team("Out", true, true);
    b.Team("Lower", false);
    season = b.Build(hooks.folderStr());
    rr->Initialize(season.get());
    // Only "In" enters Teams(). "Out" (built with both flags true) and the lower-division "Lower"
    // are left out.
    ASSERT_EQ(rr->Teams().size(), 1u);
    EXPECT_EQ(rr->Teams()[0]->Name(), "In");
}

TEST_F(RankList, EmptyTeamListRanksNothingButSucceeds)
{
    test::RankSeasonBuilder b;
    b.Team("Out", true, true);
    season = b.Build(hooks.folderStr());
    rr->MethodWithMIdx(0)->SetWeight(10);
    rr->Initialize(season.get());
    // A selected method with no teams to rank still succeeds and ranks nothing.
    EXPECT_TRUE(rr->DoRanking());
    EXPECT_EQ(rr->ZlvRanking()->Count(), 0);
}

TEST_F(RankList, LetsGoOfASeasonGoingAway)
{
    MakeSeason(3);
    rr->MethodWithMIdx(0)->SetWeight(10);
    rr->Initialize(season.get());
    ASSERT_TRUE(rr->DoRanking());
    NotifySeasonGoingAway(*season);
    // The notice clears the list's season, teams and combined ranking, and each method's season
    // and list.
    EXPECT_EQ(rr->Season(), nullptr);
    EXPECT_TRUE(rr->Teams().empty());
    EXPECT_EQ(rr->ZlvRanking()->Count(), 0);
    for (TRankMethod* m : *rr) {
        EXPECT_EQ(m->RankedList()->Count(), 0);
        EXPECT_EQ(m->Season(), nullptr);
    }
}

TEST_F(RankList, LetsGoOfARemovedTeam)
{
    MakeSeason(3);
    rr->MethodWithMIdx(0)->SetWeight(10);
    rr->Initialize(season.get());
    ASSERT_TRUE(rr->DoRanking());
    TTeam* t = test::TeamNamed(*season, "T1");
    season->RemoveThisTeam(t);
    // Removing T1 empties the combined ranking and the method's ranking. The next run ranks the
    // two remaining teams.
    EXPECT_EQ(rr->ZlvRanking()->Count(), 0);
    EXPECT_EQ(rr->MethodWithMIdx(0)->RankedList()->Count(), 0);
    ASSERT_TRUE(rr->DoRanking());
    EXPECT_EQ(rr->ZlvRanking()->Count(), 2);
}

TEST_F(RankList, SosChangeMarksTheSosMethodsStale)
{
    MakeSeason(3);
    int runs = 0;
    rr->SetOnDoRanking([&](TRankMethodsList*) { ++runs; }, &runs);
    rr->MethodWithMIdx(0)->SetWeight(10);
    rr->Initialize(season.get());
    rr->SetAutoRanking(true, true);
    EXPECT_EQ(runs, 1);
    // The run count rises only once a strength-of-schedule method is selected. Weighting method 14
    // itself triggers run 2, and the option change after it triggers run 3.
    rr->SosOptionsChanged(); // no strength-of-schedule method selected: no run
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(rr->AutoRanking());
    rr->MethodWithMIdx(14)->SetWeight(10);
    EXPECT_EQ(runs, 2);
    rr->SosOptionsChanged();
    EXPECT_EQ(runs, 3);
}

TEST_F(RankList, WeightStats)
{
    int mn = -1, mx = -1;
    double avg = -1;
    rr->MethodWithMIdx(0)->SetWeight(89);
    rr->GetWeightStats(mn, mx, avg);
    EXPECT_EQ(mn, 0);
    EXPECT_EQ(mx, 89);
    // 89 on one method and 0 on the rest gives mean 1.0, so 89 is spread over 89 methods. An empty
    // base list reports 0 for all three.
    EXPECT_DOUBLE_EQ(avg, 1.0);
    TRankMethodsListBase empty;
    empty.GetWeightStats(mn, mx, avg);
    EXPECT_EQ(mn, 0);
    EXPECT_EQ(mx, 0);
    EXPECT_EQ(avg, 0);
}

} // namespace
