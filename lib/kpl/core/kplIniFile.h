#pragma once
// The settings file: Windows INI syntax, UTF-8, section and key names case-insensitive,
// written through (every write updates the file at once, atomically: temporary file beside
// it, then rename). All objects on one file share one process-wide store, so they see each
// other's writes at once; a change made on disk by someone else is re-read on the next call.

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

    // Writes return true when the file on disk was updated. A value's line breaks become
    // blanks; a key holding "=" or a line break, or an empty key, is refused (false).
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

// Drops every cached store (tests that replace files behind the library's back).
void ResetIniFileCache();

} // namespace kpl
