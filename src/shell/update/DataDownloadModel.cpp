/*
 * Pure helpers for the data-file update that touch neither windows nor the network. They build the
 * server's download address and file names, check day numbers and stamps, and turn a server's
 * error body into short plain log text. They also read and write the per-year download stamps,
 * keyed by the year under DataDownloadSection, decide when the new-data check applies, and build
 * the log lines and notices.
 */
#include "shell/update/DataDownloadModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace zlv {

std::string DownloadUrl(const std::string& updateServer)
{
    std::string base = kpl::Trim(updateServer);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/download/";
}

std::string UpdateIndexFileName(int year)
{
    return std::to_string(year) + "d.xml";
}

std::string DownloadFileName(int year, TDatafileType type)
{
    return (type == dtPro ? "NFL_" : "") + std::to_string(year) + ".fbd";
}

bool ParseDayNumber(const std::string& text, double& value)
{
    double v = 0;
    // A day that is itself valid is still refused when the stamp one minute later would not be; on
    // false `value` is left untouched.
    if (!kpl::TryStrToFloat(text, v) || !kpl::IsValidDayNumber(v) ||
        !kpl::IsValidDayNumber(StampAfterDownload(v)))
        return false;
    value = v;
    return true;
}

std::string ByteLimitText(std::size_t bytes)
{
    constexpr std::size_t kb = 1024;
    // Only exact multiples take a larger unit: 1048576 gives "1 MB", 2048 gives "2 KB", 1536 gives
    // "1536 bytes", 0 gives "0 bytes" and 1 gives "1 byte".
    if (bytes >= kb * kb && bytes % (kb * kb) == 0)
        return std::to_string(bytes / (kb * kb)) + " MB";
    if (bytes >= kb && bytes % kb == 0)
        return std::to_string(bytes / kb) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

namespace {

// The name of a tag's text ("/p class=x" -> "p") is one of the HTML elements shown as a block.
bool IsBlockTag(const std::string& tag)
{
    // `tag` is the text between '<' and '>'; a leading '/' is skipped so closing tags count too,
    // and the name ends at the first non-alphanumeric: "br/" gives "br", and an empty tag matches
    // nothing.
    std::size_t start = tag.empty() || tag[0] != '/' ? 0 : 1;
    std::size_t end = start;
    while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end])))
        ++end;
    const std::string name = kpl::LowerCase(tag.substr(start, end - start));
    static const char* const blocks[] = {
        "address", "article", "aside", "blockquote", "body", "br", "dd", "div", "dl",
        "dt",      "footer",  "form",  "h1",         "h2",   "h3", "h4", "h5",  "h6",
        "header",  "hr",      "li",    "main",       "nav",  "ol", "p",  "pre", "section",
        "table",   "td",      "th",    "title",      "tr",   "ul"};
    for (const char* b : blocks)
        if (name == b)
            return true;
    return false;
}

} // namespace

std::string ServerTextForLog(const std::string& body)
{
    constexpr std::size_t maxChars = 2000;
    std::string text = kpl::Trim(body);
    // HTML is recognised only within the first 512 characters of the trimmed text.
    const std::string lower = kpl::LowerCase(text.substr(0, 512));
    if (lower.rfind("<!doctype html", 0) == 0 || lower.find("<html") != std::string::npos) {
        // The head (title, styles) repeats or hides what the body says.
        const std::string lowerAll = kpl::LowerCase(text);
        const std::size_t head = lowerAll.find("<head");
        const std::size_t headEnd = lowerAll.find("</head>");
        // The cut runs from the first "<head" through the first "</head>", whose 7 characters are
        // included.
        if (head != std::string::npos && headEnd != std::string::npos && headEnd > head)
            text.erase(head, headEnd + 7 - head);
        // Tags are dropped; those that start a block of their own end the line before them.
        std::string plain;
        std::string tag;
        bool inTag = false;
        // A '>' outside a tag stays as text, and text after a '<' that is never closed is dropped:
        // "<p>a</p><p>b</p>" gives "\na\n\nb\n".
        for (const char ch : text) {
            if (ch == '<') {
                inTag = true;
                tag.clear();
            } else if (ch == '>' && inTag) {
                inTag = false;
                if (IsBlockTag(tag))
                    plain += '\n';
            } else if (inTag) {
                tag += ch;
            } else {
                plain += ch;
            }
        }
        // "&amp;" comes last so that "&amp;lt;" ends as "&lt;" and is not decoded twice into "<".
        for (const auto& [from, to] : {std::pair<const char*, const char*>{"&lt;", "<"},
                                       {"&gt;", ">"},
                                       {"&quot;", "\""},
                                       {"&#39;", "'"},
                                       {"&nbsp;", " "},
                                       {"&amp;", "&"}})
            plain = kpl::StringReplaceAll(plain, from, to, true);
        text.clear();
        std::size_t start = 0;
        // The loop runs until `start` passes the end, so the last line is kept even without a
        // final '\n': "\na\n\nb\n" gives "a\nb".
        while (start <= plain.size()) {
            const std::size_t end = std::min(plain.find('\n', start), plain.size());
            const std::string line = kpl::Trim(plain.substr(start, end - start));
            if (!line.empty())
                text += (text.empty() ? "" : "\n") + line;
            start = end + 1;
        }
    }
    if (text.size() > maxChars) {
        std::size_t cut = maxChars;
        // The limit counts bytes; stepping back over continuation bytes (10xxxxxx) leaves the cut
        // on a sequence's first byte, so the kept part ends with a whole character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // never inside a UTF-8 sequence
        text = text.substr(0, cut) + "...";
    }
    return text;
}

