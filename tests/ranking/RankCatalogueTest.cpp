#include "ranking/RankCatalogue.h"
#include "ranking/RankMethods.h"
#include "ranking/RankMethodsLst.h"

#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace zlv;

namespace {

// hooks is declared before rr, so it is constructed before the list and destroyed after it.
class Catalogue : public ::testing::Test
{
protected:
    test::TScopedRecordingHooks hooks;
    TRankMethodsList rr;

    // Walks down from the root by subgroup index at each level; an empty path returns the root
    // itself, and every index must be valid at its level.
    TRankMethodsGroup* Group(std::initializer_list<int> path)
    {
        TRankMethodsGroup* g = &rr;
        for (int i : path)
            g = g->GetSubGroups(i);
        return g;
    }
};

TEST_F(Catalogue, RootHoldsEveryIndexOnceInOrder)
{
    // The root lists every method, and position i holds MIdx i. Subgroups are ordered differently,
    // as the check on Group({0}) below shows.
    ASSERT_EQ(rr.Count(), 89);
    for (int i = 0; i < 89; ++i)
        EXPECT_EQ(rr.GetMethod(i)->MIdx(), i);
    // One past the last index gives nullptr rather than a method.
    EXPECT_EQ(rr.GetMethod(89), nullptr);
    EXPECT_EQ(rr.Title(), "Football Ranking");
}

TEST_F(Catalogue, ClassCountsAndFlags)
{
    std::map<std::string, int> classes;
    int mov = 0, poll = 0, pro = 0;
    // typeid on *m yields the dynamic class, so the map counts concrete classes. The seven
    // expected counts 75+6+4+1+1+1+1 add up to all 89 methods.
    for (TRankMethod* m : rr) {
        ++classes[typeid(*m).name()];
        // Adding a bool to an int counts one for each true flag.
        mov += m->UsesMovLimit();
        poll += m->UsesPollLimit();
        pro += m->ExcludedDatatypes().Contains(dtPro);
        // A freshly built list has weight 0, margin limit 0, poll limit 25 and no lock on every
        // method.
        EXPECT_EQ(m->StoredWeight(), 0);
        EXPECT_EQ(m->MovLimit(), 0);
        EXPECT_EQ(m->PollLimit(), 25);
        EXPECT_FALSE(m->Locked());
    }
    EXPECT_EQ(classes[typeid(TRankWinLossRecord).name()], 75);
    EXPECT_EQ(classes[typeid(TRankVoterPolls).name()], 6);
    EXPECT_EQ(classes[typeid(TIAWeightedWinLossRecord).name()], 4);
    EXPECT_EQ(classes[typeid(TRankZLVSosWinPerc).name()], 1);
    EXPECT_EQ(classes[typeid(TRankZLVOpponentsPrec).name()], 1);
    EXPECT_EQ(classes[typeid(TRankZLVOpponentsOpponentsPrec).name()], 1);
    EXPECT_EQ(classes[typeid(TRankWinStreak).name()], 1);
    EXPECT_EQ(mov, 18);
    EXPECT_EQ(poll, 50);
    EXPECT_EQ(pro, 50);
    // The same 50 methods.
    for (TRankMethod* m : rr)
        EXPECT_EQ(m->UsesPollLimit(), m->ExcludedDatatypes().Contains(dtPro)) << m->MIdx();
}

TEST_F(Catalogue, GroupsInCreationOrder)
{
    const char* top[] = {"All Games",
                         "BCS Teams",
                         "Weighted",
                         "Home & Away Games",
                         "ZLV Strength of Schedule",
                         "Winning Teams",
                         "Ranked Teams",
                         "Unranked Teams",
                         "Hot Teams",
                         "Upsets",
                         "Voter Polls"};
    ASSERT_EQ(rr.NumberOfSubGroups(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(rr.GetSubGroups(i)->Title(), top[i]);
        EXPECT_EQ(rr.GetSubGroups(i)->Level(), 1);
    }
    EXPECT_EQ(rr.GetSubGroups(11), nullptr);
    EXPECT_EQ(rr.GetSubGroups(-1), nullptr);
    // Ranked Teams has two children, each with four leaf groups of four methods, so each child
    // holds 4*4=16 and Ranked Teams holds 32.
    TRankMethodsGroup* ranked = Group({6});
    EXPECT_EQ(ranked->Count(), 32);
    EXPECT_EQ(Group({6, 0})->Count(), 16);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Group({6, 0, i})->Count(), 4);
        EXPECT_EQ(Group({6, 1, i})->Count(), 4);
        // The root is level 0, so a grandchild of a top-level group is level 3.
        EXPECT_EQ(Group({6, 0, i})->Level(), 3);
    }
    // The recursive title joins titles with " | " starting at the top-level group. It leaves out
    // the root's own title, so the root itself yields "".
    EXPECT_EQ(Group({6, 0, 1})->GetRecursiveTitle(), "Ranked Teams | At Game Date | AP Poll");
    EXPECT_EQ(Group({0})->GetRecursiveTitle(), "All Games");
    EXPECT_EQ(rr.GetRecursiveTitle(), "");
    EXPECT_EQ(Group({0})->Count(), 6);
    EXPECT_EQ(Group({0})->GetMethod(4)->MIdx(), 59); // tree order, not index order
    EXPECT_EQ(rr.SosMethodsList().Count(), 3);
    EXPECT_EQ(rr.MajorMethodsList().Count(), 8);
    EXPECT_EQ(rr.MajorGroup()->Title(), "BCS Teams");
    // Every method of the tree is in exactly one leaf group.
    int inTop = 0;
    // Each group counts its whole subtree, so the top-level counts sum to 89 only if no method
    // sits under two top-level groups.
    for (int i = 0; i < rr.NumberOfSubGroups(); ++i)
        inTop += rr.GetSubGroups(i)->Count();
    EXPECT_EQ(inTop, 89);
}

