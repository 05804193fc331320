/*
 * Turns team history data into grid-ready rows and chooses the past seasons that can be offered.
 * HistoryYears takes a year from each season file name. ChecksForYears and ChecksForClick decide
 * which of those years are ticked, and HistoryTypeKey gives each history type a key per data file
 * type. HistoryRows flattens a TTeamHistory into one summary row per selected group followed by
 * one row per game. RecordCell gives every win/loss cell the same look.
 */
#include "pages/teams/HistoryViewModel.h"

#include "kpl/core/kplDate.h"
#include "season/AppFolders.h"
#include "season/Game.h"
#include "season/Team.h"
#include "season/WinLose.h"
#include "shell/views/GridData.h"

#include <algorithm>
#include <cctype>

namespace zlv {

namespace {

THistoryCell RecordCell(const TWinLossRecord& r, bool percentage)
{
    // A winning record is bold and a losing one red; a record with no games, or one at exactly
    // .500, keeps the default look.
    THistoryCell c{percentage ? r.PercentageAsText() : r.WinsAndLossesAsText(true), 0, false};
    if (r.NumberOfGames() > 0) {
        if (r.Percentage() > 0.5)
            c.Bold = true;
        else if (r.Percentage() < 0.5)
            c.Color = rgbRed;
    }
    return c;
}

} // namespace

std::vector<int> HistoryYears(const std::vector<std::string>& fileNames, int loadedYear,
                              bool useCurrentYear)
{
    std::vector<int> years;
    for (const std::string& name : fileNames) {
        int year = -1;
        // Takes the first run of four digits in the name: "NFL_2019.fbd" gives 2019, and a name
        // with no such run keeps -1 and is skipped.
        for (std::size_t i = 0; i + 4 <= name.size(); ++i) {
            if (std::all_of(name.begin() + static_cast<long>(i),
                            name.begin() + static_cast<long>(i) + 4,
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
                year = std::stoi(name.substr(i, 4));
                break;
            }
        }
        // Drops years after the loaded season, and the loaded season itself unless useCurrentYear
        // is set.
        if (year < 0 || year > loadedYear || (year == loadedYear && !useCurrentYear))
            continue;
        if (std::find(years.begin(), years.end(), year) == years.end())
            years.push_back(year);
    }
    // Sorted newest first.
    std::sort(years.rbegin(), years.rend());
    return years;
}

std::vector<std::string> HistorySeasonFiles(TDatafileType type)
{
    std::vector<std::string> names;
    // The pro pattern looks for NFL_ names; the other pattern looks for four-character names.
    GetFileList(GetFooballDataDir() + (type == dtPro ? "NFL_????.fbd" : "????.fbd"), names);
    return names;
}

std::vector<bool> ChecksForYears(const std::vector<int>& years, int n, int loadedYear)
{
    std::vector<bool> checks;
    for (int y : years)
        checks.push_back(n <= 0 || y >= loadedYear - n);
    return checks;
}

std::vector<bool> ChecksForClick(std::size_t count, int index)
{
    std::vector<bool> checks(count, false);
    for (std::size_t i = 0; i < count; ++i)
        checks[i] = static_cast<int>(i) <= index;
    return checks;
}

std::string YearsLabel(int count)
{
    // Gives "1 Year" but "3 Years".
    return std::to_string(count) + " Year" + (count == 1 ? "" : "s");
}

std::vector<THistoryType> OfferedHistoryTypes(TDatafileType type)
{
    std::vector<THistoryType> types;
    // Types are offered in enum order, limited to what the data file type allows.
    for (int t = 0; t < HistoryTypeCount; ++t)
        if (AvailableTypes[type].Contains(static_cast<THistoryType>(t)))
            types.push_back(static_cast<THistoryType>(t));
    return types;
}

std::string HistoryTypeKey(TDatafileType type, THistoryType historyType)
{
    // Pro keys get an NFL_ prefix so they stay apart from the keys of the other data type.
    return std::string(type == dtPro ? "NFL_" : "") + std::string(HistoryTypeText[historyType]);
}

std::vector<THistoryRow> HistoryRows(const TTeamHistory* history, THistoryTypeSet selected)
{
    std::vector<THistoryRow> rows;
    if (!history)
        return rows;
    const TTeam* focus = history->FocusTeam();
    for (int g = 0; g < history->NumberOfHistoryGroups(); ++g) {
        TGroupHistory* group = history->GetHistoryGroup(g);
        if (!group || !selected.Contains(group->HistoryType()))
            continue;
        THistoryRow row;
        row.Group = group;
        row.Title = group->Title();
        // The five queries refill one result object: each is shown before the next is asked.
        TWinLossRecord& (TGroupHistory::*const queries[5])() = {
            &TGroupHistory::WinLossRecord, &TGroupHistory::HotStreakWinLossRecord,
            &TGroupHistory::HomeWinLossRecord, &TGroupHistory::AwayWinLossRecord,
            &TGroupHistory::NeutralWinLossRecord};
        for (int i = 0; i < 5; ++i) {
            const TWinLossRecord& record = (group->*queries[i])();
            // Each group row holds both forms of every record: the count for collapsed and the
            // percentage for expanded.
            row.Collapsed[i] = RecordCell(record, false);
            row.Expanded[i] = RecordCell(record, true);
        }
        rows.push_back(std::move(row));
        for (int i = 0; i < group->Count(); ++i) {
            TGameHistory* game = group->GetGameHistory(i);
            if (!game)
                continue;
            // The game's own focus team wins over the history's, so scores are seen from that
            // side.
            const TTeam* team = game->FocusTeam() ? game->FocusTeam() : focus;
            THistoryRow r;
            r.IsGame = true;
            r.Group = group;
            r.Game = game;
            int y = 0, m = 0, d = 0;
            kpl::DecodeDate(game->GameDate(), y, m, d);
            // A one-digit day gets an extra space, so dates line up in the column.
            r.Date = kpl::FormatDateTime(d < 10 ? "mmm  d," : "mmm d,", game->GameDate());
            r.Year = std::to_string(y);
            const TTeam* opp = game->Opponent();
            r.Opponent = opp ? opp->Name() : "";
            r.OpponentColor = opp ? opp->GetColors(0) : 0;
            if (game->HasScores() && team) {
                const int mine = game->MyScore(team), theirs = game->TheirScore(team);
                // A game at a neutral site never counts as away, so a visitor win there reads
                // "Beat".
                const bool away = game->IsVisitor(team) && !game->IsNeutralSite();
                r.Word = mine > theirs    ? (away ? "Won at" : "Beat")
                         : mine == theirs ? "Tied"
                                          : (away ? "Lost at" : "Lost to");
                r.Score = std::to_string(mine) + "-" + std::to_string(theirs);
            }
            // The rank column stays empty unless the opponent was ranked.
            if (game->OppWasRanked())
                r.OppRank = std::to_string(game->OppHighestVoterPollRank());
            r.OppAtGame = RecordCell(game->OppWinLoseRecordAtGameTime(), false);
            r.OppSeason = RecordCell(game->OppWinLoseRecordSeason(), false);
            r.GameTitle = game->Title();
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

} // namespace zlv
