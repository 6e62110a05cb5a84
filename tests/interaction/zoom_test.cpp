// A window that grows: the board, what is drawn on it and the message line
// grow with the window, clicks and strokes still find their cells, the zoom
// keys step the size, and the size is kept between runs. These tests run on
// an offscreen screen of 1920 x 1200 (zoom_main.cpp).
#include "zoom.h"

#include <QSettings>
#include <QTemporaryDir>

#include "window_fixture.h"

namespace {

constexpr QSize screenSize{1920, 1200};

class ZoomTest : public WindowTest {
 protected:
  // The window at the size of the cells, once the board has followed.
  static void growTo(int cells) {
    Form1->resize(windowSizeFor(cells));
    ASSERT_TRUE(QTest::qWaitFor([cells] { return shownCellPixels() == cells; }, 5000)) << cells;
    Form1->PaintBox1->repaintNow();
  }

  static void zoomKeys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(Form1, key, modifiers);
  }

  // The middle of the block of image pixels that show the board's pixel p.
  static QPoint shown(QPoint p) {
    const TCanvas* c = Form1->PaintBox1->Canvas();
    return {(c->toImage(p.x()) + c->toImage(p.x() + 1) - 1) / 2, (c->toImage(p.y()) + c->toImage(p.y() + 1) - 1) / 2};
  }

  static void hoverShown(QPoint image) {
    QMouseEvent move(QEvent::MouseMove, image, Form1->PaintBox1->mapToGlobal(image), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Form1->PaintBox1, &move);
  }

  // The pixels of the board's image that are not the start picture's pixel
  // of their block.
  static int pixelsOffTheirBlock(const QImage& start) {
    const QImage& image = Form1->PaintBox1->image();
    const TCanvas* c = Form1->PaintBox1->Canvas();
    int off = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        off += image.pixel(x, y) != start.pixel(c->fromImage(x), c->fromImage(y));
    return off;
  }
};

TEST(ZoomSizes, WindowAndCellSizesAgreeAtEveryZoom) {
  EXPECT_EQ(windowSizeFor(48), QSize(746, 664));
  EXPECT_EQ(windowSizeFor(96), QSize(8 + 2 * 738, 120 + 2 * 544));
  for (int cells = startCellPixels; cells <= largestCellPixels; ++cells) {
    const QSize size = windowSizeFor(cells);
    EXPECT_EQ(cellPixelsFor(size), cells);
    EXPECT_EQ(cellPixelsFor(size + QSize(10, 10)), cells) << "a little more room gives no larger cells";
    if (cells == startCellPixels) continue;
    EXPECT_EQ(cellPixelsFor(size - QSize(1, 0)), cells - 1) << "one pixel too narrow";
    EXPECT_EQ(cellPixelsFor(size - QSize(0, 1)), cells - 1) << "one pixel too low";
  }
  EXPECT_EQ(cellPixelsFor(QSize(700, 600)), 48) << "below the start size the cells stay 48";
  EXPECT_EQ(cellPixelsFor(QSize(2000, 700)), 51) << "a wide, low window: the height decides";
  EXPECT_EQ(cellPixelsFor(QSize(9000, 9000)), largestCellPixels);

  const QSize big(4000, 4000);
  const struct {
    int cells;
    QSize room;
    int in, out;
  } steps[] = {
      {48, big, 56, 48},
      {50, big, 56, 48},
      {56, big, 64, 48},
      {57, big, 64, 56},
      {48, windowSizeFor(52), 52, 48},
      {48, QSize(700, 600), 48, 48},
      {60, windowSizeFor(58), 60, 56},
      {largestCellPixels, QSize(9000, 9000), largestCellPixels, 232},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(zoomedIn(s.cells, s.room), s.in) << s.cells;
    EXPECT_EQ(zoomedOut(s.cells), s.out) << s.cells;
  }
}

