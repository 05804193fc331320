#pragma once
// The poll editor without a window: the ranking being entered, the candidate teams with their
// selection flags, sorts and letter jumps, the ranking's entries with points and ranks, and
// what closing does to the reference date; both lists filled into the grid data the editor
// shows.

#include "kpl/core/kplColor.h"
#include "shell/views/GridData.h"

#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TPoll;
class TRankedList;
class TRankedTeam;
class TTeam;
class TTrackTeam;

class TEditPollModel
{
public:
    struct TCandidate
    {
        TTeam* Team = nullptr;
        std::string Name;
        kpl::TColor Color = 0;
        std::string WL;
        std::string Last; // rank in force the day before the ranking's date, or empty
        int LastRank = 0;
        bool Selected = false;
    };
    struct TEntryRow
    {
        TRankedTeam* Entry = nullptr;
        std::string Name;
        kpl::TColor Color = 0;
        std::string Points;
        std::string Rank;
    };

    // The team list's sorts.
    enum TTeamSort
    {
        tsDelivered = 0,
        tsByName = 1,
        tsByRecord = 2
    };

    explicit TEditPollModel(TFBSeason& season) : FSeason(season) {}

    // Starts editing `ranking` of `poll`, or with none a new ranking appended to the poll, dated
    // its last ranking + 7 days but not after `today` (today without rankings); the tracked
    // team's date becomes its date. False for the own poll, which cannot be edited.
    bool Open(TPoll* poll, TRankedList* ranking, double today, TTrackTeam* trackTeam);
    // Done: the ranking stays in the poll, also a new one without teams. Returns the date the
    // reference date moves to (the ranking's date, when the reference date lies before today
    // and before it), or -1.
    double Close(double today);

    TPoll* Poll() const { return FPoll; }
    TRankedList* Ranking() const { return FRanking; }
    bool IsNewRanking() const { return FNew; }
    // 15 for the BCS poll, else 25.
    int SelectNumber() const;
    std::string SelectLastCaption() const;
    // "%.2f" BCS before 2004, "%.4f" BCS from 2004, "%.3f" own poll, "%.0f" others.
    std::string PointsFormat() const;
    // The widest points text the ranking grid can show: the lowest points a poll takes.
    std::string WidestPointsText() const;

    void SetDate(double date);
    std::string DateLabel() const;

    // ---- Team list ----
    void UpdateTeamList();
    const std::vector<TCandidate>& Candidates() const { return FCandidates; }
    int TeamSort() const { return FTeamSort; }
    // A header click: column 0 by name, 1 by record, 2 as delivered.
    void SortByColumn(int col);
    void ToggleSelection(int index);
    // Flags exactly the teams ranked 1 to SelectNumber the day before.
    void SelectLast();
    // The next team whose name starts with `letter` (any case): from `current` (or the row
    // after it when the team list has the focus), every row once, wrapping. -1 for no match or
    // a current row outside the list.
    int LetterJump(char letter, int current, bool teamListHasFocus) const;

    // ---- Ranking ----
    // 25 data rows, or as many as entries when there are more.
    int RankingRowCount() const;
    std::vector<TEntryRow> RankingRows() const;
    // Adds the flagged teams from the top, or with none flagged the team of `current` when the
    // team list has the focus. The index of the first entry added, or -1.
    int MoveSelected(int current, bool teamListHasFocus);
    int AddTeam(TTeam* team);
    // Typed values; false (nothing stored) when the text is no number or one a poll does not
    // hold (points up to MaxPollPoints either side of 0, ranks 0 to MaxPollRank).
    bool SetPoints(int entry, const std::string& text);
    bool SetRank(int entry, const std::string& text);
    // Why a typed text that is not empty was refused: "Points run from -9,999,999 to
    // 9,999,999: "TEXT" is not taken." and "Ranks run from 0 to 9,999: ...".
    static std::string PointsRefusedText(const std::string& text);
    static std::string RankRefusedText(const std::string& text);
    void AssignRankFromPoints();
    void Remove(int entry);

    // ---- The grids ----
    // The team list: one header row, "Team" (bold), "W-L" and "Last"; nothing editable.
    static void SetupTeamGrid(TGridData& grid);
    // The candidates below the header, at least one (empty) row; the team is column 0's object.
    void FillTeamGrid(TGridData& grid) const;
    // A candidate's team cell: the selection mark when flagged, then the name.
    std::string CandidateCell(int index) const;
    // The ranking: one header row, "Team" (bold, read-only), "Points" (a decimal) and "Rank"
    // (a whole number), 25 empty rows; the grid allows editing.
    static void SetupRankingGrid(TGridData& grid);
    // RankingRowCount rows below the header, the entries first; the entry is column 0's object.
    void FillRankingGrid(TGridData& grid) const;

private:
    TFBSeason& FSeason;
    TPoll* FPoll = nullptr;
    TRankedList* FRanking = nullptr;
    bool FNew = false;
    int FTeamSort = tsDelivered;
    std::vector<TCandidate> FCandidates;
};

} // namespace zlv
