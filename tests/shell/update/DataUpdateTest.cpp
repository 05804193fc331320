// The data-file update engine against the test web server: log lines, the stamp, the local
// season file and the requests, for the server's good and bad answers; the new-data check.

#include "shell/update/DataUpdate.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "shell/update/HttpGet.h"
#include "support/DiskFaults.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"
#include "support/TestWebServer.h"
#include "support/UpdateFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zlv;
using zlv::test::TWebFault;

namespace {

namespace fs = std::filesystem;

// The update's log lines, as the window shows them.
struct TUpdateLog : TDataUpdateHost
{
    // The object registers itself as the update's host when it is built, so it must outlive every
    // Run of that update. Each logged line is appended in order.
    explicit TUpdateLog(TDataUpdate& update) { update.SetHost(this); }
    void Log(const std::string& line) override { Lines.push_back(line); }
    std::vector<std::string> Lines;
};

// kD is the day number served as the index's "d" in most cases, and kDs below is the same value as
// text. A successful download stores kD + OneMinute as the stamp.
constexpr double kD = 41300.5;
// These are request paths as the test server records them. The index is always asked for before
// the season file.
const char* const kUpdateIndex = "/download/2012d.xml";
const char* const kFile = "/download/2012.fbd";

// Expected log lines; a "*" in one matches any text.
void ExpectLog(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    // The counts must agree first. Otherwise the whole actual log is printed and the comparison
    // stops.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& e = expected[i];
        // Only the first "*" is a wildcard, and any later star is compared literally as part of
        // the tail. For example, "Error message: *" matches any line that starts with "Error
        // message: ". The size check keeps head and tail from overlapping in a short line.
        const std::size_t star = e.find('*');
        if (star == std::string::npos) {
            EXPECT_EQ(actual[i], e);
            continue;
        }
        const std::string head = e.substr(0, star);
        const std::string tail = e.substr(star + 1);
        const std::string& a = actual[i];
        EXPECT_TRUE(a.size() >= head.size() + tail.size() && a.rfind(head, 0) == 0 &&
                    a.compare(a.size() - tail.size(), tail.size(), tail) == 0)
            << a << "\nexpected: " << e;
    }
}

class DataUpdateTest : public ::testing::Test
{
protected:
    // Each test starts from a local 2012 college season ("Local Team") and a served one ("Served
    // Team"). localBytes and served keep both byte images, so a test can tell afterwards which one
    // the local file holds.
    void SetUp() override
    {
        test::qtApp();
        ini = kpl::GetAppIniFile();
        local = GetFooballDataDir() + "2012.fbd";
        test::WriteSmallSeasonFile(local, 2012, dtCollege, "Local Team");
        localBytes = test::readFile(local);
        served = test::SmallSeasonFileBytes(2012, dtCollege, "Served Team");
        server.Put("download/2012.fbd", served);
    }

    // An empty url means the test server's own address. Callers pass another address to point the
    // update where nothing listens.
    TDataUpdateSetup Setup(const std::string& url = {})
    {
        TDataUpdateSetup s;
        s.CurrentDatafile = local;
        s.CurrentYear = 2012;
        s.CurrentDatafileType = dtCollege;
        s.UpdateServer = url.empty() ? server.Url() : url;
        s.SupportAddress = "the maintainers";
        s.DownloadDir = GetDataDownloadDir();
        return s;
    }

    // One run of the update from the web; the log lines.
    std::vector<std::string> RunWeb(bool merge = false, const std::string& url = {})
    {
        // A fresh TDataUpdate is made for each run. success and nothingNewer are copied into the
        // fixture so a test can inspect them after the update is gone, and the log is returned by
        // value before logged is destroyed.
        TDataUpdate update(client, *ini, Setup(url));
        TUpdateLog logged(update);
        std::vector<std::string>& log = logged.Lines;
        success = update.Run(TUpdateSource::usWeb, merge);
        nothingNewer = update.NothingNewer();
        return log;
    }

    // This reads the stamp kept for season 2012 in the app's ini file. The tests compare it with
    // -1 where no stamp should exist.
    double Stamp() { return ReadDownloadStamp(*ini, 2012); }

    // Members are destroyed in reverse order, so hooks outlives the ini file, the server and the
    // client declared after it.
    test::TScopedRecordingHooks hooks;
    std::unique_ptr<kpl::TIniFile> ini;
    test::TTestWebServer server;
    TQtHttpClient client{10000};
    std::string local;
    std::string localBytes;
    std::string served;
    bool success = false;
    bool nothingNewer = false;
};

// These are the first three lines the update logs after reading an index. The defaults are the dt
// and c values that the table's good index serves.
std::vector<std::string> Header(const std::string& dt = "Dec 1, 2012",
                                const std::string& c = "Bowl games")
{
    return {LatestInfoHeaderLine(), "Date: " + dt, "Note: " + c};
}

// a is taken by value, so the joined vector is returned without touching the caller's copy.
std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- one table of server answers ----

enum TSeasonServed
{
    // ssGood leaves the fixture's served season in place. The other values put a 2011 season, a
    // professional season, or bytes that are no season file at download/2012.fbd.
    ssGood,
    ssOtherYear,
    ssProfessional,
    ssGarbage
};

