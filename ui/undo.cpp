// Undo and redo: the game keeps the steps of the current stretch of a mode;
// Ctrl+Z takes the last one back and Ctrl+Y or Ctrl+Shift+Z brings it again,
// and the window shows the board as it then is.
#include "Unit1.h"
#include "keys.h"

namespace {

// Every undo and redo ends here, after the game put another board in place:
// the framed option and the red circles go, the board is fitted to its size
// when that changed, a mode that changed is shown, and the board is
// repainted in full, with the cursor where the game put it. (The action
// around the undo drops the hint.)
void stepHistory(TMoveKind kind) {
  const TChange change = applyMove(TMove::only(kind));
  if (!change.board) return;
  formState().hoverCell = 0;
  formState().hoverOption = 0;
  if (change.size) {
    fitBoard();
    showSize();
  }
  if (change.mode) showMode(game().gameMode());
  clearMarks();
  Form1->PaintBox1->invalidate();
  Form1->PaintBox1->repaintNow();
}

}  // namespace

void undoStep() { stepHistory(TMoveKind::undo); }

void redoStep() { stepHistory(TMoveKind::redo); }

TUndoKey undoKeyOf(const TKeyStroke& stroke) {
  const Qt::KeyboardModifiers mods = stroke.modifiers & ~Qt::KeypadModifier;
  if (stroke.qtKey == Qt::Key_Z && mods == Qt::ControlModifier) return ukUndo;
  if (stroke.qtKey == Qt::Key_Y && mods == Qt::ControlModifier) return ukRedo;
  if (stroke.qtKey == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) return ukRedo;
  return ukNone;
}
