#pragma once
// The 2012 college season built from the project's CSV files (data/season-2012/) through the
// season model: conferences at their levels with divisions, teams, games with sites, types and
// titles, the AP poll's weekly lists and the other polls in use, empty. Unique IDs are drawn
// from a fixed seed, so every build makes the same season.

#include <string>

namespace zlv {
class TFBSeason;
}

namespace zlv::test {

// Fills an empty season from the CSV files in `folder`. False, with the reason in `error`,
// when a file is missing or a line names an unknown conference or team.
bool BuildSeasonFromCsv(const std::string& folder, TFBSeason& season, std::string& error);

// data/season-2012 of the source tree.
std::string Season2012CsvFolder();

} // namespace zlv::test
