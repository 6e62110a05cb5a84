// What only a real X server shows of the undo keys: Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z, as the keyboard sends them, reach the board and take a wall
// stroke back and bring it again.
#include "e2e_fixture.h"

namespace {

TEST_F(E2eTest, UndoAndRedoKeysTakeAStrokeBackAndBringItAgain) {
  x_.drag(cellX(17, 24), cellY(17, 24), cellX(17, 44), cellY(17, 20));
  setSideWall(board_, 17, wallRight, true);
  const TBoardLook drawn = modelLook(board_, false, 0);
  const TBoardLook empty = emptyLook(15, 10);
  ASSERT_TRUE(waitForBoard("the wall right of cell 17", drawn));

  x_.focus(window_);
  x_.keys({"ctrl+z"});
  ASSERT_TRUE(waitForBoard("the stroke taken back by Ctrl+Z", empty));
  x_.keys({"ctrl+y"});
  ASSERT_TRUE(waitForBoard("the stroke brought again by Ctrl+Y", drawn));
  x_.keys({"ctrl+z"});
  ASSERT_TRUE(waitForBoard("the stroke taken back again", empty));
  x_.keys({"ctrl+shift+z"});
  ASSERT_TRUE(waitForBoard("the stroke brought again by Ctrl+Shift+Z", drawn));
}

}  // namespace
