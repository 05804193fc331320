/*
 * Ties the Games page together. The criteria panel and the game grid are created as the page's
 * parts, their signals are wired to the page, and the "Games" menu is built. GenerateGameList is
 * the central path: it reads the panel's criteria, computes the list and hands the games to the
 * grid. It then passes the result's conference, TV id and day marks back to the panel and
 * refreshes the grid. FConference holds the listed conference and is cleared whenever the season
 * changes or the list is rebuilt.
 */
#include "pages/games/GamePageFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowUtils.h"
#include "pages/games/GameCriteriaPanel.h"
#include "pages/games/GameGridFrame.h"
#include "season/Conference.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/GameDialogs.h"
#include "shell/gu/GridReports.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/LevelTabs.h"
#include "shell/views/PageControls.h"

#include <QAction>
#include <QMenu>

namespace zlv {

TGamePageFrame::TGamePageFrame(QWidget* parent) : TLevelTabPageFrame(parent)
{
    setObjectName("TGamePageFrame");
    FCriteria =
        new TGameCriteriaPanel(this, [this](QWidget* host) { return MakeLevelTabBar(host); });
    FGames = new TGameGridFrame(this);
    PlacePageHalves(this, FCriteria, FGames);
    AttachConferenceList(FCriteria->ConferenceList(), true);
    // Choosing a conference through the tabs rebuilds the list directly.
    connect(&FTabs, &TLevelTabs::ConferenceChosen, this, &TGamePageFrame::GenerateGameList);
    // The page places both halves itself.
    AddPart(*FCriteria);
    AddPart(*FGames);
    ConnectParts();
    BuildMenu();
}

TGamePageFrame::~TGamePageFrame() = default;

void TGamePageFrame::ConnectParts()
{
    connect(FCriteria, &TGameCriteriaPanel::Changed, this, [this] { GenerateGameList(); });
    // The panel's sort controls are brought in line with the grid's columns before the list is
    // rebuilt from them.
    connect(FCriteria, &TGameCriteriaPanel::SortShownChanged, this, [this] {
        SyncSortAndControls();
        GenerateGameList();
    });
    connect(FCriteria, &TGameCriteriaPanel::ViewAllClicked, this,
            [this](int tag) { ViewAll(tag); });
    connect(FCriteria, &TGameCriteriaPanel::ResetClicked, this, [this] { Reset(); });
    connect(FGames, &TGameGridFrame::AddGameClicked, this, [this] { AddANewGame(); });
    connect(FGames, &TGameGridFrame::ReportClicked, this, [this] { Report(); });
    // The grid reads the score display from the panel whenever it needs it. A choice made in the
    // grid is stored in the panel before the rebuild, so the panel holds the one value.
    FGames->ScoreDisplay = [this] { return FCriteria->ScoreSort(); };
    connect(FGames, &TGameGridFrame::ScoreDisplayChosen, this, [this](int scoreSort) {
        FCriteria->SetScoreSort(scoreSort);
        GenerateGameList();
    });
    // Changed columns may add or remove the TV column, and RefreshGamesDisplay(true) checks the TV
    // list against it.
    connect(FGames, &TGameGridFrame::ColumnsChanged, this, [this] { RefreshGamesDisplay(true); });
    connect(FGames, &TGameGridFrame::DateChanged, this,
            [this] { FCriteria->MarkDays(GameDays(GameList()), true); });
    connect(FGames, &TGameGridFrame::GameEdited, this,
            [this](TGame* game) { GameWasEdited(game); });
    connect(FGames, &TGameGridFrame::GameDeleted, this, [this] { GenerateGameList(); });
    // Cleared scores only redraw the grid, while a deleted game rebuilds the list.
    connect(FGames, &TGameGridFrame::ScoresCleared, this, [this] { RefreshGameGrid(); });
}

void TGamePageFrame::BuildMenu()
{
    GamesMenu = new QMenu("Games", this);
    GamesMenu->setObjectName("GamesMenu");
    QMenu* viewAll = GamesMenu->addMenu("View all");
    viewAll->setObjectName("miViewAll");
    // The tags go to the panel's ViewAll. Tag 6 equals PostSeasonTypeIndex, and no entry has tag
    // 5.
    const std::pair<const char*, int> views[] = {{"Pre-season games", 0},
                                                 {"Regular games", 1},
                                                 {"Conference Championships", 2},
                                                 {"Bowls", 3},
                                                 {"Playoffs", 4},
                                                 {"Post-season games", 6}};
    for (const auto& [text, tag] : views) {
        // A structured binding cannot be captured by a lambda before C++20, so the tag is copied
        // first.
        const int t = tag;
        connect(viewAll->addAction(text), &QAction::triggered, this, [this, t] { ViewAll(t); });
    }
    miHideCriteriaPanel = GamesMenu->addAction("Hide criteria panel");
    miHideCriteriaPanel->setObjectName("miHideCriteriaPanel");
    miHideCriteriaPanel->setCheckable(true);
    // The flag holds the state, not the action. The check mark is set from the flag each time the
    // menu opens, and SyncSortAndControls applies the flag to the panel again.
    connect(miHideCriteriaPanel, &QAction::triggered, this, [this] {
        FHideCriteriaPanel = !FHideCriteriaPanel;
        FCriteria->setVisible(!FHideCriteriaPanel);
    });
    connect(GamesMenu, &QMenu::aboutToShow, this,
            [this] { miHideCriteriaPanel->setChecked(FHideCriteriaPanel); });
    GamesMenu->addSeparator();
    miGamesAddGame = kpl::AddNamedAction(GamesMenu, "Add game...", "miGamesAddGame");
    miGamesAddGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(miGamesAddGame, &QAction::triggered, this, [this] { AddANewGame(); });
    GamesMenu->addSeparator();
    miGamesConfigureColumns =
        kpl::AddNamedAction(GamesMenu, "Configure columns...", "miGamesConfigureColumns");
    connect(miGamesConfigureColumns, &QAction::triggered, this,
            [this] { FGames->SelectVisibleColumns(); });
}

void TGamePageFrame::SetMenuPictures()
{
    // The data module exists from the first season load on.
    if (!ZlvDM)
        return;
    miGamesAddGame->setIcon(ZlvDM->MainMenuImage(7));
    miGamesConfigureColumns->setIcon(ZlvDM->MainMenuImage(13));
}

const std::vector<TGame*>& TGamePageFrame::GameList() const
{
    return FGames->Games();
}

TGameGridModel& TGamePageFrame::Model()
{
    return FGames->Model();
}

bool TGamePageFrame::DoingGameAnalysis() const
{
    return FGames->DoingGameAnalysis();
}

int TGamePageFrame::SortType() const
{
    return FCriteria->SortType();
}

int TGamePageFrame::ScoreSort() const
{
    return FCriteria->ScoreSort();
}

const std::string& TGamePageFrame::TVid() const
{
    return FCriteria->TVid();
}

void TGamePageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    // The ranking group is rebuilt and the sort controls synced after the base class's creation
    // work.
    TLevelTabPageFrame::FormsOnCreateEvent(aForm, aParent);
    FCriteria->RebuildRankingGroup();
    SyncSortAndControls();
}

void TGamePageFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    // The parts' sections are one write of the file.
    kpl::TIniUpdate update(kpl::AppIniFilename());
    TLevelTabPageFrame::FormsOnDestroyEvent(aForm);
}

void TGamePageFrame::OnBringInAFBSeason()
{
    TLevelTabPageFrame::OnBringInAFBSeason();
    SetMenuPictures();
    // The previous conference belongs to the old season, so it is dropped before anything can use
    // it.
    FConference = nullptr;
    FCriteria->RebuildRankingGroup();
    SyncSortAndControls();
}

void TGamePageFrame::OnSeasonGoingAway(TFBSeason& season)
{
    TLevelTabPageFrame::OnSeasonGoingAway(season);
    FConference = nullptr;
}

bool TGamePageFrame::PrepareActivation()
{
    if (!HasSeason())
        return false;
    // Without a season, activation is refused. With one, the date picker is placed in the season
    // before FinishActivation builds the list.
    FCriteria->PlaceDateInSeason(*FBS, IsNewRefDate);
    FConference = nullptr;
    return true;
}

void TGamePageFrame::FinishActivation()
{
    update();
    GenerateGameList();
    // GenerateGameList already refreshes the grid. RefreshGamesDisplay(true) then checks the TV
    // list against the TV column and marks the listed days.
    RefreshGamesDisplay(true);
}

TGameCriteria TGamePageFrame::Criteria() const
{
    TGameCriteria c = FCriteria->Criteria();
    // Entry 0 lists every conference of the level's tabs, so their list is filled in here. For any
    // other entry the selected conference alone counts.
    if (ConferenceListBox->ItemIndex() == 0)
        c.TabConferences = FTabs.TabConferences();
    return c;
}

void TGamePageFrame::GenerateGameList()
{
    if (Activating())
        return;
    // The grid and the conference are cleared first, so a page without a season ends with an empty
    // grid.
    FGames->ClearGames();
    FConference = nullptr;
    if (!HasSeason()) {
        RefreshGameGrid();
        return;
    }
    TGameListResult r;
    {
        TBusyCursor busy;
        // The busy cursor covers only the computation. The games are then moved into the grid, and
        // r.Games is not read again.
        r = zlv::GenerateGameList(*FBS, Criteria(), FBS->RefDate(), kpl::Now());
    }
    FGames->SetGames(std::move(r.Games));
    FConference = r.Conference;
    FCriteria->SetTVid(r.TVid);
    GU->ConferenceClicked(FConference);
    FCriteria->ShowConferenceLogo(FConference);
    // First marks are set before second ones, whose higher priority replaces a first mark on the
    // same day.
    FCriteria->MarkDays(r.FirstMarks, true);
    FCriteria->MarkDays(r.SecondMarks, false);
    RefreshGameGrid();
}

