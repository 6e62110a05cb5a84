// The modes and commands, the grid check, the board input and the warnings,
// driven through the window's buttons, mouse and keys.
#include <QSignalSpy>
#include <QTimer>

#include "window_fixture.h"

namespace {

// Puts a layout's walls on the board (as if drawn in grid mode) and fits it.
void gridFromLayout(int width, int height, const std::string& layout) {
  WindowTest::putBoard(layoutBoard(width, height, layout));
  fitBoard();
  Form1->PaintBox1->repaintNow();
}

// 5 x 5: cell 1 alone, a row of four, then four rows of five.
const char* const smallLayout =
    "ABBBB"
    "CCCCC"
    "DDDDD"
    "EEEEE"
    "FFFFF";

bool hasColourInCell(int cell, const QColor& colour) {
  const TBoardPoint o = cellOrigin(std::uint8_t(cell));
  for (int y = 2; y <= 46; ++y)
    for (int x = 2; x <= 46; ++x)
      if (WindowTest::pixel(QPoint(o.x + x, o.y + y)) == colour) return true;
  return false;
}

// The blue frame around the option under the mouse: the top edge of its rectangle.
bool hoverFrameIn(int cell, int digit) {
  const TBoardPoint o = cellOrigin(std::uint8_t(cell));
  const TRect32& r = optionRect[digit];
  for (int x = r.left; x < r.right; ++x)
    if (WindowTest::pixel(QPoint(o.x + x, o.y + r.top)) != clBlue) return false;
  return true;
}

class CommandTest : public WindowTest {};

TEST_F(CommandTest, WholeBoardAsOneGroupIsRefusedWithCircles) {
  click(Form1->digitBtn);
  EXPECT_EQ(game().gameMode(), gmGrid);
  EXPECT_EQ(message(), "fout: groep > 5");
  EXPECT_TRUE(Form1->gridBtn->isPressed());
  EXPECT_FALSE(Form1->digitBtn->isPressed());
  EXPECT_EQ(formState().marksShown, 1);
  for (int i = 1; i <= 150; ++i) ASSERT_EQ(game().cells()[i].mark, 1) << i;
  EXPECT_EQ(pixel(at(77, 5, 24)), QColor(Qt::red));
  EXPECT_EQ(pixel(at(77, 24, 24)), QColor(Qt::white)) << "the circle's inside stays";
  // The circles survive a repaint, and clear removes only them.
  Form1->PaintBox1->invalidate();
  Form1->PaintBox1->repaintNow();
  EXPECT_TRUE(hasColourInCell(150, Qt::red));
  drag(at(17, 30, 20), at(17, 45, 20));  // an inner wall
  click(Form1->clearBtn);
  EXPECT_EQ(formState().marksShown, 0);
  EXPECT_FALSE(hasColourInCell(150, Qt::red));
  EXPECT_EQ(message(), "teken lijnen, klik DIGIT");
  EXPECT_EQ(game().cells()[17].walls & wallRight, wallRight) << "the first clear keeps the walls";
  click(Form1->clearBtn);
  EXPECT_EQ(game().cells()[17].walls & wallRight, 0);
  EXPECT_EQ(message(), "");
  EXPECT_EQ(game().cells()[1].walls, 3);
}

TEST_F(CommandTest, MoreThan75GroupsAreRefused) {
  TBoard walled = boardCopy();
  for (int i = 1; i <= 150; ++i) walled.cells[i].walls = 15;
  putBoard(walled);
  click(Form1->playBtn);
  EXPECT_EQ(game().gameMode(), gmGrid);
  EXPECT_EQ(message(), "fout: teveel groepen");
  EXPECT_TRUE(Form1->gridBtn->isPressed());
  EXPECT_FALSE(Form1->playBtn->isPressed());
  EXPECT_EQ(formState().marksShown, 0);
}

TEST_F(CommandTest, PlayFromGridStopsInDigitsModeWithoutShowingOptions) {
  gridFromLayout(5, 5, smallLayout);
  tick(Form1->CheckBox1);
  click(Form1->playBtn);
  EXPECT_EQ(game().gameMode(), gmDigits);
  EXPECT_TRUE(Form1->digitBtn->isPressed());
  EXPECT_FALSE(Form1->playBtn->isPressed());
  EXPECT_EQ(game().cursorCell(), 1);
  EXPECT_EQ(message(), "cijfers toevoegen(?), klik PLAY");
  EXPECT_FALSE(hasColourInCell(7, clGray)) << "no redraw yet";
  // The digits command shows them at once.
  click(Form1->gridBtn);
  click(Form1->digitBtn);
  EXPECT_TRUE(hasColourInCell(7, clGray));
  // Unticking hides them at once, ticking shows them again.
  tick(Form1->CheckBox1);
  EXPECT_FALSE(hasColourInCell(7, clGray));
  tick(Form1->CheckBox1);
  EXPECT_TRUE(hasColourInCell(7, clGray));
}

TEST_F(CommandTest, ContradictionKeepsDigitsModeAndWarnsWhateverTheBox) {
  gridFromLayout(5, 5, smallLayout);
  click(Form1->digitBtn);
  ASSERT_EQ(game().gameMode(), gmDigits);
  ASSERT_FALSE(Form1->warningbox->isChecked());
  // A 1 next to the one-cell group of cell 1 leaves that cell no option.
  cursorTo(7);
  type('1');
  EXPECT_EQ(game().cells()[7].digit, 1);
  EXPECT_EQ(message(), "geen opties in veld ");
  EXPECT_EQ(game().cells()[1].mark, 1);
  EXPECT_TRUE(hasColourInCell(1, Qt::red));
  click(Form1->playBtn);
  EXPECT_EQ(game().gameMode(), gmDigits);
  EXPECT_TRUE(Form1->digitBtn->isPressed());
  EXPECT_FALSE(Form1->playBtn->isPressed());
  // Delete takes the digit away and the circles with it.
  key(Qt::Key_Delete);
  EXPECT_EQ(game().cells()[7].digit, 0);
  EXPECT_EQ(formState().marksShown, 0);
  EXPECT_EQ(game().cells()[1].options, 2);
  click(Form1->playBtn);
  EXPECT_EQ(game().gameMode(), gmPlay);
  EXPECT_EQ(message(), "zoek oplossing..");
}

TEST_F(CommandTest, StrikingOutTheLastPlaceOfADigitWarnsWhenTicked) {
  gridFromLayout(5, 5, smallLayout);
  click(Form1->digitBtn);
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmPlay);
  tick(Form1->CheckBox1);
  tick(Form1->warningbox);
  // Strike option 2 out of the four cells of group 2 (cells 2 to 5).
  for (int cell = 2; cell <= 5; ++cell) {
    hover(at(cell, 36, 12));
    ASSERT_EQ(formState().hoverCell, cell);
    ASSERT_EQ(formState().hoverOption, 2);
    EXPECT_TRUE(hoverFrameIn(cell, 2));
    click(at(cell, 36, 12), Qt::RightButton);
    EXPECT_EQ(game().cells()[cell].options, 30 & ~4) << cell;
    if (cell < 5) {
      EXPECT_EQ(message(), "zoek oplossing..");
    }
  }
  EXPECT_EQ(message(), "optie 2 mist in groep ");
  for (int cell = 2; cell <= 5; ++cell) EXPECT_EQ(game().cells()[cell].mark, 1);
  EXPECT_EQ(game().cells()[1].mark, 0);
  EXPECT_EQ(game().cells()[6].options, 62) << "the digit is not taken from other cells";
  // "reset opts." gives the options back and removes the circles.
  click(Form1->optresetBtn);
  EXPECT_EQ(game().cells()[2].options, 30);
  EXPECT_EQ(formState().marksShown, 0);
}

