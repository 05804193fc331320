/*
 * Runs the data-file update: Run takes a season file either by downloading it, once the server's
 * index shows a day newer than the stored stamp, or by copying a file the user chose into the
 * download path. Each candidate is read as a season and must match the setup's year and type
 * before it is used. CopyOrMerge then reads the download path again and either merges it into the
 * current data file or replaces that file after keeping a backup. Only after that does a web run
 * write the new stamp to the settings file. The free functions reuse the index parsing and stamp
 * comparison for a check that only returns a notice.
 */
#include "shell/update/DataUpdate.h"

#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplXML.h"
#include "season/Enums.h"
#include "season/FBStream.h"
#include "season/MergeUtils.h"
#include "season/Season.h"
#include "season/SeasonFile.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <exception>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace zlv {

namespace fs = std::filesystem;

namespace {

// Reading a season file aside leaves the process-wide poll sets and read version as they were.
class TReadStateGuard
{
public:
    TReadStateGuard()
        : FVoter(VoterPolls), FVoterAndSpecial(VoterPollsAndSpecial), FVersion(FileVersionBeingRead)
    {
    }
    // Runs on every way out of the scope, including an exception thrown by ReadData, so a failed
    // read still puts back all three values.
    ~TReadStateGuard()
    {
        VoterPolls = FVoter;
        VoterPollsAndSpecial = FVoterAndSpecial;
        FileVersionBeingRead = FVersion;
    }
    TReadStateGuard(const TReadStateGuard&) = delete;
    TReadStateGuard& operator=(const TReadStateGuard&) = delete;

private:
    TPollTypeSet FVoter;
    TPollTypeSet FVoterAndSpecial;
    int FVersion;
};

// The canonical form of a path (as far as it exists), for comparing two names of one file.
std::string CanonicalOf(const std::string& path)
{
    // On any error the path comes back as given, so the comparison falls back to plain string
    // equality.
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : p.string();
}

} // namespace

