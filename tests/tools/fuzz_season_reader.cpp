// libFuzzer target: any bytes given to the season reader fail cleanly or read a season that
// the writer can save and the reader read again.

#include "season/FBStream.h"
#include "season/Season.h"
#include "season/SeasonFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string ScratchFile(const char* what)
{
    const char* home = std::getenv("ZLV_HOME");
    std::string dir = home != nullptr && *home != 0 ? home : "/tmp";
    return dir + "/fuzz-" + std::to_string(::getpid()) + "-" + what + ".fbd";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string input = ScratchFile("input");
    static const std::string again = ScratchFile("again");
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    zlv::TFBSeason season;
    if (!season.ReadData(input))
        return 0;
    zlv::TFBStream s;
    zlv::WriteSeasonToStream(season, s);
    if (!s.SaveToFile(again))
        std::abort();
    zlv::TFBSeason reread;
    if (!reread.ReadData(again))
        std::abort();
    return 0;
}
