#pragma once
// Starting the real program in a widget test: the build's sample season in a scratch program
// folder, and start options that keep each test's instance apart.

#include "shell/app/ZlvProgram.h"
#include "support/TestSupport.h"

#include <QString>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace zlv::test {

// Copies the sample season into folder/Data under each name; false when the build made none.
inline bool copySampleSeason(const std::filesystem::path& folder,
                             std::initializer_list<const char*> names = {"2012.fbd"})
{
    namespace fs = std::filesystem;
    const fs::path sample = binaryDir() / "bin" / "Data" / "2012.fbd";
    if (!fs::exists(sample))
        return false;
    fs::create_directories(folder / "Data");
    for (const char* name : names)
        fs::copy_file(sample, folder / "Data" / name);
    return true;
}

// Options of a program started by a test: no Qt hooks, a short wait for a running instance,
// and an instance key of its own (name and folder).
inline TZlvStartOptions testStartOptions(const QString& instanceKey)
{
    TZlvStartOptions o;
    o.InstanceKey = instanceKey;
    o.Arguments = {"zlv"};
    o.InstallQtHooks = false;
    o.ActivateTimeoutMs = 300;
    return o;
}

inline QString testInstanceKey(const char* name, const std::string& folder)
{
    return QString("PREVINST:%1-%2").arg(name, QString::fromStdString(folder));
}

} // namespace zlv::test
