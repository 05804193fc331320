/*
 * Builds and queries a tree of levels: a root whose sub-levels may have sub-levels of their own,
 * plus a flat list of levels ordered by a rank derived from priorities. CollegeSetup and NFLSetup
 * rebuild the tree from scratch, add the undefined level, flatten the tree with RefreshLevels and
 * set FPrimaryLevel last. WeightAtLevel gives a weight only for levels of priority 1.
 */
#include "season/Levels.h"

#include <algorithm>

#include "season/SortBase.h"

namespace zlv {

// Contains is a linear search, so each add costs the list's length; a level already present is not
// added twice.
void TLevelsList::AddUnique(TLevel* level)
{
    if (!Contains(level))
        AddItem(level);
}

TLevel* TLevelsList::GetLevelByID(std::int32_t id) const
{
    // The first level with the ID wins; nullptr when none has it.
    for (TLevel* level : *this)
        if (level->ID() == id)
            return level;
    return nullptr;
}

void TLevelsList::SortByPriority()
{
    Sort(CompareLevelPriority);
}

void TLevelsList::SortByInternalRank()
{
    Sort(CompareLevelInternalRank);
}

TLevel::TLevel() = default;

void TLevel::SetID(std::int32_t value)
{
    // An ID of zero or below is ignored and the previous ID stays.
    if (value > 0)
        FID = value;
}

void TLevel::SetPriority(std::int32_t value)
{
    // Priorities below 1 become 1, so the ranks RefreshLevels derives stay positive.
    FPriority = value <= 0 ? 1 : value;
}

void TLevel::GetLevels(TLevelsList& list)
{
    // The list is cleared first, then levels whose IsLevel is true are appended depth-first in
    // sub-level order.
    list.Clear();
    CollectLeaves(list);
}

void TLevel::CollectLeaves(TLevelsList& list)
{
    if (IsLevel()) {
        list.AddItem(this);
        return;
    }
    for (TLevel* sub : FSubLevels)
        sub->CollectLeaves(list);
}

TLevel* TLevel::AddSubLevel(const std::string& name, std::int32_t id, std::int32_t priority,
                            const std::string& tabLabel, bool createTab)
{
    auto level = std::make_unique<TLevel>();
    level->SetName(name);
    level->SetID(id);
    level->SetPriority(priority);
    level->SetTabLabel(tabLabel);
    level->SetCreateTab(createTab);
    // The sub-level list owns the new level; the returned pointer is valid while this level keeps
    // it.
    return FSubLevels.AddItem(std::move(level));
}

TLevelsConfig::TLevelsConfig() : FRoot(std::make_unique<TLevel>()) {}

std::unique_ptr<TLevel> TLevelsConfig::NewRoot()
{
    auto root = std::make_unique<TLevel>();
    root->SetName("All");
    root->SetPriority(1);
    root->SetTabLabel("All");
    root->SetCreateTab(true);
    return root;
}

void TLevelsConfig::CollegeSetup(int year)
{
    FLevelsList.Clear();
    FPrimaryLevel = nullptr;
    FRoot = NewRoot();
    // Seasons after 2005 get the FBS/FCS names; earlier ones get I-A/I-AA.
    const bool modern = year > 2005;
    TLevel* div1 = FRoot->AddSubLevel("Div 1", 10, 1, "I", true);
    TLevel* fbs =
        div1->AddSubLevel(modern ? "Div 1 FBS" : "Div I-A", 11, 1, modern ? "FBS" : "I-A", true);
    fbs->SetOppLstColor(0x000000);
    fbs->SetPopulateMiniImages(true);
    TLevel* fcs =
        div1->AddSubLevel(modern ? "Div 1 FCS" : "Div I-AA", 12, 2, modern ? "FCS" : "I-AA", true);
    fcs->SetOppLstColor(0x800000);
    fcs->SetPopulateMiniImages(true);
    FRoot->AddSubLevel("Div 2", 20, 3, "II", true)->SetOppLstColor(0x008000);
    FRoot->AddSubLevel("Div 3", 30, 4, "III", true)->SetOppLstColor(0x000080);
    // Added before RefreshLevels so the undefined level reaches the flat list; FPrimaryLevel is
    // set only after flattening.
    GetUndefinedLevel();
    RefreshLevels();
    FPrimaryLevel = fbs;
}

void TLevelsConfig::NFLSetup()
{
    FLevelsList.Clear();
    FPrimaryLevel = nullptr;
    FRoot = NewRoot();
    TLevel* nfl = FRoot->AddSubLevel("NFL", 10, 1, "NFL", true);
    nfl->AddSubLevel("AFC", 11, 1, "AFC", true)->SetPopulateMiniImages(true);
    nfl->AddSubLevel("NFC", 12, 1, "NFC", true)->SetPopulateMiniImages(true);
    GetUndefinedLevel();
    RefreshLevels();
    FPrimaryLevel = nfl;
}

TLevel* TLevelsConfig::GetUndefinedLevel()
{
    // The flat list is checked, then the root's own sub-levels, and a level is added only when
    // neither has it, so repeated calls make no duplicate.
    if (TLevel* level = FLevelsList.GetLevelByID(UndefinedLevelID))
        return level;
    if (TLevel* level = FRoot->SubLevels().GetLevelByID(UndefinedLevelID))
        return level;
    TLevel* level =
        FRoot->AddSubLevel("<undefined>", UndefinedLevelID, UndefinedLevelID, "?", false);
    level->SetVisible(true);
    level->SetOppLstColor(0x808080);
    return level;
}

void TLevelsConfig::RefreshLevels()
{
    FLevelsList.Clear();
    // Only two tiers are walked. A root child whose IsLevel is true is listed with rank priority ×
    // 10000. Otherwise its children are sorted and listed with priority × 100 plus the parent's
    // rank: FBS gets 1×100 + 10000 = 10100, FCS 10200, and Div 2 30000.
    for (TLevel* l : FRoot->SubLevels()) {
        l->SetInternalRank(l->Priority() * 10000);
        if (l->IsLevel()) {
            FLevelsList.AddItem(l);
            continue;
        }
        l->SubLevels().SortByPriority();
        for (TLevel* s : l->SubLevels()) {
            s->SetInternalRank(s->Priority() * 100 + l->InternalRank());
            FLevelsList.AddItem(s);
        }
    }
    FLevelsList.SortByInternalRank();
}

std::int32_t WeightAtLevel(const TLevel* level, std::int32_t value)
{
    // Gives 0 for no level or for any priority but 1; otherwise the value is clamped to 1..100, so
    // 0 gives 1 and 250 gives 100.
    if (!level || level->Priority() != 1)
        return 0;
    return std::clamp(value, 1, 100);
}

} // namespace zlv
