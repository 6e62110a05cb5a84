// The record of board changes behind undo and redo: a step holds the board's
// size and every cell that changed, before and after, so that it can be taken
// back and done again exactly.
//
// What a step keeps of a cell is all of it but the red-circle mark, which is
// no part of the history. The group tables and the mode are not kept: no step
// changes them (a change of mode starts a new history).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "game_unit.h"

struct TCellState {
  std::uint8_t kind;
  std::uint8_t digit;
  std::uint8_t options;
  std::uint8_t group;
  std::uint8_t walls;

  bool operator==(const TCellState&) const = default;
};

// The board as the history compares it: the size and all 150 cells, also
// those past the board, which a growing board empties.
struct TBoardState {
  std::uint8_t width;
  std::uint8_t height;
  TCellState cell[maxCells + 1];  // index 0 unused

  bool operator==(const TBoardState&) const = default;
};

// A board as it stands now.
void readBoardState(const TBoard& b, TBoardState& state);

struct TCellChange {
  std::uint8_t cell;
  TCellState before;
  TCellState after;
};

// One user action that changed the board. The cursor cells are the window's
// and are only kept here: 0 stands for no cursor.
struct THistoryStep {
  std::uint8_t widthBefore, heightBefore, widthAfter, heightAfter;
  std::uint8_t cursorBefore, cursorAfter;
  std::vector<TCellChange> changes;  // in increasing cell number
};

// The most steps kept; beyond it the oldest step goes.
constexpr std::size_t historyLimit = 1000;

struct THistory {
  std::deque<THistoryStep> steps;  // oldest first
  std::size_t done = 0;            // steps before this one can be undone, the others redone
};

// Adds the step from before to after, unless the two are the same board:
// whatever could be redone goes, and the oldest step goes beyond the limit.
// Returns whether a step was added.
bool recordStep(THistory& history, const TBoardState& before, const TBoardState& after, std::uint8_t cursorBefore,
                std::uint8_t cursorAfter);

// Puts the size and the changed cells of the last done step back on board b
// as they were before it (stepBack) or of the first undone step as they were
// after it (stepForward); marks stay as they are. Returns that step, or
// nullptr when there is none, and then the board is left alone.
const THistoryStep* stepBack(THistory& history, TBoard& b);
const THistoryStep* stepForward(THistory& history, TBoard& b);

void emptyHistory(THistory& history);
