// The GUI support object's level tabs: the selected tab's conferences and the conference list
// box that goes with the tabs.

#include "kpl/ui/kplListBox.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/LevelTabsModel.h"

#include <QTabBar>
#include <QVariant>

namespace zlv {

namespace {

// The level a tab carries, none for a tab without one.
const TLevel* TabLevel(const QTabBar* tabs, int index)
{
    // The tab data holds the level's address as a quintptr. A tab without data converts to 0,
    // which gives null.
    return reinterpret_cast<const TLevel*>(tabs->tabData(index).value<quintptr>());
}

} // namespace

// The list is emptied first, so it stays empty when no tab is selected. Otherwise it receives the
// conferences of the selected tab's level.
void TGuiUtilities::GetConferenceListPerTabControlSelection(const QTabBar* aTabControl,
                                                            std::vector<TConference*>& aList) const
{
    aList.clear();
    const int tab = LevelTabIndex(aTabControl);
    if (tab < 0)
        return;
    aList = ConferencesOfTab(FBS, TabLevel(aTabControl, tab));
}

void TGuiUtilities::ChangeConferenceTabControl(const QTabBar* aTabControl,
                                               kpl::TkplListBox* aConferenceListBox, bool insertAll,
                                               int clickItemIdx) const
{
    if (!aConferenceListBox)
        return;
    const int tab = LevelTabIndex(aTabControl);
    // With no tab selected, the flag is false and no level is passed.
    const auto items = ConferenceTabItems(
        FBS, tab >= 0, tab >= 0 ? TabLevel(aTabControl, tab) : nullptr, insertAll);
    {
        // Signals are blocked while the box is refilled, so clear and AddObject trigger no
        // handlers. The blocker lifts at the closing brace.
        const QSignalBlocker block(aConferenceListBox);
        aConferenceListBox->clear();
        for (const TConferenceTabItem& item : items)
            aConferenceListBox->AddObject(item.Text, item.Conference);
    }
    aConferenceListBox->viewport()->update();
    if (aConferenceListBox->count() == 0)
        return;
    aConferenceListBox->scrollToTop();
    // Only an index inside the list is clicked. For example, 2 with five items selects the third
    // and then runs OnClick by hand.
    if (clickItemIdx != -1 && clickItemIdx >= 0 && clickItemIdx < aConferenceListBox->count()) {
        aConferenceListBox->SetItemIndex(clickItemIdx);
        if (aConferenceListBox->OnClick)
            aConferenceListBox->OnClick(aConferenceListBox);
    }
}

} // namespace zlv
