/*
 * Turns program colour values into Qt colours, fits text into a width in pixels, and draws aligned
 * text, shapes, fills and stepped gradients with a QPainter. A colour whose high byte is 0xFF is
 * looked up in the application palette by its low byte; any other value keeps only its low three
 * bytes. CanvasChopString measures through a width callback, and the QFontMetrics and QPainter
 * overloads only supply that callback. GradientBands works out the bands without painting and
 * DrawGradient fills them, so the geometry can be checked apart from any drawing.
 * ReadableFontFamily keeps a process-wide cache of its answers, keyed by family name.
 */
#include "kpl/ui/kplGraphics.h"

#include "kpl/core/kplLib.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kpl {

// ---- Colours ----

TColor ColorToRGB(TColor color)
{
    // A value whose high byte is not 0xFF is taken as RGB, and masking drops the high byte:
    // 0x01336699 becomes 0x336699.
    if ((color & 0xFF000000u) != 0xFF000000u)
        return color & 0x00FFFFFFu;
    const QPalette pal = QApplication::palette();
    QColor c;
    // The low byte picks a palette role. Any value without a case of its own, listed here or not,
    // falls back to the window colour.
    switch (color & 0xFFu) {
    case 0x05:
        c = pal.color(QPalette::Base);
        break;
    case 0x08:
        c = pal.color(QPalette::Text);
        break;
    case 0x0D:
        c = pal.color(QPalette::Highlight);
        break;
    case 0x0E:
        c = pal.color(QPalette::HighlightedText);
        break;
    case 0x10:
        c = pal.color(QPalette::Mid);
        break;
    case 0x11:
        c = pal.color(QPalette::Disabled, QPalette::Text);
        break;
    case 0x12:
        c = pal.color(QPalette::ButtonText);
        break;
    case 0x14:
        c = pal.color(QPalette::Light);
        break;
    case 0x17:
        c = pal.color(QPalette::ToolTipText);
        break;
    case 0x18:
        c = pal.color(QPalette::ToolTipBase);
        break;
    case 0x00:
    case 0x01:
    case 0x0F:
    default:
        c = pal.color(QPalette::Window);
        break;
    }
    return FromQColor(c);
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // The palette lookup runs first, so a system colour gives the palette's current colour. The
    // QColor built here is always opaque.
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& color)
{
    // The alpha channel is dropped.
    return RGB(color.red(), color.green(), color.blue());
}

// ---- Text fitting ----

namespace {

bool IsBreak(char32_t ch)
{
    return ch == U' ' || ch == U'-';
}

std::string Utf8Of(const std::u32string& s, std::size_t count)
{
    // The count is clamped to the string's length, so asking for more code points than exist gives
    // the whole string.
    return QString::fromUcs4(s.data(), static_cast<qsizetype>(std::min(count, s.size())))
        .toStdString();
}

std::u32string CodePointsOf(const std::string& text)
{
    return QString::fromStdString(text).toStdU32String();
}

} // namespace

