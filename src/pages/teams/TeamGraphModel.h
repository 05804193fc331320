#pragma once
// The four charts of the Teams page's "Graphs" view as plain graph descriptions: the team's
// polls over time, its record against its opponents' records, its points, and its strength of
// schedule week by week.

#include "season/Enums.h"
#include "shell/views/GraphModel.h"

namespace zlv {

class TFBSeason;
class TSosOptions;
class TTeam;

enum TTeamGraphSheet
{
    tgPolls,
    tgRecords,
    tgPoints,
    tgSos
};

struct TTeamGraphSwitches
{
    bool ShowRank = true;
    bool ShowRecord = true;
    bool ShowRecOpps = true;
    bool ShowSosOpps = true;
    bool UseTeamWeights = false;
    // The poll types checked on the "Polls" sheet.
    TPollTypeSet Polls;
};

// The colour of a poll type's line (the own poll: the team's colour).
kpl::TColor PollLineColor(TPollType type, const TTeam& team);

// Builds `sheet`'s chart of `team` as of the season's reference date into `graph` (after the
// common defaults and the saved style). A failure leaves the empty graph; no team: empty.
void BuildTeamGraph(TGraphModel& graph, TTeamGraphSheet sheet, TFBSeason& season, TTeam* team,
                    const TTeamGraphSwitches& switches, const TSosOptions& options,
                    const TPreferences& prefs);

} // namespace zlv
