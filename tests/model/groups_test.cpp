// Group tracing from the walls, and the group tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board.h"
#include "puzzle_data.h"

namespace {

// A layout in which every cell is a group of its own.
std::string singles(int n) {
  std::string s;
  // Byte values 1 to n serve as letters, so no two cells share one. Past 127 the char may turn
  // negative, but the values stay distinct up to the 150 cells used here.
  for (int i = 0; i < n; ++i) s += char(i + 1);
  return s;
}

class GroupsTest : public ::testing::Test {
 protected:
  // Each test gets a fresh fixture, so nothing written to this board carries over to the next
  // test.
  TBoard b = emptyBoard();
};

TEST_F(GroupsTest, BorderOnlyIsOneOversizedGroup) {
  b.width = 5;
  b.height = 5;
  setBorderWalls(b);
  // An oversized group is reported as 128 plus its number, here 128 + 1.
  EXPECT_EQ(buildGroups(b), 129);
  EXPECT_EQ(b.groupCount, 1);
  EXPECT_EQ(b.groupSize[1], 25);
  // The table is indexed by place first and group second, both from 1. It has room for five
  // members, so the size counts all 25 cells while the members stop at cell 5.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(b.groupMembers[k][1], k);
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(b.cells[i].group, 1);
}

TEST_F(GroupsTest, EveryCellWalledInOnFiveByFive) {
  b = layoutBoard(5, 5, singles(25));
  EXPECT_EQ(buildGroups(b), 0);
  EXPECT_EQ(b.groupCount, 25);
  for (int i = 1; i <= 25; ++i) {
    EXPECT_EQ(b.cells[i].group, i);
    EXPECT_EQ(b.groupSize[i], 1);
    EXPECT_EQ(b.groupMembers[1][i], i);
    // Places beyond a group's size read 0.
    EXPECT_EQ(b.groupMembers[2][i], 0);
  }
  EXPECT_EQ(b.groupSize[26], 0);
}

TEST_F(GroupsTest, MoreThan75GroupsKeepsSizesAndEmptiesMembers) {
  b = layoutBoard(15, 10, singles(150));
  b.groupSize[1] = 42;  // left over from an earlier build
  // Filling the table with 7 beforehand shows that the zeros checked below are written by the
  // build and are not just left from the empty board.
  std::memset(b.groupMembers, 7, sizeof b.groupMembers);
  EXPECT_EQ(buildGroups(b), 64);
  EXPECT_EQ(b.groupCount, 150);
  // The cells keep their group numbers up to 150 even though the group tables end at 75.
  for (int i = 1; i <= 150; ++i) EXPECT_EQ(b.cells[i].group, i);
  EXPECT_EQ(b.groupSize[1], 42);
  for (int k = 1; k <= 5; ++k)
    for (int g = 1; g <= 75; ++g) ASSERT_EQ(b.groupMembers[k][g], 0);
}

// Vertical dominoes on 15 x 10 give 75 groups of two; splitting one gives 76.
TEST_F(GroupsTest, SeventyFiveGroupsPassSeventySixFail) {
  std::string layout(150, ' ');
  for (int i = 0; i < 150; ++i) {
    const int r = i / 15, c = i % 15;
    // Rows pair up through r / 2: cell 135 (r = 8, c = 14) and cell 150 (r = 9, c = 14) both get 1
    // + 4 * 15 + 14 = 75.
    layout[std::size_t(i)] = char(1 + (r / 2) * 15 + c);
  }
  b = layoutBoard(15, 10, layout);
  EXPECT_EQ(buildGroups(b), 0);
  EXPECT_EQ(b.groupCount, 75);
  EXPECT_EQ(b.groupSize[75], 2);
  EXPECT_EQ(b.groupMembers[1][75], 135);
  EXPECT_EQ(b.groupMembers[2][75], 150);

  // The dominoes use 1 to 75, so 100 is a new letter: cell 135 stays behind as group 75 and cell
  // 150 becomes group 76.
  layout[149] = char(100);
  b = layoutBoard(15, 10, layout);
  EXPECT_EQ(buildGroups(b), 64);
  EXPECT_EQ(b.groupCount, 76);
}

TEST_F(GroupsTest, FirstOversizedGroupIsReportedByItsNumber) {
  // Cells 1 to 69 alone, cells 70 to 150 one group: group 70.
  std::string layout = singles(69) + std::string(81, 'Z');
  // 'Z' is 90, outside the 1 to 69 of the single cells, so the big group merges with none of them.
  b = layoutBoard(15, 10, layout);
  // 128 + 70.
  EXPECT_EQ(buildGroups(b), 198);
  EXPECT_EQ(b.groupCount, 70);
  EXPECT_EQ(b.groupSize[70], 81);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(b.groupMembers[k][70], 69 + k);

  // Groups 3 and 5 both oversized: only group 3 is reported.
  b = layoutBoard(5, 5,
                  "ABCCC"
                  "DECCC"
                  "EEEEE"
                  "EEEEE"
                  "EEEEE");
  EXPECT_EQ(buildGroups(b), 131);
  // An oversized group does not stop the numbering: all five groups are counted and sized, and the
  // result 128 + 3 names the lower of the two at fault.
  EXPECT_EQ(b.groupCount, 5);
  EXPECT_EQ(b.groupSize[3], 6);
  EXPECT_EQ(b.groupSize[5], 16);
}

TEST_F(GroupsTest, UShapeIsTracedAsOneGroup) {
  // Cell 3 is joined to cell 1 only through cells 6, 7 and 8, so the trace has to go down, across
  // and up again.
  b = layoutBoard(5, 5,
                  "UXUab"
                  "UUUcd"
                  "efghi"
                  "jklmn"
                  "opqrs");
  EXPECT_EQ(buildGroups(b), 0);
  for (int cell : {1, 3, 6, 7, 8}) EXPECT_EQ(b.cells[cell].group, 1) << cell;
  EXPECT_EQ(b.cells[2].group, 2);
  EXPECT_EQ(b.groupSize[1], 5);
  const int members[] = {1, 3, 6, 7, 8};
  // Cell 3 can only be reached after 6, 7 and 8, yet it is listed second: members stand in cell
  // order, not in the order of the trace.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(b.groupMembers[k][1], members[k - 1]);
}

// A wall stored in only one of the two cells of a side blocks only the moves
// out of that cell.
TEST_F(GroupsTest, OneSidedWallBlocksOnlyItsOwnCell) {
  struct Case {
    const char* name;
    std::uint8_t column1Bit, column2Bit;
    std::uint8_t result, groupOfCell2;
  };
  // Tracing starts at cell 1. With the wall in the left cells it stays in column 1, and the other
  // 20 cells form the oversized group 2 (130). With the wall in the right cells only, it walks
  // from column 1 into column 2 and takes all 25 cells as group 1 (129).
  const Case cases[] = {
      {"wall only in the left cells", wallRight, 0, 130, 2},
      {"wall only in the right cells", 0, wallLeft, 129, 1},
      {"wall in both", wallRight, wallLeft, 130, 2},
  };
  for (const Case& c : cases) {
    // Walls are added with |=, so each case needs a new board or it would inherit the bits of the
    // one before.
    b = emptyBoard();
    b.width = 5;
    b.height = 5;
    setBorderWalls(b);
    for (int r = 0; r < 5; ++r) {
      b.cells[r * 5 + 1].walls |= c.column1Bit;
      b.cells[r * 5 + 2].walls |= c.column2Bit;
    }
    EXPECT_EQ(buildGroups(b), c.result) << c.name;
    EXPECT_EQ(b.cells[2].group, c.groupOfCell2) << c.name;
  }
}

TEST_F(GroupsTest, BuildTouchesNoOtherFieldAndInitOptionsFollowsSizes) {
  b = layoutBoard(5, 5,
                  "AABBB"
                  "CDDDD"
                  "EEEEE"
                  "FFGGH"
                  "FFGHH");
  b.cells[4].digit = 3;
  b.cells[4].kind = dkGiven;
  b.cells[4].mark = 1;
  // 99 is no mask that a group size gives, so it would show if the build wrote options.
  b.cells[4].options = 99;
  EXPECT_EQ(buildGroups(b), 0);
  EXPECT_EQ(b.cells[4].digit, 3);
  EXPECT_EQ(b.cells[4].mark, 1);
  EXPECT_EQ(b.cells[4].options, 99);
  EXPECT_EQ(b.groupCount, 8);
  // Entry 0 only fills the place before group 1.
  const std::uint8_t sizes[] = {0, 2, 3, 1, 4, 5, 4, 3, 3};
  for (int g = 1; g <= 8; ++g) EXPECT_EQ(b.groupSize[g], sizes[g]) << g;
  initOptions(b);
  // A group of n cells allows the digits 1 to n, held in bits 1 to n: size 2 gives 2 + 4 = 6, size
  // 3 gives 14, size 1 gives 2 and size 5 gives 62.
  EXPECT_EQ(b.cells[1].options, 6);
  EXPECT_EQ(b.cells[4].options, 14) << "initOptions does not look at the digit";
  EXPECT_EQ(b.cells[6].options, 2);
  EXPECT_EQ(b.cells[11].options, 62);
  EXPECT_EQ(b.cells[25].options, 14);
}

TEST_F(GroupsTest, IndexGroupsReproducesABuild) {
  const TestPuzzle& p = testPuzzle("basic-15x10-1");
  b = gridBoard(p);
  ASSERT_EQ(buildGroups(b), 0);
  const std::uint8_t count = b.groupCount;
  std::uint8_t sizes[sizeof b.groupSize];
  std::uint8_t members[sizeof b.groupMembers];
  std::memcpy(sizes, b.groupSize, sizeof sizes);
  std::memcpy(members, b.groupMembers, sizeof members);

  b.groupCount = 0;
  // Stale values go into both tables, leaving the group numbers in the cells as the source to
  // rebuild from.
  std::memset(b.groupSize, 9, sizeof b.groupSize);
  std::memset(b.groupMembers, 9, sizeof b.groupMembers);
  indexGroups(b);
  EXPECT_EQ(b.groupCount, count);
  // The whole tables are compared, unused entries included, so indexGroups has to clear what it
  // does not fill.
  EXPECT_EQ(std::memcmp(sizes, b.groupSize, sizeof sizes), 0);
  EXPECT_EQ(std::memcmp(members, b.groupMembers, sizeof members), 0);
}

// Group numbers from a damaged file must never take the tables out of bounds.
TEST_F(GroupsTest, IndexGroupsStaysInsideItsTablesWhateverTheCellsHold) {
  // These lie on both sides of the table's last group, 75, and at the ends of a byte. With 1 or
  // 75, all 150 cells claim the same group, which tests the limit of five members.
  const std::uint8_t patterns[] = {0, 1, 75, 76, 150, 255};
  for (std::uint8_t g : patterns) {
    b = emptyBoard();
    for (int i = 1; i <= 150; ++i) b.cells[i].group = g;
    indexGroups(b);
    EXPECT_LE(b.groupCount, 75);
    for (int h = 0; h <= 75; ++h) EXPECT_LE(b.groupSize[h], 5) << int(g);
  }
  b = emptyBoard();
  // The product wraps at 256, so cell 7 gets 259 - 256 = 3. As 37 is odd, the 150 cells get 150
  // different numbers, in and out of range.
  for (int i = 1; i <= 150; ++i) b.cells[i].group = std::uint8_t(i * 37);
  indexGroups(b);
  EXPECT_LE(b.groupCount, 75);
  for (int h = 0; h <= 75; ++h) EXPECT_LE(b.groupSize[h], 5);
}

// On real puzzles the traced groups are exactly the layout's groups.
TEST(GroupsRealPuzzles, TracingGivesTheLayoutsGroups) {
  for (const TestPuzzle& p : testPuzzles()) {
    TBoard b = gridBoard(p);
    ASSERT_EQ(buildGroups(b), 0) << p.id;
    const int n = p.width * p.height;
    for (int a = 0; a < n; ++a) {
      const TCell& cell = b.cells[a + 1];
      ASSERT_GE(cell.group, 1) << p.id;
      ASSERT_LE(cell.group, b.groupCount) << p.id;
      // Comparing each cell with all earlier ones covers every pair, so both a group split in two
      // and two groups run together are caught. This needs layouts that use a letter for one group
      // only.
      for (int c = 0; c < a; ++c) {
        const bool sameLetter = p.layout[std::size_t(a)] == p.layout[std::size_t(c)];
        ASSERT_EQ(sameLetter, cell.group == b.cells[c + 1].group) << p.id << " cells " << a + 1 << ", " << c + 1;
      }
      // Members are listed in ascending order and hold the cell.
      const std::uint8_t g = cell.group;
      bool listed = false;
      for (int k = 1; k <= b.groupSize[g]; ++k) {
        listed |= b.groupMembers[k][g] == a + 1;
        if (k > 1) {
          EXPECT_LT(b.groupMembers[k - 1][g], b.groupMembers[k][g]);
        }
      }
      EXPECT_TRUE(listed) << p.id << " cell " << a + 1;
    }
    // Groups are numbered in the order of their lowest cell.
    for (int g = 2; g <= b.groupCount; ++g) EXPECT_LT(b.groupMembers[1][g - 1], b.groupMembers[1][g]) << p.id;
  }
}

}  // namespace
