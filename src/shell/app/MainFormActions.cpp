// The main window's season handling: the start routine, loading, saving and closing seasons,
// enabling the commands, the tracked-team display, and its share of shutdown.

#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplGraphics.h"
#include "shell/app/MainForm.h"
#include "shell/gu/MiniImages.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplTimedMessage.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "ranking/RankMethodsLst.h"
#include "season/AppFolders.h"
#include "season/FBStream.h"
#include "season/FileIO.h"
#include "season/KeptCopies.h"
#include "season/Preferences.h"
#include "season/PurgeBackupFiles.h"
#include "season/RecoveryCopy.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/SeasonSwitch.h"
#include "season/TrackTeam.h"
#include "shell/app/AbstractPage.h"
#include "shell/app/PageFrames.h"
#include "shell/app/SplashScreen.h"
#include "shell/dialogs/ConfTeamWeightsDialog.h"
#include "shell/dialogs/FindTeamDialog.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/dialogs/TVInfoDialog.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/update/DataDownloadDialog.h"
#include "shell/update/DataUpdate.h"
#include "shell/update/HttpGet.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace zlv {

namespace {

using kpl::Q;

// A $BBGGRR colour as a QColor.
QColor FromBGR(std::uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The team's logo squared and resampled to size x size; a null pixmap when there is none.
QPixmap LoadTeamLogo(const TTeam& team, int size)
{
    const std::string name = kpl::SafeFileName(team.Graphic());
    if (name.empty())
        return {};
    QImage img;
    if (!GU->LoadThisImage(img, size, GetTeamImageDir() + name, true))
        return {};
    return QPixmap::fromImage(img);
}

} // namespace

void TZLVMainForm::DoFirst(const std::string& commandLineSeason)
{
    // 1. The pages' menus.
    FMergedMenu = nullptr;
    for (int i = 0; i < PageCount; ++i)
        FPageMenus[static_cast<std::size_t>(i)] =
            FPageFrames[static_cast<std::size_t>(i)]->PageMenu();

    // 2. Tool-bar glyphs.
    if (ZlvDM) {
        SaveButton->setIcon(ZlvDM->MainMenuImage(6));
        DownloadButton->setIcon(ZlvDM->MainMenuImage(10));
        FindTeamButton->setIcon(ZlvDM->MainMenuImage(11));
        TrackTeamButton->setIcon(ZlvDM->MainMenuImage(12));
        miSave->setIcon(ZlvDM->MainMenuImage(6));
        Open1->setIcon(ZlvDM->MainMenuImage(0));
    }

    // 3. Ranking progress.
    if (Prefs->ShowProgressBar)
        RR.SetOnPercComplete([this](int perc) { DoRankingProgress(perc); }, this);
    else
        RR.ReleaseOnPercComplete(this);

    // 4.-6.
    LoadDatasetControl();
    if (RefDateDialog)
        connect(RefDateDialog, &TRefDateDialog::RefDateChanged, this,
                [this] { RefDateChange(RefDateDialog); });
    TrackTeam->SetOnTrackTeamChangeForMain(
        [this](bool isActive, TTeam* team) { TrackTeamChange(isActive, team); });
    TrackTeamChange(TrackTeam->IsActive(), TrackTeam->Team());
    EnableApp(false);

    // 7. The start-up season, after the copies kept of it were offered.
    std::string startSeason;
    if (!kpl::Trim(commandLineSeason).empty())
        startSeason = commandLineSeason;
    else if (Prefs->LoadLastDataFile)
        startSeason = SeasonFileInDataFolder(FLastSeasonUsed);
    if (!kpl::Trim(startSeason).empty()) {
        OfferKeptCopiesAtStart(startSeason);
        BringInAFootballSeason(startSeason, true);
    }

    // 8., 9.
    CheckImages(true);
    RR.StartupLoadAndBuild();

    // 10., 11. Shown; the splash window goes.
    GU->ShowForm(this);
    if (FSplash) {
        FSplash->ShutDown();
        FSplash = nullptr;
    }

    // 12. The reference-date dialog (only with a season to date).
    if (Prefs->ShowRefDateDlg && RefDateDialog && SeasonLoaded())
        RefDateDialog->EditRefDate();

    // 13. The backup purge.
    FPurgeBackups = StartPurgeBackupFiles();
}

bool TZLVMainForm::BringInAFootballSeason(const std::string& aFilename, bool newDataCheck)
{
    if (kpl::Trim(aFilename).empty())
        return false;
    auto busy = kpl::TempCursor();
    const TDatafileType oldType = HasSeason() ? FBS->DatafileType : dtCollege;

    const TSeasonLoadResult result = LoadSeason(aFilename, FileIO.get(), [this] {
        EnableApp(false);
        RR.Invalidate();
    });
    switch (result) {
    case TSeasonLoadResult::NoName:
        return false;
    case TSeasonLoadResult::SaveFailed:
        // The loaded season stays; the failure was reported. Show its name again.
        SyncFileNameWithControls();
        return false;
    case TSeasonLoadResult::ReadFailed:
        UnsavedWorkChanged();
        setWindowTitle(QString(ProductName) + "[*]");
        SetFileNamePanel("");
        SyncFileNameWithControls();
        kpl::MessageBoxDlg(ReadFailedText(aFilename), "Football data did not load!",
                           kpl::MB_OK | kpl::MB_ICONERROR);
        return false;
    case TSeasonLoadResult::Loaded:
        break;
    }

    setWindowTitle(QString("%1  (%2 Season)[*]").arg(ProductName).arg(FBS->FBYear));
    UpdateRefDateLabel();
    FPagesSeason = FBS;
    for (TAbstractPage* page : FPageFrames)
        page->OnBringInAFBSeason();
    PageFormsBringInAFBSeason();
    SyncFileNameWithControls();
    TrackTeam->SetOnTrackTeamChange(nullptr);
    TrackTeam->SetDate(-1);
    TrackTeam->ReInitTeamWithCurrentUID(FBS);
    EnableApp(true);
    if (FBS->TVList.ReadFailed() && FBS->TVList.ReadError() != FToldTVReadError) {
        FToldTVReadError = FBS->TVList.ReadError();
        kpl::MessageBoxDlg("The TV network list could not be read: " + FToldTVReadError +
                               ".\n\nThe games show no TV networks, and the file is left as it "
                               "is.",
                           "Football Zolvane", kpl::MB_OK | kpl::MB_ICONWARNING);
    }
    CheckImages(FBS->DatafileType != oldType);
    // What the pages did to the season while taking it in is no change of the user's.
    FBS->MarkSaved();
    WatchSeason();
    UnsavedWorkChanged();
    if (newDataCheck)
        CheckForNewDataSet();
    return true;
}

void TZLVMainForm::OfferKeptCopiesAtStart(const std::string& name)
{
    const std::string file = SeasonFileOfName(name);
    const std::vector<TKeptCopy> copies = KeptCopiesOf(file);
    if (copies.empty())
        return;
    // The splash window stays on top: it would hide the question.
    const bool splash = FSplash && FSplash->isVisible();
    if (splash)
        FSplash->hide();
    auto ini = kpl::GetAppIniFile();
    OfferKeptCopies(copies, file, *ini, kpl::Hooks().CanAsk(), stderr,
                    [this] { return FUnattended; });
    if (splash && FSplash)
        FSplash->show();
}

void TZLVMainForm::WatchSeason()
{
    ++FLoads;
    FChangePosted = false;
    // Told on the thread of the change; the window hears of it once the event loop runs.
    FBS->SetOnChange(
        [this] {
            if (!FChangePosted.exchange(true))
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        FChangePosted = false;
                        UnsavedWorkChanged();
                    },
                    Qt::QueuedConnection);
        },
        this);
}

