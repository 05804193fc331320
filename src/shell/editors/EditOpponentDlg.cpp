/*
 * Builds and runs the modal dialog that picks a team for one side of a game. Every rule lives in a
 * TEditOpponentModel, and the widgets only show and feed it. Each control handler changes the
 * model first and then calls FillList, which copies the model's candidate list and selected row
 * into cOpponents. GetOpponent prepares the model with Begin, refreshes the controls and runs
 * exec; done checks the selection before the dialog may close, and Confirm hands back the chosen
 * team. Options are read from the application ini file in the constructor and written back in the
 * destructor, and a season listener empties the model when its season is unloaded.
 */
#include "shell/editors/EditOpponentDlg.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplCheckListBox.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowTitle.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/SeasonEvents.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/PageControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlv {

// The destructor clears this global only when it still points at the dialog being destroyed.
TEditOpponentDlg* EditOpponentDlg = nullptr;

namespace {

constexpr const char* OpponentSection = "EditOpponentDlg";

// Plain copy of the five persisted options, filled by Load in the constructor and handed to Save
// in the destructor.
struct TEditOpponentSettings
{
    bool OnlyAvailableTeams = false;
    bool PlayAgain = false;
    bool ShowLetters = false;
    bool ConfTeamsToTop = false;
    int SortTeamList = 0;
};

// Built once, on first use, as a function-local static and shared by load and save, so both use
// the same key names and defaults; SortTeamList indexes the two sort radio buttons.
const kpl::TIniSettings<TEditOpponentSettings>& OpponentSettings()
{
    using S = TEditOpponentSettings;
    static const auto table =
        kpl::TIniSettings<S>()
            .Bool("OnlyAvailableTeams", &S::OnlyAvailableTeams, true)
            .Bool("PlayAgain", &S::PlayAgain, false)
            .Bool("ShowLetters", &S::ShowLetters, false)
            .Bool("ConfTeamsToTop", &S::ConfTeamsToTop, true)
            .Int("SortTeamList", &S::SortTeamList, 0, 0, 1, kpl::TOutside::Default);
    return table;
}
// Pale yellow background of the opponent list.
const QColor InfoTip(0xFF, 0xFF, 0xE1);

} // namespace