std::string CanvasChopString(const TTextWidthFunc& width, int maxfield, const std::string& text,
                             bool padding)
{
    // A blank text gives an empty result only without padding; with padding it goes on and is
    // padded out to the width.
    if (Trim(text).empty() && !padding)
        return {};
    // The 4-pixel margin is taken only from fields wider than 4, so a field of 4 or less is used
    // whole.
    if (maxfield > 4)
        maxfield -= 4;
    const std::u32string s = CodePointsOf(TrimRight(text));
    auto fits = [&](std::size_t n) { return width(Utf8Of(s, n)) <= maxfield; };
    // The longest start that fits, found by halving (the width grows with the text): the cuts
    // below begin there, so a very long text is not measured once per character.
    std::size_t longest = 0;
    // The search holds that a prefix of length longest fits and that none longer than hi can. For
    // 10 code points where 6 fit, mid runs 5 (fits), 8 (no, hi 7), 6 (fits), 7 (no, hi 6), and
    // longest ends at 6.
    for (std::size_t hi = s.size(); longest < hi;) {
        const std::size_t mid = longest + (hi - longest + 1) / 2;
        if (fits(mid))
            longest = mid;
        else
            hi = mid - 1;
    }
    // If the whole text fits (longest equals the size), i starts at the size, fits, and the loop
    // is skipped. Otherwise i starts one past the longest fit, which cannot fit, so the loop backs
    // up to a break.
    std::size_t i = std::min(s.size(), longest + 1);
    // Each pass steps back to the last blank or hyphen before i, drops it with any run of breaks
    // before it, and tries that prefix. For "ab cd-ef" with 6 fitting, i starts at 7, drops the
    // "-", and ends at "ab cd".
    while (i > 0 && !fits(i)) {
        --i;
        while (i > 1 && !IsBreak(s[i - 1]))
            --i;
        if (i > 1) {
            --i;
            while (i > 1 && IsBreak(s[i - 1]))
                --i;
        }
        // The fallback prefix fits, or is empty when longest is 0, so the loop ends after this
        // pass.
        if (i <= 1 && s.size() > 1) {
            // No usable break: cut inside the word.
            i = std::min(longest, s.size() - 1);
        }
    }
    std::string result = Utf8Of(s, i);
    if (padding) {
        int w = width(result);
        // Blanks are added while the text is narrower than the field. After 1000 blanks the loop
        // stops as soon as a blank adds no width, and it never adds more than 100000, so a
        // zero-width blank cannot keep it running.
        for (int guard = 0; w < maxfield && guard < 100000; ++guard) {
            result += ' ';
            const int nw = width(result);
            if (nw <= w && guard > 1000)
                break;
            w = nw;
        }
        // The last blank may push past the field; it is taken off so that the padded text stays
        // within maxfield.
        if (w > maxfield && !result.empty() && result.back() == ' ')
            result.pop_back();
    }
    return result;
}

std::string CanvasChopString(const QFontMetrics& metrics, int maxfield, const std::string& text,
                             bool padding)
{
    return CanvasChopString(
        [&metrics](const std::string& t) {
            return metrics.horizontalAdvance(QString::fromStdString(t));
        },
        maxfield, text, padding);
}

std::string CanvasChopString(QPainter* aCanvas, int maxfield, const std::string& text, bool padding)
{
    // The painter's current font does the measuring.
    return CanvasChopString(aCanvas->fontMetrics(), maxfield, text, padding);
}

// ---- Drawing ----

void Circle(QPainter* c, int x, int y, int r)
{
    // The ellipse in the box from (x - r, y - r) to (x + r + 1, y + r + 1), right and bottom
    // excluded.
    c->drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
}

void Line(QPainter* c, int x1, int y1, int x2, int y2)
{
    c->drawLine(x1, y1, x2, y2);
}

QPoint TextOrigin(int x, int y, int textWidth, int textHeight, HTextJustify hpos, VTextJustify vpos)
{
    // Centring rounds half the size to the nearest integer, with ties to even under the default
    // rounding mode. A width of 7 moves x left by 4, and a width of 5 moves it by 2.
    if (hpos == hCenterText)
        x -= static_cast<int>(std::nearbyint(textWidth / 2.0));
    else if (hpos == hRightText)
        x -= textWidth;
    if (vpos == vCenterText)
        y -= static_cast<int>(std::nearbyint(textHeight / 2.0));
    else if (vpos == vBottomText)
        y -= textHeight;
    return QPoint(x, y);
}

void TextOutXY(QPainter* c, int x, int y, const std::string& textString, HTextJustify hpos,
               VTextJustify vpos)
{
    const QString t = QString::fromStdString(textString);
    const QFontMetrics fm = c->fontMetrics();
    const int w = fm.horizontalAdvance(t);
    const QPoint p = TextOrigin(x, y, w, fm.height(), hpos, vpos);
    // drawText takes a baseline, so the ascent turns the top edge into the baseline.
    c->drawText(p.x(), p.y() + fm.ascent(), t);
}

void TextOutXY(QPainter* c, int x, int y, const std::string& textString)
{
    TextOutXY(c, x, y, textString, hLeftText, vTopText);
}

void ClearCanvas(QPainter* aCanvas, TColor aColor)
{
    QRect r;
    // toAlignedRect rounds the clip box outward to whole pixels. With neither clipping nor a
    // device, r stays a null rectangle and nothing is filled.
    if (aCanvas->hasClipping())
        r = aCanvas->clipBoundingRect().toAlignedRect();
    else if (aCanvas->device())
        r = QRect(0, 0, aCanvas->device()->width(), aCanvas->device()->height());
    aCanvas->fillRect(r, ToQColor(aColor));
}