// An absent dt, c or d leaves that attribute out of the served index. stampBefore is written
// before the run, and -1 means no stamp. updated also decides the expected stamp, backup and
// download-folder contents.
struct UpdateCase
{
    const char* name;
    std::optional<std::string> dt, c, d; // the index served
    double stampBefore;
    std::optional<TWebFault> indexFault;
    std::optional<TWebFault> fileFault;
    TSeasonServed season;
    bool refused; // no server at the address
    std::vector<std::string> log;
    bool updated;                      // the local file holds the served season afterwards
    std::vector<std::string> requests; // paths asked for
};

// This is the text form of kD, served as the index's d attribute.
const std::string kDs = "41300.5";

std::vector<UpdateCase> Cases()
{
    // This is the log of a full replace, so every table row runs without merge.
    const auto ok = Cat(Header(), {LogRuleLine(), AskingForSeasonFileLine("2012.fbd"),
                                   "2012.fbd has been downloaded.", "Replacing the datafile...",
                                   "Operation complete."});
    // When d is not newer than the stamp, only the index is fetched and the log ends with the rule
    // line, not an error.
    const auto notNewer = Cat(Header(), {"A newer datafile is not available", LogRuleLine()});
    // A failed season-file transfer logs the header, the request, the error message and then
    // LocalUnchangedLine.
    const auto fileError = [](const std::string& message) {
        return Cat(Header(), {LogRuleLine(), AskingForSeasonFileLine("2012.fbd"),
                              "Error download datafile...", message, LocalUnchangedLine});
    };
    // A d that does not parse as a day is logged and then handled like nothing newer, not like a
    // failed check.
    const auto notADay = [](const std::string& d) {
        return Cat(Header(), {NotADayLine(d), "A newer datafile is not available", LogRuleLine()});
    };
    const std::vector<std::string> both = {kUpdateIndex, kFile};
    const std::vector<std::string> indexOnly = {kUpdateIndex};
    // Fields follow the struct's order. "equal" and "older" show that a stamp at or after d means
    // nothing newer. A missing c or d is an error, while an unparsable or out-of-season d is
    // nothing newer. Index redirects are followed, but a season file behind a redirect is refused.
    // Oversized bodies stop at 1 MB for the index and 64 MB for the file.
    return {
        {"newer", "Dec 1, 2012", "Bowl games", kDs, -1, {}, {}, ssGood, false, ok, true, both},
        // A stamp no download of the season can have written (an earlier version's, dated
        // 9999, or one before the season's year) counts as none.
        {"stampYearsAhead",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         kpl::EncodeDate(9999, 12, 31),
         {},
         {},
         ssGood,
         false,
         ok,
         true,
         both},
        {"stampBeforeTheSeason",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         kpl::EncodeDate(2011, 6, 1),
         {},
         {},
         ssGood,
         false,
         ok,
         true,
         both},
        {"equal",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         kD,
         {},
         {},
         ssGood,
         false,
         notNewer,
         false,
         indexOnly},
        {"older",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         kD + 1,
         {},
         {},
         ssGood,
         false,
         notNewer,
         false,
         indexOnly},
        {"noC",
         "Dec 1, 2012",
         {},
         kDs,
         -1,
         {},
         {},
         ssGood,
         false,
         {YikeLine, "Error message: The update information has no \"c\" attribute",
          LocalUnchangedLine},
         false,
         indexOnly},
        {"noD",
         "Dec 1, 2012",
         "Bowl games",
         {},
         -1,
         {},
         {},
         ssGood,
         false,
         {YikeLine, "Error message: The update information has no \"d\" attribute",
          LocalUnchangedLine},
         false,
         indexOnly},
        {"dNotNumber",
         "Dec 1, 2012",
         "Bowl games",
         "abc",
         -1,
         {},
         {},
         ssGood,
         false,
         notADay("abc"),
         false,
         indexOnly},
        {"dDecimalComma",
         "Dec 1, 2012",
         "Bowl games",
         "41231,5",
         -1,
         {},
         {},
         ssGood,
         false,
         notADay("41231,5"),
         false,
         indexOnly},
        // A real day, but years from the season: it counts as none, so a later update can
        // still be newer.
        {"dOn31December9999",
         "Dec 1, 2012",
         "Bowl games",
         "2958465",
         -1,
         {},
         {},
         ssGood,
         false,
         Cat(Header(),
             {OutsideSeasonLine("2958465"), "A newer datafile is not available", LogRuleLine()}),
         false,
         indexOnly},
        {"dIn1534",
         "Dec 1, 2012",
         "Bowl games",
         "-134000",
         -1,
         {},
         {},
         ssGood,
         false,
         Cat(Header(),
             {OutsideSeasonLine("-134000"), "A newer datafile is not available", LogRuleLine()}),
         false,
         indexOnly},
        {"index404",
         "x",
         "x",
         kDs,
         -1,
         TWebFault{TWebFault::Status, 404, "No such index", {}},
         {},
         ssGood,
         false,
         {ProblemCheckingLine, "Error message: No such index", LocalUnchangedLine},
         false,
         indexOnly},
        {"index500",
         "x",
         "x",
         kDs,
         -1,
         TWebFault{TWebFault::Status, 500, "Server broke", {}},
         {},
         ssGood,
         false,
         {ProblemCheckingLine, "Error message: Server broke", LocalUnchangedLine},
         false,
         indexOnly},
        {"file404",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         TWebFault{TWebFault::Status, 404, "Gone", {}},
         ssGood,
         false,
         fileError("Error message: 404 Not Found\nGone"),
         false,
         both},
        {"file500",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         TWebFault{TWebFault::Status, 500, "Broken", {}},
         ssGood,
         false,
         fileError("Error message: 500 Internal Server Error\nBroken"),
         false,
         both},
        {"index302",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         TWebFault{TWebFault::Redirect, 302, {}, "/moved/2012d.xml"},
         {},
         ssGood,
         false,
         ok,
         true,
         {kUpdateIndex, "/moved/2012d.xml", kFile}},
        {"file302",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         TWebFault{TWebFault::Redirect, 302, {}, "/moved/2012.fbd"},
         ssGood,
         false,
         fileError("Error message: The server answered the season file's request with a "
                   "redirect to \"http://127.0.0.1:*/moved/2012.fbd\"; season files are not "
                   "fetched through redirects"),
         false,
         both},
        {"fileTruncated",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         TWebFault{TWebFault::Truncate, 200, {}, {}},
         ssGood,
         false,
         fileError("Error message: *"),
         false,
         both},
        {"otherYear",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         {},
         ssOtherYear,
         false,
         Cat(Header(), {LogRuleLine(), AskingForSeasonFileLine("2012.fbd"), "Years do not match."}),
         false,
         both},
        {"professional",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         {},
         ssProfessional,
         false,
         Cat(Header(),
             {LogRuleLine(), AskingForSeasonFileLine("2012.fbd"), "Datafile types do not match."}),
         false,
         both},
        {"notASeason",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         {},
         ssGarbage,
         false,
         Cat(Header(), {LogRuleLine(), AskingForSeasonFileLine("2012.fbd"), "Unable to read: \"*",
                        "Error message: *"}),
         false,
         both},
        // Bodies past their limits: the index's 1 MB, the season file's 64 MB.
        {"indexEndless",
         "x",
         "x",
         kDs,
         -1,
         TWebFault{TWebFault::Endless, 200, {}, {}},
         {},
         ssGood,
         false,
         {YikeLine, "Error message: The server's reply is larger than the limit of 1 MB (http*",
          LocalUnchangedLine},
         false,
         indexOnly},
        {"indexAnnouncedHuge",
         "x",
         "x",
         kDs,
         -1,
         TWebFault{TWebFault::Endless, 200, {}, {}, 300u * 1024 * 1024},
         {},
         ssGood,
         false,
         {YikeLine,
          "Error message: The server's reply is larger than the limit of 1 MB (it announced "
          "314572800 bytes) (http*",
          LocalUnchangedLine},
         false,
         indexOnly},
        {"fileEndless",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         TWebFault{TWebFault::Endless, 200, {}, {}},
         ssGood,
         false,
         fileError("Error message: The server's reply is larger than the limit of 64 MB (http*"),
         false,
         both},
        // A redirect to a local file is named as such.
        {"index302ToFile",
         "x",
         "x",
         kDs,
         -1,
         TWebFault{TWebFault::Redirect, 302, {}, "file:///etc/passwd"},
         {},
         ssGood,
         false,
         {YikeLine,
          "Error message: The server redirected to \"file:///etc/passwd\", which is not a web "
          "address (http*",
          LocalUnchangedLine},
         false,
         indexOnly},
        {"file302ToFile",
         "Dec 1, 2012",
         "Bowl games",
         kDs,
         -1,
         {},
         TWebFault{TWebFault::Redirect, 302, {}, "file:///etc/passwd"},
         ssGood,
         false,
         fileError("Error message: The server answered the season file's request with a "
                   "redirect to \"file:///etc/passwd\"; season files are not fetched through "
                   "redirects"),
         false,
         both},
        {"refused",
         "x",
         "x",
         kDs,
         -1,
         {},
         {},
         ssGood,
         true,
         {YikeLine, "Error message: *", LocalUnchangedLine},
         false,
         {}},
    };
}

