#include "chain_check.h"

#include <algorithm>
#include <bit>
#include <set>
#include <utility>
#include <vector>

namespace {

std::uint8_t groupOf(const TBoard& b, int a) { return b.cells[a].group; }

// The members of cell a's group.
template <typename TVisit>
void forEachMember(const TBoard& b, std::uint8_t g, TVisit visit) {
  for (int k = 1; k <= b.groupSize[g] && k <= maxGroupSize; ++k) visit(b.groupMembers[k][g]);
}

bool emptyCell(const TBoard& b, int a) { return b.cells[a].digit == 0; }

bool bound(const TBoard& b, int a, int c) {
  return a != c && (groupOf(b, a) == groupOf(b, c) || isNeighbour(b, a, c));
}

// Some group other than t's has digit d in its cells, and all those cells
// touch t.
bool groupExcludes(const TBoard& b, int t, std::uint8_t d) {
  for (std::uint8_t g = 1; g <= b.groupCount; ++g) {
    if (g == groupOf(b, t)) continue;
    bool any = false, all = true;
    forEachMember(b, g, [&](int m) {
      if ((b.cells[m].options & digitBit(d)) == 0) return;
      any = true;
      all = all && isNeighbour(b, m, t);
    });
    if (any && all) return true;
  }
  return false;
}

// The cells that make the step: two or three members of group g, none of
// them losing anything, whose options together hold no more digits than
// there are members and hold every digit taken away. A member that holds a
// digit takes part with that digit as its option, as in the subset hint.
bool subsetTakes(const TBoard& b, std::uint8_t g, const TChainStep& step) {
  std::uint8_t wanted = 0;
  for (int k = 0; k < step.removedCount; ++k) wanted |= step.removed[k].removeMask;
  if (step.cellCount < 2 || step.cellCount > 3) return false;
  std::uint8_t inside = 0;
  for (int k = 0; k < step.cellCount; ++k) {
    const int m = step.cells[k];
    if (!isBoardCell(b, std::uint8_t(m)) || groupOf(b, m) != g) return false;
    inside |= b.cells[m].options;
    for (int r = 0; r < step.removedCount; ++r)
      if (step.removed[r].cell == m) return false;
  }
  return countDigits(inside) <= step.cellCount && (wanted & ~inside) == 0;
}

// The cells that make the step: two to four empty cells bound to each
// other, none of them losing anything, that hold as many digits together;
// each digit taken away is one of those, from a cell bound to every one of
// them that has it.
bool boundSubsetTakes(const TBoard& b, const TChainStep& step) {
  if (step.cellCount < 2 || step.cellCount > 4) return false;
  std::uint8_t together = 0;
  for (int k = 0; k < step.cellCount; ++k) {
    const int a = step.cells[k];
    if (!isBoardCell(b, std::uint8_t(a)) || !emptyCell(b, a)) return false;
    for (int j = 0; j < k; ++j)
      if (!bound(b, a, step.cells[j])) return false;
    together |= b.cells[a].options;
  }
  if (countDigits(together) != step.cellCount) return false;
  for (int r = 0; r < step.removedCount; ++r) {
    const TOptionMark& m = step.removed[r];
    if ((m.removeMask & ~together) != 0) return false;
    for (int k = 0; k < step.cellCount; ++k) {
      const int a = step.cells[k];
      if (m.cell == a || ((b.cells[a].options & m.removeMask) != 0 && !bound(b, m.cell, a))) return false;
    }
  }
  return true;
}

std::string placementFault(const TBoard& b, const TChainStep& step) {
  const int a = step.placed.cell, d = step.placed.digit;
  if (!isBoardCell(b, std::uint8_t(a)) || !emptyCell(b, a) || (b.cells[a].options & digitBit(std::uint8_t(d))) == 0)
    return "places a digit that is no option of an empty cell";
  if (step.kind == hkSingleOption && countDigits(b.cells[a].options) != 1) return "single option with more options";
  if (step.kind == hkOnlyCell) {
    int places = 0;
    forEachMember(b, groupOf(b, a), [&](int m) { places += (b.cells[m].options & digitBit(std::uint8_t(d))) != 0; });
    if (places != 1 || b.groupSize[groupOf(b, a)] < 3) return "only cell with other places";
  }
  for (int r = 0; r < step.removedCount; ++r)
    if (!bound(b, a, step.removed[r].cell) || step.removed[r].removeMask != digitBit(std::uint8_t(d)))
      return "a placement takes away what it does not";
  return "";
}

// Whether the step is a true step of its kind on b.
std::string stepFault(const TBoard& b, const TChainStep& step) {
  if (step.kind == hkSingleOption || step.kind == hkOnlyCell) return placementFault(b, step);
  if (step.placed.cell != 0) return "a step that takes options places a digit";
  if (step.kind != hkSubset && step.kind != hkBoundSubset && step.cellCount != 0)
    return "cells of a step without them";
  if (step.removedCount == 0) return "a step that takes nothing";
  for (int r = 0; r < step.removedCount; ++r) {
    const TOptionMark& m = step.removed[r];
    if (!emptyCell(b, m.cell) || (b.cells[m.cell].options & m.removeMask) != m.removeMask)
      return "takes away an option that is not there";
    for (std::uint8_t d = 1; d <= 5; ++d)
      if (step.kind == hkExclusion && (m.removeMask & digitBit(d)) && !groupExcludes(b, m.cell, d))
        return "no group excludes it";
    if (step.kind == hkSubset && groupOf(b, m.cell) != groupOf(b, step.removed[0].cell))
      return "a subset takes from two groups";
  }
  if (step.kind == hkSubset && !subsetTakes(b, groupOf(b, step.removed[0].cell), step)) return "no such subset";
  if (step.kind == hkBoundSubset && !boundSubsetTakes(b, step)) return "no such bound subset";
  if (step.kind != hkExclusion && step.kind != hkSubset && step.kind != hkBoundSubset) return "unknown kind";
  return "";
}

void carryOut(TBoard& b, const TChainStep& step) {
  if (step.placed.cell != 0) placeDigit(b, step.placed.cell, step.placed.digit, dkPlayed);
  for (int r = 0; r < step.removedCount; ++r) b.cells[step.removed[r].cell].options &= ~step.removed[r].removeMask;
}

bool contradictionHolds(const TBoard& b, std::uint16_t code) {
  if (code & ccMissingDigit) {
    const std::uint8_t g = std::uint8_t(code & 0xFF), missing = std::uint8_t(code >> 8);
    bool gone = g >= 1 && g <= b.groupCount && missing != 0;
    forEachMember(b, g, [&](int m) { gone = gone && (b.cells[m].options & missing) == 0; });
    return gone;
  }
  const int a = code & 0xFF;
  return (code & ccNoOptions) && isBoardCell(b, std::uint8_t(a)) && emptyCell(b, a) && b.cells[a].options == 0;
}

// Step 0: the assumed digit, an option of an empty cell, and the options it
// takes itself: that digit from empty cells bound to its cell that have it.
std::string assumptionFault(const TBoard& b, const TChainBranch& branch) {
  if (branch.steps.empty()) return "no assumption";
  const TChainStep& step = branch.steps[0];
  const int a = branch.assumed.cell, d = branch.assumed.digit;
  if (step.kind != hkNone || step.placed.cell != a || step.placed.digit != d || step.cellCount != 0)
    return "the assumption is not step 0";
  if (!isBoardCell(b, std::uint8_t(a)) || !emptyCell(b, a) || (b.cells[a].options & digitBit(std::uint8_t(d))) == 0)
    return "the assumption is no option";
  for (int r = 0; r < step.removedCount; ++r) {
    const TOptionMark& m = step.removed[r];
    if (!bound(b, a, m.cell) || m.removeMask != digitBit(std::uint8_t(d)) || !emptyCell(b, m.cell) ||
        (b.cells[m.cell].options & m.removeMask) == 0)
      return "the assumption takes away what it does not";
  }
  return "";
}

std::string branchFault(const TBoard& start, const TChain& chain, const TChainBranch& branch) {
  TBoard b = start;
  const std::string assumed = assumptionFault(b, branch);
  if (!assumed.empty()) return assumed;
  placeDigit(b, branch.assumed.cell, branch.assumed.digit, dkPlayed);
  for (std::size_t k = 1; k < branch.steps.size(); ++k) {
    const std::string fault = stepFault(b, branch.steps[k]);
    if (!fault.empty()) return "step " + std::to_string(k) + ": " + fault;
    carryOut(b, branch.steps[k]);
  }
  if (branch.contradiction != 0)
    return contradictionHolds(b, branch.contradiction) ? "" : "the contradiction does not hold";
  const TCell& cell = b.cells[chain.conclusion.cell];
  const std::uint8_t bit = digitBit(chain.conclusion.digit);
  if (chain.places ? cell.digit != chain.conclusion.digit : (cell.options & bit) != 0)
    return "the branch does not reach the conclusion";
  return "";
}

}  // namespace

