#pragma once
// The Teams page's "Graphs" view: four charts of one team chosen on a tab strip at the right
// (polls, records, points, strength of schedule), with their switches.

#include "pages/teams/TeamGraphModel.h"
#include "shell/app/AbstractPage.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace zlv {

class TGraphView;
class TTeam;

class TTeamGraphFrame : public QWidget, public TPagePart
{
    Q_OBJECT

public:
    explicit TTeamGraphFrame(QWidget* parent = nullptr);
    ~TTeamGraphFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    // As OnBringInAFBSeason: forgets the team and empties the graph.
    void OnSeasonGoingAway(TFBSeason& season) override;
    void OnTeamGraphActivate(TTeam* aTeam);
    void DrawGraph();
    void ClearGraph();

    TTeam* Team() const { return FTeam; }
    TTeamGraphSheet Sheet() const;
    TTeamGraphSwitches Switches() const;

private:
    // Components, found by their object names.
    TGraphView* FGraph = nullptr;
    QTabBar* GraphPageControl = nullptr;
    QStackedWidget* SheetPanels = nullptr;
    QListWidget* cPollsUsing = nullptr;
    QCheckBox* cShowRank = nullptr;
    QCheckBox* cShowRecord = nullptr;
    QCheckBox* cShowRecOpps = nullptr;
    QCheckBox* cUseTeamWeights = nullptr;
    QToolButton* SosButton = nullptr;
    QCheckBox* cShowSosOpps = nullptr;
    QToolButton* cMaximize = nullptr;
    QToolButton* cUnZoom = nullptr;

    TTeam* FTeam = nullptr;
    bool FFilling = false;
};

} // namespace zlv
