// The solver: the solutions of a board, counted up to a limit, and what a
// unique solution tells about the board.
//
// Two different cells are bound when they lie in the same group or touch,
// also diagonally: bound cells never hold the same digit. A clique is a set of
// pairwise bound cells.
#pragma once

#include <cstdint>

#include "board.h"
#include "hints.h"

// Solutions are counted up to this number: one, or more than one.
constexpr std::uint8_t solutionLimit = 2;

// The search gives up after trying this many digits by default, so that no
// board keeps the window waiting: a puzzle with a unique solution needs a few
// thousand at most, about 10 ms; boards with a handful of digits scattered at
// random can need millions.
constexpr std::uint32_t solverTryLimit = 20000;

struct TSolution {
  std::uint8_t count;                // solutions found, 0 up to the limit
  std::uint8_t decided;              // 0: the search gave up, there may be more
  std::uint8_t digit[maxCells + 1];  // by cell: the first solution found; all 0 without one
};

// Counts the solutions of the board as it stands, up to limit: its given and
// played digits, and each empty cell's options as they are now, so that a
// struck-out option is never tried. Fills solution and returns its count;
// when the search gives up after tryLimit tries, decided is 0 and the count
// is what it found until then. Only reads the board. A board whose group
// numbers and group tables do not agree (a damaged puzzle file) has no
// solution.
std::uint8_t solveBoard(const TBoard& b, TSolution& solution, std::uint8_t limit = solutionLimit,
                        std::uint32_t tryLimit = solverTryLimit);

// The same for the given digits alone: played digits and struck-out options
// are left out, every other cell starts from its group's full options.
std::uint8_t solveGivens(const TBoard& b, TSolution& solution, std::uint8_t limit = solutionLimit,
                         std::uint32_t tryLimit = solverTryLimit);
// The cells that disagree with a unique solution, in increasing number: a
// cell whose digit differs from it, and an empty cell whose options no longer
// hold its digit. Fills wrong and returns its count; a solution whose count
// is not 1, or that is not decided, names no cell.
std::uint8_t checkSolution(const TBoard& b, const TSolution& solution, TCellList& wrong);

// The empty cell with the fewest options, the lowest-numbered one on a tie,
// and its digit of a unique solution. False when no cell is empty or the
// solution's count is not 1 or not decided; the hint is then left untouched.
bool findSolutionDigit(const TBoard& b, const TSolution& solution, TDigitHint& hint);
