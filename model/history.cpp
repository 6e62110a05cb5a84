// The record of board changes behind undo and redo.
#include "history.h"

namespace {

TCellState stateOf(const TCell& c) { return {c.kind, c.digit, c.options, c.group, c.walls}; }

void putCell(TBoard& b, std::uint8_t a, const TCellState& s) {
  TCell& c = b.cells[a];
  c.kind = s.kind;
  c.digit = s.digit;
  c.options = s.options;
  c.group = s.group;
  c.walls = s.walls;
}

}  // namespace

void readBoardState(const TBoard& b, TBoardState& state) {
  state.width = b.width;
  state.height = b.height;
  state.cell[0] = {};
  for (int a = 1; a <= maxCells; ++a) state.cell[a] = stateOf(b.cells[a]);
}

bool recordStep(THistory& history, const TBoardState& before, const TBoardState& after, std::uint8_t cursorBefore,
                std::uint8_t cursorAfter) {
  int changed = 0;
  for (int a = 1; a <= maxCells; ++a)
    if (!(before.cell[a] == after.cell[a])) ++changed;
  if (changed == 0 && before.width == after.width && before.height == after.height) return false;

  THistoryStep step{before.width, before.height, after.width, after.height, cursorBefore, cursorAfter, {}};
  step.changes.reserve(std::size_t(changed));
  for (int a = 1; a <= maxCells; ++a)
    if (!(before.cell[a] == after.cell[a])) step.changes.push_back({std::uint8_t(a), before.cell[a], after.cell[a]});

  history.steps.resize(history.done);
  history.steps.push_back(std::move(step));
  if (history.steps.size() > historyLimit) history.steps.pop_front();
  history.done = history.steps.size();
  return true;
}

const THistoryStep* stepBack(THistory& history, TBoard& b) {
  if (history.done == 0) return nullptr;
  const THistoryStep& step = history.steps[--history.done];
  b.width = step.widthBefore;
  b.height = step.heightBefore;
  for (const TCellChange& c : step.changes) putCell(b, c.cell, c.before);
  return &step;
}

const THistoryStep* stepForward(THistory& history, TBoard& b) {
  if (history.done == history.steps.size()) return nullptr;
  const THistoryStep& step = history.steps[history.done++];
  b.width = step.widthAfter;
  b.height = step.heightAfter;
  for (const TCellChange& c : step.changes) putCell(b, c.cell, c.after);
  return &step;
}

void emptyHistory(THistory& history) {
  history.steps.clear();
  history.done = 0;
}
