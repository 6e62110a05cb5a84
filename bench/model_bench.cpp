// Speed of one round of the consistency check and the four hint finders, of
// group tracing, and of the undo history's work around an event, on a 15 x 10
// board.
#include <benchmark/benchmark.h>

#include <string>

#include "boards.h"
#include "game_unit.h"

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

// What the undo history does around every event of the window: the board read
// when the action begins and again when it ends, and the two compared; when
// every cell changed, the step recorded as well (with a full history, so that
// the oldest step goes each time).
void boardAction(benchmark::State& state, bool everyCellChanges) {
  TBoard b = bench::worstCaseBoard(bench::verticalStrips(), program);
  THistory history;
  TBoardState before, after;
  readBoardState(b, before);
  after = before;
  after.cell[1].walls ^= 1;
  for (std::size_t k = 0; k < historyLimit; ++k) recordStep(history, before, after, 1, 1);
  for (auto _ : state) {
    readBoardState(b, before);
    if (everyCellChanges)
      for (int a = 1; a <= maxCells; ++a) b.cells[a].options ^= 2;
    readBoardState(b, after);
    benchmark::DoNotOptimize(recordStep(history, before, after, 1, 1));
  }
}
BENCHMARK_CAPTURE(boardAction, nothing_changed, false);
BENCHMARK_CAPTURE(boardAction, every_cell_changed, true);

}  // namespace
