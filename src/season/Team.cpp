/*
 * Implements a team's colours, conference and division, its date-sorted list of games, and its
 * major-team and ranking-weight values. Level, major-team status and weight are all derived from
 * the team's conference and that conference's level. Setters mark the team Changed or Edited. The
 * team list's name and weight sorts fill each team's TempStr before sorting, because the
 * comparisons read it.
 */
#include "season/Team.h"

#include <algorithm>
#include <stdexcept>

#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/SortBase.h"

namespace zlv {

// Installed by the history code; while it is null, new teams get no history.
TTeamHistoryPtr (*TeamHistoryMaker)(TTeam& team) = nullptr;

TTeam::TTeam()
{
    if (TeamHistoryMaker)
        FHistory = TeamHistoryMaker(*this);
}

TTeam::~TTeam() = default;

TColor TTeam::GetColors(int i) const
{
    if (i < 0 || i > 1)
        throw std::out_of_range("Range check error: colour index " + std::to_string(i));
    // On a low-colour screen the defaults are shown, but the stored colours are kept for
    // StoredColors.
    if (ColorLevel == clLow)
        return DEFAULTCOLORS[static_cast<std::size_t>(i)];
    return FColors[static_cast<std::size_t>(i)];
}

TColor TTeam::StoredColors(int i) const
{
    if (i < 0 || i > 1)
        throw std::out_of_range("Range check error: colour index " + std::to_string(i));
    return FColors[static_cast<std::size_t>(i)];
}

void TTeam::SetColors(int i, TColor value)
{
    // Edited is called only on a real change; an out-of-range index is ignored silently.
    if (i < 0 || i > 1 || FColors[static_cast<std::size_t>(i)] == value)
        return;
    FColors[static_cast<std::size_t>(i)] = value;
    Edited();
}

void TTeam::SetConferance(TConference* conference)
{
    FConference = conference;
    Changed();
    // For example, with two divisions a team in division 2 gets -1; a null conference leaves the
    // division as it is.
    if (conference && FDivision >= conference->NumberOfDivisions())
        FDivision = -1;
}

void TTeam::AddToGameList(TGame* game, bool sortAfterAdd)
{
    if (!game)
        return;
    // Changed is called even when the game is already listed; the Contains check keeps the list
    // free of duplicates.
    Changed();
    if (!FGames.Contains(game))
        FGames.AddItem(game);
    // Callers adding many games can pass false and sort once at the end.
    if (sortAfterAdd)
        FGames.SortByDate();
}

void TTeam::RemoveFromGameList(TGame* game)
{
    FGames.Remove(game);
    Changed();
}

void TTeam::GameDateChanged(TGame* game)
{
    // A game that is not in the team's list (a scratch copy) changes nothing here.
    if (!FGames.Contains(game))
        return;
    // The game's stamp tells of the move; a team of another season's stamp is told here.
    if (&ChangeStamp() != &game->ChangeStamp())
        Changed();
    FGames.SortByDate();
}

TLevel* TTeam::GetLevel() const
{
    return FConference ? FConference->Level() : nullptr;
}

int LevelPriority(const TTeam* team)
{
    const TLevel* level = team ? team->GetLevel() : nullptr;
    return level ? level->Priority() : UndefinedLevelID;
}

int LevelIdOf(const TTeam* team)
{
    const TLevel* level = team ? team->GetLevel() : nullptr;
    return level ? level->ID() : -1;
}

bool TTeam::IsIndependent() const
{
    return FConference && FConference->IsIndependent();
}

bool TTeam::IsNull() const
{
    return IsNoneUniqueID(UniqueID());
}

bool TTeam::IsPossibleMajorTeam() const
{
    const TLevel* level = GetLevel();
    // Only an independent team at a priority-1 level can carry its own major flag.
    return FConference && level && level->Priority() == 1 && FConference->IsIndependent();
}

bool TTeam::GetIsMajorTeam() const
{
    // A conference that can be major decides for all its teams, whatever their own flag.
    if (FConference && FConference->IsPossibleMajorConference())
        return FConference->GetMajorConference();
    if (IsPossibleMajorTeam())
        return FMajorTeamFlag;
    return false;
}

void TTeam::SetIsMajorTeam(bool value)
{
    if (IsPossibleMajorTeam())
        FMajorTeamFlag = value;
    // Changed is called even when the value is ignored.
    Changed();
}

void TTeam::SetFBSRankingWeight(std::int32_t value)
{
    // The stored value is limited by the level rule now and again by GetDefinedFBSRankingWeight,
    // so a later level change still applies.
    FFBSRankingWeight = WeightAtLevel(GetLevel(), value);
    Changed();
}

std::int32_t TTeam::GetFBSRankingWeight() const
{
    if (FUseDefinedFBSRankingWeight)
        return GetDefinedFBSRankingWeight();
    // Without a conference and without its own weight, a team has weight 0.
    return FConference ? FConference->GetFBSRankingWeight() : 0;
}

std::int32_t TTeam::GetDefinedFBSRankingWeight() const
{
    return WeightAtLevel(GetLevel(), FFBSRankingWeight);
}

std::string TTeam::DisplayName(TNameDisplayType how) const
{
    switch (how) {
    case dtName:
        return Name();
    case dtNick:
        return FNickname.empty() ? Name() : FNickname;
    case dtInit:
        return Initials();
    case dtNameAndNick:
        // Trimming drops the separating blank when the nickname is empty.
        return kpl::Trim(Name() + " " + FNickname);
    case dtInitAndNick:
        return kpl::Trim(Initials() + " " + FNickname);
    case dtNameAndCity: {
        // For example "Name [City] {Conference long name}"; either bracket part is left out when
        // missing.
        std::string s = Name();
        if (!FCity.empty())
            s += " [" + FCity + "]";
        if (FConference)
            s += " {" + FConference->GetLongName() + "}";
        return s;
    }
    }
    // Reached only for values outside the enum.
    return Name();
}

bool TTeam::IsBowlTeam() const
{
    for (const TGame* game : FGames)
        if (game->GameType() == gtBowl)
            return true;
    return false;
}

bool TTeam::AllGamesPlayed() const
{
    // A team with no games counts as not finished.
    if (FGames.Empty())
        return false;
    for (const TGame* game : FGames)
        if (game->GameState() != gsCanceled && !game->HasScores())
            return false;
    return true;
}

bool TTeamList::GetTeamWithUniqueId(const std::string& id, TTeam*& found, bool sortFirst)
{
    found = GetItemWithUniqueID(id, sortFirst);
    return found != nullptr;
}

TNamedItems<TTeam> TTeamList::AssignListToTStrings(TNameDisplayType how) const
{
    TNamedItems<TTeam> out;
    out.reserve(FItems.size());
    for (TTeam* team : FItems)
        out.emplace_back(team->DisplayName(how), team);
    return out;
}

void TTeamList::SortByNameDisplayType(TNameDisplayType how)
{
    for (TTeam* team : FItems)
        team->SetTempStr((how == dtName || how == dtNameAndNick) ? team->GetSortStr()
                                                                 : team->DisplayName(how));
    Sort(CompareTeamDisplayName);
}

void TTeamList::SortByLevel()
{
    Sort(CompareTeamLevel);
}

void TTeamList::SortByIARankingWeight()
{
    for (TTeam* team : FItems)
        team->SetTempStr(team->GetSortStr());
    Sort(CompareTeamFBSRankingWeight);
}

} // namespace zlv
