/*
 * Fits stored window places onto screen work areas in 64-bit arithmetic, so that coordinates from
 * a settings file cannot overflow. ScreenOfFrame picks the work area a frame belongs on from its
 * title-bar strip. FitPlacement cuts the client size to that area and then moves the whole frame
 * onto it with BringRectIntoView. PlacementToKeep returns a shown place unchanged when it is sane
 * and otherwise hands it to FitPlacement. Results go back to int through ToInt, which clamps
 * instead of wrapping.
 */
#include "kpl/ui/kplWindowPlaceModel.h"

#include <algorithm>

namespace kpl {

namespace {

// Length of the intersection of the half-open ranges [a0,a1) and [b0,b1), or 0 when they do not
// meet; for example, [0,10) and [5,20) give 5.
long long Overlap(long long a0, long long a1, long long b0, long long b1)
{
    return std::max(0LL, std::min(a1, b1) - std::max(a0, b0));
}

// The gap between two ranges along one axis, 0 when they meet.
long long Gap(long long a0, long long a1, long long b0, long long b1)
{
    // The ranges are half-open, so touching ranges such as [0,10) and [10,20) give 0 from either
    // branch.
    if (a1 <= b0)
        return b0 - a1;
    if (b1 <= a0)
        return a0 - b1;
    return 0;
}

// Clamps to the int range instead of wrapping, so a far-off 64-bit coordinate ends at INT_MIN or
// INT_MAX.
int ToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

TScreenRect BringRectIntoView(const TScreenRect& r, const TScreenRect& workArea)
{
    TScreenRect out = r;
    const long long right = workArea.Left + workArea.Width;
    const long long bottom = workArea.Top + workArea.Height;
    // Example: an area at 0 with width 1920 and a rect at 1800 with width 300. Since 1800 + 299
    // exceeds 1920, Left becomes 1620. The left-edge check runs after this one, so a rect wider
    // than the area ends at the area's left edge.
    if (out.Left + out.Width - 1 > right)
        out.Left = right - out.Width;
    if (out.Left < workArea.Left)
        out.Left = workArea.Left;
    if (out.Top + out.Height - 1 > bottom)
        out.Top = bottom - out.Height;
    if (out.Top < workArea.Top)
        out.Top = workArea.Top;
    // The size is cut last, after the moves, so an oversized rect starts at the area's corner.
    out.Width = std::min(out.Width, workArea.Width);
    out.Height = std::min(out.Height, workArea.Height);
    return out;
}

int ScreenOfFrame(const TScreenRect& frame, int titleHeight, const std::vector<TScreenRect>& areas)
{
    const long long top = frame.Top;
    // Only the title bar's strip counts, at least one pixel high and wide. A frame whose title bar
    // is off every screen therefore has no overlap, even when its body lies on one.
    const long long bottom = frame.Top + std::max(1, titleHeight);
    const long long left = frame.Left;
    const long long right = frame.Left + std::max(1LL, frame.Width);
    int best = -1;
    long long bestOverlap = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const TScreenRect& a = areas[i];
        const long long o = Overlap(left, right, a.Left, a.Left + a.Width) *
                            Overlap(top, bottom, a.Top, a.Top + a.Height);
        // The comparison is strict: on equal overlap the earlier area wins, and WorkAreas lists
        // the primary screen's area first.
        if (o > bestOverlap) {
            bestOverlap = o;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0)
        return best;
    // Each gap is below 2^33, so their squares add up without overflow.
    long long bestDistance = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const TScreenRect& a = areas[i];
        const long long dx = Gap(left, right, a.Left, a.Left + a.Width);
        const long long dy = Gap(top, bottom, a.Top, a.Top + a.Height);
        const long long d = dx * dx + dy * dy;
        // Reached only when the title bar touches no area. The first area with the smallest
        // squared gap wins, and -1 is left only for an empty list.
        if (best < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

TPlacement FitPlacement(const TPlacement& stored, const TFrameMargins& margins,
                        const std::vector<TScreenRect>& areas, int minWidth, int minHeight)
{
    // Negative margins count as 0 here and in the frame size.
    const long long extraW = std::max(0, margins.Left) + std::max(0, margins.Right);
    const long long extraH = std::max(0, margins.Top) + std::max(0, margins.Bottom);
    // The frame's corner is the stored Left and Top. The client size is at least minWidth or
    // minHeight, and at least 1.
    long long width = std::max<long long>({stored.Width, minWidth, 1});
    long long height = std::max<long long>({stored.Height, minHeight, 1});
    TScreenRect frame{stored.Left, stored.Top, width + extraW, height + extraH};
    const int screen = ScreenOfFrame(frame, margins.Top, areas);
    // With no areas, the stored corner is kept and only the size is raised to its minimums.
    if (screen < 0)
        return {stored.Left, stored.Top, ToInt(width), ToInt(height)};
    const TScreenRect& area = areas[static_cast<std::size_t>(screen)];
    // Example: a 1920 by 1040 area, margins 4, 30, 4, 4 and a stored width of 3000 give a width of
    // 1912 and a frame of 1920. The minimums are applied after the cut, so the client may still be
    // larger than the area.
    width = std::max<long long>({std::min(width, area.Width - extraW), minWidth, 1});
    height = std::max<long long>({std::min(height, area.Height - extraH), minHeight, 1});
    frame.Width = width + extraW;
    frame.Height = height + extraH;
    frame = BringRectIntoView(frame, area);
    // The returned client size is the one cut above, not the frame size that BringRectIntoView may
    // cut further.
    return {ToInt(frame.Left), ToInt(frame.Top), ToInt(width), ToInt(height)};
}

TPlacement PlacementToKeep(const TPlacement& shown, const TFrameMargins& margins,
                           const std::vector<TScreenRect>& areas)
{
    const long long extraW = std::max(0, margins.Left) + std::max(0, margins.Right);
    const long long extraH = std::max(0, margins.Top) + std::max(0, margins.Bottom);
    const TScreenRect frame{shown.Left, shown.Top, std::max(1, shown.Width) + extraW,
                            std::max(1, shown.Height) + extraH};
    const int screen = ScreenOfFrame(frame, margins.Top, areas);
    if (screen < 0)
        return shown;
    const TScreenRect& area = areas[static_cast<std::size_t>(screen)];
    const long long titleBottom = frame.Top + std::max(1, margins.Top);
    const bool titleShows =
        Overlap(frame.Left, frame.Left + frame.Width, area.Left, area.Left + area.Width) > 0 &&
        Overlap(frame.Top, titleBottom, area.Top, area.Top + area.Height) > 0;
    // The place is kept as it is only when some of the title bar overlaps the chosen area and the
    // frame is no wider or taller than that area. The frame need not lie inside the area.
    if (titleShows && frame.Width <= area.Width && frame.Height <= area.Height)
        return shown;
    // Refitted with the default minimums of 1 by 1.
    return FitPlacement(shown, margins, areas);
}

} // namespace kpl
