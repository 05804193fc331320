/*
 * Reads and writes the master list of television networks as INI text. Each section name is a
 * network's unique ID, with Name and Graphic keys. Graphic is stored as a bare file name and
 * joined to the TV folder on reading. A failed read sets a flag that makes every later save fail,
 * so the unreadable file is kept.
 */
#include "season/TV.h"

#include <filesystem>
#include <system_error>

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"
#include "season/SortBase.h"

namespace zlv {

namespace {

// A value on one line: line breaks become blanks.
std::string OneLine(const std::string& value)
{
    // A line break in a value would start a new key or section when the file is read back.
    std::string s = value;
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// A section name that reads back as written.
bool UsableSectionName(const std::string& id)
{
    // A name with blanks at its ends would come back trimmed, so it must equal its trimmed form.
    if (kpl::Trim(id).empty() || kpl::Trim(id) != id)
        return false;
    for (char c : id)
        if (c == '[' || c == ']' || c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

} // namespace

bool TTV::HasGraphic() const
{
    // The error_code overload does not throw; a missing or unreadable path gives false.
    std::error_code ec;
    return !Graphic().empty() && std::filesystem::is_regular_file(Graphic(), ec);
}

std::string TVInfoFileName()
{
    return GetTVDir() + "TVInfo.tvd";
}

bool TTVList::GetTVInfoWithUniqueId(const std::string& id, TTV*& found, bool sortFirst)
{
    found = GetItemWithUniqueID(id, sortFirst);
    return found != nullptr;
}

TTV* TTVList::GetNewTVInfo()
{
    auto tv = std::make_unique<TTV>();
    TTV* p = tv.get();
    // The ID is assigned before the list takes ownership; the returned pointer stays valid while
    // the network is in the list.
    AssignUniqueId(p);
    AddItem(std::move(tv));
    return p;
}

TNamedItems<TTV> TTVList::AssignListToStrings() const
{
    TNamedItems<TTV> out;
    for (TTV* tv : FItems)
        out.emplace_back(tv->Name(), tv);
    return out;
}

void TTVList::SortByName()
{
    Sort(CompareTVName);
}

bool TTVList::ReadMasterTVData()
{
    return ReadMasterTVData(TVInfoFileName(), GetTVDir());
}

bool TTVList::ReadMasterTVData(const std::string& fileName, const std::string& tvFolder)
{
    // Clearing first means a missing file leaves an empty list with FReadFailed false, so a later
    // save may create the file.
    Clear();
    FReadFailed = false;
    FReadError.clear();
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec))
        return false;
    kpl::TIniFile ini(fileName);
    FReadError = ini.ReadError();
    if (!FReadError.empty()) {
        FReadFailed = true;
        return false;
    }
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    // With no folder given, the graphic path is the file name alone.
    const std::string folder = tvFolder.empty() ? "" : kpl::IncludeTrailingPathDelimiter(tvFolder);
    for (const std::string& section : sections) {
        // A network the writer could not write back (no ID) would block every later save.
        if (!UsableSectionName(section))
            continue;
        auto tv = std::make_unique<TTV>();
        tv->SetUniqueID(section);
        tv->SetName(ini.ReadString(section, "Name", "?"));
        tv->SetGraphic(folder + kpl::SafeFileName(ini.ReadString(section, "Graphic", "")));
        AddItem(std::move(tv));
    }
    return true;
}

bool TTVList::SaveMasterTVData() const
{
    return SaveMasterTVData(TVInfoFileName());
}

bool TTVList::SaveMasterTVData(const std::string& fileName, std::string* error) const
{
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (FReadFailed)
        return fail("the file could not be read");
    std::string text;
    // Any unwritable ID stops the whole save before anything is written.
    for (const TTV* tv : FItems) {
        if (!UsableSectionName(tv->UniqueID()))
            return fail("a network's ID cannot be written");
        text += "[" + tv->UniqueID() + "]\n";
        text += "Name=" + OneLine(tv->Name()) + "\n";
        // Only the file name is kept, matching the read that prefixes the TV folder.
        text += "Graphic=" + OneLine(kpl::SafeFileName(kpl::ExtractFileName(tv->Graphic()))) + "\n";
    }
    kpl::TWriteError why;
    // The failure reason reaches `error` only when the atomic write fails.
    return kpl::WriteFileAtomic(fileName, text, true, &why) || fail(why.Reason);
}

} // namespace zlv