void TZLVMainForm::UnsavedWorkChanged()
{
    const bool unsaved = SeasonLoaded() && FBS->HasUnsavedChanges();
    setWindowModified(unsaved);
    if (unsaved) {
        FRecoveryTimer->start(); // again: a few seconds after the last change
        return;
    }
    FRecoveryTimer->stop();
    if (FRecovery)
        FRecovery->Remove();
}

void TZLVMainForm::KeepRecoveryCopy()
{
    if (!FRecovery || !SeasonLoaded() || !FBS->HasUnsavedChanges())
        return;
    TFBStream s;
    try {
        WriteSeasonToStream(*FBS, s);
    } catch (const std::exception&) {
        return; // the save will say what is wrong
    }
    const std::uint64_t loads = FLoads;
    const std::uint64_t changes = FBS->Changes();
    // The file already holds these bytes (a change undone): the season is as saved.
    auto sameAsFile = [this, loads, changes] {
        QMetaObject::invokeMethod(
            this,
            [this, loads, changes] {
                if (loads != FLoads || !SeasonLoaded())
                    return;
                FBS->MarkSavedAt(changes);
                UnsavedWorkChanged();
            },
            Qt::QueuedConnection);
    };
    FRecovery->Keep(FBS->Filename, s.Bytes(), kpl::Hooks().Now(), std::move(sameAsFile));
}

