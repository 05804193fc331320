/*
 * Builds a season model from four CSV files. Rows are read as plain strings and may first be
 * multiplied into linked copies. They are then turned into conferences, teams, games and AP poll
 * lists in that order, because teams find their conference by name and games and poll entries find
 * their teams by name. The global random seed is fixed for the build and the caller's seed is put
 * back before each return after that point. Once the games are in, the ranking weights of
 * top-division conferences are computed from the played results.
 */
#include "csv_season/CsvSeason.h"

#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zlv {

namespace {

using TRow = std::vector<std::string>;

// Appends to `rows` rather than replacing them. The first line is always taken as a header and
// skipped, and blank lines are dropped. Fields are split on every comma with no quoting, so a
// field that holds a comma becomes two fields.
bool ReadCsv(const std::string& fileName, std::vector<TRow>& rows, std::string& error)
{
    std::ifstream in(fileName);
    if (!in) {
        error = "cannot open " + fileName;
        return false;
    }
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF files so the last field does not keep it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (header) {
            header = false;
            continue;
        }
        if (line.empty())
            continue;
        TRow row;
        std::string field;
        std::istringstream fields(line);
        while (std::getline(fields, field, ','))
            row.push_back(field);
        // getline yields no empty field after a final comma, so one is added: "a,b," gives "a",
        // "b" and "" (three fields).
        if (!line.empty() && line.back() == ',')
            row.emplace_back();
        rows.push_back(std::move(row));
    }
    return true;
}

// A column past the end of a short row reads as empty, which the callers treat the same as a blank
// field.
std::string Field(const TRow& row, std::size_t i)
{
    return i < row.size() ? row[i] : std::string();
}

bool ParseDate(const std::string& text, double& date)
{
    int y = 0, m = 0, d = 0;
    // Needs all three numbers, as in 2012-09-01; whether they form a real date is left to
    // TryEncodeDate.
    if (std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) != 3)
        return false;
    return kpl::TryEncodeDate(y, m, d, date);
}

// Unique IDs as a season list accepts them (UidIsNotUsed), without sorting the list per item.
// A list that did sort per item was in ID order before its last item was appended:
// SortBeforeLast leaves it so, since IDs that differ sort one way only.
class TIds
{
public:
    // Draws until the candidate is not the none ID and is new to this instance. Each TIds only
    // knows its own IDs, so conferences, teams and games are checked apart.
    template <class T> void Give(T& item)
    {
        std::string id;
        do
            id = RandomUniqueIdCandidate("_12");
        while (IsNoneUniqueID(id) || !FUsed.insert(id).second);
        item.SetUniqueID(id);
    }
    template <class List> static void SortBeforeLast(List& list, std::size_t i, std::size_t n)
    {
        // With n = 3, nothing is sorted for i = 0 or 1; the list is sorted once at i = 2, just
        // before the third item is appended.
        if (i + 1 == n)
            list.SortByUniqueID();
    }

private:
    std::set<std::string> FUsed;
};

// The rows of `copies` copies of the season: copy k > 1 names its teams "NAME k" in
// conferences "CONF k" (short and long names alike), with the same levels, divisions, dates
// and scores; every fourth regular game between two conferences (or marked non-conference)
// of a copy is played at the next copy's home team (the last copy's at the first's), so the
// schedule stays one graph. The poll stays with the first copy.
void ScaleRows(int copies, std::vector<TRow>& confRows, std::vector<TRow>& teamRows,
               std::vector<TRow>& gameRows)
{
    // One copy, zero or a negative count leaves all rows as read.
    if (copies <= 1)
        return;
    auto named = [](const std::string& name, int copy) {
        return copy == 1 ? name : name + " " + std::to_string(copy);
    };
    std::map<std::string, std::string> confOf;
    // Keyed by the files' own team names; the game loop looks up each row before renaming it, so
    // those names still match.
    for (const TRow& r : teamRows)
        confOf[Field(r, 0)] = Field(r, 1);
    std::vector<TRow> confs, teams, games;
    for (int k = 1; k <= copies; ++k) {
        for (TRow r : confRows) {
            // Columns 0 to 2 are the name, the short name and the long name.
            for (std::size_t i = 0; i <= 2 && i < r.size(); ++i)
                r[i] = named(r[i], k);
            confs.push_back(std::move(r));
        }
        for (TRow r : teamRows) {
            r[0] = named(r[0], k);
            if (r.size() > 1)
                r[1] = named(r[1], k);
            teams.push_back(std::move(r));
        }
        // Reset for each copy, so every copy links the same games: the 4th, 8th and so on of its
        // crossing games.
        int crossing = 0;
        for (TRow r : gameRows) {
            const bool between = Field(r, 6) == "regular" &&
                                 (confOf[Field(r, 1)] != confOf[Field(r, 2)] || Field(r, 8) == "1");
            const bool linked = between && ++crossing % 4 == 0;
            if (r.size() > 1)
                r[1] = named(r[1], k);
            if (r.size() > 2)
                r[2] = named(r[2], linked ? k % copies + 1 : k);
            games.push_back(std::move(r));
        }
    }
    confRows.swap(confs);
    teamRows.swap(teams);
    gameRows.swap(games);
}

