// "confvsconf": the Conferences page's conference-against-conference grid of a level's
// conferences (--level) in all game types, with their ranks.

#include "GridDump.h"

#include "pages/conferences/ConfVsConfModel.h"
#include "shell/views/GridData.h"
#include "shell/views/LevelTabsModel.h"

namespace zlv::griddump {
namespace {

TGridRows BuildConfVsConfGrid(const TGridDumpContext& context)
{
    TLevel* level = context.RequireLevel();
    TGridData grid;
    TConfVsConfModel model(grid);
    model.Fill(ConferencesOfTab(&context.Season(), level), ConfVsConfGameTypes(0));
    return RowsOfGrid(grid);
}

const TGridRegistrar registrar("confvsconf", &BuildConfVsConfGrid);

} // namespace
} // namespace zlv::griddump
