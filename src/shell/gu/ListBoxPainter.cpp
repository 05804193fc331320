/*
 * Owner-draw handlers for list boxes, in three kinds. Plain lists get a maroon frame on the
 * selection. Team lists are drawn in the team's color, with an optional football beside the
 * selected item. TV lists show a logo through OnDrawTVLogo. AttachListBox and AttachTeamListBox
 * install the color and draw handlers as lambdas capturing this, so the painter must outlive the
 * list. The color handler picks the background, text color and left margin. The draw handler then
 * frames the selected item and, for teams, paints the football into the margin the color handler
 * left. The football pixmaps are made on first use and kept.
 */
#include "shell/gu/ListBoxPainter.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/TeamUtils.h"
#include "shell/views/GridData.h"

#include <QListWidget>
#include <QPainter>

#include <algorithm>

namespace zlv {

namespace {

// The football pixmap's side, in pixels.
constexpr int FootballSize = 16;
// The logo size passed to OnDrawTVLogo.
constexpr int TVLogoSize = 20;

// The object of a list item (kpl::TkplListBox::AddObject keeps it in Qt::UserRole).
void* ItemObject(QWidget* sender, int index)
{
    // Only a QListWidget sender with a non-negative index is read. The item's UserRole holds the
    // object's address as a quintptr.
    auto* list = qobject_cast<QListWidget*>(sender);
    if (!list || index < 0)
        return nullptr;
    const QListWidgetItem* item = list->item(index);
    return item ? reinterpret_cast<void*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

QBrush ListColor(QWidget* sender)
{
    // The list's active base color, or white when there is no sender.
    return sender ? sender->palette().brush(QPalette::Active, QPalette::Base) : QBrush(Qt::white);
}

// The 2-pixel frame a width-2 pen draws round the rectangle from (left, top) to (right, bottom),
// right and bottom excluded: it covers the pixels left - 1 .. right - 1 and top - 1 .. bottom - 1.
void DrawFrame2(QPainter& painter, const QRect& item, int leftInset, const QColor& color)
{
    // The frame starts leftInset - 1 pixels right of the item's left edge and runs to its
    // bottom-right. An item spanning x 0 to 99 with inset 1 gives an outer rectangle from 0 to 99.
    const QRect outer(QPoint(item.left() + leftInset - 1, item.top()), item.bottomRight());
    if (outer.width() < 1 || outer.height() < 1)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The bars are 2 pixels thick, or thinner only when the rectangle is. Four filled rectangles
    // without a pen keep the frame inside outer.
    const int w = std::min(2, outer.width());
    const int h = std::min(2, outer.height());
    painter.drawRect(QRect(outer.left(), outer.top(), outer.width(), h));
    // bottom() - h + 1 puts the bar on the last h rows, so a bottom of 19 with h 2 fills rows 18
    // and 19.
    painter.drawRect(QRect(outer.left(), outer.bottom() - h + 1, outer.width(), h));
    painter.drawRect(QRect(outer.left(), outer.top(), w, outer.height()));
    painter.drawRect(QRect(outer.right() - w + 1, outer.top(), w, outer.height()));
    painter.restore();
}

// A football seen from the side, tilted one way or the other.
QPixmap MakeFootball(bool tiltLeft)
{
    QPixmap pm(FootballSize, FootballSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Rotates about the pixmap's centre. The 15 by 9 ellipse centred on the origin fits inside the
    // 16-pixel square.
    p.translate(FootballSize / 2.0, FootballSize / 2.0);
    p.rotate(tiltLeft ? -35 : 35);
    p.setPen(QPen(QColor(0x4A, 0x25, 0x0F), 1));
    p.setBrush(QColor(0x8B, 0x45, 0x13));
    p.drawEllipse(QRectF(-7.5, -4.5, 15, 9));
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(-3, 0), QPointF(3, 0));
    // The laces are a line across the ball and three short stitches at x -2, 0 and 2.
    for (int x = -2; x <= 2; x += 2)
        p.drawLine(QPointF(x, -1.5), QPointF(x, 1.5));
    p.end();
    return pm;
}

} // namespace

const std::vector<QPixmap>& TListBoxPainter::FootballImages() const
{
    // The first call builds both pixmaps, tiltLeft false at index 0 and true at index 1. Later
    // calls return the kept ones.
    if (FFootballImages.empty())
        FFootballImages = {MakeFootball(false), MakeFootball(true)};
    return FFootballImages;
}

int TListBoxPainter::FootballImageWidth() const
{
    const auto& images = FootballImages();
    return images.empty() ? 0 : images.front().width();
}

void TListBoxPainter::ListBoxGetItemColor(QWidget* sender, int /*aIndex*/,
                                          kpl::TOwnerDrawState aState, QBrush& aBrush,
                                          QFont& /*aFont*/, QColor& aFontColor,
                                          std::uint8_t& /*aJustify*/, bool& /*aChop*/,
                                          std::uint8_t& aMargin) const
{
    // Pale yellow appears only when the item is both selected and focused. A selected item without
    // focus keeps the list color.
    const bool selectedAndFocused = (aState & kpl::odSelected) && (aState & kpl::odFocused);
    aBrush = selectedAndFocused ? QBrush(kpl::ToQColor(rgbPaleYellow)) : ListColor(sender);
    aFontColor = kpl::ToQColor(rgbBlack);
    aMargin = 2;
}

void TListBoxPainter::ListBoxDrawItem(QWidget* /*control*/, int index, QPainter& painter,
                                      const QRect& rect, kpl::TOwnerDrawState state) const
{
    // Only a selected, real item gets a frame, starting at the item's left edge.
    if (index == -1 || !(state & kpl::odSelected))
        return;
    DrawFrame2(painter, rect, 1, kpl::ToQColor(rgbMaroon));
}

void TListBoxPainter::TeamListBoxGetItemColor(QWidget* sender, int aIndex,
                                              kpl::TOwnerDrawState aState, QBrush& aBrush,
                                              QFont& /*aFont*/, QColor& aFontColor,
                                              std::uint8_t& /*aJustify*/, bool& aChop,
                                              std::uint8_t& aMargin, bool withFootball) const
{
    if (aIndex == -1)
        return;
    // The item's object is taken as a team. Without one, every output keeps the value it came
    // with.
    const auto* team = static_cast<const TTeam*>(ItemObject(sender, aIndex));
    if (!team)
        return;
    aFontColor = kpl::ToQColor(static_cast<kpl::TColor>(TTeamHelper::Color(team, tcPrimary)));
    aBrush = ListColor(sender);
    if ((aState & kpl::odSelected) && withFootball) {
        // A selected team with a football gets a margin of the image width plus 4, so 16 + 4 = 20,
        // capped at 255 to fit uint8_t, and the text is chopped. Otherwise the margin is 2.
        aMargin = static_cast<std::uint8_t>(std::min(255, FootballImageWidth() + 4));
        aChop = true;
    } else {
        aMargin = 2;
    }
}

void TListBoxPainter::TeamListBoxDrawItem(QWidget* control, int index, QPainter& painter,
                                          const QRect& rect, kpl::TOwnerDrawState state,
                                          bool withFootball) const
{
    if (index == -1)
        return;
    const auto* team = static_cast<const TTeam*>(ItemObject(control, index));
    if (!team || !(state & kpl::odSelected))
        return;
    // The frame starts past the football. With inset 16 + 3 = 19, the frame's left edge is at
    // rect.left() + 18, clear of the ball drawn from rect.left() + 1 to + 16.
    const int inset = withFootball ? FootballImageWidth() + 3 : 1;
    DrawFrame2(painter, rect, inset,
               kpl::ToQColor(static_cast<kpl::TColor>(TTeamHelper::Color(team, tcPrimary))));
    if (!withFootball)
        return;
    const auto& images = FootballImages();
    if (images.empty())
        return;
    // With more than one image, the index comes from kpl::Random(2) on each paint; otherwise it is
    // the first image. The ball is centred vertically, so a rect at top 40 with height 20 puts a
    // 16-pixel ball at 40 + 10 - 8 = 42.
    const QPixmap& ball = images[static_cast<std::size_t>(images.size() > 1 ? kpl::Random(2) : 0)];
    const int top = rect.top() + rect.height() / 2 - ball.height() / 2;
    painter.drawPixmap(rect.left() + 1, top, ball);
}

void TListBoxPainter::TVListBoxDrawItem(QWidget* control, int index, QPainter& painter,
                                        const QRect& rect, kpl::TOwnerDrawState state) const
{
    if (index == -1)
        return;
    const auto* tv = static_cast<const TTV*>(ItemObject(control, index));
    // The painter state is saved and restored around the callback, so its changes do not reach the
    // frame drawn next.
    if (tv && OnDrawTVLogo) {
        painter.save();
        OnDrawTVLogo(tv, TVLogoSize, true, rect, painter);
        painter.restore();
    }
    // The frame starts 28 pixels into the item, past the logo area.
    if (state & kpl::odSelected)
        DrawFrame2(painter, rect, 29, kpl::ToQColor(rgbBlack));
}

void TListBoxPainter::AttachListBox(kpl::TkplListBox* aList) const
{
    if (!aList)
        return;
    // Replaces whatever color and draw handlers the list had.
    aList->OnGetItemColor = [this](QWidget* s, int i, kpl::TOwnerDrawState st, QBrush& b, QFont& f,
                                   QColor& fc, std::uint8_t& j, bool& c, std::uint8_t& m) {
        ListBoxGetItemColor(s, i, st, b, f, fc, j, c, m);
    };
    aList->OnDrawItem = [this](QWidget* s, int i, QPainter& p, const QRect& r,
                               kpl::TOwnerDrawState st) { ListBoxDrawItem(s, i, p, r, st); };
}

void TListBoxPainter::AttachTeamListBox(kpl::TkplListBox* aList, bool withFootball) const
{
    if (!aList)
        return;
    // withFootball is captured by value, so each attached list keeps the choice it was given.
    aList->OnGetItemColor = [this, withFootball](QWidget* s, int i, kpl::TOwnerDrawState st,
                                                 QBrush& b, QFont& f, QColor& fc, std::uint8_t& j,
                                                 bool& c, std::uint8_t& m) {
        TeamListBoxGetItemColor(s, i, st, b, f, fc, j, c, m, withFootball);
    };
    aList->OnDrawItem = [this, withFootball](QWidget* s, int i, QPainter& p, const QRect& r,
                                             kpl::TOwnerDrawState st) {
        TeamListBoxDrawItem(s, i, p, r, st, withFootball);
    };
}

} // namespace zlv
