// The exclusion finder: options of a cell that a neighbouring group excludes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "board.h"
#include "hint_board.h"
#include "hints.h"
#include "puzzle_data.h"

namespace {

// Groups: 1 = cells 1, 2, 6, 7; 2 = 3, 8, 9; 3 = 4, 5, 10, 15; 4 = 11 to 14;
// 5 = 16 to 20; 6 = 21 to 25.
const char* const layout =
    "AAGBB"
    "AAGGB"
    "CCCCB"
    "DDDDD"
    "EEEEE";

// Every cell of the board has the single option 5, so that only the cells a
// case sets take part.
TBoard background() {
  TBoard b = tracedBoard(5, 5, layout);
  setEveryOption(b, digits("5"));
  return b;
}

// Cell 12 loses 1: group 5 needs it, and its members 16 and 17 that can take
// it touch cell 12, while its far members 19 and 20 cannot. Cell 16 would
// lose 1 through group 4 (cell 12 touches it), but cell 12 comes first.
const std::vector<std::pair<int, const char*>> fiveCellGroup = {{12, "12"}, {16, "13"}, {17, "13"},
                                                                {18, "34"}, {19, "34"}, {20, "25"}};
const THintMarks fiveCellFind =
    marksOf({{12, 0, digits("1")}, {16, digits("1"), 0}, {17, digits("1"), 0}, {18, 0, 0}, {19, 0, 0}, {20, 0, 0}});

TEST(ExclusionTest, FindsAndTieBreaks) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> options;
    bool found;
    THintMarks expected;
  };
  auto with = [](std::vector<std::pair<int, const char*>> a, std::vector<std::pair<int, const char*>> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Cases run in this order on one list, so that each call must empty what
  // the call before left in it.
  const Case cases[] = {
      {"five-cell group fills all six entries; the lowest cell wins over a later one "
       "with a lower group",
       fiveCellGroup, true, fiveCellFind},
      {"three-cell group: entries past its members are empty",
       {{1, "12"}, {7, "12"}, {3, "13"}, {8, "123"}, {9, "23"}},
       true,
       marksOf({{7, 0, digits("1")}, {3, digits("1"), 0}, {8, digits("1"), 0}, {9, 0, 0}})},
      {"a far member keeps the digit however many members touch",
       {{1, "12"}, {7, "12"}, {3, "13"}, {8, "123"}, {9, "123"}},
       false,
       {}},
      {"members with one option count neither near nor far",
       {{1, "12"}, {7, "12"}, {3, "1"}, {8, "23"}, {9, "2"}},
       true,
       marksOf({{7, 0, digits("2")}, {3, 0, 0}, {8, digits("2"), 0}, {9, digits("2"), 0}})},
      {"the cell's own group is never used", {{1, "12"}, {2, "12"}, {6, "12"}, {7, "12"}}, false, {}},
      {"with group 5 far member 20 able to take 1, cell 16 loses it through group 4",
       with(fiveCellGroup, {{20, "125"}}), true,
       marksOf({{16, 0, digits("1")}, {11, 0, 0}, {12, digits("1"), 0}, {13, 0, 0}, {14, 0, 0}})},
      {"for that cell the lowest group wins, with every digit it excludes",
       {{1, "123"}, {7, "123"}, {3, "12"}, {8, "12"}, {9, "34"}, {11, "34"}, {12, "34"}, {13, "34"}, {14, "12"}},
       true,
       marksOf({{7, 0, digits("12")}, {3, digits("12"), 0}, {8, digits("12"), 0}, {9, 0, 0}})},
      {"every cell with one option", {}, false, {}},
  };

  THintMarks marks;
  std::memset(&marks, 0xA5, sizeof marks);
  for (const Case& c : cases) {
    TBoard b = background();
    for (const auto& [cell, list] : c.options) b.cells[cell].options = digits(list);
    EXPECT_EQ(findExclusion(b, marks), c.found) << c.name;
    EXPECT_EQ(marks, c.expected) << c.name;
  }
}

