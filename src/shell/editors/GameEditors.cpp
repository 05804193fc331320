/*
 * Creates the three long-lived game editors once each, as children of the main form. Season loads
 * are passed on to the opponent picker, and the editors are freed in reverse order of creation.
 */
#include "shell/editors/GameEditors.h"

#include "kpl/core/kplAppUtils.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/EditGameScoresDialog.h"
#include "shell/editors/EditOpponentDlg.h"

namespace zlv {

void CreateGameEditors(QWidget* mainForm)
{
    // Each null check makes repeated calls keep the existing editor instead of making a second
    // one.
    if (!EditGameScoresDialog)
        EditGameScoresDialog = new TEditGameScoresDialog(mainForm);
    if (!EditOpponentDlg)
        EditOpponentDlg = new TEditOpponentDlg(mainForm);
    if (!EditGameDialog)
        EditGameDialog = new TEditGameDialog(mainForm);
}

void GameEditorsBringInAFBSeason()
{
    if (EditOpponentDlg)
        EditOpponentDlg->OnBringInAFBSeason();
}

void DestroyGameEditors()
{
    // Each writes its settings as it goes; the destructors clear the globals.
    kpl::FreeAndNil(EditGameDialog);
    kpl::FreeAndNil(EditOpponentDlg);
    kpl::FreeAndNil(EditGameScoresDialog);
}

} // namespace zlv
