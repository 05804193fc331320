#include "season/FileIO.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"
#include "season/FBStream.h"
#include "season/KeptCopies.h"
#include "season/Season.h"
#include "season/SeasonFile.h"

#include "kpl/core/kplDate.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zlv {

std::unique_ptr<TFileIO> FileIO;

namespace {

const char* const SeasonExt = ".fbd";

// Why writing `fileName` would fail, as far as the file system tells.
std::string SaveFailureReason(const std::string& fileName)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(fileName);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return "the folder " + kpl::ElideMiddle(folder.string()) + " does not exist";
    if (fs::is_directory(target, ec))
        return "a folder has that name";
    // Otherwise the system's own text of the failing step.
    const std::string& system = LastSeasonSaveError();
    return system.empty() ? std::string("the file could not be written") : system;
}

// Whether `fileName` already holds exactly what saving `season` would write (then replacing it
// would only add a backup of the same data).
bool FileHoldsSeason(const TFBSeason& season, const std::string& fileName)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    if (ec || size > MaxSeasonFileBytes)
        return false;
    TFBStream s;
    try {
        WriteSeasonToStream(season, s);
    } catch (const std::exception&) {
        return false;
    }
    if (s.Bytes().size() != size)
        return false;
    std::ifstream in(fileName, std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    return onDisk == s.Bytes();
}

