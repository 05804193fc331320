// make_fuzz_seeds FOLDER: writes seed season files for the reader's fuzzer: the small fixture
// season in every layout version, and the same season as the program's writer saves it.

#include "season/Season.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const zlv::test::FixtureSeason fixture = zlv::test::SmallSeasonFixture();
    for (int v = 1; v <= zlv::FILEVERSION; ++v)
        zlv::test::writeFile(dir / ("v" + std::to_string(v) + ".fbd"),
                             zlv::test::WriteSeasonFixture(fixture, v));

    zlv::TFBSeason season;
    if (!season.ReadData((dir / "v13.fbd").string())) {
        std::cerr << "make_fuzz_seeds: the fixture does not read back\n";
        return 1;
    }
    if (!season.SaveData((dir / "saved.fbd").string())) {
        std::cerr << "make_fuzz_seeds: the season could not be saved\n";
        return 1;
    }
    return 0;
}
