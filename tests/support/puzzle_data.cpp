/*
 * Turns puzzles between three forms: a text line, a TestPuzzle and a model board. Lines are read
 * by readPuzzles, which unpacks the shortened givens, and puzzleLine writes the same format;
 * madePuzzle fills a TestPuzzle from the generator instead. Boards grow in a fixed order: walls
 * from the layout's letters, groups traced from the walls, options, then the given digits. Bad
 * data throws std::runtime_error, while a file that readPuzzleFile cannot open gives an empty
 * list.
 */
#include "puzzle_data.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "board.h"
#include "generator.h"

namespace {

// Digits stand for themselves and a letter for a run of empty cells, a for 1 up to z for 26: "3b1"
// becomes 3, 0, 0, 1.
std::vector<std::uint8_t> decodeGivens(const std::string& code, std::size_t cellCount) {
  std::vector<std::uint8_t> out;
  for (char ch : code) {
    if (ch >= '1' && ch <= '5') {
      out.push_back(std::uint8_t(ch - '0'));
    } else if (ch >= 'a' && ch <= 'z') {
      out.insert(out.end(), std::size_t(ch - 'a' + 1), 0);
    } else {
      throw std::runtime_error("bad givens code");
    }
  }
  // The code carries no length of its own, so only this count shows a run that is too long or too
  // short.
  if (out.size() != cellCount) throw std::runtime_error("givens do not fill the board");
  return out;
}

std::vector<TestPuzzle> readPuzzles(std::ifstream& in) {
  std::vector<TestPuzzle> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TestPuzzle p;
    std::string givens, solution;
    fields >> p.id >> p.width >> p.height >> givens >> p.layout >> solution;
    const std::size_t n = std::size_t(p.width * p.height);
    p.givens = decodeGivens(givens, n);
    if (p.layout.size() != n || solution.size() != n) throw std::runtime_error("bad puzzle line");
    for (char ch : solution) p.solution.push_back(std::uint8_t(ch - '0'));
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

TestPuzzle madePuzzle(const std::string& id) {
  std::istringstream fields(id);
  std::string level;
  int width = 0, height = 0;
  char x = 0, dash = 0;
  std::uint64_t seed = 0;
  // Takes the level and swallows its dash, so "deep-15x10-1" leaves "15x10-1" for the reads below.
  std::getline(fields, level, '-');
  fields >> width >> x >> height >> dash >> seed;
  const TPuzzleLevel madeLevel = level == "basic" ? plBasic : level == "deep" ? plDeep : plExpert;
  // Reading the seed must reach the end of the id, which sets eof: "basic-6x6-3z" stops before the
  // z and is refused. An unknown level, which the line above turns into plExpert, is refused here
  // before it is used.
  if (!fields || !fields.eof() || x != 'x' || dash != '-' ||
      (level != "basic" && level != "deep" && level != "expert"))
    throw std::runtime_error("no generator puzzle id: " + id);
  TPuzzle made;
  if (!makePuzzle(std::uint8_t(width), std::uint8_t(height), madeLevel, seed, made))
    throw std::runtime_error("no puzzle of that size: " + id);
  TestPuzzle p;
  p.id = id;
  p.width = width;
  p.height = height;
  // The generator's arrays count cells from 1; appending in that order puts cell a at index a - 1.
  for (int a = 1; a <= width * height; ++a) {
    // Groups 1 to 26 are the letters A to Z, 27 to 52 a to z.
    const int g = made.group[a];
    if (g < 1 || g > 52) throw std::runtime_error("too many groups for letters: " + id);
    p.layout += char(g <= 26 ? 'A' + g - 1 : 'a' + g - 27);
    p.givens.push_back(made.given[a]);
    p.solution.push_back(made.solution[a]);
  }
  return p;
}

std::string puzzleLine(const TestPuzzle& p) {
  std::string givens;
  int empty = 0;
  // Writes the pending run of empty cells in letters of at most 26: 30 cells give "zd". The last
  // step can take the count below zero (4 - 26 = -22), hence the reset before the next run is
  // counted.
  const auto endRun = [&] {
    for (; empty > 0; empty -= 26) givens += char('a' + (empty < 26 ? empty : 26) - 1);
    empty = 0;
  };
  for (std::uint8_t d : p.givens) {
    if (d == 0) {
      ++empty;
      continue;
    }
    endRun();
    givens += char('0' + d);
  }
  // Empty cells at the board's end have no digit after them to close their run.
  endRun();
  std::string solution;
  for (std::uint8_t d : p.solution) solution += char('0' + d);
  return p.id + '\t' + std::to_string(p.width) + '\t' + std::to_string(p.height) + '\t' + givens + '\t' + p.layout +
         '\t' + solution;
}

const std::vector<TestPuzzle>& testPuzzles() {
  // Read on the first call and kept, so references to its puzzles stay valid. If reading throws,
  // the next call tries again.
  static const std::vector<TestPuzzle> puzzles = [] {
    std::ifstream in(QUOR_TEST_DATA_DIR "/puzzles.tsv");
    if (!in) throw std::runtime_error("cannot open puzzles.tsv");
    return readPuzzles(in);
  }();
  return puzzles;
}

const char* samplePuzzlePath() { return QUOR_SAMPLE_PUZZLES; }

const std::vector<TestPuzzle>& samplePuzzles() {
  static const std::vector<TestPuzzle> puzzles = readPuzzleFile(QUOR_SAMPLE_PUZZLES);
  return puzzles;
}

const char* measuringPuzzlePath() { return QUOR_MEASURING_PUZZLES; }

std::vector<TestPuzzle> readPuzzleFile(const std::string& path) {
  std::ifstream in(path);
  return in ? readPuzzles(in) : std::vector<TestPuzzle>();
}

const TestPuzzle& testPuzzle(const std::string& id) {
  for (const TestPuzzle& p : testPuzzles())
    if (p.id == id) return p;
  throw std::runtime_error("no test puzzle " + id);
}

// Each cell compares its own letter with its neighbours', so a side between two groups is set from
// both cells. The edge tests come first in each condition and keep the index inside the layout.
std::vector<std::uint8_t> layoutWalls(const TestPuzzle& p) {
  const int w = p.width, h = p.height;
  std::vector<std::uint8_t> walls(std::size_t(w * h), 0);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const int i = r * w + c;
      const char g = p.layout[std::size_t(i)];
      std::uint8_t bits = 0;
      if (c == 0 || p.layout[std::size_t(i - 1)] != g) bits |= wallLeft;
      if (c == w - 1 || p.layout[std::size_t(i + 1)] != g) bits |= wallRight;
      if (r == 0 || p.layout[std::size_t(i - w)] != g) bits |= wallTop;
      if (r == h - 1 || p.layout[std::size_t(i + w)] != g) bits |= wallBottom;
      walls[std::size_t(i)] = bits;
    }
  }
  return walls;
}

