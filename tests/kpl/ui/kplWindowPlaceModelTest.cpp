#include "kpl/ui/kplWindowPlaceModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace kpl;

namespace {

std::string Text(const TPlacement& p)
{
    return std::to_string(p.Left) + "," + std::to_string(p.Top) + " " + std::to_string(p.Width) +
           "x" + std::to_string(p.Height);
}

// One 1024 x 768 screen; the frame is 1 pixel wide with a 20-pixel title bar.
const std::vector<TScreenRect> OneScreen = {{0, 0, 1024, 768}};
const TFrameMargins Frame = {1, 20, 1, 1};

} // namespace

TEST(WindowPlaceModel, StoredPlacesComeBackOnTheScreenWithoutOverflow)
{
    const struct
    {
        TPlacement Stored;
        TPlacement Expected;
    } cases[] = {
        // On the screen: as it was, whatever the start.
        {{0, 0, 800, 600}, {0, 0, 800, 600}},
        {{100, 80, 300, 200}, {100, 80, 300, 200}},
        // The title bar above the screen, the frame past its left edge.
        {{-1, -20, 800, 600}, {0, 0, 800, 600}},
        // Past the right and bottom edges: moved back so that all of it shows.
        {{3000, 40, 800, 500}, {222, 40, 800, 500}},
        {{100, 700, 300, 200}, {100, 547, 300, 200}},
        // Larger than the screen: cut to it with the frame, at its corner.
        {{0, 0, 100000, 100000}, {0, 0, 1022, 747}},
        // The largest and smallest integers, and sizes of none.
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 1022, 747}},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {0, 0, 1, 1}},
        {{INT_MAX, INT_MIN, 0, -7}, {1021, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        const TPlacement got = FitPlacement(c.Stored, Frame, OneScreen);
        EXPECT_EQ(Text(got), Text(c.Expected)) << "stored " << Text(c.Stored);
    }
}

TEST(WindowPlaceModel, AWindowGoesOnTheScreenThatHoldsItsTitleBarOrTheNearest)
{
    const std::vector<TScreenRect> two = {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
    const struct
    {
        TPlacement Stored;
        int Screen;
        TPlacement Expected;
    } cases[] = {
        {{1100, 900, 400, 80}, 1, {1100, 900, 400, 80}}, // below the first screen, on the second
        {{900, 10, 400, 300}, 1, {1024, 10, 400, 300}},  // most of its title on the second
        {{5000, 500, 400, 300}, 1, {1902, 500, 400, 300}},
        {{-5000, 2000, 400, 300}, 0, {0, 447, 400, 300}},
    };
    for (const auto& c : cases) {
        const TScreenRect frame{c.Stored.Left, c.Stored.Top, c.Stored.Width + 2,
                                c.Stored.Height + 21};
        EXPECT_EQ(ScreenOfFrame(frame, Frame.Top, two), c.Screen) << Text(c.Stored);
        EXPECT_EQ(Text(FitPlacement(c.Stored, Frame, two)), Text(c.Expected)) << Text(c.Stored);
    }
    EXPECT_EQ(ScreenOfFrame({0, 0, 10, 10}, 20, {}), -1);
}

TEST(WindowPlaceModel, MinimumSizeWinsOverTheScreen)
{
    const TPlacement got = FitPlacement({0, 0, 10, 10}, Frame, {{0, 0, 300, 200}}, 375, 230);
    EXPECT_EQ(got.Width, 375);
    EXPECT_EQ(got.Height, 230);
    EXPECT_EQ(got.Left, 0);
    EXPECT_EQ(got.Top, 0);
}

// What a window's settings keep of the place it shows at: as it stands while the user can reach
// it, else the place it comes back to.
TEST(WindowPlaceModel, NoKeptPlaceIsWiderThanTheScreenOrOutOfReach)
{
    const struct
    {
        TPlacement Shown;
        TPlacement Kept;
    } cases[] = {
        {{100, 80, 300, 200}, {100, 80, 300, 200}},
        // Partly past the edges, title bar still on the screen: as it stands.
        {{-20, -1, 900, 600}, {-20, -1, 900, 600}},
        {{900, 700, 300, 200}, {900, 700, 300, 200}},
        // Wider than the screen, far to its left (a window a long text widened).
        {{-1996, 0, 32767, 700}, {0, 0, 1022, 700}},
        {{0, 0, 1022, 800}, {0, 0, 1022, 747}},
        // The title bar off the screen.
        {{100, -400, 300, 200}, {100, 0, 300, 200}},
        {{5000, 100, 300, 200}, {722, 100, 300, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(PlacementToKeep(c.Shown, Frame, OneScreen)), Text(c.Kept))
            << "shown " << Text(c.Shown);
    EXPECT_EQ(Text(PlacementToKeep({5, 5, 10, 10}, Frame, {})), Text({5, 5, 10, 10}));
}
