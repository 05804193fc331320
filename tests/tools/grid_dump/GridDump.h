#pragma once
// grid_dump's registry of grids and what a grid gets to build its rows.
//
// Adding a grid: put one file <Name>Grid.cpp in this folder (it is compiled straight into the
// tool, so its static registration runs) that defines a TGridDumpBuilder and registers it:
//     static const zlv::griddump::TGridRegistrar reg("name", &BuildMyGrid);
// Re-run cmake to pick the file up. No shared list is edited.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TGridData;
class TLevel;
class TPoll;
class TTeam;

namespace griddump {

// A bad option value of a grid ("no team ..."): printed on stderr, exit 1.
class TGridDumpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TGridDumpArgs
{
    std::string File;
    double RefDate = -1;
    std::string Level;
    std::string Conference;
    std::string Team;
    std::string Poll;
    double Date = -1;
    std::vector<std::pair<int, int>> Weights; // method index, weight
    int Years = 1;                            // the history view's "Years" (0: every year)
    bool UseCurrentYear = false;              // and its "Use current year"
};

// The loaded season and the options, with the named items looked up on demand.
class TGridDumpContext
{
public:
    TGridDumpContext(TFBSeason& season, const TGridDumpArgs& args) : FSeason(season), FArgs(args) {}

    TFBSeason& Season() const { return FSeason; }
    const TGridDumpArgs& Args() const { return FArgs; }
    // The item the option names, nullptr when the option was not given; an unknown name throws
    // TGridDumpError. Level: its ID; conference: name or short name; team: name or unique ID;
    // poll: the type's name ("AP", "Coaches", ...), a poll the season uses.
    TLevel* Level() const;
    TConference* Conference() const;
    TTeam* Team() const;
    TPoll* Poll() const;
    // The same, but the option must be given.
    TLevel* RequireLevel() const;
    TConference* RequireConference() const;
    TTeam* RequireTeam() const;
    TPoll* RequirePoll() const;
    // --date, or the reference date when not given.
    double Date() const;

private:
    TFBSeason& FSeason;
    const TGridDumpArgs& FArgs;
};

// One line per grid row, the first the column headers; each cell's display text.
using TGridRows = std::vector<std::vector<std::string>>;
using TGridDumpBuilder = std::function<TGridRows(const TGridDumpContext&)>;

// The registered grids by name (sorted).
const std::vector<std::pair<std::string, TGridDumpBuilder>>& Grids();
const TGridDumpBuilder* FindGrid(const std::string& name);

struct TGridRegistrar
{
    TGridRegistrar(const std::string& name, TGridDumpBuilder builder);
};

// A shared grid as rows: the headers (row 0 when the grid has a fixed row, else the columns'
// headers), then every row below the fixed rows; display texts with mini-HTML as plain text.
TGridRows RowsOfGrid(const TGridData& grid);
// The text as printed: mini-HTML reduced to its plain text, tabs and line breaks as blanks.
std::string PlainCell(const std::string& text);
// Tab-separated lines.
std::string FormatRows(const TGridRows& rows);

} // namespace griddump
} // namespace zlv
