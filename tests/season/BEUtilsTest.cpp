// Bowl eligibility: verdicts now and projected, the wins test, the view's order, and the
// reference date put back exactly.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/BEUtils.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/Utilities.h"
#include "season/WinLose.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"
#include "support/SeasonBuilder.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

// One schedule in letters, in date order, a week apart from 1 Sept 2012:
// W/L a played game against a top-division team, w/l against a lower-division team,
// - an unplayed top-division game, . an unplayed lower-division game. The reference date
// is the day after the last played game.
struct Schedule
{
    // Members are initialised in declaration order, so b is built before the two conferences that
    // use it. Reordering these fields would break the constructor. b-> reaches the season itself,
    // as in fill.
    SeasonBuilder b;
    // Every top-division opponent (W, L, -) is put in this conference, and so is the focus team.
    TConference* fbs;
    // Every lower-division opponent (w, l, .) is put in this conference.
    TConference* fcs;
    // The one team whose eligibility the tests read. Every added game pairs it with a new
    // opponent.
    TTeam* team;
    // Counts the opponents made so far, so each gets a distinct name: Opp 1, Opp 2 and so on.
    int opponents = 0;

    Schedule() : b(2012), fbs(b.conference("FBS Conf", 11)), fcs(b.conference("FCS Conf", 12))
    {
        team = b.team("Focus", fbs);
    }

    // Makes a fresh team on each call, in fbs when top is set and in fcs otherwise, so no opponent
    // is ever met twice.
    TTeam* opponent(bool top)
    {
        return b.team("Opp " + std::to_string(++opponents), top ? fbs : fcs);
    }

    // Adds one game for letter c, week weeks after 1 Sept 2012, so week 2 is 15 Sept. Any letter
    // other than W, w, L and l gives an unplayed game with -1 scores. The type defaults to a
    // regular-season game, so post-season games must ask for their type.
    TGame* add(char c, int week, TGameType type = gtRegular)
    {
        const double day = kpl::EncodeDate(2012, 9, 1) + 7 * week;
        int y, m, d;
        // The builder takes year, month and day, so the serial date is split back into them.
        kpl::DecodeDate(day, y, m, d);
        const bool top = c == 'W' || c == 'L' || c == '-';
        TTeam* opp = opponent(top);
        // The opponent is listed first. A win gives it 10 and the focus team 20, and a loss does
        // the reverse.
        switch (c) {
        case 'W':
        case 'w':
            return b.game(opp, team, y, m, d, 10, 20, type);
        case 'L':
        case 'l':
            return b.game(opp, team, y, m, d, 20, 10, type);
        default:
            return b.game(opp, team, y, m, d, -1, -1, type);
        }
    }

    // Adds one game per letter, one week apart, then sets the reference date one day after the
    // last played week. For "WWL-" the last played index is 2, so the date is 1 Sept + 14 + 1 = 16
    // Sept and the unplayed game on 22 Sept lies after it.
    void fill(const std::string& letters)
    {
        int lastPlayed = -1;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            add(letters[i], static_cast<int>(i));
            // Only played letters move the date, so trailing - and . games stay after it and
            // remain to be projected.
            if (letters[i] != '-' && letters[i] != '.')
                lastPlayed = static_cast<int>(i);
        }
        // With no played letter, lastPlayed stays -1 and the date becomes 26 Aug, before every
        // game.
        b->RestoreRefDate(kpl::EncodeDate(2012, 9, 1) + 7 * lastPlayed + 1);
    }
};

// One table row: a schedule in the letters above, with the verdict, the eligibility now and at the
// projection, and the projected record expected for it.
struct BECase
{
    const char* name;
    const char* schedule;
    // beYes when eligible now, beMaybe when only the projection is, beNo otherwise, as the rows
    // bear out.
    TBowlEligibleType verdict;
    bool nowBE;
    bool laterBE;
    // The projected record in the form WinsAndLossesAsText(false) gives. It is empty when there
    // are no games.
    const char* laterRecord;
};

