#pragma once
// Plain helpers: text fitting, words and numbers, compare helpers, ASCII case folding, a date
// helper, file names and file lists, checked reads and atomic writes of files, the process-wide
// random generator.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kpl {

using TDateTime = double;

enum TGetFileNamesType
{
    gfNameOnly,
    gfNameOnlyNoExt,
    gfWithPath
};

// The date that stands for "no end": 1 January 4000 (checked against EncodeDate in the tests).
inline constexpr double dtNoEnd = 767011.0;
// The capital letters; TDPosCh(ch, Alphabet) gives a letter's place (0 for anything else).
inline const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// ---- Fitting text into a field of maxfield characters (code points, 0..255) ----
// Cut at a word break so that it fits; with padding, blanks up to maxfield.
std::string ChopString(int maxfield, const std::string& text, bool padding);
// ChopString without padding, right-aligned with blanks in front.
std::string ChopStringRight(int maxfield, const std::string& text);
// ChopString without padding, centred, then cut to exactly maxfield characters.
std::string CenterString(int maxfield, const std::string& text);
// Aligned on the first "." (else the first "-") of the trimmed text.
std::string CenterOnChar(int maxfield, const std::string& text);
// Aligned on the first `aChar` of the trimmed text.
std::string CenterOnChar(int maxfield, char aChar, const std::string& text);
// The number of code points of a UTF-8 text (invalid bytes count one each).
std::size_t CodePointCount(const std::string& text);
// The longest a name or a server's text may be where a message shows it.
inline constexpr std::size_t MaxShownTextChars = 260;
// The text when it has at most maxChars code points; otherwise its start and its end with "…"
// between them, maxChars code points in all.
std::string ElideMiddle(const std::string& text, std::size_t maxChars = MaxShownTextChars);

// ---- Words and numbers ----
std::string Plural(long long num);                                           // "s" unless 1
std::string Plural(const std::string& text, long long num, bool prependNum); // "1,024 teams"
std::string WasOrWere(long long num);
std::string HasOrHave(long long num);
std::string BoolToYesNo(bool aBoolean);
std::string IntToCommaStr(long long aInt);              // "1,024", "-12,345"
std::string FloatToCommaStr(double aFloat, int digits); // "1,234.50" for digits 2
// A run of digits with a ',' before every group of three from the right: "1234567" gives
// "1,234,567".
std::string GroupThousands(const std::string& digits);
// , - . [ ] turned into blanks, then NoDoubleSpaces.
std::string DePunct(const std::string& aString);
// Every ' ' removed.
std::string DeSpace(const std::string& aString);
// Runs of blanks made one, then trimmed; a text without a double blank comes back as it is.
std::string NoDoubleSpaces(const std::string& aString);
// Whether the trimmed text is empty.
bool IsEmptyStr(const std::string& aString);
bool NotEmptyStr(const std::string& aString);
// 1-based position of the first aCh in s, 0 when absent.
int TDPosCh(char aCh, const std::string& s);
// Halfway from value1 to value2, rounded toward value1 (no overflow).
int MidPoint(int value1, int value2);

// ---- Compare helpers (-1, 0, 1) ----
// -1 counts as the largest integer, so "none" sorts after every value.
int IntegerCompareWithNeg1(int a, int b);
// false before true.
int BooleanCompare(bool a, bool b);

// ---- ASCII-only case folding and trimming ----
// Compares with ASCII letters folded to upper case (bytes otherwise); <0, 0, >0.
int CompareText(const std::string& s1, const std::string& s2);
// Plain byte comparison; <0, 0, >0.
int CompareStr(const std::string& s1, const std::string& s2);
bool SameText(const std::string& s1, const std::string& s2);
std::string UpperCase(const std::string& s);
std::string LowerCase(const std::string& s);
// Trim removes characters up to and including ' ' (controls and blanks) at both ends.
std::string Trim(const std::string& s);
std::string TrimLeft(const std::string& s);
std::string TrimRight(const std::string& s);
// A name as one line: control characters (below ' ', DEL and U+0080..U+009F) removed; words
// parted by a line break or a tab stay parted by one space.
std::string StripControlChars(const std::string& s);
// The most characters a name field of an editor takes (team, conference and network names).
constexpr int MaxTypedNameLength = 80;
// Every occurrence of `from` replaced by `to` (case-sensitive unless ignoreCase).
std::string StringReplaceAll(const std::string& s, const std::string& from, const std::string& to,
                             bool ignoreCase = false);
