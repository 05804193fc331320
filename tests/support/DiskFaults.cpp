/*
 * Simulates disk errors for file steps that go through kpl's fault hook. While a TScopedDiskFault
 * lives, its hook returns an errno for the chosen steps on paths under one folder, and 0 for
 * everything else. The destructor puts the hook that was there before back in place.
 * folderSnapshot maps a folder's contents, so a test can compare the folder before and after a
 * failed save.
 */
#include "support/DiskFaults.h"

#include "support/TestSupport.h"

#include <cerrno>
#include <cstring>

namespace zlv::test {

// Gives a readable name for test output; any value outside the three kinds gives "?".
const char* DiskFaultName(TDiskFault fault)
{
    switch (fault) {
    case TDiskFault::NoSpace:
        return "NoSpace";
    case TDiskFault::ReadOnlyFileSystem:
        return "ReadOnlyFileSystem";
    case TDiskFault::ReadOnlyFile:
        return "ReadOnlyFile";
    }
    return "?";
}

TScopedDiskFault::TScopedDiskFault(TDiskFault fault, const std::filesystem::path& folder)
{
    // NoSpace maps to ENOSPC, ReadOnlyFileSystem to EROFS, and ReadOnlyFile to EACCES.
    FCode = fault == TDiskFault::NoSpace              ? ENOSPC
            : fault == TDiskFault::ReadOnlyFileSystem ? EROFS
                                                      : EACCES;
    // Paths are normalised on both sides and compared as a string prefix, so a sibling folder
    // whose name starts with the same text also matches.
    const std::string prefix = folder.lexically_normal().string();
    const int code = FCode;
    // The hook is called after the constructor returns, so it captures copies of the fault, the
    // prefix and the code rather than referring to members.
    FPrevious =
        kpl::SetFileFaultHook([fault, prefix, code](kpl::TFileStep step, const std::string& path) {
            // Returning 0 lets the step go ahead.
            if (std::filesystem::path(path).lexically_normal().string().rfind(prefix, 0) != 0)
                return 0;
            using S = kpl::TFileStep;
            switch (fault) {
            case TDiskFault::NoSpace:
                // Reads and other steps still succeed, as they would on a full disk.
                return step == S::Write || step == S::MakeFolder ? code : 0;
            case TDiskFault::ReadOnlyFileSystem:
                return code;
            case TDiskFault::ReadOnlyFile: {
                std::error_code ec;
                // Only replacing an existing file fails; a new file can still be written.
                return step == S::Replace && std::filesystem::exists(path, ec) ? code : 0;
            }
            }
            return 0;
        });
}

TScopedDiskFault::~TScopedDiskFault()
{
    // Putting the previous hook back lets nested faults end in reverse order.
    kpl::SetFileFaultHook(std::move(FPrevious));
}

std::string TScopedDiskFault::Reason() const
{
    // The system's message for the errno the hook returns.
    return std::strerror(FCode);
}

std::map<std::string, std::string> folderSnapshot(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::error_code ec;
    // A missing folder, or a path that is not a folder, gives an empty map.
    if (!fs::is_directory(folder, ec))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        const std::string name = fs::relative(entry.path(), folder, ec).string();
        // Folders are keyed by their relative path with a trailing "/" and empty content; files
        // are keyed by relative path with their full content.
        if (entry.is_directory(ec))
            files[name + "/"] = "";
        else
            files[name] = readFile(entry.path());
    }
    return files;
}

} // namespace zlv::test
