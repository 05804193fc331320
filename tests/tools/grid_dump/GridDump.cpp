/*
 * Grid builders register themselves by name through static TGridRegistrar objects, and the tool
 * looks them up by name. TGridDumpContext turns the option strings into season items, and an
 * unknown value throws TGridDumpError. RowsOfGrid turns a TGridData into rows of plain cell text,
 * and FormatRows prints those rows as tab-separated lines.
 */
#include "GridDump.h"

#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Enums.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/views/GridData.h"
#include "shell/views/MiniHtml.h"

#include <algorithm>
#include <map>

namespace zlv::griddump {

namespace {

// A function-local static is created on first use. Registrars in other files can therefore add to
// it during static initialization, whatever order those files are initialized in.
std::vector<std::pair<std::string, TGridDumpBuilder>>& Registry()
{
    static std::vector<std::pair<std::string, TGridDumpBuilder>> grids;
    return grids;
}

} // namespace

// lower_bound finds the sorted position, so Grids() stays ordered by name. A second registration
// of the same name throws std::logic_error. Since registrars are static objects, that happens
// before main runs.
TGridRegistrar::TGridRegistrar(const std::string& name, TGridDumpBuilder builder)
{
    auto& grids = Registry();
    const auto at =
        std::lower_bound(grids.begin(), grids.end(), name,
                         [](const auto& g, const std::string& n) { return g.first < n; });
    if (at != grids.end() && at->first == name)
        throw std::logic_error("grid_dump: grid \"" + name + "\" registered twice");
    grids.insert(at, {name, std::move(builder)});
}

const std::vector<std::pair<std::string, TGridDumpBuilder>>& Grids()
{
    return Registry();
}

// A linear scan by exact name. It returns nullptr for an unknown name; the pointer stays valid
// because nothing registers after static initialization.
const TGridDumpBuilder* FindGrid(const std::string& name)
{
    for (const auto& g : Registry())
        if (g.first == name)
            return &g.second;
    return nullptr;
}

// The whole string must be a positive integer. "11" gives 11. For "11x", stoi stops after two
// characters, so used is 2 against a size of 3 and the ID becomes 0. "x" throws and also gives 0.
// Zero, negative IDs, a missing LC or an unknown ID all produce the same error.
TLevel* TGridDumpContext::Level() const
{
    if (FArgs.Level.empty())
        return nullptr;
    int id = 0;
    try {
        std::size_t used = 0;
        id = std::stoi(FArgs.Level, &used);
        if (used != FArgs.Level.size())
            id = 0;
    } catch (const std::exception&) {
        id = 0;
    }
    TLevel* level = id > 0 && FSeason.LC ? FSeason.LC->GetLevelByID(id) : nullptr;
    if (level == nullptr)
        throw TGridDumpError("no level with the ID \"" + FArgs.Level + "\"");
    return level;
}

// Every full name is tried before any short name, so one conference's full name wins over
// another's equal short name. Both comparisons ignore case through SameText.
TConference* TGridDumpContext::Conference() const
{
    if (FArgs.Conference.empty())
        return nullptr;
    for (TConference* c : FSeason.ConferenceList)
        if (kpl::SameText(c->Name(), FArgs.Conference))
            return c;
    for (TConference* c : FSeason.ConferenceList)
        if (kpl::SameText(c->ShortName(), FArgs.Conference))
            return c;
    throw TGridDumpError("no conference \"" + FArgs.Conference + "\"");
}

// Names compare without regard to case, but the unique ID must match exactly.
TTeam* TGridDumpContext::Team() const
{
    if (FArgs.Team.empty())
        return nullptr;
    for (TTeam* t : FSeason.TeamList)
        if (kpl::SameText(t->Name(), FArgs.Team))
            return t;
    for (TTeam* t : FSeason.TeamList)
        if (t->UniqueID() == FArgs.Team)
            return t;
    throw TGridDumpError("no team \"" + FArgs.Team + "\"");
}

// A poll type's name matches only when the season uses that type and actually has the poll.
// Otherwise the search goes on to the next type, and ends in the error.
TPoll* TGridDumpContext::Poll() const
{
    if (FArgs.Poll.empty())
        return nullptr;
    for (int i = 0; i < PollTypeCount; ++i) {
        const auto type = static_cast<TPollType>(i);
        if (kpl::SameText(std::string(PollTypesText[i]), FArgs.Poll) && FSeason.IsUsingPoll(type))
            if (TPoll* poll = FSeason.GetPollByType(type))
                return poll;
    }
    throw TGridDumpError("no poll \"" + FArgs.Poll + "\" in this season");
}

TLevel* TGridDumpContext::RequireLevel() const
{
    if (FArgs.Level.empty())
        throw TGridDumpError("this grid needs --level");
    return Level();
}

TConference* TGridDumpContext::RequireConference() const
{
    if (FArgs.Conference.empty())
        throw TGridDumpError("this grid needs --conference");
    return Conference();
}

TTeam* TGridDumpContext::RequireTeam() const
{
    if (FArgs.Team.empty())
        throw TGridDumpError("this grid needs --team");
    return Team();
}

TPoll* TGridDumpContext::RequirePoll() const
{
    if (FArgs.Poll.empty())
        throw TGridDumpError("this grid needs --poll");
    return Poll();
}

// A negative Date means --date was not given.
double TGridDumpContext::Date() const
{
    return FArgs.Date >= 0 ? FArgs.Date : FSeason.RefDate();
}

// Tabs and line breaks become blanks, so one cell can never add a column or a line to FormatRows'
// output.
std::string PlainCell(const std::string& text)
{
    // As the grid shows it: a tag or an entity makes the text mini-HTML.
    std::string s =
        IsMiniHtml(text) || text.find('&') != std::string::npos ? MiniHtmlToPlainText(text) : text;
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return s;
}

// A grid without fixed rows takes its header from the column definitions. The data rows start
// below the fixed rows either way.
TGridRows RowsOfGrid(const TGridData& grid)
{
    TGridRows rows;
    std::vector<std::string> header;
    for (int c = 0; c < grid.ColCount(); ++c)
        header.push_back(
            PlainCell(grid.FixedRows() > 0 ? grid.DisplayText(c, 0) : grid.Column(c).Header));
    rows.push_back(std::move(header));
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        std::vector<std::string> line;
        for (int c = 0; c < grid.ColCount(); ++c)
            line.push_back(PlainCell(grid.DisplayText(c, r)));
        rows.push_back(std::move(line));
    }
    return rows;
}

// Cells are not escaped or quoted. A row with no cells prints as an empty line.
std::string FormatRows(const TGridRows& rows)
{
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i)
                out += '\t';
            out += row[i];
        }
        out += '\n';
    }
    return out;
}

} // namespace zlv::griddump
