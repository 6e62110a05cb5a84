// Digit placement: every empty cell's options follow the placed digits of its
// group and of the cells that touch it.
#include "board.h"
#include "hints.h"

namespace {

// All five digits but d.
std::uint8_t eliminationMask(std::uint8_t d) { return std::uint8_t(allDigits & ~digitBit(d)); }

}  // namespace

bool isSolved(const TBoard& b) {
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i)
    if (b.cells[i].digit == 0) return false;
  return true;
}

void eliminate(TBoard& b, std::uint8_t a) {
  if (!isBoardCell(b, a)) return;
  const std::uint8_t n = boardCells(b);
  const std::uint8_t d = b.cells[a].digit;
  const std::uint8_t g = b.cells[a].group;
  if (d == 0 || d > 5) return;
  const std::uint8_t mask = eliminationMask(d);
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = b.cells[i];
    if (cell.digit == 0 && (cell.group == g || isNeighbour(b, i, a))) cell.options &= mask;
  }
}

void recomputeOptions(TBoard& b) {
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = b.cells[i];
    cell.options = cell.digit != 0 ? digitBit(cell.digit) : groupFullMask(b, cell.group);
  }
  for (std::uint8_t i = 1; i <= n; ++i)
    if (b.cells[i].digit != 0) eliminate(b, i);
}

void clearCell(TBoard& b, std::uint8_t a) {
  if (!isBoardCell(b, a)) return;
  b.cells[a].digit = 0;
  b.cells[a].kind = dkNone;
  recomputeOptions(b);
}

bool placeDigit(TBoard& b, std::uint8_t a, std::uint8_t d, std::uint8_t k) {
  if (!isBoardCell(b, a) || d < 1 || d > 5) return false;
  TCell& cell = b.cells[a];
  // A cell that holds a digit keeps it: to change a digit the cell is cleared
  // first, and typing the same digit again does not turn a given one into a
  // played one.
  if (cell.digit != 0) return false;
  const std::uint8_t bit = digitBit(d);
  if ((cell.options & bit) == 0) return false;
  cell.kind = k;
  cell.digit = d;
  cell.options = bit;
  eliminate(b, a);
  return true;
}

void strikeOption(TBoard& b, std::uint8_t a, std::uint8_t d) {
  if (!isBoardCell(b, a) || d < 1 || d > 5) return;
  b.cells[a].options &= std::uint8_t(digitBit(d) ^ allDigits);
}

void removeDigits(TBoard& b, std::initializer_list<std::uint8_t> kinds) {
  for (const std::uint8_t kind : kinds) clearDigits(b, kind);
  recomputeOptions(b);
}

namespace {

// Takes the red options of entries 1 to count from their cells; entries whose
// cell is not on the board are passed over. Returns how many options went.
int removeRedOptions(TBoard& b, const TOptionMark* entry, int count) {
  int removed = 0;
  for (int k = 1; k <= count; ++k) {
    const TOptionMark& e = entry[k];
    if (!isBoardCell(b, e.cell)) continue;
    removed += countDigits(b.cells[e.cell].options & e.removeMask);
    b.cells[e.cell].options &= std::uint8_t(~e.removeMask);
  }
  return removed;
}

}  // namespace

int removeHintOptions(TBoard& b, const THintMarks& marks) { return removeRedOptions(b, marks.entry, hintMarkCount); }

int removeHintOptions(TBoard& b, const TMarkList& marks) { return removeRedOptions(b, marks.entry, marks.count); }
