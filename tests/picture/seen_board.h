// What a perfect look at a board would see, for the tests of settling a
// reading: every side and digit as it is, all of them certain, every digit a
// given.
#pragma once

#include "board.h"
#include "picture_core.h"

inline TSeenBoard seenOf(const TBoard& b) {
  TSeenBoard seen;
  seen.width = b.width;
  seen.height = b.height;
  for (int a = 1; a <= boardCells(b); ++a) {
    seen.right[a] = {(b.cells[a].walls & wallRight) ? 1.0f : 0.0f, 1.0f};
    seen.bottom[a] = {(b.cells[a].walls & wallBottom) ? 1.0f : 0.0f, 1.0f};
    const std::uint8_t d = b.cells[a].kind == dkGiven ? b.cells[a].digit : 0;
    seen.digit[a] = {d, std::uint8_t(d == 1 ? 2 : 1), 1.0f};
  }
  return seen;
}
