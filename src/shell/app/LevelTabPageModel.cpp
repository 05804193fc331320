/*
 * Decides from plain values, with no widgets, how a page brings a team into view. The checks run
 * in a fixed order and the first match returns: nothing to do, click the team in its list, click
 * its conference's entry, else select its level's tab.
 */
#include "shell/app/LevelTabPageModel.h"

#include "season/Team.h"

#include <algorithm>

namespace zlv {

TSelectTeamPlan PlanSelectTeam(const TTeam* team, const TTeam* selectedTeam,
                               const std::vector<TConference*>& confEntries, int selectedConf,
                               bool teamListed, const std::vector<TLevel*>& tabLevels)
{
    TSelectTeamPlan plan;
    if (!team || team == selectedTeam) {
        plan.Nothing = true;
        return plan;
    }
    if (selectedConf > 0 && teamListed) {
        plan.ClickTeamOnly = true;
        return plan;
    }
    TConference* conf = team->Conference();
    if (conf && std::find(confEntries.begin(), confEntries.end(), conf) != confEntries.end()) {
        plan.ClickConference = conf;
        return plan;
    }
    const TLevel* level = team->GetLevel();
    auto it = std::find(tabLevels.begin(), tabLevels.end(), level);
    if (!level || it == tabLevels.end()) {
        plan.NoTab = true;
        return plan;
    }
    // E.g. tabLevels {A, B, C} with the team's level B gives TabIndex 1, and its conference is
    // clicked after the refill.
    plan.TabIndex = static_cast<int>(it - tabLevels.begin());
    plan.ClickConference = conf;
    return plan;
}

} // namespace zlv
