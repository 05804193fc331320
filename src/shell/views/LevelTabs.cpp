#include "shell/views/LevelTabs.h"

#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "shell/gu/GuiUtilities.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVariant>

#include <algorithm>

namespace zlv {

namespace {
constexpr int LeftHalfWidth = 230;
}

std::pair<QWidget*, QWidget*> MakePageHalves(QWidget* page, const char* leftName,
                                             const char* rightName)
{
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    auto* left = new QWidget(page);
    left->setObjectName(leftName);
    left->setFixedWidth(LeftHalfWidth);
    auto* right = new QWidget(page);
    right->setObjectName(rightName);
    layout->addWidget(left);
    layout->addWidget(right, 1);
    return {left, right};
}

kpl::TkplListBox* MakeLevelListBox(QWidget* host, const char* name, int itemHeight)
{
    auto* list = new kpl::TkplListBox(host);
    list->setObjectName(name);
    QPalette p = list->palette();
    p.setColor(QPalette::Base, kpl::ToQColor(0xEEEEEE));
    list->setPalette(p);
    QFont f("Trebuchet MS");
    f.setPixelSize(15);
    f.setBold(true);
    list->setFont(f);
    list->setUniformItemSizes(true);
    list->SetItemHeight(itemHeight);
    return list;
}

QTabBar* TLevelTabs::MakeBar(QWidget* host)
{
    FBar = new QTabBar(host);
    FBar->setObjectName("ConferenceTabControl");
    FBar->setDrawBase(false);
    FBar->setExpanding(false);
    FBar->setUsesScrollButtons(true);
    // Level tabs are small buttons, not the size of the page tabs around them.
    FBar->setStyleSheet("QTabBar::tab { padding: 1px 6px; margin: 2px 2px 2px 0px;"
                        " min-height: 17px; min-width: 14px; }");
    FBar->setMinimumHeight(FBar->fontMetrics().height() + 12);
    return FBar;
}

void TLevelTabs::Attach(kpl::TkplListBox* list, bool insertAll, QObject* context)
{
    FList = list;
    FInsertAll = insertAll;
    QObject::connect(FBar, &QTabBar::currentChanged, context, [this] {
        if (!FSelecting)
            FillFromSelectedTab();
    });
    // The "none selected" mark is cleared after this handler, so the list is refilled from the
    // event loop.
    QObject::connect(FBar, &QTabBar::tabBarClicked, context, [this, context](int index) {
        if (FSelecting || index != FBar->currentIndex() || HasSelection() || !GU)
            return;
        QMetaObject::invokeMethod(
            context, [this] { FillFromSelectedTab(); }, Qt::QueuedConnection);
    });
}

void TLevelTabs::Initialize()
{
    if (GU)
        GU->InitializeConferenceTabControl(FBar);
    // The left half widens to show every level's tab, so none hides behind the scroll arrows.
    FBar->updateGeometry();
    if (QWidget* half = FBar->parentWidget(); half != nullptr && FBar->count() > 0)
        half->setFixedWidth(std::max(LeftHalfWidth, FBar->sizeHint().width()));
}

bool TLevelTabs::HasSelection() const
{
    return GU && TGuiUtilities::LevelTabIndex(FBar) >= 0;
}

void TLevelTabs::Select(int index)
{
    FSelecting = true;
    if (FBar->currentIndex() == index)
        emit FBar->tabBarClicked(index); // clears the "none selected" mark
    else
        FBar->setCurrentIndex(index);
    FSelecting = false;
}

void TLevelTabs::FillList(int clickItem)
{
    if (GU)
        GU->ChangeConferenceTabControl(FBar, FList, FInsertAll, clickItem);
}

void TLevelTabs::FillFromSelectedTab()
{
    if (HasSelection())
        FillList(0);
}

std::vector<TLevel*> TLevelTabs::Levels() const
{
    std::vector<TLevel*> levels;
    for (int i = 0; i < FBar->count(); ++i)
        levels.push_back(reinterpret_cast<TLevel*>(FBar->tabData(i).value<quintptr>()));
    return levels;
}

int TLevelTabs::IndexOfLevel(const TLevel* level) const
{
    const std::vector<TLevel*> levels = Levels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == level)
            return static_cast<int>(i);
    return -1;
}

std::vector<TConference*> TLevelTabs::TabConferences() const
{
    std::vector<TConference*> list;
    if (GU)
        GU->GetConferenceListPerTabControlSelection(FBar, list);
    return list;
}

std::vector<TConference*> TLevelTabs::Entries() const
{
    std::vector<TConference*> list;
    for (int i = 0; i < FList->count(); ++i)
        list.push_back(static_cast<TConference*>(FList->Objects(i)));
    return list;
}

TConference* TLevelTabs::SelectedEntry() const
{
    const int i = FList->ItemIndex();
    return i >= 0 ? static_cast<TConference*>(FList->Objects(i)) : nullptr;
}

void TLevelTabs::SelectEntryAt(int index)
{
    const QSignalBlocker block(FList);
    FList->SetItemIndex(index);
}

bool TLevelTabs::SelectEntry(const TConference* conference)
{
    const std::vector<TConference*> entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == conference) {
            SelectEntryAt(static_cast<int>(i));
            return true;
        }
    return false;
}

} // namespace zlv
