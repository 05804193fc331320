#pragma once
// The Teams page's "Graphs" view: four charts of one team chosen on a tab strip at the right
// (polls, records, points, strength of schedule), with their switches.

#include "pages/teams/TeamGraphModel.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace zlv {

class TGraphView;
class TTeam;

class TTeamGraphFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TTeamGraphFrame(QWidget* parent = nullptr);
    ~TTeamGraphFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent);
    void FormsOnDestroyEvent(QWidget* aForm);
    void OnBringInAFBSeason();
    void OnTeamGraphActivate(TTeam* aTeam);
    void DrawGraph();
    void ClearGraph();

    TTeam* Team() const { return FTeam; }
    TTeamGraphSheet Sheet() const;
    TTeamGraphSwitches Switches() const;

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

private:
    TTeam* FTeam = nullptr;
    bool FFilling = false;
};

} // namespace zlv
