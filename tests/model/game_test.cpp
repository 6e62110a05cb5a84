// The game object: its one function that changes it, what an action's change
// means for the pending hint, deeper help and the history, undo and redo of
// whole actions, and a puzzle opened.
#include "game.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "history.h"
#include "model_snapshot.h"
#include "moves.h"
#include "puzzle_data.h"
#include "solver.h"

namespace {

// A game in play mode with the givens of a test puzzle.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const TBoard givens = givensBoard(testPuzzle("basic-6x6-4"));
    game.apply(TMove::open(givens, gmPlay));
  }

  // The first empty cell after cell from, and an option of it.
  std::uint8_t emptyCell(std::uint8_t from = 0) const {
    for (std::uint8_t a = std::uint8_t(from + 1); a <= game.boardCells(); ++a)
      if (game.cells()[a].digit == 0) return a;
    return 0;
  }
  std::uint8_t optionOf(std::uint8_t a) const { return lowestDigit(game.cells()[a].options); }

  // A step of the hint order shown as the pending hint, and deeper help on:
  // two hint clicks, the first of which stalls.
  void showHintWithDeeperHelp() {
    game.apply(TMove::hintClick(true));
    game.apply(TMove::only(TMoveKind::hintStalled));
    game.apply(TMove::hintClick(true));
    ASSERT_TRUE(game.deeperHelp());
    const THint hint = nextHint(game.board(), THintRequest{});
    ASSERT_TRUE(changesBoard(hint.kind));
    game.apply(TMove::showHint(hint));
  }

  TGame game;
};

TEST(GameStart, AnEmptyBoardInGridMode) {
  const TGame game;
  EXPECT_EQ(game.gridWidth(), 15);
  EXPECT_EQ(game.gridHeight(), 10);
  EXPECT_EQ(game.gameMode(), gmGrid);
  EXPECT_EQ(game.cursorCell(), 0);
  EXPECT_EQ(game.pendingHint(), hkNone);
  EXPECT_EQ(game.hintCount(), 0);
  EXPECT_TRUE(game.history().steps.empty());
  for (int a = 1; a <= maxCells; ++a) EXPECT_EQ(game.cells()[a].walls | game.cells()[a].digit, 0) << a;
}

