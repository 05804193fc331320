// "standings": the Conferences page's standings grid of a conference (--conference) in every
// column, ordered by conference record, division header rows included.

#include "GridDump.h"

#include "pages/conferences/ConferenceGridModel.h"
#include "season/Season.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"

namespace zlv::griddump {
namespace {

TGridRows BuildStandingsGrid(const TGridDumpContext& context)
{
    TConference* conference = context.RequireConference();
    TColDefList defs;
    DefineColumnsForConferences(defs);
    for (TColDef* d : defs.Items())
        d->SetIsUsed(true), d->SetPosIdx(d->Idx());
    defs.BuildUsedList();
    TGridData grid;
    defs.BuildGridColumns(grid);
    TConferenceGridModel model(grid, defs);
    model.Today = [&context] { return context.Season().RefDate(); };
    model.Load(conference, tsConference);
    return RowsOfGrid(grid);
}

const TGridRegistrar registrar("standings", &BuildStandingsGrid);

} // namespace
} // namespace zlv::griddump
