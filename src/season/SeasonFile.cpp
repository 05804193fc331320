// The season data file: the header, the order of the lists, reading a whole season and saving
// it atomically with a backup copy of the file it replaces.

#include "season/SeasonFile.h"

#include "season/AppFolders.h"
#include "season/FBStream.h"
#include "season/Season.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplVCLUtils.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zlv {

namespace {

std::string GLastReadError;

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
        if (!known || !season.IsUsingPoll(poll->PollType()) ||
            season.PollList.GetPollByType(poll->PollType()) != nullptr)
            continue;
        poll->SetName(std::string(PollTypesText[poll->PollType()]));
        poll->SetIsVoterPoll(VoterPolls.Contains(poll->PollType()));
        season.PollList.AddItem(std::move(poll));
    }
    season.PollList.AddMissingPolls(season.PollsUsing);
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
    s.WriteInteger(season.GameList.Count());
    for (const TGame* game : season.GameList)
        game->SaveToStream(s);
    season.PollList.SaveToStream(s);
}

std::string SeasonBackupFileName(const std::string& seasonFile, double now)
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
    name += ".bak";
    return GetFootballDataArchiveDir() + name;
}

const std::string& LastSeasonReadError()
{
    return GLastReadError;
}

std::string TFBSeason::DataFileName(const std::string& name)
{
    return GetFooballDataDir() + kpl::ExtractFileNameNoExt(name) + ".fbd";
}

bool TFBSeason::ReadData(int year)
{
    const std::string name = (DatafileType == dtPro ? "NFL_" : "") + std::to_string(year);
    return ReadData(name);
}

bool TFBSeason::ReadData(const std::string& fileName)
{
    GLastReadError.clear();
    std::string path = fileName;
    if (!kpl::FileExists(path))
        path = DataFileName(fileName);
    if (!kpl::FileExists(path)) {
        kpl::MessageBoxDlg("Could not find the file named \"" + path, "Football Zolvane",
                           kpl::MB_OK | kpl::MB_ICONINFORMATION);
        GLastReadError = "file not found: " + path;
        FileLoaded = false;
        Filename.clear();
        return false;
    }

    TFBStream s;
    if (!s.LoadFromFile(path)) {
        GLastReadError = s.ErrorText();
        FileLoaded = false;
        Filename.clear();
        return false;
    }

    // The version comes first: a newer file is refused before anything of the season changes.
    int version = 0;
    try {
        version = s.ReadInteger();
    } catch (const EFBStreamError& e) {
        GLastReadError = e.what();
        FileLoaded = false;
        Filename.clear();
        return false;
    }
    if (version > FILEVERSION) {
        kpl::MessageBoxDlg("ZLV cannot read this datafile. The datafile's format is a newer "
                           "version.\n\nYou will need to get the latest software update of "
                           "Football Zolvane.",
                           "Newer datafile version!", kpl::MB_OK);
        GLastReadError = "newer file version " + std::to_string(version);
        return false;
    }
    if (version < 1) {
        GLastReadError = "bad file version " + std::to_string(version);
        FileLoaded = false;
        Filename.clear();
        return false;
    }

    TReadStateGuard restore(*this);
    Filename = path;
    try {
        FileVersionBeingRead = version;
        s.SetFileVersion(version);
        PrepareForRead();

        const std::int32_t year = s.ReadInteger();
        if (year < 0 || year > 0xFFFF)
            throw EFBStreamError("Season year out of range");
        FBYear = static_cast<std::uint16_t>(year);
        UploadNotes = version >= 5 ? s.ReadString() : std::string();
        if (version == 5) {
            s.ReadInteger();
            s.ReadInteger();
            DatafileType = dtCollege;
        }
        if (version >= 6) {
            const std::int32_t type = s.ReadInteger();
            if (type != dtCollege && type != dtPro)
                throw EFBStreamError("Unknown data-file type " + std::to_string(type));
            DatafileType = static_cast<TDatafileType>(type);
        }
        SetupPolls();

        auto busy = kpl::TempCursor();
        TFBFileContext& ctx = s.Context();
        ctx.Year = FBYear;
        ctx.Professional = DatafileType == dtPro;
        ctx.ConfPictureDir = GetConferenceImageDir(DatafileType);
        ctx.TeamPictureDir = GetTeamImageDir(DatafileType);

        ConferenceList.ReadFromStream(s);
        TeamList.ReadFromStream(s);
        if (version < 7)
            ConferenceNumbersToIds(*this);
        LinkTeamsToConferences();
        BuildConferencesTeamLists();
        GameList.ReadFromStream(s);
        PollList.ReadFromStream(*this, s);
        if (!LinkAfterRead(version)) {
            GLastReadError = "a game names a team that is not in the file";
            FileLoaded = false;
            Filename.clear();
            return false;
        }
    } catch (const std::exception& e) {
        GLastReadError = e.what();
        FileLoaded = false;
        Filename.clear();
        return false;
    }
    FileVersionBeingRead = FILEVERSION;
    FileLoaded = true;
    return true;
}

bool TFBSeason::SaveData(const std::string& newFileName)
{
    std::string target = newFileName.empty() ? Filename : newFileName;
    if (target.empty())
        return false;
    // A bare name is saved in the working folder, which has no folder part to check.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(target, ec);
    if (!ec)
        target = absolute.string();
    TFBStream s;
    try {
        WriteSeasonToStream(*this, s);
    } catch (const std::exception&) {
        return false;
    }
    if (!kpl::DirectoryCheck(target))
        return false;
    if (kpl::FileExists(target)) {
        // The replaced file is kept in the backup folder; a failed copy does not stop the save
        // (the old file stays in place until the new one is complete).
        try {
            kpl::kplFileCopy(target, SeasonBackupFileName(target, kpl::Hooks().Now()), false, -1);
        } catch (const std::exception&) {
        }
    }
    return s.SaveToFile(target);
}

} // namespace zlv
