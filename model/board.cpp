// The board, its cells and the small operations shared by the whole program.
#include "game_unit.h"

#include <cstring>

std::uint8_t gridWidth = maxWidth;
std::uint8_t gridHeight = maxHeight;
TCell cells[maxCells + 1] = {};
TGameMode gameMode = gmGrid;

std::uint8_t groupCount = 0;
std::uint8_t groupSize[maxGroups + 1] = {};
std::uint8_t groupMembers[maxGroupSize + 1][maxGroups + 1] = {};

std::uint8_t boardCells() {
  const unsigned n = unsigned(gridWidth) * unsigned(gridHeight);
  return n > maxCells ? maxCells : std::uint8_t(n);
}

std::uint8_t groupFullMask(std::uint8_t g) {
  if (g > maxGroups) return 0;
  const std::uint8_t size = groupSize[g];
  return size > maxGroupSize ? 0 : fullMask[size];
}

void resetModel() {
  gridWidth = maxWidth;
  gridHeight = maxHeight;
  std::memset(cells, 0, sizeof cells);
  gameMode = gmGrid;
  groupCount = 0;
  std::memset(groupSize, 0, sizeof groupSize);
  std::memset(groupMembers, 0, sizeof groupMembers);
}

std::uint8_t lowestDigit(std::uint8_t mask) {
  for (std::uint8_t bit = 1; bit <= 7; ++bit)
    if (mask & (1u << bit)) return bit;
  return 0;
}

std::uint8_t countDigits(std::uint8_t mask) {
  std::uint8_t count = 0;
  for (std::uint8_t d = 1; d <= 5; ++d)
    if (mask & (1u << d)) ++count;
  return count;
}

bool isNeighbour(std::uint8_t a, std::uint8_t b) {
  const int ra = (a - 1) / gridWidth, ca = (a - 1) % gridWidth;
  const int rb = (b - 1) / gridWidth, cb = (b - 1) % gridWidth;
  const int dr = ra - rb, dc = ca - cb;
  return dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1;
}

void setBorderWalls() {
  // Every inner wall goes; the border cells get the sides that lie on the
  // board's edge (corner cells two of them).
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) {
    const int r = (i - 1) / gridWidth + 1, c = (i - 1) % gridWidth + 1;
    std::uint8_t w = 0;
    if (r == 1) w |= wallTop;
    if (r == gridHeight) w |= wallBottom;
    if (c == 1) w |= wallLeft;
    if (c == gridWidth) w |= wallRight;
    cells[i].walls = w;
  }
}

void clearDigits(std::uint8_t kind) {
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = cells[i];
    if (cell.digit == 0) cell.options = groupFullMask(cell.group);
    if (cell.kind == kind) {
      cell.digit = 0;
      cell.kind = dkNone;
      cell.mark = 0;
      cell.options = groupFullMask(cell.group);
    }
  }
}

void clearAll() {
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = cells[i];
    cell.digit = 0;
    cell.kind = dkNone;
    cell.group = 0;
    cell.mark = 0;
    cell.options = 0;
  }
}
