#pragma once
// GU, the user-interface services the pages, views and dialogs share: the information status
// bar, confirmations about games, grid helpers, grid reports and the report-type menus, poll
// check lists in the settings file, pictures (squaring, Lanczos-3 resampling, the picture
// cache), HTML snippets for team names, the level tabs, the poll-based sort buttons and
// showing and closing windows.

#include "season/Enums.h"
#include "season/Team.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QStatusBar;
class QTabBar;
class QTextEdit;
class QWidget;

namespace zlv {

class TColDefList;
class TConference;
class TGame;
class TGridData;
class TGridView;
class TWinLossRecord;
class TWeightedWinLossRecord;
struct TBorderPen;

class TGuiUtilities
{
public:
    TGuiUtilities() = default;
    TGuiUtilities(const TGuiUtilities&) = delete;
    TGuiUtilities& operator=(const TGuiUtilities&) = delete;

    // ---- Information status bar (nothing while none is set) ----
    QStatusBar* InfoStatusBar() const { return FInfoStatusBar; }
    void SetInfoStatusBar(QStatusBar* bar) { FInfoStatusBar = bar; }
    void TeamClicked(const TTeam* aTeam);
    void ConferenceClicked(const TConference* aConference);
    void GameClicked(const TGame* aGame);
    void ClearInfoStatusBar();
    // The panel texts the calls above show (tests and callers without a bar).
    static std::vector<std::string> TeamPanels(const TTeam* aTeam);
    static std::vector<std::string> ConferencePanels(const TConference* aConference);
    static std::vector<std::string> GamePanels(const TGame* aGame);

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

    // ---- Grid reports ----
    using TReportLinesCallback = std::function<void(std::vector<std::string>& lines)>;
    // Builds the report for the ReportType preference (text, CSV or HTML), lets the callback
    // rework the lines, then previews it. With preview false only the lines are built.
    void DoGridReport(const TGridData& aGrid, const TColDefList* aColDefList,
                      const std::string& subject, const TReportLinesCallback& callBack,
                      bool preview = true);
    const std::vector<std::string>& ReportLines() const { return FReportStringList; }
    void GridTextReport(QTextEdit* richEdit) const;
    void ReportWasSaved(const std::string& fileName) const;

    // ---- Report-type menus ----
    void CreateReportTypeSubmenu(QMenu* aMenuItem, int number) const;
    void CreateReportTypeMenu(QMenu* aPopupMenu, int number) const;

    // ---- Poll-type check lists (items carry the TPollType in Qt::UserRole) ----
    void DoPollSettings(const std::string& aName, QListWidget* aCheckList, bool saveEm) const;

    // ---- Pictures ----
    bool LoadGifImage(QLabel* aImage, const std::string& aFileName, QLineEdit* aEdit) const;
    static bool LoadGifImage(QImage& aBitmap, const std::string& aFileName);
    bool LoadThisImage(QImage& aBitmap, int aSize, const std::string& fileName, bool resize) const;
    // Thread-safe: works on its argument only.
    static void SquareBitmap(QImage& aBitmap);
    // Lanczos filter of support 3 into a width x height picture.
    static QImage ResampleLanczos3(const QImage& source, int width, int height);

    // ---- HTML snippets ----
    static std::string HtmlColor(TColor aColor);
    std::string HtmlTeamColorsShaded(const TTeam* aTeam, TNameDisplayType dType) const;
    std::string HtmlTeamNameColored(const TTeam* aTeam, TNameDisplayType dType) const;

    // ---- Levels ----
    // Tabs carry their TLevel* in the tab data; no tab is selected afterwards.
    void InitializeConferenceTabControl(QTabBar* aTabControl) const;

    // ---- Sort buttons ----
    bool CheckForPoll(int aTeamSort, QAbstractButton* aSortButton, QAbstractButton* defaultButton,
                      int& currentTeamSort) const;

    // ---- Windows ----
    void ShowForm(QWidget* aForm) const;
    void CloseForm(QWidget* aForm) const;
    void DetermineColorDepth(QWidget* aForm) const;

private:
    QStatusBar* FInfoStatusBar = nullptr;
    std::vector<std::string> FReportStringList;
    void SetPanels(const std::vector<std::string>& panels);
};

extern std::unique_ptr<TGuiUtilities> GU;

} // namespace zlv
