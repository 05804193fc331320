/*
 * Shows a conference's standings on a TGridView whose rows TConferenceGridModel builds. The frame
 * is the grid's cell source and painter: it styles header rows, frames the tracked team, gives
 * hints and draws team, TV and bowl pictures. FormsOnCreateEvent reads the division flag and
 * column definitions from the ini file under the form's section and builds the columns;
 * FormsOnDestroyEvent writes them back. LoadConference and the menu actions end in
 * BuildConferenceGrid, which rebuilds rows, resets the selection and sizes columns. A viewport
 * event filter turns left drags into team drags and right clicks into the pop-up menu.
 */
#include "pages/conferences/ConferenceGridFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Conference.h"
#include "season/Enums.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/editors/EditTeamDialog.h"
#include "shell/gu/GridReports.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/MiniImages.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GridView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zlv {

namespace {

struct TConferenceGridSettings
{
    bool IgnoreDivisions = false;
};

const kpl::TIniSettings<TConferenceGridSettings>& GridSettings()
{
    using S = TConferenceGridSettings;
    // The table is built on the first call and binds the ini key "IgnoreDivisions" to the field,
    // with false as its default.
    static const auto table =
        kpl::TIniSettings<S>().Bool("IgnoreDivisions", &S::IgnoreDivisions, false);
    return table;
}

bool ImagesOn()
{
    // The preference is read on every call, so a change shows on the next rebuild or paint.
    return Prefs->UseImages;
}

} // namespace

TConferenceGridFrame::TConferenceGridFrame(QWidget* parent) : TAbstractPageBaseFrame(parent)
{
    setObjectName("fConferenceGridFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FGrid = new TGridView(this);
    FGrid->setObjectName("ConferenceGrid");
    layout->addWidget(FGrid);
    FModel = std::make_unique<TConferenceGridModel>(FGrid->Data(), FColDefList);
    TGridData& data = FGrid->Data();
    data.Editing = false;
    // The frame answers the grid's cell callbacks, and the destructor unregisters both.
    data.SetCellSource(this);
    FGrid->SetCellPainter(this);
    connect(FGrid, &TGridView::CellDoubleClicked, this, &TConferenceGridFrame::CellDoubleClicked);
    connect(FGrid, &TGridView::CellClicked, this, [this](int col, int row) {
        // BuildConferenceGrid hides the selection, and the first click shows it again.
        if (!FGrid->Data().ShowSelection) {
            FGrid->Data().ShowSelection = true;
            FGrid->viewport()->update();
        }
        TTeam* team = nullptr;
        // When tracking is on, clicking a team name makes it the tracked team, and the repaint
        // moves its border.
        if (FGrid->Data().Column(col).Tag == ccTeam && FModel->HasTeamAtRow(row, team) &&
            TrackTeam->Enabled()) {
            TrackTeam->SetTeam(team);
            FGrid->viewport()->update();
        }
    });
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->viewport()->installEventFilter(this);

    ConfGridPopupMenu = new QMenu(this);
    ConfGridPopupMenu->setObjectName("ConfGridPopupMenu");
    Configurecolumns1 = ConfGridPopupMenu->addAction("Configure columns...");
    Configurecolumns1->setObjectName("Configurecolumns1");
    IgnoreConferencedivisons1 = ConfGridPopupMenu->addAction("Ignore Conference divisions");
    IgnoreConferencedivisons1->setObjectName("IgnoreConferencedivisons1");
    IgnoreConferencedivisons1->setCheckable(true);
    IgnoreConferencedivisons1->setStatusTip(
        "Do not divide by divisions when sorting by conference record");
    connect(ConfGridPopupMenu, &QMenu::aboutToShow, this, [this] {
        IgnoreConferencedivisons1->setChecked(FModel->IgnoreDivisions);
        // The check mirrors the model each time the menu opens. The item is usable only under
        // conference sort, the one sort the option affects.
        IgnoreConferencedivisons1->setEnabled(FModel->Sort() == tsConference);
    });
    connect(Configurecolumns1, &QAction::triggered, this, [this] { SelectVisibleColumns(); });
    connect(IgnoreConferencedivisons1, &QAction::triggered, this, [this](bool checked) {
        FModel->IgnoreDivisions = checked;
        BuildConferenceGrid();
    });
}

TConferenceGridFrame::~TConferenceGridFrame()
{
    FGrid->Data().SetCellSource(nullptr);
    FGrid->SetCellPainter(nullptr);
}

void TConferenceGridFrame::CellColor(int col, int row, const TCellState&, kpl::TColor&,
                                     TGridFont& font) const
{
    // Header rows in the team column get a larger bold underlined font. Row 0 is the column header
    // and is left alone.
    if (row > 0 && FModel->IsHeaderRow(row) && FGrid->Data().Column(col).Tag == ccTeam) {
        font.Size = kpl::GetScaledFontSize(10);
        font.Style = fsBold | fsUnderline;
    }
}

void TConferenceGridFrame::CellBorder(int col, int row, TBorderPen& pen, int& borders) const
{
    TTeam* team = nullptr;
    if (FGrid->Data().Column(col).Tag == ccTeam && FModel->HasTeamAtRow(row, team))
        GU->GridGetCellBorderForTrackedTeam(team, pen, borders);
}

std::string TConferenceGridFrame::CellHint(int col, int row) const
{
    return GU->GetColumnDescriptionForHint(FGrid->Data(), col, row, FColDefList, "Conference Grid");
}

bool TConferenceGridFrame::DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                                    const TCellState&)
{
    return DrawCell(painter, rect, col, row);
}

void TConferenceGridFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    FSection = FormSection(aForm);
    FGrid->SetBackgroundColor(cConfColor);
    FModel->IgnoreDivisions = GridSettings().Load(*kpl::GetAppIniFile(), FSection).IgnoreDivisions;
    // The definitions are reset to their defaults before the saved settings are read over them,
    // and the columns are built from the result.
    FColDefList.Clear();
    DefineColumnsForConferences(FColDefList);
    FColDefList.ReadIniSettings(kpl::AppIniFilename(), FSection, "ConferenceGridColDef", false);
    BuildGridColumns();
}

void TConferenceGridFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    // Without a form, the section kept at creation is used.
    const std::string section = aForm ? FormSection(aForm) : FSection;
    GridSettings().Save({FModel->IgnoreDivisions}, *kpl::GetAppIniFile(), section);
    FColDefList.WriteIniSettings(kpl::AppIniFilename(), section, "ConferenceGridColDef", false);
}

void TConferenceGridFrame::OnBringInAFBSeason()
{
    FModel->Forget();
    // Column names take the season's year; with no season loaded, 2012 is passed.
    FColDefList.FixColumnNames(HasSeason() ? FBS->FBYear : 2012);
    ClearConference();
}

void TConferenceGridFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

void TConferenceGridFrame::BuildGridColumns()
{
    zlv::BuildGridColumns(*FGrid, FColDefList);
    // Every column gets one background color, then the grid is told the columns changed.
    for (int c = 0; c < FGrid->Data().ColCount(); ++c)
        FGrid->Data().Column(c).Color = 0xFEFEFE;
    FGrid->Data().ColumnsChanged();
    FGrid->horizontalHeader()->setMinimumHeight(FGrid->DefaultRowHeight() + 3);
}

void TConferenceGridFrame::ClearConference()
{
    FModel->Clear();
    FGrid->viewport()->update();
}

void TConferenceGridFrame::LoadConference(TConference* aConference, int howSort)
{
    FModel->UseImages = ImagesOn();
    FModel->Load(aConference, howSort);
    BuildConferenceGrid();
}

void TConferenceGridFrame::BuildConferenceGrid()
{
    // With no conference loaded, as after ClearConference or a new season, there is nothing to
    // rebuild.
    if (!FModel->Conference())
        return;
    setUpdatesEnabled(false);
    FModel->UseImages = ImagesOn();
    FModel->Rebuild();
    // No highlight until the user picks a cell.
    FGrid->Data().ShowSelection = false;
    // The current cell goes to the first team row: row 2 when row 1 is a header row, else row 1.
    FGrid->SetCurrentCell(0, FModel->IsHeaderRow(1) ? 2 : 1);
    FGrid->scrollToTop();
    SizeColumns();
    if (TrackTeam->IsActive())
        GoToTeam(TrackTeam->Team());
    setUpdatesEnabled(true);
}

void TConferenceGridFrame::SizeColumns()
{
    FGrid->AutoSizeColumns(true, 3);
    TGridData& data = FGrid->Data();
    const bool images = ImagesOn();
    if (const int c = FModel->ColOf(ccTeamGraphic); c >= 0) {
        const TColDef* def = FColDefList.GetColDefWithIdx(ccTeamGraphic);
        // With images on, the picture column takes the definition's minimum width, at least 2.
        // With images off or no definition, it collapses to 2.
        data.SetColWidth(c, images && def ? std::max(def->MinWidth(), 2) : 2);
    }
    // The TV column is widened to 20 to fit logos drawn at 20.
    if (const int c = FModel->ColOf(ccTV); c >= 0 && images && data.ColWidth(c) < 20)
        data.SetColWidth(c, 20);
    for (int c : FModel->NarrowedColumns())
        data.SetColWidth(c, 2);
    FGrid->SyncLayout();
    // A game title goes on a line of its own above the game.
    if (FModel->WordWrap())
        for (int r = data.FixedRows(); r < data.RowCount(); ++r)
            for (int c = 0; c < data.ColCount(); ++c)
                if (data.Cells(c, r).find("<BR>") != std::string::npos) {
                    // setRowHeight counts rows after the fixed ones, so with one fixed row, data
                    // row 3 is view row 2. One <BR> is enough, so the scan of that row stops.
                    FGrid->setRowHeight(r - data.FixedRows(), 2 * FGrid->DefaultRowHeight() - 2);
                    break;
                }
}

