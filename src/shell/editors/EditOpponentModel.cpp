/*
 * Holds the opponent picker's state and rules apart from any widget. That state is the season's
 * levels with their checked flags, the game and team being edited, the other side's team as the
 * focus, the search letters and the candidate list with its selected index. Begin prepares a
 * choice, each option or search change calls BuildOpponentList, and Confirm reports the result.
 * Season, levels, game and teams are borrowed pointers, all dropped together by SeasonGoingAway.
 */
#include "shell/editors/EditOpponentModel.h"

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/TeamUtils.h"

#include <algorithm>
#include <cctype>

namespace zlv {

TEditOpponentModel::TEditOpponentModel() = default;
TEditOpponentModel::~TEditOpponentModel() = default;

// Clears all state first, so levels from an earlier season never mix with the new ones; a null
// season, or one without LC, leaves no levels.
void TEditOpponentModel::OnBringInAFBSeason(TFBSeason* season)
{
    SeasonGoingAway();
    FSeason = season;
    if (!season || !season->LC)
        return;
    const TLevelsList& levels = season->LC->LevelsList();
    for (int i = 0; i < levels.Count(); ++i) {
        FLevels.push_back(levels.GetLevel(i));
        FLevelChecked.push_back(true);
    }
}

// Every pointer into the season is dropped together with the candidate list, so nothing from an
// unloaded season is shown or returned.
void TEditOpponentModel::SeasonGoingAway()
{
    FSeason = nullptr;
    FLevels.clear();
    FLevelChecked.clear();
    FGame = nullptr;
    FCurrent = nullptr;
    FFocusOpponent = nullptr;
    FOpponents.clear();
    FSelected = -1;
}

TLevel* TEditOpponentModel::Level(int i) const
{
    return i >= 0 && i < LevelCount() ? FLevels[static_cast<std::size_t>(i)] : nullptr;
}

bool TEditOpponentModel::LevelChecked(int i) const
{
    return i >= 0 && i < LevelCount() && FLevelChecked[static_cast<std::size_t>(i)];
}

void TEditOpponentModel::SetLevelChecked(int i, bool value)
{
    if (i >= 0 && i < LevelCount())
        FLevelChecked[static_cast<std::size_t>(i)] = value;
}

void TEditOpponentModel::SetAllLevels(bool value)
{
    std::fill(FLevelChecked.begin(), FLevelChecked.end(), value);
}

TTeam* TEditOpponentModel::Placeholder() const
{
    // The season's null opponent stands for "no opponent"; without a season there is none.
    return FSeason ? FSeason->GetNullOpponent() : nullptr;
}

bool TEditOpponentModel::FocusIsReal() const
{
    return FFocusOpponent && !FFocusOpponent->IsNull();
}

// Levels are reloaded only when the season changes, so level checks from earlier calls on the same
// season carry over. With current null the other side is not used, and the placeholder becomes the
// focus. The second-game option is open only for a real focus. A post-season game switches the
// availability filter off and sets PlayAgain to that same flag, overriding the saved options.
bool TEditOpponentModel::Begin(TFBSeason* season, TTeam* current, TGame* game)
{
    if (!season || !game)
        return false;
    if (season != FSeason)
        OnBringInAFBSeason(season);
    FGame = game;
    FCurrent = current;
    TTeam* other = game->MyOpponent(current);
    if (!current)
        other = nullptr;
    FFocusOpponent = other ? other : Placeholder();
    FSearchStr.clear();
    FOpponents.clear();
    FSelected = -1;
    FPlayAgainEnabled = FocusIsReal();
    if (PostSeasonGames.Contains(game->GameType())) {
        OnlyAvailableTeams = false;
        PlayAgain = FPlayAgainEnabled;
    }
    return true;
}

void TEditOpponentModel::AvailabilityChanged()
{
    // Same rule as in Begin, plus the filter: with the filter off the option is closed even when
    // the focus is a real team.
    FPlayAgainEnabled = OnlyAvailableTeams && FocusIsReal();
    BuildOpponentList();
}

std::string TEditOpponentModel::Caption() const
{
    std::string s = "Select Opponent";
    if (FocusIsReal())
        s += " for " + FFocusOpponent->DisplayName(dtName);
    return s;
}

std::string TEditOpponentModel::DateLabel() const
{
    return FGame ? kpl::FormatDateTime("mmm d", FGame->GameDate()) : std::string();
}

void TEditOpponentModel::SetSearchStr(const std::string& text)
{
    FSearchStr.clear();
    // The unsigned char cast keeps toupper defined for bytes above 127.
    for (char c : text)
        FSearchStr += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    BuildOpponentList();
}

void TEditOpponentModel::AppendSearchStr(const std::string& text)
{
    SetSearchStr(FSearchStr + text);
}

void TEditOpponentModel::ClearSearchStr()
{
    SetSearchStr("");
}

void TEditOpponentModel::SearchStrBackSpace()
{
    if (FSearchStr.empty())
        return;
    SetSearchStr(FSearchStr.substr(0, FSearchStr.size() - 1));
}

void TEditOpponentModel::BuildOpponentList()
{
    // The selected team is remembered before the list is cleared, so it can be reselected
    // afterwards.
    TTeam* remembered = FSelected >= 0 && FSelected < static_cast<int>(FOpponents.size())
                            ? FOpponents[static_cast<std::size_t>(FSelected)]
                            : nullptr;
    FOpponents.clear();
    FSelected = -1;
    if (!FSeason || !FGame)
        return;
    TTeam* placeholder = Placeholder();
    TLevelsList levels(false);
    for (int i = 0; i < LevelCount(); ++i)
        if (FLevelChecked[static_cast<std::size_t>(i)])
            levels.AddItem(FLevels[static_cast<std::size_t>(i)]);

    TTeamList list(false);
    if (OnlyAvailableTeams) {
        // Meetings with the placeholder are no meetings: a team with an open game elsewhere
        // is still a candidate.
        const TTeam* exclude = FocusIsReal() ? FFocusOpponent : nullptr;
        FSeason->GetAvailableOpponents(&levels, list, PlayAgain, exclude, FGame->GameDate());
    } else {
        FSeason->GetTeamsAtTheseLevels(&levels, list);
    }
    // The other side's team is never offered as its own opponent.
    if (FocusIsReal())
        list.Remove(FFocusOpponent);
    if (!FSearchStr.empty()) {
        std::vector<TTeam*> keep;
        for (TTeam* t : list)
            if (TTeamHelper::IsSearchStrMatch(t, FSearchStr))
                keep.push_back(t);
        list.Clear();
        for (TTeam* t : keep)
            list.AddItem(t);
    }
    // When nothing is left, the list holds only the placeholder, selected.
    if (list.Count() == 0) {
        if (placeholder) {
            FOpponents.push_back(placeholder);
            FSelected = 0;
        }
        return;
    }
    if (SortTeamList == 1)
        list.SortByLevel();
    else
        list.SortByNameDisplayType(dtName);
    std::vector<TTeam*> ordered = list.ItemsVector();
    const TGameType type = FGame->GameType();
    // Only regular and conference championship games, with a real focus that belongs to a
    // conference, lift that conference's teams. The stable partition keeps the chosen sort within
    // both groups: Army, Navy, Ohio, with Ohio a mate, becomes Ohio, Army, Navy.
    if (ConfTeamsToTop && (type == gtRegular || type == gtConfChamp) && FocusIsReal() &&
        !FFocusOpponent->IsIndependent()) {
        std::stable_partition(ordered.begin(), ordered.end(), [this](const TTeam* t) {
            return t->Conference() == FFocusOpponent->Conference();
        });
    }
    // The placeholder is removed wherever the season's query put it and appended, so on this path
    // it always ends the list.
    if (placeholder) {
        ordered.erase(std::remove(ordered.begin(), ordered.end(), placeholder), ordered.end());
        ordered.push_back(placeholder);
    }
    FOpponents = std::move(ordered);
    FSelected = 0;
    // The selection falls back to the first entry when the remembered team is no longer listed.
    if (remembered) {
        auto it = std::find(FOpponents.begin(), FOpponents.end(), remembered);
        if (it != FOpponents.end())
            FSelected = static_cast<int>(it - FOpponents.begin());
    }
}

void TEditOpponentModel::SetSelected(int index)
{
    // Out-of-range indexes, including the list widget's -1, mean no selection.
    FSelected = index >= 0 && index < static_cast<int>(FOpponents.size()) ? index : -1;
}

void TEditOpponentModel::SelectNoOpponent()
{
    // Appends the placeholder when the list lacks it; without a season there is none, and the
    // selection becomes -1.
    TTeam* placeholder = Placeholder();
    auto it = std::find(FOpponents.begin(), FOpponents.end(), placeholder);
    if (it == FOpponents.end() && placeholder) {
        FOpponents.push_back(placeholder);
        it = FOpponents.end() - 1;
    }
    FSelected = it == FOpponents.end() ? -1 : static_cast<int>(it - FOpponents.begin());
}

void TEditOpponentModel::SelectNext()
{
    if (FOpponents.empty())
        return;
    const int n = static_cast<int>(FOpponents.size());
    // Wraps around: with three entries, index 2 goes to 0, and no selection also goes to 0.
    FSelected = FSelected < 0 || FSelected >= n - 1 ? 0 : FSelected + 1;
}

TTeam* TEditOpponentModel::SelectedTeam() const
{
    if (FSelected >= 0 && FSelected < static_cast<int>(FOpponents.size()))
        return FOpponents[static_cast<std::size_t>(FSelected)];
    return Placeholder();
}

bool TEditOpponentModel::Confirm(TTeam*& newOpponent) const
{
    TTeam* chosen = SelectedTeam();
    if (!chosen)
        return false;
    // newOpponent is written even when the team is unchanged; only the return value tells the
    // caller whether the team changed.
    const bool changed = chosen != FCurrent;
    newOpponent = chosen;
    return changed;
}

bool TEditOpponentModel::CanClose(std::string& caption, std::string& text) const
{
    // Any valid index passes, including the placeholder's entry.
    if (FSelected >= 0 && FSelected < static_cast<int>(FOpponents.size()))
        return true;
    TTeam* placeholder = Placeholder();
    caption = "Who are you playing?";
    text = "You need to pick an Opponent.\r\n\r\nIf you wish to clear the opponent, select " +
           (placeholder ? placeholder->DisplayName(dtName) : std::string("<no opponent>")) +
           " located at the bottom of the team list.";
    return false;
}

bool TEditOpponentModel::IsConferenceMate(const TTeam* team) const
{
    return team && FocusIsReal() && !FFocusOpponent->IsIndependent() &&
           team->Conference() == FFocusOpponent->Conference();
}

std::uint32_t TEditOpponentModel::FontColor(const TTeam* team) const
{
    // Returns 0 for a null team; a team with no level, or at a priority-1 level, uses its primary
    // colour, and any other team uses its level's list colour.
    if (!team)
        return 0;
    const TLevel* level = team->GetLevel();
    if (!level || level->Priority() == 1)
        return static_cast<std::uint32_t>(TTeamHelper::Color(team, tcPrimary));
    return static_cast<std::uint32_t>(level->OppLstColor());
}

} // namespace zlv
