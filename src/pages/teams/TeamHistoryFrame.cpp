/*
 * Shows a team's history as a tree beside a side panel with two tabs: which seasons to include
 * (Years) and which history types to list (Display). The year checks and the Years number are kept
 * in step by SyncHistoryListToYears and SyncYearsToHistoryList. A year change calls DoIt(true),
 * which runs BuildHistory over the checked years before refilling the tree, while a type change
 * calls DoIt(false), which only refills the tree from the team's history. DoTree keeps the rows
 * from HistoryRows in FRows and hangs game rows under the group row before them, and
 * THistoryTreeCells supplies their texts, fonts and drawn runs. FFilling, held by guards while the
 * frame sets its own controls, stops the handlers from reacting, and history type checks are saved
 * per data-file type.
 */
#include "pages/teams/TeamHistoryFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplNumberEdit.h"
#include "season/MergeUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/views/GridView.h"
#include "shell/views/PageControls.h"
#include "shell/views/TreeView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

namespace {

// Also used as the frame's object name.
constexpr const char* Section = "TeamHistoryFrame";

struct THistorySettings
{
    int Years = 0;
    bool UseCurrentYear = false;
    int HistoryPage = 0;
};

// The history types' checks follow, one key per data-file type and history type.
const kpl::TIniSettings<THistorySettings>& HistorySettings()
{
    using S = THistorySettings;
    // Years defaults to 1 and is clamped to 0..100, the range cYears allows. HistoryPage is
    // limited to the two tab indices.
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("Years", &S::Years, 1, 0, 100)
                                  .Bool("UseCurrentYear", &S::UseCurrentYear, false)
                                  .Int("HistoryPage", &S::HistoryPage, 0, 0, 1);
    return table;
}

const THistoryRow* HistoryRowOf(const TTreeNode& node)
{
    return node.ObjectAs<const THistoryRow>();
}

// Checkable tool buttons. The constructor makes the Collapse/Expand pair auto-exclusive, with
// Collapse checked first, so one of them stays checked.
QToolButton* HistoryButton(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(true);
    return b;
}

// The history tree's cells: the rows' texts and fonts, a game's date, year, opponent and score
// drawn as runs.
class THistoryTreeCells : public TTreeCellSource, public TTreeCellPainter
{
public:
    explicit THistoryTreeCells(const TTreeView& tree) : FTree(tree) {}

