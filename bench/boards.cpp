#include "boards.h"

#include <cstdio>
#include <cstdlib>

#include "hints.h"

namespace bench {

void fail(const char* program, const char* what) {
  std::fprintf(stderr, "%s: %s\n", program, what);
  std::abort();
}

TBoard layoutBoard(const std::string& layout) {
  TBoard b = emptyBoard();
  b.width = width;
  b.height = height;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int i = r * width + c;
      const char g = layout[std::size_t(i)];
      std::uint8_t walls = 0;
      if (c == 0 || layout[std::size_t(i - 1)] != g) walls |= wallLeft;
      if (c == width - 1 || layout[std::size_t(i + 1)] != g) walls |= wallRight;
      if (r == 0 || layout[std::size_t(i - width)] != g) walls |= wallTop;
      if (r == height - 1 || layout[std::size_t(i + width)] != g) walls |= wallBottom;
      b.cells[i + 1].walls = walls;
    }
  }
  return b;
}

std::string verticalStrips() {
  std::string s(width * height, ' ');
  for (int i = 0; i < width * height; ++i) s[std::size_t(i)] = char(1 + (i / width / 5) * width + i % width);
  return s;
}

std::string horizontalStrips() {
  std::string s(width * height, ' ');
  for (int i = 0; i < width * height; ++i) s[std::size_t(i)] = char(1 + i / 5);
  return s;
}

// Every 2 x 5 block holds two groups, "aaabb" over "aabbb". The members of
// such a compact group all touch some cells, unlike those of a strip, but
// every such cell lies in the group itself.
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
TBoard worstCaseBoard(const std::string& layout, const char* program) {
  TBoard b = layoutBoard(layout);
  if (buildGroups(b) != bgOk) fail(program, "layout does not trace");
  initOptions(b);
  TDigitHint hint = {};
  THintMarks marks = {};
  if (checkConsistency(b) != 0) fail(program, "the board is not consistent");
  if (findSingleOption(b, hint)) fail(program, "a single option was found");
  if (findOnlyCell(b, hint)) fail(program, "an only cell was found");
  if (findExclusion(b, marks)) fail(program, "an exclusion was found");
  if (findSubset(b, marks)) fail(program, "a subset was found");
  return b;
}

}  // namespace bench
