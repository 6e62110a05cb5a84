// The hint sequence on the test puzzles, from the given digits, as the model
// runs the hint button's order: check, then the four basic kinds in order;
// the first find is carried out, until none is found.
#include <gtest/gtest.h>

#include <sstream>

#include "board.h"
#include "hints.h"
#include "next_step.h"
#include "puzzle_data.h"

namespace {

// How many of the test puzzles the four hints solve on their own. This is no
// rule of the program but a figure recorded from the finders as they are: a
// change of it means a finder now finds more, or less, than before, which
// must be understood before the figure is updated. (The ten basic puzzles of
// the test data; the six deep ones stall.)
constexpr int puzzlesSolvedByHints = 10;

// Every placed digit is the solution's, and every empty cell keeps its
// solution digit among its options.
::testing::AssertionResult onSolutionPath(const TBoard& b, const TestPuzzle& p) {
  for (std::size_t i = 0; i < p.solution.size(); ++i) {
    const TCell& cell = b.cells[i + 1];
    const std::uint8_t bit = digitBit(p.solution[i]);
    if (cell.digit != 0 ? cell.digit != p.solution[i] : (cell.options & bit) == 0)
      return ::testing::AssertionFailure() << "cell " << i + 1;
  }
  return ::testing::AssertionSuccess();
}

// The empty cells and their options together: every hint carried out takes
// one of them away at least.
int openness(const TBoard& b) {
  int count = 0;
  for (int i = 1; i <= boardCells(b); ++i) count += b.cells[i].digit == 0 ? 1 + countDigits(b.cells[i].options) : 0;
  return count;
}

TEST(HintSequenceTestPuzzles, NeverLeavesTheSolution) {
  int solved = 0;
  std::ostringstream runs;  // shown only when the figure is not the recorded one
  for (const TestPuzzle& p : testPuzzles()) {
    TBoard b = givensBoard(p);
    int count[hkSubset + 1] = {};
    for (int step = 0;; ++step) {
      ASSERT_LT(step, 1000) << p.id;
      ASSERT_EQ(checkConsistency(b), 0) << p.id << " step " << step;
      const int before = openness(b);
      const THintKind kind = carryOutNextHint(b, 0);
      ASSERT_LE(kind, hkSubset) << p.id;
      if (kind == hkNone) break;
      ++count[kind];
      ASSERT_LT(openness(b), before) << p.id << " step " << step << " changed nothing";
      ASSERT_TRUE(onSolutionPath(b, p)) << p.id << " step " << step;
    }
    const bool done = isSolved(b);
    solved += done;
    runs << p.id << ": " << (done ? "solved" : "stuck") << "; hints: " << count[hkSingleOption] << " single option, "
         << count[hkOnlyCell] << " only cell, " << count[hkExclusion] << " exclusion, " << count[hkSubset]
         << " subset\n";
  }
  EXPECT_EQ(solved, puzzlesSolvedByHints)
      << "solved by the hints: " << solved << " of " << testPuzzles().size() << "\n"
      << runs.str();
}

}  // namespace
