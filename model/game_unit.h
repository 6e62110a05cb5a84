// The puzzle model: the one board with its cells, the group tables and the mode,
// group tracing from the walls, digit placement with option elimination, the
// consistency check and the four hint finders.
//
// Everything here is plain program-wide state and free functions on it; it uses
// the standard library only. Cells, groups, digits and member positions are
// numbered from 1, and 0 means none, so every table keeps its index 0 unused.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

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

// The stage the work on the board has reached. gameMode is a plain byte: a
// puzzle file can bring a value above 3, which is none of the four modes.
using TGameMode = std::uint8_t;
constexpr TGameMode gmGrid = 0;
constexpr TGameMode gmDigits = 1;
constexpr TGameMode gmPlay = 2;
constexpr TGameMode gmSolved = 3;

extern std::uint8_t gridWidth;     // 5 to 15, 15 at start
extern std::uint8_t gridHeight;    // 5 to 10, 10 at start
extern TCell cells[maxCells + 1];  // cells 1 to gridWidth * gridHeight are the board
extern TGameMode gameMode;

// Group tables, valid after a successful buildGroups or an indexGroups.
extern std::uint8_t groupCount;
extern std::uint8_t groupSize[maxGroups + 1];                       // by group number
extern std::uint8_t groupMembers[maxGroupSize + 1][maxGroups + 1];  // [position][group]

// The option bit of digit d, and the mask of all five digits.
constexpr std::uint8_t digitBit(std::uint8_t d) { return std::uint8_t(1u << d); }
constexpr std::uint8_t allDigits = 62;

// The mask of the digits 1 to s for a group of s cells (index 0 unused).
constexpr std::uint8_t fullMask[maxGroupSize + 1] = {0, 2, 6, 14, 30, allDigits};

// The number of board cells, gridWidth * gridHeight, never above 150.
std::uint8_t boardCells();

// Whether a is the number of a board cell, 1 to boardCells().
bool isBoardCell(std::uint8_t a);

// The full option mask of group g's size; 0 for a group number or size
// outside the tables, so a damaged board never reads past them.
std::uint8_t groupFullMask(std::uint8_t g);

// Puts every piece of model state back to its start value: width 15, height
// 10, every cell field 0, empty group tables, grid mode.
void resetModel();

// A copy of every piece of model state: the size, the mode, every cell and the
// group tables; for work on the one board that must leave it as it was.
struct TModelState {
  std::uint8_t width, height;
  TGameMode mode;
  TCell cellArray[maxCells + 1];
  std::uint8_t count;
  std::uint8_t sizes[maxGroups + 1];
  std::uint8_t members[maxGroupSize + 1][maxGroups + 1];
};

TModelState saveModel();
void restoreModel(const TModelState& state);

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
bool isNeighbour(std::uint8_t a, std::uint8_t b);  // touching, also diagonally, or equal
void setBorderWalls();
void clearDigits(std::uint8_t kind);
void clearAll();

// The window changes the board only through model operations: these, each
// one change the user asks for, and the clearing, group tracing and
// placement operations around them.

// Sets (on) or clears the walls of the given sides of cell a, each one in the
// neighbour across that side as well, so a wall is always stored in both
// cells; a side on the board's edge has no neighbour. The upper four bits of
// both cells' walls become 0. Cells off the board are left alone.
void setSideWall(std::uint8_t a, std::uint8_t sides, bool on);

// Gives the board a new size within the limits (refused otherwise, changing
// nothing): cells that come onto a growing board are emptied, all but their
// walls, and every cell gets only the border walls of the new size.
bool setBoardSize(std::uint8_t width, std::uint8_t height);

// Sets (on) or clears the red-circle mark of board cell a.
void setCellMark(std::uint8_t a, bool on);

// ---------------------------------------------------------------------------
// Group tracing

// Result codes of buildGroups: 0, 64, or 128 + the first oversized group.
constexpr std::uint8_t bgOk = 0;
constexpr std::uint8_t bgTooManyGroups = 64;
constexpr std::uint8_t bgGroupTooLarge = 128;

void traceGroup(std::uint8_t start, std::uint8_t g);
std::uint8_t buildGroups();
void initOptions();
void indexGroups();

// ---------------------------------------------------------------------------
// Options and digit placement

bool isSolved();
void eliminate(std::uint8_t a);
void recomputeOptions();
void clearCell(std::uint8_t a);
// Places digit d of the given kind on an empty cell that still has d as an
// option; any other placement, a cell that already holds a digit included,
// is refused and changes nothing. Returns whether the digit was placed.
bool placeDigit(std::uint8_t a, std::uint8_t d, std::uint8_t k);

// Strikes digit d (1 to 5) out of the options of board cell a; whatever the
// options held besides the five digits goes with it.
void strikeOption(std::uint8_t a, std::uint8_t d);

// Clears the digits of each kind given, in that order, and then rebuilds
// every option from the digits that remain.
void removeDigits(std::initializer_list<std::uint8_t> kinds);

// ---------------------------------------------------------------------------
// Consistency check

