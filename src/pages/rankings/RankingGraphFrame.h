#pragma once
// The "Graph" view: the selected methods' weights as bars and a line per chosen team with the
// points each method gave it; the teams are picked in the list beside the graph.

#include "shell/app/AbstractPage.h"

#include <vector>

namespace kpl {
class TkplListBox;
}

namespace zlv {

class TGraphView;
class TTeam;

class TZlvRankingGraphFrame : public TAbstractPageBaseFrame
{
    Q_OBJECT

public:
    explicit TZlvRankingGraphFrame(QWidget* parent = nullptr);
    ~TZlvRankingGraphFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void OnBringInAFBSeason() override;
    // Empties the team list and the chosen teams, as a season load does.
    void OnSeasonGoingAway(TFBSeason& season) override;
    void OnRankPageActivated(bool refDateChanged);
    void OnTabsheetActivate();
    void ClearTeams();
    void Maximize();
    void UndoZoom();
    void DoWeights();
    void TrackTeamChanged(bool isActive, TTeam* aTeam);
    const std::vector<TTeam*>& Teams() const { return FTeams; }
    TTeam* FocusTeam() const { return FFocusTeam; }

signals:
    // The graph was zoomed in by a drag, or back out.
    void ZoomedIn();
    void ZoomedOut();

private:
    kpl::TkplListBox* TeamListBox = nullptr;
    TGraphView* FGraph = nullptr;

    void SetupTeamList();
    void ListClicked();
    void FindThisTeam(TTeam* team);

    std::vector<TTeam*> FTeams;
    TTeam* FFocusTeam = nullptr;
    bool FNoClearOnTTEvent = false;
    bool FFilling = false;
};

} // namespace zlv
