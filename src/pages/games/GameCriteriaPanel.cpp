/*
 * Builds and runs the Games page's left-hand criteria panel, whose choices decide which games are
 * listed and how they are sorted. The constructor lays out the controls and then wires them. The
 * page drives the rest: FormsOnCreateEvent and FormsOnDestroyEvent load and save the choices, and
 * Criteria() and Look() pass the current state on. The sort, ranking, record and score choices are
 * kept in the F fields, which the radio handlers and ViewAll/Reset write. The combos and the
 * picker report changes through the Changed and SortShownChanged signals. Code that sets controls
 * itself blocks their signals, so it causes no extra listing.
 */
#include "pages/games/GameCriteriaPanel.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplListBox.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Season.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/PageControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zlv {

namespace {

// The INI section that FormsOnCreateEvent and FormsOnDestroyEvent read and write.
constexpr const char* Section = "GamesPage";

// The saved state, in the same field order as the brace list FormsOnDestroyEvent passes to Save.
struct TGamesPageSettings
{
    int GameTypes = 0;
    int GameDates = 0;
    int GameSort = 0;
    int RankingSortType = 0;
    int ScoreSort = 0;
    int WinLossSort = 0;
    std::string TVid;
};

// A list index past its list is read as the first.
const kpl::TIniSettings<TGamesPageSettings>& Settings()
{
    using S = TGamesPageSettings;
    // A function-local static, so the table is built once on first use. Each Int gives the key,
    // the field, a default of 0 and a range; a GameDates of 5, past 0..2, loads as 0.
    constexpr auto first = kpl::TOutside::Default;
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("GameTypes", &S::GameTypes, 0, 0, 6, first)
                                  .Int("GameDates", &S::GameDates, 0, 0, 2, first)
                                  .Int("GameSort", &S::GameSort, 0, 0, 4, first)
                                  .Int("RankingSortType", &S::RankingSortType, 0, 0, 3, first)
                                  .Int("ScoreSort", &S::ScoreSort, 0, 0, 2, first)
                                  .Int("WinLossSort", &S::WinLossSort, 0, 0, 3, first)
                                  .Text("TVid", &S::TVid, "");
    return table;
}

// The button ids are the item positions, so idClicked reports the position in items. The group is
// handed back through the reference and is a child of the box, so it is destroyed with it.
QGroupBox* RadioGroup(QWidget* parent, const char* title, const char* name,
                      const std::vector<std::string>& items, const char* groupName,
                      QButtonGroup*& group)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(6, 2, 6, 2);
    v->setSpacing(0);
    group = new QButtonGroup(box);
    group->setObjectName(groupName);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(QString::fromStdString(items[i]), box);
        group->addButton(b, static_cast<int>(i));
        v->addWidget(b);
    }
    // The buttons stay together at the top when the box is taller than they are.
    v->addStretch(1);
    return box;
}

// Only the group's signals are blocked. setChecked emits no click, so the idClicked handlers in
// Connect do not run. An id with no button leaves the checked button as it was.
void SetRadioNoEvent(QButtonGroup* group, int id)
{
    const QSignalBlocker block(group);
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
}

// Blocking keeps the currentIndexChanged handlers from Connect, and the Changed they emit, from
// running.
void SetComboNoEvent(QComboBox* box, int index)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

// Any value outside 0..count-1 becomes 0: ClampIndex(4, 4) and ClampIndex(-1, 4) both give 0.
int ClampIndex(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

} // namespace

