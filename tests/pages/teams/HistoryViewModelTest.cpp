/*
 * Tests the free functions behind the team history view. It covers picking past years from season
 * file names, which years are checked, the years label, the history types and keys for each kind
 * of season, and the rows built from one team's history. The last test fills a TTeamHistory by
 * hand with BeginBuild, one AddGame per game and EndBuild, then checks the group row's records and
 * the game rows' words.
 */
#include "pages/teams/HistoryViewModel.h"

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;

namespace {

TEST(HistoryViewModel, YearsFromSeasonFileNames)
{
    // Only plain year names count, so "notes", "NFL_2011" and "20x9" are dropped. So is 2013,
    // which is later than the loaded year.
    const std::vector<std::string> names = {"2010",  "2011",     "2012", "2013",
                                            "notes", "NFL_2011", "20x9"};
    EXPECT_EQ(HistoryYears(names, 2012, false), (std::vector<int>{2011, 2010}))
        << "newest first, later years and the loaded one skipped";
    // With the last argument true, the loaded year itself leads the list.
    EXPECT_EQ(HistoryYears(names, 2012, true), (std::vector<int>{2012, 2011, 2010}));
    EXPECT_TRUE(HistoryYears({"2012"}, 2012, false).empty());
}

TEST(HistoryViewModel, YearsChecksAndLabel)
{
    const std::vector<int> years = {2011, 2010, 2009, 2008};
    // The count checks that many of the newest years, and a count of 0 checks every year.
    EXPECT_EQ(ChecksForYears(years, 1, 2012), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(ChecksForYears(years, 3, 2012), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(ChecksForYears(years, 0, 2012), (std::vector<bool>(4, true))) << "0: every year";
    // A click on index 2 of 4 years checks indices 0 to 2.
    EXPECT_EQ(ChecksForClick(4, 2), (std::vector<bool>{true, true, true, false}))
        << "the third year checks the three newest";
    EXPECT_EQ(YearsLabel(1), "1 Year");
    EXPECT_EQ(YearsLabel(3), "3 Years");
    // Zero takes the plural, like any count other than 1.
    EXPECT_EQ(YearsLabel(0), "0 Years");
}

TEST(HistoryViewModel, TypesAndKeysPerKindOfSeason)
{
    const auto pro = OfferedHistoryTypes(dtPro);
    EXPECT_EQ(pro.size(), 8u);
    // Pro keys carry the "NFL_" prefix before the type text, and college keys are the bare text.
    EXPECT_EQ(HistoryTypeKey(dtPro, pro.front()),
              "NFL_" + std::string(HistoryTypeText[pro.front()]));
    const auto college = OfferedHistoryTypes(dtCollege);
    EXPECT_GT(college.size(), pro.size());
    EXPECT_EQ(HistoryTypeKey(dtCollege, htAllGames), std::string(HistoryTypeText[htAllGames]));
    // A null history gives no rows.
    EXPECT_TRUE(HistoryRows(nullptr, AllHistoryTypes).empty());
}

// One past season of Alpha's, oldest first, with a result at each kind of site: every record of
// the group row is its own (counted by hand below).
TEST(HistoryViewModel, GroupRowShowsEachRecordOfItsOwn)
{
    test::TScopedRecordingHooks hooks;
    test::SeasonBuilder sb;
    TConference* east = sb.conference("East");
    TTeam* a = sb.team("Alpha", east);
    TTeam* b = sb.team("Bravo", east);
    struct TPast
    {
        int Day;
        TGameLocationType Site;
        int Mine, Theirs;
    };
    const TPast past[] = {{3, ltHome, 21, 7},     {10, ltHome, 10, 14},  {17, ltAway, 28, 3},
                          {24, ltAway, 17, 10},   {31, ltNeutral, 3, 6}, {38, ltHome, 35, 0},
                          {45, ltNeutral, 24, 21}};
    TTeamHistory history(a);
    history.BeginBuild();
    for (const TPast& p : past) {
        auto g = std::make_unique<TGameHistory>();
        // Alpha hosts both home and neutral games, and the neutral flag tells them apart. Only
        // ltAway makes Alpha the visitor.
        const bool home = p.Site != ltAway;
        g->SetHomeTeam(home ? a : b);
        g->SetVisitor(home ? b : a);
        g->SetIsNeutralSite(p.Site == ltNeutral);
        // Adding the day offset to one base date keeps the games a week apart and in the order
        // listed.
        g->SetDate(kpl::EncodeDate(2011, 9, 1) + p.Day);
        // Both scores are set from Alpha's side, so Mine is always Alpha's.
        g->SetMyScore(a, p.Mine);
        g->SetTheirScore(a, p.Theirs);
        ASSERT_TRUE(history.AddGame(std::move(g)));
    }
    history.EndBuild(sb->TeamList);

    const std::vector<THistoryRow> rows = HistoryRows(&history, THistoryTypeSet{htAllGames});
    // One group row comes first, then one row per game.
    ASSERT_EQ(rows.size(), 1u + std::size(past));
    const THistoryRow& group = rows.front();
    ASSERT_FALSE(group.IsGame);
    EXPECT_EQ(group.Title, "All Games");
    // Overall 5-2; newest first W W L W W L W: the best run is 4-1 (2-0 is perfect but short);
    // home W L W 2-1; away W W 2-0; neutral L W 1-1.
    const char* expected[5] = {"5-2", "4-1", "2-1", "2-0", "1-1"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kpl::Trim(group.Collapsed[i].Text), expected[i]) << HistoryColumns[i + 1];
    // The away record 2-0 reads as the fraction 1.000 in the expanded form.
    EXPECT_EQ(kpl::Trim(group.Expanded[3].Text), "1.000");
    EXPECT_TRUE(group.Collapsed[3].Bold);
    EXPECT_FALSE(group.Collapsed[4].Bold) << "1-1 is not a winning record";
    EXPECT_EQ(rows.back().Word, "Beat");
    // The game rows follow the order the games were added, so rows[3] is the third game, the away
    // win 28-3, and the last row is the neutral win 24-21.
    EXPECT_EQ(rows[3].Word, "Won at");
}

} // namespace
