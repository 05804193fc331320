#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "season/Enums.h"
#include "season/ZLVItem.h"

namespace zlv {

class TLevel;

// List of levels: owning for a level's sub-levels, non-owning for the flat list and for the
// levels of a game day. GetLevel needs a valid index.
class TLevelsList : public TObjectList<TLevel>
{
public:
    explicit TLevelsList(bool ownsObjects = false) : TObjectList<TLevel>(ownsObjects) {}
    TLevel* GetLevel(int i) const { return Items(i); }
    // Appends when not yet there.
    void AddUnique(TLevel* level);
    // The first level with that ID, or none.
    TLevel* GetLevelByID(std::int32_t id) const;
    void SortByPriority();
    void SortByInternalRank();
};

// One division of the sport ("Div 1 FBS", "AFC", ...).
class TLevel
{
public:
    TLevel();
    TLevel(const TLevel&) = delete;
    TLevel& operator=(const TLevel&) = delete;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    bool CreateTab() const { return FCreateTab; }
    void SetCreateTab(bool value) { FCreateTab = value; }
    const std::string& TabLabel() const { return FTabLabel; }
    void SetTabLabel(const std::string& value) { FTabLabel = value; }
    std::int32_t ID() const { return FID; }
    // Values of 0 or less are ignored.
    void SetID(std::int32_t value);
    std::int32_t Priority() const { return FPriority; }
    // Values of 0 or less store 1.
    void SetPriority(std::int32_t value);
    TLevelsList& SubLevels() { return FSubLevels; }
    const TLevelsList& SubLevels() const { return FSubLevels; }
    // True only for the undefined level (its setter keeps the historical name).
    bool NoEdit() const { return FNoEdit; }
    void SetVisible(bool value) { FNoEdit = value; }
    TColor OppLstColor() const { return FOppLstColor; }
    void SetOppLstColor(TColor value) { FOppLstColor = value; }
    std::int32_t InternalRank() const { return FInternalRank; }
    void SetInternalRank(std::int32_t value) { FInternalRank = value; }
    std::int32_t Order() const { return FOrder; }
    void SetOrder(std::int32_t value) { FOrder = value; }
    bool PopulateMiniImages() const { return FPopulateMiniImages; }
    void SetPopulateMiniImages(bool value) { FPopulateMiniImages = value; }

    bool HasChildren() const { return FSubLevels.Count() > 0; }
    bool IsLevel() const { return FSubLevels.Count() == 0; }
    // Empties the list and adds the leaves under this level, depth first (itself when a leaf).
    void GetLevels(TLevelsList& list);

    // Appends a new owned sub-level and returns it.
    TLevel* AddSubLevel(const std::string& name, std::int32_t id, std::int32_t priority,
                        const std::string& tabLabel, bool createTab);

private:
    void CollectLeaves(TLevelsList& list);

    std::string FName;
    bool FCreateTab = false;
    std::string FTabLabel;
    std::int32_t FID = 0;
    std::int32_t FPriority = 1;
    TLevelsList FSubLevels{true};
    bool FNoEdit = false;
    TColor FOppLstColor = 0;
    std::int32_t FInternalRank = 0;
    std::int32_t FOrder = 0;
    bool FPopulateMiniImages = false;
};

inline constexpr std::int32_t UndefinedLevelID = 9999;

// The ranking-weight rule of a level: 1..100 (below 2 gives 1) at priority 1, else 0.
std::int32_t WeightAtLevel(const TLevel* level, std::int32_t value);

// The level tree of a season, built from its data-file type and year.
class TLevelsConfig
{
public:
    TLevelsConfig();
    TLevelsConfig(const TLevelsConfig&) = delete;
    TLevelsConfig& operator=(const TLevelsConfig&) = delete;

    TLevel* Root() const { return FRoot.get(); }
    // The flat list of the levels conferences are assigned to, by InternalRank.
    const TLevelsList& LevelsList() const { return FLevelsList; }
    TLevel* PrimaryLevel() const { return FPrimaryLevel; }

    void CollegeSetup(int year);
    void NFLSetup();
    void RefreshLevels();
    // The level 9999, made (and appended to the root) when missing.
    TLevel* GetUndefinedLevel();
    int LevelsCount() const { return FLevelsList.Count(); }
    TLevel* GetLevel(int i) const { return FLevelsList.GetLevel(i); }
    TLevel* GetFirstLevel() const { return FLevelsList.First(); }
    TLevel* GetLevelByID(std::int32_t id) const { return FLevelsList.GetLevelByID(id); }

private:
    std::unique_ptr<TLevel> NewRoot();

    std::unique_ptr<TLevel> FRoot;
    TLevelsList FLevelsList{false};
    TLevel* FPrimaryLevel = nullptr;
};

} // namespace zlv
