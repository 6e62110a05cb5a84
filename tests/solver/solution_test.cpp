// Deeper steps 1 and 4: the cells that disagree with the unique solution of
// the givens, and the solution digit for the empty cell with the fewest
// options.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board.h"
#include "hint.h"
#include "hint_board.h"
#include "hint_order.h"
#include "hints.h"
#include "made_puzzles.h"
#include "next_step.h"
#include "same_board.h"
#include "solver.h"

namespace {

std::vector<int> cellsOf(const TCellList& list) {
  std::vector<int> out;
  for (int k = 1; k <= list.count; ++k) out.push_back(list.cell[k]);
  return out;
}

TEST(SolutionCheckTest, NamesTheCellsThatDisagree) {
  struct Case {
    const char* name;
    void (*play)(TBoard&);
    std::vector<int> wrong;
  };
  const Case cases[] = {
      {"nothing played", [](TBoard&) {}, {}},
      {"digits of the solution played",
       [](TBoard& b) {
         placeDigit(b, 1, 1, dkPlayed);
         placeDigit(b, 7, 5, dkPlayed);
       },
       {}},
      {"options struck that are not the solution's", [](TBoard& b) { b.cells[23].options = digits("5"); }, {}},
      // 2 in cell 1 takes 2 from cell 6, whose digit it is.
      {"a wrong digit played", [](TBoard& b) { placeDigit(b, 1, 2, dkPlayed); }, {1, 6}},
      {"the solution's digit struck out", [](TBoard& b) { b.cells[23].options &= ~digits("5"); }, {23}},
      {"both, in increasing order",
       [](TBoard& b) {
         b.cells[23].options &= ~digits("5");
         placeDigit(b, 1, 2, dkPlayed);
       },
       {1, 6, 23}},
  };
  for (const Case& c : cases) {
    TBoard b = madeBoard(fiveByFive);
    TSolution solution;
    ASSERT_EQ(solveGivens(b, solution), 1);
    c.play(b);
    const TBoard before = b;
    TCellList wrong;
    std::memset(&wrong, 0xA5, sizeof wrong);
    EXPECT_EQ(checkSolution(b, solution, wrong), c.wrong.size()) << c.name;
    EXPECT_EQ(cellsOf(wrong), c.wrong) << c.name;
    EXPECT_TRUE(sameBoard(b, before)) << c.name;
  }
}

TEST(SolutionCheckTest, NamesNothingWithoutAUniqueSolution) {
  TBoard b = madeBoard(twoSolutions);
  placeDigit(b, 1, 2, dkPlayed);
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 2);
  TCellList wrong;
  EXPECT_EQ(checkSolution(b, solution, wrong), 0);
  EXPECT_EQ(wrong.count, 0);
}

TEST(SolutionDigitTest, FewestOptionsThenLowestCell) {
  struct Case {
    const char* name;
    TOptionList options;
    TDigitHint expected;
  };
  // After the givens, cell 12 (a group of one) has one option, cells 20 and
  // 24 two, the other empty cells three or four. The solution has 4 in cells
  // 4 and 24, 2 in cell 20.
  const Case cases[] = {
      {"the fewest options", {}, {12, 1}},
      {"a tie goes to the lowest cell", {{12, "123"}}, {20, 2}},
      {"a tie of three", {{12, "123"}, {4, "45"}}, {4, 4}},
      {"fewer options win over a lower cell", {{12, "123"}, {4, "45"}, {24, "4"}}, {24, 4}},
  };
  for (const Case& c : cases) {
    TBoard b = madeBoard(fiveByFive);
    TSolution solution;
    ASSERT_EQ(solveGivens(b, solution), 1);
    setOptions(b, c.options);
    TDigitHint hint = {0, 0};
    EXPECT_TRUE(findSolutionDigit(b, solution, hint)) << c.name;
    EXPECT_EQ(hint, c.expected) << c.name;
  }
}

TEST(SolutionDigitTest, NothingWithoutAnEmptyCellOrAUniqueSolution) {
  TBoard b = madeBoard(fiveByFive);
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 1);
  for (int i = 1; i <= boardCells(b); ++i) {
    if (b.cells[i].digit == 0) {
      ASSERT_TRUE(placeDigit(b, std::uint8_t(i), solution.digit[i], dkPlayed));
    }
  }
  TDigitHint hint = {7, 7};
  EXPECT_FALSE(findSolutionDigit(b, solution, hint));
  EXPECT_EQ(hint, (TDigitHint{7, 7}));

  b = madeBoard(twoSolutions);
  ASSERT_EQ(solveGivens(b, solution), 2);
  EXPECT_FALSE(findSolutionDigit(b, solution, hint));
  EXPECT_EQ(hint, (TDigitHint{7, 7}));
}

