// The Polls page's commands: the date list's pop-up menu, the poll editor's rankings (add,
// edit, order, delete, remove all) and the own poll's build and options.

#include "pages/polls/PollPageFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplListBox.h"
#include "pages/polls/EditPollDialog.h"
#include "pages/polls/ZLVBuildDialog.h"
#include "pages/polls/ZLVBuildModel.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/ZLVPollBuild.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/views/PageControls.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QProgressDialog>

#include <memory>

namespace zlv {

void TPollPageFrame::PreparePopupMenu()
{
    TPoll* poll = SelectedPoll();
    const bool own = poll && poll->PollType() == ptZLV;
    miAdd->setEnabled(poll && !own);
    miAscending->setEnabled(poll && !own);
    miAscending->setChecked(poll && poll->Ascending());
    miDelete->setEnabled(poll != nullptr);
    miRemoveAll->setEnabled(poll != nullptr);
}

void TPollPageFrame::AddPollCommand()
{
    TPoll* poll = SelectedPoll();
    if (!poll || !EditPollDialog)
        return;
    EditPollDialog->EditPoll(poll, nullptr);
    FillGridAndGraph(true);
}

void TPollPageFrame::EditSelectedRanking()
{
    TPoll* poll = SelectedPoll();
    TRankedList* ranking = SelectedRanking();
    if (!poll || !ranking || !EditPollDialog)
        return;
    EditPollDialog->EditPoll(poll, ranking);
    FillGridAndGraph(true);
}

void TPollPageFrame::ToggleAscending()
{
    if (TPoll* poll = SelectedPoll()) {
        poll->SetAscending(!poll->Ascending());
        RefreshPoll();
    }
}

void TPollPageFrame::DeleteSelectedRanking()
{
    TPoll* poll = SelectedPoll();
    TRankedList* ranking = SelectedRanking();
    if (!poll || !ranking)
        return;
    poll->Remove(ranking);
    FillGridAndGraph(true);
}

void TPollPageFrame::RemoveAllRankings()
{
    TPoll* poll = SelectedPoll();
    if (!poll)
        return;
    if (kpl::QuestionDlg("Are you sure you want to remove all of " + poll->Name() + "'s polls?",
                         "Remove all polls?",
                         kpl::MB_YESNO | kpl::MB_ICONINFORMATION | kpl::MB_DEFBUTTON2) !=
        kpl::IDYES)
        return;
    poll->Clear();
    FillGridAndGraph(true);
}

void TPollPageFrame::BuildZLVRankingList()
{
    if (!HasSeason())
        return;
    // "Always build with...": the configuration must read, else nothing is built. "<None>"
    // builds with the rank methods as they are.
    if (Prefs->ZLVHowIndex == 0 && !Prefs->ZLVrccFile.empty() &&
        Prefs->ZLVrccFile != NoRankConfig) {
        bool read = false;
        {
            TBusyCursor busy;
            read = GetRR().ReadCriteriaFromFile(Prefs->ZLVrccFile);
        }
        if (!read) {
            kpl::MessageBoxDlg("The ranking configuration \"" + Prefs->ZLVrccFile +
                                   "\" could not be read, so the ZLV rankings were not built.",
                               "Could not build ZLV rankings",
                               kpl::MB_OK | kpl::MB_ICONINFORMATION);
            return;
        }
    }
    std::string msg;
    bool ok = false;
    // The build counts its weeks as they come and can be stopped: by its Cancel button, or by
    // the end of the program (which closes the modal dialog first). The dialog comes with the
    // first week, so a build refused at once shows only its message. The grid and the graph
    // are filled once, when the build is done.
    std::unique_ptr<QProgressDialog> progress;
    int weeks = 0;
    const auto onWeek = [this, &progress, &weeks](TPoll*) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(window());
            progress->setObjectName("ZLVBuildProgress");
            progress->setWindowTitle("ZLV Rankings");
            progress->setCancelButtonText("Cancel");
            progress->setRange(0, 0);
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setAutoClose(false);
            progress->setAutoReset(false);
            progress->show();
        }
        progress->setLabelText(QString("Building the ZLV rankings: %1 weeks built").arg(++weeks));
        QCoreApplication::processEvents();
        return progress->isVisible() && !progress->wasCanceled();
    };
    try {
        TBusyCursor busy;
        const kpl::TReentryGuard deferred(FGraphDeferred);
        ok = zlv::BuildZLVRankingLists(*FBS, msg, onWeek);
    } catch (const std::exception&) {
        progress.reset();
        kpl::MessageBoxDlg("Building the ZLV Ranking List failed.", "List did not build",
                           kpl::MB_OK | kpl::MB_ICONERROR);
        cRankDateList->clear();
        return;
    }
    progress.reset();
    // A stopped build keeps the weeks it built and says nothing more.
    if (!ok && msg != ZLVBuildStoppedText)
        kpl::MessageBoxDlg(msg, "Could not build ZLV rankings",
                           kpl::MB_OK | kpl::MB_ICONINFORMATION);
    TBusyCursor busy;
    FillGridAndGraph(true);
}

void TPollPageFrame::ZLVOptionsCommand()
{
    if (!ZLVBuildDialog || !HasSeason())
        return;
    switch (ZLVBuildDialog->BringUpZLVPollActionDialog()) {
    case rpaBuild:
        BuildZLVRankingList();
        break;
    case rpaClear:
        if (TPoll* own = FBS->GetPollByType(ptZLV))
            own->Clear();
        FillGridAndGraph(true);
        break;
    case rpaNothing:
        break;
    }
}

} // namespace zlv