// This joins the fixture to the table, so each row gets its own local file, ini file and server.
class DataUpdateCaseTest : public DataUpdateTest, public ::testing::WithParamInterface<UpdateCase>
{
};

TEST_P(DataUpdateCaseTest, LogStampFileAndRequests)
{
    const UpdateCase& t = GetParam();
    // The same index is also served at moved/2012d.xml, so the target of index302's redirect has
    // something to answer with.
    server.Put("download/2012d.xml", test::UpdateIndexXml(t.dt, t.c, t.d));
    server.Put("moved/2012d.xml", test::UpdateIndexXml(t.dt, t.c, t.d));
    if (t.indexFault)
        server.SetFault("download/2012d.xml", *t.indexFault);
    if (t.fileFault)
        server.SetFault("download/2012.fbd", *t.fileFault);
    // Only the season file at download/2012.fbd is swapped. Any faults were registered just above.
    if (t.season == ssOtherYear)
        server.Put("download/2012.fbd", test::SmallSeasonFileBytes(2011, dtCollege, "Served"));
    if (t.season == ssProfessional)
        server.Put("download/2012.fbd", test::SmallSeasonFileBytes(2012, dtPro, "Served"));
    if (t.season == ssGarbage)
        server.Put("download/2012.fbd", "This is no season file at all");
    // The stamp is written for every row, so rows with -1 start with no stamp at all.
    WriteDownloadStamp(*ini, 2012, t.stampBefore);

    // Refused rows point at a port where nothing listens. The empty string makes Setup use the
    // test server.
    const std::string url =
        t.refused ? "http://127.0.0.1:" + std::to_string(test::TTestWebServer::UnusedPort()) : "";
    ExpectLog(RunWeb(false, url), t.log);

    EXPECT_EQ(success, t.updated);
    // A download stores d plus OneMinute. A failure or a nothing-newer run leaves the stamp as it
    // was written before the run.
    EXPECT_DOUBLE_EQ(Stamp(), t.updated ? kD + OneMinute : t.stampBefore);
    EXPECT_EQ(test::readFile(local), t.updated ? served : localBytes);
    EXPECT_EQ(server.Requests(), t.requests);
    // The checked copy stays in the download folder only after an update.
    const std::string download = GetDataDownloadDir() + "2012.fbd";
    EXPECT_EQ(fs::exists(download), t.updated);
    // Nothing is left of the transfer but the checked file; a backup only of a replaced file.
    EXPECT_EQ(kpl::GetFileNameList(GetDataDownloadDir() + "*", kpl::gfNameOnly).size(),
              t.updated ? 1u : 0u);
    // A replace leaves exactly one backup in the archive folder, and a run without update leaves
    // none.
    EXPECT_EQ(kpl::GetFileNameList(GetFootballDataArchiveDir() + "*.bak", kpl::gfNameOnly).size(),
              t.updated ? 1u : 0u);
    // For an endless file body, fewer than 96 MB were sent, so the client stopped near its 64 MB
    // limit.
    if (t.fileFault && t.fileFault->Kind == TWebFault::Endless) {
        // It stopped at the limit, not at the server's end.
        EXPECT_LT(server.EndlessBytesSent(), 96u * 1024 * 1024);
    }
}

