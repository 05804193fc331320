#pragma once
// Taking back an add that was not completed (its editor was cancelled).

#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TTeam;

// A season's conferences and teams as they stand, in their lists' order.
struct TSeasonListsMark
{
    std::vector<TConference*> Conferences;
    std::vector<TTeam*> Teams;
};

TSeasonListsMark MarkSeasonLists(const TFBSeason& season);

// The conferences and teams made since the mark go (a new one, and the place-holder conference
// or the null opponent when they were made on demand), with their games; both lists get the
// mark's order again.
void TakeBackAdditions(TFBSeason& season, const TSeasonListsMark& mark);

} // namespace zlv
