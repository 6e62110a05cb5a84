// The board and its cells: sizes, walls, groups and their tracing, digit
// placement with option elimination, and the consistency check.
//
// Every operation works on a board value (TBoard) that it is given. The board
// that the window shows belongs to a game (TGame, game.h), which is its only
// writer: it changes it through these operations.
//
// The model uses the standard library only. Cells, groups, digits and member
// positions are numbered from 1, and 0 means none, so every table keeps its
// index 0 unused.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

// ---------------------------------------------------------------------------
// The board

constexpr std::uint8_t maxWidth = 15;
constexpr std::uint8_t minWidth = 5;
constexpr std::uint8_t maxHeight = 10;
constexpr std::uint8_t minHeight = 5;
constexpr std::uint8_t maxCells = 150;
constexpr std::uint8_t maxGroups = 75;
constexpr std::uint8_t maxGroupSize = 5;

// How the digit got into a cell.
constexpr std::uint8_t dkNone = 0;
constexpr std::uint8_t dkGiven = 1;
constexpr std::uint8_t dkPlayed = 2;

// Wall bits of a cell.
constexpr std::uint8_t wallLeft = 1;
constexpr std::uint8_t wallTop = 2;
constexpr std::uint8_t wallRight = 4;
constexpr std::uint8_t wallBottom = 8;

struct TCell {
  std::uint8_t kind;     // dkNone, dkGiven or dkPlayed
  std::uint8_t digit;    // 0 = empty, 1 to 5
  std::uint8_t options;  // bit d set: digit d still possible
  std::uint8_t group;    // 0 = not traced, else the group number
  std::uint8_t walls;    // sum of the wall bits
  std::uint8_t mark;     // 1: shown with a red circle
};

// A board: its size, its cells (1 to width * height are on the board) and
// the group tables, which are valid after a successful buildGroups or an
// indexGroups.
struct TBoard {
  std::uint8_t width;   // 5 to 15
  std::uint8_t height;  // 5 to 10
  TCell cells[maxCells + 1];
  std::uint8_t groupCount;
  std::uint8_t groupSize[maxGroups + 1];                       // by group number
  std::uint8_t groupMembers[maxGroupSize + 1][maxGroups + 1];  // [position][group]
};

// The stage the work on the board has reached. gameMode is a plain byte: a
// puzzle file can bring a value above 3, which is none of the four modes.
using TGameMode = std::uint8_t;
constexpr TGameMode gmGrid = 0;
constexpr TGameMode gmDigits = 1;
constexpr TGameMode gmPlay = 2;
constexpr TGameMode gmSolved = 3;

// The option bit of digit d, and the mask of all five digits.
constexpr std::uint8_t digitBit(std::uint8_t d) { return std::uint8_t(1u << d); }
constexpr std::uint8_t allDigits = 62;

// The mask of the digits 1 to s for a group of s cells (index 0 unused).
constexpr std::uint8_t fullMask[maxGroupSize + 1] = {0, 2, 6, 14, 30, allDigits};

// The number of board cells, width * height, never above 150.
std::uint8_t boardCells(const TBoard& b);

// Whether a is the number of a board cell, 1 to boardCells(b).
bool isBoardCell(const TBoard& b, std::uint8_t a);

// The full option mask of group g's size; 0 for a group number or size
// outside the tables, so a damaged board never reads past them.
std::uint8_t groupFullMask(const TBoard& b, std::uint8_t g);

// The start value of a board: width 15, height 10, every cell field 0, empty
// group tables.
TBoard emptyBoard();

// ---------------------------------------------------------------------------
// Small operations on masks and cells

std::uint8_t lowestDigit(std::uint8_t mask);  // lowest set bit of 1..7, 0 if none

// The number of set bits among 1..5 of every mask. A look-up: the hint
// finders and the solver count options in their inner loops.
inline constexpr std::array<std::uint8_t, 256> digitCountTable = [] {
  std::array<std::uint8_t, 256> counts = {};
  for (unsigned mask = 0; mask < 256; ++mask)
    for (std::uint8_t d = 1; d <= 5; ++d) counts[mask] = std::uint8_t(counts[mask] + ((mask & digitBit(d)) != 0));
  return counts;
}();

constexpr std::uint8_t countDigits(std::uint8_t mask) { return digitCountTable[mask]; }  // set bits among 1..5

// The row and the column of cell a (1 to 150) of a board width cells wide,
// both counted from 0: cells are numbered row by row from 1.
constexpr int cellRow(int width, int a) { return (a - 1) / width; }
constexpr int cellColumn(int width, int a) { return (a - 1) % width; }

// The name of cell a in messages and listings: "r3c4" for row 3, column 4,
// counted from 1.
std::string cellName(int width, int a);