TEST_F(CommandTest, CommandsThatDoNotApplyAreIgnored) {
  // Grid mode: hint, option reset, keys and the right button on a cell.
  const QString gridMessage = message();
  click(Form1->hintBtn);
  click(Form1->optresetBtn);
  type('3');
  key(Qt::Key_Right);
  EXPECT_EQ(message(), gridMessage);
  EXPECT_EQ(game().cursorCell(), 0);

  gridFromLayout(5, 5, smallLayout);
  click(Form1->digitBtn);
  cursorTo(12);
  type('2');
  ASSERT_EQ(game().cells()[12].digit, 2);
  // Digits mode: the digits command again, hint, option reset, right button.
  tick(Form1->CheckBox1);
  const std::uint8_t options13 = game().cells()[13].options;
  click(Form1->digitBtn);
  click(Form1->hintBtn);
  click(Form1->optresetBtn);
  hover(at(13, 8, 10));
  click(at(13, 8, 10), Qt::RightButton);
  EXPECT_EQ(game().gameMode(), gmDigits);
  EXPECT_TRUE(Form1->digitBtn->isPressed());
  EXPECT_EQ(game().cells()[12].digit, 2);
  EXPECT_EQ(game().cells()[13].options, options13);
  EXPECT_EQ(game().cursorCell(), 12);
  // Play mode: the play command again changes nothing.
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmPlay);
  click(Form1->hintBtn);
  const std::uint8_t count = game().hintCount();
  click(Form1->playBtn);
  EXPECT_EQ(game().gameMode(), gmPlay);
  EXPECT_EQ(game().hintCount(), count);
  // Keys 0 and 6 to 9 are ignored; 5 is never an option in the four-cell group.
  cursorTo(3);
  for (char ch : {'0', '6', '7', '8', '9', '5'}) type(ch);
  EXPECT_EQ(game().cells()[3].digit, 0);
}

