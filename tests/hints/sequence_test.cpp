// The hint sequence on real puzzles, from the given digits: check, then the
// four finders in order; the first find is carried out, until none is found.
#include <gtest/gtest.h>

#include <sstream>

#include "game_unit.h"
#include "puzzle_data.h"

namespace {

// How many of the test puzzles the four hints solve on their own. This is no
// rule of the program but a figure recorded from the finders as they are: a
// change of it means a finder now finds more, or less, than before, which
// must be understood before the figure is updated.
constexpr int puzzlesSolvedByHints = 13;

struct TRun {
  int singles = 0, onlyCells = 0, exclusions = 0, subsets = 0;
};

// Every placed digit is the solution's, and every empty cell keeps its
// solution digit among its options.
::testing::AssertionResult onSolutionPath(const TestPuzzle& p) {
  for (std::size_t i = 0; i < p.solution.size(); ++i) {
    const TCell& cell = cells[i + 1];
    const std::uint8_t bit = std::uint8_t(1u << p.solution[i]);
    if (cell.digit != 0 ? cell.digit != p.solution[i] : (cell.options & bit) == 0)
      return ::testing::AssertionFailure() << "cell " << i + 1;
  }
  return ::testing::AssertionSuccess();
}

TEST(HintSequenceRealPuzzles, NeverLeavesTheSolution) {
  int solved = 0;
  std::ostringstream runs;  // shown only when the figure is not the recorded one
  for (const TestPuzzle& p : testPuzzles()) {
    loadGivens(p);
    TRun run;
    for (int step = 0;; ++step) {
      ASSERT_LT(step, 1000) << p.id;
      ASSERT_EQ(checkConsistency(), 0) << p.id << " step " << step;
      TDigitHint hint = {};
      THintMarks marks = {};
      bool digitFound = false;
      if (findSingleOption(hint)) {
        ++run.singles;
        digitFound = true;
      } else if (findOnlyCell(hint)) {
        ++run.onlyCells;
        digitFound = true;
      }
      if (digitFound) {
        ASSERT_EQ(hint.digit, p.solution[hint.cell - 1]) << p.id << " cell " << int(hint.cell);
        ASSERT_TRUE(placeDigit(hint.cell, hint.digit, dkPlayed)) << p.id;
      } else if (findExclusion(marks)) {
        ++run.exclusions;
        ASSERT_GT(removeHintOptions(marks), 0) << p.id;
      } else if (findSubset(marks)) {
        ++run.subsets;
        ASSERT_GT(removeHintOptions(marks), 0) << p.id;
      } else {
        break;
      }
      ASSERT_TRUE(onSolutionPath(p)) << p.id << " step " << step;
    }
    const bool done = isSolved();
    solved += done;
    runs << p.id << ": " << (done ? "solved" : "stuck") << "; hints: " << run.singles << " single option, "
         << run.onlyCells << " only cell, " << run.exclusions << " exclusion, " << run.subsets << " subset\n";
  }
  EXPECT_EQ(solved, puzzlesSolvedByHints) << "solved by the hints: " << solved << " of "
                                          << testPuzzles().size() << "\n"
                                          << runs.str();
}

}  // namespace