TGameType GameTypeOf(const std::string& text)
{
    if (text == "confchamp")
        return gtConfChamp;
    if (text == "bowl")
        return gtBowl;
    if (text == "playoff")
        return gtPlayoff;
    if (text == "preseason")
        return gtPreSeason;
    // Empty or unrecognised text is taken as a regular game.
    return gtRegular;
}

// The ranking weight of every top-division conference, by the rule of SOURCES.md: 100 times
// its teams' share of wins in their played games against top-division teams of other
// conferences (independents: against every other top-division team), rounded half up and kept
// within 2 to 100 (2 without such a game).
void SetConferenceWeights(const TFBSeason& season, const std::vector<TRow>& gameRows,
                          const std::map<std::string, TTeam*>& teams)
{
    const TLevel* top = season.LC->PrimaryLevel();
    std::map<TConference*, std::pair<long, long>> tally; // wins, games
    auto book = [&](TTeam* me, TTeam* them, int myScore, int theirScore) {
        TConference* mine = me->Conference();
        TConference* theirs = them->Conference();
        // Counts only top-division pairs. Games between two members of the same independent group
        // still count, which matches the rule for independents.
        if (mine->Level() != top || theirs->Level() != top ||
            (mine == theirs && !mine->IsIndependent()))
            return;
        auto& [wins, games] = tally[mine];
        // Counted in half wins: a win counts 2, a tie 1, and each game counts 2 in `games`, so
        // wins / games is the share of wins.
        wins += myScore > theirScore ? 2 : myScore == theirScore ? 1 : 0; // half wins
        games += 2;
    };
    for (const TRow& r : gameRows) {
        // A game without both scores has not been played and adds nothing.
        if (Field(r, 3).empty() || Field(r, 4).empty())
            continue;
        // at() cannot miss here, because BuildSeasonFromCsv has already rejected any game naming
        // an unknown team.
        TTeam* visitor = teams.at(Field(r, 1));
        TTeam* home = teams.at(Field(r, 2));
        const int vs = std::atoi(Field(r, 3).c_str());
        const int hs = std::atoi(Field(r, 4).c_str());
        book(visitor, home, vs, hs);
        book(home, visitor, hs, vs);
    }
    for (TConference* conf : season.ConferenceList) {
        if (conf->Level() != top)
            continue;
        const auto it = tally.find(conf);
        const long wins = it == tally.end() ? 0 : it->second.first;
        const long games = it == tally.end() ? 0 : it->second.second;
        // (200w + g) / (2g) is 100w/g rounded half up. For example, a win, a tie, a loss and
        // another win give w = 5 and g = 8, so 1008 / 16 = 63 (62.5 rounded up).
        const long weight = games == 0 ? 2 : (200 * wins + games) / (2 * games);
        conf->SetFBSRankingWeight(static_cast<std::int32_t>(std::clamp(weight, 2L, 100L)));
    }
}

} // namespace