TEditOpponentDlg::TEditOpponentDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditOpponentDlg");
    setWindowTitle("Select Opponent");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(4);

    // Information bar.
    auto* info = new QHBoxLayout();
    main->addLayout(info);
    dLabel = new QLabel(this);
    dLabel->setObjectName("dLabel");
    dLabel->setTextFormat(Qt::PlainText);
    SetHint(dLabel, "Game date");
    QFont bold = dLabel->font();
    bold.setBold(true);
    dLabel->setFont(bold);
    QPalette navy = dLabel->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    dLabel->setPalette(navy);
    dLabel->setMinimumWidth(50);
    info->addWidget(dLabel);
    cSearchStr = new QLineEdit(this);
    cSearchStr->setObjectName("cSearchStr");
    cSearchStr->setReadOnly(true);
    cSearchStr->setFocusPolicy(Qt::NoFocus);
    QPalette grey = cSearchStr->palette();
    grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    cSearchStr->setPalette(grey);
    info->addWidget(cSearchStr, 1);
    // Checked means the letter panel is hidden; SyncLetterControls reads this on each click and at
    // the end of construction.
    ShowLettersButton = new QToolButton(this);
    ShowLettersButton->setObjectName("ShowLettersButton");
    ShowLettersButton->setCheckable(true);
    SetHint(ShowLettersButton, "Hide or show the button panel");
    info->addWidget(ShowLettersButton);
    connect(ShowLettersButton, &QToolButton::clicked, this, [this] { SyncLetterControls(); });

    // Letter tabs.
    LettersPanel = new QWidget(this);
    LettersPanel->setObjectName("LettersPanel");
    auto* letters = new QGridLayout(LettersPanel);
    letters->setContentsMargins(0, 0, 0, 0);
    letters->setSpacing(1);
    // Makes 28 tabs in two rows of 14, at row i / 14 and column i % 14, so i = 15 ('P') lands at
    // row 1, column 1. Tabs 26 and 27 carry icons instead of letters and mean next entry and clear
    // search in LetterClicked.
    for (int i = 0; i < 28; ++i) {
        auto* b = new QToolButton(LettersPanel);
        b->setObjectName(QString("Letter%1").arg(i));
        b->setFixedSize(31, 22);
        // NoFocus leaves keyboard focus where it was after a tab is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        SetHint(b, "Click a button to search");
        if (i < 26)
            b->setText(QString(QChar('A' + i)));
        else
            b->setIcon(style()->standardIcon(i == 26 ? QStyle::SP_ArrowDown
                                                     : QStyle::SP_DialogDiscardButton));
        // i is captured by value, so each tab reports its own index.
        connect(b, &QToolButton::clicked, this, [this, i] { LetterClicked(i); });
        letters->addWidget(b, i / 14, i % 14);
        Letters[static_cast<std::size_t>(i)] = b;
    }
    main->addWidget(LettersPanel);

    // Options on the left, the list on the right.
    auto* body = new QHBoxLayout();
    main->addLayout(body, 1);
    auto* left = new QVBoxLayout();
    body->addLayout(left);
    auto* pageButtons = new QHBoxLayout();
    left->addLayout(pageButtons);
    LevelsButton = new QPushButton("Levels", this);
    LevelsButton->setObjectName("LevelsButton");
    LevelsButton->setProperty("tag", 0);
    AvailabilityButton = new QPushButton("Availability", this);
    AvailabilityButton->setObjectName("AvailabilityButton");
    AvailabilityButton->setProperty("tag", 1);
    // Auto-exclusive makes the two buttons behave as tabs; their clicks switch OptionsPages to
    // page 0 or 1, the order in which the pages are added below.
    for (QPushButton* b : {LevelsButton, AvailabilityButton}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFocusPolicy(Qt::NoFocus);
        pageButtons->addWidget(b);
    }
    LevelsButton->setChecked(true);
    OptionsPages = new QStackedWidget(this);
    OptionsPages->setObjectName("OptionsPages");
    left->addWidget(OptionsPages, 1);
    connect(LevelsButton, &QPushButton::clicked, this,
            [this] { OptionsPages->setCurrentIndex(0); });
    connect(AvailabilityButton, &QPushButton::clicked, this,
            [this] { OptionsPages->setCurrentIndex(1); });

    auto* levelsPage = new QWidget(OptionsPages);
    auto* lv = new QVBoxLayout(levelsPage);
    lv->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox("Division types", levelsPage);
    auto* gv = new QVBoxLayout(group);
    cLevels = new kpl::TkplCheckListBox(group);
    cLevels->setObjectName("cLevels");
    cLevels->setMinimumHeight(110);
    gv->addWidget(cLevels);
    auto* allClear = new QHBoxLayout();
    gv->addLayout(allClear);
    AllButton = new QPushButton("All", group);
    AllButton->setObjectName("AllButton");
    AllButton->setProperty("tag", 1);
    ClearButton = new QPushButton("Clear", group);
    ClearButton->setObjectName("ClearButton");
    ClearButton->setProperty("tag", 0);
    allClear->addWidget(AllButton);
    allClear->addWidget(ClearButton);
    lv->addWidget(group);
    cConfTeamsToTop = new QCheckBox("Move conference teams to top", levelsPage);
    cConfTeamsToTop->setObjectName("cConfTeamsToTop");
    lv->addWidget(cConfTeamsToTop);
    auto* sortBox = new QGroupBox("Sort", levelsPage);
    auto* sv = new QHBoxLayout(sortBox);
    // Parented to the dialog because a QButtonGroup is not a widget; the button order Name, Level
    // gives the index stored in SortTeamList.
    cSortTeamList = new QButtonGroup(this);
    cSortTeamList->setObjectName("cSortTeamList");
    for (const char* caption : {"Name", "Level"}) {
        auto* r = new QRadioButton(caption, sortBox);
        r->setObjectName(QString("cSort") + caption);
        cSortTeamList->addButton(r);
        sv->addWidget(r);
    }
    lv->addWidget(sortBox);
    lv->addStretch();
    OptionsPages->addWidget(levelsPage);

    auto* availPage = new QWidget(OptionsPages);
    auto* av = new QVBoxLayout(availPage);
    av->setContentsMargins(0, 0, 0, 0);
    cOnlyAvailableTeams = new QCheckBox("Show only &available teams", availPage);
    cOnlyAvailableTeams->setObjectName("cOnlyAvailableTeams");
    SetHint(cOnlyAvailableTeams, "When clicked, teams already scheduled in the game week will "
                                 "not be shown in the opponents list");
    cPlayAgain = new QCheckBox("Allow for second game", availPage);
    cPlayAgain->setObjectName("cPlayAgain");
    av->addWidget(cOnlyAvailableTeams);
    av->addWidget(cPlayAgain);
    av->addStretch();
    OptionsPages->addWidget(availPage);

    cOpponents = new kpl::TkplListBox(this);
    cOpponents->setObjectName("cOpponents");
    QFont listFont = kpl::ProgramFont("Trebuchet MS");
    listFont.setPixelSize(kpl::GetScaledFontSize(15));
    listFont.setBold(true);
    cOpponents->setFont(listFont);
    QPalette lp = cOpponents->palette();
    lp.setColor(QPalette::Base, InfoTip);
    cOpponents->setPalette(lp);
    cOpponents->SetItemHeight(19);
    cOpponents->setMinimumSize(230, 19 * 14);
    body->addWidget(cOpponents, 1);
    // The shared team-list setup may install its own colour callback, so it is kept and called
    // first, and the rules below only adjust its result.
    GU->AttachTeamListBox(cOpponents, true);
    auto baseColors = cOpponents->OnGetItemColor;
    cOpponents->OnGetItemColor =
        [this, baseColors](QWidget* s, int i, kpl::TOwnerDrawState st, QBrush& brush, QFont& font,
                           QColor& fc, std::uint8_t& justify, bool& chop, std::uint8_t& margin) {
            if (baseColors)
                baseColors(s, i, st, brush, font, fc, justify, chop, margin);
            const auto* team = static_cast<const TTeam*>(cOpponents->Objects(i));
            if (!team)
                return;
            // Conference mates of the other side get a light green band, except on the selected
            // row, so the selection highlight stays visible; the font colour comes from the model
            // for every row.
            if (FModel.IsConferenceMate(team) && !(st & kpl::odSelected))
                brush = QBrush(kpl::ToQColor(0xE0EEE0));
            fc = kpl::ToQColor(static_cast<kpl::TColor>(FModel.FontColor(team)));
            // A selected row is indented by the football image width plus 4, so an image 16 wide
            // gives a margin of 20, and chop is set.
            if (st & kpl::odSelected) {
                margin = static_cast<std::uint8_t>(GU->FootballImageWidth() + 4);
                chop = true;
            }
        };

    // Buttons.
    auto* bottom = new QHBoxLayout();
    main->addLayout(bottom);
    cClear = new QPushButton("No opponent", this);
    cClear->setObjectName("cClear");
    bottom->addWidget(cClear);
    bottom->addStretch();
    bOk = new QPushButton("Done", this);
    bOk->setObjectName("bOk");
    bOk->setDefault(true);
    cCancel2 = new QPushButton("Cancel", this);
    cCancel2->setObjectName("cCancel2");
    bottom->addWidget(bOk);
    bottom->addWidget(cCancel2);

    // FillList must run before accept, because done reads the selection back from the list widget;
    // without it done would copy the old row over the placeholder choice.
    connect(cClear, &QPushButton::clicked, this, [this] {
        FModel.SelectNoOpponent();
        FillList();
        accept();
    });
    connect(bOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(cCancel2, &QPushButton::clicked, this, [this] { reject(); });
    connect(AllButton, &QPushButton::clicked, this, [this] { SetAllLevels(true); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { SetAllLevels(false); });
    // A level checkbox click changes that level's flag in the model and rebuilds from the first
    // entry, keeping the search letters.
    connect(cLevels, &kpl::TkplCheckListBox::CheckClicked, this, [this](int i) {
        FModel.SetLevelChecked(i, cLevels->Checked(i));
        BuildAndKeepLetter();
    });
    connect(cConfTeamsToTop, &QCheckBox::clicked, this, [this](bool on) {
        FModel.ConfTeamsToTop = on;
        BuildAndKeepLetter();
    });
    // The clicked id is ignored; the index of the checked button is read instead.
    connect(cSortTeamList, &QButtonGroup::idClicked, this, [this](int) {
        FModel.SortTeamList = kpl::RadioGroupItemIndex(cSortTeamList);
        BuildAndKeepLetter();
    });
    connect(cOnlyAvailableTeams, &QCheckBox::clicked, this, [this] { AvailabilityClicked(); });
    connect(cPlayAgain, &QCheckBox::clicked, this, [this] { AvailabilityClicked(); });
    // Ignored while FillList repopulates, because clearing and adding rows emits row changes that
    // are not user choices.
    connect(cOpponents, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!FFilling)
            FModel.SetSelected(row);
    });
    // Closes only when a row is current; done then takes that row as the choice.
    connect(cOpponents, &QListWidget::itemDoubleClicked, this, [this] {
        if (cOpponents->ItemIndex() >= 0)
            accept();
    });

    // Saved options replace the model's defaults; ShowOptionsToControls then mirrors them, and
    // SyncLetterControls applies the stored panel visibility.
    const TEditOpponentSettings s = OpponentSettings().Load(*kpl::GetAppIniFile(), OpponentSection);
    FModel.OnlyAvailableTeams = s.OnlyAvailableTeams;
    FModel.PlayAgain = s.PlayAgain;
    ShowLettersButton->setChecked(s.ShowLetters);
    FModel.ConfTeamsToTop = s.ConfTeamsToTop;
    FModel.SortTeamList = s.SortTeamList;
    ShowOptionsToControls();
    SyncLetterControls();

    // Only the season the choice points into; a temporary one is none of its business.
    FListener =
        std::make_unique<TSeasonListenerGuard>(TSeasonListener{[this](TFBSeason& season) {
                                                                   // A season other than the model's is ignored; for
                                                                   // its own season the model and both lists are
                                                                   // emptied, so no pointer into the unloaded season
                                                                   // stays behind.
                                                                   if (&season != FModel.Season())
                                                                       return;
                                                                   FModel.SeasonGoingAway();
                                                                   cOpponents->clear();
                                                                   cLevels->clear();
                                                               },
                                                               {},
                                                               {},
                                                               {},
                                                               {},
                                                               {}});

    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    kpl::AdjustFormOnCreate(this, true);
}

