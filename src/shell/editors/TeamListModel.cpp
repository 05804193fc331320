/*
 * Decides which sort buttons a season allows and which sort stands, sorts team lists by a sort id,
 * and holds the list the Teams page shows. PlanSortButtons starts from the plan's defaults and
 * corrects the stored sort step by step against the polls that have data. SortTeamList then sorts
 * by the result, and Assign keeps the sorted items in FTeams, which Team, Name and BandColor
 * index.
 */
#include "shell/editors/TeamListModel.h"

#include "ranking/TeamSos.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "shell/views/GridData.h"

#include <algorithm>

namespace zlv {

namespace {

// A null season or a missing poll counts as no data.
bool PollHasData(const TFBSeason* fbs, TPollType type)
{
    const TPoll* poll = fbs ? fbs->GetPollByType(type) : nullptr;
    return poll && !poll->PollIsEmpty();
}

} // namespace

TSortButtonPlan PlanSortButtons(const TFBSeason* fbs, int current, bool allSelected,
                                int fallbackSort)
{
    TSortButtonPlan plan;
    const bool hasCFP = PollHasData(fbs, ptCFP);
    const bool hasBCS = PollHasData(fbs, ptBCS);
    // Any id outside tsName..tsZLVRank becomes the name sort.
    int sort = current < tsName || current > tsZLVRank ? tsName : current;
    // The poll button carries the CFP sort when that poll has data, else the BCS sort.
    if (hasCFP && sort == tsBCSRank)
        sort = tsCFPRank;
    else if (!hasCFP && hasBCS && sort == tsCFPRank)
        sort = tsBCSRank;
    // CFP wins over BCS; with neither, the poll button stays disabled with its default tag tsName.
    if (hasCFP) {
        plan.PollCaption = "C";
        plan.PollHint = "Sort teams by CFP ranking";
        plan.Tags[PollSortButton] = tsCFPRank;
        plan.Enabled[PollSortButton] = true;
    } else if (hasBCS) {
        plan.PollHint = "Sort teams by BCS ranking";
        plan.Tags[PollSortButton] = tsBCSRank;
        plan.Enabled[PollSortButton] = true;
    }
    // Example: a stored tsBCSRank with neither poll filled leaves the poll tag at tsName, so the
    // sort becomes fallbackSort, or tsConference when none is given.
    if ((sort == tsBCSRank || sort == tsCFPRank) && plan.Tags[PollSortButton] != sort)
        sort = fallbackSort >= 0 ? fallbackSort : tsConference;
    // Index 7 is the "F" button, enabled only when the ZLV poll has data.
    plan.Enabled[7] = PollHasData(fbs, ptZLV);
    if (sort == tsZLVRank && !plan.Enabled[7])
        sort = fallbackSort >= 0 ? fallbackSort : tsName;
    // Without a fallback the voter-poll button keeps its default enabled state and its sort is
    // never changed.
    if (fallbackSort >= 0) {
        // Any poll the season uses (a professional season's is its own poll).
        bool voter = false;
        if (fbs)
            for (TPollType t : fbs->PollsUsing)
                voter = voter || PollHasData(fbs, t);
        plan.Enabled[5] = voter;
        if (sort == tsVoterPoll && !voter)
            sort = fallbackSort;
    }
    // Under "All" the "C" button is disabled but a conference-record sort is kept here.
    plan.Enabled[ConfSortButton] = !allSelected;
    plan.Sort = static_cast<TTeamSort>(sort);
    // The first matching tag wins, so tsName presses button 0 even when the poll button also
    // carries tsName; with no match Pressed stays 0.
    for (int i = 0; i < SortButtonCount; ++i)
        if (plan.Tags[i] == sort) {
            plan.Pressed = i;
            break;
        }
    return plan;
}

void SortTeamList(TTeamList& list, int sort, bool allSelected, TNameDisplayType displayType)
{
    // Divisions are never ignored on the page's conference-record sort.
    SortTeamsBy(list, sort == tsConference && allSelected ? tsName : sort, displayType, false);
}

void SortTeamsBy(TTeamList& list, int sort, TNameDisplayType nameType, bool ignoreDivisions)
{
    switch (sort) {
    case tsRecord:
        list.SortByRecord();
        break;
    case tsConference:
        list.SortByConferenceRecord(ignoreDivisions);
        break;
    case tsHotStreak:
        list.SortByHotStreak();
        break;
    case tsZlvSos:
        SortTeamsBySos(list);
        break;
    case tsVoterPoll:
        // A professional season has no voter polls: the polls it uses (its own) stand for them.
        list.SortByVoterPollAverage(VoterPolls.Empty() && HasSeason() ? FBS->SetOfPollsUsing
                                                                      : VoterPolls);
        break;
    case tsBCSRank:
        list.SortByPollType(ptBCS);
        break;
    case tsCFPRank:
        list.SortByPollType(ptCFP);
        break;
    case tsZLVRank:
        list.SortByPollType(ptZLV);
        break;
    // Covers tsName and every id without its own case.
    default:
        list.SortByNameDisplayType(nameType);
        break;
    }
}

void TTeamListModel::Assign(TConference* conference, const std::vector<TConference*>& tabConfs,
                            int sort, TNameDisplayType displayType)
{
    FConference = conference;
    FAll = conference == nullptr;
    FSort = sort;
    FDisplayType = displayType;
    TTeamList* list = nullptr;
    // The previous "All" list is dropped even when a conference is assigned.
    FAllList.Clear();
    if (conference) {
        // The conference's own member list is sorted in place through this pointer.
        list = &conference->AllMyTeams();
    } else {
        std::vector<TTeam*> teams;
        MU.GetTeamsFromTheseConferences(tabConfs, teams);
        for (TTeam* t : teams)
            FAllList.AddItem(t);
        list = &FAllList;
    }
    SortTeamList(*list, sort, FAll, displayType);
    // FTeams is a copy of the order at this moment; later sorts of the list are not seen until
    // Assign runs again.
    FTeams = list->ItemsVector();
}

// FSort and FDisplayType are kept.
void TTeamListModel::Clear()
{
    FAllList.Clear();
    FTeams.clear();
    FConference = nullptr;
    FAll = false;
}

TTeam* TTeamListModel::Team(int i) const
{
    // Out-of-range indices give null, so Name returns an empty string and BandColor -1.
    return i >= 0 && i < Count() ? FTeams[static_cast<std::size_t>(i)] : nullptr;
}

int TTeamListModel::IndexOf(const TTeam* team) const
{
    auto it = std::find(FTeams.begin(), FTeams.end(), team);
    return it == FTeams.end() ? -1 : static_cast<int>(it - FTeams.begin());
}

std::string TTeamListModel::Name(int i) const
{
    const TTeam* t = Team(i);
    return t ? t->DisplayName(FDisplayType) : std::string();
}

long long TTeamListModel::BandColor(int i) const
{
    const TTeam* t = Team(i);
    if (!t || FAll || FSort != tsConference || !t->Conference() ||
        t->Conference()->NumberOfDivisions() <= 0)
        return -1;
    // Odd division numbers get BandColor1; even ones, zero included, get BandColor2.
    return t->Division() % 2 != 0 ? BandColor1 : BandColor2;
}

TTeamHeader TeamHeaderFor(const TTeam* team)
{
    TTeamHeader h;
    // No team: fixed colours, with Html and Picture left empty.
    if (!team) {
        h.Panel = 0xF0FBFF;
        h.GradientFrom = 0xF0FBFF;
        h.GradientTo = 0xF8E4D3;
        h.Shadow = 0xF0FBFF;
        return h;
    }
    h.Panel = team->GetColors(0);
    h.GradientFrom = team->GetColors(0);
    h.GradientTo = team->GetColors(1);
    h.Shadow = team->GetColors(0);
    h.Picture = team->Graphic();
    // Both texts are escaped before being wrapped in the shadow tags; the city goes on a second
    // line in a smaller font.
    h.Html = "<SHAD>" + MU.TextToHTML(team->NameAndNickName()) + "</SHAD><BR>" +
             "<FONT face=\"Arial\" size=\"10\" ><SHAD>" + MU.TextToHTML(team->City()) +
             "</SHAD></FONT>";
    return h;
}

} // namespace zlv
