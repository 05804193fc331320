#pragma once
// A panel that paints itself as a stepped two-colour gradient (no caption, no bevel).

#include "kpl/ui/kplGraphics.h"

#include <QWidget>

#include <cstdint>
#include <vector>

namespace kpl {

class TShader : public QWidget
{
    Q_OBJECT

public:
    explicit TShader(QWidget* parent = nullptr);

    TColor FromColor() const { return FFromColor; }
    TColor ToColor() const { return FToColor; }
    std::uint16_t Steps() const { return FSteps; }
    // True: bands from left to right; false: from top to bottom.
    bool Direction() const { return FDirection; }
    void SetFromColor(TColor value);
    void SetToColor(TColor value);
    void SetSteps(std::uint16_t value);
    void SetDirection(bool value);

    // The bands Paint fills for a panel of this size (a Steps of 0 becomes 1 and is kept).
    std::vector<TGradientBand> Bands(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor FFromColor = 0xFF0000;
    TColor FToColor = 0;
    std::uint16_t FSteps = 20;
    bool FDirection = false;
};

} // namespace kpl
