/*
 * Builds and runs the program's main window. The constructor lays out the tool bar, a body with
 * five scrolled tab sheets and two status bars, the menus and the shortcuts. It then restores the
 * stored bounds, makes one page frame per sheet, and wires the season, conference-list and
 * recovery events. Tab changes and View-menu picks lead to ActivatePage, which activates the
 * current frame and merges its menu into the menu bar. An application-wide event filter moves long
 * hints into the last status panel and hands focus back after dialogs close. The destructor lets
 * go of each registration so that nothing outside the window keeps pointing into it.
 */
#include "shell/app/MainForm.h"
#include "kpl/ui/kplGraphics.h"
#include "shell/gu/MiniImages.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/kplElidedLabel.h"
#include "kpl/ui/kplPageControl.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "ranking/RankMethodsLst.h"
#include "season/Enums.h"
#include "season/MiscUtils.h"
#include "season/Preferences.h"
#include "season/PurgeBackupFiles.h"
#include "season/RecoveryCopy.h"
#include "season/Season.h"
#include "season/SeasonEvents.h"
#include "season/SeasonSwitch.h"
#include "season/TrackTeam.h"
#include "shell/app/AboutBox.h"
#include "shell/app/AbstractPage.h"
#include "shell/app/LevelTabPageFrame.h"
#include "shell/app/PageFrames.h"
#include "shell/app/SplashScreen.h"
#include "shell/dialogs/MemoryDialog.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/PageControls.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace zlv {

// The one main window; set in the constructor and cleared in the destructor only while it still
// points at this one.
TZLVMainForm* ZLVMainForm = nullptr;

namespace {

// A flat tool button 29 pixels high with a 19-pixel icon; the hint texts passed here hold either
// one part or two parts split by '|'.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setIconSize(QSize(19, 19));
    b->setFixedHeight(29);
    SetHint(b, hint);
    return b;
}

// The pixel size is the unscaled one; kpl::GetScaledFontSize turns it into the size used on this
// screen.
QFont Trebuchet(int pixels, bool bold)
{
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(kpl::GetScaledFontSize(pixels));
    f.setBold(bold);
    return f;
}

} // namespace

// The size defaults come from the caller: the constructor passes the work area capped at 1024 by
// 768, so a first start fits the screen.
kpl::TIniSettings<TMainFormSettings> MainFormSettings(int width, int height)
{
    using S = TMainFormSettings;
    return kpl::TIniSettings<S>()
        .Int("Top", &S::Top, 0)
        .Int("Left", &S::Left, 0)
        .Int("Height", &S::Height, height, 150)
        .Int("Width", &S::Width, width, 200)
        .Text("LastSeasonUsed", &S::LastSeasonUsed, "2012")
        .Date("RefDate", &S::RefDate, -1);
}

