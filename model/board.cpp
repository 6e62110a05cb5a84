// The board, its cells and the small operations shared by the whole program.
#include <cstring>

#include "game_unit.h"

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

bool isBoardCell(std::uint8_t a) { return a != 0 && a <= boardCells(); }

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

TModelState saveModel() {
  TModelState state;
  std::memset(&state, 0, sizeof state);
  state.width = gridWidth;
  state.height = gridHeight;
  state.mode = gameMode;
  std::memcpy(state.cellArray, cells, sizeof cells);
  state.count = groupCount;
  std::memcpy(state.sizes, groupSize, sizeof groupSize);
  std::memcpy(state.members, groupMembers, sizeof groupMembers);
  return state;
}

void restoreModel(const TModelState& state) {
  gridWidth = state.width;
  gridHeight = state.height;
  gameMode = state.mode;
  std::memcpy(cells, state.cellArray, sizeof cells);
  groupCount = state.count;
  std::memcpy(groupSize, state.sizes, sizeof groupSize);
  std::memcpy(groupMembers, state.members, sizeof groupMembers);
}

std::uint8_t lowestDigit(std::uint8_t mask) {
  for (std::uint8_t bit = 1; bit <= 7; ++bit)
    if (mask & digitBit(bit)) return bit;
  return 0;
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

namespace {

// The cell across one side of cell a, 0 on the board's edge.
std::uint8_t across(std::uint8_t a, std::uint8_t side) {
  const int c = (a - 1) % gridWidth, r = (a - 1) / gridWidth;
  switch (side) {
    case wallLeft: return c > 0 ? std::uint8_t(a - 1) : 0;
    case wallRight: return c + 1 < gridWidth ? std::uint8_t(a + 1) : 0;
    case wallTop: return r > 0 ? std::uint8_t(a - gridWidth) : 0;
    case wallBottom: return r + 1 < gridHeight ? std::uint8_t(a + gridWidth) : 0;
    default: return 0;
  }
}

// The side of the neighbour that faces the given side.
std::uint8_t facing(std::uint8_t side) {
  return side == wallLeft ? wallRight : side == wallRight ? wallLeft : side == wallTop ? wallBottom : wallTop;
}

void setWallBits(std::uint8_t a, std::uint8_t bits, bool on) {
  const std::uint8_t walls = on ? std::uint8_t(cells[a].walls | bits) : std::uint8_t(cells[a].walls & ~bits);
  cells[a].walls = walls & 0x0F;
}

}  // namespace

void setSideWall(std::uint8_t a, std::uint8_t sides, bool on) {
  if (!isBoardCell(a)) return;
  setWallBits(a, sides, on);
  for (const std::uint8_t side : {wallLeft, wallTop, wallRight, wallBottom}) {
    if ((sides & side) == 0) continue;
    if (const std::uint8_t b = across(a, side); b != 0) setWallBits(b, facing(side), on);
  }
}

bool setBoardSize(std::uint8_t width, std::uint8_t height) {
  if (width < minWidth || width > maxWidth || height < minHeight || height > maxHeight) return false;
  const std::uint8_t before = boardCells();
  gridWidth = width;
  gridHeight = height;
  // Cells that come onto a growing board start empty: whatever they held from
  // a larger board loaded earlier would otherwise show up.
  for (std::uint8_t i = std::uint8_t(before + 1); i <= boardCells(); ++i) {
    TCell& cell = cells[i];
    cell.kind = dkNone;
    cell.digit = 0;
    cell.options = 0;
    cell.group = 0;
    cell.mark = 0;
  }
  setBorderWalls();
  return true;
}

void setCellMark(std::uint8_t a, bool on) {
  if (isBoardCell(a)) cells[a].mark = on ? 1 : 0;
}
