/*
 * Tests for the weekly ZLV poll build. PlanZLVDates picks the dates to rank, ShouldNotAdd decides
 * whether a new list differs enough from the previous one, and BuildZLVRankingLists ranks the
 * season at each planned date and stores one list per date in the season's ZLV poll. The
 * WeeklyBuild fixture makes a four-team season the current season and weights two rank methods.
 * Its tests check what a build leaves behind after success, refusal, a stop or an exception: list
 * dates and points, the season's reference date, the tracked team's date, the season's index and
 * the poll. The last tests check that several threads store what one thread stores, and that a
 * list keeping no per-method rankings ranks like one that keeps them all.
 */
#include "ranking/ZLVPollBuild.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/FBStream.h"
#include "season/Game.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/SeasonIndex.h"
#include "season/TeamRecords.h"
#include "season/TrackTeam.h"
#include "support/RankingFixtures.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace zlv;
using kpl::EncodeDate;

namespace {

// One row of the date-planning table: a label, the first game day, last game day and reference
// date given to PlanZLVDates, the build options, the dates expected back (an empty list means the
// call must fail) and the text the message must start with.
struct PlanCase
{
    const char* what;
    double first, last, ref;
    TZLVBuildOptions options;
    std::vector<double> dates;
    const char* msgStart;
};

class PlanDates : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(PlanDates, AsTheBuildDefaultsSay)
{
    const PlanCase& c = GetParam();
    std::vector<double> dates;
    std::string msg;
    const bool ok = PlanZLVDates(c.first, c.last, c.ref, c.options, dates, msg);
    EXPECT_EQ(ok, c.dates.size() > 0) << c.what;
    EXPECT_EQ(dates, c.dates) << c.what;
    // rfind from position 0 can only match at the start, so this is a prefix test; an empty
    // msgStart matches any message, including none.
    EXPECT_EQ(msg.rfind(c.msgStart, 0), 0u) << c.what << ": " << msg;
}

// 28 Aug 2014 falls on a Thursday, so the first Sunday to rank is 31 Aug.
const double Thu0828 = EncodeDate(2014, 8, 28);
const double Last0112 = EncodeDate(2015, 1, 12);

// Worked cases: with reference date 8 Sep the Sundays so far are 31 Aug and 7 Sep, so skipping one
// leaves 7 Sep and skipping three leaves nothing and the no-dates message. With first day 28 Dec,
// last day 12 Jan and reference 20 Jan, the Sundays 28 Dec, 4 Jan and 11 Jan are followed by the
// last game day itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanDates,
    ::testing::Values(
        PlanCase{"Sundays up to the reference date",
                 Thu0828,
                 Last0112,
                 EncodeDate(2014, 9, 20),
                 {},
                 {EncodeDate(2014, 8, 31), EncodeDate(2014, 9, 7), EncodeDate(2014, 9, 14)},
                 ""},
        PlanCase{"today added",
                 Thu0828,
                 Last0112,
                 EncodeDate(2014, 9, 20),
                 {0, true, false},
                 {EncodeDate(2014, 8, 31), EncodeDate(2014, 9, 7), EncodeDate(2014, 9, 14),
                  EncodeDate(2014, 9, 20)},
                 ""},
        PlanCase{"before the first Sunday",
                 Thu0828,
                 Last0112,
                 EncodeDate(2014, 8, 30),
                 {},
                 {},
                 "The first ZLV ranking will not be built until Aug 31.\r\n\r\nOpen the "
                 "\"ZLV Rankings Build Defaults\" dialog for more options."},
        PlanCase{"before the first Sunday, today",
                 Thu0828,
                 Last0112,
                 EncodeDate(2014, 8, 30),
                 {0, true, false},
                 {EncodeDate(2014, 8, 30)},
                 ""},
        PlanCase{
            "the last game day closes the series",
            EncodeDate(2014, 12, 28),
            Last0112,
            EncodeDate(2015, 1, 20),
            {},
            {EncodeDate(2014, 12, 28), EncodeDate(2015, 1, 4), EncodeDate(2015, 1, 11), Last0112},
            ""},
        PlanCase{"skipping more weeks than there are",
                 Thu0828,
                 Last0112,
                 EncodeDate(2014, 9, 8),
                 {3, false, false},
                 {},
                 "There are no dates that match your Build configuration.\r\n\r\nCheck your "
                 "\"ZLV Rankings Build Defaults.\""},
        PlanCase{"skipping one",
                 Thu0828,
                 Last0112,
                 EncodeDate(2014, 9, 8),
                 {1, false, false},
                 {EncodeDate(2014, 9, 7)},
                 ""}));

