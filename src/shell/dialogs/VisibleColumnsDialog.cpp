/*
 * Builds the "Visible Grid Columns" window on top of a TVisibleColumnsModel. Two TColumnListBox
 * lists show the model's available and used columns. Every button, double-click and drop calls one
 * model method, and then Refresh redraws both lists and the button states from the model.
 * Selection runs the other way: ListSelectionChanged copies a list's selection into the model, and
 * FRefreshing keeps Refresh's own changes from being copied back. done applies the model on OK and
 * restores the definitions otherwise. The saved-layout box reads and writes ".cds" files in the
 * grid's settings folder.
 */
#include "shell/dialogs/VisibleColumnsDialog.h"

#include "kpl/core/kplHooks.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"
#include "shell/dialogs/SettingsDialogs.h"
#include "shell/views/ColDef.h"

#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

namespace {

// A private format: drags from anywhere else lack it, so Decode refuses them.
constexpr const char* ColumnMime = "application/x-zlv-grid-column";
// Pixels an item's text keeps from the list's edges.
constexpr int ColumnTextInset = 3;

using kpl::Q;

// The size is given in pixels and passed through the program's font scaling.
QFont ColumnsFont(int pixels, bool bold)
{
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(kpl::GetScaledFontSize(pixels));
    f.setBold(bold);
    return f;
}

} // namespace

// ---- TColumnListBox ----

TColumnListBox::TColumnListBox(TVisibleGridColDialog* dialog, TColumnList which, QWidget* parent)
    : kpl::TkplListBox(parent), FDialog(dialog), FWhich(which)
{
    // Several items can be selected for the Include and Exclude buttons, while a drag carries only
    // the current item.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Each list is both a source and a target, so an item can also be dropped onto its own list,
    // which reorders Using.
    setDragDropMode(QAbstractItemView::DragDrop);
    setCursor(Qt::PointingHandCursor);
    setFont(ColumnsFont(13, true));
    // The width here is a minimum; the dialog's constructor can widen it to fit the longest
    // description.
    setFixedSize(257, 277);
}

QMimeData* TColumnListBox::DragData(TColumnList from, int index)
{
    auto* data = new QMimeData();
    // Example: dragging row 2 of Using gives "using:2".
    const QString text = QString(from == TColumnList::clAvailable ? "available:" : "using:") +
                         QString::number(index);
    data->setData(ColumnMime, text.toUtf8());
    return data;
}

bool TColumnListBox::Decode(const QMimeData* data, TColumnList& from, int& index) const
{
    if (!data || !data->hasFormat(ColumnMime))
        return false;
    const QString text = QString::fromUtf8(data->data(ColumnMime));
    // Only "tag:number" is accepted; "using:2:x" splits into three parts and is refused.
    const auto parts = text.split(':');
    if (parts.size() != 2)
        return false;
    bool ok = false;
    index = parts[1].toInt(&ok);
    if (!ok)
        return false;
    if (parts[0] == "available")
        from = TColumnList::clAvailable;
    else if (parts[0] == "using")
        from = TColumnList::clUsing;
    else
        return false;
    return true;
}

void TColumnListBox::startDrag(Qt::DropActions)
{
    // Only the item at the list's current index is dragged.
    if (count() == 0 || currentRow() < 0)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData(FWhich, currentRow()));
    // The drag is a copy, so Qt never removes the source item; the move is done by the model when
    // the drop is handled.
    drag->exec(Qt::CopyAction);
}

