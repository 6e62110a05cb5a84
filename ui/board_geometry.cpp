// Where a cell lies on the board, and which cell or option digit lies under
// a point. Cells are squares of 48 pixels, numbered row by row from 1.
#include "Unit1.h"

TBoardPoint cellOrigin(std::uint8_t cell) {
  const int width = game().gridWidth();
  const int n = cell - 1;
  const int col = n % width;
  const int row = n / width;
  return {static_cast<std::int16_t>(cellSize * col), static_cast<std::int16_t>(cellSize * row)};
}

std::uint8_t cellAt(std::int16_t x, std::int16_t y) {
  // Off the board there is no cell: a column past the last one would wrap
  // into the next row, and a negative point has no place in a cell.
  const int width = game().gridWidth(), height = game().gridHeight();
  if (x < 0 || y < 0 || x >= cellSize * width || y >= cellSize * height) return 0;
  const int xm = x % cellSize;
  const int ym = y % cellSize;
  // The hit area is the square 6 to 42 inside the cell, away from its lines.
  if (xm < 6 || xm > 42 || ym < 6 || ym > 42) return 0;
  const int col = x / cellSize;
  const int row = y / cellSize;
  return static_cast<std::uint8_t>(row * width + col + 1);
}

TOptionHit optionAt(std::int16_t x, std::int16_t y) {
  const std::uint8_t cell = cellAt(x, y);
  if (cell == 0) return {0, 0};
  const TCell& c = game().cells()[cell];
  if (c.digit != 0) return {0, 0};  // a cell with a digit shows no options
  const TBoardPoint origin = cellOrigin(cell);
  for (std::uint8_t d = 1; d <= 5; ++d) {
    if ((c.options & digitBit(d)) == 0) continue;
    const TRect32& r = optionRect[d];
    if (origin.x + r.left < x && x < origin.x + r.right && origin.y + r.top < y && y < origin.y + r.bottom)
      return {cell, d};
  }
  return {0, 0};
}
