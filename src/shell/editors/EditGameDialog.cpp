/*
 * Runs a modal dialog that adds or edits one game through a TEditGameModel session. AddGame and
 * EditGame start the session (BeginAdd or BeginEdit), SetGameAttributes copies the model's game
 * into the controls, RunModal shows the dialog, and the session then ends with Commit or Cancel.
 * GetGameAttributes writes the controls back into the game before team changes, swaps and on OK,
 * where done refuses a title that TitleOK rejects. The FSetting reentry guard keeps the TV handler
 * quiet while the controls are filled. Window placement and the close-when-complete check are read
 * from the application ini in the constructor and written back in the destructor.
 */
#include "shell/editors/EditGameDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplDateTimeEdit.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowTitle.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Game.h"
#include "season/MiscUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TV.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/editors/EditOpponentDlg.h"
#include "shell/editors/GameDialogsModel.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/MiniHtml.h"
#include "shell/views/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zlv {

// Shared instance pointer; the destructor resets it only when it still points at the dialog being
// destroyed.
TEditGameDialog* EditGameDialog = nullptr;

namespace {

// Ini section used both for loading in the constructor and for the erase-and-save in the
// destructor.
constexpr const char* Section = "EditGameDialog";

struct TEditGameSettings
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool SaveWhenOppComplete = false;
};

// The size defaults to the designed one and is only read.
kpl::TIniSettings<TEditGameSettings> Settings(int width = 0, int height = 0)
{
    using S = TEditGameSettings;
    // Width and Height are NotSaved, so Save writes only Top, Left and SaveWhenOppComplete. The
    // defaults passed in matter only when loading: the constructor passes its sizeHint, while the
    // destructor calls Settings() with zeros that are never written.
    return kpl::TIniSettings<S>()
        .Int("Top", &S::Top, 0)
        .Int("Left", &S::Left, 0)
        .Bool("SaveWhenOppComplete", &S::SaveWhenOppComplete, false)
        .Int("Width", &S::Width, width)
        .NotSaved()
        .Int("Height", &S::Height, height)
        .NotSaved();
}

using kpl::Q;

// Returns the shared opponent picker used by ChooseSide, making it on the first call when none
// exists.
TEditOpponentDlg* Picker(QWidget* owner)
{
    if (EditOpponentDlg)
        return EditOpponentDlg;
    // Made once on first use when the program did not make one at start-up.
    auto* dlg = new TEditOpponentDlg(owner);
    EditOpponentDlg = dlg;
    // A picker made here gets OnBringInAFBSeason right away, before its first GetOpponent call.
    dlg->OnBringInAFBSeason();
    return dlg;
}

} // namespace

