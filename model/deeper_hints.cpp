// The bound subset, the first of the deeper hints that follow the four
// basic kinds. It only reads the board it is given.
#include <cstring>

#include "board.h"
#include "bound_cells.h"
#include "chain_hints.h"
#include "hint_steps.h"
#include "hints.h"

namespace {

// Cliques are never larger than this.
constexpr std::uint8_t largestClique = 4;

// The search for a bound subset on one board: the bound cells, the size of
// the cliques, the empty cells that have options, and the clique under test
// with the union of its options.
struct TCliqueSearch {
  const TBoard* board;
  const TBoundCells* bound;
  std::uint8_t size;
  TCellSet open;
  std::uint8_t clique[largestClique];
  std::uint8_t unionMask;
};

TCliqueSearch startCliqueSearch(const TBoard& b, const TBoundCells& bound, std::uint8_t size) {
  TCliqueSearch search = {.board = &b, .bound = &bound, .size = size, .open = {}, .clique = {}, .unionMask = 0};
  for (std::uint8_t i = 1; i <= bound.n; ++i)
    if (b.cells[i].digit == 0 && (b.cells[i].options & allDigits) != 0) addCell(search.open, i);
  return search;
}

bool inClique(const TCliqueSearch& search, std::uint8_t c) {
  for (std::uint8_t k = 0; k < search.size; ++k)
    if (search.clique[k] == c) return true;
  return false;
}

// Calls visit(d, losers) for each digit d of the clique's union in increasing
// order: losers are the empty cells outside the clique that are bound to
// every clique cell having d, and have d. Stops when visit returns false;
// returns whether it ran to the end.
template <typename TVisit>
bool forEachDigitSet(const TCliqueSearch& search, TVisit visit) {
  for (std::uint8_t d = 1; d <= maxGroupSize; ++d) {
    const std::uint8_t bit = digitBit(d);
    if ((search.unionMask & bit) == 0) continue;
    TCellSet reach = search.open;
    for (std::uint8_t k = 0; k < search.size; ++k)
      if (search.board->cells[search.clique[k]].options & bit) reach = reach & search.bound->bound[search.clique[k]];
    TCellSet losers = {};
    forEachCell(reach, [&](std::uint8_t c) {
      if ((search.board->cells[c].options & bit) != 0 && !inClique(search, c)) addCell(losers, c);
      return true;
    });
    if (!visit(d, losers)) return false;
  }
  return true;
}

bool takesAnything(const TCliqueSearch& search) {
  return !forEachDigitSet(search, [](std::uint8_t, const TCellSet& losers) {
    return losers.word[0] == 0 && losers.word[1] == 0 && losers.word[2] == 0;
  });
}

// Adds cells from candidates (each bound to the cells so far and above the
// last) until the clique has search.size cells, in lexicographic order; true
// at the first clique that qualifies and takes an option from some cell,
// which is then in search.clique. Unions of more digits than the size are
// cut off at once, as more cells only add digits.
bool extendClique(TCliqueSearch& search, std::uint8_t count, const TCellSet& candidates, std::uint8_t unionMask) {
  return !forEachCell(candidates, [&](std::uint8_t c) {
    const std::uint8_t u = unionMask | search.board->cells[c].options;
    if (countDigits(u) > search.size) return true;
    search.clique[count] = c;
    if (count + 1 == search.size) {
      search.unionMask = u;
      return countDigits(u) != search.size || !takesAnything(search);
    }
    return !extendClique(search, std::uint8_t(count + 1), above(candidates, c) & search.bound->bound[c], u);
  });
}

// The find as a hint list: the clique's cells green on their own options,
// then the losing cells red on the digits they lose.
void fillFind(const TCliqueSearch& search, TMarkList& marks) {
  std::uint8_t lose[maxCells + 1] = {};
  forEachDigitSet(search, [&](std::uint8_t d, const TCellSet& losers) {
    forEachCell(losers, [&](std::uint8_t c) {
      lose[c] |= digitBit(d);
      return true;
    });
    return true;
  });
  for (std::uint8_t k = 0; k < search.size; ++k)
    marks.entry[++marks.count] = TOptionMark{search.clique[k], search.board->cells[search.clique[k]].options, 0};
  for (std::uint8_t c = 1; c <= search.bound->n; ++c)
    if (lose[c] != 0) marks.entry[++marks.count] = TOptionMark{c, 0, lose[c]};
}

void emptyList(TMarkList& marks) { std::memset(&marks, 0, sizeof marks); }

}  // namespace

bool boundSubset(const TBoard& b, const TBoundCells& bound, TMarkList& marks, std::uint8_t maxSize) {
  emptyList(marks);
  if (maxSize > largestClique) maxSize = largestClique;
  for (std::uint8_t k = 2; k <= maxSize; ++k) {
    TCliqueSearch search = startCliqueSearch(b, bound, k);
    if (extendClique(search, 0, search.open, 0)) {
      fillFind(search, marks);
      return true;
    }
  }
  return false;
}

bool findBoundSubset(const TBoard& b, TMarkList& marks, std::uint8_t maxSize) {
  TBoundCells bound;
  buildBoundCells(b, bound);
  return boundSubset(b, bound, marks, maxSize);
}
