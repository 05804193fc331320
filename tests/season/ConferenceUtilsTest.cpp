/*
 * Checks the CU conference helpers on a built season of four teams in three conferences and four
 * games, one of them unscored. The test covers which games each selection returns and in what
 * order, how games already in the list are kept, and the records between conferences, which leave
 * out the unscored game.
 */
#include "season/ConferenceUtils.h"

#include <gtest/gtest.h>

#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

TEST(ConferenceUtils, SelectionsAndRecords)
{
    zlv::test::TScopedRecordingHooks hooks;
    SeasonBuilder sb;
    TConference* x = sb.conference("X", 11);
    TConference* y = sb.conference("Y", 11);
    TConference* z = sb.conference("Z", 12);
    TTeam* x1 = sb.team("X1", x);
    TTeam* x2 = sb.team("X2", x);
    TTeam* y1 = sb.team("Y1", y);
    TTeam* z1 = sb.team("Z1", z);
    TGame* inX = sb.game(x1, x2, 2012, 9, 1, 7, 14);
    TGame* xy = sb.game(y1, x1, 2012, 9, 8, 3, 10);
    TGame* xz = sb.game(x2, z1, 2012, 9, 15, 20, 0);
    // No scores are given, so this game counts in the selections but not in any record.
    TGame* unscored = sb.game(x2, y1, 2012, 12, 30);
    std::vector<TGame*> list;
    // Only the two x-against-y games come back, in the season's order. The game inside x and the
    // game against z are left out.
    CU.GetAllGamesBetweenTheseConferences(x, y, list, {});
    EXPECT_EQ(list, (std::vector<TGame*>{xy, unscored}));
    list = {xz};
    CU.GetAllGamesHavingTheseConferences({x, y}, list, {});
    // xz was already listed and is not added twice, so the list holds four games.
    EXPECT_EQ(list.size(), 4u); // kept xz once
    // The listed games first, then each conference's unlisted games in the season's order.
    const struct
    {
        std::vector<TConference*> Confs;
        std::vector<TGame*> Listed;
        std::vector<TGame*> Want;
    } orders[] = {
        {{x, y}, {xz}, {xz, inX, xy, unscored}},
        {{y, x}, {xz}, {xz, xy, unscored, inX}},
        {{y, nullptr, x, y}, {}, {xy, unscored, inX, xz}},
        {{z, y}, {unscored}, {unscored, xz, xy}},
        {{nullptr}, {inX}, {inX}},
    };
    // Each case starts from its Listed games. A null conference is ignored, and a conference
    // repeated later adds nothing.
    for (const auto& o : orders) {
        list = o.Listed;
        CU.GetAllGamesHavingTheseConferences(o.Confs, list, {});
        EXPECT_EQ(list, o.Want);
    }
    list.clear();
    // Only xz comes back: it is the one game with a team outside x and y.
    CU.GetAllGamesNotInvolvingTheseConferences({x, y}, list, {});
    EXPECT_EQ(list, (std::vector<TGame*>{xz}));
    // Only the scored xy game counts, and x won it.
    EXPECT_EQ(CU.GetConferenceVsConferenceRecord(x, y, {}).WinsAndLossesAsText(false), "1-0");
    // The game inside x counts once, not once per side.
    EXPECT_EQ(CU.GetConferenceVsConferenceRecord(x, x, {}).WinsAndLossesAsText(false), "1-0");
    const std::vector<TConference*> set = {x, y};
    EXPECT_EQ(CU.GetConferenceVsNotTheseConferencesRecord(x, &set, {}).WinsAndLossesAsText(false),
              "1-0");
    // A null conference gives an empty record.
    EXPECT_EQ(CU.GetConferenceVsConferenceRecord(nullptr, y, {}).NumberOfGames(), 0);
    x->SetFBSRankingWeight(50);
    EXPECT_DOUBLE_EQ(CU.GetAverageFBSRankingWeight(x), 50.0);
    TConference* empty = sb.conference("E", 11);
    // A conference with no teams averages to 0.
    EXPECT_EQ(CU.GetAverageFBSRankingWeight(empty), 0.0);
}

} // namespace