    // Group rows show their title in column 0 and, in columns 1-5, one of two cell sets picked by
    // whether the node is expanded. Game rows fill columns 6-9 only, and AfterCellPaint draws
    // their column 0. Example: an expanded group's column 3 text is r->Expanded[2].Text. Nodes
    // without a row keep the text they came with.
    void CellText(const TTreeNode& node, int col, std::string& text) const override
    {
        const THistoryRow* r = HistoryRowOf(node);
        if (!r)
            return;
        if (!r->IsGame) {
            if (col == 0)
                text = r->Title;
            else if (col <= 5)
                text = (node.Expanded ? r->Expanded : r->Collapsed)[col - 1].Text;
            return;
        }
        switch (col) {
        case 6:
            text = r->OppRank;
            break;
        case 7:
            text = r->OppAtGame.Text;
            break;
        case 8:
            text = r->OppSeason.Text;
            break;
        case 9:
            text = r->GameTitle;
            break;
        default:
            break;
        }
    }
    // Group rows are bold in column 0 and, while expanded, underlined in every column. Cells with
    // their own colour and bold flag (columns 1-5 of groups, 7 and 8 of games) apply those on top.
    void CellFont(const TTreeNode& node, int col, TGridFont& font) const override
    {
        const THistoryRow* r = HistoryRowOf(node);
        if (!r)
            return;
        const THistoryCell* cell = nullptr;
        if (!r->IsGame) {
            if (col == 0)
                font.Style |= fsBold;
            else if (col <= 5)
                cell = &(node.Expanded ? r->Expanded : r->Collapsed)[col - 1];
            if (node.Expanded)
                font.Style |= fsUnderline;
        } else if (col == 7) {
            cell = &r->OppAtGame;
        } else if (col == 8) {
            cell = &r->OppSeason;
        }
        if (cell) {
            font.Color = cell->Color;
            if (cell->Bold)
                font.Style |= fsBold;
        }
    }
    // Draws a game row's first column as runs, 24 pixels in from the cell's left edge. The date
    // comes first. The year starts at the width of the sample "XXX 99, ", and word, bold coloured
    // opponent and score start at the width of "XXX 99, 9999  ". Because the sample texts are
    // measured in the tree font, these start points are the same on every row, whatever the real
    // texts' lengths.
    void AfterCellPaint(QPainter& painter, const TTreeCellPaint& cell, const TTreeNode& node,
                        int col) override
    {
        const THistoryRow* r = HistoryRowOf(node);
        if (!r || !r->IsGame || col != 0)
            return;
        const TGridFont base = FTree.Tree().Font;
        const QFontMetrics fm(ToQFont(base));
        QRect rect = cell.Cell.adjusted(24, 1, 0, 0);
        DrawTextRuns(painter, rect, {{r->Date, base}}, 0);
        DrawTextRuns(painter, rect.adjusted(fm.horizontalAdvance("XXX 99, "), 0, 0, 0),
                     {{r->Year, base}}, 0);
        std::vector<TTextRun> runs;
        if (!r->Word.empty())
            runs.push_back({r->Word, base});
        TGridFont opp = base;
        opp.Style |= fsBold;
        opp.Color = r->OpponentColor;
        runs.push_back({r->Opponent, opp});
        if (!r->Score.empty())
            runs.push_back({r->Score, base});
        DrawTextRuns(painter, rect.adjusted(fm.horizontalAdvance("XXX 99, 9999  "), 0, 0, 0), runs,
                     BlankWidth(base));
    }

private:
    // Only read, for the tree's base font in AfterCellPaint.
    const TTreeView& FTree;
};

} // namespace

