// season_dump [--refdate yyyy-mm-dd] FILE: reads a season file and prints it as one JSON
// object; each team carries its records and strength of schedule as of the reference date
// (the season's own one unless --refdate names another).

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "ranking/SoSUtils.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--refdate" && i + 1 < argc)
            refDateText = argv[++i];
        else if (fileName.empty() && !arg.empty() && arg[0] != '-')
            fileName = arg;
        else
            fileName.clear(), i = argc;
    }
    double refDate = -1;
    if (fileName.empty() || (!refDateText.empty() && !kpl::TryStrToDate(refDateText, refDate))) {
        std::cerr << "usage: season_dump [--refdate yyyy-mm-dd] FILE\n";
        return 2;
    }
    try {
        const int version = zlv::test::SeasonFileVersion(fileName);
        if (version < 0) {
            std::cerr << "season_dump: cannot read the header of \"" << fileName << "\"\n";
            return 1;
        }
        if (version > zlv::FILEVERSION) {
            std::cerr << "season_dump: \"" << fileName << "\" is of version " << version
                      << ", newer than " << zlv::FILEVERSION << "\n";
            return 1;
        }
        zlv::TFBSeason season;
        if (!season.ReadData(fileName)) {
            std::cerr << "season_dump: cannot read \"" << fileName
                      << "\": " << zlv::LastSeasonReadError() << "\n";
            return 1;
        }
        if (refDate != -1)
            season.RestoreRefDate(refDate);
        // Records read the current season's reference date.
        struct CurrentSeason
        {
            zlv::TFBSeason* previous;
            explicit CurrentSeason(zlv::TFBSeason* s) : previous(zlv::FBS) { zlv::FBS = s; }
            ~CurrentSeason() { zlv::FBS = previous; }
        } current(&season);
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
            return j;
        };
        std::cout << zlv::test::SeasonToJson(season, version, records);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "season_dump: " << e.what() << "\n";
        return 1;
    }
}
