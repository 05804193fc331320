#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "season/Conference.h"
#include "season/Enums.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/TV.h"
#include "season/Team.h"

namespace zlv {

class TSeasonIndex;
class TTeamRecords;
class TTeamUtils;
class TUtility;

// The format version written, and the newest read.
inline constexpr int FILEVERSION = 13;
// The month of the following year that ends the date range: January (college), February (pro).
inline constexpr int cutoffmonth[DatafileTypeCount] = {1, 2};

// The version of the file being read (13 after a successful read).
extern int FileVersionBeingRead;

class TFBSeason;

// What a thread reads of one season instead of the season's own reference date, index and
// records while it works as of another date (TSeasonAtDate, SeasonAtDate.h, sets it).
struct TSeasonThreadView
{
    const TFBSeason* Season = nullptr;
    double RefDate = 0;
    const TSeasonIndex* Index = nullptr;
    TTeamRecords* Records = nullptr;
};

namespace detail {
inline thread_local const TSeasonThreadView* SeasonThreadView = nullptr;
inline const TSeasonThreadView* ThreadViewOf(const TFBSeason* season)
{
    const TSeasonThreadView* v = SeasonThreadView;
    return v && v->Season == season ? v : nullptr;
}
} // namespace detail

// The season's records queries (TR): the season's own, or on a thread that works as of another
// date, that thread's.
class TTeamRecordsRef
{
public:
    TTeamRecordsRef(const TFBSeason* owner, std::unique_ptr<TTeamRecords> own);
    ~TTeamRecordsRef();
    TTeamRecordsRef(const TTeamRecordsRef&) = delete;
    TTeamRecordsRef& operator=(const TTeamRecordsRef&) = delete;
    TTeamRecords* get() const
    {
        const TSeasonThreadView* v = detail::ThreadViewOf(FOwner);
        return v ? v->Records : FOwn.get();
    }
    TTeamRecords* operator->() const { return get(); }
    TTeamRecords& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    const TFBSeason* FOwner;
    std::unique_ptr<TTeamRecords> FOwn;
};

// One season: its file, year, type, reference date, lists, level tree and query helpers.
class TFBSeason
{
    // First of the members: they outlive the lists whose items bump them.
    TChangeStamp FChangeStamp{true};
    TChangeStamp FPollStamp;
    // Changes() when the file last held the season.
    std::uint64_t FSavedChanges = 2;

public:
    TFBSeason();
    ~TFBSeason();
    TFBSeason(const TFBSeason&) = delete;
    TFBSeason& operator=(const TFBSeason&) = delete;

    // State.
    bool FileLoaded = false;
    std::string Filename;
    // The file as this program last read or wrote it (another program may replace it since):
    // its stamp, and the size and digest of its bytes, which decide when the stamp changed.
    std::string StampedFile;
    std::string FileStamp;
    std::uint64_t FileSize = 0;
    std::uint64_t FileDigest = 0;
    std::uint16_t FBYear;
    std::string UploadNotes;
    TDatafileType DatafileType = dtCollege;

    // The date of this thread's view when it has one (TSeasonAtDate).
    TDateTime RefDate() const
    {
        const TSeasonThreadView* v = detail::ThreadViewOf(this);
        return v ? v->RefDate : FRefDate;
    }
    // RefDate := BoundsCheck(value).
    void SetRefDate(TDateTime value);
    // Sets the reference date without the bounds check (restoring a value saved earlier).
    void RestoreRefDate(TDateTime value) { FRefDate = value; }
    void SetUploadNotes(const std::string& value) { UploadNotes = value; }
    void SetDatafileType(TDatafileType value) { DatafileType = value; }

    // The owning lists.
    TConferenceList ConferenceList;
    TTeamList TeamList;
    TGameList GameList{true};
    TPollList PollList;
    TTVList TVList;

    // The poll types in use, in order, and as a set (set from the year and type).
    std::vector<TPollType> PollsUsing;
    TPollTypeSet SetOfPollsUsing;
    bool IsUsingPoll(TPollType pollType) const { return SetOfPollsUsing.Contains(pollType); }