TEST_F(CommandTest, ClearByMode) {
  const TestPuzzle& p = testPuzzle(QUOR_HINTS_SOLVE);
  // The first empty cell, and the first cell with a given digit.
  int empty = 1, given = 1;
  while (p.givens[std::size_t(empty - 1)] != 0) ++empty;
  while (p.givens[std::size_t(given - 1)] == 0) ++given;
  enterPuzzle(p);
  click(Form1->playBtn);
  cursorTo(empty);
  type(char('0' + p.solution[std::size_t(empty - 1)]));
  ASSERT_EQ(game().cells()[empty].kind, dkPlayed);
  click(Form1->hintBtn);
  click(Form1->hintBtn);
  ASSERT_GT(game().hintCount(), 0);
  click(Form1->clearBtn);
  EXPECT_EQ(game().gameMode(), gmPlay);
  EXPECT_EQ(message(), "zoek oplossing..");
  EXPECT_EQ(game().hintCount(), 0);
  for (int i = 1; i <= 36; ++i) ASSERT_EQ(game().cells()[i].digit, p.givens[std::size_t(i - 1)]) << i;
  // Back to digits mode: played digits go, given ones stay; clear then
  // removes the given digits too.
  type(char('0' + p.solution[std::size_t(empty - 1)]));
  click(Form1->digitBtn);
  EXPECT_EQ(game().gameMode(), gmDigits);
  EXPECT_EQ(game().cells()[empty].digit, 0);
  EXPECT_EQ(game().cells()[given].digit, p.givens[std::size_t(given - 1)]);
  click(Form1->clearBtn);
  for (int i = 1; i <= 36; ++i) ASSERT_EQ(game().cells()[i].digit, 0) << i;
  EXPECT_EQ(game().cells()[given].options, fullMask[game().board().groupSize[game().cells()[given].group]]);
  // The grid command empties everything but the walls.
  const std::uint8_t walls8 = game().cells()[8].walls;
  click(Form1->gridBtn);
  EXPECT_EQ(game().gameMode(), gmGrid);
  EXPECT_EQ(game().cells()[8].walls, walls8);
  EXPECT_EQ(game().cells()[8].group, 0);
  EXPECT_EQ(game().cells()[8].options, 0);
  EXPECT_EQ(game().cursorCell(), 0);
}