class BowlEligibility : public ::testing::TestWithParam<BECase>
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
};

// Checks both timed parts of the info, and checks that the overload returning only a verdict
// agrees with the one filling info.
TEST_P(BowlEligibility, VerdictNowAndLater)
{
    const BECase& c = GetParam();
    Schedule s;
    s.fill(c.schedule);
    TBEInfo info;
    GetBowlEligibility(&s.b.season(), s.team, info);
    EXPECT_EQ(info.Now.IsBE(), c.nowBE);
    EXPECT_EQ(info.Later.IsBE(), c.laterBE);
    EXPECT_EQ(info.Later.BE.WinsAndLossesAsText(false), c.laterRecord);
    EXPECT_EQ(info.GetEligibility(), c.verdict);
    EXPECT_EQ(GetBowlEligibility(&s.b.season(), s.team), c.verdict);
}

// The projection scores games still to play as wins when the team is not eligible now and as
// losses when it is. "FiveSixOneLeft" becomes 6-6 and beMaybe, while "SevenTwoThreeLeft" becomes
// 7-5. A lower-division win completes six only when no top-division game is left:
// "LowerGameLeftCountsAsLowerWin" projects 5 top wins + 1 lower win with nothing scheduled, which
// passes. "FourTopTwoLowerWinsIsSixSix" counts 4 + 1, which fails despite the 6-6 record.
const BECase cases[] = {
    {"SixSixNoGamesLeft", "WWWWWWLLLLLL", beYes, true, true, "6-6"},
    {"FiveSixOneLeft", "WWWWWLLLLLL-", beMaybe, false, true, "6-6"},
    {"FourSevenOneLeft", "WWWWLLLLLLL-", beNo, false, false, "5-7"},
    {"SevenTwoThreeLeft", "WWWWWWWLL---", beYes, true, true, "7-5"},
    // Two lower-division wins: both in the record, one in the wins test.
    {"FiveTopTwoLowerWins", "WWWWWwwLLLLL", beYes, true, true, "7-5"},
    {"FourTopTwoLowerWinsIsSixSix", "WWWWwwLLLLLL", beNo, false, false, "6-6"},
    // Five top wins, one lower win, one top game left: six top wins still within reach.
    {"SixFiveWithTopGameLeft", "WWWWWwLLLLL-", beMaybe, false, true, "7-5"},
    {"LowerGameLeftCountsAsLowerWin", "WWWWWLLLLLL.", beMaybe, false, true, "6-6"},
    {"NoGames", "", beNo, false, false, ""},
};
// Each row's name becomes its test name, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, BowlEligibility, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

class BowlEligibilityRules : public ::testing::Test
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
};

// Conference championship, bowl and playoff wins added to a 5-7 season are scored and won, yet the
// record stays 5-7 and the verdict beNo.
TEST_F(BowlEligibilityRules, PostSeasonGamesNeverCount)
{
    Schedule s;
    s.fill("WWWWWLLLLLLL"); // 5-7
    // Weeks 12 to 14 follow the twelve filled weeks, so these games fall after the reference date
    // that fill set.
    s.add('W', 12, gtConfChamp);
    s.add('W', 13, gtBowl);
    s.add('W', 14, gtPlayoff);
    TBEInfo info;
    GetBowlEligibility(&s.b.season(), s.team, info);
    EXPECT_EQ(info.Now.BE.WinsAndLossesAsText(false), "5-7");
    EXPECT_EQ(info.GetEligibility(), beNo);
    EXPECT_TRUE(info.Done());
}

// A 12-0 record does not help a team flagged as not eligible: it still gets beNo.
TEST_F(BowlEligibilityRules, TeamMarkedNotEligibleIsNo)
{
    Schedule s;
    s.fill("WWWWWWWWWWWW");
    s.team->SetNotEligibleForBowlGame(true);
    EXPECT_EQ(GetBowlEligibility(&s.b.season(), s.team), beNo);
}