bool ParseUpdateIndex(const std::string& body, int year, TUpdateIndex& index, std::string& error)
{
    error.clear();
    QXmlStreamReader reader(QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    // Only the first start element is read; its children and anything after it are never parsed,
    // so errors later in the document go unnoticed.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    // Reaching the end without a start element covers both an empty body and one that fails before
    // its root; hasError decides whether the parser's reason is added.
    if (!reader.isStartElement()) {
        error = "The update information is not an XML document";
        if (reader.hasError())
            error += ": " + reader.errorString().toStdString();
        return false;
    }
    const QXmlStreamAttributes attrs = reader.attributes();
    // Filled aside and copied to `index` only at the end, so on any false return the caller's
    // index is left as it was.
    TUpdateIndex result;
    try {
        result.Dt = kpl::XMLGetAttributeStringValue(attrs, "dt");
        result.C = kpl::XMLGetAttributeStringValue(attrs, "c");
        result.DText = kpl::XMLGetAttributeStringValue(attrs, "d");
    } catch (const kpl::EXMLAttributeMissing& e) {
        error = "The update information has no \"" + e.Name() + "\" attribute";
        return false;
    }
    // A "d" that is no day counts as none: nothing is newer than the stamp.
    result.DIsDay = ParseDayNumber(result.DText, result.D);
    // A "d" that parses as a day but lies outside the plausible range sets DOutsideSeason, so the
    // log shows OutsideSeasonLine rather than NotADayLine.
    if (result.DIsDay && !IsPlausibleUploadDay(result.D, year)) {
        result.DIsDay = false;
        result.DOutsideSeason = true;
    }
    if (!result.DIsDay)
        result.D = -1;
    index = result;
    return true;
}

// The download name, its full path and the stamp are worked out once here; a later change to the
// settings file is not seen until Run or Reset sets FLastTimeStamp.
TDataUpdate::TDataUpdate(THttpClient& client, kpl::TIniFile& ini, TDataUpdateSetup setup)
    : FClient(client), FIni(ini), FSetup(std::move(setup))
{
    FDownLoadFile = DownloadFileName(FSetup.CurrentYear, FSetup.CurrentDatafileType);
    FDownLoadFileFullPath = kpl::IncludeTrailingPathDelimiter(FSetup.DownloadDir) + FDownLoadFile;
    FLastTimeStamp = ReadDownloadStamp(FIni, FSetup.CurrentYear);
}

void TDataUpdateHost::Log(const std::string&) {}
void TDataUpdateHost::Step() {}
void TDataUpdateHost::Sound(const std::string&) {}
double TDataUpdateHost::Now() const
{
    return kpl::Hooks().Now();
}

// With no host, log lines and steps are dropped and NowValue uses the hooks' clock.
void TDataUpdate::Log(const std::string& line)
{
    if (FHost)
        FHost->Log(line);
}

void TDataUpdate::Step()
{
    if (FHost)
        FHost->Step();
}

double TDataUpdate::NowValue() const
{
    return FHost ? FHost->Now() : kpl::Hooks().Now();
}

bool TDataUpdate::Run(TUpdateSource source, bool doMerge, const std::string& chosenFile)
{
    // Cleared first so NothingNewer reports only this run; NewerDatasetIsAvailable sets it.
    FNothingNewer = false;
    bool got = false;
    if (source == TUpdateSource::usWeb) {
        got = GetDatafileFromWebSite();
        if (got)
            Log(DownloadedLine(FDownLoadFile));
    } else {
        got = GetLocalDatafile(chosenFile);
        if (got)
            Log(LocalSelectedLine);
        else
            Log(CouldNotContinueLine);
    }
    if (!got)
        return false;
    Step();
    if (!CopyOrMerge(doMerge))
        return false;
    // The stamp only once the downloaded data are in the local file.
    if (source == TUpdateSource::usWeb) {
        // FDownloadedD is the "d" that GetDatafileFromWebSite stored for the file now in place. A
        // stamp that cannot be saved is only logged; the run still returns true.
        FLastTimeStamp = StampAfterDownload(FDownloadedD);
        std::string error;
        if (!WriteDownloadStamp(FIni, FSetup.CurrentYear, FLastTimeStamp, &error))
            Log(StampNotSavedText(FIni, error));
    }
    if (FHost)
        FHost->Sound("Ding");
    Log(OperationCompleteLine);
    return true;
}

bool TDataUpdate::NewerDatasetIsAvailable(double& d)
{
    // Set to -1 first, so every early false return leaves -1 in `d`.
    d = -1;
    const std::string url =
        DownloadUrl(FSetup.UpdateServer) + UpdateIndexFileName(FSetup.CurrentYear);
    const THttpReply reply = FClient.Get(url, true, MaxIndexBytes);
    // A reply with a status of 300 or more: the server's own text is preferred over the status
    // line.
    if (!reply.Ok && reply.ProtocolError) {
        Log(ProblemCheckingLine);
        const std::string text = ServerTextForLog(reply.Body);
        Log(ErrorMessagePrefix + (text.empty() ? reply.Error : text));
        Log(LocalUnchangedLine);
        return false;
    }
    TUpdateIndex index;
    // A request that failed names the address it went to.
    std::string error = reply.Ok || reply.Cancelled ? reply.Error : reply.Error + " (" + url + ")";
    // ParseUpdateIndex runs only on a good reply; it clears `error` and fills it only on failure.
    if (!reply.Ok || !ParseUpdateIndex(reply.Body, FSetup.CurrentYear, index, error)) {
        Log(YikeLine);
        Log(ErrorMessagePrefix + error);
        Log(LocalUnchangedLine);
        return false;
    }
    Log(LatestInfoHeaderLine());
    Log("Date: " + index.Dt);
    Log("Note: " + index.C);
    if (index.DOutsideSeason)
        Log(OutsideSeasonLine(index.DText));
    else if (!index.DIsDay)
        Log(NotADayLine(index.DText));
    d = index.D;
    // When not newer, FNothingNewer lets the caller tell an up-to-date index from a failed check,
    // since both return false.
    const bool newer = IsNewer(index.D, FLastTimeStamp);
    if (!newer) {
        Log(NotNewerLine);
        FNothingNewer = true;
    }
    Log(LogRuleLine());
    return newer;
}

bool TDataUpdate::GetDatafileFromWebSite()
{
    double d = -1;
    const bool newer = NewerDatasetIsAvailable(d);
    // Stepped whether or not newer data exist, so the window repaints after the index check.
    Step();
    if (!newer)
        return false;

    // The body goes to a file beside the old copy; that one is replaced only by a file that reads
    // as a season of this year and type.
    const std::string url = DownloadUrl(FSetup.UpdateServer) + FDownLoadFile;
    // The process id in the name keeps two running copies of the program from writing into the
    // same temporary file.
    const std::string incoming = FDownLoadFileFullPath + ".tmp" + std::to_string(::getpid());
    std::error_code ec;
    kpl::TWriteError folderError;
    // The folder is checked before any request, so a folder that cannot be written to costs no
    // download.
    if (!kpl::DirectoryCheck(incoming, &folderError)) {
        Log(DownloadErrorLine);
        Log(ErrorMessagePrefix + folderError.Text());
        Log(LocalUnchangedLine);
        return false;
    }
    Log(AskingForSeasonFileLine(FDownLoadFile));
    // Redirects are not followed here: a redirect comes back as a protocol error with Location
    // set.
    const THttpReply reply = FClient.Get(url, false, MaxSeasonFileBytes, incoming);
    if (!reply.Ok) {
        fs::remove(incoming, ec);
        Log(DownloadErrorLine);
        // The file the user knows, not the one it comes in as.
        std::string message =
            kpl::StringReplaceAll(reply.Error, incoming, FDownLoadFileFullPath, false);
        // A redirect replaces the whole message with SeasonFileRedirectText; the server's text is
        // added only for other protocol errors, and the address only for failures that are neither
        // protocol errors nor cancellations.
        const bool redirected = reply.ProtocolError && !reply.Location.empty();
        const std::string text =
            reply.ProtocolError && !redirected ? ServerTextForLog(reply.Body) : "";
        if (redirected)
            message = SeasonFileRedirectText(reply.Location);
        if (!text.empty())
            message += "\n" + text;
        if (!reply.ProtocolError && !reply.Cancelled)
            message += " (" + url + ")";
        Log(ErrorMessagePrefix + message);
        Log(LocalUnchangedLine);
        return false;
    }
    if (!CheckSeasonFile(incoming, FDownLoadFileFullPath)) {
        fs::remove(incoming, ec);
        return false;
    }
    fs::rename(incoming, FDownLoadFileFullPath, ec);
    if (ec) {
        // The reason is taken before remove reuses `ec`. The old copy stays untouched when the
        // rename fails.
        const std::string reason = ec.message();
        fs::remove(incoming, ec);
        Log(DownloadErrorLine);
        Log(ErrorMessagePrefix + ("Could not write \"" + FDownLoadFileFullPath + "\": " + reason));
        return false;
    }
    // Stored only once the file is in place, so Run never stamps a day whose file was refused.
    FDownloadedD = d;
    return true;
}

bool TDataUpdate::CheckSeasonFile(const std::string& file, const std::string& shownPath)
{
    TReadStateGuard guard;
    auto season = std::make_unique<TFBSeason>();
    bool read = false;
    // Kept when the file is missing; a read that fails on an existing file takes the reader's own
    // reason instead.
    std::string reason = "the file does not exist";
    try {
        read = kpl::FileExists(file) && season->ReadData(file);
        if (!read && kpl::FileExists(file))
            reason = LastSeasonReadError();
    } catch (const std::exception& e) {
        read = false;
        reason = e.what();
    }
    if (!read) {
        Log(UnableToReadLine(shownPath));
        // The reader names the file it read; that is the one shown.
        if (file != shownPath)
            reason = kpl::StringReplaceAll(reason, kpl::ElideMiddle(file),
                                           kpl::ElideMiddle(shownPath), false);
        Log(ErrorMessagePrefix + (reason.empty() ? std::string("unknown") : reason));
        return false;
    }
    // Year is checked before type, so a file wrong in both logs only the year mismatch.
    if (season->FBYear != FSetup.CurrentYear) {
        Log(YearsMismatchLine);
        return false;
    }
    if (season->DatafileType != FSetup.CurrentDatafileType) {
        Log(TypesMismatchLine);
        return false;
    }
    return true;
}

bool TDataUpdate::GetLocalDatafile(const std::string& chosenFile)
{
    if (kpl::Trim(chosenFile).empty()) {
        Log(LocalNotSelectedLine);
        return false;
    }
    // Recorded before the file is checked, so a refused file still sets the folder the next prompt
    // opens in.
    FInitialLFDir = kpl::ExtractFilePath(CanonicalOf(chosenFile));
    if (!CheckSeasonFile(chosenFile, chosenFile))
        return false;
    // A file that already is the download file needs no copy; copying it onto itself is skipped.
    if (CanonicalOf(chosenFile) == CanonicalOf(FDownLoadFileFullPath))
        return true;
    kpl::TWriteError error;
    if (!kpl::kplFileCopy(chosenFile, FDownLoadFileFullPath, true, -1, &error)) {
        Log("Unable to copy \"" + chosenFile + "\" to \"" + FDownLoadFileFullPath +
            "\": " + error.Text());
        return false;
    }
    return true;
}

bool TDataUpdate::ReplaceCurrentDatafile()
{
    // The save just before the replace may have kept a backup in the same second; the next
    // free name of that second is taken.
    const std::string& current = FSetup.CurrentDatafile;
    kpl::TWriteError error;
    // A file the user may not write is not replaced, and no backup is made for it.
    if (!kpl::CheckReplaceable(current, &error)) {
        Log("Unable to write \"" + current + "\": " + error.Reason);
        return false;
    }
    std::string backup;
    // A backup is made only when a current file exists; a first install writes without one.
    if (kpl::FileExists(current) && !KeepBackupOf(current, NowValue(), &backup, &error)) {
        Log("Unable to keep a backup of \"" + current + "\": " + error.Text());
        return false;
    }
    if (!kpl::kplFileCopy(FDownLoadFileFullPath, current, false, -1, &error)) {
        Log("Unable to write \"" + current + "\": " + error.Text());
        std::error_code ec;
        if (!backup.empty())
            fs::remove(backup, ec);
        return false;
    }
    return true;
}

bool TDataUpdate::CopyOrMerge(bool doMerge)
{
    {
        // The read happens in its own scope, so the season and the guard are released before the
        // merge. A failed read returns false without logging anything and without the failure
        // lines.
        TReadStateGuard guard;
        auto check = std::make_unique<TFBSeason>();
        try {
            if (!kpl::FileExists(FDownLoadFileFullPath) || !check->ReadData(FDownLoadFileFullPath))
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    bool ok = false;
    try {
        if (doMerge) {
            // The merge reads season files too, so the read state is restored after it as well.
            TReadStateGuard guard;
            ok = MergeDatafiles(FDownLoadFileFullPath, FSetup.CurrentDatafile,
                                [this](const std::string& line) { Log(line); });
        } else {
            Log(ReplacingLine);
            ok = ReplaceCurrentDatafile();
        }
    } catch (const std::exception& e) {
        Log(e.what());
        ok = false;
    }
    if (!ok)
        for (const std::string& line : ActionFailedLines(FSetup.SupportAddress))
            Log(line);
    Step();
    return ok;
}

bool TDataUpdate::Reset(std::string* error)
{
    // The stamp in memory is cleared even when writing the settings file fails.
    FLastTimeStamp = -1;
    return WriteDownloadStamp(FIni, FSetup.CurrentYear, -1, error);
}

std::string UpdateIndexUrl(const std::string& updateServer, int year)
{
    return DownloadUrl(updateServer) + UpdateIndexFileName(year);
}

TNewDataNotice NewDataNoticeOf(const THttpReply& reply, const kpl::TIniFile& ini, int year)
{
    // A default notice has an empty Caption, which the caller takes as nothing to show.
    if (reply.Stopped || reply.Cancelled)
        return {}; // the program is ending, or nobody waits for it
    if (!reply.Ok) {
        const std::string text = reply.ProtocolError ? ServerTextForLog(reply.Body) : "";
        return NewDataErrorNotice(text.empty() ? reply.Error : text);
    }
    TUpdateIndex index;
    std::string error;
    if (!ParseUpdateIndex(reply.Body, year, index, error))
        return NewDataErrorNotice(error);
    // The stamp is read from the settings file on each call, so a stamp written by an update run
    // is seen by the next check.
    if (IsNewer(index.D, ReadDownloadStamp(ini, year)))
        return NewDataAvailableNotice(index);
    return UpToDateNotice();
}

TNewDataNotice CheckForNewData(THttpClient& client, const kpl::TIniFile& ini,
                               const std::string& updateServer, const std::string& fileName,
                               int year, bool datasetCheck, double now)
{
    // When the check does not apply, no request is sent at all.
    if (!NewDataCheckApplies(fileName, year, datasetCheck, now))
        return {};
    return NewDataNoticeOf(client.Get(UpdateIndexUrl(updateServer, year), true, MaxIndexBytes), ini,
                           year);
}

} // namespace zlv
