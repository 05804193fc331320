/*
 * Exercises the owner-drawn list box, the check list, the page control and the proportional scroll
 * bar. Some tests call pure layout helpers directly; others show a widget and read its pixels.
 * OnGetItemColor is the hook most list tests set: the list hands it an item's brush, font, colour,
 * justify, chop and margin, and paints with whatever the hook leaves there. countNear turns a
 * grabbed image into a count of pixels close to a wanted colour. That lets a test tell a filled
 * background, over half the row, from text ink, a few pixels.
 */
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplCheckListBox.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplPageControl.h"
#include "kpl/ui/propscrl.h"
#include "support/QtTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

using namespace kpl;

namespace {

// Counts the pixels of r, both edges included, whose red, green and blue each lie within 39 of
// want; the tolerance lets anti-aliased text and style shading still count.
int countNear(const QImage& img, const QRect& r, QColor want)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
                std::abs(c.blue() - want.blue()) < 40)
                ++n;
        }
    return n;
}

} // namespace

// ---- text fitting -------------------------------------------------------------------------

struct LeftCase
{
    // Justify 0 is left, 1 centred and 2 right, as the cases below show.
    int justify, margin, expected;
};

class ItemTextLeft : public ::testing::TestWithParam<LeftCase>
{
};

TEST_P(ItemTextLeft, AlignsWithMargin)
{
    const QRect r(10, 0, 100, 18); // left 10, right end 110
    EXPECT_EQ(TItemTextFit::TextLeft(r, 40, GetParam().justify, GetParam().margin),
              GetParam().expected);
}

// Traced on the rectangle from x 10 to 110 with 40-pixel text: left gives 10 + 2 + margin (12 or
// 17), right gives 110 − 40 − 2 − margin (68 or 63), and centre gives 10 + (100 − 40) / 2 = 40
// with the margin not used.
INSTANTIATE_TEST_SUITE_P(Cases, ItemTextLeft,
                         ::testing::Values(LeftCase{0, 0, 12}, LeftCase{0, 5, 17},
                                           LeftCase{1, 5, 40}, LeftCase{2, 0, 68},
                                           LeftCase{2, 5, 63}));

TEST(ItemTextFit, ChopWidthOfAHundredPixelItemIs97)
{
    // 100 + margin 0 + 1 handed to the cut, which keeps 4 pixels back.
    EXPECT_EQ(TItemTextFit::ChopWidth(100, 0), 101);
    auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
    // "aaaa bbbbb" measures 100 pixels, over the 97 that remain, so the cut falls back to the
    // blank before it.
    EXPECT_EQ(CanvasChopString(width, TItemTextFit::ChopWidth(100, 0), "aaaa bbbbb cc", false),
              "aaaa");
    EXPECT_EQ(CanvasChopString(width, TItemTextFit::ChopWidth(100, 0), "abcdefghijklmn", false),
              "abcdefghi"); // 90 pixels: the longest prefix within 97
}

// ---- the list boxes -------------------------------------------------------------------------

class ListWidgets : public ::testing::Test
{
protected:
    // Every test in this fixture builds widgets, so the application is created first.
    void SetUp() override { zlv::test::qtApp(); }
};