TEditGameDialog::TEditGameDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditGameDialog");
    setWindowTitle("Add Game");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(6);

    cGameDesc = new QLabel(this);
    cGameDesc->setObjectName("cGameDesc");
    cGameDesc->setTextFormat(Qt::RichText);
    cGameDesc->setMinimumHeight(29);
    cGameDesc->setAlignment(Qt::AlignCenter);
    cGameDesc->setWordWrap(true);
    QFont descFont = kpl::ProgramFont("Comic Sans MS");
    descFont.setPixelSize(kpl::GetScaledFontSize(16));
    descFont.setBold(true);
    cGameDesc->setFont(descFont);
    cGameDesc->setStyleSheet("QLabel#cGameDesc { background: qlineargradient(x1:0, y1:0, x2:1, "
                             "y2:0, stop:0 #A6CAF0, stop:1 #FFFBF0); padding: 3px; }");
    main->addWidget(cGameDesc);

    auto* body = new QHBoxLayout();
    main->addLayout(body);

    // Left: calendar, time, network.
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    DatePickerPanel = new QWidget(this);
    DatePickerPanel->setObjectName("DatePickerPanel");
    DatePickerPanel->setFixedSize(200, 202);
    SetHint(DatePickerPanel, "Game date");
    left->addWidget(DatePickerPanel);
    DatePicker = new TFBDatePickerFrame(DatePickerPanel);
    // The frame is hosted in the fixed-size panel above; the panel's 200 by 202 size bounds the
    // calendar.
    DatePicker->FormsOnCreateEvent(this, DatePickerPanel);
    DatePicker->SetForGameDays(true);
    // Every date change from the picker refreshes the opponent's games-of-the-week label through
    // GameDateChanged.
    connect(DatePicker, &TFBDatePickerFrame::DateChanged, this,
            [this](double d) { GameDateChanged(d); });

    auto* timeRow = new QHBoxLayout();
    left->addLayout(timeRow);
    auto* timeLabel = new QLabel("Time", this);
    timeRow->addWidget(timeLabel);
    cTime = new kpl::TkplTimeEdit(this);
    cTime->setObjectName("cTime");
    // Read-only: the time is changed only through the popup, which eventFilter opens on a click or
    // on tabbing in.
    cTime->setReadOnly(true);
    cTime->SetRangeHour(10);
    cTime->SetRangeMin(30);
    cTime->setFixedWidth(90);
    cTime->installEventFilter(this);
    timeRow->addWidget(cTime);
    cClearTime = new QPushButton("Clear", this);
    cClearTime->setObjectName("cClearTime");
    SetHint(cClearTime, "Clear the time");
    timeRow->addWidget(cClearTime);
    timeRow->addStretch();
    connect(cTime, &kpl::TkplTimeEdit::TimeChanged, this, [this] { ShowClearTime(); });
    connect(cClearTime, &QPushButton::clicked, this, [this] {
        // -1 means "no time", matching GetGameAttributes, which stores -1 for any time that is not
        // positive. The setter raises no TimeChanged, so ShowClearTime is called by hand to hide
        // the button.
        cTime->SetTimeNoChangeEvent(-1);
        ShowClearTime();
    });

    auto* tvRow = new QHBoxLayout();
    left->addLayout(tvRow);
    auto* tvLabel = new QLabel("TV", this);
    tvRow->addWidget(tvLabel);
    cTV = new QComboBox(this);
    cTV->setObjectName("cTV");
    SetHint(cTV, "TV schedule");
    tvRow->addWidget(cTV, 1);
    TVImage = new QLabel(this);
    TVImage->setObjectName("TVImage");
    TVImage->setFixedSize(25, 25);
    tvRow->addWidget(TVImage);
    connect(cTV, &QComboBox::currentIndexChanged, this, [this] {
        // While SetGameAttributes refills the combo under FSetting, index changes are ignored; it
        // calls cTVChange once after the guard ends.
        if (!FSetting)
            cTVChange();
    });
    left->addStretch();

    // Right: title, teams, flags, type and state, games of the week.
    auto* right = new QGridLayout();
    body->addLayout(right, 1);
    int row = 0;
    auto* titleLabel = new QLabel("Tit&le", this);
    cTitle = new QLineEdit(this);
    cTitle->setObjectName("cTitle");
    SetHint(cTitle, "Title or descriptor of game|Title - post season games require a title");
    titleLabel->setBuddy(cTitle);
    right->addWidget(titleLabel, row, 0);
    right->addWidget(cTitle, row++, 1, 1, 2);

    cChangeVisitor = new QPushButton("&Visitor", this);
    cChangeVisitor->setObjectName("cChangeVisitor");
    cChangeVisitor->setProperty("tag", 0);
    SetHint(cChangeVisitor, "Change Visitor|Change the visiting team");
    cVisitorName = new QLineEdit(this);
    cVisitorName->setObjectName("cVisitorName");
    cVisitorName->setProperty("tag", 0);
    cChangeHome = new QPushButton("&Home", this);
    cChangeHome->setObjectName("cChangeHome");
    cChangeHome->setProperty("tag", 1);
    SetHint(cChangeHome, "Change Home team|Change the home team");
    cHomeName = new QLineEdit(this);
    cHomeName->setObjectName("cHomeName");
    cHomeName->setProperty("tag", 1);
    // Both names are display-only; the event filter turns a mouse press on an enabled name into
    // the matching Change button click.
    for (QLineEdit* e : {cVisitorName, cHomeName}) {
        e->setReadOnly(true);
        e->setMinimumWidth(220);
        e->installEventFilter(this);
    }
    right->addWidget(cChangeVisitor, row, 0);
    right->addWidget(cVisitorName, row++, 1, 1, 2);
    right->addWidget(cChangeHome, row, 0);
    right->addWidget(cHomeName, row++, 1, 1, 2);
    connect(cChangeVisitor, &QPushButton::clicked, this,
            [this] { cChangeTeamClick(TGameSide::Visitor); });
    connect(cChangeHome, &QPushButton::clicked, this,
            [this] { cChangeTeamClick(TGameSide::Home); });

    cSwapTeams = new QPushButton("S&wap", this);
    cSwapTeams->setObjectName("cSwapTeams");
    SetHint(cSwapTeams, "Swap the Home & Visiting teams");
    right->addWidget(cSwapTeams, row, 0);
    connect(cSwapTeams, &QPushButton::clicked, this, [this] { cSwapTeamsClick(); });
    cNeutral = new QCheckBox("&Neutral Site", this);
    cNeutral->setObjectName("cNeutral");
    right->addWidget(cNeutral, row, 1);
    cNonConfGame = new QCheckBox("NonConference Game", this);
    cNonConfGame->setObjectName("cNonConfGame");
    SetHint(cNonConfGame, "When a conference game will not be counted as a conference game");
    right->addWidget(cNonConfGame, row++, 2);
    connect(cNeutral, &QCheckBox::clicked, this, [this] { cNeutralClick(); });
    connect(cNonConfGame, &QCheckBox::clicked, this, [this] { cNonConfGameClick(); });

    auto* typeLabel = new QLabel("T&ype", this);
    cGameType = new QComboBox(this);
    cGameType->setObjectName("cGameType");
    // Items follow GameTypesText order, so a combo index is cast straight to and from TGameType in
    // SetGameAttributes and GetGameAttributes; the same holds for the state combo.
    for (std::string_view t : GameTypesText)
        cGameType->addItem(Q(std::string(t)));
    typeLabel->setBuddy(cGameType);
    auto* stateLabel = new QLabel("&State", this);
    cGameState = new QComboBox(this);
    cGameState->setObjectName("cGameState");
    for (std::string_view s : GameStatesText)
        cGameState->addItem(Q(std::string(s)));
    stateLabel->setBuddy(cGameState);
    auto* typeRow = new QHBoxLayout();
    typeRow->addWidget(cGameType, 1);
    typeRow->addWidget(stateLabel);
    typeRow->addWidget(cGameState);
    right->addWidget(typeLabel, row, 0);
    right->addLayout(typeRow, row++, 1, 1, 2);
    // activated fires only on user choice, not on setCurrentIndex, so loading a game's type never
    // forces the neutral or non-conference checks.
    connect(cGameType, &QComboBox::activated, this, [this](int i) { cGameTypeChange(i); });

    cGamesInWeekLabel = new QLabel(this);
    cGamesInWeekLabel->setObjectName("cGamesInWeekLabel");
    cGamesInWeekLabel->setTextFormat(Qt::RichText);
    cGamesInWeekLabel->setWordWrap(true);
    cGamesInWeekLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cGamesInWeekLabel->setMinimumHeight(60);
    cGamesInWeekLabel->setFrameShape(QFrame::StyledPanel);
    SetHint(cGamesInWeekLabel, "Game(s) of opponent during the selected date");
    right->addWidget(cGamesInWeekLabel, row++, 0, 1, 3);
    // Stretches the empty row below the last one so the grid's rows stay packed at the top.
    right->setRowStretch(row, 1);

    cSaveWhenOppComplete = new QCheckBox("Close dialog when teams have been selected", this);
    cSaveWhenOppComplete->setObjectName("cSaveWhenOppComplete");
    SetHint(cSaveWhenOppComplete, "When checked, the dialog will close after changing a team and "
                                  "both teams are assigned");
    main->addWidget(cSaveWhenOppComplete);

    auto* noteLabel = new QLabel("N&ote", this);
    main->addWidget(noteLabel);
    cGameNote = new QTextEdit(this);
    cGameNote->setObjectName("cGameNote");
    cGameNote->setAcceptRichText(false);
    cGameNote->setFixedHeight(48);
    noteLabel->setBuddy(cGameNote);
    main->addWidget(cGameNote);

    auto* buttons = new QHBoxLayout();
    main->addLayout(buttons);
    buttons->addStretch();
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    // Accept goes through the done override, which can keep the dialog open when the title is
    // refused.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The laid-out size is taken before the saved placement is applied and serves as the default
    // width and height.
    const QSize designed = sizeHint();
    const TEditGameSettings s =
        Settings(designed.width(), designed.height()).Load(*kpl::GetAppIniFile(), Section);
    kpl::RestoreWindowPlace(this, {s.Left, s.Top, s.Width, s.Height});
    kpl::SetCheckBoxNoEvent(cSaveWhenOppComplete, s.SaveWhenOppComplete);
    kpl::AdjustFormOnCreate(this, true);
}

