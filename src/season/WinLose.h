#pragma once
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace zlv {

class TGame;
class TTeam;

// Raised when a counter or a points sum leaves the 32-bit signed range.
class EIntOverflow : public std::overflow_error
{
public:
    EIntOverflow() : std::overflow_error("Integer overflow") {}
};

// Raised when a record of one class is copied into or added to a record of another.
class EInvalidCast : public std::logic_error
{
public:
    EInvalidCast() : std::logic_error("Invalid class typecast") {}
};

// A win/loss record filled game by game from the point of view of one team.
// It only accumulates numbers; it keeps no reference to games or teams.
class TWinLossRecord
{
public:
    TWinLossRecord() = default;
    virtual ~TWinLossRecord() = default;
    TWinLossRecord(const TWinLossRecord&) = default;
    TWinLossRecord& operator=(const TWinLossRecord&) = default;

    int Losses() const { return FLosses; }
    int Wins() const { return FWins; }
    int Ties() const { return FTies; }
    int PointsFor() const { return FPointsFor; }
    int PointsAgainst() const { return FPointsAgainst; }
    int MarginOfVictory() const { return FMarginOfVictory; }
    void SetLosses(int v) { FLosses = v; }
    void SetWins(int v) { FWins = v; }
    void SetTies(int v) { FTies = v; }
    void SetPointsFor(int v) { FPointsFor = v; }
    void SetPointsAgainst(int v) { FPointsAgainst = v; }
    void SetMarginOfVictory(int v) { FMarginOfVictory = v; }

    virtual void Clear();
    // Counts one game of `team` (nothing when the game has no scores). A `capMoV` above 0
    // caps points for, points against and the margin of each game from above.
    virtual void ProcessGame(const TGame* game, const TTeam* team, int capMoV);
    virtual bool IsWinningRecord() const;
    virtual bool IsLosingRecord() const;
    // Copy / add the fields of `source`. A subclass accepts only a source of its own class
    // and raises EInvalidCast before it changes anything.
    virtual void AssignRecord(const TWinLossRecord& source);
    virtual void AddRecord(const TWinLossRecord& source);

    int NumberOfGames() const;
    int NumberOverOrUnder500() const;
    double Percentage() const;
    std::string PercentageAsText() const;
    std::string WinsAndLossesAsText(bool pad = false) const;
    std::string PointsForAndAgainstAsText() const;
    double AverageMarginOfVictory() const;
    double AveragePointsFor() const;
    double AveragePointsAgainst() const;
    std::string AverageMarginOfVictoryAsText() const;

    // Counts a game for the program's own ranking: 0 counted; 1 `team` won but is not of a
    // top-division level; 2 `team` won over an opponent below the top division (college data
    // only; nothing is counted for 1 and 2). The first form reads the current season's type.
    int ProcessZLVGame(const TGame* game, const TTeam* team);
    int ProcessZLVGame(const TGame* game, const TTeam* team, bool collegeData);
    // Counts one scored game from the team's side: its score and the opponent's.
    [[gnu::always_inline]] void CountScores(long long my, long long their, int capMoV)
    {
        // Without a branch on the outcome, which no processor foresees over a whole season.
        const int lost = my < their;
        const int won = my > their;
        CheckedAdd(FLosses, lost);
        CheckedAdd(FWins, won);
        CheckedAdd(FTies, 1 - lost - won);
        AddPoints(FPointsFor, FPointsAgainst, FMarginOfVictory, my, their, capMoV);
    }

protected:
    static void CheckedAdd(int& target, long long value)
    {
        const long long sum = static_cast<long long>(target) + value;
        if (sum > INT_MAX || sum < INT_MIN)
            ThrowOverflow();
        target = static_cast<int>(sum);
    }
    [[noreturn]] static void ThrowOverflow();
    // Adds the points for, against and their difference, each cut to capMoV when it is set.
    static void AddPoints(int& pointsFor, int& pointsAgainst, int& margin, long long mine,
                          long long theirs, int capMoV)
    {
        if (capMoV > 0) {
            CheckedAdd(pointsFor, std::min<long long>(mine, capMoV));
            CheckedAdd(pointsAgainst, std::min<long long>(theirs, capMoV));
            CheckedAdd(margin, std::min<long long>(mine - theirs, capMoV));
        } else {
            CheckedAdd(pointsFor, mine);
            CheckedAdd(pointsAgainst, theirs);
            CheckedAdd(margin, mine - theirs);
        }
    }
    // The counting of ProcessGame, for a game known to have scores.
    void CountScoredGame(const TGame* game, const TTeam* team, int capMoV);

private:
    int FLosses = 0;
    int FWins = 0;
    int FTies = 0;
    int FPointsFor = 0;
    int FPointsAgainst = 0;
    int FMarginOfVictory = 0;
};

// The record used by the bowl-eligibility computation.
class TBowlEligibleWinLossRecord : public TWinLossRecord
{
public:
    int Wins1A() const { return FWins1A; }
    int WinsNot1A() const { return FWinsNot1A; }
    int Sch1A() const { return FSch1A; }
    double OrgRefDate() const { return FOrgRefDate; }
    void SetWins1A(int v) { FWins1A = v; }
    void SetWinsNot1A(int v) { FWinsNot1A = v; }
    void SetSch1A(int v) { FSch1A = v; }
    void SetOrgRefDate(double v) { FOrgRefDate = v; }

    void Clear() override;
    bool IsWinningRecord() const override;
    void AssignRecord(const TWinLossRecord& source) override;
    void AddRecord(const TWinLossRecord& source) override;

    // Counts one game for bowl eligibility: `state` 0 real results only, below 0 unplayed
    // games from OrgRefDate on projected as losses, above 0 as wins. Only games of the
    // bowl-eligibility types in state OK between two real teams are projected and counted.
    // Raises std::runtime_error when the game cannot be copied.
    void ProcessBEGame(const TGame* game, const TTeam* team, int state);

private:
    int FWins1A = 0;
    int FWinsNot1A = 0;
    int FSch1A = 0;
    double FOrgRefDate = 0;
};

// A record whose wins and losses count the opponent's ranking weight.
class TWeightedWinLossRecord : public TWinLossRecord
{
public:
    int WeightedPointsAgainst() const { return FWeightedPointsAgainst; }
    int WeightedMarginOfVictory() const { return FWeightedMarginOfVictory; }
    int WeightedWins() const { return FWeightedWins; }
    int WeightedPointsFor() const { return FWeightedPointsFor; }
    int WeightedLosses() const { return FWeightedLosses; }
    int WeightedTies() const { return FWeightedTies; }
    void SetWeightedPointsAgainst(int v) { FWeightedPointsAgainst = v; }
    void SetWeightedMarginOfVictory(int v) { FWeightedMarginOfVictory = v; }
    void SetWeightedWins(int v) { FWeightedWins = v; }
    void SetWeightedPointsFor(int v) { FWeightedPointsFor = v; }
    void SetWeightedLosses(int v) { FWeightedLosses = v; }
    void SetWeightedTies(int v) { FWeightedTies = v; }

    void Clear() override;
    void ProcessGame(const TGame* game, const TTeam* team, int capMoV) override;
    bool IsWinningRecord() const override;
    bool IsLosingRecord() const override;
    void AssignRecord(const TWinLossRecord& source) override;
    void AddRecord(const TWinLossRecord& source) override;

    int WeightedNumberOfGames() const;
    // The first form reads the preference UseWeightedWLFudgeFactor.
    double WeightedPercentage() const;
    double WeightedPercentage(bool fudgeFactor) const;
    std::string WeightedPercentageAsText() const;
    std::string WeightedWinsAndLossesAsText(bool pad = false) const;

private:
    int FWeightedPointsAgainst = 0;
    int FWeightedMarginOfVictory = 0;
    int FWeightedWins = 0;
    int FWeightedPointsFor = 0;
    int FWeightedLosses = 0;
    int FWeightedTies = 0;
};

} // namespace zlv
