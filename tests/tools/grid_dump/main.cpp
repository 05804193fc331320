// grid_dump FILE --refdate yyyy-mm-dd --grid NAME [--level ID] [--conference NAME] [--team NAME]
//           [--poll TYPE] [--date yyyy-mm-dd] [--weights IDX=W,...] [--years N] [--current]
//           [--seed N]
// Builds the named grid's rows as its page does (same classes, default settings, pictures off)
// and prints them tab-separated: the column headers, then one line per grid row. Needs no
// display; reads a settings file only when ZLV_HOME names a program folder. Ties are broken by
// the random generator, seeded from the clock unless --seed gives the seed: with --seed the
// output is repeatable.
// Each grid is one file of this folder (see GridDump.h).

#include "GridDump.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/SeasonSwitch.h"
#include "season/TrackTeam.h"

#include <QApplication>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace zlv;
using namespace zlv::griddump;

namespace {

bool ParseDate(const std::string& text, double& day)
{
    int y = 0, m = 0, d = 0;
    char a = 0, b = 0;
    std::istringstream in(text);
    if (!(in >> y >> a >> m >> b >> d) || a != '-' || b != '-' || !in.eof())
        return false;
    return kpl::TryEncodeDate(y, m, d, day);
}

bool ParseWeights(const std::string& text, std::vector<std::pair<int, int>>& weights)
{
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos)
            return false;
        try {
            std::size_t u1 = 0, u2 = 0;
            const int idx = std::stoi(item.substr(0, eq), &u1);
            const int w = std::stoi(item.substr(eq + 1), &u2);
            if (u1 != eq || u2 != item.size() - eq - 1)
                return false;
            weights.emplace_back(idx, w);
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

// 0 to 100, as the history view's "Years" takes it.
bool ParseYears(const std::string& text, int& years)
{
    std::istringstream in(text);
    int n = -1;
    if (!(in >> n) || !in.eof() || n < 0 || n > 100)
        return false;
    years = n;
    return true;
}

// A whole number that fits the generator's 32 bits.
bool ParseSeed(const std::string& text, unsigned long& seed)
{
    std::istringstream in(text);
    unsigned long n = 0;
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || !(in >> n) ||
        !in.eof() || n > std::numeric_limits<std::uint32_t>::max())
        return false;
    seed = n;
    return true;
}

int Usage()
{
    std::cerr << "usage: grid_dump FILE --refdate yyyy-mm-dd --grid NAME [--level ID] "
                 "[--conference NAME] [--team NAME] [--poll TYPE] [--date yyyy-mm-dd] "
                 "[--weights IDX=W,...] [--years N] [--current] [--seed N]\ngrids:";
    for (const auto& g : Grids())
        std::cerr << " " << g.first;
    std::cerr << "\n";
    return 2;
}

// Without ZLV_HOME the program folder is a fresh, empty temporary folder: no settings file of
// the tool's own folder is read, and nothing is written beside it.
class TScratchHome : public kpl::TPlatformHooks
{
public:
    TScratchHome()
    {
        const auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            FPath = base / ("grid_dump-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            if (std::filesystem::create_directory(FPath))
                break;
        }
    }
    ~TScratchHome() override
    {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    std::string ProgramFolder() override { return FPath.string(); }
    std::string ProgramName() override { return "grid_dump"; }

private:
    std::filesystem::path FPath;
};

// Qt's notices go to stderr as usual, except the one about a missing runtime folder.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type != QtFatalMsg && msg.startsWith("QStandardPaths:"))
        return;
    std::cerr << msg.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    TGridDumpArgs args;
    args.File = argv[1];
    std::string grid, refText, dateText;
    bool seeded = false;
    unsigned long seed = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string weights, years, seedText;
        if (a == "--refdate" && value(refText)) {
        } else if (a == "--grid" && value(grid)) {
        } else if (a == "--level" && value(args.Level)) {
        } else if (a == "--conference" && value(args.Conference)) {
        } else if (a == "--team" && value(args.Team)) {
        } else if (a == "--poll" && value(args.Poll)) {
        } else if (a == "--date" && value(dateText)) {
        } else if (a == "--weights" && value(weights)) {
            if (!ParseWeights(weights, args.Weights))
                return Usage();
        } else if (a == "--years" && value(years)) {
            if (!ParseYears(years, args.Years))
                return Usage();
        } else if (a == "--current") {
            args.UseCurrentYear = true;
        } else if (a == "--seed" && value(seedText)) {
            if (!ParseSeed(seedText, seed))
                return Usage();
            seeded = true;
        } else {
            return Usage();
        }
    }
    if (refText.empty() || !ParseDate(refText, args.RefDate) || grid.empty())
        return Usage();
    if (!dateText.empty() && !ParseDate(dateText, args.Date))
        return Usage();
    if (seeded)
        kpl::RandSeed(static_cast<std::uint32_t>(seed));
    const TGridDumpBuilder* builder = FindGrid(grid);
    if (builder == nullptr) {
        std::cerr << "grid_dump: unknown grid \"" << grid << "\"\n";
        return 1;
    }

    // Models that need Qt run on the offscreen platform, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);

    std::unique_ptr<TScratchHome> scratch;
    const char* home = std::getenv("ZLV_HOME");
    if (home == nullptr || *home == 0) {
        scratch = std::make_unique<TScratchHome>();
        kpl::InstallHooks(scratch.get());
    }
    int rc = 0;
    try {
        CreatePrefs();
        Prefs->UseImages = false;
        SosOptions.LoadSettings();
        TRankMethodsList& rr = GetRR();
        CreateTrackTeam();

        // Read as the main window reads a season: into the current one, so that what a read
        // sets for the whole program (the voter polls) stays as the season has it.
        if (LoadSeason(args.File, nullptr) != TSeasonLoadResult::Loaded) {
            std::cerr << "grid_dump: cannot read \"" << args.File << "\": " << LastSeasonReadError()
                      << "\n";
            rc = 1;
        } else {
            TFBSeason* season = FBS;
            season->SetRefDate(args.RefDate);
            rr.FixMethodNames(season->FBYear);
            for (const auto& [idx, w] : args.Weights) {
                TRankMethod* m = rr.MethodWithMIdx(idx);
                if (m == nullptr)
                    throw TGridDumpError("no rank method " + std::to_string(idx));
                m->SetWeight(w);
            }
            const TGridDumpContext context(*season, args);
            std::cout << FormatRows((*builder)(context));
        }
    } catch (const TGridDumpError& e) {
        std::cerr << "grid_dump: " << e.what() << "\n";
        rc = 1;
    } catch (const std::exception& e) {
        std::cerr << "grid_dump: " << e.what() << "\n";
        rc = 1;
    }
    // Nothing is saved: the tool only reads.
    RR.Invalidate();
    FreeCurrentSeason();
    TrackTeam.Renew();
    Prefs.Renew();
    kpl::InstallHooks(nullptr);
    return rc;
}
