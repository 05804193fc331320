#pragma once
// What each rank method measures: one subclass per kind of measure.

#include "ranking/RankMethodsBase.h"
#include "season/WinLose.h"

#include <cstdint>
#include <unordered_map>

namespace zlv {

class TTeamRecords;

// While one is open (on the stack of a ranking run), the win/loss measures share each team's
// filtered record between the methods that ask the same query; they differ only in what they
// read from it. Nothing may change the season while it is open.
class TRankRunRecords
{
public:
    TRankRunRecords();
    ~TRankRunRecords();
    TRankRunRecords(const TRankRunRecords&) = delete;
    TRankRunRecords& operator=(const TRankRunRecords&) = delete;

    // The innermost open one, or none.
    static TRankRunRecords* Active();

    struct Key
    {
        const TTeam* Team;
        const TFBSeason* Season;
        double RefDate;
        int OppType;
        int MovLimit;
        int PollLimit;
        std::uint32_t Polls;
        bool AtGameDate;
        bool operator==(const Key&) const = default;
    };
    const TWinLossRecord* Find(const Key& key) const;
    const TWinLossRecord* Store(const Key& key, const TWinLossRecord& record);

private:
    struct KeyHash
    {
        size_t operator()(const Key& k) const;
    };
    TRankRunRecords* FOuter;
    std::unordered_map<Key, TWinLossRecord, KeyHash> FRecords;
};

// A win/loss record of the team against a class of opponents (OppType), measured by RMType.
class TRankWinLossRecord : public TRankMethod
{
protected:
    void AssignRankValues(TRankedTeam* rankedTeam) override;

private:
    const TWinLossRecord& QueryRecord(TTeamRecords& tr, const TTeam* team) const;
    void AssignMeasure(const TWinLossRecord& record, TRankedTeam* rankedTeam) const;
};

// The team's weighted record, each opponent counting by its ranking weight.
class TIAWeightedWinLossRecord : public TRankMethod
{
protected:
    void AssignRankValues(TRankedTeam* rankedTeam) override;
};

// The program's strength of schedule.
class TRankZLVSosWinPerc : public TRankMethod
{
protected:
    void AssignRankValues(TRankedTeam* rankedTeam) override;
};

// The combined record of the team's opponents.
class TRankZLVOpponentsPrec : public TRankMethod
{
protected:
    void AssignRankValues(TRankedTeam* rankedTeam) override;
};

// The combined record of the team's opponents' opponents.
class TRankZLVOpponentsOpponentsPrec : public TRankMethod
{
protected:
    void AssignRankValues(TRankedTeam* rankedTeam) override;
};

// The current winning streak.
class TRankWinStreak : public TRankMethod
{
protected:
    void AssignRankValues(TRankedTeam* rankedTeam) override;
};

// The team's rank or ranking points in one voter poll.
class TRankVoterPolls : public TRankMethod
{
protected:
    void AssignRankValues(TRankedTeam* rankedTeam) override;
};

} // namespace zlv
