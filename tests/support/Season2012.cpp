/*
 * Builds the shared 2012 season from the source tree's CSV folder, and provides the guard that
 * points FBS and SosOptions at a season for one test.
 */
#include "support/Season2012.h"

namespace zlv::test {

std::string Season2012CsvFolder()
{
    return std::string(ZLV_SOURCE_DIR) + "/data/season-2012";
}

TSeason2012::TSeason2012(int copies)
    : FHooks(std::make_unique<TScopedRecordingHooks>()), FSeason(std::make_unique<TFBSeason>())
{
    // FBS points at the new season only during the build and is restored whether or not the build
    // worked.
    TFBSeason* previous = FBS;
    FBS = FSeason.get();
    FOk = BuildSeasonFromCsv(Season2012CsvFolder(), *FSeason, FError, copies);
    if (FOk)
        FSeason->GetTeamsAtPrimaryLevel(FTeams);
    FBS = previous;
}

TSeason2012::~TSeason2012()
{
    if (FBS == FSeason.get())
        FBS = nullptr;
}

TSeasonGuard::TSeasonGuard(TFBSeason* season) : FPreviousFBS(FBS), FPreviousSosOptions(SosOptions)
{
    FBS = season;
}

TSeasonGuard::~TSeasonGuard()
{
    SosOptions = FPreviousSosOptions;
    FBS = FPreviousFBS;
}

} // namespace zlv::test
