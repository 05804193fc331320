#pragma once
// Small season files of any layout version (1 to 13), written byte by byte for reader tests;
// the sample season made current for widget tests.

#include <filesystem>
#include <string>
#include <vector>

namespace zlv {
class TConference;
class TFBSeason;
class TTeam;
} // namespace zlv

namespace zlv::test {

struct FixtureConference
{
    std::string id;
    std::string name;
    std::string sortText;
    std::string shortName;
    std::string longName;
    std::string notes;
    int weight = 0;
    bool independent = false;
    int level = 11; // level ID; written as the old level number (0 FBS, 1 FCS...) before 9
    std::vector<std::string> divisions;
    bool major = false;
    std::string picture;
    int oldNumber = 0; // files before version 7
};

struct FixtureTeam
{
    std::string id;
    std::string name;
    std::string sortText;
    std::string shortName;
    std::string nickname;
    std::string city;
    std::string notes;
    int weight = 0;
    int color0 = 0;
    int color1 = 0xFFFFFF;
    std::string conferenceId; // version 7 on
    int conferenceNumber = 0; // before version 7: the conference's old number
    int division = -1;
    bool major = false;
    std::string picture;
    bool useOwnWeight = false;
    bool notEligibleConfChamp = false;
    bool notEligibleZlv = false;
    bool notEligibleBowl = false;
    int oldNumber = 0; // files before version 7
};

struct FixtureOpponent
{
    std::string teamId;  // version 7 on
    int teamNumber = -1; // before version 7
    int score = -1;
};

struct FixtureGame
{
    std::string id;
    std::string notes;
    double date = 0;
    double time = -1;
    bool neutral = false;
    bool nonConference = false;
    int type = 1; // as stored
    std::string title;
    int state = 0;
    std::string tv;
    FixtureOpponent visitor;
    FixtureOpponent home;
};

struct FixtureRanked
{
    std::string teamId;  // version 7 on
    int teamNumber = -1; // before version 7
    int rank = 0;
    double points = 0;
};

struct FixtureRankedList
{
    double date = 0;
    std::vector<FixtureRanked> entries;
};

struct FixturePoll
{
    int type = 0;
    bool ascending = true;
    std::vector<FixtureRankedList> lists;
};

struct FixtureSeason
{
    int year = 2012;
    std::string notes;
    int type = 0; // 0 college, 1 professional
    std::vector<FixtureConference> conferences;
    std::vector<FixtureTeam> teams;
    std::vector<FixtureGame> games;
    std::vector<FixturePoll> polls;
};

// The season in the byte layout of `version` (fields a version lacks are left out).
std::string WriteSeasonFixture(const FixtureSeason& season, int version);

// A small college 2012 season: two conferences (one with divisions), four teams, three games
// (one with a TV network, one without scores, one bowl with a title) and an AP poll with two
// weekly lists. Old numbers and IDs are set so every version can express it.
FixtureSeason SmallSeasonFixture();

// The sample season file the build makes (bin/Data/2012.fbd of the build folder).
std::filesystem::path SampleSeasonFile();
// Reads the sample season, makes it the current season (FBS) and sets its reference date;
// false when it did not read. FreeCurrentSeason lets it go.
bool MakeSampleSeasonCurrent(double refDate);
// The same with the season file `file`.
bool MakeSeasonFileCurrent(const std::filesystem::path& file, double refDate);
// The team of that name in the season, or none.
TTeam* TeamNamed(const TFBSeason& season, const std::string& name);
// The conference of that name in the season, or none.
TConference* ConferenceNamed(const TFBSeason& season, const std::string& name);
// The bytes a save of the season writes (equal bytes: nothing to save).
std::string SeasonFileBytes(const TFBSeason& season);

} // namespace zlv::test
