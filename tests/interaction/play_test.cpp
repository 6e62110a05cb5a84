// Real puzzles through the window from start to end: the size buttons, the
// walls drawn with the mouse, the givens typed, play mode and the hints.
#include <QTimer>

#include "window_fixture.h"

namespace {

// Clicks "hint" until the message line stops asking for more; returns the clicks.
int clickHintsToTheEnd(int limit) {
  int clicks = 0;
  while (clicks < limit) {
    WindowTest::click(static_cast<QWidget*>(Form1->hintBtn));
    ++clicks;
    if (game().gameMode() == gmSolved || WindowTest::message() == "geen hints gevonden") break;
  }
  return clicks;
}

void expectSolution(const TestPuzzle& p) {
  for (int i = 0; i < p.width * p.height; ++i)
    ASSERT_EQ(game().cells()[i + 1].digit, p.solution[std::size_t(i)]) << p.id << " cell " << i + 1;
}

class PlayTest : public WindowTest {};

TEST_F(PlayTest, StartState) {
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper");
  EXPECT_EQ(message(), "teken lijnen, klik DIGIT");
  EXPECT_TRUE(Form1->gridBtn->isPressed());
  EXPECT_FALSE(Form1->digitBtn->isPressed());
  EXPECT_FALSE(Form1->playBtn->isPressed());
  for (TSpeedButton* b : {Form1->hplusBtn, Form1->hminBtn, Form1->vplusBtn, Form1->vminBtn})
    EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(Form1->StaticText1->text(), "15");
  EXPECT_EQ(Form1->StaticText2->text(), "10");
  EXPECT_EQ(game().cursorCell(), 0);
  EXPECT_EQ(game().cells()[1].walls, 3);
  EXPECT_EQ(game().cells()[150].walls, 12);
  EXPECT_EQ(game().cells()[77].walls, 0);
  // Only the outer border is drawn as walls: a black wall line inside cell 1
  // at offset 1, none between cells 1 and 2.
  EXPECT_EQ(pixel(at(1, 1, 20)), QColor(Qt::black));
  EXPECT_EQ(pixel(at(1, 47, 20)), QColor(Qt::white));
}

// A puzzle that the hints solve, start to end through the window.
TEST_F(PlayTest, HintsSolveARealPuzzle) {
  const TestPuzzle& p = testPuzzle(QUOR_HINTS_SOLVE);
  enterPuzzle(p);
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmPlay);
  EXPECT_EQ(message(), "zoek oplossing..");
  tick(Form1->CheckBox1);
  ASSERT_TRUE(Form1->CheckBox1->isChecked());

  const int clicks = clickHintsToTheEnd(400);
  ASSERT_EQ(game().gameMode(), gmSolved) << message().toStdString();
  expectSolution(p);
  // The last click carried out the last hint and found nothing more.
  EXPECT_EQ(game().hintCount(), clicks - 1);
  EXPECT_EQ(message(), QString("Puzzel is opgelost. Gefeliciteerd ! (%1 hints)").arg(clicks - 1));
  for (int i = 1; i <= p.width * p.height; ++i)
    if (p.givens[std::size_t(i - 1)] == 0) {
      EXPECT_EQ(game().cells()[i].kind, dkPlayed) << i;
    }
}

// A puzzle on which the hints stall: the rest of the solution is typed.
TEST_F(PlayTest, StalledHintsFinishedByTyping) {
  const TestPuzzle& p = testPuzzle(QUOR_HINTS_STALL);
  enterPuzzle(p);
  click(Form1->playBtn);
  tick(Form1->CheckBox1);
  const int clicks = clickHintsToTheEnd(400);
  ASSERT_EQ(message(), "geen hints gevonden");
  ASSERT_EQ(game().gameMode(), gmPlay);
  const std::uint8_t shown = game().hintCount();
  EXPECT_EQ(shown, clicks - 1);
  // Nothing the hints did is wrong.
  for (int i = 0; i < p.width * p.height; ++i) {
    const TCell& cell = game().cells()[i + 1];
    if (cell.digit != 0) {
      ASSERT_EQ(cell.digit, p.solution[std::size_t(i)]);
    } else {
      ASSERT_TRUE(cell.options & (1u << p.solution[std::size_t(i)]));
    }
  }
  typeSolution(p);
  ASSERT_EQ(game().gameMode(), gmSolved);
  expectSolution(p);
  EXPECT_EQ(message(), QString("Puzzel is opgelost. Gefeliciteerd ! (%1 hints)").arg(shown));
}

// Solving by hand without any hint: no count in the message; given digits
// cannot be overtyped or deleted in play mode.
TEST_F(PlayTest, SolvedByHandWithoutHints) {
  const TestPuzzle& p = testPuzzle("basic-6x6-1");
  enterPuzzle(p);
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmPlay);
  // On the first given cell, typing its digit again or deleting it changes
  // nothing.
  int given = 1;
  while (p.givens[std::size_t(given - 1)] == 0) ++given;
  const std::uint8_t d = p.givens[std::size_t(given - 1)];
  ASSERT_EQ(game().cells()[given].digit, d);
  cursorTo(given);
  type(char('0' + d));
  key(Qt::Key_Delete);
  EXPECT_EQ(game().cells()[given].digit, d);
  EXPECT_EQ(game().cells()[given].kind, dkGiven);
  typeSolution(p);
  ASSERT_EQ(game().gameMode(), gmSolved);
  EXPECT_EQ(message(), "Puzzel is opgelost. Gefeliciteerd !");
  // In solved mode the cursor still moves, digits and the mouse do nothing.
  cursorTo(1);
  key(Qt::Key_Right);
  EXPECT_EQ(game().cursorCell(), 2);
  key(Qt::Key_Delete);
  EXPECT_EQ(game().cells()[2].digit, p.solution[1]);
}

}  // namespace
