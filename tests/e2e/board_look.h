// What the board should show, and the comparison of that with a screenshot,
// pixel by pixel at the places the program draws to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game_unit.h"
#include "x_session.h"

// The screen pixel of the board's top left corner, the first grid line.
struct TBoardOrigin {
  int x = 0;
  int y = 0;
};

// The board's place in the window's client area: at (8, 128) until the first
// size step or load, then centred in the 720 x 480 area at (8, 120).
int fittedLeft(int gridWidth);
int fittedTop(int gridHeight);

struct TBoardLook {
  int width = 0;
  int height = 0;
  // By cell - 1.
  std::vector<std::uint8_t> walls;
  std::vector<std::uint8_t> digit;
  std::vector<std::uint8_t> kind;
  std::vector<std::uint8_t> options;
  std::vector<std::uint8_t> circled;
  bool optionsShown = false;
  int cursor = 0;          // the cell with the cursor frame, 0 for none
  THintMarks frames = {};  // green and red frames around option digits
};

// The look of the test's own copy of the board (the model's cells), with the
// options display, the cursor and the red circles (the cells' marks) given.
TBoardLook modelLook(bool optionsShown, int cursor);

// An empty board of the size with only its outer walls, as in grid mode.
TBoardLook emptyLook(int width, int height);

// The black frame around the board and its outer border lines, at the place
// given. Empty when right, else the first thing that is wrong.
std::string checkFrame(const TScreen& screen, TBoardOrigin origin, int width, int height);

// The frame, every wall, and every cell's digit, options, cursor frame, red
// circle and hint frames. Empty when right, else the first thing that is wrong.
std::string checkBoard(const TScreen& screen, TBoardOrigin origin, const TBoardLook& look);

// The shape of the digit in a cell: the green channel inside the red circle.
// A given digit (maroon) and a played one (black) of the same value have the
// same shape, since neither colour has any green.
std::vector<std::uint8_t> digitShape(const TScreen& screen, TBoardOrigin origin, int width, int cell);

// How many pixels of two shapes differ by more than a trace of anti-aliasing.
int shapeDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);
