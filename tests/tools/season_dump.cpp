// season_dump [--refdate yyyy-mm-dd] [--merge OTHER.fbd] FILE: reads a season file and prints
// it as one JSON object; each team carries its records, strength of schedule and bowl
// eligibility as of the reference date (the season's own one unless --refdate names another).
// "bowl" holds the verdict and whether the team is eligible now and at the projected end
// (beYes / beNo). --merge first merges OTHER into FILE as a downloaded file is merged into the
// local season (merge preferences at their defaults; FILE is rewritten), with the merge's
// progress lines on standard error.

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "ranking/SoSUtils.h"
#include "season/BEUtils.h"
#include "season/MergeUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/SeasonSwitch.h"
#include "season/TeamHistory.h"
#include "season/TeamRecords.h"
#include "support/SeasonJson.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::string fileName;
    std::string refDateText;
    std::string mergeFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--refdate" && i + 1 < argc)
            refDateText = argv[++i];
        else if (arg == "--merge" && i + 1 < argc)
            mergeFile = argv[++i];
        else if (fileName.empty() && !arg.empty() && arg[0] != '-')
            fileName = arg;
        else
            fileName.clear(), i = argc;
    }
    zlv::InstallTeamHistoryMaker();
    double refDate = -1;
    if (fileName.empty() || (!refDateText.empty() && !kpl::TryStrToDate(refDateText, refDate))) {
        std::cerr << "usage: season_dump [--refdate yyyy-mm-dd] [--merge OTHER.fbd] FILE\n";
        return 2;
    }
    try {
        if (!mergeFile.empty()) {
            const zlv::TMergeAttributes defaults;
            const bool merged = zlv::MergeDatafiles(
                mergeFile, fileName, [](const std::string& line) { std::cerr << line << "\n"; },
                &defaults);
            if (!merged) {
                std::cerr << "season_dump: cannot merge \"" << mergeFile << "\" into \"" << fileName
                          << "\"\n";
                return 1;
            }
        }
        std::string why;
        const int version = zlv::test::SeasonFileVersion(fileName, why);
        // A header that reads but holds a bad version is left to the reader, which names it.
        if (!why.empty()) {
            std::cerr << "season_dump: cannot read the header of \"" << fileName << "\": " << why
                      << "\n";
            return 1;
        }
        if (version > zlv::FILEVERSION) {
            std::cerr << "season_dump: \"" << fileName << "\" is of version " << version
                      << ", newer than " << zlv::FILEVERSION << "\n";
            return 1;
        }
        // Read as the main window reads a season: into the current one (records read its
        // reference date; the voter polls stay as the season has them).
        if (zlv::LoadSeason(fileName, nullptr) != zlv::TSeasonLoadResult::Loaded) {
            std::cerr << "season_dump: cannot read \"" << fileName
                      << "\": " << zlv::LastSeasonReadError() << "\n";
            zlv::FreeCurrentSeason();
            return 1;
        }
        zlv::TFBSeason& season = *zlv::FBS;
        if (refDate != -1)
            season.RestoreRefDate(refDate);
        const zlv::TSosOptions defaults;
        auto records = [&season, &defaults](const zlv::TTeam& team) {
            auto quote = [](const std::string& v) { return "\"" + v + "\""; };
            zlv::TTeamRecords& tr = *season.TR;
            const zlv::TWinLossRecord& all = tr.WinLossRecord(&team, 0);
            std::string j = ", \"record\": " + quote(all.WinsAndLossesAsText(false)) +
                            ", \"pct\": " + quote(all.PercentageAsText());
            j += ", \"conf_record\": " +
                 quote(tr.ConferenceWinLossRecord(&team).WinsAndLossesAsText(false));
            j += ", \"home_record\": " +
                 quote(tr.HomeWinLossRecordAtDate(&team, 0, -1).WinsAndLossesAsText(false));
            j += ", \"away_record\": " +
                 quote(tr.AwayWinLossRecordAtDate(&team, 0, -1).WinsAndLossesAsText(false));
            zlv::TSosListGroup sos(const_cast<zlv::TTeam*>(&team), &defaults);
            sos.GenerateAll(false);
            j += ", \"sos\": " + quote(kpl::FormatFloat("#00.00%", 100 * sos.SosPerc()));
            zlv::TBEInfo be;
            zlv::GetBowlEligibility(&season, &team, be);
            auto text = [](zlv::TBowlEligibleType t) {
                return std::string(zlv::BowlEligibleTypeText[t]);
            };
            j += ", \"bowl\": {\"verdict\": " + quote(text(be.GetEligibility())) +
                 ", \"now\": " + quote(text(be.Now.IsBE() ? zlv::beYes : zlv::beNo)) +
                 ", \"projected\": " + quote(text(be.Later.IsBE() ? zlv::beYes : zlv::beNo)) + "}";
            return j;
        };
        std::cout << zlv::test::SeasonToJson(season, version, records);
        zlv::FreeCurrentSeason();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "season_dump: " << e.what() << "\n";
        return 1;
    }
}