    // The level tree.
    std::unique_ptr<TLevelsConfig> LC;
    // Query helpers bound to this season.
    TTeamRecordsRef TR;
    std::unique_ptr<TTeamUtils> TU;
    std::unique_ptr<TUtility> U;

    // Counts the changes of this season's data (see ChangeStamp.h); changes of another season,
    // of a scratch copy or of a history never move it.
    std::uint64_t ChangeStamp() const { return FChangeStamp.Value(); }
    const TChangeStamp& Stamp() const { return FChangeStamp; }
    // Counts the changes of the season's polls and their rankings, which the index does not
    // read: a new ranking leaves the index as it is.
    std::uint64_t PollStamp() const { return FPollStamp.Value(); }
    // Marks a change of this season's data that no setter bumped.
    void SeasonChanged()
    {
        FChangeStamp.Bump();
        FPollStamp.Bump();
    }
    // Whether the season changed since its file was last read or saved (as the stamps count:
    // a change undone by hand still counts until MarkSaved).
    bool HasUnsavedChanges() const { return Changes() != FSavedChanges; }
    // Every change of the season's data and polls so far (it only grows).
    std::uint64_t Changes() const { return FChangeStamp.Changes() + FPollStamp.Changes(); }
    // The file now holds the season as it is (read, saved, or found to hold the same bytes).
    void MarkSaved() { FSavedChanges = Changes(); }
    // The same for the season as it was at `changes` (Changes()), when its bytes were found in
    // the file: nothing when it changed since.
    void MarkSavedAt(std::uint64_t changes)
    {
        if (changes == Changes())
            FSavedChanges = changes;
    }
    // Told after every change of the season's data or polls, on the thread that made it;
    // whoever sets it last holds it, only the holder releases it.
    void SetOnChange(std::function<void()> handler, const void* holder)
    {
        FChangeStamp.OnChange.Set(handler, holder);
        FPollStamp.OnChange.Set(std::move(handler), holder);
    }
    void ReleaseOnChange(const void* holder)
    {
        FChangeStamp.OnChange.Release(holder);
        FPollStamp.OnChange.Release(holder);
    }
    // The season's own index, brought up to date (the caller must not change the season
    // while it reads it); on a thread that works as of another date, that thread's index.
    const TSeasonIndex& Index();

    // Files (defined with the season data file).
    bool ReadData(const std::string& fileName);
    bool ReadData(int year);
    bool SaveData(const std::string& newFileName);
    // The data folder + the name without folder and extension + ".fbd".
    static std::string DataFileName(const std::string& name);

    // Steps of reading that the reader calls in order.
    // A new level tree, empty lists, forgotten substitutes (the history build is begun by
    // the reader through BeginHistory).
    void PrepareForRead();
    // PollsUsing, SetOfPollsUsing and the process-wide voter-poll sets from year and type.
    void SetupPolls();
    // Each team gets the conference with its stored ID (IoStr), or the place-holder.
    void LinkTeamsToConferences(int version = FILEVERSION);
    // Entries get the team with their stored ID (from version 7) or old number; unknown ones
    // get the null opponent.
    void LinkRankedTeamsToTeams(int version);
    void SetupLevels();
    void LinkConferencesToLevels(int version);
    // False when, before version 7, a game side names no team.
    bool LinkOpponentsAndTVToGames(int version);
    // Everything after the polls are read: ranked teams, levels, TV list (from
    // tvFileName, or the program's list when empty), games, reference date, name order,
    // tags reset. False when linking fails.
    bool LinkAfterRead(int version, const std::string& tvFileName = "");

    // Reference date.
    void VerifyRefDate();
    // 1 July of the year: the earliest allowed date.
    TDateTime DateUpperBound() const;
    // The last day of cutoffmonth of the next year: the latest allowed date.
    TDateTime DateLowerBound() const;
    TDateTime BoundsCheck(TDateTime date) const;
    // The days a game of the season can be played, whatever NoDateBounds says: 1 January of
    // the year to 31 December of the next.
    TDateTime FirstGameDayAllowed() const;
    TDateTime LastGameDayAllowed() const;
    bool IsGameDayAllowed(TDateTime date) const;
    // The date moved into the allowed game days.
    TDateTime GameDayCheck(TDateTime date) const;

