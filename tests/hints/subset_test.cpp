// The subset finder: a pair or a triple of members whose digits the other
// members of the group cannot have.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "board.h"
#include "hint_board.h"
#include "hints.h"

namespace {

// Groups by first cell: 3 = cells 3, 4, 5, 6, 12 (five cells);
// 12 = 16, 20, 21, 22 (four); 16 = 23, 24, 29 (three); 17 = 25 to 28 (four);
// 18 = 30, 35, 36 (three); 19 = 31 to 34 (four); the others one cell each.
const char* const layout =
    "ABCCCC"
    "DEFGHC"
    "IJKLMN"
    "OLLLPP"
    "QQQQPR"
    "SSSSRR";

using TOptionVector = std::vector<std::pair<int, const char*>>;

TOptionVector join(TOptionVector a, const TOptionVector& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Group 3: no two members hold two digits together; members 1, 2 and 3 hold
// the three digits 1, 2, 3, which members 4 and 5 have too.
const TOptionVector tripleInGroup3 = {{3, "12"}, {4, "23"}, {5, "13"}, {6, "145"}, {12, "345"}};
const THintMarks tripleFind = marksOf(
    {{3, digits("123"), 0}, {4, digits("123"), 0}, {5, digits("123"), 0}, {6, 0, digits("1")}, {12, 0, digits("3")}});

// Group 12: members 1 and 2 hold the pair 1, 2, which member 3 has too.
const TOptionVector pairInGroup12 = {{16, "12"}, {20, "12"}, {21, "1234"}, {22, "34"}};
const THintMarks pairFind = marksOf({{16, digits("12"), 0}, {20, digits("12"), 0}, {21, 0, digits("12")}, {22, 0, 0}});

TEST(SubsetTest, FindsAndTieBreaks) {
  struct Case {
    const char* name;
    TOptionVector options;
    bool found;
    THintMarks expected;
  };
  // Cases run in this order on one list, so that each call must empty what
  // the call before left in it.
  const Case cases[] = {
      {"triple in a five-cell group", tripleInGroup3, true, tripleFind},
      {"pair in a four-cell group", pairInGroup12, true, pairFind},
      {"a pair in group 12 wins over a triple in group 3", join(tripleInGroup3, pairInGroup12), true, pairFind},
      {"nothing", {}, false, {}},
      {"a pair whose digits no other member has is passed over",
       {{3, "12"}, {4, "12"}, {5, "34"}, {6, "34"}, {12, "345"}},
       true,
       marksOf({{3, 0, 0}, {4, 0, 0}, {5, digits("34"), 0}, {6, digits("34"), 0}, {12, 0, digits("34")}})},
      {"first pattern in table order",
       {{3, "12"}, {4, "12"}, {5, "123"}, {6, "34"}, {12, "34"}},
       true,
       marksOf({{3, digits("12"), 0}, {4, digits("12"), 0}, {5, 0, digits("12")}, {6, 0, 0}, {12, 0, 0}})},
      {"lowest group among pairs", join({{25, "34"}, {26, "134"}, {27, "12"}, {28, "12"}}, pairInGroup12), true,
       pairFind},
      {"three-cell group is not searched", {{23, "12"}, {24, "12"}, {29, "123"}}, false, {}},
      {"four-cell group is not searched for triples",
       {{25, "123"}, {26, "123"}, {27, "123"}, {28, "1234"}},
       false,
       {}},
  };

  // The group numbers the cases rely on.
  TBoard b = tracedBoard(6, 6, layout);
  ASSERT_EQ(b.cells[3].group, 3);
  ASSERT_EQ(b.groupSize[3], 5);
  ASSERT_EQ(b.cells[16].group, 12);
  ASSERT_EQ(b.groupSize[12], 4);
  ASSERT_EQ(b.cells[23].group, 16);
  ASSERT_EQ(b.cells[25].group, 17);
  ASSERT_EQ(b.groupSize[17], 4);

  THintMarks marks;
  std::memset(&marks, 0xA5, sizeof marks);
  for (const Case& c : cases) {
    b = tracedBoard(6, 6, layout);
    setEveryOption(b, digits("5"));
    for (const auto& [cell, list] : c.options) b.cells[cell].options = digits(list);
    EXPECT_EQ(findSubset(b, marks), c.found) << c.name;
    EXPECT_EQ(marks, c.expected) << c.name;
  }
}

}  // namespace
