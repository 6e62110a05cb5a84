// Chain steps as short texts, so that a test can name a whole branch:
// "only cell 7=4 takes 13:4" places 4 in cell 7 and needs the 4 it takes from
// cell 13; "subset 9,14 takes 15:1" is the subset of cells 9 and 14, which
// takes 1 from cell 15.
#pragma once

#include <string>
#include <vector>

#include "chain.h"
#include "hints.h"

inline std::string kindName(THintKind kind) {
  switch (kind) {
    case hkNone: return "assumed";
    case hkSingleOption: return "single option";
    case hkOnlyCell: return "only cell";
    case hkExclusion: return "exclusion";
    case hkSubset: return "subset";
    case hkBoundSubset: return "bound subset";
    default: return "kind " + std::to_string(kind);
  }
}

inline std::string digitsText(std::uint8_t mask) {
  std::string out;
  for (int d = 1; d <= 5; ++d)
    if (mask & (1u << d)) out += char('0' + d);
  return out;
}

// Appended piece by piece: gcc 12 warns falsely (-Wrestrict) of a literal
// added to a temporary string.
inline std::string stepText(const TChainStep& step) {
  std::string out = kindName(step.kind);
  if (step.placed.cell != 0) {
    out += ' ';
    out += std::to_string(step.placed.cell);
    out += '=';
    out += std::to_string(step.placed.digit);
  }
  for (int k = 0; k < step.cellCount; ++k) {
    out += k == 0 ? ' ' : ',';
    out += std::to_string(step.cells[k]);
  }
  if (step.removedCount > 0) out += " takes";
  for (int k = 0; k < step.removedCount; ++k) {
    out += ' ';
    out += std::to_string(step.removed[k].cell);
    out += ':';
    out += digitsText(step.removed[k].removeMask);
  }
  return out;
}

// The steps after the assumption.
inline std::vector<std::string> stepTexts(const TChainBranch& branch) {
  std::vector<std::string> out;
  for (std::size_t k = 1; k < branch.steps.size(); ++k) out.push_back(stepText(branch.steps[k]));
  return out;
}

// The cell and digit of a branch's assumption as "C=D".
inline std::string assumedText(const TChainBranch& branch) {
  std::string out = std::to_string(branch.assumed.cell);
  out += '=';
  out += std::to_string(branch.assumed.digit);
  return out;
}
