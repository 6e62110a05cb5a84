// Puzzles made here for the solver's benchmarks: a 15 x 10 layout filled with
// a solution, then as many given digits taken away as can be while the
// solution stays unique. The random choices come from a fixed seed, so the
// same puzzle comes out every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace bench
