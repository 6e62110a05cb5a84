// Puzzles made here for the solver's and the deeper click's benchmarks: a
// 15 x 10 layout filled with a solution, then as many given digits taken
// away as can be while the solution stays unique. The random choices come
// from a fixed seed, so the same puzzle comes out every time. And the hint
// order run on such boards, to find the deeper clicks that search most.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board.h"
#include "generator.h"
#include "solver.h"

namespace bench {

struct TMadePuzzle {
  std::string layout;                  // a character per cell, as layoutBoard takes it
  std::vector<std::uint8_t> givens;    // by cell - 1: 0 or the given digit
  std::vector<std::uint8_t> solution;  // by cell - 1
};

// Fills the layout with a solution and takes givens away in a random order;
// false when the layout has no solution.
bool makePuzzle(const std::string& layout, unsigned seed, TMadePuzzle& puzzle, const char* program);

// The made puzzle's board: walls, groups, options and givens, with nothing
// played.
TBoard puzzleBoard(const TMadePuzzle& puzzle, const char* program);

// Digits scattered at random over the layout as givens: 5 to 45 of them,
// each kept only while the consistency check finds nothing. On some of these
// boards the solver gives up.
TBoard scatterDigits(const std::string& layout, unsigned seed, const char* program);

// A board kept under a name, put back before each run.
struct TKeptBoard {
  std::string name;
  TBoard board;
};

// Carries out the first hint of the four basic kinds on the board; false
// when none is found.
bool basicHint(TBoard& b);

// What a deeper click finds; dfChain: a what-if, cell or group forcing.
enum TDeeperFind { dfNone, dfWrongCells, dfBoundSubset, dfChain, dfSolutionDigit };

// One deeper click on the board after the basic kinds found nothing, as the
// model's hint order gives it with deeper help on: the solution check, then
// bound subset, the chain kinds and solution digit, up to the first find,
// which is carried out when carry is set. The solution of the givens is
// worked out first unless known is given: the window keeps it from the first
// deeper click of a puzzle on.
TDeeperFind deeperClick(TBoard& b, bool carry, const TSolution* known = nullptr);

// Runs the hint order from the board's state and leaves the board before
// the deeper click that searches most: the first that ends with a solution
// digit (every search runs to its end), else the first that ends with a
// chain step, else the first deeper click. False when the basic kinds solve
// it.
bool toHardestClick(TBoard& b, const char* program);

}  // namespace bench
