#pragma once
// The season-file commands Open, Save and Save As (also the save at exit and before another
// season is opened), through the platform file chooser and message box.

#include <memory>
#include <string>

namespace zlv {

class TFBSeason;

// The question asked before a save replaces a season file that another program changed.
inline constexpr const char* FileReplacedCaption = "Football data file changed";
std::string FileReplacedText(const std::string& fileName);

class TFileIO
{
public:
    // FDataDir: the data folder without trailing '/'; FFileFilter "*.fbd".
    TFileIO();

    const std::string& DataDir() const { return FDataDir; }
    const std::string& FileFilter() const { return FFileFilter; }

    // Empties fileName, then lets the user choose a season file in the data folder; true with
    // the chosen full name when the user confirmed. The caller reads the season.
    bool OpenAFootballDataFile(std::string& fileName);

    // Lets the user choose a file to save the season to (a name without ".fbd" gets it) and
    // writes the season there. True only when the user confirmed and the season was written;
    // a failed write is reported (file and reason) and gives false.
    bool SaveFootballDataFileAs(TFBSeason* season);
    bool SaveFootballDataFileAs();

    // A loaded season is written to its own file when that is a ".fbd" file, else through
    // Save As. True when there was nothing to save or the save worked; false when the user
    // cancelled Save As or the write failed (reported): the action that needed the save must
    // then stop. A file that another program changed since it was read or saved here is
    // replaced only when the user says so; otherwise it stays and nothing is saved.
    bool SaveTheFootballSeason(TFBSeason* season);
    bool SaveTheFootballSeason();

    // Unattended (a termination signal ends the program): nothing is asked or shown. A failed
    // save is only kept in LastFailure(); a file that another program changed is left as it
    // is (the save fails, saying so); a season without a ".fbd" file is not saved.
    void SetUnattended(bool unattended) { FUnattended = unattended; }
    bool Unattended() const { return FUnattended; }
    // The text of the last failed save ("The football data file ... could not be saved: ...").
    const std::string& LastFailure() const { return FLastFailure; }

private:
    bool WriteSeason(TFBSeason& season, const std::string& fileName);

    bool Failure(const std::string& fileName, const std::string& reason);

    std::string FDataDir;
    std::string FFileFilter;
    bool FUnattended = false;
    std::string FLastFailure;
};

// Writes the season beside its file as "NAME.unsaved-yyyymmdd-hhnnss.fbd" ("-2", "-3", ...
// before ".fbd" when taken: no file is replaced), so that a season that could not be saved is
// not lost; when the file's folder cannot take it, under that name in StateFolder(), then in
// the temporary folder; `error` then says why it is not beside the file. The name written, or
// empty with `error` saying why.
std::string KeepUnsavedSeason(const TFBSeason& season, double now, std::string& error);

// The user's state folder of the program, with a trailing '/': "$XDG_STATE_HOME/zlv/", else
// "$HOME/.local/state/zlv/"; empty when neither is known. Not made here.
std::string StateFolder();

// Caption and text of the failed-save message.
inline constexpr const char* SaveFailedCaption = "Football data not saved!";
std::string SaveFailedText(const std::string& fileName, const std::string& reason);

// The program's season-file commands: made at start-up, freed at exit.
extern std::unique_ptr<TFileIO> FileIO;
TFileIO& CreateFileIO();
void FreeFileIO();

} // namespace zlv
