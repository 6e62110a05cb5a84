// The project's test puzzles (tests/data/puzzles.tsv), made by the generator
// as it was when they were written: each has its recorded solution as its
// only one, and meets its level.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board.h"
#include "generator.h"
#include "hint_order.h"
#include "next_step.h"
#include "puzzle_data.h"
#include "solver.h"

namespace {

TEST(TestData, EveryPuzzleHasItsSolutionOnly) {
  for (const TestPuzzle& p : testPuzzles()) {
    TBoard b = givensBoard(p);
    TSolution found;
    ASSERT_EQ(solveGivens(b, found), 1) << p.id;
    EXPECT_EQ(found.decided, 1) << p.id;
    for (std::size_t i = 0; i < p.solution.size(); ++i)
      EXPECT_EQ(found.digit[i + 1], p.solution[i]) << p.id << " cell " << i + 1;
  }
}

// Each puzzle has the level of its id, as the generator grades it, and the
// file holds both levels of each size and an expert one.
TEST(TestData, EveryPuzzleHasTheLevelOfItsId) {
  std::set<std::string> kinds;
  for (const TestPuzzle& p : testPuzzles()) {
    const std::string level = p.id.substr(0, p.id.find('-'));
    kinds.insert(level + " " + std::to_string(p.width) + "x" + std::to_string(p.height));
    TBoard b = givensBoard(p);
    TSolution solution;
    ASSERT_EQ(solveGivens(b, solution), 1) << p.id;
    const TPuzzleLevel expected = level == "basic" ? plBasic : level == "deep" ? plDeep : plExpert;
    EXPECT_EQ(gradePuzzle(b, solution), expected) << p.id;
    EXPECT_EQ(runHints(b, 0, false), level == "basic") << p.id;
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"basic 6x6", "deep 6x6", "basic 8x8", "deep 8x8", "basic 15x10",
                                          "deep 15x10", "expert 15x10"}));
}

}  // namespace
