// The puzzle generator. One try: a layout of groups grown at random
// (layout.cpp), a solution of it found by a search that tries digits in
// random order, then the givens. Every cell starts as a given, and in random
// order each given is left out when the puzzle keeps what its level asks:
// for a basic puzzle, that the four basic hint kinds still finish it; for a
// deep or expert one, that the solution stays the only one. A deep or expert
// puzzle is then graded by gradePuzzle and kept when it has its level. A try
// that misses is followed by the next one, with the next random numbers, so
// a seed always leads to the same puzzle; after puzzleTryLimit tries the
// generator gives up.
#include "generator.h"

#include <chrono>
#include <cstring>
#include <utility>

#include "board.h"
#include "hint_order.h"
#include "solver.h"

namespace {

std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// A random order of the numbers 1 to n in order[1..n] (Fisher and Yates).
void shuffleCells(TRandom& random, std::uint8_t* order, std::uint8_t n) {
  for (std::uint8_t i = 1; i <= n; ++i) order[i] = i;
  for (std::uint8_t i = n; i > 1; --i) std::swap(order[i], order[1 + randomBelow(random, i)]);
}

// A board of the layout's size and groups, every cell empty with the full
// options of its group.
TBoard layoutBoard(const TGroupLayout& layout) {
  TBoard b = emptyBoard();
  b.width = layout.width;
  b.height = layout.height;
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a) b.cells[a].group = layout.group[a];
  indexGroups(b);
  initOptions(b);
  return b;
}

// A layout and its solution, or false when the layout misses its sizes or
// the search finds no solution within a few hundred tries: most layouts that
// have one give it that soon, and one that takes longer is dropped like one
// without any.
constexpr std::uint32_t fillTryLimit = 300;

bool fillLayout(TPuzzle& puzzle, TBoard& board, TRandom& random) {
  TGroupLayout layout;
  if (!growLayout(layout, random, puzzle.width, puzzle.height)) return false;
  board = layoutBoard(layout);
  TSolution solution;
  if (solveAtRandom(board, solution, random, fillTryLimit) != 1) return false;
  puzzle.groupCount = layout.count;
  std::memcpy(puzzle.group, layout.group, sizeof puzzle.group);
  std::memcpy(puzzle.solution, solution.digit, sizeof puzzle.solution);
  return true;
}

// The layout's board with the puzzle's givens as given digits and the
// options that they leave.
TBoard givensBoard(const TBoard& layout, const TPuzzle& puzzle) {
  TBoard b = layout;
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a) {
    b.cells[a].digit = puzzle.given[a];
    b.cells[a].kind = puzzle.given[a] != 0 ? dkGiven : dkNone;
  }
  recomputeOptions(b);
  return b;
}

// The level of the puzzle as gradePuzzle grades it, worked out up to
// highest. The chain kinds are told the puzzle's solution, which spares them
// following its digits; they find the same steps.
TPuzzleLevel levelOf(const TBoard& layout, const TPuzzle& puzzle, TPuzzleLevel highest) {
  TSolution known = {};
  known.count = 1;
  known.decided = 1;
  std::memcpy(known.digit, puzzle.solution, sizeof known.digit);
  return gradePuzzle(givensBoard(layout, puzzle), known, highest);
}

// Whether the four basic kinds finish the puzzle from its givens.
bool basicKindsFinish(const TBoard& layout, const TPuzzle& puzzle) {
  TBoard b = givensBoard(layout, puzzle);
  return runHints(b, THintRequest{});
}

// Whether the solution stays the only one when the given of cell a is left
// out: whether no solution has another digit there. A search that the
// solver gives up counts as another solution.
bool uniqueWithout(const TBoard& layout, const TPuzzle& puzzle, std::uint8_t a) {
  TBoard b = layout;
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t d = i == a ? 0 : puzzle.given[i];
    b.cells[i].digit = d;
    b.cells[i].kind = d != 0 ? dkGiven : dkNone;
    b.cells[i].options = d != 0 ? digitBit(d) : groupFullMask(b, b.cells[i].group);
  }
  b.cells[a].options &= std::uint8_t(~digitBit(puzzle.solution[a]));
  TSolution other;
  return solveBoard(b, other, 1) == 0 && other.decided != 0;
}