namespace {

// The branches of a forcing step are every option of one cell, or every
// place of one digit in a group that does not hold it yet, and the
// conclusion lies in none of their cells and is new.
std::string branchesFault(const TBoard& b, const THint& hint) {
  const TChain& chain = hint.chain;
  std::uint8_t digits = 0;
  std::uint8_t cell = chain.branch[0].assumed.cell, digit = chain.branch[0].assumed.digit;
  int places = 0;
  for (int k = 0; k < chain.branches; ++k) {
    const TDigitHint& a = chain.branch[k].assumed;
    if (a.cell == chain.conclusion.cell) return "the conclusion lies in a branch's cell";
    if (hint.kind == hkCellForcing && a.cell != cell) return "cell forcing over two cells";
    if (hint.kind == hkGroupForcing && (a.digit != digit || groupOf(b, a.cell) != groupOf(b, cell)))
      return "group forcing over two digits or groups";
    digits |= digitBit(a.digit);
  }
  if (hint.kind == hkCellForcing && digits != b.cells[cell].options) return "an option of the cell left out";
  forEachMember(b, groupOf(b, cell), [&](int m) { places += (b.cells[m].options & digitBit(digit)) != 0; });
  if (hint.kind == hkGroupForcing && places != chain.branches) return "a place of the digit left out";
  const TCell& target = b.cells[chain.conclusion.cell];
  if (target.digit != 0 || (target.options & digitBit(chain.conclusion.digit)) == 0)
    return "the conclusion is not new";
  return "";
}

}  // namespace

