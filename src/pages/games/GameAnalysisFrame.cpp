/*
 * A Qt widget for the game analysis. It has a top panel with the configuration drop-down and a
 * hidden "Refresh" button, a notice label, and the analysis grid inside a scroll box. Every user
 * action and page event is passed to the TGameAnalysisModel, which fills the grid's data directly.
 * Afterwards SyncView reads the model's state back: it shows or hides "Refresh" and the notice,
 * sets row heights from the model's line counts and sizes the columns. The frame is also the
 * grid's cell source and painter: it enlarges the header row's font and paints the header title
 * and the winner marks. WidthChanged is emitted after each sizing so the owner can ask NeededWidth
 * again.
 */
#include "pages/games/GameAnalysisFrame.h"

#include "pages/games/WinnerMark.h"
#include "season/Season.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/GridView.h"
#include "shell/views/PageControls.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

TGameAnalysisFrame::TGameAnalysisFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName("TGameAnalysisFrame");
    SetHint(this, "Game Analysis");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* top = new QWidget(this);
    top->setObjectName("TopPanel");
    auto* h = new QHBoxLayout(top);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel("Ranking Configuration", top));
    ConfigNameList = new QComboBox(top);
    ConfigNameList->setObjectName("ConfigNameList");
    ConfigNameList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SetHint(ConfigNameList, "Select user defined Ranking Criteria Configuration for game analysis");
    h->addWidget(ConfigNameList);
    cDoRanking = new QToolButton(top);
    cDoRanking->setObjectName("cDoRanking");
    cDoRanking->setText("Refresh");
    SetHint(cDoRanking, "Ranking needs to be updated due to score change, date change, etc.");
    cDoRanking->setVisible(false);
    h->addWidget(cDoRanking);
    h->addStretch(1);
    v->addWidget(top);
    NoticeLabel = new QLabel(this);
    NoticeLabel->setObjectName("NoticeLabel");
    NoticeLabel->setWordWrap(true);
    NoticeLabel->setVisible(false);
    v->addWidget(NoticeLabel);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->setWidgetResizable(true);
    // The box offers only sideways scrolling; SizeColumns fixes the grid to its optimal width.
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(ScrollBox);
    auto* ih = new QHBoxLayout(inner);
    ih->setContentsMargins(0, 0, 0, 0);
    FAnalysisGrid = new TGridView(inner);
    FAnalysisGrid->setObjectName("FAnalysisGrid");
    FAnalysisGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FAnalysisGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FAnalysisGrid->setShowGrid(false);
    ih->addWidget(FAnalysisGrid);
    // The stretch keeps the fixed-width grid at the left instead of spreading it over the inner
    // widget.
    ih->addStretch(1);
    ScrollBox->setWidget(inner);
    v->addWidget(ScrollBox, 1);

    // The model writes straight into the grid's data, so the grid must exist first.
    FModel = std::make_unique<TGameAnalysisModel>(FAnalysisGrid->Data());
    // The model wraps method names with this measure, using the method column's font so the
    // wrapping matches what is drawn; without it the model counts 6 pixels per code point.
    FModel->TextWidth = [this](const std::string& s) {
        TGridFont font = FAnalysisGrid->Data().Column(TGameAnalysisModel::acMethod).Font;
        return FAnalysisGrid->TextWidth(s, font, false);
    };
    // With these registrations the grid calls CellColor and DrawCell here; the destructor removes
    // both.
    FAnalysisGrid->Data().SetCellSource(this);
    FAnalysisGrid->SetCellPainter(this);
    // This signal also fires on programmatic changes, which is why OnPageActivate blocks it while
    // it refills the list.
    connect(ConfigNameList, &QComboBox::currentIndexChanged, this,
            [this] { ConfigNameListChange(); });
    connect(cDoRanking, &QToolButton::clicked, this, [this] {
        TBusyCursor busy;
        RefreshAll();
    });
    // The model's constructor has already set up the grid; this sizes rows and columns to match.
    SyncView();
}

