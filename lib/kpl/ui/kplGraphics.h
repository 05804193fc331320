#pragma once
// Drawing helpers over QPainter: fitting a text into a width in pixels, aligned text, lines,
// circles, filling, measuring a font, a stepped two-colour gradient, HTML colour attributes.
// Colours are Windows colour values: red in the lowest byte ($BBGGRR).

#include "kpl/core/kplColor.h"

#include <QColor>
#include <QRect>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QFont;
class QFontMetrics;
class QPainter;
class QString;

namespace kpl {

// A system colour turned into its RGB value (from the application palette); others unchanged
// except that the high byte is dropped.
TColor ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

enum HTextJustify
{
    hLeftText,
    hCenterText,
    hRightText
};
enum VTextJustify
{
    vTopText,
    vCenterText,
    vBottomText
};

// The width in pixels of a text (UTF-8).
using TTextWidthFunc = std::function<int(const std::string&)>;

// The text cut at a word break (blank or "-") so that it fits maxfield pixels less a margin of
// 4; with padding, blanks up to the width. Counts code points.
std::string CanvasChopString(const TTextWidthFunc& width, int maxfield, const std::string& text,
                             bool padding);
std::string CanvasChopString(const QFontMetrics& metrics, int maxfield, const std::string& text,
                             bool padding);
std::string CanvasChopString(QPainter* aCanvas, int maxfield, const std::string& text,
                             bool padding);

// A circle of radius r round (x, y), outlined with the pen and filled with the brush.
void Circle(QPainter* c, int x, int y, int r);
void Line(QPainter* c, int x1, int y1, int x2, int y2);
// Writes the text so that (x, y) is its left, centre or right end and its top, middle or bottom.
void TextOutXY(QPainter* c, int x, int y, const std::string& textString, HTextJustify hpos,
               VTextJustify vpos);
void TextOutXY(QPainter* c, int x, int y, const std::string& textString);
// The top-left corner TextOutXY writes at.
QPoint TextOrigin(int x, int y, int textWidth, int textHeight, HTextJustify hpos,
                  VTextJustify vpos);
// Fills the painter's clipping rectangle (else its whole device) with the colour.
void ClearCanvas(QPainter* aCanvas, TColor aColor);
// The family a font the program names is drawn in: the family itself when the machine has it,
// else the machine's stand-in for it, unless that stand-in is a cursive or decorative face:
// then the machine's plain sans-serif face, so that a missing face still reads at its size.
QString ReadableFontFamily(const QString& family);
// A font of that family (ReadableFontFamily), at the default size.
QFont ProgramFont(const QString& family);
// The height of "X" and the width of a text in a font; 0 when measuring fails.
int TextHeightOfFont(const QFont& aFont);
int TextWidthOfStringWithFont(const std::string& text, const QFont& aFont);

// One band of a stepped gradient: the rectangle from (Left, Top) to (Right, Bottom), right and
// bottom excluded, and its colour.
struct TGradientBand
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    TColor Color = 0;
};

// The bands DrawGradient fills: r's edges with right and bottom excluded.
std::vector<TGradientBand> GradientBands(TColor fromColor, TColor toColor, bool leftToRight,
                                         const QRect& r, int steps);
void DrawGradient(QPainter* aCanvas, TColor fromColor, TColor toColor, bool leftToRight,
                  const QRect& aRect, int steps);
// Adds l, t, r, b to the rectangle's left, top, right and bottom edges.
void SizeRect(QRect& aRect, int l, int t, int r, int b);
// bgcolor="#RRGGBB" or color="#RRGGBB".
std::string GetHTMLColor(TColor aColor, bool isBackColor);

} // namespace kpl
