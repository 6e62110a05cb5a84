// Deeper step 3, the what-if: a digit that, placed on a copy of the board,
// leads to a contradiction within six hints.
#include <gtest/gtest.h>

#include <cstring>

#include "game_unit.h"
#include "hint_board.h"
#include "made_puzzles.h"
#include "model_snapshot.h"
#include "next_step.h"

bool operator==(const TWhatIfHint& a, const TWhatIfHint& b) {
  return a.cell == b.cell && a.digit == b.digit && a.steps == b.steps && a.code == b.code;
}

void PrintTo(const TWhatIfHint& h, std::ostream* os) {
  *os << "cell " << int(h.cell) << " digit " << int(h.digit) << " steps " << int(h.steps) << " code 0x" << std::hex
      << h.code << std::dec;
}

namespace {

// Places d in cell c and carries out hints, as the what-if does on its copy,
// until a contradiction or until nothing is found or limit hints have been
// carried out. Returns the hints before the contradiction, or -1 without
// one. The board is put back afterwards.
int hintsToContradiction(std::uint8_t c, std::uint8_t d, int limit) {
  const ModelSnapshot before = takeSnapshot();
  int result = -1;
  placeDigit(c, d, dkPlayed);
  for (int steps = 0;; ++steps) {
    if (checkConsistency() != 0) {
      result = steps;
      break;
    }
    if (steps == limit || carryOutNextHint(boundSubsetWhatIfSize) == hkNone) break;
  }
  std::memcpy(cells, before.board.cells, sizeof cells);
  return result;
}

// The puzzle stalls after five basic hints. Placing 4 in cell 7 then leads,
// through an exclusion, two single options, an only cell, a subset and a
// bound subset, to cell 14 without options; every option of cells 4 and 6,
// and 2 of cell 7, needs more hints or none.
TEST(WhatIfTest, FirstDigitThatRunsAground) {
  struct Case {
    const char* name;
    TOptionList struck;  // options struck after the basic hints
    TWhatIfHint expected;
  };
  const Case cases[] = {
      {"six hints on the copy", {}, {7, 4, 6, ccNoOptions + 14}},
      // Group 1 (cells 1, 6, 11, 16, 21) keeps 2 only in cells 6 and 11,
      // which both touch cell 7.
      {"no hints: the lower digit of the same cell", {{21, "2"}}, {7, 2, 0, ccMissingDigit | 0x400 | 1}},
      {"a lower cell", {{8, "5"}}, {6, 5, 4, ccMissingDigit | 0x400 | 1}},
      {"the lowest cell", {{20, "4"}}, {4, 2, 1, ccMissingDigit | 0x400 | 3}},
  };
  for (const Case& c : cases) {
    loadMade(fiveByFive);
    carryOutBasicHints();
    for (const auto& [cell, list] : c.struck) cells[cell].options &= ~digits(list);
    const ModelSnapshot before = takeSnapshot();
    TWhatIfHint hint = {};
    EXPECT_TRUE(findWhatIf(gameBoard, hint)) << c.name;
    EXPECT_EQ(hint, c.expected) << c.name;
    EXPECT_TRUE(takeSnapshot() == before) << c.name << ": the board changed";
  }
}

TEST(WhatIfTest, SixHintsAtMost) {
  // Groups: G = 1 alone; F = 2, 3, 6, 7, 8; C = 4, 9, 13, 14; E = 5, 10,
  // 15, 20; A = 11, 12, 16, 17; B = 18, 19, 23, 24, 25; D = 21, 22.
  const TMadePuzzle sevenSteps = {5, 5,
                                  "GFFCE"
                                  "FFFCE"
                                  "AACCE"
                                  "AABBE"
                                  "DDBBB",
                                  "00000"
                                  "00000"
                                  "00000"
                                  "00200"
                                  "00003",
                                  ""};
  loadMade(sevenSteps);
  carryOutBasicHints();
  ASSERT_FALSE(isSolved());
  // 4 in cell 4 runs aground after seven single options.
  EXPECT_EQ(hintsToContradiction(4, 4, 7), 7);
  EXPECT_EQ(hintsToContradiction(4, 4, 6), -1);

  const ModelSnapshot before = takeSnapshot();
  TWhatIfHint hint = {9, 9, 9, 9};
  EXPECT_FALSE(findWhatIf(gameBoard, hint));
  EXPECT_EQ(hint, (TWhatIfHint{9, 9, 9, 9}));
  EXPECT_TRUE(takeSnapshot() == before);
}

// The six hints of the first case, one kind each time but single option.
TEST(WhatIfTest, EveryKindServesOnTheCopy) {
  loadMade(fiveByFive);
  carryOutBasicHints();
  const ModelSnapshot before = takeSnapshot();
  ASSERT_TRUE(placeDigit(7, 4, dkPlayed));
  const THintKind expected[] = {hkExclusion, hkSingleOption, hkSingleOption, hkOnlyCell, hkSubset, hkBoundSubset};
  for (THintKind kind : expected) {
    ASSERT_EQ(checkConsistency(), 0);
    EXPECT_EQ(carryOutNextHint(boundSubsetWhatIfSize), kind);
  }
  EXPECT_EQ(checkConsistency(), ccNoOptions + 14);
  std::memcpy(cells, before.board.cells, sizeof cells);
}

}  // namespace
