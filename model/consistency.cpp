// Consistency check of the board: a cell without options, or a group in which
// some digit it must hold is an option of none of its cells.
#include "board.h"

std::uint16_t checkConsistency(const TBoard& b) {
  // The union of the options of each group's cells; a placed digit counts
  // through its cell's options, which are that digit's bit.
  std::uint8_t groupUnion[maxGroups + 1] = {};

  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    const std::uint8_t options = b.cells[i].options;
    if (options == 0) return std::uint16_t(ccNoOptions + i);
    const std::uint8_t g = b.cells[i].group;
    if (g >= 1 && g <= maxGroups) groupUnion[g] |= options;
  }

  const std::uint8_t last = b.groupCount < maxGroups ? b.groupCount : maxGroups;
  for (std::uint8_t g = 1; g <= last; ++g) {
    const std::uint8_t missing = groupFullMask(b, g) & std::uint8_t(~groupUnion[g]);
    if (missing != 0) return std::uint16_t(ccMissingDigit | (unsigned(missing) << 8) | g);
  }
  return 0;
}
