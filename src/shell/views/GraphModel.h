#pragma once
// A chart as plain data, without any window: titles, subsets (label, colour, line and point
// type, plotting kind, y axis) with one value or a gap per point, point labels and colours,
// x categories or numeric x values, y axes (range, tick, inverted, number format), annotations
// (horizontal lines, texts under the x axis) and the three shared viewing styles. The poll
// graphs (GraphPoll, GraphGroupPoll) build one; TGraphView draws it.

#include "kpl/core/kplColor.h"
#include "season/Enums.h"

#include <optional>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TPoll;
class TPreferences;
class TRankedList;
class TTeam;

enum class TGraphPlot
{
    gpPointsPlusLine,
    gpLine,
    gpPoints,
    gpBar
};

// Viewing styles: 0 colour, 1 monochrome, 2 monochrome with symbols.
inline constexpr int gColor = 0;
inline constexpr int gMonochrome = 1;
inline constexpr int gMonoWithSymbols = 2;
// Quick styles: 0 none, then light, medium and dark, four each.
inline constexpr int gNoStyle = 0;

struct TGraphStyle
{
    int ViewingStyle = gColor;
    bool BitmapGradientMode = false;
    int QuickStyle = gNoStyle;
    bool operator==(const TGraphStyle&) const = default;
};

struct TGraphSubset
{
    std::string Label;
    kpl::TColor Color = 0;
    // 0 solid; 2 dotted; 5 thick (the emphasised line).
    int LineType = 0;
    int PointType = 0;
    TGraphPlot Plot = TGraphPlot::gpPointsPlusLine;
    int Axis = 0;
    // One per point; none is a gap.
    std::vector<std::optional<double>> Y;
    // Numeric x per point (graphs without categories); none: the point's index + 1.
    std::vector<std::optional<double>> X;
    // Text shown at a point (empty: none) and a point's own colour (bars).
    std::vector<std::string> PointLabels;
    std::vector<std::optional<kpl::TColor>> PointColors;
};

struct TGraphAxis
{
    std::string Label;
    // Values are stored negated (ranks as -rank): the best is at the top, labels are shown
    // as positive numbers.
    bool Inverted = false;
    std::optional<double> Min;
    std::optional<double> Max;
    // Distance of the ticks (0: automatic).
    double Tick = 0;
    // "|,|" thousands separators, "|.000|" three decimals, empty: automatic.
    std::string Format = "|,|";
};

struct TGraphAnnotation
{
    enum class TKind
    {
        HorizontalLine, // at Y over the whole width
        XAxisText       // Text under the x axis at X
    };
    TKind Kind = TKind::HorizontalLine;
    double X = 0;
    double Y = 0;
    std::string Text;
    kpl::TColor Color = 0;
};

class TGraphModel
{
public:
    TGraphModel() { DoGraphDefaults(); }

    std::string MainTitle;
    std::string SubTitle;
    std::string XAxisLabel;
    // Labels of the x categories; empty for numeric x.
    std::vector<std::string> PointLabels;
    // Numeric x values are day numbers shown "mmm d".
    bool DateX = false;
    // A fixed range of numeric x values (none: from the data).
    std::optional<double> XMin;
    std::optional<double> XMax;
    std::vector<TGraphAxis> Axes{TGraphAxis{}};
    std::vector<TGraphSubset> Subsets;
    std::vector<TGraphAnnotation> Annotations;
    bool LegendRight = true;
    // The legend in rows under the plot (the plot keeps the whole width), each entry whole.
    bool LegendBelow = false;
    bool ShowGrid = false;
    bool MarkDataPoints = true;
    bool AllowZooming = true;
    bool ShowPointLabels = false;
    kpl::TColor DeskColor = 0xC0C0C0;
    kpl::TColor GraphBackColor = kpl::clInfoBk; // the tooltip background
    TGraphStyle Style;

    TGraphAxis& YAxis() { return Axes.front(); }
    const TGraphAxis& YAxis() const { return Axes.front(); }
    int PointCount() const { return static_cast<int>(PointLabels.size()); }
    // Subsets with `points` gaps each (and as many empty category labels when there are none).
    void SetSize(int subsets, int points);
    // The value of a subset at a point; none for a gap or an index outside the graph.
    std::optional<double> Value(int subset, int point) const;
    bool IsGap(int subset, int point) const { return !Value(subset, point).has_value(); }
    // True when the graph has no points to draw.
    bool IsEmpty() const;

    // The common defaults of a poll graph: title "Poll/Rank Graph", x label "Date", no grid,
    // legend right, zooming, marked points, no data, one plain axis.
    void DoGraphDefaults();
    // The empty graph: the defaults with no points and a y range of 0 to 100.
    void SetEmptyGraph();
    // The rank or points scale: `inverted` for ranks (and ascending polls by points); ranks
    // also get a tick of 1.
    void SetScale(bool inverted, bool ranks);
};

// The labels of an axis from lo to hi: positions and texts, at `tick` (0: automatic) widened
// so that at most about 12 are shown; an inverted axis shows the positive values.
std::vector<std::pair<double, std::string>> AxisLabels(double lo, double hi, double tick,
                                                       bool inverted, const std::string& format);

// Which of `count` evenly spaced point labels an axis `room` pixels long draws so that none is
// cut: every `Step`-th from the first, lying when all fit side by side (`widest` pixels each)
// and `upright` allows it, else upright (`height` pixels each).
struct TAxisLabelPlan
{
    int Step = 1;
    bool Upright = false;
    bool operator==(const TAxisLabelPlan&) const = default;
};
TAxisLabelPlan PlanAxisLabels(int count, int widest, int height, int room, bool upright);

// Texts along a line, each centred on its position (sorted by position): the line each goes on,
// 0 or 1 (the second above the first), or -1 for a text left out because both lines are taken
// there. Texts keep `gap` pixels apart.
std::vector<int> StackLabels(const std::vector<std::pair<double, double>>& centreAndWidth,
                             double gap);

// ---- Viewing styles (shared by every graph through the preferences) ----
void GraphZLVCustomStuffSetup(TGraphModel& graph, const TPreferences& prefs);
void SaveGraphPrefs(const TGraphModel& graph, TPreferences& prefs);
// "Reset Viewing Styles": colour, no gradient, no quick style; then SaveGraphPrefs.
void GraphCustomMenuEventFired(TGraphModel& graph, TPreferences& prefs);

// ---- Poll graphs ----

// One poll's ranking at a date, with its smallest and largest points.
struct TGraphedPollInfo
{
    const TPoll* Poll = nullptr;
    const TRankedList* RL = nullptr;
    double rMin = 0;
    double rMax = 0;
    double rDiff = 0;
    void SetMinMix();
    // The points rescaled to 0..100, the poll's best team at 100; 0 when all are equal.
    double ConvertPoints(double p) const;
};

// How: 1 ranks, anything else points. MaxRank: teams to graph (0 all). Focus: always drawn.
// The poll's lists are sorted by date (newest first, then oldest first) as a side effect.
void GraphPoll(TGraphModel* graph, TPoll* poll, int how, int maxRank, const TTeam* focus,
               const TPreferences& prefs);
// The polls of `pollSet` (in the season's PollsUsing order) at `date`, one line per team of
// `list`; Focus is appended to the list when it is not in it.
void GraphGroupPoll(TGraphModel* graph, const TFBSeason& season, std::vector<TTeam*>& list,
                    TPollTypeSet pollSet, double date, int how, int maxRank, TTeam* focus,
                    const TPreferences& prefs);

} // namespace zlv
