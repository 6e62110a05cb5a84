// Speed of one round of the consistency check and the four hint finders, and
// of group tracing, on a 15 x 10 board.
#include <benchmark/benchmark.h>

#include <string>

#include "boards.h"
#include "game_unit.h"

namespace {

constexpr const char* program = "model_bench";

void hintRound(benchmark::State& state, const std::string& layout) {
  bench::worstCaseBoard(layout, program);
  for (auto _ : state) {
    TDigitHint hint = {};
    THintMarks marks = {};
    benchmark::DoNotOptimize(checkConsistency());
    benchmark::DoNotOptimize(findSingleOption(hint));
    benchmark::DoNotOptimize(findOnlyCell(hint));
    benchmark::DoNotOptimize(findExclusion(marks));
    benchmark::DoNotOptimize(findSubset(marks));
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
  bench::layoutBoard(layout);
  if (buildGroups() != expected) bench::fail(program, "unexpected result of buildGroups");
  for (auto _ : state) benchmark::DoNotOptimize(buildGroups());
}
BENCHMARK_CAPTURE(traceGroups, thirty_groups_of_five, bench::verticalStrips(), bgOk);
BENCHMARK_CAPTURE(traceGroups, one_group_of_150, std::string(bench::width * bench::height, 'A'),
                  std::uint8_t(bgGroupTooLarge + 1));
BENCHMARK_CAPTURE(traceGroups, 150_groups_of_one, bench::singleCells(), bgTooManyGroups);

}  // namespace
