#pragma once
// The Teams page without its widgets: the sort buttons' plan for a season, the team list of a
// conference (or of every conference of a level tab) in the chosen order with the names the
// list shows and its division bands, and the header's text and colours.

#include "season/Team.h"
#include "season/TeamUtils.h"

#include <array>
#include <string>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TLevel;

// The sort buttons in panel order: name, "R", "C", "H", "S", "P", the poll button, "F".
inline constexpr int SortButtonCount = 8;
inline constexpr int PollSortButton = 6;
inline constexpr int ConfSortButton = 2;

struct TSortButtonPlan
{
    // Each button's tag (the sort it stands for) and whether it is enabled.
    std::array<int, SortButtonCount> Tags{tsName,   tsRecord,    tsConference, tsHotStreak,
                                          tsZlvSos, tsVoterPoll, tsName,       tsZLVRank};
    std::array<bool, SortButtonCount> Enabled{true, true, true, true, true, true, false, false};
    // The poll button: "B" (BCS) or "C" (CFP).
    std::string PollCaption = "B";
    std::string PollHint;
    // The sort after the poll checks, and the button pressed for it.
    TTeamSort Sort = tsName;
    int Pressed = 0;
};

// The buttons for `current` in `fbs` (none: no polls). A stored BCS sort becomes the CFP sort
// when the CFP poll has data and the reverse; a poll sort without data falls back to the
// default of its button ("C" for the BCS/CFP button, the name button for "F"), and the pressed
// button is always the one of the resulting sort. "C" is disabled while `allSelected`.
// `fallbackSort` >= 0: every sort whose button is disabled (the voter-poll button included)
// falls back to that sort, the one of the page's default button.
TSortButtonPlan PlanSortButtons(const TFBSeason* fbs, int current, bool allSelected,
                                int fallbackSort = -1);

// Sorts a team list by a sort button's sort: by conference record with or without divisions, by
// names shown as nameType for the name sort (and any sort without a button).
void SortTeamsBy(TTeamList& list, int sort, TNameDisplayType nameType, bool ignoreDivisions);
// Sorts a team list as the page orders it (under "All" the conference-record sort is by name).
void SortTeamList(TTeamList& list, int sort, bool allSelected, TNameDisplayType displayType);

class TTeamListModel
{
public:
    // Lists the members of `conference`, or, for none ("All"), of every conference of
    // `tabConfs`, sorted by `sort`.
    void Assign(TConference* conference, const std::vector<TConference*>& tabConfs, int sort,
                TNameDisplayType displayType);
    void Clear();

    const std::vector<TTeam*>& Teams() const { return FTeams; }
    int Count() const { return static_cast<int>(FTeams.size()); }
    TTeam* Team(int i) const;
    int IndexOf(const TTeam* team) const;
    // The entry's text.
    std::string Name(int i) const;
    bool AllSelected() const { return FAll; }
    // Whether "C" may be pressed (a real conference is listed).
    bool ConfButtonEnabled() const { return !FAll; }
    // The background of entry i: a division band while a real conference with divisions is
    // listed by conference record, else -1 (the list's own colour).
    long long BandColor(int i) const;

private:
    TTeamList FAllList{false};
    std::vector<TTeam*> FTeams;
    TConference* FConference = nullptr;
    bool FAll = false;
    int FSort = tsName;
    TNameDisplayType FDisplayType = dtName;
};

// The header above the team's views.
struct TTeamHeader
{
    std::string Html; // empty: cleared
    TColor Panel = 0; // the panel's colour
    TColor GradientFrom = 0;
    TColor GradientTo = 0;
    TColor Shadow = 0;
    std::string Picture; // the picture file, empty: none
};
// The header of a team; none gives the cleared header.
TTeamHeader TeamHeaderFor(const TTeam* team);

} // namespace zlv