void TGamePageFrame::SyncSortAndControls()
{
    const TGameGridModel& model = FGames->Model();
    FCriteria->SyncSortControls(model.ColOf(gcPolls) >= 0, model.ColOf(gcWL) >= 0);
    FGames->ShowSortHeaders(FCriteria->Look());
    FCriteria->setVisible(!FHideCriteriaPanel);
}

void TGamePageFrame::RefreshGamesDisplay(bool checkTV)
{
    if (Activating())
        return;
    // When CheckTVList answers true, the whole list is rebuilt, which refreshes the grid itself.
    // Otherwise the listed days are marked and the grid is redrawn.
    if (checkTV && FCriteria->CheckTVList(FGames->Model().ColOf(gcTV) >= 0)) {
        GenerateGameList();
        return;
    }
    FCriteria->MarkDays(GameDays(GameList()), false);
    RefreshGameGrid();
}

void TGamePageFrame::RefreshGameGrid()
{
    TBusyCursor busy;
    FGames->Refresh(FCriteria->Look());
    SyncSortAndControls();
    // A tracked team is shown where it is in the grid, without switching conference.
    if (TrackTeam->IsActive())
        FindThisTeam(TrackTeam->Team(), false);
    FGames->ShowCount();
}

void TGamePageFrame::AddANewGame()
{
    if (!EditGameDialog)
        return;
    TGameType type = gtRegular;
    // A negative type from the panel leaves the new game regular, and the picker's date is offered
    // as its date.
    if (const int t = FCriteria->GameType(); t >= 0)
        type = static_cast<TGameType>(t);
    TGame* game = nullptr;
    if (EditGameDialog->AddGame(nullptr, 0, type, FCriteria->PickerDate(), game))
        GameWasEdited(game);
}

void TGamePageFrame::GameWasEdited(TGame* aGame)
{
    // The list is rebuilt first so ShowGame can look for the game in it. A game outside the
    // criteria gets a notice instead.
    GenerateGameList();
    FGames->RankingNeedsUpdating();
    if (!FGames->ShowGame(aGame))
        kpl::MessageBoxDlg("FYI - the game you just added/edited does not fit the criteria of the "
                           "currently defined game list, thus, the game will not appear in the "
                           "list",
                           "Game not in current game list", kpl::MB_OK | kpl::MB_ICONINFORMATION);
}

void TGamePageFrame::FindThisTeam(TTeam* aTeam, bool goToConf)
{
    if (goToConf)
        SelectThisTeam(aTeam);
    else
        ShowTeam(aTeam);
}

void TGamePageFrame::SelectThisTeam(TTeam* aTeam)
{
    // A team in the grid is shown where it is, under any entry; one without a conference only
    // there.
    if (!aTeam)
        return;
    if (FGames->Model().RowOfTeam(aTeam) >= 0 || !aTeam->Conference())
        ShowTeam(aTeam);
    else
        TLevelTabPageFrame::SelectThisTeam(aTeam);
}

void TGamePageFrame::ShowTeam(TTeam* aTeam)
{
    FGames->ShowTeam(aTeam);
}

void TGamePageFrame::TrackTeamChanged(bool isActive, TTeam* aTeam)
{
    TLevelTabPageFrame::TrackTeamChanged(isActive, aTeam);
    FGames->RepaintGrid();
}

void TGamePageFrame::ViewAll(int tag)
{
    FCriteria->ViewAll(tag);
    GenerateGameList();
    // The date is placed in the range of the new list, so this step must follow the rebuild.
    FCriteria->PlaceDateInRange(GameList());
}

void TGamePageFrame::Reset()
{
    FCriteria->Reset();
    SyncSortAndControls();
    // Without a season, the picker keeps its date.
    if (HasSeason())
        FCriteria->SetPickerDate(FBS->RefDate());
    GenerateGameList();
}

void TGamePageFrame::Report()
{
    const std::string subject = FConference ? FConference->GetLongName() : "Game List";
    {
        // The guard lives only around DoGridReport, so the preview runs after it is gone. It is
        // given RefreshGameGrid to redraw the grid.
        const TPicturesOffForReport picturesOff([this] { RefreshGameGrid(); });
        const bool text = Prefs->ReportType == rtText;
        GU->DoGridReport(
            FGames->GridData(), &FGames->ColDefs(), subject,
            [text](std::vector<std::string>& lines) { GameReportFinished(lines, text); }, false);
    }
    GU->PreviewGridReport(subject);
}

} // namespace zlv
