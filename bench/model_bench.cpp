// Speed of one round of the consistency check and the four hint finders, and
// of group tracing, on a 15 x 10 board.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_unit.h"

namespace {

constexpr int width = 15, height = 10;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "model_bench: %s\n", what);
  std::abort();
}

// Resets the model and gives the board the walls of a layout: one character
// per cell row by row, equal characters forming a group.
void layoutBoard(const std::string& layout) {
  resetModel();
  gridWidth = width;
  gridHeight = height;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int i = r * width + c;
      const char g = layout[std::size_t(i)];
      std::uint8_t walls = 0;
      if (c == 0 || layout[std::size_t(i - 1)] != g) walls |= wallLeft;
      if (c == width - 1 || layout[std::size_t(i + 1)] != g) walls |= wallRight;
      if (r == 0 || layout[std::size_t(i - width)] != g) walls |= wallTop;
      if (r == height - 1 || layout[std::size_t(i + width)] != g) walls |= wallBottom;
      cells[i + 1].walls = walls;
    }
  }
}

// Thirty groups of five: columns of rows 1-5 and of rows 6-10.
std::string verticalStrips() {
  std::string s(width * height, ' ');
  for (int i = 0; i < width * height; ++i)
    s[std::size_t(i)] = char(1 + (i / width / 5) * width + i % width);
  return s;
}

// Thirty groups of five: each row split into three runs of five cells.
std::string horizontalStrips() {
  std::string s(width * height, ' ');
  for (int i = 0; i < width * height; ++i) s[std::size_t(i)] = char(1 + i / 5);
  return s;
}

// Thirty groups of five, each a 2 x 2 square with one more cell: every
// 2 x 5 block holds two of them, "aaabb" over "aabbb". The members of such a
// compact group all touch some cells, unlike those of a strip, but every
// such cell lies in the group itself.
std::string compactGroups() {
  std::string s(width * height, ' ');
  for (int i = 0; i < width * height; ++i) {
    const int r = i / width, c = i % width;
    const int block = (r / 2) * 3 + c / 5, x = c % 5;
    const bool second = r % 2 == 0 ? x >= 3 : x >= 2;
    s[std::size_t(i)] = char(1 + block * 2 + second);
  }
  return s;
}

// Every cell a group of its own: 150 groups.
std::string singleCells() {
  std::string s(width * height, ' ');
  for (int i = 0; i < width * height; ++i) s[std::size_t(i)] = char(1 + i);
  return s;
}

// The state in which none of the five searches finds anything and every loop
// of each runs to its end: every group has five cells, nothing is placed, and
// every cell holds the five options of its group. No cell lacks options and
// no group a digit, no cell has fewer than two options, no digit has a single
// place in a group, no two or three members hold only two or three digits,
// and no group has all its members around one cell outside it, so every group
// that touches a cell also has a member far from it with the same options.
void worstCaseBoard(const std::string& layout) {
  layoutBoard(layout);
  if (buildGroups() != bgOk) fail("layout does not trace");
  initOptions();
  TDigitHint hint = {};
  THintMarks marks = {};
  if (checkConsistency() != 0) fail("the board is not consistent");
  if (findSingleOption(hint)) fail("a single option was found");
  if (findOnlyCell(hint)) fail("an only cell was found");
  if (findExclusion(marks)) fail("an exclusion was found");
  if (findSubset(marks)) fail("a subset was found");
}

void hintRound(benchmark::State& state, const std::string& layout) {
  worstCaseBoard(layout);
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
BENCHMARK_CAPTURE(hintRound, vertical_strips, verticalStrips());
BENCHMARK_CAPTURE(hintRound, horizontal_strips, horizontalStrips());
BENCHMARK_CAPTURE(hintRound, compact_groups, compactGroups());

// Tracing reads the walls and rewrites only the cells' group numbers and the
// tables, so the walls set up once serve every iteration.
void traceGroups(benchmark::State& state, const std::string& layout, std::uint8_t expected) {
  layoutBoard(layout);
  if (buildGroups() != expected) fail("unexpected result of buildGroups");
  for (auto _ : state) benchmark::DoNotOptimize(buildGroups());
}
BENCHMARK_CAPTURE(traceGroups, thirty_groups_of_five, verticalStrips(), bgOk);
BENCHMARK_CAPTURE(traceGroups, one_group_of_150, std::string(width * height, 'A'),
                  std::uint8_t(bgGroupTooLarge + 1));
BENCHMARK_CAPTURE(traceGroups, 150_groups_of_one, singleCells(), bgTooManyGroups);

}  // namespace
