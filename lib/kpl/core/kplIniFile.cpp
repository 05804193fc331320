/*
 * Keeps INI settings files parsed in memory, one shared store per canonical path, found through a
 * process-wide registry of weak pointers. Every TIniFile and TIniUpdate holds a shared pointer to
 * its store; each public call locks the store's mutex and calls Refresh, which re-parses the file
 * only when its stat identity differs from the one last seen. Writes edit the parsed sections,
 * then Flush either refuses (the file could not be read), defers (an update is open, marking
 * Dirty), or rewrites the whole file atomically and records its new identity. TIniUpdate raises
 * the store's open-update count and Commit lowers it; the commit that brings it to zero writes
 * when Dirty.
 */
#include "kpl/core/kplIniFile.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"

#include <filesystem>
#include <map>
#include <mutex>

#include <sys/stat.h>

namespace kpl {

namespace detail {

// A line that is not a key keeps its raw, untrimmed text, so comments and odd lines come back
// unchanged on a rewrite.
struct TIniEntry
{
    bool IsKey = true;
    std::string Key;   // for a key
    std::string Value; // for a key; the raw line otherwise (comments, odd lines)
};

// The preamble section has an empty name and no header line; FindSection never matches it.
struct TIniSection
{
    std::string Name;
    bool Preamble = false; // lines before the first section header
    std::vector<TIniEntry> Entries;
};

// Device, inode, size and modification time in nanoseconds: a change to any of them, including a
// replacement by rename, forces a re-read.
struct TFileIdentity
{
    bool Exists = false;
    dev_t Dev = 0;
    ino_t Ino = 0;
    off_t Size = 0;
    long long MTimeNs = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// M guards every field below; all reads and writes of one file go through it.
struct TIniStore
{
    std::mutex M;
    // Path is what is stat-ed and written; Name is what ReadFileChecked reads.
    std::string Path; // with links resolved
    std::string Name; // as the first object named it: read through it and shown in messages
    std::vector<TIniSection> Sections;
    TFileIdentity Known;
    bool Loaded = false;
    // The file is there but could not be read: it is never written over, and reads give the
    // defaults (plus what this run wrote) until it reads again.
    std::string ReadError;
    // Reset in Refresh only when the error text changes, so the same failure is handed out once.
    bool Told = false; // ReadError was handed out by TakeReadErrorNotice
    // Why the last write of the file failed (the system's reason, or ReadError), empty after
    // one that worked.
    std::string WriteError;
    // Open updates: writes stay in memory until the last one ends.
    int Updates = 0;
    // A write arrived while an update was open; the commit that closes the last update writes the
    // file.
    bool Dirty = false;

    // A missing file gives Exists false with all other fields zero, so two looks at a missing file
    // compare equal and cause no re-read.
    static TFileIdentity Identify(const std::string& path)
    {
        TFileIdentity id;
        struct stat st
        {
        };
        if (::stat(path.c_str(), &st) == 0) {
            id.Exists = true;
            id.Dev = st.st_dev;
            id.Ino = st.st_ino;
            id.Size = st.st_size;
            // E.g. 10 s and 5 ns give 10000000005.
            id.MTimeNs =
                static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        }
        return id;
    }

    // A repeated header names the same section case-insensitively, so "[a]" after "[A]" keeps
    // appending to the first one.
    void Parse(const std::string& text)
    {
        Sections.clear();
        TIniSection* current = nullptr;
        std::size_t pos = 0;
        // A leading three-byte mark is skipped so it does not join the first line.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            pos = 3;
        // Lines end in LF, CR LF or a lone CR.
        while (pos <= text.size()) {
            std::size_t eol = text.find_first_of("\r\n", pos);
            if (eol == std::string::npos)
                eol = text.size();
            std::string line = text.substr(pos, eol - pos);
            pos = eol + 1;
            // CR LF counts as one break: for "a\r\nb" eol is 1, pos becomes 2, sees '\n' and moves
            // to 3.
            if (eol < text.size() && text[eol] == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
            const std::string t = Trim(line);
            if (t.empty())
                continue;
            if (t.front() == '[') {
                // The last ']' ends the name: "[ Main ] x" gives "Main"; with no ']' the rest
                // after '[' is taken.
                const auto close = t.rfind(']');
                const std::string name =
                    Trim(close == std::string::npos || close == 0 ? t.substr(1)
                                                                  : t.substr(1, close - 1));
                current = FindSection(name);
                if (!current) {
                    Sections.push_back(TIniSection{name, false, {}});
                    current = &Sections.back();
                }
                continue;
            }
            // Lines before any header go to a preamble section, made once.
            if (!current) {
                Sections.push_back(TIniSection{"", true, {}});
                current = &Sections.back();
            }
            const auto eq = t.find('=');
            // Comments, lines without '=', lines starting with '=' and every preamble line are
            // kept raw.
            if (t.front() == ';' || t.front() == '#' || eq == std::string::npos || eq == 0 ||
                current->Preamble) {
                current->Entries.push_back(TIniEntry{false, "", line});
                continue;
            }
            // Split at the first '=', both sides trimmed: "a = b = c" gives key "a", value "b =
            // c".
            current->Entries.push_back(
                TIniEntry{true, Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))});
        }
    }

