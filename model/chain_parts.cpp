// A chain in parts of at most ten counted steps, and what the picture of a
// part shows, mark by mark, so that the window only draws the marks.
#include <algorithm>

#include "board.h"
#include "chain.h"

namespace {

// A what-if has one branch and does not count its assumption; a forcing
// step counts every branch's.
bool countsAssumptions(const TChain& chain) { return chain.branches > 1; }

int branchCount(const TChain& chain) { return std::min<int>(chain.branches, maxChainBranches); }

// The place of step s of branch b in the order of the counted steps, from 1;
// 0 for a what-if's assumption, which is not counted.
int countedIndex(const TChain& chain, int b, int s) {
  if (!countsAssumptions(chain)) return s;
  int index = 0;
  for (int k = 0; k < b; ++k) index += stepsAfter(chain.branch[k]) + 1;
  return index + s + 1;
}

int countedSteps(const TChain& chain) {
  const int last = branchCount(chain) - 1;
  return last < 0 ? 0 : countedIndex(chain, last, stepsAfter(chain.branch[last]));
}

// The marks of one step: the digit it places (or the assumed one), its
// options struck and the cells that make it.
void addStepMarks(const TChainStep& step, std::uint8_t b, std::uint8_t s, bool earlier,
                  std::vector<TChainMark>& marks) {
  const auto mark = [&](TChainMarkKind kind, std::uint8_t cell, std::uint8_t digit) {
    marks.push_back(TChainMark{
        .kind = kind, .branch = b, .step = s, .cell = cell, .digit = digit, .earlier = earlier, .underDigit = false});
  };
  if (step.placed.cell != 0) mark(s == 0 ? cmAssumed : cmPlaced, step.placed.cell, step.placed.digit);
  for (int r = 0; r < step.removedCount && r < maxStepRemovals; ++r)
    for (std::uint8_t d = 1; d <= maxGroupSize; ++d)
      if (step.removed[r].removeMask & digitBit(d)) mark(cmStruck, step.removed[r].cell, d);
  for (int k = 0; k < step.cellCount && k < maxStepCells; ++k) mark(cmFramed, step.cells[k], 0);
}

// Marks struck options in cells where the picture shows a digit.
void markUnderDigits(std::vector<TChainMark>& marks) {
  for (TChainMark& struck : marks) {
    if (struck.kind != cmStruck) continue;
    for (const TChainMark& digit : marks)
      if ((digit.kind == cmAssumed || digit.kind == cmPlaced) && digit.cell == struck.cell) struck.underDigit = true;
  }
}

}  // namespace

int chainParts(const TChain& chain) {
  return std::max(1, (countedSteps(chain) + chainPartSteps - 1) / chainPartSteps);
}

int chainPartOf(const TChain& chain, int b, int s) {
  const int index = countedIndex(chain, b, s);
  return index <= 0 ? 1 : (index - 1) / chainPartSteps + 1;
}

std::vector<TChainMark> chainPicture(const TBoard& b, const TChain& chain, int part) {
  std::vector<TChainMark> marks;
  const int parts = chainParts(chain);
  for (int k = 0; k < branchCount(chain); ++k) {
    const TChainBranch& branch = chain.branch[k];
    const auto bk = std::uint8_t(k);
    for (std::size_t s = 0; s < branch.steps.size() && s <= longestChain; ++s) {
      const int at = chainPartOf(chain, k, int(s));
      if (at <= part) addStepMarks(branch.steps[s], bk, std::uint8_t(s), at < part, marks);
    }
    const int end = chainPartOf(chain, k, stepsAfter(branch));
    if (end <= part)
      forEachContradictionCell(b, branch.contradiction, [&](std::uint8_t cell) {
        marks.push_back(TChainMark{.kind = cmCircled,
                                   .branch = bk,
                                   .step = std::uint8_t(stepsAfter(branch)),
                                   .cell = cell,
                                   .digit = 0,
                                   .earlier = end < part,
                                   .underDigit = false});
      });
  }
  if (countsAssumptions(chain) && part >= parts)
    marks.push_back(TChainMark{.kind = cmConclusion,
                               .branch = 0,
                               .step = 0,
                               .cell = chain.conclusion.cell,
                               .digit = chain.conclusion.digit,
                               .earlier = false,
                               .underDigit = false});
  markUnderDigits(marks);
  return marks;
}
