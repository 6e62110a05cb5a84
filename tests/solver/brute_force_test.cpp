// The solver against a counter that shares nothing with it: a plain search
// that fills the cells in increasing number and checks every digit against
// the rules themselves, on random small boards with random givens.
#include <gtest/gtest.h>

#include <cstring>

#include "board.h"
#include "generator.h"
#include "solver.h"

namespace {

// Counts the solutions of a board up to two by trying every digit of every
// empty cell in order: with fromOptions the cells' options as they stand and
// every digit as fixed, else the givens alone and every digit of a cell's
// group. The first solution found is the lowest in cell order.
struct TBruteCount {
  const TBoard* board;
  bool fromOptions;
  std::uint8_t digit[maxCells + 1];
  bool fixed[maxCells + 1];
  int count;
  std::uint8_t first[maxCells + 1];
  long nodes;
};

bool clashes(const TBruteCount& w, std::uint8_t a, std::uint8_t d) {
  const TBoard& b = *w.board;
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t c = 1; c <= n; ++c) {
    if (c == a || w.digit[c] != d || (c > a && !w.fixed[c])) continue;
    if (b.cells[c].group == b.cells[a].group || isNeighbour(b, a, c)) return true;
  }
  return false;
}

void bruteFill(TBruteCount& w, std::uint8_t a) {
  const TBoard& b = *w.board;
  if (w.count >= 2 || ++w.nodes > 5000000) return;
  if (a > boardCells(b)) {
    if (w.count++ == 0) std::memcpy(w.first, w.digit, sizeof w.first);
    return;
  }
  if (w.fixed[a]) {
    if (!clashes(w, a, w.digit[a])) bruteFill(w, std::uint8_t(a + 1));
    return;
  }
  const std::uint8_t size = b.groupSize[b.cells[a].group];
  for (std::uint8_t d = 1; d <= size; ++d) {
    if (w.fromOptions && (b.cells[a].options & digitBit(d)) == 0) continue;
    if (clashes(w, a, d)) continue;
    w.digit[a] = d;
    bruteFill(w, std::uint8_t(a + 1));
  }
  w.digit[a] = 0;
}

TBruteCount bruteCount(const TBoard& b, bool fromOptions) {
  TBruteCount w = {};
  w.board = &b;
  w.fromOptions = fromOptions;
  for (std::uint8_t a = 1; a <= boardCells(b); ++a) {
    const TCell& cell = b.cells[a];
    w.fixed[a] = fromOptions ? cell.digit != 0 : cell.kind == dkGiven;
    if (w.fixed[a]) w.digit[a] = cell.digit;
  }
  bruteFill(w, 1);
  return w;
}

// A random board of 5 or 6 by 5 or 6 cells: a grown layout, some digits of a
// solution of it as givens, now and then one of them changed, and now and
// then a few digits played and options struck out.
bool randomBoard(TRandom& random, TBoard& b) {
  TGroupLayout layout;
  const auto width = std::uint8_t(5 + randomBelow(random, 2)), height = std::uint8_t(5 + randomBelow(random, 2));
  if (!growLayout(layout, random, width, height)) return false;
  b = emptyBoard();
  b.width = width;
  b.height = height;
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a) b.cells[a].group = layout.group[a];
  indexGroups(b);
  initOptions(b);
  TSolution solution;
  if (solveAtRandom(b, solution, random, 1000) != 1) return false;
  const std::uint32_t share = 1 + randomBelow(random, 3);  // a half, a third or a quarter of the cells
  for (std::uint8_t a = 1; a <= n; ++a) {
    if (randomBelow(random, share + 1) != 0) continue;
    b.cells[a].digit = solution.digit[a];
    b.cells[a].kind = dkGiven;
  }
  if (randomBelow(random, 4) == 0) {
    const auto a = std::uint8_t(1 + randomBelow(random, n));
    b.cells[a].digit = std::uint8_t(1 + randomBelow(random, b.groupSize[b.cells[a].group]));
    b.cells[a].kind = dkGiven;
  }
  recomputeOptions(b);
  for (int k = randomBelow(random, 4); k > 0; --k) {
    const auto a = std::uint8_t(1 + randomBelow(random, n));
    if (b.cells[a].digit == 0 && randomBelow(random, 2) == 0) {
      placeDigit(b, a, std::uint8_t(1 + randomBelow(random, 5)), dkPlayed);
    } else {
      strikeOption(b, a, std::uint8_t(1 + randomBelow(random, 5)));
    }
  }
  return true;
}

TEST(BruteForceTest, SolverCountsAndSolvesAsTheRulesDo) {
  TRandom random = seedRandom(20261216);
  int byCount[3] = {};
  int boards = 0;
  for (int tries = 0; tries < 2000 && boards < 400; ++tries) {
    TBoard b;
    if (!randomBoard(random, b)) continue;
    ++boards;
    for (const bool fromOptions : {false, true}) {
      const TBruteCount expected = bruteCount(b, fromOptions);
      ASSERT_LE(expected.nodes, 5000000) << "board " << boards << ": the plain search did not end";
      TSolution found;
      const std::uint8_t count = fromOptions ? solveBoard(b, found) : solveGivens(b, found);
      ASSERT_EQ(found.decided, 1) << "board " << boards;
      ASSERT_EQ(count, expected.count) << "board " << boards << (fromOptions ? " as it stands" : " from its givens");
      ++byCount[count];
      if (count != 1) continue;
      for (std::uint8_t a = 1; a <= boardCells(b); ++a)
        ASSERT_EQ(found.digit[a], expected.first[a]) << "board " << boards << " cell " << int(a);
    }
  }
  EXPECT_EQ(boards, 400);
  // Boards of every kind were met: none, one and more than one solution.
  EXPECT_GT(byCount[0], 20);
  EXPECT_GT(byCount[1], 20);
  EXPECT_GT(byCount[2], 20);
}

// With a small limit of tries the search gives up on a board that it decides
// with the default limit, and says so.
TEST(BruteForceTest, SolverGivesUpAtItsLimit) {
  TRandom random = seedRandom(7);
  TBoard b;
  for (int tries = 0; tries < 100 && !randomBoard(random, b); ++tries) {
  }
  for (std::uint8_t a = 1; a <= boardCells(b); ++a) b.cells[a] = TCell{dkNone, 0, 0, b.cells[a].group, 0, 0};
  initOptions(b);
  TSolution found;
  EXPECT_EQ(solveGivens(b, found), 2);
  EXPECT_EQ(found.decided, 1);
  EXPECT_EQ(solveGivens(b, found, 2, 0), 0);
  EXPECT_EQ(found.decided, 0);
}

}  // namespace