// Options are saved from the model and the letter button, so any value Begin set for a post-season
// game is what gets written.
TEditOpponentDlg::~TEditOpponentDlg()
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    // Erasing first drops any key in the section other than the five written below.
    ini->EraseSection(OpponentSection);
    OpponentSettings().Save({FModel.OnlyAvailableTeams, FModel.PlayAgain,
                             ShowLettersButton->isChecked(), FModel.ConfTeamsToTop,
                             FModel.SortTeamList},
                            *ini, OpponentSection);
    // The global is cleared only when it refers to this dialog, so destroying another instance
    // leaves it intact.
    if (EditOpponentDlg == this)
        EditOpponentDlg = nullptr;
}

// Copies the model's options into the controls without triggering their handlers; the second-game
// box is enabled only as the model allows.
void TEditOpponentDlg::ShowOptionsToControls()
{
    kpl::SetCheckBoxNoEvent(cOnlyAvailableTeams, FModel.OnlyAvailableTeams);
    kpl::SetCheckBoxNoEvent(cPlayAgain, FModel.PlayAgain);
    kpl::SetCheckBoxNoEvent(cConfTeamsToTop, FModel.ConfTeamsToTop);
    kpl::SetRadioGroupNoEvent(cSortTeamList, FModel.SortTeamList);
    cPlayAgain->setEnabled(FModel.PlayAgainEnabled());
}

