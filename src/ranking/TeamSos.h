#pragma once
// The program's strength of schedule of a season's teams with the process-wide options, as the
// team queries, the team sorts and the three strength-of-schedule rank methods read it.
#include <memory>

#include "season/WinLose.h"

namespace zlv {

class TFBSeason;
class TSosListGroup;
class TTeam;
class TTeamList;

// The tallies come from the season's index as of its reference date and are kept per team
// while the index and the counting options stay as they are. A team not in the season gives
// empty tallies and 0.
double ZLVSoS(TFBSeason& season, const TTeam* team);
TWeightedWinLossRecord ZLVOpponentsRecord(TFBSeason& season, const TTeam* team);
TWeightedWinLossRecord ZLVOpponentsOpponentsRecord(TFBSeason& season, const TTeam* team);
// The full lists with their notes, generated as of the reference date.
std::unique_ptr<TSosListGroup> DoZLVSosWork(const TTeam* team);

// Strength of schedule of the current season, best first; ties by the first letter of the
// name, A first. Sets the teams' two sort values.
void SortTeamsBySos(TTeamList& list);

} // namespace zlv
