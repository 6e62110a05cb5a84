// The history
//
// The record of board changes behind undo and redo: a step keeps the board as
// it was before and after the change, so that it can be taken back and done
// again exactly by putting that state back. What a state keeps of a cell is
// all of it but the red-circle mark, which is no part of the history. The
// group tables and the mode are not kept: no step changes them (a change of
// mode starts a new history).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "board.h"
#include "hints.h"

struct TCellState {
  std::uint8_t kind;
  std::uint8_t digit;
  std::uint8_t options;
  std::uint8_t group;
  std::uint8_t walls;

  bool operator==(const TCellState&) const = default;
};

// The board as the history keeps it: the size and all 150 cells, also those
// past the board, which a growing board empties.
struct TBoardState {
  std::uint8_t width;
  std::uint8_t height;
  TCellState cell[maxCells + 1];  // index 0 unused

  bool operator==(const TBoardState&) const = default;
};

// A board as it stands now.
TBoardState boardState(const TBoard& b);

// Given digits that wait for the grid to be traced: a puzzle brought in grid
// mode keeps its digits here until its groups are traced (cell, digit).
using TWaitingGivens = std::vector<TDigitHint>;
// Waiting givens as the game and its history hold them: one list shared by
// every step that keeps it, never changed once made; null for none.
using TSharedGivens = std::shared_ptr<const TWaitingGivens>;

// A whole board with its mode, for the steps that put a new puzzle in place.
struct TWholeBoard {
  TBoard board;
  TGameMode mode;
};

// One user action that changed the board. The cursor cells are the game's
// and are only kept here: 0 stands for no cursor. A step keeps the givens
// waiting for the grid as they were before and after it, shared with the
// game and the other steps that keep the same list. A step that put a
// whole new puzzle in place (a picture read) keeps both boards whole, with
// their group tables and modes; other steps keep neither.
struct THistoryStep {
  TBoardState before;
  TBoardState after;
  std::uint8_t cursorBefore, cursorAfter;
  TSharedGivens waitingBefore, waitingAfter;
  std::shared_ptr<const TWholeBoard> wholeBefore, wholeAfter;
};

// The most steps kept; beyond it the oldest step goes.
constexpr std::size_t historyLimit = 1000;
// The most steps with whole boards kept (about 3 kB more each); beyond it
// the steps up to the oldest of them go, so that a history stays under 2 MB
// however many puzzles are brought in.
constexpr std::size_t wholeBoardStepLimit = 50;

struct THistory {
  std::deque<THistoryStep> steps;  // oldest first
  std::size_t done = 0;            // steps before this one can be undone, the others redone
};

// Whether two lists of waiting givens hold the same givens (null: none).
bool sameGivens(const TSharedGivens& a, const TSharedGivens& b);

// Adds the step, unless it changes nothing (the same board and waiting
// givens before and after, and no whole boards): whatever could be redone
// goes, and the oldest step goes beyond the limit, as do the steps up to the
// oldest one with whole boards beyond theirs. Returns whether a step was
// added.
bool recordStep(THistory& history, THistoryStep step);
// The same for a step of the board alone, with no givens waiting.
bool recordStep(THistory& history, const TBoardState& before, const TBoardState& after, std::uint8_t cursorBefore,
                std::uint8_t cursorAfter);

// Puts the board of the last done step back on board b as it was before it
// (stepBack), or of the first undone step as it was after it (stepForward):
// the size and every cell, and for a step with whole boards the group tables
// as well; marks stay as they are. Returns that step, or
// nullptr when there is none, and then the board is left alone.
const THistoryStep* stepBack(THistory& history, TBoard& b);
const THistoryStep* stepForward(THistory& history, TBoard& b);

void emptyHistory(THistory& history);