    // The preamble comes first with no header; a blank line separates sections after the first;
    // keys are written as "key=value" and every line ends in LF.
    std::string Serialize() const
    {
        std::string out;
        for (const auto& s : Sections) {
            if (!s.Preamble) {
                if (!out.empty())
                    out += '\n';
                out += "[" + s.Name + "]\n";
            }
            for (const auto& e : s.Entries) {
                if (e.IsKey)
                    out += e.Key + "=" + e.Value + "\n";
                else
                    out += e.Value + "\n";
            }
        }
        return out;
    }

    // Re-reads the file when it changed on disk since it was last read or written.
    void Refresh()
    {
        // Pending writes of an open update are not thrown away by an outside change.
        if (Loaded && Updates > 0)
            return;
        const TFileIdentity now = Identify(Path);
        // Same identity: memory is kept, including changes made this run after a failed read.
        if (Loaded && now == Known)
            return;
        std::string text, error;
        // A missing file is empty and not an error; the first write creates it.
        if (!now.Exists) {
            Sections.clear();
            ReadError.clear();
        } else if (ReadFileChecked(Name, MaxSettingsFileBytes, text, &error)) {
            Parse(text);
            ReadError.clear();
        } else {
            // Sections are cleared so reads give the defaults; the file stays untouched.
            Sections.clear();
            if (error != ReadError)
                Told = false;
            ReadError = error;
        }
        Known = now;
        Loaded = true;
    }

    bool Flush()
    {
        // The read error is checked before the open-update case, so a write to an unreadable file
        // reports false even inside an update.
        if (!ReadError.empty()) {
            WriteError = ReadError;
            return false;
        }
        if (Updates > 0) {
            Dirty = true;
            return true;
        }
        return WriteNow();
    }

    bool WriteNow()
    {
        // Cleared first: a failed write also drops the pending mark.
        Dirty = false;
        if (!ReadError.empty()) {
            WriteError = ReadError;
            return false;
        }
        // On the disk before the rename, as every other save: a crash leaves the old file or
        // the new one.
        TWriteError error;
        const bool ok = WriteFileAtomic(Path, Serialize(), true, &error);
        WriteError = ok ? std::string() : error.Reason;
        // Recording the identity after this write keeps the next Refresh from re-reading the
        // store's own output.
        Known = Identify(Path);
        return ok;
    }

    TIniSection* FindSection(const std::string& name)
    {
        for (auto& s : Sections) {
            // Case-insensitive via SameText, so "main" finds "[Main]".
            if (!s.Preamble && SameText(s.Name, name))
                return &s;
        }
        return nullptr;
    }

