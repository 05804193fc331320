/*
 * Builds and runs the data-file update dialog: a stacked widget holds a set-up page (source and
 * action radio groups, Reset, OK, Cancel) and a work page (a read-only log, "Exit on success",
 * Stop and Exit). The constructor loads the choices, the local-file folder and the check box from
 * the settings section, and the destructor writes them back. OKButtonClick asks FOnGo for the
 * go-ahead, switches to the work page and runs TDataUpdate, which reports back through Log, Step
 * and Sound. While FWorking is set, reject and closeEvent turn into CancelWork, which cancels the
 * shared HTTP client and, with `close`, closes the dialog once Run has returned. UpdateDataset
 * fills the set-up from the loaded season and preferences, runs the dialog modally and rethrows an
 * exception that escaped the work.
 */
#include "shell/update/DataDownloadDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/AppFolders.h"
#include "season/MiscUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/update/HttpGet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zlv {

namespace {

// Milliseconds the dialog stays open after a successful run before it accepts itself, when "Exit
// on success" is checked.
constexpr int ExitDelayMs = 1500;

// Each radio button's id in the group is its item's index (0, 1, ...), so the checked id is the
// position in `items`. The box and the group share `name` as object name, and the box is appended
// to `into`.
QButtonGroup* RadioGroup(QWidget* parent, const char* name, const QString& title,
                         const QStringList& items, QVBoxLayout* into)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    group->setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        group->addButton(r, i);
        layout->addWidget(r);
    }
    into->addWidget(box);
    return group;
}

// What the settings section keeps: the source and action indexes, the folder the local-file prompt
// opens in, and the check box.
struct TDownloadSettings
{
    int UpdateSource = 0;
    int UpdateAction = 0;
    std::string InitialLFDir;
    bool ExitOnSuccess = false;
};

// The local file's folder defaults to the program folder.
kpl::TIniSettings<TDownloadSettings> Settings()
{
    using S = TDownloadSettings;
    // The action defaults to 1 (merge), the same fallback the constructor applies when the stored
    // index checks no button.
    return kpl::TIniSettings<S>()
        .Int("UpdateSource", &S::UpdateSource, 0)
        .Int("UpdateAction", &S::UpdateAction, 1)
        .Text("InitialLFDir", &S::InitialLFDir, kpl::Hooks().ProgramFolder() + "/")
        .Bool("ExitOnSuccess", &S::ExitOnSuccess, false);
}

} // namespace

