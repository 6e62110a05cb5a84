// The hint button's order on the model: each kind carried out as a click
// carries it out, and runs of hints up to the end or a contradiction.
#include <gtest/gtest.h>

#include <cstring>

#include "board.h"
#include "chain_hints.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "made_puzzles.h"
#include "next_step.h"
#include "same_board.h"

namespace {

TEST(HintRunTest, TellsWhatItCarriedOut) {
  TBoard b = madeBoard(fiveByFive);
  ASSERT_FALSE(runHints(b, 0, false));
  const TBoard stalled = b;
  EXPECT_EQ(carryOutNextHint(b, 0), hkNone);
  EXPECT_TRUE(sameBoard(b, stalled));

  // Without bound subsets the chain kinds come next, here a what-if; its
  // digit leaves its cell and nothing else changes.
  THint whatIf = {};
  ASSERT_TRUE(findChainHint(b, whatIf));
  ASSERT_EQ(whatIf.kind, hkWhatIf);
  EXPECT_EQ(carryOutNextHint(b, 0, true), hkWhatIf);
  TBoard expected = stalled;
  expected.cells[whatIf.digit.cell].options &= std::uint8_t(~digitBit(whatIf.digit.digit));
  EXPECT_TRUE(sameBoard(b, expected));
}

TEST(HintRunTest, RunsToTheSolution) {
  TBoard b = madeBoard(fiveByFive);
  EXPECT_TRUE(runHints(b, boundSubsetHintSize, true));
  for (int i = 1; i <= boardCells(b); ++i) {
    EXPECT_EQ(b.cells[i].digit, solutionDigit(fiveByFive, i)) << "cell " << i;
    EXPECT_EQ(b.cells[i].kind, fiveByFive.givens[i - 1] != '0' ? dkGiven : dkPlayed) << "cell " << i;
  }
}

// The hints never guess: on a board without a solution they run into a
// contradiction and stop there, as the hint button does.
TEST(HintRunTest, StopsAtAContradiction) {
  TBoard b = madeBoard(noSolution);
  ASSERT_EQ(checkConsistency(b), 0);
  EXPECT_FALSE(runHints(b, boundSubsetHintSize, true));
  EXPECT_NE(checkConsistency(b), 0);
  const TBoard stopped = b;
  EXPECT_FALSE(runHints(b, boundSubsetHintSize, true));
  EXPECT_TRUE(sameBoard(b, stopped));
}

}  // namespace
