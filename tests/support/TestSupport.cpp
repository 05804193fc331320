/*
 * Filesystem and process helpers for tests, built on POSIX calls: temporary folders, whole-file
 * reads and writes, settings-file round trips, making one of several kinds of thing at a path, and
 * killing a forked process while it saves.
 */
#include "TestSupport.h"

#include "kpl/core/kplIniFile.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zlv::test {

TempDir::TempDir()
{
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // The constructor tries up to 100 random names under the system temp folder. create_directory
    // returns false when the name already exists, so a clash just tries again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = base / ("zlv-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(p)) {
            FPath = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
}

std::filesystem::path sourceDir()
{
    return ZLV_SOURCE_DIR;
}
std::filesystem::path binaryDir()
{
    return ZLV_BINARY_DIR;
}

std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& p, const std::string& text)
{
    // Missing parent folders are created first, and trunc discards any old content.
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

void replaceByAnotherProgram(const std::filesystem::path& p)
{
    const std::filesystem::path fresh = p.string() + ".new";
    writeFile(fresh, readFile(p) + "x");
    std::filesystem::rename(fresh, p);
}

namespace fs = std::filesystem;

std::string settingsTextAfter(const std::filesystem::path& folder, const std::string& before,
                              const std::function<void()>& run)
{
    writeFile(folder / "zlv.ini", before);
    // The cache is dropped after the write, so run sees the new text rather than a copy kept from
    // earlier.
    kpl::ResetIniFileCache();
    run();
    return readFile(folder / "zlv.ini");
}

std::string makeFileOfKind(const std::filesystem::path& p, TFileKind kind, std::size_t limit)
{
    switch (kind) {
    case TFileKind::Regular:
        writeFile(p, "data");
        break;
    case TFileKind::AtLimit:
        writeFile(p, std::string(limit, 'x'));
        break;
    case TFileKind::OverLimit:
        writeFile(p, std::string(limit + 1, 'x'));
        break;
    case TFileKind::Folder:
        fs::create_directory(p);
        break;
    case TFileKind::Fifo:
        ::mkfifo(p.c_str(), 0600);
        break;
    case TFileKind::LinkToDevZero:
        fs::create_symlink("/dev/zero", p);
        break;
    case TFileKind::LinkToRegular:
        writeFile(p.string() + ".target", "data");
        fs::create_symlink(p.string() + ".target", p);
        break;
    case TFileKind::ReadError:
        fs::create_symlink("/proc/self/mem", p);
        break;
    // Nothing is created for Missing, but the name is returned all the same.
    case TFileKind::Missing:
        break;
    }
    return p.string();
}

void killDuringSaves(int kills, const std::function<void(int)>& save,
                     const std::function<void()>& check)
{
    for (int k = 0; k < kills; ++k) {
        const pid_t child = ::fork();
        if (child < 0)
            throw std::runtime_error("cannot fork");
        // The child saves with generation 1, 2, 3 and so on until it is killed. An exception ends
        // it through _exit(1), which skips the static destructors and atexit handlers it copied
        // from the parent.
        if (child == 0) {
            try {
                for (int generation = 1;; ++generation)
                    save(generation);
            } catch (...) {
            }
            ::_exit(1);
        }
        // The delay is 200 plus 17k modulo 4800 microseconds, so k = 0, 1, 2 gives 200, 217 and
        // 234. waitpid reaps the child, so it is gone before check runs.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + (k * 4817) % 4800));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        kpl::ResetIniFileCache();
        check();
    }
}

} // namespace zlv::test