// Each row's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Answers, DataUpdateCaseTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what a refusal says ----

TEST_F(DataUpdateTest, AFailedConnectionNamesTheServerAndLeavesTheSeason)
{
    // The server address, plus the index path, must appear in parentheses in the error line. The
    // local season stays untouched.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(test::TTestWebServer::UnusedPort());
    const auto log = RunWeb(false, url);
    ASSERT_EQ(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_NE(log[1].find("(" + url + "/download/2012d.xml)"), std::string::npos) << log[1];
    EXPECT_EQ(log[2], LocalUnchangedLine);
    EXPECT_EQ(test::readFile(local), localBytes);
}

TEST_F(DataUpdateTest, AFileTheReaderRefusesIsLoggedWithTheReadersReason)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    // The truncated file is the served season cut in half.
    server.Put("download/2012.fbd", served.substr(0, served.size() / 2)); // a cut file
    const auto log = RunWeb();
    const std::string download = GetDataDownloadDir() + "2012.fbd";
    ASSERT_GE(log.size(), 2u);
    // The line before last names the download's final path. The last line is the reader's own
    // reason, which must have more than a few characters after the prefix.
    EXPECT_EQ(log[log.size() - 2], UnableToReadLine(download));
    const std::string& reason = log.back();
    EXPECT_EQ(reason.rfind(ErrorMessagePrefix, 0), 0u) << reason;
    EXPECT_GT(reason.size(), std::string(ErrorMessagePrefix).size() + 5) << reason;
    EXPECT_EQ(reason.find(".tmp"), std::string::npos) << reason; // the name the user knows
    EXPECT_FALSE(success);
    EXPECT_EQ(test::readFile(local), localBytes);
}

// ---- slow, odd and redirecting servers ----

// A server that answers with a correct length and then trickles: the update ends with a reason
// once the least rate is missed (limits short for the test), and the season stays.
TEST_F(DataUpdateTest, ATrickleEndsTheUpdateAndTheCheckWithAReason)
{
    // The limits are short so a stalled transfer ends quickly. In each round exactly one path is
    // slow: ClearFaults drops the previous round's fault, and the index is served again before
    // each run.
    THttpLimits limits;
    limits.SilenceMs = 2000;
    limits.GraceMs = 500;
    limits.MinBytesPerSecond = 1024;
    TQtHttpClient slow(limits);
    for (const char* path : {"download/2012d.xml", "download/2012.fbd"}) {
        SCOPED_TRACE(path);
        server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
        server.ClearFaults();
        server.SetFault(path, {TWebFault::Slow, 200, {}, {}, 0, 100});
        TDataUpdate update(slow, *ini, Setup());
        TUpdateLog logged(update);
        std::vector<std::string>& log = logged.Lines;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(update.Run(TUpdateSource::usWeb, true));
        // The run must end through the rate limits within 10 seconds, rather than wait out the
        // trickle.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2].rfind("Error message: The server sends too slowly: ", 0), 0u)
            << log[log.size() - 2];
        EXPECT_EQ(log.back(), LocalUnchangedLine);
        EXPECT_EQ(test::readFile(local), localBytes);
        // The failed run writes no stamp, so it stays at none.
        EXPECT_EQ(Stamp(), -1);
    }
    // The new-data check, with the same slow client, reports the same reason in its notice.
    server.SetFault("download/2012d.xml", {TWebFault::Slow, 200, {}, {}, 0, 100});
    const TNewDataNotice notice =
        CheckForNewData(slow, *ini, server.Url(), local, 2012, true, kpl::EncodeDate(2012, 12, 1));
    EXPECT_EQ(notice.Caption, "Error checking for new data");
    EXPECT_NE(notice.Text.find("The server sends too slowly: "), std::string::npos) << notice.Text;
}

