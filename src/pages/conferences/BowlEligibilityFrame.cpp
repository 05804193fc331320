/*
 * Builds the Conferences page's bowl-eligibility view: two titled panels, each holding a read-only
 * TGridView, side by side in an area that scrolls only horizontally. TBowlEligibilityModel does
 * the work. This frame sets up each grid's columns and cell painter once; OnActivate then runs the
 * model over the team list, fills both grids and sizes each panel to its columns. The model
 * measures text with the eligible grid's column-3 font, so record padding matches what is drawn. A
 * season change empties the team list, the model and both grids; destroying the form empties the
 * model.
 */
#include "pages/conferences/BowlEligibilityFrame.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplTimedMessage.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GridView.h"
#include "shell/views/PageControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zlv {

TBowlEligibilityFrame::TBowlEligibilityFrame(QWidget* parent) : TAbstractPageBaseFrame(parent)
{
    setObjectName("BowlEligibilityFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The vertical scroll bar is turned off because each grid scrolls its own rows.
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(ScrollBox);
    auto* inner = new QWidget(ScrollBox);
    auto* h = new QHBoxLayout(inner);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(6);
    // Creates one panel with its title label over the grid, and the grid takes the spare height.
    // The new label and grid are written back through the reference parameters into the frame's
    // members.
    auto makePanel = [&](const char* name, const char* title, const char* titleName, QLabel*& label,
                         TGridView*& grid, const char* gridName) {
        auto* panel = new QWidget(inner);
        panel->setObjectName(name);
        auto* v = new QVBoxLayout(panel);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        label = new QLabel(title, panel);
        label->setObjectName(titleName);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("background: #87CEEB; font-weight: bold; padding: 3px;");
        v->addWidget(label);
        grid = new TGridView(panel);
        grid->setObjectName(gridName);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->addWidget(grid, 1);
        h->addWidget(panel);
    };
    makePanel("BEPanel", "Bowl Eligible", "Panel4", Panel4, gYes, "gYes");
    makePanel("NotBEPanel", "Not Eligible", "Panel1", Panel1, gNo, "gNo");
    h->addStretch(1);
    ScrollBox->setWidget(inner);
    SetupGrid(*gYes, true);
    SetupGrid(*gNo, false);
    // Both lists are measured with gYes's column-3 font, because the model pads records for both
    // grids.
    FModel.TextWidth = [this](const std::string& s) {
        return gYes->TextWidth(s, gYes->Data().Column(3).Font, false);
    };
}

TBowlEligibilityFrame::~TBowlEligibilityFrame() = default;

namespace {

// A verdict grid as shown: the verdict's picture, the tracked team's frame.
class TBowlGridCells : public TBowlEligibilityCells, public TGridCellPainter
{
public:
    using TBowlEligibilityCells::TBowlEligibilityCells;

    // Paints only column 0 of filled rows, decoding the verdict from the row's object; every other
    // cell, and any empty row, returns false. The image is centred: in a 20-pixel cell a 16-pixel
    // image starts 2 pixels in.
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                  const TCellState&) override
    {
        TBowlEligibleType verdict = beNo;
        if (col != 0 || row < 1 || !TBowlEligibilityModel::VerdictOfRow(FGrid, row, verdict))
            return false;
        const QImage& image = TZlvDM::BEImage(static_cast<int>(verdict));
        painter.drawImage(rect.left() + (rect.width() - image.width()) / 2,
                          rect.top() + (rect.height() - image.height()) / 2, image);
        return true;
    }
    void CellBorder(int col, int row, TBorderPen& pen, int& borders) const override
    {
        // Only the team column of data rows gets the tracked team's border.
        if (col == 1 && row > 0)
            GU->GridGetCellBorderForTrackedTeam(FGrid.ObjectAs<TTeam>(1, row), pen, borders);
    }
};

} // namespace

void TBowlEligibilityFrame::SetupGrid(TGridView& grid, bool yes)
{
    TGridData& d = grid.Data();
    TBowlEligibilityModel::SetupGrid(d, yes);
    // Kept by the grid's data, which the view outlives.
    auto cells = std::make_unique<TBowlGridCells>(d);
    grid.SetCellPainter(cells.get());
    d.SetOwnedCellSource(std::move(cells));
    // In the eligible grid, column 4 (projected IA wins, with no header there) stays hidden.
    if (yes)
        grid.setColumnHidden(4, true);
}

void TBowlEligibilityFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
}

void TBowlEligibilityFrame::FormsOnDestroyEvent(QWidget* /*aForm*/)
{
    FModel.Clear();
}

void TBowlEligibilityFrame::OnBringInAFBSeason()
{
    // Drops the old season's team pointers and leaves each grid with its header and one empty row.
    FTeamList.clear();
    FModel.Clear();
    for (TGridView* g : {gYes, gNo}) {
        g->Data().ClearNormalCells();
        g->Data().SetRowCount(2);
    }
}

void TBowlEligibilityFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

void TBowlEligibilityFrame::OnActivate(const std::vector<TTeam*>& aTeamList)
{
    FTeamList = aTeamList;
    {
        // The busy cursor lasts only for the calculation and is gone before filling starts.
        TBusyCursor busy;
        FModel.Calculate(FBS, FTeamList);
    }
    FillGrid(*gYes, true);
    FillGrid(*gNo, false);
    // The inner widget is at least as wide as both grids plus a margin, so the area scrolls
    // sideways instead of squeezing the panels.
    ScrollBox->widget()->setMinimumWidth(gYes->width() + gNo->width() + 12);
    if (TrackTeam->IsActive()) {
        // Looks in column 1, where each row's object is its team; the tracked team is found in
        // whichever grid holds it.
        GU->SelectRowOfObjectInGrid(*gYes, TrackTeam->Team(), 1);
        GU->SelectRowOfObjectInGrid(*gNo, TrackTeam->Team(), 1);
    }
}

void TBowlEligibilityFrame::FillGrid(TGridView& grid, bool yes)
{
    TGridData& d = grid.Data();
    FModel.FillGrid(d, yes);
    grid.AutoSizeColumns(true, 3);
    // Column 0 is kept at least 20 pixels wide for the verdict picture.
    if (d.ColWidth(0) < 20)
        d.SetColWidth(0, 20);
    if (yes)
        grid.setColumnHidden(4, true);
    // As wide as the shown columns and the vertical scroll bar; the panel follows.
    grid.parentWidget()->setFixedWidth(grid.FitToColumns(2));
    // Starts on the first data row's team column with the view at the top.
    grid.SetCurrentCell(1, 1);
    grid.scrollToTop();
}

void TBowlEligibilityFrame::ShowBERules()
{
    // The QPointer becomes null once the notice is destroyed, so a closed notice is made again on
    // the next call.
    if (FRulesNotice) {
        FRulesNotice->raise();
        FRulesNotice->activateWindow();
        return;
    }
    FRulesNotice = kpl::DisplayALeftAlignedMessage("Bowl Eligibility Rules", BERulesText, 0, false);
}

} // namespace zlv
