#pragma once
#include <filesystem>
#include <string>

namespace zlv::test {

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

} // namespace zlv::test
