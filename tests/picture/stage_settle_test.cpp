// Settling a reading: the most likely board, the solver's word on it, the
// search among second readings, a player's digits and the digits left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "picture_maker.h"
#include "reader_stages.h"
#include "seen_board.h"

namespace {

std::vector<std::uint8_t> givensOf(const TBoard& b) {
  std::vector<std::uint8_t> cells;
  for (int a = 1; a <= boardCells(b); ++a)
    if (b.cells[a].kind == dkGiven) cells.push_back(std::uint8_t(a));
  return cells;
}

const TPictureDoubt* doubtAt(const TPictureReading& r, std::uint8_t cell, TDoubtPlace place) {
  const auto it = std::find_if(r.doubts.begin(), r.doubts.end(),
                               [cell, place](const TPictureDoubt& d) { return d.cell == cell && d.place == place; });
  return it == r.doubts.end() ? nullptr : &*it;
}

// Readings with more than one solution are never sure, however certain every
// place was seen: a board without givens, and a minimal puzzle short of one
// of its givens.
TEST(SettleStage, MoreThanOneSolutionIsNeverSure) {
  const TBoard b = madeBoard(9, 7, 12, true);
  ASSERT_GT(b.width, 0);
  TSeenBoard none = seenOf(b);
  for (int a = 1; a <= boardCells(b); ++a) none.digit[a] = {0, 1, 1.0f};
  const TPictureReading bare = settleReading(none);
  ASSERT_EQ(bare.status, psRead);
  EXPECT_EQ(bare.solutions, 2);
  EXPECT_FALSE(bare.sure);
  for (const std::uint8_t given : givensOf(b)) {
    TSeenBoard seen = seenOf(b);
    seen.digit[given] = {0, b.cells[given].digit, 1.0f};
    const TPictureReading r = settleReading(seen);
    ASSERT_EQ(r.status, psRead);
    EXPECT_FALSE(r.sure) << "without the given of cell " << int(given);
    // Unsure because the search changed a place, or because of the count.
    const bool changed =
        std::any_of(r.doubts.begin(), r.doubts.end(), [](const TPictureDoubt& d) { return d.changed; });
    EXPECT_TRUE(changed || r.solutions != 1) << "cell " << int(given);
  }
}

// A given seen as another digit, uncertain, with the right digit as its
// second reading: the search mends it through that second reading, and
// names the place as changed. Only digits whose wrong reading, seen
// certain, gives no puzzle of one solution: the mending is the search's.
TEST(SettleStage, MendsADigitThroughItsSecondReading) {
  const TBoard b = madeBoard(9, 7, 12, true);
  int mended = 0;
  for (const std::uint8_t given : givensOf(b)) {
    const std::uint8_t right = b.cells[given].digit;
    for (std::uint8_t wrong = 1; wrong <= 5; ++wrong) {
      if (wrong == right) continue;
      TSeenBoard seen = seenOf(b);
      seen.digit[given] = {wrong, right, 1.0f};
      const TPictureReading certain = settleReading(seen);
      if (certain.status == psRead && certain.solutions == 1 && certain.leftOut.empty()) continue;
      seen.digit[given].certainty = 0.2f;
      const TPictureReading r = settleReading(seen);
      ASSERT_EQ(r.status, psRead);
      EXPECT_EQ(readingFault(r.board, b), "") << "cell " << int(given) << " seen as " << int(wrong);
      EXPECT_FALSE(r.sure);
      const TPictureDoubt* d = doubtAt(r, given, dpDigit);
      ASSERT_NE(d, nullptr);
      EXPECT_TRUE(d->changed);
      EXPECT_EQ(d->read, right);
      EXPECT_EQ(d->other, wrong);
      ++mended;
      break;
    }
    if (mended == 3) break;
  }
  EXPECT_EQ(mended, 3) << "too few givens whose wrong reading breaks the puzzle";
}

// A player's digits come in as played digits, never as givens; the puzzle's
// givens decide its solution alone, so the reading stays sure. A digit not
// known to be given or a player's is left out and named.
TEST(SettleStage, PlayedDigitsArePlayedAndUnknownOnesLeftOut) {
  const TBoard b = madeBoard(9, 7, 12);
  TSolution solution;
  ASSERT_EQ(solveGivens(b, solution), 1);
  TSeenBoard seen = seenOf(b);
  std::vector<std::uint8_t> played;
  for (int a = 1; a <= boardCells(b) && played.size() < 4; ++a)
    if (b.cells[a].kind == dkNone) {
      seen.digit[a] = {solution.digit[a], 1, 1.0f, true, 1.0f};
      played.push_back(std::uint8_t(a));
    }
  // The board as the picture shows it: the givens and the player's digits.
  TBoard shown = b;
  for (const std::uint8_t a : played) {
    shown.cells[a].kind = dkPlayed;
    shown.cells[a].digit = solution.digit[a];
  }
  const TPictureReading r = settleReading(seen);
  ASSERT_EQ(r.status, psRead);
  EXPECT_TRUE(r.sure);
  EXPECT_EQ(readingFault(r.board, shown), "");
  EXPECT_EQ(r.played, played);
  for (const std::uint8_t a : played) {
    EXPECT_EQ(r.board.cells[a].kind, dkPlayed) << "cell " << int(a);
    EXPECT_EQ(r.board.cells[a].digit, solution.digit[a]) << "cell " << int(a);
  }
  // Not known which: left out, named, never sure.
  seen.digit[played[0]].kindCertainty = 0.3f;
  const TPictureReading unsure = settleReading(seen);
  ASSERT_EQ(unsure.status, psRead);
  EXPECT_FALSE(unsure.sure);
  EXPECT_EQ(unsure.board.cells[played[0]].kind, dkNone);
  EXPECT_EQ(unsure.leftOut, std::vector<std::uint8_t>{played[0]});
  const TPictureDoubt* d = doubtAt(unsure, played[0], dpLeftOut);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->other, solution.digit[played[0]]);
  EXPECT_EQ(doubtText(unsure.board, *d).endsWith(QStringLiteral(" left out?")), true);
}

