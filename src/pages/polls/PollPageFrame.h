#pragma once
// The Polls page: the season's polls one at a time (a poll type's dated rankings up to the
// reference date, with movement and a graph over the weeks) or grouped (several poll types at
// one date side by side, with their graph); voter-poll rankings are entered in the poll editor
// and the own poll is built from here.

#include "season/Enums.h"
#include "shell/app/AbstractPage.h"

#include <memory>

class QAction;
class QButtonGroup;
class QListWidget;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace kpl {
class TkplListBox;
} // namespace kpl

namespace zlv {

class TFBDatePickerFrame;
class TGraphView;
class TGridView;
class TPoll;
class TRankedList;
class TTeam;

class TPollPageFrame : public TAbstractPage
{
    Q_OBJECT

public:
    explicit TPollPageFrame(QWidget* parent = nullptr);
    ~TPollPageFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    void OnPageActivate() override;
    void OnSeasonGoingAway(TFBSeason& season) override;
    QMenu* PageMenu() const override { return PollsMenu; }

    void FillGridAndGraph(bool doDateList);
    void ShowPollResultsAtDate();
    void SetupRankedList(TRankedList* aList);
    void SetupGroupGridForPolls();
    void FillGroupGridAndGraph();
    void BuildZLVRankingList();
    void UpdatePage(bool flag);
    void RefreshPoll();
    void SetToDefaultView();
    void TrackTeamChange(bool isActive, TTeam* aTeam);

    // The poll of the selected tab, or none.
    TPoll* SelectedPoll() const;
    // The ranking of the selected date, or none ("empty").
    TRankedList* SelectedRanking() const;
    bool IndividualView() const;
    TPollTypeSet GroupPollSet() const { return FGroupPollSet; }
    int GraphHow() const;
    int GraphMaxRank() const;

    // Commands.
    void AddPollCommand();
    void EditSelectedRanking();
    void ToggleAscending();
    void DeleteSelectedRanking();
    void RemoveAllRankings();
    void ZLVOptionsCommand();

private:
    void BuildToolBar(QWidget* host);
    void BuildIndividual(QWidget* host);
    void BuildGrouped(QWidget* host);
    void BuildGraphArea(QWidget* host);
    void PreparePopupMenu();
    void SelectTrackedRow(TGridView* grid);
    void GridClicked(TGridView* grid, int row);
    void SetupGridLook(TGridView* grid);
    void FitGrid(TGridView* grid);
    void SelectPollTab(int index);

    QToolButton* IndividualPollButton = nullptr;
    QToolButton* GroupPollButton = nullptr;
    QStackedWidget* PollPageControl = nullptr;
    QTabBar* PollListTabControl = nullptr;
    kpl::TkplListBox* cRankDateList = nullptr;
    TGridView* cRankGrid = nullptr;
    QStackedWidget* ToolbarPageControl = nullptr;
    QToolButton* AddNewPoll = nullptr;
    QToolButton* BuildZlvButton = nullptr;
    QToolButton* ConfigZLVPoll = nullptr;
    QListWidget* cPollsUsing = nullptr;
    TFBDatePickerFrame* gpDate = nullptr;
    TGridView* cGroupGrid = nullptr;
    TGraphView* PollGraph = nullptr;
    QButtonGroup* cHowToGraphPoll = nullptr;
    QButtonGroup* cTeamsToGraph = nullptr;
    QToolButton* cMaximize = nullptr;
    QToolButton* cUnZoom = nullptr;
    QMenu* PollPopupMenu = nullptr;
    QAction* miAdd = nullptr;
    QAction* miAscending = nullptr;
    QAction* miDelete = nullptr;
    QAction* miRemoveAll = nullptr;
    QMenu* PollsMenu = nullptr;

    QWidget* FMySenderForm = nullptr;
    QWidget* Panel10 = nullptr;
    QWidget* FGroupLeft = nullptr;
    TPollTypeSet FGroupPollSet;
    bool FSuspendClicks = false;
    // While the own poll is built: the graph waits for the end of the build.
    bool FGraphDeferred = false;
};

} // namespace zlv
