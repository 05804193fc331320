/*
 * Shows the conference-versus-conference view. The top of a vertical splitter holds a game-type
 * combo box and a grid of records; the bottom holds two rich-text lists of the selected cell's
 * wins and losses. TConfVsConfModel fills the grid from the conference list and the chosen game
 * types, and it supplies the game lines for a cell. The FFilling flag is raised by TReentryGuard
 * while the combo index is set or the grid is refilled, so the signals these raise start no second
 * fill and no cell lookup. The combo's index is loaded from the ini file when the form is created
 * and saved when it is destroyed.
 */
#include "pages/conferences/ConfVsConfFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplGraphics.h"
#include "season/Conference.h"
#include "shell/views/GridView.h"
#include "shell/views/MiniHtml.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zlv {

namespace {

constexpr const char* ConfVsConfSection = "ConfVsConfPage";

struct TConfVsConfSettings
{
    int GameTypes = 0;
};

// An index past the list's end is read as the first.
const kpl::TIniSettings<TConfVsConfSettings>& ConfVsConfSettings()
{
    using S = TConfVsConfSettings;
    // The stored value may range from 0 to INT_MAX, with default 0. The check against the combo's
    // item count happens when the value is used in FormsOnCreateEvent.
    static const auto table = kpl::TIniSettings<S>().Int("GameTypes", &S::GameTypes, 0, 0, INT_MAX,
                                                         kpl::TOutside::Default);
    return table;
}

QString Lines(const std::vector<std::string>& lines)
{
    std::string html;
    // Each line is converted from mini-HTML and ends with a line break, so one game shows per
    // line; an empty list gives an empty text.
    for (const std::string& l : lines)
        html += MiniHtmlToRichText(l) + "<br>";
    return QString::fromStdString(html);
}

} // namespace

TConfVsConfFrame::TConfVsConfFrame(QWidget* parent) : TAbstractPageBaseFrame(parent)
{
    setObjectName("ConfVsConfFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName("Splitter");
    layout->addWidget(Splitter);
    auto* top = new QWidget(Splitter);
    top->setObjectName("TopPanel");
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(2);
    cGameTypes = new QComboBox(top);
    cGameTypes->setObjectName("cGameTypes");
    cGameTypes->setToolTip("Game Types");
    for (const std::string& item : GameTypeItems())
        cGameTypes->addItem(QString::fromStdString(item));
    auto* bar = new QHBoxLayout;
    bar->addWidget(cGameTypes);
    bar->addStretch(1);
    tv->addLayout(bar);
    FGrid = new TGridView(top);
    FGrid->setObjectName("FGrid");
    FGrid->setStatusTip("Click a win-loss record to see the game results");
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->addWidget(FGrid);
    tv->addStretch(1);
    // The model writes straight into the grid's data, so it is created after the grid.
    FModel = std::make_unique<TConfVsConfModel>(FGrid->Data());
    connect(FGrid, &TGridView::CellSelected, this, [this](int col, int row) {
        // Selections made during FillGrid are ignored, so after a refill both lists stay empty
        // until the user picks a cell.
        if (!FFilling)
            CellSelected(col, row);
    });
    auto* bottom = new QWidget(Splitter);
    bottom->setObjectName("BottomPanel");
    auto* bh = new QHBoxLayout(bottom);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->setSpacing(2);
    auto makeList = [bottom](const char* name) {
        auto* l = new QTextBrowser(bottom);
        l->setObjectName(name);
        QPalette p = l->palette();
        p.setColor(QPalette::Base, kpl::ToQColor(BandColor2));
        l->setPalette(p);
        return l;
    };
    lWins = makeList("lWins");
    lLoses = makeList("lLoses");
    bh->addWidget(lWins, 1);
    bh->addWidget(lLoses, 1);
    Splitter->setStretchFactor(1, 1);
    connect(cGameTypes, &QComboBox::currentIndexChanged, this, [this] {
        // Setting the saved index in FormsOnCreateEvent happens under the guard, so it triggers no
        // fill before any conferences are known.
        if (!FFilling)
            FillGrid();
    });
}

TConfVsConfFrame::~TConfVsConfFrame() = default;

void TConfVsConfFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    const int index = ConfVsConfSettings().Load(*kpl::GetAppIniFile(), ConfVsConfSection).GameTypes;
    const kpl::TReentryGuard guard(FFilling);
    // A stored index past the list's end falls back to the first item.
    cGameTypes->setCurrentIndex(index >= 0 && index < cGameTypes->count() ? index : 0);
}

void TConfVsConfFrame::FormsOnDestroyEvent(QWidget* /*aForm*/)
{
    ConfVsConfSettings().Save({cGameTypes->currentIndex()}, *kpl::GetAppIniFile(),
                              ConfVsConfSection);
    FConferenceList.clear();
}

void TConfVsConfFrame::OnBringInAFBSeason()
{
    FConferenceList.clear();
    FModel->Clear();
    lWins->clear();
    lLoses->clear();
}

void TConfVsConfFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

void TConfVsConfFrame::OnActivate(std::vector<TConference*> conferences)
{
    FConferenceList = std::move(conferences);
    FillGrid();
}

void TConfVsConfFrame::FillGrid()
{
    lWins->clear();
    lLoses->clear();
    const kpl::TReentryGuard guard(FFilling);
    FModel->Fill(FConferenceList, ConfVsConfGameTypes(cGameTypes->currentIndex()));
    FGrid->AutoSizeColumns(true, 3);
    // Selects a cell only when a data row exists: the first non-fixed column of row 1.
    if (FGrid->Data().RowCount() > 1)
        FGrid->SetCurrentCell(FGrid->Data().FixedCols(), 1);
    FGrid->scrollToTop();
    FitGridHeight();
}

void TConfVsConfFrame::FitGridHeight()
{
    const int rows = FGrid->Data().RowCount();
    // Adds one view row height for each data row below the header. Example: RowCount 4 adds the
    // heights of view rows 0, 1 and 2 to the header and frame heights.
    int h = FGrid->horizontalHeader()->height() + 2 * FGrid->frameWidth();
    for (int r = 1; r < rows; ++r)
        h += FGrid->rowHeight(r - 1);
    if (FGrid->horizontalScrollBar()->isVisible())
        h += FGrid->horizontalScrollBar()->height();
    // The grid is capped at two thirds of the frame's height using integer division: a height of
    // 500 gives 166 * 2 = 332.
    h = std::min(h, height() / 3 * 2);
    FGrid->setFixedHeight(std::max(h, 20));
    // The top pane is sized to hold the grid, the combo box and 4 pixels; the bottom pane gets the
    // rest, never less than 0.
    const int top = h + cGameTypes->sizeHint().height() + 4;
    Splitter->setSizes({top, std::max(height() - top, 0)});
}

void TConfVsConfFrame::resizeEvent(QResizeEvent* event)
{
    TAbstractPageBaseFrame::resizeEvent(event);
    // Refits on every resize because the cap depends on the frame's height.
    FitGridHeight();
}

void TConfVsConfFrame::CellSelected(int col, int row)
{
    // Asks the model for the games behind the clicked cell and shows wins on the left and losses
    // on the right.
    const TConfGameLines lines = FModel->GamesOfCell(col, row);
    lWins->setHtml(Lines(lines.Wins));
    lLoses->setHtml(Lines(lines.Losses));
}

} // namespace zlv