TEST_F(BowlEligibilityRules, ReferenceDateIsPutBackExactly)
{
    Schedule s;
    s.fill("WWWWWLLLLLL-");
    // A time of day, and a date the clamping setter would move (before 1 July 2012).
    for (double date : {kpl::EncodeDate(2012, 11, 20) + 0.75, kpl::EncodeDate(2012, 3, 1)}) {
        s.b->RestoreRefDate(date);
        TBEInfo info;
        GetBowlEligibility(&s.b.season(), s.team, info);
        // Compared exactly, so losing the 0.75 time of day or moving the March date would fail.
        EXPECT_EQ(s.b->RefDate(), date);
    }
}

// A second call with the same info must reset it, not add to it. The idle team has no games, so
// every count is zero and the verdict is beNo.
TEST_F(BowlEligibilityRules, ReusedInfoIsClearedFirst)
{
    Schedule s;
    s.fill("WWWWWWWLL---");
    TTeam* idle = s.b.team("Idle", s.fbs);
    TBEInfo info;
    GetBowlEligibility(&s.b.season(), s.team, info);
    ASSERT_EQ(info.GetEligibility(), beYes);
    GetBowlEligibility(&s.b.season(), idle, info);
    EXPECT_EQ(info.Now.BE.NumberOfGames(), 0);
    EXPECT_EQ(info.Later.BE.NumberOfGames(), 0);
    EXPECT_EQ(info.Now.BE.Wins1A(), 0);
    EXPECT_EQ(info.GetEligibility(), beNo);
}

// A freshly constructed season, not the one the team was built in, makes the call throw
// std::logic_error instead of giving a verdict.
TEST_F(BowlEligibilityRules, SeasonThatIsNotCurrentIsRefused)
{
    Schedule s;
    s.fill("WWWWWW");
    TFBSeason other;
    TBEInfo info;
    EXPECT_THROW(GetBowlEligibility(&other, s.team, info), std::logic_error);
}

// Six top wins pass without the lower-division win. Five top wins and one lower win pass only with
// no top game scheduled, and then UsingIAA holds. Four plus one is five wins and fails. Six top
// wins with a lower win pass without using it.
TEST_F(BowlEligibilityRules, WinsTestAndLowerDivisionSixthWin)
{
    // One record is reused, and each row sets all three counts, so nothing carries over from the
    // row before.
    TBETimedInfo t;
    struct
    {
        int wins1A, winsNot1A, sch1A;
        bool passes, usingIAA;
    } rows[] = {
        {6, 0, 3, true, false},  {5, 1, 1, false, true}, {5, 1, 0, true, true},
        {4, 1, 0, false, false}, {6, 1, 0, true, false},
    };
    for (const auto& r : rows) {
        t.BE.SetWins1A(r.wins1A);
        t.BE.SetWinsNot1A(r.winsNot1A);
        t.BE.SetSch1A(r.sch1A);
        EXPECT_EQ(t.PassesWinsTest(), r.passes) << r.wins1A << "/" << r.winsNot1A;
        EXPECT_EQ(t.UsingIAA(), r.usingIAA) << r.wins1A << "/" << r.winsNot1A;
    }
}