// Without a previous list ShouldNotAdd is false. Points moving by 0.9 and 0.5 with equal ranks
// count as no change; a drop of a full point, or any change of rank, counts as a change.
TEST(ShouldNotAdd, ComparesRanksAndPoints)
{
    test::TScopedRecordingHooks hooks;
    TTeam a, b;
    TRankedList last(nullptr), cur(nullptr);
    EXPECT_FALSE(ShouldNotAdd(cur, nullptr));
    last.AddNew(&a, 1, 80);
    last.AddNew(&b, 2, 70);
    cur.AddNew(&a, 1, 80.9);
    cur.AddNew(&b, 2, 69.5);
    EXPECT_TRUE(ShouldNotAdd(cur, &last));
    cur.GetRankedTeam(1)->SetPoints(69.0);
    EXPECT_FALSE(ShouldNotAdd(cur, &last));
    cur.GetRankedTeam(1)->SetPoints(70);
    cur.GetRankedTeam(1)->SetRank(1);
    EXPECT_FALSE(ShouldNotAdd(cur, &last));
}

class WeeklyBuild : public ::testing::Test
{
protected:
    test::TScopedRecordingHooks hooks;
    TSosOptions sos;
    // rr is built with a pointer to sos, so sos must stay declared above it.
    TRankMethodsList rr{&sos};
    TTrackTeam track;
    test::CurrentSeasonGuard current;
    TFBSeason* season = nullptr;

    // Four teams; games on Saturdays 1, 8 and 15 September 2012 and a bowl on 29 December.
    void Make(double refDate)
    {
        // Records after each Saturday: week 1 Able and Eyre are 1-0; week 2 both are 2-0; week 3
        // Able beats Eyre and is the only unbeaten team.
        test::RankSeasonBuilder b;
        const std::string a = b.Team("Able"), c = b.Team("Cole"), d = b.Team("Dorr"),
                          e = b.Team("Eyre");
        b.Game(EncodeDate(2012, 9, 1), a, 21, c, 7);
        b.Game(EncodeDate(2012, 9, 1), d, 10, e, 14);
        b.Game(EncodeDate(2012, 9, 8), a, 28, d, 3);
        b.Game(EncodeDate(2012, 9, 8), c, 17, e, 20);
        b.Game(EncodeDate(2012, 9, 15), e, 3, a, 30);
        b.Game(EncodeDate(2012, 12, 29), c, 24, d, 21, true, 3);
        season = b.BuildAsCurrent(hooks.folderStr(), refDate);
        rr.MethodWithMIdx(0)->SetWeight(50); // Win %
        rr.MethodWithMIdx(2)->SetWeight(50); // Most Wins
    }

    // The season's own ZLV poll, where the build stores its lists.
    TPoll* Zlv() { return season->GetPollByType(ptZLV); }
};

