/*
 * Builds a test puzzle's board for one mode: the bare grid, or the givens with solution digits
 * played on top, where a refused digit throws.
 */
#include "puzzle_states.h"

#include <stdexcept>

namespace {

void playSolution(TBoard& b, const TestPuzzle& p, bool everyCell) {
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t i = 1; i <= n; ++i) {
    // Goes by cell number, so a given in cell 6 is skipped without another cell taking its turn.
    if (b.cells[i].digit != 0 || (!everyCell && i % 3 != 0)) continue;
    if (!placeDigit(b, i, p.solution[i - 1], dkPlayed)) throw std::runtime_error("solution digit refused in " + p.id);
  }
}

// Strikes the highest option that is not the solution's digit out of every
// second empty cell with two or more options.
void strikeOptions(TBoard& b, const TestPuzzle& p) {
  const std::uint8_t n = boardCells(b);
  bool strike = true;
  for (std::uint8_t i = 1; i <= n; ++i) {
    TCell& cell = b.cells[i];
    if (cell.digit != 0 || countDigits(cell.options) < 2) continue;
    if (strike) {
      for (std::uint8_t d = 5; d >= 1; --d) {
        // Bit d stands for digit d: with options 2, 3, 5 and solution 5, the 3 goes.
        if (d != p.solution[i - 1] && (cell.options & (1u << d))) {
          cell.options = std::uint8_t(cell.options & ~(1u << d));
          break;
        }
      }
    }
    // Flips only for cells that passed the check above, not for every cell number.
    strike = !strike;
  }
}

}  // namespace

ModelSnapshot puzzleState(const TestPuzzle& p, TGameMode m) {
  if (m == gmGrid) return {gridBoard(p), m};
  ModelSnapshot s = {givensBoard(p), m};
  if (m == gmPlay) {
    playSolution(s.board, p, false);
    strikeOptions(s.board, p);
  } else if (m == gmSolved) {
    playSolution(s.board, p, true);
  }
  return s;
}