TEditGameDialog::~TEditGameDialog()
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    // The section is rebuilt from scratch. Width and Height are not saved, so any stored size is
    // dropped and the next dialog opens at its designed size.
    ini->EraseSection(Section);
    TEditGameSettings s;
    const kpl::TPlacement place = kpl::WindowPlace(this);
    s.Left = place.Left;
    s.Top = place.Top;
    s.SaveWhenOppComplete = cSaveWhenOppComplete->isChecked();
    Settings().Save(s, *ini, Section);
    // A different dialog may have taken the shared pointer; only a pointer to this dialog is
    // cleared.
    if (EditGameDialog == this)
        EditGameDialog = nullptr;
}

// newGame stays null on every false return: no season, BeginAdd refusing, or Cancel, in which case
// the model session is cancelled.
bool TEditGameDialog::AddGame(TTeam* aTeam, int aLocation, TGameType aType, double aDate,
                              TGame*& newGame)
{
    newGame = nullptr;
    if (!HasSeason() || !FModel.BeginAdd(*FBS, aTeam, aLocation, aType, aDate))
        return false;
    setWindowTitle("Add Game");
    setStatusTip("Add game dialog");
    SetGameAttributes();
    if (!RunModal()) {
        FModel.Cancel();
        return false;
    }
    // Taken before Commit, so a reference date moved by the new game can be detected by comparing
    // afterwards.
    const double refDate = FBS->RefDate();
    newGame = FModel.Commit();
    // A game added after a past reference date moves it: the tool bar and the pages follow.
    if (newGame && FBS->RefDate() != refDate && RefDateDialog)
        RefDateDialog->RefDateMoved();
    return newGame != nullptr;
}

