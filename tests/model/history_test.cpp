// The record of board changes behind undo and redo: steps taken back and done
// again exactly, what is no step, the limit of steps, and the memory that a
// full history takes.
#include "history.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "board.h"
#include "game.h"
#include "moves.h"
#include "puzzle_data.h"
#include "same_board.h"

namespace {

using TBoardChange = void (*)(TBoard&);

// Records what the change does to the board, as one step.
bool recordChange(THistory& history, TBoard& b, TBoardChange change) {
  const TBoardState before = boardState(b);
  change(b);
  return recordStep(history, before, boardState(b), 7, 9);
}

class HistoryTest : public ::testing::Test {
 protected:
  TBoard b = givensBoard(testPuzzle("basic-6x6-4"));
  THistory history;
};

// Each change taken back leaves the whole board as before it, cells past the
// board included, and done again as after it.
TEST_F(HistoryTest, StepsTakenBackAndDoneAgainExactly) {
  struct Case {
    const char* name;
    TBoardChange change;
  };
  const Case cases[] = {
      {"digit placed",
       [](TBoard& board) { ASSERT_TRUE(placeDigit(board, 8, lowestDigit(board.cells[8].options), dkPlayed)); }},
      {"digit removed", [](TBoard& board) { removeDigits(board, {dkGiven}); }},
      {"option struck", [](TBoard& board) { strikeOption(board, 8, lowestDigit(board.cells[8].options)); }},
      {"wall turned over",
       [](TBoard& board) { setSideWall(board, 8, wallRight, (board.cells[8].walls & wallRight) == 0); }},
      {"board shrunk", [](TBoard& board) { ASSERT_TRUE(setBoardSize(board, 5, 5)); }},
      {"board grown over a larger one's cells",
       [](TBoard& board) {
         ASSERT_TRUE(setBoardSize(board, 7, 6));
         for (int a = 37; a <= 42; ++a) EXPECT_EQ(board.cells[a].digit, 0);
       }},
  };
  // Cells past the board hold what a larger puzzle left there.
  for (int a = 37; a <= maxCells; ++a) b.cells[a] = {dkGiven, 2, 4, 9, 15, 0};
  std::vector<TBoard> states = {b};
  for (const Case& c : cases) {
    ASSERT_TRUE(recordChange(history, b, c.change)) << c.name;
    states.push_back(b);
    ASSERT_FALSE(sameBoard(states.back(), states[states.size() - 2])) << c.name;
  }
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    const THistoryStep* step = stepBack(history, b);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->cursorBefore, 7);
    EXPECT_TRUE(sameBoard(b, states[k - 1])) << "back before " << cases[k - 1].name;
  }
  EXPECT_EQ(stepBack(history, b), nullptr);
  EXPECT_TRUE(sameBoard(b, states[0])) << "nothing more to take back changes nothing";
  for (std::size_t k = 1; k < states.size(); ++k) {
    const THistoryStep* step = stepForward(history, b);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->cursorAfter, 9);
    EXPECT_TRUE(sameBoard(b, states[k])) << "again after " << cases[k - 1].name;
  }
  EXPECT_EQ(stepForward(history, b), nullptr);
  EXPECT_TRUE(sameBoard(b, states.back()));
}

// Red circles are no part of a step, and a step back or forward leaves them.
TEST_F(HistoryTest, MarksAreNoStepAndStayPut) {
  EXPECT_FALSE(recordChange(history, b, [](TBoard& board) { setCellMark(board, 3, true); }));
  EXPECT_TRUE(history.steps.empty());
  ASSERT_TRUE(
      recordChange(history, b, [](TBoard& board) { strikeOption(board, 8, lowestDigit(board.cells[8].options)); }));
  setCellMark(b, 8, true);
  stepBack(history, b);
  EXPECT_EQ(b.cells[8].mark, 1);
  EXPECT_EQ(b.cells[3].mark, 1);
}

