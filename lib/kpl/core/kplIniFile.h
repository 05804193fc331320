#pragma once
// The settings file: Windows INI syntax, UTF-8, section and key names case-insensitive,
// written through (every write updates the file at once, atomically: temporary file beside
// it, then rename; a TIniUpdate makes several writes one). All objects on one file share one
// process-wide store, so they see each other's writes at once; a change made on disk by
// someone else is re-read on the next call. Only a regular file of at most 1 MB is read; a
// file that is there but cannot be read gives the defaults and is never written over.

#include <memory>
#include <string>
#include <vector>

namespace kpl {

namespace detail {
struct TIniStore;
}

class TIniFile
{
public:
    explicit TIniFile(const std::string& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return FFileName; }

    // Why the file could not be read (it is there but unreadable, not a regular file or too
    // large), or empty when it was read or is missing.
    std::string ReadError() const;
    // ReadError the first time it is asked for a failure, empty after that: the user is told
    // once.
    std::string TakeReadErrorNotice();
    // Why the last write of the file failed: the system's reason ("No space left on device")
    // or why the file could not be read; empty when it worked.
    std::string WriteError() const;

    // Reads give the default when the key is missing or its value does not parse.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const;
    // Decimal; "$1F" and "0x1F" hex are read too.
    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
    // "1"/"0" (any other integer: not 0 is true; "true"/"false" are accepted).
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;
    // With "." as decimal point.
    double ReadFloat(const std::string& section, const std::string& ident,
                     double defaultValue) const;
    // Day numbers with ".".
    double ReadDate(const std::string& section, const std::string& ident,
                    double defaultValue) const;
    double ReadDateTime(const std::string& section, const std::string& ident,
                        double defaultValue) const;

    // Writes return true when the file on disk was updated (inside a TIniUpdate: when the
    // change was taken; its Commit tells about the file). A value's line breaks become blanks;
    // a key holding "=" or a line break, or an empty key, is refused (false). A file that could
    // not be read is not written (false); the change is kept in memory for this run.
    bool WriteString(const std::string& section, const std::string& ident,
                     const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& ident, int value);
    bool WriteBool(const std::string& section, const std::string& ident, bool value);
    bool WriteFloat(const std::string& section, const std::string& ident, double value);
    // The date part only (-1 stays -1).
    bool WriteDate(const std::string& section, const std::string& ident, double value);
    bool WriteDateTime(const std::string& section, const std::string& ident, double value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    // Removes the section with all its keys.
    bool EraseSection(const std::string& section);
    bool DeleteKey(const std::string& section, const std::string& ident);

    // The key names of a section, in file order (cleared first).
    void ReadSection(const std::string& section, std::vector<std::string>& keys) const;
    // The section names, in file order (cleared first).
    void ReadSections(std::vector<std::string>& sections) const;
    // "key=value" lines of a section, in file order (cleared first).
    void ReadSectionValues(const std::string& section, std::vector<std::string>& lines) const;

    // Nothing to do: every write is already on disk. Kept for callers that flush.
    void UpdateFile() {}

private:
    std::string FFileName;
    std::shared_ptr<detail::TIniStore> FStore;
};

// Several writes as one save: while an update is open on a file, writes to that file (through
// any object) change only the shared copy in memory, which every object reads; when the last
// open update of the file ends, the file is written once, atomically. A kill leaves the old
// file or the new one, never a part of the writes.
class TIniUpdate
{
public:
    explicit TIniUpdate(const std::string& fileName);
    explicit TIniUpdate(const TIniFile& ini);
    ~TIniUpdate(); // commits when Commit was not called
    TIniUpdate(const TIniUpdate&) = delete;
    TIniUpdate& operator=(const TIniUpdate&) = delete;

    // Ends this update. True when the file now holds every write, or when an enclosing update
    // is still open and the file is writable; false when the write failed or the file could not
    // be read (then it is left as it is). Later calls give the same answer.
    bool Commit();
    // Why Commit failed: the system's reason, or why the file could not be read.
    const std::string& Error() const { return FError; }

private:
    std::shared_ptr<detail::TIniStore> FStore;
    bool FDone = false;
    bool FOk = false;
    std::string FError;
};

// Drops every cached store (tests that replace files behind the library's back).
void ResetIniFileCache();

} // namespace kpl
