// A test with its own X server and the program started on it, and the steps
// a person takes to put a puzzle in. The test keeps its own copy of the board
// in the model's state (game_unit), changed along with every input, and
// compares the screen with it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board_look.h"
#include "game_unit.h"
#include "puzzle_data.h"
#include "x_session.h"

// A control's place in the window's client area.
struct TControl {
  int left, top, width, height;
};

namespace controls {
constexpr TControl loadBtn{8, 8, 57, 28};
constexpr TControl storeBtn{72, 8, 57, 28};
constexpr TControl gridBtn{160, 8, 73, 28};
constexpr TControl digitBtn{240, 8, 73, 28};
constexpr TControl playBtn{320, 8, 73, 28};
constexpr TControl hplusBtn{80, 64, 23, 22};
constexpr TControl hminBtn{80, 88, 23, 22};
constexpr TControl vplusBtn{232, 64, 23, 22};
constexpr TControl vminBtn{232, 88, 23, 22};
constexpr TControl CheckBox1{320, 64, 81, 17};
constexpr TControl hintBtn{480, 64, 73, 28};
constexpr TControl msglabel{8, 624, 721, 25};
}  // namespace controls

class E2eTest : public ::testing::Test {
 protected:
  // The program started, its window found at its place, the empty 15 x 10
  // board of grid mode drawn; the test's board reset to match.
  void SetUp() override;

  TBoardOrigin boardOrigin() const;
  int screenX(int clientX) const { return client_.x + clientX; }
  int screenY(int clientY) const { return client_.y + clientY; }

  void click(const TControl& control);
  void tick(const TControl& checkBox);  // a click on the box itself
  void clickCell(int cell, int dx, int dy);

  // Waits until the board shows the look, at the place for its size.
  bool waitForBoard(const std::string& what, const TBoardLook& look);

  // The size buttons clicked one step at a time to the size; every step
  // is awaited: the board at its new place with only its outer walls.
  void clickSizeTo(int width, int height);
  // One stroke per inner wall of the puzzle, in grid mode.
  void drawWalls(const TestPuzzle& p);
  // The givens typed from cell 1 on, with the arrow key after each cell; the
  // cursor ends on the last cell.
  void typeGivens(const TestPuzzle& p);
  // The whole way from the start to digits mode with the givens typed.
  void enterPuzzle(const TestPuzzle& p);
  // The arrow keys from one cell to another.
  void cursorKeys(int from, int to);

  // What the program does after a given digit: the consistency check, which
  // puts red circles on a cell without options or on a group that lacks a
  // digit. Done here on the test's board.
  static void markContradiction();

  XSession x_;
  unsigned long window_ = 0;
  bool fitted_ = false;  // the board has been fitted to its size

 private:
  struct {
    int x = 0, y = 0;
  } client_;
};
