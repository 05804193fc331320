// "poll": the Polls page's individual view for one poll (--poll) as of --date (default: the
// reference date): the ranking in force on that date with its movement and points.
// "pollgroup": the grouped view with every poll type of the season checked, at --date.

#include "GridDump.h"

#include "pages/polls/PollPageModel.h"
#include "season/Poll.h"
#include "season/Season.h"

namespace zlv::griddump {
namespace {

TGridRows BuildPollGrid(const TGridDumpContext& context)
{
    TPoll* poll = context.RequirePoll();
    TFBSeason& season = context.Season();
    const double date = context.Date();
    TRankedList* ranking = poll->GetPollForDate(date, season.RefDate());
    TGridRows rows{{"Rank", "Team", "Points", "W-L", "Chg", "Chg"}};
    for (const TPollRankRow& r : BuildPollRankRows(season, *poll, ranking))
        rows.push_back({r.Rank, r.Name, PlainCell(r.Points), r.WL, PlainCell(r.RankChange.Text),
                        PlainCell(r.PointsChange.Text)});
    return rows;
}

TGridRows BuildPollGroupGrid(const TGridDumpContext& context)
{
    TFBSeason& season = context.Season();
    const double date = context.Date();
    TPollTypeSet all;
    for (TPollType type : season.PollsUsing)
        all.Include(type);
    const auto columns = PollGroupColumns(season.PollsUsing, all);
    TGridRows rows{{"Rank", "Team", "W-L"}};
    for (const TPollGroupColumn& c : columns)
        rows.front().push_back(PlainCell(c.Header));
    const auto teams = PollGroupTeams(season, all, date);
    for (const TPollGroupRow& r : BuildPollGroupRows(season, teams, date, columns, true)) {
        std::vector<std::string> line{r.Rank, r.Name, r.WL};
        for (const std::string& p : r.Polls)
            line.push_back(PlainCell(p));
        rows.push_back(std::move(line));
    }
    return rows;
}

const TGridRegistrar pollRegistrar("poll", &BuildPollGrid);
const TGridRegistrar groupRegistrar("pollgroup", &BuildPollGroupGrid);

} // namespace
} // namespace zlv::griddump