// An entering drag is judged as a moving one.
void TColumnListBox::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TColumnListBox::dragMoveEvent(QDragMoveEvent* event)
{
    TColumnList from;
    int index = -1;
    // The model is asked on every move, so the cursor shows a refused drop, such as a mandatory
    // column over Available, before the button is released.
    if (Decode(event->mimeData(), from, index) && FDialog->Model().CanDrop(from, index, FWhich)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TColumnListBox::dropEvent(QDropEvent* event)
{
    TColumnList from;
    int index = -1;
    if (!Decode(event->mimeData(), from, index)) {
        event->ignore();
        return;
    }
    // The row under the cursor; the model treats a row below 0 or past the end of Using as the
    // end.
    const int to = ItemAtPos(event->position().toPoint());
    // By this point the model has moved the item and Refresh has rebuilt both lists.
    if (FDialog->DropItem(from, index, FWhich, to)) {
        event->setDropAction(Qt::CopyAction); // the lists are refilled from the model
        event->accept();
    } else {
        event->ignore();
    }
}

// ---- TVisibleGridColDialog ----

TVisibleGridColDialog::TVisibleGridColDialog(TColDefList& colList, QWidget* parent)
    : QDialog(parent), FColList(colList), FModel(std::make_unique<TVisibleColumnsModel>(colList))
{
    setObjectName("VisibleGridColDialog");
    setWindowTitle("Visible Grid Columns");
    // The tool-window flag is added to the dialog's existing window flags.
    setWindowFlags(windowFlags() | Qt::Tool);
    setFont(ColumnsFont(12, false));

    auto* top = new QHBoxLayout();
    cReset = new QPushButton("Reset");
    cReset->setToolTip("Reset to defaults");
    top->addWidget(cReset);
    top->addStretch();
    auto* saved = new QGroupBox("Saved configurations");
    auto* savedRow = new QHBoxLayout(saved);
    cSavedSettingsList = new QComboBox();
    cSavedSettingsList->setMinimumWidth(200);
    cSavedSettingsList->setToolTip("Select a saved column configuration");
    // Makes an auto-raised icon button from one of the style's standard icons.
    auto tool = [this](QStyle::StandardPixmap icon, const char* hint) {
        auto* b = new QToolButton();
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        b->setToolTip(hint);
        return b;
    };
    SaveSettingsBtn = tool(QStyle::SP_DialogSaveButton, "Save current setup configuration");
    ReloadSettingsBtn = tool(QStyle::SP_BrowserReload, "Refresh configuration");
    DeleteSettingsBtn = tool(QStyle::SP_TrashIcon, "Remove saved configuration(s)");
    savedRow->addWidget(cSavedSettingsList);
    savedRow->addWidget(SaveSettingsBtn);
    savedRow->addWidget(ReloadSettingsBtn);
    savedRow->addWidget(DeleteSettingsBtn);
    top->addWidget(saved);

    SrcLabel = new QLabel("Available");
    DstLabel = new QLabel("Using (blue items must be used)");
    cAvailable = new TColumnListBox(this, TColumnList::clAvailable, this);
    cSelected = new TColumnListBox(this, TColumnList::clUsing, this);
    auto* left = new QVBoxLayout();
    left->addWidget(SrcLabel);
    left->addWidget(cAvailable);
    auto* right = new QVBoxLayout();
    right->addWidget(DstLabel);
    right->addWidget(cSelected);
    // Buttons given NoArrow show their text instead of an arrow.
    auto arrow = [](Qt::ArrowType type, const char* text, const char* hint) {
        auto* b = new QToolButton();
        if (type != Qt::NoArrow)
            b->setArrowType(type);
        else
            b->setText(text);
        b->setFixedSize(32, 26);
        b->setToolTip(hint);
        return b;
    };
    IncludeBtn = arrow(Qt::NoArrow, ">", "Use selected available");
    IncAllBtn = arrow(Qt::NoArrow, ">>", "Use all available");
    ExcludeBtn = arrow(Qt::NoArrow, "<", "Remove selected from use");
    ExAllBtn = arrow(Qt::NoArrow, "<<", "Remove all from use");
    UpBtn = arrow(Qt::UpArrow, "", "Move up");
    DownBtn = arrow(Qt::DownArrow, "", "Move down");
    auto* middle = new QVBoxLayout();
    middle->addStretch();
    for (QToolButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn})
        middle->addWidget(b);
    middle->addSpacing(16);
    middle->addWidget(UpBtn);
    middle->addWidget(DownBtn);
    middle->addStretch();
    auto* lists = new QHBoxLayout();
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right);

    OkBtn = new QPushButton("OK");
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel");
    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    bottom->addWidget(OkBtn);
    bottom->addWidget(CancelBtn);

    // Each control is named as its member.
    SrcLabel->setObjectName("SrcLabel");
    DstLabel->setObjectName("DstLabel");
    cAvailable->setObjectName("cAvailable");
    cSelected->setObjectName("cSelected");
    IncludeBtn->setObjectName("IncludeBtn");
    IncAllBtn->setObjectName("IncAllBtn");
    ExcludeBtn->setObjectName("ExcludeBtn");
    ExAllBtn->setObjectName("ExAllBtn");
    UpBtn->setObjectName("UpBtn");
    DownBtn->setObjectName("DownBtn");
    cReset->setObjectName("cReset");
    cSavedSettingsList->setObjectName("cSavedSettingsList");
    SaveSettingsBtn->setObjectName("SaveSettingsBtn");
    ReloadSettingsBtn->setObjectName("ReloadSettingsBtn");
    DeleteSettingsBtn->setObjectName("DeleteSettingsBtn");
    OkBtn->setObjectName("OkBtn");
    CancelBtn->setObjectName("CancelBtn");

    // The outer layout is set on the dialog itself, so it owns every widget and layout created
    // above.
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(lists);
    all->addLayout(bottom);

    // Item colours: mandatory columns in italics; unselected items on the column's colour, the
    // mandatory ones in blue.
    for (TColumnListBox* list : {cAvailable, cSelected}) {
        // Objects(index) is the TColDef that Refresh stored with AddObject; without one the item
        // keeps its default look. Selected items keep the selection brush, and only their font
        // turns italic.
        list->OnGetItemColor = [list](QWidget*, int index, kpl::TOwnerDrawState state,
                                      QBrush& brush, QFont& font, QColor& fontColor, std::uint8_t&,
                                      bool&, std::uint8_t&) {
            const auto* def = static_cast<const TColDef*>(list->Objects(index));
            if (!def)
                return;
            if (def->MustInclude())
                font.setItalic(true);
            if (!(state & kpl::odSelected)) {
                brush = QBrush(kpl::ToQColor(def->ColColor()));
                if (def->MustInclude())
                    fontColor = QColor(0, 0, 255);
            }
        };
        // Rebuilding in Refresh blocks these signals and also holds FRefreshing, so only user
        // changes reach ListSelectionChanged.
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, list]() { ListSelectionChanged(list->Which()); });
        // A double-click moves one item: from Available it is included, and from Using it is
        // excluded unless it is mandatory.
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
            FModel->DoubleClick(list->Which(), list->row(item));
            Refresh();
        });
    }
    // Binds a button to a model method that takes no arguments, followed by a Refresh; the eight
    // buttons below all go through it.
    auto act = [this](QAbstractButton* b, void (TVisibleColumnsModel::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f]() {
            ((*FModel).*f)();
            Refresh();
        });
    };
    act(IncludeBtn, &TVisibleColumnsModel::Include);
    act(IncAllBtn, &TVisibleColumnsModel::IncludeAll);
    act(ExcludeBtn, &TVisibleColumnsModel::Exclude);
    act(ExAllBtn, &TVisibleColumnsModel::ExcludeAll);
    act(UpBtn, &TVisibleColumnsModel::MoveUp);
    act(DownBtn, &TVisibleColumnsModel::MoveDown);
    act(cReset, &TVisibleColumnsModel::Reset);
    // The lists are read back from the definitions, so any moves not yet applied are dropped.
    act(ReloadSettingsBtn, &TVisibleColumnsModel::FillLists);
    connect(cSavedSettingsList, &QComboBox::activated, this,
            [this](int index) { ChooseSavedSettings(index); });
    connect(SaveSettingsBtn, &QAbstractButton::clicked, this, [this]() { SaveSettings(); });
    connect(DeleteSettingsBtn, &QAbstractButton::clicked, this,
            [this]() { DeleteSavedSettings(); });
    // Both buttons go through done, the same as closing by other means, so the accept check and
    // the restore always run.
    connect(OkBtn, &QPushButton::clicked, this, [this]() { done(QDialog::Accepted); });
    connect(CancelBtn, &QPushButton::clicked, this, [this]() { done(QDialog::Rejected); });

    // Both lists as wide as the longest description, with room for the scroll bar.
    int textWidth = 0;
    // Every description of both lists is measured, in italics for mandatory columns because they
    // are drawn that way.
    for (TColumnList which : {TColumnList::clAvailable, TColumnList::clUsing})
        for (const TColDef* def : FModel->Items(which)) {
            QFont font = cAvailable->font();
            font.setItalic(def->MustInclude());
            textWidth = std::max(textWidth, QFontMetrics(font).horizontalAdvance(Q(def->Desc())));
        }
    // Example: a longest text of 180 px, a frame of 1 and a scroll bar of 16 give 180 + 6 + 2 + 16
    // = 204; that is under 257, so the lists keep 257.
    const int listWidth = textWidth + 2 * ColumnTextInset + 2 * cAvailable->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, cAvailable);
    for (TColumnListBox* list : {cAvailable, cSelected})
        list->setFixedWidth(std::max(list->width(), listWidth));

    kpl::AdjustFormOnCreate(this, false);
    // An empty name leaves the box with no entry chosen.
    FillSavedSettingsList("");
    Refresh();
    // The dialog is at least 586 wide and starts 394 high.
    resize(std::max(586, sizeHint().width()), 394);
}