// Fills the checklist in the model's level order, so row i of cLevels matches level i in
// SetLevelChecked.
void TEditOpponentDlg::LevelsToControls()
{
    cLevels->clear();
    for (int i = 0; i < FModel.LevelCount(); ++i)
        cLevels->AddItem(FModel.Level(i)->TabLabel(), FModel.LevelChecked(i));
}

// The model drops any old season state before reading the new levels, all checked, and the
// checklist is then refilled from it.
void TEditOpponentDlg::OnBringInAFBSeason()
{
    FModel.OnBringInAFBSeason(FBS);
    LevelsToControls();
}

// Hides the panel when the button is checked, labels the button with the opposite action and
// resizes the dialog to its new content.
void TEditOpponentDlg::SyncLetterControls()
{
    const bool down = ShowLettersButton->isChecked();
    LettersPanel->setVisible(!down);
    ShowLettersButton->setText(QString(down ? "Show" : "Hide") + " Letters");
    adjustSize();
}

// Returns false at once without a season or game, or when Begin refuses.
bool TEditOpponentDlg::GetOpponent(QWidget* owner, TTeam*& newOpponent, TGame* aGame)
{
    if (!HasSeason() || !aGame)
        return false;
    // Read before Begin, which may load a new season and fill the levels; either this or a row
    // count differing from the model refills the checklist.
    const bool newSeason = FModel.LevelCount() == 0;
    if (!FModel.Begin(FBS, newOpponent, aGame))
        return false;
    if (newSeason || cLevels->count() != FModel.LevelCount())
        LevelsToControls();
    dLabel->setText(QString::fromStdString(FModel.DateLabel()));
    setWindowTitle(kpl::LiteralWindowTitle(QString::fromStdString(FModel.Caption())));
    // Each call starts with an empty search, matching the model after Begin.
    cSearchStr->clear();
    ShowOptionsToControls();
    cOpponents->clear();
    BuildOpponentList();
    // Placed at the size it shows with, its title and list in.
    kpl::PositionDialogBelowControl(this, owner, 0, 0);
    // Only an accepted close reaches Confirm, and done has already made sure a row was selected.
    if (exec() != QDialog::Accepted)
        return false;
    return FModel.Confirm(newOpponent);
}

