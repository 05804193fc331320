/*
 * Checks the pure helpers of the history view against fixed inputs. HistoryYears takes season file
 * names and keeps only whole four-digit years, newest first. ChecksForYears, ChecksForClick and
 * YearsLabel turn a year count into check marks and a label. The type helpers give the history
 * types offered and their keys for pro and college seasons.
 */
#include "pages/teams/HistoryViewModel.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

TEST(HistoryViewModel, YearsFromSeasonFileNames)
{
    // "notes", the prefixed name and "20x9" are not plain years and must be ignored.
    const std::vector<std::string> names = {"2010",  "2011",     "2012", "2013",
                                            "notes", "NFL_2011", "20x9"};
    EXPECT_EQ(HistoryYears(names, 2012, false), (std::vector<int>{2011, 2010}))
        << "newest first, later years and the loaded one skipped";
    // With true, the loaded year 2012 is kept, but 2013 is still left out.
    EXPECT_EQ(HistoryYears(names, 2012, true), (std::vector<int>{2012, 2011, 2010}));
    EXPECT_TRUE(HistoryYears({"2012"}, 2012, false).empty());
}

TEST(HistoryViewModel, YearsChecksAndLabel)
{
    const std::vector<int> years = {2011, 2010, 2009, 2008};
    // With a count of n, the n newest years are checked. With 1, only 2011 is checked.
    EXPECT_EQ(ChecksForYears(years, 1, 2012), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(ChecksForYears(years, 3, 2012), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(ChecksForYears(years, 0, 2012), (std::vector<bool>(4, true))) << "0: every year";
    // A click on index 2 checks indexes 0 to 2, so three of the four years.
    EXPECT_EQ(ChecksForClick(4, 2), (std::vector<bool>{true, true, true, false}))
        << "the third year checks the three newest";
    EXPECT_EQ(YearsLabel(1), "1 Year");
    EXPECT_EQ(YearsLabel(3), "3 Years");
    EXPECT_EQ(YearsLabel(0), "0 Years");
}

TEST(HistoryViewModel, TypesAndKeysPerKindOfSeason)
{
    const auto pro = OfferedHistoryTypes(dtPro);
    EXPECT_EQ(pro.size(), 8u);
    // A pro key is the type text with a prefix in front; a college key is the bare type text.
    EXPECT_EQ(HistoryTypeKey(dtPro, pro.front()),
              "NFL_" + std::string(HistoryTypeText[pro.front()]));
    const auto college = OfferedHistoryTypes(dtCollege);
    EXPECT_GT(college.size(), pro.size());
    EXPECT_EQ(HistoryTypeKey(dtCollege, htAllGames), std::string(HistoryTypeText[htAllGames]));
    // A null season gives no rows rather than failing.
    EXPECT_TRUE(HistoryRows(nullptr, AllHistoryTypes).empty());
}

} // namespace
