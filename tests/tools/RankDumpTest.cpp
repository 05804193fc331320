// rank_dump on a configuration it cannot read: exit 1 and the reason, as the program names it.

#include "support/TestSupport.h"
#include "support/UpdateFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace zlv;

// One case of the parameterised test; its name also becomes the instance's suffix.
struct ConfigCase
{
    const char* name;
    std::string bytes;  // empty: no file
    std::string reason; // "%F" stands for the configuration's path
};

class RankDumpTest : public ::testing::TestWithParam<ConfigCase>
{
protected:
    zlv::test::TempDir dir;
};

TEST_P(RankDumpTest, AConfigurationThatCannotBeReadIsNamedWithTheReason)
{
    const std::string season = (dir.path() / "2012.fbd").string();
    test::WriteSmallSeasonFile(season, 2012, dtCollege, "Team");
    const std::string config = (dir.path() / "odd.rcc").string();
    // For the missing case nothing is written, so rank_dump is given a path that does not exist.
    if (!GetParam().bytes.empty())
        test::writeFile(config, GetParam().bytes);
    const std::string err = (dir.path() / "err").string();
    // Each path is single-quoted for the shell, and RANK_DUMP is the tool's path as the build set
    // it. Standard output is discarded, and standard error goes to err for the comparison below.
    const std::string cmd = std::string("'") + RANK_DUMP + "' '" + season +
                            "' --refdate 2012-12-01 --config '" + config + "' >/dev/null 2>'" +
                            err + "'";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, so the exit code is read through WIFEXITED and
    // WEXITSTATUS.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::string reason = GetParam().reason;
    // Only the first %F is replaced with the configuration path.
    if (const auto at = reason.find("%F"); at != std::string::npos)
        reason.replace(at, 2, config);
    EXPECT_EQ(test::readFile(err),
              "rank_dump: cannot read the configuration \"" + config + "\": " + reason + "\n");
}

// The lambda names each instance after its case, so the names must stay unique. tooLarge holds 1
// MiB plus one byte, one byte over the size in its expected reason.
INSTANTIATE_TEST_SUITE_P(Configurations, RankDumpTest,
                         ::testing::Values(ConfigCase{"missing", "", "the file does not exist"},
                                           ConfigCase{"randomBytes", "\x7f\x13garbage\xff\x01",
                                                      "it is not a valid ranking configuration"},
                                           ConfigCase{"tooLarge",
                                                      std::string(1024 * 1024 + 1, '\x02'),
                                                      "\"%F\" is larger than 1 MB"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