TGameAnalysisFrame::~TGameAnalysisFrame()
{
    // The grid is a child widget and is deleted only after this body runs, so it must stop calling
    // back into a frame that is being destroyed.
    FAnalysisGrid->Data().SetCellSource(nullptr);
    FAnalysisGrid->SetCellPainter(nullptr);
}

void TGameAnalysisFrame::CellColor(int, int row, const TCellState&, kpl::TColor&,
                                   TGridFont& font) const
{
    // Row 0 is the header: the title and the two team names.
    if (row == 0)
        font.Size = 9;
}

bool TGameAnalysisFrame::DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                                  const TCellState&)
{
    return DrawCell(painter, rect, col, row);
}

void TGameAnalysisFrame::FormsOnCreateEvent(QWidget*, QWidget* aParent)
{
    // A parent with no layout gets a margin-free one holding the frame, so the frame fills it; a
    // parent that already has a layout is left alone.
    if (aParent && !aParent->layout()) {
        auto* l = new QVBoxLayout(aParent);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(this);
    }
    // Restores the title in the weight column's header cell; DrawCell paints it over the method
    // column.
    FAnalysisGrid->Data().SetCells(TGameAnalysisModel::acWeight, 0, "Ranking Methods");
    SyncView();
}

void TGameAnalysisFrame::OnBringInAFBSeason()
{
    FModel->OnBringInAFBSeason();
    SyncView();
}

void TGameAnalysisFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    // Handled like a new season: the game is forgotten and the view emptied.
    FModel->OnBringInAFBSeason();
    SyncView();
}

void TGameAnalysisFrame::OnPageActivate()
{
    {
        // The blocker stops clear, addItem and setCurrentIndex from calling ConfigNameListChange,
        // which would rewrite the stored choice and read the configuration again; it is read once,
        // below, instead.
        const QSignalBlocker block(ConfigNameList);
        ConfigNameList->clear();
        const std::vector<std::string> names = FModel->ConfigNames();
        for (const std::string& n : names)
            ConfigNameList->addItem(QString::fromStdString(n));
        // When the stored name is no longer in the list, ConfigIndex returns 0, which is "<None>".
        ConfigNameList->setCurrentIndex(FModel->ConfigIndex(names));
    }
    TBusyCursor busy;
    FModel->BringInRankingConfiguration();
    SyncView();
}

void TGameAnalysisFrame::ConfigNameListChange()
{
    TBusyCursor busy;
    FModel->ChooseConfiguration(ConfigNameList->currentText().toStdString());
    SyncView();
}

void TGameAnalysisFrame::SetDoingAnaysis(bool value)
{
    // The busy cursor is shown only for a real change; SyncView runs in both cases.
    if (value != FModel->DoingAnaysis()) {
        TBusyCursor busy;
        FModel->SetDoingAnaysis(value);
    }
    SyncView();
}

void TGameAnalysisFrame::SetGame(TGame* aGame)
{
    // Repeats the model's own early-out so that an ignored game does not trigger SyncView.
    if (!FModel->DoingAnaysis() || aGame == FModel->Game())
        return;
    FModel->SetGame(aGame);
    SyncView();
}

void TGameAnalysisFrame::RankingNeedsUpdating()
{
    FModel->RankingNeedsUpdating();
    SyncView();
}

void TGameAnalysisFrame::ClearContent()
{
    FModel->ClearContent();
    SyncView();
}

void TGameAnalysisFrame::RefreshAll()
{
    FModel->RefreshAll();
    SyncView();
}

void TGameAnalysisFrame::SyncView()
{
    cDoRanking->setVisible(FModel->RefreshOffered());
    const QString notice = QString::fromStdString(FModel->Notice());
    NoticeLabel->setText(notice);
    NoticeLabel->setVisible(!notice.isEmpty());
    TGridView& g = *FAnalysisGrid;
    const TGridData& data = g.Data();
    // The method column's font height plus 2 pixels. For example, a 14-pixel font and a name
    // wrapped into 3 lines give a row 48 pixels high; one-line rows keep the default height.
    const int lineHeight =
        QFontMetrics(ToQFont(data.Column(TGameAnalysisModel::acMethod).Font)).height() + 2;
    for (int r = data.FixedRows(); r < data.RowCount(); ++r) {
        const int lines = FModel->Lines(r);
        // The view's row index counts from the first non-fixed row, hence the subtraction of
        // FixedRows.
        g.setRowHeight(r - data.FixedRows(), lines > 1 ? lineHeight * lines : g.DefaultRowHeight());
    }
    SizeColumns();
}

