// The board and its small shared operations.
#include "board.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

// Six fields in six bytes leave no room for padding, so comparing cells byte by byte, as
// game_test.cpp does with memcmp, compares field values and nothing else.
static_assert(sizeof(TCell) == 6, "a cell is six bytes");
static_assert(std::is_trivially_copyable_v<TCell>);

namespace {

class BoardTest : public ::testing::Test {
 protected:
  // Each test gets a new fixture and so a new board, 15 x 10 without walls. Tests that need a
  // smaller board set width and height themselves; the cell array keeps its full length.
  TBoard b = emptyBoard();
};

TEST(MaskTest, LowestDigitAndCount) {
  struct Case {
    std::uint8_t mask, lowest, count;
  };
  // Bit d stands for digit d, so 20 (4 + 16) holds digits 2 and 4. The two functions differ on
  // bits 6 and 7: lowestDigit still reports them, while countDigits counts bits 1 to 5 alone, so
  // 65 gives 6 and 0.
  const Case cases[] = {
      {0, 0, 0},  {62, 1, 5},  {48, 4, 2}, {1, 0, 0},    // bit 0 is no digit
      {20, 2, 2}, {32, 5, 1},  {64, 6, 0}, {128, 7, 0},  // bits 6 and 7 are no option
      {65, 6, 0}, {255, 1, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lowestDigit(c.mask), c.lowest) << int(c.mask);
    EXPECT_EQ(countDigits(c.mask), c.count) << int(c.mask);
  }
}

TEST(CellPlaceTest, RowColumnAndNameCountRowByRow) {
  struct Case {
    int width, a, row, column;
    const char* name;
  };
  // Cells count from 1, rows and columns from 0, and names from 1 again. Cell 150 at width 15: 149
  // / 15 is row 9, remainder 14 is the column, hence r10c15.
  const Case cases[] = {
      {15, 1, 0, 0, "r1c1"},      {15, 15, 0, 14, "r1c15"}, {15, 16, 1, 0, "r2c1"},
      {15, 150, 9, 14, "r10c15"}, {5, 7, 1, 1, "r2c2"},     {7, 35, 4, 6, "r5c7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cellRow(c.width, c.a), c.row) << c.width << ": " << c.a;
    EXPECT_EQ(cellColumn(c.width, c.a), c.column) << c.width << ": " << c.a;
    EXPECT_EQ(cellName(c.width, c.a), c.name) << c.width << ": " << c.a;
  }
}

TEST_F(BoardTest, NeighboursTouchAlsoDiagonally) {
  struct Case {
    std::uint8_t width, a, b;
    bool expected;
  };
  // Consecutive numbers need not touch: at width 15, cell 15 ends the first row and 16 starts the
  // second. Cells 1 and 17 touch at a corner, and a cell counts as its own neighbour.
  const Case cases[] = {
      {15, 7, 7, true},  {15, 15, 16, false}, {15, 1, 17, true},   {15, 1, 31, false},
      {15, 17, 1, true}, {15, 17, 33, true},  {15, 17, 34, false}, {15, 16, 30, false},
      {5, 5, 6, false},  {5, 6, 5, false},    {5, 6, 2, true},     {5, 25, 19, true},
  };
  for (const Case& c : cases) {
    b.width = c.width;
    EXPECT_EQ(isNeighbour(b, c.a, c.b), c.expected) << int(c.width) << ": " << int(c.a) << "," << int(c.b);
  }
}

TEST_F(BoardTest, BorderWallsOnFiveByFive) {
  b.width = 5;
  b.height = 5;
  // Starting with all four walls everywhere shows that inner walls are removed as well as border
  // walls set; cell 13 must drop from 15 to 0.
  for (int i = 1; i <= 150; ++i) b.cells[i].walls = 15;
  setBorderWalls(b);
  // Left is 1, top 2, right 4 and bottom 8, so corner cell 1 has 1 + 2 = 3 and corner cell 25 has
  // 4 + 8 = 12.
  const std::pair<int, int> expected[] = {{1, 3}, {3, 2}, {5, 6}, {11, 1}, {13, 0}, {15, 4}, {21, 9}, {25, 12}};
  for (auto [cell, walls] : expected) EXPECT_EQ(b.cells[cell].walls, walls) << "cell " << cell;
  EXPECT_EQ(b.cells[26].walls, 15) << "cells past the board are not touched";
}

TEST_F(BoardTest, BorderWallsOnFullBoardTouchNoOtherField) {
  // The fields are kind, digit, options, group, walls, mark. Cell 8 lies inside the top row, so
  // its walls go from 15 to the top wall while the rest must survive.
  b.cells[8] = {dkGiven, 3, 8, 4, 15, 1};
  setBorderWalls(b);
  EXPECT_EQ(b.cells[1].walls, 3);
  EXPECT_EQ(b.cells[15].walls, 6);
  EXPECT_EQ(b.cells[136].walls, 9);
  EXPECT_EQ(b.cells[150].walls, 12);
  EXPECT_EQ(b.cells[8].walls, wallTop);
  EXPECT_EQ(b.cells[77].walls, 0);
  EXPECT_EQ(b.cells[8].digit, 3);
  EXPECT_EQ(b.cells[8].mark, 1);
}

// Two groups on a 5 x 5 board: group 1 of three cells (1, 2, 3), group 2 of
// two cells (4, 5); the other cells are groups of one.
void smallGroups(TBoard& b) {
  b.width = 5;
  b.height = 5;
  for (std::uint8_t i = 1; i <= 25; ++i) b.cells[i].group = i + 3;
  for (std::uint8_t g = 1; g <= 25; ++g) b.groupSize[g] = 1;
  // This must come after the loops, which gave these cells groups 4 to 8 and every group size 1.
  b.cells[1].group = b.cells[2].group = b.cells[3].group = 1;
  b.cells[4].group = b.cells[5].group = 2;
  b.groupSize[1] = 3;
  b.groupSize[2] = 2;
}

TEST_F(BoardTest, ClearPlayedKeepsGivenDigitsWithMarksAndOptions) {
  smallGroups(b);
  b.cells[1] = {dkGiven, 1, 2, 1, 3, 1};
  b.cells[2] = {dkPlayed, 2, 4, 1, 2, 1};
  b.cells[3] = {dkNone, 0, 8, 1, 6, 1};  // an option struck out earlier
  b.cells[4] = {dkPlayed, 1, 2, 2, 3, 0};
  b.cells[5] = {dkNone, 0, 0, 2, 6, 0};
  clearDigits(b, dkPlayed);
  EXPECT_EQ(b.cells[1].digit, 1);
  EXPECT_EQ(b.cells[1].kind, dkGiven);
  EXPECT_EQ(b.cells[1].options, 2);
  EXPECT_EQ(b.cells[1].mark, 1);
  for (int i : {2, 4}) {
    EXPECT_EQ(b.cells[i].digit, 0) << i;
    EXPECT_EQ(b.cells[i].kind, dkNone) << i;
    EXPECT_EQ(b.cells[i].mark, 0) << i;
  }
  // Options are refilled from the group's size, not from what is still free: group 1 has three
  // cells, so 2 + 4 + 8 = 14, digit 1 included although the given in cell 1 holds it. The option
  // struck from cell 3 comes back too.
  EXPECT_EQ(b.cells[2].options, 14);
  EXPECT_EQ(b.cells[3].options, 14);
  EXPECT_EQ(b.cells[3].mark, 1) << "an empty cell keeps its mark";
  EXPECT_EQ(b.cells[4].options, 6);
  EXPECT_EQ(b.cells[5].options, 6);
  EXPECT_EQ(b.cells[2].walls, 2);
  EXPECT_EQ(b.cells[2].group, 1);
}

TEST_F(BoardTest, ClearAllKeepsEveryWall) {
  // All 150 cells are filled before the board shrinks to 30, so that a clear running too far would
  // show in cell 31.
  for (std::uint8_t i = 1; i <= 150; ++i) b.cells[i] = {dkGiven, 2, 4, 7, std::uint8_t(i % 16), 1};
  b.width = 6;
  b.height = 5;
  clearAll(b);
  for (std::uint8_t i = 1; i <= 30; ++i) {
    EXPECT_EQ(b.cells[i].walls, i % 16);
    EXPECT_EQ(b.cells[i].digit | b.cells[i].kind | b.cells[i].group | b.cells[i].mark | b.cells[i].options, 0);
  }
  EXPECT_EQ(b.cells[31].digit, 2) << "cells past the board are not touched";
}

TEST_F(BoardTest, GroupFullMaskNeverReadsPastTheTables) {
  b.groupSize[3] = 4;
  b.groupSize[4] = 9;
  // A group of four may hold digits 1 to 4: 2 + 4 + 8 + 16 = 30. A size of 9 and the group numbers
  // below give an empty mask instead.
  EXPECT_EQ(groupFullMask(b, 3), 30);
  EXPECT_EQ(groupFullMask(b, 4), 0);
  EXPECT_EQ(groupFullMask(b, 0), 0);
  EXPECT_EQ(groupFullMask(b, 76), 0);
  EXPECT_EQ(groupFullMask(b, 255), 0);
}

// Every side of cell 13 in the middle of a 5 x 5 board, and each side of the
// corner cell 1: the wall lands in both cells that share the side, on the
// board's edge in the one cell only; clearing takes it out of both.
TEST_F(BoardTest, SideWallIsStoredInBothCells) {
  b.width = 5;
  b.height = 5;
  struct Case {
    std::uint8_t cell, side, other, otherSide;
  };
  // An other of 0 means the side is on the board's edge. Cell 6 starts the second row, so its left
  // wall must not reach cell 5, the end of the row above.
  const Case cases[] = {
      {13, wallLeft, 12, wallRight}, {13, wallRight, 14, wallLeft}, {13, wallTop, 8, wallBottom},
      {13, wallBottom, 18, wallTop}, {1, wallLeft, 0, 0},           {1, wallTop, 0, 0},
      {5, wallRight, 0, 0},          {21, wallBottom, 0, 0},        {6, wallLeft, 0, 0},
  };
  for (const Case& c : cases) {
    for (TCell& cell : b.cells) cell = {dkGiven, 2, 4, 7, 0, 1};
    setSideWall(b, c.cell, c.side, true);
    // Counting from 0 also catches a write to the unused entry 0 when there is no neighbour.
    for (int i = 0; i <= maxCells; ++i) {
      const std::uint8_t expected = i == c.cell ? c.side : i == c.other && c.other != 0 ? c.otherSide : 0;
      EXPECT_EQ(b.cells[i].walls, expected) << int(c.cell) << " side " << int(c.side) << ": cell " << i;
      EXPECT_EQ(b.cells[i].digit + b.cells[i].options + b.cells[i].group + b.cells[i].mark, 2 + 4 + 7 + 1);
    }
    for (TCell& cell : b.cells) cell.walls = 0xFF;
    setSideWall(b, c.cell, c.side, false);
    EXPECT_EQ(b.cells[c.cell].walls, 0x0F & ~c.side) << "the upper bits go too";
    if (c.other != 0) {
      EXPECT_EQ(b.cells[c.other].walls, 0x0F & ~c.otherSide);
    }
    EXPECT_EQ(b.cells[c.cell == 13 ? 3 : 25].walls, 0xFF) << "no other cell changes";
  }
}

TEST_F(BoardTest, SideWallOffTheBoardChangesNothing) {
  b.width = 5;
  b.height = 5;
  // Cell 26 is the first past a 5 x 5 board; 150 is still inside the array, so the limit has to
  // come from width and height.
  for (std::uint8_t a : {0, 26, 150}) {
    setSideWall(b, a, wallLeft | wallTop, true);
    for (const TCell& cell : b.cells) EXPECT_EQ(cell.walls, 0) << int(a);
  }
}

// Growing from 5 x 5 to 6 x 5 brings cells 26 to 30 onto the board: they come
// empty but for their walls; the cells that were on the board keep their
// fields, and every cell of the new board has only its border walls.
TEST_F(BoardTest, BoardSizeEmptiesTheCellsThatComeOnAndSetsTheBorder) {
  for (TCell& cell : b.cells) cell = {dkGiven, 2, 4, 7, 15, 1};
  b.width = 5;
  b.height = 5;
  ASSERT_TRUE(setBoardSize(b, 6, 5));
  EXPECT_EQ(b.width, 6);
  EXPECT_EQ(b.height, 5);
  for (int i = 1; i <= 30; ++i) {
    const TCell& c = b.cells[i];
    const int col = (i - 1) % 6, row = (i - 1) / 6;
    const std::uint8_t border = std::uint8_t((col == 0 ? wallLeft : 0) | (col == 5 ? wallRight : 0) |
                                             (row == 0 ? wallTop : 0) | (row == 4 ? wallBottom : 0));
    EXPECT_EQ(c.walls, border) << i;
    // Contents stay with the cell number, not the place: cell 6 moves from the start of row 2 to
    // the end of row 1 and keeps its fields.
    const int fields = i <= 25 ? 1 + 2 + 4 + 7 + 1 : 0;
    EXPECT_EQ(c.kind + c.digit + c.options + c.group + c.mark, fields) << i;
  }
  EXPECT_EQ(b.cells[31].digit, 2) << "cells past the board are not touched";

  // Shrinking empties nothing; the cells that leave the board keep everything.
  ASSERT_TRUE(setBoardSize(b, 5, 5));
  // Cell 27 was in the bottom row at width 6 (26 / 6 = 4), and shrinking does not touch its walls.
  EXPECT_EQ(b.cells[27].walls, wallBottom) << "as the 6 x 5 board left it";
  EXPECT_EQ(b.cells[26].digit, 0);
  EXPECT_EQ(b.cells[25].digit, 2);
}

TEST_F(BoardTest, BoardSizeOutsideTheLimitsIsRefused) {
  b.cells[1] = {dkGiven, 2, 4, 7, 15, 1};
  // The first four sizes each miss one limit by one: width runs from 5 to 15, height from 5 to 10.
  // A refusal must leave the size and the walls alone.
  for (auto [w, h] : {std::pair{4, 10}, {16, 10}, {15, 4}, {15, 11}, {0, 0}}) {
    EXPECT_FALSE(setBoardSize(b, std::uint8_t(w), std::uint8_t(h))) << w << " x " << h;
    EXPECT_EQ(b.width, 15);
    EXPECT_EQ(b.height, 10);
    EXPECT_EQ(b.cells[1].walls, 15);
  }
  EXPECT_TRUE(setBoardSize(b, 15, 10)) << "the same size again only resets the walls";
  EXPECT_EQ(b.cells[1].walls, wallLeft | wallTop);
}

TEST_F(BoardTest, CellMarkSetAndClearedOnBoardCellsOnly) {
  b.width = 5;
  b.height = 5;
  setCellMark(b, 7, true);
  EXPECT_EQ(b.cells[7].mark, 1);
  setCellMark(b, 26, true);
  setCellMark(b, 0, true);
  EXPECT_EQ(b.cells[26].mark, 0);
  EXPECT_EQ(b.cells[0].mark, 0);
  // The mark is written directly, since setCellMark ignores cell 26; clearing it must be ignored
  // just the same.
  b.cells[26].mark = 1;
  setCellMark(b, 26, false);
  EXPECT_EQ(b.cells[26].mark, 1);
  setCellMark(b, 7, false);
  EXPECT_EQ(b.cells[7].mark, 0);
}

}  // namespace
