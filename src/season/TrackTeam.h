#pragma once
// The tracked team: the one team every page highlights and follows, kept by pointer into the
// current season and by unique ID across season loads and runs, with a short history of
// earlier tracked teams and two change events (main window first, then the active view).

#include "kpl/core/kplGlobalObject.h"
#include "season/SeasonEvents.h"
#include "season/Team.h"

#include <functional>
#include <memory>
#include <string>

namespace kpl {
class TIniFile;
}

namespace zlv {

class TFBSeason;

// (is-active, team)
using TTrackTeamChangeEvent = std::function<void(bool, TTeam*)>;

inline constexpr const char* TrackTeamIniSection = "TrackedTeam";
inline constexpr int TrackTeamHistoryMax = 10;

class TTrackTeam
{
public:
    // An empty history; subscribes to the season's going-away notices.
    TTrackTeam();
    ~TTrackTeam();
    TTrackTeam(const TTrackTeam&) = delete;
    TTrackTeam& operator=(const TTrackTeam&) = delete;

    // The tracked team of the current season, or none.
    TTeam* Team() const { return FTeam; }
    bool Enabled() const { return FEnabled; }
    // The stored unique ID (kept across season loads and runs, also while no season holds
    // the team); empty when no team is tracked.
    const std::string& TeamUID() const { return FTeamUID; }
    // Stores the ID; a current team with another ID is let go (no events).
    void SetTeamUID(const std::string& value);
    double Date() const { return FDate; }
    void SetDate(double value) { FDate = value; }
    bool FindTeamEnabled() const { return FFindTeamEnabled; }
    // Earlier tracked teams, most recent first, at most ten (not owned).
    const TTeamList& HistoyList() const { return FHistoryList; }

    // Enabled and a team is set.
    bool IsActive() const { return FEnabled && FTeam != nullptr; }
    bool HasHistory() const { return !FHistoryList.Empty(); }
    // Empties the history; the tracked team stays (no events).
    void ClearHistory() { FHistoryList.Clear(); }

    // Ignored for the current team, none and the null opponent (ID "xxx"). Otherwise the team
    // and its ID are stored; when enabled, the previous team goes into the history (not in
    // find-team mode) and the change events fire.
    void SetTeam(TTeam* team);
    // Ends tracking of the team: no team, no stored ID; the change events fire when a team
    // was set.
    void ClearTeam();
    // On a change: stores it and fires the change events.
    void SetEnabled(bool value);
    void ToggleEnabled() { SetEnabled(!FEnabled); }
    // On: remembers Enabled and enables tracking. Off: puts the remembered state back (without
    // SetEnabled); when that state is off only the main window's event fires.
    void SetFindTeamEnabled(bool value);

    // The slots; the last setter owns each. `holder` names who set the view slot (none: anonymous).
    void SetOnTrackTeamChange(TTrackTeamChangeEvent event, const void* holder = nullptr)
    {
        FOnTrackTeamChange = std::move(event);
        FViewListenerHolder = FOnTrackTeamChange ? holder : nullptr;
    }
    // Empties the view slot only while `holder` holds it (a view going away leaves another's).
    void ReleaseOnTrackTeamChange(const void* holder)
    {
        if (holder && holder == FViewListenerHolder)
            SetOnTrackTeamChange(nullptr);
    }
    // Whether a view holds the view slot (it follows the tracked team).
    bool HasViewListener() const { return static_cast<bool>(FOnTrackTeamChange); }
    bool HoldsViewListener(const void* holder) const
    {
        return holder && holder == FViewListenerHolder;
    }
    void SetOnTrackTeamChangeForMain(TTrackTeamChangeEvent event)
    {
        FOnTrackTeamChangeForMain = std::move(event);
    }

    // With a season: the team becomes the season's team with the stored ID (none when it has
    // none; the ID is kept) and the change events fire. The season's lists keep their order.
    void ReInitTeamWithCurrentUID(TFBSeason* season);
    // The same on the current season (FBS).
    void ReInitTeamWithCurrentUID();

    // Section "TrackedTeam": "TrackTeam" (default on) and "TrackTeamID" (default empty).
    void LoadSettings();
    void LoadSettings(const kpl::TIniFile& ini);
    bool SaveSettings();
    bool SaveSettings(kpl::TIniFile& ini) const;

    // Going-away notices (also called by the season's listener).
    void TeamGoingAway(TTeam& team);
    void SeasonGoingAway(TFBSeason& season);

private:
    void DidChange();
    void AddToHistory(TTeam* oldTeam, TTeam* newTeam);

    TTeam* FTeam = nullptr;
    bool FEnabled = false;
    TTrackTeamChangeEvent FOnTrackTeamChange;
    const void* FViewListenerHolder = nullptr;
    std::string FTeamUID;
    double FDate = -1;
    TTrackTeamChangeEvent FOnTrackTeamChangeForMain;
    bool FFindTeamEnabled = false;
    bool FEnabledBeforeFind = false;
    TTeamList FHistoryList{false};
    std::unique_ptr<TSeasonListenerGuard> FListener;
};

// The program's tracked team, always there: a fresh one loaded by CreateTrackTeam at start-up
// (after the preferences); saved by FreeTrackTeam at exit, which leaves a fresh one with empty
// slots in its place.
extern kpl::TGlobalObject<TTrackTeam> TrackTeam;
TTrackTeam& CreateTrackTeam();
bool FreeTrackTeam();

} // namespace zlv
