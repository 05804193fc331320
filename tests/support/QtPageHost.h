#pragma once
// What a page under test lives in (header only: its tests link the page libraries).

#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "support/QtTestSupport.h"

#include <QWidget>

#include <memory>

namespace zlv::test {

// Fresh preferences and a fresh tracked team while it lives (the former ones are back
// afterwards) and a window named like the main window for the page. When it ends the window goes
// first, with any dialog of the page's, then the current season the test made.
class TPageHost
{
public:
    TPageHost(int width, int height)
        : FSavedPrefs(std::move(Prefs)), FSavedTrack(std::move(TrackTeam))
    {
        qtApp();
        Prefs = std::make_unique<TPreferences>();
        TrackTeam = std::make_unique<TTrackTeam>();
        FWindow = std::make_unique<QWidget>();
        FWindow->setObjectName("ZLVMainForm");
        FWindow->resize(width, height);
    }
    ~TPageHost()
    {
        FWindow.reset();
        FreeCurrentSeason();
        TrackTeam = std::move(FSavedTrack);
        Prefs = std::move(FSavedPrefs);
    }
    TPageHost(const TPageHost&) = delete;
    TPageHost& operator=(const TPageHost&) = delete;

    QWidget* Window() const { return FWindow.get(); }

private:
    std::unique_ptr<TPreferences> FSavedPrefs;
    std::unique_ptr<TTrackTeam> FSavedTrack;
    std::unique_ptr<QWidget> FWindow;
};

} // namespace zlv::test