// BuildControls must run before Connect, because Connect reads the widget pointers that
// BuildControls fills in.
TGameCriteriaPanel::TGameCriteriaPanel(QWidget* parent,
                                       const std::function<QTabBar*(QWidget* host)>& makeLevelTabs)
    : QWidget(parent)
{
    setObjectName("CriteriaPanel");
    // The level tabs on the panel (which widens to show them all); the other controls scroll
    // below them when the window is lower than they are, so the grid and its count stay in the
    // window.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(3);
    outer->addWidget(makeLevelTabs(this));
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("CriteriaScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroller);
    CriteriaControls = new QWidget(scroller);
    CriteriaControls->setObjectName("CriteriaControls");
    scroller->setWidget(CriteriaControls);
    BuildControls(CriteriaControls);
    Connect();
}

// Stacks every criteria control vertically inside the scroller's content widget. Three of them
// start unfilled: the logo panel stays hidden until ShowConferenceLogo finds a logo, the TV combo
// until FillTVList runs, and the ranking group until RebuildRankingGroup runs.
void TGameCriteriaPanel::BuildControls(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    auto* confRow = new QWidget(host);
    auto* ch = new QHBoxLayout(confRow);
    ch->setContentsMargins(0, 0, 0, 0);
    ConferenceListBox = new kpl::TkplListBox(confRow);
    ConferenceListBox->setObjectName("ConferenceListBox");
    ConferenceListBox->SetItemHeight(19);
    SetHint(ConferenceListBox, "Select a conference to see its games|Conference List");
    ConferenceListBox->setFixedHeight(150);
    ch->addWidget(ConferenceListBox, 1);
    v->addWidget(confRow);
    ConfImagePanel = new QWidget(host);
    ConfImagePanel->setObjectName("ConfImagePanel");
    auto* ih = new QHBoxLayout(ConfImagePanel);
    ih->setContentsMargins(0, 0, 0, 0);
    cConfImage = new QLabel(ConfImagePanel);
    cConfImage->setObjectName("cConfImage");
    cConfImage->setFixedSize(100, 100);
    cConfImage->setAlignment(Qt::AlignCenter);
    ih->addWidget(cConfImage);
    v->addWidget(ConfImagePanel);
    ConfImagePanel->setVisible(false);

    gpDate = new TFBDatePickerFrame(host);
    gpDate->setObjectName("gpDate");
    v->addWidget(gpDate);

    auto combo = [host, v](const char* name, const std::vector<std::string>& items) {
        auto* c = new QComboBox(host);
        c->setObjectName(name);
        for (const std::string& s : items)
            c->addItem(QString::fromStdString(s));
        v->addWidget(c);
        return c;
    };
    // The combo positions are the values saved, restored and compared, such as gdAllGameDates and
    // gdGameWeek.
    cGameDates = combo("cGameDates", {GameDatesText[0], GameDatesText[1], GameDatesText[2]});
    cGameTypes = combo("cGameTypes", GameTypeItems());
    cTV = combo("cTV", {});
    cTV->setMaxVisibleItems(16);
    SetHint(cTV, "TV Schedules");

    // Buttons 2 and 3 share a caption until SyncSortControls adds the ranking and record names to
    // them. The ids 0..4 are what FSortType holds.
    SortRadioGroup = RadioGroup(host, "Sort", "SortRadioGroup",
                                {"Alphabetical", "Ranking", "Best matchup", "Best matchup", "Date"},
                                "SortButtons", SortButtons);
    v->addWidget(SortRadioGroup);
    auto* row = new QWidget(host);
    auto* rh = new QHBoxLayout(row);
    rh->setContentsMargins(0, 0, 0, 0);
    RankingRadioGroup =
        RadioGroup(row, "Ranking", "RankingRadioGroup", {}, "RankingButtons", RankingButtons);
    WinLossRadioGroup = RadioGroup(row, "Win-Loss", "WinLossRadioGroup",
                                   {"Win-Loss", "Away|Home", "Hot Streak", "Conf WL"},
                                   "WinLossButtons", WinLossButtons);
    rh->addWidget(RankingRadioGroup);
    rh->addWidget(WinLossRadioGroup);
    v->addWidget(row);
    cGameDisplay =
        combo("cGameDisplay", {GameDisplayText[0], GameDisplayText[1], GameDisplayText[2]});

    auto* buttons = new QWidget(host);
    auto* bh = new QHBoxLayout(buttons);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->setSpacing(2);
    cReset = new QToolButton(buttons);
    cReset->setObjectName("cReset");
    cReset->setText("Reset");
    SetHint(cReset, "Reset|Reset to regular games, game week, etc.");
    bh->addWidget(cReset);
    struct TViewAllDef
    {
        const char* Caption;
        int Tag;
        const char* Hint;
    };
    // Each button emits ViewAllClicked with its Tag, captured by value for the lambda. The Tag is
    // read as ViewAll's tag.
    static constexpr TViewAllDef viewAll[] = {{"CC", 2, "Show all conference championships"},
                                              {"BG", 3, "Show all bowl games"},
                                              {"PO", 4, "Show all playoff games"},
                                              {"PS", 6, "Show all post-season games"}};
    for (const TViewAllDef& d : viewAll) {
        auto* b = new QToolButton(buttons);
        b->setText(d.Caption);
        b->setObjectName(QString("ViewAll") + d.Caption);
        SetHint(b, d.Hint);
        bh->addWidget(b);
        const int tag = d.Tag;
        connect(b, &QToolButton::clicked, this, [this, tag] { emit ViewAllClicked(tag); });
    }
    bh->addStretch(1);
    v->addWidget(buttons);
    v->addStretch(1);
}

// Date and combo changes emit Changed. Ranking and record clicks emit SortShownChanged instead,
// after updating the matching F field.
void TGameCriteriaPanel::Connect()
{
    auto changed = [this] { emit Changed(); };
    auto sortShown = [this] { emit SortShownChanged(); };
    GU->AttachListBox(ConferenceListBox);
    // While every game date is chosen, the picker's date does not narrow the list, so a new date
    // does not emit Changed.
    connect(gpDate, &TFBDatePickerFrame::DateChanged, this, [this, changed] {
        if (cGameDates->currentIndex() != gdAllGameDates)
            changed();
    });
    // These fire on programmatic index changes too, which is why the other methods set these
    // combos with their signals blocked.
    for (QComboBox* c : {cGameDates, cGameTypes, cTV})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    // FScoreSort is stored before Changed is emitted, so handlers that read ScoreSort() get the
    // new index.
    connect(cGameDisplay, &QComboBox::currentIndexChanged, this, [this, changed](int i) {
        FScoreSort = i;
        changed();
    });
    connect(SortButtons, &QButtonGroup::idClicked, this, [this, changed](int id) {
        FSortType = id;
        changed();
    });
    // The id is only the button's position. The value stored is its "Type" property, set in
    // RebuildRankingGroup, so FRankingDisplayType holds a ranking type and not a position.
    connect(RankingButtons, &QButtonGroup::idClicked, this, [this, sortShown](int id) {
        FRankingDisplayType = RankingButtons->button(id)->property("Type").toInt();
        sortShown();
    });
    connect(WinLossButtons, &QButtonGroup::idClicked, this, [this, sortShown](int id) {
        FWinLossSortType = id;
        sortShown();
    });
    connect(cReset, &QToolButton::clicked, this, &TGameCriteriaPanel::ResetClicked);
}

// The saved values are applied without signals, so loading lists no games. FTVid is only stored
// here; FillTVList selects it later.
void TGameCriteriaPanel::FormsOnCreateEvent(QWidget* aForm, QWidget* /*aParent*/)
{
    gpDate->FormsOnCreateEvent(aForm, CriteriaControls);
    const TGamesPageSettings s = Settings().Load(*kpl::GetAppIniFile(), Section);
    SetComboNoEvent(cGameTypes, s.GameTypes);
    SetComboNoEvent(cGameDates, s.GameDates);
    FSortType = s.GameSort;
    FRankingDisplayType = s.RankingSortType;
    FScoreSort = s.ScoreSort;
    FWinLossSortType = s.WinLossSort;
    FTVid = s.TVid;
    SetComboNoEvent(cGameDisplay, FScoreSort);
}

// The TV entry saved is FTVid, as loaded or last given to SetTVid. It is not read from cTV.
void TGameCriteriaPanel::FormsOnDestroyEvent(QWidget* /*aForm*/)
{
    Settings().Save({cGameTypes->currentIndex(), cGameDates->currentIndex(), FSortType,
                     FRankingDisplayType, FScoreSort, FWinLossSortType, FTVid},
                    *kpl::GetAppIniFile(), Section);
}

// Drops FTVItems together with the combo entries, so Criteria never indexes items from a season
// that is going away.
void TGameCriteriaPanel::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    ClearTVList();
}

