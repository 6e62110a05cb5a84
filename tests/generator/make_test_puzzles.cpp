// Writes the lines of tests/data/puzzles.tsv for the generator's puzzles
// named on the command line (level-WIDTHxHEIGHT-seed, as "basic-6x6-3").
#include <cstdio>
#include <exception>

#include "puzzle_data.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s level-WIDTHxHEIGHT-seed...\n", argv[0]);
    return 2;
  }
  try {
    for (int k = 1; k < argc; ++k) std::printf("%s\n", puzzleLine(madePuzzle(argv[k])).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
