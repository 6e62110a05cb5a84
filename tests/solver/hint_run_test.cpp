// The hint button's order on the model: each kind carried out as a click
// carries it out, and runs of hints up to the end or a contradiction.
#include <gtest/gtest.h>

#include <cstring>

#include "game_unit.h"
#include "made_puzzles.h"
#include "model_snapshot.h"
#include "next_step.h"

namespace {

TEST(HintRunTest, TellsWhatItCarriedOut) {
  loadMade(fiveByFive);
  ASSERT_FALSE(runHints(0, false));
  const ModelSnapshot stalled = takeSnapshot();
  EXPECT_EQ(carryOutNextHint(0), hkNone);
  EXPECT_TRUE(takeSnapshot() == stalled);

  // Without bound subsets the chain kinds come next, here a what-if; its
  // digit leaves its cell and nothing else changes.
  THint whatIf = {};
  ASSERT_TRUE(findChainHint(gameBoard, whatIf));
  ASSERT_EQ(whatIf.kind, hkWhatIf);
  EXPECT_EQ(carryOutNextHint(0, true), hkWhatIf);
  ModelSnapshot expected = stalled;
  expected.board.cells[whatIf.digit.cell].options &= std::uint8_t(~digitBit(whatIf.digit.digit));
  EXPECT_TRUE(takeSnapshot() == expected);
}

TEST(HintRunTest, RunsToTheSolution) {
  loadMade(fiveByFive);
  EXPECT_TRUE(runHints(boundSubsetHintSize, true));
  for (int i = 1; i <= boardCells(); ++i) {
    EXPECT_EQ(cells[i].digit, solutionDigit(fiveByFive, i)) << "cell " << i;
    EXPECT_EQ(cells[i].kind, fiveByFive.givens[i - 1] != '0' ? dkGiven : dkPlayed) << "cell " << i;
  }
}

// The hints never guess: on a board without a solution they run into a
// contradiction and stop there, as the hint button does.
TEST(HintRunTest, StopsAtAContradiction) {
  loadMade(noSolution);
  ASSERT_EQ(checkConsistency(), 0);
  EXPECT_FALSE(runHints(boundSubsetHintSize, true));
  EXPECT_NE(checkConsistency(), 0);
  const ModelSnapshot stopped = takeSnapshot();
  EXPECT_FALSE(runHints(boundSubsetHintSize, true));
  EXPECT_TRUE(takeSnapshot() == stopped);
}

}  // namespace
