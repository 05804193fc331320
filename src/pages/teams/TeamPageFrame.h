#pragma once
// The Teams page: level tabs, the conference and team lists with their sort buttons, the
// team's header and its views (the schedule grid, the strength of schedule, the graphs and
// the history), the "Teams" menu and the team list's pop-up menu.

#include "shell/app/LevelTabPageFrame.h"
#include "shell/editors/TeamListModel.h"

#include <array>
#include <memory>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace kpl {
class TkplListBox;
class TShader;
} // namespace kpl

namespace zlv {

class TConference;
class TTeam;
class TfScheduleGridFrame;
class TfSosFrame;
class TTeamGraphFrame;
class TTeamHistoryFrame;

class TTeamPageFrame : public TLevelTabPageFrame
{
    Q_OBJECT

public:
    explicit TTeamPageFrame(QWidget* parent = nullptr);
    ~TTeamPageFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    void OnSeasonGoingAway(TFBSeason& season) override;
    QMenu* PageMenu() const override { return TeamMenu; }

    void GameGridTeamChange(TTeam* aTeam);
    void AssignTeamListOnTeamsPage();
    // sender: the team list (a click there sets the tracked team), a view button or none.
    void TeamListBoxClick(QObject* sender);
    void RefreshTeamHeader(TTeam* aTeam);
    void ClearTeamControls();
    void SetToDefaultView();

    // Commands.
    void EditTeamCommand();
    void AddTeamCommand();
    void DeleteTeamCommand();
    void DeleteAllGamesCommand();
    void ClearAllScoresCommand();
    void SetTeamDisplayCommand();

    TTeam* SelectedTeam() const;
    int TeamSort() const { return FTeamSort; }
    TNameDisplayType TeamListDisplayType() const { return FTeamListDisplayType; }
    const TTeamListModel& TeamList() const { return FList; }
    int ActiveView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowTeam(TTeam* aTeam) override { ClickTeamEntry(FList.IndexOf(aTeam)); }
    TTeam* ShownTeam() const override { return SelectedTeam(); }
    bool IsTeamListed(const TTeam* aTeam) const override { return FList.IndexOf(aTeam) >= 0; }
    bool PrepareActivation() override;
    void RefreshSelection() override;

private:
    void BuildLeft(QWidget* host);
    void BuildRight(QWidget* host);
    void BuildMenus();
    void SortButtonClicked(int index);
    void ViewButtonClicked(int index);
    void ApplySortPlan();
    void FillTeamListBox();
    void ClickTeamEntry(int index);
    TConference* SelectedConferenceEntry(bool& all) const;
    void ScrollTeamToThird(int index);

    // Components, found by their object names.
    kpl::TkplListBox* TeamListBox = nullptr;
    QSplitter* ListSplitter = nullptr;
    std::array<QToolButton*, SortButtonCount> SortButtons{};
    QWidget* PanelForTeamDisplay = nullptr;
    QLabel* cTeamImage = nullptr;
    kpl::TShader* TeamShader = nullptr;
    QLabel* cTeamName = nullptr;
    std::array<QToolButton*, 4> ViewButtons{};
    QStackedWidget* TeamPageControl = nullptr;
    QStackedWidget* IconPageControl = nullptr;
    QToolButton* DefColsButton = nullptr;
    QToolButton* cChangeHome = nullptr;
    QToolButton* cAddGameAsVisitor = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QMenu* TeamMenu = nullptr;
    QMenu* TeamPopupMenu = nullptr;
    QAction* miEdit = nullptr;
    QAction* miAdd = nullptr;
    QAction* miDelete = nullptr;
    QAction* miDeleteAllGames = nullptr;
    QAction* miClearAllScores = nullptr;
    QAction* miSetDisplay = nullptr;
    QAction* miConfigureColumns = nullptr;
    TfScheduleGridFrame* fSchedule = nullptr;
    TfSosFrame* fSos = nullptr;
    TTeamGraphFrame* fTeamGraph = nullptr;
    TTeamHistoryFrame* fHistory = nullptr;

    int FTeamSort = tsName;
    int FTeamSortBeforeActivation = tsName;
    // The conference list's height as read; a list never shown has no height of its own.
    int FConferenceListHeight = 0;
    bool FListsShown = false;
    TNameDisplayType FTeamListDisplayType = dtName;
    TTeamListModel FList;
};

} // namespace zlv
