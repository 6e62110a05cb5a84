#include "e2e_fixture.h"

namespace {

// The screen of the test server, and the window's client area.
constexpr int screenWidth = 1024, screenHeight = 768;
constexpr int clientWidth = 746, clientHeight = 664;

}  // namespace

void E2eTest::SetUp() {
  ASSERT_TRUE(x_.serverUp());
  resetModel();
  x_.startProgram(QUOR_PROGRAM);
  window_ = x_.waitForWindow("^quorvane-helper$", "the main window");
  ASSERT_NE(window_, 0u);
  // No window manager: the window stands where the program puts it, centred.
  const XSession::TGeometry g = x_.windowGeometry(window_);
  ASSERT_EQ(g.width, clientWidth);
  ASSERT_EQ(g.height, clientHeight);
  EXPECT_EQ(g.x, (screenWidth - clientWidth) / 2);
  EXPECT_EQ(g.y, (screenHeight - clientHeight) / 2);
  client_.x = g.x;
  client_.y = g.y;
  ASSERT_TRUE(waitForBoard("the empty board of grid mode", emptyLook(15, 10)));
}

TBoardOrigin E2eTest::boardOrigin() const {
  if (!fitted_) return {screenX(8), screenY(128)};
  return {screenX(fittedLeft(gridWidth)), screenY(fittedTop(gridHeight))};
}

void E2eTest::click(const TControl& control) {
  x_.click(screenX(control.left + control.width / 2), screenY(control.top + control.height / 2));
}

void E2eTest::tick(const TControl& checkBox) {
  x_.click(screenX(checkBox.left + 7), screenY(checkBox.top + checkBox.height / 2));
}

void E2eTest::clickCell(int cell, int dx, int dy) {
  const TBoardOrigin o = boardOrigin();
  x_.click(o.x + 48 * ((cell - 1) % gridWidth) + dx, o.y + 48 * ((cell - 1) / gridWidth) + dy);
}

bool E2eTest::waitForBoard(const std::string& what, const TBoardLook& look) {
  const TBoardOrigin origin = boardOrigin();
  return x_.waitFor(what, [&](const TScreen& screen) { return checkBoard(screen, origin, look); });
}

void E2eTest::clickSizeTo(int width, int height) {
  struct Step {
    const TControl& button;
    std::uint8_t& size;
    int target;
    int change;
  };
  const Step steps[] = {{controls::hminBtn, gridWidth, width, -1},
                        {controls::hplusBtn, gridWidth, width, +1},
                        {controls::vminBtn, gridHeight, height, -1},
                        {controls::vplusBtn, gridHeight, height, +1}};
  for (const Step& s : steps) {
    while ((s.target - s.size) * s.change > 0) {
      click(s.button);
      s.size = std::uint8_t(s.size + s.change);
      setBorderWalls();
      fitted_ = true;
      ASSERT_TRUE(waitForBoard("the board of " + std::to_string(gridWidth) + " x " + std::to_string(gridHeight),
                               emptyLook(gridWidth, gridHeight)));
    }
  }
}

void E2eTest::drawWalls(const TestPuzzle& p) {
  const TBoardOrigin o = boardOrigin();
  const std::vector<std::uint8_t> walls = layoutWalls(p);
  for (int i = 0; i < p.width * p.height; ++i) {
    const int x = o.x + 48 * (i % p.width), y = o.y + 48 * (i / p.width);
    // From the middle of the cell into the edge zone of its right or bottom side.
    if (i % p.width < p.width - 1 && (walls[std::size_t(i)] & wallRight)) x_.drag(x + 30, y + 20, x + 45, y + 20);
    if (i / p.width < p.height - 1 && (walls[std::size_t(i)] & wallBottom)) x_.drag(x + 24, y + 30, x + 24, y + 45);
  }
  loadGrid(p);
  ASSERT_TRUE(waitForBoard("the walls of " + p.id, modelLook(false, 0)));
}

void E2eTest::typeGivens(const TestPuzzle& p) {
  std::vector<std::string> keys;
  for (int i = 0; i < p.width * p.height; ++i) {
    if (const std::uint8_t d = p.givens[std::size_t(i)]; d != 0) {
      keys.push_back(std::to_string(d));
      ASSERT_TRUE(placeDigit(std::uint8_t(i + 1), d, dkGiven));
      markContradiction();
    }
    keys.push_back("Right");
  }
  x_.focus(window_);
  x_.keys(keys);
  ASSERT_TRUE(waitForBoard("the givens of " + p.id, modelLook(false, p.width * p.height)));
}

void E2eTest::enterPuzzle(const TestPuzzle& p) {
  ASSERT_NO_FATAL_FAILURE(clickSizeTo(p.width, p.height));
  ASSERT_NO_FATAL_FAILURE(drawWalls(p));
  click(controls::digitBtn);
  ASSERT_EQ(buildGroups(), bgOk);
  initOptions();
  ASSERT_TRUE(waitForBoard("digits mode with the cursor on cell 1", modelLook(false, 1)));
  ASSERT_NO_FATAL_FAILURE(typeGivens(p));
}

void E2eTest::cursorKeys(int from, int to) {
  std::vector<std::string> keys;
  for (int c = from; c < to; ++c) keys.push_back("Right");
  for (int c = from; c > to; --c) keys.push_back("Left");
  x_.focus(window_);
  x_.keys(keys);
}

void E2eTest::markContradiction() {
  const std::uint16_t code = checkConsistency();
  if (code == 0) return;
  const auto low = std::uint8_t(code & 0xFF);
  for (int cell = 1; cell <= gridWidth * gridHeight; ++cell)
    if ((code & ccNoOptions) ? cell == low : cells[cell].group == low) cells[cell].mark = 1;
}
