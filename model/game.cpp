// The game object: the only writer of the window's board.
#include "game.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "board.h"
#include "chain.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "history.h"
#include "moves.h"
#include "solver.h"

namespace {

// What the solution of the givens depends on: the board's size, its groups
// and the given digits.
struct TGivens {
  std::uint8_t width, height, groups;
  std::uint8_t size[maxGroups + 1];
  std::uint8_t group[maxCells + 1];
  std::uint8_t given[maxCells + 1];
};

TGivens givensOf(const TBoard& b) {
  TGivens g;
  std::memset(&g, 0, sizeof g);
  g.width = b.width;
  g.height = b.height;
  g.groups = b.groupCount;
  std::memcpy(g.size, b.groupSize, sizeof g.size);
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    g.group[i] = b.cells[i].group;
    g.given[i] = b.cells[i].kind == dkGiven ? b.cells[i].digit : 0;
  }
  return g;
}

bool sameGivens(const TBoard& a, const TBoard& b) {
  const TGivens ga = givensOf(a), gb = givensOf(b);
  return std::memcmp(&ga, &gb, sizeof ga) == 0;
}

// The first six entries of a hint's list, as the basic option kinds keep them.
THintMarks firstSix(const TMarkList& list) {
  THintMarks marks = {};
  for (int k = 1; k <= hintMarkCount; ++k) marks.entry[k] = list.entry[k];
  return marks;
}

}  // namespace

TGame::TGame() : board_(emptyBoard()) {}

const TWaitingGivens& TGame::waitingGivens() const {
  static const TWaitingGivens none;
  return waiting_ ? *waiting_ : none;
}

TDigitHint TGame::singleHint() const { return pending_.kind == hkSingleOption ? pending_.digit : TDigitHint{}; }
TDigitHint TGame::onlyCellHint() const { return pending_.kind == hkOnlyCell ? pending_.digit : TDigitHint{}; }
THintMarks TGame::exclusionHint() const {
  return pending_.kind == hkExclusion ? firstSix(pending_.marks) : THintMarks{};
}
THintMarks TGame::subsetHint() const { return pending_.kind == hkSubset ? firstSix(pending_.marks) : THintMarks{}; }

const TSolution& TGame::givensSolution() const {
  if (!solved_.valid || !sameGivens(board_, solved_.givens)) {
    solved_.givens = board_;
    solveGivens(board_, solved_.solution);
    solved_.valid = true;
  }
  return solved_.solution;
}

TChange TGame::apply(const TMove& move) {
  switch (move.kind) {
    case TMoveKind::beginAction: beginAction(move.rule); return {};
    case TMoveKind::endAction: endAction(); return {};
    case TMoveKind::holdAction:
      if (action_.depth > 0 && !action_.held) {
        action_.held = true;
        ++action_.depth;
      }
      return {};
    case TMoveKind::releaseAction:
      if (action_.held) {
        action_.held = false;
        endAction();
      }
      return {};
    default: break;
  }
  // A move outside an action is an action of its own.
  if (action_.depth > 0) return applyMove(move);
  beginAction(arEdit);
  const TChange change = applyMove(move);
  endAction();
  return change;
}

void TGame::keepBoardBefore() {
  if (action_.touched) return;
  action_.touched = true;
  action_.before = boardState(board_);
}

template <class F>
TChange TGame::changeBoard(F&& f) {
  keepBoardBefore();
  const TBoardState before = boardState(board_);
  TChange change;
  if constexpr (std::is_void_v<decltype(f())>) {
    f();
  } else {
    change.result = std::uint8_t(f());
  }
  const TBoardState after = boardState(board_);
  change.board = !(after == before);
  change.size = after.width != before.width || after.height != before.height;
  return change;
}

// The moves of a cell or two, which the mouse and the keys make most: what
// they change is told by the cells they touch.
TChange TGame::changeCells(const TMove& m) {
  keepBoardBefore();
  TChange change;
  TBoard& b = board_;
  if (!::isBoardCell(b, m.cell)) return change;
  switch (m.kind) {
    case TMoveKind::strike: {
      const std::uint8_t options = b.cells[m.cell].options;
      strikeOption(b, m.cell, m.digit);
      change.board = b.cells[m.cell].options != options;
      break;
    }
    case TMoveKind::place:
      change.result = placeDigit(b, m.cell, m.digit, m.digitKind);
      change.board = change.result != 0;
      break;
    default: {  // TMoveKind::wall: the cell's walls and those across its sides
      const int width = b.width, cell = m.cell;
      const int across[5] = {cell, cell - 1, cell + 1, cell - width, cell + width};
      std::uint8_t walls[5] = {};
      for (int k = 0; k < 5; ++k)
        if (::isBoardCell(b, std::uint8_t(across[k]))) walls[k] = b.cells[across[k]].walls;
      setSideWall(b, m.cell, m.sides, m.on);
      for (int k = 0; k < 5; ++k)
        if (::isBoardCell(b, std::uint8_t(across[k])) && b.cells[across[k]].walls != walls[k]) change.board = true;
      break;
    }
  }
  return change;
}

