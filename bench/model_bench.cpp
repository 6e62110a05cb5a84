// Speed of one round of the consistency check and the four hint finders, of
// group tracing, and of the undo history's work around an event, on a 15 x 10
// board.
#include <benchmark/benchmark.h>

#include <string>

#include "board.h"
#include "boards.h"
#include "game.h"
#include "hints.h"
#include "history.h"
#include "moves.h"

namespace {

constexpr const char* program = "model_bench";

void hintRound(benchmark::State& state, const std::string& layout) {
  const TBoard b = bench::worstCaseBoard(layout, program);
  for (auto _ : state) {
    TDigitHint hint = {};
    THintMarks marks = {};
    benchmark::DoNotOptimize(checkConsistency(b));
    benchmark::DoNotOptimize(findSingleOption(b, hint));
    benchmark::DoNotOptimize(findOnlyCell(b, hint));
    benchmark::DoNotOptimize(findExclusion(b, marks));
    benchmark::DoNotOptimize(findSubset(b, marks));
    benchmark::DoNotOptimize(hint);
    benchmark::DoNotOptimize(marks);
  }
}
BENCHMARK_CAPTURE(hintRound, vertical_strips, bench::verticalStrips());
BENCHMARK_CAPTURE(hintRound, horizontal_strips, bench::horizontalStrips());
BENCHMARK_CAPTURE(hintRound, compact_groups, bench::compactGroups());

// Tracing reads the walls and rewrites only the cells' group numbers and the
// tables, so the walls set up once serve every iteration.
void traceGroups(benchmark::State& state, const std::string& layout, std::uint8_t expected) {
  TBoard b = bench::layoutBoard(layout);
  if (buildGroups(b) != expected) bench::fail(program, "unexpected result of buildGroups");
  for (auto _ : state) benchmark::DoNotOptimize(buildGroups(b));
}
BENCHMARK_CAPTURE(traceGroups, thirty_groups_of_five, bench::verticalStrips(), bgOk);
const std::string oneGroup(std::size_t(bench::width) * std::size_t(bench::height), 'A');
BENCHMARK_CAPTURE(traceGroups, one_group_of_150, oneGroup, std::uint8_t(bgGroupTooLarge + 1));
BENCHMARK_CAPTURE(traceGroups, 150_groups_of_one, bench::singleCells(), bgTooManyGroups);

// What the game does around every event of the window: an action begun, its
// moves applied (each noting what it changed), and the action ended, which
// judges the change and records the step (with a full history, so that the
// oldest step goes each time). Nothing changed: a move of the cursor, as
// under the mouse; one cell: an option struck; every cell: one option struck
// out of each of the 150 cells in one action (the options are given back
// between the actions, untimed).
void boardAction(benchmark::State& state, int cellsChanged) {
  TGame game;
  game.apply(TMove::open(bench::worstCaseBoard(bench::verticalStrips(), program), gmPlay));
  for (std::size_t k = 0; k < historyLimit; ++k) {
    game.apply(TMove::strike(1, 2));
    game.apply(TMove::only(TMoveKind::resetOptions));
  }
  for (auto _ : state) {
    if (cellsChanged > 0) {
      state.PauseTiming();
      game.apply(TMove::only(TMoveKind::resetOptions));
      state.ResumeTiming();
    }
    game.apply(TMove::begin());
    if (cellsChanged == 0) game.apply(TMove::cursor(7));
    for (int a = 1; a <= cellsChanged; ++a) game.apply(TMove::strike(std::uint8_t(a), 2));
    game.apply(TMove::only(TMoveKind::endAction));
  }
  if (cellsChanged > 0 && game.history().steps.size() != historyLimit) bench::fail(program, "no full history");
}
BENCHMARK_CAPTURE(boardAction, nothing_changed, 0);
BENCHMARK_CAPTURE(boardAction, one_cell_changed, 1);
BENCHMARK_CAPTURE(boardAction, every_cell_changed, maxCells);

}  // namespace