// One expected row, looked up by idx. The strings are compared exactly, including the trailing
// space in row 53's Name.
struct NameCase
{
    int idx;
    const char* display;
    const char* name;
    const char* shortName;
    TRMType type;
    TOppType opp;
};

class CatalogueNames : public Catalogue, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(CatalogueNames, AsTheCatalogueSays)
{
    const NameCase& c = GetParam();
    // ASSERT_NE ends the case before the lookups below can dereference a missing method.
    TRankMethod* m = rr.MethodWithMIdx(c.idx);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->DisplayName(), c.display);
    EXPECT_EQ(m->Name(), c.name);
    EXPECT_EQ(m->ShortName(), c.shortName);
    EXPECT_EQ(m->RMType(), c.type);
    EXPECT_EQ(m->OppType(), c.opp);
}

// The rows show that DisplayName and Name may differ, and that the winning-streak method has
// rmUndef and otNone.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogueNames,
    ::testing::Values(NameCase{0, "Win Percentage", "Win-Loss Percentage", "Win %", rmPerc, otAll},
                      NameCase{22, "Most Wins", "Most Wins Against Winning Teams (now)",
                               "W->wt(now)", rmMostWs, otWinning},
                      NameCase{84, "Fewest Weighted Losses", "Fewest WeightedLosses",
                               "Fewest Wgh Ls", rmFewestLs, otAll},
                      NameCase{53, "Fewest Losses (now) [AP]",
                               "Fewest losses against unranked teams (now)[AP] ", "L->urt(n)[AP]",
                               rmFewestLs, otUnranked},
                      NameCase{58, "Winning Streak", "Winning Streak", "WS", rmUndef, otNone},
                      NameCase{61, "AP Rank", "AP Rank", "AP->rk", rmBestRk, otNone},
                      NameCase{14, "Strength of Schedule", "ZLV's Strength of Schedule", "ZLV sos",
                               rmMostWs, otNone},
                      NameCase{88, "Margin of Victory (now)",
                               "Margin of Victory Against unranked teams (now)[Any Poll]",
                               "MoV->urt(n)[any]", rmMoV, otUnranked}));

TEST_F(Catalogue, FlagsAndPollSets)
{
    TRankMethod* m28 = rr.MethodWithMIdx(28);
    EXPECT_TRUE(m28->AtGameDate());
    EXPECT_TRUE(m28->UsesMovLimit());
    EXPECT_TRUE(m28->UsesPollLimit());
    // An empty poll set is the any-poll case, as the poll table in
    // AMethodsGroupDecidesItsOpponentsDateAndPoll maps "Any Voter Poll" to TPollTypeSet{}.
    EXPECT_TRUE(m28->PollSet().Empty());
    EXPECT_EQ(rr.MethodWithMIdx(72)->PollSet(), TPollTypeSet{ptHarris});
    EXPECT_EQ(rr.MethodWithMIdx(63)->PollSet(), TPollTypeSet{ptCoaches});
    EXPECT_FALSE(rr.MethodWithMIdx(0)->ExcludedDatatypes().Contains(dtPro));
    EXPECT_FALSE(rr.MethodWithMIdx(40)->AtGameDate());
}

