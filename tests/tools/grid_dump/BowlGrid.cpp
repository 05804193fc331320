// "bowl": the Conferences page's bowl-eligibility lists of a conference's teams
// (--conference): the eligible teams, then the others, each row with its list's name.

#include "GridDump.h"

#include "pages/conferences/BowlEligibilityModel.h"
#include "season/Conference.h"
#include "shell/views/GridData.h"

namespace zlv::griddump {
namespace {

// The verdict column shows a picture: its name here.
const char* const VerdictText[] = {"yes", "maybe", "no"};

TGridRows BuildBowlGrid(const TGridDumpContext& context)
{
    TConference* conference = context.RequireConference();
    std::vector<TTeam*> teams;
    for (TTeam* t : conference->AllMyTeams())
        teams.push_back(t);
    TBowlEligibilityModel model;
    model.Calculate(&context.Season(), teams);
    TGridRows rows;
    for (const bool eligible : {true, false}) {
        TGridData grid;
        TBowlEligibilityModel::SetupGrid(grid, eligible);
        model.FillGrid(grid, eligible);
        const TGridRows lines = RowsOfGrid(grid);
        if (!eligible) { // the other list's header names every column
            rows.insert(rows.begin(), lines.front());
            rows.front().insert(rows.front().begin(), "List");
        }
        const char* list = eligible ? "Bowl Eligible" : "Not Eligible";
        for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
            TBowlEligibleType verdict = beNo;
            if (!TBowlEligibilityModel::VerdictOfRow(grid, r, verdict))
                continue; // the empty row of an empty list
            std::vector<std::string> line = lines[static_cast<std::size_t>(r)];
            line.front() = VerdictText[verdict];
            line.insert(line.begin(), list);
            rows.push_back(std::move(line));
        }
    }
    return rows;
}

const TGridRegistrar registrar("bowl", &BuildBowlGrid);

} // namespace
} // namespace zlv::griddump
