// What only a real X server shows of a wall stroke: while the button is held
// the board keeps the pointer, also when it leaves the window and comes back,
// and a release outside the window still ends the stroke.
#include "e2e_fixture.h"

namespace {

// A point in the right zone of a cell, and one in its bottom zone.
constexpr int rightX = 44, rightY = 20;
constexpr int bottomX = 24, bottomY = 44;

TEST_F(E2eTest, StrokeKeepsThePointerUntilTheButtonIsReleasedOutsideTheWindow) {
  // Outside the window, left of it: the window stands centred on the screen.
  const int outsideX = screenX(0) - 40, outsideY = screenY(300);
  ASSERT_GT(outsideX, 0);

  x_.press(cellX(17, 24), cellY(17, 24));
  for (int cell : {17, 18, 19}) {
    x_.move(cellX(cell, rightX), cellY(cell, rightY));
    setSideWall(board_, std::uint8_t(cell), wallRight, true);
    ASSERT_TRUE(waitForBoard("the wall right of cell " + std::to_string(cell), modelLook(board_, false, 0)));
  }
  x_.move(outsideX, outsideY);
  x_.move(cellX(34, bottomX), cellY(34, bottomY));
  setSideWall(board_, 34, wallBottom, true);
  ASSERT_TRUE(waitForBoard("the wall below cell 34, after the pointer left the window", modelLook(board_, false, 0)));
  x_.move(outsideX, outsideY);
  x_.release();

  // A move without a button over an edge draws nothing: the stroke has ended.
  // The erase stroke that follows shows that the move has been taken.
  x_.move(cellX(50, rightX), cellY(50, rightY));
  x_.drag(cellX(17, 24), cellY(17, 24), cellX(17, rightX), cellY(17, rightY), 3);
  setSideWall(board_, 17, wallRight, false);
  ASSERT_TRUE(waitForBoard("the wall right of cell 17 erased, none right of cell 50", modelLook(board_, false, 0)));
}

}  // namespace