void TZLVMainForm::EnableApp(bool how)
{
    FEnabled = how;
    PageControl->setEnabled(how);
    // "Configure TV Info..." stays enabled: without a season it edits the master list.
    for (QAction* a : {miSave, miSaveAs, miCloseNoSave, ReferenceDate1, MemoryUsage1, miTrackTeam,
                       EditTeamWeights1})
        a->setEnabled(how);
    for (QToolButton* b : {SaveButton, RefDateEditButton, TrackTeamButton})
        b->setEnabled(how);
    UpdateFindTeamCommands();
    TrackTeamHistoryButton->setEnabled(how && TrackTeam->Enabled() && TrackTeam->HasHistory());
    const bool download = how && SeasonLoaded() && FBS->DatafileType == dtCollege;
    DownloadButton->setEnabled(download);
    miDownload->setEnabled(download);
    for (QAction* a : ViewPageItems)
        a->setEnabled(how);

    if (!how) {
        if (RefDateDialog)
            RefDateDialog->hide();
        RemoveMergedMenu();
        const QSignalBlocker block(FbdList);
        FbdList->setCurrentIndex(-1);
    }
    ClearInfoStatusBar();
    if (how) {
        {
            const kpl::TReentryGuard guard(FChangingTabs);
            PageControl->setCurrentIndex(0);
        }
        ActivatePage();
    }
}

void TZLVMainForm::CheckImages(bool imagesChanged)
{
    SetLastPanelText("Loading images...");
    MainStatusBar->repaint();
    // The optimiser, once per data-file type in a run, never two at once.
    if (HasSeason() && Prefs->OptimizeImages() && !Prefs->OptChecked[FBS->DatafileType]) {
        Prefs->OptChecked[FBS->DatafileType] = true;
        if (!FOptImages || !FOptImages->Running()) {
            FOptImages.reset();
            const TDatafileType type = FBS->DatafileType;
            FOptImages = std::make_unique<TOptImages>(
                OptFolders(GetTeamImageDir(type), GetConferenceImageDir(type), GetTVDir()));
            connect(FOptImages.get(), &TOptImages::ImagesOptimized, this,
                    [this](int count) { OptImagesFinished(this, count); });
            FOptImages->Start();
        }
    }
    // While it runs the caches are left alone (it empties them when it has written something).
    if (imagesChanged && !(FOptImages && FOptImages->Running())) {
        if (Prefs->UseImages) {
            if (TeamMiniImages)
                TeamMiniImages->Populate(FBS);
            if (TVMiniImages)
                TVMiniImages->Populate(FBS);
        } else {
            if (TeamMiniImages)
                TeamMiniImages->FreeAndClearImages();
            if (TVMiniImages)
                TVMiniImages->FreeAndClearImages();
        }
    }
    SetLastPanelText("");
}

void TZLVMainForm::CheckForNewDataSet()
{
    // A check of an earlier season gives way, its answer unheard.
    if (FNewDataCheck) {
        FNewDataCheck->disconnect(this);
        FNewDataCheck->deleteLater();
    }
    FNewDataCheck = nullptr;
    if (!SeasonLoaded() ||
        !NewDataCheckApplies(FBS->Filename, FBS->FBYear, Prefs->DatasetCheck, kpl::Hooks().Now()))
        return;
    const std::string file = FBS->Filename;
    const int year = FBS->FBYear;
    auto* request = new THttpRequest(UpdateIndexUrl(Prefs->UpdateServer, year), true, MaxIndexBytes,
                                     {}, THttpLimits{}, this);
    FNewDataCheck = request;
    connect(request, &THttpRequest::Finished, this, [this, request, file, year] {
        request->deleteLater();
        if (FNewDataCheck == request)
            FNewDataCheck = nullptr;
        // The season it was asked for is still the one loaded.
        if (!SeasonLoaded() || FBS->Filename != file || FBS->FBYear != year)
            return;
        auto ini = kpl::GetAppIniFile();
        const TNewDataNotice notice = NewDataNoticeOf(request->Reply(), *ini, year);
        if (!notice.Caption.empty())
            kpl::DisplayAMessage(notice.Caption, notice.Text, notice.Time, notice.Beep);
    });
    // Once the start (or the load) has ended and the window is shown.
    QTimer::singleShot(0, request, [request] { request->Start(); });
}