    TIniEntry* FindKey(TIniSection* s, const std::string& key)
    {
        if (!s)
            return nullptr;
        for (auto& e : s->Entries) {
            if (e.IsKey && SameText(e.Key, key))
                return &e;
        }
        return nullptr;
    }
};

namespace {

// Guards only the registry map; ResetIniFileCache takes it before any store mutex.
std::mutex gRegistryMutex;
// Made on first use and never destroyed: an end through exit() still saves after the static
// destructors ran.
std::map<std::string, std::weak_ptr<TIniStore>>& Registry()
{
    // Allocated with new and never deleted.
    static auto& registry = *new std::map<std::string, std::weak_ptr<TIniStore>>;
    return registry;
}

// Made absolute, then links in the existing part are resolved, so "./s.ini" and "dir/../s.ini"
// share a store; on failure the less resolved form is used.
std::string CanonicalKey(const std::string& fileName)
{
    std::error_code ec;
    auto p = std::filesystem::absolute(NormalizePath(fileName), ec);
    if (ec)
        return NormalizePath(fileName);
    auto c = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal().string() : c.string();
}

std::shared_ptr<TIniStore> StoreFor(const std::string& fileName)
{
    const std::string key = CanonicalKey(fileName);
    std::lock_guard lock(gRegistryMutex);
    // operator[] makes an empty slot for a new path; lock() on it or on an expired store gives
    // null.
    auto& slot = Registry()[key];
    if (auto existing = slot.lock())
        return existing;
    auto store = std::make_shared<TIniStore>();
    store->Path = key;
    store->Name = NormalizePath(fileName);
    // Only a weak reference is kept: when the last TIniFile or TIniUpdate on the file goes, the
    // store goes, and the next open reads the file again.
    slot = store;
    // Drop dead slots now and then.
    for (auto it = Registry().begin(); it != Registry().end();) {
        if (it->second.expired())
            it = Registry().erase(it);
        else
            ++it;
    }
    return store;
}

bool BadKey(const std::string& key)
{
    // A blank key, or one holding '=' or a line break, would parse differently when read back.
    return Trim(key).empty() || key.find_first_of("=\r\n") != std::string::npos;
}

bool BadSection(const std::string& section)
{
    // Brackets or breaks would change how the header parses; an empty name passes and is written
    // as "[]".
    return section.find_first_of("[]\r\n") != std::string::npos;
}

// Each CR or LF becomes one blank: "a\r\nb" gives "a  b".
std::string OneLine(const std::string& value)
{
    std::string v = value;
    for (char& c : v) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return v;
}

} // namespace
} // namespace detail

void ResetIniFileCache()
{
    std::lock_guard lock(detail::gRegistryMutex);
    for (auto& [key, weak] : detail::Registry()) {
        if (auto store = weak.lock()) {
            std::lock_guard slock(store->M);
            // Loaded false makes the next Refresh re-read whatever the identity, dropping changes
            // held only in memory.
            store->Loaded = false;
        }
    }
}

std::string TIniFile::ReadError() const
{
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    return FStore->ReadError;
}

// Told lives in the shared store, so the notice is given once across every object on the file.
std::string TIniFile::TakeReadErrorNotice()
{
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    if (FStore->ReadError.empty() || FStore->Told)
        return {};
    FStore->Told = true;
    return FStore->ReadError;
}

// No Refresh: it reports the last write as it was.
std::string TIniFile::WriteError() const
{
    std::lock_guard lock(FStore->M);
    return FStore->WriteError;
}

// Refresh runs before the count goes up; while it is above zero Refresh keeps memory instead of
// re-reading.
TIniUpdate::TIniUpdate(const std::string& fileName) : FStore(detail::StoreFor(fileName))
{
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    ++FStore->Updates;
}

// Delegates by file name, reaching the same store as the TIniFile.
TIniUpdate::TIniUpdate(const TIniFile& ini) : TIniUpdate(ini.FileName()) {}

TIniUpdate::~TIniUpdate()
{
    // The result is kept in FOk and FError, not returned.
    Commit();
}

bool TIniUpdate::Commit()
{
    // A second call repeats the first answer without touching the count.
    if (FDone)
        return FOk;
    FDone = true;
    std::lock_guard lock(FStore->M);
    --FStore->Updates;
    // An inner commit writes nothing; it succeeds when the file was readable.
    if (FStore->Updates > 0)
        FOk = FStore->ReadError.empty();
    else
        FOk = FStore->Dirty ? FStore->WriteNow() : FStore->ReadError.empty();
    // A read error is named before a write error.
    if (!FOk)
        FError = FStore->ReadError.empty() ? FStore->WriteError : FStore->ReadError;
    else if (FStore->Updates == 0)
        FStore->WriteError.clear();
    return FOk;
}

TIniFile::TIniFile(const std::string& fileName)
    : FFileName(fileName), FStore(detail::StoreFor(fileName))
{
}

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const
{
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    // FindKey accepts the null of a missing section.
    auto* e = FStore->FindKey(FStore->FindSection(section), ident);
    return e ? e->Value : defaultValue;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                          int defaultValue) const
{
    // A missing key reads as empty text, handed to StrToIntDef with the default.
    return StrToIntDef(ReadString(section, ident, ""), defaultValue);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident,
                        bool defaultValue) const
{
    // "TRUE" gives true, "2" gives true, "yes" gives the default.
    const std::string s = Trim(ReadString(section, ident, ""));
    if (SameText(s, "true"))
        return true;
    if (SameText(s, "false"))
        return false;
    int v = 0;
    if (!TryStrToInt(s, v))
        return defaultValue;
    return v != 0;
}

double TIniFile::ReadFloat(const std::string& section, const std::string& ident,
                           double defaultValue) const
{
    return StrToFloatDef(ReadString(section, ident, ""), defaultValue);
}

double TIniFile::ReadDate(const std::string& section, const std::string& ident,
                          double defaultValue) const
{
    const double v = ReadFloat(section, ident, defaultValue);
    // The default and -1 come back unchecked; other values must be valid day numbers and lose
    // their time part.
    if (v == defaultValue || v == -1)
        return v;
    return IsValidDayNumber(v) ? DateOf(v) : defaultValue;
}

double TIniFile::ReadDateTime(const std::string& section, const std::string& ident,
                              double defaultValue) const
{
    const double v = ReadFloat(section, ident, defaultValue);
    if (v == defaultValue || v == -1)
        return v;
    // As ReadDate but the time part is kept.
    return IsValidDayNumber(v) ? v : defaultValue;
}

bool TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value)
{
    // Validation runs on the raw names; trimming follows, so " A " and "A" name the same section.
    if (detail::BadKey(ident) || detail::BadSection(section))
        return false;
    const std::string key = Trim(ident);
    const std::string sec = Trim(section);
    // Values are trimmed as Parse trims them, so what is stored equals what a re-read gives.
    const std::string v = Trim(detail::OneLine(value));
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    auto* s = FStore->FindSection(sec);
    if (!s) {
        // A new section goes to the end of the file.
        FStore->Sections.push_back(detail::TIniSection{sec, false, {}});
        s = &FStore->Sections.back();
    }
    if (auto* e = FStore->FindKey(s, key))
        e->Value = v;
    else
        s->Entries.push_back(detail::TIniEntry{true, key, v});
    return FStore->Flush();
}

