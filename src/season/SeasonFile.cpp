// The season data file: the header, the order of the lists, reading a whole season and saving
// it atomically with a backup copy of the file it replaces.

#include "season/SeasonFile.h"

#include "season/AppFolders.h"
#include "season/FBStream.h"
#include "season/Season.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace zlv {

namespace {

// Made on first use and never destroyed: an end through exit() still saves after the static
// destructors ran.
std::string& LastReadErrorText()
{
    static std::string& text = *new std::string;
    return text;
}
std::string& LastSaveErrorText()
{
    static std::string& text = *new std::string;
    return text;
}
std::string& LastBackupErrorText()
{
    static std::string& text = *new std::string;
    return text;
}

// Never more copies of one second than this (a bound on the search for a free name).
constexpr int MaxBackupsPerSecond = 1000;

// Restores the process-wide state a read changes when the season read is not the current one
// (a merge, an update check or the history reads a temporary season).
class TReadStateGuard
{
public:
    explicit TReadStateGuard(const TFBSeason& season)
        : FTemporary(FBS != &season), FVersion(FileVersionBeingRead), FVoter(VoterPolls),
          FVoterAndSpecial(VoterPollsAndSpecial)
    {
    }
    ~TReadStateGuard()
    {
        FileVersionBeingRead = FVersion;
        if (FTemporary) {
            VoterPolls = FVoter;
            VoterPollsAndSpecial = FVoterAndSpecial;
        }
    }
    TReadStateGuard(const TReadStateGuard&) = delete;
    TReadStateGuard& operator=(const TReadStateGuard&) = delete;

private:
    bool FTemporary;
    int FVersion;
    TPollTypeSet FVoter;
    TPollTypeSet FVoterAndSpecial;
};

// Before version 7 a team names its conference by the conference's old number (kept in the
// conference's Tag): turn it into the conference's ID for the common linking.
void ConferenceNumbersToIds(TFBSeason& season)
{
    for (TTeam* team : season.TeamList) {
        std::string id = "xxx";
        for (TConference* conf : season.ConferenceList)
            if (conf->Tag() == team->IoInt()) {
                id = conf->UniqueID();
                break;
            }
        team->SetIoStr(id);
    }
}

// Reads the polls: keeps the first poll of each type the season uses, drops the others (also
// records of unknown types), then adds the polls in use that the file lacked.
// A field outside what a season keeps; its text is the whole reason.
class EBadField : public EFBStreamError
{
public:
    using EFBStreamError::EFBStreamError;
};

// The name of the team a game side names, as stored in the file being read.
std::string StoredTeamName(const TFBSeason& season, const TZLVItem& side, int version)
{
    for (const TTeam* team : season.TeamList) {
        const bool match = version < 7 ? team->Tag() == side.IoInt()
                                       : kpl::SameText(team->UniqueID(), side.IoStr());
        if (match)
            return team->Name();
    }
    return version < 7 ? "team number " + std::to_string(side.IoInt()) : "team ID " + side.IoStr();
}

// Refuses a ranking entry whose rank no poll holds.
void CheckPollRanks(const TFBSeason& season, const TPoll& poll, std::int32_t type, int version)
{
    for (const TRankedList* list : poll) {
        for (const TRankedTeam* entry : *list) {
            if (IsPollRank(entry->Rank()))
                continue;
            const std::string name = type >= 0 && type < PollTypeCount
                                         ? std::string(PollTypesText[type])
                                         : "type " + std::to_string(type);
            throw EFBStreamError("the " + name + " poll's ranking of " +
                                 kpl::FormatDateTime("m/d/yyyy", list->RankDate()) + " ranks \"" +
                                 kpl::ElideMiddle(StoredTeamName(season, *entry, version)) + "\" " +
                                 std::to_string(entry->Rank()) + "; a rank is 0 to " +
                                 std::to_string(MaxPollRank));
        }
    }
}

// Refuses a ranking dated far outside the season, as a game is.
void CheckPollDays(const TFBSeason& season, const TPoll& poll, std::int32_t type)
{
    for (const TRankedList* list : poll) {
        if (season.IsGameDayAllowed(list->RankDate()))
            continue;
        const std::string name = type >= 0 && type < PollTypeCount
                                     ? std::string(PollTypesText[type])
                                     : "type " + std::to_string(type);
        const double day = list->RankDate();
        throw EFBStreamError("the " + name + " poll's ranking " +
                             (day == -1 ? std::string("has no date")
                                        : "of " + kpl::FormatDateTime("m/d/yyyy", day) +
                                              " is dated far outside the " +
                                              std::to_string(season.FBYear) + " season") +
                             "; its rankings are dated from " +
                             kpl::FormatDateTime("m/d/yyyy", season.FirstGameDayAllowed()) +
                             " to " + kpl::FormatDateTime("m/d/yyyy", season.LastGameDayAllowed()));
    }
}

void ReadPolls(TFBSeason& season, TFBStream& s)
{
    const std::int32_t n = s.ReadCount(5);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t type = s.ReadInteger();
        auto poll = std::make_unique<TPoll>();
        const bool known = type >= 0 && type < PollTypeCount;
        if (known)
            poll->SetPollType(static_cast<TPollType>(type));
        ReadPollBody(*poll, s);
        CheckPollRanks(season, *poll, type, s.FileVersion());
        CheckPollDays(season, *poll, type);
        if (!known || !season.IsUsingPoll(poll->PollType()) ||
            season.PollList.GetPollByType(poll->PollType()) != nullptr)
            continue;
        poll->SetName(std::string(PollTypesText[poll->PollType()]));
        poll->SetIsVoterPoll(VoterPolls.Contains(poll->PollType()));
        season.PollList.AddItem(std::move(poll));
    }
    season.PollList.AddMissingPolls(season.PollsUsing);
}