// The grid, the walls and the cursor at every size are the start picture's
// pixels grown to blocks; back at the start size the picture is the start
// picture again, pixel for pixel, and so are the places of the board and the
// message line.
TEST_F(ZoomTest, TheBoardGrowsAsBlocksOfTheStartPictureAndComesBackPixelForPixel) {
  putBoard(layoutBoard(15, 10, stripLayout()));
  applyMove(TMove::cursor(17));
  Form1->PaintBox1->invalidate();
  Form1->PaintBox1->repaintNow();
  const QImage start = Form1->PaintBox1->image().copy();
  ASSERT_EQ(Form1->PaintBox1->geometry(), QRect(8, 128, 721, 481));
  ASSERT_EQ(Form1->msglabel->geometry(), QRect(8, 624, 721, 25));
  const int startFont = Form1->msglabel->font().pixelSize();

  for (const int cells : {56, 60, 96, 131}) {
    SCOPED_TRACE(cells);
    ASSERT_NO_FATAL_FAILURE(growTo(cells));
    const QRect box = Form1->PaintBox1->geometry();
    EXPECT_EQ(box, QRect(8, 120 + 8 * cells / 48, 721 * cells / 48, 481 * cells / 48));
    EXPECT_EQ(Form1->PaintBox1->image().size(), box.size());
    EXPECT_EQ(pixelsOffTheirBlock(start), 0);
    EXPECT_EQ(Form1->msglabel->geometry(), QRect(8, 120 + 504 * cells / 48, 721 * cells / 48, 25 * cells / 48));
    EXPECT_GT(Form1->msglabel->font().pixelSize(), startFont);
    // The window's surface has the window's size, with the frame round the board.
    const QImage& surface = *Form1->Canvas()->image();
    ASSERT_EQ(surface.size(), Form1->size());
    EXPECT_EQ(surface.pixelColor(box.left() - 1, box.top() - 1), clBlack);
    EXPECT_EQ(surface.pixelColor(box.right() + 1, box.bottom() + 1), clBlack);
    EXPECT_EQ(surface.pixelColor(box.right() + 2, box.bottom() + 2), clBtnFace());
  }
  ASSERT_NO_FATAL_FAILURE(growTo(48));
  EXPECT_TRUE(Form1->PaintBox1->image() == start);
  EXPECT_EQ(Form1->PaintBox1->geometry(), QRect(8, 128, 721, 481));
  EXPECT_EQ(Form1->msglabel->geometry(), QRect(8, 624, 721, 25));
  EXPECT_EQ(Form1->msglabel->font().pixelSize(), startFont);
  EXPECT_EQ(Form1->Canvas()->image()->size(), QSize(746, 664));
}

// Through the mouse events of the grown board: the edges of an option's area,
// a click in a cell's centre, a wall stroke's edge zone, each on the last and
// first image pixel of the board's pixels on either side of the edge.
TEST_F(ZoomTest, ClicksOptionsAndStrokesFindTheirCellsAtEverySize) {
  int startInk = 0;
  for (const int cells : {48, 60, 96, 131}) {
    SCOPED_TRACE(cells);
    ASSERT_NO_FATAL_FAILURE(growTo(cells));
    const TCanvas* c = Form1->PaintBox1->Canvas();
    // A stroke: the right edge zone of cell 17 begins 41 pixels into it.
    putBoard(layoutBoard(15, 10, std::string(150, 'a')), gmGrid);
    const QPoint o = at(17, 0, 0);
    QTest::mousePress(Form1->PaintBox1, Qt::LeftButton, {}, shown(at(17, 24, 24)));
    QTest::mouseMove(Form1->PaintBox1, QPoint(c->toImage(o.x() + 41) - 1, c->toImage(o.y() + 20)));
    EXPECT_EQ(game().cells()[17].walls & wallRight, 0) << "40 pixels in is no edge";
    QTest::mouseMove(Form1->PaintBox1, QPoint(c->toImage(o.x() + 41), c->toImage(o.y() + 20)));
    QTest::mouseRelease(Form1->PaintBox1, Qt::LeftButton, {}, shown(at(17, 41, 20)));
    EXPECT_NE(game().cells()[17].walls & wallRight, 0);
    EXPECT_NE(game().cells()[18].walls & wallLeft, 0);

    // Options: the area of option 1 ends 14 pixels into the cell; option 3's
    // click gives the digit; a click in the centre of another cell moves the
    // cursor there.
    putBoard(tracedBoard(15, 10, stripLayout()), gmDigits);
    if (!Form1->CheckBox1->isChecked()) tick(Form1->CheckBox1);
    Form1->PaintBox1->repaintNow();
    const QPoint p = at(33, 0, 0);
    hoverShown(QPoint(c->toImage(p.x() + 15) - 1, c->toImage(p.y() + 10)));
    EXPECT_EQ(formState().hoverCell, 33);
    EXPECT_EQ(formState().hoverOption, 1);
    hoverShown(QPoint(c->toImage(p.x() + 15), c->toImage(p.y() + 10)));
    EXPECT_EQ(formState().hoverCell, 0) << "15 pixels in lies between the options";
    // Option 3's ink in its grown rectangle grows with the area.
    int ink = 0;
    for (int y = c->toImage(p.y() + 16); y < c->toImage(p.y() + 32); ++y)
      for (int x = c->toImage(p.x() + 19); x < c->toImage(p.x() + 30); ++x)
        ink += Form1->PaintBox1->image().pixel(x, y) != qRgb(255, 255, 255);
    if (cells == 48) startInk = ink;
    EXPECT_GT(ink, 20) << "option 3 is drawn in its place";
    EXPECT_GT(ink, startInk * cells * cells / (48 * 48) * 2 / 3) << "and grows with the board";
    const QPoint option3 = shown(at(33, 25, 24));
    hoverShown(option3);
    QTest::mouseClick(Form1->PaintBox1, Qt::LeftButton, {}, option3);
    EXPECT_EQ(game().cells()[33].digit, 3);
    QTest::mouseClick(Form1->PaintBox1, Qt::LeftButton, {}, shown(at(50, 17, 17)));
    EXPECT_EQ(game().cursorCell(), 50);
    if (Form1->CheckBox1->isChecked()) tick(Form1->CheckBox1);
  }
}

