// The model's hint order as the tests ask for it: the basic kinds, bound
// subsets up to a size and the what-if, without the solution, carried out
// on a board.
#pragma once

#include <cstdint>

#include "board.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "solver.h"

// The order of the basic kinds, then bound subsets of up to boundSize cells
// (none below 2) and, with whatIf, the what-if.
inline THintRequest orderUpTo(std::uint8_t boundSize, bool whatIf = false) {
  THintRequest request;
  request.deeper = boundSize >= 2 || whatIf;
  request.boundSize = boundSize;
  request.whatIf = whatIf;
  return request;
}

// The next step of that order carried out on board b: its kind, or hkNone
// when none is found or it changes nothing.
inline THintKind carryOutNextHint(TBoard& b, std::uint8_t boundSize, bool whatIf = false) {
  const THint hint = nextHint(b, orderUpTo(boundSize, whatIf));
  return changesBoard(hint.kind) && carryOutHint(b, hint) ? hint.kind : hkNone;
}

// Runs of that order on board b, as runHints goes.
inline bool runHints(TBoard& b, std::uint8_t boundSize, bool whatIf) {
  return runHints(b, orderUpTo(boundSize, whatIf));
}

// Deeper help with the solution of the givens, as the window's hint click
// asks for it.
inline THintRequest deeperClick(const TSolution& solution) { return {.deeper = true, .solution = &solution}; }