// Refuses a file whose game holds a score other than none or 0 to MaxScore.
void CheckScores(const TFBSeason& season, const std::string& path, int version)
{
    for (const TGame* game : season.GameList) {
        for (const std::int32_t score : {game->VisitorScore(), game->HomeScore()}) {
            if (IsScoreAsStored(score))
                continue;
            throw EBadField("\"" + kpl::ElideMiddle(path) + "\": the game of " +
                            kpl::FormatDateTime("m/d/yyyy", game->GameDate()) + " between \"" +
                            kpl::ElideMiddle(StoredTeamName(season, game->VTObj(), version)) +
                            "\" (visitor) and \"" +
                            kpl::ElideMiddle(StoredTeamName(season, game->HTObj(), version)) +
                            "\" (home) holds the score " + std::to_string(score) +
                            "; a score is 0 to " + std::to_string(MaxScore));
        }
    }
}

// Refuses a file whose game is dated far outside its season (a game day that would make the
// weekly build step through centuries).
void CheckGameDays(const TFBSeason& season, const std::string& path, int version)
{
    for (const TGame* game : season.GameList) {
        if (season.IsGameDayAllowed(game->GameDate()))
            continue;
        const double day = game->GameDate();
        const std::string when = day == -1 ? std::string("has no date")
                                           : "is dated " + kpl::FormatDateTime("m/d/yyyy", day) +
                                                 ", far outside the " +
                                                 std::to_string(season.FBYear) + " season";
        throw EBadField("\"" + kpl::ElideMiddle(path) + "\": the game between \"" +
                        kpl::ElideMiddle(StoredTeamName(season, game->VTObj(), version)) +
                        "\" (visitor) and \"" +
                        kpl::ElideMiddle(StoredTeamName(season, game->HTObj(), version)) +
                        "\" (home) " + when + "; its games are played from " +
                        kpl::FormatDateTime("m/d/yyyy", season.FirstGameDayAllowed()) + " to " +
                        kpl::FormatDateTime("m/d/yyyy", season.LastGameDayAllowed()));
    }
}

// Whether a season holds anything a failed read could destroy.
bool HasContent(const TFBSeason& season)
{
    return season.ConferenceList.Count() || season.TeamList.Count() || season.GameList.Count() ||
           season.PollList.Count();
}

// What a read changes in an empty season; a failed read puts it back.
class TReadChanges
{
public:
    explicit TReadChanges(const TFBSeason& season)
        : FYear(season.FBYear), FNotes(season.UploadNotes), FType(season.DatafileType),
          FRefDate(season.RefDate()), FPollsUsing(season.PollsUsing),
          FSetOfPollsUsing(season.SetOfPollsUsing), FVoter(VoterPolls),
          FVoterAndSpecial(VoterPollsAndSpecial)
    {
    }
    void Restore(TFBSeason& season) const
    {
        season.PrepareForRead();
        season.FBYear = FYear;
        season.UploadNotes = FNotes;
        season.DatafileType = FType;
        season.RestoreRefDate(FRefDate);
        season.PollsUsing = FPollsUsing;
        season.SetOfPollsUsing = FSetOfPollsUsing;
        VoterPolls = FVoter;
        VoterPollsAndSpecial = FVoterAndSpecial;
    }

private:
    std::uint16_t FYear;
    std::string FNotes;
    TDatafileType FType;
    TDateTime FRefDate;
    std::vector<TPollType> FPollsUsing;
    TPollTypeSet FSetOfPollsUsing;
    TPollTypeSet FVoter;
    TPollTypeSet FVoterAndSpecial;
};

