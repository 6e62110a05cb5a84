// The generator over every board size: SEEDS puzzles (100 by default) of each
// size and level, timed one by one. Prints, per level, the median and the
// slowest make, the size and seed of the slowest, and how many makes failed;
// by the clock on the wall, and again by the process's CPU time, which other
// work on a shared machine disturbs less.
// Usage: generator_sweep [SEEDS [FIRST_SEED]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "board.h"
#include "generator.h"

namespace {

// The times of the makes of one level, and the slowest one's size and seed.
struct TSweep {
  std::vector<double> times;
  double worst = 0;
  int worstWidth = 0, worstHeight = 0;
  std::uint64_t worstSeed = 0;

  void add(double ms, int width, int height, std::uint64_t seed) {
    times.push_back(ms);
    if (ms <= worst) return;
    worst = ms;
    worstWidth = width;
    worstHeight = height;
    worstSeed = seed;
  }

  void print(const char* name, const char* clock, int failed) {
    std::sort(times.begin(), times.end());
    std::printf("%s, %s: %zu makes, median %.1f ms, 99th %.1f ms, slowest %.1f ms (%dx%d seed %llu), %d failed\n",
                name, clock, times.size(), times[times.size() / 2], times[times.size() * 99 / 100], worst, worstWidth,
                worstHeight, (unsigned long long)worstSeed, failed);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  for (TPuzzleLevel level : {plBasic, plDeep}) {
    TSweep wall, cpu;
    int failed = 0;
    for (int width = minWidth; width <= maxWidth; ++width) {
      for (int height = minHeight; height <= maxHeight; ++height) {
        for (int k = 0; k < seeds; ++k) {
          const std::uint64_t seed = first + std::uint64_t(k);
          TPuzzle puzzle;
          const auto start = std::chrono::steady_clock::now();
          const std::clock_t cpuStart = std::clock();
          const bool made = makePuzzle(std::uint8_t(width), std::uint8_t(height), level, seed, puzzle);
          cpu.add(1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC, width, height, seed);
          wall.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), width,
                   height, seed);
          failed += !made;
        }
      }
    }
    const char* name = level == plBasic ? "basic" : "deep";
    wall.print(name, "wall", failed);
    cpu.print(name, "cpu", failed);
  }
  return 0;
}
