#pragma once
// What each rank method measures: one subclass per kind of measure.

#include "ranking/RankMethodsBase.h"
#include "season/WinLose.h"

namespace zlv {

class TTeamRecords;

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