// Builds the 190-pixel side panel (label, Years tab, Display tab) to the left of the tree, sets up
// ten tree columns and wires the controls. The lists stay empty until OnBringInAFBSeason, and
// settings wait for FormsOnCreateEvent.
TTeamHistoryFrame::TTeamHistoryFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(Section);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    auto* side = new QWidget(this);
    side->setFixedWidth(190);
    auto* sv = new QVBoxLayout(side);
    sv->setContentsMargins(0, 0, 0, 0);
    cHistoryLabel = new QLabel(side);
    cHistoryLabel->setObjectName("cHistoryLabel");
    cHistoryLabel->setTextFormat(Qt::PlainText);
    QFont bold = cHistoryLabel->font();
    bold.setBold(true);
    cHistoryLabel->setFont(bold);
    sv->addWidget(cHistoryLabel);
    PageControl = new QTabWidget(side);
    PageControl->setObjectName("HistoryPageControl");
    auto* years = new QWidget(PageControl);
    auto* yv = new QVBoxLayout(years);
    cUseCurrentYear = new QCheckBox("Use current year", years);
    cUseCurrentYear->setObjectName("cUseCurrentYear");
    cHistoryYearList = new QListWidget(years);
    cHistoryYearList->setObjectName("cHistoryYearList");
    auto* yearsRow = new QHBoxLayout;
    // Whole numbers from 0 to 100, matching the range the ini table allows for Years.
    cYears = new kpl::TkplNumberEdit(years);
    cYears->setObjectName("cYears");
    cYears->setToolTip("Years to go back");
    cYears->setStatusTip("Years to go back (0 means all history)");
    cYears->SetDigits(0);
    cYears->SetMinValue(0);
    cYears->SetUseMinValue(true);
    cYears->SetMaxValue(100);
    cYears->SetUseMaxValue(true);
    cYears->setFixedWidth(50);
    yearsRow->addWidget(new QLabel("Years", years));
    yearsRow->addWidget(cYears);
    yearsRow->addStretch(1);
    yv->addWidget(cUseCurrentYear);
    yv->addWidget(cHistoryYearList, 1);
    yv->addLayout(yearsRow);
    auto* display = new QWidget(PageControl);
    auto* dv = new QVBoxLayout(display);
    auto* fold = new QHBoxLayout;
    CollapseButton = HistoryButton(display, "CollapseButton", "Collapse view");
    ExpandButton = HistoryButton(display, "ExpandButton", "Expand view");
    CollapseButton->setAutoExclusive(true);
    ExpandButton->setAutoExclusive(true);
    CollapseButton->setChecked(true);
    fold->addWidget(CollapseButton);
    fold->addWidget(ExpandButton);
    dv->addLayout(fold);
    cHistoryTypes = new QListWidget(display);
    cHistoryTypes->setObjectName("cHistoryTypes");
    dv->addWidget(cHistoryTypes, 1);
    auto* allClear = new QHBoxLayout;
    AllButton = new QPushButton("All", display);
    AllButton->setObjectName("AllButton");
    ClearButton = new QPushButton("Clear", display);
    ClearButton->setObjectName("ClearButton");
    allClear->addWidget(AllButton);
    allClear->addWidget(ClearButton);
    dv->addLayout(allClear);
    PageControl->addTab(years, "Years");
    PageControl->addTab(display, "Display");
    sv->addWidget(PageControl, 1);
    h->addWidget(side);

    HistoryTree = new TTreeView(this);
    HistoryTree->setObjectName("HistoryTree");
    TTreeModel& t = HistoryTree->Tree();
    // Columns 1-8 are centred. Widths start at 330 for column 0, 160 for column 9 and 70 for the
    // rest.
    for (int c = 0; c < 10; ++c)
        t.Columns.push_back({HistoryColumns[c],
                             c >= 1 && c <= 8 ? TAlignment::taCenter : TAlignment::taLeftJustify,
                             c == 0 ? 330 : (c == 9 ? 160 : 70)});
    // No column narrower than its header ("O W-L (game)" needs more than 70 pixels).
    t.ColumnsChanged();
    // The first ColumnsChanged gives the header its sections and ensurePolished applies its style,
    // so sectionSizeHint can measure the captions. The second ColumnsChanged then applies the
    // widened widths.
    HistoryTree->header()->ensurePolished();
    for (int c = 0; c < 10; ++c) {
        TTreeColumn& column = t.Columns[static_cast<std::size_t>(c)];
        column.Width = std::max(column.Width, HistoryTree->header()->sectionSizeHint(c));
    }
    t.ColumnsChanged();
    t.Background = 0xF2F2F2;
    t.DefaultNodeHeight = 22;
    HistoryTree->GridLines = true;
    // One object serves as both painter and cell source: the view gets a raw pointer, and the
    // model takes ownership.
    auto cells = std::make_unique<THistoryTreeCells>(*HistoryTree);
    HistoryTree->SetCellPainter(cells.get());
    t.SetOwnedCellSource(std::move(cells));
    h->addWidget(HistoryTree, 1);

    // ChecksForClick turns a click into a full set of checks from the list size and the clicked
    // row. The checks are applied under the guard, then mirrored into the Years number, and the
    // history is rebuilt.
    connect(cHistoryYearList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (FFilling)
            return;
        const auto checks = ChecksForClick(static_cast<std::size_t>(cHistoryYearList->count()),
                                           cHistoryYearList->row(item));
        {
            const kpl::TReentryGuard guard(FFilling);
            for (int i = 0; i < cHistoryYearList->count(); ++i)
                cHistoryYearList->item(i)->setCheckState(
                    checks[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
        }
        SyncYearsToHistoryList();
        DoIt(true);
    });
    // A new Years number rechecks the year list to match and rebuilds the history.
    connect(cYears, &kpl::TkplNumberEdit::ValueChanged, this, [this] {
        if (FFilling)
            return;
        SyncHistoryListToYears();
        DoIt(true);
    });
    // Turning the current year off lowers Years by one before the list is rebuilt: 4 becomes 3,
    // while 0 stays 0. InitYearsList then rechecks the new list from that number.
    connect(cUseCurrentYear, &QCheckBox::toggled, this, [this](bool on) {
        if (FFilling)
            return;
        if (!on && cYears->AsInteger() > 0)
            cYears->SetNumber(static_cast<double>(cYears->AsInteger() - 1));
        InitYearsList();
        DoIt(true);
    });
    // Type changes only refill the tree from the existing history.
    connect(cHistoryTypes, &QListWidget::itemChanged, this, [this] {
        if (!FFilling)
            DoIt(false);
    });
    // All and Clear set every item under the guard, so itemChanged does not refill the tree once
    // per item; the tree is then refilled once.
    connect(AllButton, &QPushButton::clicked, this, [this] {
        {
            const kpl::TReentryGuard guard(FFilling);
            for (int i = 0; i < cHistoryTypes->count(); ++i)
                cHistoryTypes->item(i)->setCheckState(Qt::Checked);
        }
        DoIt(false);
    });
    connect(ClearButton, &QPushButton::clicked, this, [this] {
        {
            const kpl::TReentryGuard guard(FFilling);
            for (int i = 0; i < cHistoryTypes->count(); ++i)
                cHistoryTypes->item(i)->setCheckState(Qt::Unchecked);
        }
        DoIt(false);
    });
    connect(CollapseButton, &QToolButton::clicked, this, [this] { HistoryTree->CollapseAll(); });
    connect(ExpandButton, &QToolButton::clicked, this, [this] { HistoryTree->ExpandAll(); });
}

