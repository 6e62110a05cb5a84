// A board from a damaged puzzle file can hold any byte in any cell field and
// in the group tables. The check and the finders must stay inside their
// arrays, change nothing, and name only board cells.
#include <gtest/gtest.h>

#include <random>

#include "board.h"
#include "hints.h"
#include "same_board.h"

namespace {

// Every cell named in a list is a board cell or 0.
bool namesBoardCellsOnly(const TBoard& b, const THintMarks& marks) {
  for (const TOptionMark& e : marks.entry)
    if (e.cell > boardCells(b)) return false;
  return true;
}

TEST(DamagedBoardTest, RandomBytesEverywhere) {
  std::mt19937 random(7);
  auto byte = [&random] { return std::uint8_t(random() & 0xFF); };
  for (int round = 0; round < 3000; ++round) {
    TBoard b = emptyBoard();
    b.width = std::uint8_t(5 + round % 16);  // up to 20: the board is cut at 150 cells
    b.height = std::uint8_t(5 + round % 6);
    // Some rounds keep group numbers and sizes in range, so that the
    // finders get past their first tests; the others take any byte.
    const bool tame = round % 2 == 0;
    for (TCell& cell : b.cells) {
      cell.kind = byte() % 3;
      cell.digit = byte() % 8;
      cell.options = tame ? std::uint8_t(byte() & 62) : byte();
      cell.group = tame ? std::uint8_t(1 + byte() % 75) : byte();
    }
    b.groupCount = tame ? 75 : byte();
    for (std::uint8_t& size : b.groupSize) size = tame ? std::uint8_t(byte() % 7) : byte();
    for (auto& row : b.groupMembers)
      for (std::uint8_t& m : row) m = tame ? std::uint8_t(byte() % 160) : byte();

    const TBoard before = b;
    const std::uint16_t code = checkConsistency(b);
    if (code & ccNoOptions) {
      EXPECT_GE(code & 0xFF, 1);
      EXPECT_LE(code & 0xFF, boardCells(b));
    } else if (code & ccMissingDigit) {
      EXPECT_GE(code & 0xFF, 1);
      EXPECT_LE(code & 0xFF, maxGroups);
    } else {
      EXPECT_EQ(code, 0);
    }

    TDigitHint hint = {};
    if (findSingleOption(b, hint)) {
      EXPECT_GE(hint.cell, 1);
      EXPECT_LE(hint.cell, boardCells(b));
    }
    if (findOnlyCell(b, hint)) {
      EXPECT_GE(hint.cell, 1);
      EXPECT_LE(hint.cell, boardCells(b));
    }
    THintMarks marks = {};
    findExclusion(b, marks);
    EXPECT_TRUE(namesBoardCellsOnly(b, marks)) << "round " << round;
    findSubset(b, marks);
    EXPECT_TRUE(namesBoardCellsOnly(b, marks)) << "round " << round;
    ASSERT_TRUE(sameBoard(b, before)) << "round " << round;
  }
}

// Group numbers outside 1 to 75 in the cells, a group table that claims
// six or more members, and member entries past the board.
TEST(DamagedBoardTest, OversizedGroupsAndStrayNumbers) {
  TBoard b = emptyBoard();
  b.width = 5;
  b.height = 5;
  for (int i = 1; i <= 25; ++i) {
    b.cells[i].options = 62;
    b.cells[i].group = std::uint8_t(i % 2 == 0 ? 200 : 1);
  }
  b.groupCount = 255;
  b.groupSize[1] = 13;  // six or more: the group needs no digit and is not searched
  for (int k = 1; k <= 5; ++k) b.groupMembers[k][1] = std::uint8_t(2 * k - 1);
  b.groupSize[2] = 5;
  const std::uint8_t stray[] = {0, 26, 151, 255, 3};  // only cell 3 is a board cell
  for (int k = 1; k <= 5; ++k) b.groupMembers[k][2] = stray[k - 1];

  EXPECT_EQ(checkConsistency(b), ccMissingDigit | (62 << 8) | 2) << "group 2 has no cell";
  TDigitHint hint = {9, 9};
  EXPECT_FALSE(findSingleOption(b, hint));
  EXPECT_FALSE(findOnlyCell(b, hint));
  EXPECT_EQ(hint.cell, 9);
  THintMarks marks = {};
  findExclusion(b, marks);
  EXPECT_TRUE(namesBoardCellsOnly(b, marks));
  findSubset(b, marks);
  EXPECT_TRUE(namesBoardCellsOnly(b, marks));
}

}  // namespace
