/*
 * Computes one team's measure for each kind of rank method. AssignRankValues fills the entry's
 * Data, its Criteria text and, for percentages, a tie value in SortValue[1]; the base class then
 * scales Data into points. A higher Data always means a better measure, so fewest-style measures
 * store the negated amount while the text shows the plain count. Every method but the win streak
 * takes its season through SeasonOf, and so throws when the method has no linked season. Win/loss
 * records come from the season's TR and poll ranks from its TU.
 */
#include "ranking/RankMethods.h"

#include "kpl/core/kplFormat.h"
#include "ranking/SoSUtils.h"
#include "ranking/TeamSos.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "season/WinLose.h"

#include <cmath>
#include <stdexcept>

namespace zlv {

namespace {

// An integer text of a value: truncated, and its absolute value for a negated quantity.
std::string IntText(double value)
{
    // Example: -3.0 gives "3" and 2.7 gives "2", so a measure stored negated for ranking still
    // shows its plain count.
    return kpl::IntToStr(static_cast<long long>(std::trunc(std::fabs(value))));
}

TFBSeason& SeasonOf(const TRankMethod& m)
{
    // A method linked to teams but not to a season gets here with none; when this runs inside
    // DoRanking, its handler catches the logic_error and clears every ranking.
    if (m.Season() == nullptr)
        throw std::logic_error("Error: no season present!");
    return *m.Season();
}

} // namespace

void TRankWinLossRecord::AssignRankValues(TRankedTeam* rankedTeam)
{
    TFBSeason& season = SeasonOf(*this);
    AssignMeasure(QueryRecord(*season.TR, rankedTeam->Team()), rankedTeam);
}

const TWinLossRecord& TRankWinLossRecord::QueryRecord(TTeamRecords& tr, const TTeam* team) const
{
    const TWinLossRecord* wl = nullptr;
    // Each opponent class maps to one query of the season's team records. Home, away and
    // hot-streak records take no margin limit, and the ranked-opponent classes consult
    // EffectivePollSet with the poll limit. otNone and unknown values throw.
    switch (OppType()) {
    case otAll:
        wl = &tr.WinLossRecord(team, MovLimit());
        break;
    case otHome:
        wl = &tr.HomeWinLossRecordAtDate(team, 0, -1);
        break;
    case otAway:
        wl = &tr.AwayWinLossRecordAtDate(team, 0, -1);
        break;
    case otRanked:
        wl = &tr.RecordAgainstRankedTeams(team, AtGameDate(), EffectivePollSet(), MovLimit(),
                                          PollLimit());
        break;
    case otUnranked:
        wl = &tr.RecordAgainstUnRankedTeams(team, AtGameDate(), EffectivePollSet(), MovLimit(),
                                            PollLimit());
        break;
    case otBetterRanked:
        wl = &tr.RecordAgainstBetterRankedTeams(team, AtGameDate(), EffectivePollSet(), MovLimit(),
                                                PollLimit());
        break;
    case otWorseRanked:
        wl = &tr.RecordAgainstWorseRankedTeams(team, AtGameDate(), EffectivePollSet(), MovLimit(),
                                               PollLimit());
        break;
    case otWinning:
        wl = &tr.RecordAgainstTeamsWithWinningRecord(team, AtGameDate(), MovLimit());
        break;
    case otLosing:
        wl = &tr.RecordAgainstTeamsWithLosingRecord(team, AtGameDate(), MovLimit());
        break;
    case otBetterRecord:
        wl = &tr.RecordAgainstTeamsWithBetterRecord(team, AtGameDate(), MovLimit());
        break;
    case otWorseRecord:
        wl = &tr.RecordAgainstTeamsWithWorseRecord(team, AtGameDate(), MovLimit());
        break;
    case otMajorTeam:
        wl = &tr.RecordAgainstMajorTeams(team, MovLimit());
        break;
    case otNonMajorTeam:
        wl = &tr.RecordAgainstNonMajorTeams(team, MovLimit());
        break;
    case otIATeam:
        wl = &tr.RecordAgainstFBSTeams(team, MovLimit());
        break;
    case otNonIATeam:
        wl = &tr.RecordAgainstNonFBSTeams(team, MovLimit());
        break;
    case otHot:
        wl = &tr.HotStreakRecordAtDate(team, -1);
        break;
    case otNone:
    default:
        throw std::logic_error("bad OppType in TRankWinLossRecord.AssignRankValues");
    }
    return *wl;
}

void TRankWinLossRecord::AssignMeasure(const TWinLossRecord& record, TRankedTeam* rankedTeam) const
{
    const TWinLossRecord* wl = &record;
    const double w = wl->Wins();
    const double l = wl->Losses();
    const double g = wl->NumberOfGames();
    // Measures not listed leave the values that DoDataForTeam reset: Data 0 and an empty text.
    switch (RMType()) {
    case rmMostWs:
        rankedTeam->Data = w;
        rankedTeam->Criteria = IntText(w);
        break;
    case rmFewestLs:
        rankedTeam->Data = -l;
        rankedTeam->Criteria = IntText(l);
        break;
    case rmPerc:
        rankedTeam->Data = wl->Percentage();
        rankedTeam->Criteria = wl->WinsAndLossesAsText(true);
        // Ties in percentage fall to wins when the percentage is above 0, else to negated losses:
        // 5-0 gives 5, 0-2 gives -2, 0-5 gives -5.
        rankedTeam->SetSortValue(1, rankedTeam->Data > 0 ? w : -l);
        break;
    case rmMoV:
        rankedTeam->Data = wl->AverageMarginOfVictory();
        rankedTeam->Criteria.SetNumber("#0.0", rankedTeam->Data);
        break;
    case rmMostGs:
        rankedTeam->Data = g;
        rankedTeam->Criteria = IntText(g);
        break;
    case rmFewestGs:
        rankedTeam->Data = -g;
        rankedTeam->Criteria = IntText(g);
        break;
    case rmMostPs:
        rankedTeam->Data = wl->AveragePointsFor();
        rankedTeam->Criteria.SetNumber("#0.0", rankedTeam->Data);
        break;
    case rmFewestOPs:
        // Data holds the negated average so that fewer points allowed rank higher; the text shows
        // the plain average.
        rankedTeam->Data = -wl->AveragePointsAgainst();
        rankedTeam->Criteria.SetNumber("#0.0", wl->AveragePointsAgainst());
        break;
    default:
        break;
    }
}

void TIAWeightedWinLossRecord::AssignRankValues(TRankedTeam* rankedTeam)
{
    TFBSeason& season = SeasonOf(*this);
    const TWeightedWinLossRecord& wl =
        season.TR->FBSWeightedWinLossRecord(rankedTeam->Team(), MovLimit());
    switch (RMType()) {
    case rmMostWs:
        rankedTeam->Data = wl.WeightedWins();
        rankedTeam->Criteria = IntText(rankedTeam->Data);
        break;
    case rmFewestLs:
        rankedTeam->Data = -wl.WeightedLosses();
        // IntText drops the sign of the negated weighted losses, so the text shows the count.
        rankedTeam->Criteria = IntText(rankedTeam->Data);
        break;
    case rmPerc:
        rankedTeam->Data = wl.WeightedPercentage();
        rankedTeam->Criteria = wl.WeightedWinsAndLossesAsText(true);
        rankedTeam->SetSortValue(1,
                                 rankedTeam->Data > 0 ? wl.WeightedWins() : -wl.WeightedLosses());
        break;
    case rmMostPs: {
        // Weighted wins per game, and 0 with no games: 6 weighted wins over 4 games give 1.5.
        const int g = wl.NumberOfGames();
        rankedTeam->Data = g == 0 ? 0.0 : static_cast<double>(wl.WeightedWins()) / g;
        rankedTeam->Criteria.SetNumber("#0.0", rankedTeam->Data);
        break;
    }
    default:
        break;
    }
}

void TRankZLVSosWinPerc::AssignRankValues(TRankedTeam* rankedTeam)
{
    TFBSeason& season = SeasonOf(*this);
    rankedTeam->Data = ZLVSoS(season, rankedTeam->Team());
    // Data keeps the fraction; only the text gets the value times 100.
    rankedTeam->Criteria.SetNumber("#00.00%", rankedTeam->Data * 100);
}

namespace {

void AssignOpponentsRecord(const TWeightedWinLossRecord& r, bool weighted, TRankedTeam* rt)
{
    // Picks the weighted or the plain record by the flag; either way the tie value is wins above a
    // 0 percentage and negated losses otherwise, as for rmPerc.
    if (weighted) {
        rt->Data = r.WeightedPercentage();
        rt->SetSortValue(1, rt->Data > 0 ? r.WeightedWins() : -r.WeightedLosses());
        rt->Criteria = r.WeightedWinsAndLossesAsText(true);
    } else {
        rt->Data = r.Percentage();
        rt->SetSortValue(1, rt->Data > 0 ? r.Wins() : -r.Losses());
        rt->Criteria = r.WinsAndLossesAsText(true);
    }
}

} // namespace

void TRankZLVOpponentsPrec::AssignRankValues(TRankedTeam* rankedTeam)
{
    TFBSeason& season = SeasonOf(*this);
    const TWeightedWinLossRecord& r = ZLVOpponentsRecord(season, rankedTeam->Team());
    // SosOptionsUsed gives the method's linked SoS options, or the global ones when none were
    // linked.
    AssignOpponentsRecord(r, SosOptionsUsed()->UseWeightedWL(), rankedTeam);
}

void TRankZLVOpponentsOpponentsPrec::AssignRankValues(TRankedTeam* rankedTeam)
{
    TFBSeason& season = SeasonOf(*this);
    const TWeightedWinLossRecord& r = ZLVOpponentsOpponentsRecord(season, rankedTeam->Team());
    AssignOpponentsRecord(r, SosOptionsUsed()->UseWeightedWL(), rankedTeam);
}

void TRankWinStreak::AssignRankValues(TRankedTeam* rankedTeam)
{
    // Needs no season: the streak is read from the team alone.
    rankedTeam->Data = TTeamHelper::GetWinningStreak(rankedTeam->Team());
    rankedTeam->Criteria = IntText(rankedTeam->Data);
}

void TRankVoterPolls::AssignRankValues(TRankedTeam* rankedTeam)
{
    TFBSeason& season = SeasonOf(*this);
    bool found = false;
    TRankedTeam* entry = nullptr;
    // Only the first of ptAP to ptCFP found in PollSet is consulted. With an empty set nothing is
    // found and the team counts as unranked. RankDate was set by GenerateRanking before the teams
    // are run.
    for (int p = ptAP; p <= ptCFP; ++p) {
        const auto pt = static_cast<TPollType>(p);
        if (PollSet().Contains(pt)) {
            found = season.TU->HasPollRankOnDate(rankedTeam->Team(), pt, RankedList()->RankDate(),
                                                 entry, PollLimit());
            break;
        }
    }
    if (found && entry != nullptr) {
        if (RMType() == rmBestRk) {
            rankedTeam->Data = -entry->Rank();
            rankedTeam->Criteria = kpl::IntToStr(entry->Rank());
        } else if (RMType() == rmMostRkPs) {
            rankedTeam->Data = entry->Points();
            rankedTeam->Criteria.SetNumber("0", rankedTeam->Data);
        }
    } else {
        if (RMType() == rmBestRk) {
            // An unranked team gets minus the number of teams: with 120 teams, #1 stores -1, #25
            // stores -25 and an unranked team -120. Without a team list it gets 0.
            rankedTeam->Data = Teams() ? -static_cast<double>(Teams()->size()) : 0.0;
            rankedTeam->Criteria = "-";
        } else if (RMType() == rmMostRkPs) {
            rankedTeam->Data = 0;
            rankedTeam->Criteria = "-";
        }
    }
}

} // namespace zlv