TEST_F(WeeklyBuild, OneListPerSundayWithTheCombinedRanking)
{
    Make(EncodeDate(2012, 9, 20));
    // A tracked date that no planned date equals, so the checks below can see whether the build
    // moved it.
    track.SetDate(12345);
    int calls = 0;
    std::string msg = "old";
    TZLVBuildOptions opt;
    // The callback runs once for each stored list; returning true lets the build go on. The old
    // message is replaced by an empty one on success.
    ASSERT_TRUE(BuildZLVRankingLists(
        *season, rr, opt, msg,
        [&](TPoll*) {
            ++calls;
            return true;
        },
        &sos, &track));
    EXPECT_EQ(msg, "");
    ASSERT_EQ(Zlv()->Count(), 3);
    EXPECT_EQ(calls, 3);
    // Each list is dated on the Sunday after the Saturday games it counts, and the reference date
    // 20 Sep gives three such Sundays.
    EXPECT_EQ(Zlv()->GetRankedList(0)->RankDate(), EncodeDate(2012, 9, 2));
    EXPECT_EQ(Zlv()->GetRankedList(1)->RankDate(), EncodeDate(2012, 9, 9));
    EXPECT_EQ(Zlv()->GetRankedList(2)->RankDate(), EncodeDate(2012, 9, 16));
    // After week 3 Able is 3-0: 100 points in both methods.
    TRankedTeam* top = Zlv()->GetRankedList(2)->GetRankedTeam(0);
    EXPECT_EQ(top->Team()->Name(), "Able");
    EXPECT_EQ(top->Rank(), 1);
    EXPECT_DOUBLE_EQ(top->Points(), 100);
    // After week 1 Able and Eyre are both 1-0.
    TRankedList* w1 = Zlv()->GetRankedList(0);
    // Equal records share rank 1.
    EXPECT_EQ(w1->GetRankedTeam(0)->Rank(), 1);
    EXPECT_EQ(w1->GetRankedTeam(1)->Rank(), 1);
    // The reference date is restored; the tracked date and the rankings stay at the last date.
    EXPECT_EQ(season->RefDate(), EncodeDate(2012, 9, 20));
    EXPECT_EQ(track.Date(), EncodeDate(2012, 9, 16));
    ASSERT_EQ(rr.ZlvRanking()->Count(), Zlv()->GetRankedList(2)->Count());
    EXPECT_EQ(rr.ZlvRanking()->GetRankedTeam(0)->Team(), top->Team());
    EXPECT_DOUBLE_EQ(rr.ZlvRanking()->GetRankedTeam(0)->Points(), 100);
}

TEST_F(WeeklyBuild, TheAutoUpdateHandlerIsSilentDuringTheRunAndStaysWithItsHolder)
{
    Make(EncodeDate(2012, 12, 31));
    int fired = 0;
    sos.SetAutoUpdate(true);
    // The second argument is the holder that OnAutoUpdateHolder must still return after the run.
    sos.SetOnAutoUpdate([&](TSosOptions*) { ++fired; }, &fired);
    std::string msg;
    ASSERT_TRUE(BuildZLVRankingLists(
        *season, rr, {}, msg,
        [&](TPoll*) {
            // Changing the options during the run would fire the handler if the build left it
            // attached.
            sos.Changed();
            return true;
        },
        &sos, &track));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(sos.OnAutoUpdateHolder(), &fired);
    sos.Changed();
    EXPECT_EQ(fired, 1);
}

TEST_F(WeeklyBuild, EachDateMakesOneIndexAndTheSeasonsOwnStays)
{
    Make(EncodeDate(2012, 12, 31));
    // What the Polls page reads after each date: records, through the season's own index,
    // which the build leaves as it is.
    season->TR->WinLossRecord(season->TeamList.Items(0), 0);
    const std::uint64_t own = season->Index().Version();
    std::vector<std::uint64_t> versions;
    TZLVBuildOptions opt;
    std::string msg;
    ASSERT_TRUE(BuildZLVRankingLists(
        *season, rr, opt, msg,
        [&](TPoll*) {
            season->TR->WinLossRecord(season->TeamList.Items(0), 0);
            // Records read from the callback go through the season's own index, whose version must
            // not change during the run.
            versions.push_back(season->Index().Version());
            return true;
        },
        &sos, &track));
    ASSERT_GT(versions.size(), 3u);
    for (std::size_t i = 0; i < versions.size(); ++i)
        EXPECT_EQ(versions[i], own) << "date " << i;
    // Index versions count every index made in the process: one per date, for the date.
    season->SeasonChanged();
    // SeasonChanged makes one more index, so n dates give n + 1 new versions when the build made
    // exactly one index per date.
    EXPECT_EQ(season->Index().Version() - own, versions.size() + 1);
}

TEST_F(WeeklyBuild, BuildThatRaisesPutsTheDatesBack)
{
    Make(EncodeDate(2012, 9, 20));
    track.SetDate(12345);
    std::string msg;
    int calls = 0;
    const auto failSecond = [&](TPoll*) {
        if (++calls == 2)
            throw std::runtime_error("stop");
        return true;
    };
    // The second call throws; the build must let the exception through after restoring the dates.
    EXPECT_THROW(BuildZLVRankingLists(*season, rr, {}, msg, failSecond, &sos, &track),
                 std::runtime_error);
    EXPECT_EQ(season->RefDate(), EncodeDate(2012, 9, 20));
    EXPECT_EQ(track.Date(), 12345);
    EXPECT_TRUE(rr.Teams().empty()) << "no partial rankings kept";
    // Two lists remain although the second callback threw, so each date's list is already in the
    // poll before its callback runs.
    EXPECT_EQ(Zlv()->Count(), 2) << "the own poll keeps what was built";
}

