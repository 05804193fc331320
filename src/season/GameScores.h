#pragma once
// Whether a game needs scores against a given reference date and clock (TGame::NeedsScores
// uses the current season's reference date and the program's clock).

#include "season/Enums.h"

namespace zlv {

class TGame;

bool NeedsScoresAt(const TGame& game, bool useTime, TDateTime refDate, TDateTime now);

} // namespace zlv