std::string chainFault(const TBoard& b, const THint& hint) {
  const TChain& chain = hint.chain;
  const bool whatIf = hint.kind == hkWhatIf;
  if (!whatIf && hint.kind != hkCellForcing && hint.kind != hkGroupForcing) return "no chain step";
  if (whatIf ? chain.branches != 1 : chain.branches < 2 || chain.branches > maxChainBranches)
    return "wrong number of branches";
  int length = whatIf ? 0 : chain.branches;
  for (int k = 0; k < chain.branches; ++k) length += stepsAfter(chain.branch[k]);
  if (length != chain.length || length > longestChain) return "the length does not add up";
  if (whatIf && (chain.branch[0].contradiction == 0 || chain.branch[0].assumed.cell != hint.digit.cell ||
                 chain.branch[0].assumed.digit != hint.digit.digit))
    return "a what-if that does not run aground on its digit";
  if (!whatIf) {
    const std::string fault = branchesFault(b, hint);
    if (!fault.empty()) return fault;
  }
  for (int k = 0; k < chain.branches; ++k) {
    const std::string fault = branchFault(b, chain, chain.branch[k]);
    if (!fault.empty()) return "branch " + std::to_string(k + 1) + ", " + fault;
  }
  return "";
}

namespace {

// The counted steps of a chain as (branch, step): a what-if's steps after
// its assumption, a forcing step's every step with its assumptions.
std::vector<std::pair<int, int>> countedSteps(const TChain& chain) {
  std::vector<std::pair<int, int>> steps;
  for (int k = 0; k < chain.branches; ++k)
    for (int s = chain.branches == 1 ? 1 : 0; s < int(chain.branch[k].steps.size()); ++s) steps.emplace_back(k, s);
  return steps;
}

// Whether a mark shows the step of its number as the step says: its digit
// placed (or assumed), an option it takes away, a cell that makes it.
bool showsItsStep(const TBoard& b, const TChain& chain, const TChainMark& m) {
  if (m.branch >= chain.branches || m.step >= chain.branch[m.branch].steps.size()) return false;
  const TChainStep& step = chain.branch[m.branch].steps[m.step];
  switch (m.kind) {
    case cmAssumed:
    case cmPlaced:
      return (m.kind == cmAssumed) == (m.step == 0) && step.placed.cell == m.cell && step.placed.digit == m.digit;
    case cmStruck:
      for (int r = 0; r < step.removedCount; ++r)
        if (step.removed[r].cell == m.cell && (step.removed[r].removeMask & digitBit(m.digit)))
          return b.cells[m.cell].digit == 0 && (b.cells[m.cell].options & digitBit(m.digit)) != 0;
      return false;
    case cmFramed:
      for (int k = 0; k < step.cellCount; ++k)
        if (step.cells[k] == m.cell) return true;
      return false;
    default: return false;
  }
}

}  // namespace