TEST_F(Catalogue, ShortNamesAreUnique)
{
    std::set<std::string> names;
    // insert returns false in .second for a name already seen, and the streamed name identifies
    // the duplicate.
    for (TRankMethod* m : rr)
        EXPECT_TRUE(names.insert(m->ShortName()).second) << m->ShortName();
}

TEST_F(Catalogue, FixMethodNamesGoesBothWays)
{
    // 2015 switches to the Major wording in both the group titles and the method names.
    rr.FixMethodNames(2015);
    EXPECT_EQ(rr.MajorGroup()->Title(), "Major Teams");
    EXPECT_EQ(rr.MethodWithMIdx(8)->ShortName(), "%->Mjr");
    EXPECT_EQ(rr.MethodWithMIdx(8)->Name(), "Win Percentage Against Major Teams");
    EXPECT_EQ(rr.MethodWithMIdx(13)->ShortName(), "#->xMjr");
    EXPECT_EQ(rr.MethodWithMIdx(13)->Name(), "Fewest Games Against Non-Major Teams");
    EXPECT_EQ(rr.FBSGroup()->Title(), "FBS Weighted");
    // Applying the same year twice leaves the names unchanged rather than editing them again.
    rr.FixMethodNames(2015);
    EXPECT_EQ(rr.MethodWithMIdx(8)->ShortName(), "%->Mjr");
    // An earlier year restores the BCS wording, so the renaming works in both directions.
    rr.FixMethodNames(2010);
    EXPECT_EQ(rr.MajorGroup()->Title(), "BCS Teams");
    EXPECT_EQ(rr.MethodWithMIdx(8)->ShortName(), "%->BCS");
    EXPECT_EQ(rr.MethodWithMIdx(13)->DisplayName(), "Fewest Games Against Non-BCS Teams");
    rr.FixMethodNames(2004);
    EXPECT_EQ(rr.FBSGroup()->Title(), "I-A Weighted");
}

// ---- The tree against the program's catalogue, and the rules every row keeps ----

const std::type_info& ClassOf(TRankMethodKind kind)
{
    // Maps a catalogue row's kind to the class the tree must build for it. VoterPoll breaks out of
    // the switch, so it reaches the final return and gets TRankVoterPolls.
    switch (kind) {
    case TRankMethodKind::WinLoss:
        return typeid(TRankWinLossRecord);
    case TRankMethodKind::Weighted:
        return typeid(TIAWeightedWinLossRecord);
    case TRankMethodKind::Sos:
        return typeid(TRankZLVSosWinPerc);
    case TRankMethodKind::Opponents:
        return typeid(TRankZLVOpponentsPrec);
    case TRankMethodKind::OpponentsOpponents:
        return typeid(TRankZLVOpponentsOpponentsPrec);
    case TRankMethodKind::WinStreak:
        return typeid(TRankWinStreak);
    case TRankMethodKind::VoterPoll:
        break;
    }
    return typeid(TRankVoterPolls);
}

// Titles from the top-level group down, joined by " > ".
std::string PathOf(const TRankMethodsGroup* g)
{
    std::string path;
    // The loop stops at the root (the group with no parent), so the root's title never appears and
    // the root's path is "". Titles are prepended while climbing; for example, the AP Poll group
    // yields "Ranked Teams > At Game Date > AP Poll".
    for (; g != nullptr && g->Parent() != nullptr; g = g->Parent())
        path = path.empty() ? g->Title() : g->Title() + " > " + path;
    return path;
}

std::string PathOfCatalogueGroup(int group)
{
    std::string path;
    // Catalogue groups name their parent by index, and a negative parent ends the walk at a
    // top-level group. The parenthesised part is a std::string, so the sum concatenates strings
    // whatever type Title has.
    for (; group >= 0; group = RankCatalogueGroups[group].Parent)
        path = path.empty() ? std::string(RankCatalogueGroups[group].Title)
                            : RankCatalogueGroups[group].Title + (" > " + path);
    return path;
}

