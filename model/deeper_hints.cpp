// The deeper hints that follow the four basic kinds: the bound subset, which
// reads the board only, and the what-if, which tries digits on a copy of the
// board and leaves the board as it found it.
#include <array>
#include <bit>
#include <cstring>

#include "bound_cells.h"
#include "game_unit.h"

namespace {

std::uint8_t digitBit(std::uint8_t d) { return std::uint8_t(1u << d); }

// The number of digits 1 to 5 in every mask, as countDigits counts them.
constexpr std::array<std::uint8_t, 256> digitCounts = [] {
  std::array<std::uint8_t, 256> counts = {};
  for (unsigned mask = 0; mask < 256; ++mask)
    counts[mask] = std::uint8_t(std::popcount(mask & 62u));
  return counts;
}();

inline std::uint8_t digitsIn(std::uint8_t mask) { return digitCounts[mask]; }

// Cliques are never larger than this.
constexpr std::uint8_t largestClique = 4;

// The search for a bound subset on one board: the bound cells, the empty
// cells that have options, and the clique under test.
class TBoundSubsetSearch {
 public:
  TBoundSubsetSearch(const TBoundCells& bound, std::uint8_t size) : bound_(bound), size_(size) {
    open_ = TCellSet{};
    for (std::uint8_t i = 1; i <= bound.n; ++i)
      if (cells[i].digit == 0 && (cells[i].options & 62) != 0) addCell(open_, i);
  }

  // Tries every clique of size_ cells in lexicographic order; true at the
  // first one that takes an option from some cell, which is then in clique_.
  bool run() { return extend(0, open_, 0); }

  // The find as a hint list.
  void fill(TMarkList& marks) const {
    std::uint8_t lose[maxCells + 1] = {};
    forEachDigitSet([&](std::uint8_t d, const TCellSet& losers) {
      forEachCell(losers, [&](std::uint8_t c) {
        lose[c] |= digitBit(d);
        return true;
      });
      return true;
    });
    for (std::uint8_t k = 0; k < size_; ++k)
      marks.entry[++marks.count] = TOptionMark{clique_[k], cells[clique_[k]].options, 0};
    for (std::uint8_t c = 1; c <= bound_.n; ++c)
      if (lose[c] != 0) marks.entry[++marks.count] = TOptionMark{c, 0, lose[c]};
  }

 private:
  // Adds cells from candidates (each bound to the cells so far and above the
  // last) until the clique has size_ cells; unions of more than size_ digits
  // are cut off at once, as more cells only add digits.
  bool extend(std::uint8_t count, const TCellSet& candidates, std::uint8_t unionMask) {
    return !forEachCell(candidates, [&](std::uint8_t c) {
      const std::uint8_t u = unionMask | cells[c].options;
      if (digitsIn(u) > size_) return true;
      clique_[count] = c;
      if (count + 1 == size_) {
        unionMask_ = u;
        return digitsIn(u) != size_ || !takesAnything();
      }
      return !extend(std::uint8_t(count + 1), above(candidates, c) & bound_.bound[c], u);
    });
  }

  // Calls visit(d, losers) for each digit d of the clique's union in
  // increasing order: losers are the empty cells outside the clique that are
  // bound to every clique cell having d, and have d. Stops when visit
  // returns false; returns whether it ran to the end.
  template <typename TVisit>
  bool forEachDigitSet(TVisit visit) const {
    for (std::uint8_t d = 1; d <= maxGroupSize; ++d) {
      const std::uint8_t bit = digitBit(d);
      if ((unionMask_ & bit) == 0) continue;
      TCellSet reach = open_;
      for (std::uint8_t k = 0; k < size_; ++k)
        if (cells[clique_[k]].options & bit) reach = reach & bound_.bound[clique_[k]];
      TCellSet losers = {};
      forEachCell(reach, [&](std::uint8_t c) {
        if ((cells[c].options & bit) != 0 && !inClique(c)) addCell(losers, c);
        return true;
      });
      if (!visit(d, losers)) return false;
    }
    return true;
  }