// Whether another program replaced or rewrote the season's file since this one last read or
// wrote it. A removed file is simply written again. A new stamp alone (a backup tool's touch, a
// changed mode) is no change: the bytes decide, and a file that cannot be read is left to the
// save to report.
bool FileReplacedSince(const TFBSeason& season)
{
    const auto normal = [](const std::string& name) {
        std::error_code ec;
        return std::filesystem::absolute(kpl::NormalizePath(name), ec).lexically_normal();
    };
    if (season.FileStamp.empty() || normal(season.StampedFile) != normal(season.Filename))
        return false;
    const std::string now = SeasonFileStamp(season.Filename);
    if (now.empty() || now == season.FileStamp)
        return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(kpl::NormalizePath(season.Filename), ec);
    if (ec)
        return false;
    if (size != season.FileSize)
        return true;
    std::ifstream in(kpl::NormalizePath(season.Filename), std::ios::binary);
    if (!in)
        return false;
    const std::string onDisk((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    return !in.bad() && SeasonBytesDigest(onDisk) != season.FileDigest;
}

} // namespace

std::string FileReplacedText(const std::string& fileName)
{
    return "The football data file " + kpl::ElideMiddle(fileName) +
           " was changed by another program after this one read or saved it.\n\nReplace it "
           "with the season as this program holds it?";
}

std::string SaveFailedText(const std::string& fileName, const std::string& reason)
{
    return "The football data file " + kpl::ElideMiddle(fileName) +
           " could not be saved: " + reason + ".";
}

TFileIO::TFileIO()
    : FDataDir(kpl::ExcludeTrailingPathDelimiter(GetFooballDataDir())), FFileFilter("*.fbd")
{
}

bool TFileIO::OpenAFootballDataFile(std::string& fileName)
{
    fileName.clear();
    const std::string chosen = kpl::Hooks().ChooseFile(
        kpl::TFileChooserMode::fcOpen, FDataDir, FFileFilter, "Open a Football Data File", "");
    if (chosen.empty())
        return false;
    fileName = chosen;
    return true;
}

bool TFileIO::SaveFootballDataFileAs(TFBSeason* season)
{
    if (!season)
        return false;
    const std::string dataDir = kpl::ExcludeTrailingPathDelimiter(GetFooballDataDir());
    const std::string caption =
        "Save " + std::to_string(season->FBYear) + " Football Data File As...";
    std::string offered = kpl::ExtractFileNameNoExt(season->Filename);
    if (offered.empty())
        offered = std::to_string(season->FBYear);
    std::string chosen = kpl::Hooks().ChooseFile(kpl::TFileChooserMode::fcSave, dataDir, "*.fbd",
                                                 caption, offered + SeasonExt);
    if (kpl::Trim(chosen).empty())
        return false;
    // A bare name belongs in the data folder; a typed name keeps its dots.
    if (kpl::ExtractFilePath(chosen).empty())
        chosen = kpl::IncludeTrailingPathDelimiter(dataDir) + chosen;
    if (!kpl::SameText(kpl::ExtractFileExt(chosen), SeasonExt))
        chosen += SeasonExt;
    return WriteSeason(*season, chosen);
}

bool TFileIO::SaveFootballDataFileAs()
{
    return SaveFootballDataFileAs(FBS);
}

bool TFileIO::SaveTheFootballSeason(TFBSeason* season)
{
    FLastFailure.clear();
    if (!season || !season->FileLoaded)
        return true;
    if (kpl::SameText(kpl::ExtractFileExt(season->Filename), SeasonExt)) {
        bool unchanged = false;
        {
            auto busy = kpl::TempCursor();
            unchanged = FileHoldsSeason(*season, season->Filename);
        }
        if (unchanged) {
            season->MarkSaved();
            return true;
        }
        if (FileReplacedSince(*season)) {
            // The other program's file stays unless the user says replace: nothing is saved.
            const char* leftAsItIs = "another program changed the file after this one read or "
                                     "saved it, and it was left as it is";
            if (FUnattended)
                return Failure(season->Filename, leftAsItIs);
            if (kpl::QuestionDlg(FileReplacedText(season->Filename), FileReplacedCaption,
                                 kpl::MB_YESNO | kpl::MB_ICONWARNING | kpl::MB_DEFBUTTON2) !=
                kpl::IDYES)
                // A termination signal that ended the question is no answer of the user's.
                return Failure(season->Filename,
                               FUnattended ? leftAsItIs : "the user kept the other program's file");
        }
        return WriteSeason(*season, "");
    }
    if (FUnattended)
        return Failure(season->Filename, "it is not a season data file (\".fbd\"), and no file "
                                         "name can be asked for");
    return SaveFootballDataFileAs(season);
}

bool TFileIO::Failure(const std::string& fileName, const std::string& reason)
{
    FLastFailure = SaveFailedText(fileName, reason);
    return false;
}

bool TFileIO::SaveTheFootballSeason()
{
    return SaveTheFootballSeason(FBS);
}

bool TFileIO::WriteSeason(TFBSeason& season, const std::string& fileName)
{
    bool ok = false;
    try {
        // Busy while writing; the message of a failure shows the normal cursor.
        auto busy = kpl::TempCursor();
        ok = season.SaveData(fileName);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        const std::string target = fileName.empty() ? season.Filename : fileName;
        Failure(target, SaveFailureReason(target));
        if (!FUnattended)
            kpl::MessageBoxDlg(FLastFailure, SaveFailedCaption, kpl::MB_OK | kpl::MB_ICONERROR);
    }
    return ok;
}

namespace {

// Writes the bytes as "BASE[-N].fbd" in the folder (empty: the current one): the name written,
// or empty with `error` saying why.
std::string KeepIn(const std::string& folder, const std::string& base, const std::string& bytes,
                   std::string& error)
{
    const std::string stem =
        folder.empty() ? base : kpl::IncludeTrailingPathDelimiter(folder) + base;
    for (int copy = 1; copy <= 99; ++copy) {
        const std::string name =
            stem + (copy > 1 ? "-" + std::to_string(copy) : std::string()) + SeasonExt;
        bool taken = false;
        kpl::TWriteError why;
        if (kpl::WriteFileNoReplace(name, bytes, taken, &why))
            return name;
        if (!taken) {
            error = why.Reason.empty() ? why.Text() : why.Reason;
            return {};
        }
    }
    error = "every name for it is taken";
    return {};
}

} // namespace

std::string KeepUnsavedSeason(const TFBSeason& season, double now, std::string& error)
{
    error.clear();
    TFBStream s;
    try {
        WriteSeasonToStream(season, s);
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
    const std::string base = UnsavedCopyBase(season.Filename, now);
    // Beside the file; when its folder cannot take it, the user's state folder, then the
    // temporary folder. The first place's reason is the one told.
    std::string kept = KeepIn(kpl::ExtractFilePath(season.Filename), base, s.Bytes(), error);
    if (!kept.empty())
        return kept;
    std::error_code ec;
    const std::string temp = std::filesystem::temp_directory_path(ec).string();
    for (const std::string& other : {StateFolder(), ec ? std::string() : temp}) {
        if (other.empty())
            continue;
        std::filesystem::create_directories(other, ec);
        std::string otherError;
        kept = KeepIn(other, base, s.Bytes(), otherError);
        if (!kept.empty())
            return kept;
    }
    return {};
}

std::string StateFolder()
{
    // Only an absolute XDG_STATE_HOME counts; a relative one is ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return kpl::IncludeTrailingPathDelimiter(state) + "zlv/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return kpl::IncludeTrailingPathDelimiter(home) + ".local/state/zlv/";
    return {};
}

TFileIO& CreateFileIO()
{
    FileIO = std::make_unique<TFileIO>();
    return *FileIO;
}

void FreeFileIO()
{
    FileIO.reset();
}

} // namespace zlv