void TZLVMainForm::TrackTeamChange(bool isActive, TTeam* aTeam)
{
    const bool enabled = TrackTeam->Enabled();
    QString hint = "Track Team: ";
    if (enabled) {
        hint += "Enabled";
        if (aTeam)
            hint += " (" + Q(aTeam->NameAndNickName()) + ")";
    } else {
        hint += "Disabled";
    }
    TrackTeamButton->setToolTip(kpl::PlainToolTip(hint));
    TrackTeamButton->setChecked(enabled);
    TrackTeamHistoryButton->setEnabled(FEnabled && enabled && TrackTeam->HasHistory());

    if (isActive && aTeam) {
        QFont f = kpl::ProgramFont("Trebuchet MS");
        f.setPixelSize(kpl::GetScaledFontSize(15));
        f.setBold(true);
        TrackTeamLabel->setFont(f);
        QPalette pal = TrackTeamLabel->palette();
        pal.setColor(QPalette::WindowText, FromBGR(aTeam->GetColors(0)));
        TrackTeamLabel->setPalette(pal);
        TrackTeamLabel->setText(Q(aTeam->NameAndNickName()));
        const QPixmap logo = LoadTeamLogo(*aTeam, TrackTeamImage->width());
        if (!logo.isNull()) {
            TrackTeamImage->setPixmap(logo);
            TrackTeamImage->show();
        } else {
            TrackTeamImage->clear();
            TrackTeamImage->hide();
        }
    } else {
        TrackTeamImage->clear();
        TrackTeamImage->hide();
        QFont f = kpl::ProgramFont("Arial");
        f.setPixelSize(kpl::GetScaledFontSize(13));
        TrackTeamLabel->setFont(f);
        QPalette pal = TrackTeamLabel->palette();
        pal.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
        TrackTeamLabel->setPalette(pal);
        TrackTeamLabel->setText("Tracking off");
    }
    // The panel's layout keeps the label centred at its new size.
    TrackTeamLabel->updateGeometry();
}

void TZLVMainForm::TrackTeamCommand()
{
    if (!SeasonLoaded())
        return;
    TrackTeam->ToggleEnabled();
    if (PageControl->currentIndex() != 4)
        ActivatePage();
}

void TZLVMainForm::FindTeamCommand()
{
    if (!TrackTeam->HasViewListener() || !SeasonLoaded())
        return;
    // On the Polls and Rankings pages only the primary level (its leaves, the dialog's levels,
    // when it has sub-levels: the AFC and the NFC under the NFL); elsewhere the saved choice.
    TLevelsList levels(false);
    const int tab = PageControl->currentIndex();
    if ((tab == 3 || tab == 4) && FBS->LC && FBS->LC->PrimaryLevel())
        FBS->LC->PrimaryLevel()->GetLevels(levels);
    FindTeam(levels, nullptr, this);
}

void TZLVMainForm::TrackTeamHistoryCommand()
{
    if (!SeasonLoaded())
        return;
    PickTracedTeamFromHistoryList(TrackTeamHistoryButton);
    TrackTeamHistoryButton->setEnabled(FEnabled && TrackTeam->Enabled() && TrackTeam->HasHistory());
}

void TZLVMainForm::PreferencesCommand()
{
    bool imagesChanged = false;
    if (!EditPreferences(imagesChanged, this))
        return;
    auto busy = kpl::TempCursor();
    if (Prefs->ShowProgressBar)
        RR.SetOnPercComplete([this](int perc) { DoRankingProgress(perc); }, this);
    else
        RR.ReleaseOnPercComplete(this);
    update();
    CheckImages(imagesChanged);
    ActivatePage();
}

void TZLVMainForm::ConfigureTVInfoCommand()
{
    EditTVInformation(SeasonLoaded() ? FBS : nullptr, this);
    ActivatePage();
}

void TZLVMainForm::EditTeamWeightsCommand()
{
    if (!SeasonLoaded())
        return;
    EditConferenceAndTeamWeights(*FBS, this);
    ActivatePage();
}

void TZLVMainForm::RefDateChange(QObject* /*sender*/)
{
    UpdateRefDateLabel();
    ActivatePage();
}