bool TEditGameDialog::EditGame(TGame* aGame, TTeam* aTeam)
{
    if (!aGame || !HasSeason() || !FModel.BeginEdit(*FBS, aGame, aTeam))
        return false;
    const QString caption = Q(FModel.Caption());
    // The caption comes from the model and is passed through LiteralWindowTitle before it becomes
    // the window title; the raw text is used as the status tip.
    setWindowTitle(kpl::LiteralWindowTitle(caption));
    setStatusTip(caption);
    SetGameAttributes();
    if (!RunModal()) {
        FModel.Cancel();
        return false;
    }
    return FModel.Commit() != nullptr;
}

bool TEditGameDialog::RunModal()
{
    // Also done in showEvent; here it runs before exec starts the modal loop.
    kpl::BringControlIntoView(this);
    return exec() == QDialog::Accepted;
}

// Controls are filled from the model's game; with no game the controls keep whatever they last
// showed.
void TEditGameDialog::SetGameAttributes()
{
    TGame* g = FModel.Game();
    if (!g)
        return;
    {
        // Scoped so the guard ends before cTVChange runs; the TV picture is then loaded once, for
        // the final selection.
        const kpl::TReentryGuard guard(FSetting);
        // Also sets the neutral and non-conference checks from the game, without click events.
        DoTeamControls();
        cGameType->setCurrentIndex(static_cast<int>(g->GameType()));
        cGameState->setCurrentIndex(static_cast<int>(g->GameState()));
        // The picker's change event shows the week's games; shown here too when the calendar
        // already holds the date.
        const double date = g->GameDate();
        if (date != DatePicker->GetPickerDate())
            DatePicker->SetPickerDate(date);
        HighlightCalendar();
        GameDateChanged(DatePicker->GetPickerDate());
        cTime->SetTimeNoChangeEvent(g->GameTime());
        ShowClearTime();
        cTV->clear();
        TTVPickModel tvs;
        tvs.Load(FModel.Season()->TVList);
        for (const TTVPickEntry& e : tvs.Entries())
            cTV->addItem(Q(e.Name), QVariant::fromValue(reinterpret_cast<quintptr>(e.TV)));
        // IndexOfGame chooses the row for the game's current TV from the loaded entries.
        cTV->setCurrentIndex(tvs.IndexOfGame(g));
    }
    cTVChange();
    kpl::SetEditTextNoChangeEvent(cTitle, g->Title());
    kpl::SetEditTextNoChangeEvent(cGameNote, g->Notes());
}

