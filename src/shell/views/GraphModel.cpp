/*
 * Holds a chart as data and builds it for poll graphs. GraphPoll and GraphGroupPoll apply the
 * preference styles, reset to DoGraphDefaults, set the y scale, size the subsets with gaps and
 * then fill Y per team and point. The order matters: DoGraphDefaults resets the axes and subsets,
 * and SetSize clears every value. Ranks and the points of ascending polls are stored negated on an
 * inverted axis, and AxisLabels turns them back into positive texts. PlanAxisLabels and
 * StackLabels are pure layout helpers for whatever draws the model.
 */
#include "shell/views/GraphModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Team.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zlv {

using kpl::FormatFloat;

// ---- TGraphModel ----

void TGraphModel::SetSize(int subsets, int points)
{
    // Negative counts are treated as zero.
    subsets = std::max(0, subsets);
    points = std::max(0, points);
    // Every subset's per-point vectors are reset to gaps, so earlier values are lost. The model's
    // PointLabels only resize, which keeps existing labels and adds empty ones.
    Subsets.resize(static_cast<std::size_t>(subsets));
    for (TGraphSubset& s : Subsets) {
        s.Y.assign(static_cast<std::size_t>(points), std::nullopt);
        s.X.assign(static_cast<std::size_t>(points), std::nullopt);
        s.PointLabels.assign(static_cast<std::size_t>(points), "");
        s.PointColors.assign(static_cast<std::size_t>(points), std::nullopt);
    }
    PointLabels.resize(static_cast<std::size_t>(points));
}

// Out-of-range indices give none instead of failing, so IsGap is true for them.
std::optional<double> TGraphModel::Value(int subset, int point) const
{
    if (subset < 0 || subset >= static_cast<int>(Subsets.size()))
        return std::nullopt;
    const auto& y = Subsets[static_cast<std::size_t>(subset)].Y;
    if (point < 0 || point >= static_cast<int>(y.size()))
        return std::nullopt;
    return y[static_cast<std::size_t>(point)];
}

bool TGraphModel::IsEmpty() const
{
    // A graph with no subsets, or with only gaps, counts as empty.
    for (const TGraphSubset& s : Subsets)
        for (const auto& v : s.Y)
            if (v)
                return false;
    return true;
}

// Example: count 10, widest 40, room 600, lying: 11 × 52 = 572 fits, giving step 1, lying. If room
// is 200 with height 14, upright step 1 needs 11 × 23 = 253, too much; step 2 gives 5 labels, 6 ×
// 23 = 138, so the step is 2.
TAxisLabelPlan PlanAxisLabels(int count, int widest, int height, int room, bool upright)
{
    TAxisLabelPlan plan;
    if (count <= 0)
        return plan;
    // Qt Charts gives each label an equal share of the axis, one share more than labels, less
    // its padding on both sides, and cuts a label whose box is wider than that: lying, the box
    // is the text's width; upright, its height (and a pixel of margin).
    constexpr int padding = 12;
    constexpr int uprightPadding = 9;
    // Clamping keeps a zero or negative room from being compared as is.
    room = std::max(room, 1);
    // The product is computed in long long so large counts or widths cannot overflow int.
    if (!upright && static_cast<long long>(count + 1) * (widest + padding) <= room)
        return plan;
    plan.Upright = true;
    const auto fits = [&](int step) {
        const long long labels = (count + step - 1) / step;
        return (labels + 1) * (height + uprightPadding) <= room;
    };
    // The step stops at count even if that still does not fit, so at worst only the first label is
    // drawn.
    while (plan.Step < count && !fits(plan.Step))
        ++plan.Step;
    return plan;
}

std::vector<int> StackLabels(const std::vector<std::pair<double, double>>& centreAndWidth,
                             double gap)
{
    std::vector<int> line(centreAndWidth.size(), -1);
    double lineEnd[2] = {std::numeric_limits<double>::lowest(),
                         std::numeric_limits<double>::lowest()};
    for (std::size_t i = 0; i < centreAndWidth.size(); ++i) {
        const auto [centre, width] = centreAndWidth[i];
        const double left = centre - width / 2;
        for (int l = 0; l < 2; ++l)
            if (left >= lineEnd[l] + gap) {
                line[i] = l;
                lineEnd[l] = left + width;
                break;
            }
    }
    return line;
}

void TGraphModel::DoGraphDefaults()
{
    // Style is the one field kept through the reset; everything else, including the axes, returns
    // to a single default.
    const TGraphStyle style = Style;
    MainTitle = "Poll/Rank Graph";
    SubTitle.clear();
    XAxisLabel = "Date";
    PointLabels.clear();
    DateX = false;
    XMin.reset();
    XMax.reset();
    Axes.assign(1, TGraphAxis{});
    Axes[0].Label.clear();
    Axes[0].Format = "|,|";
    Subsets.clear();
    Annotations.clear();
    LegendRight = true;
    LegendBelow = false;
    ShowGrid = false;
    MarkDataPoints = true;
    AllowZooming = true;
    ShowPointLabels = false;
    DeskColor = 0xC0C0C0;
    GraphBackColor = kpl::clInfoBk;
    Style = style;
}

