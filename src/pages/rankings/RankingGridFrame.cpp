/*
 * Implements the rankings grid page, which draws every cell from a TRankingGridModel bound to RR
 * and turns the page's controls into model calls. Widget signals change the model, then call
 * RefreshGrid, which rebuilds rows and the method-column window, or RefreshResultColumns, which
 * only refills the cells. FLoading is set by a reentry guard whenever the code itself sets widget
 * values, so the handlers ignore those changes. Settings are loaded into the model in
 * FormsOnCreateEvent and saved in FormsOnDestroyEvent. The ranking and track-team callbacks are
 * registered on tab activation, and the RR ones are released in the destructor.
 */
#include "pages/rankings/RankingGridFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/propscrl.h"
#include "pages/rankings/EditRankMethodDialog.h"
#include "ranking/RankMethodsLst.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamUtils.h"
#include "season/TrackTeam.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/GridView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zlv {

namespace {

// Settings persisted in the ini section RankingGridIniName.
struct TRankingGridSettings
{
    int ResultsCount = 0;
    // Stored as an int and cast to TCriteriaDataType on load.
    int CriteriaDataType = 0;
    int ResultColumns = 0;
};

// The model keeps the count index and the columns in their ranges.
const kpl::TIniSettings<TRankingGridSettings>& Settings()
{
    using S = TRankingGridSettings;
    // The table is built once and shared by Load and Save; CriteriaDataType is held to 0..3, which
    // covers the four radio buttons.
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("ResultsCount", &S::ResultsCount, 0)
                                  .Int("CriteriaDataType", &S::CriteriaDataType, 0, 0, 3)
                                  .Int("ResultColumns", &S::ResultColumns, 4);
    return table;
}

} // namespace

TfZlvRankingGridFrame::TfZlvRankingGridFrame(QWidget* parent)
    : TAbstractPageBaseFrame(parent), FModel(RR)
{
    setObjectName("ZlvRankingGridFrame");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    FGrid = new TGridView(this);
    FGrid->setObjectName("FGrid");
    left->addWidget(FGrid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Teams", this));
    ResultsCountList = new QComboBox(this);
    ResultsCountList->setObjectName("ResultsCountList");
    ResultsCountList->setToolTip("Teams to display");
    // The combo box items come from the same list the model parses, so index i always maps to
    // ResultsCountItems[i].
    for (const char* item : ResultsCountItems)
        ResultsCountList->addItem(item);
    bottom->addWidget(ResultsCountList);
    bottom->addSpacing(12);
    bottom->addWidget(new QLabel("Rank Methods", this));
    ResultsScrollBar = new kpl::TPropScrollbar(Qt::Horizontal, this);
    ResultsScrollBar->setObjectName("ResultsScrollBar");
    ResultsScrollBar->setToolTip("Scroll the ranking results columns");
    bottom->addWidget(ResultsScrollBar, 1);
    NumOfResultColumns = new QSpinBox(this);
    NumOfResultColumns->setObjectName("NumOfResultColumns");
    // The spin box range matches the clamp in TRankingGridModel::SetResultColumns.
    NumOfResultColumns->setRange(MinResultColumns, MaxResultColumns);
    NumOfResultColumns->setToolTip("Number of columns to display");
    bottom->addWidget(NumOfResultColumns);
    left->addLayout(bottom);

    auto* right = new QVBoxLayout;
    auto* box = new QGroupBox("Column contents", this);
    auto* boxLay = new QVBoxLayout(box);
    CriteriaDataType = new QButtonGroup(this);
    CriteriaDataType->setObjectName("CriteriaDataType");
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(CriteriaDataTypeItems[i], box);
        // The button ids 0..3 equal the TCriteriaDataType values, so a clicked id casts straight
        // to the enum.
        CriteriaDataType->addButton(r, i);
        boxLay->addWidget(r);
    }
    right->addWidget(box);
    StatGrid = new TGridView(this);
    StatGrid->setObjectName("StatGrid");
    TGridData& s = StatGrid->Data();
    s.SetFixedRows(0);
    s.AddColumn();
    s.AddColumn().Alignment = TAlignment::taCenter;
    s.SetRowCount(5);
    for (int r = 0; r < 5; ++r)
        s.SetCells(0, r, StatLabels[r]);
    s.SetColWidth(0, 92);
    s.SetColWidth(1, 64);
    StatGrid->setFixedWidth(162);
    // Five rows of 24 pixels plus a margin give 126 pixels; the widths 92 + 64 = 156 fit within
    // the fixed 162.
    StatGrid->setFixedHeight(5 * 24 + 6);
    right->addWidget(StatGrid);
    right->addStretch();
    outer->addLayout(right);

    // The grid asks this frame for text, colours, borders, order and hints of each cell; the
    // destructor detaches it again.
    FGrid->Data().SetCellSource(this);
    connect(FGrid, &TGridView::CellClicked, this, [this](int col, int row) {
        TTeam* team = FModel.Team(row);
        if (team == nullptr)
            return;
        // Ctrl+click on the team column toggles the team's selection and only repaints; a plain
        // click on that column makes it the tracked team.
        if (col == 1 && (QApplication::keyboardModifiers() & Qt::ControlModifier)) {
            team->SetSelected(!team->Selected());
            FGrid->viewport()->update();
            return;
        }
        if (col == 1)
            TrackTeam->SetTeam(team);
    });
    connect(FGrid, &TGridView::CellDoubleClicked, this, [this](int col, int row) {
        // Only method columns on rows with a team open the weight editor; fixed columns and empty
        // rows are ignored.
        TRankMethod* m = FModel.ColumnMethod(col);
        if (m == nullptr || FModel.Team(row) == nullptr)
            return;
        EditRankMethodDialog()->ShowDialog(m, trmWeight, true);
    });
    connect(FGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { SortBy(col); });

    connect(ResultsCountList, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Ignored while the code itself sets the combo box, such as when loading settings.
        if (FLoading)
            return;
        FModel.SetResultsCountIndex(i);
        RefreshGrid();
    });
    connect(NumOfResultColumns, &QSpinBox::valueChanged, this, [this](int v) {
        if (FLoading)
            return;
        FModel.SetResultColumns(v);
        RefreshGrid();
    });
    // Not guarded by FLoading: idClicked fires on user clicks, not on setChecked. The contents
    // change only the cell texts, so no refresh of the rows is needed.
    connect(CriteriaDataType, &QButtonGroup::idClicked, this, [this](int id) {
        FModel.SetDataType(static_cast<TCriteriaDataType>(id));
        FGrid->viewport()->update();
        DoGridAutoSizeColumns();
    });
    connect(ResultsScrollBar, &QScrollBar::valueChanged, this, [this](int v) {
        if (FLoading)
            return;
        // The model clamps the position and re-sorts if a method column was sorted; only the cells
        // are refilled, so the rows stay as they are.
        FModel.Scroll(v);
        RefreshResultColumns(true);
    });
}

void TfZlvRankingGridFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    const TRankingGridSettings s = Settings().Load(*kpl::GetAppIniFile(), RankingGridIniName);
    // The guard holds until the end of the method, so the widget updates below do not reach the
    // signal handlers.
    const kpl::TReentryGuard guard(FLoading);
    FModel.SetResultsCountIndex(s.ResultsCount);
    FModel.SetDataType(static_cast<TCriteriaDataType>(s.CriteriaDataType));
    FModel.SetResultColumns(s.ResultColumns);
    // The widgets take the model's clamped values, not the raw ini values, so a bad ini entry
    // cannot show an out-of-range choice.
    ResultsCountList->setCurrentIndex(FModel.ResultsCountIndex());
    CriteriaDataType->button(FModel.DataType())->setChecked(true);
    NumOfResultColumns->setValue(FModel.ResultColumns());
    // Disabled until RefreshGrid knows the number of selected methods.
    ResultsScrollBar->setEnabled(false);
}

void TfZlvRankingGridFrame::FormsOnDestroyEvent(QWidget*)
{
    // Saves the model's current, clamped values under the same ini section that FormsOnCreateEvent
    // reads.
    Settings().Save({FModel.ResultsCountIndex(), FModel.DataType(), FModel.ResultColumns()},
                    *kpl::GetAppIniFile(), RankingGridIniName);
}

void TfZlvRankingGridFrame::OnBringInAFBSeason()
{
    // Drops every row and method column, then refills the grid so no pointers into the previous
    // season are shown.
    FModel.Clear();
    FillFromModel();
}

void TfZlvRankingGridFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

TfZlvRankingGridFrame::~TfZlvRankingGridFrame()
{
    // Releases the callbacks that OnTabsheetActivate registered with this frame as owner.
    RR.ReleaseOnDoRanking(this);
    RR.ReleaseOnWeightPercentageRecalculate(this);
    FGrid->Data().SetCellSource(nullptr);
}

void TfZlvRankingGridFrame::CellText(int col, int row, std::string& value) const
{
    // Row 0 is skipped; header texts are set on the columns by FillGrid.
    if (row >= 1)
        value = FModel.Text(col, row);
}

void TfZlvRankingGridFrame::CellColor(int col, int row, const TCellState& state, kpl::TColor& brush,
                                      TGridFont& font) const
{
    // The header row and selected cells keep the grid's own colours.
    if (row < 1 || state.Selected)
        return;
    const TRankingCellLook look = FModel.Look(col, row);
    // A negative background means the model leaves the grid's colour.
    if (look.Background >= 0)
        brush = static_cast<kpl::TColor>(look.Background);
    // Column 0 takes only the background; font colour and bold apply from the team column on.
    if (col >= 1) {
        font.Color = look.Font;
        if (look.Bold)
            font.Style |= fsBold;
    }
}

