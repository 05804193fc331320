/*
 * Builds and runs three modal dialogs, each behind one free function that creates it on the stack,
 * fills it, runs exec() and changes the game only when the dialog is accepted. The date dialog
 * wraps a date picker frame whose highlighted days come from GameDateMarks. The TV dialog lists
 * the entries of a TTVPickModel and hands the chosen row back to that model's Apply. The
 * special-game dialog fills a grid from TAddSpecialGameModel and returns either the game on the
 * current row or a request for a new game, which then goes to a game editor. Each dialog's parent
 * is the application's active window.
 */
#include "shell/editors/GameDialogs.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowTitle.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Game.h"
#include "season/Season.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/GameDialogsModel.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GridView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace zlv {

namespace {

// Row height in pixels, used both as the list's item height and in SetEntries' fixed list height,
// so the visible rows come out exact.
constexpr int TVItemHeight = 21;

QWidget* ActiveParent()
{
    // QApplication::activeWindow gives null when no window of the application is active, and the
    // dialog then has no parent.
    return QApplication::activeWindow();
}

} // namespace

// ---- Game date ----

TFBDateDialog::TFBDateDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("FBDateDialog");
    setWindowTitle("Change Game Date");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    // SetFixedSize makes the dialog take its layout's size hint, so the user cannot resize it and
    // it grows or shrinks with its contents.
    main->setSizeConstraint(QLayout::SetFixedSize);
    // In a vertical box a strut sets a minimum width, so the fixed-size dialog cannot come out
    // narrower than WindowTitleWidth.
    main->addStrut(kpl::WindowTitleWidth(windowTitle())); // the title shows whole
    PickerPanel = new QWidget(this);
    PickerPanel->setObjectName("PickerPanel");
    PickerPanel->setFixedSize(200, 202);
    main->addWidget(PickerPanel, 0, Qt::AlignHCenter);
    FFbDatePicker = new TFBDatePickerFrame(PickerPanel);
    FFbDatePicker->FormsOnCreateEvent(this, PickerPanel);
    FFbDatePicker->SetForGameDays(true);
    auto* buttons = new QHBoxLayout();
    main->addLayout(buttons);
    buttons->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKBtn");
    // As the default button, OK is pressed by Return anywhere in the dialog that does not take the
    // key itself.
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelBtn");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A click on a day confirms it.
    connect(FFbDatePicker, &TFBDatePickerFrame::DayClicked, this, &QDialog::accept);
    kpl::AdjustFormOnCreate(this, true);
}

void TFBDateDialog::showEvent(QShowEvent* event)
{
    // Focus is moved after the base show, so keyboard input goes to the calendar rather than to
    // the default OK button once the window is up.
    QDialog::showEvent(event);
    FFbDatePicker->FocusOnCalendar();
}

void TFBDateDialog::SetDate(double aDate)
{
    FFbDatePicker->SetPickerDate(aDate);
}

double TFBDateDialog::Date() const
{
    return FFbDatePicker->GetPickerDate();
}

void TFBDateDialog::MarkDays(const std::vector<TGameDayMark>& marks)
{
    // Old highlights are cleared first, so a second call replaces the marks instead of adding to
    // them.
    FFbDatePicker->ClearHighlightDates();
    for (const TGameDayMark& m : marks)
        FFbDatePicker->AddHighlightDate(m.Date, m.Color, kpl::cfsBold, m.Priority, m.Bracket);
}

// A null game returns false without opening anything. The date and marks are set before exec(),
// and Date() is read only after acceptance.
bool EditGameDate(QWidget* sender, TGame* aGame, TTeam* focusTeam)
{
    if (!aGame)
        return false;
    TFBDateDialog dlg(ActiveParent());
    kpl::PositionDialogBelowControl(&dlg, sender, 0, 0);
    dlg.SetDate(aGame->GameDate());
    dlg.MarkDays(GameDateMarks(aGame, focusTeam));
    // Cancel, the close button or Escape leave the game's date as it was.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    aGame->SetDate(dlg.Date());
    return true;
}

// ---- TV pick list ----

