/*
 * Builds and drives a bar of level tabs above a conference list box. The free functions fill the
 * bar from the season's level tree, keep a "none selected" mark as a dynamic property on the bar,
 * and fill the list box from the selected tab's level through the window-free model functions.
 * TLevelTabs owns neither widget: MakeBar creates the bar and Attach must follow it to bind the
 * list and wire the bar's signals. Only after both calls do Initialize, Select and the fill and
 * entry methods work, since they dereference FBar and FList. FSelecting is set while Select runs
 * and stops the bar's handlers from refilling the list.
 */
#include "shell/views/LevelTabs.h"

#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "shell/views/LevelTabsModel.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVariant>

#include <algorithm>

namespace zlv {

namespace {

// Width of the left page half in pixels; Initialize may widen the bar's parent past it to fit
// every tab, but never below it.
constexpr int LeftHalfWidth = 230;

// The "none selected" mark of a level-tab bar, and whether the bar clears it on a selection.
constexpr const char* NoLevelTabMark = "zlvNoLevelTab";
// Set once the clearing handlers are connected, so calling InitializeConferenceTabControl again on
// the same bar does not connect them a second time.
constexpr const char* NoLevelTabHooked = "zlvNoLevelTabHooked";

// The level's tabs, those of its sub-levels first.
void AddLevelTabs(QTabBar* tabs, TLevel* level)
{
    // A null level adds nothing, which also ends the recursion.
    if (!level)
        return;
    // Depth first, with sub-levels before their parent: a root with sub-levels A (holding A1) and
    // B gives the order A1, A, B, root, counting only those that get a tab.
    for (int i = 0; i < level->SubLevels().Count(); ++i)
        AddLevelTabs(tabs, level->SubLevels().GetLevel(i));
    // A level that is neither a level nor asks for a tab adds no tab of its own, only those of its
    // sub-levels.
    if (level->IsLevel() || level->CreateTab()) {
        const int t = tabs->addTab(kpl::LiteralCaption(level->TabLabel()));
        // The raw pointer is stored as an integer; TabLevel and Levels cast it back, so the level
        // must outlive the tabs.
        tabs->setTabData(t, QVariant::fromValue(reinterpret_cast<quintptr>(level)));
    }
}

// The level a tab carries, none for a tab without one.
const TLevel* TabLevel(const QTabBar* tabs, int index)
{
    // A tab without data, or an index out of range, gives an invalid QVariant whose value is 0, so
    // the result is null.
    return reinterpret_cast<const TLevel*>(tabs->tabData(index).value<quintptr>());
}

} // namespace

void InitializeConferenceTabControl(QTabBar* aTabControl)
{
    if (!aTabControl)
        return;
    {
        // Blocking keeps the removals and additions from emitting currentChanged, which would
        // clear the mark and refill attached lists.
        const QSignalBlocker block(aTabControl);
        while (aTabControl->count() > 0)
            aTabControl->removeTab(0);
        // When HasSeason fails or FBS->LC is null the bar is left empty.
        if (HasSeason() && FBS->LC)
            AddLevelTabs(aTabControl, FBS->LC->Root());
        aTabControl->setCurrentIndex(-1); // ignored by QTabBar once it has tabs
    }
    // Set after the blocker is gone; with tabs present QTabBar's current index is 0, so only this
    // mark tells that none is selected.
    aTabControl->setProperty(NoLevelTabMark, true);
    // The property outlives this call, so the handlers below are connected once per bar.
    if (!aTabControl->property(NoLevelTabHooked).toBool()) {
        aTabControl->setProperty(NoLevelTabHooked, true);
        // The bar is the connection's context, so the connection is dropped along with the bar.
        auto clear = [aTabControl](int) { aTabControl->setProperty(NoLevelTabMark, false); };
        QObject::connect(aTabControl, &QTabBar::currentChanged, aTabControl, clear);
        // Needed besides currentChanged because a click on the tab that is already current emits
        // no currentChanged.
        QObject::connect(aTabControl, &QTabBar::tabBarClicked, aTabControl, clear);
    }
}

int LevelTabIndex(const QTabBar* aTabControl)
{
    // A null bar or a set mark gives -1; a bar without tabs gives -1 through currentIndex.
    if (!aTabControl || aTabControl->property(NoLevelTabMark).toBool())
        return -1;
    return aTabControl->currentIndex();
}

void GetConferenceListPerTabControlSelection(const QTabBar* aTabControl,
                                             std::vector<TConference*>& aList)
{
    // Cleared first so every early return leaves the list empty.
    aList.clear();
    const int tab = LevelTabIndex(aTabControl);
    if (tab < 0)
        return;
    // A tab without a level passes a null level to ConferencesOfTab.
    aList = ConferencesOfTab(FBS, TabLevel(aTabControl, tab));
}

void ChangeConferenceTabControl(const QTabBar* aTabControl, kpl::TkplListBox* aConferenceListBox,
                                bool insertAll, int clickItemIdx)
{
    // Without a list box nothing changes, not even the bar.
    if (!aConferenceListBox)
        return;
    const int tab = LevelTabIndex(aTabControl);
    // With no tab selected the model returns no items, so the list ends up empty.
    const auto items = ConferenceTabItems(
        FBS, tab >= 0, tab >= 0 ? TabLevel(aTabControl, tab) : nullptr, insertAll);
    {
        // Blocked so clearing and adding do not fire the list box's own signals.
        const QSignalBlocker block(aConferenceListBox);
        aConferenceListBox->clear();
        for (const TConferenceTabItem& item : items)
            aConferenceListBox->AddObject(item.Text, item.Conference);
    }
    aConferenceListBox->viewport()->update();
    // An empty list is neither scrolled nor chosen from.
    if (aConferenceListBox->count() == 0)
        return;
    aConferenceListBox->scrollToTop();
    // Only an index inside the new list is selected; ItemChosen is emitted on the list box, which
    // reaches ConferenceChosen through the connection Attach makes.
    if (clickItemIdx != -1 && clickItemIdx >= 0 && clickItemIdx < aConferenceListBox->count()) {
        aConferenceListBox->SetItemIndex(clickItemIdx);
        emit aConferenceListBox->ItemChosen();
    }
}

std::pair<QWidget*, QWidget*> MakePageHalves(QWidget* page, const char* leftName,
                                             const char* rightName)
{
    auto* left = new QWidget(page);
    left->setObjectName(leftName);
    auto* right = new QWidget(page);
    right->setObjectName(rightName);
    PlacePageHalves(page, left, right);
    return {left, right};
}

void PlacePageHalves(QWidget* page, QWidget* left, QWidget* right)
{
    // The layout is installed on page itself, so a page is laid out this way once.
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    left->setFixedWidth(LeftHalfWidth);
    layout->addWidget(left);
    // The left half keeps its fixed width and the right half, with stretch 1, takes all the
    // remaining width.
    layout->addWidget(right, 1);
}

kpl::TkplListBox* MakeLevelListBox(QWidget* host, const char* name, int itemHeight)
{
    auto* list = new kpl::TkplListBox(host);
    list->setObjectName(name);
    QPalette p = list->palette();
    // Background colour of the list's rows.
    p.setColor(QPalette::Base, kpl::ToQColor(0xEEEEEE));
    list->setPalette(p);
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(15);
    f.setBold(true);
    list->setFont(f);
    list->setUniformItemSizes(true);
    list->SetItemHeight(itemHeight);
    return list;
}

QTabBar* TLevelTabs::MakeBar(QWidget* host)
{
    // The bar is kept in FBar, which every other method of the class uses; it is parented to host.
    FBar = new QTabBar(host);
    FBar->setObjectName("ConferenceTabControl");
    FBar->setDrawBase(false);
    FBar->setExpanding(false);
    FBar->setUsesScrollButtons(true);
    // Level tabs are small buttons, not the size of the page tabs around them.
    FBar->setStyleSheet("QTabBar::tab { padding: 1px 6px; margin: 2px 2px 2px 0px;"
                        " min-height: 17px; min-width: 14px; }");
    // Leaves 12 pixels above the font height for the style sheet's padding and margins; a 16-pixel
    // font gives a 28-pixel minimum.
    FBar->setMinimumHeight(FBar->fontMetrics().height() + 12);
    return FBar;
}

void TLevelTabs::Attach(kpl::TkplListBox* list, bool insertAll)
{
    // Attach needs MakeBar to have run, since it connects to FBar.
    FList = list;
    FInsertAll = insertAll;
    connect(FList, &kpl::TkplListBox::ItemChosen, this, &TLevelTabs::ConferenceChosen);
    // Skipped while Select runs, so a tab selected by the page does not refill the list.
    connect(FBar, &QTabBar::currentChanged, this, [this] {
        if (!FSelecting)
            FillFromSelectedTab();
    });
    // The "none selected" mark is cleared after this handler, so the list is refilled from the
    // event loop.
    connect(FBar, &QTabBar::tabBarClicked, this, [this](int index) {
        // Handlers run in connection order, so this runs before the clearing handler and
        // HasSelection is still false; only a click on the current, marked tab gets through, and
        // the queued fill sees the mark cleared.
        if (FSelecting || index != FBar->currentIndex() || HasSelection())
            return;
        QMetaObject::invokeMethod(
            this, [this] { FillFromSelectedTab(); }, Qt::QueuedConnection);
    });
}

void TLevelTabs::Initialize()
{
    // Rebuilds the tabs and sets the mark, so no list fill follows from it.
    InitializeConferenceTabControl(FBar);
    // The left half widens to show every level's tab, so none hides behind the scroll arrows.
    FBar->updateGeometry();
    // The bar's parent is widened only when the bar has tabs: a hint of 310 gives 310, a hint of
    // 180 gives 230.
    if (QWidget* half = FBar->parentWidget(); half != nullptr && FBar->count() > 0)
        half->setFixedWidth(std::max(LeftHalfWidth, FBar->sizeHint().width()));
}

bool TLevelTabs::HasSelection() const
{
    return LevelTabIndex(FBar) >= 0;
}

void TLevelTabs::Select(int index)
{
    // FSelecting is read by the bar handlers from Attach; the guard is held for the whole call.
    const kpl::TReentryGuard guard(FSelecting);
    // Selecting the current tab again emits no currentChanged, so tabBarClicked is emitted by
    // hand; the Attach handler ignores it because FSelecting is set.
    if (FBar->currentIndex() == index)
        emit FBar->tabBarClicked(index); // clears the "none selected" mark
    else
        FBar->setCurrentIndex(index);
}

void TLevelTabs::FillList(int clickItem)
{
    // A clickItem of -1 refills without selecting or choosing.
    ChangeConferenceTabControl(FBar, FList, FInsertAll, clickItem);
}

void TLevelTabs::FillFromSelectedTab()
{
    // Entry 0 is "All" when it was inserted, else the first conference.
    if (HasSelection())
        FillList(0);
}

std::vector<TLevel*> TLevelTabs::Levels() const
{
    std::vector<TLevel*> levels;
    // One entry per tab in bar order; a tab without data gives null.
    for (int i = 0; i < FBar->count(); ++i)
        levels.push_back(reinterpret_cast<TLevel*>(FBar->tabData(i).value<quintptr>()));
    return levels;
}

int TLevelTabs::IndexOfLevel(const TLevel* level) const
{
    // The first match wins; a null level matches the first tab without data.
    const std::vector<TLevel*> levels = Levels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == level)
            return static_cast<int>(i);
    return -1;
}