// A step after a step back drops what could have been done again; a board
// that did not change is no step and keeps it.
TEST_F(HistoryTest, NewStepDropsTheStepsAhead) {
  ASSERT_TRUE(
      recordChange(history, b, [](TBoard& board) { strikeOption(board, 8, lowestDigit(board.cells[8].options)); }));
  ASSERT_TRUE(
      recordChange(history, b, [](TBoard& board) { strikeOption(board, 9, lowestDigit(board.cells[9].options)); }));
  stepBack(history, b);
  EXPECT_FALSE(recordChange(history, b, [](TBoard&) {}));
  EXPECT_EQ(history.steps.size(), 2u);
  ASSERT_TRUE(recordChange(history, b, [](TBoard& board) { setSideWall(board, 8, wallTop, false); }));
  const TBoard now = b;
  EXPECT_EQ(history.steps.size(), 2u);
  EXPECT_EQ(stepForward(history, b), nullptr);
  EXPECT_TRUE(sameBoard(b, now));
}

// The oldest step goes beyond the limit: of 1,001 steps the last 1,000 can be
// taken back.
TEST_F(HistoryTest, KeepsTheLast1000Steps) {
  for (int k = 0; k <= int(historyLimit); ++k) {
    TBoardState before = boardState(b), after = before;
    after.cell[1].options = std::uint8_t(k);
    after.cell[2].options = std::uint8_t(k >> 8);
    before.cell[1].options = std::uint8_t(k - 1);  // so that every step changes cell 1
    ASSERT_TRUE(recordStep(history, before, after, 0, 0));
  }
  EXPECT_EQ(history.steps.size(), historyLimit);
  std::size_t back = 0;
  while (stepBack(history, b) != nullptr) ++back;
  EXPECT_EQ(back, historyLimit);
  EXPECT_EQ(b.cells[1].options, 0) << "the step from 0 to 1 is the oldest one kept";
}

// What the allocator holds in use, in bytes.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// 1,000 steps that each change every one of the 150 cells and the size take
// less than 2 MB, and a history at its limit does not grow any further. A
// step keeps the whole board before and after it, so every step, the largest
// change or the smallest, takes the same room.
TEST(HistoryMemory, ThousandLargestStepsTakeLessThanTwoMegabytes) {
  TBoardState a{}, b{};
  a.width = 15;
  a.height = 10;
  b.width = 5;
  b.height = 5;
  for (int n = 1; n <= maxCells; ++n) {
    a.cell[n] = {dkNone, 0, 62, 1, 15};
    b.cell[n] = {dkGiven, 3, 8, 2, 0};
  }
  constexpr std::size_t largestStep = sizeof(THistoryStep);

  const std::size_t start = heapInUse();
  auto history = std::make_unique<THistory>();
  for (std::size_t k = 0; k < historyLimit; ++k) recordStep(*history, k % 2 ? b : a, k % 2 ? a : b, 1, 2);
  const std::size_t full = heapInUse() - start;
  for (std::size_t k = 0; k < historyLimit; ++k) recordStep(*history, k % 2 ? b : a, k % 2 ? a : b, 1, 2);
  const std::size_t fullAgain = heapInUse() - start;
  ASSERT_EQ(history->steps.size(), historyLimit);
  if (full < historyLimit * largestStep) GTEST_SKIP() << "the allocator does not report what it holds";

  std::printf("history of %zu steps of %zu bytes: %zu bytes\n", historyLimit, largestStep, full);
  EXPECT_LT(full, 2000000u);
  EXPECT_LT(fullAgain, full + 4096) << "a full history stays at its size";
}

