/*
 * Points the calling thread's season view at a private index and records built for a
 * bounds-checked date, for as long as the object lives.
 */
#include "season/SeasonAtDate.h"

#include "season/Season.h"

namespace zlv {

TSeasonAtDate::TSeasonAtDate(TFBSeason& season, const TSeasonIndex& base, double refDate)
    : FIndex(season), FRecords(&season), FView(std::make_unique<TSeasonThreadView>()),
      FPrevious(detail::SeasonThreadView)
{
    const double date = season.BoundsCheck(refDate);
    FRecords.IgnorePollStamp();
    FIndex.BuildAt(base, date);
    FView->Season = &season;
    FView->RefDate = date;
    FView->Index = &FIndex;
    FView->Records = &FRecords;
    detail::SeasonThreadView = FView.get();
}

TSeasonAtDate::~TSeasonAtDate()
{
    // Puts back the view this one replaced, so nested instances must end in reverse order of
    // creation.
    detail::SeasonThreadView = FPrevious;
}

double TSeasonAtDate::RefDate() const
{
    return FView->RefDate;
}

} // namespace zlv
