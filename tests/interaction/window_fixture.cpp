/*
 * Drives the puzzle window by sending Qt mouse and key events to the global Form1, then reads the
 * outcome from game(), formState() and the painted image. Helpers that use Form1 work only between
 * SetUp and TearDown. Small gestures build the larger ones: enterPuzzle sizes the grid, strokes
 * the walls and types the givens, and checks the model after each stage. The picture checks return
 * text, empty for a match. A failed ASSERT ends only the helper it stands in, so a caller that
 * must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
 */
#include "window_fixture.h"

#include <QApplication>

#include "board_look.h"

void WindowTest::SetUp() {
  resetWindowState();
  // Assigned before the first ASSERT: GoogleTest runs TearDown even when SetUp fails, and TearDown
  // uses Form1.
  Form1 = new TForm1;
  Form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  Form1->PaintBox1->repaintNow();
  // The opener records the address and reports success within the same call, so no browser starts.
  // It captures this fixture, which lives for one test only.
  setUrlOpener([this](const QUrl& url, const std::function<void(bool)>& reply) {
    openedUrls.push_back(url);
    reply(true);
  });
}

void WindowTest::TearDown() {
  Form1->Timer1->stop();
  delete Form1;
  Form1 = nullptr;
  // Replaces the opener that points to this fixture, which is about to be destroyed.
  setUrlOpener([](const QUrl&, const std::function<void(bool)>&) {});
}

QPoint WindowTest::at(int cell, int dx, int dy) {
  const TBoardPoint o = cellOrigin(std::uint8_t(cell));
  return QPoint(o.x + dx, o.y + dy);
}

void WindowTest::press(QPoint p, Qt::MouseButton button) { QTest::mousePress(Form1->PaintBox1, button, {}, p); }

void WindowTest::release(QPoint p, Qt::MouseButton button) { QTest::mouseRelease(Form1->PaintBox1, button, {}, p); }

void WindowTest::click(QPoint p, Qt::MouseButton button) {
  press(p, button);
  release(p, button);
}

void WindowTest::hover(QPoint p) {
  // Built by hand to carry no button, unlike the move inside a drag. sendEvent delivers it before
  // returning, so the hover state can be read straight away.
  QMouseEvent move(QEvent::MouseMove, p, Form1->PaintBox1->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Form1->PaintBox1, &move);
}

void WindowTest::drag(QPoint from, QPoint to, Qt::MouseButton button) {
  press(from, button);
  QTest::mouseMove(Form1->PaintBox1, to);
  release(to, button);
}

void WindowTest::clickOption(int cell, int d, Qt::MouseButton button) {
  const TRect32& r = optionRect[d];
  // The point is relative to the cell: the middle of the option's rectangle, one pixel to the
  // right.
  const QPoint p = at(cell, (r.left + r.right) / 2 + 1, (r.top + r.bottom) / 2);
  hover(p);
  ASSERT_EQ(formState().hoverCell, cell);
  ASSERT_EQ(formState().hoverOption, d);
  click(p, button);
}

void WindowTest::click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

void WindowTest::tapSizeButton(TSpeedButton* button) {
  QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
  QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
}

