// "bowl": the Conferences page's bowl-eligibility lists of a conference's teams
// (--conference): the eligible teams, then the others, each row with its list's name.

#include "GridDump.h"

#include "pages/conferences/BowlEligibilityModel.h"
#include "season/Conference.h"

namespace zlv::griddump {
namespace {

const char* const VerdictText[] = {"yes", "maybe", "no"};

TGridRows BuildBowlGrid(const TGridDumpContext& context)
{
    TConference* conference = context.RequireConference();
    std::vector<TTeam*> teams;
    for (TTeam* t : conference->AllMyTeams())
        teams.push_back(t);
    TBowlEligibilityModel model;
    model.Calculate(&context.Season(), teams);
    TGridRows rows{{"List", "", "Team", "IA Ws", "W-L   %", "fIA Ws", "fW-L   %"}};
    auto add = [&rows](const char* list, const std::vector<TBERow>& entries) {
        for (const TBERow& r : entries)
            rows.push_back({list, VerdictText[r.Verdict], r.Name, r.NowWins, r.NowRecord,
                            r.LaterWins, r.LaterRecord});
    };
    add("Bowl Eligible", model.Eligible());
    add("Not Eligible", model.NotEligible());
    return rows;
}

const TGridRegistrar registrar("bowl", &BuildBowlGrid);

} // namespace
} // namespace zlv::griddump
