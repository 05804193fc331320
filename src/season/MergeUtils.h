#pragma once
// Merging a downloaded season file into the local one, and the team-history build over the
// season files of other years (both read seasons into temporary season objects).

#include <functional>
#include <string>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TGame;
class TLevelsConfig;
class TOpponent;
class TTeam;
struct TMergeAttributes;

// One progress line of a merge.
using TMergeProgressEvent = std::function<void(const std::string&)>;

// Merges the downloaded season file into the local one and writes the merged season to the
// local file. `attributes` says what a merge may overwrite and which polls it leaves alone;
// none takes the preferences' (fresh ones, before any are loaded: nothing overwritten, every
// poll merged). False, with a progress line, when a file cannot be read, the two files
// are of different years or data-file types, or the merged season cannot be written.
bool MergeDatafiles(const std::string& downloadedFile, const std::string& localFile,
                    const TMergeProgressEvent& progress,
                    const TMergeAttributes* attributes = nullptr);

// The merge steps; `attributes` none: the preferences'.
void CopyConferenceAttributes(TConference* target, const TConference* source, bool all,
                              TLevelsConfig* targetLevels,
                              const TMergeAttributes* attributes = nullptr);
void CopyTeamAttributes(TTeam* target, const TTeam* source, bool all,
                        const TMergeAttributes* attributes = nullptr);
// Title (all or allowed), date, site, type, state and non-conference flag; the sides are
// swapped when the home teams differ; then both scores. True when a score changed.
bool CopyGameAttributes(TGame* target, const TGame* source, bool all,
                        const TMergeAttributes* attributes = nullptr);
// The score; true when it changed.
bool CopyOpponentAttributes(TOpponent& target, const TOpponent& source);
// Gives a local game without ID the ID of its downloaded counterpart among `downloaded`
// (games between the same two teams), never an ID a game of `local` already holds.
void TryToMatchGame(TGame* game, const std::vector<TGame*>& local,
                    const std::vector<TGame*>& downloaded);

// Rebuilds the histories of the season's teams at levels 11 and 12 from the season files of
// the given years, read in the given order into one temporary season. An empty list changes
// nothing. A year whose file cannot be read is skipped. The season's team order, reference
// date and the process-wide poll sets are as before afterwards.
void BuildHistory(TFBSeason& fbs, const std::vector<int>& years);
// The same for the current season (nothing without one).
void BuildHistory(const std::vector<int>& years);

} // namespace zlv
