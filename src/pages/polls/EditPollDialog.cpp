/*
 * Runs the Edit Poll dialog, with the teams available for the poll on the left and the poll's
 * ranking on the right, where points and ranks are typed. EditPoll opens a TEditPollModel for one
 * poll, fills both grids, runs the dialog modally, then closes the model and possibly moves the
 * reference date. Each button, click and key acts through that model and then refills the grid it
 * changed. FFilling marks refills so grid and date signals are ignored meanwhile. The window's
 * top, left and height are kept in the application's ini file.
 */
#include "pages/polls/EditPollDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GridView.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

// The single dialog, cleared by its destructor when it is this one.
TEditPollDialog* EditPollDialog = nullptr;

namespace {

constexpr const char* Section = "EditPollDialog";
constexpr int MinWidth = 809;
constexpr int MinHeight = 540;

// The width is fixed.
const kpl::TIniSettings<kpl::TPlacement>& Settings()
{
    using S = kpl::TPlacement;
    // Only Top, Left and Height are stored, and the width is passed in when the place is restored.
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("Top", &S::Top, 0)
                                  .Int("Left", &S::Left, 0)
                                  .Int("Height", &S::Height, MinHeight, MinHeight);
    return table;
}

constexpr int CellPadding = 3;

// Columns fitted to their texts, the team column at least 150 pixels, the column `col` at
// least as wide as `widest` (when given), and the grid as wide as its columns so that none is
// hidden.
void FitColumns(TGridView* grid, int col = -1, const std::string& widest = {})
{
    grid->AutoSizeColumns(true, CellPadding);
    TGridData& g = grid->Data();
    if (g.ColWidth(0) < 150)
        g.SetColWidth(0, 150);
    if (col >= 0) {
        // The wanted width is the text's width plus padding and text inset on both sides: text 40
        // pixels wide needs 40 + 6 + 2 × CellTextInset.
        const int width = grid->TextWidth(widest, g.Column(col).Font, false) +
                          2 * (CellPadding + TGridView::CellTextInset);
        if (g.ColWidth(col) < width)
            g.SetColWidth(col, width);
    }
    grid->setMinimumWidth(grid->ColumnsWidth(true) + 2);
}

} // namespace

