// The four hint finders. Each one only reads the board and reports the first
// find of a search that visits cells in increasing cell number, groups in
// increasing group number and members in member-list order.
//
// Whatever a damaged puzzle file leaves in the cells and the group tables,
// nothing here reads or writes outside its arrays: group numbers outside
// 1 to 75 are skipped, at most five member positions of a group are read, and
// a member entry that is not a board cell counts as a member without options
// and is never reported.
#include "hints.h"

#include <algorithm>
#include <array>
#include <bit>

#include "board.h"

namespace {

// The highest group number that may be visited.
inline std::uint8_t lastGroup(const TBoard& b) { return b.groupCount < maxGroups ? b.groupCount : maxGroups; }

// The number of member positions of group g that are read: its size, at most five.
inline std::uint8_t memberCount(const TBoard& b, std::uint8_t g) {
  return b.groupSize[g] < maxGroupSize ? b.groupSize[g] : maxGroupSize;
}

// The cell at member position k of group g, or 0 when the entry is no board cell.
inline std::uint8_t memberCell(const TBoard& b, std::uint8_t k, std::uint8_t g, std::uint8_t n) {
  const std::uint8_t m = b.groupMembers[k][g];
  return m <= n ? m : 0;
}

// The members of one group by position 1 to 5: cell numbers and options;
// positions past the group's size hold 0.
struct TGroupCopy {
  std::uint8_t cell[maxGroupSize + 1];
  std::uint8_t options[maxGroupSize + 1];
};

TGroupCopy copyGroup(const TBoard& b, std::uint8_t g, std::uint8_t n) {
  TGroupCopy copy = {};
  const std::uint8_t count = memberCount(b, g);
  for (std::uint8_t k = 1; k <= count; ++k) {
    const std::uint8_t m = memberCell(b, k, g, n);
    copy.cell[k] = m;
    copy.options[k] = m != 0 ? b.cells[m].options : 0;
  }
  return copy;
}

// The union of the options of the members whose positions are set in a
// member pattern (bit k: position k).
inline std::uint8_t optionsOf(const TGroupCopy& group, unsigned pattern) {
  std::uint8_t options = 0;
  for (; pattern != 0; pattern &= pattern - 1) options |= group.options[std::countr_zero(pattern)];
  return options;
}

void emptyMarks(THintMarks& marks) {
  for (TOptionMark& entry : marks.entry) entry = TOptionMark{0, 0, 0};
}

}  // namespace

bool findSingleOption(const TBoard& b, TDigitHint& hint) {
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const TCell& cell = b.cells[i];
    if (cell.digit == 0 && countDigits(cell.options) == 1) {
      hint.cell = i;
      hint.digit = lowestDigit(cell.options);
      return true;
    }
  }
  return false;
}

bool findOnlyCell(const TBoard& b, TDigitHint& hint) {
  const std::uint8_t n = boardCells(b);
  const std::uint8_t last = lastGroup(b);
  for (std::uint8_t g = 1; g <= last; ++g) {
    // Groups of one or two cells are not searched, and no traced group has
    // more than five.
    const std::uint8_t s = b.groupSize[g];
    if (s < 3 || s > maxGroupSize) continue;
    const TGroupCopy group = copyGroup(b, g, n);
    // Unions of the options of the members before and after each position.
    std::uint8_t before[maxGroupSize + 2] = {}, after[maxGroupSize + 2] = {};
    for (std::uint8_t k = 1; k <= s; ++k) before[k + 1] = before[k] | group.options[k];
    for (std::uint8_t k = s; k >= 1; --k) after[k - 1] = after[k] | group.options[k];
    for (std::uint8_t j = 1; j <= s; ++j) {
      // A member that holds a digit is never the only cell for another one.
      const std::uint8_t m = group.cell[j];
      if (m == 0 || b.cells[m].digit != 0) continue;
      const std::uint8_t others = before[j] | after[j];
      // The others lie within the group's digits, so s - 1 of them means
      // exactly one digit that no other member can take.
      if (countDigits(others) == s - 1) {
        hint.cell = m;
        hint.digit = lowestDigit(group.options[j] & (fullMask[s] ^ others));
        return true;
      }
    }
  }
  return false;
}

