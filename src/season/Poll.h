#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "season/Enums.h"
#include "season/ZLVItem.h"

namespace zlv {

class TFBSeason;
class TPoll;
class TRankedList;
class TRankedTeamBlock;
class TTeam;
class TTeamList;
class TWinLossRecord;

// The ranks a poll entry holds: 0 (none) to MaxPollRank.
inline constexpr std::int32_t MaxPollRank = 9999;
inline constexpr bool IsPollRank(std::int64_t value)
{
    return value >= 0 && value <= MaxPollRank;
}

// The points a poll editor takes: up to MaxPollPoints either side of 0.
inline constexpr double MaxPollPoints = 9999999;

// An entry's description: a text, or a number that is formatted with its kpl::FormatFloat
// pattern when first read (a ranking run describes every entry of every method, and most of
// those descriptions are never shown).
class TCriteriaText
{
public:
    TCriteriaText& operator=(std::string text)
    {
        FText = std::move(text);
        FPattern = nullptr;
        return *this;
    }
    // The pattern is not copied: it must live as long as the text (a literal).
    void SetNumber(const char* pattern, double value)
    {
        FText.clear();
        FPattern = pattern;
        FValue = value;
    }
    void clear() { *this = std::string(); }

    const std::string& str() const
    {
        if (FPattern != nullptr)
            FormatNumber();
        return FText;
    }
    operator const std::string&() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    char back() const { return str().back(); }
    friend bool operator==(const TCriteriaText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const TCriteriaText& a, const char* b) { return a.str() == b; }

private:
    void FormatNumber() const;

    mutable std::string FText;
    mutable const char* FPattern = nullptr;
    double FValue = 0;
};

// One ranked team of a poll ranking or of a rank method's results.
class TRankedTeam : public TZLVItem
{
public:
    explicit TRankedTeam(TRankedList* owner);

    TTeam* Team() const { return FTeam; }
    // Changing the team makes the owning list's lookup index stale.
    void SetTeam(TTeam* team);
    std::int32_t Rank() const { return FRank; }
    void SetRank(std::int32_t value)
    {
        FRank = value;
        PollDataChanged();
    }
    double Points() const { return FPoints; }
    void SetPoints(double value)
    {
        FPoints = value;
        PollDataChanged();
    }
    TRankedList* Owner() const { return FOwner; }
    std::int32_t RankPosition() const { return FRankPosition; }

    // An entry lives on the heap or in a block of entries made together
    // (TRankedList::ReserveEntries); `delete` frees either.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    void SetRankPosition(std::int32_t value) { FRankPosition = value; }

    // The raw value and its description, written by the ranking engine.
    double Data = 0;
    TCriteriaText Criteria;

    std::string GetTeamName() const;
    TDateTime RankDate() const;
    // The team's record as of RankDate (owned by the season's records object); none without
    // a team. Defined with the records.
    TWinLossRecord* GetWinLossRecord() const;
    std::string PointsAsText(int digits, bool pad) const;

    // Defined with the season data file.
    void SaveToStream(TFBStream& s) const override;
    void ReadFromStream(TFBStream& s) override;

private:
    // Entries of a poll's rankings are season data; a rank method's results are not.
    void PollDataChanged() const;

    TTeam* FTeam = nullptr;
    TRankedList* FOwner;
    double FPoints = 0;
    std::int32_t FRank = 0;
    std::int32_t FRankPosition = 0;
};

// One dated ranking (of a poll, or of a rank method when MyPoll is none).
class TRankedList : public TObjectList<TRankedTeam>
{
public:
    explicit TRankedList(TPoll* owner);
    ~TRankedList() override;

    TDateTime RankDate() const { return FRankDate; }
    void SetRankDate(TDateTime value)
    {
        FRankDate = value;
        PollDataChanged();
    }
    TPoll* MyPoll() const { return FMyPoll; }

    // Appends (the list owns the entry).
    TRankedTeam* Add(std::unique_ptr<TRankedTeam> rankedTeam);
    TRankedTeam* Add(TRankedTeam* rankedTeam);
    // Makes an entry owned by this list and appends it.
    TRankedTeam* AddNew(TTeam* team, std::int32_t rank, double points);
    // Keeps room in one block for the next `count` entries AddNew makes (a ranking run's),
    // in place of one allocation each.
    void ReserveEntries(std::size_t count);
    // Hands the reserved room over to be filled by another list (none when there is none);
    // the holder lets it go with TRankedTeamBlock::Drop.
    TRankedTeamBlock* TakeBlock();
    // Fills `block` on the next reservation; a list with room of its own lets `block` go.
    void AdoptBlock(TRankedTeamBlock* block);
    // None when the index is outside the list.
    TRankedTeam* GetRankedTeam(int i) const { return ItemOrNone(i); }
    // The team's entry, or none; the lookup index is rebuilt whenever the list changed.
    TRankedTeam* GetThisRankedTeam(const TTeam* team) const;
    void SetupAlphaSortList() const;
    // The lookup index must be rebuilt before its next use (the list or a team changed).
    void InvalidateLookup() const { FLookupStale = true; }
    // Sorts by points (ascending poll: smaller first), gives ranks and positions.
    void PointsToRanking();
    void GetMinMax(double& min, double& max) const;
    // Removes and frees the team's entry, when there is one.
    void TeamBeingDeleted(const TTeam* team);
    // Removes the entry at an index, or every entry.
    void DeleteEntry(int index);
    void ClearEntries();
    // Lets go of the room an empty list keeps for its next run (its entries' and its lookup's).
    void ReleaseRoom();
    // Sorts the entries (the lookup index is kept up to date).
    // Defined with the season data file.
    void ReadFromStream(TFBStream& s);
    void SaveToStream(TFBStream& s) const;