// Carrying out an option hint, whichever finder made the list: every entry's
// red digits leave its cell, green ones stay, and the count is of the digits
// that were there to go. Entries that name no board cell are passed over.
TEST(ExclusionTest, CarryingOutTakesEveryEntrysRedOptions) {
  TBoard b = background();
  setOptions(b, {{12, "12"}, {16, "13"}, {17, "135"}, {20, "25"}});
  b.cells[26].options = digits("12");
  b.cells[0].options = digits("12");
  const THintMarks marks = marksOf({{12, 0, digits("1")},
                                    {16, digits("1"), 0},
                                    {17, digits("1"), digits("345")},
                                    {26, 0, digits("1")},
                                    {0, 0, digits("1")},
                                    {20, 0, digits("4")}});
  EXPECT_EQ(removeHintOptions(b, marks), 1 + 2);
  EXPECT_EQ(b.cells[12].options, digits("2"));
  EXPECT_EQ(b.cells[16].options, digits("13"));
  EXPECT_EQ(b.cells[17].options, digits("1"));
  EXPECT_EQ(b.cells[20].options, digits("25"));
  EXPECT_EQ(b.cells[26].options, digits("12")) << "not a board cell";
  EXPECT_EQ(b.cells[0].options, digits("12"));
  EXPECT_EQ(removeHintOptions(b, marks), 0) << "a second time finds nothing to take";

  // The exclusion finder's own list, carried out, leaves nothing to find there.
  b = background();
  for (const auto& [cell, list] : fiveCellGroup) b.cells[cell].options = digits(list);
  THintMarks found;
  ASSERT_TRUE(findExclusion(b, found));
  EXPECT_EQ(removeHintOptions(b, found), 1);
  EXPECT_EQ(b.cells[12].options, digits("2"));
  EXPECT_FALSE(findExclusion(b, found));
}

// The plain search, every other group for every cell in turn. The finder
// goes the other way round, from each group to the few cells it can take a
// digit from, and must come to the same result.
bool plainExclusion(const TBoard& b, THintMarks& marks) {
  marks = {};
  for (int c = 1; c <= boardCells(b); ++c) {
    const std::uint8_t options = b.cells[c].options;
    if (countDigits(options) < 2) continue;
    for (int g = 1; g <= b.groupCount; ++g) {
      if (g == b.cells[c].group) continue;
      std::uint8_t near = 0, far = 0;
      for (int k = 1; k <= b.groupSize[g]; ++k) {
        const std::uint8_t m = b.groupMembers[k][g];
        if (countDigits(b.cells[m].options) < 2) continue;
        if (isNeighbour(b, std::uint8_t(c), m))
          near |= b.cells[m].options;
        else
          far |= b.cells[m].options;
      }
      const std::uint8_t remove = options & near & std::uint8_t(~far);
      if (remove == 0) continue;
      marks.entry[1] = {std::uint8_t(c), 0, remove};
      for (int k = 1; k <= b.groupSize[g]; ++k) {
        const std::uint8_t m = b.groupMembers[k][g];
        marks.entry[k + 1] = {m, std::uint8_t(b.cells[m].options & remove), 0};
      }
      return true;
    }
  }
  return false;
}

TEST(ExclusionRealPuzzles, SameResultAsTheSearchOverEveryGroup) {
  std::mt19937 random(20240611);
  int finds = 0, boards = 0;
  for (const TestPuzzle& p : testPuzzles()) {
    for (int round = 0; round < 60; ++round) {
      TBoard b = givensBoard(p);
      // Strike out options at random: from none to most of them.
      const unsigned keep = 4 + round % 12;  // in sixteenths
      for (int i = 1; i <= boardCells(b); ++i) {
        TCell& cell = b.cells[i];
        if (cell.digit != 0) continue;
        for (std::uint8_t d = 1; d <= 5; ++d)
          if (random() % 16 >= keep) cell.options &= std::uint8_t(~(1u << d));
      }
      THintMarks fast, plain;
      const bool found = findExclusion(b, fast);
      ASSERT_EQ(found, plainExclusion(b, plain)) << p.id << " round " << round;
      ASSERT_EQ(fast, plain) << p.id << " round " << round;
      finds += found;
      ++boards;
    }
  }
  // Both outcomes must have been compared many times.
  EXPECT_GT(finds, boards / 4);
  EXPECT_LT(finds, boards);
}

}  // namespace
