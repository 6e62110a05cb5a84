// The hint order on the model: the four basic kinds while they find
// anything, then the deeper steps. From the givens of every published sample
// puzzle this reaches the solution, and every step keeps to it.
#include <gtest/gtest.h>

#include <iostream>

#include "chain_check.h"
#include "game_unit.h"
#include "made_puzzles.h"
#include "next_step.h"
#include "puzzle_data.h"

namespace {

// Every placed digit is the solution's, and every empty cell keeps its
// solution digit among its options.
::testing::AssertionResult onSolutionPath(const TSolution& s) {
  for (int i = 1; i <= boardCells(); ++i) {
    const TCell& cell = cells[i];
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
bool deeperStep(const TSolution& solution, TDeeperRun& run, const std::string& id) {
  THintRequest request;
  request.deeper = true;
  request.solution = &solution;
  const THint hint = nextHint(gameBoard, request);
  switch (hint.kind) {
    case hkBoundSubset: ++run.boundSubsets; break;
    case hkWhatIf:
    case hkCellForcing:
    case hkGroupForcing:
      EXPECT_EQ(chainFault(gameBoard, hint), "") << id;
      ++run.chains;
      break;
    case hkSolutionDigit: ++run.solutionDigits; break;
    default: ADD_FAILURE() << id << ": deeper help finds " << int(hint.kind); return false;
  }
  return carryOutHint(gameBoard, hint);
}

// Runs the hint order from the givens to the end; false when it stops short.
::testing::AssertionResult solvesByHints(const std::string& id, TDeeperRun& run) {
  TSolution solution;
  if (solveGivens(gameBoard, solution) != 1) return ::testing::AssertionFailure() << id << " has no unique solution";
  for (int step = 0; !isSolved(); ++step) {
    if (step > 2000) return ::testing::AssertionFailure() << id << " does not end";
    if (checkConsistency() != 0) return ::testing::AssertionFailure() << id << " contradiction at step " << step;
    if (carryOutNextHint(0) != hkNone)
      ++run.basic;
    else if (!deeperStep(solution, run, id))
      return ::testing::AssertionFailure() << id << " stalls at step " << step;
    if (!onSolutionPath(solution)) return ::testing::AssertionFailure() << id << " left the solution at step " << step;
  }
  return ::testing::AssertionSuccess();
}

TEST(DeeperSequenceTest, MadePuzzlesReachTheirSolution) {
  loadMade(fiveByFive);
  TDeeperRun run;
  EXPECT_TRUE(solvesByHints("five by five", run));
  EXPECT_GT(run.chains, 0);
  EXPECT_EQ(run.solutionDigits, 0);
}

TEST(DeeperSequenceTest, SamplePuzzlesReachTheirSolution) {
  if (samplePuzzles().empty()) GTEST_SKIP() << "no sample puzzles at " << samplePuzzlePath();
  int withoutSolutionDigit = 0;
  for (const TestPuzzle& p : samplePuzzles()) {
    loadGivens(p);
    gameMode = gmPlay;
    TDeeperRun run;
    EXPECT_TRUE(solvesByHints(p.id, run));
    for (int i = 1; i <= boardCells(); ++i) EXPECT_EQ(cells[i].digit, p.solution[i - 1]) << p.id << " cell " << i;
    withoutSolutionDigit += run.solutionDigits == 0;
    std::cout << p.id << ": " << run.basic << " basic hints, " << run.boundSubsets << " bound subsets, " << run.chains
              << " chain steps, " << run.solutionDigits << " solution digits\n";
  }
  std::cout << "finished without a solution digit: " << withoutSolutionDigit << " of " << samplePuzzles().size()
            << "\n";
}

}  // namespace
