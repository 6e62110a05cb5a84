// The puzzle generator: its random numbers, the same puzzle from the same
// input, and puzzles that keep every promise: groups of the right sizes, a
// solution that is the only one, givens of which none can go, and the level.
#include "generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "board.h"
#include "chain.h"
#include "chain_hints.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "made_puzzles.h"
#include "next_step.h"
#include "solver.h"

namespace {

// The reference values published with the two algorithms: splitmix64 from
// the seed 1234567, and xoshiro256** from the state {1, 2, 3, 4}.
TEST(RandomNumbers, MatchTheReferenceValues) {
  const TRandom seeded = seedRandom(1234567);
  const std::uint64_t splitmix[4] = {6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
                                     4593380528125082431u};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(seeded.state[k], splitmix[k]) << "word " << k;

  TRandom random = {{1, 2, 3, 4}};
  const std::uint64_t xoshiro[6] = {
      11520u, 0u, 1509978240u, 1215971899390074240u, 1216172134540287360u, 607988272756665600u};
  for (std::uint64_t expected : xoshiro) EXPECT_EQ(nextRandom(random), expected);
}

TEST(RandomNumbers, BelowStaysBelow) {
  TRandom random = seedRandom(7);
  int seen[5] = {};
  for (int k = 0; k < 1000; ++k) {
    const std::uint32_t r = randomBelow(random, 5);
    ASSERT_LT(r, 5u);
    ++seen[r];
  }
  for (int count : seen) EXPECT_GT(count, 150);
  EXPECT_EQ(randomBelow(random, 1), 0u);
}

// The puzzle as text: size, level, groups, solution and givens.
std::string puzzleText(const TPuzzle& p) {
  std::string out =
      std::to_string(p.width) + "x" + std::to_string(p.height) + " level " + std::to_string(p.level) + "\n";
  const int n = p.width * p.height;
  for (int a = 1; a <= n; ++a) out += std::to_string(p.group[a]) + ",";
  out += "\n";
  for (int a = 1; a <= n; ++a) out += char('0' + p.solution[a]);
  out += "\n";
  for (int a = 1; a <= n; ++a) out += char('0' + p.given[a]);
  return out;
}

TEST(GeneratorTest, SameInputSamePuzzle) {
  for (TPuzzleLevel level : {plBasic, plDeep}) {
    TPuzzle first, second, other;
    std::memset(&first, 0x55, sizeof first);
    std::memset(&second, 0xAA, sizeof second);
    ASSERT_TRUE(makePuzzle(8, 6, level, 20240611, first));
    ASSERT_TRUE(makePuzzle(8, 6, level, 20240611, second));
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0) << "level " << int(level);
    ASSERT_TRUE(makePuzzle(8, 6, level, 20240612, other));
    EXPECT_NE(puzzleText(first), puzzleText(other)) << "level " << int(level);
  }
}

// A seed whose first try misses: with one try allowed the generator gives up
// and leaves the puzzle alone; with the default it goes on to a puzzle.
TEST(GeneratorTest, GivesUpAfterItsTries) {
  int missed = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    TPuzzle first;
    std::memset(&first, 0x5A, sizeof first);
    const TPuzzle untouched = first;
    if (makePuzzle(5, 5, plDeep, seed, first, 1)) continue;
    ++missed;
    EXPECT_EQ(std::memcmp(&first, &untouched, sizeof first), 0) << "seed " << seed;
    TPuzzle made;
    EXPECT_TRUE(makePuzzle(5, 5, plDeep, seed, made)) << "seed " << seed;
    EXPECT_FALSE(makePuzzle(5, 5, plDeep, seed, first, 0)) << "seed " << seed;
  }
  EXPECT_GT(missed, 0);
}

TEST(GeneratorTest, RefusesSizesOutsideTheLimits) {
  struct Case {
    int width, height, level;
  };
  const Case cases[] = {{4, 6, plBasic}, {16, 6, plBasic}, {6, 4, plBasic},     {6, 11, plBasic},
                        {0, 0, plDeep},  {6, 6, plBeyond}, {6, 6, plBeyond + 1}};
  for (const Case& c : cases) {
    TPuzzle puzzle;
    std::memset(&puzzle, 0x5A, sizeof puzzle);
    const TPuzzle before = puzzle;
    EXPECT_FALSE(makePuzzle(std::uint8_t(c.width), std::uint8_t(c.height), TPuzzleLevel(c.level), 1, puzzle))
        << c.width << " x " << c.height << " level " << c.level;
    EXPECT_EQ(std::memcmp(&puzzle, &before, sizeof puzzle), 0);
  }
}

