/*
 * Turns a season, a team and the frame's switches into a TGraphModel for one of four sheets.
 * BuildTeamGraph resets the model through Defaults, then hands it to PollsChart, to RecordsChart
 * (which serves both the Records and the Points sheet) or to SosChart. Each chart sets axes, adds
 * subsets whose vectors share one point index, and appends x-axis annotations. Rankings and SoS
 * weeks stop at the season's reference date, while the records charts still place unplayed games
 * on the date axis. A std::exception thrown while a chart is built leaves the empty graph.
 */
#include "pages/teams/TeamGraphModel.h"

#include "kpl/core/kplFormat.h"
#include "ranking/SoSUtils.h"
#include "season/Game.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "season/WinLose.h"
#include "shell/views/GridData.h"

#include <algorithm>

namespace zlv {

namespace {

constexpr kpl::TColor Blue = 0xFF0000;
constexpr kpl::TColor Teal = 0x808000;
constexpr kpl::TColor Green = 0x008000;
constexpr kpl::TColor Black = 0x000000;
constexpr kpl::TColor HalfLine = 0xE6E0B0;

// Puts the model into a known state before every build. The charts rely on Subsets, Annotations
// and PointLabels being empty, since HalfWayLine and OpponentLabel only append.
// GraphZLVCustomStuffSetup runs last, so its settings win over the ones set above.
void Defaults(TGraphModel& g, const TPreferences& prefs)
{
    g.DoGraphDefaults();
    g.MainTitle.clear();
    g.SubTitle.clear();
    g.XAxisLabel.clear();
    g.Subsets.clear();
    g.Annotations.clear();
    g.PointLabels.clear();
    g.ShowGrid = false;
    // The legend under the plot: the plot keeps the width, and long entries stay whole.
    g.LegendBelow = true;
    g.DeskColor = 0xC0C0C0;
    GraphZLVCustomStuffSetup(g, prefs);
}

// The team's games in the order GetGamesList gives them, with open weeks (entries whose g is null)
// dropped. RecordsChart takes the first and last entries as its x range.
std::vector<TGame*> TeamGames(TFBSeason& season, const TTeam* team)
{
    std::vector<TGameOrOpen> entries;
    season.TU->GetGamesList(team, entries, true);
    std::vector<TGame*> games;
    for (const TGameOrOpen& e : entries)
        if (e.g)
            games.push_back(e.g);
    return games;
}

// Every per-point vector gets n slots, left unset (nullopt or an empty label) until a chart fills
// them. Index i therefore means the same game or week in X, Y, labels and colours.
TGraphSubset Subset(const std::string& label, kpl::TColor color, TGraphPlot plot, std::size_t n)
{
    TGraphSubset s;
    s.Label = label;
    s.Color = color;
    s.Plot = plot;
    s.Y.assign(n, std::nullopt);
    s.X.assign(n, std::nullopt);
    s.PointLabels.assign(n, "");
    s.PointColors.assign(n, std::nullopt);
    return s;
}

// Weighted or plain winning percentage. On Records, weighting follows the UseTeamWeights switch;
// on SoS it follows the SoS options.
double Perc(const TWeightedWinLossRecord& r, bool weighted)
{
    return weighted ? r.WeightedPercentage() : r.Percentage();
}

std::string WL(const TWeightedWinLossRecord& r, bool weighted)
{
    return weighted ? r.WeightedWinsAndLossesAsText(false) : r.WinsAndLossesAsText(false);
}

// Line at y = 0.5, the .500 mark on percentage charts. RecordsChart adds it on the Points sheet as
// well.
void HalfWayLine(TGraphModel& g)
{
    g.Annotations.push_back({TGraphAnnotation::TKind::HorizontalLine, 0, 0.5, "", HalfLine});
}

void OpponentLabel(TGraphModel& g, double x, const std::string& text, kpl::TColor color)
{
    g.Annotations.push_back({TGraphAnnotation::TKind::XAxisText, x, 0, text, color});
}

// Plots one subset per selected poll, each on its own axis so that polls with different point
// scales share one chart. Polls keep the season's PollsUsing order, and a poll is kept only if it
// is checked in the switches and present in the season. When none is left, the graph is empty.
void PollsChart(TGraphModel& g, TFBSeason& season, const TTeam& team, const TTeamGraphSwitches& sw)
{
    std::vector<TPollType> types;
    for (TPollType type : season.PollsUsing)
        if (sw.Polls.Contains(type) && season.GetPollByType(type))
            types.push_back(type);
    if (types.empty()) {
        g.SetEmptyGraph();
        return;
    }
    g.Axes.clear();
    g.ShowPointLabels = sw.ShowRank;
    g.DateX = true;
    for (std::size_t s = 0; s < types.size(); ++s) {
        const TPoll& poll = *season.GetPollByType(types[s]);
        std::vector<TRankedList*> lists;
        // Only rankings dated on or before the reference date are kept, sorted by date;
        // stable_sort keeps the poll's own order for equal dates.
        for (TRankedList* l : poll)
            if (l->RankDate() <= season.RefDate())
                lists.push_back(l);
        std::stable_sort(lists.begin(), lists.end(),
                         [](const TRankedList* a, const TRankedList* b) {
                             return a->RankDate() < b->RankDate();
                         });
        // No axis title: the axes take their line's colour and the legend names them.
        TGraphAxis axis;
        // Ascending polls get an inverted axis and negated values. Example: an ascending poll with
        // MaxPoints 25 gives Max = -25.075, and 3 points become -3; a descending poll gives Max =
        // 25.075.
        axis.Inverted = poll.Ascending();
        axis.Max = poll.Ascending() ? -poll.MaxPoints() - 0.075 : poll.MaxPoints() + 0.075;
        axis.Format = "|,|";
        g.Axes.push_back(axis);
        TGraphSubset sub = Subset(poll.Name(), PollLineColor(types[s], team),
                                  TGraphPlot::gpPointsPlusLine, lists.size());
        // The axis index equals the subset index because exactly one axis was pushed for each poll
        // above.
        sub.Axis = static_cast<int>(s);
        // Harris, BCS/CFP and ZLV get their own line and point styles; other polls keep the
        // defaults from Subset.
        if (types[s] == ptHarris)
            sub.PointType = 3;
        else if (types[s] == ptBCS || types[s] == ptCFP) {
            sub.LineType = 5;
            sub.PointType = 5;
        } else if (types[s] == ptZLV) {
            sub.LineType = 2;
            sub.PointType = 7;
        }
        for (std::size_t i = 0; i < lists.size(); ++i) {
            sub.X[i] = lists[i]->RankDate();
            // Every ranking date gets a point, so the line has no gap where the team is unranked.
            const TRankedTeam* rt = lists[i]->GetThisRankedTeam(&team);
            if (rt) {
                sub.Y[i] = poll.Ascending() ? -rt->Points() : rt->Points();
                sub.PointLabels[i] = std::to_string(rt->Rank());
            } else {
                sub.Y[i] = 0; // absent: 0 without label
            }
        }
        g.Subsets.push_back(std::move(sub));
    }
}

// Builds the Records sheet (points false) and the Points sheet (points true) in one loop over the
// team's games. s0 is the team's line, and s1 and s2 are the left and right bars of each game. On
// Records these show the team's winning percentage, the opponent's record before the game and the
// opponent's record now. On Points they show the team's average margin of victory and the two
// scores.
void RecordsChart(TGraphModel& g, TFBSeason& season, TTeam& team, const TTeamGraphSwitches& sw,
                  bool points)
{
    const std::vector<TGame*> games = TeamGames(season, &team);
    const std::size_t n = games.size();
    g.DateX = true;
    g.ShowPointLabels = sw.ShowRecord;
    HalfWayLine(g);
    if (!points) {
        // Percentage scale with a small margin below 0 and above 1, and more headroom when record
        // labels are shown (Max 1.04 instead of 1.02).
        g.YAxis().Min = -0.02;
        g.YAxis().Max = sw.ShowRecord ? 1.04 : 1.02;
        g.YAxis().Format = "|.000|";
    } else {
        g.YAxis().Format = "|,|";
    }
    // Pads the range by three days on each side of the first and last game; with no games the
    // defaults' range stays.
    if (n > 0) {
        g.XMin = games.front()->GameDate() - 3;
        g.XMax = games.back()->GameDate() + 3;
    }
    TGraphSubset s0 = Subset(team.Name(), team.GetColors(0), TGraphPlot::gpPointsPlusLine, n);
    TGraphSubset s1 =
        Subset(points ? team.Name() + "'s Points" : "Left Bar: Opponent's record on game day",
               points ? team.GetColors(0) : rgbGray, TGraphPlot::gpBar, n);
    TGraphSubset s2 =
        Subset(points ? "Right Bar: Opponent's Points" : "Right Bar: Opponent's record now",
               rgbGray, TGraphPlot::gpBar, n);
    // Team weights apply only to percentages; margins and scores never use them.
    const bool w = sw.UseTeamWeights && !points;
    for (std::size_t i = 0; i < n; ++i) {
        const TGame& game = *games[i];
        const TTeam* opp = game.MyOpponent(&team);
        const double x = game.GameDate();
        s0.X[i] = s1.X[i] = s2.X[i] = x;
        // A game counts as played once it has scores or its date is before the reference date. A
        // past game without scores therefore still gets the team's point, but no score bars.
        const bool played = game.HasScores() || game.GameDate() < season.RefDate();
        if (played) {
            TWeightedWinLossRecord mine = season.TR->FBSWeightedRecordAtDate(&team, x);
            if (!points) {
                s0.Y[i] = Perc(mine, w);
                s0.PointLabels[i] = WL(mine, w);
                // Example: a record at .500 is drawn black and one at .499 red. The margin line
                // uses the same 0.5 cutoff, so 0.50 is black and 0.40 red.
                s0.PointColors[i] = *s0.Y[i] >= 0.5 ? Black : rgbRed;
                if (opp) {
                    // x - 1 gives the opponent's record through the day before the game, which is
                    // the left bar's game-day value.
                    TWeightedWinLossRecord before = season.TR->FBSWeightedRecordAtDate(opp, x - 1);
                    s1.Y[i] = Perc(before, w);
                    s1.PointLabels[i] = WL(before, w);
                }
            } else {
                const double mov = mine.AverageMarginOfVictory();
                s0.Y[i] = mov;
                s0.PointLabels[i] = kpl::FormatFloat("##0.00", mov);
                s0.PointColors[i] = mov >= 0.5 ? Black : rgbRed;
                if (game.HasScores()) {
                    s1.Y[i] = game.MyScore(&team);
                    s1.PointLabels[i] = std::to_string(game.MyScore(&team));
                    s2.Y[i] = game.TheirScore(&team);
                    s2.PointLabels[i] = std::to_string(game.TheirScore(&team));
                }
            }
        }
        // Opponent colours and labels are set for unplayed games too. On Records the right bar's
        // current record is filled for them as well.
        if (opp) {
            if (!points) {
                TWeightedWinLossRecord now = season.TR->FBSWeightedWinLossRecord(opp);
                s2.Y[i] = Perc(now, w);
                s2.PointLabels[i] = WL(now, w);
            }
            // On Points the left bar is the team's own score, so it keeps the subset's team colour
            // instead of the opponent's.
            s1.PointColors[i] =
                points ? std::nullopt : std::optional<kpl::TColor>(opp->GetColors(0));
            s2.PointColors[i] = opp->GetColors(0);
            // Opponent names use the opponent's second colour; the bars use its first.
            if (sw.ShowRecOpps)
                OpponentLabel(g, x, opp->Name(), opp->GetColors(1));
        }
    }
    g.Subsets = {std::move(s0), std::move(s1), std::move(s2)};
}

// One point per game or open week up to the reference date. Each point regenerates the whole
// strength-of-schedule group as of the last day of that week, so the work grows with the number of
// weeks shown.
void SosChart(TGraphModel& g, TFBSeason& season, TTeam& team, const TTeamGraphSwitches& sw,
              const TSosOptions& options)
{
    std::vector<TGameOrOpen> entries;
    season.TU->GetGamesList(&team, entries, false);
    std::vector<TGameOrOpen> shown;
    for (const TGameOrOpen& e : entries) {
        // An open week has no game, and its date comes from e.d.
        const double d = e.g ? e.g->GameDate() : e.d;
        if (d <= season.RefDate())
            shown.push_back(e);
    }
    const std::size_t n = shown.size();
    g.DateX = true;
    g.YAxis().Min = -0.02;
    g.YAxis().Max = 1.02;
    g.YAxis().Format = "|.000|";
    HalfWayLine(g);
    TGraphSubset s0 = Subset(team.Name() + "'s Strength of Schedule", team.GetColors(0),
                             TGraphPlot::gpPointsPlusLine, n);
    s0.LineType = 5;
    s0.PointType = 7;
    TGraphSubset s1 = Subset("Opponents", Black, TGraphPlot::gpPointsPlusLine, n);
    s1.PointType = 5;
    TGraphSubset s2 = Subset("Opponents' Opponents", Black, TGraphPlot::gpPointsPlusLine, n);
    s2.LineType = 2;
    s2.PointType = 3;
    // The opponents' and opponents' opponents' percentages follow the SoS options' weighting, not
    // the frame's UseTeamWeights switch.
    const bool w = options.UseWeightedWL();
    for (std::size_t i = 0; i < n; ++i) {
        const double date = shown[i].g ? shown[i].g->GameDate() : shown[i].d;
        // Points sit at the week's last day, while the opponent label stays at the game's own
        // date.
        const double d = MU.LastDayOfGameWeek(date);
        // A fresh group for each week, because each one is generated for a different date d.
        TSosListGroup group(&team, &options);
        group.GenerateAll(true, d);
        s0.X[i] = s1.X[i] = s2.X[i] = d;
        s0.Y[i] = group.SosPerc();
        s1.Y[i] = Perc(group.ORecord(), w);
        s2.Y[i] = Perc(group.OORecord(), w);
        if (sw.ShowSosOpps) {
            const TTeam* opp = shown[i].g ? shown[i].g->MyOpponent(&team) : nullptr;
            if (opp)
                OpponentLabel(g, date, opp->Name(), opp->GetColors(0));
            else
                OpponentLabel(g, date, "open", team.GetColors(0));
        }
    }
    g.Subsets = {std::move(s0), std::move(s1), std::move(s2)};
}

} // namespace

// Fixed colours per poll type. ZLV takes the team's first colour, and any type not listed falls
// through to black.
kpl::TColor PollLineColor(TPollType type, const TTeam& team)
{
    switch (type) {
    case ptAP:
        return rgbRed;
    case ptCoaches:
        return Blue;
    case ptHarris:
        return Teal;
    case ptBCS:
    case ptCFP:
        return Green;
    case ptZLV:
        return team.GetColors(0);
    }
    return Black;
}

// Defaults runs first, so even the empty result carries the common settings. On a std::exception a
// second Defaults wipes the partly filled subsets, axes and annotations before SetEmptyGraph.
void BuildTeamGraph(TGraphModel& graph, TTeamGraphSheet sheet, TFBSeason& season, TTeam* team,
                    const TTeamGraphSwitches& switches, const TSosOptions& options,
                    const TPreferences& prefs)
{
    Defaults(graph, prefs);
    if (!team) {
        graph.SetEmptyGraph();
        return;
    }
    try {
        switch (sheet) {
        case tgPolls:
            PollsChart(graph, season, *team, switches);
            break;
        case tgRecords:
            RecordsChart(graph, season, *team, switches, false);
            break;
        case tgPoints:
            RecordsChart(graph, season, *team, switches, true);
            break;
        case tgSos:
            SosChart(graph, season, *team, switches, options);
            break;
        }
    } catch (const std::exception&) {
        Defaults(graph, prefs);
        graph.SetEmptyGraph();
    }
}

} // namespace zlv
