// A whole session on a real puzzle, as a person has it: the size set with the
// size buttons, the walls drawn with the mouse, "cijfers", the givens typed, a
// contradiction made and taken back, "zoek..", then "hint" clicked until the
// puzzle is solved. Every step is checked on the screen.
#include <algorithm>
#include <array>
#include <iterator>

#include "e2e_fixture.h"

namespace {

// The first given digit, in cell and digit order, that the board takes as an
// option but that leaves a contradiction. The board is left as it was.
TDigitHint firstContradiction() {
  for (int cell = 1; cell <= gridWidth * gridHeight; ++cell) {
    if (cells[cell].digit != 0) continue;
    for (std::uint8_t d = 1; d <= 5; ++d) {
      if (!(cells[cell].options & (1u << d))) continue;
      TCell saved[maxCells + 1];
      std::copy(std::begin(cells), std::end(cells), std::begin(saved));
      placeDigit(std::uint8_t(cell), d, dkGiven);
      const bool contradiction = checkConsistency() != 0;
      std::copy(std::begin(saved), std::end(saved), std::begin(cells));
      if (contradiction) return {std::uint8_t(cell), d};
    }
  }
  return {0, 0};
}

// How far right the ink of the message line reaches, in pixels from its left.
int messageExtent(const TScreen& screen, int left, int top) {
  int extent = 0;
  for (int y = top; y < top + controls::msglabel.height; ++y)
    for (int x = left; x < left + controls::msglabel.width; ++x) {
      const TScreen::TRgb c = screen.at(x, y);
      if (c.r < 128 && c.g < 128 && c.b < 128) extent = std::max(extent, x - left + 1);
    }
  return extent;
}

TEST_F(E2eTest, WholeSessionOnARealPuzzleToTheSolvedBoard) {
  const TestPuzzle& p = testPuzzle(QUOR_E2E_PUZZLE);
  const int n = p.width * p.height;
  ASSERT_NO_FATAL_FAILURE(enterPuzzle(p));

  // The shapes of the given digits: the same digit looks the same in every
  // cell, different digits differ. The puzzle gives every digit 1 to 5.
  std::array<std::vector<std::uint8_t>, 6> shapeOf;
  {
    const TScreen screen = x_.screenshot();
    for (int cell = 1; cell <= n; ++cell) {
      const std::uint8_t d = p.givens[std::size_t(cell - 1)];
      if (d == 0) continue;
      const std::vector<std::uint8_t> shape = digitShape(screen, boardOrigin(), p.width, cell);
      if (shapeOf[d].empty()) shapeOf[d] = shape;
      EXPECT_EQ(shapeDifference(shape, shapeOf[d]), 0) << "given " << int(d) << " in cell " << cell;
    }
    for (int d = 1; d <= 5; ++d) {
      ASSERT_FALSE(shapeOf[std::size_t(d)].empty()) << "the puzzle gives no " << d;
      for (int e = 1; e < d; ++e)
        EXPECT_GT(shapeDifference(shapeOf[std::size_t(d)], shapeOf[std::size_t(e)]), 20) << d << " and " << e;
    }
  }

  // A given digit that contradicts the puzzle gets red circles; Delete takes
  // it back and the circles go.
  const TDigitHint wrong = firstContradiction();
  ASSERT_NE(wrong.cell, 0) << "no digit of " << p.id << " makes a contradiction";
  cursorKeys(n, wrong.cell);
  x_.keys({std::to_string(wrong.digit)});
  ASSERT_TRUE(placeDigit(wrong.cell, wrong.digit, dkGiven));
  markContradiction();
  ASSERT_TRUE(waitForBoard("red circles after " + std::to_string(wrong.digit) + " in cell " +
                               std::to_string(wrong.cell),
                           modelLook(false, wrong.cell)));
  int circled = 0;
  for (int cell = 1; cell <= n; ++cell) circled += cells[cell].mark;
  EXPECT_GT(circled, 0);
  x_.keys({"Delete"});
  for (int cell = 1; cell <= n; ++cell) cells[cell].mark = 0;
  clearCell(wrong.cell);
  ASSERT_TRUE(waitForBoard("the digit deleted and the circles gone", modelLook(false, wrong.cell)));

  // "opties" shows every empty cell's options.
  tick(controls::CheckBox1);
  ASSERT_TRUE(waitForBoard("the options shown", modelLook(true, wrong.cell)));

  // "zoek..", and in play mode a click in the middle of a cell moves the cursor.
  click(controls::playBtn);
  clickCell(1, 24, 24);
  ASSERT_TRUE(waitForBoard("the cursor on cell 1 in play mode", modelLook(true, 1)));

  // "hint" until the puzzle is solved: each click carries out the hint shown
  // by the click before and shows the next one.
  enum { none, digit, options } pending = none;
  TDigitHint digitHint = {};
  THintMarks marks = {};
  int cursor = 1, clicks = 0, exclusions = 0;
  for (bool solved = false; !solved;) {
    ASSERT_LT(++clicks, 4 * n) << "the hints do not come to an end";
    click(controls::hintBtn);
    if (pending == digit) {
      ASSERT_TRUE(placeDigit(digitHint.cell, digitHint.digit, dkPlayed));
    } else if (pending == options) {
      for (int k = 1; k <= hintMarkCount; ++k)
        if (marks.entry[k].cell) cells[marks.entry[k].cell].options &= std::uint8_t(~marks.entry[k].removeMask);
    }
    pending = none;
    ASSERT_EQ(checkConsistency(), 0);
    TBoardLook look;
    std::string shown;
    if (findSingleOption(digitHint) || findOnlyCell(digitHint)) {
      pending = digit;
      cursor = digitHint.cell;
      look = modelLook(true, cursor);
      shown = "the hint " + std::to_string(digitHint.digit) + " in cell " + std::to_string(digitHint.cell);
    } else if (const bool exclusion = findExclusion(marks); exclusion || findSubset(marks)) {
      pending = options;
      exclusions += exclusion;
      look = modelLook(true, cursor);
      look.frames = marks;
      shown = "the frames of an option hint on cell " + std::to_string(marks.entry[1].cell);
    } else {
      ASSERT_TRUE(isSolved()) << "the hints stop on an unsolved board";
      solved = true;
      look = modelLook(true, cursor);
      shown = "the solved board";
    }
    ASSERT_TRUE(waitForBoard("hint click " + std::to_string(clicks) + ": " + shown, look));
  }
  EXPECT_GT(exclusions, 0) << p.id << " shows no green and red frames on its way";

  // Every cell holds its digit of the solution: the shape of the given digit
  // of that value; the colours (maroon given, black played) are checked above.
  {
    const TScreen screen = x_.screenshot();
    for (int cell = 1; cell <= n; ++cell) {
      const std::uint8_t d = p.solution[std::size_t(cell - 1)];
      EXPECT_EQ(shapeDifference(digitShape(screen, boardOrigin(), p.width, cell), shapeOf[d]), 0)
          << "cell " << cell << " does not show " << int(d);
    }
    // The message line has changed from the last digit hint's short line
    // ("enkele optie 2", about 90 pixels) to the solved message, "Puzzel is
    // opgelost. Gefeliciteerd !" with the hint count, about 270 pixels: longer
    // than any other line the last click could leave ("geen hints gevonden",
    // "selecteer OPTIES voor meer hulp").
    EXPECT_GT(messageExtent(screen, screenX(controls::msglabel.left), screenY(controls::msglabel.top)), 240);
  }
  EXPECT_EQ(x_.windowName(window_), "quorvane-helper");

  // Solved mode: a click in the middle of a cell moves the cursor no longer;
  // the keys still do.
  const int other = cursor == 1 ? n : 1;
  const int next = cursor < n ? cursor + 1 : cursor - 1;
  clickCell(other, 24, 24);
  cursorKeys(cursor, next);
  ASSERT_TRUE(waitForBoard("the cursor moved by the key only", modelLook(true, next)));
}

}  // namespace
