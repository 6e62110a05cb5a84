// The what-if: a digit that, placed on a copy of the board, runs into a
// contradiction; its chain is only what the contradiction needs, the
// shortest of all digits wins, and ties go to the fewest steps followed,
// then the lower cell, then the lower digit.
#include <gtest/gtest.h>

#include <tuple>

#include "board.h"
#include "chain.h"
#include "chain_check.h"
#include "chain_hints.h"
#include "chain_steps.h"
#include "hint.h"
#include "hint_board.h"
#include "hint_order.h"
#include "hints.h"
#include "made_puzzles.h"
#include "next_step.h"
#include "same_board.h"

namespace {

// The five by five layout with ten givens; after the basic kinds:
//   [1]  [3]  [1]  45   1245
//   [2]  45   [2]  [3]  1245
//   345  [1]  45   45   245
//   345  [2]  [3]  [1]  234
//   345  [1]  45   24   234
// and no bound subset.
constexpr TMadePuzzle stalledFive = {5, 5, fiveByFive.layout,
                                     "03000"
                                     "20230"
                                     "01000"
                                     "00310"
                                     "00000",
                                     "13141"
                                     "25232"
                                     "31454"
                                     "42312"
                                     "51543"};

void loadStalledFive(TBoard& b) {
  b = madeBoard(stalledFive);
  carryOutBasicHints(b);
  TMarkList list;
  ASSERT_FALSE(findBoundSubset(b, list, boundSubsetHintSize));
}

// 4 in cell 5 takes 4 from cells 4, 10, 14 and 15. Then 5 is all that cells
// 4 and 14 have left, and 7 is the only place for 4 in its group: 5 in cell
// 14 and 4 in cell 7 leave cell 13 without options. The hint button's order
// would place 5 in cell 4 first; the contradiction does not need it.
TEST(WhatIfTest, ChainLeavesOutWhatTheContradictionDoesNotNeed) {
  TBoard b = emptyBoard();
  ASSERT_NO_FATAL_FAILURE(loadStalledFive(b));
  const TBoard before = b;
  THint hint = {};
  ASSERT_TRUE(findWhatIf(b, shortChainLength, hint));
  EXPECT_TRUE(sameBoard(b, before));
  EXPECT_EQ(hint.kind, hkWhatIf);
  EXPECT_EQ(hint.digit.cell, 5);
  EXPECT_EQ(hint.digit.digit, 4);
  const TChain& chain = hint.chain;
  ASSERT_EQ(chain.branches, 1);
  EXPECT_EQ(assumedText(chain.branch[0]), "5=4");
  // Step 0: of what the 4 takes itself, the 4 of cells 4 and 14, which the
  // steps need; not the 4 of cells 10 and 15.
  EXPECT_EQ(stepText(chain.branch[0].steps[0]), "assumed 5=4 takes 4:4 14:4");
  EXPECT_EQ(stepTexts(chain.branch[0]),
            (std::vector<std::string>{"single option 14=5 takes 13:5", "only cell 7=4 takes 13:4"}));
  EXPECT_EQ(chain.branch[0].contradiction, ccNoOptions + 13);
  EXPECT_EQ(chain.length, 2);
  EXPECT_EQ(hint.whatIf.cell, 5);
  EXPECT_EQ(hint.whatIf.digit, 4);
  EXPECT_EQ(hint.whatIf.steps, 2);
  EXPECT_EQ(hint.whatIf.code, ccNoOptions + 13);
  EXPECT_EQ(chainFault(b, hint), "");

  ASSERT_TRUE(placeDigit(b, 5, 4, dkPlayed));
  const THint first = nextHint(b, orderUpTo(boundSubsetWhatIfSize));
  EXPECT_EQ(first.kind, hkSingleOption);
  EXPECT_EQ(first.digit.cell, 4);
  EXPECT_EQ(first.digit.digit, 5);
}

// No digit of that board runs aground in fewer than two steps.
TEST(WhatIfTest, NothingBeyondTheLimit) {
  TBoard b = emptyBoard();
  ASSERT_NO_FATAL_FAILURE(loadStalledFive(b));
  THint hint = {};
  hint.kind = hkSolutionDigit;
  EXPECT_FALSE(findWhatIf(b, 1, hint));
  EXPECT_EQ(hint.kind, hkSolutionDigit);
  EXPECT_TRUE(findWhatIf(b, 2, hint));
  EXPECT_EQ(hint.chain.length, 2);
}

// Carried out, the what-if strikes its digit out and changes nothing else.
TEST(WhatIfTest, CarriedOutStrikesTheDigit) {
  TBoard b = emptyBoard();
  ASSERT_NO_FATAL_FAILURE(loadStalledFive(b));
  TBoard expected = b;
  expected.cells[5].options &= std::uint8_t(~digitBit(4));
  EXPECT_EQ(carryOutNextHint(b, 0, true), hkWhatIf);
  EXPECT_TRUE(sameBoard(b, expected));
}

// The order of what-ifs: (length, steps followed, cell, digit).
using TRank = std::tuple<int, int, int, int>;

struct TTies {
  int byFollowed = 0, byCell = 0, byDigit = 0;
};

// Every digit of every empty cell tried alone: none ranks before the find.
// Counts the finds that a tie decided, by what decided it.
void checkBest(const TBoard& b, const THint& found, TTies& ties, const std::string& where) {
  const int length = found.chain.length;
  std::uint16_t followed = 0;
  THint again;
  ASSERT_TRUE(findWhatIfOf(b, found.digit.cell, found.digit.digit, std::uint8_t(length), again, followed));
  ASSERT_EQ(again.chain.length, length) << where;
  const TRank best = {length, followed, found.digit.cell, found.digit.digit};
  TRank runnerUp = {99, 0, 0, 0};
  for (int c = 1; c <= boardCells(b); ++c)
    for (int d = 1; d <= 5; ++d) {
      if (b.cells[c].digit != 0 || (b.cells[c].options & digitBit(std::uint8_t(d))) == 0) continue;
      if (c == found.digit.cell && d == found.digit.digit) continue;
      std::uint16_t steps = 0;
      if (!findWhatIfOf(b, std::uint8_t(c), std::uint8_t(d), std::uint8_t(length), again, steps)) continue;
      const TRank rank = {again.chain.length, steps, c, d};
      ASSERT_LT(best, rank) << where << ": " << c << "=" << d << " ranks first";
      runnerUp = std::min(runnerUp, rank);
    }
  if (std::get<0>(runnerUp) != length) return;
  if (std::get<1>(runnerUp) != followed)
    ++ties.byFollowed;
  else if (std::get<2>(runnerUp) != found.digit.cell)
    ++ties.byCell;
  else
    ++ties.byDigit;
}

// On the boards where deeper help goes on in made puzzles, the what-if
// found is the best of all digits tried one by one; ties of every kind
// occur among them.
TEST(WhatIfTest, ShortestChainWinsThenFewestStepsThenLowestCellAndDigit) {
  TTies ties;
  for (const char* id : {"deep-6x6-1", "deep-6x6-2", "deep-8x8-1", "deep-8x8-2", "deep-8x8-3", "deep-6x6-4"}) {
    TBoard b = givensBoard(madePuzzle(id));
    for (int step = 0; step < 200 && !isSolved(b) && checkConsistency(b) == 0; ++step) {
      if (carryOutNextHint(b, boundSubsetHintSize) != hkNone) continue;
      THint found;
      if (!findWhatIf(b, shortChainLength, found)) break;
      ASSERT_NO_FATAL_FAILURE(checkBest(b, found, ties, std::string(id) + " step " + std::to_string(step)));
      ASSERT_TRUE(carryOutHint(b, found));
    }
  }
  EXPECT_GT(ties.byFollowed, 0);
  EXPECT_GT(ties.byCell, 0);
  EXPECT_GT(ties.byDigit, 0);
}

}  // namespace
