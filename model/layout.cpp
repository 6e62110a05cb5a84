// Growing a layout of groups at random, for the puzzle generator: each group
// starts from the free cell with the fewest free sides (the lowest-numbered
// on a tie) and grows to five cells, one in eight to four; groups of one and
// two cells that are left over join a neighbour with room.
#include <cstring>

#include "board.h"
#include "generator.h"

namespace {

// A layout being grown on a board of width x height: the group of every cell
// (0: none yet), numbered in the order the groups were started.
struct TGrowth {
  std::uint8_t width, height, n;
  std::uint8_t count;
  std::uint8_t group[maxCells + 1];
  std::uint8_t size[maxCells + 1];
};

// The side neighbours of cell a, 0 where the board ends: right, left, up, down.
void sideNeighbours(const TGrowth& growth, std::uint8_t a, std::uint8_t (&side)[4]) {
  const int w = growth.width, c = cellColumn(w, a);
  side[0] = c < w - 1 ? std::uint8_t(a + 1) : 0;
  side[1] = c > 0 ? std::uint8_t(a - 1) : 0;
  side[2] = a > w ? std::uint8_t(a - w) : 0;
  side[3] = a + w <= growth.n ? std::uint8_t(a + w) : 0;
}

// The side neighbours of cell a that belong to no group yet.
int freeSides(const TGrowth& growth, std::uint8_t a) {
  std::uint8_t side[4];
  sideNeighbours(growth, a, side);
  int count = 0;
  for (std::uint8_t b : side) count += b != 0 && growth.group[b] == 0;
  return count;
}

// Whether some cell outside a group of five cells touches all of them: it
// could hold none of the five digits.
bool shutsInCell(const TGrowth& growth, const std::uint8_t* member) {
  bool shut = false;
  forEachTouchingCell(growth.width, growth.n, member[0], [&](std::uint8_t cell) {
    bool touchesAll = true;
    for (std::uint8_t k = 0; k < maxGroupSize && touchesAll; ++k)
      touchesAll = cellsTouch(growth.width, cell, member[k]);
    shut = shut || touchesAll;
  });
  return shut;
}

// Grows one group from cell start up to target cells. Each step adds a free
// side neighbour of the group: half of the time one of those with the fewest
// free sides (so that few cells are left shut in), else any of them. The
// fifth cell is never one that would leave a cell outside touching all five.
void growGroup(TGrowth& growth, TRandom& random, std::uint8_t start, std::uint8_t target) {
  const std::uint8_t g = ++growth.count;
  std::uint8_t member[maxGroupSize] = {start};
  std::uint8_t size = 1;
  growth.group[start] = g;
  while (size < target) {
    std::uint8_t candidate[4 * maxGroupSize], sides[4 * maxGroupSize];
    int candidates = 0, fewest = 4;
    for (std::uint8_t k = 0; k < size; ++k) {
      std::uint8_t side[4];
      sideNeighbours(growth, member[k], side);
      for (std::uint8_t b : side) {
        if (b == 0 || growth.group[b] != 0) continue;
        bool listed = false;
        for (int j = 0; j < candidates; ++j) listed = listed || candidate[j] == b;
        if (listed) continue;
        member[size] = b;
        if (size + 1 == maxGroupSize && shutsInCell(growth, member)) continue;
        sides[candidates] = std::uint8_t(freeSides(growth, b));
        if (sides[candidates] < fewest) fewest = sides[candidates];
        candidate[candidates++] = b;
      }
    }
    if (candidates == 0) break;
    const bool tight = randomBelow(random, 2) == 0;
    std::uint32_t choices = 0;
    for (int j = 0; j < candidates; ++j) choices += !tight || sides[j] == fewest;
    std::uint32_t pick = randomBelow(random, choices);
    std::uint8_t next = 0;
    for (int j = 0; j < candidates && next == 0; ++j)
      if ((!tight || sides[j] == fewest) && pick-- == 0) next = candidate[j];
    growth.group[next] = g;
    member[size++] = next;
  }
  growth.size[g] = size;
}

// Joins group small to a side neighbouring group that has room for it, the
// smallest such, unless the two together would shut a cell in.
void joinNeighbour(TGrowth& growth, std::uint8_t small) {
  std::uint8_t best = 0;
  for (std::uint8_t a = 1; a <= growth.n; ++a) {
    if (growth.group[a] != small) continue;
    std::uint8_t side[4];
    sideNeighbours(growth, a, side);
    for (std::uint8_t b : side) {
      const std::uint8_t h = b != 0 ? growth.group[b] : 0;
      if (h == 0 || h == small || growth.size[h] + growth.size[small] > maxGroupSize) continue;
      if (best != 0 && growth.size[h] >= growth.size[best]) continue;
      std::uint8_t member[maxGroupSize] = {}, size = 0;
      for (std::uint8_t c = 1; c <= growth.n; ++c)
        if (growth.group[c] == small || growth.group[c] == h) member[size++] = c;
      if (size < maxGroupSize || !shutsInCell(growth, member)) best = h;
    }
  }
  if (best == 0) return;
  for (std::uint8_t a = 1; a <= growth.n; ++a)
    if (growth.group[a] == small) growth.group[a] = best;
  growth.size[best] = std::uint8_t(growth.size[best] + growth.size[small]);
  growth.size[small] = 0;
}

// Groups of one to five cells, at most 75 of them; at least 80 % of them of
// four or five cells, at most 7 % of one cell.
bool groupSizesFit(const std::uint8_t* group, std::uint8_t cellCount) {
  std::uint8_t size[maxCells + 1] = {};
  for (std::uint8_t a = 1; a <= cellCount; ++a) {
    if (group[a] == 0) return false;
    ++size[group[a]];
  }
  int groups = 0, large = 0, single = 0;
  for (int g = 1; g <= maxCells; ++g) {
    if (size[g] == 0) continue;
    if (size[g] > maxGroupSize) return false;
    ++groups;
    large += size[g] >= 4;
    single += size[g] == 1;
  }
  return groups <= maxGroups && 5 * large >= 4 * groups && 100 * single <= 7 * groups;
}

// The free cell with the fewest free sides, the lowest-numbered on a tie; 0
// when every cell has a group.
std::uint8_t nextStart(const TGrowth& growth) {
  std::uint8_t start = 0;
  int fewest = 5;
  for (std::uint8_t a = 1; a <= growth.n; ++a) {
    if (growth.group[a] != 0) continue;
    const int sides = freeSides(growth, a);
    if (sides < fewest) {
      fewest = sides;
      start = a;
    }
  }
  return start;
}

}  // namespace

bool growLayout(TGroupLayout& layout, TRandom& random, std::uint8_t width, std::uint8_t height) {
  TGrowth growth;
  std::memset(&growth, 0, sizeof growth);
  growth.width = width;
  growth.height = height;
  growth.n = std::uint8_t(width * height);
  // Every group takes at least its start cell, so there are never more
  // groups than cells.
  for (int groups = 0; groups < growth.n; ++groups) {
    const std::uint8_t start = nextStart(growth);
    if (start == 0) break;
    growGroup(growth, random, start, randomBelow(random, 8) == 0 ? 4 : 5);
  }
  for (std::uint8_t g = 1; g <= growth.count; ++g)
    if (growth.size[g] >= 1 && growth.size[g] <= 2) joinNeighbour(growth, g);

  // Numbered again in the order of the groups' first cells.
  std::memset(&layout, 0, sizeof layout);
  layout.width = width;
  layout.height = height;
  std::uint8_t number[maxCells + 1] = {};
  for (std::uint8_t a = 1; a <= growth.n; ++a) {
    const std::uint8_t g = growth.group[a];
    if (g != 0 && number[g] == 0) number[g] = ++layout.count;
    layout.group[a] = number[g];
  }
  return groupSizesFit(growth.group, growth.n);
}