void TZLVMainForm::UpdateRefDateLabel()
{
    RefDateEditButton->setText(Q(kpl::FormatDateTime("ddd - mmm d, yyyy", RefDate())));
}

void TZLVMainForm::LoadDatasetControl()
{
    std::vector<std::string> names;
    GetFootballDataFileList(names);
    const QSignalBlocker block(FbdList);
    FbdList->clear();
    int widest = 0;
    const QFontMetrics fm(FbdList->font());
    for (const std::string& n : names) {
        FbdList->addItem(Q(n));
        widest = std::max(widest, fm.horizontalAdvance(Q(n)));
    }
    // The list opens as wide as its longest name, never wider than the screen.
    const QScreen* screen = FbdList->screen();
    const int most = screen ? screen->availableGeometry().width() : 1024;
    FbdList->view()->setMinimumWidth(std::min(most, std::max(widest + 16, 100) + 16));
}

void TZLVMainForm::SyncFileNameWithControls()
{
    LoadDatasetControl();
    const bool loaded = SeasonLoaded();
    const std::string name = loaded ? kpl::ExtractFileNameNoExt(FBS->Filename) : "";
    {
        const QSignalBlocker block(FbdList);
        FbdList->setCurrentIndex(name.empty() ? -1
                                              : FbdList->findText(Q(name), Qt::MatchFixedString));
    }
    const QFontMetrics fm(FbdList->font());
    const int button = 20;
    // As wide as the season's name, at most a quarter of the screen.
    const QScreen* screen = FbdList->screen();
    const int most = std::max(200, screen ? screen->availableGeometry().width() / 4 : 0);
    FbdList->setFixedWidth(
        std::clamp(fm.horizontalAdvance(FbdList->currentText()) + button + 16, 100, most));
    if (loaded)
        SetFileNamePanel(" " + kpl::ExtractFileName(FBS->Filename));
}

bool TZLVMainForm::SaveAction()
{
    const bool ok = SaveLoadedSeason(FileIO.get());
    SyncFileNameWithControls();
    UnsavedWorkChanged();
    return ok;
}

void TZLVMainForm::CloseAction(bool /*promptFirst*/)
{
    EnableApp(false);
    CloseSeasonWithoutSaving();
    UnsavedWorkChanged();
}

void TZLVMainForm::DownloadAction()
{
    if (!SeasonLoaded())
        return;
    const std::string path = FBS->Filename;
    FDownloading = false;
    try {
        UpdateDataset(DownloadButton, [this](QObject*) { return DownloadingDatafile(); });
    } catch (...) {
        kpl::MessageBoxDlg("Something very bad must have gone wrong!\n\nIf you have any "
                           "information on what happened, please report it to " +
                               Prefs->SupportAddress,
                           "What happened?", kpl::MB_OK | kpl::MB_ICONERROR);
    }
    // The season, saved before the download, is read again from its file, which the download
    // may have replaced; a window closed meanwhile keeps it as saved.
    if (FDownloading) {
        FDownloading = false;
        if (FSavedAtClose)
            return;
        CloseAction(false);
    }
    if (!SeasonLoaded())
        BringInAFootballSeason(path, false);
}

bool TZLVMainForm::DownloadingDatafile()
{
    if (!SaveAction())
        return false;
    // The season stays on show until it is replaced.
    FDownloading = true;
    return true;
}

void TZLVMainForm::OpenCommand()
{
    if (!FileIO)
        return;
    std::string fileName;
    if (FileIO->OpenAFootballDataFile(fileName))
        BringInAFootballSeason(fileName, true);
}

void TZLVMainForm::SaveAsCommand()
{
    if (FileIO && SeasonLoaded() && FileIO->SaveFootballDataFileAs(FBS)) {
        SyncFileNameWithControls();
        UnsavedWorkChanged();
    }
}

void TZLVMainForm::ShowHelp()
{
    const std::string help = GetHelpFile();
    std::error_code ec;
    if (std::filesystem::exists(help, ec))
        QDesktopServices::openUrl(QUrl::fromLocalFile(Q(help)));
    else
        kpl::MessageBoxDlg("The help file is not installed.", ProductName,
                           kpl::MB_OK | kpl::MB_ICONINFORMATION);
}

