// The strength-of-schedule members of the season's team queries; they live in the ranking
// library because the computation does.
#include <string>

#include "ranking/SoSUtils.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

namespace zlv {

std::unique_ptr<TSosListGroup> TTeamUtils::DoZLVSosWork(const TTeam* team, bool quickly)
{
    auto group = std::make_unique<TSosListGroup>(const_cast<TTeam*>(team));
    group->GenerateAll(quickly);
    return group;
}

double TTeamUtils::ZLVSoS(const TTeam* team, bool quickly)
{
    return DoZLVSosWork(team, quickly)->SosPerc();
}

TWeightedWinLossRecord& TTeamUtils::ZLVOpponentsRecord(const TTeam* team, bool quickly)
{
    auto group = DoZLVSosWork(team, quickly);
    Fwl.AssignRecord(group->ORecord());
    return Fwl;
}

TWeightedWinLossRecord& TTeamUtils::ZLVOpponentsOpponentsRecord(const TTeam* team, bool quickly)
{
    auto group = DoZLVSosWork(team, quickly);
    Fwl.AssignRecord(group->OORecord());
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
