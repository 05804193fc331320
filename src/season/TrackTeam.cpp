/*
 * Keeps the program-wide tracked team as a season pointer plus a stored unique ID. SetTeam,
 * ClearTeam, SetEnabled and ReInitTeamWithCurrentUID change that state and call DidChange, which
 * fires the main-window slot and then the view slot. A season listener forwards team and season
 * going-away notices, so the pointer and the history are dropped before those objects vanish.
 * Settings are read and written in the "TrackedTeam" ini section; CreateTrackTeam and
 * FreeTrackTeam load and save around the global object's lifetime.
 */
#include "season/TrackTeam.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "season/Season.h"
#include "season/SortBase.h"

namespace zlv {

kpl::TGlobalObject<TTrackTeam> TrackTeam;

namespace {

bool IsNullTeam(const TTeam* team)
{
    // A null pointer is not a "null team" here; the test is only for a real team whose ID is the
    // none ID.
    return team && IsNoneUniqueID(team->UniqueID());
}

} // namespace

TTrackTeam::TTrackTeam()
{
    TSeasonListener listener;
    // The lambdas capture this, so the listener is held in a member and goes away with the object.
    listener.TeamGoingAway = [this](TTeam& team) { TeamGoingAway(team); };
    listener.SeasonGoingAway = [this](TFBSeason& season) { SeasonGoingAway(season); };
    FListener = std::make_unique<TSeasonListenerGuard>(std::move(listener));
}

TTrackTeam::~TTrackTeam() = default;

void TTrackTeam::SetTeamUID(const std::string& value)
{
    FTeamUID = value;
    // The pointer is dropped only when its ID differs, compared with SameText; no events fire.
    if (FTeam && !kpl::SameText(FTeam->UniqueID(), value))
        FTeam = nullptr;
}

void TTrackTeam::SetTeam(TTeam* team)
{
    if (team == FTeam || team == nullptr || IsNullTeam(team))
        return;
    TTeam* old = FTeam;
    FTeam = team;
    FTeamUID = team->UniqueID();
    // While disabled, the team and ID still change, but silently and without adding to the
    // history.
    if (FEnabled) {
        if (!FFindTeamEnabled)
            AddToHistory(old, team);
        DidChange();
    }
}

void TTrackTeam::ClearTeam()
{
    const bool hadTeam = FTeam != nullptr;
    FTeam = nullptr;
    FTeamUID.clear();
    // Events fire only when a team was actually removed.
    if (hadTeam)
        DidChange();
}

void TTrackTeam::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    DidChange();
}

void TTrackTeam::SetFindTeamEnabled(bool value)
{
    if (value == FFindTeamEnabled)
        return;
    FFindTeamEnabled = value;
    if (value) {
        // The state is remembered before tracking is forced on; SetEnabled fires events only if
        // tracking was off.
        FEnabledBeforeFind = FEnabled;
        SetEnabled(true);
    } else {
        // Restored directly, so the view slot is never told; the main slot hears only when
        // tracking ends up off.
        FEnabled = FEnabledBeforeFind;
        if (!FEnabled && FOnTrackTeamChangeForMain)
            FOnTrackTeamChangeForMain(IsActive(), FTeam);
    }
}

void TTrackTeam::ReInitTeamWithCurrentUID(TFBSeason* season)
{
    if (!season)
        return;
    // Reset first so that a failed lookup leaves no team while keeping the ID; the events fire
    // either way.
    FTeam = nullptr;
    if (!FTeamUID.empty() && !IsNoneUniqueID(FTeamUID))
        for (TTeam* t : season->TeamList)
            if (CompareIDText(t->UniqueID(), FTeamUID) == 0) {
                FTeam = t;
                break;
            }
    DidChange();
}

void TTrackTeam::ReInitTeamWithCurrentUID()
{
    ReInitTeamWithCurrentUID(FBS);
}

void TTrackTeam::LoadSettings()
{
    const auto ini = kpl::GetAppIniFile();
    LoadSettings(*ini);
}

void TTrackTeam::LoadSettings(const kpl::TIniFile& ini)
{
    FEnabled = ini.ReadBool(TrackTeamIniSection, "TrackTeam", true);
    // Goes through SetTeamUID, so a current team with another ID is dropped.
    SetTeamUID(kpl::Trim(ini.ReadString(TrackTeamIniSection, "TrackTeamID", "")));
}

bool TTrackTeam::SaveSettings()
{
    const auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    const bool ok = SaveSettings(*ini);
    // Commit runs even when a write failed; the result is true only if both succeed.
    return update.Commit() && ok;
}

bool TTrackTeam::SaveSettings(kpl::TIniFile& ini) const
{
    // Find-team mode forces tracking on for a while; the user's own choice is saved.
    const bool enabled = FFindTeamEnabled ? FEnabledBeforeFind : FEnabled;
    bool ok = ini.WriteBool(TrackTeamIniSection, "TrackTeam", enabled);
    // The ID is written even when the first write failed.
    ok = ini.WriteString(TrackTeamIniSection, "TrackTeamID", FTeamUID) && ok;
    return ok;
}

void TTrackTeam::TeamGoingAway(TTeam& team)
{
    // Removal repeats until it returns -1, so every duplicate goes.
    while (FHistoryList.Remove(&team) >= 0) {
    }
    if (FTeam == &team)
        ClearTeam();
}

void TTrackTeam::SeasonGoingAway(TFBSeason& season)
{
    // Only the season that holds the teams: temporary seasons (merge, history) come and go.
    const auto inSeason = [&](TTeam* t) { return season.TeamList.Contains(t); };
    // Runs backwards for deletion. When the current season itself goes away, the whole history is
    // cleared.
    for (int i = FHistoryList.Count() - 1; i >= 0; --i)
        if (FBS == &season || inSeason(FHistoryList.Items(i)))
            FHistoryList.Delete(i);
    if (FTeam && (FBS == &season || inSeason(FTeam)))
        FTeam = nullptr; // the ID stays, so the next season finds the team again
}

void TTrackTeam::DidChange()
{
    // Copies: a handler may replace its own slot.
    if (auto main = FOnTrackTeamChangeForMain)
        main(IsActive(), FTeam);
    if (auto view = FOnTrackTeamChange)
        view(IsActive(), FTeam);
}

void TTrackTeam::AddToHistory(TTeam* oldTeam, TTeam* newTeam)
{
    // The new team leaves the history and the old one moves to the front. Example: history [B, C]
    // with A tracked; switching to C gives [A, B].
    while (FHistoryList.Remove(newTeam) >= 0) {
    }
    if (oldTeam) {
        while (FHistoryList.Remove(oldTeam) >= 0) {
        }
        FHistoryList.Insert(0, oldTeam);
    }
    // The oldest entries beyond TrackTeamHistoryMax are dropped.
    while (FHistoryList.Count() > TrackTeamHistoryMax)
        FHistoryList.Delete(FHistoryList.Count() - 1);
}

TTrackTeam& CreateTrackTeam()
{
    TTrackTeam& track = TrackTeam.Renew();
    track.LoadSettings();
    return track;
}

bool FreeTrackTeam()
{
    // Saved before Renew replaces the object with a fresh one.
    const bool ok = TrackTeam->SaveSettings();
    TrackTeam.Renew();
    return ok;
}

} // namespace zlv
