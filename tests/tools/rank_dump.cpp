// rank_dump FILE --refdate yyyy-mm-dd [--seed N] (--config PATH.rcc | --weights IDX=W[,IDX=W...])
//           [--method IDX] [--weekly]
// Reads a season, ranks it as of the reference date with the given weights and prints JSON.

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/ZLVPollBuild.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/SeasonSwitch.h"
#include "season/Team.h"
#include "support/SeasonJson.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

using namespace zlv;
using zlv::test::JsonQuote;

namespace {

// Rounds v to the given number of decimals, prints it in fixed notation, then drops trailing zeros
// and a bare point: Num(2.5, 4) prints "2.5000" and returns "2.5", and Num(3.0, 4) returns "3".
std::string Num(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    double r = std::round(v * f) / f;
    // A small negative value such as -0.00001 at 4 decimals rounds to -0.0, which compares equal
    // to 0; assigning 0 makes it positive zero, so snprintf prints "0" and not "-0".
    if (r == 0)
        r = 0; // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    std::string s = buf;
    // With 0 decimals there is no point ("10"), and stripping zeros would turn 10 into "1", so
    // zeros are only stripped after a point.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

// Reads year, separator, month, separator and day; both separators must be '-', and TryEncodeDate
// decides whether the date exists and stores its day value.
bool ParseDate(const std::string& text, double& day)
{
    int y = 0, m = 0, d = 0;
    char a = 0, b = 0;
    std::istringstream in(text);
    if (!(in >> y >> a >> m >> b >> d) || a != '-' || b != '-')
        return false;
    return kpl::TryEncodeDate(y, m, d, day);
}

// One JSON object per ranked team in list order, each on its own indented line; a ranked entry
// without a team gets an empty name and id. methodFields adds the method's raw data (6 decimals)
// and its criteria text.
std::string ListJson(const TRankedList& list, bool methodFields)
{
    std::string out = "[";
    bool first = true;
    for (const TRankedTeam* rt : list) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        out += "{\"rank\": " + std::to_string(rt->Rank()) +
               ", \"team\": " + JsonQuote(rt->Team() ? rt->Team()->Name() : "") +
               ", \"id\": " + JsonQuote(rt->Team() ? rt->Team()->UniqueID() : "");
        if (methodFields)
            out += ", \"data\": " + Num(rt->Data, 6) + ", \"criteria\": " + JsonQuote(rt->Criteria);
        out += ", \"points\": " + Num(rt->Points(), 4) + "}";
    }
    // first is still true only if the loop never ran, so an empty list prints "[]" and a filled
    // one closes on its own line.
    return out + (first ? "]" : "\n  ]");
}

int Usage()
{
    std::cerr << "usage: rank_dump FILE --refdate yyyy-mm-dd [--seed N] (--config PATH.rcc | "
                 "--weights IDX=W[,IDX=W...]) [--method IDX] [--weekly]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string fileName = argv[1];
    std::string refText, config, weights;
    int method = -1;
    bool weekly = false;
    bool seeded = false;
    unsigned long seed = 0;
    // value takes the next argument as the option's value; when none is left it returns false and
    // the option falls through to the final else, which prints the usage.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        // The empty branches are intended: value has already stored the option's text.
        if (a == "--refdate" && value(refText)) {
        } else if (a == "--config" && value(config)) {
        } else if (a == "--weights" && value(weights)) {
        } else if (a == "--seed" && value(v)) {
            try {
                seed = std::stoul(v);
                seeded = true;
            } catch (const std::exception&) {
                return Usage();
            }
        } else if (a == "--method" && value(v)) {
            try {
                method = std::stoi(v);
            } catch (const std::exception&) {
                return Usage();
            }
        } else if (a == "--weekly") {
            weekly = true;
        } else {
            return Usage();
        }
    }
    double refDate = 0;
    // Exactly one of --config and --weights must be given: both or neither make the two empty()
    // results equal.
    if (refText.empty() || !ParseDate(refText, refDate) || config.empty() == weights.empty())
        return Usage();
    try {
        // Seeded before the season is read and ranked, so the tie breaks drawn during the run
        // follow from the seed.
        if (seeded)
            kpl::RandSeed(static_cast<std::uint32_t>(seed));
        // Read as the main window reads a season (the voter polls as the season has them).
        if (LoadSeason(fileName, nullptr) != TSeasonLoadResult::Loaded) {
            std::cerr << "rank_dump: cannot read \"" << fileName << "\": " << LastSeasonReadError()
                      << "\n";
            FreeCurrentSeason();
            return 1;
        }
        TFBSeason* season = FBS;
        season->SetRefDate(refDate);
        TRankMethodsList& rr = RR;
        rr.FixMethodNames(season->FBYear);
        if (!config.empty()) {
            if (!rr.ReadCriteriaFromPath(config)) {
                // The reason as the program names it.
                std::cerr << "rank_dump: cannot read the configuration \"" << config << "\": "
                          << (!rr.LastReadError().empty() ? rr.LastReadError()
                              : kpl::FileExists(config) ? "it is not a valid ranking configuration"
                                                        : "the file does not exist")
                          << "\n";
                FreeCurrentSeason();
                return 1;
            }
        } else {
            std::istringstream in(weights);
            std::string item;
            // Each item is IDX=W. A missing '=', a number stoi cannot read, or an index with no
            // method all leave m null and exit with code 2.
            while (std::getline(in, item, ',')) {
                const auto eq = item.find('=');
                TRankMethod* m = nullptr;
                int w = 0;
                try {
                    if (eq == std::string::npos)
                        throw std::invalid_argument(item);
                    m = rr.MethodWithMIdx(std::stoi(item.substr(0, eq)));
                    w = std::stoi(item.substr(eq + 1));
                } catch (const std::exception&) {
                    m = nullptr;
                }
                if (m == nullptr) {
                    std::cerr << "rank_dump: bad weight \"" << item << "\"\n";
                    FreeCurrentSeason();
                    return 2;
                }
                m->SetWeight(w);
            }
        }
        // Runs after the weights are set, so the ranking sees the methods chosen by --config or
        // --weights.
        rr.Initialize(season);
        // Without a weighted method there is nothing to rank; with one, false is a failure.
        if (!rr.DoRanking() && rr.NumberOfSelectedMethods() > 0) {
            std::cerr << "rank_dump: the ranking run failed\n";
            FreeCurrentSeason();
            return 1;
        }

        std::string out =
            "{\n  \"refdate\": " + JsonQuote(kpl::FormatDateTime("yyyy-mm-dd", season->RefDate())) +
            ",\n  \"methods\": [";
        // Lists only the selected methods, with their weight and their percentage share at 4
        // decimals.
        for (int i = 0; i < rr.NumberOfSelectedMethods(); ++i) {
            const TRankMethod* m = rr.GetSelectedMethod(i);
            out += i ? ",\n    " : "\n    ";
            out += "{\"idx\": " + std::to_string(m->MIdx()) +
                   ", \"name\": " + JsonQuote(m->Name()) +
                   ", \"short\": " + JsonQuote(m->ShortName()) +
                   ", \"weight\": " + std::to_string(m->GetWeight()) +
                   ", \"share\": " + Num(m->WeightPerc(), 4) + "}";
        }
        // No selected method gives an empty "[]" array, matching ListJson's layout.
        out += rr.NumberOfSelectedMethods() ? "\n  ]" : "]";
        out += ",\n  \"ranking\": " + ListJson(*rr.ZlvRanking(), false);
        // The ranked list of the method named by --method is added after the combined ranking; an
        // unknown index exits with code 2.
        if (method >= 0) {
            TRankMethod* m = rr.MethodWithMIdx(method);
            if (m == nullptr) {
                std::cerr << "rank_dump: no method " << method << "\n";
                FreeCurrentSeason();
                return 2;
            }
            if (!m->IsUsed()) {
                // A method without weight is ranked on its own for the dump.
                m->GenerateRanking(true);
            }
            out += ",\n  \"method\": {\"idx\": " + std::to_string(m->MIdx()) +
                   ", \"name\": " + JsonQuote(m->Name()) +
                   ", \"list\": " + ListJson(*m->RankedList(), true) + "}";
        }
        if (weekly) {
            std::string msg;
            TZLVBuildOptions options;
            // Builds the weekly lists into the season's ZLV poll; ok and the builder's message are
            // printed even on failure, followed by whatever lists the poll then holds.
            const bool ok = BuildZLVRankingLists(*season, rr, options, msg);
            out += ",\n  \"weekly\": {\"ok\": " + std::string(ok ? "true" : "false") +
                   ", \"message\": " + JsonQuote(msg) + ", \"lists\": [";
            TPoll* poll = season->GetPollByType(ptZLV);
            // With no ZLV poll the loop does not run and "lists" stays empty.
            for (int i = 0; poll && i < poll->Count(); ++i) {
                const TRankedList* list = poll->GetRankedList(i);
                out += i ? ",\n  {" : "\n  {";
                out +=
                    "\"date\": " + JsonQuote(kpl::FormatDateTime("yyyy-mm-dd", list->RankDate())) +
                    ", \"entries\": " + ListJson(*list, false) + "}";
            }
            out += "]}";
        }
        out += "\n}\n";
        std::cout << out;
        // Frees the loaded season before a successful exit, as the error exits above also do.
        FreeCurrentSeason();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "rank_dump: " << e.what() << "\n";
        return 1;
    }
}
