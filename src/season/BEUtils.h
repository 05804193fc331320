#pragma once
// Bowl eligibility of a college team as of the reference date: the record now, the record at
// the season's end projected in the team's least favourable direction, and the verdict.

#include <array>
#include <string_view>

#include "season/WinLose.h"
#include "season/ZLVItem.h"

namespace zlv {

class TFBSeason;
class TTeam;

// In this order (the verdict's sort order).
enum TBowlEligibleType
{
    beYes,
    beMaybe,
    beNo
};
inline constexpr std::array<std::string_view, 3> BowlEligibleTypeText = {"beYes", "beMaybe",
                                                                         "beNo"};

// BEMatrix[Now eligible][Later eligible].
inline constexpr TBowlEligibleType BEMatrix[2][2] = {{beNo, beMaybe}, {beMaybe, beYes}};
// The state of the second pass by the Now eligibility: not eligible projects the remaining
// games as wins (1), eligible as losses (-1).
inline constexpr int secondGO[2] = {1, -1};

// One of the two records of a team's bowl eligibility.
class TBETimedInfo
{
public:
    TBowlEligibleWinLossRecord BE;

    // A winning record by the bowl rule and the wins test passed.
    bool IsBE() const;
    // Six top-division wins, or (with six no longer within reach) six wins counting at most
    // one lower-division win.
    bool PassesWinsTest() const;
    // The sixth win is the lower-division one.
    bool UsingIAA() const;
};

// A team's bowl eligibility now and projected to the season's end. Kept in a team's Obj for
// CompareBowEligibility.
class TBEInfo : public TZLVItemObj
{
public:
    TBETimedInfo Now;
    TBETimedInfo Later;

    TBowlEligibleType GetEligibility() const { return BEMatrix[Now.IsBE()][Later.IsBE()]; }
    // Now and Later have the same wins, losses and ties.
    bool Done() const;
    // Both records empty.
    void Clear();
};

// Fills `info` (cleared first) for the team as of the season's reference date. A team without
// games or marked not eligible for a bowl game keeps the empty records (verdict beNo). The
// season must be the current one (game results read the current reference date); its
// reference date is moved a year ahead for the projection and put back exactly afterwards,
// also when an error is raised. Throws std::logic_error for a season that is not current.
void GetBowlEligibility(TFBSeason* fbs, const TTeam* team, TBEInfo& info);
TBowlEligibleType GetBowlEligibility(TFBSeason* fbs, const TTeam* team);

// The bowl-eligibility view's order of teams whose Obj holds their filled TBEInfo: verdict,
// then the Now and the Later parts (eligible, wins test, top-division wins, lower-division
// sixth win, percentage, wins, fewer losses), then at random. An item without a TBEInfo
// sorts after those with one.
int CompareBowEligibility(const TZLVItem* a, const TZLVItem* b);

} // namespace zlv