std::vector<TConference*> TLevelTabs::TabConferences() const
{
    std::vector<TConference*> list;
    GetConferenceListPerTabControlSelection(FBar, list);
    return list;
}

std::vector<TConference*> TLevelTabs::Entries() const
{
    std::vector<TConference*> list;
    // The "All" row carries no object and gives null.
    for (int i = 0; i < FList->count(); ++i)
        list.push_back(static_cast<TConference*>(FList->Objects(i)));
    return list;
}

TConference* TLevelTabs::SelectedEntry() const
{
    const int i = FList->ItemIndex();
    // A negative ItemIndex means no row is selected.
    return i >= 0 ? static_cast<TConference*>(FList->Objects(i)) : nullptr;
}

void TLevelTabs::SelectEntryAt(int index)
{
    // Blocked so the list box emits none of its signals for this change.
    const QSignalBlocker block(FList);
    FList->SetItemIndex(index);
}

bool TLevelTabs::SelectEntry(const TConference* conference)
{
    // A null conference matches the "All" entry when the list has one.
    const std::vector<TConference*> entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == conference) {
            SelectEntryAt(static_cast<int>(i));
            return true;
        }
    return false;
}

bool TLevelTabs::ChooseEntry(const TConference* conference)
{
    if (!SelectEntry(conference))
        return false;
    // Emitted directly on this object, not through the list box's ItemChosen.
    emit ConferenceChosen();
    return true;
}

} // namespace zlv
