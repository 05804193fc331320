#pragma once
// The Games page: the criteria panel (level tabs, conferences, date picker, game types and
// dates, TV network, sort, ranking, record and score display) chooses the games that the game
// grid shows two rows per game; the grid's pop-up menu and the "Games" menu run the commands on
// a game. The page lists the games for the criteria and passes them to the grid.

#include "pages/games/GameGridModel.h"
#include "pages/games/GameListModel.h"
#include "shell/app/LevelTabPageFrame.h"

#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;

namespace zlv {

class TConference;
class TFBDatePickerFrame;
class TGameAnalysisFrame;
class TGame;
class TGameCriteriaPanel;
class TGameGridFrame;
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
    void RefreshGamesDisplay(bool checkTV);
    void RefreshGameGrid();
    void GameWasEdited(TGame* aGame);
    void AddANewGame();
    // The team's game in the grid; unless it is there and goToConf, first its conference.
    void FindThisTeam(TTeam* aTeam, bool goToConf);
    void SelectThisTeam(TTeam* aTeam) override;
    void TrackTeamChanged(bool isActive, TTeam* aTeam) override;
    void ViewAll(int tag);
    void Reset();
    void Report();

    TGameCriteriaPanel* CriteriaPanel() const { return FCriteria; }
    TGameGridFrame* GameGrid() const { return FGames; }
    const std::vector<TGame*>& GameList() const;
    TConference* Conference() const { return FConference; }
    TGameGridModel& Model();
    TGridView* Grid() const;
    TGameAnalysisFrame* GameAnalysisFrame() const;
    bool DoingGameAnalysis() const;
    int SortType() const;
    int ScoreSort() const;
    const std::string& TVid() const;

    // The parts' components the page's users reach (object names as the tests know them).
    TFBDatePickerFrame* gpDate = nullptr;
    QComboBox* cGameDates = nullptr;
    QComboBox* cGameTypes = nullptr;
    QComboBox* cTV = nullptr;
    QCheckBox* cDoGameAnalysis = nullptr;
    QWidget* GameAnalysisPanel = nullptr;
    QLabel* cGameCount = nullptr;
    QMenu* GameGridPopupMenu = nullptr;
    QAction* miEditGame = nullptr;
    QAction* miEditScores = nullptr;
    QAction* miSwap = nullptr;
    QAction* miClearScores = nullptr;
    QAction* miDeleteGame = nullptr;
    QAction* miClearAllScores = nullptr;
    QAction* miAddGame = nullptr;
    QAction* miConfigureColumns = nullptr;
    // The page's menu.
    QMenu* GamesMenu = nullptr;
    QAction* miHideCriteriaPanel = nullptr;
    QAction* miGamesAddGame = nullptr;
    QAction* miGamesConfigureColumns = nullptr;

protected:
    void ConferenceChosen() override { GenerateGameList(); }
    void ShowTeam(TTeam* aTeam) override;
    // The tabs stay as they are.
    void TeamWithoutTab() override {}
    bool PrepareActivation() override;
    void FinishActivation() override;

private:
    void ConnectParts();
    void BuildMenu();
    void SetMenuPictures();
    TGameCriteria Criteria() const;

    TGameCriteriaPanel* FCriteria = nullptr;
    TGameGridFrame* FGames = nullptr;
    TConference* FConference = nullptr;
    bool FHideCriteriaPanel = false;
};

} // namespace zlv