    // Bumps the change stamp when the list belongs to a poll of the season's data.
    void PollDataChanged() const;

protected:
    void ListChanged() override
    {
        FLookupStale = true;
        PollDataChanged();
    }

private:
    TDateTime FRankDate = 0;
    TPoll* FMyPoll;
    mutable std::vector<TRankedTeam*> FLookup;
    mutable std::vector<const TTeam*> FLookupTeams; // the teams of FLookup, for the search
    mutable bool FLookupStale = true;
    TRankedTeamBlock* FBlock = nullptr; // the reserved room, shared with its entries
    void DropBlock();
};

// One poll: its dated rankings.
class TPoll : public TObjectList<TRankedList>
{
public:
    // A poll of the season's data; a rank method's results are held in polls that are not.
    explicit TPoll(bool seasonData = true);
    bool IsSeasonData() const { return FSeasonData; }
    // A poll that is not season data and only refers to rankings owned elsewhere (a working
    // copy for a view) when ownsRankings is false.
    TPoll(bool seasonData, bool ownsRankings);

    TPollType PollType() const { return FPollType; }
    void SetPollType(TPollType value)
    {
        FPollType = value;
        ChangeStamp().Bump();
    }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    bool Ascending() const { return FAscending; }
    void SetAscending(bool value) { FAscending = value; }
    bool IsVoterPoll() const { return FIsVoterPoll; }
    void SetIsVoterPoll(bool value)
    {
        FIsVoterPoll = value;
        ChangeStamp().Bump();
    }

    // None when the index is outside the list.
    TRankedList* GetRankedList(int i) const { return ItemOrNone(i); }
    // Makes a ranked list owned by this poll, dated, and appends it.
    TRankedList* AddRankedList(TDateTime rankDate);
    bool PollIsEmpty() const { return Empty(); }
    TDateTime DateOfLastPoll() const;
    // The latest date, or today when no list has a date above -1.
    TDateTime LastPollDateAdded() const;
    // The ranking in force on a date (never later than the reference date), or none.
    TRankedList* GetPollForDate(TDateTime date) const;
    TRankedList* GetPollForDate(TDateTime date, TDateTime refDate) const;
    void SortListsByDate(bool reverse);
    int GetListOfPollies(TTeamList& list, int maxRank, int maxInList, bool lastPollOnly) const;
    TNamedItems<TRankedList> AssignListToTStrings() const;
    void TeamBeingDeleted(const TTeam* team);
    double MaxPoints() const;

    // Defined with the season data file.
    void ReadFromStream(TFBStream& s);
    void SaveToStream(TFBStream& s) const;

protected:
    void ListChanged() override
    {
        if (FSeasonData)
            ChangeStamp().Bump();
    }

private:
    bool FSeasonData = true;
    TPollType FPollType = ptAP;
    std::string FName;
    bool FAscending = false;
    bool FIsVoterPoll = false;
};

// The season's polls.
class TPollList : public TObjectList<TPoll>
{
public:
    TPollList() : TObjectList<TPoll>(true) {}

    // None when the index is outside the list.
    TPoll* GetPoll(int i) const { return ItemOrNone(i); }
    TPoll* GetPollByType(TPollType pollType) const;
    TDateTime DateOfLastPoll() const;
    void TeamBeingDeleted(const TTeam* team);
    // Appends an empty poll of each type of pollsUsing that no poll has yet, named by
    // PollTypesText, a voter poll when its type is in VoterPolls.
    void AddMissingPolls(const std::vector<TPollType>& pollsUsing);
    // A new empty poll of that type (named, voter flag from VoterPolls), appended.
    TPoll* AddNewPoll(TPollType pollType);

    // Defined with the season data file (keeps the polls the season uses, then
    // AddMissingPolls).
    void ReadFromStream(TFBSeason& season, TFBStream& s);
    void SaveToStream(TFBStream& s) const;
};

} // namespace zlv
