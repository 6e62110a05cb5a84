// Where cells lie and which cell or option digit is under a point.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

// Geometry follows the window's board, whose size and cells the cases set.
using GeometryTest = FormTest;

TEST_F(GeometryTest, CellOriginsFollowTheRowByRowNumbering) {
  struct Case {
    std::uint8_t width, cell;
    int x, y;
  };
  // Cells are 48 pixels apart, so the origin is 48 times the column and row counted from 0. Cell
  // 25 on a board 5 wide is column 4, row 4: (192, 192).
  const Case cases[] = {
      {15, 1, 0, 0}, {15, 15, 672, 0}, {15, 16, 0, 48}, {15, 150, 672, 432}, {5, 6, 0, 48}, {5, 25, 192, 192},
  };
  for (const Case& c : cases) {
    editBoard([&](TBoard& b) { b.width = c.width; });
    const TBoardPoint p = cellOrigin(c.cell);
    EXPECT_EQ(p.x, c.x) << int(c.width) << ": " << int(c.cell);
    EXPECT_EQ(p.y, c.y) << int(c.width) << ": " << int(c.cell);
  }
}

TEST_F(GeometryTest, CellHitAreaIsTheMiddleSquareOfEachCell) {
  struct Case {
    std::uint8_t width, height;
    int x, y;
    std::uint8_t cell;
  };
  // A cell answers at offsets 6 to 42 on both axes, so 5 and 43 miss, and 54 = 48 + 6 is the first
  // hit in the next column. In the off-board cases, x = 246 is offset 6 of a sixth column that a
  // board 5 wide lacks, and -42 is offset 6 of a column left of the board. Height counts too: y =
  // 474 is in the tenth row, cell 46 with 10 rows and nothing with 9.
  const Case cases[] = {
      {15, 10, 6, 6, 1},
      {15, 10, 5, 20, 0},
      {15, 10, 42, 42, 1},
      {15, 10, 43, 20, 0},
      {15, 10, 20, 5, 0},
      {15, 10, 20, 43, 0},
      {15, 10, 48, 20, 0},
      {15, 10, 54, 20, 2},
      {15, 10, 54, 54, 17},
      {15, 10, 719, 479, 0},
      {15, 10, 720, 480, 0},
      {15, 10, 714, 474, 150},
      {15, 10, 0, 0, 0},
      {5, 5, 198, 20, 5},
      {5, 5, 6, 54, 6},
      // Off the board: nothing, also where the column would wrap into the next row.
      {15, 10, -1, 20, 0},
      {15, 10, 20, -1, 0},
      {15, 10, -42, -42, 0},
      {15, 10, -30000, 20, 0},
      {5, 5, 246, 20, 0},
      {5, 5, 250, 20, 0},
      {5, 5, 20, 250, 0},
      {5, 5, 20, 246, 0},
      {5, 10, 20, 474, 46},
      {5, 9, 20, 474, 0},
      {15, 10, 32767, 32767, 0},
  };
  for (const Case& c : cases) {
    editBoard([&](TBoard& b) {
      b.width = c.width;
      b.height = c.height;
    });
    // The casts match 16-bit coordinates; 32767 is the largest of them.
    EXPECT_EQ(cellAt(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)), c.cell)
        << int(c.width) << "x" << int(c.height) << " at " << c.x << "," << c.y;
  }
}

TEST_F(GeometryTest, OptionDigitsAnswerInsideTheirRectanglesOnly) {
  struct Case {
    int x, y;
    std::uint8_t cell, digit;
  };
  // Cell 1 and cell 17 (origin 48, 48) empty with all five options.
  editBoard([&](TBoard& b) {
    // 62 = 2 + 4 + 8 + 16 + 32: option d is bit d, and bit 0 is not used.
    b.cells[1].options = 62;
    b.cells[17].options = 62;
  });
  // A miss expects 0 for both cell and digit. Points in cell 17 are offset by its origin: (90, 90)
  // is (42, 42) inside it, the far corner of digit 5.
  const Case cases[] = {
      {10, 10, 1, 1},  {5, 10, 0, 0},   {6, 10, 1, 1},   {14, 10, 1, 1},  {15, 10, 0, 0},  {10, 5, 0, 0},
      {10, 6, 1, 1},   {10, 20, 1, 1},  {10, 21, 0, 0},  {32, 10, 1, 2},  {31, 10, 0, 0},  {41, 10, 1, 2},
      {42, 10, 0, 0},  {42, 35, 1, 5},  {32, 29, 1, 5},  {32, 28, 0, 0},  {42, 42, 1, 5},  {24, 24, 1, 3},
      {20, 17, 1, 3},  {19, 24, 0, 0},  {30, 24, 0, 0},  {29, 31, 1, 3},  {24, 32, 0, 0},  {24, 10, 0, 0},
      {6, 29, 1, 4},   {14, 42, 1, 4},  {6, 43, 0, 0},   {15, 35, 0, 0},  {58, 58, 17, 1}, {90, 90, 17, 5},
      {72, 72, 17, 3}, {-10, 10, 0, 0}, {10, -10, 0, 0}, {722, 10, 0, 0},
  };
  for (const Case& c : cases) {
    const TOptionHit hit = optionAt(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
    EXPECT_EQ(hit.cell, c.cell) << c.x << "," << c.y;
    EXPECT_EQ(hit.digit, c.digit) << c.x << "," << c.y;
  }

  // Every point of the cell answers with the right area table, and the five areas never overlap.
  const int xs[6][2] = {{0, 0}, {6, 14}, {32, 41}, {20, 29}, {6, 14}, {32, 42}};
  // Bounds are inclusive and index 0 is a filler, so that d indexes directly. Digit 3 shares rows
  // 17 to 20 with digits 1 and 2 and rows 29 to 31 with 4 and 5; only its columns, 20 to 29, keep
  // it apart.
  const int ys[6][2] = {{0, 0}, {6, 20}, {6, 20}, {17, 31}, {29, 42}, {29, 42}};
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      std::uint8_t want = 0;
      for (std::uint8_t d = 1; d <= 5; ++d)
        if (xs[d][0] <= x && x <= xs[d][1] && ys[d][0] <= y && y <= ys[d][1]) want = d;
      const TOptionHit hit = optionAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      // ASSERT stops at the first wrong point, where EXPECT could report up to 48 x 48 of them.
      ASSERT_EQ(hit.digit, want) << x << "," << y;
      ASSERT_EQ(hit.cell, want ? 1 : 0) << x << "," << y;
    }
  }
}

TEST_F(GeometryTest, OptionsThatAreGoneOrACellWithADigitAnswerNothing) {
  editBoard([&](TBoard& b) {
    b.cells[1].options = 62 & ~(1 << 3);  // no 3
  });
  // (24, 24) lies in the area of the removed 3, while the 1 beside it must still answer.
  EXPECT_EQ(optionAt(24, 24).cell, 0);
  EXPECT_EQ(optionAt(10, 10).digit, 1);

  editBoard([&](TBoard& b) {
    b.cells[1].digit = 2;
    b.cells[1].kind = dkGiven;
    b.cells[1].options = 62;  // bits set, still nothing: the cell holds a digit
  });
  // One point inside each of the five option areas, in the order 1 to 5, so a digit in the cell
  // has to silence every area.
  for (const auto& [x, y] : {std::pair{10, 10}, {35, 10}, {24, 24}, {10, 35}, {35, 35}})
    EXPECT_EQ(optionAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)).cell, 0) << x << "," << y;
}

}  // namespace
