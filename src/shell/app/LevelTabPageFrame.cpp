/*
 * Drives what the level-tab pages share, over a TLevelTabs helper. The page first makes the tab
 * bar and attaches its list. After that, the season hooks clear the list and rebuild the tabs.
 * Activation registers for tracked-team changes and selects or refreshes a tab. SelectThisTeam
 * carries out the plan from PlanSelectTeam. The pages plug in through the virtual steps
 * PrepareActivation, RefreshSelection, FinishActivation, ShowTeam and TeamWithoutTab.
 */
#include "shell/app/LevelTabPageFrame.h"

#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplListBox.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/app/LevelTabPageModel.h"
#include "shell/gu/GuiUtilities.h"

#include <QTabBar>

namespace zlv {

TLevelTabPageFrame::TLevelTabPageFrame(QWidget* parent) : TAbstractPage(parent) {}

TLevelTabPageFrame::~TLevelTabPageFrame()
{
    // Keyed by this page, the same key OnPageActivate registers with.
    TrackTeam->ReleaseOnTrackTeamChange(this);
}

QTabBar* TLevelTabPageFrame::MakeLevelTabBar(QWidget* host)
{
    ConferenceTabControl = FTabs.MakeBar(host);
    return ConferenceTabControl;
}

void TLevelTabPageFrame::AttachConferenceList(kpl::TkplListBox* list, bool insertAll)
{
    ConferenceListBox = list;
    FTabs.Attach(ConferenceListBox, insertAll);
}

void TLevelTabPageFrame::OnBringInAFBSeason()
{
    // MakeLevelTabBar and AttachConferenceList must have run before any season hook, since both
    // pointers are used here without a check.
    ConferenceListBox->clear();
    FTabs.Initialize();
    // The tab bar was empty when the layout first measured it.
    ConferenceTabControl->updateGeometry();
    TAbstractPage::OnBringInAFBSeason();
}

void TLevelTabPageFrame::OnSeasonGoingAway(TFBSeason& season)
{
    TAbstractPage::OnSeasonGoingAway(season);
    ConferenceListBox->clear();
}

void TLevelTabPageFrame::ResetConferenceTab()
{
    FTabs.Initialize();
}

bool TLevelTabPageFrame::PrepareActivation()
{
    return HasSeason();
}

void TLevelTabPageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    TrackTeam->SetOnTrackTeamChange(
        [this](bool isActive, TTeam* team) { TrackTeamChanged(isActive, team); }, this);
    {
        // Activating() is true only for the preparation and tab steps. If PrepareActivation
        // returns false, FinishActivation and the tracked-team selection are skipped too.
        const kpl::TReentryGuard activating(FActivating);
        if (!PrepareActivation())
            return;
        if (!FTabs.HasSelection()) {
            if (ConferenceTabControl->count() > 0) {
                FTabs.Select(0);
                FTabs.FillList(0);
            }
        } else {
            RefreshSelection();
        }
    }
    FinishActivation();
    if (TrackTeam->IsActive())
        SelectThisTeam(TrackTeam->Team());
}

void TLevelTabPageFrame::TrackTeamChanged(bool isActive, TTeam* aTeam)
{
    if (isActive)
        SelectThisTeam(aTeam);
}

void TLevelTabPageFrame::TeamWithoutTab()
{
    FTabs.Initialize();
}

void TLevelTabPageFrame::SelectThisTeam(TTeam* aTeam)
{
    const TSelectTeamPlan plan =
        PlanSelectTeam(aTeam, ShownTeam(), FTabs.Entries(), ConferenceListBox->ItemIndex(),
                       IsTeamListed(aTeam), FTabs.Levels());
    if (plan.Nothing)
        return;
    if (plan.ClickTeamOnly) {
        ShowTeam(aTeam);
        return;
    }
    if (plan.NoTab) {
        TeamWithoutTab();
        return;
    }
    if (plan.TabIndex >= 0) {
        FTabs.Select(plan.TabIndex);
        // Refilled without a click, as the plan asks; ChooseEntry then picks the planned
        // conference.
        FTabs.FillList(-1);
    }
    FTabs.ChooseEntry(plan.ClickConference);
    ShowTeam(aTeam);
}

} // namespace zlv
