#include "puzzle_states.h"

#include <stdexcept>

namespace {

void playSolution(const TestPuzzle& p, bool everyCell) {
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) {
    if (cells[i].digit != 0 || (!everyCell && i % 3 != 0)) continue;
    if (!placeDigit(i, p.solution[i - 1], dkPlayed)) throw std::runtime_error("solution digit refused in " + p.id);
  }
}

// Strikes the highest option that is not the solution's digit out of every
// second empty cell with two or more options.
void strikeOptions(const TestPuzzle& p) {
  const std::uint8_t n = boardCells();
  bool strike = true;
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = cells[i];
    if (cell.digit != 0 || countDigits(cell.options) < 2) continue;
    if (strike) {
      for (std::uint8_t d = 5; d >= 1; --d) {
        if (d != p.solution[i - 1] && (cell.options & (1u << d))) {
          cell.options = std::uint8_t(cell.options & ~(1u << d));
          break;
        }
      }
    }
    strike = !strike;
  }
}

}  // namespace

void setUpPuzzle(const TestPuzzle& p, TGameMode m) {
  if (m == gmGrid) {
    loadGrid(p);
  } else {
    loadGivens(p);
    if (m == gmPlay) {
      playSolution(p, false);
      strikeOptions(p);
    } else if (m == gmSolved) {
      playSolution(p, true);
    }
  }
  gameMode = m;
}
