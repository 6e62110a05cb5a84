// Speed of the solver counting up to two solutions, and of a deeper hint
// click (solution check, bound subset, what-if and solution digit, as a click
// runs them), on the published sample puzzles when they are there and on
// hard 15 x 10 puzzles made here with few givens.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "boards.h"
#include "game_unit.h"
#include "hard_boards.h"
#include "puzzle_data.h"

namespace {

constexpr const char* program = "solver_bench";

// The whole model state of one board, put back before each run.
struct TBoard {
  std::string name;
  std::uint8_t width, height, groups;
  TCell cellArray[maxCells + 1];
  std::uint8_t sizes[maxGroups + 1];
  std::uint8_t members[maxGroupSize + 1][maxGroups + 1];
};

TBoard keep(const std::string& name) {
  TBoard b;
  b.name = name;
  b.width = gridWidth;
  b.height = gridHeight;
  b.groups = groupCount;
  std::memcpy(b.cellArray, cells, sizeof cells);
  std::memcpy(b.sizes, groupSize, sizeof groupSize);
  std::memcpy(b.members, groupMembers, sizeof groupMembers);
  return b;
}

void restore(const TBoard& b) {
  gridWidth = b.width;
  gridHeight = b.height;
  groupCount = b.groups;
  std::memcpy(cells, b.cellArray, sizeof cells);
  std::memcpy(groupSize, b.sizes, sizeof groupSize);
  std::memcpy(groupMembers, b.members, sizeof groupMembers);
  gameMode = gmPlay;
}

// Carries out the first hint of the four basic kinds; false when none is
// found.
bool basicHint() {
  TDigitHint hint = {};
  if (findSingleOption(hint) || findOnlyCell(hint))
    return placeDigit(hint.cell, hint.digit, dkPlayed);
  THintMarks marks = {};
  if (!findExclusion(marks) && !findSubset(marks)) return false;
  for (const TOptionMark& e : marks.entry)
    if (e.cell != 0) cells[e.cell].options &= std::uint8_t(~e.removeMask);
  return true;
}

// What a deeper click finds.
enum TDeeperFind { dfNone, dfWrongCells, dfBoundSubset, dfWhatIf, dfSolutionDigit };

// One deeper click after the basic kinds found nothing: the solution check,
// then bound subset, what-if and solution digit, up to the first find, which
// is carried out when carry is set. The solution of the givens is worked out
// first unless kept is given: the window keeps it from the first deeper
// click of a puzzle on.
TDeeperFind deeperClick(bool carry, const TSolution* kept = nullptr) {
  TSolution worked;
  if (kept == nullptr) solveGivens(worked);
  const TSolution& solution = kept != nullptr ? *kept : worked;
  if (solution.count == 0) return dfNone;
  TCellList wrong;
  if (checkSolution(solution, wrong) != 0) return dfWrongCells;
  TMarkList list;
  if (findBoundSubset(list, boundSubsetHintSize)) {
    if (carry)
      for (int k = 1; k <= list.count; ++k)
        cells[list.entry[k].cell].options &= std::uint8_t(~list.entry[k].removeMask);
    return dfBoundSubset;
  }
  TWhatIfHint whatIf = {};
  if (findWhatIf(whatIf)) {
    if (carry) cells[whatIf.cell].options &= std::uint8_t(~(1u << whatIf.digit));
    return dfWhatIf;
  }
  TDigitHint hint = {};
  if (findSolutionDigit(solution, hint)) {
    if (carry) placeDigit(hint.cell, hint.digit, dkPlayed);
    return dfSolutionDigit;
  }
  return dfNone;
}

// Runs the hint order from the board's state and leaves the board before
// the deeper click that searches most: the first that ends with a solution
// digit (every search runs to its end), else the first that ends with a
// what-if, else the first deeper click. False when the basic kinds solve it.
bool toHardestClick() {
  TBoard chosen = {};
  int chosenRank = 0;
  for (int step = 0; step < 2000 && !isSolved(); ++step) {
    if (basicHint()) continue;
    const TBoard before = keep("");
    const TDeeperFind find = deeperClick(true);
    const int rank = find == dfSolutionDigit ? 3
                     : find == dfWhatIf      ? 2
                     : find == dfBoundSubset ? 1
                                             : 0;
    if (rank == 0) bench::fail(program, "a deeper click found nothing");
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

void countSolutions(benchmark::State& state, const TBoard& board, std::uint8_t expected) {
  restore(board);
  TSolution solution;
  if (solveBoard(solution) != expected) bench::fail(program, "unexpected number of solutions");
  for (auto _ : state) {
    benchmark::DoNotOptimize(solveBoard(solution));
    benchmark::DoNotOptimize(solution);
  }
}

// A deeper click that works out the solution of the givens, as the first of
// a puzzle does, or that has it kept.
void deeperRound(benchmark::State& state, const TBoard& board, bool solve) {
  restore(board);
  TSolution kept;
  solveGivens(kept);
  for (auto _ : state) benchmark::DoNotOptimize(deeperClick(false, solve ? nullptr : &kept));
}

void registerDeeperClick(const TBoard& board) {
  benchmark::RegisterBenchmark(("deeperClick/" + board.name).c_str(), deeperRound, board, false)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("firstDeeperClick/" + board.name).c_str(), deeperRound, board, true)
      ->Unit(benchmark::kMicrosecond);
}

std::vector<TBoard> boards;

void addBoard(const std::string& name) { boards.push_back(keep(name)); }

// The published puzzles: from the givens, and halfway, with the first half
// of the empty cells played as in the solution.
void sampleBoards() {
  for (const TestPuzzle& p : samplePuzzles()) {
    loadGivens(p);
    gameMode = gmPlay;
    addBoard("start/" + p.id);
    int empty = 0;
    for (int i = 1; i <= boardCells(); ++i) empty += cells[i].digit == 0;
    for (int i = 1, played = 0; i <= boardCells() && played < empty / 2; ++i) {
      if (cells[i].digit != 0) continue;
      placeDigit(std::uint8_t(i), p.solution[std::size_t(i - 1)], dkPlayed);
      ++played;
    }
    addBoard("halfway/" + p.id);
  }
}

// Puzzles made here: four seeds on each of three layouts of thirty groups of
// five, and, when the sample is there, on the layouts of its 15 x 10 puzzles.
std::vector<std::pair<std::string, std::string>> madeLayouts() {
  return {{"vertical_strips", bench::verticalStrips()},
          {"horizontal_strips", bench::horizontalStrips()},
          {"compact_groups", bench::compactGroups()}};
}

std::vector<std::pair<std::string, std::string>> hardLayouts() {
  std::vector<std::pair<std::string, std::string>> layouts = madeLayouts();
  for (const TestPuzzle& p : samplePuzzles())
    if (p.width == bench::width && p.height == bench::height) layouts.push_back({p.id, p.layout});
  return layouts;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (samplePuzzles().empty())
    std::printf("no sample puzzles at %s: only the puzzles made here are measured\n",
                samplePuzzlePath());

  sampleBoards();
  const std::size_t madeFirst = boards.size();
  std::vector<bench::TMadePuzzle> made;
  for (const auto& [name, layout] : hardLayouts()) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      bench::TMadePuzzle puzzle;
      if (!bench::makePuzzle(layout, seed, puzzle, program))
        bench::fail(program, "a layout without solution");
      int givens = 0;
      for (std::uint8_t d : puzzle.givens) givens += d != 0;
      addBoard("made/" + name + "/" + std::to_string(seed) + "/" + std::to_string(givens) +
               "_givens");
      made.push_back(puzzle);
    }
  }
  for (const TBoard& b : boards)
    benchmark::RegisterBenchmark(("solveBoard/" + b.name).c_str(), countSolutions, b, 1)
        ->Unit(benchmark::kMicrosecond);

  // Boards without any digit, on which the basic kinds find nothing: many
  // solutions, and a deeper click whose what-if tries every digit of every
  // cell.
  for (const auto& [name, layout] : madeLayouts()) {
    bench::worstCaseBoard(layout, program);
    gameMode = gmPlay;
    const TBoard empty = keep("no_givens/" + name);
    benchmark::RegisterBenchmark(("solveBoard/" + empty.name).c_str(), countSolutions, empty, 2)
        ->Unit(benchmark::kMicrosecond);
    registerDeeperClick(empty);
  }

  // Deeper clicks: each 15 x 10 sample puzzle where the basic kinds first
  // stall, and each made puzzle at its hardest click.
  for (const TestPuzzle& p : samplePuzzles()) {
    if (p.width != bench::width || p.height != bench::height) continue;
    loadGivens(p);
    gameMode = gmPlay;
    while (basicHint()) {
    }
    if (isSolved()) continue;
    registerDeeperClick(keep("stalled/" + p.id));
  }
  for (std::size_t k = 0; k < made.size(); ++k) {
    restore(boards[madeFirst + k]);
    if (!toHardestClick()) continue;
    registerDeeperClick(keep(boards[madeFirst + k].name));
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