// Reads the loaded file (its version already checked) into the season. False with the reason
// in LastReadErrorText(); the season then holds part of the file.
bool ReadLoadedSeason(TFBSeason& season, TFBStream& s, const std::string& path, int version)
{
    TReadStateGuard restore(season);
    season.Filename = path;
    // The part being read, for the reason of a failure.
    std::string part = "the season year";
    try {
        FileVersionBeingRead = version;
        s.SetFileVersion(version);
        season.PrepareForRead();

        const std::int32_t year = s.ReadInteger();
        if (year < 0 || year > 0xFFFF)
            throw EFBStreamError("Season year out of range");
        season.FBYear = static_cast<std::uint16_t>(year);
        part = "the upload notes";
        season.UploadNotes = version >= 5 ? s.ReadString() : std::string();
        part = "the data-file type";
        if (version == 5) {
            s.ReadInteger();
            s.ReadInteger();
            season.DatafileType = dtCollege;
        }
        if (version >= 6) {
            const std::int32_t type = s.ReadInteger();
            if (type != dtCollege && type != dtPro)
                throw EFBStreamError("Unknown data-file type " + std::to_string(type));
            season.DatafileType = static_cast<TDatafileType>(type);
        }
        season.SetupPolls();

        auto busy = kpl::TempCursor();
        TFBFileContext& ctx = s.Context();
        ctx.Year = season.FBYear;
        ctx.Professional = season.DatafileType == dtPro;
        ctx.ConfPictureDir = GetConferenceImageDir(season.DatafileType);
        ctx.TeamPictureDir = GetTeamImageDir(season.DatafileType);

        part = "the conferences";
        season.ConferenceList.ReadFromStream(s);
        part = "the teams";
        season.TeamList.ReadFromStream(s);
        if (version < 7)
            ConferenceNumbersToIds(season);
        season.LinkTeamsToConferences();
        season.BuildConferencesTeamLists();
        part = "the games";
        season.GameList.ReadFromStream(s);
        CheckScores(season, path, version);
        CheckGameDays(season, path, version);
        part = "the polls";
        season.PollList.ReadFromStream(season, s);
        if (!season.LinkAfterRead(version)) {
            LastReadErrorText() = "a game names a team that is not in the file";
            return false;
        }
    } catch (const EBadField& e) {
        LastReadErrorText() = e.what();
        return false;
    } catch (const std::exception& e) {
        LastReadErrorText() = part + ": " + e.what();
        return false;
    }
    return true;
}

bool ExistsAsFile(const std::string& path)
{
    std::error_code ec;
    const auto st = std::filesystem::status(kpl::NormalizePath(path), ec);
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

bool ReadSeasonFile(TFBSeason& season, const std::string& fileName)
{
    auto failed = [&season](std::string why) {
        LastReadErrorText() = std::move(why);
        season.FileLoaded = false;
        season.Filename.clear();
        return false;
    };
    // A name that is no file is looked for in the data folder. Anything that exists but is
    // no folder goes to the loader, which refuses what is not a regular file.
    std::string path = fileName;
    if (!ExistsAsFile(path)) {
        const std::string inData = TFBSeason::DataFileName(fileName);
        if (ExistsAsFile(inData))
            path = inData;
        else if (kpl::DirectoryExists(fileName))
            return failed("\"" + kpl::ElideMiddle(fileName) + "\" is a folder, not a file");
        else {
            kpl::MessageBoxDlg("Could not find the file named \"" + kpl::ElideMiddle(inData),
                               "Football Zolvane", kpl::MB_OK | kpl::MB_ICONINFORMATION);
            return failed("file not found: " + kpl::ElideMiddle(inData));
        }
    }

    TFBStream s;
    if (!s.LoadFromFile(path))
        return failed(s.ErrorText());

    // The version comes first: a newer file is refused before anything of the season changes.
    int version = 0;
    try {
        version = s.ReadInteger();
    } catch (const EFBStreamError& e) {
        return failed(std::string("the version field: ") + e.what());
    }
    if (version > FILEVERSION) {
        kpl::MessageBoxDlg("ZLV cannot read this datafile. The datafile's format is a newer "
                           "version.\n\nYou will need to get the latest software update of "
                           "Football Zolvane.",
                           "Newer datafile version!", kpl::MB_OK);
        LastReadErrorText() = "newer file version " + std::to_string(version);
        return false;
    }
    if (version < 1)
        return failed("bad file version " + std::to_string(version));

    // A season that holds data keeps it when the file is refused: the file is read into a
    // scratch season first (drawing nothing from the program's random generator).
    if (HasContent(season)) {
        const std::uint32_t seed = kpl::RandSeed();
        bool ok = false;
        {
            TFBSeason trial;
            trial.DatafileType = season.DatafileType;
            TFBStream copy(s.Bytes());
            copy.ReadInteger(); // the version, read above
            ok = ReadLoadedSeason(trial, copy, path, version);
        }
        kpl::RandSeed(seed);
        if (!ok)
            return failed(LastReadErrorText());
    }

    // The season is empty here, or the scratch read has shown the file to be sound; only a
    // lack of resources can still fail it.
    const TReadChanges before(season);
    if (!ReadLoadedSeason(season, s, path, version)) {
        before.Restore(season);
        return failed(LastReadErrorText());
    }
    FileVersionBeingRead = FILEVERSION;
    season.FileLoaded = true;
    season.StampedFile = season.Filename;
    season.FileStamp = SeasonFileStamp(season.Filename);
    season.FileSize = s.Bytes().size();
    season.FileDigest = SeasonBytesDigest(s.Bytes());
    season.MarkSaved();
    return true;
}

void TwoDigits(std::string& out, int v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    out += buf;
}

} // namespace

