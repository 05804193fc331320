#include "season/TeamRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/SeasonIndex.h"
#include "season/Sort.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

namespace zlv {

namespace {

int LevelPriority(const TTeam* team)
{
    const TLevel* level = team ? team->GetLevel() : nullptr;
    return level ? level->Priority() : UndefinedLevelID;
}

bool UpTo(const TGame* g, double date)
{
    return std::floor(g->GameDate()) <= std::floor(date);
}

bool HasConference(const TTeam* team)
{
    return team && team->Conference() && !team->Conference()->IsIndependent();
}

bool HasDivisions(const TTeam* team)
{
    return HasConference(team) && team->Conference()->HasDivisions();
}

// The poll types of a set in TPollType order.
std::vector<TPollType> PollOrder(TPollTypeSet set)
{
    return set.Values();
}

} // namespace

TTeamRecords::TTeamRecords(TFBSeason* fbs) : FFBS(fbs) {}

TTeamRecords::~TTeamRecords() = default;

TWinLossRecord& TTeamRecords::WinLossRecord(const TTeam* team, int movCap)
{
    // Without a cap, the current season's records are kept while its index is unchanged (the
    // games count as of the current season's reference date).
    if (movCap <= 0 && team && FFBS && FFBS == FBS) {
        const TSeasonIndex& index = FFBS->Index();
        const int n = index.IndexOf(team);
        if (n >= 0) {
            if (FRecordsVersion != index.Version() ||
                FRecords.size() != static_cast<size_t>(index.TeamCount())) {
                FRecordsVersion = index.Version();
                FRecords.assign(static_cast<size_t>(index.TeamCount()), TWinLossRecord());
                FHaveRecord.assign(static_cast<size_t>(index.TeamCount()), false);
            }
            const size_t i = static_cast<size_t>(n);
            if (!FHaveRecord[i]) {
                TWinLossRecord& r = FRecords[i];
                r.Clear();
                for (const TGame* g : team->Games())
                    r.ProcessGame(g, team, 0);
                FHaveRecord[i] = true;
            }
            Fwl.Clear();
            Fwl.AssignRecord(FRecords[i]);
            return Fwl;
        }
    }
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            Fwl.ProcessGame(g, team, movCap);
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordAtDate(const TTeam* team, double date)
{
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            if (UpTo(g, date))
                Fwl.ProcessGame(g, team, 0);
    return Fwl;
}

TWinLossRecord& TTeamRecords::HomeWinLossRecordAtDate(const TTeam* team, int movCap, double date)
{
    if (date == -1)
        date = RefDate();
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            if (g->IsHomeGame(team) && UpTo(g, date))
                Fwl.ProcessGame(g, team, movCap);
    return Fwl;
}

TWinLossRecord& TTeamRecords::AwayWinLossRecordAtDate(const TTeam* team, int movCap, double date)
{
    if (date == -1)
        date = RefDate();
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            if (g->IsAwayGame(team) && UpTo(g, date))
                Fwl.ProcessGame(g, team, movCap);
    return Fwl;
}

TWinLossRecord& TTeamRecords::ConferenceWinLossRecord(const TTeam* team)
{
    Fwl.Clear();
    if (HasConference(team))
        for (const TGame* g : team->Games())
            if (g->IsConferenceGame())
                Fwl.ProcessGame(g, team, 0);
    return Fwl;
}

TWinLossRecord& TTeamRecords::ConferenceRecordAtDate(const TTeam* team, double date)
{
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            if (g->IsConferenceGame() && UpTo(g, date))
                Fwl.ProcessGame(g, team, 0);
    return Fwl;
}

TWinLossRecord& TTeamRecords::ConferenceDivisionWinLossRecord(const TTeam* team)
{
    Fwl.Clear();
    if (HasDivisions(team))
        for (const TGame* g : team->Games())
            if (g->IsConfDivisionGame())
                Fwl.ProcessGame(g, team, 0);
    return Fwl;
}

TWinLossRecord& TTeamRecords::ConferenceDivisionWinLossRecordAtDate(const TTeam* team, double date)
{
    Fwl.Clear();
    if (HasDivisions(team))
        for (const TGame* g : team->Games())
            if (g->IsConfDivisionGame() && UpTo(g, date))
                Fwl.ProcessGame(g, team, 0);
    return Fwl;
}

TWinLossRecord& TTeamRecords::ConferenceOtherDivisionWinLossRecord(const TTeam* team)
{
    Fwl.Clear();
    if (HasDivisions(team))
        for (const TGame* g : team->Games())
            if (g->IsConfOtherDivisionGame())
                Fwl.ProcessGame(g, team, 0);
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordAgainstMajorTeams(const TTeam* team, int movCap)
{
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games()) {
            const TTeam* opp = g->MyOpponent(team);
            if (opp && opp->GetIsMajorTeam())
                Fwl.ProcessGame(g, team, movCap);
        }
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordAgainstNonMajorTeams(const TTeam* team, int movCap)
{
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games()) {
            const TTeam* opp = g->MyOpponent(team);
            if (opp && !opp->GetIsMajorTeam())
                Fwl.ProcessGame(g, team, movCap);
        }
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordAgainstFBSTeams(const TTeam* team, int movCap)
{
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            if (LevelPriority(g->MyOpponent(team)) == 1)
                Fwl.ProcessGame(g, team, movCap);
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordAgainstNonFBSTeams(const TTeam* team, int movCap)
{
    Fwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            if (LevelPriority(g->MyOpponent(team)) != 1)
                Fwl.ProcessGame(g, team, movCap);
    return Fwl;
}

TWinLossRecord& TTeamRecords::RankedFilter(const TTeam* team, bool atGameDate, TPollTypeSet pollSet,
                                           int movCap, int rankCap, RankFilter how)
{
    Fwl.Clear();
    if (!team || !FFBS || !FFBS->TU)
        return Fwl;
    if (pollSet.Empty())
        pollSet = VoterPolls;
    if (rankCap < 1)
        rankCap = INT_MAX;
    const TTeamUtils& tu = *FFBS->TU;
    const std::vector<TPollType> polls = PollOrder(pollSet);
    for (const TGame* g : team->Games()) {
        const TTeam* opp = g->MyOpponent(team);
        const double date = atGameDate ? g->GameDate() : FFBS->RefDate();
        bool counts = false;
        bool anyRanked = false;
        for (TPollType pt : polls) {
            TRankedTeam* oppRank = nullptr;
            TRankedTeam* myRank = nullptr;
            const bool oppRanked = opp && tu.HasPollRankOnDate(opp, pt, date, oppRank, rankCap);
            anyRanked = anyRanked || oppRanked;
            if (how == RankFilter::Ranked) {
                if (oppRanked) {
                    counts = true;
                    break;
                }
            } else if (how == RankFilter::Better) {
                if (oppRanked) {
                    const bool meRanked = tu.HasPollRankOnDate(team, pt, date, myRank, rankCap);
                    counts = !meRanked || oppRank->Rank() < myRank->Rank();
                    break;
                }
            } else if (how == RankFilter::Worse) {
                const bool meRanked = tu.HasPollRankOnDate(team, pt, date, myRank, rankCap);
                if (meRanked) {
                    counts = !oppRanked || myRank->Rank() < oppRank->Rank();
                    break;
                }
            }
        }
        if (how == RankFilter::UnRanked)
            counts = !anyRanked;
        if (counts)
            Fwl.ProcessGame(g, team, movCap);
    }
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordAgainstRankedTeams(const TTeam* team, bool atGameDate,
                                                       TPollTypeSet pollSet, int movCap,
                                                       int rankCap)
{
    return RankedFilter(team, atGameDate, pollSet, movCap, rankCap, RankFilter::Ranked);
}

TWinLossRecord& TTeamRecords::RecordAgainstUnRankedTeams(const TTeam* team, bool atGameDate,
                                                         TPollTypeSet pollSet, int movCap,
                                                         int rankCap)
{
    return RankedFilter(team, atGameDate, pollSet, movCap, rankCap, RankFilter::UnRanked);
}

TWinLossRecord& TTeamRecords::RecordAgainstBetterRankedTeams(const TTeam* team, bool atGameDate,
                                                             TPollTypeSet pollSet, int movCap,
                                                             int rankCap)
{
    return RankedFilter(team, atGameDate, pollSet, movCap, rankCap, RankFilter::Better);
}

TWinLossRecord& TTeamRecords::RecordAgainstWorseRankedTeams(const TTeam* team, bool atGameDate,
                                                            TPollTypeSet pollSet, int movCap,
                                                            int rankCap)
{
    return RankedFilter(team, atGameDate, pollSet, movCap, rankCap, RankFilter::Worse);
}

TWinLossRecord& TTeamRecords::RecordFilterQuery(const TTeam* team, bool atGameDate, int movCap,
                                                RecordFilter how)
{
    TWinLossRecord result;
    if (team) {
        const double refDate = FFBS ? FFBS->RefDate() : RefDate();
        for (const TGame* g : team->Games()) {
            const TTeam* opp = g->MyOpponent(team);
            if (!opp)
                continue;
            const double date = atGameDate ? std::floor(g->GameDate()) - 1 : refDate;
            bool counts = false;
            if (how == RecordFilter::Winning || how == RecordFilter::Losing) {
                const TWinLossRecord& r = RecordAtDate(opp, date);
                counts = how == RecordFilter::Winning ? r.IsWinningRecord() : r.IsLosingRecord();
            } else {
                TWinLossRecord mine;
                mine.AssignRecord(RecordAtDate(team, date));
                TWinLossRecord theirs;
                theirs.AssignRecord(RecordAtDate(opp, date));
                if (mine.NumberOfGames() > 0 && theirs.NumberOfGames() > 0) {
                    const int c = CompareFloat(theirs.Percentage(), mine.Percentage());
                    counts = how == RecordFilter::Better ? c > 0 : c < 0;
                }
            }
            if (counts)
                result.ProcessGame(g, team, movCap);
        }
    }
    Fwl.AssignRecord(result);
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordAgainstTeamsWithWinningRecord(const TTeam* team,
                                                                  bool atGameDate, int movCap)
{
    return RecordFilterQuery(team, atGameDate, movCap, RecordFilter::Winning);
}

TWinLossRecord& TTeamRecords::RecordAgainstTeamsWithLosingRecord(const TTeam* team, bool atGameDate,
                                                                 int movCap)
{
    return RecordFilterQuery(team, atGameDate, movCap, RecordFilter::Losing);
}

TWinLossRecord& TTeamRecords::RecordAgainstTeamsWithBetterRecord(const TTeam* team, bool atGameDate,
                                                                 int movCap)
{
    return RecordFilterQuery(team, atGameDate, movCap, RecordFilter::Better);
}

TWinLossRecord& TTeamRecords::RecordAgainstTeamsWithWorseRecord(const TTeam* team, bool atGameDate,
                                                                int movCap)
{
    return RecordFilterQuery(team, atGameDate, movCap, RecordFilter::Worse);
}

TWinLossRecord& TTeamRecords::HotStreakRecordAtDate(const TTeam* team, double date)
{
    TWinLossRecord best;
    if (team) {
        if (date == -1)
            date = FFBS ? FFBS->RefDate() : RefDate();
        std::vector<TGame*> games;
        TTeamHelper::GetReversedGameList(team, games);
        TWinLossRecord running;
        for (const TGame* g : games) {
            if (!UpTo(g, date))
                continue;
            running.ProcessGame(g, team, 0);
            const int c = CompareFloat(best.Percentage(), running.Percentage());
            const bool keepBest =
                c > 0 && (CompareFloat(best.Percentage(), 1.0) != 0 || best.NumberOfGames() > 4);
            if (!keepBest)
                best.AssignRecord(running);
        }
    }
    Fwl.AssignRecord(best);
    return Fwl;
}

TWeightedWinLossRecord& TTeamRecords::FBSWeightedWinLossRecord(const TTeam* team, int movCap)
{
    Fwwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            Fwwl.ProcessGame(g, team, movCap);
    return Fwwl;
}

TWeightedWinLossRecord& TTeamRecords::FBSWeightedRecordAtDate(const TTeam* team, double date)
{
    Fwwl.Clear();
    if (team)
        for (const TGame* g : team->Games())
            if (UpTo(g, date))
                Fwwl.ProcessGame(g, team, 0);
    return Fwwl;
}

TWinLossRecord& TTeamRecords::RecordOfConferenceOpponents(const TTeam* team)
{
    TWinLossRecord sum;
    std::vector<TTeam*> opps;
    if (team)
        TTeamHelper::GetConferenceOpponentList(team, opps);
    for (const TTeam* o : opps)
        sum.AddRecord(WinLossRecord(o, 0));
    Fwl.AssignRecord(sum);
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordOfNonConferenceOpponents(const TTeam* team)
{
    TWinLossRecord sum;
    std::vector<TTeam*> opps;
    if (team)
        TTeamHelper::GetNonConferenceOpponentList(team, opps);
    for (const TTeam* o : opps)
        sum.AddRecord(WinLossRecord(o, 0));
    Fwl.AssignRecord(sum);
    return Fwl;
}

TWinLossRecord& TTeamRecords::RecordOfFutureOpponents(const TTeam* team, bool confOnly)
{
    TWinLossRecord sum;
    if (team && !(confOnly && team->IsIndependent())) {
        const double refDate = FFBS ? FFBS->RefDate() : RefDate();
        std::vector<const TTeam*> opps;
        for (const TGame* g : team->Games()) {
            if (std::floor(g->GameDate()) <= std::floor(refDate))
                continue;
            const TTeam* opp = g->MyOpponent(team);
            if (!opp || std::find(opps.begin(), opps.end(), opp) != opps.end())
                continue;
            if (confOnly && opp->Conference() != team->Conference())
                continue;
            opps.push_back(opp);
        }
        for (const TTeam* o : opps)
            sum.AddRecord(WinLossRecord(o, 0));
    }
    Fwl.AssignRecord(sum);
    return Fwl;
}

int TTeamRecords::NumberOfTeamsWithSameConferenceRecord(const TTeam* team, bool sameDivision)
{
    if (!team || !team->Conference())
        return 0;
    const TConference* conf = team->Conference();
    TWinLossRecord mine;
    mine.AssignRecord(ConferenceWinLossRecord(team));
    const TTeamList* teams = &conf->AllMyTeams();
    if (sameDivision && conf->HasDivisions()) {
        const TTeamList* div = nullptr;
        if (team->Division() >= 0 && team->Division() < conf->NumberOfDivisions())
            div = conf->GetDivisionTeams(team->Division());
        if (!div)
            return 1;
        teams = div;
    }
    int n = 0;
    bool sawSelf = false;
    for (const TTeam* t : *teams) {
        if (t == team) {
            sawSelf = true;
            ++n;
            continue;
        }
        TWinLossRecord theirs;
        theirs.AssignRecord(ConferenceWinLossRecord(t));
        if (CompareWinLossRecord(&mine, &theirs) == 0)
            ++n;
    }
    if (!sawSelf)
        ++n;
    return n;
}

TWinLossRecord& TTeamListWL::WinLossRecord()
{
    TWinLossRecord sum;
    TTeamRecords* tr = FBS ? FBS->TR.get() : nullptr;
    if (tr)
        for (const TTeam* t : FItems)
            sum.AddRecord(tr->WinLossRecord(t, 0));
    Fwl.AssignRecord(sum);
    return Fwl;
}

TWinLossRecord* TRankedTeam::GetWinLossRecord() const
{
    if (!FTeam || !FBS || !FBS->TR)
        return nullptr;
    return &FBS->TR->RecordAtDate(FTeam, RankDate());
}

} // namespace zlv
