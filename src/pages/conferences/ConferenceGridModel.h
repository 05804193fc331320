#pragma once
// The Conferences page's standings grid without a window: one row per team of a conference in
// the page's order, division header rows when ordered by conference record, every cell's text,
// colour and style for the chosen columns, and the bowl verdicts of the picture columns, all
// computed when the rows are built. The grid's columns carry their column ids as tags; the
// team column's object is the row's team, the TV column's object the row's game on TV.

#include "season/BEUtils.h"
#include "season/TeamUtils.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"

#include <functional>
#include <string>
#include <vector>

namespace zlv {

class TConference;
class TGame;
class TTeam;
class TTeamList;

// Column ids of the conference catalogue.
enum TConferenceCol
{
    ccTeamGraphic = 0,
    ccTeam = 1,
    ccCWL = 2,
    ccWL = 3,
    ccPolls = 4,
    ccPFPA = 5,
    ccThisWeek = 6,
    ccNextOpponent = 7,
    ccZLV = 8,
    ccMoV = 9,
    ccSosOwl = 10,
    ccSosOOwl = 11,
    ccSos = 12,
    ccHomeWL = 13,
    ccAwayWL = 14,
    ccMajorWL = 15,
    ccConfOppWL = 16,
    ccNonConfOppWL = 17,
    ccFutureOppWL = 18,
    ccFutureConfOppWL = 19,
    ccHotStreak = 20,
    ccTV = 21,
    ccBowlEligible = 22,
    ccBowlTeam = 23,
    ccWeight = 24,
    ccWWL = 25,
    ccWWLPerc = 26,
    ccDivisionWL = 27,
    ccOtherDivisionWL = 28
};

inline constexpr const char* NotAssignedToDivision = "Teams not assigned to a division";

// Sorts a conference's team list by a page sort; conference record with or without divisions.
void SortConferenceTeams(TTeamList& list, int sort, bool ignoreDivisions);

class TConferenceGridModel
{
public:
    TConferenceGridModel(TGridData& grid, const TColDefList& colDefs);

    // Pictures on: the TV column shows a network's name only when it has no picture.
    bool UseImages = false;
    bool IgnoreDivisions = false;
    // Today's date for "This week" (default: the system clock).
    std::function<double()> Today;

    TConference* Conference() const { return FConference; }
    int Sort() const { return FSort; }
    // Forgets the conference (its season is going away).
    void Forget();
    // Three rows, every normal cell empty.
    void Clear();
    // Stores both and builds the rows; nothing without a conference.
    void Load(TConference* conference, int sort);
    void Rebuild();

    int ColOf(int id) const { return FGrid.ColumnWithTag(id); }
    int IdOf(int col) const;
    bool HasTeamAtRow(int row, TTeam*& team) const;
    bool HasTVGameAtRow(int row, TGame*& game) const;
    int RowOfTeam(const TTeam* team) const;
    // A division header row ("Teams not assigned to a division" included).
    bool IsHeaderRow(int row) const;
    // A game title switched word wrap on.
    bool WordWrap() const { return FWordWrap; }
    // The bowl picture of a row for the columns 22 and 23; false when none is drawn.
    bool BowlPicture(int col, int row, TBowlEligibleType& type) const;
    // Columns an independent conference narrows to 2 pixels without header.
    const std::vector<int>& NarrowedColumns() const { return FNarrowed; }

    // The cell texts of the week's game and the next game from the team's side.
    std::string ThisWeek(const TTeam* team, bool* wordWrap = nullptr) const;
    std::string NextOpponent(const TTeam* team, bool* wordWrap = nullptr) const;
    // A game's text from the team's side (result verb, opponent), with its title above.
    static std::string GameDescription(const TGame* game, const TTeam* team, bool* wordWrap);

private:
    void ClearRow(int row);
    void DoRowValues(TTeam* team, int row);
    void HeaderRow(int row, const std::string& text);
    double TodayDate() const;

    TGridData& FGrid;
    const TColDefList& FColDefs;
    TConference* FConference = nullptr;
    int FSort = tsName;
    bool FWordWrap = false;
    std::vector<int> FHeaderRows;
    std::vector<int> FVerdicts; // by row, -1 none
    std::vector<int> FNarrowed;
};

} // namespace zlv