TEditPollDialog::TEditPollDialog(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(Section);
    setWindowTitle("Edit Poll");
    setMinimumSize(MinWidth, MinHeight);
    auto* h = new QHBoxLayout(this);

    auto* available = new QGroupBox("Available teams", this);
    auto* av = new QVBoxLayout(available);
    cTeamGrid = new TGridView(available);
    cTeamGrid->setObjectName("cTeamGrid");
    TEditPollModel::SetupTeamGrid(cTeamGrid->Data());
    // The team list is read-only, and its cells only toggle selection and start moves.
    cTeamGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    av->addWidget(cTeamGrid);
    h->addWidget(available, 1);

    auto* middle = new QWidget(this);
    middle->setFixedWidth(205);
    auto* mv = new QVBoxLayout(middle);
    mv->setContentsMargins(0, 0, 0, 0);
    NamePanel = new QLabel(middle);
    NamePanel->setObjectName("NamePanel");
    NamePanel->setAlignment(Qt::AlignCenter);
    NamePanel->setTextFormat(Qt::PlainText);
    QFont big = kpl::ProgramFont("Trebuchet MS");
    big.setPixelSize(kpl::GetScaledFontSize(18));
    big.setBold(true);
    NamePanel->setFont(big);
    Label1 = new QLabel("Poll date:", middle);
    Label1->setObjectName("Label1");
    PollDate = new TFBDatePickerFrame(middle);
    PollDate->setObjectName("PollDate");
    SelectLastButton = new QPushButton(middle);
    SelectLastButton->setObjectName("SelectLastButton");
    HTMLButton1 = new QPushButton("Move selected teams\ninto poll", middle);
    HTMLButton1->setObjectName("HTMLButton1");
    Button1 = new QPushButton("Assign rank from points", middle);
    Button1->setObjectName("Button1");
    BitBtn1 = new QPushButton("Done", middle);
    BitBtn1->setObjectName("BitBtn1");
    for (QWidget* w : std::initializer_list<QWidget*>{NamePanel, Label1, PollDate, SelectLastButton,
                                                      HTMLButton1, Button1})
        mv->addWidget(w);
    mv->addStretch(1);
    mv->addWidget(BitBtn1);
    h->addWidget(middle);

    auto* pollTeams = new QGroupBox("Poll teams", this);
    auto* pv = new QVBoxLayout(pollTeams);
    cRankGrid = new TGridView(pollTeams);
    cRankGrid->setObjectName("cRankGrid");
    {
        TGridData& g = cRankGrid->Data();
        TEditPollModel::SetupRankingGrid(g);
        // The ranking grid asks the dialog whether and how its cells may change, and the
        // destructor detaches it again.
        g.SetCellSource(this);
    }
    // Any key opens the editor on the ranking grid, which is why eventFilter consumes the keys it
    // handles itself.
    cRankGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    pv->addWidget(cRankGrid);
    h->addWidget(pollTeams, 1);

    RankPopupMenu = new QMenu(this);
    RankPopupMenu->setObjectName("RankPopupMenu");
    QAction* remove = RankPopupMenu->addAction("Remove from list");
    connect(remove, &QAction::triggered, this, [this] { RemoveCurrentEntry(); });
    cRankGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cRankGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        int col = -1, row = -1;
        cRankGrid->CellAt(p, col, row);
        // A right-click on an entry row makes that row current, column at least 0, so "Remove from
        // list" acts on it. On the header the current row stays.
        if (row >= 1)
            cRankGrid->SetCurrentCell(std::max(col, 0), row);
        RankPopupMenu->popup(cRankGrid->viewport()->mapToGlobal(p));
    });

    connect(cTeamGrid, &TGridView::CellClicked, this, [this](int col, int row) {
        // Clicks during a refill are ignored, and only the team column toggles selection.
        if (!FFilling && row >= 1 && col == 0)
            ToggleCurrentTeam();
    });
    // The header sorts the list: "Team" by name, "W-L" by record, "Last" as delivered.
    connect(cTeamGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (FFilling || !FModel)
            return;
        // Header sections are counted from the first non-fixed column, so the fixed columns are
        // added back.
        FModel->SortByColumn(section + cTeamGrid->Data().FixedCols());
        UpdateTeamList();
    });
    connect(cTeamGrid, &TGridView::CellDoubleClicked, this, [this](int, int row) {
        if (!FModel || row < 1 || row > static_cast<int>(FModel->Candidates().size()))
            return;
        // The candidate on grid row r is entry r-1, since row 0 is the header. When the team was
        // added, its entry becomes current in the points column.
        const int added =
            FModel->AddTeam(FModel->Candidates()[static_cast<std::size_t>(row - 1)].Team);
        UpdateLists();
        if (added >= 0)
            cRankGrid->SetCurrentCell(1, added + 1);
    });
    connect(SelectLastButton, &QPushButton::clicked, this, [this] {
        if (FModel) {
            FModel->SelectLast();
            UpdateTeamList();
        }
    });
    connect(HTMLButton1, &QPushButton::clicked, this, [this] { MoveSelectedTeams(); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (FModel) {
            FModel->AssignRankFromPoints();
            UpdatePollList();
        }
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(PollDate, &TFBDatePickerFrame::DateChanged, this, [this](double d) { DateChanged(d); });

    cTeamGrid->installEventFilter(this);
    cRankGrid->installEventFilter(this);

    const kpl::TPlacement s = Settings().Load(*kpl::GetAppIniFile(), Section);
    // The window keeps its stored top, left and height but always opens 801 pixels wide.
    kpl::RestoreWindowPlace(this, {s.Left, s.Top, 801, s.Height});
    kpl::AdjustFormOnCreate(this, false);
}

TEditPollDialog::~TEditPollDialog()
{
    // The grid is detached first. As a child widget it is destroyed only later by QObject's
    // destructor, and it must not call back into a dialog already being torn down.
    cRankGrid->Data().SetCellSource(nullptr);
    Settings().Save(kpl::WindowPlace(this), *kpl::GetAppIniFile(), Section);
    if (EditPollDialog == this)
        EditPollDialog = nullptr;
}

bool TEditPollDialog::CanEditCell(int col, int row) const
{
    // Column 0, the team, never edits. Columns from 1 on edit for rows 1 up to the ranking's
    // count.
    return col >= 1 && FModel && FModel->Ranking() && row >= 1 && row <= FModel->Ranking()->Count();
}

bool TEditPollDialog::ValidateCell(int col, int row, std::string& value)
{
    if (!FModel)
        return false;
    // Column 1 holds points and any other editable column holds the rank, with entry index row-1.
    // Returning false keeps the cell's old value.
    if (col == 1 ? FModel->SetPoints(row - 1, value) : FModel->SetRank(row - 1, value))
        return true;
    // Said once the editor has closed; an emptied cell keeps its value silently.
    if (!kpl::Trim(value).empty()) {
        const std::string why = col == 1 ? TEditPollModel::PointsRefusedText(value)
                                         : TEditPollModel::RankRefusedText(value);
        QMetaObject::invokeMethod(
            this, [why] { kpl::MessageBoxDlg(why, "Edit Poll", kpl::MB_OK | kpl::MB_ICONWARNING); },
            Qt::QueuedConnection);
    }
    return false;
}

void TEditPollDialog::CellChanged(int col, int row)
{
    // After a stored edit the cell shows the model's text for the entry, not the typed one.
    ShowEntryCell(col, row);
}

void TEditPollDialog::EditPoll(TPoll* poll, TRankedList* ranking)
{
    if (!HasSeason() || !poll)
        return;
    // The ZLV poll is refused before any model is made.
    if (poll->PollType() == ptZLV) {
        kpl::MessageBoxDlg("You may not edit the Football Rankings poll",
                           "This poll is not editable", kpl::MB_OK | kpl::MB_ICONINFORMATION);
        return;
    }
    FModel = std::make_unique<TEditPollModel>(*FBS);
    // When the model cannot open the poll, the dialog is not shown.
    if (!FModel->Open(poll, ranking, kpl::Now(), &*TrackTeam))
        return;
    NamePanel->setText(QString::fromStdString(poll->Name()));
    // The button shows its HTML caption as plain text on two lines.
    static const QRegularExpression tags("<[^>]*>");
    SelectLastButton->setText(QString::fromStdString(FModel->SelectLastCaption())
                                  .remove(tags)
                                  .replace("week's ", "week's\n"));
    {
        // The guard makes DateChanged ignore the picker being set to the ranking's date.
        const kpl::TReentryGuard guard(FFilling);
        PollDate->SetCalendarDateNoEvent(FModel->Ranking()->RankDate());
    }
    Label1->setText(QString::fromStdString(FModel->DateLabel()));
    UpdateLists();

    // eventFilter switches NumLock as focus moves between the grids, so the state from before the
    // dialog is restored afterwards.
    const bool numLock = kpl::Hooks().NumLockIsOn();
    exec();
    kpl::Hooks().SetNumLock(numLock);

    // Close returns the date to move the reference date to, or a negative value for none.
    const double moveTo = FModel->Close(kpl::Now());
    if (moveTo >= 0) {
        // Through the reference-date dialog, so the main window and the pages hear of it.
        if (RefDateDialog)
            RefDateDialog->ChangeRefDate(moveTo);
        else
            FBS->SetRefDate(moveTo);
    }
    // With the model gone, every handler that checks FModel does nothing until the next EditPoll.
    FModel.reset();
}

void TEditPollDialog::DateChanged(double date)
{
    if (FFilling || !FModel)
        return;
    // A new date changes the label and the team list, but the ranking grid is not refilled.
    FModel->SetDate(date);
    Label1->setText(QString::fromStdString(FModel->DateLabel()));
    UpdateTeamList();
}

void TEditPollDialog::UpdateLists()
{
    UpdateTeamList();
    UpdatePollList();
}

void TEditPollDialog::UpdateTeamList()
{
    TGridData& g = cTeamGrid->Data();
    // The guard holds through the whole refill and fitting, so cell clicks and header sorts in
    // that time are ignored.
    const kpl::TReentryGuard guard(FFilling);
    if (FModel) {
        // The old row is saved before the refill. For example, with row 30 current, a list that
        // shrinks to 21 rows (20 teams) and loses its current row gets row 20.
        const int row = cTeamGrid->Row();
        FModel->FillTeamGrid(g);
        // The list keeps a current row through a refill (the letters search from it), on
        // the same row number as far as the list still reaches.
        if (g.RowCount() > 1 && cTeamGrid->Row() < 1)
            cTeamGrid->SetRow(std::clamp(row, 1, g.RowCount() - 1));
    } else {
        // Without a model, only the header and one blank row remain.
        g.BeginUpdate();
        g.ClearNormalCells();
        g.SetRowCount(2);
        g.EndUpdate();
    }
    FitColumns(cTeamGrid);
    FitWidth();
}

void TEditPollDialog::UpdatePollList()
{
    TGridData& g = cRankGrid->Data();
    if (FModel) {
        FModel->FillRankingGrid(g);
    } else {
        g.BeginUpdate();
        g.ClearNormalCells();
        // Without a model, the header and 25 blank rows remain.
        g.SetRowCount(26);
        g.EndUpdate();
    }
    // Room for any points a poll takes: a typed number never shows cut.
    FitColumns(cRankGrid, 1, FModel ? FModel->WidestPointsText() : std::string());
    FitWidth();
}

void TEditPollDialog::FitWidth()
{
    // The designed minimum, set by hand, keeps the layout from widening the window: the grids
    // would be squeezed under their columns' width and cut off.
    for (QWidget* box : {cTeamGrid->parentWidget(), cRankGrid->parentWidget()})
        box->updateGeometry();
    layout()->invalidate();
    // The window only grows here: the needed width is at least MinWidth, and a narrower window is
    // widened to it.
    const int needed = std::max(MinWidth, layout()->minimumSize().width());
    setMinimumWidth(needed);
    if (width() < needed)
        resize(needed, height());
}

void TEditPollDialog::ShowEntryCell(int col, int row)
{
    if (!FModel)
        return;
    // Row r shows entry r-1, and rows past the model's entries are left alone.
    const auto rows = FModel->RankingRows();
    if (row < 1 || row > static_cast<int>(rows.size()))
        return;
    // A rank typed for an entry without points stays as typed until the next refill.
    const auto& entry = rows[static_cast<std::size_t>(row - 1)];
    const std::string& text = col == 1 ? entry.Points : entry.Rank;
    if (!text.empty())
        cRankGrid->Data().SetCells(col, row, text);
}

void TEditPollDialog::AdvanceAfterEnter()
{
    const int row = cRankGrid->Row();
    const int count = FModel && FModel->Ranking() ? FModel->Ranking()->Count() : 0;
    // Moves down the ranking, at least into the points column. Enter on the last entry (row 25 of
    // 25, say) or outside the entries sends focus to the team list.
    if (row >= 1 && row < count)
        cRankGrid->SetCurrentCell(std::max(1, cRankGrid->Col()), row + 1);
    else
        cTeamGrid->setFocus();
}

void TEditPollDialog::ToggleCurrentTeam()
{
    const int row = cTeamGrid->Row();
    if (!FModel || row < 1 || row > static_cast<int>(FModel->Candidates().size()))
        return;
    FModel->ToggleSelection(row - 1);
    // Only that row's team cell is rewritten, with the model's new text for the candidate.
    cTeamGrid->Data().SetCells(0, row, FModel->CandidateCell(row - 1));
}

void TEditPollDialog::MoveSelectedTeams()
{
    if (!FModel)
        return;
    // The model gets the current candidate and whether the team list has focus. It returns the
    // first moved entry, or a negative value, in which case the last entry (at least row 1)
    // becomes current.
    const int first = FModel->MoveSelected(cTeamGrid->Row() - 1, cTeamGrid->hasFocus());
    UpdateLists();
    const int count = FModel->Ranking() ? FModel->Ranking()->Count() : 0;
    cRankGrid->SetCurrentCell(1, first >= 0 ? first + 1 : std::max(1, count));
    cRankGrid->setFocus();
}

void TEditPollDialog::RemoveCurrentEntry()
{
    const int row = cRankGrid->Row();
    if (!FModel || row < 1)
        return;
    // The entry index is row-1, and both lists are refilled after the removal.
    FModel->Remove(row - 1);
    UpdateLists();
}

void TEditPollDialog::JumpToLetter(char letter)
{
    if (!FModel)
        return;
    // The model searches from the current candidate, and a negative result leaves everything as it
    // is.
    const int found = FModel->LetterJump(letter, cTeamGrid->Row() - 1, cTeamGrid->hasFocus());
    if (found < 0)
        return;
    const int row = found + 1;
    cTeamGrid->SetRow(row);
    // Five rows below the top where possible.
    cTeamGrid->scrollTo(cTeamGrid->model()->index(std::max(0, row - 1 - 5), 0),
                        QAbstractItemView::PositionAtTop);
    cTeamGrid->setFocus();
}

bool TEditPollDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The team list is for letters, the ranking for points on the keypad.
        if (watched == cTeamGrid)
            kpl::Hooks().SetNumLock(false);
        else if (watched == cRankGrid)
            kpl::Hooks().SetNumLock(true);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == cTeamGrid) {
            // Space toggles and Enter moves the selected teams, and both keys are consumed so the
            // grid does not act on them too.
            if (key->key() == Qt::Key_Space) {
                ToggleCurrentTeam();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                MoveSelectedTeams();
                return true;
            }
        }
        if (watched == cRankGrid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Also when Enter closes an open editor: the move waits until its value is stored.
            QMetaObject::invokeMethod(
                this, [this] { AdvanceAfterEnter(); }, Qt::QueuedConnection);
            return true;
        }
        // Only Ctrl alone with Delete removes the entry; Ctrl+Shift+Delete passes on.
        if (watched == cRankGrid && key->key() == Qt::Key_Delete &&
            key->modifiers() == Qt::ControlModifier) {
            RemoveCurrentEntry();
            return true;
        }
        const QString text = key->text();
        // ASCII letters without Ctrl or Alt jump in the team list from either grid and are
        // consumed, so on the ranking grid they do not open the editor.
        if (text.size() == 1 && text.at(0).isLetter() && text.at(0).unicode() < 128 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            JumpToLetter(text.at(0).toLatin1());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditPollDialog::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Letters that reach the dialog itself jump in the team list the same way.
    if (text.size() == 1 && text.at(0).isLetter() && text.at(0).unicode() < 128 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        JumpToLetter(text.at(0).toLatin1());
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zlv
