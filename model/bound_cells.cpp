// The table of bound cells: the same group, or touching.
#include "bound_cells.h"

#include <cstring>

void buildBoundCells(const TBoard& b, TBoundCells& table) {
  std::memset(&table, 0, sizeof table);
  const std::uint8_t n = boardCells(b);
  table.n = n;
  if (n == 0) return;
  TCellSet groupCells[maxGroups + 1] = {};
  for (std::uint8_t a = 1; a <= n; ++a) {
    const std::uint8_t g = b.cells[a].group;
    if (g >= 1 && g <= maxGroups) addCell(groupCells[g], a);
  }

  for (std::uint8_t a = 1; a <= n; ++a) {
    TCellSet& set = table.bound[a];
    const std::uint8_t g = b.cells[a].group;
    if (g >= 1 && g <= maxGroups) set = groupCells[g];
    forEachTouchingCell(b.width, n, a, [&set](std::uint8_t other) { addCell(set, other); });
    set.word[a >> 6] &= ~(std::uint64_t(1) << (a & 63));  // a cell is not bound to itself
  }
}
