// make_random_season OUTFILE COPIES: writes a made-up college season of the size of COPIES
// copies of the 2012 sample (296 teams and 1,501 games a copy, 124 of the teams in the top
// division), with no copies in it: teams drawn into conferences at random and a schedule drawn
// from a fixed seed, conference games and games against any team of the season, the games
// stored in no date order. For measuring costs on a season laid out unlike the sample's copies.
// An existing OUTFILE is left as it is.

#include "csv_season/CsvSeason.h"
#include "season/Game.h"
#include "season/Season.h"

#include "kpl/core/kplLib.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Teams per conference of one copy of the sample: top division (the fifth the independents),
// the division below, and the teams below both.
const std::vector<int> kTopSizes = {12, 10, 8, 12, 12, 4, 13, 10, 12, 14, 10, 7};
const std::vector<int> kLowerSizes = {13, 7, 11, 8, 11, 10, 9, 9, 7, 10, 9, 8, 10};
constexpr int kBelowTeams = 50;
constexpr int kGames = 1501;
constexpr int kBowls = 35;

struct TDraw
{
    std::mt19937 gen{20121201u};
    // 0 .. n-1, the same on every platform.
    int Below(int n) { return static_cast<int>(gen() % static_cast<std::uint32_t>(n)); }
};

std::string Date(int dayOfYear2012)
{
    // Day 0 is 1 September 2012 (a Saturday).
    static const int monthDays[] = {30, 31, 30, 31, 31};
    int month = 9, year = 2012, day = dayOfYear2012;
    for (int m = 0; day >= monthDays[m]; ++m) {
        day -= monthDays[m];
        if (++month == 13) {
            month = 1;
            ++year;
        }
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day + 1);
    return text;
}