double ReadDownloadStamp(const kpl::TIniFile& ini, int year)
{
    // A stamp no download of this season can have written (one of an earlier version, dated
    // 9999) would leave every update older: it counts as none.
    const double stamp = ini.ReadDateTime(DataDownloadSection, std::to_string(year), -1);
    // Subtracting the minute that StampAfterDownload added tests the index's own "d"; a missing
    // key reads as -1.
    return IsPlausibleUploadDay(stamp - OneMinute, year) ? stamp : -1;
}

bool WriteDownloadStamp(kpl::TIniFile& ini, int year, double stamp, std::string* error)
{
    if (ini.WriteDateTime(DataDownloadSection, std::to_string(year), stamp))
        return true;
    if (error)
        *error = ini.WriteError().empty() ? "the file could not be written" : ini.WriteError();
    return false;
}

std::string StampNotSavedText(const kpl::TIniFile& ini, const std::string& reason)
{
    return "The download information could not be saved to " + kpl::ElideMiddle(ini.FileName()) +
           ": " + reason + ".";
}

long long MonthsFromMidSeason(int year, double now)
{
    double mid = 0;
    // -1 when 15 November of `year` cannot be encoded as a date.
    if (!kpl::TryEncodeDate(year, 11, 15, mid))
        return -1;
    // The distance is taken either side of mid-season: for 2011 and 15 March 2012 it is 121 days,
    // and 121 / 30.4375 = 3.97 gives 3.
    return static_cast<long long>(std::floor(std::fabs(now - mid) / 30.4375));
}

bool NewDataCheckApplies(const std::string& fileName, int year, bool datasetCheck, double now)
{
    if (!datasetCheck)
        return false;
    const std::string name = kpl::ExtractFileNameNoExt(fileName);
    // At most nine digits keeps stol within the range of a 32-bit long; "NFL_2012" and "2012b" are
    // refused here.
    if (name.empty() || name.size() > 9 ||
        name.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (std::stol(name) != year)
        return false;
    const long long months = MonthsFromMidSeason(year, now);
    // Months 0 to 4 allow a distance of less than five whole months, that is under 152.19 days
    // before or after 15 November.
    return months >= 0 && months <= 4;
}

TNewDataNotice NewDataAvailableNotice(const TUpdateIndex& index)
{
    // Shown for 5 seconds with a beep; the up-to-date notice lasts 3 seconds without one, and the
    // error notice stays until closed.
    return {"New data available", "New datafile available...\n\n" + index.Dt + "\n\n" + index.C,
            5000, true};
}

TNewDataNotice UpToDateNotice()
{
    return {"Up to date", "Your data is up to date", 3000, false};
}

TNewDataNotice NewDataErrorNotice(const std::string& message)
{
    return {"Error checking for new data", std::string(ProblemCheckingLine) + "\n\n" + message, 0,
            true};
}

std::string AskingForUpdateInfoLine(const std::string& updateServer)
{
    return "Asking " + updateServer + " for the update information...";
}

std::string LatestInfoHeaderLine()
{
    // 61 characters: 15 dashes, the 31-character title with its spaces, and 15 dashes.
    return std::string(15, '-') + "  Latest Uploaded Information  " + std::string(15, '-');
}

std::string AskingForSeasonFileLine(const std::string& file)
{
    return "Asking for the season file " + file + "...";
}

std::string LogRuleLine()
{
    return std::string(70, '-');
}

std::string DownloadedLine(const std::string& file)
{
    return file + " has been downloaded.";
}

std::string SeasonFileRedirectText(const std::string& target)
{
    return "The server answered the season file's request with a redirect to \"" + target +
           "\"; season files are not fetched through redirects";
}

std::string UnableToReadLine(const std::string& path)
{
    return "Unable to read: \"" + path + "\"";
}

namespace {

std::string ShownDText(const std::string& dText)
{
    // A long "d" from the server is cut to 40 bytes, on a character boundary as in
    // ServerTextForLog, so it cannot swamp the log line.
    constexpr std::size_t maxChars = 40;
    std::string shown = dText;
    if (shown.size() > maxChars) {
        std::size_t cut = maxChars;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut;
        shown = shown.substr(0, cut) + "...";
    }
    return shown;
}

} // namespace

std::string NotADayLine(const std::string& dText)
{
    return "The update's date and time is not a day: \"" + ShownDText(dText) + "\"";
}

std::string OutsideSeasonLine(const std::string& dText)
{
    return "The update's date and time lies outside the season: \"" + ShownDText(dText) + "\"";
}

bool IsPlausibleUploadDay(double d, int year)
{
    // Clamping keeps `year + 2` within the last encodable year; for 2012 the range is 1 January
    // 2012 up to but not including 1 January 2014.
    year = std::clamp(year, 1, 9997);
    return d >= kpl::EncodeDate(year, 1, 1) && d < kpl::EncodeDate(year + 2, 1, 1);
}

std::vector<std::string> ActionFailedLines(const std::string& supportAddress)
{
    return {"Something very bad must have gone wrong!", "If you would like to report this failure,",
            "email the contents of this log to...", supportAddress};
}

} // namespace zlv
