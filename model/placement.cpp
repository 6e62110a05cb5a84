// Digit placement: every empty cell's options follow the placed digits of its
// group and of the cells that touch it.
#include "game_unit.h"

namespace {

// All five digits but d.
std::uint8_t eliminationMask(std::uint8_t d) { return std::uint8_t(allDigits & ~digitBit(d)); }

}  // namespace

bool isSolved() {
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i)
    if (cells[i].digit == 0) return false;
  return true;
}

void eliminate(std::uint8_t a) {
  if (!isBoardCell(a)) return;
  const std::uint8_t n = boardCells();
  const std::uint8_t d = cells[a].digit;
  const std::uint8_t g = cells[a].group;
  if (d == 0 || d > 5) return;
  const std::uint8_t mask = eliminationMask(d);
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = cells[i];
    if (cell.digit == 0 && (cell.group == g || isNeighbour(i, a))) cell.options &= mask;
  }
}

void recomputeOptions() {
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = cells[i];
    cell.options = cell.digit != 0 ? digitBit(cell.digit) : groupFullMask(cell.group);
  }
  for (std::uint8_t i = 1; i <= n; ++i)
    if (cells[i].digit != 0) eliminate(i);
}

void clearCell(std::uint8_t a) {
  if (!isBoardCell(a)) return;
  cells[a].digit = 0;
  cells[a].kind = dkNone;
  recomputeOptions();
}

bool placeDigit(std::uint8_t a, std::uint8_t d, std::uint8_t k) {
  if (!isBoardCell(a) || d < 1 || d > 5) return false;
  TCell& cell = cells[a];
  // A cell that holds a digit keeps it: to change a digit the cell is cleared
  // first, and typing the same digit again does not turn a given one into a
  // played one.
  if (cell.digit != 0) return false;
  const std::uint8_t bit = digitBit(d);
  if ((cell.options & bit) == 0) return false;
  cell.kind = k;
  cell.digit = d;
  cell.options = bit;
  eliminate(a);
  return true;
}

void strikeOption(std::uint8_t a, std::uint8_t d) {
  if (!isBoardCell(a) || d < 1 || d > 5) return;
  cells[a].options &= std::uint8_t(digitBit(d) ^ allDigits);
}

void removeDigits(std::initializer_list<std::uint8_t> kinds) {
  for (const std::uint8_t kind : kinds) clearDigits(kind);
  recomputeOptions();
}

namespace {

// Takes the red options of entries 1 to count from their cells; entries whose
// cell is not on the board are passed over. Returns how many options went.
int removeRedOptions(const TOptionMark* entry, int count) {
  int removed = 0;
  for (int k = 1; k <= count; ++k) {
    const TOptionMark& e = entry[k];
    if (!isBoardCell(e.cell)) continue;
    removed += countDigits(cells[e.cell].options & e.removeMask);
    cells[e.cell].options &= std::uint8_t(~e.removeMask);
  }
  return removed;
}

}  // namespace

int removeHintOptions(const THintMarks& marks) { return removeRedOptions(marks.entry, hintMarkCount); }

int removeHintOptions(const TMarkList& marks) { return removeRedOptions(marks.entry, marks.count); }
