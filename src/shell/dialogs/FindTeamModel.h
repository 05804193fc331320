#pragma once
// Find Team and the tracked-team history without their windows: the level checks and their
// settings, the teams of the checked levels, the matches of the typed text in match order, the
// pick that becomes the tracked team, and the rows and height of the history pop-up.

#include "kpl/core/kplHeldSlot.h"
#include "kpl/core/kplIniSettings.h"
#include "season/Team.h"

#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TLevel;
class TLevelsList;
class TTrackTeam;

inline constexpr const char* TeamFindSection = "TeamFindDialog";

// The dialog's place in its section: "Top" and "Left" are written, the size is only read.
const kpl::TIniSettings<kpl::TPlacement>& TeamFindPlacement();

struct TLevelCheck
{
    TLevel* Level = nullptr;
    bool Checked = true;
};

class TTeamFindModel
{
public:
    // One level check per level of the season's level configuration, all checked.
    TTeamFindModel(TFBSeason& season, TTrackTeam* trackTeam);

    const std::vector<TLevelCheck>& Levels() const { return FLevels; }
    // The checks from the settings section (one key per level ID, default checked).
    void LoadLevelChecks(const kpl::TIniFile& ini);
    // With levels: exactly those are checked.
    void OverrideLevels(const TLevelsList& levels);
    // Erases the section, then writes "Top", "Left" and the level keys.
    void SaveSettings(kpl::TIniFile& ini, int top, int left) const;

    // A level check changed, or "All" / "Clear": the team list and the matches are rebuilt.
    void SetLevelChecked(int index, bool value);
    void SetAllLevels(bool value);

    const std::string& SearchText() const { return FSearchText; }
    void SetSearchText(const std::string& text);

    // The teams of the checked levels, and those matching the search text in match order.
    const TTeamList& Teams() const { return FTeamList; }
    const TTeamList& Matches() const { return FTeamMatchList; }
    TTeam* SelectedTeam() const { return FTeamMatchList.GetTeam(FSelected); }
    int Selected() const { return FSelected; }

    // Selects a match and fires the pick.
    void Select(int index);
    // Up and Down in the search box: the previous / next match, wrapping; then the pick.
    void SelectPrevious();
    void SelectNext();
    // The selected team to the tracked team, then to OnFind.
    void FirePick();

    void BuildTeamList();
    // The matches of the search text, the first selected, then the pick.
    void BuildMatchList();

    // Called with every pick (none when nothing matches).
    kpl::THeldSlot<void(TTeam*)> OnFind;

private:
    TFBSeason& FSeason;
    TTrackTeam* FTrack;
    std::vector<TLevelCheck> FLevels;
    std::string FSearchText;
    TTeamList FTeamList{false};
    TTeamList FTeamMatchList{false};
    int FSelected = -1;
};

// The history's teams that belong to the season, most recent first.
std::vector<TTeam*> TrackedTeamHistoryTeams(const TTrackTeam& track, const TFBSeason* season);

// The history pop-up's height: the title strip, every row and the frames, at most maxHeight.
int HistoryPopupHeight(int rows, int rowHeight, int titleHeight, int frames, int maxHeight);

} // namespace zlv
