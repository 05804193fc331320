#pragma once
// The main window: owns the five page frames and the current season, loads and closes seasons,
// enables and disables everything that needs a season, switches pages and merges each page's
// menu into its own, carries the tool bar and the two status bars, and keeps its bounds and the
// last season in the settings file (section "ZLVMainForm").

#include "kpl/core/kplIniSettings.h"
#include "shell/app/AbstractPage.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;

namespace zlv {

class TAbstractPage;
class TFBSeason;
class TPurgeBackupFiles;
class TRecoveryCopy;
class TOptImages;
class TSeasonListenerGuard;
class TSplashScreen;
class TTeam;

inline constexpr const char* ProductName = "Football Zolvane";

// The window's own keys in its section.
struct TMainFormSettings
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string LastSeasonUsed;
    double RefDate = -1; // written only
};
// Width and height default to the given size.
kpl::TIniSettings<TMainFormSettings> MainFormSettings(int width = 1024, int height = 768);

class TZLVMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // FormCreate: splash window, bounds and "LastSeasonUsed" from the settings file, the five
    // page frames with their creation hook, then the empty season.
    explicit TZLVMainForm(QWidget* parent = nullptr);
    ~TZLVMainForm() override;

    // The start routine, once all start-up windows exist.
    void DoFirst(const std::string& commandLineSeason);
    bool BringInAFootballSeason(const std::string& aFilename, bool newDataCheck);
    void EnableApp(bool how);
    void ActivatePage();
    void CheckImages(bool imagesChanged);
    // The picture optimiser of this run, or none.
    TOptImages* OptImages() const { return FOptImages.get(); }
    // The new-data check of the loaded season: its request starts once the event loop runs
    // again and holds nothing while it waits; its notice comes when the reply is in (nothing
    // when another season was loaded meanwhile).
    void CheckForNewDataSet();
    // The new-data check's request is under way.
    bool NewDataCheckPending() const { return FNewDataCheck != nullptr; }
    void TrackTeamChange(bool isActive, TTeam* aTeam);
    void RefDateChange(QObject* sender);
    void UpdateRefDateLabel();
    void SyncFileNameWithControls();
    void LoadDatasetControl();
    // Save: true when there was nothing to save or it worked.
    bool SaveAction();
    // "Close without saving": disables the window and puts an empty season in place.
    void CloseAction(bool promptFirst);
    // The data-file update for the loaded season; the season file is reopened afterwards.
    void DownloadAction();
    // The update's go-ahead: saves and closes the season; false when the save failed.
    bool DownloadingDatafile();
    void DoRankingProgress(int perc);
    // A page changed the conference list: the other level-tab pages forget their tabs.
    void ConferenceListChanged(const TAbstractPage* changer);
    void TrackTeamCommand();
    void FindTeamCommand();
    // Options > Preferences...: on OK the progress hook, the pictures and the current page
    // follow the new settings.
    void PreferencesCommand();
    // The history pop-up below its button; the button then follows tracking and the history.
    void TrackTeamHistoryCommand();
    // Options > Configure TV Info...: the loaded season's networks, or the master list when no
    // season is loaded; then the current page again.
    void ConfigureTVInfoCommand();
    // Options > Edit Team Weights...: the weights editor on the loaded season, then the page.
    void EditTeamWeightsCommand();
    void OpenCommand();
    void SaveAsCommand();
    void ResizeTo(int width, int height);
    // Shutdown share: saves the season (unless the close already did), erases and rewrites
    // "ZLVMainForm", then the pages' destruction hooks in tab order. Runs once.
    void FormDestroy();
    // Start-up was stopped: at destruction the season is not saved and no settings are
    // written, so both stay as they were.
    void LeaveAllAsItWas() { FDestroyed = true; }
    // Raises the window (restored when minimised), or its modal dialog, to the front.
    void BringToFront();
    // How long after the last unsaved change the recovery copy is written.
    static constexpr int RecoveryDelayMs = 3000;

    // A termination signal ends the program: from now on the close asks nothing; a season that
    // cannot be saved is said on standard error and kept under another name (see
    // KeepUnsavedSeason).
    void EndUnattended() { FUnattended = true; }
    // At an end that cannot wait: the season saved without a question, kept under another
    // name when that fails.
    void SaveSeasonAtOnce();

    // The active page index: -1 while disabled (no page).
    int ActivePageIndex() const;
    bool SeasonLoaded() const;
    TAbstractPage* PageFrame(int i) const { return FPageFrames.at(static_cast<std::size_t>(i)); }
    const std::string& LastSeasonUsed() const { return FLastSeasonUsed; }
    TSplashScreen* Splash() const;

    void ClearInfoStatusBar();
    // The long hint (after "|") into the last main status panel.
    void ShowLongHint(const QString& hint);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Components (their object names as the settings and tests know them).
    QWidget* ToolBarPanel = nullptr;
    QWidget* ToolBarLeftPanel = nullptr;
    QWidget* ToolBarRightPanel = nullptr;
    QComboBox* FbdList = nullptr;
    QToolButton* SaveButton = nullptr;
    QToolButton* DownloadButton = nullptr;
    QToolButton* RefDateEditButton = nullptr;
    QToolButton* FindTeamButton = nullptr;
    QWidget* TrackTeamPanel = nullptr;
    QToolButton* TrackTeamButton = nullptr;
    QToolButton* TrackTeamHistoryButton = nullptr;
    QLabel* TrackTeamImage = nullptr;
    QLabel* TrackTeamLabel = nullptr;
    QWidget* BodyPanel = nullptr;
    QTabWidget* PageControl = nullptr;
    std::array<QWidget*, 5> TabSheets{};
    QStatusBar* InfoStatusBar = nullptr; // written through GU
    QStatusBar* MainStatusBar = nullptr;
    std::array<QLabel*, 3> MainPanels{};
    QProgressBar* ProgressPanel = nullptr;
    QStackedWidget* LastPanel = nullptr;

    QMenu* FileMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* OptionsMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QMenu* miReportType = nullptr;
    QAction* Open1 = nullptr;
    QAction* miSave = nullptr;
    QAction* miSaveAs = nullptr;
    QAction* miCloseNoSave = nullptr;
    QAction* miDownload = nullptr;
    QAction* Exit1 = nullptr;
    std::array<QAction*, 5> ViewPageItems{};
    QAction* ReferenceDate1 = nullptr;
    QAction* MemoryUsage1 = nullptr;
    QAction* miTrackTeam = nullptr;
    QAction* miFindTeam = nullptr;
    QAction* ConfigureTVInfo1 = nullptr;
    QAction* EditTeamWeights1 = nullptr;
    QAction* Preferences1 = nullptr;
    QAction* ZLVHelp1 = nullptr;
    QAction* About1 = nullptr;

    void BuildToolBar();
    void BuildBody();
    void BuildMenus();
    void BuildShortcuts();
    void ViewMenuOpening();
    void OptionsMenuOpening();
    // Find Team (button, menu item and its shortcut) works while a view follows the tracked team.
    void UpdateFindTeamCommands();
    void RemoveMergedMenu();
    void MergePageMenu(QMenu* menu);
    void TabChanged(int index);
    void SetFileNamePanel(const std::string& text);
    void SetLastPanelText(const QString& text);
    void SeasonGoingAway(TFBSeason& season);
    void ShowHelp();
    // Says on standard error why the season was not saved and writes it beside its file.
    void KeepUnsavedSeasonAtExit();
    // The copies kept of the start's season are offered before it is loaded.
    void OfferKeptCopiesAtStart(const std::string& name);
    // The loaded season tells the window of each change (from any thread, once per turn of
    // the event loop).
    void WatchSeason();
    // The title's mark and the recovery copy follow whether the season has unsaved changes.
    void UnsavedWorkChanged();
    // A few seconds after the last change: the season in memory, handed to the writer.
    void KeepRecoveryCopy();

    std::array<TAbstractPage*, 5> FPageFrames{};
    std::array<QMenu*, 5> FPageMenus{};
    QMenu* FMergedMenu = nullptr; // FPageMenus[-1]
    std::string FLastSeasonUsed;
    // Closed by the window system during the start, the splash frees itself: held weakly.
    QPointer<TSplashScreen> FSplash;
    std::unique_ptr<TPurgeBackupFiles> FPurgeBackups;
    std::unique_ptr<TOptImages> FOptImages;
    std::unique_ptr<TSeasonListenerGuard> FSeasonListener;
    // The season the pages were last given (they point into it); none once it went away.
    TFBSeason* FPagesSeason = nullptr;
    bool FEnabled = false;
    // The TV list's read error last told, so that each is told once.
    std::string FToldTVReadError;
    bool FChangingTabs = false;
    bool FSavedAtClose = false;
    // The window's place as the close found it, before the closing animation changed it.
    std::optional<kpl::TPlacement> FPlaceAtClose;
    bool FInCloseEvent = false; // in closeEvent (its questions may be up)
    // The season was saved for a download that is under way.
    bool FDownloading = false;
    bool FUnattended = false;
    QPointer<QObject> FNewDataCheck;
    bool FDestroyed = false;
    bool FClosing = false;
    // The recovery copy's writer and its delay; the loads so far (a season told of by the
    // writer is still the one loaded).
    std::unique_ptr<TRecoveryCopy> FRecovery;
    QTimer* FRecoveryTimer = nullptr;
    std::atomic<bool> FChangePosted{false};
    std::uint64_t FLoads = 0;
    // The user chose to exit without saving.
    bool FLeftUnsaved = false;
};

extern TZLVMainForm* ZLVMainForm;

} // namespace zlv
