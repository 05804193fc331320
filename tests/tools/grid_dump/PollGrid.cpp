// "poll": the Polls page's individual view for one poll (--poll) as of --date (default: the
// reference date): the ranking in force on that date with its movement and points.
// "pollgroup": the grouped view with every poll type of the season checked, at --date.

#include "GridDump.h"

#include "pages/polls/PollPageModel.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "shell/views/GridData.h"

namespace zlv::griddump {
namespace {

// The header and the rows the model filled (an empty grid keeps one empty row, not printed).
TGridRows FilledRows(const TGridData& grid, int filled)
{
    TGridRows rows = RowsOfGrid(grid);
    rows.resize(1 + static_cast<std::size_t>(filled));
    return rows;
}

TGridRows BuildPollGrid(const TGridDumpContext& context)
{
    TPoll* poll = context.RequirePoll();
    TFBSeason& season = context.Season();
    TRankedList* ranking = poll->GetPollForDate(context.Date(), season.RefDate());
    TGridData grid;
    SetupPollRankGrid(grid);
    TGridRows rows = FilledRows(grid, FillPollRankGrid(grid, season, *poll, ranking));
    // The columns by name: the shown headers carry blanks for their right alignment.
    for (int c = 0; c < grid.ColCount(); ++c)
        rows.front()[static_cast<std::size_t>(c)] = grid.Column(c).Name;
    return rows;
}

TGridRows BuildPollGroupGrid(const TGridDumpContext& context)
{
    TFBSeason& season = context.Season();
    const double date = context.Date();
    TPollTypeSet all;
    for (TPollType type : season.PollsUsing)
        all.Include(type);
    TGridData grid;
    SetupPollGroupGrid(grid);
    SetPollGroupGridColumns(grid, PollGroupColumns(season.PollsUsing, all));
    const auto teams = PollGroupTeams(season, all, date);
    return FilledRows(grid, FillPollGroupGrid(grid, season, teams, date, true));
}

const TGridRegistrar pollRegistrar("poll", &BuildPollGrid);
const TGridRegistrar groupRegistrar("pollgroup", &BuildPollGroupGrid);

} // namespace
} // namespace zlv::griddump
