#pragma once
// The season data file: reading a whole season from a stream, writing one, and the backup
// copy kept of a season file before it is replaced.

#include "kpl/core/kplLib.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zlv {

class TFBSeason;
class TFBStream;
class TPoll;

// Reads the rest of one poll record after its type: the ascending flag and the ranked lists.
void ReadPollBody(TPoll& poll, TFBStream& s);

// Writes the whole season (header and lists) in the layout of FILEVERSION.
void WriteSeasonToStream(const TFBSeason& season, TFBStream& s);

// Why the last TFBSeason::ReadData failed (empty after a successful read): the reason messages
// and logs give.
const std::string& LastSeasonReadError();
// Why the last TFBSeason::SaveData failed (empty after a successful save): the system's text
// of the failing write where there is one ("No space left on device").
const std::string& LastSeasonSaveError();
// Why the last TFBSeason::SaveData kept no backup of the file it replaced (empty when it kept
// one or replaced nothing); the save itself goes on without it.
const std::string& LastSeasonBackupError();

// What identifies a file's present contents without reading it (its inode, size and change
// time); empty when it is no regular file.
std::string SeasonFileStamp(const std::string& fileName);
// What identifies a season file's bytes.
std::uint64_t SeasonBytesDigest(std::string_view bytes);

// "Data/Backup/NAME.yyyymmdd-hhnnss.bak" for a season file NAME.fbd at the time `now`; from
// the second copy of one second on, "-2", "-3", ... before ".bak". A backup is never replaced.
std::string SeasonBackupFileName(const std::string& seasonFile, double now, int copy = 1);
// Copies the season file into the backup folder under the first of those names no file holds
// yet; false when no copy was made.
bool KeepBackupOf(const std::string& seasonFile, double now, std::string* backupName = nullptr,
                  kpl::TWriteError* error = nullptr);

} // namespace zlv
