/*
 * Paints the panel as a row or column of flat colour bands that step from the from colour towards
 * the to colour. Each setter stores its value and asks for a repaint. paintEvent then fills the
 * rectangles that Bands works out for the current size, so Bands is the only place where colours
 * and extents are computed.
 */
#include "kpl/ui/Shader.h"

#include <QPainter>

#include <cmath>

namespace kpl {

TShader::TShader(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShader::SetFromColor(TColor value)
{
    FFromColor = ColorToRGB(value);
    update();
}

void TShader::SetToColor(TColor value)
{
    FToColor = ColorToRGB(value);
    update();
}

void TShader::SetSteps(std::uint16_t value)
{
    FSteps = value;
    update();
}

void TShader::SetDirection(bool value)
{
    FDirection = value;
    update();
}

std::vector<TGradientBand> TShader::Bands(int width, int height)
{
    // A step count of 0 would divide by zero below, so it becomes 1 and is stored; Steps() then
    // reads 1.
    if (FSteps == 0)
        FSteps = 1;
    const int steps = FSteps;
    // The per-channel differences are signed, so a to colour darker than the from colour steps
    // down.
    const int dR = GetRValue(FToColor) - GetRValue(FFromColor);
    const int dG = GetGValue(FToColor) - GetGValue(FFromColor);
    const int dB = GetBValue(FToColor) - GetBValue(FFromColor);
    // e is the band extent in pixels along the chosen direction. Example: a width of 100 with 20
    // steps gives e = 5.
    const double e = static_cast<double>(FDirection ? width : height) / steps;
    auto rnd = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    std::vector<TGradientBand> bands;
    bands.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        TGradientBand b;
        // Band i adds i/steps of each difference, so the last band stops one step short of the to
        // colour. Example: red 255 to 0 over 20 steps makes band 1 red 255 + rnd(-12.75) = 242.
        b.Color = RGB(GetRValue(FFromColor) + rnd(static_cast<double>(i) * dR / steps),
                      GetGValue(FFromColor) + rnd(static_cast<double>(i) * dG / steps),
                      GetBValue(FFromColor) + rnd(static_cast<double>(i) * dB / steps));
        const int p = rnd(i * e);
        if (FDirection) {
            b.Left = p;
            b.Top = 0;
            // Each band is one pixel longer than the rounded e, so rounding leaves no gap before
            // the next band, which overlaps it.
            b.Right = p + rnd(e) + 1;
            b.Bottom = height;
        } else {
            b.Left = 0;
            b.Top = p;
            b.Right = width;
            b.Bottom = p + rnd(e) + 1;
        }
        bands.push_back(b);
    }
    return bands;
}

void TShader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const TGradientBand& b : Bands(width(), height()))
        painter.fillRect(QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top),
                         ToQColor(b.Color));
}

} // namespace kpl
