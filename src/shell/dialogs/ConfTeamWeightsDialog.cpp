/*
 * Builds the weights editor window: a tree view whose rows and cells come from a
 * TConfTeamWeightsModel, a row of buttons, and a context menu whose conference actions act on the
 * conference of the row focused when the menu opened. The model does all editing, checking and
 * sorting; the dialog only wires buttons and menu items to it and enables Re-sort through the
 * model's OnResortChanged callback. The window's bounds are read from the application ini file
 * when it is built and written back in its destructor. EditConferenceAndTeamWeights runs one
 * instance modally on the stack.
 */
#include "shell/dialogs/ConfTeamWeightsDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TeamUtils.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/PageControls.h"
#include "shell/views/TreeView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zlv {

namespace {

// One placement table is built on the first call and kept in a function-local static; Load and
// Save share it, with 440 by 560 as the width and height defaults.
const kpl::TIniSettings<kpl::TPlacement>& WeightsSettings()
{
    using S = kpl::TPlacement;
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("Width", &S::Width, 440)
                                  .Int("Height", &S::Height, 560)
                                  .Int("Top", &S::Top, 0)
                                  .Int("Left", &S::Left, 0);
    return table;
}

// The focused row's frame takes the team's colour (black on conference rows).
class TFocusedRowFrame : public TTreeCellPainter
{
public:
    // Draws on selected cells only: a line along the cell's top edge and one along its bottom
    // edge, inside the cell rectangle shrunk by one pixel at the right and bottom. A team row gets
    // the team's primary colour; a conference row, where RowTeam gives null, gets black.
    void AfterCellPaint(QPainter& painter, const TTreeCellPaint& cell, const TTreeNode& node,
                        int) override
    {
        if (!cell.Selected)
            return;
        const TTeam* team = TConfTeamWeightsModel::RowTeam(&node);
        const QColor c =
            team ? kpl::ToQColor(static_cast<kpl::TColor>(TTeamHelper::Color(team, tcPrimary)))
                 : QColor(Qt::black);
        painter.setPen(c);
        const QRect r = cell.Cell.adjusted(0, 0, -1, -1);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
};

} // namespace

TEditConfTeamWeightsDialog::TEditConfTeamWeightsDialog(TFBSeason& season, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("EditConfTeamWeightsDialog");
    setWindowTitle("Edit Conference & Team Weights");
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    SetHint(this, "|Set conference and team weights of FBS teams");

    auto* main = new QVBoxLayout(this);
    FTree = new TTreeView(this);
    FTree->setObjectName("FTree");
    FTree->setIndentation(8);
    FTree->EditOnFocus = true;
    QPalette pal = FTree->palette();
    pal.setColor(QPalette::Highlight, kpl::ToQColor(rgbPaleYellow));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Base, kpl::ToQColor(WeightsBackground));
    FTree->setPalette(pal);
    FTree->SelectedKeepsTextColors = true;
    // The model is made after the tree because it sets the tree's columns and registers itself as
    // its cell source. Members are destroyed before the QDialog base deletes its child widgets, so
    // the model's destructor can still detach itself from the tree.
    FModel = std::make_unique<TConfTeamWeightsModel>(season, FTree->Tree());
    // The painter has no fields, so one static instance serves every dialog and outlives each one.
    static TFocusedRowFrame focusedRowFrame;
    FTree->SetCellPainter(&focusedRowFrame);
    main->addWidget(FTree, 1);

