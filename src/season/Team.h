#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "season/Enums.h"
#include "season/Game.h"
#include "season/TeamConfBase.h"

namespace zlv {

class TConference;
class TLevel;
class TTeam;
class TTeamHistory;

enum TNameDisplayType : std::uint8_t
{
    dtName,
    dtNick,
    dtInit,
    dtNameAndNick,
    dtInitAndNick,
    dtNameAndCity
};

// Frees a team's history through the function the history unit gives with it.
struct TTeamHistoryDeleter
{
    void (*Free)(TTeamHistory*) = nullptr;
    void operator()(TTeamHistory* p) const
    {
        if (Free)
            Free(p);
    }
};
using TTeamHistoryPtr = std::unique_ptr<TTeamHistory, TTeamHistoryDeleter>;
// Makes the history of every new team (InstallTeamHistoryMaker in TeamHistory.h). A team made
// while none is installed has no history.
extern TTeamHistoryPtr (*TeamHistoryMaker)(TTeam& team);

// A team: nickname, city, colours, conference, division, its games (not owned).
class TTeam : public TTeamConfBase
{
public:
    TTeam();
    ~TTeam() override;

    std::int32_t Division() const { return FDivision; }
    void SetDivision(std::int32_t value)
    {
        FDivision = value;
        Changed();
    }
    const std::string& Nickname() const { return FNickname; }
    void SetNickname(const std::string& value)
    {
        if (value != FNickname) {
            FNickname = value;
            Edited();
        }
    }
    const std::string& City() const { return FCity; }
    void SetCity(const std::string& value)
    {
        if (value != FCity) {
            FCity = value;
            Edited();
        }
    }

    // Colour 0 (primary) or 1 (secondary); DEFAULTCOLORS on a low-colour screen. Other
    // indexes are a range error.
    TColor GetColors(int i) const;
    // The colour as stored, whatever the screen (for writing and merging).
    TColor StoredColors(int i) const;
    // Ignored for indexes other than 0 and 1.
    void SetColors(int i, TColor value);

    TConference* Conference() const { return FConference; }
    // Stores the conference (spelled so); a division beyond its divisions becomes -1. The
    // conference's team lists are not touched.
    void SetConferance(TConference* conference);

    // Asks the processor to fetch the team's number, ID, conference and game list ahead,
    // without reading the team.
    void PrefetchForIndex() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        __builtin_prefetch(&FGames);
    }
    TGameList& Games() { return FGames; }
    const TGameList& Games() const { return FGames; }
    int NumberOfGames() const { return FGames.Count(); }
    TGame* GetGame(int i) const { return FGames.GetGame(i); }
    TGame* LastScheduledGame() const { return FGames.Last(); }
    void AddToGameList(TGame* game, bool sortAfterAdd);
    void RemoveFromGameList(TGame* game);
    // Re-sorts the team's games by date when the game is one of them.
    void GameDateChanged(TGame* game);

    // -1 when not greater than 0.
    TDateTime LastGameDateAdded() const { return FLastGameDateAdded > 0 ? FLastGameDateAdded : -1; }
    void SetLastGameDateAdded(TDateTime value) { FLastGameDateAdded = value; }
    const std::string& TempStr() const { return FTempStr; }
    void SetTempStr(const std::string& value) { FTempStr = value; }

    TTeamHistory* History() const { return FHistory.get(); }
    void SetHistory(TTeamHistoryPtr history) { FHistory = std::move(history); }

    bool UseDefinedFBSRankingWeight() const { return FUseDefinedFBSRankingWeight; }
    void SetUseDefinedFBSWeight(bool value)
    {
        FUseDefinedFBSRankingWeight = value;
        Changed();
    }
    bool NotEligibleForConferenceChampionship() const { return FNotEligibleForConfChamp; }
    void SetNotEligibleForConferenceChampionship(bool value)
    {
        FNotEligibleForConfChamp = value;
        Changed();
    }
    bool NotEligibleForZLVRanking() const { return FNotEligibleForZLVRanking; }
    void SetNotEligibleForFBSRanking(bool value)
    {
        FNotEligibleForZLVRanking = value;
        Changed();
    }
    bool NotEligibleForBowlGame() const { return FNotEligibleForBowlGame; }
    void SetNotEligibleForBowlGame(bool value)
    {
        FNotEligibleForBowlGame = value;
        Changed();
    }

    // The conference's level, or none.
    TLevel* GetLevel() const;
    bool IsIndependent() const;
    // The team is a null opponent (ID "xxx").
    bool IsNull() const;
    bool IsPossibleMajorTeam() const;
    bool GetIsMajorTeam() const;
    // Stored only when IsPossibleMajorTeam.
    void SetIsMajorTeam(bool value);

    // 1..100 (below 2 gives 1) at a priority-1 level, else 0.
    void SetFBSRankingWeight(std::int32_t value) override;
    // The team's own weight (UseDefinedFBSRankingWeight) or its conference's; only reads.
    std::int32_t GetFBSRankingWeight() const override;
    // The team's own weight with the level's rule applied; only reads.
    std::int32_t GetDefinedFBSRankingWeight() const;

    std::string DisplayName(TNameDisplayType how) const;
    std::string DisplayNickname() const { return DisplayName(dtNick); }
    std::string NameAndNickName() const { return DisplayName(dtNameAndNick); }

    bool IsBowlTeam() const;
    bool AllGamesPlayed() const;

    // Defined with the season data file.
    void SaveToStream(TFBStream& s) const override;
    void ReadFromStream(TFBStream& s) override;

private:
    std::int32_t FDivision = -1;
    std::string FNickname;
    std::string FCity;
    std::array<TColor, 2> FColors = DEFAULTCOLORS;
    TConference* FConference = nullptr;
    TGameList FGames{false};
    TDateTime FLastGameDateAdded = -1;
    std::string FTempStr;
    TTeamHistoryPtr FHistory;
    bool FUseDefinedFBSRankingWeight = false;
    bool FNotEligibleForConfChamp = false;
    bool FNotEligibleForZLVRanking = false;
    bool FNotEligibleForBowlGame = false;
};

// Teams; the season's list owns them, conference and query lists only refer to them.
class TTeamList : public TTeamConfList<TTeam>
{
public:
    explicit TTeamList(bool ownsObjects = true) : TTeamConfList<TTeam>(ownsObjects) {}

    // None when the index is outside the list.
    TTeam* GetTeam(int i) const { return ItemOrNone(i); }
    bool GetTeamWithUniqueId(const std::string& id, TTeam*& found, bool sortFirst);

    TNamedItems<TTeam> AssignListToTStrings(TNameDisplayType how) const;
    void SortByNameDisplayType(TNameDisplayType how);
    void SortByLevel();
    void SortByIARankingWeight();
    // Ranks in the poll of that type in force at the reference date (unranked last); by name
    // when there is no such ranking.
    void SortByPollType(TPollType pollType);

    // Defined with the records and queries.
    void SortByRecord();
    void SortByConferenceRecord(bool noDivisions);
    void SortByRecordAtDateForPollSelections(TDateTime date);
    void SortByHotStreak();
    void SortByVoterPollAverage(TPollTypeSet pollSet);

    // Defined with the season data file.
    void ReadFromStream(TFBStream& s);
};

// The priority of the team's level; UndefinedLevelID without a team or level.
int LevelPriority(const TTeam* team);
// The ID of the team's level; -1 without a team or level.
int LevelIdOf(const TTeam* team);
// A team that is there and is not the null opponent.
inline bool IsReal(const TTeam* team)
{
    return team && !team->IsNull();
}

} // namespace zlv