// Whether cells a and c (1 to 150) of a board width cells wide touch: two
// different cells whose rows and whose columns differ by at most one. The
// one rule of touching: the board, the bound cells, the chain search and the
// layouts of the generator all ask it.
constexpr bool cellsTouch(int width, int a, int c) {
  const int dr = cellRow(width, a) - cellRow(width, c), dc = cellColumn(width, a) - cellColumn(width, c);
  return a != c && dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1;
}

// Calls visit(cell) for every cell 1 to n that touches cell a of a board
// width cells wide, in increasing number.
template <class TVisit>
void forEachTouchingCell(int width, int n, int a, TVisit visit) {
  const int row = cellRow(width, a), column = cellColumn(width, a);
  for (int r = row - 1; r <= row + 1; ++r)
    for (int c = column - 1; c <= column + 1; ++c) {
      const int other = r * width + c + 1;
      if (r >= 0 && c >= 0 && c < width && other <= n && other != a) visit(std::uint8_t(other));
    }
}

// Touching, also diagonally, or equal, on a board of b's width.
bool isNeighbour(const TBoard& b, std::uint8_t a, std::uint8_t c);

// Whether the group tables agree with the cells: 1 to 75 groups, every
// board cell in one of them, and each group's size the number of its cells,
// at most 5, its member list naming exactly those cells. Group
// tracing leaves them so; a damaged puzzle file may not, and the solver and
// the chain search work on no board whose tables disagree.
bool groupTablesAgree(const TBoard& b);
void setBorderWalls(TBoard& b);
void clearDigits(TBoard& b, std::uint8_t kind);
void clearAll(TBoard& b);

// The game changes its board only through model operations: these, each
// one change the user asks for, and the clearing, group tracing and
// placement operations around them.

// Sets (on) or clears the walls of the given sides of cell a, each one in the
// neighbour across that side as well, so a wall is always stored in both
// cells; a side on the board's edge has no neighbour. The upper four bits of
// both cells' walls become 0. Cells off the board are left alone.
void setSideWall(TBoard& b, std::uint8_t a, std::uint8_t sides, bool on);

// Gives the board a new size within the limits (refused otherwise, changing
// nothing): cells that come onto a growing board are emptied, all but their
// walls, and every cell gets only the border walls of the new size.
bool setBoardSize(TBoard& b, std::uint8_t width, std::uint8_t height);

// Sets (on) or clears the red-circle mark of board cell a.
void setCellMark(TBoard& b, std::uint8_t a, bool on);

// ---------------------------------------------------------------------------
// Group tracing

// Result codes of buildGroups: 0, 64, or 128 + the first oversized group.
constexpr std::uint8_t bgOk = 0;
constexpr std::uint8_t bgTooManyGroups = 64;
constexpr std::uint8_t bgGroupTooLarge = 128;

void traceGroup(TBoard& b, std::uint8_t start, std::uint8_t g);
std::uint8_t buildGroups(TBoard& b);
void initOptions(TBoard& b);
void indexGroups(TBoard& b);

// ---------------------------------------------------------------------------
// Options and digit placement

bool isSolved(const TBoard& b);
void eliminate(TBoard& b, std::uint8_t a);
void recomputeOptions(TBoard& b);
void clearCell(TBoard& b, std::uint8_t a);
// Places digit d of the given kind on an empty cell that still has d as an
// option; any other placement, a cell that already holds a digit included,
// is refused and changes nothing. Returns whether the digit was placed.
bool placeDigit(TBoard& b, std::uint8_t a, std::uint8_t d, std::uint8_t k);

// Strikes digit d (1 to 5) out of the options of board cell a; whatever the
// options held besides the five digits goes with it.
void strikeOption(TBoard& b, std::uint8_t a, std::uint8_t d);

// Clears the digits of each kind given, in that order, and then rebuilds
// every option from the digits that remain.
void removeDigits(TBoard& b, std::initializer_list<std::uint8_t> kinds);

// ---------------------------------------------------------------------------
// Consistency check

constexpr std::uint16_t ccNoOptions = 0x4000;     // + the cell in bits 0..7
constexpr std::uint16_t ccMissingDigit = 0x8000;  // + missing mask << 8 + the group

std::uint16_t checkConsistency(const TBoard& b);

// Calls visit(cell) for every cell of a contradiction that checkConsistency
// reported: the cell without options, or the cells of the group that can no
// longer hold a digit.
template <class TVisit>
void forEachContradictionCell(const TBoard& b, std::uint16_t code, TVisit visit) {
  if (code == 0) return;
  const auto low = std::uint8_t(code & 0xFF);
  if (code & ccNoOptions) {
    if (isBoardCell(b, low)) visit(low);
    return;
  }
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a)
    if (b.cells[a].group == low) visit(a);
}

// A list of cells, entries 1 to count.
struct TCellList {
  std::uint8_t count;
  std::uint8_t cell[maxCells + 1];
};
