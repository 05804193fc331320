// "teams": the Teams page's team list of a conference (--conference) in its default order
// (by name), one team a line with the text the list shows.

#include "GridDump.h"

#include "season/TeamUtils.h"
#include "shell/editors/TeamListModel.h"

namespace zlv::griddump {
namespace {

TGridRows BuildTeamsGrid(const TGridDumpContext& context)
{
    TConference* conference = context.RequireConference();
    TTeamListModel model;
    model.Assign(conference, {}, tsName, dtName);
    TGridRows rows{{"Team"}};
    for (int i = 0; i < model.Count(); ++i)
        rows.push_back({PlainCell(model.Name(i))});
    return rows;
}

const TGridRegistrar registrar("teams", &BuildTeamsGrid);

} // namespace
} // namespace zlv::griddump