// Resizing the window keeps the hint shown: its frames are drawn again at
// the new size, and the next click still carries it out.
TEST_F(ZoomTest, AHintShownStaysDrawnWhenTheWindowGrows) {
  enterPuzzle(testPuzzle(QUOR_HINTS_OPTION));
  click(Form1->playBtn);
  tick(Form1->CheckBox1);
  for (int k = 0; k < 400 && game().pendingHint() != hkExclusion && game().pendingHint() != hkSubset; ++k)
    click(static_cast<QWidget*>(Form1->hintBtn));
  ASSERT_TRUE(game().pendingHint() == hkExclusion || game().pendingHint() == hkSubset);
  const THintMarks marks = game().pendingHint() == hkExclusion ? game().exclusionHint() : game().subsetHint();
  ASSERT_NO_FATAL_FAILURE(growTo(72));
  const TCanvas* c = Form1->PaintBox1->Canvas();
  int framed = 0;
  for (const TOptionMark& m : marks.entry) {
    if (m.cell == 0) continue;
    for (std::uint8_t d = 1; d <= 5; ++d) {
      if (((m.removeMask | m.reasonMask) & digitBit(d)) == 0) continue;
      // The frame's top edge, from its grown left end to its right end.
      const QPoint o = at(m.cell, optionDx[d] - 1, optionDy[d]);
      const TColor colour = (m.removeMask & digitBit(d)) ? clRed : clHintGreen;
      for (int x = c->toImage(o.x()); x < c->toImage(o.x() + 10); ++x)
        EXPECT_EQ(Form1->PaintBox1->image().pixelColor(x, c->toImage(o.y())), colour) << int(m.cell) << " " << int(d);
      ++framed;
    }
  }
  EXPECT_GT(framed, 1);
  EXPECT_NE(game().pendingHint(), hkNone) << "the hint is still to be carried out";
}