void TGameAnalysisFrame::SizeColumns()
{
    TGridView& g = *FAnalysisGrid;
    // First every column is fitted to its contents, header included.
    g.AutoSizeColumns(true, 3);
    TGridData& data = g.Data();
    for (int c = 0; c < data.ColCount(); ++c) {
        // The weight column is refitted without its header so the long title does not widen it.
        if (TGameAnalysisModel::SizedWithoutHeader(c))
            g.AutoSizeColumn(c, false, 3);
        // The method column stays at the width the model wraps names to.
        if (const int w = TGameAnalysisModel::FixedWidth(c); w >= 0)
            data.SetColWidth(c, w);
    }
    // Room for the winner's picture beside the value.
    for (int c : {TGameAnalysisModel::acVisitor, TGameAnalysisModel::acHome}) {
        // `contents` is the header-inclusive width (the team name counts); the refit without the
        // header gives the width of the values. For example, contents 120, values 40 and room r
        // give max(120, 40 + 2r).
        const int contents = data.ColWidth(c);
        g.AutoSizeColumn(c, false, 3);
        data.SetColWidth(
            c, TGameAnalysisModel::TeamColumnWidth(contents, data.ColWidth(c), WinnerMarkSize + 3));
    }
    // Any earlier fixed width is lifted so SetToOptimalWidth can measure freely; the result is
    // then frozen.
    g.SyncLayout();
    g.setMinimumWidth(0);
    g.setMaximumWidth(QWIDGETSIZE_MAX);
    GU->SetToOptimalWidth(g);
    g.setFixedWidth(g.width());
    emit WidthChanged();
}

int TGameAnalysisFrame::NeededWidth() const
{
    const QWidget* top = findChild<QWidget*>("TopPanel");
    // The grid's width plus the scroll box frame on both sides, or the top panel's hint when that
    // is wider, so the drop-down and the button are not cut off.
    return std::max(FAnalysisGrid->minimumWidth() + 2 * ScrollBox->frameWidth(),
                    top != nullptr ? top->minimumSizeHint().width() : 0);
}

bool TGameAnalysisFrame::DrawCell(QPainter& painter, const QRect& rect, int col, int row)
{
    // Returning true tells the grid the cell is finished; this keeps the title from being drawn in
    // the narrow weight column.
    if (row == 0 && col == TGameAnalysisModel::acWeight)
        return true;
    if (row == 0 && col == TGameAnalysisModel::TitleShownInCol) {
        const TGridData& data = FAnalysisGrid->Data();
        TCellState fixed;
        fixed.Fixed = true;
        // A fixed-cell look gives the header's font and colour; the text is taken from the weight
        // column's header cell and drawn across the method column.
        const TCellLook look = data.Look(col, row, fixed);
        // Clipping keeps a long title inside this cell.
        painter.setClipRect(rect);
        painter.setFont(ToQFont(look.Font));
        painter.setPen(kpl::ToQColor(look.Font.Color));
        painter.drawText(rect.adjusted(TGridView::CellTextInset, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromStdString(data.Cells(TGameAnalysisModel::acWeight, 0)));
        return true;
    }
    if (!FModel->WinnerPicture(col, row))
        return false;
    const int size = WinnerMarkSize;
    // The mark is centred vertically; it is placed 3 pixels inside the left edge for the visitor
    // and the right edge for the home team.
    const int y = rect.top() + (rect.height() - size) / 2;
    // At the outer edge of the winner's cell, pointing at its value.
    if (col == TGameAnalysisModel::acVisitor)
        DrawWinnerMark(painter, rect.left() + 3, y, true);
    else
        DrawWinnerMark(painter, rect.right() - 3 - size, y, false);
    // False lets the grid still draw the cell's value beside the mark.
    return false;
}

} // namespace zlv
