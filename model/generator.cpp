// The puzzle generator. One try: a layout of groups grown at random, a
// solution of it found by a search that tries digits in random order, then
// the givens: every cell starts as a given, and in random order each given
// is left out when the solution stays the only one without it. The hints are
// then run from the givens to see which level the puzzle has; a try that
// misses the level asked for is followed by the next one, with the next
// random numbers, so a seed always leads to the same puzzle.
#include <cstring>

#include "game_unit.h"

namespace {

// ---------------------------------------------------------------------------
// Random numbers

std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// A random order of the numbers 1 to n in order[1..n] (Fisher and Yates).
void shuffleCells(TRandom& random, std::uint8_t* order, std::uint8_t n) {
  for (std::uint8_t i = 1; i <= n; ++i) order[i] = i;
  for (std::uint8_t i = n; i > 1; --i) {
    const std::uint8_t j = std::uint8_t(1 + randomBelow(random, i));
    const std::uint8_t kept = order[i];
    order[i] = order[j];
    order[j] = kept;
  }
}

// ---------------------------------------------------------------------------
// The layout

// A layout being grown on a board of width x height: the group of every cell
// (0: none yet), numbered in the order the groups were started.
struct TLayout {
  std::uint8_t width, height, n;
  std::uint8_t count;
  std::uint8_t group[maxCells + 1];
  std::uint8_t size[maxCells + 1];
};

// The side neighbours of cell a, 0 where the board ends: right, left, up, down.
void sideNeighbours(const TLayout& layout, std::uint8_t a, std::uint8_t (&side)[4]) {
  const int w = layout.width, c = (a - 1) % w;
  side[0] = c < w - 1 ? std::uint8_t(a + 1) : 0;
  side[1] = c > 0 ? std::uint8_t(a - 1) : 0;
  side[2] = a > w ? std::uint8_t(a - w) : 0;
  side[3] = a + w <= layout.n ? std::uint8_t(a + w) : 0;
}

// The side neighbours of cell a that belong to no group yet.
int freeSides(const TLayout& layout, std::uint8_t a) {
  std::uint8_t side[4];
  sideNeighbours(layout, a, side);
  int count = 0;
  for (std::uint8_t b : side) count += b != 0 && layout.group[b] == 0;
  return count;
}

// Whether some cell outside a group of five cells touches all of them: it
// could hold none of the five digits.
bool shutsInCell(const TLayout& layout, const std::uint8_t* member) {
  const int w = layout.width;
  const int r0 = (member[0] - 1) / w, c0 = (member[0] - 1) % w;
  for (int r = r0 - 1; r <= r0 + 1; ++r) {
    for (int c = c0 - 1; c <= c0 + 1; ++c) {
      if (r < 0 || r >= layout.height || c < 0 || c >= w) continue;
      bool touchesAll = true;
      for (std::uint8_t k = 0; k < maxGroupSize && touchesAll; ++k) {
        const int rk = (member[k] - 1) / w, ck = (member[k] - 1) % w;
        const bool same = rk == r && ck == c;
        touchesAll = !same && rk - r <= 1 && r - rk <= 1 && ck - c <= 1 && c - ck <= 1;
      }
      if (touchesAll) return true;
    }
  }
  return false;
}

// Grows one group from cell start up to target cells. Each step adds a free
// side neighbour of the group: half of the time one of those with the fewest
// free sides (so that few cells are left shut in), else any of them. The
// fifth cell is never one that would leave a cell outside touching all five.
void growGroup(TLayout& layout, TRandom& random, std::uint8_t start, std::uint8_t target) {
  const std::uint8_t g = ++layout.count;
  std::uint8_t member[maxGroupSize] = {start};
  std::uint8_t size = 1;
  layout.group[start] = g;
  while (size < target) {
    std::uint8_t candidate[4 * maxGroupSize], sides[4 * maxGroupSize];
    int candidates = 0, fewest = 4;
    for (std::uint8_t k = 0; k < size; ++k) {
      std::uint8_t side[4];
      sideNeighbours(layout, member[k], side);
      for (std::uint8_t b : side) {
        if (b == 0 || layout.group[b] != 0) continue;
        bool listed = false;
        for (int j = 0; j < candidates; ++j) listed = listed || candidate[j] == b;
        if (listed) continue;
        member[size] = b;
        if (size + 1 == maxGroupSize && shutsInCell(layout, member)) continue;
        sides[candidates] = std::uint8_t(freeSides(layout, b));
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
    layout.group[next] = g;
    member[size++] = next;
  }
  layout.size[g] = size;
}

// Joins group small to a side neighbouring group that has room for it, the
// smallest such, unless the two together would shut a cell in.
void joinNeighbour(TLayout& layout, std::uint8_t small) {
  std::uint8_t best = 0;
  for (std::uint8_t a = 1; a <= layout.n; ++a) {
    if (layout.group[a] != small) continue;
    std::uint8_t side[4];
    sideNeighbours(layout, a, side);
    for (std::uint8_t b : side) {
      const std::uint8_t h = b != 0 ? layout.group[b] : 0;
      if (h == 0 || h == small || layout.size[h] + layout.size[small] > maxGroupSize) continue;
      if (best != 0 && layout.size[h] >= layout.size[best]) continue;
      std::uint8_t member[maxGroupSize] = {}, size = 0;
      for (std::uint8_t c = 1; c <= layout.n; ++c)
        if (layout.group[c] == small || layout.group[c] == h) member[size++] = c;
      if (size < maxGroupSize || !shutsInCell(layout, member)) best = h;
    }
  }
  if (best == 0) return;
  for (std::uint8_t a = 1; a <= layout.n; ++a)
    if (layout.group[a] == small) layout.group[a] = best;
  layout.size[best] = std::uint8_t(layout.size[best] + layout.size[small]);
  layout.size[small] = 0;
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

// A layout of groups of one to five cells: each group starts from the free
// cell with the fewest free sides, the lowest-numbered on a tie, and grows to
// five cells, one in eight to four; groups of one and two cells that are left
// over join a neighbour with room. False when the sizes do not fit.
bool growLayout(TLayout& layout, TRandom& random, std::uint8_t width, std::uint8_t height) {
  std::memset(&layout, 0, sizeof layout);
  layout.width = width;
  layout.height = height;
  layout.n = std::uint8_t(width * height);
  for (;;) {
    std::uint8_t start = 0;
    int fewest = 5;
    for (std::uint8_t a = 1; a <= layout.n; ++a) {
      if (layout.group[a] != 0) continue;
      const int sides = freeSides(layout, a);
      if (sides < fewest) {
        fewest = sides;
        start = a;
      }
    }
    if (start == 0) break;
    growGroup(layout, random, start, randomBelow(random, 8) == 0 ? 4 : 5);
  }
  for (std::uint8_t g = 1; g <= layout.count; ++g)
    if (layout.size[g] >= 1 && layout.size[g] <= 2) joinNeighbour(layout, g);
  return groupSizesFit(layout.group, layout.n);
}

// ---------------------------------------------------------------------------
// The board

// Puts the layout's walls on the board and traces its groups.
bool traceLayout(const TLayout& layout, TPuzzle& puzzle) {
  std::memcpy(puzzle.group, layout.group, sizeof puzzle.group);
  std::memset(cells, 0, sizeof cells);
  layPuzzleWalls(puzzle);
  if (buildGroups() != bgOk) return false;
  initOptions();
  puzzle.groupCount = groupCount;
  for (std::uint8_t a = 1; a <= layout.n; ++a) puzzle.group[a] = cells[a].group;
  return true;
}

// Sets the board's digits to the puzzle's givens, with the options that they
// leave, and nothing played.
void putGivens(const TPuzzle& puzzle) {
  const std::uint8_t n = boardCells();
  for (std::uint8_t a = 1; a <= n; ++a) {
    cells[a].digit = puzzle.given[a];
    cells[a].kind = puzzle.given[a] != 0 ? dkGiven : dkNone;
    cells[a].mark = 0;
  }
  recomputeOptions();
}

// Whether the solution stays the only one when the given of cell a is left
// out: whether no solution has another digit there. A search that the
// solver gives up counts as another solution.
bool uniqueWithout(TPuzzle& puzzle, std::uint8_t a) {
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t d = i == a ? 0 : puzzle.given[i];
    cells[i].digit = d;
    cells[i].kind = d != 0 ? dkGiven : dkNone;
    cells[i].options = d != 0 ? digitBit(d) : groupFullMask(cells[i].group);
  }
  cells[a].options &= std::uint8_t(~digitBit(puzzle.solution[a]));
  TSolution other;
  return solveBoard(other, 1) == 0 && other.decided != 0;
}

// Takes away, in random order, each given whose loss keeps the solution the
// only one.
void takeGivensAway(TPuzzle& puzzle, TRandom& random) {
  const std::uint8_t n = boardCells();
  std::memcpy(puzzle.given, puzzle.solution, sizeof puzzle.given);
  std::uint8_t order[maxCells + 1];
  shuffleCells(random, order, n);
  for (std::uint8_t k = 1; k <= n; ++k)
    if (uniqueWithout(puzzle, order[k])) puzzle.given[order[k]] = 0;
}

// A layout and its solution: layouts are grown until the search finds a
// solution for one. Most layouts that have a solution give one within a few
// hundred tries; one that takes longer is dropped like one without any.
constexpr std::uint32_t fillTryLimit = 300;

void fillLayout(TPuzzle& puzzle, TRandom& random) {
  for (;;) {
    TLayout layout;
    TSolution solution;
    if (growLayout(layout, random, puzzle.width, puzzle.height) && traceLayout(layout, puzzle) &&
        solveAtRandom(solution, random, fillTryLimit) == 1) {
      std::memcpy(puzzle.solution, solution.digit, sizeof puzzle.solution);
      return;
    }
  }
}

// One try at a puzzle: a layout, its solution and the givens; then the hints
// are run from the givens. False when the puzzle misses its level.
bool tryPuzzle(TPuzzle& puzzle, TRandom& random) {
  fillLayout(puzzle, random);
  takeGivensAway(puzzle, random);
  putGivens(puzzle);
  if (runHints(0, false)) return puzzle.level == plBasic;
  if (puzzle.level == plBasic) return false;
  putGivens(puzzle);
  return runHints(boundSubsetHintSize, true);
}

}  // namespace

TRandom seedRandom(std::uint64_t seed) {
  TRandom random;
  for (std::uint64_t& word : random.state) {
    seed += 0x9E3779B97F4A7C15u;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    word = z ^ (z >> 31);
  }
  return random;
}

std::uint64_t nextRandom(TRandom& random) {
  std::uint64_t* s = random.state;
  const std::uint64_t result = rotateLeft(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotateLeft(s[3], 45);
  return result;
}

std::uint32_t randomBelow(TRandom& random, std::uint32_t n) {
  return std::uint32_t(((nextRandom(random) >> 32) * n) >> 32);
}

bool makePuzzle(std::uint8_t width, std::uint8_t height, TPuzzleLevel level, std::uint64_t seed, TPuzzle& puzzle) {
  if (width < minWidth || width > maxWidth || height < minHeight || height > maxHeight || level > plDeep) return false;
  const TModelState kept = saveModel();
  TRandom random = seedRandom(seed);
  TPuzzle made;
  std::memset(&made, 0, sizeof made);
  made.width = width;
  made.height = height;
  made.level = level;
  while (!tryPuzzle(made, random)) {
  }
  puzzle = made;
  restoreModel(kept);
  return true;
}

std::uint8_t puzzleWalls(const TPuzzle& puzzle, std::uint8_t a) {
  const int w = puzzle.width, n = w * puzzle.height;
  const int r = (a - 1) / w, c = (a - 1) % w;
  const std::uint8_t g = puzzle.group[a];
  std::uint8_t walls = 0;
  if (c == 0 || puzzle.group[a - 1] != g) walls |= wallLeft;
  if (c == w - 1 || puzzle.group[a + 1] != g) walls |= wallRight;
  if (r == 0 || puzzle.group[a - w] != g) walls |= wallTop;
  if (a + w > n || puzzle.group[a + w] != g) walls |= wallBottom;
  return walls;
}

void layPuzzleWalls(const TPuzzle& puzzle) {
  if (!setBoardSize(puzzle.width, puzzle.height)) return;
  const std::uint8_t n = boardCells();
  for (std::uint8_t a = 1; a <= n; ++a) setSideWall(a, puzzleWalls(puzzle, a) & (wallRight | wallBottom), true);
}

void placePuzzle(const TPuzzle& puzzle) {
  layPuzzleWalls(puzzle);
  clearAll();
  buildGroups();
  initOptions();
  const std::uint8_t n = boardCells();
  for (std::uint8_t a = 1; a <= n; ++a)
    if (puzzle.given[a] != 0) placeDigit(a, puzzle.given[a], dkGiven);
}