// A null FBS leaves the TV list empty; FillTVList handles that case.
void TGameCriteriaPanel::OnPageActivate()
{
    FillTVList(FBS);
}

TGameCriteria TGameCriteriaPanel::Criteria() const
{
    TGameCriteria c;
    // An index of -1 means nothing is selected. Entry 0 counts as a selection but carries no
    // TConference pointer; only entries from 1 on do.
    const int entry = ConferenceListBox->ItemIndex();
    c.ConferenceSelected = entry >= 0;
    if (entry > 0)
        c.Conference = static_cast<TConference*>(ConferenceListBox->Objects(entry));
    c.GameTypes = cGameTypes->currentIndex();
    c.GameDates = cGameDates->currentIndex();
    c.PickerDate = gpDate->GetPickerDate();
    // An empty combo reports -1, which is raised to 0. Only entries from index 2 on set TVNetwork,
    // and only when FTVItems has such an entry.
    c.TVIndex = std::max(0, cTV->currentIndex());
    if (c.TVIndex >= 2 && c.TVIndex < static_cast<int>(FTVItems.size()))
        c.TVNetwork = FTVItems[static_cast<std::size_t>(c.TVIndex)].TV;
    c.SortType = FSortType;
    c.RankingDisplayType = FRankingDisplayType;
    c.WinLossSortType = FWinLossSortType;
    c.ScoreSort = FScoreSort;
    return c;
}