// Writes straight into the model's game; AddGame and EditGame decide afterwards whether the
// session commits or is cancelled.
void TEditGameDialog::GetGameAttributes()
{
    TGame* g = FModel.Game();
    if (!g)
        return;
    g->SetIsNeutralSite(cNeutral->isChecked());
    g->SetNonConferenceGame(cNonConfGame->isChecked());
    // A combo with no selection reports -1; the max clamps it to 0, the first enum value.
    g->SetGameType(static_cast<TGameType>(std::max(0, cGameType->currentIndex())));
    g->SetGameState(static_cast<TGameState>(std::max(0, cGameState->currentIndex())));
    g->SetGameDateRaw(DatePicker->GetPickerDate());
    // A cleared time, or any value of 0 or less, is stored as -1.
    g->SetTime(cTime->Time() > 0 ? cTime->Time() : -1);
    // With no TV row selected the game's TV is left unchanged.
    if (cTV->currentIndex() >= 0)
        g->SetTV(reinterpret_cast<TTV*>(cTV->currentData().value<quintptr>()));
    g->SetTitle(cTitle->text().toStdString());
    g->SetNotes(cGameNote->toPlainText().toStdString());
}

// Refreshes everything that depends on the teams: the caption, both names (blank for a side with
// no team), which sides can be changed, and the neutral and non-conference checks.
void TEditGameDialog::DoTeamControls()
{
    DoCaption();
    TTeam* v = FModel.SideTeam(TGameSide::Visitor);
    TTeam* h = FModel.SideTeam(TGameSide::Home);
    cVisitorName->setText(v ? Q(v->NameAndNickName()) : QString());
    cHomeName->setText(h ? Q(h->NameAndNickName()) : QString());
    const bool visitorOn = FModel.SideEnabled(TGameSide::Visitor);
    const bool homeOn = FModel.SideEnabled(TGameSide::Home);
    cChangeVisitor->setEnabled(visitorOn);
    cVisitorName->setEnabled(visitorOn);
    cChangeHome->setEnabled(homeOn);
    cHomeName->setEnabled(homeOn);
    if (TGame* g = FModel.Game()) {
        kpl::SetCheckBoxNoEvent(cNeutral, g->IsNeutralSite());
        kpl::SetCheckBoxNoEvent(cNonConfGame, g->NonConferenceGame());
    }
}