// A forcing step's chain, with the digit that it strikes out framed, is drawn
// again at every size: in its branch colours at a larger size, and back at
// the start size as the picture that showed it first.
TEST_F(ZoomTest, AChainShownStaysDrawnWhenTheWindowGrows) {
  ASSERT_NO_FATAL_FAILURE(enterPuzzle(testPuzzle("deep-8x8-251")));
  click(Form1->playBtn);
  tick(Form1->CheckBox1);
  for (int i = 0; i < 400 && game().gameMode() == gmPlay && game().pendingHint() != hkCellForcing; ++i)
    click(static_cast<QWidget*>(Form1->hintBtn));
  ASSERT_EQ(game().pendingHint(), hkCellForcing);
  const THint shown = game().pending();
  ASSERT_FALSE(shown.chain.places) << "this puzzle's first forcing step strikes a digit out";
  const std::vector<TOptionMark> frames = {TOptionMark{shown.digit.cell, 0, digitBit(shown.digit.digit)}};
  ASSERT_EQ(chainPictureFault(shown.chain, frames), "");

  ASSERT_NO_FATAL_FAILURE(growTo(64));
  int coloured = 0;
  const QImage& image = Form1->PaintBox1->image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) coloured += image.pixelColor(x, y) == chainBranchColour(0);
  EXPECT_GT(coloured, 0) << "the first branch's colour at the larger size";
  // The digit that the step strikes out is framed red: the frame's top edge.
  const TCanvas* c = Form1->PaintBox1->Canvas();
  const QPoint o = at(shown.digit.cell, optionDx[shown.digit.digit] - 1, optionDy[shown.digit.digit]);
  for (int x = c->toImage(o.x()); x < c->toImage(o.x() + 10); ++x)
    EXPECT_EQ(image.pixelColor(x, c->toImage(o.y())), clRed) << x;
  ASSERT_NO_FATAL_FAILURE(growTo(48));
  EXPECT_EQ(chainPictureFault(shown.chain, frames), "");
  EXPECT_EQ(game().pendingHint(), hkCellForcing);
}

// A screenshot of the grown window reads back as the puzzle it shows: its
// givens and its groups.
TEST_F(ZoomTest, AScreenshotOfTheGrownWindowReadsBackAsItsPuzzle) {
  TPuzzle puzzle{};
  ASSERT_TRUE(makePuzzle(15, 10, plBasic, 5, puzzle));
  applyMove(TMove::size(15, 10));
  showSize();
  fitBoard();
  takePuzzle(puzzle);
  for (const int cells : {48, 60, 80, 95}) {
    SCOPED_TRACE(cells);
    ASSERT_NO_FATAL_FAILURE(growTo(cells));
    const TPictureReading reading = readPicture(Form1->grab().toImage());
    ASSERT_EQ(reading.status, psRead) << int(reading.fault);
    ASSERT_EQ(reading.board.width, 15);
    ASSERT_EQ(reading.board.height, 10);
    for (int cell = 1; cell <= 150; ++cell) {
      const TCell& shown = game().cells()[cell];
      EXPECT_EQ(reading.board.cells[cell].digit, shown.digit) << cell;
      // The same groups: a cell and its right and lower neighbours share a
      // group in the reading where they share one on the board.
      for (const int next : {cell % 15 != 0 ? cell + 1 : 0, cell + 15 <= 150 ? cell + 15 : 0}) {
        if (next == 0) continue;
        EXPECT_EQ(reading.board.cells[cell].group == reading.board.cells[next].group,
                  shown.group == game().cells()[next].group)
            << cell << " and " << next;
      }
    }
  }
}

// The blue frame of the option under the mouse goes with a new size and
// comes back, at that size, with the mouse's next move over the option.
TEST_F(ZoomTest, TheOptionUnderTheMouseIsFramedAgainAtTheNewSize) {
  putBoard(tracedBoard(15, 10, stripLayout()), gmDigits);
  tick(Form1->CheckBox1);
  hoverShown(shown(at(33, 25, 24)));
  ASSERT_EQ(formState().hoverOption, 3);
  ASSERT_NO_FATAL_FAILURE(growTo(64));
  auto bluePixels = [] {
    int blue = 0;
    const QImage& image = Form1->PaintBox1->image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) blue += image.pixelColor(x, y) == clBlue;
    return blue;
  };
  EXPECT_EQ(bluePixels(), 0);
  hoverShown(shown(at(33, 25, 24)));
  EXPECT_EQ(formState().hoverCell, 33);
  EXPECT_EQ(formState().hoverOption, 3);
  // The frame's outline at 64-pixel cells: 11 x 16 pixels of the board grown.
  const TCanvas* c = Form1->PaintBox1->Canvas();
  const QPoint o = at(33, optionRect[3].left, optionRect[3].top);
  const QPoint end = at(33, optionRect[3].right, optionRect[3].bottom);
  const int width = c->toImage(end.x()) - c->toImage(o.x()), height = c->toImage(end.y()) - c->toImage(o.y());
  EXPECT_GE(bluePixels(), 2 * (width + height) - 4);
}