TZLVMainForm::TZLVMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(MainFormSection);
    // Set before anything else is built, so code run later in the constructor can already reach
    // the window through ZLVMainForm.
    ZLVMainForm = this;
    setFont(Trebuchet(12, false));

    // 1. Tracked-team label emptied (below); the screen's colour depth.
    GU->DetermineColorDepth(this);

    // 2. The splash window.
    if (Prefs->ShowSplashScreen)
        FSplash = TSplashScreen::CreateAndShow();

    // Order matters: BuildBody puts ToolBarPanel into its layout, so BuildToolBar must run first,
    // and BuildMenus creates miReportType, which step 9 fills.
    BuildToolBar();
    BuildBody();
    BuildMenus();
    BuildShortcuts();
    // Watches the events of every object in the application; eventFilter uses them for hints,
    // closes and focus.
    qApp->installEventFilter(this);
    TrackTeamLabel->clear();

    // 3. Tabs with the themed look, buttons otherwise.
    kpl::SetPageControlButtonStyle(PageControl, !Prefs->UseXPManifest(), 24);

    // 4. Bounds and the last season.
    {
        const QRect work = kpl::WorkArea();
        // E.g. a 1920 by 1080 work area gives defaults of 1024 by 768, and an 800 by 600 one gives
        // 800 by 600.
        const TMainFormSettings s =
            MainFormSettings(std::min(work.width(), 1024), std::min(work.height(), 768))
                .Load(*kpl::GetAppIniFile(), MainFormSection);
        FLastSeasonUsed = s.LastSeasonUsed;
        kpl::RestoreWindowPlace(this, {s.Left, s.Top, s.Width, s.Height});
    }

    // 5. Caption; the information status bar goes to the GUI support object.
    setWindowTitle(QString(ProductName) + "[*]");
    GU->SetInfoStatusBar(InfoStatusBar);

    // 6. The five frames, each placed in its tab sheet.
    for (int i = 0; i < PageCount; ++i)
        FPageFrames[static_cast<std::size_t>(i)] =
            MakePageFrame(i, TabSheets[static_cast<std::size_t>(i)]);
    // The second loop starts only once every frame exists, so no FormsOnCreateEvent runs while a
    // later slot is still empty.
    for (int i = 0; i < PageCount; ++i)
        FPageFrames[static_cast<std::size_t>(i)]->FormsOnCreateEvent(
            this, TabSheets[static_cast<std::size_t>(i)]);

    // 7. The conference list's change event.
    for (TAbstractPage* page : FPageFrames)
        if (auto* tabPage = qobject_cast<TLevelTabPageFrame*>(page))
            connect(tabPage, &TLevelTabPageFrame::ConferenceListChanged, this,
                    [this, tabPage] { ConferenceListChanged(tabPage); });

    // Everything pointing into a season lets go before it is freed.
    TSeasonListener listener;
    // SeasonGoingAway filters out the seasons the pages do not hold; the guard is reset explicitly
    // in the destructor.
    listener.SeasonGoingAway = [this](TFBSeason& season) { SeasonGoingAway(season); };
    FSeasonListener = std::make_unique<TSeasonListenerGuard>(std::move(listener));

    // The recovery copy of unsaved work, a few seconds after the last change.
    FRecovery = std::make_unique<TRecoveryCopy>();
    // Parented to the window, so Qt deletes the timer with it.
    FRecoveryTimer = new QTimer(this);
    FRecoveryTimer->setSingleShot(true);
    FRecoveryTimer->setInterval(RecoveryDelayMs);
    connect(FRecoveryTimer, &QTimer::timeout, this, [this] { KeepRecoveryCopy(); });

    // 8. The empty season.
    PutEmptySeason();

    // 9. The report types ("Text", "CSV", "HTML").
    GU->CreateReportTypeSubmenu(miReportType, 2);

    // 10. Common set-up.
    kpl::AdjustFormOnCreate(this, true);
}

TZLVMainForm::~TZLVMainForm()
{
    FormDestroy();
    // The writer's thread ends while the window it tells is whole.
    FRecovery.reset();
    // HasSeason() guards the FBS dereference when no season is left.
    if (HasSeason())
        FBS->ReleaseOnChange(this);
    FSeasonListener.reset();
    // Cleared only while the bar is still this window's, so a bar set by another window stays in
    // place.
    if (GU->InfoStatusBar() == InfoStatusBar)
        GU->SetInfoStatusBar(nullptr);
    // The tracked team and the ranking outlive the window.
    TrackTeam->SetOnTrackTeamChangeForMain(nullptr);
    RR.ReleaseOnPercComplete(this);
    if (ZLVMainForm == this)
        ZLVMainForm = nullptr;
}