// Text made safe inside HTML: & < > " written as &amp; &lt; &gt; &quot;.
std::string TextToHTML(const std::string& s);
// A whole HTML document declaring its UTF-8 encoding: `title` (as text) in its head, `body`
// (HTML) as its body.
std::string HtmlDocument(const std::string& title, const std::string& body);
// True when `text` is valid UTF-8.
bool IsValidUtf8(const std::string& text);
// Windows-1252 bytes converted to UTF-8.
std::string Cp1252ToUtf8(const std::string& text);

// ---- Dates ----
// The Sunday (date only) ending the ISO week that holds aDate.
TDateTime SundayAfterDate(TDateTime aDate);

// ---- File names (both '/' and '\' separate folders) ----
std::string ExtractFileName(const std::string& fileName);      // "a/b.c" -> "b.c"
std::string ExtractFilePath(const std::string& fileName);      // "a/b.c" -> "a/"
std::string ExtractFileExt(const std::string& fileName);       // "a/b.c" -> ".c"
std::string ExtractFileNameNoExt(const std::string& fileName); // "C:\Data\2012.fbd" -> "2012"
std::string ChangeFileExt(const std::string& fileName, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string ExcludeTrailingPathDelimiter(const std::string& path);
// Backslashes turned into '/'.
std::string NormalizePath(const std::string& path);
bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& dir);
// Reduces a name from outside to a bare file name: no folder part, no "..", no control
// characters. Empty when nothing usable is left ("..", "a/..", "").
std::string SafeFileName(const std::string& name);
// Case-insensitive wildcard match of a bare name against a mask ("*.fbd", "????.fbd", "*").
bool MatchesMask(const std::string& name, const std::string& mask);

// Fills aList with the files matching the pattern (a folder and a mask, e.g.
// ".../RankConf/*.rcc"), sorted by name case-insensitively; a missing folder gives an empty
// list. `attr` is accepted for compatibility and ignored (regular files only).
void GetFileNameList(const std::string& findFirstPath, std::vector<std::string>& aList,
                     TGetFileNamesType getNamesType, int attr = 0);
std::vector<std::string> GetFileNameList(const std::string& findFirstPath,
                                         TGetFileNamesType getNamesType);

// ---- Writing files ----
// Why a write failed: the step, naming its file, and the operating system's reason.
struct TWriteError
{
    std::string What;   // "Cannot write \"/p/zlv.ini.tmp12-0\""
    std::string Reason; // "No space left on device"
    int Code = 0;       // the errno
    // What + ": " + Reason.
    std::string Text() const;
};
// The steps of a write that a fault hook can make fail.
enum class TFileStep
{
    MakeFolder, // a missing folder is made (path: the folder)
    Create,     // a new file is created (path: the new file)
    Write,      // data go into a new file (path: the new file)
    Replace,    // an existing file is replaced or its name is taken (path: the target)
};
// Called before each step of every write of this layer; a result other than 0 makes the step
// fail with that errno (tests: a full disk, a read-only file system or file).
using TFileFaultHook = std::function<int(TFileStep step, const std::string& path)>;
// Installs the hook (empty: none); returns the previous one.
TFileFaultHook SetFileFaultHook(TFileFaultHook hook);
// True when the folder part of aDir (before the last separator) exists or could be created;
// otherwise `error` (when given) says why.
bool DirectoryCheck(const std::string& aDir, TWriteError* error = nullptr);
// True when fileName may be replaced: it is missing, or the user may write it (a file made
// read-only is never replaced behind the user's back). Otherwise `error` says why.
bool CheckReplaceable(const std::string& fileName, TWriteError* error = nullptr);
// Creates a new empty file of that name and removes it again: 0 when that worked, else the
// errno of the failure.
int TryCreateFile(const std::string& fileName);
// A local day number as a file time (millisecond resolution).
std::filesystem::file_time_type FileTimeOfDayNumber(TDateTime dt);
// Copies source onto target (through a temporary file renamed over the target). With
// doTimeStamp the copy's modification time becomes timeStamp, or the source's when it is -1.
// False when the source is missing or unreadable, the target cannot be written, or the copy
// or the time stamp failed; the target is then left as it was.
bool kplFileCopy(const std::string& source, const std::string& target, bool doTimeStamp,
                 TDateTime timeStamp, TWriteError* error = nullptr);