TDataDownloadDialog::TDataDownloadDialog(QWidget* parent, const TDataUpdateSetup& setup,
                                         THttpClient& client)
    : QDialog(parent), FClient(client), FIni(kpl::GetAppIniFile())
{
    setObjectName(DataDownloadSection);
    setWindowTitle("Update datafile");
    setWindowFlag(Qt::Tool, true);
    // The update gets the same client that CancelWork cancels, so Stop ends the update's own
    // request; SetHost routes its log lines, steps and sounds to this dialog.
    FUpdate = std::make_unique<TDataUpdate>(client, *FIni, setup);
    FUpdate->SetHost(this);

    auto* outer = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    Pages->setObjectName("Pages");
    outer->addWidget(Pages);

    // The set-up page.
    tsSetup = new QWidget(Pages);
    tsSetup->setObjectName("tsSetup");
    auto* setupLayout = new QVBoxLayout(tsSetup);
    // Id 0 is the web and 1 a file on disk; OKButtonClick reads any id other than 1 as the web.
    cSource = RadioGroup(tsSetup, "cSource", "Source",
                         {"Download from web site", "Browse for file"}, setupLayout);
    // Id 0 replaces and 1 merges; OKButtonClick merges only for id 1.
    cAction = RadioGroup(tsSetup, "cAction", "Action",
                         {"Replace current datafile", "Merge into current datafile"}, setupLayout);
    auto* buttons = new QHBoxLayout;
    ResetButton = new QPushButton("Reset", tsSetup);
    ResetButton->setObjectName("ResetButton");
    ResetButton->setToolTip("Reset download information");
    OKButton = new QPushButton("OK", tsSetup);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", tsSetup);
    CancelButton->setObjectName("CancelButton");
    buttons->addWidget(ResetButton);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    setupLayout->addLayout(buttons);
    Pages->addWidget(tsSetup);

    // The work page.
    tsWork = new QWidget(Pages);
    tsWork->setObjectName("tsWork");
    auto* workLayout = new QVBoxLayout(tsWork);
    RichEdit = new QTextEdit(tsWork);
    RichEdit->setObjectName("RichEdit");
    RichEdit->setReadOnly(true);
    RichEdit->setAcceptRichText(false);
    RichEdit->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(kpl::GetScaledFontSize(16));
    f.setBold(true);
    RichEdit->setFont(f);
    workLayout->addWidget(RichEdit, 1);
    auto* bottom = new QHBoxLayout;
    cExitOnSuccess = new QCheckBox("Exit on success", tsWork);
    cExitOnSuccess->setObjectName("cExitOnSuccess");
    DoneButton = new QPushButton("Exit", tsWork);
    DoneButton->setObjectName("DoneButton");
    // Ends a request that the server is slow to answer; the local file stays as it was.
    StopButton = new QPushButton("Cancel", tsWork);
    StopButton->setObjectName("StopButton");
    // Stop is enabled only while a run is under way.
    StopButton->setEnabled(false);
    bottom->addWidget(cExitOnSuccess);
    bottom->addStretch();
    bottom->addWidget(StopButton);
    bottom->addWidget(DoneButton);
    workLayout->addLayout(bottom);
    Pages->addWidget(tsWork);

    // Settings, without firing the controls' events.
    const TDownloadSettings s = Settings().Load(*FIni, DataDownloadSection);
    kpl::SetRadioGroupNoEvent(cSource, s.UpdateSource);
    kpl::SetRadioGroupNoEvent(cAction, s.UpdateAction);
    // A stored index that checked no button (one outside 0..1) falls back to the web source and
    // the merge action.
    if (kpl::RadioGroupItemIndex(cSource) < 0)
        kpl::SetRadioGroupNoEvent(cSource, 0);
    if (kpl::RadioGroupItemIndex(cAction) < 0)
        kpl::SetRadioGroupNoEvent(cAction, 1);
    FUpdate->SetInitialLFDir(s.InitialLFDir);
    kpl::SetCheckBoxNoEvent(cExitOnSuccess, s.ExitOnSuccess);
    // Exit becomes usable only after a run has ended.
    DoneButton->setEnabled(false);
    RichEdit->clear();
    Pages->setCurrentWidget(tsSetup);

    // QFileDialog returns an empty string when the user cancels, and that empty name is passed to
    // Run as it is.
    ChooseLocalFile = [this](const std::string& folder) {
        return QFileDialog::getOpenFileName(this, LocalFileCaption, QString::fromStdString(folder),
                                            "Football data (*.fbd)")
            .toStdString();
    };

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // On the set-up page Cancel closes at once; during a run the reject override turns it into a
    // cancel.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
    connect(DoneButton, &QPushButton::clicked, this, &QDialog::accept);
    // Stop cancels without closing, so the log stays readable on the work page.
    connect(StopButton, &QPushButton::clicked, this, [this] { CancelWork(false); });
    connect(cExitOnSuccess, &QCheckBox::clicked, this,
            [this](bool checked) { ExitOnSuccessClick(checked); });

    kpl::AdjustFormOnCreate(this, false);
}

// The choices are saved here, so they are kept however the dialog ended, including when
// UpdateDataset rethrows a failure after the dialog's scope.
TDataDownloadDialog::~TDataDownloadDialog()
{
    Settings().Save({kpl::RadioGroupItemIndex(cSource), kpl::RadioGroupItemIndex(cAction),
                     FUpdate->InitialLFDir(), cExitOnSuccess->isChecked()},
                    *FIni, DataDownloadSection);
}

void TDataDownloadDialog::Log(const std::string& line)
{
    AddLogLine(line);
}

// repaint paints at once instead of waiting for a later paint event while Run is still under way.
void TDataDownloadDialog::Step()
{
    repaint();
}

void TDataDownloadDialog::Sound(const std::string& name)
{
    MU.PlaySound(name);
}

// Every line but the first starts a new block, so the log never begins with an empty line; the
// view then scrolls to the new line and paints at once.
void TDataDownloadDialog::AddLogLine(const std::string& line)
{
    QTextCursor c(RichEdit->document());
    c.movePosition(QTextCursor::End);
    if (!RichEdit->document()->isEmpty())
        c.insertBlock();
    c.insertText(QString::fromStdString(line));
    kpl::BringLastLineOfRichEditInView(RichEdit);
    RichEdit->repaint();
}

