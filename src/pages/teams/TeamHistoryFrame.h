#pragma once
// The Teams page's "History" view: how the team fared in past seasons, by history type and
// opponent, from the season files of the data folder.

#include "pages/teams/HistoryViewModel.h"
#include "shell/app/AbstractPage.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kpl {
class TkplNumberEdit;
} // namespace kpl

namespace zlv {

class TTeam;
class TTreeView;

class TTeamHistoryFrame : public QWidget, public TPagePart
{
    Q_OBJECT

public:
    explicit TTeamHistoryFrame(QWidget* parent = nullptr);

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    // As OnBringInAFBSeason: forgets the team and empties the tree.
    void OnSeasonGoingAway(TFBSeason& season) override;
    // callBuildHistory: the user entered the view with its button (the history is built anew).
    void OnTeamHistoryActivate(TTeam* aTeam, bool callBuildHistory);
    void DoIt(bool callBuildHistory);
    void ClearTree();
    void InitYearsList();
    void SetupHistoryTypeList();
    void SyncHistoryListToYears();
    void SyncYearsToHistoryList();
    std::vector<int> CheckedYears() const;
    THistoryTypeSet SelectedTypes() const;

private:
    void HistoryTypeSettings(bool read);
    void DoTree();

    // Components, found by their object names.
    QLabel* cHistoryLabel = nullptr;
    QTabWidget* PageControl = nullptr;
    QCheckBox* cUseCurrentYear = nullptr;
    QListWidget* cHistoryYearList = nullptr;
    kpl::TkplNumberEdit* cYears = nullptr;
    QToolButton* CollapseButton = nullptr;
    QToolButton* ExpandButton = nullptr;
    QListWidget* cHistoryTypes = nullptr;
    QPushButton* AllButton = nullptr;
    QPushButton* ClearButton = nullptr;
    TTreeView* HistoryTree = nullptr;

    TTeam* FTeam = nullptr;
    std::vector<THistoryRow> FRows;
    int FTypesFor = -1; // the data-file type the type list was filled for
    bool FFilling = false;
};

} // namespace zlv
