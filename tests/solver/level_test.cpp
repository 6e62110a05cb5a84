// The level of a puzzle: one grading by the steps that the hint order takes
// from the givens, which the generator and the command line share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board.h"
#include "chain.h"
#include "generator.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "made_puzzles.h"
#include "next_step.h"
#include "puzzle_data.h"
#include "solver.h"

namespace {

TPuzzleLevel levelOf(const TBoard& b) {
  TSolution solution;
  solveGivens(b, solution);
  return gradePuzzle(b, solution);
}

TEST(LevelTest, ByTheStepsTheOrderTakes) {
  struct Case {
    const char* name;
    TBoard (*board)();
    TPuzzleLevel level;
  };
  const Case cases[] = {
      {"basic", [] { return givensBoard(testPuzzle("basic-6x6-1")); }, plBasic},
      {"deep", [] { return givensBoard(testPuzzle("deep-8x8-1")); }, plDeep},
      {"deep, with a forcing step", [] { return givensBoard(testPuzzle("deep-8x8-251")); }, plDeep},
      {"expert", [] { return givensBoard(testPuzzle("expert-15x10-1")); }, plExpert},
      {"two solutions", [] { return madeBoard(twoSolutions); }, plBeyond},
      {"no solution", [] { return madeBoard(noSolution); }, plBeyond},
      {"the solver gives up", [] { return madeBoard(undecidedStrips); }, plBeyond},
  };
  for (const Case& c : cases) EXPECT_EQ(levelOf(c.board()), c.level) << c.name;
}

// The minimal 10 x 10 puzzle of seed 13 shows a cell forcing step and later
// chains of more than ten steps: it is expert, whichever kind of step comes
// last in the list of kinds.
TEST(LevelTest, TheLongestChainDecidesNotTheKindOfStep) {
  TPuzzle puzzle;
  ASSERT_TRUE(makeMinimalPuzzle(10, 10, 13, puzzle));
  TBoard b = emptyBoard();
  placePuzzle(b, puzzle);
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 1);
  EXPECT_EQ(gradePuzzle(b, solution), plExpert);

  const THintRequest request = deeperClick(solution);
  TBoard run = b;
  THintKind highest = hkNone;
  int longest = 0, solutionDigits = 0;
  ASSERT_TRUE(runHints(run, request, 1000, [&](const THint& hint, bool carriedOut) {
    if (!carriedOut) return;
    highest = std::max(highest, hint.kind);
    longest = std::max<int>(longest, hint.chain.length);
    solutionDigits += hint.kind == hkSolutionDigit;
  }));
  EXPECT_EQ(highest, hkCellForcing);
  EXPECT_GT(longest, shortChainLength);
  EXPECT_EQ(solutionDigits, 0);
}

// A level above the highest asked for is not worked out; played digits and
// struck options are left out.
TEST(LevelTest, OnlyUpToTheHighestAskedForFromTheGivens) {
  const TestPuzzle& expert = testPuzzle("expert-15x10-1");
  TBoard b = givensBoard(expert);
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 1);
  EXPECT_EQ(gradePuzzle(b, solution, plExpert), plExpert);
  EXPECT_EQ(gradePuzzle(b, solution, plDeep), plBeyond);
  EXPECT_EQ(gradePuzzle(b, solution, plBasic), plBeyond);

  for (int a = 1; a <= boardCells(b); a += 7) {
    if (b.cells[a].digit != 0) continue;
    ASSERT_TRUE(placeDigit(b, std::uint8_t(a), solution.digit[a], dkPlayed));
  }
  strikeOption(b, 2, solution.digit[2] == 1 ? 2 : 1);
  EXPECT_EQ(gradePuzzle(b, solution), plExpert);

  const TBoard basic = givensBoard(testPuzzle("basic-8x8-1"));
  ASSERT_EQ(solveGivens(basic, solution), 1);
  EXPECT_EQ(gradePuzzle(basic, solution, plBasic), plBasic);
}

}  // namespace