bool TConferenceGridFrame::DrawCell(QPainter& painter, const QRect& rect, int col, int row)
{
    TTeam* team = nullptr;
    // Returning false lets the grid draw the cell itself: the header, images off, or a row without
    // a team.
    if (row < 1 || !ImagesOn() || !FModel->HasTeamAtRow(row, team))
        return false;
    const int id = FModel->IdOf(col);
    if (id == ccTeamGraphic) {
        const TColDef* def = FColDefList.GetColDefWithIdx(ccTeamGraphic);
        return TeamMiniImages &&
               TeamMiniImages->DrawImage(team, def ? def->MinWidth() : 20, false, rect, painter);
    }
    if (id == ccTV) {
        TGame* game = nullptr;
        // A logo is drawn only for a game whose TV has a graphic and when a drawing hook is set.
        if (FModel->HasTVGameAtRow(row, game) && game->TV()->HasGraphic() && GU->OnDrawTVLogo)
            return GU->OnDrawTVLogo(game->TV(), 20, false, rect, painter);
        return false;
    }
    TBowlEligibleType be = beNo;
    if (FModel->BowlPicture(col, row, be)) {
        const QImage& image = TZlvDM::BEImage(static_cast<int>(be));
        // The picture is centered and clamped to the left edge. Width 30 with a 16-wide image
        // gives left + 7; a 40-wide image gives -5, clamped to left.
        const int left = std::max(rect.left(), rect.left() + (rect.width() - image.width()) / 2);
        painter.drawImage(left, rect.top() + 1, image);
        return true;
    }
    return false;
}

void TConferenceGridFrame::GoToTeam(const TTeam* aTeam)
{
    const int row = FModel->RowOfTeam(aTeam);
    if (row > 0)
        FGrid->SetRow(row);
}

void TConferenceGridFrame::CellDoubleClicked(int /*col*/, int row)
{
    TTeam* team = nullptr;
    if (!FModel->HasTeamAtRow(row, team))
        return;
    // After the edit with the current season, listeners are told and the cursor goes back to the
    // team's row.
    EditTeam(team, FBS, false, this);
    emit TeamEdited();
    GoToTeam(team);
}

void TConferenceGridFrame::SelectVisibleColumns()
{
    // Cancel leaves the grid alone; otherwise the columns are rebuilt before the rows that fill
    // them.
    if (!SelectGridVisibleColumns(FColDefList, this))
        return;
    BuildGridColumns();
    BuildConferenceGrid();
}

void TConferenceGridFrame::SaveGridToText()
{
    if (!FModel->Conference())
        return;
    const std::string subject = FModel->Conference()->GetLongName();
    {
        // The report is made while picturesOff lives, with BuildConferenceGrid as its callback;
        // the preview runs after the block ends.
        const TPicturesOffForReport picturesOff([this] { BuildConferenceGrid(); });
        GU->DoGridReport(FGrid->Data(), &FColDefList, subject, nullptr, false);
    }
    GU->PreviewGridReport(subject);
}

void TConferenceGridFrame::StartDrag()
{
    TTeam* team = nullptr;
    const int row = FGrid->Row();
    if (FGrid->Col() < 0 || FGrid->Data().Column(FGrid->Col()).Tag != ccTeam ||
        !FModel->HasTeamAtRow(row, team))
        return;
    // DraggedTeam is set for the whole blocking exec call, so a drop target in this application
    // can read it, and it is cleared when the drag ends.
    FDraggedTeam = team;
    auto* drag = new QDrag(FGrid);
    auto* mime = new QMimeData;
    mime->setData(TeamDragMime, QByteArray::fromStdString(team->UniqueID()));
    // The mime data carries the team's UniqueID, and QDrag takes ownership of it.
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    FDraggedTeam = nullptr;
}

bool TConferenceGridFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FGrid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            // Only a left press arms a drag, and its point is the origin for the distance check.
            FPressed = me->button() == Qt::LeftButton;
            FPressPos = me->position().toPoint();
            break;
        }
        case QEvent::MouseButtonRelease:
            FPressed = false;
            break;
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            // A move with the left button held at least the platform drag distance from the press
            // starts one drag. FPressed is cleared first so later moves start no second drag, and
            // the event is consumed.
            if (FPressed && (me->buttons() & Qt::LeftButton) &&
                (me->position().toPoint() - FPressPos).manhattanLength() >=
                    QApplication::startDragDistance()) {
                FPressed = false;
                StartDrag();
                return true;
            }
            break;
        }
        case QEvent::ContextMenu:
            // Right clicks open the pop-up at the cursor instead of reaching the grid.
            ConfGridPopupMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            break;
        }
    }
    return TAbstractPageBaseFrame::eventFilter(watched, event);
}

} // namespace zlv