// Lays out a left half (the data file drop-down) and a right half (save, download, reference date,
// find, tracking) on either side of a stretch, then connects each control to its command.
void TZLVMainForm::BuildToolBar()
{
    ToolBarPanel = new QWidget(this);
    ToolBarPanel->setObjectName("ToolBarPanel");
    ToolBarPanel->setFixedHeight(33);
    auto* bar = new QHBoxLayout(ToolBarPanel);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);

    ToolBarLeftPanel = new QWidget(ToolBarPanel);
    ToolBarLeftPanel->setObjectName("ToolBarLeftPanel");
    auto* left = new QHBoxLayout(ToolBarLeftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    FbdList = new QComboBox(ToolBarLeftPanel);
    FbdList->setObjectName("FbdList");
    FbdList->setMaxVisibleItems(15);
    FbdList->setMinimumWidth(100);
    SetHint(FbdList, "Select datafile from dropdown list|Current datafile");
    left->addWidget(FbdList);
    bar->addWidget(ToolBarLeftPanel);
    bar->addStretch(1);

    ToolBarRightPanel = new QWidget(ToolBarPanel);
    ToolBarRightPanel->setObjectName("ToolBarRightPanel");
    auto* right = new QHBoxLayout(ToolBarRightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    SaveButton = MakeSpeedButton(ToolBarRightPanel, "SaveButton", "Save datafile");
    DownloadButton = MakeSpeedButton(ToolBarRightPanel, "DownloadButton", "Download datafile");
    RefDateEditButton = MakeSpeedButton(ToolBarRightPanel, "RefDateEditButton",
                                        "Change the Reference Date|Reference Date");
    RefDateEditButton->setFixedWidth(137);
    RefDateEditButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FindTeamButton =
        MakeSpeedButton(ToolBarRightPanel, "FindTeamButton", "Find Team|Open the Find Team dialog");
    right->addWidget(SaveButton);
    right->addWidget(DownloadButton);
    right->addWidget(RefDateEditButton);
    right->addWidget(FindTeamButton);

    TrackTeamPanel = new QWidget(ToolBarRightPanel);
    TrackTeamPanel->setObjectName("TrackTeamPanel");
    auto* track = new QHBoxLayout(TrackTeamPanel);
    track->setContentsMargins(0, 0, 8, 0);
    track->setSpacing(2);
    TrackTeamButton =
        MakeSpeedButton(TrackTeamPanel, "TrackTeamButton", "Toggle team tracking|Track a team");
    TrackTeamButton->setCheckable(true);
    TrackTeamHistoryButton =
        MakeSpeedButton(TrackTeamPanel, "TrackTeamHistoryButton",
                        "Select a tracked team from the history list|Track team history");
    TrackTeamHistoryButton->setFixedWidth(13);
    TrackTeamHistoryButton->setArrowType(Qt::DownArrow);
    TrackTeamImage = new QLabel(TrackTeamPanel);
    TrackTeamImage->setObjectName("TrackTeamImage");
    TrackTeamImage->setFixedSize(25, 25);
    TrackTeamImage->hide();
    TrackTeamLabel = new kpl::TkplFittedLabel(TrackTeamPanel);
    TrackTeamLabel->setObjectName("TrackTeamLabel");
    TrackTeamLabel->setFont(Trebuchet(15, true));
    // A long name is cut with "…" rather than widening the window.
    TrackTeamLabel->setMaximumWidth(480);
    track->addWidget(TrackTeamButton);
    track->addWidget(TrackTeamHistoryButton);
    track->addWidget(TrackTeamImage, 0, Qt::AlignVCenter);
    track->addWidget(TrackTeamLabel, 0, Qt::AlignVCenter);
    right->addWidget(TrackTeamPanel);
    bar->addWidget(ToolBarRightPanel);

    connect(FbdList, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo box reports -1 when it is cleared or becomes empty, which happens while the
        // list is refilled.
        if (index < 0)
            return;
        // The name is taken now, because the list may be refilled before the queued call runs.
        const std::string name = SeasonFileInDataFolder(FbdList->itemText(index).toStdString());
        // Run after the drop-down's own handling: the load refills the list.
        QMetaObject::invokeMethod(
            this, [this, name] { BringInAFootballSeason(name, true); }, Qt::QueuedConnection);
    });
    // The sound plays only when SaveAction reports success; the menu's Save does the same.
    connect(SaveButton, &QToolButton::clicked, this, [this] {
        if (SaveAction())
            MU.PlaySound("Ding");
    });
    connect(DownloadButton, &QToolButton::clicked, this, [this] { DownloadAction(); });
    // The button checks only that the dialog exists; the menu item and Ctrl+R also need a loaded
    // season.
    connect(RefDateEditButton, &QToolButton::clicked, this, [] {
        if (RefDateDialog)
            RefDateDialog->EditRefDate();
    });
    connect(FindTeamButton, &QToolButton::clicked, this, [this] { FindTeamCommand(); });
    connect(TrackTeamButton, &QToolButton::clicked, this, [this] { TrackTeamCommand(); });
    connect(TrackTeamHistoryButton, &QToolButton::clicked, this,
            [this] { TrackTeamHistoryCommand(); });
}

