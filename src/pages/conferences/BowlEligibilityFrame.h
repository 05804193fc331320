#pragma once
// TBowlEligibilityFrame: the Conferences page's "Bowl Eligible" view, the teams eligible now
// and the others in two grids side by side, from TBowlEligibilityModel.

#include "pages/conferences/BowlEligibilityModel.h"
#include "shell/app/AbstractPage.h"

#include <QPointer>

#include <vector>

class QLabel;
class QScrollArea;

namespace zlv {

class TGridView;
class TTeam;

class TBowlEligibilityFrame : public TAbstractPageBaseFrame
{
    Q_OBJECT

public:
    explicit TBowlEligibilityFrame(QWidget* parent = nullptr);
    ~TBowlEligibilityFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    // Empties both grids, as for a new season.
    void OnSeasonGoingAway(TFBSeason& season) override;
    void OnActivate(const std::vector<TTeam*>& aTeamList);
    // The rules notice; while it is open, a second call brings it to the front.
    void ShowBERules();

    const TBowlEligibilityModel& Model() const { return FModel; }

private:
    void FillGrid(TGridView& grid, bool yes);
    void SetupGrid(TGridView& grid, bool yes);

    TGridView* gYes = nullptr;
    TGridView* gNo = nullptr;
    QLabel* Panel4 = nullptr;
    QLabel* Panel1 = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QPointer<QWidget> FRulesNotice;

    std::vector<TTeam*> FTeamList;
    TBowlEligibilityModel FModel;
};

} // namespace zlv
