/*
 * Builds the ranking graph model and decides which chosen team it highlights. RankingGraphFocus
 * picks the focus from the tracking state. BuildRankingGraph resets the model. It puts the
 * selected methods' weights in subset 0 as bars and gives each chosen team one line in subsets
 * 1..N, with method i at x = i + 1. DropGoneTeams prunes the chosen teams and the focus against
 * the method list's own teams, so the other two functions can be given lists with no vanished
 * teams.
 */
#include "pages/rankings/RankingGraphModel.h"

#include "ranking/RankMethodsLst.h"
#include "season/Poll.h"
#include "season/Team.h"
#include "season/TeamUtils.h"
#include "shell/views/GridData.h"

#include <algorithm>

namespace zlv {

TTeam* RankingGraphFocus(const std::vector<TTeam*>& teams, bool trackingActive, TTeam* tracked)
{
    // A single chosen team never gets a focus: with teams {A} and A tracked, the result is null,
    // so every line is drawn alike.
    if (!trackingActive || tracked == nullptr || teams.size() < 2)
        return nullptr;
    // A tracked team that is not among the chosen teams gives no focus either.
    return std::find(teams.begin(), teams.end(), tracked) != teams.end() ? tracked : nullptr;
}

void BuildRankingGraph(TGraphModel& graph, const TRankMethodsList& rr,
                       const std::vector<TTeam*>& teams, const TTeam* focus,
                       const TPreferences* prefs)
{
    // Starting from a fresh model means no subsets, annotations or settings from an earlier build
    // survive; prefs may then override the defaults set below.
    graph = TGraphModel();
    graph.MainTitle.clear();
    graph.XAxisLabel.clear();
    graph.LegendRight = false;
    graph.ShowGrid = false;
    graph.MarkDataPoints = true;
    graph.AllowZooming = true;
    graph.DeskColor = rgbSilver;
    if (prefs != nullptr)
        GraphZLVCustomStuffSetup(graph, *prefs);
    const int n = rr.NumberOfSelectedMethods();
    if (n == 0) {
        // Titles and legend position are set again after SetEmptyGraph, so whatever it leaves
        // there is overridden.
        graph.SetEmptyGraph();
        graph.LegendRight = false;
        graph.MainTitle.clear();
        graph.XAxisLabel.clear();
        return;
    }
    // The weights subset sits at index 0, followed by one subset per team, each with n values; 3
    // teams and 5 methods give 4 subsets of 5 points.
    graph.SetSize(static_cast<int>(teams.size()) + 1, n);
    graph.YAxis().Min = 0;
    graph.YAxis().Max = 100;
    graph.YAxis().Format = "";
    graph.MainTitle = "Selected Ranking Methods";
    if (focus != nullptr)
        graph.SubTitle = focus->Name() + " " + focus->Nickname();
    else
        graph.SubTitle = teams.empty() ? "No Teams Selected" : "All Teams";
    TGraphSubset& weights = graph.Subsets[0];
    weights.Label = "Weights";
    weights.Color = RankingWeightsColor;
    weights.Plot = TGraphPlot::gpBar;
    for (size_t k = 0; k < teams.size(); ++k) {
        TGraphSubset& s = graph.Subsets[k + 1];
        s.Label = teams[k]->Name();
        s.Color = static_cast<kpl::TColor>(TTeamHelper::Color(teams[k], tcPrimary));
        s.Plot = TGraphPlot::gpPointsPlusLine;
        // With no focus every line uses FocusLineType; with a focus only that team's line does and
        // the others get OtherLineType.
        s.LineType = focus == nullptr || teams[k] == focus ? FocusLineType : OtherLineType;
    }
    for (int i = 0; i < n; ++i) {
        const TRankMethod* m = rr.GetSelectedMethod(i);
        weights.Y[static_cast<size_t>(i)] = m->GetWeight();
        TGraphAnnotation a;
        a.Kind = TGraphAnnotation::TKind::XAxisText;
        // Method i is labelled at x = i + 1, the position of its Y index i.
        a.X = i + 1;
        a.Text = m->ShortName();
        a.Color = rgbNavy;
        graph.Annotations.push_back(a);
        for (size_t k = 0; k < teams.size(); ++k) {
            const TRankedTeam* rt =
                m->RankedList() != nullptr ? m->RankedList()->GetThisRankedTeam(teams[k]) : nullptr;
            // A method with no ranked list, or one that does not rank this team, leaves that
            // team's value as SetSize left it.
            if (rt != nullptr)
                graph.Subsets[k + 1].Y[static_cast<size_t>(i)] = rt->Points();
        }
    }
}

void DropGoneTeams(const TRankMethodsList& rr, std::vector<TTeam*>& teams, TTeam*& focus)
{
    const std::vector<TTeam*>& all = rr.Teams();
    // Keeps only the teams still in rr.Teams(), in their original order.
    std::erase_if(teams,
                  [&](TTeam* t) { return std::find(all.begin(), all.end(), t) == all.end(); });
    // The focus is checked against the already pruned list, so a focus that has been dropped is
    // cleared too.
    if (focus != nullptr && std::find(teams.begin(), teams.end(), focus) == teams.end())
        focus = nullptr;
}

} // namespace zlv
