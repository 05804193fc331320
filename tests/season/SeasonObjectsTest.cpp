// Base items, unique IDs, poll sets, levels, teams and conferences.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/Season.h"
#include "support/PollSetups.h"
#include "support/SeasonBuilder.h"

namespace zlv {
namespace {

using test::SeasonBuilder;

TEST(UniqueID, ManyIdsAreDistinctAndWellFormed)
{
    // A fixed seed makes the 1000 generated IDs the same on every run.
    kpl::RandSeed(12345);
    SeasonBuilder b(2012);
    TTVList list;
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        TTV* tv = list.GetNewTVInfo();
        const std::string& id = tv->UniqueID();
        ASSERT_EQ(id.size(), 7u);
        // For this 2012 season every ID ends with "_12", after four lowercase letters or digits.
        EXPECT_EQ(id.substr(4), "_12");
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(id[k])) ||
                        std::isdigit(static_cast<unsigned char>(id[k])))
                << id;
        // IDs are lowercased before insertion, so reaching 1000 entries proves they also differ
        // when case is ignored.
        seen.insert(kpl::LowerCase(id));
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(UniqueID, LookupIgnoresCaseAndNoneIsNeverFree)
{
    SeasonBuilder b(2012);
    TTVList list;
    // "XXX" already counts as used on an empty list, because the lookup ignores case and "xxx" is
    // the ID of the null opponent created for the season.
    EXPECT_FALSE(list.UidIsNotUsed("XXX"));
    TTV* tv = list.GetNewTVInfo();
    tv->SetUniqueID("pf_vff");
    TTV* found = nullptr;
    // The lookup ignores case. On a miss it also resets the out parameter to nullptr, so a stale
    // pointer from an earlier hit is not left behind.
    EXPECT_TRUE(list.GetTVInfoWithUniqueId("PF_VFF", found, true));
    EXPECT_EQ(found, tv);
    EXPECT_FALSE(list.GetTVInfoWithUniqueId("pf_vfg", found, true));
    EXPECT_EQ(found, nullptr);
}

TEST(UniqueID, NoSeasonIsAnError)
{
    // FBS is the global season. It is put back after the checks, which use EXPECT and so never
    // stop before the restore.
    TFBSeason* saved = FBS;
    FBS = nullptr;
    TTVList list;
    EXPECT_THROW(list.GetNewTVInfo(), ENoSeason);
    EXPECT_THROW(FBYear(), ENoSeason);
    EXPECT_THROW(NullOpponent(), ENoSeason);
    FBS = saved;
}

TEST(ZLVItem, SelectedAndSortValues)
{
    TTV item;
    item.SetTag(5);
    // Selecting after SetTag(5) leaves the tag at 5. Deselecting sets it to 0, and selecting from
    // 0 gives 1.
    item.SetSelected(true);
    EXPECT_EQ(item.Tag(), 5);
    item.SetSelected(false);
    EXPECT_EQ(item.Tag(), 0);
    item.SetSelected(true);
    EXPECT_EQ(item.Tag(), 1);
    item.SetSortValue(1, 2.5);
    EXPECT_EQ(item.GetSortValue(1), 2.5);
    // Sort value index 1 is accepted, while 2 and -1 throw std::out_of_range.
    EXPECT_THROW(item.SetSortValue(2, 1), std::out_of_range);
    EXPECT_THROW(item.GetSortValue(-1), std::out_of_range);
    EXPECT_GE(item.RandomValue(), 0.0);
    EXPECT_LT(item.RandomValue(), 1.0);
    // A default TOpponent reports exactly 0 as its random value, while a TTV's value lies in [0,
    // 1).
    EXPECT_EQ(TOpponent().RandomValue(), 0.0);
}

// ---------------------------------------------------------------------------------------------

class PollSets : public ::testing::TestWithParam<test::TPollSetupCase>
{
};

TEST_P(PollSets, FollowTheYearAndType)
{
    const test::TPollSetupCase& c = GetParam();
    SeasonBuilder b(c.Year, c.Type);
    // Building the season must set the polls in use and the global VoterPolls and
    // VoterPollsAndSpecial sets for that year and type. It must also fill the poll list in the
    // same order as c.Using.
    EXPECT_EQ(b->PollsUsing, c.Using);
    EXPECT_EQ(VoterPolls, c.Voter);
    EXPECT_EQ(VoterPollsAndSpecial, c.Special);
    ASSERT_EQ(b->PollList.Count(), static_cast<int>(c.Using.size()));
    for (int i = 0; i < b->PollList.Count(); ++i) {
        const TPoll* poll = b->PollList.GetPoll(i);
        EXPECT_EQ(poll->PollType(), c.Using[static_cast<std::size_t>(i)]);
        EXPECT_EQ(poll->Name(), PollTypesText[poll->PollType()]);
        EXPECT_EQ(poll->IsVoterPoll(), c.Voter.Contains(poll->PollType()));
    }
}

// Runs the suite once for each case returned by test::PollSetupCases().
INSTANTIATE_TEST_SUITE_P(Boundaries, PollSets, ::testing::ValuesIn(test::PollSetupCases()));

TEST(PollSets, LastSeasonSetUpWins)
{
    {
        SeasonBuilder a(2014);
    }
    SeasonBuilder b(2010);
    // The voter sets are globals, so the most recently built season decides them even though the
    // 2014 builder has already gone.
    EXPECT_EQ(VoterPolls, TPollTypeSet({ptAP, ptCoaches, ptHarris}));
}

TEST(TextTables, Spellings)
{
    EXPECT_EQ(PollTypesText[ptZLV], "ZLV");
    EXPECT_EQ(GameTypesText[gtConfChamp], "Conference Championship");
    EXPECT_EQ(GameStatesText[gsCanceled], "Canceled");
    EXPECT_EQ(ReportExts[rtHTML], ".html");
}

// ---------------------------------------------------------------------------------------------

std::vector<std::string> FlatNames(const TLevelsConfig& lc)
{
    std::vector<std::string> names;
    // Lists the level names in LevelsList order, so a whole tree can be compared with one vector.
    for (const TLevel* l : lc.LevelsList())
        names.push_back(l->Name());
    return names;
}

TEST(Levels, CollegeTreeByYear)
{
    TLevelsConfig lc;
    lc.CollegeSetup(2005);
    EXPECT_EQ(FlatNames(lc),
              (std::vector<std::string>{"Div I-A", "Div I-AA", "Div 2", "Div 3", "<undefined>"}));
    // A second CollegeSetup replaces the tree: five names remain, not ten, and from 2006 the top
    // two levels take the FBS/FCS names.
    lc.CollegeSetup(2006);
    EXPECT_EQ(FlatNames(lc), (std::vector<std::string>{"Div 1 FBS", "Div 1 FCS", "Div 2", "Div 3",
                                                       "<undefined>"}));
    std::vector<int> ranks;
    for (const TLevel* l : lc.LevelsList())
        ranks.push_back(l->InternalRank());
    // The undefined level always comes last, with rank 99990000 against 10100 for the first FBS
    // level.
    EXPECT_EQ(ranks, (std::vector<int>{10100, 10200, 30000, 40000, 99990000}));
    EXPECT_EQ(lc.PrimaryLevel()->ID(), 11);
    EXPECT_EQ(lc.PrimaryLevel()->TabLabel(), "FBS");
    // The config lookup finds IDs 11, 12 and 9999 but not 10. The undefined level is the same
    // object as ID 9999.
    EXPECT_EQ(lc.GetLevelByID(10), nullptr);
    EXPECT_EQ(lc.GetLevelByID(12)->OppLstColor(), 0x800000u);
    EXPECT_TRUE(lc.GetUndefinedLevel()->NoEdit());
    EXPECT_EQ(lc.GetUndefinedLevel(), lc.GetLevelByID(9999));
    TLevelsList leaves;
    // GetLevels from the root gathers the five leaf levels.
    lc.Root()->GetLevels(leaves);
    EXPECT_EQ(leaves.Count(), 5);
}

TEST(Levels, ProTreeAfcBeforeNfc)
{
    // Twenty fresh setups check that AFC precedes NFC in each one, not only in a single run.
    for (int round = 0; round < 20; ++round) {
        TLevelsConfig lc;
        lc.NFLSetup();
        EXPECT_EQ(FlatNames(lc), (std::vector<std::string>{"AFC", "NFC", "<undefined>"}));
        EXPECT_EQ(lc.PrimaryLevel()->Name(), "NFL");
    }
}

TEST(Levels, SettersKeepValidValues)
{
    TLevel level;
    // A priority of 0 is stored as 1, a negative ID is ignored so the ID stays 7, and index 3 is
    // past the three NFL-tree levels.
    level.SetPriority(0);
    EXPECT_EQ(level.Priority(), 1);
    level.SetID(7);
    level.SetID(-1);
    EXPECT_EQ(level.ID(), 7);
    TLevelsConfig lc;
    lc.NFLSetup();
    EXPECT_THROW(lc.GetLevel(3), std::out_of_range);
}

// ---------------------------------------------------------------------------------------------

TEST(Conference, Divisions)
{
    SeasonBuilder b;
    TConference* c = b.conference("SEC");
    // Setting a count adds no divisions, and only AddDivision raises the count. Later counts of 1
    // and 5 leave it at 2. A missing division reads as "" for its name and 0 for its member count.
    c->SetNumberOfDivisions(3);
    EXPECT_EQ(c->NumberOfDivisions(), 0);
    EXPECT_EQ(c->NumberInDivision(2), 0);
    c->AddDivision("A");
    c->AddDivision("B");
    EXPECT_EQ(c->NumberOfDivisions(), 2);
    c->SetNumberOfDivisions(1);
    c->SetNumberOfDivisions(5);
    EXPECT_EQ(c->NumberOfDivisions(), 2);
    EXPECT_EQ(c->GetDivisionName(-1), "");
    EXPECT_EQ(c->GetDivisionName(1), "B");

    TConference* big = b.conference("Big", 11, false, {"East", "West", "South"});
    TTeam* t = b.team("Alpha", big, 2);
    EXPECT_EQ(big->NumberInDivision(2), 1);
    TConference* two = b.conference("Two", 11, false, {"N", "S"});
    // Alpha was in division 2. After it moves into the two-division conference, its division reads
    // -1.
    t->SetConferance(two);
    EXPECT_EQ(t->Division(), -1);
}

// One weight case: the conference level ID, the value passed to the setter, and the value the
// getter must return.
struct WeightCase
{
    int level;
    int value;
    int stored;
};

TEST(TeamConf, RankingWeightRulesAndReadOnlyGetters)
{
    SeasonBuilder b;
    // At level 11 a weight is held within 1..100, so 0 reads 1 and 250 reads 100. At levels 12 and
    // 20 any weight reads 0, and teams using their own weight follow the same rule.
    const WeightCase cases[] = {{11, 0, 1},     {11, 1, 1},  {11, 50, 50},
                                {11, 250, 100}, {12, 50, 0}, {20, 100, 0}};
    for (const WeightCase& w : cases) {
        TConference* c = b.conference("C", w.level);
        c->SetFBSRankingWeight(w.value);
        EXPECT_EQ(c->GetFBSRankingWeight(), w.stored) << w.level << " " << w.value;
        TTeam* t = b.team("T", c);
        t->SetUseDefinedFBSWeight(true);
        t->SetFBSRankingWeight(w.value);
        EXPECT_EQ(t->GetFBSRankingWeight(), w.stored);
    }
    // A stored weight out of range is read with the rule, and stays stored as it was.
    TConference* c = b.conference("Raw", 11);
    c->SetStoredFBSRankingWeight(400);
    EXPECT_EQ(c->GetFBSRankingWeight(), 100);
    EXPECT_EQ(c->StoredFBSRankingWeight(), 400);
    TTeam* t = b.team("Raw team", c);
    t->SetStoredFBSRankingWeight(-3);
    t->SetUseDefinedFBSWeight(true);
    EXPECT_EQ(t->GetFBSRankingWeight(), 1);
    EXPECT_EQ(t->StoredFBSRankingWeight(), -3);
}

TEST(Team, NamesInitialsAndColours)
{
    SeasonBuilder b;
    TConference* c = b.conference("SEC");
    c->SetLongName("Southeastern Conference");
    TTeam* t = b.team("Texas A&M", c);
    // "Texas A&M" gives TAM and "Miami (Ohio)" gives MO.
    EXPECT_EQ(t->Initials(), "TAM");
    t->SetName("Miami (Ohio)");
    EXPECT_EQ(t->Initials(), "MO");
    EXPECT_EQ(t->DisplayName(dtNameAndCity), "Miami (Ohio) {Southeastern Conference}");
    t->SetCity("Oxford");
    // The "[city]" part appears only once a city is set, before "{long conference name}". dtNick
    // shows the name alone.
    EXPECT_EQ(t->DisplayName(dtNameAndCity), "Miami (Ohio) [Oxford] {Southeastern Conference}");
    EXPECT_EQ(t->DisplayName(dtNick), "Miami (Ohio)");
    t->SetColors(0, 0x112233);
    t->SetColors(2, 0x445566);
    // At a depth of 8 the getter returns the default colour but keeps the stored one. At 32 it
    // returns the stored colour, and slot 2 is out of range for reading.
    SetScreenColorDepth(8);
    EXPECT_EQ(t->GetColors(0), DEFAULTCOLORS[0]);
    EXPECT_EQ(t->StoredColors(0), 0x112233u);
    SetScreenColorDepth(32);
    EXPECT_EQ(t->GetColors(0), 0x112233u);
    EXPECT_THROW(t->GetColors(2), std::out_of_range);
}

TEST(Season, ConferencesAtRootIncludeEveryLevel)
{
    SeasonBuilder b;
    b.conference("FBS conf", 11);
    b.conference("FCS conf", 12);
    b.conference("D2 conf", 20);
    std::vector<TConference*> list;
    // From the root, all three levels' conferences are listed. Level 10 gives only the FBS and FCS
    // ones, and the second call replaces the list rather than adding to it.
    b->GetConferencesAtThisLevel(b->LC->Root(), list);
    EXPECT_EQ(list.size(), 3u);
    b->GetConferencesAtThisLevel(b->LC->Root()->SubLevels().GetLevelByID(10), list);
    EXPECT_EQ(list.size(), 2u);
}

TEST(Season, DateBounds)
{
    SeasonBuilder b(2012);
    // A 2012 college date is held between 1 July 2012 and 31 January 2013. The pro season's upper
    // bound is 28 February 2013.
    EXPECT_EQ(b->BoundsCheck(kpl::EncodeDate(2012, 6, 15)), kpl::EncodeDate(2012, 7, 1));
    EXPECT_EQ(b->BoundsCheck(kpl::EncodeDate(2013, 2, 15)), kpl::EncodeDate(2013, 1, 31));
    SeasonBuilder pro(2012, dtPro);
    EXPECT_EQ(pro->BoundsCheck(kpl::EncodeDate(2013, 3, 15)), kpl::EncodeDate(2013, 2, 28));
}

TEST(Season, SubstitutesAreMadeOnceWithIdXxx)
{
    SeasonBuilder b;
    TTeam* n = b->GetNullOpponent();
    EXPECT_EQ(n, NullOpponent());
    EXPECT_EQ(n->Name(), "<no opponent>");
    EXPECT_EQ(n->UniqueID(), "xxx");
    EXPECT_EQ(n->GetSortStr(), "zzz");
    EXPECT_TRUE(n->IsNull());
    EXPECT_EQ(n->Conference(), b->GetPlaceHolderConference());
    EXPECT_EQ(n->Conference()->Name(), "_place holder_");
    EXPECT_EQ(n->Conference()->Level()->ID(), 9999);
    // The null opponent sits in the placeholder conference at level 9999 and sorts last with
    // "zzz". It is the only team in an otherwise empty season.
    EXPECT_EQ(b->TeamList.Count(), 1);
}

} // namespace
} // namespace zlv