namespace {

// Row and column of every board cell, counted from 0.
struct TPlaces {
  std::uint8_t row[maxCells + 1];
  std::uint8_t col[maxCells + 1];
};

TPlaces boardPlaces(const TBoard& b, std::uint8_t n) {
  TPlaces places = {};
  const int width = b.width;
  for (std::uint8_t i = 1, r = 0, c = 0; i <= n; ++i) {
    places.row[i] = r;
    places.col[i] = c;
    if (++c == width) {
      c = 0;
      ++r;
    }
  }
  return places;
}

// The members of a group with two or more options, in member order: their
// options and places.
struct TUndecided {
  std::uint8_t count;
  std::uint8_t options[maxGroupSize], row[maxGroupSize], col[maxGroupSize];
};

TUndecided undecidedMembers(const TBoard& b, std::uint8_t g, std::uint8_t n, const TPlaces& places) {
  TUndecided members = {};
  const std::uint8_t count = memberCount(b, g);
  for (std::uint8_t k = 1; k <= count; ++k) {
    const std::uint8_t m = memberCell(b, k, g, n);
    if (m == 0 || countDigits(b.cells[m].options) < 2) continue;
    members.options[members.count] = b.cells[m].options;
    members.row[members.count] = places.row[m];
    members.col[members.count] = places.col[m];
    ++members.count;
  }
  return members;
}

// The lowest cell found so far from which a group takes a digit, and that group.
struct TExclusionFind {
  std::uint8_t cell = 0;
  std::uint8_t group = 0;
};

// Group g takes digit d from cell c exactly when c, outside g, has d among
// two or more options, and c touches every member of g with two or more
// options that has d (there being at least one). The cells that touch every
// one of those members make up the rows and columns within one of all of
// them; the lowest of them below the find so far becomes the find.
void scanDigit(const TBoard& b, const TUndecided& members, std::uint8_t g, std::uint8_t d, std::uint8_t n,
               TExclusionFind& find) {
  const int width = b.width;
  const std::uint8_t bit = digitBit(d);
  int top = 255, bottom = -1, left = 255, right = -1;
  for (std::uint8_t k = 0; k < members.count; ++k) {
    if ((members.options[k] & bit) == 0) continue;
    top = std::min<int>(top, members.row[k]);
    bottom = std::max<int>(bottom, members.row[k]);
    left = std::min<int>(left, members.col[k]);
    right = std::max<int>(right, members.col[k]);
  }
  if (bottom < 0 || bottom - top > 2 || right - left > 2) return;
  const int firstCol = right > 0 ? right - 1 : 0;
  const int lastCol = left + 1 < width ? left + 1 : width - 1;
  for (int r = bottom > 0 ? bottom - 1 : 0; r <= top + 1; ++r) {
    for (int c = firstCol; c <= lastCol; ++c) {
      const int cell = r * width + c + 1;
      if (cell > n || (find.cell != 0 && cell >= find.cell)) continue;
      const TCell& candidate = b.cells[cell];
      if (candidate.group == g || (candidate.options & bit) == 0 || countDigits(candidate.options) < 2) continue;
      find = TExclusionFind{std::uint8_t(cell), g};
    }
  }
}

// Rather than trying every group for every cell, each group marks, digit by
// digit, the few cells it can take the digit from; the find is the lowest
// such cell, with the lowest group for it.
TExclusionFind scanExclusion(const TBoard& b, std::uint8_t n, const TPlaces& places) {
  TExclusionFind find = {};
  const std::uint8_t last = lastGroup(b);
  for (std::uint8_t g = 1; g <= last; ++g) {
    const TUndecided members = undecidedMembers(b, g, n, places);
    if (members.count == 0) continue;
    for (std::uint8_t d = 1; d <= 5; ++d) scanDigit(b, members, g, d, n, find);
  }
  return find;
}

// The marks of a find: every digit that the group takes from the cell.
// Entry 1: the cell that loses options; entries 2 on: the members of the
// group that excludes them, with the options that cause it.
void exclusionMarks(const TBoard& b, const TExclusionFind& find, std::uint8_t n, THintMarks& marks) {
  const std::uint8_t g = find.group, count = memberCount(b, g);
  std::uint8_t near = 0, far = 0;
  for (std::uint8_t k = 1; k <= count; ++k) {
    const std::uint8_t m = memberCell(b, k, g, n);
    if (m == 0) continue;
    const std::uint8_t options = b.cells[m].options;
    if (countDigits(options) < 2) continue;
    if (isNeighbour(b, m, find.cell))
      near |= options;
    else
      far |= options;
  }
  const std::uint8_t remove = b.cells[find.cell].options & near & std::uint8_t(~far);
  marks.entry[1] = TOptionMark{find.cell, 0, remove};
  for (std::uint8_t k = 1; k <= count; ++k) {
    const std::uint8_t m = memberCell(b, k, g, n);
    if (m != 0) marks.entry[k + 1] = TOptionMark{m, std::uint8_t(b.cells[m].options & remove), 0};
  }
}

// The member patterns of three members of a five-cell group: each one all
// members but a pair (index 0 unused).
constexpr std::array<std::uint8_t, 11> tripleMask5 = [] {
  std::array<std::uint8_t, 11> masks = {};
  for (std::size_t p = 1; p < masks.size(); ++p) masks[p] = std::uint8_t(fullMask[5] & ~unsigned(pairMask5[p]));
  return masks;
}();

// The two searches of the subset finder, in this order; the second runs only
// when the first finds nothing. First: two members of a four- or five-cell
// group whose options hold two digits together. Second: three members of a
// five-cell group whose options hold three digits together. Each names its
// member patterns by group size (none: that size is not searched).
struct TSubsetPass {
  std::uint8_t members;  // 2: a pair, 3: a triple
  const std::uint8_t* patterns4;
  std::uint8_t count4;
  const std::uint8_t* patterns5;
  std::uint8_t count5;
};
constexpr TSubsetPass subsetPasses[] = {{2, pairMask4, 6, pairMask5, 10}, {3, nullptr, 0, tripleMask5.data(), 10}};

struct TSubsetFind {
  TGroupCopy group;
  std::uint8_t size;     // of the group
  std::uint8_t members;  // the subset's member positions as a pattern
  std::uint8_t digits;   // the union of the subset's options
};

// The first subset of the pass in a group of s cells whose digits some member
// outside it also has. The member positions 1 to s of a group of s cells, as
// a pattern, are fullMask[s].
bool subsetInGroup(const TSubsetPass& pass, const TGroupCopy& group, std::uint8_t s, TSubsetFind& find) {
  const std::uint8_t* patterns = s == 4 ? pass.patterns4 : pass.patterns5;
  const std::uint8_t count = s == 4 ? pass.count4 : pass.count5;
  for (std::uint8_t p = 1; p <= count; ++p) {
    const std::uint8_t subset = patterns[p];
    const std::uint8_t inside = optionsOf(group, subset);
    if (countDigits(inside) != pass.members) continue;
    if ((inside & optionsOf(group, fullMask[s] & ~unsigned(subset))) == 0) continue;
    find = TSubsetFind{group, s, subset, inside};
    return true;
  }
  return false;
}

bool scanSubset(const TBoard& b, std::uint8_t n, TSubsetFind& find) {
  const std::uint8_t last = lastGroup(b);
  for (const TSubsetPass& pass : subsetPasses) {
    for (std::uint8_t g = 1; g <= last; ++g) {
      const std::uint8_t s = b.groupSize[g];
      if ((s != 4 || pass.count4 == 0) && (s != 5 || pass.count5 == 0)) continue;
      if (subsetInGroup(pass, copyGroup(b, g, n), s, find)) return true;
    }
  }
  return false;
}

// The subset's members framed green with its digits; the group's other
// members with those digits framed red.
void subsetMarks(const TSubsetFind& find, THintMarks& marks) {
  for (std::uint8_t k = 1; k <= find.size; ++k) {
    const std::uint8_t m = find.group.cell[k];
    if (m == 0) continue;
    if (find.members & (1u << k))
      marks.entry[k] = TOptionMark{m, find.digits, 0};
    else
      marks.entry[k] = TOptionMark{m, 0, std::uint8_t(find.group.options[k] & find.digits)};
  }
}

}  // namespace

bool findExclusion(const TBoard& b, THintMarks& marks) {
  emptyMarks(marks);
  const std::uint8_t n = boardCells(b);
  if (n == 0) return false;
  const TPlaces places = boardPlaces(b, n);
  const TExclusionFind find = scanExclusion(b, n, places);
  if (find.cell == 0) return false;
  exclusionMarks(b, find, n, marks);
  return true;
}

bool findSubset(const TBoard& b, THintMarks& marks) {
  emptyMarks(marks);
  TSubsetFind find = {};
  if (!scanSubset(b, boardCells(b), find)) return false;
  subsetMarks(find, marks);
  return true;
}