// Loads Years, the current-year switch and the tab under the guard. FTypesFor is then set to -1,
// so HistoryTypeSettings writes nothing until SetupHistoryTypeList has filled a list for a real
// data-file type.
void TTeamHistoryFrame::FormsOnCreateEvent(QWidget* /*aForm*/, QWidget* aParent)
{
    if (aParent && !aParent->layout()) {
        auto* l = new QVBoxLayout(aParent);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(this);
    }
    const THistorySettings s = HistorySettings().Load(*kpl::GetAppIniFile(), Section);
    {
        const kpl::TReentryGuard guard(FFilling);
        cYears->SetNumber(s.Years);
        cUseCurrentYear->setChecked(s.UseCurrentYear);
        PageControl->setCurrentIndex(s.HistoryPage);
    }
    FTypesFor = -1;
}

// Saves the three settings, then the type checks under the data-file type they were loaded for.
void TTeamHistoryFrame::FormsOnDestroyEvent(QWidget* /*aForm*/)
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    HistorySettings().Save({static_cast<int>(cYears->AsInteger()), cUseCurrentYear->isChecked(),
                            PageControl->currentIndex()},
                           *ini, Section);
    HistoryTypeSettings(false);
}

// Reads (read true) or writes the check of each listed history type, under a key built from
// FTypesFor and the type stored in the item. A key that is missing reads as unchecked. The guard
// stops itemChanged from refilling the tree on each check that is read.
void TTeamHistoryFrame::HistoryTypeSettings(bool read)
{
    if (FTypesFor < 0)
        return;
    auto ini = kpl::GetAppIniFile();
    const auto type = static_cast<TDatafileType>(FTypesFor);
    const kpl::TReentryGuard guard(FFilling);
    for (int i = 0; i < cHistoryTypes->count(); ++i) {
        QListWidgetItem* item = cHistoryTypes->item(i);
        const auto ht = static_cast<THistoryType>(item->data(Qt::UserRole).toInt());
        const std::string key = HistoryTypeKey(type, ht);
        if (read)
            item->setCheckState(ini->ReadBool(Section, key, false) ? Qt::Checked : Qt::Unchecked);
        else
            ini->WriteBool(Section, key, item->checkState() == Qt::Checked);
    }
}

