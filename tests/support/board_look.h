// What the board should show, and the comparison of that with a picture of
// it, pixel by pixel at the places the program draws to. The window tests
// check the window's own picture with it, the real-window tests a
// screenshot.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board.h"
#include "hints.h"

struct TRgb {
  int r, g, b;
  bool operator==(const TRgb&) const = default;
};

// A picture: the colour of a pixel.
using TPixelAt = std::function<TRgb(int x, int y)>;

// The pixel of the picture at the board's top left corner, the first grid line.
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
  int cursor = 0;                   // the cell with the cursor frame, 0 for none
  std::vector<TOptionMark> frames;  // green and red frames around option digits
  std::vector<int> unchecked;       // cells whose inside is not looked at (a chain's picture)
};

// The look of a board, with the options display, the cursor and
// the red circles (the cells' marks) given.
TBoardLook modelLook(const TBoard& board, bool optionsShown, int cursor);

// An empty board of the size with only its outer walls, as in grid mode.
TBoardLook emptyLook(int width, int height);

// The black frame around the board and its outer border lines, at the place
// given. Empty when right, else the first thing that is wrong.
std::string checkFrame(const TPixelAt& picture, TBoardOrigin origin, int width, int height);

// The frame, every wall line, and every cell's digit in the colour of its
// kind, its options, cursor frame, red circle and hint frames, with nothing
// else in it. Empty when right, else the first thing that is wrong.
std::string checkBoard(const TPixelAt& picture, TBoardOrigin origin, const TBoardLook& look);
