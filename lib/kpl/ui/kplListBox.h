#pragma once
// Owner-drawn list boxes whose owner answers each item's colours, cut and alignment
// (OnGetItemColor), and which may select the item under the mouse on a right click.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>

class QPainter;

namespace kpl {

// Drawing state bits of an item.
enum TOwnerDrawFlag : unsigned
{
    odSelected = 0x1,
    odGrayed = 0x2,
    odDisabled = 0x4,
    odChecked = 0x8,
    odFocused = 0x10
};
using TOwnerDrawState = unsigned;

// The owner sets brush, font and font colour of item `aIndex`, and may set the alignment
// (0 left, 1 centre, 2 right), the cut to width and the margin in pixels; those three start at
// 0/false/0 for each item.
using TItemColorEvent = std::function<void(
    QWidget* sender, int aIndex, TOwnerDrawState aState, QBrush& aBrush, QFont& aFont,
    QColor& aFontColor, std::uint8_t& aJustify, bool& aChop, std::uint8_t& aMargin)>;
// Called after an item was drawn (to add pictures).
using TDrawItemEvent = std::function<void(QWidget* sender, int aIndex, QPainter& painter,
                                          const QRect& rect, TOwnerDrawState aState)>;

// The fitting of an item's text, free of painting.
struct TItemTextFit
{
    // The width handed to the cut: the item width plus margin plus 1.
    static int ChopWidth(int itemWidth, int margin) { return itemWidth + margin + 1; }
    // The left end of a text `textWidth` wide in `r` for the alignment and margin.
    static int TextLeft(const QRect& r, int textWidth, int justify, int margin);
    // The top of a text `textHeight` high, centred in `r`.
    static int TextTop(const QRect& r, int textHeight)
    {
        return r.top() + (r.height() - textHeight) / 2;
    }
};

// One item drawn the owner-drawn way: OnGetItemColor, cut, fill, text. Returns the text drawn.
std::string DrawColoredItem(QWidget* sender, QPainter& painter, const QRect& r, int index,
                            const QString& text, TOwnerDrawState state, QBrush brush, QFont font,
                            QColor fontColor, const TItemColorEvent& onGetItemColor);

class TkplListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TkplListBox(QWidget* parent = nullptr);

    TItemColorEvent OnGetItemColor;
    TDrawItemEvent OnDrawItem;

    // Every item's height in pixels; 0 (the default) follows the font.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int height);
    bool RightClickSelects() const { return FRightClickSelects; }
    void SetRightClickSelects(bool v) { FRightClickSelects = v; }

    // Items with an object attached (not owned).
    int AddObject(const std::string& text, void* object);
    void* Objects(int index) const;
    std::string Strings(int index) const;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    // The item under a point, -1 below the last one.
    int ItemAtPos(const QPoint& p) const;
    // The text last drawn for an item (after the cut), for checks.
    std::string DrawnText(int index) const;

    // Draws item `index` into `r` (the delegate calls it).
    void DrawItem(QPainter& painter, int index, const QRect& r, TOwnerDrawState state);

signals:
    // The user chose an item: a left click on one, a key that moved the current item, or a
    // right click while RightClickSelects.
    void ItemChosen();

protected:
    // An item drawn shortened shows its whole text as its tool tip.
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FRightClickSelects = false;
    int FItemHeight = 0;
    std::vector<std::string> FDrawn;
};

using TQimListBox = TkplListBox;

} // namespace kpl
