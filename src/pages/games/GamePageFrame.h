#pragma once
// The Games page: the criteria panel (level tabs, conferences, date picker, game types and
// dates, TV network, sort, ranking, record and score display) chooses the games the grid shows
// two rows per game; the grid's pop-up menu and the "Games" menu run the commands on a game.

#include "pages/games/GameGridModel.h"
#include "pages/games/GameListModel.h"
#include "shell/app/LevelTabPageFrame.h"
#include "shell/views/ColDef.h"

#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QToolButton;

namespace zlv {

class TConference;
class TFBDatePickerFrame;
class TGameAnalysisFrame;
class TGame;
class TGameGridCommands;
class TGridView;
class TTeam;

class TGamePageFrame : public TLevelTabPageFrame
{
    Q_OBJECT

public:
    explicit TGamePageFrame(QWidget* parent = nullptr);
    ~TGamePageFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    void OnSeasonGoingAway(TFBSeason& season) override;
    QMenu* PageMenu() const override { return GamesMenu; }

    void GenerateGameList();
    void SyncSortAndControls();
    void FillTVList();
    void RefreshCalPanel(bool clearEm);
    void PlaceDateInGameListRange();
    void RefreshGamesDisplay(bool checkTV);
    void RefreshGameGrid();
    void RefreshSingleGame(int aRow, bool sizeGrid);
    void AutoSizeGrid();
    // The grid's width: its visible columns, its frame and, when needed, its scroll bar.
    void FitGridWidth();
    void ESCheck(int aCol, int aRow, bool forceEdit);
    void GameWasEdited(TGame* aGame);
    void AddANewGame();
    // The team's game in the grid; unless it is there and goToConf, first its conference.
    void FindThisTeam(TTeam* aTeam, bool goToConf);
    void SelectThisTeam(TTeam* aTeam) override;
    void TrackTeamChanged(bool isActive, TTeam* aTeam) override;
    void DoGameIsSelectedAction();
    void GameAnalysisEnableSetup();
    // A game changed: the analysis is emptied and offers "Refresh".
    void RankingNeedsUpdating();
    void SelectVisibleColumns();
    void ViewAll(int tag);
    void Reset();
    void Report();

    const std::vector<TGame*>& GameList() const { return FGameList; }
    TConference* Conference() const { return FConference; }
    TGameGridModel& Model() { return *FModel; }
    TGridView* Grid() const { return FGrid; }
    TGameAnalysisFrame* GameAnalysisFrame() const { return FGameAnalysisFrame; }
    bool DoingGameAnalysis() const { return FDoingGameAnalysis; }
    int SortType() const { return FSortType; }
    int ScoreSort() const { return FScoreSort; }
    const std::string& TVid() const { return FTVid; }

    // Components (object names as the tests know them).
    QWidget* CriteriaPanel = nullptr;
    QWidget* CriteriaControls = nullptr; // inside a vertical scroller on the panel
    QWidget* ConfImagePanel = nullptr;
    QLabel* cConfImage = nullptr;
    TFBDatePickerFrame* gpDate = nullptr;
    QComboBox* cGameDates = nullptr;
    QComboBox* cGameTypes = nullptr;
    QComboBox* cTV = nullptr;
    QGroupBox* SortRadioGroup = nullptr;
    QButtonGroup* SortButtons = nullptr;
    QGroupBox* RankingRadioGroup = nullptr;
    QButtonGroup* RankingButtons = nullptr;
    QGroupBox* WinLossRadioGroup = nullptr;
    QButtonGroup* WinLossButtons = nullptr;
    QComboBox* cGameDisplay = nullptr;
    QToolButton* cReset = nullptr;
    QCheckBox* cDoGameAnalysis = nullptr;
    QToolButton* cConfigureColumns = nullptr;
    QToolButton* cReport = nullptr;
    QToolButton* cAddGame = nullptr;
    TGridView* FGrid = nullptr;
    QWidget* GameAnalysisPanel = nullptr;
    TGameAnalysisFrame* FGameAnalysisFrame = nullptr;
    QLabel* cGameCount = nullptr;
    QMenu* GameGridPopupMenu = nullptr;
    QAction* miEditGame = nullptr;
    QAction* miEditScores = nullptr;
    QAction* miChangeDate = nullptr;
    QAction* miChangeTime = nullptr;
    QAction* miSwap = nullptr;
    QAction* miClearScores = nullptr;
    QAction* miClearTime = nullptr;
    QAction* miDeleteGame = nullptr;
    QAction* miClearAllScores = nullptr;
    QAction* miAddGame = nullptr;
    QAction* miConfigureColumns = nullptr;
    QAction* miScoreDisplay[3] = {};
    QMenu* GamesMenu = nullptr;
    QAction* miHideCriteriaPanel = nullptr;
    QAction* miGamesAddGame = nullptr;
    QAction* miGamesConfigureColumns = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ConferenceChosen() override { GenerateGameList(); }
    void ShowTeam(TTeam* aTeam) override;
    // The tabs stay as they are.
    void TeamWithoutTab() override {}
    bool PrepareActivation() override;
    void FinishActivation() override;

private:
    void BuildCriteria(QWidget* host);
    void BuildRight(QWidget* host);
    void BuildMenus();
    void SetMenuPictures();
    void BuildGridColumns();
    void RebuildRankingGroup();
    bool CheckTVList();
    // Marks the days in the calendar (the first marks after clearing it, or the second).
    void MarkDays(const std::vector<double>& days, bool clearEm);
    TGameCriteria Criteria() const;
    TGame* GameAtRow(int row) const;
    void MakeCommands();
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row, TGame& game);
    void SetMouseCursorForDateTimeEdit(int col, int row);
    void ClearAllScores();

    // The row of the game grid and the game analysis.
    QWidget* FGridRow = nullptr;
    std::vector<TGame*> FGameList;
    TConference* FConference = nullptr;
    int FSortType = stAlph;
    int FRankingDisplayType = rtPolls;
    int FWinLossSortType = 0;
    int FScoreSort = 0;
    std::string FTVid;
    bool FSupressRefresh = false;
    bool FHideCriteriaPanel = false;
    bool FDoingGameAnalysis = false;
    std::vector<TTVItem> FTVItems;
    TColDefList FColDefList;
    std::unique_ptr<TGameGridModel> FModel;
    TGameGridCommands* FCommands = nullptr;
};

} // namespace zlv
