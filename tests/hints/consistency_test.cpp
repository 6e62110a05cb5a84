// The consistency check: a cell without options, or a group that lacks a digit.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board.h"
#include "hint_board.h"
#include "hints.h"
#include "puzzle_data.h"

namespace {

// Groups: 1 = cells 1, 2; 2 = 3, 4, 5; 3 = 6 (one cell); 4 = 7 to 10;
// 5 = 11 to 15; 6 = 16, 17, 21, 22; 7 = 18, 19, 23; 8 = 20, 24, 25.
const char* const layout =
    "AABBB"
    "CDDDD"
    "EEEEE"
    "FFGGH"
    "FFGHH";

// The low byte holds the group number and the byte above it the option mask of the missing digits,
// joined to the flag. For missingCode("24", 4) the mask is 4 + 16 = 20, so the code is
// ccMissingDigit | 20 << 8 | 4.
std::uint16_t missingCode(const char* lacking, std::uint8_t group) {
  return std::uint16_t(ccMissingDigit | (digits(lacking) << 8) | group);
}

TEST(ConsistencyTest, FirstContradictionIsReported) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> options;
    std::vector<std::pair<int, int>> placed;  // cell, digit, placed with elimination
    std::uint16_t expected;
  };
  // A group of n cells needs the digits 1 to n: group 8, three cells with options 1 and 2, lacks
  // 3, while group 5, five cells with options 1 to 4, lacks 5. In the last case the placed digit
  // itself must count, as placing 3 in cell 11 takes 3 from cells 12 to 15.
  const Case cases[] = {
      {"fresh board", {}, {}, 0},
      {"cells 3 and 7 without options: the lower one", {{3, ""}, {7, ""}}, {}, ccNoOptions + 3},
      {"a cell without options comes before any group", {{1, "1"}, {2, "1"}, {20, ""}}, {}, ccNoOptions + 20},
      {"every digit the group lacks is in the mask",
       {{7, "13"}, {8, "13"}, {9, "1"}, {10, "3"}},
       {},
       missingCode("24", 4)},
      {"groups 5 and 8 both lacking a digit: group 5",
       {{11, "1234"}, {12, "1234"}, {13, "1234"}, {14, "1234"}, {15, "1234"}, {20, "12"}, {24, "12"}, {25, "12"}},
       {},
       missingCode("5", 5)},
      {"one-cell group without option 1", {{6, "2"}}, {}, missingCode("1", 3)},
      {"only the last group, 8, lacks a digit", {{20, "12"}, {24, "12"}, {25, "12"}}, {}, missingCode("3", 8)},
      {"a placed digit counts for its group", {}, {{11, 3}, {16, 2}}, 0},
  };
  for (const Case& c : cases) {
    TBoard b = tracedBoard(5, 5, layout);
    // The list replaces the whole mask and eliminates nothing elsewhere; "" gives mask 0.
    for (const auto& [cell, list] : c.options) b.cells[cell].options = digits(list);
    for (const auto& [cell, digit] : c.placed)
      ASSERT_TRUE(placeDigit(b, std::uint8_t(cell), std::uint8_t(digit), dkGiven)) << c.name;
    EXPECT_EQ(checkConsistency(b), c.expected) << c.name;
  }
}

TEST(ConsistencyTest, OneCellGroupHoldingItsDigitIsConsistent) {
  TBoard b = tracedBoard(5, 5, layout);
  putDigit(b, 6, 1);
  EXPECT_EQ(checkConsistency(b), 0);
}

// Cells past the board take no part, whatever they hold.
TEST(ConsistencyTest, OnlyBoardCellsAreChecked) {
  TBoard b = tracedBoard(5, 5, layout);
  // These cells have neither digit nor options, so a check that ran on to cell 26 would answer
  // ccNoOptions + 26.
  for (int i = 26; i <= maxCells; ++i) b.cells[i] = TCell{};
  EXPECT_EQ(checkConsistency(b), 0);
}

TEST(ConsistencyRealPuzzles, GivensAndSolutionsAreConsistent) {
  for (const TestPuzzle& p : testPuzzles()) {
    TBoard b = givensBoard(p);
    EXPECT_EQ(checkConsistency(b), 0) << p.id;
    for (std::size_t i = 0; i < p.solution.size(); ++i)
      if (b.cells[i + 1].digit == 0) {
        // Solution entries count from 0, cells from 1. The solution digits placed earlier must
        // leave this one allowed, so a refusal fails the test.
        ASSERT_TRUE(placeDigit(b, std::uint8_t(i + 1), p.solution[i], dkPlayed)) << p.id;
      }
    EXPECT_EQ(checkConsistency(b), 0) << p.id << " solved";
  }
}

// On this puzzle a wrong digit that the options still allow, played out by
// the forced moves that follow it, ends in a contradiction that the check
// reports.
TEST(ConsistencyRealPuzzles, WrongDigitIsCaughtByForcedMoves) {
  const TestPuzzle& p = testPuzzle("basic-6x6-2");
  TBoard b = givensBoard(p);
  std::uint8_t wrongCell = 0, wrongDigit = 0;
  // Takes the first empty cell that still allows a digit other than its solution. The break leaves
  // only the digit loop; the test on wrongCell ends this one.
  for (std::uint8_t i = 1; i <= 36 && wrongCell == 0; ++i) {
    if (b.cells[i].digit != 0) continue;
    for (std::uint8_t d = 1; d <= 5; ++d)
      if (d != p.solution[i - 1] && (b.cells[i].options & (1u << d))) {
        wrongCell = i;
        wrongDigit = d;
        break;
      }
  }
  ASSERT_NE(wrongCell, 0);
  ASSERT_TRUE(placeDigit(b, wrongCell, wrongDigit, dkPlayed));
  TDigitHint hint = {};
  std::uint16_t code = checkConsistency(b);
  // The check runs before the first forced move and again after each one, so the loop stops at the
  // first contradiction. It also ends when neither finder has a move; code is then still 0 and the
  // test fails.
  while (code == 0 && (findSingleOption(b, hint) || findOnlyCell(b, hint))) {
    ASSERT_TRUE(placeDigit(b, hint.cell, hint.digit, dkPlayed));
    code = checkConsistency(b);
  }
  EXPECT_NE(code, 0) << "a wrong digit in cell " << int(wrongCell);
}

}  // namespace
