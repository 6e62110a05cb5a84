// The board, its cells and the small operations shared by the whole program.
#include "board.h"

// The product is taken as unsigned because two bytes can multiply far beyond a byte. The cap at
// maxCells keeps each loop over 1 to boardCells inside the cells array, even if width and height
// hold values out of range.
std::uint8_t boardCells(const TBoard& b) {
  const unsigned n = unsigned(b.width) * unsigned(b.height);
  return n > maxCells ? maxCells : std::uint8_t(n);
}

bool isBoardCell(const TBoard& b, std::uint8_t a) { return a != 0 && a <= boardCells(b); }

std::uint8_t groupFullMask(const TBoard& b, std::uint8_t g) {
  if (g > maxGroups) return 0;
  const std::uint8_t size = b.groupSize[g];
  // A size picks its mask directly: 3 gives 14, the bits of digits 1 to 3, and 0 gives 0.
  return size > maxGroupSize ? 0 : fullMask[size];
}

TBoard emptyBoard() { return TBoard{maxWidth, maxHeight, {}, 0, {}, {}}; }

// On a board 15 wide, cell 34 has row 33 / 15 = 2 and column 33 % 15 = 3 counted from 0, hence
// "r3c4".
std::string cellName(int width, int a) {
  std::string name = "r";
  name += std::to_string(cellRow(width, a) + 1);
  name += 'c';
  name += std::to_string(cellColumn(width, a) + 1);
  return name;
}

// Bit 0 is never looked at, so mask 1 gives 0, while mask 12 gives 2.
std::uint8_t lowestDigit(std::uint8_t mask) {
  for (std::uint8_t bit = 1; bit <= 7; ++bit)
    if (mask & digitBit(bit)) return bit;
  return 0;
}

bool isNeighbour(const TBoard& b, std::uint8_t a, std::uint8_t c) { return a == c || cellsTouch(b.width, a, c); }

bool groupTablesAgree(const TBoard& b) {
  if (b.groupCount == 0 || b.groupCount > maxGroups) return false;
  const std::uint8_t n = boardCells(b);
  std::uint8_t counted[maxGroups + 1] = {};
  for (std::uint8_t a = 1; a <= n; ++a) {
    const std::uint8_t g = b.cells[a].group;
    // The range tests must come first, as g indexes counted. Stopping at the sixth cell also
    // bounds k below to the rows of groupMembers.
    if (g == 0 || g > b.groupCount || ++counted[g] > maxGroupSize) return false;
  }
  bool listed[maxCells + 1] = {};
  for (std::uint8_t g = 1; g <= b.groupCount; ++g) {
    if (b.groupSize[g] != counted[g]) return false;
    for (std::uint8_t k = 1; k <= counted[g]; ++k) {
      const std::uint8_t m = b.groupMembers[k][g];
      // m is checked before it is used as an index. Since no cell may be listed twice, counted[g]
      // accepted entries must be exactly the cells of group g.
      if (m == 0 || m > n || b.cells[m].group != g || listed[m]) return false;
      listed[m] = true;
    }
  }
  return true;
}

void setBorderWalls(TBoard& b) {
  // Every inner wall goes; the border cells get the sides that lie on the
  // board's edge (corner cells two of them).
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const int r = cellRow(b.width, i) + 1, c = cellColumn(b.width, i) + 1;
    std::uint8_t w = 0;
    if (r == 1) w |= wallTop;
    if (r == b.height) w |= wallBottom;
    if (c == 1) w |= wallLeft;
    if (c == b.width) w |= wallRight;
    b.cells[i].walls = w;
  }
}

// Empty cells get their group's full options back whatever kind is asked for, and digits of other
// kinds stay. Those remaining digits are not struck out of the options here, which is why
// removeDigits rebuilds the options afterwards.
void clearDigits(TBoard& b, std::uint8_t kind) {
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = b.cells[i];
    if (cell.digit == 0) cell.options = groupFullMask(b, cell.group);
    if (cell.kind == kind) {
      cell.digit = 0;
      cell.kind = dkNone;
      cell.mark = 0;
      cell.options = groupFullMask(b, cell.group);
    }
  }
}

// Walls and the group tables are left as they were; only the cells' own group numbers go to 0.
void clearAll(TBoard& b) {
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = b.cells[i];
    cell.digit = 0;
    cell.kind = dkNone;
    cell.group = 0;
    cell.mark = 0;
    cell.options = 0;
  }
}

namespace {

// The cell across one side of cell a, 0 on the board's edge.
std::uint8_t across(const TBoard& b, std::uint8_t a, std::uint8_t side) {
  // Row and column decide, not the cell number alone: at width 15, cell 16 minus 1 is cell 15,
  // which lies at the far end of the row above.
  const int c = cellColumn(b.width, a), r = cellRow(b.width, a);
  switch (side) {
    case wallLeft: return c > 0 ? std::uint8_t(a - 1) : 0;
    case wallRight: return c + 1 < b.width ? std::uint8_t(a + 1) : 0;
    case wallTop: return r > 0 ? std::uint8_t(a - b.width) : 0;
    case wallBottom: return r + 1 < b.height ? std::uint8_t(a + b.width) : 0;
    default: return 0;
  }
}

// The side of the neighbour that faces the given side.
std::uint8_t facing(std::uint8_t side) {
  return side == wallLeft ? wallRight : side == wallRight ? wallLeft : side == wallTop ? wallBottom : wallTop;
}

void setWallBits(TBoard& b, std::uint8_t a, std::uint8_t bits, bool on) {
  TCell& cell = b.cells[a];
  const std::uint8_t walls = on ? std::uint8_t(cell.walls | bits) : std::uint8_t(cell.walls & ~bits);
  cell.walls = walls & 0x0F;
}

}  // namespace

void setSideWall(TBoard& b, std::uint8_t a, std::uint8_t sides, bool on) {
  if (!isBoardCell(b, a)) return;
  // Setting wallRight on cell 1 stores 4 in cell 1 and, through the loop, wallLeft (1) in cell 2.
  setWallBits(b, a, sides, on);
  for (const std::uint8_t side : {wallLeft, wallTop, wallRight, wallBottom}) {
    if ((sides & side) == 0) continue;
    if (const std::uint8_t c = across(b, a, side); c != 0) setWallBits(b, c, facing(side), on);
  }
}

bool setBoardSize(TBoard& b, std::uint8_t width, std::uint8_t height) {
  if (width < minWidth || width > maxWidth || height < minHeight || height > maxHeight) return false;
  // The old count has to be read before the size changes. Going from 5 by 5 to 6 by 5 empties
  // cells 26 to 30. Cells keep their numbers, so with a new width their contents appear at other
  // rows and columns.
  const std::uint8_t before = boardCells(b);
  b.width = width;
  b.height = height;
  // Cells that come onto a growing board start empty: whatever they held from
  // a larger board loaded earlier would otherwise show up.
  for (std::uint8_t i = std::uint8_t(before + 1); i <= boardCells(b); ++i) {
    TCell& cell = b.cells[i];
    cell.kind = dkNone;
    cell.digit = 0;
    cell.options = 0;
    cell.group = 0;
    cell.mark = 0;
  }
  setBorderWalls(b);
  return true;
}

void setCellMark(TBoard& b, std::uint8_t a, bool on) {
  if (isBoardCell(b, a)) b.cells[a].mark = on ? 1 : 0;
}
