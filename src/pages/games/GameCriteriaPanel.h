#pragma once
// The Games page's criteria panel, the page's left half: the level tabs over the conference
// list, the conference's logo, the date picker, the game dates, game types and TV network, the
// sort, ranking and record choices, the score display and the "Reset" and "View all" buttons.
// It keeps the chosen sorts, reads and saves them with the lists, and tells the page when the
// criteria change; the page lists the games.

#include "pages/games/GameGridFrame.h"
#include "pages/games/GameListModel.h"
#include "shell/app/AbstractPage.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabBar;
class QToolButton;

namespace kpl {
class TkplListBox;
} // namespace kpl

namespace zlv {

class TConference;
class TFBDatePickerFrame;
class TFBSeason;
class TGame;

class TGameCriteriaPanel : public QWidget, public TPagePart
{
    Q_OBJECT

public:
    // The page's level tab bar, made on the panel by makeLevelTabs, heads it.
    TGameCriteriaPanel(QWidget* parent,
                       const std::function<QTabBar*(QWidget* host)>& makeLevelTabs);

    // The date picker's start, then the saved lists and sorts (the page places the panel).
    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    // The lists and sorts saved.
    void FormsOnDestroyEvent(QWidget* aForm) override;
    // The TV list emptied.
    void OnSeasonGoingAway(TFBSeason& season) override;
    // The current season's networks in the TV list.
    void OnPageActivate() override;

    // The list the level tabs fill, for the page to attach them.
    kpl::TkplListBox* ConferenceList() const { return ConferenceListBox; }

    // The criteria as chosen; the page adds the tab's conferences for the first entry.
    TGameCriteria Criteria() const;
    // What the criteria decide of the grid's look.
    TGameGridLook Look() const;
    // The type the game-type list stands for (-1: more than one).
    int GameType() const;
    // The date picker's date; a new one is told as a date the user picked.
    double PickerDate() const;
    void SetPickerDate(double date);

    // The season's networks in the TV list, the saved one selected; none without a season.
    void FillTVList(TFBSeason* season);
    void ClearTVList();
    // Unless the TV column is shown, the TV list is off and back on its first entry (true: the
    // entry changed).
    bool CheckTVList(bool tvShown);
    void SetTVid(const std::string& tvid) { FTVid = tvid; }
    // The ranking group's entries for the season's polls.
    void RebuildRankingGroup();
    // The sort, ranking and record choices shown; the sort texts name the ranking and the
    // record while their columns are shown.
    void SyncSortControls(bool rankingShown, bool winLossShown);
    void SetScoreSort(int scoreSort);

    // The conference's logo, shown when it has one.
    void ShowConferenceLogo(const TConference* conference);
    // Marks the days in the calendar (the first marks after clearing it, or the second).
    void MarkDays(const std::vector<double>& days, bool clearEm);
    // The picker's date on the first of the games unless it is within their days.
    void PlaceDateInRange(const std::vector<TGame*>& games);
    // The picker's date within the season's games, first the reference date when it is new,
    // and today when the picker has none.
    void PlaceDateInSeason(const TFBSeason& season, bool newRefDate);

    // The criteria of a "View all" (tag: 0 pre-season to 4 playoffs, 6 post-season): the first
    // conference entry, every game date, the type, sorted by date.
    void ViewAll(int tag);
    // The default lists and sorts (the date is the page's).
    void Reset();

    int SortType() const { return FSortType; }
    int ScoreSort() const { return FScoreSort; }
    const std::string& TVid() const { return FTVid; }

signals:
    // The list, date or score display changed: the games are listed anew.
    void Changed();
    // The ranking or record choice changed: the sort texts and headers follow, then the games
    // are listed anew.
    void SortShownChanged();
    // A "View all" button (tag as ViewAll's) or "Reset" was clicked.
    void ViewAllClicked(int tag);
    void ResetClicked();

private:
    void BuildControls(QWidget* host);
    void Connect();

    // Components (each with an object name).
    QWidget* CriteriaControls = nullptr; // inside a vertical scroller on the panel
    kpl::TkplListBox* ConferenceListBox = nullptr;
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

    int FSortType = stAlph;
    int FRankingDisplayType = rtPolls;
    int FWinLossSortType = 0;
    int FScoreSort = 0;
    std::string FTVid;
    std::vector<TTVItem> FTVItems;
};

} // namespace zlv
