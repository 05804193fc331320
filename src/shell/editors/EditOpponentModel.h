#pragma once
// The rules of the opponent picker, free of any window: the candidate teams for one side of a
// game (levels, availability in the game's week, typed letters, sort, the other side's
// conference mates first, the placeholder last) and what confirming returns.

#include "season/Enums.h"
#include "season/Team.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TGame;
class TLevel;

class TEditOpponentModel
{
public:
    TEditOpponentModel();
    ~TEditOpponentModel();
    TEditOpponentModel(const TEditOpponentModel&) = delete;
    TEditOpponentModel& operator=(const TEditOpponentModel&) = delete;

    // Options that carry over between calls (and are saved by the window).
    bool OnlyAvailableTeams = true;
    bool PlayAgain = false;
    bool ConfTeamsToTop = true;
    int SortTeamList = 0; // 0 name, 1 level

    // Every level of the season's level configuration, all checked.
    void OnBringInAFBSeason(TFBSeason* season);
    // Lets go of the season (its levels and teams).
    void SeasonGoingAway();
    // The season the levels and teams belong to, or none.
    TFBSeason* Season() const { return FSeason; }
    int LevelCount() const { return static_cast<int>(FLevels.size()); }
    TLevel* Level(int i) const;
    bool LevelChecked(int i) const;
    void SetLevelChecked(int i, bool value);
    void SetAllLevels(bool value);

    // Starts a choice for the side now holding `current`: the other side's team becomes the
    // focus opponent (the placeholder when there is none); the search is cleared; a
    // post-season game switches the availability filter off and allows a second game.
    bool Begin(TFBSeason* season, TTeam* current, TGame* game);
    TGame* Game() const { return FGame; }
    TTeam* FocusOpponent() const { return FFocusOpponent; }
    TTeam* Current() const { return FCurrent; }
    bool FocusIsReal() const;
    // "Allow for second game" may be changed.
    bool PlayAgainEnabled() const { return FPlayAgainEnabled; }
    // After a click on either availability box: "Allow for second game" may be changed only
    // while the filter is on and the other side is a real team; the list is rebuilt.
    void AvailabilityChanged();

    std::string Caption() const;
    // The game's date "mmm d".
    std::string DateLabel() const;

    // Search letters, upper case; each change rebuilds the list.
    const std::string& SearchStr() const { return FSearchStr; }
    void SetSearchStr(const std::string& text);
    void AppendSearchStr(const std::string& text);
    void ClearSearchStr();
    void SearchStrBackSpace();

    // Rebuilds the candidates keeping the selected team when it is still listed (else the
    // first entry; only the placeholder, selected, when nothing matches).
    void BuildOpponentList();
    const std::vector<TTeam*>& Opponents() const { return FOpponents; }
    int Selected() const { return FSelected; }
    void SetSelected(int index);
    // Selects the placeholder's entry.
    void SelectNoOpponent();
    // Tab 26: the next entry, from the last back to the first.
    void SelectNext();

    // The team of the selected entry (the placeholder when none), and whether it differs
    // from the team on entry.
    TTeam* SelectedTeam() const;
    bool Confirm(TTeam*& newOpponent) const;
    // False without a selection; caption and text of the message then.
    bool CanClose(std::string& caption, std::string& text) const;

    // How an entry is drawn: the band colour of the other side's conference mates, and the
    // font colour (the team's primary colour at a priority-1 level, else the level's colour).
    bool IsConferenceMate(const TTeam* team) const;
    std::uint32_t FontColor(const TTeam* team) const;

private:
    TTeam* Placeholder() const;

    TFBSeason* FSeason = nullptr;
    std::vector<TLevel*> FLevels;
    std::vector<bool> FLevelChecked;
    TGame* FGame = nullptr;
    TTeam* FCurrent = nullptr;
    TTeam* FFocusOpponent = nullptr;
    std::string FSearchStr;
    std::vector<TTeam*> FOpponents;
    int FSelected = -1;
    bool FPlayAgainEnabled = false;
};

} // namespace zlv
