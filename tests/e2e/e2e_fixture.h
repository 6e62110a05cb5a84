// A test with its own X server and the program started on it. The test keeps
// its own board (a TBoard of the model, board.h), changed along with every
// input, and compares the screen with it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "board_look.h"
#include "x_session.h"

// A control's place in the window's client area.
struct TControl {
  int left, top, width, height;
};

namespace controls {
constexpr TControl loadBtn{8, 8, 57, 28};
constexpr TControl storeBtn{72, 8, 57, 28};
constexpr TControl gridBtn{160, 8, 73, 28};
}  // namespace controls

class E2eTest : public ::testing::Test {
 protected:
  // The program started, its window mapped at its place, the empty 15 x 10
  // board of grid mode drawn; the test's board set to match.
  void SetUp() override;

  TBoardOrigin boardOrigin() const;
  int screenX(int clientX) const { return client_.x + clientX; }
  int screenY(int clientY) const { return client_.y + clientY; }
  // The screen pixel of a point of a cell of the board.
  int cellX(int cell, int dx) const { return boardOrigin().x + 48 * ((cell - 1) % board_.width) + dx; }
  int cellY(int cell, int dy) const { return boardOrigin().y + 48 * ((cell - 1) / board_.width) + dy; }

  void click(const TControl& control);

  // Waits until the board shows the look, at the place for its size.
  bool waitForBoard(const std::string& what, const TBoardLook& look);

  XSession x_;
  TBoard board_ = emptyBoard();  // what the program's board should show
  unsigned long window_ = 0;
  bool fitted_ = false;  // the board has been fitted to its size

 private:
  struct {
    int x = 0, y = 0;
  } client_;
};