bool BuildSeasonFromCsv(const std::string& folder, TFBSeason& season, std::string& error,
                        int copies)
{
    std::vector<TRow> confRows, teamRows, gameRows, pollRows;
    // Stops at the first file that fails, and `error` names that file.
    if (!ReadCsv(folder + "/conferences.csv", confRows, error) ||
        !ReadCsv(folder + "/teams.csv", teamRows, error) ||
        !ReadCsv(folder + "/games.csv", gameRows, error) ||
        !ReadCsv(folder + "/ap-poll.csv", pollRows, error))
        return false;
    // Scaling the raw rows lets the copies go through the same building code as the originals.
    ScaleRows(copies, confRows, teamRows, gameRows);

    const std::uint32_t oldSeed = kpl::RandSeed();
    kpl::RandSeed(20120901u);

    season.FBYear = 2012;
    season.DatafileType = dtCollege;
    season.SetUploadNotes("");
    // Levels must exist before the conference loop, which looks each one up by its ID.
    season.SetupPolls();
    season.SetupLevels();

    TIds confIds, teamIds, gameIds;
    std::map<std::string, TConference*> confs;
    for (std::size_t i = 0; i < confRows.size(); ++i) {
        const TRow& r = confRows[i];
        auto conf = std::make_unique<TConference>();
        confIds.Give(*conf);
        conf->SetName(Field(r, 0));
        conf->SetSortStr(Field(r, 0));
        conf->SetShortName(Field(r, 1));
        conf->SetLongName(Field(r, 2));
        const int levelId = std::atoi(Field(r, 3).c_str());
        conf->SetLevelID(levelId);
        TLevel* level = season.LC->GetLevelByID(levelId);
        // A level ID that is not known, or is blank (atoi gives 0), falls back to the undefined
        // level.
        conf->SetLevel(level != nullptr ? level : season.LC->GetUndefinedLevel());
        conf->SetIsIndependent(Field(r, 4) == "1");
        std::vector<std::string> divisions;
        // Columns 5 and 6 hold division names, and blanks are skipped, so a conference has zero to
        // two divisions. This inner i hides the row index.
        for (std::size_t i = 5; i <= 6; ++i)
            if (!Field(r, i).empty())
                divisions.push_back(Field(r, i));
        conf->SetDivisionNames(divisions);
        conf->SetMajorTeamFlag(Field(r, 7) == "1");
        TIds::SortBeforeLast(season.ConferenceList, i, confRows.size());
        // With a duplicate conference name the map keeps the later conference, and later teams
        // join that one.
        confs[Field(r, 0)] = season.ConferenceList.AddItem(std::move(conf));
    }

    std::map<std::string, TTeam*> teams;
    for (std::size_t i = 0; i < teamRows.size(); ++i) {
        const TRow& r = teamRows[i];
        auto it = confs.find(Field(r, 1));
        if (it == confs.end()) {
            error = "team " + Field(r, 0) + ": unknown conference " + Field(r, 1);
            kpl::RandSeed(oldSeed);
            return false;
        }
        TConference* conf = it->second;
        auto team = std::make_unique<TTeam>();
        teamIds.Give(*team);
        team->SetName(Field(r, 0));
        team->SetSortStr(Field(r, 0));
        team->SetConferance(conf);
        int division = -1;
        // Stays -1 when no division matches, including a blank column; if names repeat, the last
        // match wins.
        for (int d = 0; d < conf->NumberOfDivisions(); ++d)
            if (conf->GetDivisionName(d) == Field(r, 2))
                division = d;
        team->SetDivision(division);
        team->SetMajorTeamFlag(Field(r, 3) == "1");
        team->SetNotEligibleForConferenceChampionship(Field(r, 4) == "1");
        team->SetNotEligibleForBowlGame(Field(r, 5) == "1");
        TIds::SortBeforeLast(season.TeamList, i, teamRows.size());
        teams[Field(r, 0)] = season.TeamList.AddItem(std::move(team));
    }
    // Run once, after every team is in its list.
    season.BuildConferencesTeamLists();

    auto findTeam = [&](const std::string& name, TTeam*& team) {
        auto it = teams.find(name);
        if (it == teams.end()) {
            error = "unknown team " + name;
            return false;
        }
        team = it->second;
        return true;
    };

    for (std::size_t i = 0; i < gameRows.size(); ++i) {
        const TRow& r = gameRows[i];
        double date = 0;
        TTeam* visitor = nullptr;
        TTeam* home = nullptr;
        if (!ParseDate(Field(r, 0), date)) {
            error = "bad game date " + Field(r, 0);
            kpl::RandSeed(oldSeed);
            return false;
        }
        if (!findTeam(Field(r, 1), visitor) || !findTeam(Field(r, 2), home)) {
            kpl::RandSeed(oldSeed);
            return false;
        }
        auto game = std::make_unique<TGame>();
        gameIds.Give(*game);
        game->SetGameDateRaw(date);
        game->SetVisitor(visitor);
        game->SetHomeTeam(home);
        // A blank score is left unset, which is the same unplayed case SetConferenceWeights skips.
        if (!Field(r, 3).empty())
            game->SetVisitorScore(std::atoi(Field(r, 3).c_str()));
        if (!Field(r, 4).empty())
            game->SetHomeScore(std::atoi(Field(r, 4).c_str()));
        game->SetIsNeutralSite(Field(r, 5) == "1");
        game->SetGameType(GameTypeOf(Field(r, 6)));
        game->SetTitle(Field(r, 7));
        game->SetNonConferenceGame(Field(r, 8) == "1");
        TIds::SortBeforeLast(season.GameList, i, gameRows.size());
        season.GameList.Add(std::move(game), false);
    }
    // Games go in by ID order, so the date order and the list of dates are built once, at the end.
    season.GameList.SortByDate();
    season.GameList.BuildGameDatesList();
    SetConferenceWeights(season, gameRows, teams);

    season.PollList.AddMissingPolls(season.PollsUsing);
    TPoll* ap = season.PollList.GetPollByType(ptAP);
    // Without an AP poll, the poll rows are neither read nor checked.
    if (ap != nullptr) {
        std::map<double, TRankedList*> lists;
        for (const TRow& r : pollRows) {
            double date = 0;
            TTeam* team = nullptr;
            if (!ParseDate(Field(r, 0), date)) {
                error = "bad poll date " + Field(r, 0);
                kpl::RandSeed(oldSeed);
                return false;
            }
            if (!findTeam(Field(r, 2), team)) {
                kpl::RandSeed(oldSeed);
                return false;
            }
            // One ranked list per date, made on the first row of that date, so rows of a week need
            // not be next to each other.
            TRankedList*& list = lists[date];
            if (list == nullptr)
                list = ap->AddRankedList(date);
            // Column 1 is the rank; text that is not a number gives 0.
            list->AddNew(team, std::atoi(Field(r, 1).c_str()), 0);
        }
    }
    // The name order is set only now; while items were being added, the lists were kept in ID
    // order.
    season.ConferenceList.SortByName();
    season.TeamList.SortByName();
    season.VerifyRefDate();
    kpl::RandSeed(oldSeed);
    return true;
}

} // namespace zlv
