#pragma once
// The pages with level tabs over a conference list (Conferences, Teams, Games): the tabs and
// the list, the first tab selected on activation while none is, the tabs anew for each season,
// the tracked team followed while the page is active, and a team brought into view through its
// conference's entry or first its level's tab. A page connects the tabs' ConferenceChosen to
// what a chosen conference shows and says how it shows a team.

#include "shell/app/AbstractPage.h"
#include "shell/views/LevelTabs.h"

class QTabBar;

namespace kpl {
class TkplListBox;
} // namespace kpl

namespace zlv {

class TTeam;

class TLevelTabPageFrame : public TAbstractPage
{
    Q_OBJECT

public:
    explicit TLevelTabPageFrame(QWidget* parent = nullptr);
    // Lets go of the tracked team's view slot when this page holds it.
    ~TLevelTabPageFrame() override;

    void OnBringInAFBSeason() override;
    void OnPageActivate() override;
    void OnSeasonGoingAway(TFBSeason& season) override;

    // The conference list changed: the page forgets its selected tab, so that it rebuilds its
    // conference list when next activated.
    void ResetConferenceTab();
    // Brings the team into view: in the page's team list, else through its conference's entry,
    // else first its level's tab.
    virtual void SelectThisTeam(TTeam* aTeam);
    virtual void TrackTeamChanged(bool isActive, TTeam* aTeam);

    const TLevelTabs& Tabs() const { return FTabs; }

signals:
    // The page changed the conference list (the main window tells the other pages).
    void ConferenceListChanged();

protected:
    // The level tabs "ConferenceTabControl" and the conference list "ConferenceListBox".
    QTabBar* ConferenceTabControl = nullptr;
    kpl::TkplListBox* ConferenceListBox = nullptr;

    // The tab bar "ConferenceTabControl" on host, for the page to lay out.
    QTabBar* MakeLevelTabBar(QWidget* host);
    // The list the tabs fill ("All" first when insertAll); a click on an entry chooses it (the
    // tabs' ConferenceChosen, which the page connects to what a chosen conference shows).
    void AttachConferenceList(kpl::TkplListBox* list, bool insertAll);

    // What differs between the pages.
    // The team is shown in the chosen conference's view.
    virtual void ShowTeam(TTeam* aTeam) = 0;
    // The team the page shows, and whether its team list holds a team (pages with a team list).
    virtual TTeam* ShownTeam() const { return nullptr; }
    virtual bool IsTeamListed(const TTeam* /*aTeam*/) const { return false; }
    // The team's level has no tab.
    virtual void TeamWithoutTab();
    // Activation in steps: the page's own first steps (false: stop there), the refresh of the
    // selected tab's view, and the steps after the tabs.
    virtual bool PrepareActivation();
    virtual void RefreshSelection() {}
    virtual void FinishActivation() {}
    // From the page's first steps to the end of the tabs' step: what these steps trigger is done
    // once, in the steps after the tabs.
    bool Activating() const { return FActivating; }

    TLevelTabs FTabs;

private:
    bool FActivating = false;
};

} // namespace zlv