TEST_F(CommandTest, DeleteByMode) {
  gridFromLayout(5, 5, smallLayout);
  click(Form1->digitBtn);
  cursorTo(13);
  type('3');
  click(Form1->playBtn);
  cursorTo(19);
  type('1');
  ASSERT_EQ(game().cells()[19].kind, dkPlayed);
  ASSERT_EQ(game().cells()[14].options & 2, 0);
  key(Qt::Key_Delete);
  EXPECT_EQ(game().cells()[19].digit, 0);
  EXPECT_EQ(game().cells()[14].options & 2, 2) << "the digit comes back around it";
  cursorTo(13);
  key(Qt::Key_Delete);
  EXPECT_EQ(game().cells()[13].digit, 3) << "a given digit stays in play mode";
  key(Qt::Key_Right);
  key(Qt::Key_Delete);
  EXPECT_EQ(game().cursorCell(), 14);
  EXPECT_EQ(game().cells()[14].digit, 0);
}

TEST_F(CommandTest, DeleteWithoutCursorLeavesTheCircles) {
  click(Form1->digitBtn);  // refused: circles everywhere
  ASSERT_EQ(formState().marksShown, 1);
  key(Qt::Key_Delete);
  EXPECT_EQ(formState().marksShown, 1);
  EXPECT_EQ(game().cells()[5].mark, 1);
}

TEST_F(CommandTest, HelpHandsThePageToTheDesktop) {
  click(Form1->helpBtn);
  ASSERT_EQ(openedUrls.size(), 1u);
  EXPECT_TRUE(openedUrls[0].toString().endsWith("quor-ned.html")) << openedUrls[0].toString().toStdString();
}

// Wall strokes: each case presses inside the board, moves to one point and
// releases; the cells that get a wall bit, or none.
TEST_F(CommandTest, WallStrokesActInTheirEdgeZonesOnly) {
  struct Case {
    int x, y;
    int cell, bit, neighbour, neighbourBit;  // cell 0: nothing changes
  };
  const Case cases[] = {
      {50, 70, 17, wallLeft, 16, wallRight},
      {95, 60, 0, 0, 0, 0},
      {95, 61, 17, wallRight, 18, wallLeft},
      {95, 80, 0, 0, 0, 0},
      {96, 80, 18, wallLeft, 17, wallRight},
      {9, 100, 0, 0, 0, 0},
      {100, 9, 0, 0, 0, 0},
      {709, 100, 0, 0, 0, 0},
      {708, 120, 0, 0, 0, 0},
      {70, 100, 32, wallTop, 17, wallBottom},
      {70, 89, 17, wallBottom, 32, wallTop},
  };
  for (const Case& c : cases) {
    applyMove(TMove::only(TMoveKind::borderWalls));
    drag(QPoint(300, 300), QPoint(c.x, c.y));
    for (int i = 1; i <= 150; ++i) {
      std::uint8_t expected = 0;
      const int r = (i - 1) / 15, col = (i - 1) % 15;
      if (r == 0) expected |= wallTop;
      if (r == 9) expected |= wallBottom;
      if (col == 0) expected |= wallLeft;
      if (col == 14) expected |= wallRight;
      if (i == c.cell) expected |= std::uint8_t(c.bit);
      if (i == c.neighbour) expected |= std::uint8_t(c.neighbourBit);
      ASSERT_EQ(game().cells()[i].walls, expected) << "point " << c.x << "," << c.y << " cell " << i;
    }
  }
  // A press without a move changes nothing; the right button erases.
  applyMove(TMove::only(TMoveKind::borderWalls));
  drag(QPoint(60, 70), QPoint(50, 70));
  ASSERT_EQ(game().cells()[17].walls, wallLeft);
  click(QPoint(50, 70));
  EXPECT_EQ(game().cells()[17].walls, wallLeft);
  drag(QPoint(60, 70), QPoint(50, 70), Qt::RightButton);
  EXPECT_EQ(game().cells()[17].walls, 0);
  EXPECT_EQ(game().cells()[16].walls, wallLeft) << "only its border wall is left";
  // A press in the border band starts no stroke.
  drag(QPoint(5, 70), QPoint(50, 70));
  EXPECT_EQ(game().cells()[17].walls, 0);
  // Three black lines for a wall drawn from both sides.
  drag(QPoint(60, 70), QPoint(50, 70));
  EXPECT_EQ(pixel(QPoint(47, 70)), QColor(Qt::black));
  EXPECT_EQ(pixel(QPoint(48, 70)), QColor(Qt::black));
  EXPECT_EQ(pixel(QPoint(49, 70)), QColor(Qt::black));
}