  bool takesAnything() const {
    return !forEachDigitSet([](std::uint8_t, const TCellSet& losers) {
      return losers.word[0] == 0 && losers.word[1] == 0 && losers.word[2] == 0;
    });
  }

  bool inClique(std::uint8_t c) const {
    for (std::uint8_t k = 0; k < size_; ++k)
      if (clique_[k] == c) return true;
    return false;
  }

  const TBoundCells& bound_;
  const std::uint8_t size_;
  TCellSet open_;
  std::uint8_t clique_[largestClique] = {};
  std::uint8_t unionMask_ = 0;
};

void emptyList(TMarkList& marks) { std::memset(&marks, 0, sizeof marks); }

bool boundSubset(const TBoundCells& bound, TMarkList& marks, std::uint8_t maxSize) {
  emptyList(marks);
  if (maxSize > largestClique) maxSize = largestClique;
  for (std::uint8_t k = 2; k <= maxSize; ++k) {
    TBoundSubsetSearch search(bound, k);
    if (search.run()) {
      search.fill(marks);
      return true;
    }
  }
  return false;
}

// Takes the red options of a list's entries from their cells.
template <typename TEntries>
void removeRed(const TEntries& entries, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (entries[k].cell != 0)
      cells[entries[k].cell].options &= std::uint8_t(~entries[k].removeMask);
}

// Finds the next hint of a what-if and carries it out on the board; false
// when none of the kinds finds anything.
bool carryOutNextHint(const TBoundCells& bound) {
  TDigitHint digitHint = {};
  if (findSingleOption(digitHint) || findOnlyCell(digitHint)) {
    placeDigit(digitHint.cell, digitHint.digit, dkPlayed);
    return true;
  }
  THintMarks marks = {};
  if (findExclusion(marks) || findSubset(marks)) {
    removeRed(marks.entry, 1, hintMarkCount);
    return true;
  }
  TMarkList list;
  if (boundSubset(bound, list, boundSubsetWhatIfSize)) {
    removeRed(list.entry, 1, list.count);
    return true;
  }
  return false;
}

// Puts the cells back as they were when it was made, also when the what-if
// ends early.
class TCellsKeeper {
 public:
  TCellsKeeper() { std::memcpy(saved_, cells, sizeof cells); }
  ~TCellsKeeper() { restore(); }
  TCellsKeeper(const TCellsKeeper&) = delete;
  TCellsKeeper& operator=(const TCellsKeeper&) = delete;

  void restore() const { std::memcpy(cells, saved_, sizeof cells); }
  const TCell& operator[](std::uint8_t i) const { return saved_[i]; }

 private:
  TCell saved_[maxCells + 1];
};

}  // namespace

bool findBoundSubset(TMarkList& marks, std::uint8_t maxSize) {
  TBoundCells bound;
  buildBoundCells(bound);
  return boundSubset(bound, marks, maxSize);
}

bool findWhatIf(TWhatIfHint& hint) {
  // The copy changes digits and options only, so the bound cells stay.
  TBoundCells bound;
  buildBoundCells(bound);
  const TCellsKeeper board;
  for (std::uint8_t c = 1; c <= bound.n; ++c) {
    if (board[c].digit != 0) continue;
    for (std::uint8_t d = 1; d <= maxGroupSize; ++d) {
      if ((board[c].options & digitBit(d)) == 0) continue;
      board.restore();
      if (!placeDigit(c, d, dkPlayed)) continue;
      for (std::uint8_t steps = 0;; ++steps) {
        const std::uint16_t code = checkConsistency();
        if (code != 0) {
          hint = TWhatIfHint{c, d, steps, code};
          return true;
        }
        if (steps == whatIfSteps || !carryOutNextHint(bound)) break;
      }
    }
  }
  return false;
}