TTVPickListDialog::TTVPickListDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("TVPickListDialog");
    setWindowTitle("Pick TV");
    // Unlike the date dialog, this one does not stay on top.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    TVListBox = new kpl::TkplListBox(this);
    TVListBox->setObjectName("TVListBox");
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(kpl::GetScaledFontSize(13));
    f.setBold(true);
    TVListBox->setFont(f);
    QPalette p = TVListBox->palette();
    // Same grey as the brush that OnGetItemColor gives every row, so the empty area below the rows
    // matches the rows.
    p.setColor(QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
    TVListBox->setPalette(p);
    TVListBox->setUniformItemSizes(true);
    TVListBox->SetItemHeight(TVItemHeight);
    main->addWidget(TVListBox);
    // The colours and margin are fixed for every row, whatever its index or owner-draw state.
    TVListBox->OnGetItemColor = [](QWidget*, int, kpl::TOwnerDrawState, QBrush& brush, QFont&,
                                   QColor& fontColor, std::uint8_t&, bool&, std::uint8_t& margin) {
        brush = QBrush(QColor(0xEE, 0xEE, 0xEE));
        fontColor = Qt::black;
        margin = 29;
    };
    TVListBox->OnDrawItem = [](QWidget* s, int i, QPainter& painter, const QRect& r,
                               kpl::TOwnerDrawState st) {
        GU->TVListBoxDrawItem(s, i, painter, r, st);
    };
    // Key events reach the list itself, but mouse presses reach its viewport, so both need the
    // filter.
    TVListBox->installEventFilter(this);
    TVListBox->viewport()->installEventFilter(this);
    kpl::AdjustFormOnCreate(this, false);
}

bool TTVPickListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && watched == TVListBox) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter accepts only when some row is current. Otherwise the key falls through
        // to the normal handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && TVListBox->currentRow() >= 0) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    // The press is not consumed, so the list still moves the current row. The deferred check also
    // skips accepting when the dialog has already closed.
    if (event->type() == QEvent::MouseButtonPress && watched == TVListBox->viewport()) {
        // After the list has selected the entry under the pointer.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && TVListBox->currentRow() >= 0)
                accept();
        });
    }
    return QDialog::eventFilter(watched, event);
}

void TTVPickListDialog::SetEntries(const std::vector<TTVPickEntry>& entries, int visibleRows)
{
    // Rows are appended, so calling this twice lists the networks twice.
    for (const TTVPickEntry& e : entries)
        TVListBox->AddObject(e.Name, e.TV);
    // Room for the visible rows exactly, and a scroll bar beyond them.
    const int frame = 2 * TVListBox->frameWidth();
    // The height comes from visibleRows. For example, 10 rows give 10 * 21 = 210 pixels, plus the
    // frame on both edges; a frame width of 1 gives 212.
    TVListBox->setFixedHeight(visibleRows * TVItemHeight + frame);
    TVListBox->setMinimumWidth(200);
    // The dialog is shrunk to the new fixed list height.
    adjustSize();
}

void TTVPickListDialog::SetChosenRow(int row)
{
    TVListBox->SetItemIndex(row);
}

int TTVPickListDialog::ChosenRow() const
{
    return TVListBox->ItemIndex();
}

bool PickTVFromList(TGame* aGame)
{
    // Without a game or a season, nothing opens and false is returned.
    if (!aGame || !HasSeason())
        return false;
    TTVPickListDialog dlg(ActiveParent());
    TTVPickModel model;
    model.Load(FBS->TVList);
    dlg.SetEntries(model.Entries(), model.VisibleRows());
    kpl::PositionDialogBelowControl(&dlg, nullptr, 0, 0);
    // IndexOfGame gives 0, the "None" row, when the game has no network or one that is not listed,
    // so some row is always current when the dialog opens.
    dlg.SetChosenRow(model.IndexOfGame(aGame));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The list rows and the model entries share the same indexes, so the chosen row goes straight
    // to Apply. A row of -1 makes Apply return false.
    return model.Apply(aGame, dlg.ChosenRow());
}

// ---- Special games ----

TAddSpecialGameDialog::TAddSpecialGameDialog(TTeam* team, TGameType gameType, QWidget* parent)
    : QDialog(parent), FTeam(team), FGameType(gameType)
{
    setObjectName("AddSpecialGameDialog");
    setWindowTitle(kpl::LiteralWindowTitle(
        QString::fromStdString(TAddSpecialGameModel::Caption(team, gameType))));
    setMinimumWidth(kpl::WindowTitleWidth(windowTitle())); // the title shows whole
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    FGrid = new TGridView(this);
    FGrid->setObjectName("FGrid");
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->SetDefaultRowHeight(25);
    main->addWidget(FGrid);
    auto* buttons = new QHBoxLayout();
    main->addLayout(buttons);
    auto* add = new QToolButton(this);
    add->setObjectName("cAddGame");
    add->setText("Add New Game");
    add->setAutoRaise(true);
    cAddGame = add;
    buttons->addWidget(add);
    buttons->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelBtn");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The flag is set before accept(), so the caller can tell this apart from a plain OK.
    connect(add, &QToolButton::clicked, this, [this] {
        FWantNewGame = true;
        accept();
    });
    // Row 0 is the header row, so a double click on it is ignored.
    connect(FGrid, &TGridView::CellDoubleClicked, this, [this](int, int row) {
        if (row > 0)
            accept();
    });
    // Runs in the constructor after FGrid exists. It uses FTeam and FGameType, which are set in
    // the initializer list.
    LoadGames();
    kpl::AdjustFormOnCreate(this, false);
}