int TextHeightOfFont(const QFont& aFont)
{
    try {
        return QFontMetrics(aFont).height();
    } catch (...) {
        return 0;
    }
}

int TextWidthOfStringWithFont(const std::string& text, const QFont& aFont)
{
    try {
        return QFontMetrics(aFont).horizontalAdvance(QString::fromStdString(text));
    } catch (...) {
        return 0;
    }
}

std::vector<TGradientBand> GradientBands(TColor fromColor, TColor toColor, bool leftToRight,
                                         const QRect& r, int steps)
{
    // Zero or negative steps become a single band in the start colour.
    if (steps <= 0)
        steps = 1;
    const TColor from = ColorToRGB(fromColor);
    const TColor to = ColorToRGB(toColor);
    // The channel differences are signed, so a gradient can darken as well as brighten. Band i
    // gets from plus round(i*d/steps), so the last band stops one step short of the end colour: 0
    // to 255 in 4 steps gives 0, 64, 128, 191.
    const int dR = GetRValue(to) - GetRValue(from);
    const int dG = GetGValue(to) - GetGValue(from);
    const int dB = GetBValue(to) - GetBValue(from);
    const int left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
    const double h = leftToRight ? static_cast<double>(right - left) / steps
                                 : static_cast<double>(bottom - top) / steps;
    auto rnd = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    std::vector<TGradientBand> bands;
    bands.reserve(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        TGradientBand b;
        b.Color = RGB(GetRValue(from) + rnd(static_cast<double>(i) * dR / steps),
                      GetGValue(from) + rnd(static_cast<double>(i) * dG / steps),
                      GetBValue(from) + rnd(static_cast<double>(i) * dB / steps));
        // Each band starts at a rounded multiple of the fractional band size and spans its
        // truncated size plus one, so no gap opens between bands; the min keeps the last band
        // inside r. Width 10 in 3 steps gives starts 0, 3, 7 and ends 4, 7, 10.
        const int p = rnd(i * h);
        if (leftToRight) {
            b.Left = left + p;
            b.Top = top;
            b.Right = std::min(right, left + p + static_cast<int>(h) + 1);
            b.Bottom = bottom;
        } else {
            b.Left = left;
            b.Top = top + p;
            b.Right = right;
            b.Bottom = std::min(bottom, top + p + static_cast<int>(h) + 1);
        }
        bands.push_back(b);
    }
    return bands;
}

void DrawGradient(QPainter* aCanvas, TColor fromColor, TColor toColor, bool leftToRight,
                  const QRect& aRect, int steps)
{
    for (const TGradientBand& b : GradientBands(fromColor, toColor, leftToRight, aRect, steps))
        aCanvas->fillRect(QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top),
                          ToQColor(b.Color));
}

void SizeRect(QRect& aRect, int l, int t, int r, int b)
{
    aRect.adjust(l, t, r, b);
}

std::string GetHTMLColor(TColor aColor, bool isBackColor)
{
    const TColor rgb = ColorToRGB(aColor);
    char buf[16];
    // %.2X writes two upper-case hex digits per channel, red first, so the value reads #RRGGBB
    // whatever the byte order of TColor.
    std::snprintf(buf, sizeof buf, "%.2X%.2X%.2X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    return std::string(isBackColor ? "bg" : "") + "color=\"#" + buf + "\"";
}

QString ReadableFontFamily(const QString& family)
{
    // Answers stay cached for the life of the process, so fonts installed or removed later do not
    // change them.
    static QHash<QString, QString> chosen;
    if (const auto it = chosen.constFind(family); it != chosen.constEnd())
        return *it;
    QString readable = family;
    if (!QFontDatabase::hasFamily(family)) {
        const auto standIn = [](const QString& name) { return QFontInfo(QFont(name)).family(); };
        const QString drawnIn = standIn(family);
        // A missing family is judged by the face Qt substitutes for it. If that face is the one Qt
        // picks for the generic cursive or fantasy names, the face resolved for sans-serif is used
        // instead.
        if (drawnIn == standIn("cursive") || drawnIn == standIn("fantasy"))
            readable = standIn("sans-serif");
    }
    chosen.insert(family, readable);
    return readable;
}

QFont ProgramFont(const QString& family)
{
    return QFont(ReadableFontFamily(family));
}

} // namespace kpl
