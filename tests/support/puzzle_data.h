// The test puzzles, made by the program's generator, and the published ones
// beside the checkout; ways to put one on the model's board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board.h"

struct TestPuzzle {
  std::string id;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> givens;    // by cell - 1: 0 or the given digit
  std::string layout;                  // by cell - 1: the group letter
  std::vector<std::uint8_t> solution;  // by cell - 1: the solution digit
};

// Every puzzle of tests/data/puzzles.tsv.
const std::vector<TestPuzzle>& testPuzzles();
const TestPuzzle& testPuzzle(const std::string& id);

// The published puzzles of the shared sample beside the checkout
// (../shared/puzzles/sample.tsv, same format); empty when that file is not
// there, so that the tests that need them can skip, saying so.
const std::vector<TestPuzzle>& samplePuzzles();
const char* samplePuzzlePath();

// The published 15 x 10 puzzles beside the checkout on which the deeper
// hints are measured (../shared/puzzles/dev-15x10.tsv, same format).
const char* measuringPuzzlePath();

// The puzzles of a file of that format; empty when it cannot be read.
std::vector<TestPuzzle> readPuzzleFile(const std::string& path);

// The puzzle that the program's generator makes for an id of the form
// level-WIDTHxHEIGHT-seed: "basic-6x6-3" is the basic puzzle of 6 x 6 cells
// from seed 3, "deep-15x10-1" a deep one, "expert-15x10-1" an expert one.
// Throws for an id of another form.
TestPuzzle madePuzzle(const std::string& id);

// A puzzle as its line of puzzles.tsv, without the line's end.
std::string puzzleLine(const TestPuzzle& p);

// The wall bits of every cell (by cell - 1) that the puzzle's layout gives:
// the border, and every side between cells of different groups, in both cells.
std::vector<std::uint8_t> layoutWalls(const TestPuzzle& p);

// A board of the puzzle's size with its walls, as in grid mode.
TBoard gridBoard(const TestPuzzle& p);

// A board of a size with the walls of a layout given as one string, a
// character per cell row by row (equal characters form a group).
TBoard layoutBoard(int width, int height, const std::string& layout);

// layoutBoard, then buildGroups (it must succeed) and initOptions: every cell
// has the full options of its group.
TBoard tracedBoard(int width, int height, const std::string& layout);

// A 15 x 10 layout of thirty vertical strips of five cells: each column of
// rows 1-5 and each column of rows 6-10 is a group.
std::string stripLayout();

// gridBoard, then buildGroups and initOptions (they must succeed), then every
// given digit placed as a given digit.
TBoard givensBoard(const TestPuzzle& p);
