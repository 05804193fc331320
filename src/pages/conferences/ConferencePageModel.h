#pragma once
// The Conferences page without its widgets: the views, when the header shows, its text, the
// sort buttons' plan, the teams the bowl view compares and the rules for editing, deleting
// and dropping a team on a conference.

#include "shell/editors/TeamListModel.h"

#include <string>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TTeam;

enum TConferenceView
{
    cvTeams = 0,
    cvConfVsConf = 1,
    cvBowlEligible = 2
};

inline constexpr const char* NotRemovableText =
    "This \"conference\" may not be deleted.\rIt is used as a \"place holder\" for teams whos "
    "conference is not known.";

// The sort buttons of the page; a sort whose button is disabled becomes the conference sort.
TSortButtonPlan PlanConferenceSortButtons(const TFBSeason* fbs, int current);
// The header above the views: shown for "Teams", and for "Bowl Eligible" without "All Teams".
bool ConferenceHeaderShown(int view, bool allTeams);
// "<SHAD>" + the long name as HTML + "</SHAD>"; empty for none.
std::string ConferenceHeaderHtml(const TConference* conference);
// The teams of the conference, or with allTeams those of every conference of the tab.
std::vector<TTeam*> BowlViewTeams(const TConference* conference,
                                  const std::vector<TConference*>& tabConfs, bool allTeams);
// The placeholder conference ("xxx") may not be deleted.
bool IsRemovableConference(const TConference* conference);
// Dropping the team on the conference moves it (not on its own conference).
bool DropMovesTeam(const TTeam* team, const TConference* target);
// Moves the team and rebuilds the season's team lists; false when nothing changed.
bool MoveTeamToConference(TFBSeason& season, TTeam* team, TConference* target);

} // namespace zlv
