/*
 * Shows one ranking as a titled grid whose rows come from a TRankResultsModel. The two subclasses
 * differ only in where the list comes from: MyRankedList supplies it and DoCalculation recomputes
 * it. TRankMethodResultsFrame asks its TRankMethod for both, while TZlvResultsFrame is handed a
 * list from outside and computes nothing. Every refresh runs through RefreshRankResults: the title
 * goes into the model, the list is recalculated and assigned, the grid is refilled, the panel
 * width is fitted and the focus team is selected. The frame is also the grid's cell source, so the
 * grid calls back into it for alignment and for the focus-team frame.
 */
#include "pages/rankings/RankMethodResultsFrame.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplPreviewReportDlgForm.h"
#include "ranking/RankMethodsBase.h"
#include "season/Preferences.h"
#include "season/Team.h"
#include "season/TeamUtils.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/GridView.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zlv {

// `combined` goes straight to the model. The grid is filled from the still empty model, so it has
// its layout before any list is assigned.
TfRankMethodResultsFrame::TfRankMethodResultsFrame(bool combined, QWidget* parent)
    : TAbstractPageBaseFrame(parent), FModel(combined)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    MethodLabel = new QLabel(this);
    MethodLabel->setObjectName("MethodLabel");
    MethodLabel->setTextFormat(Qt::PlainText);
    MethodLabel->setAlignment(Qt::AlignCenter);
    MethodLabel->setWordWrap(true);
    QFont f = MethodLabel->font();
    f.setBold(true);
    MethodLabel->setFont(f);
    MethodLabel->setToolTip("Double-click the label to see report");
    MethodLabel->setStatusTip("Ranking Method");
    // The filter lets eventFilter turn a double click on the title into a report.
    MethodLabel->installEventFilter(this);
    RGrid = new TGridView(this);
    RGrid->setObjectName("RGrid");
    RGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(MethodLabel);
    lay->addWidget(RGrid, 1);
    // A panel wider than its columns (an empty list) has no blank band right of the grid.
    RGrid->horizontalHeader()->setStretchLastSection(true);
    TGridData& d = RGrid->Data();
    d.ShowSelection = false;
    FModel.FillGrid(d);
    // From here on the grid asks this frame for each cell's alignment and border. The destructor
    // undoes this.
    d.SetCellSource(this);
    connect(RGrid, &TGridView::CellClicked, this, [this](int, int row) {
        // Column 0 of each row holds its team; row 0 is the header, so header clicks and rows
        // without a team emit nothing.
        auto* team = static_cast<TTeam*>(RGrid->Data().Objects(0, row));
        if (row >= 1 && team != nullptr)
            emit RankedTeamClicked(team);
    });
    auto* menu = new QMenu(this);
    connect(menu->addAction("Report..."), &QAction::triggered, this, [this] { DoReport(); });
    RGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped from the viewport, not from
    // the grid.
    connect(RGrid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(RGrid->viewport()->mapToGlobal(p)); });
}

TfRankMethodResultsFrame::~TfRankMethodResultsFrame()
{
    // The grid is a child widget and is deleted only in QWidget's destructor, after this body has
    // run. Clearing the source keeps a late paint from calling CellBorder on a half-destroyed
    // frame.
    RGrid->Data().SetCellSource(nullptr);
}

void TfRankMethodResultsFrame::CellAlignment(int, int, TAlignment& h, TVAlignment&) const
{
    // Every cell is centred horizontally; the vertical alignment is left as the grid set it.
    h = TAlignment::taCenter;
}

void TfRankMethodResultsFrame::CellBorder(int col, int row, TBorderPen& pen, int& borders) const
{
    // Only the focus team's data row gets a frame. The header row and all other rows keep the
    // grid's borders.
    if (FFocusTeam == nullptr || row < 1 || RGrid->Data().Objects(0, row) != FFocusTeam)
        return;
    pen.Color = static_cast<kpl::TColor>(TTeamHelper::Color(FFocusTeam, tcPrimary));
    pen.Width = 2;
    // Each cell of the row draws top and bottom. Column 0 adds the left edge and column 3 the
    // right, so the four cells together form one rectangle in the team's primary colour.
    borders = cbTop | cbBottom | (col == 0 ? cbLeft : 0) | (col == 3 ? cbRight : 0);
}

