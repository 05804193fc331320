/*
 * Builds the Edit Preferences dialog from the model's tables: a tree with one entry per page name,
 * and a stacked widget holding four box pages filled from PrefBoxes followed by the merge page.
 * The widgets only show values; TEditPreferencesModel holds them. FromModel copies the model into
 * the widgets and ToModel copies them back. EditPreferences fixes the order of calls: construct,
 * LoadFromPrefs, centre over the parent, then exec. On OK, accept stores the model into Prefs and
 * saves the settings file.
 */
#include "shell/dialogs/PreferencesDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Preferences.h"
#include "shell/views/PageControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zlv {

namespace {

using kpl::Q;

// Builds the explanation text under a checkbox: wrapped, indented 20 pixels to sit under the box's
// text, and red when it is a box's note rather than the second part of its caption.
QLabel* NoteLabel(const std::string& text, QWidget* parent, bool red)
{
    auto* l = new QLabel(Q(text), parent);
    l->setWordWrap(true);
    l->setContentsMargins(20, 0, 0, 4);
    if (red) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(pal);
    }
    return l;
}

} // namespace

TEditPreferencesDialog::TEditPreferencesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditPreferencesDialog");
    setWindowTitle("Edit Preferences");
    setWindowFlag(Qt::Tool);
    SetHint(this, "|ZLV Preferences and options");

    auto* main = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    main->addLayout(body, 1);

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName("TreeView");
    TreeView->setHeaderHidden(true);
    TreeView->setRootIsDecorated(false);
    TreeView->setFixedWidth(110);
    for (const char* name : PrefPageNames)
        TreeView->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    body->addWidget(TreeView);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName("PageControl");
    body->addWidget(PageControl, 1);

    // Pages 0 to 3 hold the preference boxes, so every PrefBoxes entry must name a page in that
    // range.
    std::array<QVBoxLayout*, 4> pageLayouts{};
    for (std::size_t p = 0; p < pageLayouts.size(); ++p) {
        auto* page = new QGroupBox(Q(PrefPageNames[p]), PageControl);
        pageLayouts[p] = new QVBoxLayout(page);
        PageControl->addWidget(page);
    }
    for (int b = 0; b < PrefBoxCount; ++b) {
        const TPrefBoxDef& def = PrefBoxes()[static_cast<std::size_t>(b)];
        QWidget* page = PageControl->widget(def.Page);
        QVBoxLayout* layout = pageLayouts[static_cast<std::size_t>(def.Page)];
        // A caption with an empty line holds a long explanation under its first line.
        const std::size_t cut = def.Caption.find("\n\n");
        // With no empty line, cut is npos and substr keeps the whole caption. For cOptimizeImages
        // the box shows "Create optimized images (recommended)", and the text after the empty line
        // becomes a black note below it.
        auto* box = new QCheckBox(Q(def.Caption.substr(0, cut)), page);
        box->setObjectName(def.Name);
        if (!def.Hint.empty())
            box->setToolTip(Q(def.Hint));
        // Boxes keeps the table's order, which is the order the model's Boxes array and its box
        // numbers use.
        Boxes[static_cast<std::size_t>(b)] = box;
        layout->addWidget(box);
        if (!def.Note.empty())
            layout->addWidget(NoteLabel(def.Note, page, true));
        if (cut != std::string::npos)
            layout->addWidget(NoteLabel(def.Caption.substr(cut + 2), page, false));
    }
    // The stretch after the last box keeps each page's boxes at the top.
    for (QVBoxLayout* layout : pageLayouts)
        layout->addStretch();
    // Added after the four box pages, the merge page becomes stack index 4. Tree item i shows
    // stack page i, so PrefPageNames must list the pages in this same order.
    PageControl->addWidget(BuildMergePage());

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    main->addLayout(bottom);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The signal can bring a null item, which leaves the page as it is.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int i = item ? TreeView->indexOfTopLevelItem(item) : -1;
        if (i >= 0)
            PageControl->setCurrentIndex(i);
    });
    // This shows the first page until LoadFromPrefs selects the saved one.
    TreeView->setCurrentItem(TreeView->topLevelItem(0));
    resize(560, 400);
    kpl::AdjustFormOnCreate(this, true);
}

