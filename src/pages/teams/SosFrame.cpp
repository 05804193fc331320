/*
 * Builds the strength-of-schedule frame: a bar of display radio buttons and tool buttons, a
 * twelve-row tally grid, and a stacked pair of trees (opponents, then opponents' opponents). DoIt
 * is the refresh path: it clears everything, has the TSosViewModel compute for the current team,
 * options, display choice and the season's reference date, then fills the tally's value column and
 * rebuilds both trees from the model's rows. Tree nodes point straight at the model's TSosTreeRow
 * objects, so the trees are emptied before the model each time. The display choice is saved and
 * restored per hosting form, and OnSosActivate takes the options' auto-update listener, which the
 * destructor releases.
 */
#include "pages/teams/SosFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "ranking/SoSUtils.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/app/AbstractPage.h"
#include "shell/dialogs/EditSosOptionsDialog.h"
#include "shell/views/GridView.h"
#include "shell/views/TreeView.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlv {

namespace {

// The frame's persisted state: the checked display radio button's id.
struct TSosSettings
{
    int SosDisplay = 0;
};

// In the hosting window's section.
const kpl::TIniSettings<TSosSettings>& SosSettings()
{
    using S = TSosSettings;
    // Built once on first use; the loaded value later indexes rgDisplay's buttons directly, so it
    // has to stay within their ids 0 to 3.
    static const auto table = kpl::TIniSettings<S>().Int("SosDisplay", &S::SosDisplay, 0, 0, 3);
    return table;
}

// Node kinds handed to AddNode: team nodes sit at the top level, game nodes under their team.
constexpr int TeamNode = 0;
constexpr int GameNode = 1;

// A text-only tool button whose object name and tooltip are set here; the parent widget owns it.
QToolButton* SosButton(QWidget* parent, const char* text, const char* name, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The row a node was added with in DoTrees; null when the node carries no TSosTreeRow, which every
// caller checks.
const TSosTreeRow* SosRowOf(const TTreeNode& node)
{
    return node.ObjectAs<const TSosTreeRow>();
}

// A note of one line is the cell's text; a longer one is drawn wrapped into the taller node.
std::string NoteText(const std::vector<std::string>& lines)
{
    // Empty for multi-line notes so the cell shows nothing and AfterCellPaint draws the wrapped
    // lines instead.
    return lines.size() == 1 ? lines.front() : std::string();
}

// The widest line of a note.
int NoteWidth(const std::vector<std::string>& lines, const QFontMetrics& metrics)
{
    // Used by FitTreeColumns for the note column; zero for a note with no lines.
    int w = 0;
    for (const std::string& l : lines)
        w = std::max(w, metrics.horizontalAdvance(QString::fromStdString(l)));
    return w;
}

// The lines of a note word-wrapped into rect, from its top; the last line that fits ends in
// an ellipsis when text is left over.
void DrawWrappedNote(QPainter& painter, const QRect& rect, const std::vector<std::string>& lines)
{
    QStringList parts;
    for (const std::string& l : lines)
        parts << QString::fromStdString(l);
    // Joining with line separators makes QTextLayout break at each note line as well as where the
    // width runs out.
    const QString text = parts.join(QChar::LineSeparator);
    const QFontMetrics fm(painter.font());
    QTextLayout layout(text, painter.font());
    layout.beginLayout();
    std::vector<std::pair<int, int>> spans; // start and length of each laid-out line
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        spans.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // How many lines fit the cell's height, at least one; e.g. a 50-pixel rect with 16-pixel
    // spacing gives 3.
    const int fit = std::max(1, rect.height() / std::max(1, fm.lineSpacing()));
    int y = rect.top() + fm.ascent();
    for (std::size_t i = 0; i < spans.size() && static_cast<int>(i) < fit; ++i) {
        // The last line that fits takes all remaining text when more lines follow, so elidedText
        // can cut it and append the ellipsis.
        const bool last = static_cast<int>(i) == fit - 1 && i + 1 < spans.size();
        QString piece = last ? text.mid(spans[i].first) : text.mid(spans[i].first, spans[i].second);
        // Line separators inside a piece would not draw as breaks, so they become blanks.
        piece.replace(QChar::LineSeparator, QChar(' '));
        if (last)
            piece = fm.elidedText(piece, Qt::ElideRight, rect.width());
        // Trimming drops the blanks left at a wrap point.
        painter.drawText(QPoint(rect.left(), y), piece.trimmed());
        y += fm.lineSpacing();
    }
}

// A schedule tree's cells: the rows' texts and fonts, a game's runs and a long note drawn.
class TSosTreeCells : public TTreeCellSource, public TTreeCellPainter
{
public:
    // Serves both as the tree's cell source and its painter; SetupTree hands the model ownership
    // and the view a raw pointer.
    explicit TSosTreeCells(const TTreeView& tree) : FTree(tree) {}

    void CellText(const TTreeNode& node, int col, std::string& text) const override
    {
        const TSosTreeRow* r = SosRowOf(node);
        if (!r)
            return;
        switch (col) {
        case 0:
            // A game's first column stays empty here because AfterCellPaint draws its coloured
            // runs over it.
            text = r->IsGame ? "" : r->Name.Text;
            break;
        case 1:
            text = r->Date.Text;
            break;
        case 2:
            text = r->Record.Text;
            break;
        case 3:
            // A team row shows its last game's running record only while collapsed, since expanded
            // its games show their own.
            text = r->IsGame ? r->Running.Text : (node.Expanded ? "" : r->RunningCollapsed.Text);
            break;
        case 4:
            text = r->Use;
            break;
        case 5:
            text = NoteText(r->Note);
            break;
        }
    }
    void CellFont(const TTreeNode& node, int col, TGridFont& font) const override
    {
        const TSosTreeRow* r = SosRowOf(node);
        if (!r)
            return;
        const TSosCell* cell = nullptr;
        if (col == 0 && !r->IsGame) {
            // The team-name font is fixed here; FitTreeColumns measures names with the same font,
            // so the two must change together.
            font = TGridFont{"Trebuchet MS", 11, fsBold, r->Name.Color};
            return;
        }
        if (col == 1)
            cell = &r->Date;
        else if (col == 2)
            cell = &r->Record;
        else if (col == 3)
            cell = r->IsGame ? &r->Running : &r->RunningCollapsed;
        if (cell) {
            // Bold is added to the existing style rather than replacing it.
            font.Color = cell->Color;
            if (cell->Bold)
                font.Style |= fsBold;
        }
    }
    void AfterCellPaint(QPainter& painter, const TTreeCellPaint& cell, const TTreeNode& node,
                        int col) override
    {
        const TSosTreeRow* r = SosRowOf(node);
        // Notes of two or more lines are painted wrapped into the text rect, inset 2 pixels top
        // and bottom, in the tree's font and black.
        if (r && col == 5 && r->Note.size() > 1) {
            painter.setFont(ToQFont(FTree.Tree().Font));
            painter.setPen(Qt::black);
            DrawWrappedNote(painter, cell.Text.adjusted(0, 2, 0, -2), r->Note);
            return;
        }
        if (!r || !r->IsGame || col != 0)
            return;
        std::vector<TTextRun> runs;
        const TGridFont base = FTree.Tree().Font;
        for (const TSosRun& run : r->Runs) {
            TGridFont f = base;
            // Only bold runs (team names) take their own colour; plain runs keep the tree font's
            // colour.
            if (run.Bold) {
                f.Style |= fsBold;
                f.Color = run.Color;
            }
            runs.push_back({run.Text, f});
        }
        // The 24-pixel indent matches the game indent FitTreeColumns allows for; the runs are
        // separated by the base font's blank width.
        QRect rect = cell.Cell.adjusted(24, 0, 0, 0);
        DrawTextRuns(painter, rect, runs, BlankWidth(base));
    }

private:
    // The view this painter was made for; its font is read on every paint.
    const TTreeView& FTree;
};

} // namespace

TfSosFrame::TfSosFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName("fSos");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    auto* bar = new QHBoxLayout;
    rgDisplay = new QButtonGroup(this);
    rgDisplay->setObjectName("rgDisplay");
    int id = 0;
    // Button ids 0 to 3 follow this order, which is the order of TSosDisplay; Display() returns
    // them as the display choice.
    for (const char* text : {"Brief", "Show future", "Show excluded", "Verbose"}) {
        auto* r = new QRadioButton(text, this);
        rgDisplay->addButton(r, id++);
        bar->addWidget(r);
    }
    rgDisplay->button(0)->setChecked(true);
    bar->addSpacing(12);
    OppButton = SosButton(this, "Opps", "OppButton", "Opponents' schedule");
    OppOppButton = SosButton(this, "Opps' Opps", "OppOppButton", "Opponents opponents' schedule");
    // The exclusive group keeps exactly one of the two tree buttons checked; the clicked handlers
    // below switch the stacked page.
    auto* trees = new QButtonGroup(this);
    for (QToolButton* b : {OppButton, OppOppButton}) {
        b->setCheckable(true);
        trees->addButton(b);
        bar->addWidget(b);
    }
    OppButton->setChecked(true);
    SosOptionsButton = SosButton(this, "SoS", "SosOptionsButton", "Strength of schedule options");
    bar->addWidget(SosOptionsButton);
    CollapseButton = SosButton(this, "Collapse view", "CollapseButton", "Collapse view");
    ExpandButton = SosButton(this, "Expand view", "ExpandButton", "Expand view");
    // Collapse and Expand are exclusive too, and DoTrees reads ExpandButton's state when it
    // rebuilds the trees.
    auto* fold = new QButtonGroup(this);
    for (QToolButton* b : {CollapseButton, ExpandButton}) {
        b->setCheckable(true);
        fold->addButton(b);
        bar->addWidget(b);
    }
    CollapseButton->setChecked(true);
    bar->addStretch(1);
    v->addLayout(bar);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* title = new QLabel("Strength of Schedule", this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    left->addWidget(title);
    TallyGrid = new TGridView(this);
    TallyGrid->setObjectName("TallyGrid");
    TGridData& g = TallyGrid->Data();
    g.AddColumn({0, "Label", "", TAlignment::taLeftJustify});
    g.AddColumn({1, "Value", "", TAlignment::taRightJustify});
    // Labels and values only: no header row.
    g.SetFixedRows(0);
    g.SetRowCount(12);
    g.ShowSelection = false;
    // The frame supplies the grid's borders and hints; the destructor unhooks it again.
    g.SetCellSource(this);
    TallyGrid->horizontalHeader()->hide();
    TallyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto& labels = TSosViewModel::TallyLabels();
    // Only the label column is filled here; FillTally writes the values and ClearTrees empties
    // them.
    for (int r = 0; r < 12; ++r)
        g.SetCells(0, r, labels[static_cast<std::size_t>(r)]);
    TallyGrid->AutoSizeColumns(true, 3);
    TallyGrid->setFixedWidth(220);
    left->addWidget(TallyGrid, 1);
    body->addLayout(left);

    SosPageControl = new QStackedWidget(this);
    SosPageControl->setObjectName("SosPageControl");
    // Tree 0 lists opponents and tree 1 opponents' opponents; that index is also what the model's
    // Rows and FitTreeColumns take.
    for (int i = 0; i < 2; ++i) {
        Fvst[i] = new TTreeView(SosPageControl);
        Fvst[i]->setObjectName(i == 0 ? "OTree" : "OOTree");
        SetupTree(Fvst[i], i);
        SosPageControl->addWidget(Fvst[i]);
    }
    body->addWidget(SosPageControl, 1);
    v->addLayout(body, 1);

    TreePopupMenu = new QMenu(this);
    TreePopupMenu->setObjectName("TreePopupMenu");
    QAction* collapse = TreePopupMenu->addAction("Collapse all");
    QAction* expand = TreePopupMenu->addAction("Expand all");
    // The menu acts on whichever tree was last right-clicked, as recorded in SetupTree; before any
    // right-click it does nothing.
    connect(collapse, &QAction::triggered, this, [this] {
        if (FMenuTree) {
            FMenuTree->CollapseAll();
            FMenuTree->FitColumns();
        }
    });
    connect(expand, &QAction::triggered, this, [this] {
        if (FMenuTree) {
            FMenuTree->ExpandAll();
            FMenuTree->FitColumns();
        }
    });

    // Any display choice recomputes everything, since the model weeds its lists by that choice.
    connect(rgDisplay, &QButtonGroup::idClicked, this, [this](int) { DoIt(); });
    connect(OppButton, &QToolButton::clicked, this, [this] { SosPageControl->setCurrentIndex(0); });
    connect(OppOppButton, &QToolButton::clicked, this,
            [this] { SosPageControl->setCurrentIndex(1); });
    connect(SosOptionsButton, &QToolButton::clicked, this, [this] { ShowSosOptionsDialog(this); });
    connect(CollapseButton, &QToolButton::clicked, this, [this] { ExpandCollapse(false); });
    connect(ExpandButton, &QToolButton::clicked, this, [this] { ExpandCollapse(true); });
}

TfSosFrame::~TfSosFrame()
{
    // Releasing the listener stops option changes from calling DoIt on a destroyed frame.
    SosOptions.ReleaseOnAutoUpdate(this);
    TallyGrid->Data().SetCellSource(nullptr);
}

void TfSosFrame::CellBorder(int, int row, TBorderPen& pen, int& borders) const
{
    const auto& tally = FModel.Tally();
    // Rows without a tally entry, including every row before the first Compute, get no line; the
    // model marks rows 0, 5 and 10.
    if (row >= 0 && row < static_cast<int>(tally.size()) &&
        tally[static_cast<std::size_t>(row)].LineBelow) {
        borders |= cbBottom;
        pen.Color = rgbBlack;
    }
}

std::string TfSosFrame::CellHint(int col, int row) const
{
    // Hints are given for the label column only, and the model returns one just for the last
    // label.
    return col == 0 ? TSosViewModel::TallyLabelHint(row) : std::string();
}

void TfSosFrame::SetupTree(TTreeView* tree, int index)
{
    TTreeModel& t = tree->Tree();
    t.Columns.clear();
    // Column 0 takes the tree's own caption and columns 2 to 4 are centred; the starting widths
    // are replaced by FitTreeColumns after each fill.
    for (int c = 0; c < 6; ++c)
        t.Columns.push_back({c == 0 ? SosTreeCaptions[index] : SosTreeColumns[c],
                             c >= 2 && c <= 4 ? TAlignment::taCenter : TAlignment::taLeftJustify,
                             c == 0 ? 260 : 60});
    t.ColumnsChanged();
    t.DefaultNodeHeight = 25;
    t.Background = 0xF2F2F2;
    tree->GridLines = true;
    auto cells = std::make_unique<TSosTreeCells>(*tree);
    // The painter pointer is taken before ownership moves into the tree model.
    tree->SetCellPainter(cells.get());
    t.SetOwnedCellSource(std::move(cells));
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right-clicked tree is remembered so the shared popup menu's actions know which tree to
    // fold.
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& p) {
        FMenuTree = tree;
        TreePopupMenu->popup(tree->viewport()->mapToGlobal(p));
    });
}

void TfSosFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    // The frame places itself into the parent only when the parent has no layout yet.
    if (aParent && !aParent->layout()) {
        auto* l = new QVBoxLayout(aParent);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(this);
    }
    const int display = SosSettings().Load(*kpl::GetAppIniFile(), FormSection(aForm)).SosDisplay;
    {
        // The signal blocker keeps the group silent while the saved choice is restored.
        QSignalBlocker block(rgDisplay);
        rgDisplay->button(display)->setChecked(true);
    }
    OppButton->setChecked(true);
    SosPageControl->setCurrentIndex(0);
}

void TfSosFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    // The display choice is saved to the form's section before the view is emptied.
    SosSettings().Save({Display()}, *kpl::GetAppIniFile(), FormSection(aForm));
    ClearTrees();
}

void TfSosFrame::OnBringInAFBSeason()
{
    // Forgetting the team makes DoIt do nothing until OnSosActivate names a new one.
    FTeam = nullptr;
    ClearTrees();
    OppButton->setChecked(true);
    SosPageControl->setCurrentIndex(0);
}

void TfSosFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

int TfSosFrame::Display() const
{
    // checkedId is -1 while no button is checked; that falls back to 0, Brief.
    return std::max(0, rgDisplay->checkedId());
}

void TfSosFrame::OnSosActivate(TTeam* aTeam)
{
    FTeam = aTeam;
    // Each options change recomputes; `this` is the key under which the destructor releases the
    // listener.
    SosOptions.SetOnAutoUpdate([this](TSosOptions*) { DoIt(); }, this);
    DoIt();
}

