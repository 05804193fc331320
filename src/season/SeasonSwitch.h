#pragma once
// The steps that replace the current season: save the loaded one, let everything pointing into
// it go, read the next one (or put an empty season in place). The main window runs these; they
// need no window, so they are tested on their own.

#include <functional>
#include <string>

namespace zlv {

class TFileIO;

enum class TSeasonLoadResult
{
    NoName,     // the name was empty after trimming: nothing was done
    SaveFailed, // the loaded season could not be saved (reported): it stays loaded
    ReadFailed, // the file could not be read: an empty season is in place
    Loaded      // the file is the current season
};

// Saves the loaded season through `fileIO` (nothing without one or without a loaded season).
// False when the save failed or was cancelled: the action needing it must stop.
bool SaveLoadedSeason(TFileIO* fileIO);

// Replaces the current season (told to every listener first, then freed) by a new empty one.
void PutEmptySeason();

// Loads a season by path or name: saves the loaded one (stops when that fails), runs
// `beforeReplace` (the main window disables itself and the ranking engine lets go of its
// teams), replaces the season by an empty one and reads the file into it; after a failed read
// another empty season is put in place (the partly read one is told and freed too).
TSeasonLoadResult LoadSeason(const std::string& name, TFileIO* fileIO,
                             const std::function<void()>& beforeReplace = {});

// A season name from the settings file or the season drop-down as a file in the data folder:
// reduced to a bare file name (no folder part, no ".."), ".fbd" added unless it ends so; empty
// when nothing usable is left. A path the user gives (command line, file chooser) is not
// passed through this.
std::string SeasonFileInDataFolder(const std::string& name);

// The message of a failed load: the program's text with the name, then the reader's reason.
std::string ReadFailedText(const std::string& name);

// "Close without saving": nothing is saved; an empty season takes the loaded one's place.
void CloseSeasonWithoutSaving();

// At exit, after the windows are gone: the season is told to the listeners and freed.
void FreeSeasonAtExit();

} // namespace zlv
