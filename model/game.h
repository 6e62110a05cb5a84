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
// The moves of one user event form one action, between mvBeginAction and
// mvEndAction: whatever the action changed is one step that undo takes back
// at once, and the action's rule says what its change means for the history
// and for the pending hint. A move applied outside an action is an action of
// its own with the default rule.
//
// The window owns one game; the command line and the tests make their own.
#pragma once

#include <cstdint>

#include "game_unit.h"

// ---------------------------------------------------------------------------
// What an action's change means

// For the history.
using THistoryRule = std::uint8_t;
constexpr THistoryRule hrStep = 0;          // one step that can be undone
constexpr THistoryRule hrNoStep = 1;        // no step: a mode command, an undo or redo
constexpr THistoryRule hrFreshHistory = 2;  // a new history: a puzzle opened

// For the pending hint and deeper help.
using THintRule = std::uint8_t;
constexpr THintRule hrDropOnChange = 0;  // dropped and ended when the action changed anything
constexpr THintRule hrDropAlways = 1;    // dropped and ended even when nothing changed: clear, reset opts.
constexpr THintRule hrKeep = 2;          // kept: the hint button carries hints out and shows the next

struct TActionRule {
  THistoryRule history = hrStep;
  THintRule hint = hrDropOnChange;
};

// The rules of the window's events. Every event not named here is an edit:
// whatever it changes is one step, and drops the pending hint and ends
// deeper help. A change of mode always starts a new history.
constexpr TActionRule arEdit = {hrStep, hrDropOnChange};
constexpr TActionRule arModeCommand = {hrNoStep, hrDropOnChange};
constexpr TActionRule arOpen = {hrFreshHistory, hrDropOnChange};
constexpr TActionRule arReset = {hrStep, hrDropAlways};
constexpr TActionRule arHint = {hrStep, hrKeep};
constexpr TActionRule arUndo = {hrNoStep, hrDropOnChange};
constexpr TActionRule arStart = {hrFreshHistory, hrDropOnChange};  // the window's start

// ---------------------------------------------------------------------------
// Moves

using TMoveKind = std::uint8_t;
constexpr TMoveKind mvNone = 0;
// The board.
constexpr TMoveKind mvWall = 1;           // cell, sides (wall bits), on: the walls set or cleared (setSideWall)
constexpr TMoveKind mvSize = 2;           // width, height: the board's size (setBoardSize)
constexpr TMoveKind mvBorderWalls = 3;    // every cell only the walls of the border (setBorderWalls)
constexpr TMoveKind mvTraceGroups = 4;    // the groups traced from the walls and, when valid, full options
constexpr TMoveKind mvPlace = 5;          // cell, digit, digitKind: a digit placed (placeDigit)
constexpr TMoveKind mvClearCell = 6;      // cell: its digit removed (clearCell)
constexpr TMoveKind mvStrike = 7;         // cell, digit: an option struck out (strikeOption)
constexpr TMoveKind mvRemoveDigits = 8;   // the played digits removed; on: the given digits first
constexpr TMoveKind mvClearAll = 9;       // every cell emptied but its walls (clearAll)
constexpr TMoveKind mvResetOptions = 10;  // every option rebuilt from the digits (recomputeOptions)
constexpr TMoveKind mvCarryOutHint = 11;  // the pending hint carried out (carryOutHint)
constexpr TMoveKind mvOpen = 12;          // board, mode: a puzzle file's board (cells past it stay)
constexpr TMoveKind mvNewBoard = 13;      // board, mode: a whole new board, one step (a picture read)
constexpr TMoveKind mvUndo = 14;          // the last step taken back
constexpr TMoveKind mvRedo = 15;          // the step taken back last done again
// The red circles: no part of the history.
constexpr TMoveKind mvMark = 16;  // cell, on: its circle
// The state around the board.
constexpr TMoveKind mvMode = 17;            // mode: the mode entered (play mode starts the hint count)
constexpr TMoveKind mvCursor = 18;          // cell: the cursor's cell, 0 for none
constexpr TMoveKind mvShowHint = 19;        // hint: the pending hint, counted
constexpr TMoveKind mvDropHint = 20;        // the pending hint forgotten
constexpr TMoveKind mvHintClick = 21;       // on: "opties" ticked; a click after a stalled one asks for deeper help
constexpr TMoveKind mvHintStalled = 22;     // the hint click ended without a hint
constexpr TMoveKind mvStopDeeperHelp = 27;  // deeper help ends, and a stalled click is forgotten
constexpr TMoveKind mvNextPart = 28;        // the next part of the pending chain is shown
// Actions.
constexpr TMoveKind mvBeginAction = 23;    // rule: an action begins (nested ones join it)
constexpr TMoveKind mvEndAction = 24;      // it ends: its change is judged and recorded
constexpr TMoveKind mvHoldAction = 25;     // the action stays open after its event, until mvReleaseAction
constexpr TMoveKind mvReleaseAction = 26;  // a held action ends: a wall stroke, a held size button