// Takes away, in random order, each given without which the puzzle keeps
// what its level asks.
void takeGivensAway(TPuzzle& puzzle, const TBoard& layout, TRandom& random) {
  const std::uint8_t n = boardCells(layout);
  std::memcpy(puzzle.given, puzzle.solution, sizeof puzzle.given);
  std::uint8_t order[maxCells + 1];
  shuffleCells(random, order, n);
  for (std::uint8_t k = 1; k <= n; ++k) {
    const std::uint8_t a = order[k];
    if (puzzle.level != plBasic) {
      if (uniqueWithout(layout, puzzle, a)) puzzle.given[a] = 0;
      continue;
    }
    puzzle.given[a] = 0;
    if (!basicKindsFinish(layout, puzzle)) puzzle.given[a] = puzzle.solution[a];
  }
}

// One try at a puzzle: a layout, its solution and the givens. False when
// the layout or its solution failed, or a deep or expert puzzle that is
// graded misses its level.
bool tryPuzzle(TPuzzle& puzzle, TRandom& random, bool grade) {
  TBoard layout;
  if (!fillLayout(puzzle, layout, random)) return false;
  takeGivensAway(puzzle, layout, random);
  if (puzzle.level == plBasic || !grade) return true;
  return levelOf(layout, puzzle, puzzle.level) == puzzle.level;
}

bool makeTried(std::uint8_t width, std::uint8_t height, TPuzzleLevel level, std::uint64_t seed, bool grade,
               int tryLimit, TPuzzle& puzzle) {
  if (width < minWidth || width > maxWidth || height < minHeight || height > maxHeight || level > plExpert)
    return false;
  TRandom random = seedRandom(seed);
  for (int tries = 0; tries < tryLimit; ++tries) {
    TPuzzle made;
    std::memset(&made, 0, sizeof made);
    made.width = width;
    made.height = height;
    made.level = level;
    if (tryPuzzle(made, random, grade)) {
      puzzle = made;
      return true;
    }
  }
  return false;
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

bool makePuzzle(std::uint8_t width, std::uint8_t height, TPuzzleLevel level, std::uint64_t seed, TPuzzle& puzzle,
                int tryLimit) {
  return makeTried(width, height, level, seed, true, tryLimit, puzzle);
}

bool makeMinimalPuzzle(std::uint8_t width, std::uint8_t height, std::uint64_t seed, TPuzzle& puzzle) {
  return makeTried(width, height, plDeep, seed, false, puzzleTryLimit, puzzle);
}

std::uint8_t puzzleWalls(const TPuzzle& puzzle, std::uint8_t a) {
  const int w = puzzle.width, n = w * puzzle.height;
  const int r = cellRow(w, a), c = cellColumn(w, a);
  const std::uint8_t g = puzzle.group[a];
  std::uint8_t walls = 0;
  if (c == 0 || puzzle.group[a - 1] != g) walls |= wallLeft;
  if (c == w - 1 || puzzle.group[a + 1] != g) walls |= wallRight;
  if (r == 0 || puzzle.group[a - w] != g) walls |= wallTop;
  if (a + w > n || puzzle.group[a + w] != g) walls |= wallBottom;
  return walls;
}

void layPuzzleWalls(TBoard& b, const TPuzzle& puzzle) {
  if (!setBoardSize(b, puzzle.width, puzzle.height)) return;
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a) setSideWall(b, a, puzzleWalls(puzzle, a) & (wallRight | wallBottom), true);
}

void placePuzzle(TBoard& b, const TPuzzle& puzzle) {
  layPuzzleWalls(b, puzzle);
  clearAll(b);
  buildGroups(b);
  initOptions(b);
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a)
    if (puzzle.given[a] != 0) placeDigit(b, a, puzzle.given[a], dkGiven);
}

std::uint64_t clockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