// Every cell in a group of one to five cells as the walls trace them, the
// puzzle's numbering; at most 75 groups, at least 80 % of four or five
// cells, at most 7 % of one.
::testing::AssertionResult groupsFit(const TBoard& b, const TPuzzle& p) {
  if (b.width != p.width || b.height != p.height) return ::testing::AssertionFailure() << "size";
  if (b.groupCount != p.groupCount || b.groupCount > maxGroups)
    return ::testing::AssertionFailure() << "group count " << int(b.groupCount);
  for (int a = 1; a <= boardCells(b); ++a)
    if (b.cells[a].group != p.group[a]) return ::testing::AssertionFailure() << "group of cell " << a;
  int large = 0, single = 0;
  for (int g = 1; g <= b.groupCount; ++g) {
    if (b.groupSize[g] < 1 || b.groupSize[g] > 5)
      return ::testing::AssertionFailure() << "group " << g << " of " << int(b.groupSize[g]);
    large += b.groupSize[g] >= 4;
    single += b.groupSize[g] == 1;
  }
  if (large * 100 < b.groupCount * 80 || single * 100 > b.groupCount * 7)
    return ::testing::AssertionFailure() << large << " large and " << single << " single of " << int(b.groupCount);
  return ::testing::AssertionSuccess();
}

// Every board cell holds the puzzle's solution digit.
::testing::AssertionResult boardIsTheSolution(const TBoard& b, const TPuzzle& p) {
  for (int a = 1; a <= boardCells(b); ++a)
    if (b.cells[a].digit != p.solution[a]) return ::testing::AssertionFailure() << "cell " << a;
  return ::testing::AssertionSuccess();
}

// The givens agree with the solution, which obeys the rules and is the only
// one.
::testing::AssertionResult onlySolution(const TBoard& b, const TPuzzle& p) {
  TSolution solution = {};
  solution.count = 1;
  std::memcpy(solution.digit, p.solution, sizeof solution.digit);
  const ::testing::AssertionResult rules = obeysTheRules(b, solution);
  if (!rules) return rules;
  TSolution found;
  if (solveGivens(b, found) != 1 || found.decided == 0) return ::testing::AssertionFailure() << "no unique solution";
  if (std::memcmp(found.digit, p.solution, sizeof found.digit) != 0)
    return ::testing::AssertionFailure() << "another solution";
  return ::testing::AssertionSuccess();
}

// No given can be left out without losing what the level asks: for a deep
// puzzle the only solution, for a basic one that the basic kinds finish it.
// The board holds the puzzle's givens; each try works on a copy of it.
::testing::AssertionResult noGivenCanGo(const TBoard& start, const TPuzzle& p) {
  for (int a = 1; a <= boardCells(start); ++a) {
    if (p.given[a] == 0) continue;
    TBoard b = start;
    clearCell(b, std::uint8_t(a));
    TSolution found;
    const bool keeps = p.level == plBasic ? runHints(b, 0, false) : solveGivens(b, found) == 1 && found.decided;
    if (keeps) return ::testing::AssertionFailure() << "the given of cell " << a << " can go";
  }
  return ::testing::AssertionSuccess();
}

