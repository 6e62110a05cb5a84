// The game: everything the window shows of the puzzle and works on, in one
// object that is the only writer of its board.
//
// A TGame holds the board, the mode, the cursor, the hint shown and not yet
// carried out (the pending hint), deeper help's state, the count of hints and
// the history of undo steps. It changes only through apply, which carries out
// one move (a wall segment, a size step, a digit typed or cleared, an option
// struck, a hint carried out, a file opened, ...), says what the change
// implies (the pending hint dropped, deeper help ended, a step of the
// history) and records the step. Everything else reads it.
//
// The window owns one game; the command line and the tests make their own.
#pragma once

#include <cstdint>
#include <memory>

#include "board.h"
#include "hint.h"
#include "history.h"
#include "moves.h"
#include "solver.h"

// The most hints that the count counts.
constexpr std::uint8_t maxHintCount = 250;

class TGame {
 public:
  // A 15 x 10 board with every cell empty, grid mode, no cursor.
  TGame();

  // The one function that changes the game.
  TChange apply(const TMove& move);

  // The board and its parts by their names.
  const TBoard& board() const { return board_; }
  std::uint8_t gridWidth() const { return board_.width; }
  std::uint8_t gridHeight() const { return board_.height; }
  const TCell (&cells() const)[maxCells + 1] { return board_.cells; }
  std::uint8_t groupCount() const { return board_.groupCount; }
  std::uint8_t boardCells() const { return ::boardCells(board_); }
  bool isBoardCell(std::uint8_t a) const { return ::isBoardCell(board_, a); }

  TGameMode gameMode() const { return mode_; }
  std::uint8_t cursorCell() const { return cursor_; }

  // The hint shown and not yet carried out; kind hkNone for none.
  const THint& pending() const { return pending_; }
  THintKind pendingHint() const { return pending_.kind; }
  // The part of the pending hint's chain that is shown, 1 to its
  // chainParts: a chain of more than ten steps is shown a part a click.
  int shownPart() const { return shownPart_; }
  // The pending hint as the record of its kind: empty while another kind,
  // or none, is pending.
  TDigitHint singleHint() const;
  TDigitHint onlyCellHint() const;
  THintMarks exclusionHint() const;
  THintMarks subsetHint() const;

  // Hints shown since play mode began, at most maxHintCount.
  std::uint8_t hintCount() const { return hintCount_; }
  // Deeper help: on from the second of two hint clicks on an unchanged
  // board, the first of which found no hint; it stays on while hints carried
  // out by the hint button are the only changes to the board.
  bool deeperHelp() const { return deeperHelp_; }
  // Whether the last hint click ended without a hint and the board has not
  // changed since.
  bool hintStalled() const { return hintStalled_; }

  // The given digits of a puzzle brought in grid mode (a newBoard move with the
  // board's gridForm): in grid mode a board holds walls alone, so its digits
  // wait here until the grid is traced, which places them as given digits
  // where they are options. A new size, a cleared grid or another puzzle
  // drops them.
  const TWaitingGivens& waitingGivens() const;

  // The solution of the given digits, worked out when first asked for and
  // kept until the givens change: a search can take tens of milliseconds.
  const TSolution& givensSolution() const;

  // Counts the actions that changed the board or the mode, or opened a
  // puzzle: whatever was asked for before a change of this count is late.
  unsigned revision() const { return revision_; }
  // Whether an action is held open (a wall stroke, a held size button).
  bool actionHeld() const { return action_.held; }
  const THistory& history() const { return history_; }

 private:
  struct TAction {
    int depth = 0;
    bool held = false;
    TActionRule rule;
    bool touched = false;   // a move that may change the board came since the action began
    bool opened = false;    // a puzzle file came in
    bool replaced = false;  // a whole new board came in
    bool stepped = false;   // an undo or redo moved through the history
    TBoardState before;     // the board before that move, when touched
    std::uint8_t cursorBefore = 0;
    TGameMode modeBefore = gmGrid;
    TSharedGivens waitingBefore;
    std::shared_ptr<const TWholeBoard> wholeBefore;  // the board before a whole new one came
  };

  // Carries out a move that may change the board, and notes what it did.
  // Keeps the board as it was before the action's first move that may
  // change it.
  void keepBoardBefore();
  // Runs f on the board and tells what changed, with f's result code when
  // it gives one.
  template <class F>
  TChange changeBoard(F&& f);
  TChange changeCells(const TMove& move);
  TChange applyMove(const TMove& move);
  TChange changeWholeBoard(const TMove& move);
  TChange takeBoard(const TMove& move);
  void changeState(const TMove& move);
  void beginAction(const TActionRule& rule);
  void endAction();
  TChange stepHistory(bool back);
  void putBoard(const TBoard& from, TGameMode mode, bool whole, const TSharedGivens& waiting);
  void setMode(TGameMode mode);
  void placeWaitingGivens();

  TBoard board_;
  TGameMode mode_ = gmGrid;
  std::uint8_t cursor_ = 0;
  THint pending_ = {};
  int shownPart_ = 1;
  std::uint8_t hintCount_ = 0;
  bool deeperHelp_ = false;
  bool hintStalled_ = false;
  unsigned revision_ = 0;
  TSharedGivens waiting_;  // null for none
  TAction action_;
  THistory history_;

  // The solution of the givens, and the givens it was worked out for.
  struct TGivensSolution {
    bool valid = false;
    TBoard givens;
    TSolution solution;
  };
  mutable TGivensSolution solved_;
};

// A board as grid mode holds it: its walls alone (and its red circles), and
// its given digits in givens, to wait for the grid to be traced.
TBoard gridForm(const TBoard& b, TWaitingGivens& givens);
