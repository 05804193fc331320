#pragma once
// A season read as of another reference date on one thread, while other threads read it too.

#include "season/SeasonIndex.h"
#include "season/TeamRecords.h"

namespace zlv {

class TFBSeason;
struct TSeasonThreadView;

// While it lives, the calling thread reads `season` as of `refDate` (bounds-checked as
// SetRefDate does): the season's RefDate, Index and TR answer with that date, an index made
// from `base` for it (TSeasonIndex::BuildAt) and records of its own. Other threads see the
// season as before. Only reads the season, which must not change while any of these lives;
// `base` is the season's own index, brought up to date before the threads start.
class TSeasonAtDate
{
public:
    TSeasonAtDate(TFBSeason& season, const TSeasonIndex& base, double refDate);
    ~TSeasonAtDate();
    TSeasonAtDate(const TSeasonAtDate&) = delete;
    TSeasonAtDate& operator=(const TSeasonAtDate&) = delete;

    double RefDate() const;

private:
    TSeasonIndex FIndex;
    TTeamRecords FRecords;
    std::unique_ptr<TSeasonThreadView> FView;
    const TSeasonThreadView* FPrevious;
};

} // namespace zlv
