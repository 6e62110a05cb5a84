// The four hint finders. Each one only reads the board, searches cells in
// increasing cell number, groups in increasing group number and members in
// member-list order, and stops at its first find.
//
// Whatever a damaged puzzle file leaves in the cells and the group tables,
// nothing here reads or writes outside its arrays: group numbers outside
// 1 to 75 are skipped, at most five member positions of a group are read, and
// a member entry that is not a board cell counts as a member without options
// and is never reported.
#include <bit>

#include "game_unit.h"

namespace {

// The number of digits 1 to 5 in a mask, as countDigits counts them.
inline std::uint8_t digitsIn(std::uint8_t mask) {
  return std::uint8_t(std::popcount(unsigned(mask) & 62u));
}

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
    for (std::uint8_t j = 1; j <= s; ++j) {
      // A member that holds a digit is never the only cell for another one.
      const std::uint8_t m = group.cell[j];
      if (m == 0 || cells[m].digit != 0) continue;
      std::uint8_t others = 0;
      for (std::uint8_t k = 1; k <= s; ++k)
        if (k != j) others |= group.options[k];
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
  const std::uint8_t width = gridWidth;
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

  for (std::uint8_t c = 1; c <= n; ++c) {
    const std::uint8_t cellOptions = cells[c].options;
    if (digitsIn(cellOptions) < 2) continue;
    const std::uint8_t ownGroup = cells[c].group;

    // Only a group with a member of two or more options that touches cell c
    // can give a non-empty near mask, so only the groups of the touching
    // cells are examined, in increasing group number. Every other group
    // would give nothing.
    std::uint8_t candidates[8];
    std::uint8_t candidateCount = 0;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if (dr == 0 && dc == 0) continue;
        const int nc = int(col[c]) + dc;
        const int nb = int(c) + dr * int(width) + dc;
        if (nc < 0 || nc >= int(width) || nb < 1 || nb > int(n)) continue;
        const TCell& touching = cells[nb];
        const std::uint8_t g = touching.group;
        if (g == ownGroup || g == 0 || g > last || digitsIn(touching.options) < 2) continue;
        // Insert in increasing order, once.
        std::uint8_t at = 0;
        while (at < candidateCount && candidates[at] < g) ++at;
        if (at < candidateCount && candidates[at] == g) continue;
        for (std::uint8_t k = candidateCount; k > at; --k) candidates[k] = candidates[k - 1];
        candidates[at] = g;
        ++candidateCount;
      }
    }

    for (std::uint8_t t = 0; t < candidateCount; ++t) {
      const std::uint8_t g = candidates[t];
      const std::uint8_t count = memberCount(g);
      std::uint8_t near = 0, far = 0;
      for (std::uint8_t k = 1; k <= count; ++k) {
        const std::uint8_t m = memberCell(k, g, n);
        if (m == 0) continue;
        const std::uint8_t options = cells[m].options;
        if (digitsIn(options) < 2) continue;
        const int dr = int(row[m]) - int(row[c]), dc = int(col[m]) - int(col[c]);
        if (dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1)
          near |= options;
        else
          far |= options;
      }
      const std::uint8_t remove = cellOptions & near & std::uint8_t(~far);
      if (remove == 0) continue;

      // Entry 1: the cell that loses options; entries 2 on: the members of
      // the group that excludes them, with the options that cause it.
      marks.entry[1] = TOptionMark{c, 0, remove};
      for (std::uint8_t k = 1; k <= count; ++k) {
        const std::uint8_t m = memberCell(k, g, n);
        if (m != 0) marks.entry[k + 1] = TOptionMark{m, std::uint8_t(cells[m].options & remove), 0};
      }
      return true;
    }
  }
  return false;
}

bool findSubset(THintMarks& marks) {
  emptyMarks(marks);
  const std::uint8_t n = boardCells();
  const std::uint8_t last = lastGroup();

  std::uint8_t foundGroup = 0, foundSize = 0, subsetMembers = 0, subsetUnion = 0;
  TGroupCopy group = {};

  // First pass: a pair of members of a four- or five-cell group whose options
  // hold two digits together, which some other member also has.
  for (std::uint8_t g = 1; g <= last && foundGroup == 0; ++g) {
    const std::uint8_t s = groupSize[g];
    if (s != 4 && s != 5) continue;
    group = copyGroup(g, n);
    const std::uint8_t* patterns = s == 4 ? pairMask4 : pairMask5;
    const std::uint8_t patternCount = s == 4 ? 6 : 10;
    for (std::uint8_t p = 1; p <= patternCount; ++p) {
      const std::uint8_t pattern = patterns[p];
      std::uint8_t inside = 0, rest = 0;
      for (std::uint8_t k = 1; k <= s; ++k) {
        if (pattern & (1u << k))
          inside |= group.options[k];
        else
          rest |= group.options[k];
      }
      if (digitsIn(inside) == 2 && (inside & rest) != 0) {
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
      const std::uint8_t pattern = pairMask5[p];
      std::uint8_t inside = 0, rest = 0;
      for (std::uint8_t k = 1; k <= 5; ++k) {
        if (pattern & (1u << k))
          rest |= group.options[k];
        else
          inside |= group.options[k];
      }
      if (digitsIn(inside) == 3 && (inside & rest) != 0) {
        foundGroup = g;
        foundSize = 5;
        subsetMembers = std::uint8_t(62u & ~unsigned(pattern));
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