// Steps that put whole new boards in place (a puzzle read from a picture)
// keep the boards besides: the history keeps the latest of them and stays
// under 2 MB however many come, and the latest can still be undone in turn.
TEST(HistoryMemory, ManyWholeBoardStepsStayUnderTwoMegabytes) {
  const TBoard boards[2] = {givensBoard(testPuzzle("basic-6x6-4")), givensBoard(testPuzzle("deep-15x10-1"))};
  const std::size_t start = heapInUse();
  auto history = std::make_unique<THistory>();
  TBoard b = boards[0];
  for (std::size_t k = 0; k < 2 * historyLimit; ++k) {
    const TBoardState before = boardState(b);
    if (k % 2 == 0) {  // a new board, then a step on it
      const auto wholeBefore = std::make_shared<const TWholeBoard>(TWholeBoard{b, gmPlay});
      b = boards[k / 2 % 2];
      ASSERT_TRUE(recordStep(*history, THistoryStep{before,
                                                    boardState(b),
                                                    1,
                                                    2,
                                                    {},
                                                    {},
                                                    wholeBefore,
                                                    std::make_shared<const TWholeBoard>(TWholeBoard{b, gmPlay})}));
    } else {
      b.cells[1].options ^= 2;
      ASSERT_TRUE(recordStep(*history, before, boardState(b), 2, 1));
    }
  }
  const std::size_t full = heapInUse() - start;
  const auto holdsWholeBoards = [](const THistoryStep& s) { return s.wholeBefore != nullptr; };
  const auto whole = std::size_t(std::count_if(history->steps.begin(), history->steps.end(), holdsWholeBoards));
  EXPECT_EQ(whole, wholeBoardStepLimit);
  if (full >= history->steps.size() * sizeof(THistoryStep)) {
    std::printf("history of %zu steps, %zu with whole boards: %zu bytes\n", history->steps.size(), whole, full);
    EXPECT_LT(full, 2000000u);
  }

  // Every step kept can be undone, back to the board before the oldest.
  const TBoardState oldest = history->steps.front().before;
  std::size_t back = 0;
  while (stepBack(*history, b) != nullptr) ++back;
  EXPECT_EQ(back, history->steps.size());
  EXPECT_TRUE(boardState(b) == oldest);
}

// The most a game's history can hold: a picture read with a wall in doubt
// (a 15 x 10 grid with a given waiting in every cell), 950 wall strokes on
// it, then 49 more such pictures, each with other givens. Every step keeps
// the givens waiting before and after it, and the whole boards are at their
// limit. Going on the same way does not make it grow.
TEST(HistoryMemory, AGameAtItsWorstStaysUnderTwoMegabytes) {
  const std::size_t start = heapInUse();
  auto game = std::make_unique<TGame>();
  const TBoard grid = game->board();
  const auto picture = [&](int k) {
    TWaitingGivens givens;
    for (int a = 1; a <= maxCells; ++a) givens.push_back({std::uint8_t(a), std::uint8_t(1 + (a + k) % 5)});
    game->apply(TMove::newBoard(grid, gmGrid, givens));
  };
  const auto round = [&](int first) {
    picture(first);
    for (int k = 0; k < 950; ++k) game->apply(TMove::wall(1, wallRight, k % 2 == 0));
    for (int k = 1; k < 50; ++k) picture(first + k);
  };
  round(0);
  const std::size_t full = heapInUse() - start;
  ASSERT_EQ(game->history().steps.size(), historyLimit);
  EXPECT_EQ(game->waitingGivens().size(), std::size_t(maxCells));
  round(50);
  const std::size_t fullAgain = heapInUse() - start;
  if (full < historyLimit * sizeof(THistoryStep)) GTEST_SKIP() << "the allocator does not report what it holds";

  std::printf("a game's history at its worst: %zu bytes\n", full);
  EXPECT_LT(full, 2000000u);
  EXPECT_LT(fullAgain, full + 4096) << "a full history stays at its size";
  // The givens of every step are still there to be taken back to.
  while (game->history().done > 951) game->apply(TMove::only(TMoveKind::undo));
  EXPECT_EQ(game->waitingGivens().size(), std::size_t(maxCells));
  EXPECT_EQ(game->waitingGivens()[0].digit, 1 + (1 + 50) % 5);
}

}  // namespace
