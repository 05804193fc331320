// update_run against the test web server: the log it prints, its exit codes, the server from
// the settings, --reset, --action replace and --check-new; "d" values that are no day; bodies
// past their limits.

#include "kpl/core/kplIniFile.h"
#include "shell/update/DataDownloadModel.h"
#include "support/TestSupport.h"
#include "support/TestWebServer.h"
#include "support/UpdateFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace zlv;

// Exit stays -1 when the process did not end through a normal exit. Out holds standard output
// only, because Run sends standard error to /dev/null.
struct TRun
{
    int Exit = -1;
    std::string Out;
};

class UpdateRunTest : public ::testing::Test
{
protected:
    // Each test starts from the same state. A local 2012 college season of "Local Team" is in
    // Data. The test server offers an index stamped "41282.5" and a different season file. The
    // settings point UpdateServer at that server with DatasetCheck on.
    void SetUp() override
    {
        fs::create_directories(home.path() / "Data");
        test::WriteSmallSeasonFile((home.path() / "Data" / "2012.fbd").string(), 2012, dtCollege,
                                   "Local Team");
        server.Put("download/2012d.xml",
                   test::UpdateIndexXml("January 8, 2013", "Bowl results", "41282.5"));
        server.Put("download/2012.fbd", test::SmallSeasonFileBytes(2012, dtCollege, "Served"));
        kpl::TIniFile ini((home.path() / "zlv.ini").string());
        ini.WriteString("Program", "UpdateServer", server.Url());
        ini.WriteBool("pStartup", "DatasetCheck", true);
    }

    // The home directory is the tool's first argument. The output file lives in scratch, not in
    // home, and each call overwrites it.
    TRun Run(const std::string& arguments)
    {
        const std::string out = (scratch.path() / "out").string();
        const std::string cmd = std::string("env -u ZLV_HOME '") + UPDATE_RUN + "' '" + home.str() +
                                "' " + arguments + " >'" + out + "' 2>/dev/null";
        const int status = std::system(cmd.c_str());
        TRun r;
        r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = test::readFile(out);
        return r;
    }

    test::TempDir home;
    test::TempDir scratch;
    test::TTestWebServer server;
};

// Matches whole lines only. The leading "\n" lets the first line match, and the trailing "\n"
// rejects partial lines. For out "A\nBC\n", "B" is not found but "BC" is. A last line without a
// line break is never found.
bool Has(const std::string& out, const std::string& line)
{
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

// The second run fetches only the index, and the season file is not downloaded again. That gives
// exactly three requests, in this order.
TEST_F(UpdateRunTest, MergesFromTheSettingsServerThenFindsNothingNewer)
{
    const TRun first = Run("2012");
    EXPECT_EQ(first.Exit, 0);
    EXPECT_TRUE(Has(first.Out, "2012.fbd has been downloaded.")) << first.Out;
    EXPECT_TRUE(Has(first.Out, "Merging is finished!"));
    EXPECT_TRUE(Has(first.Out, "Operation complete."));

    const TRun second = Run("2012");
    EXPECT_EQ(second.Exit, 0);
    EXPECT_TRUE(Has(second.Out, "A newer datafile is not available")) << second.Out;
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"/download/2012d.xml", "/download/2012.fbd",
                                        "/download/2012d.xml"}));
}

// The output must begin with the reset line. Replace leaves the local file byte for byte equal to
// the one the server holds.
TEST_F(UpdateRunTest, ResetAndReplace)
{
    Run("2012");
    const TRun r = Run("2012 --reset --action replace");
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Out.rfind("Download information has been reset\n", 0), 0u) << r.Out;
    EXPECT_TRUE(Has(r.Out, "Replacing the datafile..."));
    EXPECT_EQ(test::readFile(home.path() / "Data" / "2012.fbd"),
              test::readFile(server.Root() / "download" / "2012.fbd"));
}

TEST_F(UpdateRunTest, FailuresExitOne)
{
    // UnusedPort gives a port with no listener, so the check fails at connecting and the tool
    // exits 1. An unknown --action value exits 2 instead.
    const std::string refused =
        "--server http://127.0.0.1:" + std::to_string(test::TTestWebServer::UnusedPort());
    const TRun r = Run("2012 " + refused);
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out.rfind("Yike! Error checking for datafile...\nError message: ", 0), 0u) << r.Out;
    EXPECT_EQ(Run("2012 --action sideways").Exit, 2);
}

// --now fixes the day the tool takes as today. 2013-02-01 falls inside the check window and
// 2013-07-01 outside. The single recorded request shows that the run outside the window contacts
// no server.
TEST_F(UpdateRunTest, CheckNewInAndOutsideTheWindow)
{
    const TRun in = Run("2012 --check-new --now 2013-02-01");
    EXPECT_EQ(in.Exit, 0);
    EXPECT_EQ(in.Out, "New data available\nNew datafile available...\n\nJanuary 8, 2013\n\n"
                      "Bowl results\n");
    const TRun out = Run("2012 --check-new --now 2013-07-01");
    EXPECT_EQ(out.Exit, 0);
    EXPECT_EQ(out.Out, "The new-data check does not run for this season now\n");
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/download/2012d.xml"});
}

