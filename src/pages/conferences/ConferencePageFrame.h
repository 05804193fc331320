#pragma once
// The Conferences page: level tabs, the conference list with its sort buttons, the
// conference's header and its three views (standings, conference against conference, bowl
// eligibility), the "Conferences" menu and the list's pop-up menu; a team dragged from the
// standings onto a conference moves there.

#include "pages/conferences/ConferencePageModel.h"
#include "shell/app/LevelTabPageFrame.h"

#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace kpl {
class TkplListBox;
class TShader;
class TkplElidedLabel;
} // namespace kpl

namespace zlv {

class TBowlEligibilityFrame;
class TConfVsConfFrame;
class TConference;
class TConferenceGridFrame;
class TTeam;

class TConferencePageFrame : public TLevelTabPageFrame
{
    Q_OBJECT

public:
    explicit TConferencePageFrame(QWidget* parent = nullptr);
    ~TConferencePageFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    void OnSeasonGoingAway(TFBSeason& season) override;
    QMenu* PageMenu() const override { return ConferenceMenu; }

    void SelectThisTeam(TTeam* aTeam) override;
    // Shows the selected conference in the current view.
    void ProcessSelectedConference();
    void ClearDisplay();
    void SetToDefaultView();
    void ViewButtonClicked(int index);
    // Moves the dragged team of the standings to the conference of the list entry.
    bool DropTeamOnEntry(int index);

    void EditConferenceCommand();
    void AddConferenceCommand();
    void DeleteConferenceCommand();

    TConference* SelectedConference() const;
    int TeamSort() const { return FTeamSort; }
    int ActiveView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowTeam(TTeam* aTeam) override;
    bool PrepareActivation() override;
    void RefreshSelection() override { ProcessSelectedConference(); }

private:
    void BuildLeft(QWidget* host);
    void BuildRight(QWidget* host);
    void BuildMenus();
    void ApplySortPlan();
    void SortButtonClicked(int index);
    // The conferences "Conf vs Conf" compares: the selected entries when several are, else the
    // selected tab's.
    std::vector<TConference*> ConfVsConfConferences() const;

    std::array<QToolButton*, SortButtonCount> SortButtons{};
    std::array<QToolButton*, 3> ViewButtons{};
    QStackedWidget* IconPageControl = nullptr;
    QToolButton* DefColsButton = nullptr;
    QToolButton* ReportButton = nullptr;
    QToolButton* RulesButton = nullptr;
    QCheckBox* cBEAllTeams = nullptr;
    QWidget* ConfHeaderPanel = nullptr;
    QLabel* cConfImage = nullptr;
    kpl::TShader* ConfShader = nullptr;
    kpl::TkplElidedLabel* cConfName = nullptr;
    QStackedWidget* ConferencePageControl = nullptr;
    TConferenceGridFrame* FConferenceTeams = nullptr;
    TConfVsConfFrame* FConfVsConfFrame = nullptr;
    TBowlEligibilityFrame* FBEFrame = nullptr;
    QMenu* ConferenceMenu = nullptr;
    QMenu* ConferencePopupMenu = nullptr;
    QAction* miEdit = nullptr;
    QAction* miAdd = nullptr;
    QAction* miDelete = nullptr;
    QAction* miConfigureColumns = nullptr;

    int FTeamSort = tsConference;
};

} // namespace zlv