std::string pictureFault(const TBoard& b, const THint& hint) {
  const TChain& chain = hint.chain;
  const std::vector<std::pair<int, int>> counted = countedSteps(chain);
  if (int(counted.size()) != chain.length) return "the length counts other steps";
  const int parts = chainParts(chain);
  if (parts != std::max(1, (chain.length + 9) / 10)) return "not parts of ten steps";
  std::set<std::pair<int, int>> shown;
  std::set<int> circled;
  for (int part = 1; part <= parts; ++part) {
    std::set<std::pair<int, int>> here;
    for (const TChainMark& m : chainPicture(b, chain, part)) {
      const std::pair<int, int> step = {m.branch, m.step};
      const std::string where = "part " + std::to_string(part) + ", branch " + std::to_string(m.branch + 1) +
                                " step " + std::to_string(m.step) + ": ";
      if (m.kind == cmCircled) {
        const int last = chainPartOf(chain, m.branch, int(chain.branch[m.branch].steps.size()) - 1);
        if (part < last || m.earlier != (part > last)) return where + "a circle in the wrong part or shade";
        circled.insert(m.branch);
        continue;
      }
      if (m.kind == cmConclusion) {
        if (part != parts || chain.branches < 2 || m.cell != chain.conclusion.cell) return where + "conclusion";
        continue;
      }
      if (!showsItsStep(b, chain, m)) return where + "a mark that the step does not make";
      const int at = chainPartOf(chain, m.branch, m.step);
      if (at > part || m.earlier != (at < part)) return where + "a mark in the wrong part or shade";
      if (at == part) here.insert(step);
      shown.insert(step);
    }
    int counts = 0;
    for (const auto& step : here) counts += chain.branches > 1 || step.second > 0;
    if (counts > 10) return "part " + std::to_string(part) + " shows more than ten steps";
  }
  for (int k = 0; k < chain.branches; ++k)
    if ((chain.branch[k].contradiction != 0) != (circled.count(k) != 0))
      return "branch " + std::to_string(k + 1) + ": its contradiction and its circles disagree";
  for (const auto& step : counted)
    if (shown.count(step) == 0)
      return "branch " + std::to_string(step.first + 1) + " step " + std::to_string(step.second) + " is not drawn";
  return "";
}