void TGraphModel::SetEmptyGraph()
{
    DoGraphDefaults();
    SetSize(0, 0);
    YAxis().Min = 0;
    YAxis().Max = 100;
}

void TGraphModel::SetScale(bool inverted, bool ranks)
{
    // Only ranks get a fixed tick; otherwise the tick from the defaults (0, automatic) stays.
    YAxis().Inverted = inverted;
    if (ranks)
        YAxis().Tick = 1.0;
}

std::vector<std::pair<double, std::string>> AxisLabels(double lo, double hi, double tick,
                                                       bool inverted, const std::string& format)
{
    std::vector<std::pair<double, std::string>> out;
    // An empty or reversed range, or NaN, gives no labels.
    if (!(hi > lo))
        return out;
    const double span = hi - lo;
    double step = tick > 0 ? tick : 0;
    // Example: 0 to 250 with tick 0 gives raw 25 and p 10, and the first multiplier with 25 ≤ m ×
    // 10 is 5, so the step is 50. A rank span of 30 with tick 1 gives 30 > 12, so the step is 5.
    if (step <= 0 || span / step > 12) {
        // 1, 2, 5 times a power of ten.
        const double raw = span / 10;
        const double p = std::pow(10.0, std::floor(std::log10(raw)));
        step = p;
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (raw <= m * p) {
                step = m * p;
                break;
            }
        if (tick > 0)
            step = std::max(tick, std::ceil(step / tick) * tick);
    }
    int decimals = 0;
    if (format == "|.000|")
        decimals = 3;
    else if (step < 1)
        decimals = static_cast<int>(std::ceil(-std::log10(step)));
    // The first label is the first multiple of the step at or above lo; the epsilons keep rounding
    // error from dropping lo or hi themselves.
    const double first = std::ceil(lo / step - 1e-9) * step;
    for (double v = first; v <= hi + 1e-9 * span; v += step) {
        double shown = inverted ? -v : v;
        // Keeps -0 from being shown with a sign after negation.
        if (std::abs(shown) < 1e-12)
            shown = 0;
        std::string text;
        if (decimals == 0) {
            text = FormatFloat("###,###,##0", shown);
        } else {
            text = FormatFloat("0." + std::string(static_cast<std::size_t>(decimals), '0'), shown);
            // With three decimals, 0.500 is shown as .500; negative texts keep their zero.
            if (format == "|.000|" && text.rfind("0.", 0) == 0)
                text.erase(0, 1);
        }
        out.emplace_back(v, text);
    }
    // A rank axis always names rank 1.
    if (inverted && tick == 1 && step > 1 && lo <= -1 && hi >= -1 &&
        (out.empty() || out.back().first != -1))
        out.emplace_back(-1, "1");
    return out;
}

// ---- Viewing styles ----

void GraphZLVCustomStuffSetup(TGraphModel& graph, const TPreferences& prefs)
{
    // Copies the three shared style fields from the preferences; SaveGraphPrefs copies them back.
    graph.Style.ViewingStyle = prefs.ViewingStyle;
    graph.Style.BitmapGradientMode = prefs.GraphsBitmapGradientMode;
    graph.Style.QuickStyle = prefs.GraphsQuickStyle;
}

void SaveGraphPrefs(const TGraphModel& graph, TPreferences& prefs)
{
    prefs.ViewingStyle = graph.Style.ViewingStyle;
    prefs.GraphsBitmapGradientMode = graph.Style.BitmapGradientMode;
    prefs.GraphsQuickStyle = graph.Style.QuickStyle;
}

void GraphCustomMenuEventFired(TGraphModel& graph, TPreferences& prefs)
{
    graph.Style = TGraphStyle{gColor, false, gNoStyle};
    SaveGraphPrefs(graph, prefs);
}

// ---- Poll graphs ----

void TGraphedPollInfo::SetMinMix()
{
    // Without a ranking, min, max and rDiff stay 0, so ConvertPoints returns 0.
    if (!RL)
        return;
    RL->GetMinMax(rMin, rMax);
    rDiff = rMax - rMin;
}

double TGraphedPollInfo::ConvertPoints(double p) const
{
    if (rDiff == 0)
        return 0;
    // Example: rMin 100, rMax 600: 350 points gives 50 and 600 gives 100; an ascending poll flips
    // these to 50 and 0.
    const double q = (p - rMin) / rDiff * 100;
    return Poll && Poll->Ascending() ? 100 - q : q;
}

namespace {

void EmptyGraph(TGraphModel& graph, const TPreferences& prefs)
{
    GraphZLVCustomStuffSetup(graph, prefs);
    graph.SetEmptyGraph();
}

void TeamLine(TGraphSubset& subset, const TTeam* team, const TTeam* focus)
{
    subset.Label = team->Name();
    subset.Color = team->GetColors(0);
    subset.LineType = team == focus ? 5 : 0;
    subset.Plot = TGraphPlot::gpPointsPlusLine;
}

} // namespace