void TfSosFrame::ClearTrees()
{
    // The trees go first because their nodes hold pointers into the model's rows that Clear
    // destroys.
    for (TTreeView* tree : Fvst)
        tree->Tree().Clear();
    FModel.Clear();
    TGridData& g = TallyGrid->Data();
    for (int r = 0; r < g.RowCount(); ++r)
        g.SetCells(1, r, "");
}

void TfSosFrame::DoIt()
{
    // Without a team or a loaded season the view keeps what it shows.
    if (!FTeam || !HasSeason())
        return;
    ClearTrees();
    FModel.Compute(FTeam, SosOptions, Display(), FBS->RefDate());
    FillTally();
    DoTrees();
}

void TfSosFrame::FillTally()
{
    TGridData& g = TallyGrid->Data();
    g.BeginUpdate();
    const auto& tally = FModel.Tally();
    // Stops at the shorter of the tally and the grid's twelve rows; label and value share the
    // row's bold style.
    for (std::size_t r = 0; r < tally.size() && static_cast<int>(r) < g.RowCount(); ++r) {
        const int row = static_cast<int>(r);
        g.SetCells(1, row, tally[r].Value);
        g.SetFontStyle(0, row, tally[r].Bold ? fsBold : 0);
        g.SetFontStyle(1, row, tally[r].Bold ? fsBold : 0);
    }
    g.EndUpdate();
    TallyGrid->AutoSizeColumns(true, 3);
}

