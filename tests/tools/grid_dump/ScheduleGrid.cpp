// "schedule": a team's schedule grid (--team) in the default columns: its rows, then the
// footer.

#include "GridDump.h"

#include "season/Game.h"
#include "shell/editors/ScheduleGridModel.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"

namespace zlv::griddump {
namespace {

TGridRows BuildScheduleGrid(const TGridDumpContext& context)
{
    TTeam* team = context.RequireTeam();
    TColDefList defs;
    DefineColumnsForTeamSchedules(defs);
    defs.BuildUsedList();
    TGridData grid;
    defs.BuildGridColumns(grid);
    TScheduleGridModel model(grid, defs);
    model.ColoredMatchups = true;
    model.Load(team);
    return RowsOfGrid(grid);
}

const TGridRegistrar registrar("schedule", &BuildScheduleGrid);

} // namespace
} // namespace zlv::griddump