void GraphPoll(TGraphModel* graph, TPoll* poll, int how, int maxRank, const TTeam* focus,
               const TPreferences& prefs)
{
    if (!graph)
        return;
    // A null graph is left alone; a missing or empty poll still gets the preference styles and the
    // empty graph.
    if (!poll || poll->Count() == 0) {
        EmptyGraph(*graph, prefs);
        return;
    }
    GraphZLVCustomStuffSetup(*graph, prefs);
    graph->DoGraphDefaults();
    const int n = poll->Count();
    // Lists are read by index in the fill loop below, so the switch back must stay before it:
    // point i, its label and its values all come from GetRankedList(i).
    poll->SortListsByDate(true);
    TTeamList teams(false);
    poll->GetListOfPollies(teams, maxRank, maxRank, false);
    std::vector<const TTeam*> lines(teams.begin(), teams.end());
    // The focus team is appended last when the selection left it out, so it always has a line.
    if (focus && std::find(lines.begin(), lines.end(), focus) == lines.end())
        lines.push_back(focus);

    const bool ranks = how == 1;
    graph->MainTitle = poll->Name();
    graph->YAxis().Label = ranks ? "Rank" : "Points";
    const bool inverted = ranks || poll->Ascending();
    // When the axis is inverted for an ascending poll, points are stored negated to match it.
    const double x = inverted ? -1 : 1;
    graph->SetScale(inverted, ranks);
    graph->SetSize(static_cast<int>(lines.size()), n);

    poll->SortListsByDate(false);
    for (int i = 0; i < n; ++i)
        graph->PointLabels[static_cast<std::size_t>(i)] =
            kpl::FormatDateTime("mmm d", poll->GetRankedList(i)->RankDate());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        TGraphSubset& subset = graph->Subsets[k];
        TeamLine(subset, lines[k], focus);
        for (int i = 0; i < n; ++i) {
            const TRankedTeam* rt = poll->GetRankedList(i)->GetThisRankedTeam(lines[k]);
            // A missing team leaves a gap. With maxRank 25, a team ranked 30 also gets a gap at
            // that date unless it is the focus team.
            if (!rt || (maxRank != 0 && rt->Rank() > maxRank && lines[k] != focus))
                continue;
            // Ranks are stored negated: rank 3 becomes -3.
            subset.Y[static_cast<std::size_t>(i)] = ranks ? -rt->Rank() : x * rt->Points();
        }
    }
}

void GraphGroupPoll(TGraphModel* graph, const TFBSeason& season, std::vector<TTeam*>& list,
                    TPollTypeSet pollSet, double date, int how, int maxRank, TTeam* focus,
                    const TPreferences& prefs)
{
    if (!graph)
        return;
    GraphZLVCustomStuffSetup(*graph, prefs);
    graph->DoGraphDefaults();
    std::vector<TGraphedPollInfo> polls;
    // Polls follow the season's PollsUsing order, filtered by pollSet; types with no poll are
    // skipped. A poll without a list at `date` is kept, with an undated label and only gaps.
    for (TPollType type : season.PollsUsing) {
        if (!pollSet.Contains(type))
            continue;
        TGraphedPollInfo info;
        info.Poll = season.GetPollByType(type);
        if (!info.Poll)
            continue;
        info.RL = info.Poll->GetPollForDate(date);
        info.SetMinMix();
        polls.push_back(info);
    }
    if (polls.empty()) {
        EmptyGraph(*graph, prefs);
        return;
    }
    if (focus && std::find(list.begin(), list.end(), focus) == list.end())
        list.push_back(focus);
    const bool ranks = how == 1;
    graph->MainTitle = "Selected Polls";
    graph->YAxis().Label = ranks ? "Rank" : "Points (adjusted to 0-100)";
    // Only ranks invert here: points are already rescaled to 0..100 with ascending polls flipped
    // inside ConvertPoints.
    graph->SetScale(ranks, ranks);
    graph->SetSize(static_cast<int>(list.size()), static_cast<int>(polls.size()));
    for (std::size_t i = 0; i < polls.size(); ++i) {
        std::string label = polls[i].Poll->Name();
        if (polls[i].RL)
            label += " (" + kpl::FormatDateTime("mmm d", polls[i].RL->RankDate()) + ")";
        graph->PointLabels[i] = label;
    }
    for (std::size_t k = 0; k < list.size(); ++k) {
        TGraphSubset& subset = graph->Subsets[k];
        TeamLine(subset, list[k], focus);
        // The cut is by position in `list`, not by rank: with maxRank 10, the 11th team in the
        // list gets only gaps unless it is the focus team.
        const bool beyond = maxRank != 0 && static_cast<int>(k) + 1 > maxRank && list[k] != focus;
        for (std::size_t i = 0; i < polls.size(); ++i) {
            const TRankedTeam* rt = polls[i].RL ? polls[i].RL->GetThisRankedTeam(list[k]) : nullptr;
            if (!rt || beyond)
                continue;
            subset.Y[i] = ranks ? -rt->Rank() : polls[i].ConvertPoints(rt->Points());
        }
    }
}

} // namespace zlv