// Builds each team's info by hand, sorts the teams with CompareBowEligibility and expects the
// rows' order: every beYes before beMaybe before beNo, and the yes rows in the order listed.
TEST_F(BowlEligibilityRules, OrderOfTheView)
{
    SeasonBuilder b(2012);
    TConference* fbs = b.conference("FBS", 11);
    struct Row
    {
        const char* name;
        TBowlEligibleType verdict; // set through the records below
        int wins, losses, wins1A, winsNot1A, sch1A;
        int laterWins, laterLosses, laterWins1A;
    };
    // Expected order: top to bottom.
    const Row rows[] = {
        {"Yes 8-2", beYes, 8, 2, 8, 0, 0, 8, 4, 8},
        {"Yes 7-2", beYes, 7, 2, 7, 0, 0, 7, 5, 7},
        {"Yes 6-1 with lower win", beYes, 6, 1, 5, 1, 0, 6, 6, 5},
        {"Maybe", beMaybe, 5, 5, 5, 0, 2, 7, 5, 7},
        {"No", beNo, 2, 9, 2, 0, 1, 3, 9, 3},
    };
    std::vector<TTeam*> teams;
    for (const Row& r : rows) {
        TTeam* t = b.team(r.name, fbs);
        auto info = std::make_unique<TBEInfo>();
        info->Now.BE.SetWins(r.wins);
        info->Now.BE.SetLosses(r.losses);
        info->Now.BE.SetWins1A(r.wins1A);
        info->Now.BE.SetWinsNot1A(r.winsNot1A);
        info->Now.BE.SetSch1A(r.sch1A);
        info->Later.BE.SetWins(r.laterWins);
        info->Later.BE.SetLosses(r.laterLosses);
        info->Later.BE.SetWins1A(r.laterWins1A);
        // The later lower-division win count copies the current one.
        info->Later.BE.SetWinsNot1A(r.winsNot1A);
        // Checked before sorting, so a failure points to a row whose hand-set counts give the
        // wrong verdict rather than to a wrong order.
        ASSERT_EQ(info->GetEligibility(), r.verdict) << r.name;
        // Ownership of the info passes to the team.
        t->SetObj(std::move(info));
        teams.push_back(t);
    }
    TTeamList list(false);
    // The teams are added in reverse, so a sort that kept the insertion order would fail.
    for (auto it = teams.rbegin(); it != teams.rend(); ++it)
        list.AddItem(*it);
    list.Sort(CompareBowEligibility);
    for (std::size_t i = 0; i < teams.size(); ++i)
        EXPECT_EQ(list.Items(static_cast<int>(i))->Name(), rows[i].name);
    // A team compared with itself gives 0.
    EXPECT_EQ(CompareBowEligibility(teams[0], teams[0]), 0);
}

} // namespace

namespace {

// A record counted the straightforward way, as the projection is defined: every counted game
// copied, the copy's scores set for the projection, then the copy counted.
struct TCopiedCount
{
    // The copied games as TWinLossRecord counts them.
    TWinLossRecord Record;
    // Top-division wins, lower-division wins capped at one, and unplayed top-division games from
    // the reference date on.
    int Wins1A = 0, WinsNot1A = 0, Sch1A = 0;
};

// Counts a team's games from copies. With state 0 the games are counted as played. With a nonzero
// state, games still to play are first rescored on the copy, so the season's own games are never
// changed.
TCopiedCount CountCopies(TFBSeason& season, const TTeam* team, double orgRefDate, int state)
{
    TCopiedCount r;
    for (const TGame* g : team->Games().ItemsVector()) {
        // Skips post-season types, types outside BEGameTypes, games not in gsOK and games without
        // opponents. gtConfChamp is in BEGameTypes but also in PostSeasonGames, so it is skipped.
        if (PostSeasonGames.Contains(g->GameType()) || !BEGameTypes.Contains(g->GameType()) ||
            g->GameState() != gsOK || !g->HasOpponents())
            continue;
        TGame copy;
        // EXPECT_TRUE reports a failed copy but lets counting go on.
        EXPECT_TRUE(season.U->CopyGame(g, &copy)) << g->UniqueID();
        const double day = copy.GameDate();
        // Rescores games after orgRefDate, and games on it only if they are still unscored. A
        // negative state makes each one a 0-1 loss and a positive state a 1-0 win.
        if (state != 0 && day >= orgRefDate && (day != orgRefDate || !copy.HasScores())) {
            copy.SetMyScore(team, state < 0 ? 0 : 1);
            copy.SetTheirScore(team, state < 0 ? 1 : 0);
        }
        r.Record.ProcessGame(&copy, team, 0);
        const TTeam* opp = copy.MyOpponent(team);
        // Only an opponent whose level has Priority() 1 counts as top. An opponent without a level
        // counts as lower.
        const bool top = opp && opp->GetLevel() && opp->GetLevel()->Priority() == 1;
        // A lower-division win counts only while WinsNot1A is 0, so two such wins give 1.
        if (copy.IWin(team)) {
            if (top)
                ++r.Wins1A;
            else if (r.WinsNot1A < 1)
                ++r.WinsNot1A;
        } else if (state == 0 && day >= orgRefDate && !copy.HasScores() && top) {
            ++r.Sch1A;
        }
    }
    return r;
}

// Compares every field of the record and the three bowl counts, and labels each failure with
// where.
void ExpectSameCount(const TBowlEligibleWinLossRecord& be, const TCopiedCount& c,
                     const std::string& where)
{
    EXPECT_EQ(be.Wins(), c.Record.Wins()) << where;
    EXPECT_EQ(be.Losses(), c.Record.Losses()) << where;
    EXPECT_EQ(be.Ties(), c.Record.Ties()) << where;
    EXPECT_EQ(be.PointsFor(), c.Record.PointsFor()) << where;
    EXPECT_EQ(be.PointsAgainst(), c.Record.PointsAgainst()) << where;
    EXPECT_EQ(be.MarginOfVictory(), c.Record.MarginOfVictory()) << where;
    EXPECT_EQ(be.Wins1A(), c.Wins1A) << where;
    EXPECT_EQ(be.WinsNot1A(), c.WinsNot1A) << where;
    EXPECT_EQ(be.Sch1A(), c.Sch1A) << where;
}

class BowlEligibilitySeasons : public ::testing::TestWithParam<int>
{
};

} // namespace

