// The hint order on the model: the four basic kinds while they find
// anything, then the deeper steps. From the givens of every published sample
// puzzle this reaches the solution, and every step keeps to it.
#include <gtest/gtest.h>

#include <iostream>

#include "board.h"
#include "chain_check.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "made_puzzles.h"
#include "next_step.h"
#include "puzzle_data.h"
#include "solver.h"

namespace {

// Every placed digit is the solution's, and every empty cell keeps its
// solution digit among its options.
::testing::AssertionResult onSolutionPath(const TBoard& b, const TSolution& s) {
  for (int i = 1; i <= boardCells(b); ++i) {
    const TCell& cell = b.cells[i];
    const std::uint8_t bit = std::uint8_t(1u << s.digit[i]);
    if (cell.digit != 0 ? cell.digit != s.digit[i] : (cell.options & bit) == 0)
      return ::testing::AssertionFailure() << "cell " << i;
  }
  return ::testing::AssertionSuccess();
}

struct TDeeperRun {
  int basic = 0, boundSubsets = 0, chains = 0, solutionDigits = 0;
};

// One deeper round as a click runs it after the basic kinds found nothing,
// the model's order with the solution given: the solution check, then bound
// subset, the chain kinds and the solution digit; the step found is carried
// out. False when none is found.
bool deeperStep(TBoard& b, const TSolution& solution, TDeeperRun& run, const std::string& id) {
  const THintRequest request = deeperClick(solution);
  const THint hint = nextHint(b, request);
  switch (hint.kind) {
    case hkBoundSubset: ++run.boundSubsets; break;
    case hkWhatIf:
    case hkCellForcing:
    case hkGroupForcing:
      EXPECT_EQ(chainFault(b, hint), "") << id;
      ++run.chains;
      break;
    case hkSolutionDigit: ++run.solutionDigits; break;
    default: ADD_FAILURE() << id << ": deeper help finds " << int(hint.kind); return false;
  }
  return carryOutHint(b, hint);
}

// Runs the hint order from the givens to the end; false when it stops short.
::testing::AssertionResult solvesByHints(TBoard& b, const std::string& id, TDeeperRun& run) {
  TSolution solution;
  if (solveGivens(b, solution) != 1) return ::testing::AssertionFailure() << id << " has no unique solution";
  for (int step = 0; !isSolved(b); ++step) {
    if (step > 2000) return ::testing::AssertionFailure() << id << " does not end";
    if (checkConsistency(b) != 0) return ::testing::AssertionFailure() << id << " contradiction at step " << step;
    if (carryOutNextHint(b, 0) != hkNone)
      ++run.basic;
    else if (!deeperStep(b, solution, run, id))
      return ::testing::AssertionFailure() << id << " stalls at step " << step;
    if (!onSolutionPath(b, solution))
      return ::testing::AssertionFailure() << id << " left the solution at step " << step;
  }
  return ::testing::AssertionSuccess();
}

TEST(DeeperSequenceTest, MadePuzzlesReachTheirSolution) {
  TBoard b = madeBoard(fiveByFive);
  TDeeperRun run;
  EXPECT_TRUE(solvesByHints(b, "five by five", run));
  EXPECT_GT(run.chains, 0);
  EXPECT_EQ(run.solutionDigits, 0);
}

TEST(DeeperSequenceTest, SamplePuzzlesReachTheirSolution) {
  if (samplePuzzles().empty()) GTEST_SKIP() << "no sample puzzles at " << samplePuzzlePath();
  int withoutSolutionDigit = 0;
  for (const TestPuzzle& p : samplePuzzles()) {
    TBoard b = givensBoard(p);
    TDeeperRun run;
    EXPECT_TRUE(solvesByHints(b, p.id, run));
    for (int i = 1; i <= boardCells(b); ++i) EXPECT_EQ(b.cells[i].digit, p.solution[i - 1]) << p.id << " cell " << i;
    withoutSolutionDigit += run.solutionDigits == 0;
    std::cout << p.id << ": " << run.basic << " basic hints, " << run.boundSubsets << " bound subsets, " << run.chains
              << " chain steps, " << run.solutionDigits << " solution digits\n";
  }
  std::cout << "finished without a solution digit: " << withoutSolutionDigit << " of " << samplePuzzles().size()
            << "\n";
}

}  // namespace
