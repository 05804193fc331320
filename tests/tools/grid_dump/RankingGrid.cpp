// "ranking": the combined ranking grid after one run with the weights of --weights, every row
// of the combined ranking and every selected method's column (ranks).
// "results": the combined results panel of the methods view after the same run.

#include "GridDump.h"

#include "pages/rankings/RankResultsModel.h"
#include "pages/rankings/RankingGridModel.h"
#include "ranking/RankMethodsLst.h"

#include <algorithm>

namespace zlv::griddump {
namespace {

void RankOnce(const TGridDumpContext& context)
{
    RR.Initialize(&context.Season());
    RR.SetDoSortByWeight(false);
    RR.DoRanking();
}

TGridRows BuildRankingGrid(const TGridDumpContext& context)
{
    RankOnce(context);
    TRankingGridModel model(RR);
    model.SetResultColumns(MaxResultColumns);
    model.Refresh();
    TGridRows rows;
    // Every selected method, a window of columns at a time.
    const int total = RR.NumberOfSelectedMethods();
    for (int r = 0; r < model.RowCount(); ++r) {
        std::vector<std::string> line;
        for (int c = 0; c < RMOffset; ++c)
            line.push_back(PlainCell(model.Text(c, r)));
        rows.push_back(std::move(line));
    }
    for (int first = 0; first < total; first += model.MethodColumns()) {
        model.Scroll(first);
        const int skip = first - model.Position();
        for (int c = RMOffset + skip; c < model.ColCount(); ++c)
            for (int r = 0; r < model.RowCount(); ++r)
                rows[static_cast<size_t>(r)].push_back(PlainCell(model.Text(c, r)));
        if (model.MethodColumns() == 0)
            break;
    }
    return rows;
}

TGridRows BuildResultsGrid(const TGridDumpContext& context)
{
    RankOnce(context);
    TRankResultsModel model(true);
    model.Assign(RR.ZlvRanking());
    TGridRows rows{model.Headers()};
    for (const TRankResultRow& r : model.Rows())
        rows.push_back({std::to_string(r.Rank), r.Name, r.Criteria, r.Points});
    return rows;
}

const TGridRegistrar ranking("ranking", &BuildRankingGrid);
const TGridRegistrar results("results", &BuildResultsGrid);

} // namespace
} // namespace zlv::griddump
