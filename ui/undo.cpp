// Undo and redo: every user event that may change the board runs as a board
// action; what the action changed on the board is one step of the history,
// which Ctrl+Z takes back and Ctrl+Y or Ctrl+Shift+Z brings again.
#include "Unit1.h"
#include "history.h"
#include "keys.h"

unsigned puzzlesOpened = 0;

namespace {

// The steps of the current stretch of a mode.
THistory history;

// The action in progress: how deeply its calls are nested (0: none), whether
// its step is held open until a button goes up, its rule, and what it started
// from.
int actionDepth = 0;
bool actionHeld = false;
TActionRule actionRule;
TBoardState boardBefore;
std::uint8_t cursorBefore = 0;
TGameMode modeBefore = gmGrid;
unsigned openedBefore = 0;

}  // namespace

void beginBoardAction(const TActionRule& rule) {
  if (actionDepth++ > 0) return;
  readBoardState(gameBoard, boardBefore);
  cursorBefore = cursorCell;
  modeBefore = gameMode;
  openedBefore = puzzlesOpened;
  actionRule = rule;
}

void endBoardAction() {
  if (actionDepth == 0 || --actionDepth > 0) return;
  TBoardState after;
  readBoardState(gameBoard, after);
  const bool newMode = gameMode != modeBefore;
  const bool changed = newMode || puzzlesOpened != openedBefore || !(after == boardBefore);
  if (actionRule.hint == hrDropAlways || (changed && actionRule.hint == hrDropOnChange)) {
    dropPendingHint();
    stopDeeperHelp();
  }
  if (newMode || (changed && actionRule.history == hrFreshHistory)) {
    emptyHistory(history);
  } else if (actionRule.history == hrStep) {
    recordStep(history, boardBefore, after, cursorBefore, cursorCell);
  }
}

void holdBoardAction() {
  if (actionDepth == 0 || actionHeld) return;
  actionHeld = true;
  ++actionDepth;
}

void releaseBoardAction() {
  if (!actionHeld) return;
  actionHeld = false;
  endBoardAction();
}

void resetHistory() {
  emptyHistory(history);
  actionDepth = 0;
  actionHeld = false;
  puzzlesOpened = 0;
}

void boardChangedByUndo(bool sizeChanged, std::uint8_t cursor) {
  // Nothing framed on the board as it was stays: no option framed under the
  // mouse, no red circle. (The action around the undo drops the hint.)
  hoverCell = 0;
  hoverOption = 0;
  if (sizeChanged) {
    fitBoard();
    showSize();
  }
  clearMarks();
  if (isBoardCell(cursor)) {
    moveCursor(cursor);
  } else {
    hideCursor();
  }
  Form1->PaintBox1->invalidate();
  Form1->PaintBox1->repaintNow();
}

// Undo and redo wait while a wall stroke or a size button is still held.
void undoStep() {
  if (actionHeld) return;
  const std::uint8_t width = gridWidth, height = gridHeight;
  if (const THistoryStep* step = stepBack(history, gameBoard))
    boardChangedByUndo(width != gridWidth || height != gridHeight, step->cursorBefore);
}

void redoStep() {
  if (actionHeld) return;
  const std::uint8_t width = gridWidth, height = gridHeight;
  if (const THistoryStep* step = stepForward(history, gameBoard))
    boardChangedByUndo(width != gridWidth || height != gridHeight, step->cursorAfter);
}

TUndoKey undoKeyOf(const TKeyStroke& stroke) {
  const Qt::KeyboardModifiers mods = stroke.modifiers & ~Qt::KeypadModifier;
  if (stroke.qtKey == Qt::Key_Z && mods == Qt::ControlModifier) return ukUndo;
  if (stroke.qtKey == Qt::Key_Y && mods == Qt::ControlModifier) return ukRedo;
  if (stroke.qtKey == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return ukRedo;
  return ukNone;
}