TEST_F(ListWidgets, ColoursComeFromTheOwner)
{
    TkplListBox list;
    list.resize(160, 120);
    list.addItems({"Alabama", "Boise State", "Clemson"});
    std::vector<int> asked;
    list.OnGetItemColor = [&](QWidget* sender, int i, TOwnerDrawState, QBrush& brush, QFont& font,
                              QColor& fontColor, std::uint8_t& justify, bool& chop,
                              std::uint8_t& margin) {
        // These checks show the defaults the list hands the hook: left justified, no chop, no
        // margin.
        EXPECT_EQ(sender, &list);
        EXPECT_EQ(justify, 0);
        EXPECT_FALSE(chop);
        EXPECT_EQ(margin, 0);
        asked.push_back(i);
        if (i == 1) {
            brush = QBrush(QColor(0xE0, 0xEE, 0xE0));
            fontColor = QColor(0xC0, 0, 0);
            font.setBold(true);
        }
    };
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QImage img = list.grab().toImage();
    // Item rectangles are in viewport coordinates, while the grab covers the whole list with its
    // frame, so they are shifted by the viewport's position.
    QRect r1 = list.visualItemRect(list.item(1)).translated(list.viewport()->pos());
    QRect r0 = list.visualItemRect(list.item(0)).translated(list.viewport()->pos());
    // Over half the row in the owner's brush shows the background was filled; text alone could
    // never cover that much.
    EXPECT_GT(countNear(img, r1, QColor(0xE0, 0xEE, 0xE0)), r1.width() * r1.height() / 2);
    EXPECT_GT(countNear(img, r1, QColor(0xC0, 0, 0)), 5);
    // Row 0 shows none of item 1's red, so one item's colours do not carry over to another.
    EXPECT_EQ(countNear(img, r0, QColor(0xC0, 0, 0)), 0);
    // The hook is asked for item 2 as well as item 1.
    EXPECT_NE(std::find(asked.begin(), asked.end(), 2), asked.end());
}

TEST_F(ListWidgets, ChopAndAlignment)
{
    TkplListBox list;
    list.resize(90, 80);
    list.addItems({"Southern Methodist Mustangs", "Navy"});
    list.OnGetItemColor = [](QWidget*, int i, TOwnerDrawState, QBrush&, QFont&, QColor&,
                             std::uint8_t& justify, bool& chop, std::uint8_t&) {
        chop = true;
        justify = i == 1 ? 2 : 0;
    };
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Grabbing forces a paint, and DrawnText reports what that paint drew.
    list.grab();
    const std::string drawn = list.DrawnText(0);
    EXPECT_FALSE(drawn.empty());
    EXPECT_LT(drawn.size(), std::string("Southern Methodist Mustangs").size());
    // With chop set, the drawn text is a strict prefix of the name, with no ellipsis added.
    EXPECT_EQ(drawn, std::string("Southern Methodist Mustangs").substr(0, drawn.size()));
    // The short right-justified item fits and is drawn whole.
    EXPECT_EQ(list.DrawnText(1), "Navy");
}