void TfZlvRankingGridFrame::CellBorder(int col, int row, TBorderPen& pen, int& borders) const
{
    if (col != 1 || row < 1)
        return;
    TTeam* team = FModel.Team(row);
    if (team == nullptr)
        return;
    // A selected team gets a two-pixel frame in its primary colour on all four sides; otherwise
    // the tracked-team border rule applies.
    if (team->Selected()) {
        pen.Color = static_cast<kpl::TColor>(TTeamHelper::Color(team, tcPrimary));
        pen.Width = 2;
        borders = cbLeft | cbTop | cbRight | cbBottom;
    } else {
        GU->GridGetCellBorderForTrackedTeam(team, pen, borders);
    }
}

std::optional<int> TfZlvRankingGridFrame::RawCompare(int col, int row1, int row2) const
{
    // The model always returns a number, so the optional is never empty.
    return FModel.Compare(col, row1, row2);
}

std::string TfZlvRankingGridFrame::CellHint(int col, int row) const
{
    const TRankMethod* m = FModel.ColumnMethod(col);
    return m != nullptr && FModel.Team(row) != nullptr ? m->Name() : std::string();
}

void TfZlvRankingGridFrame::OnTabsheetActivate()
{
    // Each ranking run plays a sound and refreshes the grid; this frame is passed as the owner
    // that the destructor releases.
    RR.SetOnDoRanking(
        [this](TRankMethodsList*) {
            MU.PlaySound("OnRanking");
            RefreshResults();
        },
        this);
    // Passing null removes any weight-recalculation handler for this frame.
    RR.SetOnWeightPercentageRecalculate(nullptr, this);
    TrackTeam->SetOnTrackTeamChange(
        [this](bool active, TTeam* team) { TrackTeamChanged(active, team); }, this);
    // Fills the grid right away, without waiting for the next ranking run.
    RefreshResults();
}

void TfZlvRankingGridFrame::TrackTeamChanged(bool isActive, TTeam* aTeam)
{
    // Column 1 is the team column, where FillGrid stores each row's team object.
    if (isActive)
        GU->SelectRowOfObjectInGrid(*FGrid, aTeam, 1);
    FGrid->viewport()->update();
}

void TfZlvRankingGridFrame::RefreshResults()
{
    RefreshGrid();
    // Re-selects the tracked team's row, because refreshing moves the grid to row 1.
    if (TrackTeam->IsActive())
        TrackTeamChanged(true, TrackTeam->Team());
}

void TfZlvRankingGridFrame::FillFromModel()
{
    // The grid gets its structure and row objects; the stats column is filled from the five values
    // Stats returns, in StatLabels order.
    FModel.FillGrid(FGrid->Data());
    TGridData& s = StatGrid->Data();
    const auto stats = FModel.Stats();
    for (int r = 0; r < 5; ++r)
        s.SetCells(1, r, stats[static_cast<size_t>(r)]);
}

void TfZlvRankingGridFrame::RefreshGrid()
{
    // Rebuilds the rows and the method window; this resets the scroll position to 0.
    FModel.Refresh();
    {
        // Setting the scroll bar's range may change its value, and without the guard that change
        // would call Scroll.
        const kpl::TReentryGuard guard(FLoading);
        ResultsScrollBar->SetParams(0, 0, FModel.ScrollMax());
        ResultsScrollBar->setPageStep(FModel.ResultColumns());
        ResultsScrollBar->setEnabled(FModel.ScrollEnabled());
    }
    FillFromModel();
    // Moves the current row back to the first data row after the rows are rebuilt.
    FGrid->SetRow(1);
    DoGridAutoSizeColumns();
}

void TfZlvRankingGridFrame::RefreshResultColumns(bool autoSizeCols)
{
    FillFromModel();
    if (autoSizeCols)
        DoGridAutoSizeColumns();
    FGrid->viewport()->update();
}

void TfZlvRankingGridFrame::SortBy(int col)
{
    FModel.Sort(col);
    FillFromModel();
    DoGridAutoSizeColumns();
    FGrid->viewport()->update();
}

void TfZlvRankingGridFrame::DoGridAutoSizeColumns()
{
    FGrid->AutoSizeColumns(true, 3);
    const int last = FModel.LastSort();
    // Adds room for the sort glyph to the sorted column unless it is left-justified; a sorted
    // Points column 60 pixels wide becomes 80.
    if (last >= 0 && last < FGrid->Data().ColCount() &&
        FGrid->Data().Column(last).Alignment != TAlignment::taLeftJustify)
        FGrid->Data().SetColWidth(last, FGrid->Data().ColWidth(last) + SortGlyphWidth);
}

} // namespace zlv