// Copies source onto target only when no file has the target's name (the check and the naming
// are one step); targetExists tells that the name was taken. False on any failure.
bool kplFileCopyNoReplace(const std::string& source, const std::string& target, bool& targetExists,
                          TWriteError* error = nullptr);
// Writes `data` as a new file of that name only when no file has it (the check and the naming
// are one step); targetExists tells that the name was taken. False on any failure.
bool WriteFileNoReplace(const std::string& fileName, const std::string& data, bool& targetExists,
                        TWriteError* error = nullptr);
// Gives the file `existing` the further name `newName` only when no file has that name (one
// step: a hard link, else a copy); the file itself stays as it is. targetExists tells that the
// name was taken. False on any failure, with nothing left behind.
bool kplKeepCopyNoReplace(const std::string& existing, const std::string& newName,
                          bool& targetExists, TWriteError* error = nullptr);
// Plays the file through the sound hook when it is a regular file of at most 32 MB that can be
// read; `how` is ignored.
bool kplPlayWavFile(const std::string& fileName, unsigned how = 0);
// The file a name stands for: a symbolic link (or a chain of them) is followed to the file it
// names, which need not exist yet; any other name is returned as it is.
std::string FollowLinks(const std::string& fileName);
// Writes `data` to fileName atomically (temporary file beside it, then rename); creates
// missing folders. A replaced file keeps its permission bits; a file the user may not write is
// not replaced (CheckReplaceable). With sync the data is flushed to the disk before the rename.
// False on any failure, with `error` (when given) saying why; the old file is then untouched
// and no new file is left. Through a symbolic link the file it names is written; the link stays.
bool WriteFileAtomic(const std::string& fileName, const std::string& data, bool sync = true,
                     TWriteError* error = nullptr);
// The most a file of each kind may hold to be read.
inline constexpr std::uint64_t MaxSettingsFileBytes = 1024 * 1024; // settings, layouts, TV list
inline constexpr std::uint64_t MaxColorsFileBytes = 64 * 1024;
inline constexpr std::uint64_t MaxRankConfFileBytes = 1024 * 1024;
inline constexpr std::uint64_t MaxPictureFileBytes = 16 * 1024 * 1024;
inline constexpr std::uint64_t MaxSoundFileBytes = 32 * 1024 * 1024;
// The checked open every read of a file goes through: only a regular file (a link to one is
// followed) of at most maxBytes is read, and the open never blocks (a FIFO or a device is
// refused, not waited for). On failure data is left as it was and `error` (when given) says
// why, naming the file: "\"NAME\" is not a regular file", "... is larger than 1 MB",
// "Cannot read \"NAME\": <system reason>".
bool ReadFileChecked(const std::string& fileName, std::uint64_t maxBytes, std::string& data,
                     std::string* error = nullptr);
// The same checks without reading the data (for files that another library opens by name).
bool CheckFileReadable(const std::string& fileName, std::uint64_t maxBytes,
                       std::string* error = nullptr);
// "1 MB", "64 KB", "100 bytes".
std::string ByteSizeText(std::uint64_t bytes);
// Reads a whole file through the checked open (a limit of 64 MB); false when it cannot be read.
bool ReadWholeFile(const std::string& fileName, std::string& data);

// ---- The process-wide pseudo-random generator (user-interface thread only; a TThreadRandom
// gives another thread a generator of its own) ----
// Seeds from the clock (done once at start-up by the library).
void Randomize();
// Seeds with a fixed value (tests).
void RandSeed(std::uint32_t seed);
// The current seed state.
std::uint32_t RandSeed();
// 0 <= result < range (0 when range <= 0).
int Random(int range);
// 0 <= result < 1.
double RandomFloat();

// While it lives, the random functions of the calling thread draw from a generator of its own,
// seeded with `seed`, and leave the process-wide one alone (work on other threads, or work that
// must not depend on the threads it runs on). Scopes nest on a thread.
class TThreadRandom
{
public:
    explicit TThreadRandom(std::uint32_t seed);
    ~TThreadRandom();
    TThreadRandom(const TThreadRandom&) = delete;
    TThreadRandom& operator=(const TThreadRandom&) = delete;

private:
    std::uint32_t FSeed;
    std::uint32_t* FPrevious;
};

// Marks the calling thread as a worker of a parallel run while it lives: the busy-cursor guards
// do nothing there (the cursor belongs to the user-interface thread).
class TWorkerThread
{
public:
    TWorkerThread();
    ~TWorkerThread();
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

private:
    bool FPrevious;
};
bool IsWorkerThread();

} // namespace kpl
