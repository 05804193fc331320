// "sos": the strength-of-schedule view's tally of a team (--team) with the default options:
// one line per row, its label and its value.

#include "GridDump.h"

#include "pages/teams/SosViewModel.h"
#include "ranking/SoSUtils.h"
#include "season/Season.h"

namespace zlv::griddump {
namespace {

TGridRows BuildSosGrid(const TGridDumpContext& context)
{
    TTeam* team = context.RequireTeam();
    TSosOptions options; // the defaults
    TSosViewModel model;
    model.Compute(team, options, sdBrief, context.Season().RefDate());
    TGridRows rows{{"Tally", "Value"}};
    for (const TSosTallyRow& r : model.Tally())
        rows.push_back({r.Label, r.Value});
    return rows;
}

const TGridRegistrar registrar("sos", &BuildSosGrid);

} // namespace
} // namespace zlv::griddump
