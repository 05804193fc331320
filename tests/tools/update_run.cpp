// update_run HOME YEAR [--server URL] [--action replace|merge] [--reset] [--check-new]
//            [--now yyyy-mm-dd]
// Runs the data-file update without a window on the program folder HOME for the college season
// YEAR ("Data/YEAR.fbd"), downloading from the update server of HOME's settings unless --server
// names one, and prints the log lines as the update dialog shows them. --reset first resets the
// year's download information. --check-new runs the new-data check instead (as after a load,
// with the clock at --now when given) and prints its notice. Exit 0 when the action succeeded or
// nothing newer was there (or the check gave no error), 1 otherwise, 2 on bad arguments.

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/update/DataUpdate.h"
#include "shell/update/HttpGet.h"

#include <QCoreApplication>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The program folder is HOME; messages go to standard error.
class TToolHooks : public kpl::TPlatformHooks
{
public:
    explicit TToolHooks(std::string home) : FHome(std::move(home)) {}
    int MessageBox(const std::string& text, const std::string& caption, int flags) override
    {
        std::cerr << caption << ": " << text << "\n";
        return kpl::DefaultButtonOf(flags);
    }
    std::string ProgramFolder() override { return FHome; }
    std::string ProgramName() override { return "zlv"; }

private:
    std::string FHome;
};

int Usage()
{
    std::cerr << "usage: update_run HOME YEAR [--server URL] [--action replace|merge] [--reset] "
                 "[--check-new] [--now yyyy-mm-dd]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    std::error_code ec;
    const std::string home = std::filesystem::absolute(argv[1], ec).string();
    long long year = 0;
    if (!kpl::TryStrToInt64(argv[2], year) || year < 1800 || year > 9999)
        return Usage();
    std::string server;
    std::string action = "merge";
    std::string nowText;
    bool reset = false;
    bool checkNew = false;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--server" && i + 1 < argc)
            server = argv[++i];
        else if (arg == "--action" && i + 1 < argc)
            action = argv[++i];
        else if (arg == "--now" && i + 1 < argc)
            nowText = argv[++i];
        else if (arg == "--reset")
            reset = true;
        else if (arg == "--check-new")
            checkNew = true;
        else
            return Usage();
    }
    double now = kpl::SystemNow();
    if ((action != "merge" && action != "replace") ||
        (!nowText.empty() && !kpl::TryStrToDate(nowText, now)))
        return Usage();

    QCoreApplication app(argc, argv);
    TToolHooks hooks(home);
    kpl::InstallHooks(&hooks);
    int rc = 1;
    try {
        zlv::CreatePrefs();
        if (server.empty())
            server = zlv::Prefs->UpdateServer;
        auto ini = kpl::GetAppIniFile();
        zlv::TQtHttpClient client;
        const std::string file = zlv::GetFooballDataDir() + std::to_string(year) + ".fbd";
        if (checkNew) {
            const zlv::TNewDataNotice notice = zlv::CheckForNewData(
                client, *ini, server, file, static_cast<int>(year), zlv::Prefs->DatasetCheck, now);
            if (notice.Caption.empty())
                std::cout << "The new-data check does not run for this season now\n";
            else
                std::cout << notice.Caption << "\n" << notice.Text << "\n";
            rc = notice.Caption == zlv::NewDataErrorNotice("").Caption ? 1 : 0;
        } else {
            zlv::TDataUpdateSetup setup;
            setup.CurrentDatafile = file;
            setup.CurrentYear = static_cast<std::uint16_t>(year);
            setup.CurrentDatafileType = zlv::dtCollege;
            setup.UpdateServer = server;
            setup.SupportAddress = zlv::Prefs->SupportAddress;
            setup.DownloadDir = zlv::GetDataDownloadDir();
            zlv::TDataUpdate update(client, *ini, setup);
            struct TPrintedLog : zlv::TDataUpdateHost
            {
                void Log(const std::string& line) override
                {
                    std::cout << line << "\n" << std::flush;
                }
            } printed;
            update.SetHost(&printed);
            std::string error;
            bool resetFailed = false;
            if (reset && !update.Reset(&error)) {
                std::cout << zlv::StampNotSavedText(*ini, error) << "\n";
                resetFailed = true;
            } else if (reset)
                std::cout << zlv::ResetNotice << "\n";
            const bool ok = update.Run(zlv::TUpdateSource::usWeb, action == "merge");
            rc = (ok || update.NothingNewer()) && !resetFailed ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "update_run: " << e.what() << "\n";
        rc = 1;
    }
    zlv::Prefs.Renew();
    kpl::InstallHooks(nullptr);
    return rc;
}
