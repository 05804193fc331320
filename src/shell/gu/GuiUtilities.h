#pragma once
// GU, the user-interface services the pages, views and dialogs share. Its parts live in their
// own units: the information status bar (InfoStatusBar), grid reports and the report-type menus
// (GridReports), owner-drawn list boxes (ListBoxPainter), pictures (Pictures) and the level tabs
// (shell/views/LevelTabs). Here: confirmations about games, grid helpers, poll check lists in
// the settings file, HTML snippets for team names, the poll-based sort buttons and showing and
// closing windows.

#include "kpl/core/kplColor.h"
#include "season/Enums.h"
#include "season/Team.h"
#include "shell/gu/GridReports.h"
#include "shell/gu/InfoStatusBar.h"
#include "shell/gu/ListBoxPainter.h"
#include "shell/gu/Pictures.h"

#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QListWidget;
class QTabBar;
class QWidget;

namespace kpl {
class TkplListBox;
} // namespace kpl

namespace zlv {

class TColDefList;
class TConference;
class TGame;
class TGridData;
class TGridView;
class TWinLossRecord;
class TWeightedWinLossRecord;
struct TBorderPen;

class TGuiUtilities : public TInfoStatusBar,
                      public TGridReports,
                      public TListBoxPainter,
                      public TPictures
{
public:
    TGuiUtilities() = default;
    TGuiUtilities(const TGuiUtilities&) = delete;
    TGuiUtilities& operator=(const TGuiUtilities&) = delete;

    // ---- Confirmations ----
    bool OkToClearGameScores() const;
    bool OkToDeleteGame(const TGame* aGame) const;

    // ---- Grid helpers ----
    int SelectRowOfObjectInGrid(TGridView& aGrid, const void* aObject, int aCol) const;
    void GridGetCellBorderForTrackedTeam(const TTeam* aTeam, TBorderPen& aPen, int& borders) const;
    std::string GetColumnDescriptionForHint(const TGridData& aGrid, int aCol, int aRow,
                                            const TColDefList& colDefs,
                                            const std::string& defaultStr) const;
    void FillWLCell(TGridData& aGrid, int aCol, int aRow, const TWinLossRecord* aWL, bool doStyles,
                    bool doPerc) const;
    void FillWWLCell(TGridData& aGrid, int aCol, int aRow, const TWeightedWinLossRecord* aWWL,
                     bool doStyles, bool doPerc) const;
    void FillFBSWeightCell(TGridData& aGrid, int aCol, int aRow, int iaWgt, bool doStyles) const;
    void SetToOptimalWidth(TGridView& aGrid) const;
    void SetToOptimalHeight(TGridView& aGrid) const;

    // ---- Poll-type check lists (items carry the TPollType in Qt::UserRole) ----
    void DoPollSettings(const std::string& aName, QListWidget* aCheckList, bool saveEm) const;

    // ---- HTML snippets ----
    static std::string HtmlColor(kpl::TColor aColor);
    std::string HtmlTeamColorsShaded(const TTeam* aTeam, TNameDisplayType dType) const;
    std::string HtmlTeamNameColored(const TTeam* aTeam, TNameDisplayType dType) const;
    // The same in a font of `size` points.
    static std::string HtmlTeamNameColored(const TTeam* aTeam, int size, TNameDisplayType dType);

    // ---- Levels (shell/views/LevelTabs) ----
    void InitializeConferenceTabControl(QTabBar* aTabControl) const;
    static int LevelTabIndex(const QTabBar* aTabControl);
    void GetConferenceListPerTabControlSelection(const QTabBar* aTabControl,
                                                 std::vector<TConference*>& aList) const;
    void ChangeConferenceTabControl(const QTabBar* aTabControl,
                                    kpl::TkplListBox* aConferenceListBox, bool insertAll,
                                    int clickItemIdx) const;

    // ---- Sort buttons ----
    bool CheckForPoll(int aTeamSort, QAbstractButton* aSortButton, QAbstractButton* defaultButton,
                      int& currentTeamSort) const;

    // ---- Windows ----
    void ShowForm(QWidget* aForm) const;
    void CloseForm(QWidget* aForm) const;
    void DetermineColorDepth(QWidget* aForm) const;
};

extern std::unique_ptr<TGuiUtilities> GU;

} // namespace zlv
