#pragma once

#include <cstdint>
#include <string>

#include "season/ZLVItem.h"

namespace zlv {

// Common base of teams and conferences: names, initials, ranking weight, major flag.
class TTeamConfBase : public TZLVItem
{
public:
    TTeamConfBase();

    const std::string& Name() const { return FName; }
    // Stores the name trimmed and forgets the initials.
    void SetName(const std::string& value);
    // ShortName, or Name when it is empty after trimming.
    std::string GetShortName() const;
    const std::string& ShortName() const { return FShortName; }
    void SetShortName(const std::string& value)
    {
        if (value != FShortName) {
            FShortName = value;
            Edited();
        }
    }
    const std::string& SortStr() const { return FSortStr; }
    // Stores the sort text trimmed.
    void SetSortStr(const std::string& value);
    bool HasSortStr() const;
    // SortStr, or Name when it is empty after trimming.
    virtual std::string GetSortStr() const;
    // First letters of the name's words (Texas A&M: TAM), made once until the name changes.
    const std::string& Initials() const;

    virtual void SetFBSRankingWeight(std::int32_t /*value*/) {}
    virtual std::int32_t GetFBSRankingWeight() const { return 0; }
    // The stored weight as read or set, without any rule applied.
    std::int32_t StoredFBSRankingWeight() const { return FFBSRankingWeight; }

    bool MajorTeamFlag() const { return FMajorTeamFlag; }

    // Defined with the season data file (reading forgets the initials: ForgetInitials).
    void SaveToStream(TFBStream& s) const override;
    void ReadFromStream(TFBStream& s) override;

    // For the season reader: stores the fields as read, without rules.
    void SetStoredFBSRankingWeight(std::int32_t value)
    {
        FFBSRankingWeight = value;
        Changed();
    }
    void SetMajorTeamFlag(bool value)
    {
        FMajorTeamFlag = value;
        Changed();
    }
    void ForgetInitials() { FInitialsMade = false; }

protected:
    std::int32_t FFBSRankingWeight = 0;
    bool FMajorTeamFlag = false;

private:
    std::string FShortName;
    mutable std::string FInitials;
    mutable bool FInitialsMade = false;
    std::string FName = "<undefined>";
    std::string FSortStr;
};

// Initials of a name: "(", ")", "&", ",", "-", ".", "[" and "]" become blanks, then the
// first character of each word, upper-cased.
std::string MakeInitials(const std::string& name);

// Base of the team and conference lists.
template <class T> class TTeamConfList : public TUniqueIDList<T>
{
public:
    explicit TTeamConfList(bool ownsObjects = true) : TUniqueIDList<T>(ownsObjects) {}

    // Each item's Name with the item attached.
    virtual TNamedItems<T> AssignListToStrings() const
    {
        TNamedItems<T> out;
        out.reserve(this->FItems.size());
        for (T* item : this->FItems)
            out.emplace_back(item->Name(), item);
        return out;
    }
    void SortByName() { this->Sort(CompareTeamConfName); }
    void SortByMatchStr() { this->Sort(CompareTeamSortValueAscForMatchStr); }
};

} // namespace zlv
