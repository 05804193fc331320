#pragma once
// The "Rankings Grid" view: the combined ranking with a window of method columns, the number
// of teams and of method columns to show, the column contents and the weight statistics.

#include "pages/rankings/RankingGridModel.h"
#include "shell/app/AbstractPage.h"

class QButtonGroup;
class QComboBox;
class QSpinBox;

namespace kpl {
class TPropScrollbar;
}

namespace zlv {

class TGridView;
class TTeam;

class TfZlvRankingGridFrame : public TAbstractPageBaseFrame
{
    Q_OBJECT

public:
    explicit TfZlvRankingGridFrame(QWidget* parent = nullptr);
    ~TfZlvRankingGridFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    // Empties the grid, as a season load does.
    void OnSeasonGoingAway(TFBSeason& season) override;
    void OnTabsheetActivate();
    void RefreshResults();
    void RefreshGrid();
    void TrackTeamChanged(bool isActive, TTeam* aTeam);
    const TRankingGridModel& Model() const { return FModel; }

private:
    TGridView* FGrid = nullptr;
    QComboBox* ResultsCountList = nullptr;
    kpl::TPropScrollbar* ResultsScrollBar = nullptr;
    QSpinBox* NumOfResultColumns = nullptr;
    QButtonGroup* CriteriaDataType = nullptr;
    TGridView* StatGrid = nullptr;

    void RefreshResultColumns(bool autoSizeCols);
    void FillFromModel();
    void DoGridAutoSizeColumns();
    void SortBy(int col);

    TRankingGridModel FModel;
    bool FLoading = false;
};

} // namespace zlv
