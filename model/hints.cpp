// The four hint finders. Each one only reads the board and reports the first
// find of a search that visits cells in increasing cell number, groups in
// increasing group number and members in member-list order.
//
// Whatever a damaged puzzle file leaves in the cells and the group tables,
// nothing here reads or writes outside its arrays: group numbers outside
// 1 to 75 are skipped, at most five member positions of a group are read, and
// a member entry that is not a board cell counts as a member without options
// and is never reported.
#include <array>
#include <bit>

#include "game_unit.h"

namespace {

// The number of digits 1 to 5 in every mask, as countDigits counts them.
constexpr std::array<std::uint8_t, 256> digitCounts = [] {
  std::array<std::uint8_t, 256> counts = {};
  for (unsigned mask = 0; mask < 256; ++mask)
    counts[mask] = std::uint8_t(std::popcount(mask & 62u));
  return counts;
}();

inline std::uint8_t digitsIn(std::uint8_t mask) { return digitCounts[mask]; }

// The highest group number that may be visited.
inline std::uint8_t lastGroup() { return groupCount < maxGroups ? groupCount : maxGroups; }

// The number of member positions of group g that are read: its size, at most five.
inline std::uint8_t memberCount(std::uint8_t g) {
  return groupSize[g] < maxGroupSize ? groupSize[g] : maxGroupSize;
}

// The cell at member position k of group g, or 0 when the entry is no board cell.
inline std::uint8_t memberCell(std::uint8_t k, std::uint8_t g, std::uint8_t n) {
  const std::uint8_t m = groupMembers[k][g];
  return m <= n ? m : 0;
}

// The members of one group by position 1 to 5: cell numbers and options;
// positions past the group's size hold 0.
struct TGroupCopy {
  std::uint8_t cell[maxGroupSize + 1];
  std::uint8_t options[maxGroupSize + 1];
};

TGroupCopy copyGroup(std::uint8_t g, std::uint8_t n) {
  TGroupCopy copy = {};
  const std::uint8_t count = memberCount(g);
  for (std::uint8_t k = 1; k <= count; ++k) {
    const std::uint8_t m = memberCell(k, g, n);
    copy.cell[k] = m;
    copy.options[k] = m != 0 ? cells[m].options : 0;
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

bool findSingleOption(TDigitHint& hint) {
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) {
    const TCell& cell = cells[i];
    if (cell.digit == 0 && digitsIn(cell.options) == 1) {
      hint.cell = i;
      hint.digit = lowestDigit(cell.options);
      return true;
    }
  }
  return false;
}

bool findOnlyCell(TDigitHint& hint) {
  const std::uint8_t n = boardCells();
  const std::uint8_t last = lastGroup();
  for (std::uint8_t g = 1; g <= last; ++g) {
    // Groups of one or two cells are not searched, and no traced group has
    // more than five.
    const std::uint8_t s = groupSize[g];
    if (s < 3 || s > maxGroupSize) continue;
    const TGroupCopy group = copyGroup(g, n);
    // Unions of the options of the members before and after each position.
    std::uint8_t before[maxGroupSize + 2] = {}, after[maxGroupSize + 2] = {};
    for (std::uint8_t k = 1; k <= s; ++k) before[k + 1] = before[k] | group.options[k];
    for (std::uint8_t k = s; k >= 1; --k) after[k - 1] = after[k] | group.options[k];
    for (std::uint8_t j = 1; j <= s; ++j) {
      // A member that holds a digit is never the only cell for another one.
      const std::uint8_t m = group.cell[j];
      if (m == 0 || cells[m].digit != 0) continue;
      const std::uint8_t others = before[j] | after[j];
      // The others lie within the group's digits, so s - 1 of them means
      // exactly one digit that no other member can take.
      if (digitsIn(others) == s - 1) {
        hint.cell = m;
        hint.digit = lowestDigit(group.options[j] & (fullMask[s] ^ others));
        return true;
      }
    }
  }
  return false;
}

bool findExclusion(THintMarks& marks) {
  emptyMarks(marks);
  const std::uint8_t n = boardCells();
  if (n == 0) return false;
  const int width = gridWidth;
  const std::uint8_t last = lastGroup();

  // Row and column of every board cell, counted from 0.
  std::uint8_t row[maxCells + 1] = {}, col[maxCells + 1] = {};
  for (std::uint8_t i = 1, r = 0, c = 0; i <= n; ++i) {
    row[i] = r;
    col[i] = c;
    if (++c == width) {
      c = 0;
      ++r;
    }
  }

  // Group g takes digit d from cell c exactly when c, outside g, has d among
  // two or more options, and c touches every member of g with two or more
  // options that has d (there being at least one). The cells that touch
  // every one of those members make up the rows and columns within one of
  // all of them. So rather than trying every group for every cell, each
  // group marks, digit by digit, the few cells it can take the digit from;
  // the find is the lowest such cell, with the lowest group for it.
  std::uint8_t bestCell = 0, bestGroup = 0;
  for (std::uint8_t g = 1; g <= last; ++g) {
    const std::uint8_t count = memberCount(g);
    std::uint8_t undecided = 0;
    std::uint8_t memberOptions[maxGroupSize], memberRow[maxGroupSize], memberCol[maxGroupSize];
    for (std::uint8_t k = 1; k <= count; ++k) {
      const std::uint8_t m = memberCell(k, g, n);
      if (m == 0 || digitsIn(cells[m].options) < 2) continue;
      memberOptions[undecided] = cells[m].options;
      memberRow[undecided] = row[m];
      memberCol[undecided] = col[m];
      ++undecided;
    }
    if (undecided == 0) continue;

    for (std::uint8_t d = 1; d <= 5; ++d) {
      const std::uint8_t bit = std::uint8_t(1u << d);
      int top = 255, bottom = -1, left = 255, right = -1;
      for (std::uint8_t k = 0; k < undecided; ++k) {
        if ((memberOptions[k] & bit) == 0) continue;
        if (memberRow[k] < top) top = memberRow[k];
        if (memberRow[k] > bottom) bottom = memberRow[k];
        if (memberCol[k] < left) left = memberCol[k];
        if (memberCol[k] > right) right = memberCol[k];
      }
      if (bottom < 0 || bottom - top > 2 || right - left > 2) continue;
      const int firstCol = right > 0 ? right - 1 : 0;
      const int lastCol = left + 1 < width ? left + 1 : width - 1;
      for (int r = bottom > 0 ? bottom - 1 : 0; r <= top + 1; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
          const int cell = r * width + c + 1;
          if (cell > n || (bestCell != 0 && cell >= bestCell)) continue;
          const TCell& candidate = cells[cell];
          if (candidate.group == g || (candidate.options & bit) == 0 ||
              digitsIn(candidate.options) < 2)
            continue;
          bestCell = std::uint8_t(cell);
          bestGroup = g;
        }
      }
    }
  }
  if (bestCell == 0) return false;

  // The find: every digit that this group takes from this cell.
  const std::uint8_t g = bestGroup, count = memberCount(g);
  std::uint8_t near = 0, far = 0;
  for (std::uint8_t k = 1; k <= count; ++k) {
    const std::uint8_t m = memberCell(k, g, n);
    if (m == 0) continue;
    const std::uint8_t options = cells[m].options;
    if (digitsIn(options) < 2) continue;
    const int dr = int(row[m]) - int(row[bestCell]), dc = int(col[m]) - int(col[bestCell]);
    if (dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1)
      near |= options;
    else
      far |= options;
  }
  const std::uint8_t remove = cells[bestCell].options & near & std::uint8_t(~far);

  // Entry 1: the cell that loses options; entries 2 on: the members of the
  // group that excludes them, with the options that cause it.
  marks.entry[1] = TOptionMark{bestCell, 0, remove};
  for (std::uint8_t k = 1; k <= count; ++k) {
    const std::uint8_t m = memberCell(k, g, n);
    if (m != 0) marks.entry[k + 1] = TOptionMark{m, std::uint8_t(cells[m].options & remove), 0};
  }
  return true;
}

bool findSubset(THintMarks& marks) {
  emptyMarks(marks);
  const std::uint8_t n = boardCells();
  const std::uint8_t last = lastGroup();

  std::uint8_t foundGroup = 0, foundSize = 0, subsetMembers = 0, subsetUnion = 0;
  TGroupCopy group = {};

  // First pass: a pair of members of a four- or five-cell group whose options
  // hold two digits together, which some other member also has. The member
  // positions 1 to s of a group of s cells, as a pattern, are fullMask[s].
  for (std::uint8_t g = 1; g <= last && foundGroup == 0; ++g) {
    const std::uint8_t s = groupSize[g];
    if (s != 4 && s != 5) continue;
    group = copyGroup(g, n);
    const std::uint8_t* patterns = s == 4 ? pairMask4 : pairMask5;
    const std::uint8_t patternCount = s == 4 ? 6 : 10;
    for (std::uint8_t p = 1; p <= patternCount; ++p) {
      const std::uint8_t pattern = patterns[p];
      const std::uint8_t inside = optionsOf(group, pattern);
      if (digitsIn(inside) != 2) continue;
      const std::uint8_t rest = optionsOf(group, fullMask[s] & ~unsigned(pattern));
      if ((inside & rest) != 0) {
        foundGroup = g;
        foundSize = s;
        subsetMembers = pattern;
        subsetUnion = inside;
        break;
      }
    }
  }

  // Second pass, only without any pair: three members of a five-cell group
  // whose options hold three digits together. Each pattern names the two
  // members outside the triple.
  for (std::uint8_t g = 1; g <= last && foundGroup == 0; ++g) {
    if (groupSize[g] != 5) continue;
    group = copyGroup(g, n);
    for (std::uint8_t p = 1; p <= 10; ++p) {
      const std::uint8_t triple = std::uint8_t(fullMask[5] & ~unsigned(pairMask5[p]));
      const std::uint8_t inside = optionsOf(group, triple);
      if (digitsIn(inside) != 3) continue;
      const std::uint8_t rest = optionsOf(group, pairMask5[p]);
      if ((inside & rest) != 0) {
        foundGroup = g;
        foundSize = 5;
        subsetMembers = triple;
        subsetUnion = inside;
        break;
      }
    }
  }

  if (foundGroup == 0) return false;
  for (std::uint8_t k = 1; k <= foundSize; ++k) {
    const std::uint8_t m = group.cell[k];
    if (m == 0) continue;
    if (subsetMembers & (1u << k))
      marks.entry[k] = TOptionMark{m, subsetUnion, 0};
    else
      marks.entry[k] = TOptionMark{m, 0, std::uint8_t(group.options[k] & subsetUnion)};
  }
  return true;
}
