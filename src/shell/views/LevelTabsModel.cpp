/*
 * Computes without widgets the conference items a level tab shows: ConferencesOfTab asks the
 * season's U for the level's conferences, and ConferenceTabItems sorts them with
 * CompareConferenceMajorTeam and may put an "All" item in front.
 */
#include "shell/views/LevelTabsModel.h"

#include "kpl/core/kplSort.h"
#include "season/Conference.h"
#include "season/Season.h"
#include "season/SortBase.h"
#include "season/Utilities.h"

namespace zlv {

std::vector<TConference*> ConferencesOfTab(const TFBSeason* season, const TLevel* level)
{
    std::vector<TConference*> list;
    // A null season or a null U gives an empty list.
    if (season && season->U)
        season->U->GetConferenceListPerLevel(level, list);
    return list;
}

std::vector<TConferenceTabItem> ConferenceTabItems(const TFBSeason* season, bool tabSelected,
                                                   const TLevel* level, bool insertAll)
{
    std::vector<TConferenceTabItem> items;
    if (!tabSelected)
        return items;
    std::vector<TConference*> list = ConferencesOfTab(season, level);
    kpl::FullQuickSort(list, CompareConferenceMajorTeam);
    // "All" needs two or more conferences: one conference gives just its item, three give "All"
    // plus three.
    if (insertAll && list.size() > 1)
        items.push_back({"All", nullptr});
    for (TConference* c : list)
        items.push_back({c->Name(), c});
    return items;
}

} // namespace zlv