void TfSosFrame::DoTrees()
{
    for (int i = 0; i < 2; ++i) {
        TTreeModel& t = Fvst[i]->Tree();
        t.BeginUpdate();
        t.Clear();
        TTreeNode* parent = nullptr;
        // Rows come as each team followed by its games, so every game node hangs under the most
        // recent team node.
        for (const TSosTreeRow& r : FModel.Rows(i)) {
            const int lines = std::max<int>(1, static_cast<int>(r.Note.size()));
            // The node holds a non-const object pointer, hence the cast; the row itself is not
            // changed through it.
            TTreeNode* node = t.AddNode(r.IsGame ? parent : nullptr, r.IsGame ? GameNode : TeamNode,
                                        const_cast<TSosTreeRow*>(&r));
            // A multi-line note makes the node taller by one font height plus 5 per line, e.g. 3
            // lines at height 15 give 60; other nodes keep the default 25.
            if (lines > 1)
                node->Height = lines * (QFontMetrics(ToQFont(t.Font)).height() + 5);
            if (!r.IsGame)
                parent = node;
        }
        t.EndUpdate();
        // Rebuilt trees follow the Expand button's state.
        if (ExpandButton->isChecked())
            Fvst[i]->ExpandAll();
        FitTreeColumns(i);
    }
}

