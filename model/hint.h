// One step of the hint order as found, with whatever its kind needs to show
// itself and to be carried out.
#pragma once

#include "board.h"
#include "chain.h"
#include "hints.h"

struct THint {
  THintKind kind;
  // hkSingleOption, hkOnlyCell, hkSolutionDigit: the cell and the digit to
  // place; hkWhatIf: the cell and the digit to strike out; hkCellForcing and
  // hkGroupForcing: the conclusion's cell and digit.
  TDigitHint digit;
  // hkExclusion and hkSubset: entries 1 to 6 as findExclusion and findSubset
  // give them (count 6); hkBoundSubset: the finder's list. Green options are
  // the reason, red ones go when the step is carried out.
  TMarkList marks;
  // hkWhatIf: the step in short, as chain tells it in full.
  TWhatIfHint whatIf;
  // hkWhatIf, hkCellForcing and hkGroupForcing: how the step follows.
  TChain chain;
  // hkWrongCells: the cells that disagree with the solution.
  TCellList wrong;
};
