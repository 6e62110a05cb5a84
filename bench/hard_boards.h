// Puzzles made here for the solver's and the deeper click's benchmarks: a
// 15 x 10 layout filled with a solution, then as many given digits taken
// away as can be while the solution stays unique. The random choices come
// from a fixed seed, so the same puzzle comes out every time. And the hint
// order run on such boards, to find the deeper clicks that search most.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game_unit.h"

namespace bench {

struct TMadePuzzle {
  std::string layout;                  // a character per cell, as layoutBoard takes it
  std::vector<std::uint8_t> givens;    // by cell - 1: 0 or the given digit
  std::vector<std::uint8_t> solution;  // by cell - 1
};

// Fills the layout with a solution and takes givens away in a random order;
// false when the layout has no solution. Leaves the puzzle on the board.
bool makePuzzle(const std::string& layout, unsigned seed, TMadePuzzle& puzzle, const char* program);

// Resets the model to the made puzzle: walls, groups, options and givens, in
// play mode with nothing played.
void loadPuzzle(const TMadePuzzle& puzzle, const char* program);

// Digits scattered at random over the layout as givens: 5 to 45 of them,
// each kept only while the consistency check finds nothing. On some of these
// boards the solver gives up. Leaves the board in play mode.
void scatterDigits(const std::string& layout, unsigned seed, const char* program);

// The window's board kept under a name, put back before each run.
struct TKeptBoard {
  std::string name;
  TBoard board;
};

// The board as it is now, and the board put back in play mode.
TKeptBoard keep(const std::string& name);
void restore(const TKeptBoard& board);

// Carries out the first hint of the four basic kinds; false when none is
// found.
bool basicHint();

// What a deeper click finds.
enum TDeeperFind { dfNone, dfWrongCells, dfBoundSubset, dfWhatIf, dfSolutionDigit };

// One deeper click after the basic kinds found nothing, as the model's hint
// order gives it with deeper help on: the solution check, then bound subset,
// what-if and solution digit, up to the first find, which is carried out
// when carry is set. The solution of the givens is worked out
// first unless known is given: the window keeps it from the first deeper
// click of a puzzle on.
TDeeperFind deeperClick(bool carry, const TSolution* known = nullptr);

// Runs the hint order from the board's state and leaves the board before
// the deeper click that searches most: the first that ends with a solution
// digit (every search runs to its end), else the first that ends with a
// what-if, else the first deeper click. False when the basic kinds solve it.
bool toHardestClick(const char* program);

}  // namespace bench
