// Test puzzles as boards in each of the four modes, as the program would
// have them at that stage, for saving and loading.
#pragma once

#include "board.h"
#include "model_snapshot.h"
#include "puzzle_data.h"

// The board of puzzle p in mode m, with that mode:
// - grid: the puzzle's walls, every cell empty, no groups, no options;
// - digits: groups traced, the given digits placed;
// - play: as digits, with about a third of the empty cells played from the
//   solution and one wrong option struck out of every second empty cell that
//   has two or more;
// - solved: every cell filled from the solution.
ModelSnapshot puzzleState(const TestPuzzle& p, TGameMode m);