// Rebuilds the type list only when the season's data-file type differs from the listed one, so two
// seasons of the same type keep the list and its checks. The old checks are saved under the old
// type first. The new list is then created all unchecked, and its saved checks are read back.
void TTeamHistoryFrame::SetupHistoryTypeList()
{
    if (!HasSeason() || FTypesFor == static_cast<int>(FBS->DatafileType))
        return;
    HistoryTypeSettings(false);
    FTypesFor = static_cast<int>(FBS->DatafileType);
    {
        const kpl::TReentryGuard guard(FFilling);
        cHistoryTypes->clear();
        for (THistoryType ht : OfferedHistoryTypes(FBS->DatafileType)) {
            auto* item = new QListWidgetItem(
                QString::fromStdString(std::string(HistoryTypeText[ht])), cHistoryTypes);
            item->setData(Qt::UserRole, static_cast<int>(ht));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    HistoryTypeSettings(true);
}

// Forgets the team and empties the tree, then refits the lists to the new season or empties them.
// No history is built until a team is activated.
void TTeamHistoryFrame::OnBringInAFBSeason()
{
    FTeam = nullptr;
    ClearTree();
    SetupHistoryTypeList();
    InitYearsList();
}

void TTeamHistoryFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

// Fills the year list from HistoryYears for the season's data-file type and year and the state of
// cUseCurrentYear, all unchecked. SyncHistoryListToYears then checks the years the Years number
// selects. Without a season the list stays empty.
void TTeamHistoryFrame::InitYearsList()
{
    {
        const kpl::TReentryGuard guard(FFilling);
        cHistoryYearList->clear();
        if (HasSeason())
            for (int year : HistoryYears(HistorySeasonFiles(FBS->DatafileType), FBS->FBYear,
                                         cUseCurrentYear->isChecked())) {
                auto* item = new QListWidgetItem(QString::number(year), cHistoryYearList);
                item->setData(Qt::UserRole, year);
                // Items are checkable but not editable. The year itself sits under Qt::UserRole,
                // where CheckedYears and SyncHistoryListToYears read it.
                item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
                item->setCheckState(Qt::Unchecked);
            }
    }
    SyncHistoryListToYears();
}

// ChecksForYears decides the checks from the list's years, the Years number and the season year (0
// without a season). Passing the result on to SyncYearsToHistoryList makes the styling, the label
// and the number agree with it.
void TTeamHistoryFrame::SyncHistoryListToYears()
{
    std::vector<int> years;
    for (int i = 0; i < cHistoryYearList->count(); ++i)
        years.push_back(cHistoryYearList->item(i)->data(Qt::UserRole).toInt());
    const auto checks =
        ChecksForYears(years, static_cast<int>(cYears->AsInteger()), HasSeason() ? FBS->FBYear : 0);
    {
        const kpl::TReentryGuard guard(FFilling);
        for (std::size_t i = 0; i < checks.size(); ++i) {
            QListWidgetItem* item = cHistoryYearList->item(static_cast<int>(i));
            item->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
        }
    }
    SyncYearsToHistoryList();
}

// Shows checked years in bold blue, counts them and sets the Years number to that count. The one
// exception is that 0 is kept when every year is checked, since 0 means all history. Example: with
// 5 years all checked, Years 0 stays 0; Years 3 with 2 years checked becomes 2.
void TTeamHistoryFrame::SyncYearsToHistoryList()
{
    int count = 0;
    for (int i = 0; i < cHistoryYearList->count(); ++i) {
        QListWidgetItem* item = cHistoryYearList->item(i);
        const bool on = item->checkState() == Qt::Checked;
        count += on;
        QFont f = cHistoryYearList->font();
        f.setBold(on);
        item->setFont(f);
        item->setForeground(on ? QColor(0, 0, 255) : QColor(0, 0, 0));
    }
    {
        // Under the guard, so SetNumber does not reach the ValueChanged handler and loop back into
        // SyncHistoryListToYears.
        const kpl::TReentryGuard guard(FFilling);
        if (cYears->AsInteger() != count &&
            !(cYears->AsInteger() == 0 && count == cHistoryYearList->count()))
            cYears->SetNumber(count);
    }
    // The label text comes from YearsLabel with the checked count.
    cHistoryLabel->setText(QString::fromStdString(YearsLabel(count)));
}

std::vector<int> TTeamHistoryFrame::CheckedYears() const
{
    std::vector<int> years;
    for (int i = 0; i < cHistoryYearList->count(); ++i)
        if (cHistoryYearList->item(i)->checkState() == Qt::Checked)
            years.push_back(cHistoryYearList->item(i)->data(Qt::UserRole).toInt());
    return years;
}

// Types whose items are checked, read back from the type stored under Qt::UserRole; HistoryRows
// filters the rows by this set.
THistoryTypeSet TTeamHistoryFrame::SelectedTypes() const
{
    THistoryTypeSet set;
    for (int i = 0; i < cHistoryTypes->count(); ++i)
        if (cHistoryTypes->item(i)->checkState() == Qt::Checked)
            set.Include(
                static_cast<THistoryType>(cHistoryTypes->item(i)->data(Qt::UserRole).toInt()));
    return set;
}

// With callBuildHistory false, only the tree is refilled from the team's existing history.
void TTeamHistoryFrame::OnTeamHistoryActivate(TTeam* aTeam, bool callBuildHistory)
{
    FTeam = aTeam;
    DoIt(callBuildHistory);
}

// The tree is cleared before FRows because its nodes point into FRows.
void TTeamHistoryFrame::ClearTree()
{
    HistoryTree->Tree().Clear();
    FRows.clear();
}

// Runs the build and the tree fill under a busy cursor. A std::exception is noted and reported
// only after the inner block has ended and the cursor has gone. The report gives the preferences'
// support address, or "the maintainers" when that is empty.
void TTeamHistoryFrame::DoIt(bool callBuildHistory)
{
    bool failed = false;
    {
        TBusyCursor busy;
        try {
            ClearTree();
            if (callBuildHistory && HasSeason()) {
                // Paints the emptied tree before BuildHistory runs.
                repaint();
                BuildHistory(*FBS, CheckedYears());
            }
            DoTree();
        } catch (const std::exception&) {
            failed = true;
        }
    }
    if (failed) {
        std::string address = "the maintainers";
        if (!Prefs->SupportAddress.empty())
            address = Prefs->SupportAddress;
        kpl::MessageBoxDlg("Something very bad must have gone wrong!\n\nIf you have any "
                           "information on what happened, please report it to " +
                               address,
                           "What happened?", kpl::MB_OK | kpl::MB_ICONERROR);
    }
}

// Each node holds a pointer into FRows, so FRows is replaced only after t.Clear() and must not
// change while the tree shows it. Game rows hang under the last group row seen, or at the root if
// no group row has come yet.
void TTeamHistoryFrame::DoTree()
{
    TTreeModel& t = HistoryTree->Tree();
    t.BeginUpdate();
    t.Clear();
    FRows = HistoryRows(FTeam ? FTeam->History() : nullptr, SelectedTypes());
    TTreeNode* group = nullptr;
    for (const THistoryRow& r : FRows) {
        TTreeNode* node =
            t.AddNode(r.IsGame ? group : nullptr, r.IsGame ? 1 : 0, const_cast<THistoryRow*>(&r));
        if (!r.IsGame)
            group = node;
    }
    t.EndUpdate();
    // Nodes are expanded after the fill only while the Expand button is checked.
    if (ExpandButton->isChecked())
        HistoryTree->ExpandAll();
}

} // namespace zlv
