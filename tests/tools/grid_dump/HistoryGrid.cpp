// "history": the Teams page's history tree of a team (--team) with every history type offered
// checked: each group node with its records as shown collapsed (W-L), then its game nodes. The
// years are those the view checks for --years and --current, read from FILE's folder as the
// program reads them from "Data/".

#include "GridDump.h"

#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "pages/teams/HistoryViewModel.h"
#include "season/MergeUtils.h"
#include "season/Season.h"
#include "season/Team.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace zlv::griddump {
namespace {

namespace fs = std::filesystem;

// While it lives, the program folder is a scratch folder whose "Data" is FILE's folder; every
// other service is the one installed before.
class TDataFolderHooks : public kpl::TPlatformHooks
{
public:
    explicit TDataFolderHooks(const fs::path& dataFolder) : FPrevious(kpl::Hooks())
    {
        const fs::path base = fs::temp_directory_path();
        for (int i = 0;; ++i) {
            FHome = base /
                    ("grid_dump-history-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            if (fs::create_directory(FHome))
                break;
        }
        fs::create_directory_symlink(fs::absolute(dataFolder), FHome / "Data");
        FInstalled = kpl::InstallHooks(this);
    }
    ~TDataFolderHooks() override
    {
        kpl::InstallHooks(FInstalled);
        std::error_code ec;
        fs::remove(FHome / "Data", ec); // the link only, never the folder it names
        fs::remove_all(FHome, ec);
    }
    TDataFolderHooks(const TDataFolderHooks&) = delete;
    TDataFolderHooks& operator=(const TDataFolderHooks&) = delete;

    int MessageBox(const std::string& text, const std::string& caption, int flags) override
    {
        return FPrevious.MessageBox(text, caption, flags);
    }
    int Question(const std::string& text, const std::string& caption, int flags) override
    {
        return FPrevious.Question(text, caption, flags);
    }
    void BeginBusyCursor() override { FPrevious.BeginBusyCursor(); }
    void EndBusyCursor() override { FPrevious.EndBusyCursor(); }
    bool PlaySound(const std::string& filePath) override { return FPrevious.PlaySound(filePath); }
    std::string ChooseFile(kpl::TFileChooserMode mode, const std::string& folder,
                           const std::string& mask, const std::string& caption,
                           const std::string& defaultName) override
    {
        return FPrevious.ChooseFile(mode, folder, mask, caption, defaultName);
    }
    double Now() override { return FPrevious.Now(); }
    std::string ProgramFolder() override { return FHome.string(); }
    std::string ProgramName() override { return FPrevious.ProgramName(); }

private:
    kpl::TPlatformHooks& FPrevious;
    kpl::TPlatformHooks* FInstalled = nullptr;
    fs::path FHome;
};

// Column 0 of a game node as the tree draws it: date, year, then the result and the score.
std::string GameText(const THistoryRow& r)
{
    std::string text = r.Date + " " + r.Year + "  ";
    if (!r.Word.empty())
        text += r.Word + " ";
    text += r.Opponent;
    if (!r.Score.empty())
        text += " " + r.Score;
    return text;
}

TGridRows BuildHistoryGrid(const TGridDumpContext& context)
{
    TTeam* team = context.RequireTeam();
    TFBSeason& season = context.Season();
    {
        fs::path folder = fs::path(context.Args().File).parent_path();
        const TDataFolderHooks data(folder.empty() ? fs::path(".") : folder);
        const std::vector<int> years = HistoryYears(HistorySeasonFiles(season.DatafileType),
                                                    season.FBYear, context.Args().UseCurrentYear);
        const std::vector<bool> checks = ChecksForYears(years, context.Args().Years, season.FBYear);
        std::vector<int> chosen;
        for (std::size_t i = 0; i < years.size(); ++i)
            if (checks[i])
                chosen.push_back(years[i]);
        BuildHistory(season, chosen);
    }
    THistoryTypeSet types;
    for (THistoryType t : OfferedHistoryTypes(season.DatafileType))
        types.Include(t);

    TGridRows rows;
    rows.emplace_back(std::begin(HistoryColumns), std::end(HistoryColumns));
    for (const THistoryRow& r : HistoryRows(team->History(), types)) {
        std::vector<std::string> line(std::size(HistoryColumns));
        if (r.IsGame) {
            line[0] = GameText(r);
            line[6] = r.OppRank;
            line[7] = kpl::Trim(r.OppAtGame.Text);
            line[8] = kpl::Trim(r.OppSeason.Text);
            line[9] = r.GameTitle;
        } else {
            line[0] = r.Title;
            for (int i = 0; i < 5; ++i)
                line[static_cast<std::size_t>(i) + 1] = kpl::Trim(r.Collapsed[i].Text);
        }
        for (std::string& cell : line) // names are plain text: only the separators go
            for (char& c : cell)
                if (c == '\t' || c == '\n' || c == '\r')
                    c = ' ';
        rows.push_back(std::move(line));
    }
    return rows;
}

const TGridRegistrar registrar("history", &BuildHistoryGrid);

} // namespace
} // namespace zlv::griddump