void TZLVMainForm::BuildBody()
{
    BodyPanel = new QWidget(this);
    BodyPanel->setObjectName("BodyPanel");
    auto* body = new QVBoxLayout(BodyPanel);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(ToolBarPanel);

    PageControl = new QTabWidget(BodyPanel);
    PageControl->setObjectName("PageControl");
    PageControl->tabBar()->setFont(Trebuchet(13, true));
    // The three tables run in page order, so index i matches FPageFrames[i], TabSheets[i] and the
    // View menu's item i.
    static const char* const names[5] = {"tsConferences", "tsTeams", "tsGames", "tsPolls",
                                         "tsRanking"};
    static const char* const captions[5] = {" Conferences ", " Teams ", " Games ", " Polls ",
                                            " Rankings "};
    static const char* const hints[5] = {"|Conferences Page", "|Teams Page", "|Games Page",
                                         "|Polls Page", "|Rankings Page"};
    for (int i = 0; i < 5; ++i) {
        auto* sheet = new QWidget();
        sheet->setObjectName(names[i]);
        // mid(1) drops the leading '|', so "|Teams Page" becomes the status tip "Teams Page".
        sheet->setStatusTip(QString(hints[i]).mid(1));
        // A page larger than the window scrolls instead of squeezing its controls together.
        auto* scroller = new QScrollArea();
        scroller->setObjectName(QString(names[i]) + "Scroller");
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setFocusPolicy(Qt::NoFocus); // no extra stop in the page's tab order
        scroller->setWidget(sheet);
        PageControl->addTab(scroller, captions[i]);
        // TabSheets keeps the sheet itself, not the scroller the tab widget holds, so each frame
        // is placed inside the scrolled area.
        TabSheets[static_cast<std::size_t>(i)] = sheet;
    }
    body->addWidget(PageControl, 1);
    // A tab's long hint goes to the status bar while the mouse is over it.
    PageControl->tabBar()->setMouseTracking(true);
    // eventFilter turns a mouse move over a tab into that sheet's status tip in the last panel.
    PageControl->tabBar()->installEventFilter(this);
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int index) { TabChanged(index); });

    InfoStatusBar = new QStatusBar(BodyPanel);
    InfoStatusBar->setObjectName("InfoStatusBar");
    InfoStatusBar->setSizeGripEnabled(false);
    body->addWidget(InfoStatusBar);

    MainStatusBar = new QStatusBar(BodyPanel);
    MainStatusBar->setObjectName("MainStatusBar");
    QFont small = font();
    small.setPixelSize(kpl::GetScaledFontSize(11));
    MainStatusBar->setFont(small);
    // Two fitted labels: MainPanels[0] shows the date and [1] the file name (SetFileNamePanel).
    // [2] lives in LastPanel, which swaps it with the progress bar.
    for (int i = 0; i < 2; ++i) {
        auto* l = new kpl::TkplFittedLabel(MainStatusBar, Qt::ElideMiddle);
        l->setObjectName(QString("MainPanel%1").arg(i));
        MainStatusBar->addWidget(l);
        MainPanels[static_cast<std::size_t>(i)] = l;
    }
    MainPanels[0]->setAlignment(Qt::AlignCenter);
    MainPanels[0]->setText(QString::fromStdString(kpl::FormatDateTime("mmm d", kpl::Today())));
    MainPanels[0]->setMinimumWidth(50);
    LastPanel = new QStackedWidget(MainStatusBar);
    LastPanel->setObjectName("LastPanel");
    MainPanels[2] = new QLabel(LastPanel);
    MainPanels[2]->setObjectName("MainPanel2");
    // Because the label reads rich text, SetLastPanelText escapes every hint before showing it.
    MainPanels[2]->setTextFormat(Qt::RichText);
    // The hints name teams of any length: the panel takes the room left and cuts the rest.
    MainPanels[2]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ProgressPanel = new QProgressBar(LastPanel);
    ProgressPanel->setObjectName("ProgressPanel");
    ProgressPanel->setRange(0, 100);
    ProgressPanel->setMaximumHeight(14);
    LastPanel->addWidget(MainPanels[2]);
    LastPanel->addWidget(ProgressPanel);
    // Stretch 1: LastPanel takes whatever room the two fitted labels leave.
    MainStatusBar->addWidget(LastPanel, 1);
    body->addWidget(MainStatusBar);

    setCentralWidget(BodyPanel);
}