TGameGridLook TGameCriteriaPanel::Look() const
{
    TGameGridLook look;
    look.RankingDisplayType = FRankingDisplayType;
    look.WinLossSortType = FWinLossSortType;
    look.ScoreSort = FScoreSort;
    // A stored value outside 0..3 takes the header text of index 0.
    look.RankingHeader = RankingSortTypeText[ClampIndex(FRankingDisplayType, 4)];
    look.WinLossHeader = WinLossSortTypeText[ClampIndex(FWinLossSortType, 4)];
    return look;
}

int TGameCriteriaPanel::GameType() const
{
    return GameTypeOfItem(cGameTypes->currentIndex());
}

double TGameCriteriaPanel::PickerDate() const
{
    return gpDate->GetPickerDate();
}

void TGameCriteriaPanel::SetPickerDate(double date)
{
    gpDate->SetPickerDate(date);
}

// The signals are blocked, so refilling emits no Changed. With no items the index is -1; otherwise
// it is the entry that TVIndexOf gives for the saved FTVid.
void TGameCriteriaPanel::FillTVList(TFBSeason* season)
{
    const QSignalBlocker block(cTV);
    cTV->clear();
    FTVItems = season ? TVItems(*season) : std::vector<TTVItem>{};
    for (const TTVItem& item : FTVItems)
        cTV->addItem(QString::fromStdString(item.Text));
    cTV->setCurrentIndex(FTVItems.empty() ? -1 : TVIndexOf(FTVItems, FTVid));
}

void TGameCriteriaPanel::ClearTVList()
{
    FTVItems.clear();
    const QSignalBlocker block(cTV);
    cTV->clear();
}

// Example: with entry 3 selected and tvShown false, the list goes back to 0 and true is returned.
// With tvShown true it is only enabled, and the result is false.
bool TGameCriteriaPanel::CheckTVList(bool tvShown)
{
    const int before = cTV->currentIndex();
    if (!tvShown)
        SetComboNoEvent(cTV, cTV->count() > 0 ? 0 : -1);
    cTV->setEnabled(tvShown);
    return cTV->currentIndex() != before;
}

// buttons() returns a copy of the list, so removing buttons while iterating over it is fine. Each
// unique_ptr deletes its button at the end of its loop pass, after removeButton.
void TGameCriteriaPanel::RebuildRankingGroup()
{
    for (QAbstractButton* b : RankingButtons->buttons()) {
        std::unique_ptr<QAbstractButton> owned(b);
        RankingButtons->removeButton(b);
    }
    const std::vector<TRankingDisplayType> items = RankingItems(VoterPollsAndSpecial);
    // Button ids are positions, and the "Type" property holds the ranking type that
    // SyncSortControls and the click handler match on.
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(RankingSortTypeText[items[i]], RankingRadioGroup);
        b->setProperty("Type", static_cast<int>(items[i]));
        RankingButtons->addButton(b, static_cast<int>(i));
        auto* v = static_cast<QVBoxLayout*>(RankingRadioGroup->layout());
        // The stretch added by RadioGroup is the last layout item, so count()-1 puts each new
        // button above it, in order.
        v->insertWidget(v->count() - 1, b); // before the stretch
    }
}

void TGameCriteriaPanel::SyncSortControls(bool rankingShown, bool winLossShown)
{
    SetRadioNoEvent(SortButtons, FSortType);
    // If no button's Type matches FRankingDisplayType, the first button (id 0) is checked.
    int rankingEntry = 0;
    for (QAbstractButton* b : RankingButtons->buttons())
        if (b->property("Type").toInt() == FRankingDisplayType)
            rankingEntry = RankingButtons->id(b);
    SetRadioNoEvent(RankingButtons, rankingEntry);
    SetRadioNoEvent(WinLossButtons, FWinLossSortType);
    const TGameGridLook look = Look();
    // Example: with ranking header X, button 1 reads "Ranking (X)" and button 2 reads "Best
    // matchup (X)". Columns that are hidden leave the earlier captions in place.
    if (rankingShown) {
        const std::string& s = look.RankingHeader;
        SortButtons->button(1)->setText(QString::fromStdString("Ranking (" + s + ")"));
        SortButtons->button(2)->setText(QString::fromStdString("Best matchup (" + s + ")"));
    }
    if (winLossShown)
        SortButtons->button(3)->setText(
            QString::fromStdString("Best matchup (" + look.WinLossHeader + ")"));
}