void TPollList::ReadFromStream(TFBSeason& season, TFBStream& s)
{
    ReadPolls(season, s);
}

void WriteSeasonToStream(const TFBSeason& season, TFBStream& s)
{
    s.SetFileVersion(FILEVERSION);
    s.WriteInteger(FILEVERSION);
    s.WriteInteger(season.FBYear);
    s.WriteString(season.UploadNotes);
    s.WriteInteger(season.DatafileType);

    s.WriteInteger(season.ConferenceList.Count());
    for (const TConference* conf : season.ConferenceList)
        conf->SaveToStream(s);
    s.WriteInteger(season.TeamList.Count());
    for (const TTeam* team : season.TeamList)
        team->SaveToStream(s);
    // The reader orders the games by date, equal dates at random; written by date and ID, an
    // unchanged season gives the same bytes again (a save that changes nothing writes nothing).
    std::vector<const TGame*> games(season.GameList.begin(), season.GameList.end());
    const auto key = [](const TGame* g) {
        const double d = g->GameDate();
        return std::make_tuple(std::isnan(d), std::isnan(d) ? 0.0 : d, std::cref(g->UniqueID()));
    };
    std::stable_sort(games.begin(), games.end(),
                     [&key](const TGame* a, const TGame* b) { return key(a) < key(b); });
    s.WriteInteger(static_cast<std::int32_t>(games.size()));
    for (const TGame* game : games)
        game->SaveToStream(s);
    season.PollList.SaveToStream(s);
}

std::string SeasonBackupFileName(const std::string& seasonFile, double now, int copy)
{
    int y, m, d, h, n, sec, ms;
    kpl::DecodeDate(now, y, m, d);
    kpl::DecodeTime(now, h, n, sec, ms);
    std::string name = kpl::ExtractFileNameNoExt(seasonFile) + ".";
    name += std::to_string(y);
    TwoDigits(name, m);
    TwoDigits(name, d);
    name += "-";
    TwoDigits(name, h);
    TwoDigits(name, n);
    TwoDigits(name, sec);
    if (copy > 1)
        name += "-" + std::to_string(copy);
    name += ".bak";
    return GetFootballDataArchiveDir() + name;
}

bool KeepBackupOf(const std::string& seasonFile, double now, std::string* backupName,
                  kpl::TWriteError* error)
{
    for (int copy = 1; copy <= MaxBackupsPerSecond; ++copy) {
        bool taken = false;
        const std::string name = SeasonBackupFileName(seasonFile, now, copy);
        if (kpl::kplFileCopyNoReplace(seasonFile, name, taken, error)) {
            if (backupName)
                *backupName = name;
            return true;
        }
        if (!taken)
            return false;
    }
    return false;
}

