/*
 * Writes season files byte by byte in a chosen layout version for reader tests, and builds a small
 * season that every version can hold. WriteSeasonFixture walks a FixtureSeason's conferences,
 * teams, games and polls in that order. For each field it checks whether the version carries it
 * and in which form, with string IDs from version 7 and old numbers before. The other helpers load
 * a season file and make it current, or find teams and conferences by name.
 */
#include "support/SeasonFixtures.h"

#include "season/Conference.h"
#include "season/FBStream.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/Team.h"
#include "support/TestSupport.h"

#include <stdexcept>

namespace zlv::test {

namespace {

// Writes the leading fields shared by teams and conferences. From version 7 the string ID comes
// first, with notes and weight added from version 8. Before that the old number leads and the ID
// follows the name and sort text. A prefixed picture path appears only before version 2, and the
// short name only from version 5.
void WriteTeamConfPart(TFBStream& s, int v, const std::string& id, const std::string& notes,
                       const std::string& name, const std::string& sortText,
                       const std::string& shortName, int weight, int oldNumber,
                       const std::string& picture)
{
    if (v >= 7) {
        s.WriteString(id);
        if (v >= 8)
            s.WriteString(notes);
        s.WriteString(name);
        s.WriteString(sortText);
        s.WriteString(shortName);
        if (v >= 8)
            s.WriteInteger(weight);
        return;
    }
    s.WriteInteger(oldNumber);
    s.WriteString(name);
    s.WriteString(sortText);
    if (v < 2)
        s.WriteString(picture.empty() ? std::string() : "C:\\Old\\Images\\" + picture);
    s.WriteString(id);
    if (v >= 5)
        s.WriteString(shortName);
}

void WriteOpponent(TFBStream& s, int v, const FixtureOpponent& o)
{
    // From version 7 an opponent is named by team ID, before that by old team number; the score
    // follows in both, -1 for none.
    if (v >= 7)
        s.WriteString(o.teamId);
    else
        s.WriteInteger(o.teamNumber);
    s.WriteInteger(o.score);
}

} // namespace

std::string WriteSeasonFixture(const FixtureSeason& season, int version)
{
    const int v = version;
    if (v < 1)
        throw std::logic_error("WriteSeasonFixture: bad version");
    TFBStream s;
    s.WriteInteger(v);
    s.WriteInteger(season.year);
    if (v >= 5)
        s.WriteString(season.notes);
    // Version 5 alone writes two fixed integers after the notes.
    if (v == 5) {
        s.WriteInteger(7);
        s.WriteInteger(-3);
    }
    if (v >= 6)
        s.WriteInteger(season.type);

    s.WriteInteger(static_cast<int>(season.conferences.size()));
    for (const auto& c : season.conferences) {
        WriteTeamConfPart(s, v, c.id, c.notes, c.name, c.sortText, c.shortName, c.weight,
                          c.oldNumber, c.picture);
        s.WriteString(c.longName);
        s.WriteBoolean(c.independent);
        int level = c.level;
        if (v < 9)
            level = level == 11 ? 0 : level == 12 ? 1 : level == 20 ? 2 : level == 30 ? 3 : level;
        s.WriteInteger(level);
        s.WriteInteger(static_cast<int>(c.divisions.size()));
        for (const auto& d : c.divisions)
            s.WriteString(d);
        s.WriteBoolean(c.major);
        // The plain picture name is written here in every version, in addition to the prefixed
        // path of versions below 2.
        s.WriteString(c.picture);
    }

    s.WriteInteger(static_cast<int>(season.teams.size()));
    for (const auto& t : season.teams) {
        WriteTeamConfPart(s, v, t.id, t.notes, t.name, t.sortText, t.shortName, t.weight,
                          t.oldNumber, t.picture);
        s.WriteString(t.nickname);
        s.WriteInteger(t.color0);
        s.WriteInteger(t.color1);
        s.WriteString(t.city);
        if (v >= 7)
            s.WriteString(t.conferenceId);
        else
            s.WriteInteger(t.conferenceNumber);
        s.WriteInteger(t.division);
        s.WriteBoolean(t.major);
        s.WriteString(t.picture);
        if (v >= 8)
            s.WriteBoolean(t.useOwnWeight);
        if (v >= 11) {
            s.WriteBoolean(t.notEligibleConfChamp);
            s.WriteBoolean(t.notEligibleZlv);
            s.WriteBoolean(t.notEligibleBowl);
        }
    }

    s.WriteInteger(static_cast<int>(season.games.size()));
    for (const auto& g : season.games) {
        s.WriteString(g.id);
        if (v >= 8)
            s.WriteString(g.notes);
        // Versions 1 to 3 use a fixed game layout: team numbers come first, the date has no time,
        // a false boolean follows the neutral flag, and the scores come before type and title.
        if (v < 4) {
            s.WriteInteger(g.visitor.teamNumber);
            s.WriteInteger(g.home.teamNumber);
            s.WriteDate(g.date);
            s.WriteBoolean(g.neutral);
            s.WriteBoolean(false);
            s.WriteInteger(g.visitor.score);
            s.WriteInteger(g.home.score);
            s.WriteInteger(g.type);
            s.WriteString(g.title);
            continue;
        }
        s.WriteDate(g.date);
        s.WriteDate(g.time);
        s.WriteBoolean(g.neutral);
        if (v >= 10)
            s.WriteBoolean(g.nonConference);
        s.WriteInteger(g.type);
        s.WriteString(g.title);
        // In versions 4 to 6 the opponents sit between the title and the state; from version 7
        // they move after the TV string.
        if (v < 7) {
            WriteOpponent(s, v, g.visitor);
            WriteOpponent(s, v, g.home);
        }
        if (v >= 5)
            s.WriteInteger(g.state);
        // Notes appear here only in versions 5 to 7; from version 8 they are written right after
        // the ID, so no version writes them twice.
        if (v >= 5 && v <= 7)
            s.WriteString(g.notes);
        if (v >= 7) {
            s.WriteString(g.tv);
            WriteOpponent(s, v, g.visitor);
            WriteOpponent(s, v, g.home);
        }
    }

    s.WriteInteger(static_cast<int>(season.polls.size()));
    for (const auto& p : season.polls) {
        s.WriteInteger(p.type);
        s.WriteBoolean(p.ascending);
        s.WriteInteger(static_cast<int>(p.lists.size()));
        for (const auto& l : p.lists) {
            s.WriteDate(l.date);
            s.WriteInteger(static_cast<int>(l.entries.size()));
            for (const auto& e : l.entries) {
                // A ranked entry names its team the same way an opponent does: by ID from version
                // 7, by old number before.
                if (v >= 7)
                    s.WriteString(e.teamId);
                else
                    s.WriteInteger(e.teamNumber);
                s.WriteInteger(e.rank);
                s.WriteFloat(e.points);
            }
        }
    }
    return s.Bytes();
}

FixtureSeason SmallSeasonFixture()
{
    FixtureSeason s;
    s.year = 2012;
    s.notes = "Fixture notes";
    s.type = 0;

    FixtureConference big;
    big.id = "conf_a1";
    big.name = "Big Alpha";
    big.sortText = "Big Alpha";
    big.shortName = "BigA";
    big.longName = "Big Alpha Conference";
    big.notes = "alpha notes";
    big.weight = 10;
    big.level = 11;
    big.divisions = {"East", "West"};
    big.major = true;
    big.picture = "biga.gif";
    big.oldNumber = 1;

    FixtureConference small;
    small.id = "conf_b2";
    small.name = "Beta League";
    small.sortText = "Beta League";
    small.shortName = "Beta";
    small.longName = "Beta Football League";
    small.level = 12;
    small.oldNumber = 2;
    s.conferences = {big, small};

    // Every team made here gets a four-letter short name, a derived nickname and city, fixed
    // colours and a picture named after its ID; e.g. "Ashford" gives "Ashf", "Ashford Cats" and
    // "Ashford City".
    auto team = [](const char* id, const char* name, const char* conf, int confNo, int div,
                   int oldNo) {
        FixtureTeam t;
        t.id = id;
        t.name = name;
        t.sortText = name;
        t.shortName = std::string(name).substr(0, 4);
        t.nickname = std::string(name) + " Cats";
        t.city = std::string(name) + " City";
        t.conferenceId = conf;
        t.conferenceNumber = confNo;
        t.division = div;
        t.oldNumber = oldNo;
        t.color0 = 0x0000FF;
        t.color1 = 0xFFFFFF;
        t.picture = std::string(id) + ".gif";
        return t;
    };
    // Only Ashford carries the later-version extras (notes, weight, own weight, bowl
    // ineligibility, major), so those fields have non-default values to write.
    FixtureTeam a = team("team_aa", "Ashford", "conf_a1", 1, 0, 11);
    a.notes = "team notes";
    a.weight = 5;
    a.useOwnWeight = true;
    a.notEligibleBowl = true;
    a.major = true;
    FixtureTeam b = team("team_bb", "Brinton", "conf_a1", 1, 1, 12);
    FixtureTeam c = team("team_cc", "Corley", "conf_b2", 2, -1, 13);
    FixtureTeam d = team("team_dd", "Dunmore", "conf_b2", 2, -1, 14);
    s.teams = {a, b, c, d};

    FixtureGame g1;
    g1.id = "game_01";
    g1.notes = "opener";
    g1.date = 41153; // 1 September 2012
    // The time is a fraction of a day: 19.5 / 24 is 19:30.
    g1.time = 19.5 / 24;
    g1.type = 1;
    g1.tv = "tv_esp";
    // Each opponent is {team ID, old team number, score}; the numbers match the teams' oldNumber,
    // so files before version 7 link the same teams.
    g1.visitor = {"team_bb", 12, 21};
    g1.home = {"team_aa", 11, 28};

    FixtureGame g2;
    g2.id = "game_02";
    g2.date = 41160;
    g2.type = 1;
    g2.nonConference = true;
    g2.neutral = true;
    g2.visitor = {"team_cc", 13, -1};
    g2.home = {"team_dd", 14, -1};

    FixtureGame g3;
    g3.id = "game_03";
    g3.date = 41275; // 1 January 2013
    g3.type = 3;     // bowl
    g3.title = "Fixture Bowl";
    g3.state = 0;
    g3.visitor = {"team_cc", 13, 17};
    g3.home = {"team_aa", 11, 14};
    s.games = {g1, g2, g3};

    FixturePoll ap;
    ap.type = 0;
    ap.ascending = true;
    FixtureRankedList w1;
    w1.date = 41154;
    // Entries are {team ID, old number, rank, points}; the second list keeps Ashford first and
    // replaces Brinton with Corley.
    w1.entries = {{"team_aa", 11, 1, 1500.5}, {"team_bb", 12, 2, 1400.25}};
    FixtureRankedList w2;
    w2.date = 41161;
    w2.entries = {{"team_aa", 11, 1, 1510}, {"team_cc", 13, 2, 0.1}};
    ap.lists = {w1, w2};
    s.polls = {ap};
    return s;
}

std::filesystem::path SampleSeasonFile()
{
    return binaryDir() / "bin" / "Data" / "2012.fbd";
}

bool MakeSampleSeasonCurrent(double refDate)
{
    return MakeSeasonFileCurrent(SampleSeasonFile(), refDate);
}

bool MakeSeasonFileCurrent(const std::filesystem::path& file, double refDate)
{
    auto season = std::make_unique<TFBSeason>();
    // A season that does not read is freed by its unique_ptr, and FBS is left untouched.
    if (!season->ReadData(file.string()))
        return false;
    SetCurrentSeason(std::move(season));
    FBS->SetRefDate(refDate);
    return true;
}

TTeam* TeamNamed(const TFBSeason& season, const std::string& name)
{
    // A linear search in TeamList order; with duplicate names the first match wins, and no match
    // gives nullptr.
    for (TTeam* t : season.TeamList)
        if (t->Name() == name)
            return t;
    return nullptr;
}

TConference* ConferenceNamed(const TFBSeason& season, const std::string& name)
{
    for (TConference* c : season.ConferenceList)
        if (c->Name() == name)
            return c;
    return nullptr;
}

std::string SeasonFileBytes(const TFBSeason& season)
{
    TFBStream s;
    WriteSeasonToStream(season, s);
    return s.Bytes();
}

} // namespace zlv::test
