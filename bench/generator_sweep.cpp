// The generator over every board size: SEEDS puzzles (100 by default) of each
// size and level, timed one by one. Prints, per level, the median and the
// slowest make, the size and seed of the slowest, and how many makes failed.
// Usage: generator_sweep [SEEDS [FIRST_SEED]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game_unit.h"

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  for (TPuzzleLevel level : {plBasic, plDeep}) {
    std::vector<double> times;
    double worst = 0;
    int worstWidth = 0, worstHeight = 0, failed = 0;
    std::uint64_t worstSeed = 0;
    for (int width = minWidth; width <= maxWidth; ++width) {
      for (int height = minHeight; height <= maxHeight; ++height) {
        for (int k = 0; k < seeds; ++k) {
          const std::uint64_t seed = first + std::uint64_t(k);
          TPuzzle puzzle;
          const auto start = std::chrono::steady_clock::now();
          const bool made = makePuzzle(std::uint8_t(width), std::uint8_t(height), level, seed, puzzle);
          const double ms =
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
          failed += !made;
          times.push_back(ms);
          if (ms > worst) {
            worst = ms;
            worstWidth = width;
            worstHeight = height;
            worstSeed = seed;
          }
        }
      }
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: %zu makes, median %.1f ms, 99th %.1f ms, slowest %.1f ms (%dx%d seed %llu), %d failed\n",
                level == plBasic ? "basic" : "deep", times.size(), times[times.size() / 2],
                times[times.size() * 99 / 100], worst, worstWidth, worstHeight, (unsigned long long)worstSeed, failed);
  }
  return 0;
}
