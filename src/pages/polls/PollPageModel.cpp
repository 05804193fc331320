#include "pages/polls/PollPageModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "season/WinLose.h"

#include <algorithm>
#include <cmath>

namespace zlv {

namespace {

double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::string AverageText(double value)
{
    std::string s = kpl::FloatToCommaStr(value, 2);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s;
}

} // namespace

kpl::TColor PollBandColor(int rank)
{
    const int band = rank > 0 ? (rank - 1) / 5 : 0;
    return PollRowColors[band % 2 == 0 ? 1 : 0];
}

kpl::TColor PollMonthColor(double date)
{
    int y = 0, m = 0, d = 0;
    kpl::DecodeDate(date, y, m, d);
    return PollRowColors[m % 2 == 1 ? 1 : 0];
}

int PollPointsDecimals(TPollType type, int year)
{
    if (type == ptBCS)
        return year < 2004 ? 2 : 4;
    if (type == ptZLV)
        return 2;
    return 0;
}

std::unique_ptr<TPoll> MakeWorkingPoll(const TFBSeason& season, const TPoll& poll)
{
    auto working = std::make_unique<TPoll>(false, false);
    working->SetName(poll.Name());
    working->SetPollType(poll.PollType());
    working->SetAscending(poll.Ascending());
    for (TRankedList* ranking : poll)
        if (ranking->RankDate() <= season.RefDate())
            working->AddItem(ranking);
    working->SortListsByDate(false);
    return working;
}

int DefaultRankingIndex(const TPoll& working, double trackedDate, const TMiscUtil& mu)
{
    const int n = working.Count();
    if (n == 0)
        return -1;
    if (trackedDate != -1) {
        for (int i = n - 1; i >= 0; --i) {
            const TRankedList* ranking = working.GetRankedList(i);
            if (ranking->Count() == 0)
                continue;
            if (mu.DateIsInGameWeek(ranking->RankDate(), trackedDate) ||
                ranking->RankDate() < trackedDate)
                return i;
        }
    }
    return n - 1;
}

std::vector<TPollRankRow> BuildPollRankRows(TFBSeason& season, const TPoll& poll,
                                            const TRankedList* ranking)
{
    std::vector<TPollRankRow> rows;
    if (!ranking)
        return rows;
    const int decimals = PollPointsDecimals(poll.PollType(), season.FBYear);
    const double dayBefore = ranking->RankDate() - 1;
    for (TRankedTeam* entry : *ranking) {
        TPollRankRow row;
        row.Entry = entry;
        row.Team = entry->Team();
        row.Rank = std::to_string(entry->Rank());
        row.Name = entry->GetTeamName();
        row.NameColor = row.Team ? row.Team->GetColors(0) : 0;
        row.Points = entry->PointsAsText(decimals, false) + "  ";
        if (const TWinLossRecord* wl = entry->GetWinLossRecord())
            row.WL = wl->WinsAndLossesAsText(true);
        row.Band = PollBandColor(entry->Rank());

        TRankedTeam* before = nullptr;
        if (!row.Team ||
            !season.TU->HasPollRankOnDate(row.Team, poll.PollType(), dayBefore, before) ||
            !before) {
            row.RankChange = {"-   ", PollUnrankedColor};
            row.PointsChange = {"-   ", PollUnrankedColor};
        } else {
            if (before->Rank() != entry->Rank()) {
                const int change = before->Rank() - entry->Rank();
                row.RankChange = {std::to_string(change) + "  ", change < 0 ? 0x0000FFu : 0u};
            }
            double now = entry->Points(), then = before->Points();
            if (decimals > 0) {
                now = RoundTo(now, decimals);
                then = RoundTo(then, decimals);
            }
            if (now != then) {
                const double diff = now - then;
                const bool loss = poll.Ascending() ? diff > 0 : diff < 0;
                row.PointsChange = {kpl::FloatToCommaStr(diff, decimals) + "  ",
                                    loss ? 0x0000FFu : 0u};
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TPollGroupColumn> PollGroupColumns(const std::vector<TPollType>& pollsUsing,
                                               TPollTypeSet checked)
{
    std::vector<TPollGroupColumn> columns;
    for (TPollType type : pollsUsing)
        if (checked.Contains(type))
            columns.push_back({type, std::string(PollTypesText[type]) + " "});
    return columns;
}

std::vector<TTeam*> PollGroupTeams(TFBSeason& season, TPollTypeSet pollSet, double date)
{
    std::vector<TTeam*> teams;
    if (pollSet.Empty())
        return teams;
    season.TU->GetRankedTeams(pollSet, teams, date);
    return teams;
}

std::vector<TPollGroupRow> BuildPollGroupRows(TFBSeason& season, const std::vector<TTeam*>& teams,
                                              double date,
                                              const std::vector<TPollGroupColumn>& columns,
                                              bool graphRanks)
{
    std::vector<TPollGroupRow> rows;
    for (TTeam* team : teams) {
        TPollGroupRow row;
        row.Team = team;
        row.AverageRank = team->GetSortValue(0);
        row.Rank = AverageText(row.AverageRank);
        row.Name = team->Name();
        row.NameColor = team->GetColors(0);
        row.WL = season.TR->RecordAtDate(team, date).WinsAndLossesAsText(true);
        row.Band = PollBandColor(static_cast<int>(std::ceil(row.AverageRank - 1e-9)));
        for (const TPollGroupColumn& column : columns) {
            TRankedTeam* entry = nullptr;
            std::string text;
            if (season.TU->HasPollRankOnDate(team, column.Type, date, entry) && entry) {
                text = graphRanks
                           ? kpl::IntToCommaStr(entry->Rank())
                           : kpl::FloatToCommaStr(entry->Points(),
                                                  PollPointsDecimals(column.Type, season.FBYear));
                text += " ";
            }
            row.Polls.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zlv