struct TMove {
  TMoveKind kind = mvNone;
  std::uint8_t cell = 0;
  std::uint8_t digit = 0;                   // mvPlace, mvStrike
  std::uint8_t sides = 0;                   // mvWall
  std::uint8_t digitKind = 0;               // mvPlace: dkGiven or dkPlayed
  bool on = false;                          // mvWall, mvMark, mvRemoveDigits, mvHintClick
  std::uint8_t width = 0, height = 0;       // mvSize
  TGameMode mode = gmGrid;                  // mvMode, mvOpen, mvNewBoard
  const TBoard* board = nullptr;            // mvOpen, mvNewBoard
  const THint* hint = nullptr;              // mvShowHint
  const TWaitingGivens* waiting = nullptr;  // mvNewBoard: given digits that wait for the grid
  TActionRule rule = arEdit;                // mvBeginAction

  static TMove wall(std::uint8_t cell, std::uint8_t sides, bool on) {
    return {.kind = mvWall, .cell = cell, .sides = sides, .on = on};
  }
  static TMove size(std::uint8_t width, std::uint8_t height) {
    return {.kind = mvSize, .width = width, .height = height};
  }
  static TMove place(std::uint8_t cell, std::uint8_t digit, std::uint8_t digitKind) {
    return {.kind = mvPlace, .cell = cell, .digit = digit, .digitKind = digitKind};
  }
  static TMove clearCell(std::uint8_t cell) { return {.kind = mvClearCell, .cell = cell}; }
  static TMove strike(std::uint8_t cell, std::uint8_t digit) {
    return {.kind = mvStrike, .cell = cell, .digit = digit};
  }
  static TMove removeDigits(bool givens) { return {.kind = mvRemoveDigits, .on = givens}; }
  static TMove open(const TBoard& board, TGameMode mode) { return {.kind = mvOpen, .mode = mode, .board = &board}; }
  static TMove newBoard(const TBoard& board, TGameMode mode, const TWaitingGivens* waiting = nullptr) {
    return {.kind = mvNewBoard, .mode = mode, .board = &board, .waiting = waiting};
  }
  static TMove mark(std::uint8_t cell, bool on) { return {.kind = mvMark, .cell = cell, .on = on}; }
  static TMove setMode(TGameMode mode) { return {.kind = mvMode, .mode = mode}; }
  static TMove cursor(std::uint8_t cell) { return {.kind = mvCursor, .cell = cell}; }
  static TMove showHint(const THint& hint) { return {.kind = mvShowHint, .hint = &hint}; }
  static TMove hintClick(bool options) { return {.kind = mvHintClick, .on = options}; }
  static TMove begin(const TActionRule& rule = arEdit) { return {.kind = mvBeginAction, .rule = rule}; }
  static TMove only(TMoveKind kind) { return {.kind = kind}; }
};

// What a move did.
struct TChange {
  bool board = false;  // the board changed: its size or a cell but for its red circle
  bool size = false;   // the board's size changed
  bool mode = false;   // an undo or redo changed the mode
  // mvTraceGroups: buildGroups' code (bgOk when the groups are valid);
  // mvPlace: 1 when the digit was placed, else 0.
  std::uint8_t result = 0;
};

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

  // The given digits of a puzzle brought in grid mode (mvNewBoard with the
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
  void beginAction(const TActionRule& rule);
  void endAction();
  TChange stepHistory(bool back);
  void putBoard(const TBoard& from, TGameMode mode, bool whole, const TWaitingGivens* waiting);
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
