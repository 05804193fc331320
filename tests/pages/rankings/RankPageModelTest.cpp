/*
 * Tests the rank page model, which lists saved rank configurations found in a directory, saves and
 * loads method weights under a name, and reports its activation steps to an event sink. Before
 * each test body, the fixture points the ranking object at a fresh temporary directory. The
 * fixture is also the sink, recording each callback as a string in call order. Tests save weights
 * through the page, then check the listed names, the selection, the weights after a load and how
 * many times ranking ran.
 */
#include "pages/rankings/RankPageModel.h"

#include "season/Poll.h"
#include "support/RankPageFixture.h"
#include "support/TestSupport.h"

#include <filesystem>

using namespace zlv;

namespace {

// Passing `this` to the page makes the page's callbacks land in the overrides below.
class RankPage : public test::RankPageFixture, private TRankPageEvents
{
protected:
    test::TempDir confDir;
    // This member is built after the base fixture, so `*rr` already exists; SetUp runs later
    // still, before any test saves or lists.
    TRankPageModel page{*rr, this};
    // Counts ranking runs, but only once a view has been shown, because the hook is installed in
    // OnViewShown.
    int runs = 0;
    std::vector<std::string> told;

    void SetUp() override { rr->SetRankConfDir(confDir.str()); }
    void OnGraphActivated() override { told.push_back("graph"); }
    void OnViewShown(TRankPageView v) override
    {
        told.push_back("view " + std::to_string(v));
        // Installing the hook here leaves ranking done before activation uncounted, so `runs`
        // measures only what activation triggers.
        rr->SetOnDoRanking([this](TRankMethodsList*) { ++runs; }, this);
    }
    void OnExpandCollapse() override { told.push_back("optimal"); }
    // Zeroing every weight first means the saved file carries exactly one nonzero weight: `weight`
    // on method `idx`.
    void SaveWith(const std::string& name, int idx, int weight)
    {
        rr->SetAllWeights(0);
        M(idx)->SetWeight(weight);
        ASSERT_TRUE(page.Save(name));
    }
};

TEST_F(RankPage, NamesAreListedAfterNoneAndASavedNameIsSelected)
{
    MakeSeason(4);
    page.FillConfigList("");
    EXPECT_EQ(page.ConfigNames(), std::vector<std::string>{"<None>"});
    SaveWith("Week 5.2", 1, 30);
    SaveWith("Alpha", 2, 40);
    // Names follow "<None>" in sorted order, so "Alpha" comes before "Week 5.2" even though it was
    // saved later; the last saved name becomes the selection.
    EXPECT_EQ(page.ConfigNames(), (std::vector<std::string>{"<None>", "Alpha", "Week 5.2"}));
    EXPECT_EQ(page.SelectedName(), "Alpha");
    // The reserved name in any case or padded with spaces, and the empty name, are each refused
    // with a message, and the selection stays "Alpha".
    for (const char* bad : {"<None>", "<none>", " <NONE> ", ""}) {
        std::string error;
        EXPECT_FALSE(page.Save(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(page.SelectedName(), "Alpha");
}

// The listing matches the ".rcc" extension in any letter case but skips a longer extension such as
// ".rccx".
TEST_F(RankPage, ExtensionMatchesInAnyCase)
{
    MakeSeason(6);
    SaveWith("Upper", 1, 30);
    std::filesystem::rename(confDir.path() / "Upper.rcc", confDir.path() / "Upper.RCC");
    SaveWith("lower", 2, 40);
    std::filesystem::rename(confDir.path() / "lower.rcc", confDir.path() / "lower.Rcc");
    test::writeFile(confDir.path() / "Other.rccx", "not listed");
    page.FillConfigList("Upper");
    EXPECT_EQ(page.ConfigNames(), (std::vector<std::string>{"<None>", "lower", "Upper"}));
    ASSERT_EQ(page.SelectedName(), "Upper");
    rr->SetAllWeights(0);
    EXPECT_TRUE(page.LoadSelected());
    EXPECT_EQ(M(1)->GetWeight(), 30);
    // Saving under the listed name replaces that file instead of adding a second one.
    M(1)->SetWeight(55);
    ASSERT_TRUE(page.Save("Upper"));
    // No lowercase "Upper.rcc" appears, so the save overwrote the existing "Upper.RCC".
    EXPECT_FALSE(std::filesystem::exists(confDir.path() / "Upper.rcc"));
    EXPECT_EQ(page.ConfigNames(), (std::vector<std::string>{"<None>", "lower", "Upper"}));
    rr->SetAllWeights(0);
    EXPECT_TRUE(page.LoadSelected());
    EXPECT_EQ(M(1)->GetWeight(), 55);
}

TEST_F(RankPage, ActivationReadsTheChosenConfigurationAndRanksOnce)
{
    MakeSeason(6);
    SaveWith("Week 5.2", 1, 30);
    M(1)->SetWeight(80); // changed since the save: the file wins
    page.Activate(season);
    // The saved file overrides the in-memory weight of 80 with 30; the callbacks arrive as graph,
    // view 0, optimal, and ranking runs once.
    EXPECT_EQ(told, (std::vector<std::string>{"graph", "view 0", "optimal"}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(M(1)->GetWeight(), 30);
    EXPECT_TRUE(rr->AutoRanking());
    EXPECT_FALSE(rr->DoSortByWeight());
    EXPECT_GT(rr->ZlvRanking()->Count(), 0);
}

TEST_F(RankPage, WithNoneTheWeightsInMemoryAreRankedOnce)
{
    MakeSeason(6);
    page.FillConfigList("");
    M(2)->SetWeight(25);
    page.Activate(season);
    // With "<None>" selected, activation loads nothing and skips the "optimal" callback, so the
    // in-memory weight of 25 is ranked.
    EXPECT_EQ(told, (std::vector<std::string>{"graph", "view 0"}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(M(2)->GetWeight(), 25);
    EXPECT_TRUE(rr->AutoRanking());
}

TEST_F(RankPage, ChoosingAConfigurationLoadsAndRanksOnce)
{
    MakeSeason(6);
    SaveWith("A", 1, 30);
    SaveWith("B", 2, 40);
    page.Activate(season);
    runs = 0;
    // Index 0 is "<None>", so 1 is "A"; loading it also zeroes B's method because every save
    // stores all weights.
    page.Select(1);
    EXPECT_TRUE(page.LoadSelected());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(M(1)->GetWeight(), 30);
    EXPECT_EQ(M(2)->GetWeight(), 0);
    page.Select(0);
    // Loading "<None>" fails and leaves the weights as they were.
    EXPECT_FALSE(page.LoadSelected());
    EXPECT_EQ(M(1)->GetWeight(), 30);
}

TEST_F(RankPage, AFailedReadNamesTheFile)
{
    MakeSeason(3);
    SaveWith("Broken", 1, 30);
    test::writeFile(confDir.path() / "Broken.rcc", "not a configuration");
    std::string error;
    // The file was overwritten with junk, so the load fails with a message naming "Broken.rcc" and
    // saying it is not valid.
    EXPECT_FALSE(page.LoadSelected(&error));
    EXPECT_NE(error.find("Broken.rcc"), std::string::npos) << error;
    EXPECT_NE(error.find("not a valid"), std::string::npos) << error;
}

TEST_F(RankPage, DeletingTheSelectedConfigurationLeavesNone)
{
    MakeSeason(3);
    SaveWith("A", 1, 30);
    SaveWith("B", 2, 30);
    std::filesystem::remove(confDir.path() / "B.rcc");
    // AfterDelete relists the directory; the selected "B" is gone, so the selection falls back to
    // "<None>".
    page.AfterDelete();
    EXPECT_EQ(page.SelectedName(), "<None>");
    EXPECT_EQ(page.ConfigNames(), (std::vector<std::string>{"<None>", "A"}));
}

TEST_F(RankPage, ClearWeightsAndReportsOnlyInTheMethodsView)
{
    MakeSeason(3);
    M(1)->SetWeight(10);
    M(5)->SetWeight(10);
    page.ClearAllWeights();
    EXPECT_EQ(rr->SumOfWeights(), 0);
    // The methods view is the starting view; switching to the grid view disables both reports and
    // clearing weights.
    EXPECT_TRUE(page.ReportsEnabled());
    page.SetView(rpvGrid);
    EXPECT_FALSE(page.ReportsEnabled());
    EXPECT_FALSE(page.ClearWeightsEnabled());
}

} // namespace
