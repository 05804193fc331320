#include "season/SeasonAdditions.h"

#include "season/Season.h"

#include <cstddef>
#include <unordered_map>

namespace zlv {

namespace {

// Positions in a mark; an item not in it goes last.
template <class T> class TMarkOrder
{
public:
    explicit TMarkOrder(const std::vector<T*>& items)
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            FPosition.emplace(items[i], i);
    }
    bool Has(const T* item) const { return FPosition.count(item) > 0; }
    int Compare(const T* a, const T* b) const
    {
        const std::size_t x = Of(a), y = Of(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }

private:
    std::size_t Of(const T* item) const
    {
        const auto it = FPosition.find(item);
        return it == FPosition.end() ? FPosition.size() : it->second;
    }
    std::unordered_map<const T*, std::size_t> FPosition;
};

template <class T, class List> T* FirstNotIn(const List& list, const TMarkOrder<T>& mark)
{
    for (T* item : list)
        if (!mark.Has(item))
            return item;
    return nullptr;
}

} // namespace

TSeasonListsMark MarkSeasonLists(const TFBSeason& season)
{
    return {season.ConferenceList.ItemsVector(), season.TeamList.ItemsVector()};
}

void TakeBackAdditions(TFBSeason& season, const TSeasonListsMark& mark)
{
    const TMarkOrder<TTeam> teams(mark.Teams);
    const TMarkOrder<TConference> conferences(mark.Conferences);
    while (TTeam* team = FirstNotIn(season.TeamList, teams))
        season.RemoveThisTeam(team);
    // Removing a conference may make the place-holder, which is new then and goes too; every
    // new conference is empty by now.
    while (TConference* conference = FirstNotIn(season.ConferenceList, conferences)) {
        season.RemoveThisConference(conference);
        if (season.ConferenceList.Contains(conference))
            break; // refused: the place-holder keeps a team of the mark
    }
    season.TeamList.Sort([&teams](const TTeam* a, const TTeam* b) { return teams.Compare(a, b); });
    season.ConferenceList.Sort([&conferences](const TConference* a, const TConference* b) {
        return conferences.Compare(a, b);
    });
    season.BuildConferencesTeamLists();
}

} // namespace zlv
