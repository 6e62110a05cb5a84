// Chains of more than ten steps: where the ten-step tiers find nothing, the
// order takes the what-if with the shortest chain of any length, shown in
// parts of at most ten counted steps; and the picture of every part shows
// each step that it counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board.h"
#include "chain.h"
#include "chain_check.h"
#include "chain_hints.h"
#include "generator.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "next_step.h"
#include "puzzle_data.h"
#include "same_board.h"
#include "solver.h"

namespace {

// The expert test puzzle's run reaches its first chain of more than ten
// steps after 55 steps, on a board where no chain of the ten-step tiers is
// left: its shortest chain has sixteen steps. The first part shows the
// assumption and steps 1 to 10, the second all of them, the first ten in a
// lighter shade, and circles the contradiction; the click after carries it
// out.
TEST(LongChainTest, ShownInTwoPartsThenCarriedOut) {
  TBoard b = givensBoard(testPuzzle("expert-15x10-1"));
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 1);
  THint hint;
  int step = 0;
  for (; step < 300; ++step) {
    hint = nextHint(b, deeperClick(solution));
    ASSERT_TRUE(changesBoard(hint.kind)) << "step " << step;
    if (hint.chain.length > shortChainLength) break;
    ASSERT_TRUE(carryOutHint(b, hint)) << "step " << step;
  }
  ASSERT_EQ(step, 55);
  THint shorter;
  EXPECT_FALSE(findChainHint(b, shorter, &solution, false));
  ASSERT_EQ(hint.kind, hkWhatIf);
  EXPECT_EQ(hint.chain.length, 16);
  EXPECT_EQ(hint.whatIf.steps, 16);
  EXPECT_EQ(chainFault(b, hint), "");
  EXPECT_EQ(pictureFault(b, hint), "");
  ASSERT_EQ(chainParts(hint.chain), 2);

  int lastOfFirst = 0;
  for (const TChainMark& m : chainPicture(b, hint.chain, 1)) {
    EXPECT_NE(m.kind, cmCircled);
    EXPECT_FALSE(m.earlier);
    lastOfFirst = std::max<int>(lastOfFirst, m.step);
  }
  EXPECT_EQ(lastOfFirst, 10);
  int circles = 0, lastOfSecond = 0;
  for (const TChainMark& m : chainPicture(b, hint.chain, 2)) {
    circles += m.kind == cmCircled;
    lastOfSecond = std::max<int>(lastOfSecond, m.step);
    EXPECT_EQ(m.earlier, m.kind != cmCircled && m.step <= 10) << "step " << int(m.step);
  }
  EXPECT_GT(circles, 0);
  EXPECT_EQ(lastOfSecond, 16);

  const std::uint8_t cell = hint.digit.cell, digit = hint.digit.digit;
  EXPECT_NE(solution.digit[cell], digit);
  TBoard expected = b;
  expected.cells[cell].options &= std::uint8_t(~digitBit(digit));
  ASSERT_TRUE(carryOutHint(b, hint));
  EXPECT_TRUE(sameBoard(b, expected));
}

// A chain of branches with the given numbers of steps after their
// assumptions: one branch is a what-if, more a forcing step.
TChain chainOf(std::vector<int> stepsAfter) {
  TChain chain = {};
  chain.branches = std::uint8_t(stepsAfter.size());
  for (std::size_t k = 0; k < stepsAfter.size(); ++k) chain.branch[k].steps.resize(std::size_t(stepsAfter[k] + 1));
  return chain;
}

// A what-if counts its steps after the assumption, which lies in the first part; a
// forcing step counts its branches one after the other, each with its
// assumption, and each step keeps its number in its branch.
TEST(LongChainTest, PartsOfTenCountedStepsInTheOrderOfTheBranches) {
  struct Case {
    const char* name;
    std::vector<int> stepsAfter;
    int parts;
    std::vector<std::vector<int>> partOf;  // by branch and step
  };
  const Case cases[] = {
      {"a what-if of ten steps", {10}, 1, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}},
      {"a what-if of 21 steps", {21}, 3, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}}},
      {"a forcing step of 4 and 8 steps", {4, 8}, 2, {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 2, 2, 2, 2}}},
      {"a forcing step of three branches",
       {9, 0, 10},
       3,
       {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3}}},
  };
  for (const Case& c : cases) {
    const TChain chain = chainOf(c.stepsAfter);
    EXPECT_EQ(chainParts(chain), c.parts) << c.name;
    for (std::size_t b = 0; b < c.partOf.size(); ++b)
      for (std::size_t s = 0; s < c.partOf[b].size(); ++s)
        EXPECT_EQ(chainPartOf(chain, int(b), int(s)), c.partOf[b][s]) << c.name << ": branch " << b << " step " << s;
  }
}

struct TSeen {
  int chains = 0, longChains = 0, forcings = 0, longest = 0;
};

// Plays a made puzzle from its givens by the whole order with deeper help;
// every chain step holds by the independent check, and its picture shows
// every step that its length counts.
void playAndCheck(const TPuzzle& puzzle, const std::string& name, TSeen& seen) {
  TBoard b = emptyBoard();
  placePuzzle(b, puzzle);
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 1) << name;
  for (int step = 0; step < 1000 && !isSolved(b); ++step) {
    const THint hint = nextHint(b, deeperClick(solution));
    ASSERT_TRUE(changesBoard(hint.kind)) << name << " step " << step;
    ASSERT_NE(hint.kind, hkSolutionDigit) << name << " step " << step;
    if (hint.chain.branches != 0) {
      ASSERT_EQ(chainFault(b, hint), "") << name << " step " << step;
      ASSERT_EQ(pictureFault(b, hint), "") << name << " step " << step;
      ++seen.chains;
      seen.longChains += hint.chain.length > shortChainLength;
      seen.forcings += hint.kind != hkWhatIf;
      seen.longest = std::max<int>(seen.longest, hint.chain.length);
    }
    ASSERT_TRUE(carryOutHint(b, hint)) << name << " step " << step;
  }
  ASSERT_TRUE(isSolved(b)) << name;
}

// Made puzzles with minimal givens of 15 x 10 cells, where chains of more
// than ten steps come up, and of 8 x 8, where forcing steps do.
TEST(LongChainTest, EveryChainOfMadePuzzlesHoldsAndIsDrawnWhole) {
  TSeen seen;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    TPuzzle puzzle;
    ASSERT_TRUE(makeMinimalPuzzle(15, 10, seed, puzzle));
    ASSERT_NO_FATAL_FAILURE(playAndCheck(puzzle, "15x10 seed " + std::to_string(seed), seen));
  }
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    TPuzzle puzzle;
    ASSERT_TRUE(makeMinimalPuzzle(8, 8, seed, puzzle));
    ASSERT_NO_FATAL_FAILURE(playAndCheck(puzzle, "8x8 seed " + std::to_string(seed), seen));
  }
  EXPECT_GT(seen.chains, 1000);
  EXPECT_GT(seen.longChains, 15);
  EXPECT_GT(seen.longest, 15);
  EXPECT_GT(seen.forcings, 5);
}

}  // namespace