// Clicks near the left edge, on the box itself; the centre of a wide control can lie beyond the
// label, where a Qt check box does not react.
void WindowTest::tick(TCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

void WindowTest::key(Qt::Key k) { QTest::keyClick(Form1, k); }

void WindowTest::type(char ch) { QTest::keyClick(Form1, ch); }

void WindowTest::putBoard(const TBoard& board, TGameMode mode) { applyMove(TMove::newBoard(board, mode)); }

QString WindowTest::message() { return Form1->msglabel->text(); }

// Shows the board as last painted, so a change made through putBoard is not seen until a repaint.
QColor WindowTest::pixel(QPoint p) { return Form1->PaintBox1->image().pixelColor(p); }

namespace {

std::string pictureFault(const std::vector<TOptionMark>& frames, const std::vector<int>& unchecked) {
  const QImage window = Form1->grab().toImage();
  const TPixelAt picture = [&window](int x, int y) {
    const QRgb c = window.pixel(x, y);
    return TRgb{qRed(c), qGreen(c), qBlue(c)};
  };
  // The grab covers the whole window, so the comparison needs the board's offset in it.
  const QPoint board = Form1->PaintBox1->pos();
  const bool optionsShown = Form1->CheckBox1->isChecked() && game().gameMode() != gmGrid;
  TBoardLook look = modelLook(game().board(), optionsShown, game().cursorCell());
  look.frames = frames;
  look.unchecked = unchecked;
  return checkBoard(picture, {board.x(), board.y()}, look);
}

// How many pixels inside a cell (its grid lines and walls left out) have the
// colour.
int pixelsInCell(int cell, const QColor& colour) {
  const QImage& image = Form1->PaintBox1->image();
  const TBoardPoint o = cellOrigin(std::uint8_t(cell));
  int count = 0;
  // Offsets 2 to 46 both ways, 45 x 45 pixels. They are used as image pixels without zoom
  // conversion, so the count fits 48-pixel cells only.
  for (int y = o.y + 2; y < o.y + 47; ++y)
    for (int x = o.x + 2; x < o.x + 47; ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

}  // namespace

void WindowTest::answerDialogsWith(const QString& fileName) {
  // The name is captured by value because the chooser is called after this function has returned.
  TFileDialog::setChooser([fileName](TFileDialog::Kind, QString& name) {
    name = fileName;
    return true;
  });
}

void WindowTest::newPuzzleKeys(bool deep) {
  QTest::keyClick(Form1, Qt::Key_N, deep ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
  // At most 1000 waits of 10 ms; qWait keeps handling events meanwhile.
  for (int k = 0; k < 1000 && puzzleBeingMade(); ++k) QTest::qWait(10);
  ASSERT_FALSE(puzzleBeingMade()) << "the puzzle was not made within ten seconds";
}

std::string WindowTest::boardPictureFault(const std::vector<TOptionMark>& frames) { return pictureFault(frames, {}); }

std::string WindowTest::chainPictureFault(const TChain& chain, const std::vector<TOptionMark>& frames, int part) {
  if (part == 0) part = game().shownPart();
  std::vector<int> unchecked;
  for (const TChainMark& m : chainPicture(game().board(), chain, part)) {
    // Each marked cell is left out of the final comparison, as the plain state does not describe
    // what the chain draws there.
    unchecked.push_back(m.cell);
    const QColor colour = chainBranchColour(m.branch, m.earlier);
    const std::string where = "cell " + std::to_string(m.cell) + ", step " + std::to_string(m.step) + " of branch " +
                              std::to_string(m.branch + 1) + (m.earlier ? " (earlier part)" : "");
    // Text is drawn smooth: only the inside of a stroke has the exact colour.
    switch (m.kind) {
      case cmAssumed:
      case cmPlaced:
        // The thresholds are minimums for the whole cell: another mark of the same colour in it
        // counts too.
        if (pixelsInCell(m.cell, colour) < 8) return where + ": no digit in its colour";
        break;
      case cmStruck:
        if (pixelsInCell(m.cell, colour) < 5) return where + ": option " + std::to_string(m.digit) + " not struck";
        break;
      case cmFramed:
        if (pixelsInCell(m.cell, colour) < 100) return where + ": not framed";
        break;
      case cmCircled:
        if (pixelsInCell(m.cell, QColor(255, 0, 0)) < 60) return where + ": not circled";
        break;
      default: break;
    }
  }
  return pictureFault(frames, unchecked);
}

void WindowTest::enterPuzzle(const TestPuzzle& p) {
  // The number of taps is fixed at the start: from width 9 to 6, three taps on hminBtn and none on
  // hplusBtn. The asserts below show whether each tap changed the size by one.
  for (int w = game().gridWidth(); w > p.width; --w) tapSizeButton(Form1->hminBtn);
  for (int w = game().gridWidth(); w < p.width; ++w) tapSizeButton(Form1->hplusBtn);
  for (int h = game().gridHeight(); h > p.height; --h) tapSizeButton(Form1->vminBtn);
  for (int h = game().gridHeight(); h < p.height; ++h) tapSizeButton(Form1->vplusBtn);
  ASSERT_EQ(game().gridWidth(), p.width);
  ASSERT_EQ(game().gridHeight(), p.height);
  Form1->PaintBox1->repaintNow();

  // One stroke along every inner side between two groups: the right zone of
  // the left cell, the bottom zone of the upper cell.
  const std::vector<std::uint8_t> walls = layoutWalls(p);
  for (int i = 0; i < p.width * p.height; ++i) {
    // Cells count from 1 along the rows: at width 6, i = 7 is cell 8, with c = 1 and r = 1.
    const int cell = i + 1, c = i % p.width, r = i / p.width;
    if (c < p.width - 1 && (walls[std::size_t(i)] & wallRight)) drag(at(cell, 30, 20), at(cell, 45, 20));
    if (r < p.height - 1 && (walls[std::size_t(i)] & wallBottom)) drag(at(cell, 24, 30), at(cell, 24, 45));
  }
  // Compares the full wall mask, so the side that a stroke also sets in the neighbouring cell is
  // checked, and so are the outer edges.
  for (int i = 0; i < p.width * p.height; ++i) ASSERT_EQ(game().cells()[i + 1].walls, walls[std::size_t(i)]) << i + 1;

  click(Form1->digitBtn);
  ASSERT_EQ(game().gameMode(), gmDigits) << message().toStdString();
  ASSERT_EQ(game().cursorCell(), 1);
  for (int i = 0; i < p.width * p.height; ++i) {
    if (p.givens[std::size_t(i)] != 0) type(char('0' + p.givens[std::size_t(i)]));
    // Pressed for cells without a given too, which keeps the cursor on cell i + 1; the loop never
    // reads the cursor, and the asserts below catch a digit that landed elsewhere.
    key(Qt::Key_Right);
  }
  for (int i = 0; i < p.width * p.height; ++i) {
    ASSERT_EQ(game().cells()[i + 1].digit, p.givens[std::size_t(i)]) << i + 1;
    if (p.givens[std::size_t(i)] != 0) {
      ASSERT_EQ(game().cells()[i + 1].kind, dkGiven);
    }
  }
}

// At most one of the loops has work to do. Both reread the cursor after each key, so they rely on
// the arrows crossing row ends and on a cell that the cursor can reach.
void WindowTest::cursorTo(int cell) {
  while (game().cursorCell() > cell) key(Qt::Key_Left);
  while (game().cursorCell() < cell) key(Qt::Key_Right);
}

void WindowTest::typeSolution(const TestPuzzle& p) {
  for (int i = 0; i < p.width * p.height; ++i) {
    // Givens and digits entered earlier stay as they are, even where they differ from the
    // solution.
    if (game().cells()[i + 1].digit != 0) continue;
    cursorTo(i + 1);
    type(char('0' + p.solution[std::size_t(i)]));
  }
}
