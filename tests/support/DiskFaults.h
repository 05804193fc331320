#pragma once
// A full disk, a read-only file system or a read-only file, as the program's file layer sees
// them: its fault hook fails the steps of every write under one folder with the system's error.

#include "kpl/core/kplLib.h"

#include <filesystem>
#include <map>
#include <string>

namespace zlv::test {

enum class TDiskFault
{
    NoSpace,            // folders and files are made, their data do not fit (ENOSPC)
    ReadOnlyFileSystem, // nothing is made or replaced (EROFS)
    ReadOnlyFile,       // an existing file may not be replaced (EACCES)
};

const char* DiskFaultName(TDiskFault fault);

// Installs the fault for writes under `folder` while it lives (the previous hook comes back).
class TScopedDiskFault
{
public:
    TScopedDiskFault(TDiskFault fault, const std::filesystem::path& folder);
    ~TScopedDiskFault();
    TScopedDiskFault(const TScopedDiskFault&) = delete;
    TScopedDiskFault& operator=(const TScopedDiskFault&) = delete;

    // The errno the writes fail with and the system's text of it.
    int Code() const { return FCode; }
    std::string Reason() const;

private:
    int FCode = 0;
    kpl::TFileFaultHook FPrevious;
};

// Every file under `folder` (relative name -> content; folders as names ending in "/"), to see
// that a failed save changed nothing and left nothing behind.
std::map<std::string, std::string> folderSnapshot(const std::filesystem::path& folder);

} // namespace zlv::test
