// The single-option and only-cell finders.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board.h"
#include "hint_board.h"
#include "hints.h"
#include "puzzle_data.h"

namespace {

// Groups: 1 = cells 1, 2, 3; 2 = 4, 5 (two cells); 3 = 6 to 9;
// 4 = 10, 15, 20, 25; 5 = 11 to 14; 6 = 16 to 19; 7 = 21 to 24.
const char* const smallGroups =
    "AAABB"
    "CCCCD"
    "EEEED"
    "FFFFD"
    "GGGGD";

// No find can equal this, as 7 is not a digit of the puzzle. Comparing a hint with it after a
// failed search shows that the finder wrote nothing.
const TDigitHint untouched = {77, 7};

struct Case {
  const char* name;
  std::vector<std::pair<int, const char*>> options;
  std::vector<std::pair<int, int>> digits;  // put without elimination
  bool found;
  TDigitHint expected;
};

// Options go in first, since putDigit then overwrites its cell's mask with the single bit of the
// digit. The other cells keep their options, so a case must itself list what they should have
// lost.
void setUp(TBoard& b, const Case& c) {
  for (const auto& [cell, list] : c.options) b.cells[cell].options = digits(list);
  for (const auto& [cell, digit] : c.digits) putDigit(b, cell, std::uint8_t(digit));
}

TEST(SingleOptionTest, LowestEmptyCellWithOneOption) {
  // Cell 5 holding 2 has mask 4, a single option just like cell 40, so the finder must look at the
  // digit too and not only count options.
  const Case cases[] = {
      {"cells 12 and 40 with one option: cell 12", {{12, "3"}, {40, "5"}}, {}, true, {12, 3}},
      {"a cell holding a digit is passed over", {{40, "5"}}, {{5, 2}}, true, {40, 5}},
      {"an empty cell without options is no find", {{3, ""}, {40, "4"}}, {}, true, {40, 4}},
      {"nothing forced", {}, {}, false, untouched},
      {"digits only", {}, {{1, 1}, {2, 2}}, false, untouched},
  };
  for (const Case& c : cases) {
    TBoard b = tracedBoard(15, 10, stripLayout());
    setUp(b, c);
    TDigitHint hint = untouched;
    EXPECT_EQ(findSingleOption(b, hint), c.found) << c.name;
    EXPECT_EQ(hint, c.expected) << c.name;
  }
}

TEST(OnlyCellTest, FirstMemberThatAloneCanTakeADigit) {
  // In group 3 with options 123, 24, 123 and 13, digit 2 has three places but 4 only cell 7, which
  // gives {7, 4}. With 12, 34, 23 and 23 both 1 and 4 have one place, and cell 6 comes before cell
  // 7. When cell 1 holds 1, that digit has one place too, but a filled cell needs no hint.
  const Case cases[] = {
      {"only the third member can take 3", {{1, "12"}, {2, "12"}, {3, "123"}}, {}, true, {3, 3}},
      {"a member holding a digit is no find, nor are the two others",
       {{2, "23"}, {3, "23"}},
       {{1, 1}},
       false,
       untouched},
      {"two-cell group is not searched", {{4, "2"}, {5, "1"}}, {}, false, untouched},
      {"forced digit among more options", {{6, "123"}, {7, "24"}, {8, "123"}, {9, "13"}}, {}, true, {7, 4}},
      {"a member holding a digit counts with its digit", {{7, "123"}, {8, "12"}, {9, "12"}}, {{6, 4}}, true, {7, 3}},
      {"first qualifying member of the group", {{6, "12"}, {7, "34"}, {8, "23"}, {9, "23"}}, {}, true, {6, 1}},
      {"lowest qualifying group",
       {{1, "12"}, {2, "12"}, {3, "123"}, {6, "123"}, {7, "24"}, {8, "123"}, {9, "13"}},
       {},
       true,
       {3, 3}},
      {"a later group when the first has none",
       {{1, "23"}, {2, "23"}, {16, "123"}, {17, "123"}, {18, "1234"}, {19, "123"}},
       {{3, 1}},
       true,
       {18, 4}},
  };
  for (const Case& c : cases) {
    TBoard b = tracedBoard(5, 5, smallGroups);
    setUp(b, c);
    TDigitHint hint = untouched;
    EXPECT_EQ(findOnlyCell(b, hint), c.found) << c.name;
    EXPECT_EQ(hint, c.expected) << c.name;
  }
}

// A two-cell group whose cells each are the only place for a digit is left
// to the single-option finder.
TEST(OnlyCellTest, TwoCellGroupIsLeftToSingleOption) {
  TBoard b = tracedBoard(5, 5, smallGroups);
  setOptions(b, {{4, "2"}, {5, "1"}});
  TDigitHint hint = untouched;
  EXPECT_FALSE(findOnlyCell(b, hint));
  EXPECT_TRUE(findSingleOption(b, hint));
  // Cell 5 has a single option as well; the lower cell wins.
  EXPECT_EQ(hint, (TDigitHint{4, 2}));
}

// In a solved group of three or more cells each digit has exactly one place, which is just what
// findOnlyCell looks for, so it must pass over these cells because they are filled.
TEST(DigitHintsRealPuzzles, NothingOnASolvedBoard) {
  for (const TestPuzzle& p : testPuzzles()) {
    TBoard b = givensBoard(p);
    for (std::size_t i = 0; i < p.solution.size(); ++i)
      if (b.cells[i + 1].digit == 0) {
        ASSERT_TRUE(placeDigit(b, std::uint8_t(i + 1), p.solution[i], dkPlayed)) << p.id;
      }
    TDigitHint hint = untouched;
    EXPECT_FALSE(findSingleOption(b, hint)) << p.id;
    EXPECT_FALSE(findOnlyCell(b, hint)) << p.id;
    EXPECT_EQ(hint, untouched) << p.id;
  }
}

}  // namespace
