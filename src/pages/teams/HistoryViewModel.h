#pragma once
// What the team history view shows, without any window: the past seasons offered (from the
// data folder's season file names) and which are chosen, the history types offered per kind of
// season with their settings keys, and the rows of the history tree.

#include "kpl/core/kplColor.h"
#include "season/Enums.h"
#include "season/TeamHistory.h"

#include <string>
#include <vector>

namespace zlv {

class TTeamHistory;

// The years of season file names (the first run of four digits), newest first: none after the
// loaded year, the loaded year only with useCurrentYear.
std::vector<int> HistoryYears(const std::vector<std::string>& fileNames, int loadedYear,
                              bool useCurrentYear);
// The season files of the data folder that a history may read ("????.fbd", or "NFL_????.fbd"
// for professional data), names without extension.
std::vector<std::string> HistorySeasonFiles(TDatafileType type);
// The checks that "Years" = n gives: every year not before loadedYear - n; 0 checks every year.
std::vector<bool> ChecksForYears(const std::vector<int>& years, int n, int loadedYear);
// A click on year `index`: it and every newer year checked, the older ones not.
std::vector<bool> ChecksForClick(std::size_t count, int index);
// "1 Year", "3 Years".
std::string YearsLabel(int count);

// The history types offered for a kind of season, in their order, and the key of a type's
// switch ("NFL_" + title for professional data).
std::vector<THistoryType> OfferedHistoryTypes(TDatafileType type);
std::string HistoryTypeKey(TDatafileType type, THistoryType historyType);

struct THistoryCell
{
    std::string Text;
    kpl::TColor Color = 0;
    bool Bold = false;
};

struct THistoryRow
{
    bool IsGame = false;
    TGroupHistory* Group = nullptr;
    TGameHistory* Game = nullptr;
    // Group rows: the title and the five records, as W-L (collapsed) and as percentages.
    std::string Title;
    THistoryCell Collapsed[5];
    THistoryCell Expanded[5];
    // Game rows: the drawn line's pieces and the columns 6 to 9.
    std::string Date; // "mmm d," (a blank after the month before a one-digit day)
    std::string Year; // "yyyy"
    std::string Word; // "Beat", "Won at", "Tied", "Lost to", "Lost at" or empty
    std::string Opponent;
    kpl::TColor OpponentColor = 0;
    std::string Score; // empty without scores
    std::string OppRank;
    THistoryCell OppAtGame;
    THistoryCell OppSeason;
    std::string GameTitle;
};

// The tree's rows: each group whose type is selected, then its games.
std::vector<THistoryRow> HistoryRows(const TTeamHistory* history, THistoryTypeSet selected);

inline constexpr const char* HistoryColumns[10] = {
    "History type and teams", "W-L",  "HS W-L", "H W-L", "A W-L", "N W-L", "O Rnk", "O W-L (game)",
    "O W-L (season)",         "Title"};

} // namespace zlv