bool TfRankMethodResultsFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MethodLabel && event->type() == QEvent::MouseButtonDblClick) {
        DoReport();
        // Returning true consumes the double click, so the label sees nothing further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfRankMethodResultsFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    if (MethodLabel->text().isEmpty())
        MethodLabel->clear();
    // The first real fill happens once the forms exist.
    RefreshRankResults();
}

void TfRankMethodResultsFrame::RefreshRankResults()
{
    // The model takes its title from the label, so ShowResultsOf must set the label text before
    // calling this.
    FModel.SetTitle(MethodLabel->text().toStdString());
    TRankedList* list = MyRankedList();
    // Only a subclass that has a list recalculates; a null list still reaches Assign and the grid
    // is refilled from it.
    if (list != nullptr)
        DoCalculation();
    FModel.Assign(list);
    FModel.FillGrid(RGrid->Data());
    // Row 1 is the first data row below the header.
    RGrid->SetRow(1);
    FitWidth();
    // This comes after SetRow, so a tracked team's row replaces row 1 as the selection.
    ShowFocusTeam();
}

void TfRankMethodResultsFrame::SetWidthPlan(const std::string& longestName, int most)
{
    FLongestName = longestName;
    FMostWidth = most;
    // The new plan applies at once, even while no list is shown.
    FitWidth();
}

void TfRankMethodResultsFrame::FitWidth()
{
    RGrid->AutoSizeColumns(true, 1);
    constexpr int NameCol = 1;
    TGridData& d = RGrid->Data();
    // Two of these sit beside the method tree: a long team name is cut so that each keeps to a
    // third of the screen.
    const QScreen* screen = this->screen();
    // Example: on a 1920-pixel-wide screen the cap is 640, and with FMostWidth 500 it drops to
    // 500. Without a screen the cap falls back to the 300 floor.
    int most = std::max(300, screen ? screen->availableGeometry().width() / 3 : 0);
    if (FMostWidth > 0)
        most = std::min(most, FMostWidth);
    if (d.ColCount() > NameCol) {
        // One change of the column: the grid lays out again on each.
        int name = d.ColWidth(NameCol);
        // Row 1 must exist to borrow its cell font for measuring the longest name. The result is
        // padded by the cell inset plus one pixel on both sides.
        if (!FLongestName.empty() && d.RowCount() > 1) {
            const TCellLook look = d.Look(NameCol, 1, TCellState{});
            name = std::max(name, RGrid->TextWidth(kpl::TextToHTML(FLongestName), look.Font, true) +
                                      2 * (1 + TGridView::CellTextInset));
        }
        // This is the width the columns would take with the new name width, plus 4, minus the cap.
        // Example: columns 450 wide with name 150, new name 250, cap 500 gives 450+250-150+4-500 =
        // 54, so name becomes 196.
        const int over = RGrid->ColumnsWidth(true) + name - d.ColWidth(NameCol) + 4 - most;
        // The name column never shrinks below 60, even if the panel then exceeds the cap.
        if (over > 0)
            name = std::max(60, name - over);
        // The width is set only when it changed, because each change makes the grid lay out again.
        if (name != d.ColWidth(NameCol))
            d.SetColWidth(NameCol, name);
    }
    int w = RGrid->ColumnsWidth(true) + 4;
    // A title that does not wrap widens the panel to it.
    if (!MethodLabel->wordWrap())
        w = std::max(w, MethodLabel->sizeHint().width() + 4);
    // The panel never gets narrower than 220 pixels.
    setFixedWidth(std::max(w, 220));
}

void TfRankMethodResultsFrame::SetOneLineTitle(const QString& text, int pointSize)
{
    MethodLabel->setText(text);
    QFont f = MethodLabel->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    MethodLabel->setFont(f);
    // With wrapping off, the next FitWidth widens the panel to the label's size hint. This call
    // itself does not refit.
    MethodLabel->setWordWrap(false);
}