void TAddSpecialGameDialog::LoadGames()
{
    TAddSpecialGameModel model;
    // Without a season the model stays empty, and the grid shows one blank data row.
    if (HasSeason())
        model.Load(*FBS, FTeam, FGameType);
    TGridData& g = FGrid->Data();
    g.BeginUpdate();
    g.ClearColumns();
    struct TCol
    {
        const char* Header;
        std::uint8_t Style;
        const char* Font;
        kpl::TColor Color;
    };
    const TCol cols[] = {{"Date", 0, "Trebuchet MS", rgbBlack},
                         {"Game", fsBold | fsItalic, "Trebuchet MS", 0xFF0000},
                         {"Visitor", fsBold, "Comic Sans MS", rgbBlack},
                         {"Home team", fsBold, "Comic Sans MS", rgbBlack}};
    for (const TCol& c : cols) {
        TGridColumn col;
        col.Header = c.Header;
        col.Font.Name = c.Font;
        col.Font.Style = c.Style;
        col.Font.Color = c.Color;
        col.Editor = TEditorType::edNone;
        col.ReadOnly = true;
        g.AddColumn(col);
    }
    const auto& rows = model.Rows();
    // One header row plus at least one data row. For example, 0 games give 2 rows and 5 games give
    // 6.
    g.SetRowCount(1 + std::max<int>(1, static_cast<int>(rows.size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const TSpecialGameRow& row = rows[i];
        // Column 0 of each data row carries the TGame pointer that ChosenGame reads back.
        g.SetObjects(0, r, row.Game);
        g.SetCells(0, r, row.Date);
        g.SetCells(1, r, kpl::TextToHTML(row.Title));
        // An open side stays blank, and its font colour is left unset.
        if (!row.Visitor.empty()) {
            g.SetCells(2, r, kpl::TextToHTML(row.Visitor));
            g.SetFontColor(2, r, row.VisitorColor);
        }
        if (!row.Home.empty()) {
            g.SetCells(3, r, kpl::TextToHTML(row.Home));
            g.SetFontColor(3, r, row.HomeColor);
        }
    }
    g.EndUpdate();
    FGrid->AutoSizeColumns(true, 3);
    // The first data row is current, so OK alone picks the earliest game.
    FGrid->SetRow(1);
    // Fitted to its columns and rows (at most a dozen rows before it scrolls).
    const int dataRows = std::min(g.RowCount() - 1, 12);
    const int width = FGrid->ColumnsWidth(g.RowCount() - 1 > dataRows);
    // For example, 3 games give dataRows 3 and a height of 2 * frame + 4 * 25 = 100 + 2 * frame
    // pixels, the extra row being the header.
    int height = 2 * FGrid->frameWidth() + (dataRows + 1) * FGrid->DefaultRowHeight();
    FGrid->setFixedSize(width, height);
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width is at least 300, or else the grid's width plus the 4-pixel layout margin on each
    // side.
    setMinimumWidth(std::max(300, width + 2 * 4));
    adjustSize();
}

TGame* TAddSpecialGameDialog::ChosenGame() const
{
    const int row = FGrid->Row();
    // The header row and any row past the end give no game.
    if (row <= 0 || row >= FGrid->Data().RowCount())
        return nullptr;
    return FGrid->Data().ObjectAs<TGame>(0, row);
}

bool AddSpecialGame(TTeam* aTeam, TGameType aGameType, TGame*& aGame)
{
    // aGame is cleared first, so every early false leaves it null.
    aGame = nullptr;
    if (!aTeam || !HasSeason())
        return false;
    TGame* chosen = nullptr;
    {
        TAddSpecialGameDialog dlg(aTeam, aGameType, ActiveParent());
        kpl::CenterControlOverControl(&dlg, dlg.parentWidget());
        if (dlg.exec() != QDialog::Accepted)
            return false;
        // When "Add New Game" was pressed, chosen stays null and control goes on to the game
        // editor.
        if (!dlg.WantNewGame())
            chosen = dlg.ChosenGame();
    }
    if (chosen) {
        TAddSpecialGameModel::JoinGame(chosen, aTeam);
        aGame = chosen;
        return true;
    }
    // The shared editor made by CreateGameEditors is used when it exists. Otherwise a temporary
    // one is made on the stack.
    if (EditGameDialog)
        return EditGameDialog->AddGame(aTeam, 0, aGameType, -1, aGame);
    TEditGameDialog editor(ActiveParent());
    return editor.AddGame(aTeam, 0, aGameType, -1, aGame);
}

} // namespace zlv