// ---------------------------------------------------------------------------
// Options struck by mistake

// The solution check names the cells that disagree, and carrying it out
// gives every empty one of them back the options that the digits leave it:
// its solution digit comes back unless a wrong digit still takes it; digits
// stay as they are. With nothing to give back it changes nothing.
TEST(WrongOptionsTest, CarryingOutTheCheckGivesTheOptionsBack) {
  struct Case {
    const char* name;
    void (*play)(TBoard&);
    std::vector<int> wrong;
    bool changes;
    std::vector<int> wrongAfter;
  };
  const Case cases[] = {
      {"a solution digit struck", [](TBoard& b) { strikeOption(b, 7, 5); }, {7}, true, {}},
      {"two of them, with other options",
       [](TBoard& b) {
         strikeOption(b, 7, 5);
         strikeOption(b, 7, 4);
         strikeOption(b, 23, 5);
       },
       {7, 23},
       true,
       {}},
      // The wrong 2 of cell 1 takes 2 from cell 6, which keeps it out.
      {"a wrong digit and a struck one",
       [](TBoard& b) {
         placeDigit(b, 1, 2, dkPlayed);
         strikeOption(b, 23, 5);
       },
       {1, 6, 23},
       true,
       {1, 6}},
      {"a wrong digit alone", [](TBoard& b) { placeDigit(b, 1, 2, dkPlayed); }, {1, 6}, false, {1, 6}},
  };
  for (const Case& c : cases) {
    TBoard b = madeBoard(fiveByFive);
    TSolution solution;
    ASSERT_EQ(solveGivens(b, solution), 1);
    c.play(b);
    const THint check = nextHint(b, deeperClick(solution));
    ASSERT_EQ(check.kind, hkWrongCells) << c.name;
    EXPECT_EQ(cellsOf(check.wrong), c.wrong) << c.name;
    TBoard expected = b;
    for (int a : c.wrong) {
      if (expected.cells[a].digit != 0) continue;
      TBoard fresh = b;
      recomputeOptions(fresh);
      expected.cells[a].options = fresh.cells[a].options;
    }
    EXPECT_EQ(carryOutHint(b, check), c.changes) << c.name;
    EXPECT_EQ(std::memcmp(&b, &expected, sizeof expected), 0) << c.name;
    TCellList after;
    checkSolution(b, solution, after);
    EXPECT_EQ(cellsOf(after), c.wrongAfter) << c.name;
  }
}

// After 1 in cell 12, cell 6 holds 2 or 5. With 2 struck out by mistake,
// the basic kinds would place 5 there (a single option), as they do without
// deeper help. With deeper help the check comes first: the first step gives
// the 2 back, and the hints then finish the puzzle without leaving its
// solution.
TEST(WrongOptionsTest, NoStepIsTakenFromABoardThatLeftTheSolution) {
  TBoard b = madeBoard(fiveByFive);
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 1);
  ASSERT_TRUE(placeDigit(b, 12, 1, dkPlayed));
  ASSERT_EQ(b.cells[6].options, digits("25"));
  strikeOption(b, 6, 2);

  const THint basic = nextHint(b, THintRequest{});
  EXPECT_EQ(basic.kind, hkSingleOption);
  EXPECT_EQ(basic.digit, (TDigitHint{6, 5}));

  const THint first = nextHint(b, deeperClick(solution));
  ASSERT_EQ(first.kind, hkWrongCells);
  EXPECT_EQ(cellsOf(first.wrong), std::vector<int>{6});
  int steps = 0;
  EXPECT_TRUE(runHints(b, deeperClick(solution), 1000, [&](const THint& hint, bool carriedOut) {
    if (!carriedOut) {
      EXPECT_EQ(hint.kind, hkNone) << "the run ends on the solved board";
      return;
    }
    ++steps;
    for (int a = 1; a <= boardCells(b); ++a) {
      const TCell& cell = b.cells[a];
      EXPECT_TRUE(cell.digit != 0 ? cell.digit == solution.digit[a]
                                  : (cell.options & digitBit(solution.digit[a])) != 0)
          << "cell " << a << " after a step of kind " << int(hint.kind);
    }
  }));
  EXPECT_GT(steps, 1);
}

}  // namespace