TEST_F(DataUpdateTest, AnIndexWithTwoLengthsIsRefusedAndTheSeasonStays)
{
    const std::string index = test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs);
    // The Raw fault sends these bytes as they stand: two Content-Length headers that differ by 4,
    // with "tail" after the index. Either length fits part of the body, and the client refuses the
    // reply rather than pick one.
    server.SetFault("download/2012d.xml",
                    {TWebFault::Raw,
                     200,
                     "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(index.size()) +
                         "\r\nContent-Length: " + std::to_string(index.size() + 4) +
                         "\r\nConnection: close\r\n\r\n" + index + "tail",
                     {}});
    ExpectLog(RunWeb(), {YikeLine, "Error message: The server's reply announces two lengths*",
                         LocalUnchangedLine});
    EXPECT_FALSE(success);
    EXPECT_EQ(test::readFile(local), localBytes);
}

// Two redirects in a row are followed for the index, and each hop is recorded as its own request.
// The season file is still fetched at its usual path.
TEST_F(DataUpdateTest, TheIndexFollowsAChainOfRedirects)
{
    server.Put("moved/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    server.SetFault("download/2012d.xml", {TWebFault::Redirect, 302, {}, "/first/2012d.xml"});
    server.SetFault("first/2012d.xml", {TWebFault::Redirect, 302, {}, "/moved/2012d.xml"});
    RunWeb();
    EXPECT_TRUE(success);
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{kUpdateIndex, "/first/2012d.xml",
                                                           "/moved/2012d.xml", kFile}));
    EXPECT_EQ(test::readFile(local), served);
}

// A download that does not fit on the disk names the system's reason and the file the user
// knows (the download comes in under a name of its own, here made a link to /dev/full).
TEST_F(DataUpdateTest, ADownloadThatCannotBeWrittenNamesTheReason)
{
    // The test needs the /dev/full device and is skipped without it.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    const std::string download = GetDataDownloadDir() + "2012.fbd";
    fs::create_directories(GetDataDownloadDir());
    // The test relies on the download being written first under its final name plus ".tmp" and the
    // process id. Making that name a link to /dev/full makes the write fail with no space left.
    fs::create_symlink("/dev/full", download + ".tmp" + std::to_string(::getpid()));
    const auto log = RunWeb();
    EXPECT_FALSE(success);
    ASSERT_GE(log.size(), 2u);
    // The error names the download's final name, not the temporary one, followed by the file's
    // address in parentheses.
    EXPECT_EQ(log[log.size() - 2], "Error message: Could not write \"" + download +
                                       "\": No space left on device (" + server.Url() + kFile +
                                       ")");
    EXPECT_EQ(log.back(), LocalUnchangedLine);
    EXPECT_EQ(test::readFile(local), localBytes);
    // The device itself must still exist, and no temporary file or link may be left in the
    // download folder.
    EXPECT_TRUE(fs::exists("/dev/full"));
    EXPECT_TRUE(fs::is_empty(GetDataDownloadDir()));
}

// ---- a backup that cannot be kept, a season file through a link ----

TEST_F(DataUpdateTest, AMergeSaysThatNoBackupCouldBeKept)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    fs::create_directories(GetFootballDataArchiveDir());
    // The archive folder is made full. The merge still succeeds and logs, with the fault's own
    // reason, that no backup could be kept.
    test::TScopedDiskFault full(test::TDiskFault::NoSpace, GetFootballDataArchiveDir());
    const auto log = RunWeb(true);
    EXPECT_TRUE(success);
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "No backup of the local datafile could be kept: " + full.Reason()),
              log.end())
        << ::testing::PrintToString(log);
    EXPECT_EQ(log.back(), OperationCompleteLine);
}

// The season file is a symbolic link: the update writes the file it names and keeps the link.
TEST_F(DataUpdateTest, ASeasonFileThroughALinkIsWrittenWhereTheLinkPoints)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    // The local file is moved elsewhere and replaced by a relative link to it. Each round first
    // restores the target's old bytes and clears the stamp, so the index is newer again for both
    // replace and merge.
    const fs::path real = hooks.folder() / "elsewhere" / "season.fbd";
    fs::create_directories(real.parent_path());
    fs::rename(local, real);
    fs::create_symlink("../elsewhere/season.fbd", local);
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "replace");
        test::writeFile(real, localBytes);
        WriteDownloadStamp(*ini, 2012, -1);
        RunWeb(merge);
        EXPECT_TRUE(success);
        EXPECT_TRUE(fs::is_symlink(local));
        EXPECT_EQ(fs::read_symlink(local), "../elsewhere/season.fbd");
        // The bytes changed at the link's target, while the link itself and its relative text stay
        // as they were.
        EXPECT_NE(test::readFile(real), localBytes);
        TFBSeason season;
        ASSERT_TRUE(season.ReadData(local));
        EXPECT_EQ(season.FBYear, 2012);
    }
    // Each backup is a copy of the file, not of the link.
    for (const std::string& b :
         kpl::GetFileNameList(GetFootballDataArchiveDir() + "*.bak", kpl::gfWithPath)) {
        // Every backup is a regular file holding the local bytes from before that round.
        EXPECT_FALSE(fs::is_symlink(b)) << b;
        EXPECT_EQ(test::readFile(b), localBytes) << b;
    }
}

// ---- runs one after another ----