constexpr std::uint16_t ccNoOptions = 0x4000;     // + the cell in bits 0..7
constexpr std::uint16_t ccMissingDigit = 0x8000;  // + missing mask << 8 + the group

std::uint16_t checkConsistency();

// ---------------------------------------------------------------------------
// Hint finders

struct TDigitHint {
  std::uint8_t cell;
  std::uint8_t digit;
};

struct TOptionMark {
  std::uint8_t cell;        // 0: an empty entry
  std::uint8_t reasonMask;  // digits framed green: the reason of the hint
  std::uint8_t removeMask;  // digits framed red: removed when the hint is applied
};

constexpr int hintMarkCount = 6;
struct THintMarks {
  TOptionMark entry[hintMarkCount + 1];  // entries 1 to 6
};

// Carries out an option hint: every entry's red options leave its cell
// (entries whose cell is not on the board are passed over). Returns how many
// options went.
int removeHintOptions(const THintMarks& marks);

// Member patterns of two members of a four- or five-cell group: bit k stands
// for member position k (index 0 unused).
constexpr std::uint8_t pairMask4[7] = {0, 0x06, 0x0A, 0x0C, 0x12, 0x14, 0x18};
constexpr std::uint8_t pairMask5[11] = {0, 0x06, 0x0A, 0x0C, 0x12, 0x14, 0x18, 0x22, 0x24, 0x28, 0x30};

bool findSingleOption(TDigitHint& hint);
bool findOnlyCell(TDigitHint& hint);
bool findExclusion(THintMarks& marks);
bool findSubset(THintMarks& marks);

// ---------------------------------------------------------------------------
// Solver and deeper hints
//
// Two different cells are bound when they lie in the same group or touch,
// also diagonally: bound cells never hold the same digit. A clique is a set of
// pairwise bound cells.

// Solutions are counted up to this number: one, or more than one.
constexpr std::uint8_t solutionLimit = 2;

// The search gives up after trying this many digits, so that no board keeps
// the window waiting: a puzzle with a unique solution needs a few thousand
// at most, about 10 ms; boards with a handful of digits scattered at random
// can need millions.
constexpr std::uint32_t solverTryLimit = 20000;

struct TSolution {
  std::uint8_t count;                // solutions found, 0 up to the limit
  std::uint8_t decided;              // 0: the search gave up, there may be more
  std::uint8_t digit[maxCells + 1];  // by cell: the first solution found; all 0 without one
};

// Counts the solutions of the board as it stands, up to limit: its given and
// played digits, and each empty cell's options as they are now, so that a
// struck-out option is never tried. Fills solution and returns its count;
// when the search gives up, decided is 0 and the count is what it found
// until then. Only reads the board. A board whose group numbers and group
// tables do not agree (a damaged puzzle file) has no solution.
std::uint8_t solveBoard(TSolution& solution, std::uint8_t limit = solutionLimit);

// The same for the given digits alone: played digits and struck-out options
// are left out, every other cell starts from its group's full options.
std::uint8_t solveGivens(TSolution& solution, std::uint8_t limit = solutionLimit);

// A list of cells, entries 1 to count.
struct TCellList {
  std::uint8_t count;
  std::uint8_t cell[maxCells + 1];
};

// The cells that disagree with a unique solution, in increasing number: a
// cell whose digit differs from it, and an empty cell whose options no longer
// hold its digit. Fills wrong and returns its count; a solution whose count
// is not 1, or that is not decided, names no cell.
std::uint8_t checkSolution(const TSolution& solution, TCellList& wrong);

// The empty cell with the fewest options, the lowest-numbered one on a tie,
// and its digit of a unique solution. False when no cell is empty or the
// solution's count is not 1 or not decided; the hint is then left untouched.
bool findSolutionDigit(const TSolution& solution, TDigitHint& hint);

// A hint list of any length: entries 1 to count, room for every board cell.
struct TMarkList {
  std::uint8_t count;
  TOptionMark entry[maxCells + 1];
};

// Carries out a hint of any length as removeHintOptions does one of six entries.
int removeHintOptions(const TMarkList& marks);

// The largest cliques that the bound-subset finder tries: for the hint
// button, and inside the what-if finder.
constexpr std::uint8_t boundSubsetHintSize = 4;
constexpr std::uint8_t boundSubsetWhatIfSize = 2;

// Bound subset: cliques Q of k empty cells (cells without a digit that have
// options), k = 2 up to maxSize (at most 4), every clique of k cells before
// any of k + 1, each in lexicographic order of its cell numbers. Q qualifies
// when its options together hold exactly k digits U; for each digit d of U,
// every empty cell outside Q that is bound to all cells of Q that have d,
// and has d, loses d. The first clique that takes anything is the find:
// entries Q's cells in increasing order with their own options green, then
// the losing cells in increasing order with the lost digits red. Only reads
// the board; the list is emptied at the start of every call.
bool findBoundSubset(TMarkList& marks, std::uint8_t maxSize);