bool WriteCsvFolder(const std::filesystem::path& folder, int copies)
{
    TDraw draw;
    struct TConf
    {
        std::string Name;
        int Level;
        bool Independent;
    };
    std::vector<TConf> confs;
    std::vector<int> sizes;
    for (int k = 0; k < copies; ++k) {
        for (std::size_t i = 0; i < kTopSizes.size(); ++i) {
            confs.push_back({"", 11, i == 5});
            sizes.push_back(kTopSizes[i]);
        }
        for (int size : kLowerSizes) {
            confs.push_back({"", 12, false});
            sizes.push_back(size);
        }
        confs.push_back({"", 9999, true});
        sizes.push_back(kBelowTeams);
    }
    // Conferences and teams numbered in a drawn order, so that names sort them apart.
    std::vector<int> confNumbers(confs.size());
    std::iota(confNumbers.begin(), confNumbers.end(), 1);
    std::shuffle(confNumbers.begin(), confNumbers.end(), draw.gen);
    for (std::size_t c = 0; c < confs.size(); ++c)
        confs[c].Name = "Conference " + std::to_string(confNumbers[c]);
    const int teamCount = std::accumulate(sizes.begin(), sizes.end(), 0);
    std::vector<int> teamNumbers(static_cast<std::size_t>(teamCount));
    std::iota(teamNumbers.begin(), teamNumbers.end(), 1);
    std::shuffle(teamNumbers.begin(), teamNumbers.end(), draw.gen);
    std::vector<std::string> names;
    std::vector<int> confOf;
    std::vector<std::vector<int>> members(confs.size());
    std::vector<int> top, upper, below; // team numbers by division
    for (std::size_t c = 0; c < confs.size(); ++c)
        for (int i = 0; i < sizes[c]; ++i) {
            const int t = static_cast<int>(names.size());
            names.push_back("Team " + std::to_string(teamNumbers[static_cast<std::size_t>(t)]));
            confOf.push_back(static_cast<int>(c));
            members[c].push_back(t);
            (confs[c].Level == 11 ? top : confs[c].Level == 12 ? upper : below).push_back(t);
        }

    std::ofstream conferences(folder / "conferences.csv");
    conferences << "name,short_name,long_name,level_id,independent,division_1,division_2,major\n";
    for (const TConf& c : confs)
        conferences << c.Name << ',' << c.Name << ',' << c.Name << ',' << c.Level << ','
                    << (c.Independent ? 1 : 0) << ",,,0\n";
    std::ofstream teams(folder / "teams.csv");
    teams << "name,conference,division,major,not_eligible_conference_championship,"
             "not_eligible_bowl\n";
    for (std::size_t t = 0; t < names.size(); ++t)
        teams << names[t] << ',' << confs[static_cast<std::size_t>(confOf[t])].Name << ",,0,0,0\n";
    std::ofstream(folder / "ap-poll.csv") << "poll_date,rank,team\n";

    // Weekly games: each team of the two divisions not yet playing that week meets a team of
    // its conference, of its division anywhere in the season, or one from below.
    std::vector<int> d1 = top;
    d1.insert(d1.end(), upper.begin(), upper.end());
    const int regular = (kGames - kBowls) * copies;
    std::ofstream games(folder / "games.csv");
    games << "date,visitor,home,visitor_score,home_score,neutral_site,game_type,title,"
             "non_conference\n";
    const auto write = [&](int day, int visitor, int home, const char* type, bool neutral) {
        int vs = draw.Below(56), hs = draw.Below(56);
        if (vs == hs)
            hs += 3;
        games << Date(day) << ',' << names[static_cast<std::size_t>(visitor)] << ','
              << names[static_cast<std::size_t>(home)] << ',' << vs << ',' << hs << ','
              << (neutral ? 1 : 0) << ',' << type << ",,0\n";
    };
    int made = 0;
    for (int week = 0; made < regular; ++week) {
        std::vector<char> busy(names.size(), 0);
        std::shuffle(d1.begin(), d1.end(), draw.gen);
        for (int t : d1) {
            if (made == regular)
                break;
            if (busy[static_cast<std::size_t>(t)])
                continue;
            const int pick = draw.Below(20);
            const auto& pool =
                pick < 11   ? members[static_cast<std::size_t>(confOf[t])]
                : pick < 18 ? (confs[static_cast<std::size_t>(confOf[t])].Level == 11 ? top : upper)
                            : below;
            int opp = -1;
            for (int tries = 0; tries < 8 && opp < 0; ++tries) {
                const int o =
                    pool[static_cast<std::size_t>(draw.Below(static_cast<int>(pool.size())))];
                if (o != t && !busy[static_cast<std::size_t>(o)])
                    opp = o;
            }
            if (opp < 0)
                continue;
            busy[static_cast<std::size_t>(t)] = busy[static_cast<std::size_t>(opp)] = 1;
            const bool home = draw.Below(2) == 0;
            write(week * 7 + draw.Below(3), home ? opp : t, home ? t : opp, "regular", false);
            ++made;
        }
    }
    // Bowls between top-division teams, from mid-December on.
    for (int b = 0; b < kBowls * copies; ++b) {
        const int a = top[static_cast<std::size_t>(draw.Below(static_cast<int>(top.size())))];
        int o = a;
        while (o == a)
            o = top[static_cast<std::size_t>(draw.Below(static_cast<int>(top.size())))];
        write(105 + draw.Below(23), a, o, "bowl", true);
    }
    return conferences.good() && teams.good() && games.good();
}

} // namespace

int main(int argc, char** argv)
{
    const int copies = argc == 3 ? std::atoi(argv[2]) : 0;
    if (argc != 3 || copies < 1 || copies > 100) {
        std::cerr << "usage: make_random_season OUTFILE COPIES\n";
        return 2;
    }
    const std::string out = argv[1];
    try {
        if (kpl::FileExists(out)) {
            std::cout << "make_random_season: " << out << " exists, left as it is\n";
            return 0;
        }
        const std::filesystem::path folder = out + ".csv.d";
        std::filesystem::create_directories(folder);
        std::string error;
        zlv::TFBSeason season;
        const bool built = WriteCsvFolder(folder, copies) &&
                           zlv::BuildSeasonFromCsv(folder.string(), season, error, 1);
        std::filesystem::remove_all(folder);
        if (!built) {
            std::cerr << "make_random_season: " << (error.empty() ? "cannot write" : error) << "\n";
            return 1;
        }
        // Stored in the order of the games' random IDs: read back, the games lie in memory
        // in no date order.
        season.GameList.SortByUniqueID();
        if (!season.SaveData(out)) {
            std::cerr << "make_random_season: cannot write " << out << "\n";
            return 1;
        }
        std::cout << "make_random_season: wrote " << out << " (" << season.TeamList.Count()
                  << " teams, " << season.GameList.Count() << " games)\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "make_random_season: " << e.what() << "\n";
        return 1;
    }
}
