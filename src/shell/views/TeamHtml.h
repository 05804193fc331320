#pragma once
// HTML snippets of team names for grid cells and lists, without any window: the one builder of
// a team's coloured name, and the matchup of two of them.

#include "season/Game.h"
#include "season/Team.h"

#include <string>

namespace zlv {

// The team's name bold in its primary colour, in Trebuchet MS of that size (no size given for 0
// or less); empty for none.
std::string HtmlTeamNameColored(const TTeam* aTeam, int size, TNameDisplayType dType);
// The team's name in its primary colour, shaded; empty for none.
std::string HtmlTeamColorsShaded(const TTeam* aTeam, TNameDisplayType dType);
// The game's TeamVsTeam without the "*", with the names as coloured HTML.
std::string HtmlTeamVsTeam(const TGame& game, const TTeam* team);

} // namespace zlv
