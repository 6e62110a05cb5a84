// Bound cells: two different board cells that lie in the same group or touch,
// also diagonally. Bound cells never hold the same digit. The table is built
// from the cells' group numbers and the board's width, whatever they hold.
#pragma once

#include <bit>
#include <cstdint>

#include "board.h"

// One bit for every cell number 0 to 191; bit 0 is never set.
struct TCellSet {
  std::uint64_t word[3];
};

inline bool hasCell(const TCellSet& set, unsigned cell) { return (set.word[cell >> 6] >> (cell & 63)) & 1u; }

inline void addCell(TCellSet& set, unsigned cell) { set.word[cell >> 6] |= std::uint64_t(1) << (cell & 63); }

inline TCellSet operator&(const TCellSet& a, const TCellSet& b) {
  return TCellSet{{a.word[0] & b.word[0], a.word[1] & b.word[1], a.word[2] & b.word[2]}};
}

// The cells of a set above cell a.
inline TCellSet above(const TCellSet& set, unsigned a) {
  TCellSet out = set;
  for (unsigned w = 0; w < 3; ++w) {
    const unsigned first = w * 64, last = first + 63;
    if (a >= last)
      out.word[w] = 0;
    else if (a >= first)
      out.word[w] &= ~std::uint64_t(0) << (a - first + 1);
  }
  return out;
}

// Calls visit(cell) for the cells of a set in increasing number; stops early
// when visit returns false. Returns whether it ran to the end.
template <typename TVisit>
bool forEachCell(const TCellSet& set, TVisit visit) {
  for (unsigned w = 0; w < 3; ++w)
    for (std::uint64_t bits = set.word[w]; bits != 0; bits &= bits - 1)
      if (!visit(std::uint8_t(w * 64 + unsigned(std::countr_zero(bits))))) return false;
  return true;
}

struct TBoundCells {
  std::uint8_t n;                // the number of board cells
  TCellSet bound[maxCells + 1];  // by cell: the cells bound to it
};

// Fills the table for the board as it is now: group numbers 1 to 75 join
// their cells, any other group number joins none.
void buildBoundCells(const TBoard& b, TBoundCells& table);
