// Group tracing: numbering the groups from the walls drawn in grid mode, and
// rebuilding the group tables from numbers already stored in the cells.
#include <cstring>

#include "board.h"

namespace {

// Directions of the walk, in the order in which they are tried. The reverse
// of a direction is the direction with its lowest bit flipped.
constexpr std::uint8_t dirRight = 0, dirLeft = 1, dirUp = 2, dirDown = 3, dirDone = 4;
constexpr std::uint8_t wallOfDir[4] = {wallRight, wallLeft, wallTop, wallBottom};

// The side neighbour of cell n in direction dir, or 0 when it is off the board.
std::uint8_t neighbourOf(const TBoard& b, std::uint8_t n, std::uint8_t dir) {
  const int r = cellRow(b.width, n) + 1, c = cellColumn(b.width, n) + 1;
  switch (dir) {
    case dirRight: return c < b.width ? n + 1 : 0;
    case dirLeft: return c > 1 ? n - 1 : 0;
    case dirUp: return r > 1 ? n - b.width : 0;
    case dirDown: return r < b.height ? n + b.width : 0;
    default: return 0;
  }
}

// The cell from which n was entered by a move in direction dir.
std::uint8_t cameFrom(const TBoard& b, std::uint8_t n, std::uint8_t dir) {
  switch (dir) {
    case dirRight: return n - 1;
    case dirLeft: return n + 1;
    case dirUp: return n + b.width;
    default: return n - b.width;
  }
}

std::uint8_t reverseOf(std::uint8_t dir) { return dir ^ 1; }

}  // namespace

// A depth-first walk without a stack: each cell remembers the direction of
// the move that entered it, and the walk steps back along those directions.
void traceGroup(TBoard& b, std::uint8_t start, std::uint8_t g) {
  const std::uint8_t n = boardCells(b);
  if (start == 0 || start > n) return;
  std::uint8_t entryDir[maxCells + 1];
  std::memset(entryDir, 0, sizeof entryDir);  // the start cell counts as entered to the right

  b.cells[start].group = g;
  std::uint8_t cur = start;
  std::uint8_t dir = dirRight;
  for (;;) {
    if (dir < dirDone) {
      const std::uint8_t next = neighbourOf(b, cur, dir);
      if (next != 0 && b.cells[next].group == 0 && (b.cells[cur].walls & wallOfDir[dir]) == 0) {
        cur = next;
        entryDir[cur] = dir;
        b.cells[cur].group = g;
        if (dir == dirUp || dir == dirDown) dir = dirRight;
        continue;
      }
    }
    ++dir;
    if (dir == reverseOf(entryDir[cur])) ++dir;
    if (dir < dirDone) continue;

    // Every direction of this cell is tried: step back until a cell has one left.
    for (;;) {
      if (cur == start) return;
      const std::uint8_t e = entryDir[cur];
      cur = cameFrom(b, cur, e);
      dir = e + 1;
      if (dir == reverseOf(entryDir[cur])) ++dir;
      if (dir < dirDone) break;
    }
  }
}

std::uint8_t buildGroups(TBoard& b) {
  const std::uint8_t n = boardCells(b);
  b.groupCount = 0;
  for (std::uint8_t i = 1; i <= n; ++i) b.cells[i].group = 0;
  std::memset(b.groupMembers, 0, sizeof b.groupMembers);

  for (std::uint8_t i = 1; i <= n; ++i) {
    if (b.cells[i].group == 0) {
      ++b.groupCount;
      traceGroup(b, i, b.groupCount);
    }
  }
  if (b.groupCount > maxGroups) return bgTooManyGroups;

  std::memset(b.groupSize, 0, sizeof b.groupSize);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t g = b.cells[i].group;
    const std::uint8_t s = ++b.groupSize[g];
    if (s <= maxGroupSize) b.groupMembers[s][g] = i;
  }
  for (std::uint8_t g = 1; g <= b.groupCount; ++g)
    if (b.groupSize[g] > maxGroupSize) return bgGroupTooLarge + g;
  return bgOk;
}

void initOptions(TBoard& b) {
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) b.cells[i].options = groupFullMask(b, b.cells[i].group);
}

// Cells whose number lies outside 1 to 75, and cells past the fifth of a
// group, are left out of the tables, so that no stored number can make this
// write outside them; a loaded board is checked for such cells before it is
// indexed.
void indexGroups(TBoard& b) {
  const std::uint8_t n = boardCells(b);
  b.groupCount = 0;
  std::memset(b.groupSize, 0, sizeof b.groupSize);
  std::memset(b.groupMembers, 0, sizeof b.groupMembers);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t g = b.cells[i].group;
    if (g == 0 || g > maxGroups || b.groupSize[g] >= maxGroupSize) continue;
    const std::uint8_t s = ++b.groupSize[g];
    b.groupMembers[s][g] = i;
    if (g > b.groupCount) b.groupCount = g;
  }
}