TEST_F(ZoomTest, ZoomKeysStepTheWindowWithinTheScreenAndCtrl0BringsTheStartBack) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int cells;
  } presses[] = {
      {Qt::Key_Plus, Qt::ControlModifier, 56},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 64},
      {Qt::Key_Minus, Qt::ControlModifier, 56},
      {Qt::Key_Equal, Qt::ControlModifier, 64},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 72},
      {Qt::Key_Plus, Qt::AltModifier | Qt::ControlModifier, 72},  // not with Alt
      {Qt::Key_Plus, Qt::NoModifier, 72},                         // not without Ctrl
      {Qt::Key_0, Qt::ControlModifier, 48},
      {Qt::Key_Minus, Qt::ControlModifier, 48},
  };
  for (const auto& press : presses) {
    zoomKeys(press.key, press.modifiers);
    EXPECT_EQ(shownCellPixels(), press.cells) << press.key << " " << press.modifiers;
    EXPECT_EQ(Form1->size(), windowSizeFor(press.cells));
  }
  // Up to the screen's room, and no further.
  const int most = cellPixelsFor(screenSize);
  for (int k = 0; k < 20; ++k) zoomKeys(Qt::Key_Plus);
  EXPECT_EQ(shownCellPixels(), most);
  EXPECT_LE(Form1->frameGeometry().height(), screenSize.height());

  // From a maximised window Ctrl+0 gives the start size.
  Form1->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([] { return Form1->isMaximized(); }, 5000));
  zoomKeys(Qt::Key_0);
  EXPECT_FALSE(Form1->isMaximized());
  EXPECT_TRUE(QTest::qWaitFor([] { return Form1->size() == QSize(746, 664); }, 5000)) << Form1->width();
  EXPECT_EQ(shownCellPixels(), 48);
}

TEST_F(ZoomTest, TheSizeIsKeptBetweenRunsWithinTheScreen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QSettings settings(folder.filePath(QStringLiteral("kept.conf")), QSettings::IniFormat);

  ASSERT_NO_FATAL_FAILURE(growTo(80));
  keepWindowSize(Form1, settings);
  zoomKeys(Qt::Key_0);
  restoreWindowSize(Form1, settings);
  EXPECT_EQ(Form1->size(), windowSizeFor(80));
  EXPECT_EQ(shownCellPixels(), 80);

  // Maximised: the size under it is kept, and the window comes back maximised.
  ASSERT_NO_FATAL_FAILURE(growTo(64));
  Form1->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([] { return Form1->isMaximized(); }, 5000));
  keepWindowSize(Form1, settings);
  EXPECT_EQ(settings.value(QStringLiteral("window/size")).toSize(), windowSizeFor(64));
  zoomKeys(Qt::Key_0);
  restoreWindowSize(Form1, settings);
  EXPECT_TRUE(Form1->windowState().testFlag(Qt::WindowMaximized));

  // Kept values that do not fit: never below the start, never past the screen.
  const struct {
    QVariant kept;
    QSize restored;
  } cases[] = {
      {QStringLiteral("wide"), QSize(746, 664)},
      {QSize(100, 100), QSize(746, 664)},
      {QSize(900, 500), QSize(900, 664)},
      {QSize(5000, 5000), screenSize},
  };
  for (const auto& c : cases) {
    Form1->showNormal();
    zoomKeys(Qt::Key_0);
    settings.setValue(QStringLiteral("window/size"), c.kept);
    settings.setValue(QStringLiteral("window/maximised"), false);
    restoreWindowSize(Form1, settings);
    EXPECT_TRUE(QTest::qWaitFor([&c] { return Form1->size() == c.restored; }, 5000))
        << c.kept.toString().toStdString() << ": " << Form1->width() << " x " << Form1->height();
  }
}

}  // namespace
