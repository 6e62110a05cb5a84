// The puzzle generator
//
// Makes a puzzle of a board size and a level from a 64-bit seed: a layout of
// groups, a solution, and givens that leave that solution the only one. The
// same input gives the same puzzle on every machine: the random numbers are
// the generator's own and all of its arithmetic is on integers.
#pragma once

#include <cstdint>

#include "board.h"
#include "solver.h"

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
std::uint8_t solveAtRandom(const TBoard& b, TSolution& solution, TRandom& random, std::uint32_t tryLimit);

using TPuzzleLevel = std::uint8_t;
constexpr TPuzzleLevel plBasic = 0;   // the four basic hint kinds solve it from the givens
constexpr TPuzzleLevel plDeep = 1;    // they do not; deeper help does with chains of at most ten steps
constexpr TPuzzleLevel plExpert = 2;  // deeper help needs a longer chain, but no solution digit
constexpr TPuzzleLevel plBeyond = 3;  // deeper help needs a solution digit, or cannot finish it

// The level of a puzzle, its givens on board b (digits played and options
// struck are left out), as the hint order plays it from the givens: basic
// when the four basic kinds finish it; deep when deeper help finishes it
// without a solution digit and shows no chain of more than ten steps;
// expert when it shows a longer one; beyond otherwise (no unique solution
// included). solution is the solution of the givens, as solveGivens gives
// it. A level above highest is not worked out: the answer is then beyond.
// The generator and the command line grade with it.
TPuzzleLevel gradePuzzle(const TBoard& b, const TSolution& solution, TPuzzleLevel highest = plBeyond);

struct TPuzzle {
  std::uint8_t width;
  std::uint8_t height;
  TPuzzleLevel level;
  std::uint8_t groupCount;
  std::uint8_t group[maxCells + 1];     // by cell: numbered as group tracing numbers them
  std::uint8_t solution[maxCells + 1];  // by cell
  std::uint8_t given[maxCells + 1];     // by cell: 0 or the given digit
};

// A layout of groups on a board of width x height: the group of every cell,
// numbered as group tracing numbers them (in the order of their first
// cells), and how many there are.
struct TGroupLayout {
  std::uint8_t width, height;
  std::uint8_t count;
  std::uint8_t group[maxCells + 1];
};

// Grows a layout at random: groups of one to five cells, at most 75 of them,
// at least 80 % of four or five cells and at most 7 % of one, and no cell
// outside a group of five that touches all five. False when a try misses
// those sizes; the next call, with the random numbers moved on, tries again.
bool growLayout(TGroupLayout& layout, TRandom& random, std::uint8_t width, std::uint8_t height);

// The tries of makePuzzle before it gives up: a try is one layout grown and
// filled and, for a deep or expert puzzle, its givens taken away and graded.
constexpr int puzzleTryLimit = 200;

// Makes a puzzle of width 5 to 15 and height 5 to 10 on boards of its own:
// a layout as growLayout grows it; a solution that is the only one; and
// givens for the level. A basic puzzle keeps a given only where the four
// basic kinds do not finish the puzzle without it (which also proves the
// solution the only one); a deep or expert puzzle keeps a given only where
// the solution is not the only one without it, and is one that gradePuzzle
// grades at that level. Expert puzzles are rare on small boards, where the
// tries may run out. False, with the puzzle untouched, for a size outside
// the limits, a level other than basic, deep and expert, or when tryLimit
// tries made none.
bool makePuzzle(std::uint8_t width, std::uint8_t height, TPuzzleLevel level, std::uint64_t seed, TPuzzle& puzzle,
                int tryLimit = puzzleTryLimit);

// The givens of a deep puzzle before it is graded: a puzzle whose givens
// leave its solution the only one, none of which can go, whichever hints
// it needs. For measuring the deeper hints on puzzles as they come; level is
// plDeep, though the puzzle may be basic, or beyond the deeper hints.
bool makeMinimalPuzzle(std::uint8_t width, std::uint8_t height, std::uint64_t seed, TPuzzle& puzzle);

// The clock in nanoseconds, as the seed of a new puzzle.
std::uint64_t clockSeed();

// The walls of cell a of a puzzle: the border, and every side between cells
// of different groups.
std::uint8_t puzzleWalls(const TPuzzle& puzzle, std::uint8_t a);

// Gives the board the puzzle's size and walls, as if drawn in grid mode: the
// border, and the sides between cells of different groups. Nothing but the
// walls changes (cells that come onto a growing board are emptied).
void layPuzzleWalls(TBoard& b, const TPuzzle& puzzle);

// Puts a puzzle on the board as the program plays it: the size, the walls,
// the groups traced, every cell with the options of its group, and the
// givens placed as given digits. The mode is left to the caller.
void placePuzzle(TBoard& b, const TPuzzle& puzzle);
