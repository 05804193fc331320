/*
 * Checks how the list-box helpers of TGuiUtilities colour and paint owner-drawn items, using a
 * three-item list built in SetUp: a team, an item with no object, and a TV network. The colour
 * tests call ListBoxGetItemColor and TeamListBoxGetItemColor directly, with out-parameters preset
 * to values those helpers do not produce, so an unchanged field shows that the item was left
 * alone. The painting test attaches one handler per case, has the list draw a single item into an
 * offscreen picture, and probes pixels for the frame, the football and the TV logo. The last test
 * shows real widgets and inspects a saved screenshot.
 */
#include "kpl/ui/kplListBox.h"
#include "season/Preferences.h"
#include "season/TV.h"
#include "season/Team.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/GridData.h"
#include "support/QtTestSupport.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <optional>

using namespace zlv;

namespace {

// Size of one item's picture; SetUp makes the list six items tall so that every row fits.
constexpr int W = 200;
constexpr int H = 24;

class GuiListBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Qt application has to exist before any widget is built, so it is set up first.
        test::qtApp();
        // Replaces the global preferences for the length of each test; TearDown resets the
        // optional, which ends the replacement.
        FreshPrefs.emplace(Prefs);
        ListPtr = std::make_unique<kpl::TkplListBox>();
        ListPtr->resize(W, H * 6);
        TTeam* t = Season.team("Navy", Season.conference("Independents", 11, true));
        // SetColors takes red in the low byte: 0x0000C0 comes back as QColor(0xC0, 0, 0) in the
        // team colour expectations.
        t->SetColors(0, 0x0000C0); // dark red
        Team = t;
        // Item indices used throughout: 0 is the team, 1 carries no object, 2 is the TV network.
        ListPtr->AddObject("Navy Midshipmen", Team);
        ListPtr->AddObject("no team here", nullptr);
        Tv.SetName("ESPN");
        ListPtr->AddObject("ESPN", &Tv);
    }
    void TearDown() override { FreshPrefs.reset(); }

    // Item `index` drawn by the list box into a W x H picture.
    QImage Draw(int index, kpl::TOwnerDrawState state)
    {
        // The picture starts gray, so any pixel the item leaves unpainted can be told apart from
        // the palette's base colour.
        QImage img(W, H, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QPainter p(&img);
        ListPtr->DrawItem(p, index, QRect(0, 0, W, H), state);
        p.end();
        return img;
    }
    // The active Base colour, which the expectations use for the background of plain unselected
    // items and of team items.
    QColor Base() const { return ListPtr->palette().color(QPalette::Active, QPalette::Base); }

    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
    test::SeasonBuilder Season;
    TTeam* Team = nullptr;
    TTV Tv;
    std::unique_ptr<kpl::TkplListBox> ListPtr;
    TGuiUtilities G;
};

// Out-parameters of the GetItemColor helpers, preset to a gray brush and a green font so that a
// test can see whether the helper set them at all.
struct TColorOut
{
    QBrush Brush{Qt::gray};
    QFont Font;
    QColor FontColor{Qt::green};
    std::uint8_t Justify = 0;
    bool Chop = false;
    std::uint8_t Margin = 0;
};

} // namespace

// A plain item gets the light yellow brush only when it is both selected and focused; in every
// case the font stays black, the margin is 2 and the text is not chopped.
TEST_F(GuiListBoxes, PlainColoursYellowOnlyWhenSelectedAndFocused)
{
    struct TCase
    {
        kpl::TOwnerDrawState State;
        bool Yellow;
    } cases[] = {{kpl::odSelected | kpl::odFocused, true},
                 {kpl::odSelected, false},
                 {kpl::odFocused, false},
                 {0, false}};
    for (const auto& c : cases) {
        TColorOut o;
        G.ListBoxGetItemColor(ListPtr.get(), 0, c.State, o.Brush, o.Font, o.FontColor, o.Justify,
                              o.Chop, o.Margin);
        EXPECT_EQ(o.Brush.color(), c.Yellow ? QColor(0xFF, 0xFF, 0xE0) : Base()) << c.State;
        EXPECT_EQ(o.FontColor, QColor(Qt::black));
        EXPECT_EQ(o.Margin, 2);
        EXPECT_FALSE(o.Chop);
    }
}

