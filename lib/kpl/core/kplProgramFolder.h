#pragma once
// The program folder of a copy of the program. A copy run from its build folder keeps its files
// beside the executable; an installed copy, whose installed files (the sample seasons in "Data/")
// lie in a data folder beside its executable's folder or whose executable's folder cannot be
// written, keeps them in the user's data folder for the program, made at its first start with
// the installed seasons.

#include <string>

namespace kpl {

// True for an installed copy: `installedFolder` is a folder, or `exeFolder` cannot be written.
bool IsInstalledCopy(const std::string& exeFolder, const std::string& installedFolder);

// Makes `userFolder` ready as an installed copy's program folder. A folder that does not exist
// yet is made, with "Data/" holding a copy of every file of installedFolder/Data; an existing
// one whose "Data/" holds no season file ("*.fbd") gets those copies beside its files; any
// other is left as it is. False, with `error` saying why, when a folder cannot be made or a
// season cannot be copied.
bool PrepareUserProgramFolder(const std::string& userFolder, const std::string& installedFolder,
                              std::string& error);

// Makes `folder` the program folder that DefaultProgramFolder (kplHooks.h) answers, before
// $ZLV_HOME and the executable's folder; an empty one gives those back.
void SetProgramFolder(const std::string& folder);
// The folder SetProgramFolder set (empty when none).
const std::string& ProgramFolderSet();

// The program folder: $ZLV_HOME when set and not empty; for an installed copy `userFolder`,
// prepared as above (a failure is told in `error`, and the folder is used all the same, so
// that each write says what went wrong); else `exeFolder`.
std::string ChooseProgramFolder(const std::string& exeFolder, const std::string& installedFolder,
                                const std::string& userFolder, std::string& error);

} // namespace kpl
