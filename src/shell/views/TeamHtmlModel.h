#pragma once
// HTML snippets of team names for grid cells and lists, without any window.

#include "season/Team.h"

#include <string>

namespace zlv {

// The team's name bold in its primary colour, in Trebuchet MS of that size; empty for none.
std::string HtmlTeamNameColored(const TTeam* aTeam, int size, TNameDisplayType dType);

} // namespace zlv
