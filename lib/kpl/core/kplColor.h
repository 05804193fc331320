#pragma once
// Colours as Windows colour values: red in the lowest byte ($BBGGRR); the system colours have
// the high byte 0xFF and are turned into RGB by the window side (kpl::ColorToRGB).

#include <cstdint>

namespace kpl {

using TColor = std::uint32_t;

// System colours (high byte 0xFF, as the window library's constants).
inline constexpr TColor clScrollBar = 0xFF000000;
inline constexpr TColor clBackground = 0xFF000001;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clGrayText = 0xFF000011;
inline constexpr TColor clBtnText = 0xFF000012;
inline constexpr TColor clBtnHighlight = 0xFF000014;
inline constexpr TColor clInfoText = 0xFF000017;
inline constexpr TColor clInfoBk = 0xFF000018;

inline int GetRValue(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
inline int GetGValue(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
inline int GetBValue(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
inline TColor RGB(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

} // namespace kpl
