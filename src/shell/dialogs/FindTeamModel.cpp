/*
 * The Find Team model: one check per level of the season, the teams at the checked levels, the
 * teams matching the typed text and the selected match. Every change of checks or text rebuilds,
 * in order, the team list and then the matches. Each rebuild resets the selection to the first
 * match and fires a pick: the tracked team, when there is one, is set and OnFind is called with
 * the selected team. Also here are the dialog's placement table, the history filter for the loaded
 * season and the pop-up's height sum.
 */
#include "shell/dialogs/FindTeamModel.h"

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/TeamUtils.h"
#include "season/TrackTeam.h"

#include <algorithm>

namespace zlv {

const kpl::TIniSettings<kpl::TPlacement>& TeamFindPlacement()
{
    using S = kpl::TPlacement;
    // Top and Left are saved; Width and Height are read with defaults of 460 and 380 but never
    // written.
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("Top", &S::Top, 0)
                                  .Int("Left", &S::Left, 0)
                                  .Int("Width", &S::Width, 460)
                                  .NotSaved()
                                  .Int("Height", &S::Height, 380)
                                  .NotSaved();
    return table;
}

TTeamFindModel::TTeamFindModel(TFBSeason& season, TTrackTeam* trackTeam)
    : FSeason(season), FTrack(trackTeam)
{
    // Without LC there are no levels; every level starts checked.
    if (season.LC)
        for (int i = 0; i < season.LC->LevelsCount(); ++i)
            FLevels.push_back({season.LC->GetLevel(i), true});
}

void TTeamFindModel::LoadLevelChecks(const kpl::TIniFile& ini)
{
    for (TLevelCheck& c : FLevels)
        c.Checked = ini.ReadBool(TeamFindSection, std::to_string(c.Level->ID()), true);
}

void TTeamFindModel::OverrideLevels(const TLevelsList& levels)
{
    // An empty list keeps the current checks.
    if (levels.Empty())
        return;
    for (TLevelCheck& c : FLevels)
        c.Checked = levels.Contains(c.Level);
}

void TTeamFindModel::SaveSettings(kpl::TIniFile& ini, int top, int left) const
{
    kpl::TIniUpdate update(ini); // the section is one write of the file
    // The section is erased first, so it ends with only the position and one check per current
    // level.
    ini.EraseSection(TeamFindSection);
    TeamFindPlacement().Save({left, top}, ini, TeamFindSection);
    for (const TLevelCheck& c : FLevels)
        ini.WriteBool(TeamFindSection, std::to_string(c.Level->ID()), c.Checked);
}

void TTeamFindModel::SetLevelChecked(int index, bool value)
{
    // An index outside the levels is ignored and nothing is rebuilt.
    if (index < 0 || index >= static_cast<int>(FLevels.size()))
        return;
    FLevels[static_cast<std::size_t>(index)].Checked = value;
    BuildTeamList();
    BuildMatchList();
}

void TTeamFindModel::SetAllLevels(bool value)
{
    for (TLevelCheck& c : FLevels)
        c.Checked = value;
    BuildTeamList();
    BuildMatchList();
}

void TTeamFindModel::SetSearchText(const std::string& text)
{
    FSearchText = text;
    BuildMatchList();
}

void TTeamFindModel::BuildTeamList()
{
    TLevelsList checked(false);
    for (const TLevelCheck& c : FLevels)
        if (c.Checked)
            checked.AddItem(c.Level);
    FTeamList.Clear();
    // With no level checked the team list stays empty and the season is not asked.
    if (!checked.Empty())
        FSeason.GetTeamsAtTheseLevels(&checked, FTeamList);
}

void TTeamFindModel::BuildMatchList()
{
    // The text is upper-cased once for every team's match test.
    const std::string search = kpl::UpperCase(FSearchText);
    FTeamMatchList.Clear();
    for (TTeam* team : FTeamList)
        if (TTeamHelper::IsSearchStrMatch(team, search))
            FTeamMatchList.AddItem(team);
    FTeamMatchList.SortByMatchStr();
    // The selection goes to the first match, or -1 when there is none, and the pick fires even
    // then.
    FSelected = FTeamMatchList.Empty() ? -1 : 0;
    FirePick();
}

void TTeamFindModel::Select(int index)
{
    if (index < 0 || index >= FTeamMatchList.Count())
        return;
    FSelected = index;
    FirePick();
}

void TTeamFindModel::SelectPrevious()
{
    const int n = FTeamMatchList.Count();
    if (n == 0)
        return;
    // Wraps round: from the first match, or from none, to the last.
    Select(FSelected <= 0 ? n - 1 : FSelected - 1);
}

void TTeamFindModel::SelectNext()
{
    const int n = FTeamMatchList.Count();
    if (n == 0)
        return;
    // Wraps round: from the last match, or from none, to the first.
    Select(FSelected < 0 || FSelected >= n - 1 ? 0 : FSelected + 1);
}

void TTeamFindModel::FirePick()
{
    TTeam* team = SelectedTeam();
    if (FTrack)
        FTrack->SetTeam(team);
    // OnFind is called even when no team is selected.
    OnFind(team);
}

std::vector<TTeam*> TrackedTeamHistoryTeams(const TTrackTeam& track, const TFBSeason* season)
{
    std::vector<TTeam*> out;
    if (!season)
        return out;
    for (TTeam* team : track.HistoyList())
        if (season->TeamList.Contains(team))
            out.push_back(team);
    return out;
}

int HistoryPopupHeight(int rows, int rowHeight, int titleHeight, int frames, int maxHeight)
{
    // At least one row is counted. Example: 0 rows of 21, a title of 16 and frames of 10 give 47;
    // the cap applies only when maxHeight is positive.
    const int wanted = std::max(rows, 1) * rowHeight + titleHeight + frames;
    return maxHeight > 0 ? std::min(wanted, maxHeight) : wanted;
}

} // namespace zlv