TEST_F(DataUpdateTest, SameIndexIsNotNewerAfterADownloadAndResetDownloadsAgain)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    // The first run downloads and stamps. The second sees the same d, reports nothing newer and
    // fails. Reset clears the stamp both in the update and in the ini file.
    RunWeb();
    ASSERT_TRUE(success);
    RunWeb();
    EXPECT_FALSE(success);
    EXPECT_TRUE(nothingNewer);

    TDataUpdate update(client, *ini, Setup());
    update.Reset();
    EXPECT_EQ(update.LastTimeStamp(), -1);
    EXPECT_EQ(Stamp(), -1);
    // Requests are cleared so that only the third run's requests are compared.
    server.ClearRequests();
    RunWeb();
    EXPECT_TRUE(success);
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{kUpdateIndex, kFile}));
}

TEST_F(DataUpdateTest, ReplaceKeepsABackupOfTheLocalFile)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    RunWeb();
    ASSERT_TRUE(success);
    // A replace backs up into the archive folder under a "2012.*.bak" name. Exactly one such file
    // exists, holding the old local bytes.
    const auto backups =
        kpl::GetFileNameList(GetFootballDataArchiveDir() + "2012.*.bak", kpl::gfWithPath);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(test::readFile(backups[0]), localBytes);
}

TEST_F(DataUpdateTest, ABackupOfTheSameSecondIsKept)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    // A fixed clock makes the backup's name predictable, so a file already holding that name can
    // be made first.
    const double now = kpl::EncodeDateTime(2012, 12, 2, 10, 30, 15, 0);
    const std::string taken = SeasonBackupFileName(local, now);
    test::writeFile(taken, "made by the save just before");
    TDataUpdate update(client, *ini, Setup());
    // This host overrides only Now, so the run's log lines are not recorded here.
    struct TClock : TDataUpdateHost
    {
        double At;
        explicit TClock(double at) : At(at) {}
        double Now() const override { return At; }
    } clock(now);
    update.SetHost(&clock);
    ASSERT_TRUE(update.Run(TUpdateSource::usWeb, false));
    EXPECT_EQ(test::readFile(taken), "made by the save just before");
    // The existing file is kept, and the backup takes "-2" before ".bak". Four characters are cut
    // from the taken name and "-2.bak" is appended.
    const std::string second = taken.substr(0, taken.size() - 4) + "-2.bak";
    EXPECT_EQ(test::readFile(second), localBytes);
}

TEST_F(DataUpdateTest, MergeLogsTheMergeAndWritesTheStampAfterIt)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    // A merge logs its start and end, ends with "Operation complete.", and stores d plus OneMinute
    // after the merge.
    const auto log = RunWeb(true);
    ASSERT_TRUE(success);
    EXPECT_NE(std::find(log.begin(), log.end(), "Merge process is beginning..."), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Merging is finished!"), log.end());
    EXPECT_EQ(log.back(), "Operation complete.");
    EXPECT_DOUBLE_EQ(Stamp(), kD + OneMinute);
    EXPECT_NE(test::readFile(local), localBytes);
}

TEST_F(DataUpdateTest, AFailedMergeLogsTheFailureLinesAndKeepsTheStamp)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    // With no local file the merge fails. The last four lines are the failure lines naming the
    // support address, and no stamp is written.
    fs::remove(local); // nothing to merge into
    const auto log = RunWeb(true);
    EXPECT_FALSE(success);
    ASSERT_GE(log.size(), 4u);
    const std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, ActionFailedLines("the maintainers"));
    EXPECT_EQ(std::find(log.begin(), log.end(), "Operation complete."), log.end());
    EXPECT_EQ(Stamp(), -1);
}

// ---- a read-only program folder ----

TEST_F(DataUpdateTest, AReadOnlyFolderIsNamedAndNoSuccessIsReported)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    // The download folder is removed and the whole test folder made read-only, so making that
    // folder is the first step to fail. Its path is named without the trailing delimiter.
    fs::remove_all(GetDataDownloadDir());
    const auto before = test::folderSnapshot(hooks.folder());
    test::TScopedDiskFault fault(test::TDiskFault::ReadOnlyFileSystem, hooks.folder());
    // The download folder cannot be made: that is the reason given.
    const auto log = RunWeb();
    EXPECT_FALSE(success);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2],
              ErrorMessagePrefix + ("Cannot make the folder \"" +
                                    kpl::ExcludeTrailingPathDelimiter(GetDataDownloadDir()) +
                                    "\": " + fault.Reason()));
    EXPECT_EQ(log.back(), LocalUnchangedLine);
    // A reset that cannot be written says so.
    TDataUpdate update(client, *ini, Setup());
    std::string error;
    // Reset reports failure and hands back the fault's reason. The snapshot check confirms that
    // nothing on disk changed during the run or the reset.
    EXPECT_FALSE(update.Reset(&error));
    EXPECT_EQ(error, fault.Reason());
    EXPECT_EQ(test::folderSnapshot(hooks.folder()), before);
}

