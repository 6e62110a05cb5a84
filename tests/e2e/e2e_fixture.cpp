/*
 * Brings the program up on the test's X server and ties the test's board to places on the screen.
 * SetUp stores the window's origin in client_, which boardOrigin, click and waitForBoard rely on
 * through screenX and screenY.
 */
#include "e2e_fixture.h"

namespace {

// The screen of the test server, and the window's client area.
constexpr int screenWidth = 1024, screenHeight = 768;
constexpr int clientWidth = 746, clientHeight = 664;

}  // namespace

void E2eTest::SetUp() {
  ASSERT_TRUE(x_.serverUp());
  board_ = emptyBoard();
  setBorderWalls(board_);
  x_.startProgram(QUOR_PROGRAM);
  window_ = x_.waitForWindow("^quorvane-helper$", "the main window");
  ASSERT_NE(window_, 0u);
  // No window manager: the window is mapped where the program puts it, centred.
  const XSession::TGeometry g = x_.windowGeometry(window_);
  ASSERT_EQ(g.width, clientWidth);
  ASSERT_EQ(g.height, clientHeight);
  // Centred means (1024 - 746) / 2 = 139 across and (768 - 664) / 2 = 52 down.
  EXPECT_EQ(g.x, (screenWidth - clientWidth) / 2);
  EXPECT_EQ(g.y, (screenHeight - clientHeight) / 2);
  client_.x = g.x;
  client_.y = g.y;
  ASSERT_TRUE(waitForBoard("the empty board of grid mode", emptyLook(15, 10)));
}

TBoardOrigin E2eTest::boardOrigin() const {
  if (!fitted_) return {screenX(8), screenY(128)};
  return {screenX(fittedLeft(board_.width)), screenY(fittedTop(board_.height))};
}

void E2eTest::click(const TControl& control) {
  x_.click(screenX(control.left + control.width / 2), screenY(control.top + control.height / 2));
}

bool E2eTest::waitForBoard(const std::string& what, const TBoardLook& look) {
  // Worked out once, before the wait, so fitted_ and the size in board_ must be up to date when
  // this is called.
  const TBoardOrigin origin = boardOrigin();
  return x_.waitFor(what, [&](const TScreen& screen) {
    const TPixelAt picture = [&screen](int x, int y) {
      const TScreen::TRgb c = screen.at(x, y);
      return TRgb{c.r, c.g, c.b};
    };
    return checkBoard(picture, origin, look);
  });
}
