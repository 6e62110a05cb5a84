// The pieces of the hint order that the model's own finders share: the four
// basic kinds as one step, and the bound subset on a table of bound cells
// built once for many boards of the same groups.
#pragma once

#include "board.h"
#include "bound_cells.h"
#include "hint.h"
#include "hints.h"

// The first of single option, only cell and, with options, exclusion and
// subset, as a step; false when none of them finds anything (the step is
// then left as it was).
bool findBasicHint(const TBoard& b, bool options, THint& hint);

// findBoundSubset with the bound cells of b's groups given.
bool boundSubset(const TBoard& b, const TBoundCells& bound, TMarkList& marks, std::uint8_t maxSize);
