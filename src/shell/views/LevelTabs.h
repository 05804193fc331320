#pragma once
// The level tabs over a conference list, as the Conferences, Teams and Games pages show them:
// the tab bar, the list the selected tab fills, tabs chosen by the user or selected by the page,
// and the list's conference entries.

#include <QObject>

#include <utility>
#include <vector>

class QTabBar;
class QWidget;

namespace kpl {
class TkplListBox;
} // namespace kpl

namespace zlv {

class TConference;
class TLevel;

// The halves of a level-tab page: the left panel, 230 pixels wide, for the tabs and lists, and
// the right one taking the rest.
std::pair<QWidget*, QWidget*> MakePageHalves(QWidget* page, const char* leftName,
                                             const char* rightName);
// The same for halves the page made.
void PlacePageHalves(QWidget* page, QWidget* left, QWidget* right);

// A list box as the level-tab pages show their conference and team lists: light grey, bold
// 15-pixel Trebuchet MS, rows itemHeight high (0: as high as the font needs).
kpl::TkplListBox* MakeLevelListBox(QWidget* host, const char* name, int itemHeight);

// Tabs for the season's levels; they carry their TLevel* in the tab data; no tab is selected
// afterwards. A QTabBar keeps a current tab once it has tabs, so "none selected" is a mark on the
// bar that the next selection (or click) of a tab clears: read the selection through
// LevelTabIndex.
void InitializeConferenceTabControl(QTabBar* aTabControl);
// The selected level tab, -1 while none is selected (also for nil or no tabs).
int LevelTabIndex(const QTabBar* aTabControl);
// The selected tab's conferences in the season's order: those at the tab's level, every
// conference for a tab without a level; empty while no tab is selected.
void GetConferenceListPerTabControlSelection(const QTabBar* aTabControl,
                                             std::vector<TConference*>& aList);
// Fills the list box with the selected tab's conferences, major conferences first (items carry
// their TConference; "All" without object first when insertAll and more than one), scrolls it
// to the top and, unless clickItemIdx is -1, selects that item and announces it as chosen.
void ChangeConferenceTabControl(const QTabBar* aTabControl, kpl::TkplListBox* aConferenceListBox,
                                bool insertAll, int clickItemIdx);

class TLevelTabs : public QObject
{
    Q_OBJECT

public:
    // The tab bar "ConferenceTabControl" on host.
    QTabBar* MakeBar(QWidget* host);
    // The list the tabs fill ("All" first when insertAll). A tab the user chooses (a new current
    // tab, or a click on the current one while none counts as selected, handled from the event
    // loop) refills it and chooses its first entry; a click on an entry chooses it.
    void Attach(kpl::TkplListBox* list, bool insertAll);

    // Tabs anew for the season; no tab is selected afterwards.
    void Initialize();
    // Whether a tab is selected.
    bool HasSelection() const;
    // Selects a tab without refilling the list.
    void Select(int index);
    // Refills the list for the selected tab; unless clickItem is -1 that entry is selected and
    // chosen.
    void FillList(int clickItem);
    // Refills the list and clicks its first entry; nothing while no tab is selected.
    void FillFromSelectedTab();

    // Each tab's level, and the first tab of a level (-1: none).
    std::vector<TLevel*> Levels() const;
    int IndexOfLevel(const TLevel* level) const;
    // The selected tab's conferences in the season's order (empty while none is selected).
    std::vector<TConference*> TabConferences() const;

    // The list's entries (none for "All"), the selected one (none also while nothing is
    // selected), and selecting one without firing the list's events.
    std::vector<TConference*> Entries() const;
    TConference* SelectedEntry() const;
    void SelectEntryAt(int index);
    // Selects the conference's entry without events; false when it has none.
    bool SelectEntry(const TConference* conference);
    // Selects the conference's entry and chooses it; false when the list has none.
    bool ChooseEntry(const TConference* conference);

signals:
    // The selected entry was chosen: clicked, chosen for the tab the user chose, or chosen by
    // the page.
    void ConferenceChosen();

private:
    QTabBar* FBar = nullptr;
    kpl::TkplListBox* FList = nullptr;
    bool FInsertAll = false;
    bool FSelecting = false;
};

} // namespace zlv
