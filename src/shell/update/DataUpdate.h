#pragma once
// The data-file update without its window: reads the server's update index, downloads the
// season's file into "Data/Download/" or takes a file chosen on disk, and then replaces the
// local season file with it or merges it in; logs every step as the update dialog shows it.
// Also the new-data check run after a season is opened.

#include "shell/update/DataDownloadModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kpl {
class TIniFile;
}

namespace zlv {

// Reads the index's root attributes "dt", "c" and "d" (the root's name is not checked, the
// encoding is the document's own). False with a message when the document cannot be read or an
// attribute is missing; a "d" that is not the day number of a real day of the season of `year`
// and the next year counts as -1.
bool ParseUpdateIndex(const std::string& body, int year, TUpdateIndex& index, std::string& error);

// What the update works on and where it reports.
struct TDataUpdateSetup
{
    std::string CurrentDatafile;
    std::uint16_t CurrentYear = 0;
    TDatafileType CurrentDatafileType = dtCollege;
    std::string UpdateServer;   // base address
    std::string SupportAddress; // named by the failure lines
    std::string DownloadDir;    // "Data/Download/" with trailing '/'
};

enum class TUpdateSource
{
    usWeb,
    usFile
};

// Where an update reports and the clock it reads; each has a default (nothing, the hooks'
// clock).
class TDataUpdateHost
{
public:
    virtual ~TDataUpdateHost() = default;
    // Every log line; the window shows them as plain text.
    virtual void Log(const std::string& line);
    // After each step, so that the window can repaint.
    virtual void Step();
    // A sound by name ("Ding").
    virtual void Sound(const std::string& name);
    // Now as a day number: names backups.
    virtual double Now() const;
};

class TDataUpdate
{
public:
    TDataUpdate(THttpClient& client, kpl::TIniFile& ini, TDataUpdateSetup setup);
    const TDataUpdateSetup& Setup() const { return FSetup; }

    // Not owned (none: the defaults); the host outlives the update or sets nullptr.
    void SetHost(TDataUpdateHost* host) { FHost = host; }

    const std::string& DownLoadFile() const { return FDownLoadFile; }
    const std::string& DownLoadFileFullPath() const { return FDownLoadFileFullPath; }
    double LastTimeStamp() const { return FLastTimeStamp; }
    // After a web run: the index was read and held nothing newer.
    bool NothingNewer() const { return FNothingNewer; }
    // The folder of the last local file chosen.
    const std::string& InitialLFDir() const { return FInitialLFDir; }
    void SetInitialLFDir(const std::string& dir) { FInitialLFDir = dir; }

    // The whole operation after OK: the source, then the action; true when it completed.
    // `chosenFile` is the local file (empty: the user cancelled the prompt).
    bool Run(TUpdateSource source, bool doMerge, const std::string& chosenFile = {});

    // The steps.
    // Reads the index; true when its "d" is newer than the stamp (`d` gets it, -1 on errors).
    bool NewerDatasetIsAvailable(double& d);
    // Newer data downloaded into the download folder and checked as a season of this year.
    bool GetDatafileFromWebSite();
    bool GetLocalDatafile(const std::string& chosenFile);
    bool CopyOrMerge(bool doMerge);
    // Stamp -1 for the year; false when the settings file could not be written (`error` says
    // why).
    bool Reset(std::string* error = nullptr);

private:
    void Log(const std::string& line);
    void Step();
    double NowValue() const;
    // Reads the file as a season and checks year and type, logging why it is refused.
    bool CheckSeasonFile(const std::string& file, const std::string& shownPath);
    bool ReplaceCurrentDatafile();

    THttpClient& FClient;
    kpl::TIniFile& FIni;
    TDataUpdateSetup FSetup;
    std::string FDownLoadFile;
    std::string FDownLoadFileFullPath;
    std::string FInitialLFDir;
    double FLastTimeStamp = -1;
    double FDownloadedD = -1; // "d" of the file downloaded in this run
    bool FNothingNewer = false;
    TDataUpdateHost* FHost = nullptr;
};

// The address of the update index of `year`.
std::string UpdateIndexUrl(const std::string& updateServer, int year);
// The notice of the new-data check for the index request's reply; nothing (Caption empty) when
// the request was stopped or cancelled. Never writes a stamp.
TNewDataNotice NewDataNoticeOf(const THttpReply& reply, const kpl::TIniFile& ini, int year);

// The new-data check after a load: nothing (Caption empty) when it does not apply; otherwise
// the notice to show. Never writes a stamp.
TNewDataNotice CheckForNewData(THttpClient& client, const kpl::TIniFile& ini,
                               const std::string& updateServer, const std::string& fileName,
                               int year, bool datasetCheck, double now);

} // namespace zlv
