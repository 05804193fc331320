#pragma once
// Owner-drawn list boxes: the common selection colours and frame, team lists (team colours, the
// football picture beside the selected team) and TV lists (the network's logo): the handlers for
// kpl::TkplListBox's OnGetItemColor and OnDrawItem.

#include "kpl/ui/kplListBox.h"

#include <QPixmap>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QRect;
class QWidget;

namespace zlv {

class TTV;

class TListBoxPainter
{
public:
    TListBoxPainter() = default;
    TListBoxPainter(const TListBoxPainter&) = delete;
    TListBoxPainter& operator=(const TListBoxPainter&) = delete;

    // The handlers fit kpl::TkplListBox's OnGetItemColor and OnDrawItem (the team ones take
    // WithFootball as one more argument); items carry their TTeam / TTV as the item object.
    // The focus rectangle is the list box's own: it draws it before OnDrawItem whenever the
    // item has the focus, so the handlers only add their frames and pictures over it.
    void ListBoxGetItemColor(QWidget* sender, int aIndex, kpl::TOwnerDrawState aState,
                             QBrush& aBrush, QFont& aFont, QColor& aFontColor,
                             std::uint8_t& aJustify, bool& aChop, std::uint8_t& aMargin) const;
    void ListBoxDrawItem(QWidget* control, int index, QPainter& painter, const QRect& rect,
                         kpl::TOwnerDrawState state) const;
    void TeamListBoxGetItemColor(QWidget* sender, int aIndex, kpl::TOwnerDrawState aState,
                                 QBrush& aBrush, QFont& aFont, QColor& aFontColor,
                                 std::uint8_t& aJustify, bool& aChop, std::uint8_t& aMargin,
                                 bool withFootball) const;
    void TeamListBoxDrawItem(QWidget* control, int index, QPainter& painter, const QRect& rect,
                             kpl::TOwnerDrawState state, bool withFootball) const;
    void TVListBoxDrawItem(QWidget* control, int index, QPainter& painter, const QRect& rect,
                           kpl::TOwnerDrawState state) const;
    // Sets both events of a list box to the plain or the team handlers (they refer to this
    // object, which must outlive the list box's use of them).
    void AttachListBox(kpl::TkplListBox* aList) const;
    void AttachTeamListBox(kpl::TkplListBox* aList, bool withFootball) const;
    // The football pictures beside a selected team (the data module's FootballImageList; two
    // pictures drawn in code until it hands over its own). All of one size.
    const std::vector<QPixmap>& FootballImages() const;
    void SetFootballImages(std::vector<QPixmap> images) { FFootballImages = std::move(images); }
    int FootballImageWidth() const;
    // Draws a TV network's logo of `size` into `rect` (the TV logo cache's DrawImage; noCenter
    // keeps it at the left edge); false when nothing was drawn. Nothing is drawn while unset.
    std::function<bool(const TTV* tv, int size, bool noCenter, const QRect& rect,
                       QPainter& painter)>
        OnDrawTVLogo;

protected:
    ~TListBoxPainter() = default;

private:
    mutable std::vector<QPixmap> FFootballImages;
};

} // namespace zlv
