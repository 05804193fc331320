/*
 * Tests strength-of-schedule list generation and its options on a small built season. The target
 * plays two league opponents who also meet each other, a farther team, and a team from a second
 * conference. Most tests tune a TSosOptions, generate a TSosListGroup for the target and check
 * notes, records and the percentage. The others check option events, weight clamping, ini round
 * trips and the stored defaults.
 */
#include "ranking/SoSUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "ranking/TeamSos.h"
#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

// Matches the note as a substring of any entry, in list order; an empty list gives false.
bool HasNote(const TSosObjectList& list, const std::string& note)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetSosObject(i)->Note().find(note) != std::string::npos)
            return true;
    return false;
}

class SosTest : public ::testing::Test
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
    SeasonBuilder sb;
    TConference* conf = sb.conference("League", 11);
    TConference* fcs = sb.conference("Small", 12);
    TTeam* t = sb.team("Target", conf);
    TTeam* o1 = sb.team("One", conf);
    TTeam* o2 = sb.team("Two", conf);
    TTeam* p = sb.team("Far", conf);
    TTeam* s = sb.team("Tiny", fcs);
    TSosOptions opt;

    // The reference date is after all six games, so every score here counts; by the inline
    // comments, the second team gets the last score.
    void SetUp() override
    {
        sb->RestoreRefDate(kpl::EncodeDate(2012, 10, 1));
        sb.game(o1, t, 2012, 9, 1, 10, 20); // T beats One
        sb.game(o2, t, 2012, 9, 8, 30, 20); // Two beats T
        sb.game(o1, o2, 2012, 9, 15, 7, 3); // One beats Two: common opponents
        sb.game(p, o1, 2012, 9, 22, 0, 14); // One beats Far
        sb.game(s, o2, 2012, 9, 22, 0, 50); // Two beats an FCS team
        sb.game(o1, p, 2012, 9, 29, 0, 3);  // Far beats One
    }
};

TEST_F(SosTest, DefaultOptions)
{
    TSosListGroup g(t, &opt);
    g.GenerateAll(false);
    // One and Two are the only opponents; Far and Tiny only enter as opponents' opponents.
    EXPECT_EQ(g.OList.Count(), 2);
    EXPECT_TRUE(HasNote(g.OGames, "Game against the target, Target"));
    EXPECT_TRUE(HasNote(g.OGames, "Game between common opponents"));
    EXPECT_TRUE(HasNote(g.OGames, "Two wins, but Tiny is not FBS"));
    // Counted opponents' games: One beats Far, Far beats One.
    EXPECT_EQ(g.ORecord().WinsAndLossesAsText(false), "1-1");
    int idx;
    EXPECT_FALSE(g.OOList.TeamIsInList(t, idx, true)); // the target never counts as an Opp Opp
    EXPECT_TRUE(HasNote(g.OOList, "Two is also an Opp"));
    // With the default weights (O 2, OO 1), the 1-1 opponents' record gives 0.5, so the result is
    // (2 × 0.5 + OO%) / 3.
    const double expected = (2 * 0.5 + 1 * g.OORecord().Percentage()) / 3;
    EXPECT_DOUBLE_EQ(g.SosPerc(), expected);
}

TEST_F(SosTest, CommonGamesCountWhenAllowed)
{
    opt.SetIncludeCommonOppGames(true);
    TSosListGroup g(t, &opt);
    g.GenerateAll(false);
    // One-Two is counted once from One's side and once from Two's, plus One-Far and Far-One,
    // giving 4.
    EXPECT_EQ(g.ORecord().NumberOfGames(), 4); // One-Two seen from both sides
}

TEST_F(SosTest, RepeatAndFutureOpponents)
{
    // No score and dated after the reference date, so One becomes a third OList entry as a future,
    // repeated opponent.
    sb.game(t, o1, 2012, 11, 1); // future repeat meeting
    TSosListGroup g(t, &opt);
    g.GenerateAll(false);
    ASSERT_EQ(g.OList.Count(), 3);
    const TSosObject* again = g.OList.GetSosObject(2);
    EXPECT_NE(again->Note().find("Future opponent"), std::string::npos);
    EXPECT_NE(again->Note().find("Earlier opponent"), std::string::npos);
    EXPECT_TRUE(again->DoNotUse);
    EXPECT_TRUE(HasNote(g.OGames, "One is not used"));
    opt.SetAllowRepeatOpps(true);
    TSosListGroup g2(t, &opt);
    g2.GenerateAll(false);
    EXPECT_NE(g2.OList.GetSosObject(2)->Note().find("Repeat opponent"), std::string::npos);
    EXPECT_TRUE(HasNote(g2.OGames, "Waiting for Target to play One"));
}

TEST_F(SosTest, NoOpponentGamesAreNobodysGames)
{
    // A scored 1-0 win over the null opponent; the unchanged 1-1 record shows that it is not
    // counted.
    TGame* g = sb.game(o1, sb->GetNullOpponent(), 2012, 9, 5, 0, 1); // 1-0 against no one
    ASSERT_TRUE(g->HasScores());
    TSosListGroup grp(t, &opt);
    grp.GenerateAll(false);
    EXPECT_EQ(grp.ORecord().WinsAndLossesAsText(false), "1-1");
}

