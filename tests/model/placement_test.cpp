// Placing and removing digits, with the options following them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "board.h"
#include "puzzle_data.h"

namespace {

class PlacementTest : public ::testing::Test {
 protected:
  // An empty board has no size or groups yet; most tests replace it with a traced layout before
  // placing digits.
  TBoard b = emptyBoard();
};

TEST_F(PlacementTest, PlacingTakesTheDigitFromGroupAndTouchingCells) {
  // 5 x 5: group 1 = cells 1, 2, 3 (three cells); everything else alone but
  // for group "x" = cells 11, 12, 13, 14, 15.
  b = tracedBoard(5, 5,
                  "AAAbc"
                  "defgh"
                  "xxxxx"
                  "ijklm"
                  "nopqr");
  // Bits 1 to 3 are set, 2 + 4 + 8 = 14, for the three digits of a three-cell group.
  ASSERT_EQ(b.cells[1].options, 14);
  ASSERT_TRUE(placeDigit(b, 3, 1, dkGiven));  // a neighbour of cell 2 in the group
  EXPECT_TRUE(placeDigit(b, 2, 2, dkPlayed));
  // A filled cell's options shrink to the bit of its own digit, 1 << 2 = 4.
  EXPECT_EQ(b.cells[2].options, 4);
  EXPECT_EQ(b.cells[2].kind, dkPlayed);
  EXPECT_EQ(b.cells[2].digit, 2);
  // 14 less 2 (digit 1) less 4 (digit 2) leaves 8, so only digit 3 remains.
  EXPECT_EQ(b.cells[1].options, 8) << "group member loses 1 and 2";
  EXPECT_EQ(b.cells[3].options, 2) << "a member holding a digit keeps its options";
  // Cell 7 starts with 2, the mask of a single cell, and loses it to the 1 in cell 3, which it
  // touches diagonally.
  EXPECT_EQ(b.cells[7].options, 0) << "touching one-cell group loses 2 and 1 already";
  EXPECT_EQ(b.cells[9].options, 0) << "cell 9 touches cell 3 (digit 1)";
  EXPECT_EQ(b.cells[6].options, 2) << "cell 6 touches cell 2 only: its 1 stays";
  EXPECT_EQ(b.cells[10].options, 2) << "cell 10 touches neither";
  EXPECT_EQ(b.cells[11].options, 62) << "two rows away";
}

TEST_F(PlacementTest, PlacedDigitLeavesItsEightNeighboursAndItsGroupOnly) {
  b = tracedBoard(15, 10, stripLayout());
  ASSERT_TRUE(placeDigit(b, 17, 3, dkGiven));
  // Rows are 15 cells long, so the neighbours of cell 17 lie at distances 1, 14, 15 and 16 either
  // way.
  const int touching[] = {1, 2, 3, 16, 18, 31, 32, 33};
  // Digit 3 is bit 3, value 8, so 62 becomes 54.
  for (int i : touching) EXPECT_EQ(b.cells[i].options, 62 & ~8) << i;
  // Cell 17's group is column 2, rows 1-5: cells 2, 17, 32, 47, 62.
  for (int i : {47, 62}) EXPECT_EQ(b.cells[i].options, 62 & ~8) << i;
  // These are the near misses: 4, 19 and 34 are two columns away, 46 and 48 two rows below, and 77
  // is in the same column but in the next strip down.
  for (int i : {4, 19, 34, 46, 48, 77, 150}) EXPECT_EQ(b.cells[i].options, 62) << i;
}

TEST_F(PlacementTest, RefusedPlacementsChangeNothing) {
  b = tracedBoard(15, 10, stripLayout());
  ASSERT_TRUE(placeDigit(b, 1, 4, dkGiven));
  // Copies of the filled cell and of two neighbours that have already lost the 4, so a refused
  // call that altered either the target or the options around it would show.
  const TCell before[3] = {b.cells[1], b.cells[2], b.cells[16]};
  struct Case {
    const char* name;
    std::uint8_t cell, digit, kind;
  };
  // The first three are refused because of what the cell holds, the rest because the digit is
  // outside 1 to 5 or the cell outside 1 to 150.
  const Case cases[] = {
      {"digit lost by elimination", 2, 4, dkPlayed},
      {"the same digit typed again", 1, 4, dkPlayed},
      {"another digit on a filled cell", 1, 2, dkGiven},
      {"digit 0", 2, 0, dkGiven},
      {"digit 6", 2, 6, dkGiven},
      {"cell 0", 0, 1, dkGiven},
      {"cell past the board", 151, 1, dkGiven},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(placeDigit(b, c.cell, c.digit, c.kind)) << c.name;
    // Comparing bytes covers all fields of the cell at once, options and kind included.
    EXPECT_EQ(std::memcmp(&before[0], &b.cells[1], sizeof(TCell)), 0) << c.name;
    EXPECT_EQ(std::memcmp(&before[1], &b.cells[2], sizeof(TCell)), 0) << c.name;
    EXPECT_EQ(std::memcmp(&before[2], &b.cells[16], sizeof(TCell)), 0) << c.name;
  }
  EXPECT_EQ(b.cells[1].kind, dkGiven);
}

TEST_F(PlacementTest, OneCellGroupAcceptsOnlyOne) {
  b = tracedBoard(5, 5,
                  "Abbbb"
                  "ccccc"
                  "ddddd"
                  "eeeee"
                  "fffff");
  EXPECT_EQ(b.cells[1].options, 2);
  // The group's size limits the digits even on a board without any digits: mask 2 holds digit 1
  // alone.
  for (std::uint8_t d = 2; d <= 5; ++d) EXPECT_FALSE(placeDigit(b, 1, d, dkGiven));
  EXPECT_TRUE(placeDigit(b, 1, 1, dkGiven));
}

TEST_F(PlacementTest, ClearingADigitGivesBackEverythingElseExcludesNot) {
  b = tracedBoard(15, 10, stripLayout());
  ASSERT_TRUE(placeDigit(b, 17, 3, dkPlayed));
  // Cell 19 is two columns from cell 17 and in another strip, so a second 3 is allowed. Cells 3,
  // 18 and 33 lie between and are excluded by both.
  ASSERT_TRUE(placeDigit(b, 19, 3, dkPlayed));  // also excludes 3 from cells 3, 18, 33, ...
  b.cells[100].options &= ~4;                   // struck out by hand
  // Clearing cannot simply hand the 3 back to the neighbours, as another digit may still exclude
  // it. The options are worked out again from the digits left, which is also why the strike in
  // cell 100 is lost.
  clearCell(b, 17);
  EXPECT_EQ(b.cells[17].digit, 0);
  EXPECT_EQ(b.cells[17].kind, dkNone);
  EXPECT_EQ(b.cells[1].options, 62);
  EXPECT_EQ(b.cells[2].options, 62);
  EXPECT_EQ(b.cells[18].options, 62 & ~8) << "still next to cell 19";
  EXPECT_EQ(b.cells[3].options, 62 & ~8) << "still next to cell 19";
  EXPECT_EQ(b.cells[17].options, 62) << "two columns from cell 19";
  // Cell 47 does not touch cell 17; it lost the 3 as a member of the same strip and gets it back
  // too.
  EXPECT_EQ(b.cells[47].options, 62);
  EXPECT_EQ(b.cells[100].options, 62) << "options struck out by hand come back";
}

TEST_F(PlacementTest, ClearCellKeepsMarkGroupAndWalls) {
  b = tracedBoard(15, 10, stripLayout());
  ASSERT_TRUE(placeDigit(b, 5, 2, dkGiven));
  b.cells[5].mark = 1;
  const std::uint8_t group = b.cells[5].group, walls = b.cells[5].walls;
  clearCell(b, 5);
  // The mark outlives clearCell, whereas removeDigits below drops the mark of a cell it empties.
  EXPECT_EQ(b.cells[5].mark, 1);
  EXPECT_EQ(b.cells[5].group, group);
  EXPECT_EQ(b.cells[5].walls, walls);
  EXPECT_EQ(b.cells[5].options, 62);
}

TEST_F(PlacementTest, RecomputeOnEmptyBoardGivesFullMasks) {
  b = tracedBoard(5, 5,
                  "AAbbb"
                  "cdddd"
                  "eeeee"
                  "ffggh"
                  "ffghh");
  // Zeroed options show that the masks come from the group sizes and not from what the cells held.
  for (int i = 1; i <= 25; ++i) b.cells[i].options = 0;
  recomputeOptions(b);
  // With no digits, a cell gets the full mask of its group: 2, 6, 14, 30 or 62 for one to five
  // cells. Cells 16 and 17 belong to the four cells of f, hence 30.
  const std::uint8_t expected[] = {6,  6,  14, 14, 14, 2,  30, 30, 30, 30, 62, 62, 62,
                                   62, 62, 30, 30, 14, 14, 14, 30, 30, 14, 14, 14};
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(b.cells[i].options, expected[i - 1]) << i;
}

TEST_F(PlacementTest, SolvedOnlyWhenEveryCellHoldsADigit) {
  const TestPuzzle& p = testPuzzle("basic-6x6-1");
  b = givensBoard(p);
  EXPECT_FALSE(isSolved(b));
  for (std::size_t i = 0; i < p.solution.size(); ++i) {
    if (b.cells[i + 1].digit != 0) continue;
    // Asked before each placement, so the board is also seen with a single cell still empty.
    EXPECT_FALSE(isSolved(b));
    // Playing in cell order must not be refused, since a solution digit never conflicts with the
    // others.
    ASSERT_TRUE(placeDigit(b, std::uint8_t(i + 1), p.solution[i], dkPlayed)) << i + 1;
  }
  EXPECT_TRUE(isSolved(b));
  // Cells past the board do not count.
  EXPECT_EQ(b.cells[37].digit, 0);
}

// A right click strikes one digit out of a cell; bits besides the five digits
// go with it, other cells and fields stay.
TEST_F(PlacementTest, StrikingOutOneOption) {
  // Only the size is set: striking needs neither walls nor traced groups.
  b.width = 5;
  b.height = 5;
  struct Case {
    std::uint8_t options, digit, expected;
  };
  // The result is the options without the digit's bit, cut to bits 1 to 5: 0xFF less 3 is 62 - 8 =
  // 54. A digit already gone changes nothing (16 less 2), and the last one may go too, leaving 0.
  const Case cases[] = {{62, 1, 60}, {62, 5, 30}, {20, 2, 16}, {16, 2, 16}, {0xFF, 3, 54}, {4, 2, 0}};
  for (const Case& c : cases) {
    b.cells[12] = {dkNone, 0, c.options, 3, 5, 1};
    b.cells[13].options = 62;
    strikeOption(b, 12, c.digit);
    EXPECT_EQ(b.cells[12].options, c.expected) << int(c.options) << " less " << int(c.digit);
    EXPECT_EQ(b.cells[12].group + b.cells[12].walls + b.cells[12].mark, 3 + 5 + 1);
    EXPECT_EQ(b.cells[13].options, 62);
  }
  // Cell 0, the cell after the 25th, and the digits 0 and 6 are all ignored. Cell 26 is filled as
  // well so that a write past the board would show.
  for (auto [cell, digit] : {std::pair{0, 1}, {26, 1}, {12, 0}, {12, 6}}) {
    b.cells[12].options = 62;
    b.cells[26].options = 62;
    strikeOption(b, std::uint8_t(cell), std::uint8_t(digit));
    EXPECT_EQ(b.cells[12].options, 62) << cell << ", " << digit;
    EXPECT_EQ(b.cells[26].options, 62) << cell << ", " << digit;
  }
}

// Clear in play mode takes the played digits back and rebuilds the options
// from the givens; in digits mode the givens go as well.
TEST_F(PlacementTest, RemovingDigitsOfAKindRebuildsTheOptions) {
  b = tracedBoard(15, 10, stripLayout());
  ASSERT_TRUE(placeDigit(b, 17, 3, dkGiven));
  ASSERT_TRUE(placeDigit(b, 50, 2, dkPlayed));
  // Set to see that taking a digit back also takes the mark of its cell.
  b.cells[50].mark = 1;
  b.cells[100].options &= ~4;  // struck out by hand
  removeDigits(b, {dkPlayed});
  EXPECT_EQ(b.cells[17].digit, 3);
  EXPECT_EQ(b.cells[50].digit, 0);
  EXPECT_EQ(b.cells[50].kind, dkNone);
  EXPECT_EQ(b.cells[50].mark, 0);
  EXPECT_EQ(b.cells[100].options, 62) << "options struck out by hand come back";
  EXPECT_EQ(b.cells[18].options, 62 & ~8) << "the given 3 still excludes";
  // Cell 49 touches cell 50 and gets its 2 back.
  EXPECT_EQ(b.cells[49].options, 62);

  // The same digit can go in again because the options were rebuilt.
  ASSERT_TRUE(placeDigit(b, 50, 2, dkPlayed));
  removeDigits(b, {dkGiven, dkPlayed});
  for (int i = 1; i <= 150; ++i) {
    EXPECT_EQ(b.cells[i].digit, 0) << i;
    EXPECT_EQ(b.cells[i].options, 62) << i;
  }
}

// After the givens of a real puzzle, every empty cell still has its solution
// digit among its options, and the solution can be played to the end.
TEST(PlacementRealPuzzles, GivensKeepTheSolutionPossible) {
  for (const TestPuzzle& p : testPuzzles()) {
    TBoard b = givensBoard(p);
    for (std::size_t i = 0; i < p.solution.size(); ++i) {
      const TCell& cell = b.cells[i + 1];
      if (cell.digit != 0) {
        EXPECT_EQ(cell.digit, p.solution[i]) << p.id;
        EXPECT_EQ(cell.kind, dkGiven) << p.id;
      } else {
        EXPECT_TRUE(cell.options & (1 << p.solution[i])) << p.id << " cell " << i + 1;
      }
    }
    // A separate pass, because playing digits while the givens are being checked would change the
    // options that the first pass looks at.
    for (std::size_t i = 0; i < p.solution.size(); ++i)
      if (b.cells[i + 1].digit == 0) {
        ASSERT_TRUE(placeDigit(b, std::uint8_t(i + 1), p.solution[i], dkPlayed)) << p.id;
      }
    EXPECT_TRUE(isSolved(b)) << p.id;
  }
}

}  // namespace