TEST_F(DataUpdateTest, AReadOnlySeasonFileIsNotReplacedAndGetsNoBackup)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowl games", kDs));
    // For replace and then merge, the read-only local file must be named with its reason in some
    // log line. The file stays unchanged, no backup is made and no stamp is written. Each round
    // has its own scoped fault.
    for (const bool merge : {false, true}) {
        test::TScopedDiskFault fault(test::TDiskFault::ReadOnlyFile, local);
        const auto log = RunWeb(merge);
        EXPECT_FALSE(success) << merge;
        const std::string said = "\"" + local + "\": " + fault.Reason();
        EXPECT_NE(std::find_if(log.begin(), log.end(),
                               [&said](const std::string& line) {
                                   return line.find(said) != std::string::npos;
                               }),
                  log.end())
            << merge;
        EXPECT_EQ(test::readFile(local), localBytes);
        EXPECT_TRUE(
            kpl::GetFileNameList(GetFootballDataArchiveDir() + "2012.*.bak", kpl::gfWithPath)
                .empty());
        EXPECT_EQ(Stamp(), -1);
    }
}

// ---- a local file ----

class LocalFileTest : public DataUpdateTest
{
protected:
    // The chosen path goes to a file-source run. InitialLFDir is read afterwards, so tests can
    // check which folder the run kept for the next choice.
    std::vector<std::string> RunLocal(const std::string& chosen, bool merge = false)
    {
        TDataUpdate update(client, *ini, Setup());
        TUpdateLog logged(update);
        std::vector<std::string>& log = logged.Lines;
        success = update.Run(TUpdateSource::usFile, merge, chosen);
        lfDir = update.InitialLFDir();
        return log;
    }
    std::string lfDir;
};

TEST_F(LocalFileTest, AFileOfAnotherYearIsRefusedAndItsFolderKept)
{
    // Even a refused file's folder is kept, as its canonical path with a trailing slash.
    const std::string other = hooks.folderStr() + "/elsewhere/2011.fbd";
    fs::create_directories(hooks.folder() / "elsewhere");
    test::WriteSmallSeasonFile(other, 2011, dtCollege, "Old");
    ExpectLog(RunLocal(other), {"Years do not match.", "Operation could not continue."});
    EXPECT_FALSE(success);
    EXPECT_EQ(lfDir, (fs::canonical(hooks.folder()) / "elsewhere").string() + "/");
    EXPECT_EQ(test::readFile(local), localBytes);
}

TEST_F(LocalFileTest, NotChosenOrUnreadable)
{
    // An empty choice means nothing was selected. A missing path is named with the reader's
    // reason.
    ExpectLog(RunLocal(""), {"Local file was not selected.", "Operation could not continue."});
    const std::string missing = hooks.folderStr() + "/missing.fbd";
    ExpectLog(RunLocal(missing),
              {"Unable to read: \"" + missing + "\"", "Error message: the file does not exist",
               "Operation could not continue."});
}

TEST_F(LocalFileTest, ACopyKeepsItsFileDateAndTheDownloadCopyIsNotCopiedOntoItself)
{
    const std::string chosen = hooks.folderStr() + "/chosen.fbd";
    test::WriteSmallSeasonFile(chosen, 2012, dtCollege, "Chosen");
    // The chosen file's date is set 48 hours back. The copy in the download folder must carry the
    // same date, and a local file writes no stamp.
    const auto when = fs::last_write_time(chosen) - std::chrono::hours(48);
    fs::last_write_time(chosen, when);
    ExpectLog(RunLocal(chosen), {"Local file has been selected.", "Replacing the datafile...",
                                 "Operation complete."});
    const std::string download = GetDataDownloadDir() + "2012.fbd";
    EXPECT_EQ(fs::last_write_time(download), when);
    EXPECT_EQ(test::readFile(local), test::readFile(chosen));
    EXPECT_EQ(Stamp(), -1); // a local file is no download

    // The download folder's own copy, named through another path.
    const auto before = fs::last_write_time(download);
    // This path reaches the download folder's own 2012.fbd through "..". The run succeeds without
    // rewriting that file, so its date stays the same.
    const std::string sameFile = GetDataDownloadDir() + "../Download/2012.fbd";
    RunLocal(sameFile);
    EXPECT_TRUE(success);
    EXPECT_EQ(fs::last_write_time(download), before);
}

// ---- the new-data check ----

struct WindowCase
{
    // file is the season file path, now is a day number, and applies is the expected answer of
    // NewDataCheckApplies.
    const char* name;
    std::string file;
    int year;
    bool datasetCheck;
    double now;
    bool applies;
};

class NewDataWindowTest : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P(NewDataWindowTest, Applies)
{
    const WindowCase& t = GetParam();
    EXPECT_EQ(NewDataCheckApplies(t.file, t.year, t.datasetCheck, t.now), t.applies);
}

// The window's edges are measured from this mid-season date.
const double kMid = kpl::EncodeDate(2012, 11, 15);

