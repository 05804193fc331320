#pragma once
// A rank-method list over a small current season, for the Rankings page's models.

#include "kpl/core/kplDate.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/Season.h"
#include "support/RankingFixtures.h"
#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zlv::test {

class RankPageFixture : public ::testing::Test
{
protected:
    TScopedRecordingHooks hooks;
    CurrentSeasonGuard current;
    TSosOptions sos;
    std::unique_ptr<TRankMethodsList> rr = std::make_unique<TRankMethodsList>(&sos);
    TFBSeason* season = nullptr;

    // `teams` top-division teams "T0", "T1", ... (T0 the best: team i beats team i + 1 and
    // i + 2), ranked as of 1 December; the list initialised on it.
    void MakeSeason(int teams, int year = 2012, bool pro = false)
    {
        RankSeasonBuilder b(year, pro);
        std::vector<std::string> ids;
        for (int i = 0; i < teams; ++i)
            ids.push_back(b.Team("T" + std::to_string(i)));
        for (int i = 0; i + 1 < teams; ++i) {
            b.Game(kpl::EncodeDate(year, 9, 1 + i % 28), ids[i + 1], 10, ids[i], 20 + i % 7);
            if (i + 2 < teams)
                b.Game(kpl::EncodeDate(year, 10, 1 + i % 28), ids[i], 31, ids[i + 2], 14);
        }
        season = b.BuildAsCurrent(hooks.folderStr(), kpl::EncodeDate(year, 12, 1));
        rr->Initialize(season);
    }

    TRankMethod* M(int idx) { return rr->MethodWithMIdx(idx); }
};

} // namespace zlv::test