void TZLVMainForm::closeEvent(QCloseEvent* event)
{
    const QScopedValueRollback inClose(FInCloseEvent, true);
    // A download saved the season when it started; its file may hold newer data by now.
    if (FDownloading)
        FSavedAtClose = true;
    if (!FSavedAtClose) {
        if (FileIO)
            FileIO->SetUnattended(FUnattended);
        const bool saved = SaveLoadedSeason(FileIO.get());
        if (FileIO)
            FileIO->SetUnattended(false);
        // A season that cannot be saved stops the exit unless the user wants out anyway; a
        // termination signal (also one that ends the question) asks nothing.
        if (!saved && !FUnattended &&
            kpl::QuestionDlg(
                "The football data was not saved.\n\nExit without saving?", SaveFailedCaption,
                kpl::MB_YESNO | kpl::MB_ICONQUESTION | kpl::MB_DEFBUTTON2) != kpl::IDYES &&
            !FUnattended) {
            event->ignore();
            return;
        }
        FLeftUnsaved = !saved && !FUnattended;
        if (!saved && FUnattended)
            KeepUnsavedSeasonAtExit();
        FSavedAtClose = true;
    }
    // A closed window waits for no answer.
    if (FNewDataCheck) {
        FNewDataCheck->disconnect(this);
        delete FNewDataCheck.data();
    }
    // Its normal place, read before the animation shrinks it (a window system may tell the
    // shrunk size only afterwards).
    FPlaceAtClose = kpl::WindowPlace(this);
    if (Prefs->UseAnimation)
        BodyPanel->hide();
    GU->CloseForm(this);
    event->accept();
}

void TZLVMainForm::KeepUnsavedSeasonAtExit()
{
    if (!SeasonLoaded())
        return;
    std::string line = FileIO && !FileIO->LastFailure().empty()
                           ? FileIO->LastFailure()
                           : SaveFailedText(FBS->Filename, "the file could not be written");
    std::string error;
    const std::string kept = KeepUnsavedSeason(*FBS, kpl::Hooks().Now(), error);
    if (kept.empty())
        line += " The season could not be kept under another name either: " + error + ".";
    else if (!error.empty())
        line += " The season was kept as " + kept + " (its own folder could not take it: " + error +
                ").";
    else
        line += " The season was kept as " + kept + ".";
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
    // The kept copy holds the unsaved work: the next start offers it alone.
    if (!kept.empty() && FRecovery) {
        FRecoveryTimer->stop();
        FRecovery->Remove();
        FRecovery->Wait();
    }
}

void TZLVMainForm::SaveSeasonAtOnce()
{
    if (FSavedAtClose)
        return;
    FUnattended = true;
    if (FileIO)
        FileIO->SetUnattended(true);
    if (!SaveLoadedSeason(FileIO.get()))
        KeepUnsavedSeasonAtExit();
    FSavedAtClose = true;
}

void TZLVMainForm::FormDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;

    // 1. The season (unless the close saved it, a download did, or the user chose to exit
    // without it).
    if (!FSavedAtClose && !FDownloading) {
        if (FileIO)
            FileIO->SetUnattended(FUnattended);
        if (!SaveLoadedSeason(FileIO.get()) && FUnattended)
            KeepUnsavedSeasonAtExit();
        if (FileIO)
            FileIO->SetUnattended(false);
    }
    FPurgeBackups.reset();
    // The recovery copy goes with work saved or given up; the writer ends here.
    if (FRecovery && (FLeftUnsaved || !SeasonLoaded() || !FBS->HasUnsavedChanges()))
        FRecovery->Remove();
    FRecovery.reset();

    // 2. A running picture optimiser is told to stop and waited for.
    if (FOptImages)
        FOptImages->StopAndWait();
    FOptImages.reset();

    // 3. The window's section, erased and rewritten; with the pages' keys one write.
    kpl::TIniUpdate update(kpl::AppIniFilename());
    {
        auto ini = kpl::GetAppIniFile();
        const kpl::TPlacement g = FPlaceAtClose ? *FPlaceAtClose : kpl::WindowPlace(this);
        ini->EraseSection(MainFormSection);
        TMainFormSettings s;
        s.Left = g.Left;
        s.Top = g.Top;
        s.Width = g.Width;
        s.Height = g.Height;
        s.LastSeasonUsed = SeasonLoaded() ? kpl::ExtractFileNameNoExt(FBS->Filename) : "";
        s.RefDate = RefDate();
        MainFormSettings().Save(s, *ini, MainFormSection);
    }

    // 4. The pages write their keys into the fresh section.
    for (TAbstractPage* page : FPageFrames)
        if (page)
            page->FormsOnDestroyEvent(this);
}

} // namespace zlv
