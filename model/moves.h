// Moves: the values that change a game, and the rules of the actions they
// form (game.h).
//
// The moves of one user event form one action, between beginAction and
// endAction: whatever the action changed is one step that undo takes back
// at once, and the action's rule says what its change means for the history
// and for the pending hint. A move applied outside an action is an action of
// its own with the default rule.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "board.h"
#include "hint.h"
#include "history.h"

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
// Dropped as the action begins, and deeper help ended when it changed
// anything: a key, a press on the board.
constexpr THintRule hrDropFirst = 3;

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
constexpr TActionRule arKeyOrPress = {hrStep, hrDropFirst};

// ---------------------------------------------------------------------------
// Moves

// The kinds of move, in groups: the board's own changes, the red circles,
// the state around the board, and the bounds of an action.
enum class TMoveKind : std::uint8_t {
  none,
  // The board.
  wall,          // cell, sides (wall bits), on: the walls set or cleared (setSideWall)
  size,          // width, height: the board's size (setBoardSize)
  borderWalls,   // every cell only the walls of the border (setBorderWalls)
  traceGroups,   // the groups traced from the walls and, when valid, full options
  place,         // cell, digit, digitKind: a digit placed (placeDigit)
  clearCell,     // cell: its digit removed (clearCell)
  strike,        // cell, digit: an option struck out (strikeOption)
  removeDigits,  // the played digits removed; on: the given digits first
  clearAll,      // every cell emptied but its walls (clearAll)
  resetOptions,  // every option rebuilt from the digits (recomputeOptions)
  carryOutHint,  // the pending hint carried out (carryOutHint)
  open,          // board, mode: a puzzle file's board (cells past it stay)
  newBoard,      // board, mode, waiting: a whole new board, one step (a picture read)
  undo,          // the last step taken back
  redo,          // the step taken back last done again
  // The red circles: no part of the history.
  mark,  // cell, on: its circle
  // The state around the board.
  mode,            // mode: the mode entered (play mode starts the hint count)
  cursor,          // cell: the cursor's cell, 0 for none
  showHint,        // hint: the pending hint, counted
  dropHint,        // the pending hint forgotten
  hintClick,       // on: "opties" ticked; a click after a stalled one asks for deeper help
  hintStalled,     // the hint click ended without a hint
  stopDeeperHelp,  // deeper help ends, and a stalled click is forgotten
  nextPart,        // the next part of the pending chain is shown
  // Actions.
  beginAction,    // rule: an action begins (nested ones join it)
  endAction,      // it ends: its change is judged and recorded
  holdAction,     // the action stays open after its event, until releaseAction
  releaseAction,  // a held action ends: a wall stroke, a held size button
};

struct TMove {
  TMoveKind kind = TMoveKind::none;
  std::uint8_t cell = 0;
  std::uint8_t digit = 0;              // place, strike
  std::uint8_t sides = 0;              // wall
  std::uint8_t digitKind = 0;          // place: dkGiven or dkPlayed
  bool on = false;                     // wall, mark, removeDigits, hintClick
  std::uint8_t width = 0, height = 0;  // size
  TGameMode mode = gmGrid;             // mode, open, newBoard
  // A move owns what it carries: a copy of the board or the hint, shared
  // by the copies of the move and never written.
  std::shared_ptr<const TBoard> board = nullptr;  // open, newBoard
  std::shared_ptr<const THint> hint = nullptr;    // showHint
  TSharedGivens waiting = nullptr;                // newBoard: given digits that wait for the grid
  TActionRule rule = arEdit;                      // beginAction

  static TMove wall(std::uint8_t cell, std::uint8_t sides, bool on) {
    return {.kind = TMoveKind::wall, .cell = cell, .sides = sides, .on = on};
  }
  static TMove size(std::uint8_t width, std::uint8_t height) {
    return {.kind = TMoveKind::size, .width = width, .height = height};
  }
  static TMove place(std::uint8_t cell, std::uint8_t digit, std::uint8_t digitKind) {
    return {.kind = TMoveKind::place, .cell = cell, .digit = digit, .digitKind = digitKind};
  }
  static TMove clearCell(std::uint8_t cell) { return {.kind = TMoveKind::clearCell, .cell = cell}; }
  static TMove strike(std::uint8_t cell, std::uint8_t digit) {
    return {.kind = TMoveKind::strike, .cell = cell, .digit = digit};
  }
  static TMove removeDigits(bool givens) { return {.kind = TMoveKind::removeDigits, .on = givens}; }
  static TMove open(const TBoard& board, TGameMode mode) {
    return {.kind = TMoveKind::open, .mode = mode, .board = std::make_shared<const TBoard>(board)};
  }
  static TMove newBoard(const TBoard& board, TGameMode mode, TWaitingGivens waiting = {}) {
    return {.kind = TMoveKind::newBoard,
            .mode = mode,
            .board = std::make_shared<const TBoard>(board),
            .waiting = waiting.empty() ? nullptr : std::make_shared<const TWaitingGivens>(std::move(waiting))};
  }
  static TMove mark(std::uint8_t cell, bool on) { return {.kind = TMoveKind::mark, .cell = cell, .on = on}; }
  static TMove setMode(TGameMode mode) { return {.kind = TMoveKind::mode, .mode = mode}; }
  static TMove cursor(std::uint8_t cell) { return {.kind = TMoveKind::cursor, .cell = cell}; }
  static TMove showHint(const THint& hint) {
    return {.kind = TMoveKind::showHint, .hint = std::make_shared<const THint>(hint)};
  }
  static TMove hintClick(bool options) { return {.kind = TMoveKind::hintClick, .on = options}; }
  static TMove begin(const TActionRule& rule = arEdit) { return {.kind = TMoveKind::beginAction, .rule = rule}; }
  static TMove only(TMoveKind kind) { return {.kind = kind}; }
};

// What a move did.
struct TChange {
  bool board = false;  // the board changed: its size or a cell but for its red circle
  bool size = false;   // the board's size changed
  bool mode = false;   // an undo or redo changed the mode
  // traceGroups: buildGroups' code (bgOk when the groups are valid);
  // place: 1 when the digit was placed, else 0.
  std::uint8_t result = 0;
};