// What each rule does with an action that changes the board, and with one
// that changes nothing: the pending hint and deeper help, and the history.
TEST_F(GameTest, TheActionsRuleSaysWhatItsChangeMeans) {
  struct Case {
    const char* name;
    TActionRule rule;
    bool change;
    bool hintKept;
    bool deeperKept;
    std::size_t steps;  // after one step before
  };
  const Case cases[] = {
      {"an edit that changes", arEdit, true, false, false, 2},
      {"an edit that changes nothing", arEdit, false, true, true, 1},
      {"the hint button", arHint, true, true, true, 2},
      {"clear or reset opts.", arReset, true, false, false, 2},
      {"clear that changes nothing", arReset, false, false, false, 1},
      {"a mode command", arModeCommand, true, false, false, 1},
      {"an undo or redo", arUndo, true, false, false, 1},
      {"a key or press that changes", arKeyOrPress, true, false, false, 2},
      {"a key or press that changes nothing", arKeyOrPress, false, false, true, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::uint8_t a = emptyCell();
    game.apply(TMove::strike(a, optionOf(a)));  // one step before
    ASSERT_EQ(game.history().steps.size(), 1u) << c.name;
    ASSERT_NO_FATAL_FAILURE(showHintWithDeeperHelp());
    const std::uint8_t b = emptyCell(a);
    game.apply(TMove::begin(c.rule));
    if (c.change) game.apply(TMove::strike(b, optionOf(b)));
    game.apply(TMove::only(TMoveKind::endAction));
    EXPECT_EQ(game.pendingHint() != hkNone, c.hintKept) << c.name;
    EXPECT_EQ(game.deeperHelp(), c.deeperKept) << c.name;
    EXPECT_EQ(game.history().steps.size(), c.steps) << c.name;
  }
}

// A new mode and a puzzle opened each start a fresh history; an open counts
// as a change even when the file holds the board as it stands.
TEST_F(GameTest, ANewModeOrAnOpenStartsAFreshHistory) {
  const std::uint8_t a = emptyCell();
  game.apply(TMove::strike(a, optionOf(a)));
  ASSERT_EQ(game.history().steps.size(), 1u);
  game.apply(TMove::setMode(gmDigits));
  EXPECT_TRUE(game.history().steps.empty());

  game.apply(TMove::strike(a, optionOf(a)));
  ASSERT_EQ(game.history().steps.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(showHintWithDeeperHelp());
  const unsigned revision = game.revision();
  const TBoard same = game.board();
  game.apply(TMove::begin(arOpen));
  game.apply(TMove::open(same, gmDigits));
  game.apply(TMove::only(TMoveKind::endAction));
  EXPECT_TRUE(game.history().steps.empty());
  EXPECT_EQ(game.pendingHint(), hkNone);
  EXPECT_FALSE(game.deeperHelp());
  EXPECT_GT(game.revision(), revision);
}

// The moves of one action are one step: undo puts back the board and the
// cursor as they were before it, redo as they were after it, exactly.
TEST_F(GameTest, UndoAndRedoTakeWholeActions) {
  const ModelSnapshot start = takeSnapshot(game);
  const std::uint8_t a = emptyCell();
  game.apply(TMove::begin());
  game.apply(TMove::cursor(a));
  ASSERT_EQ(game.apply(TMove::place(a, optionOf(a), dkPlayed)).result, 1);
  const std::uint8_t b = emptyCell(a);
  game.apply(TMove::strike(b, optionOf(b)));
  game.apply(TMove::only(TMoveKind::endAction));
  const ModelSnapshot after = takeSnapshot(game);
  ASSERT_EQ(game.history().steps.size(), 1u);

  TChange change = game.apply(TMove::only(TMoveKind::undo));
  EXPECT_TRUE(change.board);
  EXPECT_FALSE(change.size);
  EXPECT_TRUE(takeSnapshot(game) == start);
  EXPECT_EQ(game.cursorCell(), 0);
  EXPECT_FALSE(game.apply(TMove::only(TMoveKind::undo)).board) << "nothing more to undo";
  change = game.apply(TMove::only(TMoveKind::redo));
  EXPECT_TRUE(change.board);
  EXPECT_TRUE(takeSnapshot(game) == after);
  EXPECT_EQ(game.cursorCell(), a);
  EXPECT_EQ(game.history().steps.size(), 1u) << "undo and redo make no step";
}

// An undo or a redo that moves through the history drops the pending hint
// and ends deeper help, as the keys that ask for them do; one with nothing
// to take back changes nothing and keeps them.
TEST_F(GameTest, UndoAndRedoDropThePendingHint) {
  const std::uint8_t a = emptyCell();
  game.apply(TMove::strike(a, optionOf(a)));
  ASSERT_EQ(game.history().steps.size(), 1u);
  for (const TMoveKind kind : {TMoveKind::undo, TMoveKind::redo}) {
    ASSERT_NO_FATAL_FAILURE(showHintWithDeeperHelp());
    game.apply(TMove::begin(arUndo));
    EXPECT_TRUE(game.apply(TMove::only(kind)).board);
    game.apply(TMove::only(TMoveKind::endAction));
    EXPECT_EQ(game.pendingHint(), hkNone) << int(kind);
    EXPECT_FALSE(game.deeperHelp()) << int(kind);
  }
  ASSERT_NO_FATAL_FAILURE(showHintWithDeeperHelp());
  game.apply(TMove::begin(arUndo));
  EXPECT_FALSE(game.apply(TMove::only(TMoveKind::redo)).board) << "nothing to redo";
  game.apply(TMove::only(TMoveKind::endAction));
  EXPECT_NE(game.pendingHint(), hkNone);
}

// A held action (a wall stroke, a held size button) is one step from press
// to release, and undo waits until it is released.
TEST(GameHeldAction, IsOneStepAndUndoWaits) {
  TGame game;
  game.apply(TMove::only(TMoveKind::borderWalls));
  game.apply(TMove::begin());
  game.apply(TMove::wall(17, wallRight, true));
  game.apply(TMove::only(TMoveKind::holdAction));
  game.apply(TMove::only(TMoveKind::endAction));  // the press's event ends
  for (const std::uint8_t a : {18, 19}) {
    game.apply(TMove::begin());  // a move of the mouse, joining the stroke
    game.apply(TMove::wall(a, wallRight, true));
    game.apply(TMove::only(TMoveKind::endAction));
  }
  EXPECT_TRUE(game.actionHeld());
  EXPECT_FALSE(game.apply(TMove::only(TMoveKind::undo)).board);
  EXPECT_EQ(game.cells()[19].walls & wallRight, wallRight);
  game.apply(TMove::only(TMoveKind::releaseAction));
  EXPECT_FALSE(game.actionHeld());
  ASSERT_EQ(game.history().steps.size(), 2u);  // the border, then the stroke
  EXPECT_TRUE(game.apply(TMove::only(TMoveKind::undo)).board);
  for (const std::uint8_t a : {17, 18, 19}) EXPECT_EQ(game.cells()[a].walls & wallRight, 0) << int(a);
}

// Size steps say so, and undo of one says so too.
TEST(GameSize, AStepOfSizeIsAChangeOfSize) {
  TGame game;
  const TChange change = game.apply(TMove::size(8, 6));
  EXPECT_TRUE(change.board);
  EXPECT_TRUE(change.size);
  EXPECT_EQ(game.gridWidth(), 8);
  EXPECT_FALSE(game.apply(TMove::size(16, 6)).board) << "outside the limits: refused";
  EXPECT_TRUE(game.apply(TMove::only(TMoveKind::undo)).size);
  EXPECT_EQ(game.gridWidth(), 15);
}

// Red circles are no part of the board's changes: no step, no hint dropped;
// undo leaves them.
TEST_F(GameTest, MarksAreNoChange) {
  const std::uint8_t a = emptyCell();
  game.apply(TMove::strike(a, optionOf(a)));
  ASSERT_NO_FATAL_FAILURE(showHintWithDeeperHelp());
  const TChange change = game.apply(TMove::mark(5, true));
  EXPECT_FALSE(change.board);
  EXPECT_EQ(game.cells()[5].mark, 1);
  EXPECT_NE(game.pendingHint(), hkNone);
  EXPECT_EQ(game.history().steps.size(), 1u);
  game.apply(TMove::only(TMoveKind::undo));
  EXPECT_EQ(game.cells()[5].mark, 1);
}

// The pending hint is carried out by carryOutHint and is then gone; under
// the hint button's rule deeper help stays on.
TEST_F(GameTest, TheHintButtonCarriesOutThePendingHint) {
  ASSERT_NO_FATAL_FAILURE(showHintWithDeeperHelp());
  TBoard expected = game.board();
  ASSERT_TRUE(carryOutHint(expected, game.pending()));
  game.apply(TMove::begin(arHint));
  EXPECT_TRUE(game.apply(TMove::only(TMoveKind::carryOutHint)).board);
  game.apply(TMove::only(TMoveKind::endAction));
  EXPECT_EQ(game.pendingHint(), hkNone);
  EXPECT_TRUE(game.deeperHelp());
  EXPECT_EQ(std::memcmp(game.cells(), expected.cells, sizeof expected.cells), 0);
}

// The pending hint read as the records of the basic kinds.
TEST_F(GameTest, ThePendingHintAsTheRecordOfItsKind) {
  THint single = {};
  single.kind = hkSingleOption;
  single.digit = {7, 3};
  game.apply(TMove::showHint(single));
  EXPECT_EQ(game.singleHint().cell, 7);
  EXPECT_EQ(game.singleHint().digit, 3);
  EXPECT_EQ(game.onlyCellHint().cell, 0) << "another kind's record is empty";

  THint exclusion = {};
  exclusion.kind = hkExclusion;
  exclusion.marks.count = hintMarkCount;
  exclusion.marks.entry[1] = {9, 0, 4};
  exclusion.marks.entry[2] = {10, 4, 0};
  game.apply(TMove::showHint(exclusion));
  EXPECT_EQ(game.exclusionHint().entry[1].cell, 9);
  EXPECT_EQ(game.exclusionHint().entry[2].reasonMask, 4);
  EXPECT_EQ(game.subsetHint().entry[1].cell, 0);
  EXPECT_EQ(game.singleHint().cell, 0);
}

// Deeper help comes on with the second of two hint clicks with "opties",
// the first of which stalled; the count of hints stops at 250 and starts
// again in play mode.
TEST_F(GameTest, DeeperHelpAndTheCountOfHints) {
  game.apply(TMove::hintClick(true));
  EXPECT_FALSE(game.deeperHelp());
  game.apply(TMove::only(TMoveKind::hintStalled));
  game.apply(TMove::hintClick(false));
  EXPECT_FALSE(game.deeperHelp()) << "not without opties";
  EXPECT_FALSE(game.hintStalled());
  game.apply(TMove::only(TMoveKind::hintStalled));
  game.apply(TMove::hintClick(true));
  EXPECT_TRUE(game.deeperHelp());
  game.apply(TMove::only(TMoveKind::stopDeeperHelp));
  EXPECT_FALSE(game.deeperHelp());

  const THint none = {};
  for (int k = 0; k < 260; ++k) game.apply(TMove::showHint(none));
  EXPECT_EQ(game.hintCount(), maxHintCount);
  game.apply(TMove::setMode(gmPlay));
  EXPECT_EQ(game.hintCount(), 0);
}

// An open takes the file's cells with no circles, keeps the cells past the
// new board, and indexes the groups outside grid mode.
TEST(GameOpen, TakesTheFilesCellsAndKeepsThoseBeyond) {
  TGame game;
  TBoard large = givensBoard(testPuzzle("basic-15x10-1"));
  for (int a = 1; a <= maxCells; ++a) large.cells[a].mark = 1;
  game.apply(TMove::newBoard(large, gmPlay));
  ASSERT_EQ(game.cells()[40].mark, 1) << "a whole new board keeps its circles";

  TBoard small = givensBoard(testPuzzle("basic-6x6-4"));
  for (int a = 1; a <= maxCells; ++a) small.cells[a].mark = 1;
  small.groupCount = 0;  // a file brings no group tables
  game.apply(TMove::open(small, gmPlay));
  EXPECT_EQ(game.gridWidth(), 6);
  for (int a = 1; a <= 36; ++a) {
    EXPECT_EQ(game.cells()[a].digit, small.cells[a].digit) << a;
    EXPECT_EQ(game.cells()[a].mark, 0) << a;
  }
  EXPECT_EQ(std::memcmp(&game.cells()[37], &large.cells[37], sizeof(TCell) * (maxCells - 36)), 0);
  EXPECT_EQ(game.groupCount(), givensBoard(testPuzzle("basic-6x6-4")).groupCount);
  EXPECT_EQ(game.gameMode(), gmPlay);
}

// The count of changes moves on with every action that changed the board or
// the mode, and with nothing else.
TEST_F(GameTest, TheRevisionCountsChanges) {
  const unsigned start = game.revision();
  game.apply(TMove::cursor(3));
  game.apply(TMove::mark(3, true));
  game.apply(TMove::hintClick(true));
  EXPECT_EQ(game.revision(), start);
  const std::uint8_t a = emptyCell();
  game.apply(TMove::strike(a, optionOf(a)));
  EXPECT_EQ(game.revision(), start + 1);
  game.apply(TMove::setMode(gmDigits));
  EXPECT_EQ(game.revision(), start + 2);
}

// The solution of the givens is worked out once and again only when the
// givens change.
TEST_F(GameTest, TheGivensSolutionFollowsTheGivens) {
  const TSolution& first = game.givensSolution();
  ASSERT_EQ(first.count, 1);
  const TestPuzzle& p = testPuzzle("basic-6x6-4");
  for (int a = 1; a <= 36; ++a) EXPECT_EQ(first.digit[a], p.solution[std::size_t(a - 1)]) << a;
  game.apply(TMove::setMode(gmDigits));
  game.apply(TMove::removeDigits(true));
  EXPECT_EQ(game.givensSolution().count, solutionLimit) << "without its givens the puzzle has many solutions";
}

}  // namespace

namespace {

// A puzzle put on the board as a whole (a picture read): in grid mode its
// digits wait for the grid to be traced, which places them; a new size
// drops them.
TEST(GameNewBoard, InGridModeTheDigitsWaitForTheGroups) {
  const TestPuzzle& p = testPuzzle("basic-6x6-4");
  const TBoard puzzle = givensBoard(p);
  TGame game;
  TWaitingGivens givensOfGrid;
  const TBoard grid = gridForm(puzzle, givensOfGrid);
  game.apply(TMove::newBoard(grid, gmGrid, givensOfGrid));
  EXPECT_EQ(game.gameMode(), gmGrid);
  std::size_t givens = 0;
  for (int a = 1; a <= 36; ++a) {
    EXPECT_EQ(game.cells()[a].walls, puzzle.cells[a].walls) << a;
    EXPECT_EQ(game.cells()[a].digit | game.cells()[a].options | game.cells()[a].group, 0) << a;
    givens += p.givens[std::size_t(a - 1)] != 0;
  }
  ASSERT_EQ(game.waitingGivens().size(), givens);

  game.apply(TMove::wall(1, wallRight, (puzzle.cells[1].walls & wallRight) == 0));  // a wall mended...
  game.apply(TMove::wall(1, wallRight, (puzzle.cells[1].walls & wallRight) != 0));  // ...and back
  EXPECT_EQ(game.waitingGivens().size(), givens) << "walls drawn keep them";
  ASSERT_EQ(game.apply(TMove::only(TMoveKind::traceGroups)).result, bgOk);
  EXPECT_TRUE(game.waitingGivens().empty());
  EXPECT_EQ(std::memcmp(game.cells(), puzzle.cells, sizeof puzzle.cells), 0) << "the givens placed, options following";

  game.apply(TMove::newBoard(grid, gmGrid, givensOfGrid));
  game.apply(TMove::size(7, 6));
  EXPECT_TRUE(game.waitingGivens().empty()) << "another size drops them";
}

// A whole new board is one step, with its mode: undo gives back the board,
// the mode and the groups from before, redo the new one with its waiting
// digits.
TEST(GameNewBoard, IsOneStepWithItsMode) {
  TGame game;
  const TBoard before = givensBoard(testPuzzle("basic-8x8-1"));
  game.apply(TMove::open(before, gmPlay));
  const ModelSnapshot played = takeSnapshot(game);
  TWaitingGivens givens;
  const TBoard picture = gridForm(givensBoard(testPuzzle("basic-6x6-4")), givens);
  game.apply(TMove::begin(arEdit));
  game.apply(TMove::newBoard(picture, gmGrid, givens));
  game.apply(TMove::only(TMoveKind::endAction));
  const ModelSnapshot read = takeSnapshot(game);
  const TWaitingGivens waiting = game.waitingGivens();
  ASSERT_EQ(game.history().steps.size(), 1u);

  TChange change = game.apply(TMove::only(TMoveKind::undo));
  EXPECT_TRUE(change.mode);
  EXPECT_TRUE(change.size);
  EXPECT_TRUE(takeSnapshot(game) == played);
  EXPECT_TRUE(game.waitingGivens().empty());
  change = game.apply(TMove::only(TMoveKind::redo));
  EXPECT_TRUE(change.mode);
  EXPECT_TRUE(takeSnapshot(game) == read);
  EXPECT_EQ(game.waitingGivens().size(), waiting.size());
}

}  // namespace
