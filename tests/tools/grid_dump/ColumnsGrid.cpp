// "columns": the game listing's visible-columns model after Reset, one line per column:
// its list ("Using" in display order, then "Available" sorted), header and description.

#include "GridDump.h"

#include "shell/dialogs/VisibleColumnsModel.h"
#include "shell/views/ColDef.h"

namespace zlv::griddump {
namespace {

TGridRows BuildColumnsGrid(const TGridDumpContext&)
{
    TColDefList defs;
    DefineColumnsForGameListing(defs);
    TVisibleColumnsModel model(defs);
    model.Reset();
    TGridRows rows{{"List", "Header", "Description"}};
    for (const TColDef* def : model.Using())
        rows.push_back({"Using", PlainCell(def->Header()), PlainCell(def->Desc())});
    for (const TColDef* def : model.Available())
        rows.push_back({"Available", PlainCell(def->Header()), PlainCell(def->Desc())});
    return rows;
}

const TGridRegistrar registrar("columns", &BuildColumnsGrid);

} // namespace
} // namespace zlv::griddump
