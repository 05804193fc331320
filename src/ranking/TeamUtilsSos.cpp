// The strength-of-schedule members of the season's team queries; they live in the ranking
// library because the computation does.
#include <string>

#include "ranking/SoSUtils.h"
#include "season/Season.h"
#include "season/SeasonIndex.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

namespace zlv {

std::unique_ptr<TSosListGroup> TTeamUtils::DoZLVSosWork(const TTeam* team, bool quickly)
{
    auto group = std::make_unique<TSosListGroup>(const_cast<TTeam*>(team));
    group->GenerateAll(quickly);
    return group;
}

// The same tallies as a TSosListGroup generated with the process-wide options (the group's
// ORecord and OORecord), without building its entries.
const TTeamUtils::TSosTallyPair& TTeamUtils::SosTallies(const TTeam* team)
{
    TSosTallies t;
    auto compute = [&](TSosTallyPair& into) {
        ComputeSosTallies(const_cast<TTeam*>(team), SosOptions, t);
        into.O = t.O;
        into.OO = t.OO;
    };
    // The computation reads the current season; another season's queries are not kept.
    if (FFBS != FBS || !FBS) {
        compute(FSosScratch);
        return FSosScratch;
    }
    const TSeasonIndex& index = FBS->Index();
    const int number = index.IndexOf(team);
    if (number < 0) {
        compute(FSosScratch);
        return FSosScratch;
    }
    const unsigned key = SosCountingKey(SosOptions);
    if (index.Version() != FSosIndexVersion || key != FSosKey ||
        FSosTallies.size() != static_cast<size_t>(index.TeamCount())) {
        FSosIndexVersion = index.Version();
        FSosKey = key;
        FSosTallies.assign(static_cast<size_t>(index.TeamCount()), TSosTallyPair{});
        FSosHave.assign(static_cast<size_t>(index.TeamCount()), false);
    }
    TSosTallyPair& slot = FSosTallies[static_cast<size_t>(number)];
    if (!FSosHave[static_cast<size_t>(number)]) {
        compute(slot);
        FSosHave[static_cast<size_t>(number)] = true;
    }
    return slot;
}

double TTeamUtils::ZLVSoS(const TTeam* team, bool /*quickly*/)
{
    const TSosOptions& opt = SosOptions;
    if (opt.OWeight() + opt.OOWeight() == 0)
        return 0;
    const TSosTallyPair& t = SosTallies(team);
    return SosPercOf(opt, t.O, t.OO);
}

TWeightedWinLossRecord& TTeamUtils::ZLVOpponentsRecord(const TTeam* team, bool /*quickly*/)
{
    Fwl.AssignRecord(SosTallies(team).O);
    return Fwl;
}

TWeightedWinLossRecord& TTeamUtils::ZLVOpponentsOpponentsRecord(const TTeam* team, bool /*quickly*/)
{
    Fwl.AssignRecord(SosTallies(team).OO);
    return Fwl;
}

void TTeamList::SortBySos()
{
    if (Count() < 2)
        return;
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (TTeam* t : FItems) {
        t->SetSortValue(0, FBS && FBS->TU ? FBS->TU->ZLVSoS(t, false) : 0);
        const std::string& name = t->Name();
        const size_t p = name.empty() ? std::string::npos : letters.find(name[0]);
        t->SetSortValue(1, p == std::string::npos ? 0.0 : -static_cast<double>(p + 1));
    }
    Sort(CompareTeamSortValueDec);
}

} // namespace zlv