// Walls read right with a given that cannot stand in its group (a second 1
// in it, seen certain, where no search reaches): the board comes back in
// doubt without that digit, not refused.
TEST(SettleStage, ADigitThatDoesNotFitIsLeftOutNotRefused) {
  const TBoard b = madeBoard(9, 7, 12);
  TSeenBoard seen = seenOf(b);
  std::uint8_t misfit = 0;
  for (int a = boardCells(b); a >= 1 && misfit == 0; --a) {
    if (b.cells[a].kind != dkNone) continue;
    for (int o = 1; o <= boardCells(b); ++o)
      if (o != a && b.cells[o].group == b.cells[a].group && b.cells[o].kind == dkGiven) {
        seen.digit[a] = {b.cells[o].digit, 0, 1.0f};
        misfit = std::uint8_t(a);
        break;
      }
  }
  ASSERT_NE(misfit, 0);
  const TPictureReading r = settleReading(seen);
  ASSERT_EQ(r.status, psRead) << "fault " << int(r.fault);
  EXPECT_FALSE(r.sure);
  EXPECT_EQ(readingFault(r.board, b), "");
  EXPECT_EQ(r.leftOut, std::vector<std::uint8_t>{misfit});
  EXPECT_NE(doubtAt(r, misfit, dpLeftOut), nullptr);
}

// Sure needs all of it: a read board, nothing in doubt or left out, nothing
// changed, exactly one solution, decided.
TEST(SettleStage, SureNeedsEverything) {
  TPictureReading r;
  r.status = psRead;
  r.solutions = 1;
  r.decided = true;
  EXPECT_TRUE(readingIsSure(r, false));
  EXPECT_FALSE(readingIsSure(r, true));
  struct TCase {
    const char* name;
    void (*spoil)(TPictureReading&);
  };
  const TCase cases[] = {
      {"refused", [](TPictureReading& x) { x.status = psNoPuzzle; }},
      {"two solutions", [](TPictureReading& x) { x.solutions = 2; }},
      {"no solution", [](TPictureReading& x) { x.solutions = 0; }},
      {"undecided", [](TPictureReading& x) { x.decided = false; }},
      {"a doubt",
       [](TPictureReading& x) {
         x.doubts.push_back({1, dpDigit, 1, 2, 0.3f, false});
       }},
      {"a digit left out", [](TPictureReading& x) { x.leftOut.push_back(3); }},
  };
  for (const TCase& c : cases) {
    TPictureReading spoilt = r;
    c.spoil(spoilt);
    EXPECT_FALSE(readingIsSure(spoilt, false)) << c.name;
  }
}

}  // namespace
