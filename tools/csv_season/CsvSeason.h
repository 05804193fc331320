#pragma once
// A season built from CSV files (the project's data/season-2012/) through the season model:
// conferences at their levels with divisions, teams, games with sites, types and titles, the AP
// poll's weekly lists and the other polls in use, empty. Unique IDs are drawn from a fixed seed,
// so every build makes the same season.

#include <string>

namespace zlv {

class TFBSeason;

// Fills an empty season from the CSV files in `folder` (conferences.csv, teams.csv, games.csv,
// ap-poll.csv). False, with the reason in `error`, when a file is missing or a line names an
// unknown conference or team or holds a bad date. With `copies` above 1 the season holds that
// many copies of the files' teams and games, linked into one schedule (see CsvSeason.cpp);
// the first copy keeps the files' names.
bool BuildSeasonFromCsv(const std::string& folder, TFBSeason& season, std::string& error,
                        int copies = 1);

} // namespace zlv