TVisibleGridColDialog::~TVisibleGridColDialog() = default;

TColumnListBox* TVisibleGridColDialog::ListOf(TColumnList which) const
{
    // Any value other than clAvailable maps to the Using list.
    return which == TColumnList::clAvailable ? cAvailable : cSelected;
}

void TVisibleGridColDialog::Refresh()
{
    {
        // FRefreshing is held only while the lists are rebuilt; the button states below are set
        // after the guard's scope ends.
        const kpl::TReentryGuard guard(FRefreshing);
        for (TColumnList which : {TColumnList::clAvailable, TColumnList::clUsing}) {
            TColumnListBox* list = ListOf(which);
            // Without the blocker, each setSelected call would emit itemSelectionChanged.
            const QSignalBlocker block(list);
            list->clear();
            const auto& items = FModel->Items(which);
            for (std::size_t i = 0; i < items.size(); ++i) {
                list->AddObject(items[i]->Desc(), items[i]);
                // Each row is fixed at 18 px high.
                list->item(static_cast<int>(i))->setSizeHint(QSize(0, 18));
                list->item(static_cast<int>(i))
                    ->setSelected(FModel->IsSelected(which, static_cast<int>(i)));
            }
            const auto sel = FModel->SelectedIndexes(which);
            // NoUpdate moves the current row to the first selected item without changing the
            // selection just set; startDrag drags the current row.
            if (!sel.empty())
                list->setCurrentRow(sel.front(), QItemSelectionModel::NoUpdate);
            list->viewport()->update();
        }
    }
    const TVisibleColumnsButtons b = FModel->Buttons();
    IncludeBtn->setEnabled(b.Include);
    IncAllBtn->setEnabled(b.IncludeAll);
    ExcludeBtn->setEnabled(b.Exclude);
    ExAllBtn->setEnabled(b.ExcludeAll);
    UpBtn->setEnabled(b.Up);
    DownBtn->setEnabled(b.Down);
}