void TfSosFrame::FitTreeColumns(int tree)
{
    // The widths of what is drawn: a game's runs are painted, not held as cell text.
    TTreeModel& t = Fvst[tree]->Tree();
    const TGridFont base = t.Font;
    TGridFont bold = base;
    bold.Style |= fsBold;
    const QFontMetrics plain(ToQFont(base)), strong(ToQFont(bold));
    const QFontMetrics teamFont(ToQFont(TGridFont{"Trebuchet MS", 11, fsBold, 0}));
    std::vector<int> widths;
    for (const TTreeColumn& c : t.Columns)
        widths.push_back(strong.horizontalAdvance(QString::fromStdString(c.Header)) + 16);
    auto widen = [&widths](int col, int w) {
        widths[static_cast<std::size_t>(col)] = std::max(widths[static_cast<std::size_t>(col)], w);
    };
    const int gap = plain.horizontalAdvance(' ');
    for (const TSosTreeRow& r : FModel.Rows(tree)) {
        if (r.IsGame) {
            // A game's width adds each run with one blank after it, in the font AfterCellPaint
            // uses for that run.
            int w = 24 + 36; // the indent of a game and its triangle
            for (const TSosRun& run : r.Runs)
                w += (run.Bold ? strong : plain)
                         .horizontalAdvance(QString::fromStdString(run.Text)) +
                     gap;
            widen(0, w);
        } else {
            // Team names are measured with the font CellFont gives them, plus 36 for the indent
            // and triangle.
            widen(0, teamFont.horizontalAdvance(QString::fromStdString(r.Name.Text)) + 36);
        }
        widen(1, plain.horizontalAdvance(QString::fromStdString(r.Date.Text)) + 12);
        // The record goes to column 2; both running records go to column 3, so it fits whichever
        // one is showing.
        for (const TSosCell* cell : {&r.Record, &r.Running, &r.RunningCollapsed})
            widen(cell == &r.Record ? 2 : 3,
                  (cell->Bold ? strong : plain)
                          .horizontalAdvance(QString::fromStdString(cell->Text)) +
                      12);
        widen(4, plain.horizontalAdvance(QString::fromStdString(r.Use)) + 12);
        widen(5, NoteWidth(r.Note, plain) + 12);
    }
    // Widths cover every row, shown or folded, so they do not change when the tree is expanded or
    // collapsed.
    for (std::size_t c = 0; c < widths.size(); ++c)
        t.Columns[c].Width = widths[c];
    t.ColumnsChanged();
}

void TfSosFrame::ExpandCollapse(bool expand)
{
    for (TTreeView* tree : Fvst) {
        if (expand)
            tree->ExpandAll();
        else
            tree->CollapseAll();
        // The tree's own fitting runs first and FitTreeColumns then overrides it with the widths
        // of what is drawn.
        tree->FitColumns();
    }
    for (int i = 0; i < 2; ++i)
        FitTreeColumns(i);
}

} // namespace zlv
