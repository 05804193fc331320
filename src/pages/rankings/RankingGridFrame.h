#pragma once
// The "Rankings Grid" view: the combined ranking with a window of method columns, the number
// of teams and of method columns to show, the column contents and the weight statistics.

#include "pages/rankings/RankingGridModel.h"
#include "shell/app/AbstractPage.h"
#include "shell/views/GridData.h"

class QButtonGroup;
class QComboBox;
class QSpinBox;

namespace kpl {
class TPropScrollbar;
}

namespace zlv {

class TGridView;
class TTeam;

class TfZlvRankingGridFrame : public TAbstractPageBaseFrame, private TGridCellSource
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
    // The grid's cells, from the model: texts, looks, the selected and tracked teams' frames,
    // the order of a column, the methods' names as hints.
    void CellText(int col, int row, std::string& value) const override;
    void CellColor(int col, int row, const TCellState& state, kpl::TColor& brush,
                   TGridFont& font) const override;
    void CellBorder(int col, int row, TBorderPen& pen, int& borders) const override;
    std::optional<int> RawCompare(int col, int row1, int row2) const override;
    std::string CellHint(int col, int row) const override;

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