void TEditGameDialog::DoCaption()
{
    // Mini-HTML of visitor, matchup word and home, each team shaded in its colours, converted to
    // Qt rich text for the label. The neutral and non-conference handlers call this after changing
    // the game.
    const std::string html = "<P align=\"center\">" +
                             GU->HtmlTeamColorsShaded(FModel.SideTeam(TGameSide::Visitor), dtName) +
                             MU.TextToHTML(FModel.MatchupWord()) +
                             GU->HtmlTeamColorsShaded(FModel.SideTeam(TGameSide::Home), dtName) +
                             "</P>";
    cGameDesc->setText(Q(MiniHtmlToRichText(html)));
}

void TEditGameDialog::HighlightCalendar()
{
    // Marks are rebuilt from scratch each time, since team changes change them; a single repaint
    // follows once all are added.
    DatePicker->ClearHighlightDates();
    for (const TEditGameModel::TMark& m : FModel.CalendarMarks())
        DatePicker->AddHighlightDate(m.Date, m.Color, kpl::cfsBold, m.Priority, m.Bracket);
    DatePicker->RepaintCalendar();
}

void TEditGameDialog::GameDateChanged(double aDate)
{
    // With no game the label keeps its previous text.
    if (!FModel.Game())
        return;
    cGamesInWeekLabel->setText(Q(MiniHtmlToRichText(FModel.GamesInWeekHtml(aDate))));
}

// False when the picker returns false, leaving the side unchanged. On true the side gets `team`,
// and the team controls, calendar marks and week games are refreshed for it.
bool TEditGameDialog::ChooseSide(TGameSide side, QWidget* anchor)
{
    TTeam* team = FModel.SideTeam(side);
    if (!Picker(this)->GetOpponent(anchor, team, FModel.Game()))
        return false;
    FModel.SetSideTeam(side, team);
    DoTeamControls();
    HighlightCalendar();
    GameDateChanged(DatePicker->GetPickerDate());
    return true;
}

void TEditGameDialog::cChangeTeamClick(TGameSide side)
{
    TGame* g = FModel.Game();
    if (!g)
        return;
    // Saves pending control edits into the game first, because DoTeamControls later rewrites the
    // checkboxes from the game.
    GetGameAttributes();
    if (!ChooseSide(side, side == TGameSide::Visitor ? cChangeVisitor : cChangeHome))
        return;
    // One real team now, on the side just chosen: on to the other side.
    const TGameSide other = side == TGameSide::Visitor ? TGameSide::Home : TGameSide::Visitor;
    const TTeam* otherTeam = FModel.SideTeam(other);
    // Example: in a new one-opponent game, picking the visitor while home is empty or a null team
    // and still enabled opens the picker again for home. If that second pick is cancelled, the
    // auto-close check below still runs.
    if (g->NumberOfOpponents() == 1 && (!otherTeam || otherTeam->IsNull()) &&
        FModel.SideEnabled(other))
        ChooseSide(other, other == TGameSide::Visitor ? cChangeVisitor : cChangeHome);
    // Closes with OK only when the option is checked and the game has its opponents; done's title
    // check still applies.
    if (cSaveWhenOppComplete->isChecked() && g->HasOpponents())
        accept();
}

void TEditGameDialog::cSwapTeamsClick()
{
    // Control edits are saved before the swap, so DoTeamControls shows the swapped game's flags
    // and not stale ones.
    GetGameAttributes();
    FModel.SwapTeams();
    GameDateChanged(DatePicker->GetPickerDate());
    DoTeamControls();
}

