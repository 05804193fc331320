/*
 * Runs the grid_dump tool through the shell on the sample season and inspects its exit code,
 * standard output and standard error. Malformed options exit 2 with the usage text. Options that
 * parse but name nothing exit 1 with a message. In both cases standard output stays empty. The
 * remaining tests split the tab-separated output and check headers, rows and totals of the
 * columns, schedule, teams, ranking, results, history, standings, confvsconf, bowl and games
 * grids.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

struct TRun
{
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// Each call gets a new temporary directory for its two output files. ZLV_HOME and QT_QPA_PLATFORM
// are unset, so neither variable from the calling environment can reach the tool.
TRun RunTool(const std::string& arguments)
{
    zlv::test::TempDir dir;
    const std::string out = (dir.path() / "out").string();
    const std::string err = (dir.path() / "err").string();
    const std::string cmd = std::string("env -u ZLV_HOME -u QT_QPA_PLATFORM '") + GRID_DUMP + "' " +
                            arguments + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    TRun r;
    r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = zlv::test::readFile(out);
    r.Err = zlv::test::readFile(err);
    return r;
}

// The quoted sample path and a reference date, ending in a blank so that options can be appended
// directly.
const std::string Season = std::string("'") + SAMPLE_SEASON + "' --refdate 2012-11-20 ";

struct TBadCase
{
    const char* Args;
    int Exit;
    const char* Message;
};

class GridDumpBadArgs : public ::testing::TestWithParam<TBadCase>
{
};

TEST_P(GridDumpBadArgs, ExitsWithAMessageAndPrintsNothing)
{
    const TBadCase& c = GetParam();
    const TRun r = RunTool(Season + c.Args);
    EXPECT_EQ(r.Exit, c.Exit);
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
}

// Exit 2 covers a command line that does not parse. That includes no --grid, a month of 13, a
// weight without "=", a word for --years, and a seed that is not a number, is negative, is
// missing, or is 4294967296 (one past the largest 32-bit value). Exit 1 covers options that parse
// but cannot be met: an unknown grid, or history without --team.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridDumpBadArgs,
    ::testing::Values(TBadCase{"--grid nosuch", 1, "unknown grid \"nosuch\""},
                      TBadCase{"", 2, "usage: grid_dump"},
                      TBadCase{"--grid columns --date 2012-13-01", 2, "usage: grid_dump"},
                      TBadCase{"--grid columns --weights 3", 2, "usage: grid_dump"},
                      TBadCase{"--grid history --team Alabama --years x", 2, "usage: grid_dump"},
                      TBadCase{"--grid history --years 1", 1, "--team"},
                      TBadCase{"--grid columns --seed x", 2, "usage: grid_dump"},
                      TBadCase{"--grid columns --seed -1", 2, "usage: grid_dump"},
                      TBadCase{"--grid columns --seed 4294967296", 2, "usage: grid_dump"},
                      TBadCase{"--grid columns --seed", 2, "usage: grid_dump"}));

TEST(GridDump, UnreadableSeasonIsAnError)
{
    // A season path that cannot be read exits 1, not with the usage exit 2.
    const TRun r = RunTool("/nonexistent/x.fbd --refdate 2012-11-20 --grid columns");
    EXPECT_EQ(r.Exit, 1);
    EXPECT_NE(r.Err.find("cannot read"), std::string::npos) << r.Err;
}

} // namespace

namespace {

TEST(GridDump, ColumnsGridIsTheGameListingAfterReset)
{
    const TRun r = RunTool(Season + "--grid columns");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    std::vector<std::string> lines;
    std::string line;
    // Splits on line breaks. Text after the last line break would be dropped, which is harmless
    // because the printed rows all end with one.
    for (char c : r.Out) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[0], "List\tHeader\tDescription");
    // The first seven "Using" rows must carry these descriptions, in this order, in their last
    // column. The row right after them must start the "Available" list.
    const std::vector<std::string> desc = {
        "Date",  "Polls",  "Team graphic", "Winner graphic (pointing right)",
        "Teams", "Scores", "W-L records"};
    for (std::size_t i = 0; i < desc.size(); ++i) {
        EXPECT_EQ(lines[i + 1].rfind("Using\t", 0), 0u) << lines[i + 1];
        EXPECT_EQ(lines[i + 1].substr(lines[i + 1].rfind('\t') + 1), desc[i]);
    }
    EXPECT_EQ(lines[desc.size() + 1].rfind("Available\t", 0), 0u);
}

} // namespace

TEST(GridDumpTeams, ScheduleOfATeamEndsWithItsFooter)
{
    const TRun r = RunTool(Season + "--grid schedule --team 'Notre Dame'");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out.rfind("Date\t", 0), 0u) << r.Out;
    EXPECT_NE(r.Out.find("Sep 29\t\topen"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("vs Alabama"), std::string::npos);
    EXPECT_NE(r.Out.find("13 games\t299\t111"), std::string::npos) << r.Out;
}

TEST(GridDumpTeams, TeamsOfAConferenceByName)
{
    const TRun r = RunTool(Season + "--grid teams --conference 'FBS Independents'");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out, "Team\nArmy\nBYU\nNavy\nNotre Dame\n");
    EXPECT_EQ(RunTool(Season + "--grid teams").Exit, 1);
}

namespace {

// Splits the output into lines and each line into tab-separated cells, keeping empty cells:
// "a\t\tb" gives {"a", "", "b"}. Empty lines are skipped. The loop runs up to i == size, so a last
// line without a line break still counts.
std::vector<std::vector<std::string>> Rows(const std::string& out)
{
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (size_t i = 0; i <= out.size(); ++i) {
        if (i == out.size() || out[i] == '\n') {
            if (!line.empty()) {
                std::vector<std::string> cells{""};
                for (char c : line)
                    if (c == '\t')
                        cells.emplace_back();
                    else
                        cells.back().push_back(c);
                rows.push_back(cells);
            }
            line.clear();
        } else {
            line += out[i];
        }
    }
    return rows;
}

TEST(GridDump, RankingGridShowsEveryRankedTeamAndEverySelectedMethod)
{
    // Each --weights pair is a method index and its weight. Each selected method gets a column
    // headed by "[weight] name", in the order given, after the four fixed columns. That makes
    // seven cells in every row.
    const TRun r = RunTool(Season + "--grid ranking --weights 1=50,2=30,10=20");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const auto rows = Rows(r.Out);
    ASSERT_GT(rows.size(), 100U);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Rank", "Team", "Points  ", "Polls",
                                                 "[50] Fewest Ls", "[30] Most Ws", "[20] W->BCS"}));
    EXPECT_EQ(rows[1][0], "1");
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].size(), 7U) << i;
}

// The weighted ranking breaks ties at random: one seed gives one output, run after run.
TEST(GridDump, TheSeedMakesTheOutputRepeatable)
{
    const std::string ranking = Season + "--grid ranking --weights 1=50,2=30,10=20 --seed ";
    const TRun first = RunTool(ranking + "7");
    ASSERT_EQ(first.Exit, 0) << first.Err;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RunTool(ranking + "7").Out, first.Out) << i;
    // With seed 8, the ties in the sample fall another way, so the output must differ from seed
    // 7's. 4294967295, the largest 32-bit value, is still accepted.
    EXPECT_NE(RunTool(ranking + "8").Out, first.Out) << "the sample's ties fall another way";
    EXPECT_EQ(RunTool(ranking + "4294967295").Exit, 0);
}

TEST(GridDump, ResultsGridIsTheCombinedPanel)
{
    const TRun r = RunTool(Season + "--grid results --weights 1=50,2=30");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const auto rows = Rows(r.Out);
    ASSERT_GT(rows.size(), 100U);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Rk", "Name", "Avg Rnk", "Points  "}));
    EXPECT_EQ(rows[1][0], "1");
    // The Points cells end in two blanks, like their header "Points  ".
    EXPECT_EQ(rows[1][3].substr(rows[1][3].size() - 2), "  ");
}

} // namespace

// The history reads the other years from the season file's folder: two copies of 2012 there
// stand for 2011 and, with --current, 2012 itself.
TEST(GridDumpTeams, HistoryOfATeamGroupsWithTheirOwnRecords)
{
    zlv::test::TempDir dir;
    for (const char* name : {"2011.fbd", "2012.fbd"})
        std::filesystem::copy_file(SAMPLE_SEASON, dir.path() / name);
    // The other years come from the season file's folder, and a reference date after the bowls
    // includes the whole season.
    const std::string file = "'" + (dir.path() / "2012.fbd").string() + "' --refdate 2013-01-31 ";

    const TRun r = RunTool(file + "--grid history --team Alabama --years 1");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const auto rows = Rows(r.Out);
    ASSERT_GT(rows.size(), 16U);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"History type and teams", "W-L", "HS W-L", "H W-L",
                                                 "A W-L", "N W-L", "O Rnk", "O W-L (game)",
                                                 "O W-L (season)", "Title"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"All Games", "13-1", "13-1", "6-1", "4-0", "3-0",
                                                 "", "", "", ""}));
    ASSERT_EQ(rows[2].size(), 10U);
    EXPECT_EQ(rows[2][0], "Sep  1, 2012  Beat Michigan 41-14");
    EXPECT_EQ(rows[2][8], "8-5");
    // Rows 2 to 15 are the 14 games under All Games, so row 16 starts the group of the first
    // opponent.
    EXPECT_EQ(rows[16][0], "Arkansas") << "after the 14 games, the first opponent's group";
    // A tree of the SEC champion holds its conference and post-season groups too.
    for (const char* group : {"\nCurrent Conference\t", "\nConf Champ\t1-0\t", "\nBowl\t"})
        EXPECT_NE(r.Out.find(group), std::string::npos) << group;

    const TRun both = RunTool(file + "--grid history --team Alabama --years 0 --current");
    ASSERT_EQ(both.Exit, 0) << both.Err;
    // With every year and the current one, both copies count: 13-1 twice gives 26-2.
    EXPECT_NE(both.Out.find("\nAll Games\t26-2\t"), std::string::npos) << both.Out;
}

TEST(GridDumpConferences, StandingsWithDivisionHeaders)
{
    const TRun r = RunTool(Season + "--grid standings --conference SEC");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // The header starts with an empty first cell before "Team".
    EXPECT_EQ(r.Out.rfind("\tTeam\tcWL\tW-L\t", 0), 0u) << r.Out;
    EXPECT_NE(r.Out.find("\tEast\t"), std::string::npos) << r.Out;
    EXPECT_LT(r.Out.find("\tEast\t"), r.Out.find("\tWest\t"));
    EXPECT_NE(r.Out.find("\tAlabama\t6-1\t10-1"), std::string::npos);
    // Standings need --conference, so leaving it out exits 1.
    EXPECT_EQ(RunTool(Season + "--grid standings").Exit, 1);
}

// Five Big 12 teams are 1-0 in the conference and tie up to the poll-rank average, which takes
// the voter polls the season file names, as the program reads it: KSU, WVU, Texas, TCU, Texas
// Tech, not the order of their names.
TEST(GridDumpConferences, StandingsTieBrokenByTheSeasonsVoterPolls)
{
    // At this earlier date, only one conference game has been played, so five teams share the 1-0
    // record.
    const TRun r = RunTool(std::string("'") + SAMPLE_SEASON +
                           "' --refdate 2012-10-01 --grid standings --conference 'Big 12'");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const auto rows = Rows(r.Out);
    ASSERT_GT(rows.size(), 6u) << r.Out;
    std::vector<std::string> leaders;
    for (std::size_t i = 1; i < 6; ++i) {
        ASSERT_GT(rows[i].size(), 2u) << r.Out;
        EXPECT_EQ(rows[i][2], "1-0") << r.Out;
        leaders.push_back(rows[i][1]);
    }
    EXPECT_EQ(leaders, (std::vector<std::string>{"Kansas State", "West Virginia", "Texas", "TCU",
                                                 "Texas Tech"}))
        << r.Out;
}

TEST(GridDumpConferences, ConfVsConfOfALevelWithRanks)
{
    const TRun r = RunTool(Season + "--grid confvsconf --level 11");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out.rfind("\tRank\tW-L\t%\t", 0), 0u) << r.Out;
    // A level's conference row shows its rank, its record and its winning share: 17-4 gives .810.
    EXPECT_NE(r.Out.find("\nBig 12\t1\t17-4 \t.810\t"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\tOthers\n"), std::string::npos);
}

TEST(GridDumpConferences, BowlListsOfAConference)
{
    const TRun r = RunTool(Season + "--grid bowl --conference 'Big Ten'");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(r.Out.find("Bowl Eligible\tyes\tNebraska\t8\t"), std::string::npos) << r.Out;
    // Barred from the post-season: listed as not eligible whatever the record, without counts.
    EXPECT_NE(r.Out.find("Not Eligible\tno\tOhio State\t\t"), std::string::npos);
    EXPECT_NE(r.Out.find("Not Eligible\tmaybe\tMinnesota\t5+1\t"), std::string::npos);
    EXPECT_LT(r.Out.find("Bowl Eligible"), r.Out.find("Not Eligible"));
}

TEST(GridDumpGames, GameWeekOfAConferenceTwoRowsPerGame)
{
    const TRun r = RunTool(Season + "--grid games --level 11 --conference SEC --date 2012-11-10");
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Out.rfind("Date\tPolls\t", 0), 0u) << r.Out;
    EXPECT_NE(r.Out.find("\tArkansas\t20 \t"), std::string::npos) << r.Out;
    // The game on Nov 10 fills two rows. The second carries the date, the rank, the winner mark
    // ">" and the score cell "38 ".
    EXPECT_NE(r.Out.find("Nov 10\t12\t\t>\tSouth Carolina\t38 \t"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\n7 games\n"), std::string::npos) << r.Out;
}

TEST(GridDumpGames, ConferenceOffTheLevelIsAnError)
{
    // SEC is not on the tab of level 12, so the games grid throws its error and prints nothing.
    const TRun r = RunTool(Season + "--grid games --level 12 --conference SEC --date 2012-11-10");
    EXPECT_EQ(r.Exit, 1);
    EXPECT_TRUE(r.Out.empty());
}