// An item too long for the list ends in "…", and the mouse resting on it shows its whole text.
TEST_F(ListWidgets, ALongItemEndsInAnEllipsisAndShowsWholeAsItsToolTip)
{
    TkplListBox list;
    list.resize(120, 80);
    const QString longName = "ACC Atlantic Coast Conference";
    list.addItems({longName, "SEC"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.grab();
    const QString drawn = QString::fromStdString(list.DrawnText(0));
    // No hook is set here, so the list's own eliding applies; dropping the last character leaves a
    // prefix of the name.
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
    EXPECT_TRUE(longName.startsWith(drawn.chopped(1)));
    EXPECT_LE(list.fontMetrics().horizontalAdvance(drawn), list.viewport()->width());
    EXPECT_EQ(list.DrawnText(1), "SEC");
    // The help event is sent straight to the viewport, as if the mouse rested on the row; earlier
    // tips are hidden first so isVisible reflects only this event.
    const auto hover = [&](int row) {
        QToolTip::hideText();
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(1), "") << "a whole item has no tool tip";
    EXPECT_TRUE(hover(0).contains("Atlantic Coast Conference")) << hover(0).toStdString();
    QToolTip::hideText();
}

TEST_F(ListWidgets, RightClickSelectsOnlyWhenAsked)
{
    TkplListBox list;
    list.resize(160, 120);
    list.addItems({"Army", "Navy", "Air Force"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    int clicks = 0;
    QObject::connect(&list, &TkplListBox::ItemChosen, &list, [&] { ++clicks; });
    const QPoint second = list.visualItemRect(list.item(1)).center();
    // The index before the click is read rather than assumed, since the test only needs it
    // unchanged.
    const int before = list.ItemIndex();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(list.ItemIndex(), before);
    EXPECT_TRUE(list.selectedItems().empty());
    // Without SetRightClickSelects, a right click neither moves the index, selects a row nor emits
    // ItemChosen.
    EXPECT_EQ(clicks, 0);

    list.SetRightClickSelects(true);
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // Below the last item: no selection.
    QTest::mouseClick(list.viewport(), Qt::RightButton, {},
                      QPoint(10, list.viewport()->height() - 3));
    // Three items leave the bottom of the 120-pixel list empty, so a right click three pixels
    // above its bottom clears the index to −1 and still counts as a choice.
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(clicks, 2);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ListWidgets, ObjectsTravelWithItems)
{
    TkplListBox list;
    int a = 1, b = 2;
    list.AddObject("A", &a);
    list.AddObject("B", &b);
    EXPECT_EQ(list.Objects(1), &b);
    // An index past the end gives no object, and setting one leaves the list with no item chosen.
    EXPECT_EQ(list.Objects(5), nullptr);
    EXPECT_EQ(list.Strings(0), "A");
    list.SetItemIndex(9);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ListWidgets, ItemHeightOverridesTheFontHeight)
{
    TkplListBox list;
    list.resize(120, 200);
    list.AddObject("A", nullptr);
    list.AddObject("B", nullptr);
    list.show();
    const int byFont = list.visualItemRect(list.item(1)).height();
    // Without SetItemHeight, a row is the font's height plus four pixels.
    EXPECT_EQ(byFont, QFontMetrics(list.font()).height() + 4);
    list.SetItemHeight(21);
    EXPECT_EQ(list.visualItemRect(list.item(1)).height(), 21);
    // The second row starts at 21, the height of the first row above it.
    EXPECT_EQ(list.visualItemRect(list.item(1)).top(), 21);
}

TEST_F(ListWidgets, CheckListColoursAndQuietChecks)
{
    TkplCheckListBox list;
    list.resize(160, 100);
    list.AddItem("AP", true);
    list.AddItem("Coaches", false);
    int checks = 0;
    QObject::connect(&list, &TkplCheckListBox::CheckClicked, &list, [&] { ++checks; });
    list.OnGetItemColor = [](QWidget*, int i, TOwnerDrawState, QBrush& brush, QFont&,
                             QColor& fontColor, std::uint8_t&, bool&, std::uint8_t&) {
        if (i == 0) {
            brush = QBrush(QColor(0xFA, 0xFA, 0xFF));
            fontColor = QColor(0, 0, 0xC0);
        }
    };
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QImage img = list.grab().toImage();
    // TextRect is in viewport coordinates too, so it gets the same shift as the item rectangles.
    QRect text0 = list.TextRect(0).translated(list.viewport()->pos());
    EXPECT_GT(countNear(img, text0, QColor(0, 0, 0xC0)), 5);
    list.SetCheckedNoEvent(1, true);
    EXPECT_TRUE(list.Checked(1));
    // SetCheckedNoEvent changes the box without CheckClicked; SetChecked on the next lines emits
    // it.
    EXPECT_EQ(checks, 0);
    list.SetChecked(1, false);
    EXPECT_EQ(checks, 1);
}

TEST_F(ListWidgets, PageControlPageFillsTheControl)
{
    TkplPageControl pages;
    pages.resize(300, 200);
    pages.addTab(new QLabel("one"), "Conferences");
    pages.addTab(new QLabel("two"), "Teams");
    pages.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
    // The page reaches the left, right and bottom edges of the control; its top is not checked
    // because the tabs sit above it.
    QRect r = pages.PageRect();
    EXPECT_EQ(r.left(), 0);
    EXPECT_EQ(r.right(), pages.width() - 1);
    EXPECT_EQ(r.bottom(), pages.height() - 1);
}

// ---- the proportional scroll bar ---------------------------------------------------------

struct ArrowCase
{
    int pos;
    bool left, right;
};

class ScrollArrows : public ::testing::TestWithParam<ArrowCase>
{
};

TEST_P(ScrollArrows, DisableAtTheEnds)
{
    EXPECT_EQ(TPropScrollLogic::LeftArrowEnabled(GetParam().pos, 0), GetParam().left);
    EXPECT_EQ(TPropScrollLogic::RightArrowEnabled(GetParam().pos, 3, 10), GetParam().right);
}

// With minimum 0, page 3 and maximum 10, the right arrow goes off once the position reaches 10 − 3
// = 7, and the left arrow only at 0.
INSTANTIATE_TEST_SUITE_P(Min0Max10Page3, ScrollArrows,
                         ::testing::Values(ArrowCase{0, false, true}, ArrowCase{4, true, true},
                                           ArrowCase{7, true, false}, ArrowCase{8, true, false}));

TEST(ScrollHintPlace, FixedModes)
{
    const QRect bar(100, 200, 300, 16);
    const QSize hint(60, 20);
    const QPoint mouse(150, 208);
    auto at = [&](TScrollHintMode m, bool h) {
        return TPropScrollLogic::HintPoint(m, h, mouse, bar, hint);
    };
    // shTrack follows the mouse, ten pixels to its right at the same height.
    EXPECT_EQ(at(shTrack, true), QPoint(160, 208));
    EXPECT_EQ(at(shFixedLeft, true), QPoint(150 - 70 + 10, 208));
    EXPECT_EQ(at(shFixedRight, true), QPoint(170, 208));
    EXPECT_EQ(at(shFixedBottom, true), QPoint(160, 220));
    EXPECT_EQ(at(shFixedTop, true), QPoint(160, 176));
    const QRect vbar(100, 200, 16, 300);
    auto vat = [&](TScrollHintMode m) {
        return TPropScrollLogic::HintPoint(m, false, QPoint(108, 260), vbar, hint);
    };
    EXPECT_EQ(vat(shFixedLeft), QPoint(100 - 64 + 10, 260));
    EXPECT_EQ(vat(shFixedRight), QPoint(130, 260));
    EXPECT_EQ(vat(shFixedBottom), QPoint(118, 270));
    EXPECT_EQ(vat(shFixedTop), QPoint(118, 250));
}

TEST_F(ListWidgets, ScrollBarArrowsAndHint)
{
    TPropScrollbar bar(Qt::Horizontal);
    bar.resize(200, 18);
    bar.SetParams(0, 0, 10);
    bar.SetPageSize(3);
    bar.SetAutoArrowDisable(true);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // With a page of 3, the range ends at 8 rather than 10, matching the right arrow going off
    // from 7.
    EXPECT_EQ(bar.maximum(), 8);
    EXPECT_FALSE(bar.LeftArrowEnabled());
    EXPECT_TRUE(bar.RightArrowEnabled());
    bar.SetPosition(7);
    EXPECT_TRUE(bar.LeftArrowEnabled());
    EXPECT_FALSE(bar.RightArrowEnabled());
    bar.SetAutoArrowDisable(false);
    // Turning auto-disable off enables the right arrow again even at the end of the range.
    EXPECT_TRUE(bar.RightArrowEnabled());

    bar.SetScrollHint(true);
    bar.SetScrollHintPrefix("Column");
    std::vector<int> scrolled;
    QObject::connect(&bar, &TPropScrollbar::Scrolled, &bar,
                     [&](int pos) { scrolled.push_back(pos); });
    // Holding the slider down stands in for a drag; the hint shows only while it lasts.
    bar.setSliderDown(true);
    bar.setSliderPosition(4); // as the thumb is dragged
    EXPECT_TRUE(bar.HintShowing());
    // Without a hook, the hint text is the prefix, a blank and the position.
    EXPECT_EQ(bar.HintText(), "Column 4");
    bar.OnScrollBarHint = [](TPropScrollbar*, int pos, std::string& s) {
        s = "Week " + std::to_string(pos + 1);
    };
    // Once the hook is set it writes the text, so position 5 shows "Week 6".
    bar.setSliderPosition(5);
    EXPECT_EQ(bar.HintText(), "Week 6");
    bar.setSliderDown(false); // the drag ends
    EXPECT_FALSE(bar.HintShowing());
    EXPECT_FALSE(scrolled.empty());
    // Scrolled fires while the thumb moves, and the last value it gives is where the drag ended.
    EXPECT_EQ(scrolled.back(), 5);
}

TEST_F(ListWidgets, Screenshot)
{
    QWidget w;
    w.resize(420, 190);
    auto* lay = new QHBoxLayout(&w);
    auto* list = new TkplListBox(&w);
    list->addItems({"Alabama", "Florida State Seminoles", "Notre Dame", "Oregon", "Stanford"});
    list->OnGetItemColor = [](QWidget*, int i, TOwnerDrawState st, QBrush& brush, QFont& font,
                              QColor& fontColor, std::uint8_t& justify, bool& chop,
                              std::uint8_t& margin) {
        chop = true;
        margin = 2;
        // A selected row keeps the selection brush; only other rows get the alternating colours.
        if (!(st & odSelected))
            brush = QBrush(i % 2 ? QColor(0xE0, 0xEE, 0xE0) : QColor(0xFF, 0xFA, 0xFA));
        if (i == 2) {
            font.setBold(true);
            fontColor = QColor(0x00, 0x00, 0x80);
        }
        if (i == 3)
            justify = 2;
    };
    // Row 1 is current, so it is drawn selected and its brush is left alone.
    list->setCurrentRow(1);
    auto* checks = new TkplCheckListBox(&w);
    checks->AddItem("AP", true);
    checks->AddItem("Coaches", true);
    checks->AddItem("Harris", false);
    checks->AddItem("ZLV", true);
    checks->OnGetItemColor = [](QWidget*, int i, TOwnerDrawState, QBrush&, QFont& font, QColor& c,
                                std::uint8_t&, bool&, std::uint8_t&) {
        if (i == 3) {
            font.setBold(true);
            c = QColor(0xA0, 0, 0);
        }
    };
    auto* col = new QWidget(&w);
    auto* v = new QVBoxLayout(col);
    auto* bar = new TPropScrollbar(Qt::Horizontal, col);
    bar->SetParams(0, 0, 10);
    bar->SetPageSize(3);
    bar->SetAutoArrowDisable(true);
    v->addWidget(new QLabel(QStringLiteral("Result columns"), col));
    v->addWidget(bar);
    v->addStretch();
    lay->addWidget(list, 3);
    lay->addWidget(checks, 2);
    lay->addWidget(col, 2);
    w.show();
    list->setFocus();
    QApplication::processEvents();
    const std::string file = zlv::test::saveScreenshot(&w, "kplListBox");
    // The saved picture must have the window's size, which shows the whole window was written.
    EXPECT_TRUE(QImage(QString::fromStdString(file)).size() == w.size()) << file;
    // What the picture shows: the owner's row colours and its bold navy entry.
    const QImage img = list->grab().toImage();
    const auto rowRect = [list](int i) {
        return list->visualItemRect(list->item(i)).translated(list->viewport()->pos());
    };
    const QRect r0 = rowRect(0);
    EXPECT_GT(countNear(img, r0, QColor(0xFF, 0xFA, 0xFA)), r0.width() * r0.height() / 2);
    EXPECT_GT(countNear(img, rowRect(2), QColor(0x00, 0x00, 0x80)), 5);
    // Navy appears only in the bold row 2, not in row 4.
    EXPECT_EQ(countNear(img, rowRect(4), QColor(0x00, 0x00, 0x80)), 0);
    const QRect r3 = rowRect(3);
    // Row 3 is odd, so it gets the green brush even though its text is right-justified.
    EXPECT_GT(countNear(img, r3, QColor(0xE0, 0xEE, 0xE0)), r3.width() * r3.height() / 2);
    EXPECT_EQ(list->currentRow(), 1);
}