// ---- the index's "d" ----

struct DCase
{
    const char* name;
    const char* d;
    // The stamp counts as newer than the local file, which has no download stamp yet.
    bool newer; // a day after the stamp (none)
    // The value is read as a day. Otherwise the run prints the line from NotADayLine.
    bool day;   // a real day
};

class UpdateRunDTest : public UpdateRunTest, public ::testing::WithParamInterface<DCase>
{
};

// Each case replaces the index's stamp. When the stamp is not newer, only the index is fetched.
// The local file, the Backup folder and the settings key DataDownloadDialog/2012 are all left as
// they were.
TEST_P(UpdateRunDTest, OnlyARealDayCanBeNewer)
{
    const DCase& t = GetParam();
    server.Put("download/2012d.xml", test::UpdateIndexXml("January 8, 2013", "Bowls", t.d));
    const std::string before = test::readFile(home.path() / "Data" / "2012.fbd");
    const TRun r = Run("2012 --action replace");
    EXPECT_EQ(r.Exit, 0) << r.Out;
    EXPECT_EQ(Has(r.Out, NotADayLine(t.d)), !t.day) << r.Out;
    EXPECT_EQ(Has(r.Out, "A newer datafile is not available"), !t.newer) << r.Out;
    EXPECT_EQ(Has(r.Out, "Operation complete."), t.newer) << r.Out;
    const fs::path backups = home.path() / "Data" / "Backup";
    if (!t.newer) {
        EXPECT_EQ(server.Requests(), std::vector<std::string>{"/download/2012d.xml"});
        EXPECT_EQ(test::readFile(home.path() / "Data" / "2012.fbd"), before);
        EXPECT_TRUE(!fs::exists(backups) || fs::is_empty(backups));
        kpl::TIniFile ini((home.path() / "zlv.ini").string());
        EXPECT_FALSE(ini.ValueExists("DataDownloadDialog", "2012"));
    }
    // Nothing newer than what was just downloaded, or than no stamp at all.
    const TRun check = Run("2012 --check-new --now 2013-02-01");
    EXPECT_EQ(check.Exit, 0);
    EXPECT_EQ(check.Out, "Up to date\nYour data is up to date\n");
}

// Only "41282.5" is both a day and newer. "-1" parses as a day but is not newer. Comma decimals,
// words, the empty string, NaN, infinities, huge values, values outside the date range and
// trailing text all count as no day.
INSTANTIATE_TEST_SUITE_P(
    Values, UpdateRunDTest,
    ::testing::Values(DCase{"day", "41282.5", true, true}, DCase{"minusOne", "-1", false, true},
                      DCase{"decimalComma", "41282,5", false, false},
                      DCase{"word", "abc", false, false}, DCase{"empty", "", false, false},
                      DCase{"nan", "NaN", false, false}, DCase{"inf", "inf", false, false},
                      DCase{"huge", "1e308", false, false},
                      DCase{"farFuture", "1e15", false, false},
                      DCase{"farPast", "-1e15", false, false},
                      DCase{"afterTheLastDay", "2958466", false, false},
                      DCase{"trailingText", "41282.5x", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- bodies past their limits ----

TEST_F(UpdateRunTest, AHugeIndexIsRefusedNamingItsLimit)
{
    // An Endless fault sends a body that never ends. The index is cut off at its 1 MB limit, and
    // the run reports the limit in its first error line.
    server.SetFault("download/2012d.xml", {test::TWebFault::Endless, 200, {}, {}});
    const TRun r = Run("2012");
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out.rfind("Yike! Error checking for datafile...\nError message: The server's "
                          "reply is larger than the limit of 1 MB",
                          0),
              0u)
        << r.Out;
    EXPECT_TRUE(Has(r.Out, LocalUnchangedLine)) << r.Out;
}

TEST_F(UpdateRunTest, AnEndlessSeasonFileIsRefusedNamingItsLimitAndLeavesNothing)
{
    // The season file has a larger limit of 64 MB. After the failure, the local file is unchanged
    // and the Download folder is missing or empty.
    server.SetFault("download/2012.fbd", {test::TWebFault::Endless, 200, {}, {}});
    const std::string before = test::readFile(home.path() / "Data" / "2012.fbd");
    const TRun r = Run("2012");
    EXPECT_EQ(r.Exit, 1);
    EXPECT_TRUE(Has(r.Out, "Error download datafile...")) << r.Out;
    EXPECT_NE(r.Out.find("Error message: The server's reply is larger than the limit of 64 MB"),
              std::string::npos)
        << r.Out;
    EXPECT_EQ(test::readFile(home.path() / "Data" / "2012.fbd"), before);
    const fs::path download = home.path() / "Data" / "Download";
    EXPECT_TRUE(!fs::exists(download) || fs::is_empty(download));
}

} // namespace