TEST_F(WeeklyBuild, FailedChecksLeaveThePreviousPoll)
{
    Make(EncodeDate(2012, 9, 20));
    std::string msg;
    ASSERT_TRUE(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, &track));
    ASSERT_EQ(Zlv()->Count(), 3);

    // Skipping ten weeks when only three Sundays lie before the reference date leaves no date to
    // build.
    TZLVBuildOptions skipAll{10, false, false};
    EXPECT_FALSE(BuildZLVRankingLists(*season, rr, skipAll, msg, {}, &sos, &track));
    EXPECT_EQ(msg.rfind("There are no dates", 0), 0u);
    EXPECT_EQ(Zlv()->Count(), 3);

    rr.SetAllWeights(0);
    EXPECT_FALSE(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, &track));
    EXPECT_EQ(msg, "There are no rankings methods selected.");
    EXPECT_EQ(Zlv()->Count(), 3);

    rr.MethodWithMIdx(0)->SetWeight(10);
    // A reference date of 20 Aug lies before the first game on 1 Sep; the refusal leaves that date
    // as it was set.
    season->SetRefDate(EncodeDate(2012, 8, 20));
    EXPECT_FALSE(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, &track));
    EXPECT_EQ(msg, "The Ref Date is before the first game's date.");
    EXPECT_EQ(Zlv()->Count(), 3);
    EXPECT_EQ(season->RefDate(), EncodeDate(2012, 8, 20));
}

TEST_F(WeeklyBuild, NoGamesAndNoPoll)
{
    test::RankSeasonBuilder b;
    b.Team("Solo");
    // A season with one team and no games; BuildAsCurrent is called here without a reference date.
    season = b.BuildAsCurrent(hooks.folderStr());
    rr.MethodWithMIdx(0)->SetWeight(10);
    std::string msg;
    EXPECT_FALSE(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, &track));
    EXPECT_EQ(msg, "No games to process.");

    Make(EncodeDate(2012, 9, 20));
    // Games exist now, but the season has no ZLV poll to fill.
    season->RemoveThisPoll(Zlv());
    EXPECT_FALSE(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, &track));
    EXPECT_EQ(msg, "Cannot find poll.");
}

// A game far outside the season (a year 1534 from an editor without date bounds) would make a
// list for every week since; the build is refused before the poll is touched.
TEST_F(WeeklyBuild, GameDaysFarOutsideTheSeasonAreRefused)
{
    struct
    {
        double day;
        const char* shown;
    } const cases[] = {{EncodeDate(1534, 8, 15), "8/15/1534"},
                       {EncodeDate(2014, 1, 1), "1/1/2014"},
                       {2958465, "12/31/9999"}};
    for (const auto& c : cases) {
        Make(EncodeDate(2012, 9, 20));
        std::string msg;
        // A first build fills the poll with three lists, so the refusal below can be shown to keep
        // them.
        ASSERT_TRUE(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, &track));
        // Redates one game directly, bypassing any date bounds an editor would apply.
        season->GameList.Items(0)->SetGameDateRaw(c.day);
        int calls = 0;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(BuildZLVRankingLists(
            *season, rr, {0, true, false}, msg,
            [&](TPoll*) {
                ++calls;
                return true;
            },
            &sos, &track));
        // The time limit shows the date is refused before any week is ranked, since a list for
        // every week since the bad date would take far longer.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(msg, std::string("A game is dated ") + c.shown +
                           ", far outside the 2012 season.\r\n\r\nCorrect its date on the "
                           "Games page.");
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Zlv()->Count(), 3);
    }
}