bool TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    return WriteString(section, ident, IntToStr(value));
}

bool TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    return WriteString(section, ident, value ? "1" : "0");
}

bool TIniFile::WriteFloat(const std::string& section, const std::string& ident, double value)
{
    return WriteString(section, ident, FloatToStr(value));
}

bool TIniFile::WriteDate(const std::string& section, const std::string& ident, double value)
{
    // Negative values such as -1 are written as they are.
    return WriteString(section, ident, FloatToStr(value < 0 ? value : DateOf(value)));
}

bool TIniFile::WriteDateTime(const std::string& section, const std::string& ident, double value)
{
    return WriteString(section, ident, FloatToStr(value));
}

bool TIniFile::SectionExists(const std::string& section) const
{
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    return FStore->FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& ident) const
{
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    return FStore->FindKey(FStore->FindSection(section), ident) != nullptr;
}

bool TIniFile::EraseSection(const std::string& section)
{
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    auto& secs = FStore->Sections;
    const auto before = secs.size();
    // Every section of that name is removed; when none matched, nothing is written and the answer
    // is true.
    std::erase_if(secs, [&](const detail::TIniSection& s) {
        return !s.Preamble && SameText(s.Name, section);
    });
    if (secs.size() == before)
        return true;
    return FStore->Flush();
}

bool TIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    auto* s = FStore->FindSection(section);
    if (!s)
        return true;
    const auto before = s->Entries.size();
    std::erase_if(s->Entries,
                  [&](const detail::TIniEntry& e) { return e.IsKey && SameText(e.Key, ident); });
    if (s->Entries.size() == before)
        return true;
    return FStore->Flush();
}

void TIniFile::ReadSection(const std::string& section, std::vector<std::string>& keys) const
{
    // Cleared before locking, so a missing section leaves an empty list.
    keys.clear();
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    if (auto* s = FStore->FindSection(section)) {
        for (const auto& e : s->Entries) {
            if (e.IsKey)
                keys.push_back(e.Key);
        }
    }
}

void TIniFile::ReadSections(std::vector<std::string>& sections) const
{
    sections.clear();
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    for (const auto& s : FStore->Sections) {
        // The preamble has no name and is left out.
        if (!s.Preamble)
            sections.push_back(s.Name);
    }
}

void TIniFile::ReadSectionValues(const std::string& section, std::vector<std::string>& lines) const
{
    lines.clear();
    std::lock_guard lock(FStore->M);
    FStore->Refresh();
    if (auto* s = FStore->FindSection(section)) {
        for (const auto& e : s->Entries) {
            if (e.IsKey)
                lines.push_back(e.Key + "=" + e.Value);
        }
    }
}

} // namespace kpl