void TVisibleGridColDialog::ListSelectionChanged(TColumnList which)
{
    if (FRefreshing)
        return;
    TColumnListBox* list = ListOf(which);
    bool any = false;
    for (int i = 0; i < list->count(); ++i)
        any = any || list->item(i)->isSelected();
    // The other list is cleared only when this one still has a selection; deselecting here leaves
    // the other list's widget as it is.
    if (any) {
        // A click in one list clears the other's selection.
        const TColumnList other =
            which == TColumnList::clAvailable ? TColumnList::clUsing : TColumnList::clAvailable;
        const QSignalBlocker block(ListOf(other));
        ListOf(other)->clearSelection();
    }
    // The model's selection is rebuilt from this list alone; SetSelected also clears the other
    // list's flags in the model.
    FModel->ClearSelection();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            FModel->SetSelected(which, i, true);
    const TVisibleColumnsButtons b = FModel->Buttons();
    IncludeBtn->setEnabled(b.Include);
    IncAllBtn->setEnabled(b.IncludeAll);
    ExcludeBtn->setEnabled(b.Exclude);
    ExAllBtn->setEnabled(b.ExcludeAll);
    UpBtn->setEnabled(b.Up);
    DownBtn->setEnabled(b.Down);
}

bool TVisibleGridColDialog::DropItem(TColumnList from, int fromIndex, TColumnList to, int toIndex)
{
    // Nothing is refreshed when the model refuses the drop.
    if (!FModel->Drop(from, fromIndex, to, toIndex))
        return false;
    Refresh();
    return true;
}

