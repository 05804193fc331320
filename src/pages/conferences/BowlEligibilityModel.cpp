/*
 * Computes bowl eligibility for a list of teams and turns it into rows for two grids. Calculate
 * attaches a TBEInfo to each team, fills it through GetBowlEligibility, splits the teams by
 * eligibility now, sorts each list with CompareBowEligibility, and turns every team into a TBERow
 * of texts and test flags. A TBEScope detaches the infos and restores the season's reference date
 * when Calculate returns or throws. FillGrid writes a list's rows into a TGridData and stores the
 * verdict and test results as integer-valued object pointers, which VerdictOfRow and
 * TBowlEligibilityCells read back.
 */
#include "pages/conferences/BowlEligibilityModel.h"

#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace zlv {

const char* const BERulesText =
    "In general, a team is bowl eligible if it has at least six wins over Division I-A "
    "opponents and has a winning record, i.e., percentage better than .500. In 12 game seasons, "
    "teams that finish 6-6 with the 6 wins over Division I-A opponents are considered bowl "
    "eligible.\r\n\r\n"
    "There are times that a team may count a win against a non-Division I-A opponent towards "
    "bowl eligibility. The \"IA Ws\" column will show 5-1 if a team must use a non-Division 1-A "
    "opponent to achieve 6 wins. ZLV does not keep track of when a team uses a non-Division I-A "
    "win toward bowl eligibility.\r\n\r\n"
    "The \"Bowl Eligible\" grid displays teams that met the requirements. If there is a \"?\" by "
    "a team, that means the team could lose its eligibility - the last column shows the team's "
    "W-L record should the team lose its remaining games.\r\n\r\n"
    "The \"Not Eligible\" grid displays teams that have not met the requirements. If there is a "
    "\"?\" by a team, that means the team could possibly become bowl eligible. The last two "
    "columns shows the team's Division 1A wins and W-L records should the team win out.";

namespace {

// Puts the reference date back and drops the attached objects however the calculation ends.
class TBEScope
{
public:
    // The reference date is captured on entry. The scope holds the team list by reference, which
    // is safe because it lives inside Calculate, whose parameter that list is.
    TBEScope(TFBSeason* fbs, const std::vector<TTeam*>& teams)
        : FFbs(fbs), FTeams(teams), FRefDate(fbs->RefDate())
    {
    }
    ~TBEScope()
    {
        // The destructor also runs during unwinding, so an exception leaves no TBEInfo attached.
        // It runs at the end of Calculate, after the sort and the row building, both of which read
        // the attached infos.
        FFbs->RestoreRefDate(FRefDate);
        for (TTeam* t : FTeams)
            if (t)
                t->SetObj(nullptr);
    }
    TBEScope(const TBEScope&) = delete;
    TBEScope& operator=(const TBEScope&) = delete;

private:
    TFBSeason* FFbs;
    const std::vector<TTeam*>& FTeams;
    double FRefDate;
};

constexpr kpl::TColor LaterColor = 0xE0EEE0;

// Stores a bool as a null or non-null pointer so the cell source can test the grid's object
// against nullptr.
void* Flag(bool ok)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(ok ? 1 : 0));
}

} // namespace

int TBowlEligibilityModel::Width(const std::string& s) const
{
    // With no TextWidth set, the width is the byte count.
    return TextWidth ? TextWidth(s) : static_cast<int>(s.size());
}

// Examples: 5 IA wins and 1 other win give "5+1"; 6 and 1 give "6"; no IA wins after some games
// give "0"; no games give an empty text.
std::string TBowlEligibilityModel::WinsText(const TBETimedInfo& info)
{
    const int ia = info.BE.Wins1A();
    const int notIa = info.BE.WinsNot1A();
    if (ia <= 0)
        return info.BE.NumberOfGames() == 0 ? std::string() : std::to_string(ia);
    if (ia + notIa == 6 && notIa > 0)
        return std::to_string(ia) + "+" + std::to_string(notIa);
    return std::to_string(ia);
}

// A three-character record such as "6-5" first gets a trailing space. Spaces are then added on
// both sides until it is as wide as "00-00", and a gap is added until the whole is as wide as
// "00-00 1.000". With the per-character default, "6-5 " (4) becomes " 6-5  " (6).
std::string TBowlEligibilityModel::RecordText(const TBETimedInfo& info) const
{
    std::string s = info.BE.WinsAndLossesAsText(false);
    if (s.size() == 3 && s[1] == '-')
        s += ' ';
    const int target = Width("00-00");
    // Each loop stops after 50 rounds, so a width function that never reaches the target cannot
    // loop forever.
    for (int guard = 0; Width(s) < target && guard < 50; ++guard)
        s = " " + s + " ";
    const std::string rec = s;
    std::string perc = info.BE.PercentageAsText();
    std::string gap;
    const int all = Width("00-00 1.000");
    for (int guard = 0; Width(rec + gap + perc) < all && guard < 50; ++guard)
        gap += ' ';
    return rec + gap + perc;
}

void TBowlEligibilityModel::Clear()
{
    FYes.clear();
    FNo.clear();
}