TEST(GeneratorTest, PuzzlesKeepEveryPromise) {
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{5, 5}, {6, 6}, {8, 8}, {15, 10}, {5, 10}, {15, 5}, {11, 7}};
  for (const Size& size : sizes) {
    for (TPuzzleLevel level : {plBasic, plDeep}) {
      for (std::uint64_t seed : {1u, 2u}) {
        const std::string name = std::to_string(size.width) + " x " + std::to_string(size.height) +
                                 (level == plBasic ? " basic" : " deep") + " seed " + std::to_string(seed);
        TPuzzle p;
        ASSERT_TRUE(makePuzzle(std::uint8_t(size.width), std::uint8_t(size.height), level, seed, p)) << name;
        EXPECT_EQ(p.level, level) << name;
        TBoard b = emptyBoard();
        placePuzzle(b, p);
        EXPECT_TRUE(groupsFit(b, p)) << name;
        for (int a = 1; a <= boardCells(b); ++a) {
          ASSERT_TRUE(p.given[a] == 0 || p.given[a] == p.solution[a]) << name << " cell " << a;
          EXPECT_EQ(b.cells[a].digit, p.given[a]) << name << " cell " << a;
          EXPECT_EQ(b.cells[a].kind, p.given[a] != 0 ? dkGiven : dkNone) << name << " cell " << a;
          EXPECT_EQ(b.cells[a].walls, puzzleWalls(p, std::uint8_t(a))) << name << " cell " << a;
        }
        EXPECT_EQ(checkConsistency(b), 0) << name;
        EXPECT_TRUE(onlySolution(b, p)) << name;
        EXPECT_TRUE(noGivenCanGo(b, p)) << name;

        const bool basic = runHints(b, 0, false);
        EXPECT_EQ(basic, level == plBasic) << name;
        if (!basic) {
          placePuzzle(b, p);
          EXPECT_TRUE(runHints(b, boundSubsetHintSize, true)) << name;
        }
        EXPECT_TRUE(boardIsTheSolution(b, p)) << name;
        TSolution solution;
        ASSERT_EQ(solveGivens(b, solution), 1) << name;
        EXPECT_EQ(gradePuzzle(b, solution), level) << name;
      }
    }
  }
}

// Expert puzzles, graded so, keep the promises of a deep one: one solution,
// no given that can go; their hint runs show a chain of more than ten steps
// and no solution digit.
TEST(GeneratorTest, ExpertPuzzlesNeedALongChain) {
  for (std::uint64_t seed : {1u, 2u}) {
    const std::string name = "15 x 10 expert seed " + std::to_string(seed);
    TPuzzle p;
    ASSERT_TRUE(makePuzzle(15, 10, plExpert, seed, p)) << name;
    EXPECT_EQ(p.level, plExpert) << name;
    TBoard b = emptyBoard();
    placePuzzle(b, p);
    EXPECT_TRUE(groupsFit(b, p)) << name;
    EXPECT_TRUE(onlySolution(b, p)) << name;
    EXPECT_TRUE(noGivenCanGo(b, p)) << name;
    TSolution solution;
    ASSERT_EQ(solveGivens(b, solution), 1) << name;
    EXPECT_EQ(gradePuzzle(b, solution), plExpert) << name;
    const THintRequest request = deeperClick(solution);
    int longest = 0, solutionDigits = 0;
    EXPECT_TRUE(runHints(b, request, 1000, [&](const THint& hint, bool) {
      longest = std::max<int>(longest, hint.chain.length);
      solutionDigits += hint.kind == hkSolutionDigit;
    })) << name;
    EXPECT_GT(longest, shortChainLength) << name;
    EXPECT_EQ(solutionDigits, 0) << name;
    EXPECT_TRUE(boardIsTheSolution(b, p)) << name;
  }
}

// Walls: the border, and the sides between different groups, in both cells.
TEST(GeneratorTest, WallsFollowTheGroups) {
  TPuzzle p = {};
  p.width = 5;
  p.height = 5;
  const char* layout =
      "AABBB"
      "AABBC"
      "ADDCC"
      "EDDCC"
      "EEEEF";
  for (int a = 1; a <= 25; ++a) p.group[a] = std::uint8_t(layout[a - 1] - 'A' + 1);
  EXPECT_EQ(puzzleWalls(p, 1), wallLeft | wallTop);
  EXPECT_EQ(puzzleWalls(p, 2), wallTop | wallRight);
  EXPECT_EQ(puzzleWalls(p, 7), wallRight | wallBottom);
  EXPECT_EQ(puzzleWalls(p, 10), wallLeft | wallTop | wallRight);
  EXPECT_EQ(puzzleWalls(p, 13), wallTop | wallRight);
  EXPECT_EQ(puzzleWalls(p, 24), wallTop | wallRight | wallBottom);
  EXPECT_EQ(puzzleWalls(p, 25), wallLeft | wallTop | wallRight | wallBottom);
}

}  // namespace
