#include "hard_boards.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "boards.h"
#include "game_unit.h"

namespace bench {

namespace {

constexpr int cellCount = width * height;

void traceLayout(const std::string& layout, const char* program) {
  layoutBoard(layout);
  if (buildGroups() != bgOk) fail(program, "layout does not trace");
  initOptions();
}

}  // namespace

bool makePuzzle(const std::string& layout, unsigned seed, TMadePuzzle& puzzle,
                const char* program) {
  std::mt19937 random(seed);
  traceLayout(layout, program);
  TSolution solution;
  if (solveBoard(solution, 1) == 0) return false;

  // A solution of its own for this seed: random digits placed one by one
  // while the board keeps a solution, then the solver's first one.
  for (int placed = 0; placed < 12;) {
    const std::uint8_t c = std::uint8_t(1 + random() % cellCount);
    if (cells[c].digit != 0) continue;
    const std::uint8_t options = cells[c].options;
    const int count = countDigits(options);
    if (count == 0) fail(program, "a cell lost all options");
    std::uint8_t d = lowestDigit(options);
    for (int skip = int(random() % unsigned(count)); skip > 0; --skip)
      d = lowestDigit(std::uint8_t(options & ~((2u << d) - 1)));
    placeDigit(c, d, dkGiven);
    if (solveBoard(solution, 1) == 0) {
      clearCell(c);
      cells[c].options &= std::uint8_t(~(1u << d));
    } else {
      ++placed;
    }
  }
  solveBoard(solution, 1);

  puzzle.layout = layout;
  puzzle.solution.assign(solution.digit + 1, solution.digit + 1 + cellCount);
  puzzle.givens = puzzle.solution;
  std::vector<int> order(cellCount);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  for (int i : order) {
    const std::uint8_t kept = puzzle.givens[std::size_t(i)];
    puzzle.givens[std::size_t(i)] = 0;
    loadPuzzle(puzzle, program);
    if (solveGivens(solution) != 1) puzzle.givens[std::size_t(i)] = kept;
  }
  loadPuzzle(puzzle, program);
  return true;
}

void loadPuzzle(const TMadePuzzle& puzzle, const char* program) {
  traceLayout(puzzle.layout, program);
  for (int i = 0; i < cellCount; ++i) {
    const std::uint8_t d = puzzle.givens[std::size_t(i)];
    if (d != 0 && !placeDigit(std::uint8_t(i + 1), d, dkGiven))
      fail(program, "a given digit was refused");
  }
  gameMode = gmPlay;
}

}  // namespace bench