std::string SeasonFileStamp(const std::string& fileName)
{
    struct stat st
    {
    };
    if (::stat(kpl::NormalizePath(fileName).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
           std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ctim.tv_sec) + "." +
           std::to_string(st.st_ctim.tv_nsec);
}

std::uint64_t SeasonBytesDigest(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

const std::string& LastSeasonReadError()
{
    return LastReadErrorText();
}

const std::string& LastSeasonSaveError()
{
    return LastSaveErrorText();
}

const std::string& LastSeasonBackupError()
{
    return LastBackupErrorText();
}

std::string TFBSeason::DataFileName(const std::string& name)
{
    // Only the season extension is dropped: "2012.v2" names "2012.v2.fbd", not "2012.fbd".
    std::string bare = kpl::ExtractFileName(name);
    if (kpl::SameText(kpl::ExtractFileExt(bare), ".fbd"))
        bare.erase(bare.size() - 4);
    return GetFooballDataDir() + bare + ".fbd";
}

bool TFBSeason::ReadData(int year)
{
    const std::string name = (DatafileType == dtPro ? "NFL_" : "") + std::to_string(year);
    return ReadData(name);
}

bool TFBSeason::ReadData(const std::string& fileName)
{
    LastReadErrorText().clear();
    try {
        return ReadSeasonFile(*this, fileName);
    } catch (const std::exception& e) {
        // Anything that escapes the steps (memory first of all) is a read error too.
        LastReadErrorText() = e.what();
    }
    FileLoaded = false;
    Filename.clear();
    return false;
}

bool TFBSeason::SaveData(const std::string& newFileName)
{
    LastSaveErrorText().clear();
    LastBackupErrorText().clear();
    std::string target = newFileName.empty() ? Filename : newFileName;
    if (target.empty()) {
        LastSaveErrorText() = "no file name";
        return false;
    }
    // A bare name is saved in the working folder, which has no folder part to check.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(target, ec);
    if (!ec)
        target = absolute.string();
    // Nothing is written that the reader would refuse: the old file stays.
    for (const TGame* game : GameList) {
        if (IsGameDayAllowed(game->GameDate()))
            continue;
        LastSaveErrorText() = "the game between \"" +
                              kpl::ElideMiddle(game->Visitor() ? game->Visitor()->Name() : "") +
                              "\" and \"" +
                              kpl::ElideMiddle(game->HomeTeam() ? game->HomeTeam()->Name() : "") +
                              "\" is dated " + kpl::FormatDateTime("m/d/yyyy", game->GameDate()) +
                              ", far outside the " + std::to_string(FBYear) + " season";
        return false;
    }
    for (const TPoll* poll : PollList)
        for (const TRankedList* list : *poll) {
            if (IsGameDayAllowed(list->RankDate()))
                continue;
            LastSaveErrorText() = "the " + poll->Name() + " poll's ranking of " +
                                  kpl::FormatDateTime("m/d/yyyy", list->RankDate()) +
                                  " is dated far outside the " + std::to_string(FBYear) + " season";
            return false;
        }
    TFBStream s;
    try {
        WriteSeasonToStream(*this, s);
    } catch (const std::exception& e) {
        LastSaveErrorText() = e.what();
        return false;
    }
    if (s.Bytes().size() > MaxSeasonFileBytes) {
        LastSaveErrorText() = "the season would take " +
                              std::to_string((s.Bytes().size() + 1024 * 1024 - 1) / (1024 * 1024)) +
                              " MB, more than a season data file may hold (" +
                              std::to_string(MaxSeasonFileBytes / (1024 * 1024)) + " MB)";
        return false;
    }
    // Through a symbolic link the file it names is written (and kept as the backup, under the
    // name the season is known by).
    const std::string written = kpl::FollowLinks(target);
    kpl::TWriteError error;
    if (!kpl::DirectoryCheck(written, &error) || !kpl::CheckReplaceable(written, &error)) {
        LastSaveErrorText() = error.Reason;
        return false;
    }
    std::string backup;
    if (kpl::FileExists(written)) {
        // The replaced file is kept in the backup folder; a failed copy does not stop the save
        // (the old file stays in place until the new one is complete).
        kpl::TWriteError backupError;
        try {
            if (!KeepBackupOf(target, kpl::Hooks().Now(), &backup, &backupError))
                LastBackupErrorText() =
                    backupError.Reason.empty() ? backupError.Text() : backupError.Reason;
        } catch (const std::exception& e) {
            LastBackupErrorText() = e.what();
        }
    }
    if (!s.SaveToFile(written)) {
        LastSaveErrorText() = s.SystemErrorText().empty() ? s.ErrorText() : s.SystemErrorText();
        // The old file stays, so its copy is not needed.
        if (!backup.empty())
            std::remove(backup.c_str());
        return false;
    }
    StampedFile = target;
    FileStamp = SeasonFileStamp(target);
    FileSize = s.Bytes().size();
    FileDigest = SeasonBytesDigest(s.Bytes());
    MarkSaved();
    return true;
}

} // namespace zlv
