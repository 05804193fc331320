#include "ranking/TeamSos.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ranking/SoSUtils.h"
#include "ranking/SosRings.h"
#include "season/Season.h"
#include "season/SeasonIndex.h"
#include "season/Team.h"

namespace zlv {

namespace {

// Each team's two tallies by team number, for one index build and one counting key, where the
// rings do not count them (their results serve as they stand). Index builds are numbered
// uniquely in the process, so one table serves every season; each thread has its own.
struct TSosTable
{
    std::uint64_t Version = 0;
    unsigned Key = 0;
    std::vector<TSosTallies> Tallies;
    std::vector<bool> Have;
};

const TSosTallies& TalliesOf(TFBSeason& season, const TTeam* team)
{
    thread_local TSosTable table;
    static const TSosTallies none;
    const TSeasonIndex& index = season.Index();
    const int number = index.IndexOf(team);
    if (number < 0)
        return none;
    if (const TSosTallies* rings = SosTalliesByRings(index, number, SosOptions))
        return *rings;
    const unsigned key = SosCountingKey(SosOptions);
    const auto count = static_cast<size_t>(index.TeamCount());
    if (key != table.Key || table.Tallies.size() != count) {
        table.Version = index.Version();
        table.Key = key;
        table.Tallies.assign(count, TSosTallies{});
        table.Have.assign(count, false);
    } else if (index.Version() != table.Version) {
        // An index built again as it was leaves every tally standing.
        if (!index.UnchangedSince(table.Version))
            table.Have.assign(count, false);
        table.Version = index.Version();
    }
    const auto i = static_cast<size_t>(number);
    if (!table.Have[i]) {
        ComputeSosTallies(index, number, SosOptions, table.Tallies[i]);
        table.Have[i] = true;
    }
    return table.Tallies[i];
}

} // namespace

double ZLVSoS(TFBSeason& season, const TTeam* team)
{
    const TSosOptions& opt = SosOptions;
    if (opt.OWeight() + opt.OOWeight() == 0)
        return 0;
    const TSosTallies& t = TalliesOf(season, team);
    return SosPercOf(opt, t.O, t.OO);
}

TWeightedWinLossRecord ZLVOpponentsRecord(TFBSeason& season, const TTeam* team)
{
    return TalliesOf(season, team).O;
}

TWeightedWinLossRecord ZLVOpponentsOpponentsRecord(TFBSeason& season, const TTeam* team)
{
    return TalliesOf(season, team).OO;
}

std::unique_ptr<TSosListGroup> DoZLVSosWork(const TTeam* team)
{
    auto group = std::make_unique<TSosListGroup>(const_cast<TTeam*>(team));
    group->GenerateAll(false);
    return group;
}

void SortTeamsBySos(TTeamList& list)
{
    if (list.Count() < 2)
        return;
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (TTeam* t : list) {
        t->SetSortValue(0, FBS ? ZLVSoS(*FBS, t) : 0);
        const std::string& name = t->Name();
        const size_t p = name.empty() ? std::string::npos : letters.find(name[0]);
        t->SetSortValue(1, p == std::string::npos ? 0.0 : -static_cast<double>(p + 1));
    }
    list.Sort(CompareTeamSortValueDec);
}

} // namespace zlv