void TEditGameDialog::cGameTypeChange(int index)
{
    // Guards against the -1 and out-of-range indexes before the cast to TGameType.
    if (index < 0 || index >= GameTypeCount)
        return;
    const auto type = static_cast<TGameType>(index);
    // A type only ever sets these checks, never clears them. setChecked emits no clicked signal,
    // so each click handler is called by hand to update the game, caption and week games.
    if (TEditGameModel::TypeChecksNeutral(type) && !cNeutral->isChecked()) {
        cNeutral->setChecked(true);
        cNeutralClick();
    }
    if (TEditGameModel::TypeChecksNonConference(type) && !cNonConfGame->isChecked()) {
        cNonConfGame->setChecked(true);
        cNonConfGameClick();
    }
}

void TEditGameDialog::cNeutralClick()
{
    // The flag goes into the game at once so DoCaption and GamesInWeekHtml reflect it without
    // waiting for OK.
    if (TGame* g = FModel.Game())
        g->SetIsNeutralSite(cNeutral->isChecked());
    DoCaption();
    GameDateChanged(DatePicker->GetPickerDate());
}

void TEditGameDialog::cNonConfGameClick()
{
    if (TGame* g = FModel.Game())
        g->SetNonConferenceGame(cNonConfGame->isChecked());
    DoCaption();
    GameDateChanged(DatePicker->GetPickerDate());
}

void TEditGameDialog::cTVChange()
{
    // A row without data gives 0, which becomes a null pointer and hides the picture.
    const auto* tv = reinterpret_cast<const TTV*>(cTV->currentData().value<quintptr>());
    QImage picture;
    // The picture is loaded at the label's width. When there is no TV or loading fails, the label
    // is cleared and hidden, freeing its space.
    if (tv && GU->LoadThisImage(picture, TVImage->width(), tv->Graphic(), true)) {
        TVImage->setPixmap(QPixmap::fromImage(picture));
        TVImage->show();
    } else {
        TVImage->clear();
        TVImage->hide();
    }
}

void TEditGameDialog::ShowClearTime()
{
    // Shown only for a positive time; a cleared (-1) or zero time hides the button.
    cClearTime->setVisible(cTime->Time() > 0);
}

bool TEditGameDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cVisitorName || watched == cHomeName) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* edit = static_cast<QLineEdit*>(watched);
            if (edit->isEnabled())
                cChangeTeamClick(edit == cVisitorName ? TGameSide::Visitor : TGameSide::Home);
            // Every press on either name is swallowed, also on a disabled one, so the read-only
            // edit never takes the click.
            return true;
        }
    } else if (watched == cTime) {
        // A click on the time, or tabbing into it, opens the clock face.
        if (event->type() == QEvent::MouseButtonPress) {
            cTime->DoPopup();
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                QMetaObject::invokeMethod(
                    this, [this] { cTime->DoPopup(); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditGameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    kpl::BringControlIntoView(this);
    // Each time the dialog appears, keyboard focus starts on the calendar.
    DatePicker->FocusOnCalendar();
}

void TEditGameDialog::keyReleaseEvent(QKeyEvent* event)
{
    // Alt+D is handled on key release and returns focus to the calendar without passing the key
    // on.
    if (event->key() == Qt::Key_D && event->modifiers() == Qt::AltModifier) {
        DatePicker->FocusOnCalendar();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TEditGameDialog::done(int result)
{
    // Only OK is validated; Cancel and closing pass straight through, and AddGame or EditGame then
    // cancel the session.
    if (result == QDialog::Accepted && FModel.Game()) {
        // The controls are written into the game even when the title is refused, so a later
        // attempt starts from what the user typed.
        GetGameAttributes();
        std::string caption, text;
        if (!TEditGameModel::TitleOK(FModel.Game()->GameType(), FModel.Game()->Title(), caption,
                                     text)) {
            kpl::MessageBoxDlg(text, caption, kpl::MB_OK | kpl::MB_ICONWARNING);
            cTitle->setFocus();
            // Returning without calling the base keeps the dialog open with focus on the title.
            return;
        }
    }
    QDialog::done(result);
}

} // namespace zlv