void TZLVMainForm::BuildMenus()
{
    QMenuBar* bar = menuBar();
    FileMenu = bar->addMenu("&File");
    FileMenu->setObjectName("File1");
    Open1 = FileMenu->addAction("Open");
    Open1->setObjectName("Open1");
    miSave = FileMenu->addAction("Save");
    miSave->setObjectName("miSave");
    miSave->setShortcut(QKeySequence::Save);
    miSaveAs = FileMenu->addAction("Save As...");
    miSaveAs->setObjectName("miSaveAs");
    miCloseNoSave = FileMenu->addAction("Close without saving");
    miCloseNoSave->setObjectName("miCloseNoSave");
    FileMenu->addSeparator();
    miDownload = FileMenu->addAction("Download...");
    miDownload->setObjectName("miDownload");
    FileMenu->addSeparator();
    Exit1 = FileMenu->addAction("E&xit");
    Exit1->setObjectName("Exit1");
    // The platform's quit key; Ctrl+Q where its key scheme has none (that of Windows, which
    // the offscreen platform follows).
    QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quit.isEmpty())
        quit.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Exit1->setShortcuts(quit);

    ViewMenu = bar->addMenu("&View");
    ViewMenu->setObjectName("View1");
    // The group is exclusive, so at most one page item is checked; ViewMenuOpening sets the check
    // from the current page each time the menu opens.
    auto* pageGroup = new QActionGroup(this);
    static const char* const items[5] = {"Conferences", "Teams", "Games", "Polls", "Rankings"};
    static const char* const itemNames[5] = {"Conferences1", "Teams1", "Games1", "Polls1",
                                             "Rankings1"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = ViewMenu->addAction(items[i]);
        a->setObjectName(itemNames[i]);
        a->setCheckable(true);
        a->setData(i);
        pageGroup->addAction(a);
        ViewPageItems[static_cast<std::size_t>(i)] = a;
        // With the page control disabled the pick does nothing. Picking the page already shown
        // activates it again, since no currentChanged fires then.
        connect(a, &QAction::triggered, this, [this, i] {
            if (!PageControl->isEnabled())
                return;
            if (PageControl->currentIndex() != i)
                PageControl->setCurrentIndex(i); // the tab change activates the page
            else
                ActivatePage();
        });
    }
    ViewMenu->addSeparator();
    ReferenceDate1 = ViewMenu->addAction("Reference Date");
    ReferenceDate1->setObjectName("ReferenceDate1");
    MemoryUsage1 = ViewMenu->addAction("System stats...");
    MemoryUsage1->setObjectName("MemoryUsage1");
    connect(ViewMenu, &QMenu::aboutToShow, this, [this] { ViewMenuOpening(); });

    OptionsMenu = bar->addMenu("&Options");
    OptionsMenu->setObjectName("Options1");
    miTrackTeam = OptionsMenu->addAction("Track Team");
    miTrackTeam->setObjectName("miTrackTeam");
    miTrackTeam->setCheckable(true);
    miTrackTeam->setShortcut(QKeySequence("Ctrl+T"));
    miFindTeam = OptionsMenu->addAction("Find Team");
    miFindTeam->setObjectName("miFindTeam");
    miFindTeam->setShortcut(QKeySequence("Ctrl+F"));
    OptionsMenu->addSeparator();
    miReportType = OptionsMenu->addMenu("Report Type");
    miReportType->setObjectName("miReportType");
    ConfigureTVInfo1 = OptionsMenu->addAction("Configure TV Info...");
    ConfigureTVInfo1->setObjectName("ConfigureTVInfo1");
    EditTeamWeights1 = OptionsMenu->addAction("Edit Team Weights...");
    EditTeamWeights1->setObjectName("EditTeamWeights1");
    OptionsMenu->addSeparator();
    Preferences1 = OptionsMenu->addAction("Preferences...");
    Preferences1->setObjectName("Preferences1");
    QFont bold = Preferences1->font();
    bold.setBold(true);
    Preferences1->setFont(bold);
    connect(OptionsMenu, &QMenu::aboutToShow, this, [this] { OptionsMenuOpening(); });

    HelpMenu = bar->addMenu("&Help");
    HelpMenu->setObjectName("Help1");
    ZLVHelp1 = HelpMenu->addAction("ZLV Help");
    ZLVHelp1->setObjectName("ZLVHelp1");
    ZLVHelp1->setShortcut(QKeySequence::HelpContents);
    HelpMenu->addSeparator();
    About1 = HelpMenu->addAction("About Football Zolvane");
    About1->setObjectName("About1");

    connect(Open1, &QAction::triggered, this, [this] { OpenCommand(); });
    connect(miSave, &QAction::triggered, this, [this] {
        if (SaveAction())
            MU.PlaySound("Ding");
    });
    connect(miSaveAs, &QAction::triggered, this, [this] { SaveAsCommand(); });
    connect(miCloseNoSave, &QAction::triggered, this, [this] { CloseAction(true); });
    connect(miDownload, &QAction::triggered, this, [this] { DownloadAction(); });
    // close() goes through Qt's close event, the same path as the window's own close button.
    connect(Exit1, &QAction::triggered, this, [this] { close(); });
    // Same guard as Ctrl+R: the dialog must exist and a season must be loaded.
    connect(ReferenceDate1, &QAction::triggered, this, [this] {
        if (RefDateDialog && SeasonLoaded())
            RefDateDialog->EditRefDate();
    });
    connect(MemoryUsage1, &QAction::triggered, this, [this] {
        if (SeasonLoaded())
            ShowMemoryDialog(this);
    });
    connect(miTrackTeam, &QAction::triggered, this, [this] { TrackTeamCommand(); });
    connect(miFindTeam, &QAction::triggered, this, [this] { FindTeamCommand(); });
    connect(ConfigureTVInfo1, &QAction::triggered, this, [this] { ConfigureTVInfoCommand(); });
    connect(EditTeamWeights1, &QAction::triggered, this, [this] { EditTeamWeightsCommand(); });
    connect(Preferences1, &QAction::triggered, this, [this] { PreferencesCommand(); });
    connect(ZLVHelp1, &QAction::triggered, this, [this] { ShowHelp(); });
    connect(About1, &QAction::triggered, this, [this] { ShowAboutBox(this); });
}