    // Substitutes.
    TConference* GetPlaceHolderConference();
    TTeam* GetNullOpponent();
    // Whether these exist yet (they are made on demand).
    TConference* CachedPlaceHolderConference() const { return FPlaceHolderConference; }
    TTeam* CachedNullOpponent() const { return FNullOpponent; }
    void ForgetSubstitutes();

    // Editing.
    void BuildConferencesTeamLists();
    TTeam* CreateNewTeam(TConference* conference);
    void AddThisGame(TGame* game, bool updateDatesList);
    TGame* AddThisGame(std::unique_ptr<TGame> game, bool updateDatesList);
    void RemoveThisGame(TGame* game, bool sndFX);
    void RemoveATeamsGames(TTeam* team, bool finishSound);
    void RemoveATeamsGameScores(TTeam* team, bool finishSound);
    void RemoveThisTeam(TTeam* team);
    void RemoveThisConference(TConference* conference);
    void RemoveThisTV(TTV* tv);
    // Removes a poll (told to listeners first).
    void RemoveThisPoll(TPoll* poll);

    // Queries.
    void GetAvailableOpponents(const TLevelsList* levels, TTeamList& list, bool allowRepeats,
                               const TTeam* excludeTeam, TDateTime date) const;
    // The conferences whose level is the level or any level below it.
    void GetConferencesAtThisLevel(const TLevel* level, std::vector<TConference*>& list) const;
    void GetTeamsAtTheseLevels(const TLevelsList* levels, TTeamList& list) const;
    void GetTeamsAtThisLevel(TLevel* level, TTeamList& list) const;
    void GetTeamsAtPrimaryLevel(TTeamList& list) const;
    TPoll* GetPollByType(TPollType pollType) const;
    void GetPollByTypeAndRefDate(std::vector<TRankedList*>& list, TPollType pollType) const;

    // Team history (defined with the team history).
    void BeginHistory();
    void ClearHistory();
    void EndHistory();

private:
    TDateTime FRefDate = 0;
    TConference* FPlaceHolderConference = nullptr;
    TTeam* FNullOpponent = nullptr;
    bool FTearingDown = false;
    std::unique_ptr<TSeasonIndex> FIndex;
};

// Restores the season's reference date exactly (RestoreRefDate), however the scope ends.
class TRefDateGuard
{
public:
    explicit TRefDateGuard(TFBSeason* season)
        : FSeason(season), FSaved(season ? season->RefDate() : 0)
    {
    }
    ~TRefDateGuard()
    {
        if (FSeason)
            FSeason->RestoreRefDate(FSaved);
    }
    TRefDateGuard(const TRefDateGuard&) = delete;
    TRefDateGuard& operator=(const TRefDateGuard&) = delete;

private:
    TFBSeason* FSeason;
    double FSaved;
};

// The current season, or none.
extern TFBSeason* FBS;
// Whether a season is loaded: FBS is set (it may still lack a file, see FileLoaded).
inline bool HasSeason()
{
    return FBS != nullptr;
}
// Makes `season` the current one; the previous current season is told to listeners and
// freed. Passing none frees the current season.
void SetCurrentSeason(std::unique_ptr<TFBSeason> season);
// Frees the current season (FBS becomes none).
void FreeCurrentSeason();

// The current season's year; throws "Error: no season present!" without a season.
int FBYear();
// The current season's reference date; today without a season.
TDateTime RefDate();
// 7 (Sunday) for a professional current season, else 6 (Saturday), ISO numbers.
int PrimaryGameDay();
// The current season's null opponent (made on demand); throws without a season.
TTeam* NullOpponent();

// The exception of the functions that need a current season.
class ENoSeason : public std::logic_error
{
public:
    ENoSeason() : std::logic_error("Error: no season present!") {}
};

} // namespace zlv
