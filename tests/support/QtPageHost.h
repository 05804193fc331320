#pragma once
// What a page under test lives in (header only: its tests link the page libraries).

#include "kpl/ui/kplListBox.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "support/QtTestSupport.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

namespace zlv::test {

// Fresh preferences and a fresh tracked team while it lives (the former ones are back
// afterwards) and a window named like the main window for the page. When it ends the window goes
// first, with any dialog of the page's, then the current season the test made.
class TPageHost
{
public:
    TPageHost(int width, int height) : FFreshPrefs(Prefs), FFreshTrack(TrackTeam)
    {
        qtApp();
        FWindow = std::make_unique<QWidget>();
        FWindow->setObjectName("ZLVMainForm");
        FWindow->resize(width, height);
    }
    ~TPageHost()
    {
        FWindow.reset();
        FreeCurrentSeason();
    }
    TPageHost(const TPageHost&) = delete;
    TPageHost& operator=(const TPageHost&) = delete;

    QWidget* Window() const { return FWindow.get(); }

private:
    kpl::TGlobalObject<TPreferences>::TReplacement FFreshPrefs;
    kpl::TGlobalObject<TTrackTeam>::TReplacement FFreshTrack;
    std::unique_ptr<QWidget> FWindow;
};

// Clicks the level tab with that level ID, then the conference entry with that name or short name.
inline void ShowLevelConference(QTabBar* tabs, kpl::TkplListBox* list, int levelId,
                                const std::string& name)
{
    for (int t = 0; t < tabs->count(); ++t) {
        const auto* level = reinterpret_cast<const TLevel*>(tabs->tabData(t).value<quintptr>());
        if (level && level->ID() == levelId) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t).center());
            QApplication::processEvents();
        }
    }
    for (int i = 0; i < list->count(); ++i) {
        auto* c = static_cast<TConference*>(list->Objects(i));
        if (c && (c->Name() == name || c->ShortName() == name)) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(i)).center());
            QApplication::processEvents();
        }
    }
}

} // namespace zlv::test
