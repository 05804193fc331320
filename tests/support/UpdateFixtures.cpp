/*
 * Builds fixture data for the data-file update tests: season files written through SeasonBuilder
 * and the season's own SaveData, and update-index XML text.
 */
#include "UpdateFixtures.h"

#include "SeasonBuilder.h"
#include "TestSupport.h"
#include "kpl/core/kplLib.h"

#include <stdexcept>

namespace zlv::test {

std::string SmallSeasonFileBytes(int year, TDatafileType type, const std::string& team)
{
    // The temporary folder and its file are removed when dir goes out of scope, after the bytes
    // have been read back.
    TempDir dir;
    const std::string path = (dir.path() / "season.fbd").string();
    WriteSmallSeasonFile(path, year, type, team);
    return readFile(path);
}

void WriteSmallSeasonFile(const std::string& path, int year, TDatafileType type,
                          const std::string& team)
{
    SeasonBuilder b(year, type);
    TConference* c = b.conference("Only Conference", 11);
    TTeam* home = b.team(team, c);
    TTeam* visitor = b.team("Visitors", c);
    b.game(visitor, home, year, 9, 8, 10, 20);
    if (!b->SaveData(path))
        throw std::runtime_error("could not write " + path);
}

// An absent attribute is left out, while an empty string still gives attr="". With only dt given,
// the result is the XML declaration followed by one <update dt="..."/> element.
std::string UpdateIndexXml(const std::optional<std::string>& dt,
                           const std::optional<std::string>& c, const std::optional<std::string>& d)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update";
    if (dt)
        xml += " dt=\"" + kpl::TextToHTML(*dt) + "\"";
    if (c)
        xml += " c=\"" + kpl::TextToHTML(*c) + "\"";
    if (d)
        xml += " d=\"" + kpl::TextToHTML(*d) + "\"";
    return xml + "/>\n";
}

} // namespace zlv::test