void TEditOpponentDlg::FillList()
{
    {
        // The guard on FFilling keeps the currentRowChanged handler from writing rows into the
        // model while the list is cleared and refilled.
        const kpl::TReentryGuard guard(FFilling);
        cOpponents->clear();
        for (TTeam* t : FModel.Opponents())
            cOpponents->AddObject(t->DisplayName(dtName), t);
        cOpponents->SetItemIndex(FModel.Selected());
    }
    // The read-only search box shows the model's letters after each fill.
    cSearchStr->setText(QString::fromStdString(FModel.SearchStr()));
}

// Rebuilds the model first, then the widget; when a search is active, focus moves to the list.
void TEditOpponentDlg::BuildOpponentList()
{
    FModel.BuildOpponentList();
    FillList();
    if (!FModel.SearchStr().empty())
        cOpponents->setFocus();
}

// Dropping the selection makes the rebuild start at the first entry; the search letters stay.
void TEditOpponentDlg::BuildAndKeepLetter()
{
    FModel.SetSelected(-1);
    BuildOpponentList();
}

// This and the three search methods below forward to the model, whose search changes rebuild its
// own list, and then refill the widget.
void TEditOpponentDlg::SetSearchStr(const std::string& text)
{
    FModel.SetSearchStr(text);
    BuildOpponentList();
}

