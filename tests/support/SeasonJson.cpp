/*
 * Turns a loaded season into one indented JSON text whose order does not depend on how the
 * season's lists were filled, and reads the layout version at the head of a season file. Small
 * formatters write dates, times, scores, reals and team pointers as JSON literals, with null for
 * absent values. SortedById puts conferences, teams and games in case-insensitive unique-ID order,
 * and SeasonToJson calls these helpers while concatenating the top-level fields and four arrays.
 */
#include "support/SeasonJson.h"

#include "season/FBStream.h"
#include "season/Season.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace zlv::test {

std::string JsonQuote(const std::string& s)
{
    std::string out = "\"";
    // Reading each byte as unsigned char keeps bytes 0x80 and above out of the c < 0x20 test,
    // which they would pass as negative signed chars.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04X", c);
                out += buf;
            } else
                out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

namespace {

std::string Day(double date)
{
    // A negative date means no date and is written as null; any other date is written as quoted
    // YYYY-MM-DD text.
    if (date < 0)
        return "null";
    int y, m, d;
    kpl::DecodeDate(date, y, m, d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "\"%04d-%02d-%02d\"", y, m, d);
    return buf;
}

std::string Time(double time)
{
    // Zero and negative times both give null, so a time of exactly midnight is also written as
    // null. Other times keep only hours and minutes, with the hour unpadded: 9 h 5 min gives
    // "9:05".
    if (time <= 0)
        return "null";
    int h, n, s, ms;
    kpl::DecodeTime(time, h, n, s, ms);
    char buf[16];
    std::snprintf(buf, sizeof buf, "\"%d:%02d\"", h, n);
    return buf;
}

std::string Number(double v)
{
    char buf[64];
    // Without a format, to_chars writes the shortest text that reads back as the same double, e.g.
    // 12.5 gives 12.5 and 100.0 gives 100.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Bool(bool b)
{
    return b ? "true" : "false";
}

std::string Score(int s)
{
    return s < 0 ? "null" : std::to_string(s);
}

std::string TeamId(const TTeam* t)
{
    return t == nullptr ? "null" : JsonQuote(t->UniqueID());
}

// Each item is paired with its lower-cased ID so that the order ignores case. stable_sort keeps
// items whose keys tie in their input order, e.g. IDs b, A, a come out as A, a, b.
template <class T> std::vector<const T*> SortedById(const std::vector<T*>& items)
{
    std::vector<std::pair<std::string, const T*>> keyed;
    keyed.reserve(items.size());
    for (const T* item : items)
        keyed.emplace_back(kpl::LowerCase(item->UniqueID()), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const T*> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed)
        out.push_back(k.second);
    return out;
}

} // namespace

// Each array is printed as [] when empty and otherwise with one item per indented line; the first
// flag chooses the opening newline or comma before an item and the closing form after the loop.
// teamFields text is pasted just before a team's closing brace, so it must begin with ", ".
std::string SeasonToJson(const TFBSeason& season, int version,
                         const std::function<std::string(const TTeam&)>& teamFields)
{
    std::string j = "{\n";
    j += "  \"version\": " + std::to_string(version) + ",\n";
    j += "  \"year\": " + std::to_string(season.FBYear) + ",\n";
    j += std::string("  \"type\": ") + (season.DatafileType == dtPro ? "\"pro\"" : "\"college\"") +
         ",\n";
    j += "  \"notes\": " + JsonQuote(season.UploadNotes) + ",\n";
    j += "  \"refdate\": " + Day(kpl::DateOf(season.RefDate())) + ",\n";

    j += "  \"conferences\": [";
    bool first = true;
    for (const TConference* c : SortedById(season.ConferenceList.ItemsVector())) {
        j += first ? "\n" : ",\n";
        first = false;
        // A conference with a resolved level object reports that object's ID; otherwise it reports
        // the level ID it stores.
        const int level = c->Level() != nullptr ? c->Level()->ID() : c->LevelID();
        j += "    {\"id\": " + JsonQuote(c->UniqueID()) + ", \"name\": " + JsonQuote(c->Name()) +
             ", \"short\": " + JsonQuote(c->ShortName()) +
             ", \"long\": " + JsonQuote(c->LongName()) + ", \"level\": " + std::to_string(level) +
             ", \"independent\": " + Bool(c->IsIndependent()) + ", \"divisions\": [";
        for (std::size_t i = 0; i < c->AllDivisionNames().size(); ++i)
            j += (i ? ", " : "") + JsonQuote(c->AllDivisionNames()[i]);
        j += "], \"teams\": [";
        bool firstTeam = true;
        for (const TTeam* t : SortedById(c->AllMyTeams().ItemsVector())) {
            j += (firstTeam ? "" : ", ") + JsonQuote(t->UniqueID());
            firstTeam = false;
        }
        j += "]}";
    }
    j += first ? "],\n" : "\n  ],\n";

    j += "  \"teams\": [";
    first = true;
    for (const TTeam* t : SortedById(season.TeamList.ItemsVector())) {
        j += first ? "\n" : ",\n";
        first = false;
        j += "    {\"id\": " + JsonQuote(t->UniqueID()) + ", \"name\": " + JsonQuote(t->Name()) +
             ", \"short\": " + JsonQuote(t->ShortName()) +
             ", \"nickname\": " + JsonQuote(t->Nickname()) + ", \"city\": " + JsonQuote(t->City()) +
             ", \"conference\": " +
             (t->Conference() != nullptr ? JsonQuote(t->Conference()->UniqueID()) : "null") +
             ", \"division\": " + std::to_string(t->Division()) +
             (teamFields ? teamFields(*t) : std::string()) + "}";
    }
    j += first ? "],\n" : "\n  ],\n";

    j += "  \"games\": [";
    first = true;
    for (const TGame* g : SortedById(season.GameList.ItemsVector())) {
        j += first ? "\n" : ",\n";
        first = false;
        j += "    {\"id\": " + JsonQuote(g->UniqueID()) + ", \"date\": " + Day(g->GameDate()) +
             ", \"time\": " + Time(g->GameTime()) + ", \"visitor\": " + TeamId(g->Visitor()) +
             ", \"home\": " + TeamId(g->HomeTeam()) + ", \"vscore\": " + Score(g->VisitorScore()) +
             ", \"hscore\": " + Score(g->HomeScore()) +
             ", \"neutral\": " + Bool(g->IsNeutralSite()) +
             ", \"nonconf\": " + Bool(g->NonConferenceGame()) +
             ", \"type\": " + JsonQuote(std::string(GameTypesText[g->GameType()])) +
             ", \"state\": " + JsonQuote(std::string(GameStatesText[g->GameState()])) +
             ", \"title\": " + JsonQuote(g->Title()) +
             ", \"tv\": " + (g->TV() != nullptr ? JsonQuote(g->TV()->UniqueID()) : "null") + "}";
    }
    j += first ? "],\n" : "\n  ],\n";

    j += "  \"polls\": [";
    first = true;
    // Polls are not sorted: polls, their ranked lists and each list's entries appear in the
    // season's own order.
    for (const TPoll* p : season.PollList) {
        j += first ? "\n" : ",\n";
        first = false;
        j += "    {\"type\": " + JsonQuote(std::string(PollTypesText[p->PollType()])) +
             ", \"lists\": [";
        bool firstList = true;
        for (const TRankedList* l : *p) {
            j += firstList ? "\n" : ",\n";
            firstList = false;
            j += "      {\"date\": " + Day(l->RankDate()) + ", \"teams\": [";
            bool firstEntry = true;
            for (const TRankedTeam* e : *l) {
                j += (firstEntry ? "" : ", ");
                firstEntry = false;
                // Each entry is a three-element array of team ID, rank and points, e.g. [null, 3,
                // 12.5] for a team-less third place with 12.5 points.
                j += "[" + TeamId(e->Team()) + ", " + std::to_string(e->Rank()) + ", " +
                     Number(e->Points()) + "]";
            }
            j += "]}";
        }
        j += firstList ? "]}" : "\n    ]}";
    }
    j += first ? "]\n" : "\n  ]\n";
    j += "}\n";
    return j;
}

int SeasonFileVersion(const std::string& fileName)
{
    std::string why;
    return SeasonFileVersion(fileName, why);
}

int SeasonFileVersion(const std::string& fileName, std::string& why)
{
    // why is cleared first so that a success leaves it empty. A load failure takes the stream's
    // error text, and a thrown EFBStreamError takes its message after "the version field: "; both
    // return -1.
    why.clear();
    TFBStream s;
    if (!s.LoadFromFile(fileName)) {
        why = s.ErrorText();
        return -1;
    }
    try {
        return s.ReadInteger();
    } catch (const EFBStreamError& e) {
        why = std::string("the version field: ") + e.what();
        return -1;
    }
}

} // namespace zlv::test
