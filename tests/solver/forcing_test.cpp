// Cell forcing and group forcing: every option of a cell, or every place of
// a digit in a group, followed as a what-if, reaches one conclusion, which
// is then the step; its length counts the steps of every branch and one for
// each branch.
#include <gtest/gtest.h>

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

// After the basic kinds:
//   [1]  23   [1]  [4]  135
//   24   [5]  23   35   [2]
//   [3]  [1]  24   145  1345
//   245  24   [3]  12   123
//   245  [1]  [5]  [4]  123
constexpr TMadePuzzle cellForcingFive = {5, 5, fiveByFive.layout,
                                         "00040"
                                         "05002"
                                         "30000"
                                         "00300"
                                         "00040",
                                         fiveByFive.solution};

// After the basic kinds:
//   [1]  234  1234 134  1345
//   24   [5]  234  345  [2]
//   [3]  [1]  24   145  1345
//   24   24   [3]  124  1234
//   [5]  [1]  [5]  124  1234
constexpr TMadePuzzle groupForcingFive = {5, 5, fiveByFive.layout,
                                          "10000"
                                          "05002"
                                          "31000"
                                          "00300"
                                          "51000",
                                          fiveByFive.solution};

void loadStalled(TBoard& b, const TMadePuzzle& p) {
  b = madeBoard(p);
  carryOutBasicHints(b);
  TMarkList list;
  ASSERT_FALSE(findBoundSubset(b, list, boundSubsetHintSize));
}

// Cell 13 holds 2 or 4. With 2, cell 19 keeps only 1, which it takes from
// cell 15. With 4, cell 14 loses 4, and cells 5, 9 and 14 of their group
// hold 1, 3 and 5 together, which they take from cell 15. Either way cell 15
// loses 1.
TEST(ForcingTest, BothOptionsOfACellReachOneConclusion) {
  TBoard b = emptyBoard();
  ASSERT_NO_FATAL_FAILURE(loadStalled(b, cellForcingFive));
  const TBoard before = b;
  THint hint = {};
  ASSERT_TRUE(findForcing(b, shortChainLength, hint));
  EXPECT_TRUE(sameBoard(b, before));
  EXPECT_EQ(hint.kind, hkCellForcing);
  EXPECT_EQ(hint.digit.cell, 15);
  EXPECT_EQ(hint.digit.digit, 1);
  const TChain& chain = hint.chain;
  EXPECT_FALSE(chain.places);
  EXPECT_EQ(chain.conclusion.cell, 15);
  EXPECT_EQ(chain.conclusion.digit, 1);
  ASSERT_EQ(chain.branches, 2);
  EXPECT_EQ(assumedText(chain.branch[0]), "13=2");
  EXPECT_EQ(stepTexts(chain.branch[0]), std::vector<std::string>{"single option 19=1 takes 15:1"});
  EXPECT_EQ(assumedText(chain.branch[1]), "13=4");
  EXPECT_EQ(stepTexts(chain.branch[1]), std::vector<std::string>{"subset 5,9,14 takes 15:1"});
  EXPECT_EQ(chain.branch[0].contradiction, 0);
  EXPECT_EQ(chain.branch[1].contradiction, 0);
  EXPECT_EQ(chain.length, 4);
  EXPECT_EQ(chainFault(b, hint), "");

  EXPECT_FALSE(findForcing(b, 3, hint));
  ASSERT_TRUE(carryOutHint(b, hint));
  TBoard expected = before;
  expected.cells[15].options &= std::uint8_t(~digitBit(1));
  EXPECT_TRUE(sameBoard(b, expected));
}

// 4 goes in cell 6 or cell 16 of the first column. In 6 it takes 4 from
// cell 2, and the group of cells 2, 3, 4, 7 and 8 keeps 4 only in cells
// that touch cell 9. In 16 it takes 4 from cell 17, and cell 13 is the only
// place of 4 in its group, which touches cell 9. Either way cell 9 loses 4.
TEST(ForcingTest, BothPlacesOfADigitInAGroupReachOneConclusion) {
  TBoard b = emptyBoard();
  ASSERT_NO_FATAL_FAILURE(loadStalled(b, groupForcingFive));
  THint hint = {};
  ASSERT_TRUE(findForcing(b, shortChainLength, hint));
  EXPECT_EQ(hint.kind, hkGroupForcing);
  EXPECT_EQ(hint.digit.cell, 9);
  EXPECT_EQ(hint.digit.digit, 4);
  const TChain& chain = hint.chain;
  ASSERT_EQ(chain.branches, 2);
  EXPECT_EQ(assumedText(chain.branch[0]), "6=4");
  EXPECT_EQ(stepTexts(chain.branch[0]), std::vector<std::string>{"exclusion takes 9:4"});
  EXPECT_EQ(assumedText(chain.branch[1]), "16=4");
  EXPECT_EQ(stepTexts(chain.branch[1]), std::vector<std::string>{"only cell 13=4 takes 9:4"});
  EXPECT_EQ(chain.length, 4);
  EXPECT_EQ(chainFault(b, hint), "");
}

