/*
 * Fills TSosViewModel from a TSosListGroup: Compute builds the group for the team and options,
 * generates its lists, and reads the twelve tally values before WeedLists prunes the lists for the
 * display choice. BuildRows then flattens each list into one row per entry followed by one row per
 * game, with the texts, colours and fonts the frame shows. Rows keep Entry pointers into the
 * group's objects, so they are valid only while FGroup lives, and Clear drops both together.
 */
#include "pages/teams/SosViewModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "ranking/SoSUtils.h"
#include "season/Game.h"
#include "season/Team.h"
#include "season/WinLose.h"
#include "shell/views/GridData.h"

namespace zlv {

namespace {

std::string RecordText(const TWeightedWinLossRecord& r, bool weighted)
{
    return weighted ? r.WeightedWinsAndLossesAsText(true) : r.WinsAndLossesAsText(true);
}

std::string PercentText(const TWeightedWinLossRecord& r, bool weighted)
{
    return weighted ? r.WeightedPercentageAsText() : r.PercentageAsText();
}

// Gray without games, red below .500, bold above.
TSosCell SosRecordCell(const TWeightedWinLossRecord& r, bool weighted)
{
    // E.g. 0 games is gray, 3-5 red, 5-3 bold, and exactly .500 keeps the default colour and
    // weight.
    TSosCell c{RecordText(r, weighted), 0, false};
    const int games = weighted ? r.WeightedNumberOfGames() : r.NumberOfGames();
    if (games <= 0) {
        c.Color = rgbGray;
        return c;
    }
    const double p = weighted ? r.WeightedPercentage() : r.Percentage();
    if (p < 0.5)
        c.Color = rgbRed;
    else if (p > 0.5)
        c.Bold = true;
    return c;
}

std::vector<TSosRun> GameRuns(const TGame& game, const TTeam* focus)
{
    std::vector<TSosRun> runs;
    const TTeam* other = game.MyOpponent(focus);
    const bool otherIsNull = !other || other->IsNull();
    const bool visitor = game.IsVisitor(focus);
    // A neutral-site win by the visitor reads "Beat", not "Won at".
    const bool away = visitor && !game.IsNeutralSite();
    if (game.HasScores()) {
        const int mine = game.MyScore(focus), theirs = game.TheirScore(focus);
        std::string word;
        // The word is from the focus team's side: its own score against the opponent's.
        if (mine > theirs)
            word = away ? "Won at" : "Beat";
        else if (mine == theirs)
            word = "Tied ";
        else
            word = away ? "Lost at" : "Lost to";
        runs.push_back({word});
        runs.push_back({other ? other->Name() : "", true, other ? other->GetColors(0) : 0});
        // The score run is the focus team's score first, e.g. "24-17".
        runs.push_back({std::to_string(mine) + "-" + std::to_string(theirs)});
    } else {
        // Unplayed games get "vs" at a neutral site, "at" away, nothing at home, and no prefix
        // when the opponent is null.
        if (!otherIsNull) {
            if (game.IsNeutralSite())
                runs.push_back({"vs"});
            else if (visitor)
                runs.push_back({"at"});
        }
        runs.push_back({other ? other->Name() : "", true, other ? other->GetColors(0) : 0});
    }
    return runs;
}

} // namespace

const std::vector<std::string>& TSosViewModel::TallyLabels()
{
    // Twelve labels whose order matches Compute's values and the tally grid's rows; "Games", "Not
    // processed", "W-L" and "Perc (%)" appear once per group.
    static const std::vector<std::string> labels = {
        "Weighted WL",   "Opponents", "Games",      "Not processed",
        "W-L",           "Perc (%)",  "Opps' Opps", "Games",
        "Not processed", "W-L",       "Perc (%)",   "Strength of Sch"};
    return labels;
}

std::string TSosViewModel::TallyLabelHint(int row)
{
    return row == static_cast<int>(TallyLabels().size()) - 1 ? "Strength of Schedule" : "";
}

void TSosViewModel::Clear()
{
    FGroup.reset();
    FTally.clear();
    FRows[0].clear();
    FRows[1].clear();
}

void TSosViewModel::Compute(TTeam* team, const TSosOptions& options, int display, double refDate)
{
    // Clearing first means a null team leaves an empty model with no team.
    Clear();
    FTeam = team;
    if (!team)
        return;
    FGroup = std::make_unique<TSosListGroup>(team, &options);
    FGroup->GenerateAll(false);
    const bool w = options.UseWeightedWL();
    TWeightedWinLossRecord& o = FGroup->ORecord();
    TWeightedWinLossRecord& oo = FGroup->OORecord();
    const auto& labels = TallyLabels();
    const std::string values[12] = {
        w ? "Yes" : "No",
        std::to_string(FGroup->OList.UseCount()),
        std::to_string(o.NumberOfGames()),
        std::to_string(FGroup->OGames.NumberNotProcessed()),
        RecordText(o, w),
        PercentText(o, w),
        std::to_string(FGroup->OOList.UseCount()),
        std::to_string(oo.NumberOfGames()),
        std::to_string(FGroup->OOGames.NumberNotProcessed()),
        RecordText(oo, w),
        PercentText(oo, w),
        kpl::FormatFloat("#00.00%", 100 * FGroup->SosPerc()),
    };
    // Rows 1, 6 and 11 are bold and rows 0, 5 and 10 get a line below, closing each group in the
    // grid.
    for (int i = 0; i < 12; ++i)
        FTally.push_back({labels[static_cast<std::size_t>(i)], values[i],
                          i == 1 || i == 6 || i == 11, i == 0 || i == 5 || i == 10});
    // Pruning comes after the tally, so the tally values are read from the lists before they are
    // weeded for display.
    FGroup->WeedLists(display);
    BuildRows(0, w, refDate);
    BuildRows(1, w, refDate);
}

void TSosViewModel::BuildRows(int tree, bool weighted, double refDate)
{
    TSosObjectList& list = tree == 0 ? FGroup->OList : FGroup->OOList;
    std::vector<TSosTreeRow>& rows = FRows[tree];
    auto useText = [](const TSosObject& e) -> std::string {
        // "" for a counted entry, "-" for one still in play but not counted, "X" otherwise.
        if (e.DoUse())
            return "";
        return e.InPlay() ? "-" : "X";
    };
    auto dateCell = [refDate](const TSosObject& e) {
        TSosCell c;
        if (e.Game) {
            c.Text = kpl::FormatDateTime("mmm d", e.Game->GameDate());
            // Games after the reference date are grayed as future.
            if (e.Game->GameDate() > refDate)
                c.Color = rgbGray;
        }
        return c;
    };
    for (int i = 0; i < list.Count(); ++i) {
        TSosObject* entry = list.GetSosObject(i);
        TSosTreeRow team;
        team.Entry = entry;
        if (entry->Focus)
            team.Name = {entry->Focus->NameAndNickName(), entry->Focus->GetColors(0), true};
        team.Date = dateCell(*entry);
        team.Use = useText(*entry);
        team.Note = entry->NoteLines();
        // The entry's group record is rebuilt here as the sum of its games' group records,
        // changing the group's objects.
        entry->GroupWL.Clear();
        // The team row is kept by index because later push_backs can reallocate the vector; it is
        // fetched again after the games.
        const int teamRow = static_cast<int>(rows.size());
        rows.push_back(team);
        const TSosObject* last = nullptr;
        for (int g = 0; g < entry->NumberOfGameObjects(); ++g) {
            TSosObject* game = entry->GetGameObject(g);
            entry->GroupWL.AddRecord(game->GroupWL);
            TSosTreeRow row;
            row.Entry = game;
            row.IsGame = true;
            row.Parent = teamRow;
            if (game->Game && game->Focus)
                row.Runs = GameRuns(*game->Game, game->Focus);
            row.Date = dateCell(*game);
            // A game's running record shows only when it is counted and has scores.
            if (game->DoUse() && game->Game && game->Game->HasScores())
                row.Running = SosRecordCell(game->WL, weighted);
            row.Use = useText(*game);
            row.Note = game->NoteLines();
            rows.push_back(std::move(row));
            last = game;
        }
        TSosTreeRow& t = rows[static_cast<std::size_t>(teamRow)];
        // An entry without games keeps an empty record cell, and its collapsed running record is
        // the last game's running record.
        if (entry->NumberOfGameObjects() > 0)
            t.Record = SosRecordCell(entry->GroupWL, weighted);
        if (last)
            t.RunningCollapsed = SosRecordCell(last->WL, weighted);
    }
}

} // namespace zlv
