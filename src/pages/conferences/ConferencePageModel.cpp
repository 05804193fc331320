/*
 * Widget-free decisions for the Conferences page: each function only reads its arguments except
 * MoveTeamToConference, which reassigns the team and then rebuilds the season's conference team
 * lists, using DropMovesTeam as its guard.
 */
#include "pages/conferences/ConferencePageModel.h"

#include "season/Conference.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/SortBase.h"
#include "season/Team.h"

namespace zlv {

TSortButtonPlan PlanConferenceSortButtons(const TFBSeason* fbs, int current)
{
    return PlanSortButtons(fbs, current, false, tsConference);
}

bool ConferenceHeaderShown(int view, bool allTeams)
{
    // For example, view 1 ("Conf vs Conf") never shows the header, and view 2 ("Bowl Eligible")
    // shows it only without allTeams, when the teams come from the one conference.
    return view == cvTeams || (view == cvBowlEligible && !allTeams);
}

std::string ConferenceHeaderHtml(const TConference* conference)
{
    if (!conference)
        return std::string();
    return "<SHAD>" + MU.TextToHTML(conference->GetLongName()) + "</SHAD>";
}

std::vector<TTeam*> BowlViewTeams(const TConference* conference,
                                  const std::vector<TConference*>& tabConfs, bool allTeams)
{
    std::vector<TTeam*> teams;
    auto add = [&](const TConference* c) {
        if (c)
            for (TTeam* t : c->AllMyTeams())
                teams.push_back(t);
    };
    // With allTeams the conference argument is ignored; null conferences, whether passed or in
    // tabConfs, add nothing.
    if (allTeams)
        for (const TConference* c : tabConfs)
            add(c);
    else
        add(conference);
    return teams;
}

bool IsRemovableConference(const TConference* conference)
{
    return conference && !IsNoneUniqueID(conference->UniqueID());
}

bool DropMovesTeam(const TTeam* team, const TConference* target)
{
    return team && target && team->Conference() != target;
}

bool MoveTeamToConference(TFBSeason& season, TTeam* team, TConference* target)
{
    // A null team, a null target or a drop on the team's own conference changes nothing and skips
    // the rebuild.
    if (!DropMovesTeam(team, target))
        return false;
    team->SetConferance(target);
    season.BuildConferencesTeamLists();
    return true;
}

} // namespace zlv
