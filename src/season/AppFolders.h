#pragma once
// The program's fixed sub-folders (under the program folder of the platform hooks) and the
// lists of season files and rank configurations the user can choose from.

#include "season/Enums.h"

#include <string>
#include <vector>

namespace zlv {

enum TSubDir
{
    sdData,
    sdRankConf,
    sdArchive,
    sdConfImage,
    sdTeamImage,
    sdHelp,
    sdDataDL,
    sdConfCols,
    sdTeamCols,
    sdGamesCols,
    sdNFLConfImage,
    sdNFLTeamImage,
    sdTV,
    sdKPL,
    sdTemp
};

inline constexpr int SubDirCount = sdTemp + 1;

// The folder of each value, relative to the program folder, with a trailing '/'.
extern const char* const AppSubDirs[SubDirCount];

// The program folder (with a trailing '/') followed by the folder of `subDir`; the folder and
// any missing parents are created.
std::string GetAppSubDir(TSubDir subDir);

std::string GetFooballDataDir();
std::string GetRankCriteriaDir();
std::string GetFootballDataArchiveDir();
std::string GetDataDownloadDir();
std::string GetConfColDefsDir();
std::string GetTeamColDefsDir();
std::string GetGamesColDefDir();
std::string GetTVDir();
// The picture folders of a data-file type (college or professional).
std::string GetConferenceImageDir(TDatafileType dataType);
std::string GetTeamImageDir(TDatafileType dataType);
// The same for the current season's type (college without a season).
std::string GetConferenceImageDir();
std::string GetTeamImageDir();
// The help folder followed by "ZLV.chm".
std::string GetHelpFile();

// The names, without folder and extension, of the files matching `searchPattern` (a folder
// and a mask such as ".../Data/*.fbd"), sorted case-insensitively.
void GetFileList(const std::string& searchPattern, std::vector<std::string>& list);
// The season files ("*.fbd" in the data folder), without the copies kept in place of a save
// (KeptCopies.h).
void GetFootballDataFileList(std::vector<std::string>& list);
// The rank configurations ("*.rcc" in the rank-configuration folder).
void GetRankCriteriaConfigFileList(std::vector<std::string>& list);
// The file of a name listed by GetFileList: folder + name + ext, or the existing file of that
// name whose extension differs in case only ("Week 1.RCC").
std::string ListedFileName(const std::string& folder, const std::string& name,
                           const std::string& ext);

} // namespace zlv
