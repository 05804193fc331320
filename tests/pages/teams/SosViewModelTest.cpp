#include "pages/teams/SosViewModel.h"

#include "kpl/core/kplDate.h"
#include "ranking/SoSUtils.h"
#include "season/Game.h"
#include "season/Season.h"
#include "support/Season2012.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

std::string Joined(const std::vector<TSosRun>& runs)
{
    std::string s;
    for (const TSosRun& r : runs)
        s += (s.empty() ? "" : " ") + r.Text;
    return s;
}

// Alabama's schedule: a home win, a loss as visitor, a neutral-site game and a road game still
// to come; the opponents' games among themselves.
class SosViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* c = b.conference("SEC");
        for (const char* n : {"Alabama", "LSU", "Georgia", "Auburn", "Florida"})
            t.push_back(b.team(n, c));
        b.game(t[1], t[0], 2012, 9, 1, 7, 21);  // Alabama beat LSU at home
        b.game(t[0], t[2], 2012, 9, 8, 10, 14); // Alabama lost at Georgia
        b.game(t[1], t[2], 2012, 9, 15, 3, 7);
        b.game(t[2], t[3], 2012, 9, 22, 30, 0);
        b.game(t[4], t[1], 2012, 9, 29, 17, 20);
        TGame* neutral = b.game(t[0], t[3], 2012, 10, 20);
        neutral->SetIsNeutralSite(true);
        b.game(t[0], t[4], 2012, 10, 27);
        b->RestoreRefDate(kpl::EncodeDate(2012, 10, 1));
    }

    const TSosTreeRow* GameRow(const TSosViewModel& m, int tree, const std::string& words)
    {
        for (const TSosTreeRow& r : m.Rows(tree))
            if (r.IsGame && Joined(r.Runs) == words)
                return &r;
        return nullptr;
    }

    test::SeasonBuilder b;
    std::vector<TTeam*> t;
};

TEST_F(SosViewModelTest, TallyRows)
{
    TSosOptions options;
    TSosViewModel m;
    m.Compute(t[0], options, sdVerbose, b->RefDate());
    ASSERT_EQ(m.Tally().size(), 12u);
    const std::vector<std::string> labels = {"Weighted WL",   "Opponents", "Games",
                                             "Not processed", "W-L",       "Perc (%)",
                                             "Opps' Opps",    "Games",     "Not processed",
                                             "W-L",           "Perc (%)",  "Strength of Sch"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(m.Tally()[i].Label, labels[i]) << i;
    EXPECT_EQ(m.Tally()[0].Value, "No");
    EXPECT_TRUE(m.Tally()[1].Bold);
    EXPECT_TRUE(m.Tally()[11].Bold);
    EXPECT_TRUE(m.Tally()[5].LineBelow);
    const std::string sos = m.Tally()[11].Value;
    ASSERT_GE(sos.size(), 6u);
    EXPECT_EQ(sos.back(), '%');
    EXPECT_EQ(sos[sos.size() - 4], '.') << sos;

    options.SetOWeight(0);
    options.SetOOWeight(0);
    m.Compute(t[0], options, sdVerbose, b->RefDate());
    EXPECT_EQ(m.Tally()[11].Value, "00.00%");

    options.SetOWeight(2);
    options.SetUseWeightedWL(true);
    m.Compute(t[0], options, sdVerbose, b->RefDate());
    EXPECT_EQ(m.Tally()[0].Value, "Yes");
}

TEST_F(SosViewModelTest, GameRowsWordsDatesAndUse)
{
    TSosOptions options;
    options.SetIncludeFutureOpps(true);
    TSosViewModel m;
    m.Compute(t[0], options, sdVerbose, b->RefDate());
    ASSERT_FALSE(m.Rows(0).empty());
    const TSosTreeRow& first = m.Rows(0).front();
    EXPECT_FALSE(first.IsGame);
    EXPECT_TRUE(first.Name.Bold);

    // Georgia's games as seen from Georgia: the win over Alabama at home, a road win at Auburn.
    const TSosTreeRow* beat = GameRow(m, 0, "Beat Alabama 14-10");
    ASSERT_NE(beat, nullptr);
    EXPECT_TRUE(beat->Runs[1].Bold);
    EXPECT_EQ(beat->Date.Text, "Sep 8");
    EXPECT_NE(GameRow(m, 0, "Won at Auburn 30-0"), nullptr);
    EXPECT_NE(GameRow(m, 0, "Lost at Alabama 7-21"), nullptr);
    EXPECT_NE(GameRow(m, 0, "Lost at Georgia 3-7"), nullptr);

    // Games still to come: "vs" at a neutral site, "at" away, no word at home; grey dates.
    const TSosTreeRow* vs = GameRow(m, 0, "vs Alabama");
    ASSERT_NE(vs, nullptr);
    EXPECT_EQ(vs->Date.Color, 0x808080u);
    EXPECT_NE(GameRow(m, 0, "Alabama"), nullptr) << "Florida hosts Alabama";

    bool unplayedMarked = false;
    for (const TSosTreeRow& r : m.Rows(0))
        if (r.IsGame && r.Entry->Game && !r.Entry->Game->HasScores())
            unplayedMarked |= r.Use == "-" || r.Use == "X";
    EXPECT_TRUE(unplayedMarked) << "unplayed games do not count yet";
}

TEST_F(SosViewModelTest, BriefShowsTheFewest)
{
    TSosOptions options;
    options.SetIncludeFutureOpps(true);
    TSosViewModel verbose, brief;
    verbose.Compute(t[0], options, sdVerbose, b->RefDate());
    brief.Compute(t[0], options, sdBrief, b->RefDate());
    EXPECT_LT(brief.Rows(0).size() + brief.Rows(1).size(),
              verbose.Rows(0).size() + verbose.Rows(1).size());
    TSosViewModel none;
    none.Compute(nullptr, options, sdVerbose, b->RefDate());
    EXPECT_TRUE(none.Tally().empty());
    EXPECT_TRUE(none.Rows(0).empty());
}

// Florida State's fourteen opponents in their counted games against other teams than Florida
// State and one another: 42-49, and with "Use Weighted WL" each win counts the loser's conference
// weight and each loss 101 less the winner's (0 below the top division), counted by hand from
// games.csv.
class SosView2012 : public test::TSeason2012Suite<>
{
};

TEST_F(SosView2012, WeightedOpponentsRecordCountsTheConferenceWeights)
{
    season().RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    TTeam* fsu = nullptr;
    for (TTeam* t : season().TeamList)
        if (t->Name() == "Florida State")
            fsu = t;
    ASSERT_NE(fsu, nullptr);
    const struct
    {
        bool weighted;
        const char* record;
        const char* percent;
    } cases[] = {{false, "42-49", ".462"}, {true, "2143-2838", ".430"}};
    for (const auto& c : cases) {
        SosOptions.SetUseWeightedWL(c.weighted);
        TSosViewModel m;
        m.Compute(fsu, SosOptions, sdVerbose, season().RefDate());
        ASSERT_EQ(m.Tally().size(), 12u);
        EXPECT_EQ(m.Tally()[1].Value, "14") << c.weighted;
        EXPECT_EQ(m.Tally()[4].Value, c.record) << c.weighted;
        EXPECT_EQ(m.Tally()[5].Value, c.percent) << c.weighted;
    }
}

} // namespace
