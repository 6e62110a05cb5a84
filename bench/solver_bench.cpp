// Speed of the solver counting up to two solutions, and of a deeper hint
// click (solution check, bound subset, chain kinds and solution digit, as a click
// runs them), on the published sample puzzles when they are there and on
// hard 15 x 10 puzzles made here with few givens.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board.h"
#include "boards.h"
#include "generator.h"
#include "hard_boards.h"
#include "puzzle_data.h"
#include "solver.h"

namespace {

constexpr const char* program = "solver_bench";

using bench::TKeptBoard;

void countSolutions(benchmark::State& state, const TKeptBoard& board, std::uint8_t expected) {
  const TBoard& b = board.board;
  TSolution solution;
  if (solveBoard(b, solution) != expected) bench::fail(program, "unexpected number of solutions");
  for (auto _ : state) {
    benchmark::DoNotOptimize(solveBoard(b, solution));
    benchmark::DoNotOptimize(solution);
  }
}

// A deeper click that works out the solution of the givens, as the first of
// a puzzle does, or that has it kept.
void deeperRound(benchmark::State& state, const TKeptBoard& board, bool solve) {
  TBoard b = board.board;
  TSolution known;
  solveGivens(b, known);
  for (auto _ : state) benchmark::DoNotOptimize(bench::deeperClick(b, false, solve ? nullptr : &known));
}

void registerDeeperClick(const TKeptBoard& board) {
  benchmark::RegisterBenchmark(("deeperClick/" + board.name).c_str(), deeperRound, board, false)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("firstDeeperClick/" + board.name).c_str(), deeperRound, board, true)
      ->Unit(benchmark::kMicrosecond);
}

std::vector<TKeptBoard> boards;

void addBoard(const std::string& name, const TBoard& b) { boards.push_back({name, b}); }

// The published puzzles: from the givens, and halfway, with the first half
// of the empty cells played as in the solution.
void sampleBoards() {
  for (const TestPuzzle& p : samplePuzzles()) {
    TBoard b = givensBoard(p);
    addBoard("start/" + p.id, b);
    int empty = 0;
    for (int i = 1; i <= boardCells(b); ++i) empty += b.cells[i].digit == 0;
    for (int i = 1, played = 0; i <= boardCells(b) && played < empty / 2; ++i) {
      if (b.cells[i].digit != 0) continue;
      placeDigit(b, std::uint8_t(i), p.solution[std::size_t(i - 1)], dkPlayed);
      ++played;
    }
    addBoard("halfway/" + p.id, b);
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
    std::printf("no sample puzzles at %s: only the puzzles made here are measured\n", samplePuzzlePath());

  sampleBoards();
  const std::size_t madeFirst = boards.size();
  std::vector<bench::TMadePuzzle> made;
  for (const auto& [name, layout] : hardLayouts()) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      bench::TMadePuzzle puzzle;
      if (!bench::makePuzzle(layout, seed, puzzle, program)) bench::fail(program, "a layout without solution");
      int givens = 0;
      for (std::uint8_t d : puzzle.givens) givens += d != 0;
      addBoard("made/" + name + "/" + std::to_string(seed) + "/" + std::to_string(givens) + "_givens",
               bench::puzzleBoard(puzzle, program));
      made.push_back(puzzle);
    }
  }
  for (const TKeptBoard& b : boards)
    benchmark::RegisterBenchmark(("solveBoard/" + b.name).c_str(), countSolutions, b, 1)
        ->Unit(benchmark::kMicrosecond);

  // Boards without any digit, on which the basic kinds find nothing: many
  // solutions, and a deeper click whose chain search tries every digit of every
  // cell.
  for (const auto& [name, layout] : madeLayouts()) {
    const TKeptBoard empty = {"no_givens/" + name, bench::worstCaseBoard(layout, program)};
    benchmark::RegisterBenchmark(("solveBoard/" + empty.name).c_str(), countSolutions, empty, 2)
        ->Unit(benchmark::kMicrosecond);
    registerDeeperClick(empty);
  }

  // Deeper clicks: each 15 x 10 sample puzzle where the basic kinds first
  // stall, and each made puzzle at its hardest click.
  for (const TestPuzzle& p : samplePuzzles()) {
    if (p.width != bench::width || p.height != bench::height) continue;
    TBoard b = givensBoard(p);
    while (bench::basicHint(b)) {
    }
    if (isSolved(b)) continue;
    registerDeeperClick({"stalled/" + p.id, b});
  }
  for (std::size_t k = 0; k < made.size(); ++k) {
    TBoard b = boards[madeFirst + k].board;
    if (!bench::toHardestClick(b, program)) continue;
    registerDeeperClick({boards[madeFirst + k].name, b});
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
