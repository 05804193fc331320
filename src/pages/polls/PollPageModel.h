#pragma once
// What the Polls page shows, without any window: the working list of a poll's rankings up to
// the reference date, the ranking chosen by default, the rows of the ranking grid with their
// movement since the day before, the grouped grid's columns and rows, and the band colours;
// both grids' columns, cells and styles filled into the grid data the page shows.

#include "kpl/core/kplColor.h"
#include "season/Enums.h"
#include "shell/views/GridData.h"

#include <memory>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TMiscUtil;
class TPoll;
class TRankedList;
class TRankedTeam;
class TTeam;

// Row colours by a Boolean: false the pale green, true the near white.
inline constexpr kpl::TColor PollRowColors[2] = {0xE0EEE0, 0xFAFAFF};
// The grey of "-   " (a team unranked the day before).
inline constexpr kpl::TColor PollUnrankedColor = 8421504;
// The teams-to-graph choices (0: all).
inline constexpr int TeamsToGraph[3] = {25, 10, 0};

// Bands of five ranks: 1-5 near white, 6-10 pale green, ...
kpl::TColor PollBandColor(int rank);
// The date list: consecutive months alternate.
kpl::TColor PollMonthColor(double date);
// Decimals of a poll's points: the BCS 2 before 2004 and 4 from 2004, the own poll 2, else 0.
int PollPointsDecimals(TPollType type, int year);

// A poll that does not own its rankings: the real poll's name, type and order, and its
// rankings dated on or before the season's reference date, oldest first.
std::unique_ptr<TPoll> MakeWorkingPoll(const TFBSeason& season, const TPoll& poll);

// The ranking shown first: with a tracked date (not -1) the newest non-empty ranking in the
// date's game week or before it; otherwise, or when none qualifies, the newest. -1 for a poll
// without rankings. `working` is oldest first.
int DefaultRankingIndex(const TPoll& working, double trackedDate, const TMiscUtil& mu);

struct TPollCell
{
    std::string Text;
    kpl::TColor Color = 0;
};

struct TPollRankRow
{
    TRankedTeam* Entry = nullptr;
    TTeam* Team = nullptr;
    std::string Rank;
    std::string Name;
    kpl::TColor NameColor = 0;
    std::string Points;
    std::string WL;
    TPollCell RankChange;
    TPollCell PointsChange;
    kpl::TColor Band = PollRowColors[1];
};

// One row per ranked team of `ranking` in list order, with the movement against the ranking of
// the same poll type in force on the day before. No ranking: no rows.
std::vector<TPollRankRow> BuildPollRankRows(TFBSeason& season, const TPoll& poll,
                                            const TRankedList* ranking);

struct TPollGroupColumn
{
    TPollType Type = ptAP;
    std::string Header;
};

// The poll columns of the grouped grid: each type of `pollsUsing` in `checked`, in that order.
std::vector<TPollGroupColumn> PollGroupColumns(const std::vector<TPollType>& pollsUsing,
                                               TPollTypeSet checked);

struct TPollGroupRow
{
    TTeam* Team = nullptr;
    double AverageRank = 0;
    std::string Rank;
    std::string Name;
    kpl::TColor NameColor = 0;
    std::string WL;
    std::vector<std::string> Polls; // one per column
    kpl::TColor Band = PollRowColors[1];
};

// One row per team of `teams` (ordered by average rank, each team's first sort value): the
// average rank, the record at `date`, and per column the rank (graphRanks) or the points.
std::vector<TPollGroupRow> BuildPollGroupRows(TFBSeason& season, const std::vector<TTeam*>& teams,
                                              double date,
                                              const std::vector<TPollGroupColumn>& columns,
                                              bool graphRanks);

// The grouped view's teams: ranked in any poll of the set on `date`, by average rank.
std::vector<TTeam*> PollGroupTeams(TFBSeason& season, TPollTypeSet pollSet, double date);

// ---- The grids ----
// Both grids: one header row, nothing editable, data rows aligned at the bottom.
// The ranking grid's columns: "Rank", "Team" (bold), "Points", "W-L", "Chg" (rank), "Chg"
// (points); one empty data row.
void SetupPollRankGrid(TGridData& grid);
// The grouped grid's columns "Rank", "Team" (bold) and "W-L"; one empty data row.
void SetupPollGroupGrid(TGridData& grid);
// The grouped grid's poll columns after the first three: one per column of PollGroupColumns,
// tagged with its poll type.
void SetPollGroupGridColumns(TGridData& grid, const std::vector<TPollGroupColumn>& columns);

// The rows of BuildPollRankRows in the ranking grid, below its header: the entry is column 0's
// object, the team column 1's, the name in the team's colour, the movement in its colours, the
// row in its band. No rows: one empty row. Returns the number of rows filled.
int FillPollRankGrid(TGridData& grid, TFBSeason& season, const TPoll& poll,
                     const TRankedList* ranking);
// The rows of BuildPollGroupRows for the grid's poll columns (their tags), likewise; the team
// is column 1's object.
int FillPollGroupGrid(TGridData& grid, TFBSeason& season, const std::vector<TTeam*>& teams,
                      double date, bool graphRanks);

} // namespace zlv