TBoard gridBoard(const TestPuzzle& p) {
  TBoard b = emptyBoard();
  b.width = std::uint8_t(p.width);
  b.height = std::uint8_t(p.height);
  const std::vector<std::uint8_t> walls = layoutWalls(p);
  // Walls count from 0 and the board's cells from 1; cells[0] stays as emptyBoard left it.
  for (std::size_t i = 0; i < walls.size(); ++i) b.cells[i + 1].walls = walls[i];
  return b;
}

TBoard layoutBoard(int width, int height, const std::string& layout) {
  // Givens and solution stay empty, since gridBoard reads only the size and the layout.
  TestPuzzle p;
  p.id = "layout";
  p.width = width;
  p.height = height;
  p.layout = layout;
  return gridBoard(p);
}

TBoard tracedBoard(int width, int height, const std::string& layout) {
  TBoard b = layoutBoard(width, height, layout);
  // Groups must be traced before initOptions, because a cell's options come from its group.
  if (buildGroups(b) != bgOk) throw std::runtime_error("layout does not trace");
  initOptions(b);
  return b;
}

std::string stripLayout() {
  std::string s(150, ' ');
  // i / 15 is the row and i / 15 / 5 the upper or lower half, giving codes 1 to 15 and 16 to 30.
  // Cell index 76 is row 5, column 1: 1 + 15 + 1 = 17. Unprintable codes do no harm, as the layout
  // is only compared.
  for (int i = 0; i < 150; ++i) s[std::size_t(i)] = char(1 + (i / 15 / 5) * 15 + i % 15);
  return s;
}

TBoard givensBoard(const TestPuzzle& p) {
  TBoard b = gridBoard(p);
  if (buildGroups(b) != bgOk) throw std::runtime_error("layout of " + p.id + " does not trace");
  initOptions(b);
  // Zeros are skipped before placeDigit is called; a refused digit throws, so no partly filled
  // board is returned.
  for (std::size_t i = 0; i < p.givens.size(); ++i)
    if (p.givens[i] != 0 && !placeDigit(b, std::uint8_t(i + 1), p.givens[i], dkGiven))
      throw std::runtime_error("given digit refused in " + p.id);
  return b;
}
