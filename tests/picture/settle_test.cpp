// From what was seen to a reading: the solver's word, the bounded search
// among the next most likely readings, and what is reported in doubt.
#include <gtest/gtest.h>

#include "picture_core.h"
#include "picture_maker.h"
#include "seen_board.h"
#include "solver.h"

namespace {

std::uint8_t innerWall(const TBoard& b) {
  for (int a = 1; a <= boardCells(b); ++a)
    if ((a - 1) % b.width + 1 < b.width && (b.cells[a].walls & wallRight)) return std::uint8_t(a);
  return 0;
}

TEST(Settle, SureOnlyWhenAllIsCertainAndTheSolutionUnique) {
  const TBoard b = madeBoard(9, 7, 12);
  const TPictureReading reading = settleReading(seenOf(b));
  ASSERT_EQ(reading.status, psRead);
  EXPECT_TRUE(reading.sure);
  EXPECT_TRUE(reading.doubts.empty());
  EXPECT_EQ(readingFault(reading.board, b), "");
}

// A given seen with little certainty, though seen right: the board is read as
// seen, but not sure, and the place is named with its alternative.
TEST(Settle, UncertainPlaceIsReportedNotChanged) {
  const TBoard b = madeBoard(9, 7, 12);
  TSeenBoard seen = seenOf(b);
  std::uint8_t given = 1;
  while (b.cells[given].kind != dkGiven) ++given;
  seen.digit[given].certainty = 0.3f;
  seen.digit[given].second = b.cells[given].digit == 5 ? 4 : 5;
  const TPictureReading reading = settleReading(seen);
  ASSERT_EQ(reading.status, psRead);
  EXPECT_FALSE(reading.sure);
  EXPECT_EQ(readingFault(reading.board, b), "");
  ASSERT_EQ(reading.doubts.size(), 1u);
  EXPECT_EQ(reading.doubts[0].cell, given);
  EXPECT_EQ(reading.doubts[0].place, dpDigit);
  EXPECT_EQ(reading.doubts[0].read, b.cells[given].digit);
  EXPECT_EQ(reading.doubts[0].other, seen.digit[given].second);
  EXPECT_FALSE(reading.doubts[0].changed);
}

// A wall seen as a thin line, with little certainty: the most likely reading
// has no valid groups or not exactly one solution, and the search puts the
// wall back and names it as changed.
TEST(Settle, SearchMendsTheLeastCertainPlace) {
  const TBoard b = madeBoard(9, 7, 12);
  TSeenBoard seen = seenOf(b);
  const std::uint8_t a = innerWall(b);
  ASSERT_NE(a, 0);
  seen.right[a] = {0.0f, 0.2f};
  // Another place a little less sure, which the search must not take instead.
  seen.bottom[1].certainty = 0.9f;
  const TPictureReading reading = settleReading(seen);
  ASSERT_EQ(reading.status, psRead);
  EXPECT_FALSE(reading.sure);
  EXPECT_EQ(readingFault(reading.board, b), "");
  EXPECT_EQ(reading.solutions, 1);
  const auto it = std::find_if(reading.doubts.begin(), reading.doubts.end(),
                               [a](const TPictureDoubt& d) { return d.cell == a && d.place == dpWallRight; });
  ASSERT_NE(it, reading.doubts.end());
  EXPECT_TRUE(it->changed);
  EXPECT_EQ(it->read, 1);
}

// Everything seen certain, but one given wrong, so that the puzzle has no
// solution: the reading is never sure.
TEST(Settle, CertainButUnsolvableIsNotSure) {
  const TBoard b = madeBoard(9, 7, 12);
  TSeenBoard seen = seenOf(b);
  for (int a = 1; a <= boardCells(b); ++a)
    if (b.cells[a].kind == dkNone && b.groupSize[b.cells[a].group] >= 2) {
      // An empty cell seen holding a digit that its solution does not have
      // there: either no valid placement or a different puzzle.
      TSolution solution;
      solveGivens(b, solution);
      seen.digit[a] = {std::uint8_t(solution.digit[a] == 1 ? 2 : 1), 0, 1.0f};
      break;
    }
  const TPictureReading reading = settleReading(seen);
  EXPECT_FALSE(reading.sure);
}

TEST(Settle, GroupsOverFiveCellsAreNoPuzzle) {
  const TBoard b = madeBoard(9, 7, 12);
  TSeenBoard seen = seenOf(b);
  for (int a = 1; a <= boardCells(b); ++a) seen.right[a] = seen.bottom[a] = {0.0f, 1.0f};
  const TPictureReading reading = settleReading(seen);
  EXPECT_EQ(reading.status, psNoPuzzle);
  EXPECT_EQ(reading.fault, pfBadGroups);
}

}  // namespace