int TfRankMethodResultsFrame::TitleHeight() const
{
    // With wrapping on, two lines plus 2 pixels are reserved whatever the text.
    return MethodLabel->wordWrap() ? 2 * MethodLabel->fontMetrics().lineSpacing() + 2
                                   : MethodLabel->sizeHint().height();
}

void TfRankMethodResultsFrame::SetTitleHeight(int height)
{
    // Only the minimum is raised, so a taller title can still grow the label.
    MethodLabel->setMinimumHeight(height);
}

void TfRankMethodResultsFrame::ShowResultsOf(const std::string& title)
{
    MethodLabel->setText(QString::fromStdString(title));
    RefreshRankResults();
}

void TfRankMethodResultsFrame::ClearResults()
{
    // The focus team is kept, so it is framed again once a list returns.
    MethodLabel->clear();
    FModel.Clear();
    FModel.FillGrid(RGrid->Data());
    FitWidth();
}

void TfRankMethodResultsFrame::SetFocusTeam(TTeam* aTeam)
{
    // Setting the same team again costs no repaint.
    if (aTeam == FFocusTeam)
        return;
    FFocusTeam = aTeam;
    ShowFocusTeam();
    // The borders come from CellBorder at paint time, so the viewport is repainted to drop the old
    // frame and draw the new one.
    RGrid->viewport()->update();
}

void TfRankMethodResultsFrame::ShowFocusTeam()
{
    // The team is looked up among the objects in column 0; without a list or a focus team the
    // selection stays.
    if (MyRankedList() != nullptr && FFocusTeam != nullptr)
        GU->SelectRowOfObjectInGrid(*RGrid, FFocusTeam, 0);
}

void TfRankMethodResultsFrame::DoReport()
{
    // The title is re-read from the label, so the report carries the current heading.
    FModel.SetTitle(MethodLabel->text().toStdString());
    const TReportType type = Prefs->ReportType;
    // The modulo keeps the index inside ReportExts for any report type value.
    const std::string ext(ReportExts[static_cast<std::size_t>(type) % ReportExts.size()]);
    // The report lines are built now and copied into the lambda, which fills the preview editor
    // later.
    const std::vector<std::string> lines = FModel.Report(type);
    kpl::PreviewAReport(
        FModel.Title(), FModel.DefaultFileName(), ext,
        [](const std::string& f) { GU->ReportWasSaved(f); }, Prefs->DefaultSaveToDir,
        [lines](QTextEdit* edit) {
            // A fixed-pitch font keeps the report's text columns aligned.
            QFont f = kpl::ProgramFont("Courier New");
            f.setPointSize(10);
            f.setBold(true);
            edit->setFont(f);
            QString text;
            for (const std::string& l : lines)
                text += QString::fromStdString(l) + "\n";
            edit->setPlainText(text);
        });
}

TRankMethodResultsFrame::TRankMethodResultsFrame(QWidget* parent)
    : TfRankMethodResultsFrame(false, parent)
{
    setObjectName("RankMethodResultsFrame");
}

void TRankMethodResultsFrame::SetRankMethod(TRankMethod* value)
{
    // Re-selecting the current method neither recalculates nor refreshes.
    if (value == FRankMethod)
        return;
    FRankMethod = value;
    if (value != nullptr)
        ShowResultsOf(value->Name());
    else
        ClearResults();
}

void TRankMethodResultsFrame::DoCalculation()
{
    if (FRankMethod != nullptr)
        FRankMethod->GenerateRanking(true);
}

TRankedList* TRankMethodResultsFrame::MyRankedList() const
{
    // Without a method there is no list, so RefreshRankResults skips DoCalculation.
    return FRankMethod != nullptr ? FRankMethod->RankedList() : nullptr;
}

// The combined panel passes true to the model and gets its list through SetZlvRanking.
TZlvResultsFrame::TZlvResultsFrame(QWidget* parent) : TfRankMethodResultsFrame(true, parent)
{
    setObjectName("ZlvResultsFrame");
}

} // namespace zlv
