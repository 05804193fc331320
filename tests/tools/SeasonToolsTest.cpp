// The season tools on a file whose header they refuse: exit 1, nothing on standard output, and
// on standard error the tool's name, the file and the reason.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

// One refused header: Name becomes the test's suffix, Bytes is the whole content of the season
// file, and Reason is a piece of text that standard error must contain.
struct THeaderCase
{
    const char* Name;
    // Built with an explicit length, so that a zero byte such as the one in "\x02\x00" stays in
    // the file. A plain C string would end at that byte.
    std::string Bytes;
    const char* Reason;
};

const THeaderCase HeaderCases[] = {
    {"VersionMinusOne", std::string("\x02\xff", 2), "bad file version -1"},
    {"VersionZero", std::string("\x02\x00", 2), "bad file version 0"},
    {"Empty", "", "the version field: Unexpected end of data at byte 0"},
    {"CutVersion", std::string("\x03\x01", 2), "the version field: Unexpected end of data"},
    {"Newer", std::string("\x02\x7f", 2), "version 127"},
};

// Each tool with the arguments it needs besides the file.
struct TTool
{
    const char* Name;
    const char* Path;
    const char* Arguments;
};

// Arguments is pasted into the command without quotes, so the shell splits it into separate words
// after the quoted season path.
const TTool Tools[] = {
    {"season_dump", SEASON_DUMP, ""},
    {"rank_dump", RANK_DUMP, "--refdate 2012-10-01 --weights 0=50"},
    {"grid_dump", GRID_DUMP, "--refdate 2012-10-01 --grid columns"},
};

class SeasonToolsHeader : public ::testing::TestWithParam<THeaderCase>
{
};

TEST_P(SeasonToolsHeader, EveryToolRefusesTheFileAndNamesWhy)
{
    const THeaderCase& c = GetParam();
    zlv::test::TempDir dir;
    const std::string season = (dir.path() / "2012.fbd").string();
    zlv::test::writeFile(season, c.Bytes);
    const std::string out = (dir.path() / "out").string();
    const std::string err = (dir.path() / "err").string();
    for (const TTool& tool : Tools) {
        // The tool runs with ZLV_HOME unset. The paths sit in single quotes, so blanks in a
        // temporary path survive. Both output streams go to files, which are read after
        // std::system returns.
        const std::string cmd = std::string("env -u ZLV_HOME '") + tool.Path + "' '" + season +
                                "' " + tool.Arguments + " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status. WIFEXITED rules out a tool killed by a signal before
        // the exit code is compared with 1.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << tool.Name << " " << status;
        EXPECT_EQ(zlv::test::readFile(out), "") << tool.Name;
        const std::string message = zlv::test::readFile(err);
        // rfind(..., 0) == 0 tests for a prefix: the message must start with, for example,
        // "grid_dump: ".
        EXPECT_EQ(message.rfind(std::string(tool.Name) + ": ", 0), 0u) << message;
        // The season path must appear inside double quotes, not merely somewhere in the text.
        EXPECT_NE(message.find("\"" + season + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Headers, SeasonToolsHeader, ::testing::ValuesIn(HeaderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