QWidget* TEditPreferencesDialog::BuildMergePage()
{
    tsMerge = new QGroupBox("Merge", PageControl);
    tsMerge->setObjectName("tsMerge");
    SetHint(tsMerge, "|Click only the items you would not care to be overridden by the merge");
    auto* layout = new QGridLayout(tsMerge);

    // The three groups take the grid cells (0,0), (0,1) and (1,0). The poll list takes (1,1), and
    // the All/None buttons take row 2 across both columns. The stretch on row 3 pushes everything
    // up.
    std::array<QVBoxLayout*, 3> groups{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto* box = new QGroupBox(Q(MergeGroupNames[g]), tsMerge);
        groups[g] = new QVBoxLayout(box);
        layout->addWidget(box, static_cast<int>(g == 2 ? 1 : 0), static_cast<int>(g == 1 ? 1 : 0),
                          Qt::AlignTop);
    }
    for (int m = 0; m < MergeBoxCount; ++m) {
        const TMergeBoxDef& def = zlv::MergeBoxes()[static_cast<std::size_t>(m)];
        // A merge box's group number must be 0 to 2, since only three group layouts exist.
        QVBoxLayout* group = groups[static_cast<std::size_t>(def.Group)];
        auto* box = new QCheckBox(def.Caption, group->parentWidget());
        box->setObjectName(def.Name);
        group->addWidget(box);
        MergeBoxes[static_cast<std::size_t>(m)] = box;
    }

    auto* buttons = new QHBoxLayout;
    AllButton = new QPushButton("All", tsMerge);
    AllButton->setObjectName("AllButton");
    NoneButton = new QPushButton("None", tsMerge);
    NoneButton->setObjectName("NoneButton");
    buttons->addWidget(AllButton);
    buttons->addWidget(NoneButton);
    buttons->addStretch();
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Both buttons go through SetAllMergeBoxes, so they change only the merge boxes.
    connect(AllButton, &QPushButton::clicked, this, [this] { SetAllMergeBoxes(true); });
    connect(NoneButton, &QPushButton::clicked, this, [this] { SetAllMergeBoxes(false); });

    auto* polls = new QGroupBox("Polls to skip", tsMerge);
    polls->setObjectName("PollsToSkip");
    SetHint(polls, QString("|") + PollsToSkipHint);
    auto* pollsLayout = new QVBoxLayout(polls);
    cPollsNotMerging = new QListWidget(polls);
    cPollsNotMerging->setObjectName("cPollsNotMerging");
    // There is one item per model poll, in the same order, so list row i is FModel.Polls[i]. The
    // poll type is carried along as the item's user data.
    for (const TPollSkipItem& item : FModel.Polls) {
        auto* it = new QListWidgetItem(Q(item.Text), cPollsNotMerging);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        it->setData(Qt::UserRole, static_cast<int>(item.Poll));
    }
    // The list shows every item without scrolling.
    const int rowHeight = cPollsNotMerging->count() > 0 ? cPollsNotMerging->sizeHintForRow(0) : 0;
    cPollsNotMerging->setFixedHeight(rowHeight * cPollsNotMerging->count() +
                                     2 * cPollsNotMerging->frameWidth());
    cPollsNotMerging->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pollsLayout->addWidget(cPollsNotMerging);
    pollsLayout->addWidget(new QLabel("Note: poll sets vary by year", polls));
    layout->addWidget(polls, 1, 1, Qt::AlignTop);
    layout->setRowStretch(3, 1);
    return tsMerge;
}

int TEditPreferencesDialog::PageIndex() const
{
    return PageControl->currentIndex();
}

// Reading the widgets first keeps the other unsaved changes (boxes, polls, page), because
// FromModel rewrites every widget from the model.
void TEditPreferencesDialog::SetAllMergeBoxes(bool value)
{
    ToModel();
    FModel.SetAllMerge(value);
    FromModel();
}

void TEditPreferencesDialog::LoadFromPrefs()
{
    FModel.Load(*Prefs);
    FromModel();
    // Changing the tree's current item fires the handler in the constructor, which turns the
    // stacked widget to the saved page. The model has already clamped that page to a valid index.
    TreeView->setCurrentItem(TreeView->topLevelItem(FModel.Page));
}

void TEditPreferencesDialog::FromModel()
{
    for (std::size_t b = 0; b < Boxes.size(); ++b)
        kpl::SetCheckBoxNoEvent(Boxes[b], FModel.Boxes[b]);
    for (std::size_t m = 0; m < MergeBoxes.size(); ++m)
        kpl::SetCheckBoxNoEvent(MergeBoxes[m], FModel.Merge[m]);
    for (std::size_t i = 0; i < FModel.Polls.size(); ++i)
        cPollsNotMerging->item(static_cast<int>(i))
            ->setCheckState(FModel.Polls[i].Checked ? Qt::Checked : Qt::Unchecked);
}

void TEditPreferencesDialog::ToModel()
{
    for (std::size_t b = 0; b < Boxes.size(); ++b)
        FModel.Boxes[b] = Boxes[b]->isChecked();
    for (std::size_t m = 0; m < MergeBoxes.size(); ++m)
        FModel.Merge[m] = MergeBoxes[m]->isChecked();
    for (std::size_t i = 0; i < FModel.Polls.size(); ++i)
        FModel.Polls[i].Checked =
            cPollsNotMerging->item(static_cast<int>(i))->checkState() == Qt::Checked;
    // The page shown is kept so the dialog reopens on it.
    FModel.Page = PageIndex();
}

void TEditPreferencesDialog::accept()
{
    // ToModel must come first, because Store writes the model, not the widgets, into Prefs and
    // also reports from it whether the pictures box changed.
    ToModel();
    FImagesChanged = FModel.Store(*Prefs);
    std::string error;
    // A failed save shows the settings file name, shortened in the middle, with the error, or with
    // a general reason when no error text came back. The dialog still closes as accepted, with
    // Prefs already changed in memory.
    if (!Prefs->SavePreferences(&error))
        kpl::MessageBoxDlg(
            "The preferences could not be saved to the settings file " +
                kpl::ElideMiddle(kpl::GetAppIniFile()->FileName()) + ": " +
                (error.empty() ? std::string("the file could not be written") : error) + ".",
            "Edit Preferences", kpl::MB_OK | kpl::MB_ICONERROR);
    QDialog::accept();
}

bool EditPreferences(bool& imagesChanged, QWidget* parent)
{
    TEditPreferencesDialog dlg(parent);
    dlg.LoadFromPrefs();
    if (parent)
        kpl::CenterControlOverControl(&dlg, parent);
    const bool ok = dlg.exec() == QDialog::Accepted;
    // Cancel always reports no image change.
    imagesChanged = ok && dlg.ImagesChanged();
    return ok;
}

} // namespace zlv