void TEditOpponentDlg::AppendSearchStr(const std::string& text)
{
    FModel.AppendSearchStr(text);
    BuildOpponentList();
}

void TEditOpponentDlg::ClearSearchStr()
{
    FModel.ClearSearchStr();
    BuildOpponentList();
}

void TEditOpponentDlg::SearchStrBackSpace()
{
    // With nothing to remove, the list and selection stay as they are.
    if (FModel.SearchStr().empty())
        return;
    FModel.SearchStrBackSpace();
    BuildOpponentList();
}

// Rows are set without events, so the per-row CheckClicked handler does not rebuild once per
// level; a single rebuild follows.
void TEditOpponentDlg::SetAllLevels(bool how)
{
    FModel.SetAllLevels(how);
    for (int i = 0; i < cLevels->count(); ++i)
        cLevels->SetCheckedNoEvent(i, how);
    BuildAndKeepLetter();
}

// Both availability boxes feed this handler. The model takes both states, starts from no selection
// and rebuilds, and the second-game box follows the model's rule. FillList is called directly, so
// focus does not move as it can in BuildOpponentList.
void TEditOpponentDlg::AvailabilityClicked()
{
    FModel.OnlyAvailableTeams = cOnlyAvailableTeams->isChecked();
    FModel.PlayAgain = cPlayAgain->isChecked();
    FModel.SetSelected(-1);
    FModel.AvailabilityChanged();
    cPlayAgain->setEnabled(FModel.PlayAgainEnabled());
    FillList();
}

// Index 2 appends "C" to the search; 26 advances the model's selection, wrapping at the end,
// without a rebuild; 27 clears the search; any other value does nothing.
void TEditOpponentDlg::LetterClicked(int index)
{
    if (index >= 0 && index < 26) {
        AppendSearchStr(std::string(1, static_cast<char>('A' + index)));
    } else if (index == 26) {
        FModel.SelectNext();
        FillList();
    } else if (index == 27) {
        ClearSearchStr();
    }
}

// Installed on the dialog's children in the constructor, so keys are seen here before the focused
// control handles them.
bool TEditOpponentDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Keys pressed while the dialog is hidden pass through untouched.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys held with Ctrl, Alt or Meta pass through, so mnemonics such as Alt+A for the
        // availability box still work.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return QDialog::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Backspace:
            SearchStrBackSpace();
            return true;
        case Qt::Key_Delete:
            ClearSearchStr();
            return true;
        // Space rebuilds the list with the current options and search, keeping the selected team
        // when it is still listed.
        case Qt::Key_Space:
            BuildOpponentList();
            return true;
        default:
            break;
        }
        const QString text = key->text();
        // Only ASCII letters join the search, upper-cased: "q" appends "Q", while "é" is a letter
        // above 127 and falls through to the check below.
        if (text.size() == 1 && text.at(0).isLetter() && text.at(0).unicode() < 128) {
            AppendSearchStr(text.toUpper().toStdString());
            return true;
        }
        // Any other single printable character is swallowed so it never reaches the focused
        // control; arrows, Enter and Escape pass on.
        if (text.size() == 1 && text.at(0).isPrint())
            return true; // every typed character is the window's
    }
    return QDialog::eventFilter(watched, event);
}

void TEditOpponentDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the list each time the dialog is shown, so arrow keys move the selection at
    // once.
    cOpponents->setFocus();
}

// Copies the list's current row into the model before checking it. On failure the message is shown
// and QDialog::done is skipped, so the dialog stays open; a rejection closes without any check.
void TEditOpponentDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        FModel.SetSelected(cOpponents->ItemIndex());
        std::string caption, text;
        if (!FModel.CanClose(caption, text)) {
            kpl::MessageBoxDlg(text, caption, kpl::MB_OK | kpl::MB_ICONINFORMATION);
            return;
        }
    }
    QDialog::done(result);
}

} // namespace zlv
