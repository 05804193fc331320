/*
 * Maps each TSubDir to a folder under the application path and checks the folder with
 * kpl::DirectoryCheck before returning it. Named getters wrap that lookup; the image folders are
 * chosen by data file type, which is the current season's, or college when there is no season. The
 * file-list helpers list seasons (without kept copies) and rank configurations by name.
 */
#include "season/AppFolders.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplLib.h"
#include "season/KeptCopies.h"
#include "season/Season.h"

#include <algorithm>
#include <stdexcept>

namespace zlv {

// Indexed by TSubDir, so the order must follow that enumeration. Each entry ends in '/' so that
// file names can be appended directly.
const char* const AppSubDirs[SubDirCount] = {
    "Data/",
    "RankConf/",
    "Data/Backup/",
    "Images/Conf/",
    "Images/Team/",
    "Help/",
    "Data/Download/",
    "ColDefs/Conf/",
    "ColDefs/Team/",
    "ColDefs/Games/",
    "Images/NFL_Conf/",
    "Images/NFL_Team/",
    "TV/",
    "KPL/",
    "temp/",
};

std::string GetAppSubDir(TSubDir subDir)
{
    // Rejects negative values as well as those past the table's end before indexing.
    if (subDir < 0 || subDir >= SubDirCount)
        throw std::out_of_range("GetAppSubDir: bad folder index");
    const std::string dir = kpl::AppPath(false) + AppSubDirs[subDir];
    kpl::DirectoryCheck(dir);
    return dir;
}

std::string GetFooballDataDir()
{
    return GetAppSubDir(sdData);
}
std::string GetRankCriteriaDir()
{
    return GetAppSubDir(sdRankConf);
}
std::string GetFootballDataArchiveDir()
{
    return GetAppSubDir(sdArchive);
}
std::string GetDataDownloadDir()
{
    return GetAppSubDir(sdDataDL);
}
std::string GetConfColDefsDir()
{
    return GetAppSubDir(sdConfCols);
}
std::string GetTeamColDefsDir()
{
    return GetAppSubDir(sdTeamCols);
}
std::string GetGamesColDefDir()
{
    return GetAppSubDir(sdGamesCols);
}
std::string GetTVDir()
{
    return GetAppSubDir(sdTV);
}

std::string GetConferenceImageDir(TDatafileType dataType)
{
    return GetAppSubDir(dataType == dtPro ? sdNFLConfImage : sdConfImage);
}

std::string GetTeamImageDir(TDatafileType dataType)
{
    return GetAppSubDir(dataType == dtPro ? sdNFLTeamImage : sdTeamImage);
}

namespace {

TDatafileType CurrentDatafileType()
{
    // Without a current season, the college folders are used.
    return FBS ? FBS->DatafileType : dtCollege;
}

} // namespace

std::string GetConferenceImageDir()
{
    return GetConferenceImageDir(CurrentDatafileType());
}

std::string GetTeamImageDir()
{
    return GetTeamImageDir(CurrentDatafileType());
}

std::string GetHelpFile()
{
    // Only read: the folder is not made for it.
    return kpl::AppPath(false) + AppSubDirs[sdHelp] + "ZLV.chm";
}

void GetFileList(const std::string& searchPattern, std::vector<std::string>& list)
{
    // Fills the list with bare names, without folder or extension.
    kpl::GetFileNameList(searchPattern, list, kpl::gfNameOnlyNoExt);
}

void GetFootballDataFileList(std::vector<std::string>& list)
{
    GetFileList(GetFooballDataDir() + "*" + ".fbd", list);
    // A copy kept in place of a save is offered at start, not listed as a season.
    list.erase(std::remove_if(list.begin(), list.end(), IsKeptCopyName), list.end());
}

void GetRankCriteriaConfigFileList(std::vector<std::string>& list)
{
    GetFileList(GetRankCriteriaDir() + "*" + ".rcc", list);
}

// Returns the exact path when it exists. Otherwise it scans the folder's files matching ext for
// one whose name part equals name exactly and whose length equals name plus ext, so only the
// extension's spelling may differ.
std::string ListedFileName(const std::string& folder, const std::string& name,
                           const std::string& ext)
{
    const std::string dir = kpl::IncludeTrailingPathDelimiter(folder);
    const std::string path = dir + name + ext;
    if (kpl::FileExists(path))
        return path;
    std::vector<std::string> files;
    kpl::GetFileNameList(dir + "*" + ext, files, kpl::gfNameOnly);
    for (const std::string& file : files)
        if (file.size() == name.size() + ext.size() && file.compare(0, name.size(), name) == 0)
            return dir + file;
    // Falls back to the exact path even when no such file exists.
    return path;
}

} // namespace zlv
