#pragma once
// Small seasons for the ranking engine, built in code and read back through the season reader
// so that every link (conferences, levels, games, polls) is the program's own.

#include "support/SeasonFixtures.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zlv {
class TFBSeason;
class TTeam;
} // namespace zlv

namespace zlv::test {

class RankSeasonBuilder
{
public:
    // A college season (or a professional one with pro = true) with two conferences: "Top"
    // at the top division (level 11, major) and "Low" below it (level 12).
    explicit RankSeasonBuilder(int year = 2012, bool pro = false);

    // Adds a team; returns its unique ID.
    std::string Team(const std::string& name, bool topDivision = true, bool notEligible = false);
    // A game on a day number; scores -1 for none.
    void Game(double date, const std::string& visitor, int visitorScore, const std::string& home,
              int homeScore, bool neutral = false, int gameType = 1);
    // A dated ranking of a poll (pollType as TPollType's value); entries (team ID, rank, points).
    void PollList(int pollType, double date,
                  const std::vector<std::tuple<std::string, int, double>>& entries);

    FixtureSeason& fixture() { return FSeason; }

    // Writes the season into `folder` and reads it; the reference date is then set to refDate
    // (when not -1). Throws std::runtime_error when the read fails.
    std::unique_ptr<TFBSeason> Build(const std::string& folder, double refDate = -1) const;

    // The same, made the program's current season (FBS): the record queries judge games as of
    // the current season's reference date. Free it with CurrentSeasonGuard or
    // FreeCurrentSeason.
    TFBSeason* BuildAsCurrent(const std::string& folder, double refDate = -1) const;

private:
    FixtureSeason FSeason;
    int FNext = 0;
};

// Frees the current season (FBS) when it goes out of scope.
class CurrentSeasonGuard
{
public:
    CurrentSeasonGuard() = default;
    ~CurrentSeasonGuard();
    CurrentSeasonGuard(const CurrentSeasonGuard&) = delete;
    CurrentSeasonGuard& operator=(const CurrentSeasonGuard&) = delete;
};

// The team of the season with this name; throws when there is none.
TTeam* TeamNamed(TFBSeason& season, const std::string& name);

} // namespace zlv::test