TChange TGame::applyMove(const TMove& m) {
  switch (m.kind) {
    case TMoveKind::wall:
    case TMoveKind::place:
    case TMoveKind::strike: return changeCells(m);
    case TMoveKind::size:
    case TMoveKind::borderWalls:
    case TMoveKind::traceGroups:
    case TMoveKind::clearCell:
    case TMoveKind::removeDigits:
    case TMoveKind::clearAll:
    case TMoveKind::resetOptions:
    case TMoveKind::carryOutHint: return changeWholeBoard(m);
    case TMoveKind::open:
    case TMoveKind::newBoard: return takeBoard(m);
    case TMoveKind::undo:
    case TMoveKind::redo: return stepHistory(m.kind == TMoveKind::undo);
    default: changeState(m); return {};
  }
}

// The moves that work on the whole board, or may.
TChange TGame::changeWholeBoard(const TMove& m) {
  TBoard& b = board_;
  switch (m.kind) {
    case TMoveKind::size: waiting_.reset(); return changeBoard([&] { return setBoardSize(b, m.width, m.height); });
    case TMoveKind::borderWalls: waiting_.reset(); return changeBoard([&] { setBorderWalls(b); });
    case TMoveKind::traceGroups:
      return changeBoard([&] {
        const std::uint8_t code = buildGroups(b);
        if (code != bgOk) return code;
        initOptions(b);
        placeWaitingGivens();
        return code;
      });
    case TMoveKind::clearCell: return changeBoard([&] { clearCell(b, m.cell); });
    case TMoveKind::removeDigits:
      return changeBoard([&] {
        if (m.on) {
          removeDigits(b, {dkGiven, dkPlayed});
        } else {
          removeDigits(b, {dkPlayed});
        }
      });
    case TMoveKind::clearAll: waiting_.reset(); return changeBoard([&] { clearAll(b); });
    case TMoveKind::resetOptions: return changeBoard([&] { recomputeOptions(b); });
    default: {  // carryOutHint
      const THint hint = pending_;
      pending_ = {};
      return changeBoard([&] { return carryOutHint(b, hint); });
    }
  }
}

// A puzzle file's board, or a whole new board.
TChange TGame::takeBoard(const TMove& m) {
  if (m.board == nullptr) return {};
  const bool whole = m.kind == TMoveKind::newBoard;
  if (whole && !action_.replaced) {
    action_.replaced = true;
    action_.wholeBefore = std::make_shared<const TWholeBoard>(TWholeBoard{board_, mode_});
  }
  const TChange change = changeBoard([&] { putBoard(*m.board, m.mode, whole, m.waiting); });
  if (!whole) action_.opened = true;
  return change;
}

// The moves of the state around the board: none changes the board but for
// its red circles.
void TGame::changeState(const TMove& m) {
  switch (m.kind) {
    case TMoveKind::mark: setCellMark(board_, m.cell, m.on); break;
    case TMoveKind::mode: setMode(m.mode); break;
    case TMoveKind::cursor: cursor_ = m.cell; break;
    case TMoveKind::showHint:
      if (m.hint == nullptr) break;
      pending_ = *m.hint;
      shownPart_ = 1;
      if (hintCount_ < maxHintCount) ++hintCount_;
      break;
    case TMoveKind::dropHint: pending_ = {}; break;
    case TMoveKind::hintClick:
      // A click right after one that ended without a hint, on the same
      // board, asks for more.
      if (hintStalled_ && m.on) deeperHelp_ = true;
      hintStalled_ = false;
      break;
    case TMoveKind::hintStalled: hintStalled_ = true; break;
    case TMoveKind::nextPart:
      if (shownPart_ < chainParts(pending_.chain)) ++shownPart_;
      break;
    case TMoveKind::stopDeeperHelp:
      deeperHelp_ = false;
      hintStalled_ = false;
      break;
    default: break;
  }
}

void TGame::setMode(TGameMode mode) {
  mode_ = mode;
  if (mode == gmPlay) hintCount_ = 0;
}

void TGame::placeWaitingGivens() {
  for (const TDigitHint& given : waitingGivens()) placeDigit(board_, given.cell, given.digit, dkGiven);
  waiting_.reset();
}

