#pragma once
// The winner's picture of the game grids: a small green triangle.

class QPainter;

namespace zlv {

inline constexpr int WinnerMarkSize = 10;

// The triangle in the square of WinnerMarkSize pixels at (x, y), pointing right or left.
void DrawWinnerMark(QPainter& painter, int x, int y, bool pointsRight);

} // namespace zlv
