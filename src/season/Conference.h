#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "season/Team.h"
#include "season/TeamConfBase.h"

namespace zlv {

class TLevel;

// A conference: long name, level, independent flag, 0 or 2 to 4 named divisions, and its
// member teams (not owned).
class TConference : public TTeamConfBase
{
public:
    TConference();
    ~TConference() override;

    std::int32_t LevelID() const { return FLevelID; }
    void SetLevelID(std::int32_t value)
    {
        FLevelID = value;
        Changed();
    }
    bool IsIndependent() const { return FIsIndependent; }
    void SetIsIndependent(bool value)
    {
        FIsIndependent = value;
        Changed();
    }
    const std::string& LongName() const { return FLongName; }
    void SetLongName(const std::string& value)
    {
        if (value != FLongName) {
            FLongName = value;
            Edited();
        }
    }
    // LongName, or Name when it is empty after trimming.
    std::string GetLongName() const;
    // Name, " - ", long name; the name alone without a long name (spelled so).
    std::string NameAndLongGame() const;

    TLevel* Level() const { return FLevel; }
    // Moves the conference to a level (its LevelID follows).
    void SetLevel(TLevel* level);
    // Links the level found for LevelID after reading (LevelID stays as read).
    void LinkLevel(TLevel* level)
    {
        FLevel = level;
        Changed();
    }

    // Divisions.
    int NumberOfDivisions() const { return static_cast<int>(FAllDivisionNames.size()); }
    // Only 0, 2, 3 or 4: empties the names and makes that many empty division team lists.
    void SetNumberOfDivisions(int n);
    void AddDivision(const std::string& name);
    void CopyDivisionNames(const TConference& source);
    bool HasDivisions() const { return NumberOfDivisions() > 0; }
    // Empty text outside 0..N-1.
    std::string GetDivisionName(int i) const;
    const std::vector<std::string>& AllDivisionNames() const { return FAllDivisionNames; }

    // Member teams.
    TTeamList& AllMyTeams() { return FAllMyTeams; }
    const TTeamList& AllMyTeams() const { return FAllMyTeams; }
    // Appends to AllMyTeams and, with a valid division, to that division's list.
    void AddTeam(TTeam* team);
    // Takes the team out of AllMyTeams and every division list.
    void RemoveTeam(TTeam* team);
    // Empties AllMyTeams and remakes the division lists empty.
    void ClearAllTeams();
    TTeam* GetTeam(int i) const { return FAllMyTeams.GetTeam(i); }
    int NumberOfTeams() const { return FAllMyTeams.Count(); }
    // None when D is outside the divisions.
    TTeam* GetDivisionTeam(int d, int i) const;
    // The division's team list; none when the conference has no divisions, a range error for
    // another bad index.
    TTeamList* GetDivisionTeams(int d) const;
    // 0 when there is no such list.
    int NumberInDivision(int d) const;
    int NumberOfMajorTeams() const;

    bool IsPossibleMajorConference() const;
    bool GetMajorConference() const { return FMajorTeamFlag; }
    // Stored only when IsPossibleMajorConference.
    void SetMajorConference(bool value);
    // Major flag as the orders read it (the stored flag).
    bool IsMajorConference() const { return FMajorTeamFlag; }

    // 1..100 (below 2 gives 1) at a priority-1 level, else 0.
    void SetFBSRankingWeight(std::int32_t value) override;
    // The stored weight with that rule applied; only reads.
    std::int32_t GetFBSRankingWeight() const override;

    // Defined with the season data file.
    void SaveToStream(TFBStream& s) const override;
    void ReadFromStream(TFBStream& s) override;

    // For the season reader: the division names as read, with one empty list for each.
    void SetDivisionNames(const std::vector<std::string>& names);

private:
    void MakeDivisionLists(int n);

    std::int32_t FLevelID = 0;
    bool FIsIndependent = false;
    std::string FLongName;
    std::vector<std::string> FAllDivisionNames;
    TTeamList FAllMyTeams{false};
    std::vector<std::unique_ptr<TTeamList>> FDivisionTeams;
    TLevel* FLevel = nullptr;
};

// The season's conferences (owning).
class TConferenceList : public TTeamConfList<TConference>
{
public:
    TConferenceList() : TTeamConfList<TConference>(true) {}

    // None when the index is outside the list.
    TConference* GetConference(int i) const { return ItemOrNone(i); }
    bool GetConferenceWithUniqueId(const std::string& id, TConference*& found, bool sortFirst);
    // A new conference at that level with a new unique ID, appended.
    TConference* CreateNewConference(TLevel* level);
    void SortByLevel();
    void SortByMajorTeam();
    // Defined with the conference queries.
    void SortByAverageIARankingWeight();

    // Defined with the season data file.
    void ReadFromStream(TFBStream& s);
};

} // namespace zlv