// A puzzle file's board replaces the board's size and its cells, each with
// no red circle; cells past the new board keep what they held, and the
// group tables are indexed from the cells' groups outside grid mode (in grid
// mode the groups are traced when the mode is left). A whole new board
// brings its cells past the board, its red circles and its group tables as
// well, and the given digits that wait for its grid to be traced.
void TGame::putBoard(const TBoard& from, TGameMode mode, bool whole, const TSharedGivens& waiting) {
  setMode(mode);
  waiting_.reset();
  if (whole) {
    board_ = from;
    waiting_ = waiting;
    return;
  }
  board_.width = from.width;
  board_.height = from.height;
  const std::uint8_t n = ::boardCells(board_);
  for (std::uint8_t i = 1; i <= n; ++i) {
    board_.cells[i] = from.cells[i];
    board_.cells[i].mark = 0;
  }
  if (mode == gmDigits || mode == gmPlay || mode == gmSolved) indexGroups(board_);
}

TChange TGame::stepHistory(bool back) {
  // Undo and redo wait while a wall stroke or a size button is still held.
  if (action_.held) return {};
  keepBoardBefore();
  const std::uint8_t width = board_.width, height = board_.height;
  const THistoryStep* step = back ? stepBack(history_, board_) : stepForward(history_, board_);
  if (step == nullptr) return {};
  action_.stepped = true;
  const std::uint8_t cursor = back ? step->cursorBefore : step->cursorAfter;
  cursor_ = ::isBoardCell(board_, cursor) ? cursor : 0;
  TChange change;
  change.board = true;
  change.size = board_.width != width || board_.height != height;
  // A step that put a new puzzle in place takes its mode with it.
  if (const auto& whole = back ? step->wholeBefore : step->wholeAfter) {
    change.mode = whole->mode != mode_;
    mode_ = whole->mode;
  }
  waiting_ = back ? step->waitingBefore : step->waitingAfter;
  return change;
}

void TGame::beginAction(const TActionRule& rule) {
  if (action_.depth++ > 0) return;
  action_.rule = rule;
  action_.touched = false;
  action_.opened = false;
  action_.replaced = false;
  action_.wholeBefore = nullptr;
  action_.stepped = false;
  action_.cursorBefore = cursor_;
  action_.modeBefore = mode_;
  action_.waitingBefore = waiting_;
  if (rule.hint == hrDropFirst) pending_ = {};
}

// What the action's change means, said once: the pending hint is dropped
// and deeper help ends (unless the action's rule keeps them), and the change
// is one step of the history; a new mode or a puzzle file opened starts a
// new history, a whole new board is one step with its mode, and an undo or
// redo makes no step.
void TGame::endAction() {
  if (action_.depth == 0 || --action_.depth > 0) return;
  const bool newMode = mode_ != action_.modeBefore;
  const TBoardState after = boardState(board_);
  const bool boardChanged = action_.touched && !(after == action_.before);
  const bool changed = newMode || action_.opened || action_.replaced || boardChanged;
  const TActionRule rule = action_.rule;
  if (rule.hint == hrDropAlways || (changed && (rule.hint == hrDropOnChange || rule.hint == hrDropFirst))) {
    pending_ = {};
    deeperHelp_ = false;
    hintStalled_ = false;
  }
  if (action_.stepped) {
    // An undo or redo makes no step.
  } else if (action_.replaced && !action_.opened) {
    // A whole new board is one step, with its mode and group tables.
    recordStep(history_, THistoryStep{action_.touched ? action_.before : after, after, action_.cursorBefore, cursor_,
                                      action_.waitingBefore, waiting_, action_.wholeBefore,
                                      std::make_shared<const TWholeBoard>(TWholeBoard{board_, mode_})});
  } else if (newMode || action_.opened || (changed && rule.history == hrFreshHistory)) {
    emptyHistory(history_);
  } else if (rule.history == hrStep && (boardChanged || !sameGivens(action_.waitingBefore, waiting_))) {
    recordStep(history_, THistoryStep{action_.touched ? action_.before : after, after, action_.cursorBefore, cursor_,
                                      action_.waitingBefore, waiting_, nullptr, nullptr});
  }
  if (changed) ++revision_;
}

TBoard gridForm(const TBoard& b, TWaitingGivens& givens) {
  TBoard grid = b;
  givens.clear();
  const std::uint8_t n = boardCells(grid);
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& c = grid.cells[i];
    if (c.digit != 0 && c.kind == dkGiven) givens.push_back({i, c.digit});
    c = TCell{.kind = dkNone, .digit = 0, .options = 0, .group = 0, .walls = c.walls, .mark = c.mark};
  }
  grid.groupCount = 0;
  return grid;
}
