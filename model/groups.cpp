// Group tracing: numbering the groups from the walls drawn in grid mode, and
// rebuilding the group tables from numbers already stored in the cells.
#include <cstring>

#include "game_unit.h"

namespace {

// Directions of the walk, in the order in which they are tried. The reverse
// of a direction is the direction with its lowest bit flipped.
constexpr std::uint8_t dirRight = 0, dirLeft = 1, dirUp = 2, dirDown = 3, dirDone = 4;
constexpr std::uint8_t wallOfDir[4] = {wallRight, wallLeft, wallTop, wallBottom};

// The side neighbour of cell n in direction dir, or 0 when it is off the board.
std::uint8_t neighbourOf(std::uint8_t n, std::uint8_t dir) {
  const int r = (n - 1) / gridWidth + 1, c = (n - 1) % gridWidth + 1;
  switch (dir) {
    case dirRight: return c < gridWidth ? n + 1 : 0;
    case dirLeft: return c > 1 ? n - 1 : 0;
    case dirUp: return r > 1 ? n - gridWidth : 0;
    case dirDown: return r < gridHeight ? n + gridWidth : 0;
    default: return 0;
  }
}

// The cell from which n was entered by a move in direction dir.
std::uint8_t cameFrom(std::uint8_t n, std::uint8_t dir) {
  switch (dir) {
    case dirRight: return n - 1;
    case dirLeft: return n + 1;
    case dirUp: return n + gridWidth;
    default: return n - gridWidth;
  }
}

std::uint8_t reverseOf(std::uint8_t dir) { return dir ^ 1; }

}  // namespace

// A depth-first walk without a stack: each cell remembers the direction of
// the move that entered it, and the walk steps back along those directions.
void traceGroup(std::uint8_t start, std::uint8_t g) {
  const std::uint8_t n = boardCells();
  if (start == 0 || start > n) return;
  std::uint8_t entryDir[maxCells + 1];
  std::memset(entryDir, 0, sizeof entryDir);  // the start cell counts as entered to the right

  cells[start].group = g;
  std::uint8_t cur = start;
  std::uint8_t dir = dirRight;
  for (;;) {
    if (dir < dirDone) {
      const std::uint8_t next = neighbourOf(cur, dir);
      if (next != 0 && cells[next].group == 0 && (cells[cur].walls & wallOfDir[dir]) == 0) {
        cur = next;
        entryDir[cur] = dir;
        cells[cur].group = g;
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
      cur = cameFrom(cur, e);
      dir = e + 1;
      if (dir == reverseOf(entryDir[cur])) ++dir;
      if (dir < dirDone) break;
    }
  }
}

std::uint8_t buildGroups() {
  const std::uint8_t n = boardCells();
  groupCount = 0;
  for (std::uint8_t i = 1; i <= n; ++i) cells[i].group = 0;
  std::memset(groupMembers, 0, sizeof groupMembers);

  for (std::uint8_t i = 1; i <= n; ++i) {
    if (cells[i].group == 0) {
      ++groupCount;
      traceGroup(i, groupCount);
    }
  }
  if (groupCount > maxGroups) return bgTooManyGroups;

  std::memset(groupSize, 0, sizeof groupSize);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t g = cells[i].group;
    const std::uint8_t s = ++groupSize[g];
    if (s <= maxGroupSize) groupMembers[s][g] = i;
  }
  for (std::uint8_t g = 1; g <= groupCount; ++g)
    if (groupSize[g] > maxGroupSize) return bgGroupTooLarge + g;
  return bgOk;
}

void initOptions() {
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) cells[i].options = groupFullMask(cells[i].group);
}

// Cells whose number lies outside 1 to 75, and cells past the fifth of a
// group, are left out of the tables, so that no stored number can make this
// write outside them; a loaded board is checked for such cells before it is
// indexed.
void indexGroups() {
  const std::uint8_t n = boardCells();
  groupCount = 0;
  std::memset(groupSize, 0, sizeof groupSize);
  std::memset(groupMembers, 0, sizeof groupMembers);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t g = cells[i].group;
    if (g == 0 || g > maxGroups || groupSize[g] >= maxGroupSize) continue;
    const std::uint8_t s = ++groupSize[g];
    groupMembers[s][g] = i;
    if (g > groupCount) groupCount = g;
  }
}