TEST_F(WeeklyBuild, AStoppedBuildKeepsItsWeeksAndPutsTheDatesBack)
{
    Make(EncodeDate(2012, 9, 20));
    track.SetDate(12345);
    std::string msg;
    int calls = 0;
    EXPECT_FALSE(BuildZLVRankingLists(
        *season, rr, {}, msg, [&](TPoll*) { return ++calls < 2; }, &sos, &track));
    EXPECT_EQ(msg, ZLVBuildStoppedText);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Zlv()->Count(), 2);
    EXPECT_EQ(season->RefDate(), EncodeDate(2012, 9, 20));
    EXPECT_EQ(track.Date(), 12345);
    // A stop asked for after the last date comes too late: the build is done.
    calls = 0;
    EXPECT_TRUE(BuildZLVRankingLists(
        *season, rr, {}, msg, [&](TPoll*) { return ++calls < 3; }, &sos, &track));
    EXPECT_EQ(Zlv()->Count(), 3);
}

TEST_F(WeeklyBuild, SelectionFollowsTheCurrentWeights)
{
    Make(EncodeDate(2012, 9, 20));
    // A selection made under the fixture's weights; the weights change after it, and the build
    // must rank with the new ones.
    rr.Initialize(season);
    rr.BuildSelectedMethodsList();
    rr.SetAllWeights(0);
    rr.MethodWithMIdx(1)->SetWeight(100); // Fewest Losses only
    std::string msg;
    ASSERT_TRUE(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, &track));
    // With fewest losses alone every unbeaten team has 100 points after week 1.
    TRankedList* w1 = Zlv()->GetRankedList(0);
    int unbeaten = 0;
    for (TRankedTeam* rt : *w1)
        unbeaten += rt->Points() == 100;
    // After week 1 only Able and Eyre have no loss.
    EXPECT_EQ(unbeaten, 2);
}

TEST_F(WeeklyBuild, PostSeasonWeeksWithLittleChangeAreDropped)
{
    Make(EncodeDate(2013, 1, 20));
    std::string msg;
    TZLVBuildOptions opt{0, false, true};
    ASSERT_TRUE(BuildZLVRankingLists(*season, rr, opt, msg, {}, &sos, &track));
    // Sundays 2 Sep ... 23 Dec (17 dates) and the bowl day 29 Dec closing the series; the
    // Sundays after the last regular game change nothing and are dropped, the last date is kept.
    const int n = Zlv()->Count();
    EXPECT_EQ(n, 4); // 2, 9 and 16 Sep, then 29 Dec
    EXPECT_EQ(Zlv()->GetRankedList(2)->RankDate(), EncodeDate(2012, 9, 16));
    EXPECT_EQ(Zlv()->GetRankedList(n - 1)->RankDate(), EncodeDate(2012, 12, 29));
    TZLVBuildOptions keep{0, false, false};
    ASSERT_TRUE(BuildZLVRankingLists(*season, rr, keep, msg, {}, &sos, &track));
    // With the drop flag off all 18 dates are stored.
    EXPECT_EQ(Zlv()->Count(), 18);
}

// The dates ranked on several threads store exactly what one thread stores, on the 2012 season
// and on four linked copies of it, with every method weighted: the own poll as the season file
// holds it, and the rank-method list's rankings of the last date.
struct ParallelCase
{
    // Number of linked copies of the 2012 season, and the reference date to build up to.
    int copies;
    double refDate;
};

// gtest prints a parameter with this function; only the copy count is shown.
void PrintTo(const ParallelCase& c, std::ostream* os)
{
    *os << c.copies << " copies";
}

class ParallelBuild : public ::testing::TestWithParam<ParallelCase>
{
};

