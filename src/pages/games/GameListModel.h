#pragma once
// The Games page's game list without a window: the criteria (conference, game type, dates,
// TV network, sort, score display) in, the ordered games and the two sets of calendar days
// out; the texts of the criteria lists.

#include "season/Enums.h"
#include "shell/editors/GameDialogsModel.h"

#include <string>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TGame;
class TTV;

enum TSortType
{
    stAlph = 0,
    stRanking = 1,
    stBestMatch = 2,
    stPercMatch = 3,
    stDate = 4
};

enum TRankingDisplayType
{
    rtPolls = 0,
    rtBCS = 1,
    rtCFP = 2,
    rtZLV = 3
};

// The entries of the date list.
enum TGameDatesMode
{
    gdGameWeek = 0,
    gdGameDay = 1,
    gdAllGameDates = 2
};

inline constexpr const char* RankingSortTypeText[4] = {"Polls", "BCS", "CFP", "ZLV"};
inline constexpr const char* WinLossSortTypeText[4] = {"W-L", "A|H", "HS", "cWL"};
inline constexpr const char* GameDatesText[3] = {"Game Week", "Game Day", "All Game Dates"};
inline constexpr const char* GameDisplayText[3] = {"Default sorting", "Games without scores first",
                                                   "Hide games with scores"};
// Index of "Post-Season" in the game-type list.
inline constexpr int PostSeasonTypeIndex = 6;

// The type an entry of the game-type list carries (indexes 1 to 5), else -1.
int GameTypeOfItem(int index);

struct TTVItem
{
    std::string Text;
    TTV* TV = nullptr; // none for the two first entries
};

// The TV list: "All TV & Non-TV Games", "All TV Games", then the season's networks by name (the
// season's list is sorted by name).
std::vector<TTVItem> TVItems(TFBSeason& season);
// The entry whose network has that unique ID (any case); 0 when none.
int TVIndexOf(const std::vector<TTVItem>& items, const std::string& tvid);

// The ranking group's entries for a season's polls: "Polls", then "CFP" or "BCS" when the
// season has that poll, then "ZLV".
std::vector<TRankingDisplayType> RankingItems(TPollTypeSet pollsAndSpecial);

// The poll set a ranking display type stands for.
TPollTypeSet PollSetOf(int rankingDisplayType);

struct TGameCriteria
{
    // Whether a conference entry is selected at all; none: the list is empty.
    bool ConferenceSelected = false;
    // The selected conference; none for the first entry ("All", or the only conference of a
    // level), which lists every conference of TabConferences and the games against the
    // placeholder opponent.
    TConference* Conference = nullptr;
    std::vector<TConference*> TabConferences;
    int GameTypes = 0;
    int GameDates = gdGameWeek;
    double PickerDate = -1;
    // Index of the TV list; from 2 on TVNetwork is that entry's network.
    int TVIndex = 0;
    TTV* TVNetwork = nullptr;
    int SortType = stAlph;
    int RankingDisplayType = rtPolls;
    int WinLossSortType = 0;
    int ScoreSort = 0;
};

struct TGameListResult
{
    std::vector<TGame*> Games;
    TConference* Conference = nullptr;
    std::string TVid;
    // The days of the games that passed conference and type, and of the listed games.
    std::vector<double> FirstMarks;
    std::vector<double> SecondMarks;
};

// The days a week or day filter keeps: [first, last].
void DateBounds(int gameDates, double pickerDate, double& first, double& last);

TGameListResult GenerateGameList(TFBSeason& season, const TGameCriteria& criteria, double refDate,
                                 double now);

// The days of the games, each once, in order.
std::vector<double> GameDays(const std::vector<TGame*>& games);
// The calendar marks of those days (bold, bracket kind 0): the first marks (the games that
// passed conference and type) dark red ($000080) at priority 1, the second (the listed games)
// red ($0000FF) at priority 2, which replaces a first mark on its day.
std::vector<TGameDayMark> GameListDayMarks(const std::vector<double>& days, bool first);

// "0 games", "1 game", "1,234 games".
std::string GameCountText(long long n);

} // namespace zlv