// Only a selected team item drawn with the football gets the wider margin, 16 + 4 = 20, and
// chopped text; index -1 and the item without a team leave every sentinel as it was.
TEST_F(GuiListBoxes, TeamColoursLeaveRoomForTheFootball)
{
    struct TCase
    {
        const char* Name;
        int Index;
        kpl::TOwnerDrawState State;
        bool WithFootball;
        bool Touched; // false: index -1 or no team, nothing is set
        int Margin;
        bool Chop;
    } cases[] = {
        {"selected, football", 0, kpl::odSelected, true, true, 16 + 4, true},
        {"selected, no football", 0, kpl::odSelected, false, true, 2, false},
        {"unselected, football", 0, kpl::odFocused, true, true, 2, false},
        {"no item", -1, kpl::odSelected, true, false, 0, false},
        {"item without team", 1, kpl::odSelected, true, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TColorOut o;
        G.TeamListBoxGetItemColor(ListPtr.get(), c.Index, c.State, o.Brush, o.Font, o.FontColor,
                                  o.Justify, o.Chop, o.Margin, c.WithFootball);
        // A touched item takes the team's colour for its text and the palette base for its brush.
        EXPECT_EQ(o.FontColor, c.Touched ? QColor(0xC0, 0, 0) : QColor(Qt::green));
        EXPECT_EQ(o.Brush.color(), c.Touched ? Base() : QColor(Qt::gray));
        EXPECT_EQ(o.Margin, c.Margin);
        EXPECT_EQ(o.Chop, c.Chop);
    }
}

TEST_F(GuiListBoxes, FramesAndPicturesOfTheDrawHandlers)
{
    int logos = 0;
    // Stub logo painter: it checks that it was given the ESPN item, size 20 and no centring,
    // paints a 20 x 20 green square at the rect's top-left corner and counts its calls.
    G.OnDrawTVLogo = [&logos](const TTV* tv, int size, bool noCenter, const QRect& r, QPainter& p) {
        EXPECT_EQ(tv->Name(), "ESPN");
        EXPECT_EQ(size, 20);
        EXPECT_TRUE(noCenter);
        p.fillRect(QRect(r.left(), r.top(), size, size), Qt::green);
        return ++logos > 0;
    };
    enum TKind
    {
        kPlain,
        kTeam,
        kTeamBall,
        kTV
    };
    // The expected frame colours: maroon for plain lists, the team's colour for team lists, and
    // black for the TV list.
    const QColor maroon(0x80, 0, 0);
    const QColor teamRed(0xC0, 0, 0);
    struct TCase
    {
        const char* Name;
        TKind Kind;
        int Index;
        kpl::TOwnerDrawState State;
        // With the football, the frame begins at 16 + 2 = 18, just to the right of the ball.
        int FrameLeft; // -1: no frame
        QColor Frame;
    } cases[] = {
        {"plain selected", kPlain, 0, kpl::odSelected | kpl::odFocused, 0, maroon},
        {"plain unselected", kPlain, 0, kpl::odFocused, -1, {}},
        {"plain no item", kPlain, -1, kpl::odSelected, -1, {}},
        {"team selected", kTeam, 0, kpl::odSelected, 0, teamRed},
        {"team selected with football", kTeamBall, 0, kpl::odSelected, 16 + 2, teamRed},
        {"team unselected", kTeamBall, 0, 0, -1, {}},
        {"item without team", kTeamBall, 1, kpl::odSelected, -1, {}},
        {"TV selected", kTV, 2, kpl::odSelected, 28, QColor(Qt::black)},
        {"TV unselected", kTV, 2, 0, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts without a colour handler, so the previous case's choice cannot leak
        // into this one.
        ListPtr->OnGetItemColor = nullptr;
        switch (c.Kind) {
        case kPlain:
            G.AttachListBox(ListPtr.get());
            break;
        case kTeam:
        case kTeamBall:
            G.AttachTeamListBox(ListPtr.get(), c.Kind == kTeamBall);
            break;
        case kTV:
            // The TV painter has no attach helper here, so it is installed directly as the draw
            // handler.
            ListPtr->OnDrawItem = [this](QWidget* s, int i, QPainter& p, const QRect& r,
                                         kpl::TOwnerDrawState st) {
                G.TVListBoxDrawItem(s, i, p, r, st);
            };
            break;
        }
        const QImage img = Draw(c.Index, c.State);
        const int midY = H / 2;
        // Without a frame, the right-edge pixel at mid-height matches none of the three frame
        // colours.
        if (c.FrameLeft < 0) {
            EXPECT_NE(QColor(img.pixel(W - 1, midY)), maroon);
            EXPECT_NE(QColor(img.pixel(W - 1, midY)), teamRed);
            EXPECT_NE(QColor(img.pixel(W - 1, midY)), QColor(Qt::black));
        } else {
            // Two pixels wide on every side, from FrameLeft to the item's right and bottom.
            for (QPoint p : {QPoint(c.FrameLeft, midY), QPoint(c.FrameLeft + 1, midY),
                             QPoint(W - 1, midY), QPoint(W - 2, midY), QPoint(W / 2, 0),
                             QPoint(W / 2, 1), QPoint(W / 2, H - 1), QPoint(W / 2, H - 2)})
                EXPECT_EQ(QColor(img.pixel(p)), c.Frame) << p.x() << "," << p.y();
            // The frame is exactly two pixels thick: the third pixel in from the left edge and
            // from the right edge is no longer frame.
            EXPECT_NE(QColor(img.pixel(c.FrameLeft + 2, 3)), c.Frame);
            EXPECT_NE(QColor(img.pixel(W - 3, midY)), c.Frame);
            if (c.FrameLeft > 0) {
                // Only cases whose frame starts right of 0 can check that nothing is framed to the
                // left of it.
                EXPECT_NE(QColor(img.pixel(c.FrameLeft - 1, 1)), c.Frame) << "nothing left of it";
            }
        }
        // The ball is only drawn when selected, so only the framed football case looks for it in
        // columns 1 to 16.
        if (c.Kind == kTeamBall && c.FrameLeft > 0) {
            // The football sits at Left + 1, centred vertically: some pixel of it differs from
            // the background.
            bool ball = false;
            for (int x = 1; x <= 16; ++x)
                ball = ball || QColor(img.pixel(x, midY)) != Base();
            EXPECT_TRUE(ball);
        }
        if (c.Kind == kTV) {
            // The stub's green square lands at the item's top-left, so (5, 5) lies inside it.
            EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(Qt::green)) << "the logo at the left";
        }
        // The draw handler is cleared so the next case draws with whatever its own attach
        // installs.
        ListPtr->OnDrawItem = nullptr;
    }
    // Both TV cases, selected and unselected, draw the logo, so it is called twice.
    EXPECT_EQ(logos, 2);
}

TEST_F(GuiListBoxes, ScreenshotOfATeamList)
{
    std::vector<std::unique_ptr<TTeam>> keep;
    kpl::TkplListBox teams;
    kpl::TkplListBox confs;
    // Row 2, which both lists select, is Boise State with 0xA53300; as red is the low byte, its
    // frame is expected as QColor(0x00, 0x33, 0xA5).
    const std::pair<const char*, kpl::TColor> names[] = {
        {"Alabama Crimson Tide", 0x33009E}, {"Army Black Knights", 0x000000},
        {"Boise State Broncos", 0xA53300},  {"Clemson Tigers", 0x2056F5},
        {"Oregon Ducks", 0x2D6600},         {"Texas Longhorns", 0x0057BF}};
    TConference* conf = Season.conference("Mixed", 11);
    for (const auto& [name, color] : names) {
        TTeam* t = Season.team(name, conf);
        t->SetColors(0, color);
        teams.AddObject(name, t);
        // The plain list gets the same names with no objects, so it paints with plain colours and
        // the maroon frame.
        confs.AddObject(name, nullptr);
    }
    G.AttachTeamListBox(&teams, true);
    G.AttachListBox(&confs);
    for (auto* l : {&teams, &confs}) {
        l->resize(220, 150);
        l->show();
        // Focus and a selection on row 2 put that row in the selected state the frame depends on.
        l->setFocus();
        l->SetItemIndex(2);
    }
    // Lets the shown widgets paint before their screenshots are taken.
    QApplication::processEvents();
    const std::string a = test::saveScreenshot(&teams, "team-list-box");
    const std::string b = test::saveScreenshot(&confs, "plain-list-box");
    // On screen the selected row carries the frame of its colour (the team's, or maroon for a
    // plain list) at its right edge; the other rows carry none.
    const struct
    {
        const char* Name;
        kpl::TkplListBox* List;
        std::string File;
        QColor Frame;
    } cases[] = {{"teams", &teams, a, QColor(0x00, 0x33, 0xA5)},
                 {"plain", &confs, b, QColor(0x80, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage img(QString::fromStdString(c.File));
        ASSERT_FALSE(img.isNull());
        for (int row : {1, 2, 3}) {
            // Item rects are in viewport coordinates, while the screenshot is of the whole list,
            // so the right edge is mapped into list coordinates before sampling; only row 2 should
            // show the frame colour there.
            const QRect r = c.List->visualItemRect(c.List->item(row));
            const QPoint edge =
                c.List->viewport()->mapTo(c.List, QPoint(r.right(), r.center().y()));
            EXPECT_EQ(QColor(img.pixel(edge)) == c.Frame, row == 2) << row;
        }
    }
}
