#pragma once
// The conference list of a level tab, without a window: the tab's conferences (those at its
// level, or every conference of the season for a tab without a level) sorted major conferences
// first, with an "All" item first when asked and there is more than one.

#include <string>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TLevel;

struct TConferenceTabItem
{
    std::string Text;
    TConference* Conference = nullptr; // none for "All"
    bool operator==(const TConferenceTabItem&) const = default;
};

// The tab's conferences in the season's order (no sort); empty without a season.
std::vector<TConference*> ConferencesOfTab(const TFBSeason* season, const TLevel* level);

// The list box's items for a selected tab; `tabSelected` false gives an empty list.
std::vector<TConferenceTabItem> ConferenceTabItems(const TFBSeason* season, bool tabSelected,
                                                   const TLevel* level, bool insertAll);

} // namespace zlv
