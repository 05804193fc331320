#pragma once
// The Games page: the criteria panel (level tabs, conferences, date picker, game types and
// dates, TV network, sort, ranking, record and score display) chooses the games that the game
// grid shows two rows per game; the grid's pop-up menu and the "Games" menu run the commands on
// a game. The page lists the games for the criteria and passes them to the grid. The panel and
// the grid are the page's parts and share its lifecycle.

#include "pages/games/GameGridModel.h"
#include "pages/games/GameListModel.h"
#include "shell/app/LevelTabPageFrame.h"

#include <string>
#include <vector>

class QAction;
class QMenu;

namespace zlv {

class TConference;
class TGame;
class TGameCriteriaPanel;
class TGameGridFrame;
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

    const std::vector<TGame*>& GameList() const;
    TConference* Conference() const { return FConference; }
    TGameGridModel& Model();
    bool DoingGameAnalysis() const;
    int SortType() const;
    int ScoreSort() const;
    const std::string& TVid() const;

protected:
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
    // The page's menu.
    QMenu* GamesMenu = nullptr;
    QAction* miHideCriteriaPanel = nullptr;
    QAction* miGamesAddGame = nullptr;
    QAction* miGamesConfigureColumns = nullptr;
};

} // namespace zlv
