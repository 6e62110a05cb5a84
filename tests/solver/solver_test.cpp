// The solver: the number of solutions up to two and the first one found, of
// the board as it stands and of the given digits alone.
#include "solver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "board.h"
#include "chain_hints.h"
#include "hint.h"
#include "hints.h"
#include "made_puzzles.h"
#include "puzzle_data.h"
#include "same_board.h"

namespace {

TEST(SolverTest, CountsAndFirstSolution) {
  struct Case {
    const char* name;
    const TMadePuzzle& puzzle;
    void (*change)(TBoard&);  // what happens on the board after the givens
    std::uint8_t board;       // solutions of the board as it stands
    std::uint8_t givens;      // solutions of the givens alone
  };
  const Case cases[] = {
      {"unique puzzle", fiveByFive, [](TBoard&) {}, 1, 1},
      {"digits of the solution played, other options struck", fiveByFive,
       [](TBoard& b) {
         placeDigit(b, 1, 1, dkPlayed);
         placeDigit(b, 7, 5, dkPlayed);
         b.cells[23].options &= std::uint8_t(~(1u << 4));  // cell 23 is 5
       },
       1, 1},
      {"a wrong digit played", fiveByFive, [](TBoard& b) { placeDigit(b, 1, 2, dkPlayed); }, 0, 1},
      {"the solution's digit struck out", fiveByFive,
       [](TBoard& b) { b.cells[23].options &= std::uint8_t(~(1u << 5)); }, 0, 1},
      {"two solutions", twoSolutions, [](TBoard&) {}, 2, 2},
      {"two solutions, one of them played", twoSolutions, [](TBoard& b) { placeDigit(b, 25, 3, dkPlayed); }, 1, 2},
      {"no solution, though the check finds nothing", noSolution, [](TBoard&) {}, 0, 0},
  };
  for (const Case& c : cases) {
    TBoard b = madeBoard(c.puzzle);
    c.change(b);
    if (&c.puzzle == &noSolution) {
      ASSERT_EQ(checkConsistency(b), 0) << c.name;
    }
    const TBoard before = b;

    TSolution board, givens;
    std::memset(&board, 0xA5, sizeof board);
    EXPECT_EQ(solveBoard(b, board), c.board) << c.name;
    EXPECT_EQ(board.count, c.board) << c.name;
    EXPECT_EQ(board.decided, 1) << c.name;
    EXPECT_EQ(solveGivens(b, givens), c.givens) << c.name;
    EXPECT_TRUE(sameBoard(b, before)) << c.name << ": the solver changed the board";

    for (const TSolution* s : {&board, &givens}) {
      if (s->count == 0) {
        EXPECT_EQ(digitsOf(b, *s), std::string(boardCells(b), '0')) << c.name;
      } else {
        EXPECT_TRUE(obeysTheRules(b, *s)) << c.name;
        if (*c.puzzle.solution != 0) {
          EXPECT_EQ(digitsOf(b, *s), c.puzzle.solution) << c.name;
        }
      }
    }
    // The first solution found keeps the played digits.
    for (int i = 1; i <= boardCells(b) && board.count != 0; ++i) {
      if (b.cells[i].digit != 0) {
        EXPECT_EQ(board.digit[i], b.cells[i].digit) << c.name << " cell " << i;
      }
    }
  }
}

TEST(SolverTest, StopsAtTheLimit) {
  TBoard b = madeBoard(twoSolutions);
  TSolution first, limited;
  ASSERT_EQ(solveBoard(b, first), 2);
  EXPECT_EQ(solveBoard(b, limited, 1), 1);
  EXPECT_EQ(digitsOf(b, limited), digitsOf(b, first));
  EXPECT_EQ(solveBoard(b, limited, 0), 0);
}

// Six digits scattered over thirty strips of five: no solution, but it takes
// the search far more tries than a real puzzle to see that. It gives up, and
// the undecided result names no wrong cell and no solution digit.
TEST(SolverTest, GivesUpOnABoardTooHardToDecide) {
  TBoard b = tracedBoard(15, 10, stripLayout());
  for (const auto& [cell, digit] : {std::pair{2, 3}, {5, 5}, {62, 2}, {92, 3}, {113, 5}, {114, 4}})
    ASSERT_TRUE(placeDigit(b, std::uint8_t(cell), std::uint8_t(digit), dkGiven));
  ASSERT_EQ(checkConsistency(b), 0);
  TSolution s;
  EXPECT_EQ(solveGivens(b, s), 0);
  EXPECT_EQ(s.decided, 0);
  TCellList wrong;
  EXPECT_EQ(checkSolution(b, s, wrong), 0);
  TDigitHint hint = {7, 7};
  EXPECT_FALSE(findSolutionDigit(b, s, hint));
}

// Group tables that disagree with the cells, as a damaged file can leave
// them, make a board without solutions.
TEST(SolverTest, DamagedGroupTablesHaveNoSolution) {
  struct Case {
    const char* name;
    void (*damage)(TBoard&);
  };
  const Case cases[] = {
      {"a group size larger than its cells", [](TBoard& b) { b.groupSize[4] = 2; }},
      {"a group size smaller than its cells", [](TBoard& b) { b.groupSize[1] = 4; }},
      {"a group size above five", [](TBoard& b) { b.groupSize[1] = 6; }},
      {"a cell outside the groups", [](TBoard& b) { b.cells[7].group = 0; }},
      {"a cell in a group above the count", [](TBoard& b) { b.cells[7].group = 40; }},
      {"a given digit above five",
       [](TBoard& b) {
         b.cells[12].digit = 7;
         b.cells[12].kind = dkGiven;
       }},
  };
  for (const Case& c : cases) {
    TBoard b = madeBoard(fiveByFive);
    c.damage(b);
    const TBoard before = b;
    TSolution s;
    EXPECT_EQ(solveBoard(b, s), 0) << c.name;
    EXPECT_EQ(solveGivens(b, s), 0) << c.name;
    EXPECT_TRUE(sameBoard(b, before)) << c.name;
  }
}

// Any bytes at all: the solver and the deeper finders stay inside their
// arrays, name only board cells and leave the board as it was.
TEST(SolverTest, RandomBytesEverywhere) {
  std::mt19937 random(11);
  auto byte = [&random] { return std::uint8_t(random() & 0xFF); };
  for (int round = 0; round < 500; ++round) {
    TBoard b = madeBoard(fiveByFive);
    b.width = std::uint8_t(5 + round % 16);
    b.height = std::uint8_t(5 + round % 6);
    for (TCell& cell : b.cells) {
      cell.kind = byte() % 3;
      cell.digit = byte() % 8;
      cell.options = byte();
      cell.group = std::uint8_t(round % 2 == 0 ? 1 + byte() % 75 : byte());
    }
    b.groupCount = byte();
    for (std::uint8_t& size : b.groupSize) size = byte() % 7;
    const TBoard before = b;
    TSolution s;
    EXPECT_LE(solveBoard(b, s), solutionLimit);
    EXPECT_LE(solveGivens(b, s), solutionLimit);
    TMarkList list;
    if (findBoundSubset(b, list, boundSubsetHintSize)) {
      ASSERT_LE(list.count, boardCells(b));
      for (int k = 1; k <= list.count; ++k) ASSERT_LE(list.entry[k].cell, boardCells(b));
    }
    THint hint = {};
    if (findChainHint(b, hint)) {
      ASSERT_LE(hint.digit.cell, boardCells(b));
    }
    ASSERT_TRUE(sameBoard(b, before)) << "round " << round;
  }
}

// The published puzzles: the solver finds their known solution from the
// givens, and from a state halfway with played digits and struck options.
TEST(SolverTest, AgreesWithThePublishedSolutions) {
  if (samplePuzzles().empty()) GTEST_SKIP() << "no sample puzzles at " << samplePuzzlePath();
  for (const TestPuzzle& p : samplePuzzles()) {
    TBoard b = givensBoard(p);
    const std::string known(p.solution.begin(), p.solution.end());
    auto asText = [&b](const TSolution& s) {
      std::string out;
      for (int i = 1; i <= boardCells(b); ++i) out += char(s.digit[i]);
      return out;
    };
    TSolution s;
    ASSERT_EQ(solveGivens(b, s), 1) << p.id;
    EXPECT_EQ(asText(s), known) << p.id;
    ASSERT_EQ(solveBoard(b, s), 1) << p.id;
    EXPECT_EQ(asText(s), known) << p.id;

    // Every other empty cell played with its digit; of the rest, every option
    // but the solution's and one more struck.
    const int n = boardCells(b);
    for (int i = 1; i <= n; i += 2) {
      if (b.cells[i].digit == 0) {
        ASSERT_TRUE(placeDigit(b, std::uint8_t(i), p.solution[i - 1], dkPlayed)) << p.id;
      }
    }
    for (int i = 2; i <= n; i += 2) {
      TCell& cell = b.cells[i];
      if (cell.digit != 0) continue;
      const std::uint8_t keep = std::uint8_t(1u << p.solution[i - 1]);
      const std::uint8_t other = std::uint8_t(cell.options & ~keep);
      cell.options = std::uint8_t(keep | (other & -other));
    }
    ASSERT_EQ(solveBoard(b, s), 1) << p.id << " halfway";
    EXPECT_EQ(asText(s), known) << p.id << " halfway";
  }
}

}  // namespace
