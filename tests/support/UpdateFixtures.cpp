#include "UpdateFixtures.h"

#include "SeasonBuilder.h"
#include "TestSupport.h"

#include <stdexcept>

namespace zlv::test {

std::string SmallSeasonFileBytes(int year, TDatafileType type, const std::string& team)
{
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

namespace {

std::string Escaped(const std::string& s)
{
    std::string out;
    for (const char ch : s) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace

std::string UpdateIndexXml(const std::optional<std::string>& dt,
                           const std::optional<std::string>& c, const std::optional<std::string>& d)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update";
    if (dt)
        xml += " dt=\"" + Escaped(*dt) + "\"";
    if (c)
        xml += " c=\"" + Escaped(*c) + "\"";
    if (d)
        xml += " d=\"" + Escaped(*d) + "\"";
    return xml + "/>\n";
}

} // namespace zlv::test
