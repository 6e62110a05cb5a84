// Speed of the puzzle generator: one puzzle of each level and size per run,
// a new seed for every run (1, 2, 3, ...), with the median and the slowest of
// a hundred seeds reported. The goal: a 15 x 10 puzzle of level basic or
// deep in under 200 ms as the median and under 2 s at worst. Expert puzzles,
// made only by the command line, are timed on 15 x 10 (smaller boards seldom
// have one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "board.h"
#include "generator.h"

namespace {

void makeOne(benchmark::State& state) {
  const std::uint8_t width = std::uint8_t(state.range(0)), height = std::uint8_t(state.range(1));
  const TPuzzleLevel level = TPuzzleLevel(state.range(2));
  // The runs of one benchmark follow each other in order: each takes the
  // next seed.
  static std::uint64_t seed[maxWidth + 1][maxHeight + 1][plExpert + 1] = {};
  for (auto _ : state) {
    TPuzzle puzzle;
    if (!makePuzzle(width, height, level, ++seed[width][height][level], puzzle)) state.SkipWithError("no puzzle");
    benchmark::DoNotOptimize(puzzle);
  }
}

double slowest(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

void sizesAndLevels(benchmark::internal::Benchmark* b) {
  for (int level : {plBasic, plDeep})
    for (const auto& [width, height] : {std::pair{6, 6}, std::pair{8, 8}, std::pair{15, 10}})
      b->Args({width, height, level});
  b->Args({15, 10, plExpert});
}

BENCHMARK(makeOne)
    ->ArgNames({"width", "height", "level"})
    ->Apply(sizesAndLevels)
    ->Iterations(1)
    ->Repetitions(100)
    ->ComputeStatistics("worst", slowest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