void TZLVMainForm::BuildShortcuts()
{
    // Exactly Ctrl: R opens the reference-date dialog; F1, F2, F3 resize the window.
    auto* refDate = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(refDate, &QShortcut::activated, this, [this] {
        if (RefDateDialog && SeasonLoaded())
            RefDateDialog->EditRefDate();
    });
    const struct
    {
        Qt::Key key;
        int width;
        int height;
    } sizes[] = {{Qt::Key_F1, 800, 600}, {Qt::Key_F2, 1024, 768}, {Qt::Key_F3, 1280, 1024}};
    for (const auto& s : sizes) {
        auto* sc = new QShortcut(QKeySequence(Qt::CTRL | s.key), this);
        // Copied out so that the lambda captures plain values rather than a reference into the
        // local array.
        const int w = s.width;
        const int h = s.height;
        connect(sc, &QShortcut::activated, this, [this, w, h] { ResizeTo(w, h); });
    }
}

void TZLVMainForm::ResizeTo(int width, int height)
{
    // The size is the window's, frame included, cut to the work area; the window is then moved
    // onto it so that no edge is off the screen.
    const QRect work = kpl::WorkArea();
    const QMargins m = kpl::FrameMargins(this);
    // E.g. Ctrl+F3 on a 1920 by 1040 work area, with 8-pixel side margins, a 31-pixel top and an
    // 8-pixel bottom, gives a client size of 1264 by 985. max(1, …) keeps each side positive on a
    // tiny work area.
    resize(std::max(1, std::min(width, work.width()) - m.left() - m.right()),
           std::max(1, std::min(height, work.height()) - m.top() - m.bottom()));
    kpl::BringControlIntoView(this, work);
}

void TZLVMainForm::ViewMenuOpening()
{
    // -1 while the window or the page control is disabled, and then no item is checked.
    const int index = ActivePageIndex();
    for (int i = 0; i < 5; ++i)
        ViewPageItems[static_cast<std::size_t>(i)]->setChecked(i == index);
    MemoryUsage1->setEnabled(SeasonLoaded());
}

void TZLVMainForm::OptionsMenuOpening()
{
    const bool loaded = SeasonLoaded();
    QString caption = "Track Team";
    bool enabled = false;
    enabled = TrackTeam->Enabled();
    // The caption gains the tracked team's name in brackets when a team is tracked.
    if (TTeam* team = TrackTeam->Team())
        caption += " [" + kpl::LiteralCaption(team->Name()) + "]";
    miTrackTeam->setText(caption);
    miTrackTeam->setChecked(enabled);
    // The check shows whether tracking is on; the item can be used only with a loaded season.
    miTrackTeam->setEnabled(loaded);
    UpdateFindTeamCommands();
}