TEST_F(CommandTest, CursorKeysStopAtTheBoardsEnds) {
  const TestPuzzle& p = testPuzzle("basic-15x10-1");
  putBoard(gridBoard(p));
  click(Form1->digitBtn);
  ASSERT_EQ(game().gameMode(), gmDigits);
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  const Case cases[] = {
      {15, Qt::Key_Right, 16}, {16, Qt::Key_Left, 15},    {15, Qt::Key_Space, 16},   {16, Qt::Key_Backspace, 15},
      {1, Qt::Key_Left, 1},    {1, Qt::Key_Backspace, 1}, {150, Qt::Key_Right, 150}, {150, Qt::Key_Space, 150},
      {7, Qt::Key_Up, 7},      {22, Qt::Key_Up, 7},       {140, Qt::Key_Down, 140},  {125, Qt::Key_Down, 140},
      {40, Qt::Key_A, 40},     {40, Qt::Key_Shift, 40},
  };
  for (const Case& c : cases) {
    cursorTo(c.from);
    key(c.key);
    EXPECT_EQ(game().cursorCell(), c.to) << c.from << " key " << c.key;
  }
  // A click moves the cursor only from a cell's centre square.
  click(at(33, 16, 32));
  EXPECT_EQ(game().cursorCell(), 33);
  click(at(34, 15, 24));
  EXPECT_EQ(game().cursorCell(), 33);
  click(at(34, 24, 33));
  EXPECT_EQ(game().cursorCell(), 33);
}

TEST_F(CommandTest, ClickingAnOptionPlacesItAndLeavesTheCursor) {
  gridFromLayout(5, 5, smallLayout);
  tick(Form1->CheckBox1);
  click(Form1->digitBtn);
  hover(at(13, 36, 35));  // option 5
  ASSERT_EQ(formState().hoverCell, 13);
  ASSERT_EQ(formState().hoverOption, 5);
  EXPECT_TRUE(hoverFrameIn(13, 5));
  click(at(13, 36, 35));
  EXPECT_EQ(game().cells()[13].digit, 5);
  EXPECT_EQ(game().cells()[13].kind, dkGiven);
  EXPECT_EQ(game().cursorCell(), 1);
  EXPECT_EQ(formState().hoverCell, 0);
  // In the border band a framed option does nothing, and stays framed.
  hover(at(11, 8, 12));
  ASSERT_EQ(formState().hoverCell, 11);
  click(at(11, 8, 12));
  EXPECT_EQ(game().cells()[11].digit, 0);
  EXPECT_EQ(formState().hoverCell, 11);
}

// The option under the mouse is forgotten when the mouse leaves the board,
// when "opties" is unticked and when the mode changes, so that a later press
// elsewhere never places it.
TEST_F(CommandTest, FramedOptionIsForgottenWhenItCanNoLongerBeClicked) {
  gridFromLayout(5, 5, smallLayout);
  tick(Form1->CheckBox1);
  click(Form1->digitBtn);
  const QPoint elsewhere = at(19, 24, 44);  // neither an option nor a centre

  hover(at(13, 10, 10));
  ASSERT_EQ(formState().hoverCell, 13);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Form1->PaintBox1, &leave);
  EXPECT_EQ(formState().hoverCell, 0);
  EXPECT_NE(pixel(at(13, 4, 5)), clBlue) << "the frame is wiped";
  click(elsewhere);
  EXPECT_EQ(game().cells()[13].digit, 0);

  hover(at(13, 10, 10));
  ASSERT_EQ(formState().hoverCell, 13);
  tick(Form1->CheckBox1);
  EXPECT_EQ(formState().hoverCell, 0);
  click(elsewhere);
  EXPECT_EQ(game().cells()[13].digit, 0);

  tick(Form1->CheckBox1);
  hover(at(13, 10, 10));
  ASSERT_EQ(formState().hoverCell, 13);
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmPlay);
  EXPECT_EQ(formState().hoverCell, 0);
  click(elsewhere);
  click(elsewhere, Qt::RightButton);
  EXPECT_EQ(game().cells()[13].digit, 0);
  EXPECT_EQ(game().cells()[13].options, 62);
}

