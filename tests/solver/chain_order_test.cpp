// The chain kinds in the hint order: for each limit of chainTiers the
// what-if, then cell and group forcing, after the basic kinds and bound
// subsets and before the solution digit; and over many puzzles made by the
// generator every step of the whole order keeps to the solution, and every
// chain holds as a person would retrace it.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "chain.h"
#include "chain_check.h"
#include "chain_hints.h"
#include "generator.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "made_puzzles.h"
#include "next_step.h"
#include "solver.h"

namespace {

// The chain step as the order defines it, from each kind's own finder.
THint expectedChainStep(const TBoard& b) {
  for (const std::uint8_t limit : chainTiers) {
    THint hint = {};
    if (findWhatIf(b, limit, hint) || findForcing(b, limit, hint)) return hint;
  }
  return THint{};
}

bool isChainKind(THintKind kind) { return kind == hkWhatIf || kind == hkCellForcing || kind == hkGroupForcing; }

// Every placed digit is the solution's, and every empty cell keeps its
// solution digit among its options.
std::string solutionFault(const TBoard& b, const TSolution& s) {
  for (int a = 1; a <= boardCells(b); ++a) {
    const TCell& cell = b.cells[a];
    if (cell.digit != 0 ? cell.digit != s.digit[a] : (cell.options & digitBit(s.digit[a])) == 0)
      return "cell " + std::to_string(a) + " left the solution";
  }
  return "";
}

struct TPlayed {
  int chains = 0, forcings = 0, forcingBeforeLongerWhatIf = 0, solutionDigits = 0;
};

// Plays the puzzle on a board of its own by the whole order, its solution
// given, to the end. With compare, every chain step is checked against
// expectedChainStep.
void play(const TPuzzle& puzzle, const std::string& name, bool compare, TPlayed& played) {
  TBoard b = emptyBoard();
  placePuzzle(b, puzzle);
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 1) << name;
  const THintRequest request = deeperClick(solution);
  for (int step = 0; step < 1000 && !isSolved(b); ++step) {
    const std::string where = name + " step " + std::to_string(step);
    const THint hint = nextHint(b, request);
    ASSERT_TRUE(changesBoard(hint.kind)) << where;
    if (isChainKind(hint.kind)) {
      ++played.chains;
      ASSERT_EQ(chainFault(b, hint), "") << where;
      if (hint.kind != hkWhatIf) ++played.forcings;
      THint whatIf;
      if (hint.kind != hkWhatIf && findWhatIf(b, shortChainLength, whatIf)) ++played.forcingBeforeLongerWhatIf;
    }
    if (compare && (isChainKind(hint.kind) || hint.kind == hkSolutionDigit)) {
      TMarkList list;
      EXPECT_FALSE(findBoundSubset(b, list, boundSubsetHintSize)) << where;
      const THint expected = expectedChainStep(b);
      EXPECT_EQ(expected.kind, hint.kind == hkSolutionDigit ? hkNone : hint.kind) << where;
      EXPECT_EQ(expected.digit.cell, hint.kind == hkSolutionDigit ? 0 : hint.digit.cell) << where;
      EXPECT_EQ(expected.digit.digit, hint.kind == hkSolutionDigit ? 0 : hint.digit.digit) << where;
      EXPECT_EQ(expected.chain.length, hint.chain.length) << where;
    }
    played.solutionDigits += hint.kind == hkSolutionDigit;
    ASSERT_TRUE(carryOutHint(b, hint)) << where;
    ASSERT_EQ(solutionFault(b, solution), "") << where;
  }
  ASSERT_TRUE(isSolved(b)) << name;
}

TPuzzle minimalPuzzle(int width, int height, std::uint64_t seed) {
  TPuzzle puzzle = {};
  EXPECT_TRUE(makeMinimalPuzzle(std::uint8_t(width), std::uint8_t(height), seed, puzzle));
  return puzzle;
}

// Puzzles of 8 x 8 cells with minimal givens whose play needs forcing
// steps, and deep ones of 6 x 6: at every chain step no bound subset is
// left, the order gives what the finders of each kind give for the limits
// in turn, and forcing steps come where a what-if would need a longer
// chain; a solution digit only where none of them finds anything.
TEST(ChainOrderTest, WhatIfThenForcingForEachLimit) {
  TPlayed played;
  for (std::uint64_t seed : {201u, 251u})
    ASSERT_NO_FATAL_FAILURE(play(minimalPuzzle(8, 8, seed), "8x8 seed " + std::to_string(seed), true, played));
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    TPuzzle puzzle;
    ASSERT_TRUE(makePuzzle(6, 6, plDeep, seed, puzzle));
    ASSERT_NO_FATAL_FAILURE(play(puzzle, "deep 6x6 seed " + std::to_string(seed), true, played));
  }
  EXPECT_GT(played.chains, 10);
  EXPECT_GT(played.forcings, 0);
  EXPECT_GT(played.forcingBeforeLongerWhatIf, 0);
}

// The generator's puzzles as they come, small and large, and deep ones:
// every step of the whole order keeps to the solution, every chain holds.
TEST(ChainOrderTest, EveryStepKeepsToTheSolution) {
  struct Size {
    int width, height, seeds;
  };
  TPlayed played;
  for (const Size size : {Size{5, 5, 12}, Size{6, 6, 12}, Size{8, 8, 8}, Size{11, 7, 4}, Size{15, 10, 3}}) {
    for (int seed = 1; seed <= size.seeds; ++seed) {
      const std::string name =
          std::to_string(size.width) + "x" + std::to_string(size.height) + " seed " + std::to_string(seed);
      ASSERT_NO_FATAL_FAILURE(play(minimalPuzzle(size.width, size.height, std::uint64_t(seed)), name, false, played));
      TPuzzle deep;
      ASSERT_TRUE(makePuzzle(std::uint8_t(size.width), std::uint8_t(size.height), plDeep, std::uint64_t(seed), deep));
      ASSERT_NO_FATAL_FAILURE(play(deep, "deep " + name, false, played));
    }
  }
  EXPECT_GT(played.chains, 100);
}

// Deep puzzles are those that deeper help finishes without a solution
// digit, and the chain kinds are part of it.
TEST(ChainOrderTest, DeepPuzzlesNeedNoSolutionDigit) {
  TPlayed played;
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    TPuzzle deep;
    ASSERT_TRUE(makePuzzle(15, 10, plDeep, seed, deep));
    ASSERT_NO_FATAL_FAILURE(play(deep, "deep 15x10 seed " + std::to_string(seed), false, played));
  }
  EXPECT_EQ(played.solutionDigits, 0);
  EXPECT_GT(played.chains, 0);
}

}  // namespace