void TZLVMainForm::UpdateFindTeamCommands()
{
    // Find Team needs the window enabled, a loaded season, and a view registered with TrackTeam,
    // which the active page takes on activation.
    const bool findTeam = FEnabled && SeasonLoaded() && TrackTeam->HasViewListener();
    FindTeamButton->setEnabled(findTeam);
    miFindTeam->setEnabled(findTeam);
}

int TZLVMainForm::ActivePageIndex() const
{
    if (!FEnabled || !PageControl->isEnabled())
        return -1;
    return PageControl->currentIndex();
}

bool TZLVMainForm::SeasonLoaded() const
{
    // A season object can exist without a loaded file; the commands that act on data need both.
    return HasSeason() && FBS->FileLoaded;
}

void TZLVMainForm::TabChanged(int /*index*/)
{
    // Tab switches made while FChangingTabs is set, or while the window is disabled, activate
    // nothing and play no sound.
    if (!FEnabled || FChangingTabs)
        return;
    MU.PlaySound("TabChange");
    ActivatePage();
}

void TZLVMainForm::ActivatePage()
{
    const int index = ActivePageIndex();
    // Keeps FPageFrames and FPageMenus from being read at -1 or past PageCount.
    if (index < 0 || index >= PageCount)
        return;
    ClearInfoStatusBar();
    FPageFrames[static_cast<std::size_t>(index)]->OnPageActivate();
    // A page without a menu (a null entry) takes away any menu merged before, so the bar only ever
    // holds the active page's menu.
    QMenu* menu = FPageMenus[static_cast<std::size_t>(index)];
    if (menu)
        MergePageMenu(menu);
    else
        RemoveMergedMenu();
    // The page has taken (or left) the tracked-team view slot.
    UpdateFindTeamCommands();
}

// Merging the menu already in place does nothing. Otherwise the old one is taken out and the new
// one goes just before Options, between View and Options.
void TZLVMainForm::MergePageMenu(QMenu* menu)
{
    if (FMergedMenu == menu)
        return;
    RemoveMergedMenu();
    menuBar()->insertMenu(OptionsMenu->menuAction(), menu);
    FMergedMenu = menu;
}

void TZLVMainForm::RemoveMergedMenu()
{
    // Only taken out of the bar, not deleted: the menu stays in FPageMenus for the next merge.
    if (FMergedMenu)
        menuBar()->removeAction(FMergedMenu->menuAction());
    FMergedMenu = nullptr;
}

void TZLVMainForm::ClearInfoStatusBar()
{
    GU->ClearInfoStatusBar();
}

void TZLVMainForm::SetLastPanelText(const QString& text)
{
    // Shows the label side of LastPanel again, hiding any progress bar left by DoRankingProgress.
    LastPanel->setCurrentWidget(MainPanels[2]);
    // Escaped because the label reads rich text, so a hint holding "<" shows literally.
    MainPanels[2]->setText(text.toHtmlEscaped());
}

void TZLVMainForm::ShowLongHint(const QString& hint)
{
    // An empty hint still shows the label, with a single space, which clears the hint shown
    // before.
    SetLastPanelText(" " + hint);
}

void TZLVMainForm::SetFileNamePanel(const std::string& text)
{
    QLabel* l = MainPanels[1];
    l->setText(QString::fromStdString(text));
    // As wide as the name, at most a quarter of the screen (a longer name is cut in its middle).
    const QScreen* screen = l->screen();
    // E.g. a screen 1920 wide allows 480 pixels; under 800 wide, or with no screen, the limit
    // stays 200.
    const int most = std::max(200, screen ? screen->availableGeometry().width() / 4 : 0);
    // The label gets the text's width plus 8, but no more than that limit; a longer name is cut in
    // its middle, since the label was built with Qt::ElideMiddle.
    l->setMaximumWidth(std::min(most, l->fontMetrics().horizontalAdvance(l->text()) + 8));
}

void TZLVMainForm::DoRankingProgress(int perc)
{
    LastPanel->setCurrentWidget(ProgressPanel);
    // Out-of-range values are held at the ends: 120 shows as 100 and -5 as 0.
    ProgressPanel->setValue(std::clamp(perc, 0, 100));
    // repaint() paints at once instead of waiting for the event loop, so the bar moves while the
    // caller keeps running.
    MainStatusBar->repaint();
}

