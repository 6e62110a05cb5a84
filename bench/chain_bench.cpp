// Speed of a deeper click where the chain kinds answer it: the model's hint
// order with deeper help and the solution kept, as the window runs it, on
// 15 x 10 boards of the generator's making (minimal givens) just before a
// step of each kind: what-ifs with short, middle and long chains of the
// ten-step tiers (8 to 10 steps), what-ifs of more than ten steps (the first
// click of a chain shown in parts), forcing steps, and solution digits,
// where every chain search runs to its end and finds nothing (none came up
// on these puzzles). Prints, after the benchmarks, the median and the
// slowest click over all boards.
// Usage: chain_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board.h"
#include "chain.h"
#include "generator.h"
#include "hint.h"
#include "hint_order.h"
#include "hints.h"
#include "solver.h"

namespace {

struct TClickBoard {
  std::string name;
  TBoard board;
  TSolution solution;
};

// The kind of board by the step the order takes on it.
std::string classOf(const THint& hint) {
  if (hint.kind == hkSolutionDigit) return "no_chain";
  if (hint.kind != hkWhatIf) return hint.chain.length <= shortChainLength ? "forcing" : "long_forcing";
  if (hint.chain.length <= 3) return "what_if_1_3";
  if (hint.chain.length <= 7) return "what_if_4_7";
  if (hint.chain.length <= shortChainLength) return "what_if_8_10";
  return "what_if_long";
}

bool isDeeper(THintKind kind) { return kind >= hkWhatIf && kind <= hkGroupForcing; }

// Plays a puzzle by the whole order and keeps the boards before its deeper
// steps, the first of each class in the puzzle, up to perClass of each
// class over all puzzles.
void collect(const TPuzzle& puzzle, std::uint64_t seed, std::size_t perClass, std::vector<TClickBoard>& boards) {
  const std::size_t before = boards.size();
  TBoard b = emptyBoard();
  placePuzzle(b, puzzle);
  TSolution solution;
  if (solveGivens(b, solution) != 1) return;
  THintRequest request;
  request.deeper = true;
  request.solution = &solution;
  for (int step = 0; step < 2000 && !isSolved(b) && checkConsistency(b) == 0; ++step) {
    const THint hint = nextHint(b, request);
    if (isDeeper(hint.kind)) {
      const std::string kind = classOf(hint);
      const auto isKind = [&](const TClickBoard& c) { return c.name.rfind(kind, 0) == 0; };
      const auto same = std::count_if(boards.begin(), boards.end(), isKind);
      const auto here = std::count_if(boards.begin() + std::ptrdiff_t(before), boards.end(), isKind);
      if (std::size_t(same) < perClass && here == 0)
        boards.push_back({kind + "/seed" + std::to_string(seed) + "/step" + std::to_string(step), b, solution});
    }
    if (!changesBoard(hint.kind) || !carryOutHint(b, hint)) break;
  }
}

void deeperClick(benchmark::State& state, const TClickBoard& click) {
  THintRequest request;
  request.deeper = true;
  request.solution = &click.solution;
  for (auto _ : state) benchmark::DoNotOptimize(nextHint(click.board, request));
}

// Keeps the time of every run while the console shows it, for the summary.
class TSummary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) cpuMs.push_back(run.GetAdjustedCPUTime() / 1000.0);
    ConsoleReporter::ReportRuns(runs);
  }
  std::vector<double> cpuMs;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<TClickBoard> boards;
  for (std::uint64_t seed = 1; seed <= 120; ++seed) {
    TPuzzle puzzle;
    if (makeMinimalPuzzle(15, 10, seed, puzzle)) collect(puzzle, seed, 8, boards);
  }
  for (const TClickBoard& click : boards)
    benchmark::RegisterBenchmark(("deeperClick/" + click.name).c_str(), deeperClick, click)
        ->Unit(benchmark::kMicrosecond);
  TSummary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  std::vector<double> ms = summary.cpuMs;
  if (!ms.empty()) {
    std::sort(ms.begin(), ms.end());
    std::printf("deeper clicks on %zu boards: median %.2f ms, slowest %.2f ms (CPU)\n", ms.size(), ms[ms.size() / 2],
                ms.back());
  }
  benchmark::Shutdown();
  return 0;
}