void TDataDownloadDialog::OKButtonClick()
{
    // The page never switches back to set-up, so one dialog runs the update at most once; the
    // FWorking test also stops a second click during the run.
    if (FWorking || Pages->currentWidget() != tsSetup)
        return;
    try {
        // The main window saves and closes the season; a failed save stops here (reported).
        if (FOnGo && !FOnGo(this))
            return;
        Pages->setCurrentWidget(tsWork);
        if (parentWidget())
            parentWidget()->window()->repaint();
        // The work page gets twice the set-up page's width and height for the log.
        resize(width() * 2, height() * 2);
        if (parentWidget())
            kpl::CenterControlOverControl(this, parentWidget()->window());
        // Set before Run so that Escape or closing the window during the wait cancels rather than
        // closes.
        FWorking = true;
        StopButton->setEnabled(true);
        StopButton->setFocus();
        repaint();

        const bool web = kpl::RadioGroupItemIndex(cSource) != 1;
        const bool merge = kpl::RadioGroupItemIndex(cAction) == 1;
        std::string chosen;
        // For the web `chosen` stays empty; for a file it is empty when the prompt was cancelled.
        if (!web && ChooseLocalFile)
            chosen = ChooseLocalFile(FUpdate->InitialLFDir());
        // Each step says so as it starts: the request may take a while.
        if (web)
            AddLogLine(AskingForUpdateInfoLine(FUpdate->Setup().UpdateServer));
        {
            auto busy = kpl::TempCursor();
            FSuccess =
                FUpdate->Run(web ? TUpdateSource::usWeb : TUpdateSource::usFile, merge, chosen);
        }
    } catch (...) {
        // The exception is kept rather than passed on, the dialog is closed as rejected, and
        // UpdateDataset rethrows it once exec has returned.
        FFailure = std::current_exception();
        FWorking = false;
        done(QDialog::Rejected);
        return;
    }
    StopButton->setEnabled(false);
    DoneButton->setEnabled(true);
    DoneButton->setFocus();
    FWorking = false;
    // A close asked for during the run (Escape or the window's close) is carried out now, as
    // rejected, whatever Run returned.
    if (FCloseWhenDone) {
        done(QDialog::Rejected);
        return;
    }
    if (FSuccess && cExitOnSuccess->isChecked()) {
        const QPointer<TDataDownloadDialog> self(this);
        // The timer is tied to `this`, and the QPointer and visibility tests make it do nothing
        // when the dialog has been destroyed or already closed within ExitDelayMs.
        QTimer::singleShot(ExitDelayMs, this, [self] {
            if (self && self->isVisible())
                self->accept();
        });
    }
}

void TDataDownloadDialog::ResetButtonClick()
{
    std::string error;
    // On failure Reset fills `error`, shown together with the settings file's name.
    if (FUpdate->Reset(&error))
        kpl::MessageBoxDlg(ResetNotice, windowTitle().toStdString(), kpl::MB_OK);
    else
        kpl::MessageBoxDlg(StampNotSavedText(*FIni, error), windowTitle().toStdString(),
                           kpl::MB_OK | kpl::MB_ICONERROR);
}

void TDataDownloadDialog::ExitOnSuccessClick(bool checked)
{
    // Ticking the box after a successful, finished run closes at once; during a run the end of
    // OKButtonClick handles it.
    if (checked && FSuccess && !FWorking)
        accept();
}

void TDataDownloadDialog::CancelWork(bool close)
{
    if (!FWorking)
        return;
    // The flag is only ever raised here, so Stop followed by Escape still closes once the run
    // ends.
    FCloseWhenDone = FCloseWhenDone || close;
    StopButton->setEnabled(false);
    FClient.Cancel();
}

void TDataDownloadDialog::reject()
{
    // Escape (or the program ending) while at work: the request ends, then the dialog.
    if (FWorking) {
        CancelWork(true);
        return;
    }
    QDialog::reject();
}

void TDataDownloadDialog::closeEvent(QCloseEvent* event)
{
    if (FWorking) {
        // The window's close button during a run behaves like Escape: the close is put off until
        // the run has ended.
        event->ignore();
        CancelWork(true);
        return;
    }
    QDialog::closeEvent(event);
}

void UpdateDataset(QWidget* sender, const TGoEvent& goEvent)
{
    // Without a loaded season nothing opens and nothing is thrown.
    if (!HasSeason() || !FBS->FileLoaded)
        return;
    TDataUpdateSetup setup;
    setup.CurrentDatafile = FBS->Filename;
    setup.CurrentYear = FBS->FBYear;
    setup.CurrentDatafileType = FBS->DatafileType;
    setup.UpdateServer = Prefs->UpdateServer;
    setup.SupportAddress = Prefs->SupportAddress;
    setup.DownloadDir = GetDataDownloadDir();

    // The dialog takes user input while it waits for the server: its Cancel ends the request.
    TQtHttpClient client(THttpLimits{}, true);
    // The failure is copied out before the dialog is destroyed, so it is rethrown only after the
    // destructor has saved the settings.
    std::exception_ptr failure;
    {
        // The dialog's parent is the sender's top-level window, or none without a sender.
        TDataDownloadDialog dlg(sender ? sender->window() : nullptr, setup, client);
        dlg.FOnGo = goEvent;
        dlg.setWindowTitle(
            QString::fromStdString("Update " + kpl::ExtractFileName(setup.CurrentDatafile)));
        dlg.adjustSize();
        kpl::PositionDialogBelowControl(&dlg, sender, 0, 0);
        dlg.exec();
        failure = dlg.Failure();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace zlv