void TZLVMainForm::ConferenceListChanged(const TAbstractPage* changer)
{
    // Every level-tab page except the one that changed the list forgets its tab; the changer keeps
    // its own selection.
    for (TAbstractPage* page : FPageFrames)
        if (auto* tabPage = qobject_cast<TLevelTabPageFrame*>(page); tabPage && page != changer)
            tabPage->ResetConferenceTab();
}

void TZLVMainForm::SeasonGoingAway(TFBSeason& season)
{
    // Only the season the pages hold: a temporary one (merge source, update check, team
    // history) comes and goes without them.
    season.ReleaseOnChange(this);
    // Passed on to the pages only when the season is the one they show or the current one.
    if (&season != FPagesSeason && &season != FBS)
        return;
    if (&season == FPagesSeason)
        FPagesSeason = nullptr;
    for (TAbstractPage* page : FPageFrames)
        if (page)
            page->OnSeasonGoingAway(season);
}

void TZLVMainForm::BringToFront()
{
    // The window is restored and shown before it is raised and activated; an open modal dialog is
    // raised after it, so the dialog stays on top.
    if (isMinimized())
        showNormal();
    if (!isVisible())
        show();
    raise();
    activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

TSplashScreen* TZLVMainForm::Splash() const
{
    return FSplash;
}

void TZLVMainForm::showEvent(QShowEvent* event)
{
    // At the size it shows with (its controls may need more than the stored size), so that
    // bounds stored for another screen bring it back into the work area.
    if (!event->spontaneous())
        kpl::BringControlIntoView(this);
    QMainWindow::showEvent(event);
    // Focus goes to the tabs so the keyboard works at once, unless the page control is disabled.
    if (PageControl->isEnabled())
        PageControl->setFocus();
}

void TZLVMainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        update();
    QMainWindow::changeEvent(event);
}

bool TZLVMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window manager's close while a question is up (the close's own or another modal
    // one) waits for the answer: the window never goes from under its question.
    if (event->type() == QEvent::Close && event->spontaneous() && watched == windowHandle() &&
        (FInCloseEvent || QApplication::activeModalWidget())) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        // A dialog or notice of the program went away and left no window active (no window
        // manager hands the focus back): the modal dialog still open, else the main window,
        // takes it, so that the keys and shortcuts work.
        const auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        // The hint shown before or in a dialog that went away is no longer under the mouse.
        if (w->isWindow() && (type == Qt::Dialog || type == Qt::Tool))
            ShowLongHint("");
        // Deferred by a zero timer so that the check sees the focus after the hide has been
        // handled. It does nothing if some visible window already has focus, or if this window is
        // hidden or minimized.
        if (w->isWindow() && (type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen))
            QTimer::singleShot(0, this, [this] {
                const QWindow* focus = QGuiApplication::focusWindow();
                if ((focus && focus->isVisible()) || !isVisible() || isMinimized())
                    return;
                QWidget* modal = QApplication::activeModalWidget();
                (modal ? modal : this)->activateWindow();
            });
    }
    // The long hints of the other windows' controls (dialogs) go to the status bar too; this
    // window's own come to event().
    if (event->type() == QEvent::StatusTip && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() != this) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (!tip.isEmpty())
            ShowLongHint(tip);
    }
    // A hint with one part only is the long hint as well.
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        const auto* w = static_cast<QWidget*>(watched);
        if (w->window() != this && !w->isWindow() && w->statusTip().isEmpty() &&
            !w->toolTip().isEmpty()) {
            const QString tip = w->toolTip();
            // A rich-text tool tip is shown as plain text, because the panel escapes whatever it
            // shows.
            ShowLongHint(Qt::mightBeRichText(tip)
                             ? QTextDocumentFragment::fromHtml(tip).toPlainText()
                             : tip);
        }
    }
    if (watched == PageControl->tabBar() && event->type() == QEvent::MouseMove) {
        // E.g. with the mouse over the second tab, the panel shows "Teams Page".
        const int tab =
            PageControl->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (tab >= 0 && tab < PageCount)
            ShowLongHint(TabSheets[static_cast<std::size_t>(tab)]->statusTip());
    }
    // Apart from the ignored close above, every event is passed on to QMainWindow's filter, so the
    // watched objects still get it.
    return QMainWindow::eventFilter(watched, event);
}

bool TZLVMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (!tip.isEmpty())
            ShowLongHint(tip);
        // Consumed here. The window's own controls' tips go only to the last panel, and an empty
        // tip, as sent when the mouse leaves a control, leaves the last hint standing.
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace zlv
