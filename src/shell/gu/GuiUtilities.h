#pragma once
// GU, the user-interface services the pages, views and dialogs share. Its parts live in their
// own units: the information status bar (InfoStatusBar), grid reports and the report-type menus
// (GridReports), owner-drawn list boxes (ListBoxPainter), pictures (Pictures) and the level tabs
// (shell/views/LevelTabs). Here: confirmations about games, grid helpers, poll check lists in
// the settings file, HTML snippets for team names, the poll-based sort buttons and showing and
// closing windows.

#include "kpl/core/kplGlobalObject.h"
#include "season/Enums.h"
#include "season/Team.h"
#include "shell/gu/GridReports.h"
#include "shell/gu/InfoStatusBar.h"
#include "shell/gu/ListBoxPainter.h"
#include "shell/gu/Pictures.h"

#include <string>

class QAbstractButton;
class QListWidget;
class QTabBar;
class QWidget;

namespace zlv {

class TColDefList;
class TGame;
class TGridData;
class TGridView;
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
    void SetToOptimalWidth(TGridView& aGrid) const;
    void SetToOptimalHeight(TGridView& aGrid) const;

    // ---- Poll-type check lists (items carry the TPollType in Qt::UserRole) ----
    void DoPollSettings(const std::string& aName, QListWidget* aCheckList, bool saveEm) const;

    // ---- HTML snippets ----
    std::string HtmlTeamColorsShaded(const TTeam* aTeam, TNameDisplayType dType) const;

    // ---- Levels (shell/views/LevelTabs) ----
    static int LevelTabIndex(const QTabBar* aTabControl);

    // ---- Sort buttons ----
    bool CheckForPoll(int aTeamSort, QAbstractButton* aSortButton, QAbstractButton* defaultButton,
                      int& currentTeamSort) const;

    // ---- Windows ----
    void ShowForm(QWidget* aForm) const;
    void CloseForm(QWidget* aForm) const;
    void DetermineColorDepth(QWidget* aForm) const;
};

extern kpl::TGlobalObject<TGuiUtilities> GU;

} // namespace zlv
