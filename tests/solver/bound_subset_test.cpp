// Deeper step 2, the bound subset: k pairwise bound empty cells whose options
// hold k digits together; each of those digits leaves every cell bound to all
// of the clique's cells that have it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board.h"
#include "chain_hints.h"
#include "hint_board.h"
#include "hints.h"
#include "same_board.h"

void PrintTo(const TOptionMark& e, std::ostream* os) {
  *os << "[" << int(e.cell) << " green " << int(e.reasonMask) << " red " << int(e.removeMask) << "]";
}

namespace {

// Every cell is a group of its own but the five-cell strip G of cells 6, 12,
// 18, 24 and 30. Cells 1 to 36 row by row:
//    1  2  3  4  5  6
//    7  8  9 10 11 12
//   13 14 15 16 17 18
//   19 20 21 22 23 24
//   25 26 27 28 29 30
//   31 32 33 34 35 36
const char* const layout =
    "ABCDEG"
    "FHIJKG"
    "LMNOPG"
    "QRSTUG"
    "VWXYZG"
    "abcdef";

using TEntries = std::vector<TOptionMark>;

TEntries entriesOf(const TMarkList& list) { return TEntries(list.entry + 1, list.entry + 1 + list.count); }

TOptionMark green(int cell, const char* list) { return TOptionMark{std::uint8_t(cell), digits(list), 0}; }
TOptionMark red(int cell, const char* list) { return TOptionMark{std::uint8_t(cell), 0, digits(list)}; }

// The cells of a case are empty with the options given; every other cell
// holds a digit, so it is never in a clique and never loses anything.
TBoard emptyCells(TOptionList list) {
  TBoard b = tracedBoard(6, 6, layout);
  for (int i = 1; i <= boardCells(b); ++i) putDigit(b, i, 1);
  for (const auto& [cell, options] : list) {
    b.cells[cell].digit = 0;
    b.cells[cell].kind = dkNone;
    b.cells[cell].options = digits(options);
  }
  return b;
}

TEST(BoundSubsetTest, FindsAndTieBreaks) {
  struct Case {
    const char* name;
    TOptionList options;
    std::uint8_t maxSize;
    TEntries expected;  // empty: nothing found
  };
  const Case cases[] = {
      // Cells 2 and 15 touch both 8 and 9; 10 touches 9 alone.
      {"pair across two groups",
       {{8, "12"}, {9, "12"}, {2, "123"}, {15, "24"}, {10, "13"}},
       4,
       {green(8, "12"), green(9, "12"), red(2, "12"), red(15, "2")}},
      // Cells 20, 21 and 27 touch each other. Digit 1 is in 20 and 27, 2 in
      // 20 and 21, 3 in 21 and 27. Cell 26 touches all three; 14 touches 20
      // and 21 but not 27, so it keeps 1; 28 touches 21 and 27, not 20.
      {"three touching cells of three groups",
       {{20, "12"}, {21, "23"}, {27, "13"}, {14, "124"}, {26, "1234"}, {28, "34"}},
       4,
       {green(20, "12"), green(21, "23"), green(27, "13"), red(14, "2"), red(26, "123"), red(28, "3")}},
      {"no triples with cliques of two at most",
       {{20, "12"}, {21, "23"}, {27, "13"}, {14, "124"}, {26, "1234"}, {28, "34"}},
       2,
       {}},
      // No two or three of 8, 9, 14 and 15 hold fewer digits than cells.
      {"four touching cells",
       {{8, "12"}, {9, "34"}, {14, "13"}, {15, "24"}, {7, "15"}, {16, "45"}},
       4,
       {green(8, "12"), green(9, "34"), green(14, "13"), green(15, "24"), red(7, "1"), red(16, "4")}},
      {"no cliques of four with three at most",
       {{8, "12"}, {9, "34"}, {14, "13"}, {15, "24"}, {7, "15"}, {16, "45"}},
       3,
       {}},
      {"bound through the group alone: cells 6 and 30 do not touch",
       {{6, "45"}, {30, "45"}, {12, "34"}, {18, "14"}, {24, "23"}, {5, "15"}},
       4,
       {green(6, "45"), green(30, "45"), red(12, "4"), red(18, "4")}},
      {"more than six entries",
       {{6, "12"}, {12, "12"}, {5, "13"}, {11, "235"}, {17, "12"}, {18, "14"}, {24, "24"}, {30, "125"}},
       4,
       {green(6, "12"), green(12, "12"), red(5, "1"), red(11, "2"), red(18, "1"), red(24, "2"), red(30, "12")}},
      {"every clique of two before any of three",
       {{20, "12"}, {21, "23"}, {27, "13"}, {14, "124"}, {26, "1234"}, {28, "34"}, {35, "45"}, {36, "45"}, {29, "24"}},
       4,
       {green(35, "45"), green(36, "45"), red(29, "4")}},
      {"the lowest first cell",
       {{8, "12"}, {9, "12"}, {2, "123"}, {4, "45"}, {5, "45"}, {11, "14"}},
       4,
       {green(4, "45"), green(5, "45"), red(11, "4")}},
      // Cells 8 and 9 qualify first, but nothing bound to both has 1 or 2.
      {"a clique that takes nothing is passed over",
       {{8, "12"}, {9, "12"}, {13, "12"}, {7, "13"}},
       4,
       {green(8, "12"), green(13, "12"), red(7, "1")}},
      // Cell 2 touches 8 and 9, which hold three digits together.
      {"more digits than cells", {{8, "12"}, {9, "13"}, {2, "14"}}, 4, {}},
  };
  TMarkList marks;
  std::memset(&marks, 0xA5, sizeof marks);
  for (const Case& c : cases) {
    TBoard b = emptyCells(c.options);
    const TBoard before = b;
    EXPECT_EQ(findBoundSubset(b, marks, c.maxSize), !c.expected.empty()) << c.name;
    EXPECT_EQ(entriesOf(marks), c.expected) << c.name;
    EXPECT_TRUE(sameBoard(b, before)) << c.name;
  }
}

}  // namespace
