// A fresh main window for each test, driven through its mouse and key events.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <string>
#include <vector>

#include "Unit1.h"
#include "hint_text.h"
#include "messages.h"
#include "puzzle_data.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Pixels of the board for a cell (1-based) and an offset inside it.
  static QPoint at(int cell, int dx, int dy);

  // Mouse on the board.
  static void press(QPoint p, Qt::MouseButton button = Qt::LeftButton);
  static void release(QPoint p, Qt::MouseButton button = Qt::LeftButton);
  static void click(QPoint p, Qt::MouseButton button = Qt::LeftButton);
  static void hover(QPoint p);  // a move with no button held
  static void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
  // The mouse over option digit d of a cell, then a click on it: the left
  // button places the digit, the right one strikes it out.
  static void clickOption(int cell, int d, Qt::MouseButton button = Qt::LeftButton);

  // Controls.
  static void click(QWidget* control);
  // Every open and save dialog from now on answers with this file.
  static void answerDialogsWith(const QString& fileName);
  static void tapSizeButton(TSpeedButton* button);  // one press and release
  static void tick(TCheckBox* box);                 // toggles it as the user would

  // Keys, sent to the window.
  static void key(Qt::Key k);
  // Ctrl+N, or Ctrl+Shift+N for a deep puzzle, and the wait until the puzzle
  // that it asks for is made (and taken in, where the window takes it).
  static void newPuzzleKeys(bool deep);
  static void type(char ch);

  // Puts a board and a mode into the window's game as a new board, the way
  // the tests set up a board without drawing it; nothing is drawn.
  static void putBoard(const TBoard& board, TGameMode mode = gmGrid);
  // The window's board, to change and put back with putBoard.
  static TBoard boardCopy() { return game().board(); }

  static QString message();
  static QColor pixel(QPoint p);
  // The window's picture against the state (walls, digits, options when
  // "opties" is ticked outside grid mode, the cursor, the red circles):
  // empty when the board shows it, else the first thing that is wrong. The
  // hint frames given must be drawn as well, and no others.
  static std::string boardPictureFault(const std::vector<TOptionMark>& frames = {});
  // The same with a part of a chain's picture on the board: the cells it
  // draws in are not compared with the state; in them each mark that the
  // model lists for the part (chainPicture) shows: a digit of the chain, a
  // struck option and a framed cell in its branch's colour, lighter for the
  // earlier parts, and each contradiction's cells circled red.
  // The part is the one shown (0) or the one given.
  static std::string chainPictureFault(const TChain& chain, const std::vector<TOptionMark>& frames = {}, int part = 0);

  // The whole way of a puzzle through the window: the size set with the size
  // buttons, the walls drawn by strokes, "cijfers", the givens typed.
  static void enterPuzzle(const TestPuzzle& p);
  // Sets the cursor on a cell with the arrow keys.
  static void cursorTo(int cell);
  // Types the solution digit into every empty cell.
  static void typeSolution(const TestPuzzle& p);

  std::vector<QUrl> openedUrls;
};