// The check applies only with the check switched on, for a college file named for its year, and
// near kMid. 152.18 days either way is inside and 152.1875 is outside. February after the season
// is inside, July is not, and "Week 5.fbd" or "NFL_2012.fbd" never apply.
INSTANTIATE_TEST_SUITE_P(
    Dates, NewDataWindowTest,
    ::testing::Values(
        WindowCase{"February", "/x/Data/2012.fbd", 2012, true, kpl::EncodeDate(2013, 2, 10), true},
        WindowCase{"July", "/x/Data/2012.fbd", 2012, true, kpl::EncodeDate(2013, 7, 1), false},
        WindowCase{"MidSeason", "2012.fbd", 2012, true, kMid, true},
        WindowCase{"JustInsideAfter", "2012.fbd", 2012, true, kMid + 152.18, true},
        WindowCase{"EdgeAfter", "2012.fbd", 2012, true, kMid + 152.1875, false},
        WindowCase{"JustInsideBefore", "2012.fbd", 2012, true, kMid - 152.18, true},
        WindowCase{"EdgeBefore", "2012.fbd", 2012, true, kMid - 152.1875, false},
        WindowCase{"CheckOff", "2012.fbd", 2012, false, kMid, false},
        WindowCase{"Professional", "NFL_2012.fbd", 2012, true, kMid, false},
        WindowCase{"NotItsYear", "2011.fbd", 2012, true, kMid, false},
        WindowCase{"NamedOtherwise", "Week 5.fbd", 2012, true, kMid, false}),
    [](const auto& info) { return std::string(info.param.name); });

class NewDataCheckTest : public DataUpdateTest
{
protected:
    // The default date, 1 December 2012, lies inside the window for season 2012.
    TNewDataNotice Check(double now = kpl::EncodeDate(2012, 12, 1))
    {
        return CheckForNewData(client, *ini, server.Url(), local, 2012, true, now);
    }
};

TEST_F(NewDataCheckTest, NoticesAndNoStampWritten)
{
    // A newer index gives a beeping five-second notice with dt and c as served, markup included,
    // and writes no stamp. With the stamp equal to d the notice says up to date. A 500 status
    // gives an error notice with the server's text, time 0 and a beep, and leaves the stamp alone.
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "<b>Bowls</b>", kDs));
    const TNewDataNotice newer = Check();
    EXPECT_EQ(newer.Caption, "New data available");
    EXPECT_EQ(newer.Text, "New datafile available...\n\nDec 1, 2012\n\n<b>Bowls</b>");
    EXPECT_EQ(newer.Time, 5000);
    EXPECT_TRUE(newer.Beep);
    EXPECT_EQ(Stamp(), -1);

    WriteDownloadStamp(*ini, 2012, kD);
    const TNewDataNotice same = Check();
    EXPECT_EQ(same.Caption, "Up to date");
    EXPECT_EQ(same.Text, "Your data is up to date");
    EXPECT_EQ(same.Time, 3000);
    EXPECT_FALSE(same.Beep);

    server.SetFault("download/2012d.xml", {TWebFault::Status, 500, "Down for repairs", {}});
    const TNewDataNotice failed = Check();
    EXPECT_EQ(failed.Caption, "Error checking for new data");
    EXPECT_EQ(failed.Text, "There was a problem checking on new data: \n\nDown for repairs");
    EXPECT_EQ(failed.Time, 0);
    EXPECT_TRUE(failed.Beep);
    EXPECT_EQ(Stamp(), kD);
}

TEST_F(NewDataCheckTest, AStampOutsideTheSeasonCountsAsNone)
{
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowls", kDs));
    // Stamps in 9999, from 2014 on, or before 2012 read back as -1 and so count as none, which
    // makes the index newer.
    for (double stamp : {kpl::EncodeDate(9999, 12, 31) + 0.5, kpl::EncodeDate(2014, 1, 1) + 0.5,
                         kpl::EncodeDate(2011, 12, 31)}) {
        SCOPED_TRACE(stamp);
        WriteDownloadStamp(*ini, 2012, stamp);
        EXPECT_EQ(Stamp(), -1);
        EXPECT_EQ(Check().Caption, "New data available");
    }
    // The latest stamp a download can write: the season's span plus the minute.
    const double last = kpl::EncodeDate(2014, 1, 1) - OneMinute / 2 + OneMinute;
    WriteDownloadStamp(*ini, 2012, last);
    EXPECT_DOUBLE_EQ(Stamp(), last);
    EXPECT_EQ(Check().Caption, "Up to date");
}

TEST_F(NewDataCheckTest, MissingAttributeIsAnErrorAndOutsideTheWindowNothingIsAsked)
{
    // An index without d is an error. The July date lies outside the window, so the check returns
    // an empty caption and sends no request.
    server.Put("download/2012d.xml", test::UpdateIndexXml("Dec 1, 2012", "Bowls", {}));
    EXPECT_EQ(Check().Caption, "Error checking for new data");
    server.ClearRequests();
    EXPECT_TRUE(Check(kpl::EncodeDate(2013, 7, 1)).Caption.empty());
    EXPECT_TRUE(server.Requests().empty());
}

// ---- the index reader ----

TEST(UpdateIndexTest, EncodingFromTheDocumentAndAnyRootName)
{
    // The document's declared ISO-8859-1 byte E9 reaches Dt as the UTF-8 pair C3 A9, and the root
    // element's name is not checked.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                               "<anything dt=\"D\xE9"
                               "c 1\" c=\"n\" d=\"41300.25\"/>";
    TUpdateIndex index;
    std::string error;
    ASSERT_TRUE(ParseUpdateIndex(latin1, 2012, index, error)) << error;
    EXPECT_EQ(index.Dt, "D\xC3\xA9"
                        "c 1");
    EXPECT_EQ(index.D, 41300.25);
    // Stamps of the season's two years only.
    ASSERT_TRUE(ParseUpdateIndex(latin1, 2014, index, error)) << error;
    EXPECT_EQ(index.D, -1);
    EXPECT_TRUE(index.DOutsideSeason);
    EXPECT_FALSE(ParseUpdateIndex("not xml", 2012, index, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