// forcingPlacesBoard: the groups in rows ABBBB ABCCC ADDCC ADDEE ADEEE.
// Group B (cells 2, 3, 4, 5, 7) has 2 only in cells 2 and 7, and 3 only in
// cells 2 and 4:
//   134  2345 145  345  145
//   135  1245 145  12345 1235
//   12345 1235 1235 2345 345
//   12345 135 145  12345 123
//   245  1245 1235 1245 2345
// With 2 in cell 2, cell 4 is the only place of 3 in B. With 2 in cell 7,
// cells 11, 12 and 13 lose 2, group A keeps 2 only in cells 16 and 21, both
// of which touch cell 22, and group D is left without a place for 2. So 3
// goes in cell 4: the step places it. Taking 4 or 5 from cell 4 is as long
// a step, and a digit placed wins that tie.
TEST(ForcingTest, AStepThatPlacesADigit) {
  TBoard b = forcingPlacesBoard();
  const TBoard before = b;
  THint hint = {};
  ASSERT_TRUE(findForcing(b, shortChainLength, hint));
  EXPECT_TRUE(sameBoard(b, before));
  EXPECT_EQ(hint.kind, hkGroupForcing);
  EXPECT_EQ(hint.digit.cell, 4);
  EXPECT_EQ(hint.digit.digit, 3);
  const TChain& chain = hint.chain;
  EXPECT_TRUE(chain.places);
  ASSERT_EQ(chain.branches, 2);
  EXPECT_EQ(assumedText(chain.branch[0]), "2=2");
  EXPECT_EQ(stepTexts(chain.branch[0]), std::vector<std::string>{"only cell 4=3"});
  EXPECT_EQ(chain.branch[0].contradiction, 0);
  EXPECT_EQ(assumedText(chain.branch[1]), "7=2");
  EXPECT_EQ(stepText(chain.branch[1].steps[0]), "assumed 7=2 takes 11:2 12:2 13:2");
  EXPECT_EQ(stepTexts(chain.branch[1]), std::vector<std::string>{"exclusion takes 22:2"});
  EXPECT_EQ(chain.branch[1].contradiction, ccMissingDigit | (digitBit(2) << 8) | b.cells[12].group);
  EXPECT_EQ(chain.length, 4);
  EXPECT_EQ(chainFault(b, hint), "");
  EXPECT_EQ(pictureFault(b, hint), "");
  EXPECT_FALSE(findForcing(b, 3, hint));

  ASSERT_TRUE(carryOutHint(b, hint));
  EXPECT_EQ(b.cells[4].digit, 3);
  EXPECT_EQ(b.cells[4].kind, dkPlayed);
  EXPECT_EQ(b.cells[2].options, digits("245"));
}

// Boards whose cells and group tables do not agree give no chain step.
TEST(ForcingTest, NothingOnABoardWhoseGroupsDisagree) {
  TBoard b = emptyBoard();
  ASSERT_NO_FATAL_FAILURE(loadStalled(b, cellForcingFive));
  struct Case {
    const char* name;
    void (*damage)(TBoard&);
  };
  const Case cases[] = {
      {"a cell outside every group", [](TBoard& b) { b.cells[7].group = 0; }},
      {"a group that lists a cell twice", [](TBoard& b) { b.groupMembers[2][1] = b.groupMembers[1][1]; }},
      {"an option beyond its group's digits", [](TBoard& b) { b.cells[19].options |= digitBit(5); }},
      {"a placed digit with other options", [](TBoard& b) { b.cells[1].options |= digitBit(2); }},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(loadStalled(b, cellForcingFive));
    c.damage(b);
    const TBoard before = b;
    THint hint = {};
    EXPECT_FALSE(findForcing(b, shortChainLength, hint)) << c.name;
    EXPECT_FALSE(findWhatIf(b, shortChainLength, hint)) << c.name;
    EXPECT_FALSE(findChainHint(b, hint)) << c.name;
    EXPECT_TRUE(sameBoard(b, before)) << c.name;
  }
}

}  // namespace