TEST_F(SosTest, WeightsAndDate)
{
    opt.SetOWeight(0);
    opt.SetOOWeight(0);
    TSosListGroup g(t, &opt);
    g.GenerateAll(false);
    // With both weights zero, the percentage is exactly 0.
    EXPECT_EQ(g.SosPerc(), 0);
    // A fractional reference date checks that a dated generation restores the season's date
    // exactly, not just to the day.
    const double ref = sb->RefDate() + 0.5;
    sb->RestoreRefDate(ref);
    TSosListGroup early(t, &opt);
    // By 10 September only the target's own games were played, so no opponents' games count.
    early.GenerateAll(false, kpl::EncodeDate(2012, 9, 10));
    EXPECT_EQ(sb->RefDate(), ref);
    EXPECT_EQ(early.ORecord().NumberOfGames(), 0);
    opt.SetOWeight(250);
    // Setting 250 stores 100.
    EXPECT_EQ(opt.OWeight(), 100);
}

TEST(SosOptions, EventsAndSettings)
{
    zlv::test::TScopedRecordingHooks hooks;
    TSosOptions o;
    int fired = 0;
    // The callback counts events; it fires only when AutoUpdate is on and a value really changes.
    o.SetOnAutoUpdate([&](TSosOptions*) { ++fired; }, &fired);
    o.SetIncludeFutureOpps(true); // AutoUpdate off: nothing
    EXPECT_EQ(fired, 0);
    o.SetAutoUpdate(true);
    o.SetIncludeFutureOpps(true); // same value: nothing
    EXPECT_EQ(fired, 0);
    o.SetOOWeight(5);
    EXPECT_EQ(fired, 1);
    // Turns auto-update off until RestoreAutoUpdateState, so the weight change below fires
    // nothing.
    o.SaveAutoUpdateState(false);
    o.SetOWeight(7);
    EXPECT_EQ(fired, 1);
    o.RestoreAutoUpdateState();
    EXPECT_TRUE(o.AutoUpdate());

    kpl::TIniFile ini(hooks.folderStr() + "/zlv.ini");
    o.SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger("SosSettings", "OWeight", 0), 7);
    TSosOptions back;
    back.LoadSettings(ini);
    EXPECT_TRUE(back.IncludeFutureOpps());
    EXPECT_EQ(back.OOWeight(), 5);
    // Out-of-range stored weights are clamped on load: 500 becomes 100 and -3 becomes 0.
    ini.WriteInteger("SosSettings", "OWeight", 500);
    ini.WriteInteger("SosSettings", "OOWeight", -3);
    back.LoadSettings(ini);
    EXPECT_EQ(back.OWeight(), 100);
    EXPECT_EQ(back.OOWeight(), 0);
}

// The ten keys of the section, each with its default, in the settings file's order; reset
// brings every stored option back to it.
TEST(SosOptions, SettingsTableKeysAndDefaults)
{
    zlv::test::TScopedRecordingHooks hooks;
    kpl::TIniFile ini(hooks.folderStr() + "/zlv.ini");
    // Saving a default-constructed object writes the whole defaults table.
    TSosOptions().SaveSettings(ini);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"IncludeFutureOpps", "0"},
        {"IncludeCommonOppGames", "0"},
        {"AllowMultipleOppOpps", "0"},
        {"AllowOppInOppOpps", "0"},
        {"AllowOppGamesInOppOppGames", "0"},
        {"OWeight", "2"},
        {"OOWeight", "1"},
        {"AutoUpdate", "0"},
        {"UseWeightedWL", "0"},
        {"AllowRepeatOpps", "0"}};
    std::vector<std::string> keys;
    ini.ReadSection("SosSettings", keys);
    ASSERT_EQ(keys.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(keys[i], expected[i].first);
        EXPECT_EQ(ini.ReadString("SosSettings", expected[i].first, "?"), expected[i].second);
    }

    TSosOptions o;
    int fired = 0;
    o.SetOnAutoUpdate([&](TSosOptions*) { ++fired; }, &fired);
    o.SetAutoUpdate(true);
    o.SetIncludeFutureOpps(true);
    o.SetAllowRepeatOpps(true);
    o.SetOWeight(40);
    o.SetUseWeightedWL(true);
    // The counter is cleared before the reset, so the check shows that reset fires no event even
    // with AutoUpdate on.
    fired = 0;
    o.ResetSettings();
    EXPECT_EQ(fired, 0);
    kpl::TIniFile again(hooks.folderStr() + "/again.ini");
    o.SaveSettings(again);
    for (const auto& [key, value] : expected)
        EXPECT_EQ(again.ReadString("SosSettings", key, "?"), value) << key;
}

TEST_F(SosTest, TeamQueries)
{
    // Resets the global options so that ZLVSoS and ZLVOpponentsRecord work from the defaults.
    SosOptions = TSosOptions();
    TSosListGroup g(t);
    g.GenerateAll(false);
    EXPECT_DOUBLE_EQ(ZLVSoS(sb.season(), t), g.SosPerc());
    EXPECT_EQ(ZLVOpponentsRecord(sb.season(), t).WinsAndLossesAsText(false), "1-1");
    // After weeding, every opponents' game entry is still in use.
    g.WeedLists(0);
    for (int i = 0; i < g.OGames.Count(); ++i)
        EXPECT_TRUE(g.OGames.GetSosObject(i)->DoUse());
}

} // namespace