// A size button held down steps at once and then on every tick of the timer,
// down to the limit, clearing the inner walls at every step.
TEST_F(CommandTest, HeldSizeButtonRepeats) {
  ASSERT_EQ(Form1->Timer1->interval(), 333);
  QSignalSpy ticks(Form1->Timer1, &QTimer::timeout);
  QTest::mousePress(Form1->hminBtn, Qt::LeftButton, {}, Form1->hminBtn->rect().center());
  EXPECT_EQ(game().gridWidth(), 14);
  EXPECT_EQ(Form1->StaticText1->text(), "14");
  EXPECT_TRUE(Form1->Timer1->isActive());
  for (int expected = 13; expected >= 5; --expected) {
    applyMove(TMove::wall(7, wallBottom, true));  // an inner wall at every width
    ASSERT_TRUE(ticks.wait(5000));
    ASSERT_EQ(game().gridWidth(), expected);
    ASSERT_EQ(Form1->StaticText1->text(), QString::number(expected));
    ASSERT_EQ(game().cells()[7].walls & wallBottom, 0);
  }
  applyMove(TMove::wall(7, wallBottom, true));
  ASSERT_TRUE(ticks.wait(5000));
  EXPECT_EQ(game().gridWidth(), 5) << "stays at the limit";
  EXPECT_EQ(game().cells()[7].walls, 0) << "but still clears the inner walls";
  QTest::mouseRelease(Form1->hminBtn, Qt::LeftButton, {}, Form1->hminBtn->rect().center());
  EXPECT_FALSE(Form1->Timer1->isActive());
  EXPECT_EQ(Form1->PaintBox1->width(), 241);
  EXPECT_EQ(Form1->PaintBox1->x(), 247);
}

TEST_F(CommandTest, SizeButtonsOnlyInGridMode) {
  gridFromLayout(5, 5, smallLayout);
  click(Form1->digitBtn);
  for (TSpeedButton* b : {Form1->hplusBtn, Form1->hminBtn, Form1->vplusBtn, Form1->vminBtn})
    EXPECT_FALSE(b->isEnabled());
  setMessage("x");
  Form1->hplusBtnMouseDown(Form1->hplusBtn, mbLeft, 5, 5);  // as if the press got through
  EXPECT_EQ(message(), "");
  EXPECT_EQ(game().gridWidth(), 5);
  EXPECT_FALSE(Form1->Timer1->isActive());
}

// Cells that come onto the board when it grows start empty.
TEST_F(CommandTest, GrowingBoardBringsEmptyCells) {
  gridFromLayout(5, 5, smallLayout);
  TBoard left = boardCopy();
  for (int i = 26; i <= 150; ++i) left.cells[i] = {dkGiven, 3, 8, 40, 15, 1};  // left from a larger puzzle
  putBoard(left);
  tapSizeButton(Form1->hplusBtn);
  ASSERT_EQ(game().gridWidth(), 6);
  for (int i = 26; i <= 30; ++i) {
    EXPECT_EQ(game().cells()[i].digit | game().cells()[i].kind | game().cells()[i].options | game().cells()[i].group |
                  game().cells()[i].mark,
              0)
        << i;
  }
  EXPECT_EQ(game().cells()[30].walls, wallBottom | wallRight);
  EXPECT_EQ(game().cells()[31].digit, 3) << "cells past the board are not touched";
  Form1->PaintBox1->repaintNow();
  EXPECT_FALSE(hasColourInCell(27, Qt::red));
}

}  // namespace
