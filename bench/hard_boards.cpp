/*
 * Makes boards from a layout and a seed, and plays hints on them to reach the deeper clicks worth
 * timing. Every board starts from a freshly traced layout with its options set, and digits are
 * then placed as givens. Puzzle making leans on the solver twice: to keep a solution alive while
 * random digits go in, and to keep it unique while givens come out. The hint half alternates basic
 * hints with deeper clicks on one board, which it changes in place.
 */
#include "hard_boards.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

#include "boards.h"
#include "hint.h"
#include "hint_order.h"

namespace bench {

namespace {

constexpr int cellCount = width * height;

TBoard tracedBoard(const std::string& layout, const char* program) {
  TBoard b = layoutBoard(layout);
  if (buildGroups(b) != bgOk) fail(program, "layout does not trace");
  initOptions(b);
  return b;
}

}  // namespace

bool makePuzzle(const std::string& layout, unsigned seed, TMadePuzzle& puzzle, const char* program) {
  std::mt19937 random(seed);
  TBoard b = tracedBoard(layout, program);
  TSolution solution;
  // Sets up what the loop below keeps true: at the start of each round the board has a solution.
  if (solveBoard(b, solution, 1) == 0) return false;

  // A solution of its own for this seed: random digits placed one by one
  // while the board keeps a solution, then the solver's first one.
  for (int placed = 0; placed < 12;) {
    const std::uint8_t c = std::uint8_t(1 + random() % cellCount);
    if (b.cells[c].digit != 0) continue;
    const std::uint8_t options = b.cells[c].options;
    const int count = countDigits(options);
    if (count == 0) fail(program, "a cell lost all options");
    std::uint8_t d = lowestDigit(options);
    // Digit d is bit d, and the mask clears bits 0 to d: with options 2, 4 and 5 and d = 2, (2 <<
    // 2) - 1 = 7 goes and 4 is the next lowest.
    for (int skip = int(random() % unsigned(count)); skip > 0; --skip)
      d = lowestDigit(std::uint8_t(options & ~((2u << d) - 1)));
    placeDigit(b, c, d, dkGiven);
    if (solveBoard(b, solution, 1) == 0) {
      // A digit that leaves no solution is taken back and struck from the options, so that it is
      // not drawn for this cell again; the round does not count towards the 12.
      clearCell(b, c);
      b.cells[c].options &= std::uint8_t(~(1u << d));
    } else {
      ++placed;
    }
  }
  solveBoard(b, solution, 1);

  puzzle.layout = layout;
  // The solver's digits start at index 1, the puzzle's vectors at 0.
  puzzle.solution.assign(solution.digit + 1, solution.digit + 1 + cellCount);
  puzzle.givens = puzzle.solution;
  std::vector<int> order(cellCount);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  for (int i : order) {
    const std::uint8_t given = puzzle.givens[std::size_t(i)];
    puzzle.givens[std::size_t(i)] = 0;
    // One pass is enough: taking away more givens can only add solutions, so a given that was
    // needed once stays needed.
    if (solveGivens(puzzleBoard(puzzle, program), solution) != 1) puzzle.givens[std::size_t(i)] = given;
  }
  return true;
}

TBoard puzzleBoard(const TMadePuzzle& puzzle, const char* program) {
  TBoard b = tracedBoard(puzzle.layout, program);
  for (int i = 0; i < cellCount; ++i) {
    const std::uint8_t d = puzzle.givens[std::size_t(i)];
    if (d != 0 && !placeDigit(b, std::uint8_t(i + 1), d, dkGiven)) fail(program, "a given digit was refused");
  }
  return b;
}

TBoard scatterDigits(const std::string& layout, unsigned seed, const char* program) {
  std::mt19937 random(seed);
  TBoard b = tracedBoard(layout, program);
  const unsigned count = 5 + random() % 41;
  // The limit on tries ends the loop on a crowded board, which may then hold fewer digits than
  // count.
  for (unsigned placed = 0, tries = 0; placed < count && tries < 1000; ++tries) {
    const std::uint8_t c = std::uint8_t(1 + random() % cellCount);
    const std::uint8_t d = std::uint8_t(1 + random() % 5);
    if (b.cells[c].digit != 0 || (b.cells[c].options & digitBit(d)) == 0) continue;
    placeDigit(b, c, d, dkGiven);
    if (checkConsistency(b) == 0) {
      ++placed;
    } else {
      clearCell(b, c);
    }
  }
  return b;
}

bool basicHint(TBoard& b) {
  const THint hint = nextHint(b, THintRequest{});
  return changesBoard(hint.kind) && carryOutHint(b, hint);
}

TDeeperFind deeperClick(TBoard& b, bool carry, const TSolution* known) {
  TSolution worked;
  // The solution comes from the givens alone, so wrong digits played later can be told from it.
  if (known == nullptr) solveGivens(b, worked);
  const TSolution& solution = known != nullptr ? *known : worked;
  if (solution.count == 0) return dfNone;
  THintRequest request;
  request.deeper = true;
  // The request holds only a pointer, so the solution must outlive the call to nextHint.
  request.solution = &solution;
  const THint hint = nextHint(b, request);
  if (carry) carryOutHint(b, hint);
  switch (hint.kind) {
    case hkWrongCells: return dfWrongCells;
    case hkBoundSubset: return dfBoundSubset;
    case hkWhatIf:
    case hkCellForcing:
    case hkGroupForcing: return dfChain;
    case hkSolutionDigit: return dfSolutionDigit;
    default: return dfNone;
  }
}

bool toHardestClick(TBoard& b, const char* program) {
  TBoard chosen = b;
  int chosenRank = 0;
  for (int step = 0; step < 2000 && !isSolved(b); ++step) {
    if (basicHint(b)) continue;
    const TBoard before = b;
    const TDeeperFind find = deeperClick(b, true);
    const int rank = find == dfSolutionDigit ? 3 : find == dfChain ? 2 : find == dfBoundSubset ? 1 : 0;
    if (rank == 0) fail(program, "a deeper click found nothing");
    // Strictly greater, so the first click of a rank is kept: ranks 1, 2, 2, 3 choose the boards
    // before the first, second and fourth clicks in turn.
    if (rank > chosenRank) {
      chosen = before;
      chosenRank = rank;
      if (rank == 3) break;
    }
  }
  if (chosenRank == 0) return false;
  // The run has played past the chosen click, so the copy taken before it is put back.
  b = chosen;
  return true;
}

}  // namespace bench