TEST_P(ParallelBuild, StoresWhatOneThreadStores)
{
    const ParallelCase& c = GetParam();
    test::TSeason2012 built(c.copies);
    ASSERT_TRUE(built.Ok()) << built.Error();
    TFBSeason& season = built.Season();
    test::TSeasonGuard guard(&season);
    TSosOptions sos;
    TRankMethodsList rr(&sos);
    rr.SetAllWeights(50);
    TTrackTeam track;
    struct TBuilt
    {
        std::string file;
        std::vector<std::pair<const TTeam*, double>> last;
        double trackDate = 0;
    };
    const auto build = [&](int threads) {
        season.SetRefDate(c.refDate);
        // The same seed before every build, so random draws in the rankings match whatever the
        // thread count.
        kpl::RandSeed(777);
        TZLVBuildOptions options;
        options.Threads = threads;
        std::string msg;
        int weeks = 0;
        EXPECT_TRUE(BuildZLVRankingLists(
            season, rr, options, msg, [&](TPoll*) { return ++weeks > 0; }, &sos, &track))
            << msg;
        TBuilt b;
        TFBStream s;
        WriteSeasonToStream(season, s);
        b.file = s.Bytes();
        for (const TRankedTeam* rt : *rr.ZlvRanking())
            b.last.emplace_back(rt->Team(), rt->Points());
        b.trackDate = track.Date();
        return b;
    };
    const TBuilt one = build(1);
    const TPoll* own = season.GetPollByType(ptZLV);
    // More than five lists and more than a hundred ranked teams, so the comparison covers a real
    // series.
    ASSERT_GT(own->Count(), 5);
    ASSERT_GT(one.last.size(), 100u);
    for (const int threads : {8, 3}) {
        SCOPED_TRACE(threads);
        const TBuilt many = build(threads);
        // Compared with == inside EXPECT_TRUE so that a mismatch prints the short message rather
        // than both files.
        EXPECT_TRUE(many.file == one.file) << "the season files differ";
        EXPECT_EQ(many.last, one.last);
        EXPECT_EQ(many.trackDate, one.trackDate);
    }
}

// A list that keeps only the combined ranking (the build's workers') ranks as one that keeps
// every method's: the same entries in the same order, the same random draws, on the 2012
// season in mid-season and after the bowls, run twice; its methods keep no entries.
TEST(MethodByMethodRanking, RanksAsAListThatKeepsEveryMethod)
{
    test::TSeason2012 built;
    ASSERT_TRUE(built.Ok()) << built.Error();
    TFBSeason& season = built.Season();
    test::TSeasonGuard guard(&season);
    TSosOptions sos;
    TRankMethodsList full(&sos);
    TRankMethodsList lean(&sos);
    // lean keeps only the combined ranking, as the build's workers do.
    lean.SetKeepMethodRankings(false);
    for (TRankMethodsList* rr : {&full, &lean}) {
        int w = 0;
        for (TRankMethod* m : *rr)
            m->SetWeight(++w % 7 == 0 ? 0 : w % 23 + 1);
    }
    struct TRun
    {
        std::vector<std::string> lines;
        double nextDraw = 0;
    };
    const auto run = [](TRankMethodsList& rr) {
        // Reseeding and clearing before each run gives both lists the same start and the same
        // random numbers.
        kpl::RandSeed(4242);
        rr.ClearAllRankedLists();
        EXPECT_TRUE(rr.DoRanking());
        TRun r;
        for (const TRankedTeam* rt : *rr.ZlvRanking())
            r.lines.push_back(rt->GetTeamName() + " " + std::to_string(rt->Rank()) + " " +
                              std::to_string(rt->Points()) + " " + rt->Criteria.str() + " " +
                              std::to_string(rt->RandomValue()));
        // The next draw after ranking shows whether both runs used the same count of random
        // numbers.
        r.nextDraw = kpl::RandomFloat();
        return r;
    };
    for (const double refDate : {EncodeDate(2012, 10, 14), EncodeDate(2013, 1, 15)}) {
        SCOPED_TRACE(kpl::FormatDateTime("yyyy-mm-dd", refDate));
        season.SetRefDate(refDate);
        full.Initialize(&season);
        lean.Initialize(&season);
        const TRun expected = run(full);
        ASSERT_GT(expected.lines.size(), 100u);
        // A second pass on lean must match too, so nothing left from the first run changes the
        // result.
        for (int pass = 0; pass < 2; ++pass) {
            const TRun got = run(lean);
            EXPECT_EQ(got.lines, expected.lines);
            EXPECT_EQ(got.nextDraw, expected.nextDraw);
        }
        // lean's methods keep no entries, while full keeps the first selected method's results.
        for (const TRankMethod* m : lean)
            EXPECT_TRUE(m->RankedList()->Empty()) << m->Name();
        EXPECT_FALSE(full.SelectedMethodResults(0)->Empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Seasons, ParallelBuild,
                         ::testing::Values(ParallelCase{1, EncodeDate(2012, 11, 25)},
                                           ParallelCase{4, EncodeDate(2012, 10, 14)}),
                         [](const ::testing::TestParamInfo<ParallelCase>& info) {
                             // Names the instances Copies1 and Copies4.
                             return "Copies" + std::to_string(info.param.copies);
                         });

} // namespace
