// The table of bound cells: the same group, or touching.
#include "bound_cells.h"

#include <cstring>

void buildBoundCells(const TBoard& b, TBoundCells& table) {
  std::memset(&table, 0, sizeof table);
  const std::uint8_t n = boardCells(b);
  table.n = n;
  if (n == 0) return;
  const int width = b.width, rows = (n + width - 1) / width;

  TCellSet groupCells[maxGroups + 1] = {};
  for (std::uint8_t a = 1; a <= n; ++a) {
    const std::uint8_t g = b.cells[a].group;
    if (g >= 1 && g <= maxGroups) addCell(groupCells[g], a);
  }

  for (std::uint8_t a = 1; a <= n; ++a) {
    TCellSet& set = table.bound[a];
    const std::uint8_t g = b.cells[a].group;
    if (g >= 1 && g <= maxGroups) set = groupCells[g];
    const int r = (a - 1) / width, c = (a - 1) % width;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int rr = r + dr, cc = c + dc;
        if (rr < 0 || rr >= rows || cc < 0 || cc >= width) continue;
        const int other = rr * width + cc + 1;
        if (other <= n) addCell(set, unsigned(other));
      }
    }
    set.word[a >> 6] &= ~(std::uint64_t(1) << (a & 63));  // a cell is not bound to itself
  }
}
