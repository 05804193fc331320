#pragma once
// What the strength-of-schedule view shows, without any window: the twelve rows of the tally
// and, per tree (opponents, opponents' opponents), one row per entry and game with the texts,
// colours and fonts of its six columns.

#include "kpl/core/kplColor.h"

#include <memory>
#include <string>
#include <vector>

namespace zlv {

class TSosListGroup;
class TSosObject;
class TSosOptions;
class TTeam;

struct TSosTallyRow
{
    std::string Label;
    std::string Value;
    bool Bold = false;
    bool LineBelow = false;
};

// One run of a game node's drawn line: plain text, or a team name in bold in its colour.
struct TSosRun
{
    std::string Text;
    bool Bold = false;
    kpl::TColor Color = 0;
};

struct TSosCell
{
    std::string Text;
    kpl::TColor Color = 0;
    bool Bold = false;
};

struct TSosTreeRow
{
    TSosObject* Entry = nullptr;
    bool IsGame = false;
    int Parent = -1; // the team row a game row hangs under
    // Column 0: a team row's name and nickname (bold, its colour); a game row's runs.
    TSosCell Name;
    std::vector<TSosRun> Runs;
    TSosCell Date;
    TSosCell Record;  // "W-L"
    TSosCell Running; // "W-L+" (team rows: only while collapsed)
    TSosCell RunningCollapsed;
    std::string Use; // "", "-" or "X"
    std::vector<std::string> Note;
};

// The display choices of the view.
enum TSosDisplay
{
    sdBrief,
    sdShowFuture,
    sdShowExcluded,
    sdVerbose
};

inline constexpr const char* SosTreeCaptions[2] = {"Opponents and their games",
                                                   "Opps' Opponents and their games"};
inline constexpr const char* SosTreeColumns[6] = {"", "Date", "W-L", "W-L+", "Use", "Note"};

class TSosViewModel
{
public:
    // Computes the team's strength of schedule under `options` as of the season's reference
    // date and prunes the lists for `display` (0 Brief ... 3 Verbose). No team: nothing.
    void Compute(TTeam* team, const TSosOptions& options, int display, double refDate);
    void Clear();

    TTeam* Team() const { return FTeam; }
    const std::vector<TSosTallyRow>& Tally() const { return FTally; }
    // tree 0: opponents, 1: opponents' opponents.
    const std::vector<TSosTreeRow>& Rows(int tree) const { return FRows[tree == 0 ? 0 : 1]; }
    TSosListGroup* Group() const { return FGroup.get(); }

    // The tally's value labels.
    static const std::vector<std::string>& TallyLabels();
    // The whole words of a label the tally abbreviates (its hint; empty for the others).
    static std::string TallyLabelHint(int row);

private:
    void BuildRows(int tree, bool weighted, double refDate);

    TTeam* FTeam = nullptr;
    std::unique_ptr<TSosListGroup> FGroup;
    std::vector<TSosTallyRow> FTally;
    std::vector<TSosTreeRow> FRows[2];
};

} // namespace zlv