// The methods of the leaf groups, depth first: the order of the method tree.
void CollectLeaves(const TRankMethodsGroup* g,
                   std::vector<std::pair<std::string, const TRankMethod*>>& out)
{
    // Only groups without subgroups add methods. The inner groups list their subtree too, so
    // adding them as well would count methods twice.
    if (g->NumberOfSubGroups() == 0) {
        for (const TRankMethod* m : *g)
            out.emplace_back(PathOf(g), m);
        return;
    }
    for (int i = 0; i < g->NumberOfSubGroups(); ++i)
        CollectLeaves(g->GetSubGroups(i), out);
}

void CollectGroups(const TRankMethodsGroup* g, std::vector<const TRankMethodsGroup*>& out)
{
    // Pre-order traversal: the group comes before its subgroups, and the root itself is included.
    out.push_back(g);
    for (int i = 0; i < g->NumberOfSubGroups(); ++i)
        CollectGroups(g->GetSubGroups(i), out);
}

bool PathHas(const std::string& path, const std::string& title)
{
    // Padding both sides with " > " matches whole titles only. For example, " > Unranked Teams >
    // Now > " does not contain " > Ranked Teams > ".
    return (" > " + path + " > ").find(" > " + title + " > ") != std::string::npos;
}

TEST_F(Catalogue, TheTreeHoldsTheCatalogueRowsInOrderEachInItsGroup)
{
    std::vector<std::pair<std::string, const TRankMethod*>> leaves;
    CollectLeaves(&rr, leaves);
    // Tree position i must hold catalogue row i, so the depth-first leaf order is the order of the
    // table.
    ASSERT_EQ(leaves.size(), std::size(RankCatalogue));
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const TRankCatalogueEntry& e = RankCatalogue[i];
        const TRankMethod* m = leaves[i].second;
        EXPECT_EQ(m->MIdx(), e.MIdx) << "tree position " << i;
        // The leaf's path rebuilt from the tree must equal the path rebuilt from the row's group
        // index.
        EXPECT_EQ(leaves[i].first, PathOfCatalogueGroup(e.Group)) << "method " << e.MIdx;
        EXPECT_EQ(typeid(*m), ClassOf(e.Kind)) << "method " << e.MIdx;
        EXPECT_EQ(m->StoredDisplayName(), e.DisplayName);
        EXPECT_EQ(m->Name(), e.Name);
        EXPECT_EQ(m->ShortName(), e.ShortName);
        EXPECT_EQ(m->RMType(), e.RMType) << e.Name;
        EXPECT_EQ(m->OppType(), e.OppType) << e.Name;
        EXPECT_EQ(rr.MajorMethodsList().Contains(m), e.Major) << e.Name;
        EXPECT_EQ(rr.SosMethodsList().Contains(m), e.Sos) << e.Name;
        EXPECT_EQ(rr.IsSosMethod(m), e.Sos) << e.Name;
    }
}

TEST_F(Catalogue, EveryGroupHoldsItsSubtreeInTreeOrder)
{
    std::vector<std::pair<std::string, const TRankMethod*>> leaves;
    CollectLeaves(&rr, leaves);
    std::vector<const TRankMethodsGroup*> groups;
    CollectGroups(&rr, groups);
    // There is one tree group per catalogue group, plus the root.
    ASSERT_EQ(groups.size(), 1u + RankCatalogueGroupCount);
    for (const TRankMethodsGroup* g : groups) {
        // The root is skipped, because its path is "" and would match every leaf.
        if (g == &rr)
            continue;
        const std::string path = PathOf(g);
        std::vector<int> expected;
        for (const auto& [leafPath, m] : leaves)
            if (leafPath == path || leafPath.rfind(path + " > ", 0) == 0)
                expected.push_back(m->MIdx());
        std::vector<int> actual;
        for (const TRankMethod* m : *g)
            actual.push_back(m->MIdx());
        EXPECT_FALSE(actual.empty()) << path;
        EXPECT_EQ(actual, expected) << path;
        // Level equals one more than the separators in the path. For example, "Ranked Teams > At
        // Game Date > AP Poll" has two '>' and is level 3.
        EXPECT_EQ(g->Level(), 1 + static_cast<int>(std::count(path.begin(), path.end(), '>')))
            << path;
    }
}

