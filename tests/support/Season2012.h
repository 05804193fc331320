#pragma once
// The 2012 college season of data/season-2012/ for tests and benchmarks: built once (per suite
// or per program) and shared, with a guard that points the globals at it for one test.

#include "csv_season/CsvSeason.h"
#include "ranking/SoSUtils.h"
#include "season/Season.h"
#include "season/Team.h"
#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zlv::test {

// data/season-2012 of the source tree.
std::string Season2012CsvFolder();

// The 2012 season built from the CSV files under its own recording hooks (which it keeps for
// its lifetime), with the teams at its primary level; with `copies` above 1 that many linked
// copies of it in one season (BuildSeasonFromCsv).
class TSeason2012
{
public:
    explicit TSeason2012(int copies = 1);
    ~TSeason2012();
    TSeason2012(const TSeason2012&) = delete;
    TSeason2012& operator=(const TSeason2012&) = delete;

    // False, with the reason in Error(), when the build failed.
    bool Ok() const { return FOk; }
    const std::string& Error() const { return FError; }
    TFBSeason& Season() { return *FSeason; }
    // Not owning.
    TTeamList& PrimaryTeams() { return FTeams; }
    TScopedRecordingHooks& Hooks() { return *FHooks; }

private:
    std::unique_ptr<TScopedRecordingHooks> FHooks;
    std::unique_ptr<TFBSeason> FSeason;
    TTeamList FTeams{false};
    bool FOk = false;
    std::string FError;
};

// For its lifetime: FBS is the season, fresh recording hooks are installed and SosOptions may
// be changed; afterwards FBS, SosOptions and the hooks are as they were.
class TSeasonGuard
{
public:
    explicit TSeasonGuard(TFBSeason* season);
    ~TSeasonGuard();
    TSeasonGuard(const TSeasonGuard&) = delete;
    TSeasonGuard& operator=(const TSeasonGuard&) = delete;

    TScopedRecordingHooks& Hooks() { return FHooks; }

private:
    TFBSeason* FPreviousFBS;
    TSosOptions FPreviousSosOptions;
    TScopedRecordingHooks FHooks;
};

// The base of a test suite on the 2012 season: the season is built once for the suite and
// freed after it; every test runs under a TSeasonGuard on it (`hooks` are the test's hooks).
template <class Base = ::testing::Test> class TSeason2012Suite : public Base
{
protected:
    static void SetUpTestSuite() { Shared() = std::make_unique<TSeason2012>(); }
    static void TearDownTestSuite() { Shared().reset(); }
    void SetUp() override { ASSERT_TRUE(Shared()->Ok()) << Shared()->Error(); }

    static TFBSeason& season() { return Shared()->Season(); }
    static TTeamList& teams() { return Shared()->PrimaryTeams(); }

    TSeasonGuard guard{&Shared()->Season()};
    TScopedRecordingHooks& hooks = guard.Hooks();

private:
    static std::unique_ptr<TSeason2012>& Shared()
    {
        static std::unique_ptr<TSeason2012> shared;
        return shared;
    }
};

} // namespace zlv::test