// The kinds of hint that carryOutNextHint carries out.
using THintStep = std::uint8_t;
constexpr THintStep hsNone = 0;
constexpr THintStep hsSingleOption = 1;
constexpr THintStep hsOnlyCell = 2;
constexpr THintStep hsExclusion = 3;
constexpr THintStep hsSubset = 4;
constexpr THintStep hsBoundSubset = 5;
constexpr THintStep hsWhatIf = 6;

// Finds the first hint in the order of the hint button with the options shown
// (single option, only cell, exclusion, subset), then, with boundSize 2 or
// more, a bound subset of up to boundSize cells, then, with whatIf set, a
// what-if (below), and carries it out on the board: a digit is placed as a
// played digit, red options are removed, a what-if's digit is struck out of
// its cell. Returns its kind; hsNone when nothing is found (or a found digit
// could not be placed, which happens only on a board with a contradiction).
// The solution digit is never part of it: it tells the answer, not a reason.
THintStep carryOutNextHint(std::uint8_t boundSize, bool whatIf = false);

// The longest run of hints tried on the copy of a what-if.
constexpr std::uint8_t whatIfSteps = 6;

struct TWhatIfHint {
  std::uint8_t cell;   // the empty cell
  std::uint8_t digit;  // the option of it that leads to a contradiction
  std::uint8_t steps;  // hints carried out on the copy before the contradiction
  std::uint16_t code;  // checkConsistency's code for the copy's contradiction
};

// What if: for each empty cell in increasing number and each of its options
// in increasing order, the digit is placed on a copy of the board as a played
// digit; then up to whatIfSteps times, unless the consistency check finds a
// contradiction, the first of single option, only cell, exclusion, subset and
// bound subset of two cells is carried out on the copy. The first digit that
// leads to a contradiction before or after any of those steps is the find.
// The board is left exactly as it was; the hint is untouched without a find.
bool findWhatIf(TWhatIfHint& hint);

// From the board as it stands, as clicks on the hint button go: the
// consistency check, then carryOutNextHint, until the check finds a
// contradiction or no hint is found. Returns whether every cell then holds a
// digit.
bool runHints(std::uint8_t boundSize, bool whatIf);

// ---------------------------------------------------------------------------
// Puzzle generator
//
// Makes a puzzle of a board size and a level from a 64-bit seed: a layout of
// groups, a solution, and givens that leave that solution the only one, none
// of which can be left out without losing that. The same input gives the
// same puzzle on every machine: the random numbers are the generator's own
// and all of its arithmetic is on integers.

// Random numbers: xoshiro256** (Blackman and Vigna, 2018), its four words of
// state seeded from one 64-bit number through splitmix64.
struct TRandom {
  std::uint64_t state[4];
};

TRandom seedRandom(std::uint64_t seed);
std::uint64_t nextRandom(TRandom& random);
// A number from 0 to n - 1, for n of 1 or more: the upper 32 bits of the
// next number, scaled by n.
std::uint32_t randomBelow(TRandom& random, std::uint32_t n);

// A solution of the board's groups alone, as solveGivens works one out on a
// board without givens, with the options of each branch cell tried in random
// order. Returns 1 with the solution in solution; 0 when there is none or
// the search gave up after tryLimit tries.
std::uint8_t solveAtRandom(TSolution& solution, TRandom& random, std::uint32_t tryLimit);

using TPuzzleLevel = std::uint8_t;
constexpr TPuzzleLevel plBasic = 0;  // the four basic hint kinds solve it from the givens
constexpr TPuzzleLevel plDeep = 1;   // they do not; with bound subsets and what-ifs they do

struct TPuzzle {
  std::uint8_t width;
  std::uint8_t height;
  TPuzzleLevel level;
  std::uint8_t groupCount;
  std::uint8_t group[maxCells + 1];     // by cell: numbered as group tracing numbers them
  std::uint8_t solution[maxCells + 1];  // by cell
  std::uint8_t given[maxCells + 1];     // by cell: 0 or the given digit
};

// Makes a puzzle of width 5 to 15 and height 5 to 10: groups of one to five
// cells, at most 75 of them, at least 80 % of four or five cells and at most
// 7 % of one; a solution that is the only one; givens of which none can be
// left out without losing that; and the level asked for. Works on the board
// and puts it back as it was. False, with the board and the puzzle
// untouched, for a size outside the limits or an unknown level.
bool makePuzzle(std::uint8_t width, std::uint8_t height, TPuzzleLevel level, std::uint64_t seed, TPuzzle& puzzle);

// The walls of cell a of a puzzle: the border, and every side between cells
// of different groups.
std::uint8_t puzzleWalls(const TPuzzle& puzzle, std::uint8_t a);

// Gives the board the puzzle's size and walls, as if drawn in grid mode: the
// border, and the sides between cells of different groups. Nothing but the
// walls changes (cells that come onto a growing board are emptied).
void layPuzzleWalls(const TPuzzle& puzzle);

// Puts a puzzle on the board as the program plays it: the size, the walls,
// the groups traced, every cell with the options of its group, and the
// givens placed as given digits. The mode is left to the caller.
void placePuzzle(const TPuzzle& puzzle);