void TBowlEligibilityModel::Calculate(TFBSeason* fbs, const std::vector<TTeam*>& teams)
{
    // Clears first, so a null season leaves both lists empty.
    Clear();
    if (!fbs)
        return;
    TBEScope scope(fbs, teams);
    std::vector<TTeam*> yes;
    std::vector<TTeam*> no;
    for (TTeam* t : teams) {
        if (!t)
            continue;
        auto info = std::make_unique<TBEInfo>();
        TBEInfo* p = info.get();
        // The team now owns the info. p stays usable until the scope detaches it.
        t->SetObj(std::move(info));
        GetBowlEligibility(fbs, t, *p);
        (p->Now.IsBE() ? yes : no).push_back(t);
    }
    auto cmp = [](const TTeam* a, const TTeam* b) { return CompareBowEligibility(a, b); };
    kpl::FullQuickSort(yes, cmp);
    kpl::FullQuickSort(no, cmp);
    auto rows = [&](const std::vector<TTeam*>& list, std::vector<TBERow>& out) {
        for (TTeam* t : list) {
            const auto* info = static_cast<const TBEInfo*>(t->Obj());
            TBERow r;
            r.Team = t;
            r.Verdict = info->GetEligibility();
            r.Name = t->DisplayName(dtName);
            r.Color = TTeamHelper::Color(t, tcPrimary);
            r.NowWins = WinsText(info->Now);
            r.NowRecord = RecordText(info->Now);
            // The projected wins are shown only when they differ from now's, and the projected
            // record only while games remain.
            if (info->Later.BE.Wins1A() != info->Now.BE.Wins1A() ||
                info->Later.BE.WinsNot1A() != info->Now.BE.WinsNot1A())
                r.LaterWins = WinsText(info->Later);
            if (!info->Done())
                r.LaterRecord = RecordText(info->Later);
            r.NowWinsOk = info->Now.PassesWinsTest();
            r.NowRecordOk = info->Now.BE.IsWinningRecord();
            r.LaterWinsOk = info->Later.PassesWinsTest();
            r.LaterRecordOk = info->Later.BE.IsWinningRecord();
            out.push_back(std::move(r));
        }
    };
    rows(yes, FYes);
    rows(no, FNo);
}

void TBowlEligibilityModel::SetupGrid(TGridData& grid, bool eligible)
{
    grid.ClearColumns();
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    // The eligible list leaves column 4's header empty.
    const char* headers[] = {"", "Team", "IA Ws", "W-L   %", eligible ? "" : "fIA Ws", "fW-L   %"};
    for (int c = 0; c < 6; ++c) {
        TGridColumn col;
        col.Header = headers[c];
        col.ReadOnly = true;
        col.Alignment = c == 1 ? TAlignment::taLeftJustify : TAlignment::taCenter;
        if (c >= 4)
            col.Color = LaterColor;
        grid.AddColumn(col);
    }
    grid.SetRowCount(2);
    grid.ApplyHeaders();
    // Installs the default cells, which colour failed tests red.
    grid.SetOwnedCellSource(std::make_unique<TBowlEligibilityCells>(grid));
}

void TBowlEligibilityCells::CellColor(int col, int row, const TCellState&, kpl::TColor&,
                                      TGridFont& font) const
{
    // Skips the header row and the verdict and team columns. In columns 2 to 5, a null object
    // means the test failed.
    if (row < 1 || col == 1 || col == 0)
        return;
    const bool ok = FGrid.Objects(col, row) != nullptr;
    font.Color = ok ? rgbBlack : rgbRed;
}

void TBowlEligibilityModel::FillGrid(TGridData& grid, bool eligible) const
{
    const std::vector<TBERow>& rows = eligible ? FYes : FNo;
    grid.BeginUpdate();
    // At least one row below the header even when the list is empty; 3 teams give 4 rows.
    grid.SetRowCount(std::max(static_cast<int>(rows.size()) + 1, 2));
    grid.ClearNormalCells();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TBERow& r = rows[i];
        const int row = static_cast<int>(i) + 1;
        // Stored as the verdict plus 1, so the first verdict still gives a non-null object and 0
        // can mean an empty row.
        grid.SetObjects(0, row, reinterpret_cast<void*>(static_cast<std::intptr_t>(r.Verdict) + 1));
        grid.SetObjects(1, row, r.Team);
        grid.SetCells(1, row, kpl::TextToHTML(r.Name));
        grid.SetFontColor(1, row, r.Color);
        grid.SetCells(2, row, r.NowWins);
        grid.SetCells(3, row, r.NowRecord);
        grid.SetCells(4, row, r.LaterWins);
        grid.SetCells(5, row, r.LaterRecord);
        grid.SetObjects(2, row, Flag(r.NowWinsOk));
        grid.SetObjects(3, row, Flag(r.NowRecordOk));
        grid.SetObjects(4, row, Flag(r.LaterWinsOk));
        grid.SetObjects(5, row, Flag(r.LaterRecordOk));
    }
    grid.EndUpdate();
}

bool TBowlEligibilityModel::VerdictOfRow(const TGridData& grid, int row, TBowlEligibleType& verdict)
{
    const auto v = reinterpret_cast<std::intptr_t>(grid.Objects(0, row));
    // A cleared row reads as 0 and gives false; otherwise the 1 added by FillGrid is taken back.
    if (v <= 0)
        return false;
    verdict = static_cast<TBowlEligibleType>(v - 1);
    return true;
}

} // namespace zlv
