// The order of the hints, in one place: the four basic kinds, then, with
// deeper help, the solution check, bound subsets, the chain kinds (what-if,
// cell and group forcing) and the solution digit; and the carrying out of a
// step found.
#include "game_unit.h"
#include "hint_steps.h"

namespace {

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
  THint hint = {};
  if (findBasicHint(b, request.options, hint)) return hint;
  if (!request.options || !request.deeper || isSolved(b)) return hint;
  if (request.solution != nullptr) {
    hint = solutionCheck(b, *request.solution);
    if (hint.kind != hkNone) return hint;
  }
  if (request.boundSize >= 2 && findBoundSubset(b, hint.marks, request.boundSize)) {
    hint.kind = hkBoundSubset;
    return hint;
  }
  if (request.whatIf && findChainHint(b, hint, knownSolution(request))) return hint;
  if (request.solution != nullptr) return solutionAdvice(b, *request.solution);
  return THint{};
}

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
    default: return false;
  }
}

bool runHints(TBoard& b, const THintRequest& request, int maxSteps, const THintWatcher& watcher) {
  for (int step = 0; step < maxSteps && checkConsistency(b) == 0; ++step) {
    const THint hint = nextHint(b, request);
    const bool carriedOut = changesBoard(hint.kind) && carryOutHint(b, hint);
    if (watcher) watcher(hint, carriedOut);
    if (!carriedOut) break;
  }
  return isSolved(b);
}
