#pragma once
// GU, the user-interface services the pages, views and dialogs share: the information status
// bar, confirmations about games, grid helpers, grid reports and the report-type menus, poll
// check lists in the settings file, pictures (squaring, Lanczos-3 resampling, the picture
// cache), HTML snippets for team names, the level tabs, the poll-based sort buttons and
// showing and closing windows.

#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "season/Enums.h"
#include "season/Team.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>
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
class TTV;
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

    // ---- Owner-drawn list boxes ----
    // The handlers fit kpl::TkplListBox's OnGetItemColor and OnDrawItem (the team ones take
    // WithFootball as one more argument); items carry their TTeam / TTV as the item object.
    // The focus rectangle is the list box's own: it draws it before OnDrawItem whenever the
    // item has the focus, so the handlers only add their frames and pictures over it.
    void ListBoxGetItemColor(QWidget* sender, int aIndex, kpl::TOwnerDrawState aState,
                             QBrush& aBrush, QFont& aFont, QColor& aFontColor,
                             std::uint8_t& aJustify, bool& aChop, std::uint8_t& aMargin) const;
    void ListBoxDrawItem(QWidget* control, int index, QPainter& painter, const QRect& rect,
                         kpl::TOwnerDrawState state) const;
    void TeamListBoxGetItemColor(QWidget* sender, int aIndex, kpl::TOwnerDrawState aState,
                                 QBrush& aBrush, QFont& aFont, QColor& aFontColor,
                                 std::uint8_t& aJustify, bool& aChop, std::uint8_t& aMargin,
                                 bool withFootball) const;
    void TeamListBoxDrawItem(QWidget* control, int index, QPainter& painter, const QRect& rect,
                             kpl::TOwnerDrawState state, bool withFootball) const;
    void TVListBoxDrawItem(QWidget* control, int index, QPainter& painter, const QRect& rect,
                           kpl::TOwnerDrawState state) const;
    // Sets both events of a list box to the plain or the team handlers.
    void AttachListBox(kpl::TkplListBox* aList) const;
    void AttachTeamListBox(kpl::TkplListBox* aList, bool withFootball) const;
    // The football pictures beside a selected team (the data module's FootballImageList; two
    // pictures drawn in code until it hands over its own). All of one size.
    const std::vector<QPixmap>& FootballImages() const;
    void SetFootballImages(std::vector<QPixmap> images) { FFootballImages = std::move(images); }
    int FootballImageWidth() const;
    // Draws a TV network's logo of `size` into `rect` (the TV logo cache's DrawImage; noCenter
    // keeps it at the left edge); false when nothing was drawn. Nothing is drawn while unset.
    std::function<bool(const TTV* tv, int size, bool noCenter, const QRect& rect,
                       QPainter& painter)>
        OnDrawTVLogo;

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
    // A picture file read through the checked open (a regular file of at most 16 MB) and
    // decoded; false with the reason in `error` otherwise.
    static bool LoadPicture(QImage& aImage, const std::string& aFileName,
                            std::string* error = nullptr);
    bool LoadThisImage(QImage& aBitmap, int aSize, const std::string& fileName, bool resize) const;
    // Thread-safe: works on its argument only.
    static void SquareBitmap(QImage& aBitmap);
    // Lanczos filter of support 3 into a width x height picture.
    static QImage ResampleLanczos3(const QImage& source, int width, int height);

    // ---- HTML snippets ----
    static std::string HtmlColor(kpl::TColor aColor);
    std::string HtmlTeamColorsShaded(const TTeam* aTeam, TNameDisplayType dType) const;
    std::string HtmlTeamNameColored(const TTeam* aTeam, TNameDisplayType dType) const;
    // The same in a font of `size` points.
    static std::string HtmlTeamNameColored(const TTeam* aTeam, int size, TNameDisplayType dType);

    // ---- Levels ----
    // Tabs carry their TLevel* in the tab data; no tab is selected afterwards. A QTabBar keeps
    // a current tab once it has tabs, so "none selected" is a mark on the bar that the next
    // selection (or click) of a tab clears: read the selection through LevelTabIndex.
    void InitializeConferenceTabControl(QTabBar* aTabControl) const;
    // The selected level tab, -1 while none is selected (also for nil or no tabs).
    static int LevelTabIndex(const QTabBar* aTabControl);
    // The selected tab's conferences in the season's order: those at the tab's level, every
    // conference for a tab without a level; empty while no tab is selected.
    void GetConferenceListPerTabControlSelection(const QTabBar* aTabControl,
                                                 std::vector<TConference*>& aList) const;
    // Fills the list box with the selected tab's conferences, major conferences first (items
    // carry their TConference; "All" without object first when insertAll and more than one),
    // scrolls it to the top and, unless clickItemIdx is -1, selects that item and fires its
    // OnClick.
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

private:
    QStatusBar* FInfoStatusBar = nullptr;
    std::vector<std::string> FReportStringList;
    mutable std::vector<QPixmap> FFootballImages;
    void SetPanels(const std::vector<std::string>& panels);
};

extern std::unique_ptr<TGuiUtilities> GU;

} // namespace zlv
