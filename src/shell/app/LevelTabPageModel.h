#pragma once
// The level-tab pages without their widgets: how a team that should be shown is brought into
// view, through its conference's entry in the list or first its level's tab.

#include <vector>

namespace zlv {

class TConference;
class TLevel;
class TTeam;

// How to bring a team into view on the page.
struct TSelectTeamPlan
{
    bool Nothing = false; // already shown, or nothing to do
    int TabIndex = -1;    // >= 0: select this level tab first and refill without a click
    bool NoTab = false;   // no tab matches: select none and stop
    TConference* ClickConference = nullptr; // click this conference entry (then the team)
    bool ClickTeamOnly = false;             // the team is in the list: click it there
};
// `selectedTeam`: the team the page shows (none: none); `confEntries`: the conference list
// (nullptr for "All"); `selectedConf`: its selected index; `teamListed`: whether the page's team
// list holds the team; `tabLevels`: the level of each tab.
TSelectTeamPlan PlanSelectTeam(const TTeam* team, const TTeam* selectedTeam,
                               const std::vector<TConference*>& confEntries, int selectedConf,
                               bool teamListed, const std::vector<TLevel*>& tabLevels);

} // namespace zlv
