/*
 * Qt views over TTeamFindModel and the tracked-team history. Find Team forwards the search text,
 * level checks, list clicks and Up/Down keys in the search box to the model, then redraws the
 * match list from the model's matches and selection; the model itself sets the tracked team or
 * fires the find event. FindTeam runs it modally, either reporting picks to the caller's event or,
 * without one, holding the tracked team in find mode while it is open. The history pop-up is a
 * frameless list of earlier tracked teams, sized and placed below the control that opened it. A
 * press or Enter on a team accepts the pop-up, and PickTracedTeamFromHistoryList then makes that
 * team the tracked one.
 */
#include "shell/dialogs/FindTeamDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplCheckListBox.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/PageControls.h"

#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

namespace {

using kpl::Q;

// The look of both team lists: bold 15-pixel Trebuchet MS on light grey.
void StyleTeamList(kpl::TkplListBox* list, bool withFootball)
{
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(kpl::GetScaledFontSize(15));
    f.setBold(true);
    list->setFont(f);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, QColor(0xD3, 0xD3, 0xD3));
    list->setPalette(pal);
    // The find list passes true here and the history list false.
    GU->AttachTeamListBox(list, withFootball);
}

} // namespace

// ---- Find Team ----

TTeamFindDialog::TTeamFindDialog(TFBSeason& season, TTrackTeam* trackTeam, QWidget* parent)
    : QDialog(parent), FModel(season, trackTeam)
{
    setObjectName("TeamFindDialog");
    setWindowTitle("Find Team");
    // A tool window; FindTeam makes it modal by running exec.
    setWindowFlag(Qt::Tool);

    auto* main = new QHBoxLayout(this);
    auto* search = new QGroupBox("Search for...", this);
    auto* searchLayout = new QVBoxLayout(search);
    cSearchStr = new QLineEdit(search);
    cSearchStr->setObjectName("cSearchStr");
    SetHint(cSearchStr, "Search for team's name, initials, sort name, city, or even nickname");
    TeamListBox = new kpl::TkplListBox(search);
    TeamListBox->setObjectName("TeamListBox");
    // A right click selects the row under it as well.
    TeamListBox->SetRightClickSelects(true);
    StyleTeamList(TeamListBox, true);
    searchLayout->addWidget(cSearchStr);
    searchLayout->addWidget(TeamListBox, 1);
    // The search panel takes three parts of the width and the level panel two.
    main->addWidget(search, 3);

    auto* right = new QVBoxLayout;
    auto* levels = new QGroupBox("Division types", this);
    auto* levelsLayout = new QVBoxLayout(levels);
    cLevels = new kpl::TkplCheckListBox(levels);
    cLevels->setObjectName("cLevels");
    QFont bold = cLevels->font();
    bold.setBold(true);
    cLevels->setFont(bold);
    levelsLayout->addWidget(cLevels, 1);
    auto* levelButtons = new QHBoxLayout;
    cAllLevels = new QPushButton("All", levels);
    cAllLevels->setObjectName("cAllLevels");
    cNoLevels = new QPushButton("Clear", levels);
    cNoLevels->setObjectName("cNoLevels");
    levelButtons->addWidget(cAllLevels);
    levelButtons->addWidget(cNoLevels);
    levelsLayout->addLayout(levelButtons);
    right->addWidget(levels, 1);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    // Enter in the search box closes with OK; it never runs "All" or "Clear".
    OKBtn->setDefault(true);
    cAllLevels->setAutoDefault(false);
    cNoLevels->setAutoDefault(false);
    right->addWidget(OKBtn, 0, Qt::AlignRight);
    main->addLayout(right, 2);

    auto ini = kpl::GetAppIniFile();
    // The checks are loaded before the check list is filled, so the items start in their saved
    // state. Items follow FModel.Levels() order, so check-list row i is level i; each shows its
    // tab label, or its name when the tab label is empty.
    FModel.LoadLevelChecks(*ini);
    for (const TLevelCheck& c : FModel.Levels())
        cLevels->AddItem(c.Level->TabLabel().empty() ? c.Level->Name() : c.Level->TabLabel(),
                         c.Checked);
    // Width and height default to 460 by 380 and the position to 0,0 when the keys are missing.
    const kpl::TPlacement place = TeamFindPlacement().Load(*ini, TeamFindSection);
    kpl::RestoreWindowPlace(this, place);

    // The filter lets eventFilter move the match selection with Up and Down while the focus stays
    // in the search box.
    cSearchStr->installEventFilter(this);
    // Every edit refilters: the model rebuilds the matches, selects the first one and fires a
    // pick, then the list is redrawn.
    connect(cSearchStr, &QLineEdit::textChanged, this, [this](const QString& text) {
        FModel.SetSearchText(text.toStdString());
        ShowMatches();
    });
    // The list already shows the clicked row selected: it is not rebuilt (a double click
    // needs its item).
    connect(TeamListBox, &kpl::TkplListBox::ItemChosen, this,
            [this] { FModel.Select(TeamListBox->ItemIndex()); });
    // A double click selects its row in the model and closes with OK.
    connect(TeamListBox, &QListWidget::itemDoubleClicked, this, [this] {
        FModel.Select(TeamListBox->ItemIndex());
        accept();
    });
    // The row index is the level index; the model rebuilds both the team list and the matches.
    connect(cLevels, &kpl::TkplCheckListBox::CheckClicked, this, [this](int i) {
        FModel.SetLevelChecked(i, cLevels->Checked(i));
        ShowMatches();
    });
    // All and Clear change every check in the model, then copy the checks to the list without
    // events, then redraw the matches.
    connect(cAllLevels, &QPushButton::clicked, this, [this] {
        FModel.SetAllLevels(true);
        ShowLevelChecks();
        ShowMatches();
    });
    connect(cNoLevels, &QPushButton::clicked, this, [this] {
        FModel.SetAllLevels(false);
        ShowLevelChecks();
        ShowMatches();
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    kpl::AdjustFormOnCreate(this, true);
    cSearchStr->setFocus();
}

TTeamFindDialog::~TTeamFindDialog()
{
    auto ini = kpl::GetAppIniFile();
    const kpl::TPlacement place = kpl::WindowPlace(this);
    // Only the position and the level checks are saved; width and height are not.
    FModel.SaveSettings(*ini, place.Top, place.Left);
}

void TTeamFindDialog::OverrideLevels(const TLevelsList& levels)
{
    // Runs after the saved checks were loaded, so the caller's levels win for this run; since the
    // destructor saves the model's checks, the overridden ones are what the file keeps.
    FModel.OverrideLevels(levels);
    ShowLevelChecks();
}

void TTeamFindDialog::Start()
{
    // The search text is cleared without a textChanged event, so the lists are built once here
    // rather than by the handler.
    kpl::SetEditTextNoChangeEvent(cSearchStr, "");
    FModel.BuildTeamList();
    FModel.BuildMatchList();
    ShowMatches();
}

void TTeamFindDialog::ShowLevelChecks()
{
    for (std::size_t i = 0; i < FModel.Levels().size(); ++i)
        cLevels->SetCheckedNoEvent(static_cast<int>(i), FModel.Levels()[i].Checked);
}

void TTeamFindDialog::ShowMatches()
{
    // Blocked signals keep clearing and refilling from reaching the ItemChosen handler, which
    // would call Select on the model.
    const QSignalBlocker block(TeamListBox);
    TeamListBox->clear();
    for (TTeam* team : FModel.Matches())
        TeamListBox->AddObject(team->DisplayName(dtName), team);
    TeamListBox->SetItemIndex(FModel.Selected());
}

bool TTeamFindDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the search box while there are matches are handled. Up and Down step
    // through the matches with wrap-around in the model, the list follows the new index, and the
    // key is consumed so the text cursor does not move; every other key goes on to QDialog.
    if (watched == cSearchStr && event->type() == QEvent::KeyPress && !FModel.Matches().Empty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (key == Qt::Key_Up)
                FModel.SelectPrevious();
            else
                FModel.SelectNext();
            TeamListBox->SetItemIndex(FModel.Selected());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FindTeam(const TLevelsList& levels, std::function<void(TTeam*)> findEvent, QWidget* parent)
{
    // Without a loaded season nothing is shown.
    if (!HasSeason())
        return;
    const bool findMode = !findEvent;
    TTeamFindDialog dlg(*FBS, &*TrackTeam, parent);
    // The event and the levels are set before Start, so the first pick Start fires already goes to
    // the event and uses the given levels. Find mode is switched on before Start and off only
    // after exec returns.
    dlg.Model().OnFind.Set(std::move(findEvent), &dlg);
    dlg.OverrideLevels(levels);
    if (findMode)
        TrackTeam->SetFindTeamEnabled(true);
    dlg.Start();
    dlg.exec();
    if (findMode)
        TrackTeam->SetFindTeamEnabled(false);
}

// ---- the tracked-team history ----

TTrackedTeamHistroyDialog::TTrackedTeamHistroyDialog(const std::vector<TTeam*>& teams,
                                                     QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    // Frameless, so the coloured border and the title strip come from its own panels.
    setObjectName("TrackedTeamHistroyDialog");
    setWindowTitle("Choose tracked team");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    BorderPanel = new QWidget(this);
    BorderPanel->setObjectName("BorderPanel");
    BorderPanel->setAutoFillBackground(true);
    QPalette border = BorderPanel->palette();
    const TTeam* tracked = TrackTeam->Team();
    // The border takes the tracked team's first colour, or the window colour when no team is
    // tracked.
    border.setColor(QPalette::Window, tracked ? kpl::ToQColor(tracked->GetColors(0))
                                              : palette().color(QPalette::Window));
    BorderPanel->setPalette(border);
    outer->addWidget(BorderPanel);
    auto* inner = new QVBoxLayout(BorderPanel);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->setSpacing(0);

    Panel1 = new QWidget(BorderPanel);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(16);
    Panel1->setAutoFillBackground(true);
    QPalette strip = Panel1->palette();
    // A light blue strip 16 pixels high holds Clear on the left and the close button on the right.
    strip.setColor(QPalette::Window, QColor(0xAD, 0xD8, 0xE6));
    Panel1->setPalette(strip);
    auto* title = new QHBoxLayout(Panel1);
    title->setContentsMargins(0, 0, 0, 0);
    ClearBtn = new QPushButton("Clear", Panel1);
    ClearBtn->setObjectName("ClearBtn");
    ClearBtn->setFlat(true);
    ClearBtn->setAutoDefault(false); // Enter never empties the history
    // Wide enough for the text plus 12 pixels.
    ClearBtn->setFixedSize(ClearBtn->fontMetrics().horizontalAdvance("Clear") + 12, 16);
    CloseBtn = new QToolButton(Panel1);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setText("x");
    CloseBtn->setAutoRaise(true);
    CloseBtn->setFixedSize(16, 16);
    title->addWidget(ClearBtn);
    title->addStretch();
    title->addWidget(CloseBtn);
    inner->addWidget(Panel1);

    TeamListBox = new kpl::TkplListBox(BorderPanel);
    TeamListBox->setObjectName("TeamListBox");
    SetHint(TeamListBox, "Select a team for the Tracked Team|Team List");
    StyleTeamList(TeamListBox, false);
    TeamListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TeamListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widest "name and nick" text is measured in the list's font; the window is that plus 40
    // pixels, at least 200. Example: widest 250 gives 290; widest 120 gives 200.
    int widest = 0;
    const QFontMetrics fm(TeamListBox->font());
    for (TTeam* team : teams) {
        const std::string text = team->DisplayName(dtNameAndNick);
        TeamListBox->AddObject(text, team);
        widest = std::max(widest, fm.horizontalAdvance(Q(text)));
    }
    // The first row is selected when there are teams, none otherwise.
    TeamListBox->SetItemIndex(teams.empty() ? -1 : 0);
    inner->addWidget(TeamListBox, 1);
    setFixedWidth(std::max(200, widest + 40));

    // Clear empties the tracked history, records it in FCleared and closes as rejected, so no team
    // is picked.
    connect(ClearBtn, &QPushButton::clicked, this, [this] {
        TrackTeam->ClearHistory();
        FCleared = true;
        reject();
    });
    connect(CloseBtn, &QToolButton::clicked, this, &QDialog::reject);
    // A press on a row accepts at once when a row is selected.
    connect(TeamListBox, &QListWidget::itemPressed, this, [this] {
        if (SelectedTeam())
            accept();
    });
}

TTeam* TTrackedTeamHistroyDialog::SelectedTeam() const
{
    const int i = TeamListBox->ItemIndex();
    // -1 means no row; otherwise the row's object is the team stored by AddObject.
    return i < 0 ? nullptr : static_cast<TTeam*>(TeamListBox->Objects(i));
}

void TTrackedTeamHistroyDialog::PlaceBelow(QWidget* sender)
{
    // Without rows a row height of 21 is assumed. Frames are the 4-pixel margin on each side plus
    // the list's frame on each side. Example: 5 rows of 20, a title of 16 and frames of 10 give
    // 126, capped at the work area's height.
    const int rows = TeamListBox->count();
    const int rowHeight = rows > 0 ? TeamListBox->sizeHintForRow(0) : 21;
    const int frames = 2 * 4 + 2 * TeamListBox->frameWidth();
    setFixedHeight(
        HistoryPopupHeight(rows, rowHeight, Panel1->height(), frames, kpl::WorkArea().height()));
    kpl::PositionDialogBelowControl(this, sender, 0, 0);
    // Dropped from a button near the window's right edge, it ends at that edge.
    if (sender && sender->window() != this) {
        const QRect owner = kpl::FrameRect(sender->window());
        const QRect frame = kpl::FrameRect(this);
        if (frame.right() > owner.right())
            kpl::MoveFrameTo(this, QPoint(std::max(owner.left(), owner.right() + 1 - frame.width()),
                                          frame.top()));
        kpl::BringControlIntoView(this);
    }
}

void TTrackedTeamHistroyDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter accepts only when a row is selected; otherwise the key goes on to QDialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectedTeam()) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TTrackedTeamHistroyDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After showing, the list has the focus and the mouse pointer is put over the first row, three
    // quarters along and at its vertical centre.
    TeamListBox->setFocus();
    if (TeamListBox->count() > 0) {
        const QRect first = TeamListBox->visualItemRect(TeamListBox->item(0));
        QCursor::setPos(TeamListBox->viewport()->mapToGlobal(
            QPoint(first.left() + first.width() * 3 / 4, first.center().y())));
    }
}

void PickTracedTeamFromHistoryList(QWidget* sender)
{
    // Nothing is shown when there is no history, or when none of its teams is in the loaded
    // season.
    if (!TrackTeam->HasHistory())
        return;
    const std::vector<TTeam*> teams = TrackedTeamHistoryTeams(*TrackTeam, FBS);
    if (teams.empty())
        return;
    TTrackedTeamHistroyDialog dlg(teams, sender ? sender->window() : nullptr);
    dlg.PlaceBelow(sender);
    // On accept with a selected row the tracked team changes; on reject, Clear included, nothing
    // more is done here.
    if (dlg.exec() == QDialog::Accepted)
        if (TTeam* team = dlg.SelectedTeam())
            TrackTeam->SetTeam(team);
}

} // namespace zlv