// What a method's place in the tree says of it: the opponents it counts, whether it counts
// them at the game's date, the poll that ranks them, and the limits it offers.
TEST_F(Catalogue, AMethodsGroupDecidesItsOpponentsDateAndPoll)
{
    std::vector<std::pair<std::string, const TRankMethod*>> leaves;
    CollectLeaves(&rr, leaves);
    // Each poll title in a path fixes the method's poll set; the any-poll group maps to the empty
    // set.
    const std::pair<const char*, TPollTypeSet> polls[] = {{"AP Poll", TPollTypeSet{ptAP}},
                                                          {"Coaches Poll", TPollTypeSet{ptCoaches}},
                                                          {"Harris Poll", TPollTypeSet{ptHarris}},
                                                          {"Any Voter Poll", TPollTypeSet{}}};
    for (const auto& [path, m] : leaves) {
        SCOPED_TRACE(path + ": " + m->Name());
        if (PathHas(path, "Ranked Teams")) {
            EXPECT_EQ(m->OppType(), otRanked);
        }
        if (PathHas(path, "Winning Teams")) {
            EXPECT_EQ(m->OppType(), otWinning);
        }
        if (PathHas(path, "BCS Teams")) {
            EXPECT_TRUE(m->OppType() == otMajorTeam || m->OppType() == otNonMajorTeam);
        }
        if (PathHas(path, "Home & Away Games")) {
            EXPECT_TRUE(m->OppType() == otHome || m->OppType() == otAway);
        }
        if (PathHas(path, "At Game Date")) {
            EXPECT_TRUE(m->AtGameDate());
        }
        if (PathHas(path, "Now")) {
            EXPECT_FALSE(m->AtGameDate());
        }
        for (const auto& [title, set] : polls)
            if (PathHas(path, title)) {
                EXPECT_EQ(m->PollSet(), set);
                EXPECT_TRUE(m->UsesPollLimit());
            }
        // A poll limit is offered exactly where a poll decides the opponents or the value,
        // and those methods do not apply to a professional season.
        const bool pollDecides = m->OppType() == otRanked || m->OppType() == otUnranked ||
                                 m->OppType() == otBetterRanked || m->OppType() == otWorseRanked ||
                                 typeid(*m) == typeid(TRankVoterPolls);
        EXPECT_EQ(m->UsesPollLimit(), pollDecides);
        EXPECT_EQ(m->ExcludedDatatypes().Contains(dtPro), pollDecides);
        // A margin limit is offered exactly by the methods that count points.
        const bool countsPoints =
            m->RMType() == rmMoV || m->RMType() == rmMostPs || m->RMType() == rmFewestOPs;
        // Methods that count points but are not plain TRankWinLossRecord, such as the weighted
        // ones, offer no margin limit.
        EXPECT_EQ(m->UsesMovLimit(), countsPoints && typeid(*m) == typeid(TRankWinLossRecord));
    }
}

TEST_F(Catalogue, MajorAndSosListsAreTheirGroupsInTreeOrder)
{
    std::vector<int> major, sos, gotMajor, gotSos;
    for (const TRankMethod* m : *rr.MajorGroup())
        major.push_back(m->MIdx());
    // The group is found by title, not by index; if no group has that title, sos stays empty.
    for (int i = 0; i < rr.NumberOfSubGroups(); ++i)
        if (rr.GetSubGroups(i)->Title() == "ZLV Strength of Schedule")
            for (const TRankMethod* m : *rr.GetSubGroups(i))
                sos.push_back(m->MIdx());
    for (const TRankMethod* m : rr.MajorMethodsList())
        gotMajor.push_back(m->MIdx());
    for (const TRankMethod* m : rr.SosMethodsList())
        gotSos.push_back(m->MIdx());
    EXPECT_EQ(gotMajor, major);
    EXPECT_EQ(gotSos, sos);
}

TEST_F(Catalogue, NamesAreUniqueAndEveryMethodHasADisplayName)
{
    std::set<std::string> names;
    for (TRankMethod* m : rr) {
        // Names must be unique across all 89 methods, as ShortName is in ShortNamesAreUnique.
        EXPECT_TRUE(names.insert(m->Name()).second) << m->Name();
        EXPECT_FALSE(m->StoredDisplayName().empty()) << m->Name();
    }
}

} // namespace
