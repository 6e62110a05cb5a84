// The record of board changes behind undo and redo.
#include "history.h"

#include <algorithm>
#include <utility>

#include "board.h"
#include "hints.h"

namespace {

// The mark is left out, so a change of marks alone compares equal and recordStep adds no step for
// it.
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

TBoardState boardState(const TBoard& b) {
  TBoardState state;
  state.width = b.width;
  state.height = b.height;
  // The defaulted comparison of states also covers index 0, so it needs a fixed value.
  state.cell[0] = {};
  for (int a = 1; a <= maxCells; ++a) state.cell[a] = stateOf(b.cells[a]);
  return state;
}

// Null and an empty list count as the same; the same givens in another order do not.
bool sameGivens(const TSharedGivens& a, const TSharedGivens& b) {
  static const TWaitingGivens none;
  const TWaitingGivens& x = a ? *a : none;
  const TWaitingGivens& y = b ? *b : none;
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](TDigitHint p, TDigitHint q) {
           return p.cell == q.cell && p.digit == q.digit;
         });
}

bool recordStep(THistory& history, const TBoardState& before, const TBoardState& after, std::uint8_t cursorBefore,
                std::uint8_t cursorAfter) {
  return recordStep(history, THistoryStep{before, after, cursorBefore, cursorAfter, {}, {}, nullptr, nullptr});
}

bool recordStep(THistory& history, THistoryStep step) {
  if (step.before == step.after && sameGivens(step.waitingBefore, step.waitingAfter) && !step.wholeBefore)
    return false;
  // Read before the move below, which empties step's pointers.
  const bool whole = step.wholeBefore != nullptr;
  // With 5 steps and done at 3, steps[3] and steps[4] go, and the new step becomes steps[3].
  history.steps.resize(history.done);
  history.steps.push_back(std::move(step));
  if (history.steps.size() > historyLimit) history.steps.pop_front();
  const auto holdsWholeBoards = [](const THistoryStep& s) { return s.wholeBefore != nullptr; };
  // Only a step with whole boards can raise their number, so other steps skip the count.
  if (whole &&
      std::size_t(std::count_if(history.steps.begin(), history.steps.end(), holdsWholeBoards)) > wholeBoardStepLimit) {
    const auto oldest = std::find_if(history.steps.begin(), history.steps.end(), holdsWholeBoards);
    // Earlier steps go too: they hold no group tables, and undo could reach them only through the
    // erased step.
    history.steps.erase(history.steps.begin(), oldest + 1);
  }
  history.done = history.steps.size();
  return true;
}

namespace {

void putState(TBoard& b, const TBoardState& state, const std::shared_ptr<const TWholeBoard>& whole) {
  if (whole) {
    // The assignment overwrites every mark, so the current ones are copied first.
    const TBoard kept = b;
    b = whole->board;
    for (int a = 1; a <= maxCells; ++a) b.cells[a].mark = kept.cells[a].mark;
    return;
  }
  b.width = state.width;
  b.height = state.height;
  for (int a = 1; a <= maxCells; ++a) putCell(b, std::uint8_t(a), state.cell[a]);
}

}  // namespace

// With done at 3 this puts back steps[2].before and leaves done at 2, where stepForward finds the
// same step. The pointer holds only until that step is removed.
const THistoryStep* stepBack(THistory& history, TBoard& b) {
  if (history.done == 0) return nullptr;
  const THistoryStep& step = history.steps[--history.done];
  putState(b, step.before, step.wholeBefore);
  return &step;
}

const THistoryStep* stepForward(THistory& history, TBoard& b) {
  if (history.done == history.steps.size()) return nullptr;
  const THistoryStep& step = history.steps[history.done++];
  putState(b, step.after, step.wholeAfter);
  return &step;
}

void emptyHistory(THistory& history) {
  history.steps.clear();
  // A stale done would make stepBack index an empty deque.
  history.done = 0;
}
