#include "kpl/core/kplProgramFolder.h"

#include "kpl/core/kplLib.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kpl {

namespace fs = std::filesystem;

namespace {
// Made on first use and never destroyed: an end through exit() still saves after the static
// destructors ran.
std::string& ProgramFolderText()
{
    static std::string& folder = *new std::string;
    return folder;
}
} // namespace

void SetProgramFolder(const std::string& folder)
{
    ProgramFolderText() = ExcludeTrailingPathDelimiter(folder);
}

const std::string& ProgramFolderSet()
{
    return ProgramFolderText();
}

bool IsInstalledCopy(const std::string& exeFolder, const std::string& installedFolder)
{
    std::error_code ec;
    if (!installedFolder.empty() && fs::is_directory(installedFolder, ec))
        return true;
    return ::access(exeFolder.c_str(), W_OK) != 0;
}

namespace {

// Copies every file of installedFolder/Data into `data`, none over a file there.
bool CopyInstalledSeasons(const std::string& installedFolder, const fs::path& data,
                          const std::string& userFolder, std::string& error)
{
    std::error_code ec;
    const fs::path installedData = fs::path(installedFolder) / "Data";
    if (installedFolder.empty() || !fs::is_directory(installedData, ec))
        return true;
    for (const std::string& name : GetFileNameList((installedData / "*").string(), gfNameOnly)) {
        const std::string source = (installedData / name).string();
        bool taken = false;
        TWriteError why;
        if (!kplFileCopyNoReplace(source, (data / name).string(), taken, &why)) {
            error = "Cannot copy \"" + source + "\" to \"" + userFolder + "/Data\"" +
                    (why.Reason.empty() ? "" : ": " + why.Reason);
            return false;
        }
    }
    return true;
}

} // namespace

bool PrepareUserProgramFolder(const std::string& userFolder, const std::string& installedFolder,
                              std::string& error)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(userFolder, ec))) {
        // A folder made by someone else (another tool, a removed season): one without any
        // season gets the installed ones.
        const fs::path data = fs::path(userFolder) / "Data";
        if (!fs::is_directory(userFolder, ec) ||
            !GetFileNameList((data / "*.fbd").string(), gfNameOnly).empty())
            return true;
        fs::create_directories(data, ec);
        if (ec) {
            error = "Cannot make the folder \"" + data.string() + "\": " + ec.message();
            return false;
        }
        return CopyInstalledSeasons(installedFolder, data, userFolder, error);
    }
    // Filled under a name of its own and renamed at the end: a first start that fails half
    // way leaves nothing, and the next one tries again.
    const fs::path target = fs::path(ExcludeTrailingPathDelimiter(userFolder));
    const fs::path work = target.string() + ".new-" + std::to_string(::getpid());
    const fs::path data = work / "Data";
    fs::remove_all(work, ec);
    if (!fs::create_directories(data, ec)) {
        error = "Cannot make the folder \"" + userFolder + "\": " + ec.message();
        return false;
    }
    if (!CopyInstalledSeasons(installedFolder, data, userFolder, error)) {
        fs::remove_all(work, ec);
        return false;
    }
    fs::rename(work, target, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove_all(work, ec);
        // Another start that was quicker has made it.
        if (!fs::is_directory(target, ec)) {
            error = "Cannot make the folder \"" + userFolder + "\": " + reason;
            return false;
        }
    }
    return true;
}

std::string ChooseProgramFolder(const std::string& exeFolder, const std::string& installedFolder,
                                const std::string& userFolder, std::string& error)
{
    if (const char* home = std::getenv("ZLV_HOME"); home && *home)
        return ExcludeTrailingPathDelimiter(home);
    if (userFolder.empty() || !IsInstalledCopy(exeFolder, installedFolder))
        return exeFolder;
    PrepareUserProgramFolder(userFolder, installedFolder, error);
    return ExcludeTrailingPathDelimiter(userFolder);
}

} // namespace kpl
