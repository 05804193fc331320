#pragma once
// The ranking graph without a window: the selected methods' weights as bars and one line per
// chosen team with the points each method gave it, and which team is the focus.

#include "shell/views/GraphModel.h"

#include <vector>

namespace zlv {

class TPreferences;
class TRankMethodsList;
class TTeam;

inline constexpr kpl::TColor RankingWeightsColor = 0x00C6C6;
inline constexpr int FocusLineType = 5;
inline constexpr int OtherLineType = 2;

// The focus: the tracked team while tracking is active, only when it is one of two or more
// chosen teams.
TTeam* RankingGraphFocus(const std::vector<TTeam*>& teams, bool trackingActive, TTeam* tracked);

// Draws (DoWeights) the selected methods of `rr` with a line per team of `teams`; no selected
// method gives the empty graph (0 to 100).
void BuildRankingGraph(TGraphModel& graph, const TRankMethodsList& rr,
                       const std::vector<TTeam*>& teams, const TTeam* focus,
                       const TPreferences* prefs);

// Teams no longer among `rr`'s teams are dropped, and a focus no longer chosen is cleared.
void DropGoneTeams(const TRankMethodsList& rr, std::vector<TTeam*>& teams, TTeam*& focus);

} // namespace zlv