    auto* buttons = new QHBoxLayout;
    CollapseBtn = new QPushButton("Collapse view", this);
    CollapseBtn->setObjectName("CollapseBtn");
    ExpandBtn = new QPushButton("Expand view", this);
    ExpandBtn->setObjectName("ExpandBtn");
    ResortBtn = new QPushButton("Re-sort", this);
    ResortBtn->setObjectName("ResortBtn");
    ResortBtn->setToolTip("Sort ALL by average conference weight and teams by weight");
    DoneBtn = new QPushButton("Done", this);
    DoneBtn->setObjectName("DoneBtn");
    // No button takes Enter just because it has focus.
    for (QPushButton* b : {CollapseBtn, ExpandBtn, ResortBtn, DoneBtn})
        b->setAutoDefault(false);
    // Enter where it edits nothing closes the editor.
    DoneBtn->setDefault(true);
    buttons->addWidget(CollapseBtn);
    buttons->addWidget(ExpandBtn);
    buttons->addWidget(ResortBtn);
    buttons->addStretch();
    buttons->addWidget(DoneBtn);
    main->addLayout(buttons);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    const auto item = [this](const char* name, const char* text) {
        return kpl::AddNamedAction(PopupMenu, text, name);
    };
    miSortConf = item("miSortConf", "Sort");
    miCheckConf = item("miCheckConf", "Check all");
    miUncheckConf = item("miUncheckConf", "Uncheck all");
    PopupMenu->addSeparator();
    miSortAll = item("miSortAll", "Sort ALL");
    miCheckAll = item("miCheckAll", "Check ALL");
    miUncheckAll = item("miUncheckAll", "Uncheck ALL");
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Runs before each pop-up so that the captions and FMenu.Conference match the row focused
        // at that moment; the request's point is in viewport coordinates, so it is mapped from the
        // viewport.
        PreparePopupMenu();
        PopupMenu->popup(FTree->viewport()->mapToGlobal(p));
    });
    // The conference actions use the conference captured in FMenu; they are disabled when it is
    // null.
    connect(miSortConf, &QAction::triggered, this,
            [this] { FModel->SortConference(FMenu.Conference); });
    connect(miCheckConf, &QAction::triggered, this,
            [this] { FModel->CheckConference(FMenu.Conference, true); });
    connect(miUncheckConf, &QAction::triggered, this,
            [this] { FModel->CheckConference(FMenu.Conference, false); });
    // "Sort ALL" and Re-sort both rebuild the whole tree, and that rebuild clears the re-sort
    // flag.
    connect(miSortAll, &QAction::triggered, this, [this] { FModel->DoTree(); });
    connect(miCheckAll, &QAction::triggered, this, [this] { FModel->CheckAll(true); });
    connect(miUncheckAll, &QAction::triggered, this, [this] { FModel->CheckAll(false); });

    connect(CollapseBtn, &QPushButton::clicked, this, [this] { FTree->CollapseAll(); });
    connect(ExpandBtn, &QPushButton::clicked, this, [this] { FTree->ExpandAll(); });
    connect(ResortBtn, &QPushButton::clicked, this, [this] { FModel->DoTree(); });
    connect(DoneBtn, &QPushButton::clicked, this, &QDialog::accept);
    // Re-sort is enabled only while the model reports a re-sort as due, which an edit or a check
    // sets and a full rebuild clears.
    FModel->OnResortChanged.Set([this] { ResortBtn->setEnabled(FModel->ResortDue()); }, this);

    // The callback is already set, so this first build's clearing of the flag disables Re-sort
    // from the start.
    FModel->DoTree();
    FTree->ExpandAll();
    // Column 0 takes all spare width; columns 1 and 2 keep fixed widths of 60 and 70 rather than
    // letting the last column stretch.
    FTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FTree->header()->setStretchLastSection(false);
    FTree->setColumnWidth(1, 60);
    FTree->setColumnWidth(2, 70);

    // Bounds are restored only after the tree is filled and its columns are sized.
    const kpl::TPlacement s =
        WeightsSettings().Load(*kpl::GetAppIniFile(), EditConfTeamWeightsSection);
    kpl::RestoreWindowPlace(this, s);
    kpl::AdjustFormOnCreate(this, true);
}

TEditConfTeamWeightsDialog::~TEditConfTeamWeightsDialog()
{
    // Saves the placement the window has at destruction, i.e. after exec has returned.
    WeightsSettings().Save(kpl::WindowPlace(this), *kpl::GetAppIniFile(),
                           EditConfTeamWeightsSection);
}

void TEditConfTeamWeightsDialog::PreparePopupMenu()
{
    // With no focused row, Conference is null, the captions read "Sort " and so on, and the three
    // conference items are disabled.
    FMenu = TConfTeamWeightsModel::Menu(FTree->FocusedNode());
    miSortConf->setText(kpl::LiteralCaption(FMenu.Sort));
    miCheckConf->setText(kpl::LiteralCaption(FMenu.Check));
    miUncheckConf->setText(kpl::LiteralCaption(FMenu.Uncheck));
    for (QAction* a : {miSortConf, miCheckConf, miUncheckConf})
        a->setEnabled(FMenu.Conference != nullptr);
}

void EditConferenceAndTeamWeights(TFBSeason& season, QWidget* parent)
{
    // Lives on the stack: exec returns when Done accepts or the window is closed, and the
    // destructor then writes the bounds.
    TEditConfTeamWeightsDialog dlg(season, parent);
    // Modal before it is shown (with the opening animation), so exec keeps it modal.
    dlg.setWindowModality(Qt::ApplicationModal);
    GU->ShowForm(&dlg);
    dlg.exec();
}

} // namespace zlv