// On the 2012 season and on four linked copies of it, at reference dates within the season
// (a game day among them) and after it: every team's counts now and projected equal those of
// copied games.
TEST_P(BowlEligibilitySeasons, EveryTeamEqualsCountingCopies)
{
    // The test parameter goes straight to TSeason2012, and the test stops if building fails.
    test::TSeason2012 built(GetParam());
    ASSERT_TRUE(built.Ok()) << built.Error();
    test::TSeasonGuard guard(&built.Season());
    TFBSeason& season = built.Season();
    int projected = 0;
    for (double date : {kpl::EncodeDate(2012, 9, 30), kpl::EncodeDate(2012, 10, 27),
                        kpl::EncodeDate(2012, 11, 24) + 0.5, kpl::EncodeDate(2013, 1, 31)}) {
        // Each date is set with RestoreRefDate, as in the Schedule fixture.
        season.RestoreRefDate(date);
        for (TTeam* t : season.TeamList) {
            TBEInfo info;
            GetBowlEligibility(&season, t, info);
            // GetBowlEligibility runs for every team first. Only teams with games that are not
            // flagged are then compared.
            if (t->NumberOfGames() == 0 || t->NotEligibleForBowlGame())
                continue;
            const std::string where = t->Name() + " " + kpl::FormatDateTime("m/d/yyyy", date);
            ExpectSameCount(info.Now.BE, CountCopies(season, t, date, 0), where + " now");
            int y, m, d;
            kpl::DecodeDate(date, y, m, d);
            // The state CountCopies applies to games still to play, chosen by whether the team is
            // eligible now.
            const int state = secondGO[info.Now.IsBE() ? 1 : 0];
            // Made before the date moves, so it holds the loop's date for the next team.
            TRefDateGuard restore(&season);
            // Moves the season's date one year on and keeps the time of day, so 24 Nov 2012 + 0.5
            // becomes 24 Nov 2013 + 0.5. CountCopies still decides from the original date.
            season.SetRefDate(kpl::EncodeDate(y + 1, m, d) + (date - kpl::DateOf(date)));
            const TCopiedCount later = CountCopies(season, t, date, state);
            ExpectSameCount(info.Later.BE, later, where + " later");
            // Counts teams whose projection has more games than the current count.
            projected += info.Later.BE.NumberOfGames() > info.Now.BE.NumberOfGames();
        }
    }
    // The dates within the season project games.
    EXPECT_GT(projected, 0);
}

INSTANTIATE_TEST_SUITE_P(Copies, BowlEligibilitySeasons, ::testing::Values(1, 4));
