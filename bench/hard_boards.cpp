#include "hard_boards.h"

#include <algorithm>
#include <cstring>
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

bool makePuzzle(const std::string& layout, unsigned seed, TMadePuzzle& puzzle, const char* program) {
  std::mt19937 random(seed);
  traceLayout(layout, program);
  TSolution solution;
  if (solveBoard(gameBoard, solution, 1) == 0) return false;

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
    if (solveBoard(gameBoard, solution, 1) == 0) {
      clearCell(c);
      cells[c].options &= std::uint8_t(~(1u << d));
    } else {
      ++placed;
    }
  }
  solveBoard(gameBoard, solution, 1);

  puzzle.layout = layout;
  puzzle.solution.assign(solution.digit + 1, solution.digit + 1 + cellCount);
  puzzle.givens = puzzle.solution;
  std::vector<int> order(cellCount);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  for (int i : order) {
    const std::uint8_t given = puzzle.givens[std::size_t(i)];
    puzzle.givens[std::size_t(i)] = 0;
    loadPuzzle(puzzle, program);
    if (solveGivens(gameBoard, solution) != 1) puzzle.givens[std::size_t(i)] = given;
  }
  loadPuzzle(puzzle, program);
  return true;
}

void loadPuzzle(const TMadePuzzle& puzzle, const char* program) {
  traceLayout(puzzle.layout, program);
  for (int i = 0; i < cellCount; ++i) {
    const std::uint8_t d = puzzle.givens[std::size_t(i)];
    if (d != 0 && !placeDigit(std::uint8_t(i + 1), d, dkGiven)) fail(program, "a given digit was refused");
  }
  gameMode = gmPlay;
}

void scatterDigits(const std::string& layout, unsigned seed, const char* program) {
  std::mt19937 random(seed);
  traceLayout(layout, program);
  const unsigned count = 5 + random() % 41;
  for (unsigned placed = 0, tries = 0; placed < count && tries < 1000; ++tries) {
    const std::uint8_t c = std::uint8_t(1 + random() % cellCount);
    const std::uint8_t d = std::uint8_t(1 + random() % 5);
    if (cells[c].digit != 0 || (cells[c].options & digitBit(d)) == 0) continue;
    placeDigit(c, d, dkGiven);
    if (checkConsistency() == 0) {
      ++placed;
    } else {
      clearCell(c);
    }
  }
  gameMode = gmPlay;
}

TKeptBoard keep(const std::string& name) { return TKeptBoard{name, gameBoard}; }

void restore(const TKeptBoard& board) {
  gameBoard = board.board;
  gameMode = gmPlay;
}

bool basicHint() {
  const THint hint = nextHint(gameBoard, THintRequest{});
  return changesBoard(hint.kind) && carryOutHint(gameBoard, hint);
}

TDeeperFind deeperClick(bool carry, const TSolution* known) {
  TSolution worked;
  if (known == nullptr) solveGivens(gameBoard, worked);
  const TSolution& solution = known != nullptr ? *known : worked;
  if (solution.count == 0) return dfNone;
  THintRequest request;
  request.deeper = true;
  request.solution = &solution;
  const THint hint = nextHint(gameBoard, request);
  if (carry) carryOutHint(gameBoard, hint);
  switch (hint.kind) {
    case hkWrongCells: return dfWrongCells;
    case hkBoundSubset: return dfBoundSubset;
    case hkWhatIf: return dfWhatIf;
    case hkSolutionDigit: return dfSolutionDigit;
    default: return dfNone;
  }
}

bool toHardestClick(const char* program) {
  TKeptBoard chosen = {};
  int chosenRank = 0;
  for (int step = 0; step < 2000 && !isSolved(); ++step) {
    if (basicHint()) continue;
    const TKeptBoard before = keep("");
    const TDeeperFind find = deeperClick(true);
    const int rank = find == dfSolutionDigit ? 3 : find == dfWhatIf ? 2 : find == dfBoundSubset ? 1 : 0;
    if (rank == 0) fail(program, "a deeper click found nothing");
    if (rank > chosenRank) {
      chosen = before;
      chosenRank = rank;
      if (rank == 3) break;
    }
  }
  if (chosenRank == 0) return false;
  restore(chosen);
  return true;
}

}  // namespace bench
