// The order of the hints, in one place: with deeper help the solution check
// first, then the four basic kinds, and with deeper help bound subsets, the
// chain kinds (what-if, cell and group forcing) and the solution digit; the
// carrying out of a step found; and the grading of a puzzle by the steps it
// needs.
#include "hint_order.h"

#include <algorithm>

#include "board.h"
#include "chain.h"
#include "chain_hints.h"
#include "generator.h"
#include "hint.h"
#include "hint_steps.h"
#include "hints.h"
#include "solver.h"

namespace {

// The most steps of a run that grades a puzzle: more than any board of 150
// cells can take.
constexpr int gradeStepLimit = 1000;

// A basic option hint (entries 1 to 6) as a step's list.
void takeMarks(const THintMarks& found, TMarkList& marks) {
  marks.count = hintMarkCount;
  for (int k = 0; k <= hintMarkCount; ++k) marks.entry[k] = found.entry[k];
}

// What a unique solution, or the lack of one, lets deeper help say once the
// other deeper kinds have nothing: the solution digit of the emptiest cell,
// or why there is none to give.
THint solutionAdvice(const TBoard& b, const TSolution& solution) {
  THint hint = {};
  if (solution.count >= solutionLimit) {
    hint.kind = hkSeveralSolutions;
  } else if (solution.decided == 0) {
    hint.kind = hkSolutionUnknown;
  } else if (solution.count == 1 && findSolutionDigit(b, solution, hint.digit)) {
    hint.kind = hkSolutionDigit;
  }
  return hint;
}

// The unique solution that the chain kinds may take as known: once the
// solution check has found nothing, the board agrees with a unique one.
const TSolution* knownSolution(const THintRequest& request) {
  if (request.known != nullptr) return request.known;
  const TSolution* s = request.solution;
  return s != nullptr && s->count == 1 && s->decided != 0 ? s : nullptr;
}

}  // namespace

bool findBasicHint(const TBoard& b, bool options, THint& hint) {
  if (findSingleOption(b, hint.digit)) {
    hint.kind = hkSingleOption;
    return true;
  }
  if (findOnlyCell(b, hint.digit)) {
    hint.kind = hkOnlyCell;
    return true;
  }
  if (!options) return false;
  THintMarks found;
  if (findExclusion(b, found)) {
    hint.kind = hkExclusion;
  } else if (findSubset(b, found)) {
    hint.kind = hkSubset;
  } else {
    return false;
  }
  takeMarks(found, hint.marks);
  return true;
}

THint solutionCheck(const TBoard& b, const TSolution& solution) {
  THint hint = {};
  if (solution.count == 0 && solution.decided != 0) {
    hint.kind = hkNoSolution;
  } else if (checkSolution(b, solution, hint.wrong) != 0) {
    hint.kind = hkWrongCells;
  }
  return hint;
}

THint nextHint(const TBoard& b, const THintRequest& request) {
  const bool deeper = request.options && request.deeper && !isSolved(b);
  // With the solution at hand no step is taken from a board that has left
  // it: a wrong digit, or a solution digit struck out, is named first.
  if (deeper && request.solution != nullptr) {
    THint check = solutionCheck(b, *request.solution);
    if (check.kind != hkNone) return check;
  }
  THint hint = {};
  if (findBasicHint(b, request.options, hint) || !deeper) return hint;
  if (request.boundSize >= 2 && findBoundSubset(b, hint.marks, request.boundSize)) {
    hint.kind = hkBoundSubset;
    return hint;
  }
  if (request.whatIf && findChainHint(b, hint, knownSolution(request), request.longChains)) return hint;
  if (request.solution != nullptr) return solutionAdvice(b, *request.solution);
  return THint{};
}

namespace {

// The options that the digits on the board leave empty cell a: its group's
// digits but those of the digits in its group and in the cells touching it.
std::uint8_t optionsLeft(const TBoard& b, std::uint8_t a) {
  std::uint8_t options = groupFullMask(b, b.cells[a].group);
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const TCell& cell = b.cells[i];
    if (i != a && cell.digit != 0 && (cell.group == b.cells[a].group || isNeighbour(b, i, a)))
      options &= std::uint8_t(~digitBit(cell.digit));
  }
  return options;
}

// The empty cells of the list get back every option that the digits leave
// them; whether any cell changed.
bool giveOptionsBack(TBoard& b, const TCellList& list) {
  bool changed = false;
  for (int k = 1; k <= list.count && k <= maxCells; ++k) {
    const std::uint8_t a = list.cell[k];
    if (!isBoardCell(b, a) || b.cells[a].digit != 0) continue;
    const std::uint8_t options = optionsLeft(b, a);
    changed = changed || options != b.cells[a].options;
    b.cells[a].options = options;
  }
  return changed;
}

}  // namespace

bool carryOutHint(TBoard& b, const THint& hint) {
  switch (hint.kind) {
    case hkSingleOption:
    case hkOnlyCell:
    case hkSolutionDigit: return placeDigit(b, hint.digit.cell, hint.digit.digit, dkPlayed);
    case hkExclusion:
    case hkSubset:
    case hkBoundSubset: return removeHintOptions(b, hint.marks) > 0;
    case hkCellForcing:
    case hkGroupForcing:
      if (hint.chain.places) return placeDigit(b, hint.digit.cell, hint.digit.digit, dkPlayed);
      [[fallthrough]];
    case hkWhatIf: {
      const std::uint8_t a = hint.digit.cell, d = hint.digit.digit;
      if (!isBoardCell(b, a) || d < 1 || d > maxGroupSize || (b.cells[a].options & digitBit(d)) == 0) return false;
      strikeOption(b, a, d);
      return true;
    }
    case hkWrongCells: return giveOptionsBack(b, hint.wrong);
    default: return false;
  }
}

bool runHints(TBoard& b, const THintRequest& request, int maxSteps, const THintWatcher& watcher) {
  for (int step = 0; step < maxSteps && checkConsistency(b) == 0; ++step) {
    const THint hint = nextHint(b, request);
    const bool carriedOut = carryOutHint(b, hint);
    if (watcher) watcher(hint, carriedOut);
    if (!carriedOut) break;
  }
  return isSolved(b);
}

TPuzzleLevel gradePuzzle(const TBoard& b, const TSolution& solution, TPuzzleLevel highest) {
  // Givens with no solution, or with several, are no puzzle to grade: the
  // basic kinds could even fill a board whose givens break the rules.
  if (solution.decided != 0 && solution.count != 1) return plBeyond;
  TBoard board = b;
  removeDigits(board, {dkPlayed});
  if (runHints(board, THintRequest{})) return plBasic;
  if (highest < plDeep) return plBeyond;
  // Deeper help goes on from where the basic kinds stalled, as a run with
  // it on from the givens would; a run that needs a longer chain than
  // highest's level allows need not go on.
  const bool unique = solution.count == 1 && solution.decided != 0;
  const THintRequest request = {.deeper = true, .known = unique ? &solution : nullptr};
  int longest = 0;
  for (int step = 0; step < gradeStepLimit && checkConsistency(board) == 0 && !isSolved(board); ++step) {
    const THint hint = nextHint(board, request);
    if (!carryOutHint(board, hint)) break;
    longest = std::max<int>(longest, hint.chain.length);
    if (longest > shortChainLength && highest < plExpert) return plBeyond;
  }
  if (!isSolved(board)) return plBeyond;
  return longest > shortChainLength ? plExpert : plDeep;
}