void TVisibleGridColDialog::FillSavedSettingsList(const std::string& selected)
{
    // The box is refilled with its signals blocked.
    const QSignalBlocker block(cSavedSettingsList);
    cSavedSettingsList->clear();
    for (const std::string& name : FModel->LayoutNames())
        cSavedSettingsList->addItem(Q(name));
    // When `selected` is not among the names, findText returns -1 and no entry is chosen.
    cSavedSettingsList->setCurrentIndex(
        selected.empty() ? -1 : cSavedSettingsList->findText(Q(selected)));
}

void TVisibleGridColDialog::ChooseSavedSettings(int index)
{
    // Nothing happens for a negative index.
    if (index < 0)
        return;
    std::string error;
    // The entry's text is turned into "<settings folder><name>.cds" by the model.
    if (!FModel->LoadLayout(
            FModel->LayoutFileName(cSavedSettingsList->itemText(index).toStdString()), &error)) {
        // The box does not show as loaded what was refused.
        {
            // The index is reset with signals blocked, so the reset is not taken as a new choice.
            const QSignalBlocker block(cSavedSettingsList);
            cSavedSettingsList->setCurrentIndex(-1);
        }
        kpl::MessageBoxDlg("The column configuration could not be loaded: " + error + ".",
                           "Column Configuration", kpl::MB_OK | kpl::MB_ICONERROR);
    }
    // A refused file never reaches the definitions, so after a failure the lists are redrawn as
    // they were.
    Refresh();
}

void TVisibleGridColDialog::SaveSettings()
{
    std::string name;
    // The box's current text is offered as the default name.
    if (!SaveSettingsAs("Save Column Configuration",
                        "Save column configuration:", FColList.SettingsDir(), ".cds",
                        cSavedSettingsList->currentText().toStdString(), name))
        return;
    std::string error;
    // SaveLayout applies the lists to the definitions before writing; Cancel still puts back the
    // values recorded at opening.
    if (!FModel->SaveLayout(FModel->LayoutFileName(name), &error))
        kpl::MessageBoxDlg(
            "The column configuration could not be saved to " +
                kpl::ElideMiddle(FModel->LayoutFileName(name)) + ": " +
                (error.empty() ? std::string("the file could not be written") : error) + ".",
            "Save Column Configuration", kpl::MB_OK | kpl::MB_ICONERROR);
    // The box is refilled even after a failed write; when no file of that name exists, no entry
    // ends up chosen.
    FillSavedSettingsList(name);
    Refresh();
}

void TVisibleGridColDialog::DeleteSavedSettings()
{
    // The box is refilled only when DeleteSettings reports success; the lists are not touched
    // either way.
    if (DeleteSettings("Remove Column Configuration(s)", FColList.SettingsDir(), ".cds",
                       cSavedSettingsList->currentText().toStdString()))
        FillSavedSettingsList("");
}

void TVisibleGridColDialog::done(int r)
{
    if (r == QDialog::Accepted) {
        if (!FModel->CanAccept()) {
            kpl::MessageBoxDlg("You must select at least one column", "No Columns!",
                               kpl::MB_OK | kpl::MB_ICONERROR);
            return; // the dialog stays open
        }
        // The used flags and positions are written to the definitions before the dialog closes.
        FModel->Apply();
    } else {
        // Every close other than OK puts back the used flags and positions recorded when the model
        // was made, undoing Reset and saves as well.
        FModel->Restore();
    }
    QDialog::done(r);
}

bool SelectGridVisibleColumns(TColDefList& aColList, QWidget* parent)
{
    // Centred on the caller's window.
    TVisibleGridColDialog dlg(aColList, parent);
    // Without a parent, the dialog keeps its own placement.
    if (parent)
        kpl::CenterControlOverControl(&dlg, parent->window());
    return dlg.exec() == QDialog::Accepted;
}

} // namespace zlv
