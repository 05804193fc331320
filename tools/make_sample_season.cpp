// make_sample_season CSVFOLDER OUTFILE [COPIES]: builds the 2012 college season from the CSV
// files and writes it as a season file; with COPIES (1 to 100) the season holds that many
// linked copies of it, for measuring how costs grow. An existing OUTFILE is left as it is.

#include "csv_season/CsvSeason.h"
#include "season/Season.h"

#include "kpl/core/kplLib.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const int copies = argc == 4 ? std::atoi(argv[3]) : 1;
    if ((argc != 3 && argc != 4) || copies < 1 || copies > 100) {
        std::cerr << "usage: make_sample_season CSVFOLDER OUTFILE [COPIES]\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string out = argv[2];
    try {
        if (kpl::FileExists(out)) {
            std::cout << "make_sample_season: " << out << " exists, left as it is\n";
            return 0;
        }
        zlv::TFBSeason season;
        std::string error;
        if (!zlv::BuildSeasonFromCsv(folder, season, error, copies)) {
            std::cerr << "make_sample_season: " << error << "\n";
            return 1;
        }
        if (!season.SaveData(out)) {
            std::cerr << "make_sample_season: cannot write " << out << "\n";
            return 1;
        }
        std::cout << "make_sample_season: wrote " << out << " (" << season.TeamList.Count()
                  << " teams, " << season.GameList.Count() << " games)\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "make_sample_season: " << e.what() << "\n";
        return 1;
    }
}
