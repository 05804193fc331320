#pragma once
// The floor the season's counts are measured against: a minimal loop over plain arrays that
// computes each team's record, its opponents' record, its opponents' opponents' record and a
// strength of schedule from the season index's scored games, with none of the program's
// counting rules.

#include "season/SeasonIndex.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zlv::bench {

class TMinimalLoop
{
public:
    explicit TMinimalLoop(const TSeasonIndex& ix)
    {
        for (int i = 0; i < ix.GameCount(); ++i) {
            const TSeasonIndex::TGameEntry& g = ix.Game(i);
            if (g.Scored && g.Home >= 0 && g.Visitor >= 0)
                FGames.push_back({g.Home, g.Visitor, g.HomeScore, g.VisitorScore});
        }
        const auto n = static_cast<std::size_t>(ix.TeamCount());
        for (auto* v : {&FWins, &FLosses, &FOW, &FOL, &FOOW, &FOOL})
            v->resize(n);
        FSos.resize(n);
    }

    // Each team's strength of schedule, counted afresh.
    const std::vector<double>& Run()
    {
        for (auto* v : {&FWins, &FLosses, &FOW, &FOL, &FOOW, &FOOL})
            std::fill(v->begin(), v->end(), 0);
        for (const G& g : FGames) {
            const bool home = g.HomeScore > g.VisitorScore;
            FWins[static_cast<std::size_t>(home ? g.Home : g.Visitor)]++;
            FLosses[static_cast<std::size_t>(home ? g.Visitor : g.Home)]++;
        }
        // Each team's sums of its opponents' wins and losses (then of their sums).
        const auto opponents = [this](const std::vector<int>& w, const std::vector<int>& l,
                                      std::vector<int>& ow, std::vector<int>& ol) {
            for (const G& g : FGames) {
                const auto h = static_cast<std::size_t>(g.Home),
                           v = static_cast<std::size_t>(g.Visitor);
                ow[h] += w[v];
                ol[h] += l[v];
                ow[v] += w[h];
                ol[v] += l[h];
            }
        };
        opponents(FWins, FLosses, FOW, FOL);
        opponents(FOW, FOL, FOOW, FOOL);
        for (std::size_t i = 0; i < FSos.size(); ++i) {
            const double o = FOW[i] + FOL[i] ? double(FOW[i]) / (FOW[i] + FOL[i]) : 0;
            const double oo = FOOW[i] + FOOL[i] ? double(FOOW[i]) / (FOOW[i] + FOOL[i]) : 0;
            FSos[i] = (2 * o + oo) / 3;
        }
        return FSos;
    }

private:
    struct G
    {
        int Home, Visitor, HomeScore, VisitorScore;
    };
    std::vector<G> FGames;
    std::vector<int> FWins, FLosses, FOW, FOL, FOOW, FOOL;
    std::vector<double> FSos;
};

} // namespace zlv::bench
