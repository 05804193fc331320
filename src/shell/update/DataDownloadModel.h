#pragma once
// The data-file update without windows or network: the HTTP client interface, the server's
// addresses and file names, the update index's values, the per-year download stamps, the
// window of months in which the new-data check runs, and the texts of the log and notices.

#include "season/Enums.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kpl {
class TIniFile;
}

namespace zlv {

// One finished GET. `Ok` only for a complete 2xx reply; otherwise `ProtocolError` tells a
// server's error status (status and body kept) from a failure without a usable reply.
struct THttpReply
{
    bool Ok = false;
    bool ProtocolError = false;
    int Status = 0;         // 0 when the server never answered
    std::string StatusText; // "404 Not Found"
    std::string Body;       // empty when the body went to a file
    std::string Error;      // the failure's message; empty when Ok
    std::string Location;   // where a redirect that was not followed points
    bool Stopped = false;   // the request was ended because the program is ending
    bool Cancelled = false; // the user cancelled the request
};

// The HTTP client the update uses (the program's over QNetworkAccessManager; tests may fake it).
class THttpClient
{
public:
    virtual ~THttpClient() = default;
    // A synchronous GET of a body of at most `maxBytes`; a redirect is followed only with
    // `followRedirects`, otherwise a 3xx reply is a protocol error. With `toFile` the body of a
    // successful reply is written there as it comes (and the file removed when the GET fails).
    virtual THttpReply Get(const std::string& url, bool followRedirects, std::size_t maxBytes,
                           const std::string& toFile = {}) = 0;
    // Ends the GET under way at once, and refuses every later one, as cancelled by the user.
    virtual void Cancel() {}
};

inline constexpr const char* DataDownloadSection = "DataDownloadDialog";
inline constexpr int HttpTimeoutMs = 30000;
// After the first HttpTimeoutMs a reply must have come at this average rate at least, so that
// a server that sends a byte now and then cannot hold a request without end.
inline constexpr std::size_t HttpMinBytesPerSecond = 8 * 1024;
// The most redirects an index request follows.
inline constexpr int HttpMaxRedirects = 5;
// The largest update index taken.
inline constexpr std::size_t MaxIndexBytes = 1024 * 1024;
inline constexpr double OneMinute = 1.0 / (24 * 60);

// The server's download folder: the base address without trailing '/' + "/download/".
std::string DownloadUrl(const std::string& updateServer);
// "2012d.xml".
std::string UpdateIndexFileName(int year);
// "2012.fbd", or "NFL_2012.fbd" for professional data.
std::string DownloadFileName(int year, TDatafileType type);

// The update index's root attributes.
struct TUpdateIndex
{
    std::string Dt;              // the upload's date as shown
    std::string C;               // the upload note
    double D = -1;               // the upload's date and time as a day number; -1 when "d" is none
    std::string DText;           // "d" as the server sent it
    bool DIsDay = false;         // "d" is the day number of a real day of the season's two years
    bool DOutsideSeason = false; // "d" is a real day outside them
};

// A day number with "." whatever the locale; false when the text is not a number or not the
// day number of a real day (from 1 January 1 to 31 December 9999, with room for the minute the
// stamp adds).
bool ParseDayNumber(const std::string& text, double& value);

// "1 MB", "64 MB", "512 KB", "100 bytes".
std::string ByteLimitText(std::size_t bytes);

// A server's error body as log text: an HTML page is reduced to the text lines of its body
// (head and tags dropped, the common entities decoded, blank lines left out); any text is trimmed
// and cut after 2000 characters. Always shown as plain text.
std::string ServerTextForLog(const std::string& body);

// The stored stamp of a year (-1 when none, or when it lies outside the season's span that
// IsPlausibleUploadDay allows, plus the minute) and its writing.
double ReadDownloadStamp(const kpl::TIniFile& ini, int year);
// False when the settings file could not be written, with the reason in `error`.
bool WriteDownloadStamp(kpl::TIniFile& ini, int year, double stamp, std::string* error = nullptr);
// "The download information could not be saved to FILE: REASON."
std::string StampNotSavedText(const kpl::TIniFile& ini, const std::string& reason);
// The stamp written after a download of the index's data: "d" plus one minute.
inline double StampAfterDownload(double d)
{
    return d + OneMinute;
}
inline bool IsNewer(double d, double stamp)
{
    return d > stamp;
}

// Whole months of 30.4375 days between `now` and 15 November of `year`, 00:00 (never negative).
long long MonthsFromMidSeason(int year, double now);
// The new-data check runs for a loaded season whose file is named by its year alone (so never a
// professional file), with `datasetCheck` on, within four whole months of 15 November.
bool NewDataCheckApplies(const std::string& fileName, int year, bool datasetCheck, double now);

// A timed notice of the new-data check.
struct TNewDataNotice
{
    std::string Caption;
    std::string Text;
    int Time = 0; // milliseconds; 0 stays until closed
    bool Beep = false;
};
TNewDataNotice NewDataAvailableNotice(const TUpdateIndex& index);
TNewDataNotice UpToDateNotice();
TNewDataNotice NewDataErrorNotice(const std::string& message);

// Log lines.
std::string LatestInfoHeaderLine(); // 15 "-", "  Latest Uploaded Information  ", 15 "-"
// The line that says the request for the update information starts.
std::string AskingForUpdateInfoLine(const std::string& updateServer);
// "Asking for the season file FILE...": logged as its request starts.
std::string AskingForSeasonFileLine(const std::string& file);
std::string LogRuleLine(); // 70 "-"
inline constexpr const char* NotNewerLine = "A newer datafile is not available";
inline constexpr const char* ProblemCheckingLine = "There was a problem checking on new data: ";
inline constexpr const char* YikeLine = "Yike! Error checking for datafile...";
inline constexpr const char* DownloadErrorLine = "Error download datafile...";
inline constexpr const char* ErrorMessagePrefix = "Error message: ";
inline constexpr const char* LocalUnchangedLine = "The local season file is unchanged.";
inline constexpr const char* LocalSelectedLine = "Local file has been selected.";
inline constexpr const char* LocalNotSelectedLine = "Local file was not selected.";
inline constexpr const char* CouldNotContinueLine = "Operation could not continue.";
inline constexpr const char* OperationCompleteLine = "Operation complete.";
inline constexpr const char* ReplacingLine = "Replacing the datafile...";
inline constexpr const char* YearsMismatchLine = "Years do not match.";
inline constexpr const char* TypesMismatchLine = "Datafile types do not match.";
inline constexpr const char* ResetNotice = "Download information has been reset";
inline constexpr const char* LocalFileCaption = "Select file to copy or merge";
std::string DownloadedLine(const std::string& file);   // FILE + " has been downloaded."
std::string UnableToReadLine(const std::string& path); // "Unable to read: " + quoted path
// Why a season file behind a redirect (to `target`) is not fetched.
std::string SeasonFileRedirectText(const std::string& target);
// An index "d" that is no day: it counts as none.
std::string NotADayLine(const std::string& dText);
// The log line of an update stamp outside the season's two years ("d" as sent): it counts as
// none.
std::string OutsideSeasonLine(const std::string& dText);
// Whether an update of the season of `year` can be stamped `d`: from 1 January of the year to
// 31 December of the next (a stamp years ahead would leave every later update older).
bool IsPlausibleUploadDay(double d, int year);
// The four lines logged when the action fails.
std::vector<std::string> ActionFailedLines(const std::string& supportAddress);

} // namespace zlv
