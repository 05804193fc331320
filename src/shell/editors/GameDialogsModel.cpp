/*
 * Computes the data behind the three game dialogs without any widget. It yields calendar marks
 * from teams' game lists, the TV entry list with "None" first, and the rows of open special games,
 * plus the step that puts a team into one of those games. In the TV model, the entry indexes are
 * the list rows the dialog shows, so IndexOfGame, the dialog's chosen row and Apply all count from
 * "None" at 0.
 */
#include "shell/editors/GameDialogsModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

#include <algorithm>

namespace zlv {

namespace {

constexpr std::uint32_t MarkRed = 0x0000FF;

} // namespace

void AddTeamGameDayMarks(const TTeam* team, std::vector<TGameDayMark>& marks)
{
    // A team that is not real adds no marks. A team playing twice on one day gets two marks for
    // that date.
    if (!IsReal(team))
        return;
    for (const TGame* g : team->Games())
        marks.push_back({g->GameDate(), MarkRed, 1, 2});
}

std::vector<TGameDayMark> GameDateMarks(const TGame* game, const TTeam* focusTeam)
{
    std::vector<TGameDayMark> marks;
    // A focus team takes precedence and the game's own teams are ignored. With neither a focus
    // team nor a game, the list is empty.
    if (focusTeam) {
        AddTeamGameDayMarks(focusTeam, marks);
    } else if (game) {
        AddTeamGameDayMarks(game->Visitor(), marks);
        // A team on both sides is marked once, not twice.
        if (game->HomeTeam() != game->Visitor())
            AddTeamGameDayMarks(game->HomeTeam(), marks);
    }
    return marks;
}

// ---- TV pick list ----

void TTVPickModel::Load(const TTVList& list)
{
    FEntries.clear();
    // "None" comes first and carries a null TV, so index 0 means no network.
    FEntries.push_back({"None", nullptr});
    auto named = list.AssignListToStrings();
    // stable_sort keeps names that CompareText ranks equal in their list order.
    std::stable_sort(named.begin(), named.end(), [](const auto& x, const auto& y) {
        return kpl::CompareText(x.first, y.first) < 0;
    });
    for (const auto& item : named)
        FEntries.push_back({item.first, item.second});
}

int TTVPickModel::IndexOfGame(const TGame* game) const
{
    if (!game || !game->TV())
        return 0;
    // The search starts at 1 because "None" holds no network. A network that is not found falls
    // back to 0.
    for (int i = 1; i < Count(); ++i)
        if (FEntries[static_cast<std::size_t>(i)].TV == game->TV())
            return i;
    return 0;
}

int TTVPickModel::VisibleRows() const
{
    // For example, 4 networks give Count 5 and 5 rows; 15 networks are cut to 10.
    return std::min(Count(), MaxVisibleRows);
}

bool TTVPickModel::Apply(TGame* game, int index) const
{
    if (!game || index < 0 || index >= Count())
        return false;
    game->SetTV(FEntries[static_cast<std::size_t>(index)].TV);
    return true;
}

// ---- Special games ----

void TAddSpecialGameModel::Load(const TFBSeason& season, const TTeam* team, TGameType gameType)
{
    FRows.clear();
    TGameList games(false);
    season.GameList.GetGamesWithGameType(games, gameType, 3);
    games.SortByDate();
    for (TGame* g : games) {
        // The team's own games are skipped. A null team skips nothing.
        if (team && g->ContainsTeam(team))
            continue;
        TSpecialGameRow row;
        row.Game = g;
        row.Date = kpl::FormatDateTime("mmm d", g->GameDate());
        // A title of only spaces and tabs, or an empty one, shows as "<No Title>".
        row.Title =
            g->Title().find_first_not_of(" \t") == std::string::npos ? "<No Title>" : g->Title();
        if (g->HasVisitor()) {
            row.Visitor = g->Visitor()->DisplayName(dtName);
            row.VisitorColor =
                static_cast<std::uint32_t>(TTeamHelper::Color(g->Visitor(), tcPrimary));
        }
        if (g->HasHomeTeam()) {
            row.Home = g->HomeTeam()->DisplayName(dtName);
            row.HomeColor =
                static_cast<std::uint32_t>(TTeamHelper::Color(g->HomeTeam(), tcPrimary));
        }
        FRows.push_back(std::move(row));
    }
}

std::string TAddSpecialGameModel::Caption(const TTeam* team, TGameType gameType)
{
    return "Add " + (team ? team->DisplayName(dtName) : std::string()) + " to " +
           std::string(GameTypesText[gameType]) + " game";
}

bool TAddSpecialGameModel::JoinGame(TGame* game, TTeam* team)
{
    if (!game || !team)
        return false;
    TTeam* placeholder = nullptr;
    // The home side is tried first, so when both sides are open the team goes home.
    if (!game->HasHomeTeam()) {
        placeholder = game->HomeTeam();
        game->SetHomeTeam(team);
    } else if (!game->HasVisitor()) {
        placeholder = game->Visitor();
        game->SetVisitor(team);
    }
    // When neither side was open the team is not in the game, so false is returned and no list
    // changes.
    if (!game->ContainsTeam(team))
        return false;
    team->AddToGameList(game, true);
    // The placeholder keeps the game while it still plays on the other side, and is never removed
    // when it is the joining team itself.
    if (placeholder && placeholder != team && !game->ContainsTeam(placeholder))
        placeholder->RemoveFromGameList(game);
    return true;
}

} // namespace zlv