// Used when the score display is chosen elsewhere. The combo follows without emitting Changed.
void TGameCriteriaPanel::SetScoreSort(int scoreSort)
{
    FScoreSort = scoreSort;
    SetComboNoEvent(cGameDisplay, scoreSort);
}

void TGameCriteriaPanel::ShowConferenceLogo(const TConference* conference)
{
    QImage image;
    // A null conference or an image that fails to load hides the panel. The last pixmap stays on
    // the label while it is hidden.
    const bool logo =
        conference && GU->LoadThisImage(image, cConfImage->width(), conference->Graphic(), false);
    if (logo)
        cConfImage->setPixmap(QPixmap::fromImage(image).scaled(
            cConfImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ConfImagePanel->setVisible(logo);
}

// clearEm both empties the picker's marks and is passed to GameListDayMarks.
void TGameCriteriaPanel::MarkDays(const std::vector<double>& days, bool clearEm)
{
    if (clearEm)
        gpDate->ClearHighlightDates();
    for (const TGameDayMark& m : GameListDayMarks(days, clearEm))
        gpDate->AddHighlightDate(m.Date, m.Color, kpl::cfsBold, m.Priority, m.Bracket);
}

void TGameCriteriaPanel::PlaceDateInRange(const std::vector<TGame*>& games)
{
    if (games.empty())
        return;
    // The bounds start far outside any date, so the first game sets both of them.
    double first = 1e9;
    double last = -1e9;
    for (const TGame* g : games) {
        first = std::min(first, kpl::DateOf(g->GameDate()));
        last = std::max(last, kpl::DateOf(g->GameDate()));
    }
    const double p = kpl::DateOf(gpDate->GetPickerDate());
    // Example: with games on days 100 and 107, a picker on 110 or 95 is moved to 100, while a
    // picker on 104 stays. The date is set without an event.
    if (p < first || p > last)
        gpDate->SetCalendarDateNoEvent(first);
}

void TGameCriteriaPanel::PlaceDateInSeason(const TFBSeason& season, bool newRefDate)
{
    if (newRefDate)
        gpDate->SetCalendarDateNoEvent(season.RefDate());
    const double first = season.GameList.FirstGameDate();
    const double last = season.GameList.LastGameDate();
    const double picked = gpDate->GetPickerDate();
    // A first or last date of 0 or less counts as no date. Example: with games from 200 to 280, a
    // picked 150 becomes 200 and a picked 300 becomes 280.
    if (first > 0 && first > picked)
        gpDate->SetCalendarDateNoEvent(first);
    else if (last > 0 && last < picked)
        gpDate->SetCalendarDateNoEvent(last);
    // A picker still negative after that, for example in a season with no games, is set to today.
    if (gpDate->GetPickerDate() < 0)
        gpDate->SetCalendarDateNoEvent(kpl::Today());
}

// Sets the lists without emitting Changed. Example: tag 2 selects type entry 3, unless 2 already
// reaches PostSeasonTypeIndex, in which case that index is used.
void TGameCriteriaPanel::ViewAll(int tag)
{
    {
        const QSignalBlocker b1(cGameDates);
        const QSignalBlocker b2(cGameTypes);
        if (ConferenceListBox->count() > 0)
            ConferenceListBox->SetItemIndex(0);
        cGameDates->setCurrentIndex(gdAllGameDates);
        cGameTypes->setCurrentIndex(tag >= PostSeasonTypeIndex ? PostSeasonTypeIndex : tag + 1);
    }
    FSortType = stDate;
    SetRadioNoEvent(SortButtons, stDate);
}

// Restores the defaults without emitting Changed. The ranking and record radio buttons show the
// new values only after SyncSortControls.
void TGameCriteriaPanel::Reset()
{
    {
        const QSignalBlocker b1(cGameDates);
        const QSignalBlocker b2(cGameTypes);
        const QSignalBlocker b3(cTV);
        cGameDates->setCurrentIndex(gdGameWeek);
        cGameTypes->setCurrentIndex(0);
        if (cTV->count() > 0)
            cTV->setCurrentIndex(0);
    }
    FScoreSort = 0;
    SetComboNoEvent(cGameDisplay, 0);
    FSortType = stDate;
    FRankingDisplayType = rtPolls;
    FWinLossSortType = 0;
}

} // namespace zlv
