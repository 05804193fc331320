#pragma once
// The five page frames the main window hosts, in tab order. Included by the program and the
// shell's tests, which link the five page libraries; the shell itself knows the pages only
// through the page contract.

#include "pages/conferences/ConferencePageFrame.h"
#include "pages/games/GamePageFrame.h"
#include "pages/polls/PollPageFrame.h"
#include "pages/rankings/EditRankMethodDialog.h"
#include "pages/rankings/RankPageFrame.h"
#include "pages/teams/TeamPageFrame.h"
#include "shell/app/PageFrames.h"
#include "shell/editors/EditTeamDialog.h"
#include "shell/editors/GameEditors.h"

namespace zlv {

// Makes the main window create the five real page frames and the pages' start-up windows.
inline void InstallPageFrames()
{
    SetPageFrameMakers({
        [](QWidget* parent) -> TAbstractPage* { return new TConferencePageFrame(parent); },
        [](QWidget* parent) -> TAbstractPage* { return new TTeamPageFrame(parent); },
        [](QWidget* parent) -> TAbstractPage* { return new TGamePageFrame(parent); },
        [](QWidget* parent) -> TAbstractPage* { return new TPollPageFrame(parent); },
        [](QWidget* parent) -> TAbstractPage* { return new TRankPageFrame(parent); },
    });
    ClearPageForms();
    AddPageForms({CreateGameEditors, GameEditorsBringInAFBSeason, DestroyGameEditors});
    AddPageForms({CreateTeamEditor, nullptr, DestroyTeamEditor});
    AddPageForms({nullptr, nullptr, DestroyEditRankMethodDialog});
}

} // namespace zlv
