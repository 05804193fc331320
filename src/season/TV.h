#pragma once

#include <string>

#include "season/ZLVItem.h"

namespace zlv {

// A television network; Graphic holds the full path of its logo in the TV folder.
class TTV : public TZLVItem
{
public:
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    // The picture file exists.
    bool HasGraphic() const;

private:
    std::string FName;
};

// The networks, shared by all seasons, kept in the INI-format file "TVInfo.tvd".
class TTVList : public TUniqueIDList<TTV>
{
public:
    TTVList() : TUniqueIDList<TTV>(true) {}

    // The network at a valid index.
    TTV* GetTV(int i) const { return Items(i); }
    bool GetTVInfoWithUniqueId(const std::string& id, TTV*& found, bool sortFirst);
    // A new network with a new unique ID, appended.
    TTV* GetNewTVInfo();
    TNamedItems<TTV> AssignListToStrings() const;
    void SortByName();
    // The list file is there but could not be read (not a regular file, larger than 1 MB, a
    // read error): ReadError says why, and the file is not written over.
    bool ReadFailed() const { return FReadFailed; }
    const std::string& ReadError() const { return FReadError; }

    // Reads the list file (empties the list first); false when the file does not exist or
    // cannot be read.
    bool ReadMasterTVData();
    bool ReadMasterTVData(const std::string& fileName, const std::string& tvFolder);
    // Writes the list file atomically; false on any failure (the old file then stays) and
    // after a failed read; `error` then says why.
    bool SaveMasterTVData() const;
    bool SaveMasterTVData(const std::string& fileName, std::string* error = nullptr) const;

private:
    bool FReadFailed = false;
    std::string FReadError;
};

// "TVInfo.tvd" in the program's TV folder.
std::string TVInfoFileName();

} // namespace zlv
