#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "kpl/core/kplDate.h"

namespace zlv::test {

// The date m/d/y, by default in 2012.
inline double Day(int m, int d, int y = 2012)
{
    return kpl::EncodeDate(y, m, d);
}

// A fresh temporary folder, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return FPath; }
    std::string str() const { return FPath.string(); }

private:
    std::filesystem::path FPath;
};

// The project's source folder and the build folder, as the build set them.
std::filesystem::path sourceDir();
std::filesystem::path binaryDir();

std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& text);
// Another program replaces the file by a new one (written beside it, then renamed over it) that
// holds its bytes and one more: same name, other bytes, another file.
void replaceByAnotherProgram(const std::filesystem::path& p);

// The settings file "zlv.ini" of `folder` as `run` leaves it, started from the text `before`
// (the library's cached copy dropped first).
std::string settingsTextAfter(const std::filesystem::path& folder, const std::string& before,
                              const std::function<void()>& run);

// What stands at a name, made in a folder: each a file the program may be handed.
enum class TFileKind
{
    Regular,
    AtLimit,
    OverLimit,
    Folder,
    Fifo,
    LinkToDevZero,
    LinkToRegular,
    ReadError, // a regular file whose read fails (the kernel's own memory file)
    Missing
};

// Makes `p` of that kind (AtLimit and OverLimit: `limit` and limit + 1 bytes; LinkToRegular
// links to `p` + ".target") and returns its name.
std::string makeFileOfKind(const std::filesystem::path& p, TFileKind kind, std::size_t limit);

// Kills saves midway: `kills` times a child process calls save(1), save(2), ... without end
// and is killed with SIGKILL after a delay spread over 0.2 to 5 ms; check() then judges what
// the child left on disk (the parent's settings-file cache is dropped first).
void killDuringSaves(int kills, const std::function<void(int)>& save,
                     const std::function<void()>& check);

} // namespace zlv::test
