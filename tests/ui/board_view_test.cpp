// The board's pictures, pixel by pixel, and its place on the window.
#include <QTest>
#include <functional>

#include "ui_fixture.h"

namespace {

const QRgb white = qRgb(255, 255, 255);

class BoardViewTest : public FormTest {
 protected:
  // Cell n's interior (offsets 2 to 46) as a rectangle of the board.
  static QRect interior(std::uint8_t cell) {
    const TBoardPoint o = cellOrigin(cell);
    return QRect(o.x + 2, o.y + 2, 45, 45);
  }

  // Counts the pixels of a rectangle of the board that pass a test.
  static int count(const QRect& r, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (test(boardImage().pixel(x, y))) ++n;
    return n;
  }
  static int countColour(const QRect& r, const TColor& c) {
    return count(r, [&](QRgb p) { return p == c.rgb(); });
  }
  static int countNonWhite(const QRect& r) {
    return count(r, [](QRgb p) { return p != white; });
  }

  // A fresh white board with its grid.
  static void paper() { drawGridLines(); }
};

TEST_F(BoardViewTest, GridLinesOnWhitePaperFromEdgeToEdge) {
  editBoard([&](TBoard& b) {
    b.width = 15;
    b.height = 10;
  });
  Form1->PaintBox1->Canvas()->brushColor = clRed;  // nothing may rely on what others set
  drawGridLines();
  const QImage& img = boardImage();
  ASSERT_EQ(img.size(), QSize(721, 481));
  for (int y = 0; y < 481; ++y) {
    for (int x = 0; x < 721; ++x) {
      const bool line = x % 48 == 0 || y % 48 == 0;
      ASSERT_EQ(img.pixel(x, y), line ? qRgb(0, 0, 0) : white) << x << "," << y;
    }
  }
}

TEST_F(BoardViewTest, WallsShowAsThreeLinesWhenSharedAndTwoWhenOneSided) {
  paper();
  // Cells 1 and 2 share a wall; cell 17 has a bottom wall that cell 32 lacks.
  editBoard([&](TBoard& b) {
    b.cells[1].walls = wallRight;
    b.cells[2].walls = wallLeft;
    b.cells[17].walls = wallBottom;
  });
  for (std::uint8_t c : {1, 2, 17, 32}) drawWalls(c);

  for (int y = 1; y <= 47; ++y) {
    EXPECT_EQ(boardImage().pixel(46, y), white) << y;
    for (int x = 47; x <= 49; ++x) EXPECT_EQ(boardImage().pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    EXPECT_EQ(boardImage().pixel(50, y), white) << y;
  }
  for (int x = 49; x <= 95; ++x) {
    EXPECT_EQ(boardImage().pixel(x, 94), white) << x;
    EXPECT_EQ(boardImage().pixel(x, 95), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(boardImage().pixel(x, 96), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(boardImage().pixel(x, 97), white) << x;
  }
  // Only the wall lines changed: cell 1 has no other walls, and its interior is white.
  EXPECT_EQ(countNonWhite(QRect(1, 1, 46, 46)), 0);

  // Redrawing after the walls are gone wipes them, leaving the grid line.
  editBoard([&](TBoard& b) {
    b.cells[1].walls = 0;
    b.cells[2].walls = 0;
  });
  drawWalls(1);
  drawWalls(2);
  for (int y = 1; y <= 47; ++y) {
    EXPECT_EQ(boardImage().pixel(47, y), white);
    EXPECT_EQ(boardImage().pixel(48, y), qRgb(0, 0, 0));
    EXPECT_EQ(boardImage().pixel(49, y), white);
  }
  // The corner pixels of the wall lines reach offset 47: (47, 47) of cell 17 belongs to its bottom line.
  EXPECT_EQ(boardImage().pixel(48 + 47, 48 + 47), qRgb(0, 0, 0));
  EXPECT_EQ(boardImage().pixel(48 + 1, 48 + 47), qRgb(0, 0, 0));
}

TEST_F(BoardViewTest, CursorFrameIsABandAtOffsetsTwoToFourAndIsWipedWhenItMoves) {
  paper();
  const TBoardPoint o = cellOrigin(7);
  const QRect outer(o.x + 2, o.y + 2, 45, 45);  // offsets 2..46
  const QRect inner(o.x + 5, o.y + 5, 39, 39);  // offsets 5..43
  auto inBand = [&](int x, int y) { return outer.contains(x, y) && !inner.contains(x, y); };

  moveCursor(7);
  EXPECT_EQ(game().cursorCell(), 7);
  for (int y = o.y; y < o.y + 48; ++y)
    for (int x = o.x; x < o.x + 48; ++x) {
      const bool fuchsia = boardImage().pixel(x, y) == clFuchsia.rgb();
      ASSERT_EQ(fuchsia, inBand(x, y)) << x - o.x << "," << y - o.y;
    }

  moveCursor(8);
  EXPECT_EQ(game().cursorCell(), 8);
  EXPECT_EQ(countNonWhite(interior(7)), 0) << "the old frame is painted white";
  EXPECT_EQ(countColour(interior(8), clFuchsia), 45 * 45 - 39 * 39);

  moveCursor(0);
  EXPECT_EQ(game().cursorCell(), 0);
  EXPECT_EQ(countNonWhite(interior(8)), 0);

  const QImage before = boardImage().copy();
  hideCursor();  // no cursor: nothing drawn
  EXPECT_EQ(boardImage(), before);
  EXPECT_EQ(game().cursorCell(), 0);
}

TEST_F(BoardViewTest, DigitColourFollowsItsKind) {
  paper();
  struct Case {
    std::uint8_t kind;
    TColor colour;
  };
  const Case cases[] = {{dkGiven, clMaroon}, {dkPlayed, clBlack}};
  const TColor others[] = {clMaroon, clBlack, clGray, clFuchsia, clRed};
  for (const Case& c : cases) {
    editBoard([&](TBoard& b) { b.cells[20] = TCell{c.kind, 4, 1 << 4, 0, 0, 0}; });
    drawCell(20);
    const TBoardPoint o = cellOrigin(20);
    const QRect digitArea(o.x + 16, o.y + 8, 29, 32);
    EXPECT_GT(countColour(digitArea, c.colour), 10) << int(c.kind);
    for (const TColor& other : others)
      if (other != c.colour) {
        EXPECT_EQ(countColour(interior(20), other), 0) << int(c.kind);
      }
    // The ink stays in the digit's area.
    EXPECT_EQ(countNonWhite(interior(20)), countNonWhite(digitArea)) << int(c.kind);
  }

  // A digit without a kind is drawn in white: nothing shows.
  editBoard([&](TBoard& b) { b.cells[20] = TCell{dkNone, 4, 1 << 4, 0, 0, 0}; });
  drawCell(20);
  EXPECT_EQ(countNonWhite(interior(20)), 0);

  // A kind that only a damaged file can bring still shows its digit.
  editBoard([&](TBoard& b) { b.cells[20] = TCell{7, 4, 1 << 4, 0, 0, 0}; });
  drawCell(20);
  EXPECT_GT(countNonWhite(interior(20)), 10);
}

TEST_F(BoardViewTest, OptionDigitsStandInTheirRectanglesInGray) {
  paper();
  applyMove(TMove::setMode(gmDigits));
  Form1->CheckBox1->setChecked(true);
  editBoard([&](TBoard& b) { b.cells[5].options = (1 << 1) | (1 << 3) | (1 << 5); });
  drawCell(5);
  const TBoardPoint o = cellOrigin(5);
  auto rectOf = [&](int d) {
    const TRect32& r = optionRect[d];
    return QRect(QPoint(o.x + r.left, o.y + r.top), QPoint(o.x + r.right - 1, o.y + r.bottom - 1));
  };
  int inRects = 0;
  for (int d = 1; d <= 5; ++d) {
    const bool shown = game().cells()[5].options & (1 << d);
    if (shown) {
      EXPECT_GT(countColour(rectOf(d), clGray), 0) << d;  // some fully covered pixels
      inRects += countNonWhite(rectOf(d));
    } else {
      EXPECT_EQ(countNonWhite(rectOf(d)), 0) << d;
    }
  }
  EXPECT_EQ(countNonWhite(interior(5)), inRects) << "no ink outside the option rectangles";
  // Antialiased gray on white: every pixel of the ink is a gray.
  EXPECT_EQ(count(interior(5), [](QRgb p) { return qRed(p) != qGreen(p) || qGreen(p) != qBlue(p); }), 0);
  EXPECT_EQ(count(interior(5), [](QRgb p) { return qRed(p) < 128; }), 0) << "nothing darker than gray";

  // An empty cell without options shows only white.
  editBoard([&](TBoard& b) { b.cells[6].options = 0; });
  drawCell(6);
  EXPECT_EQ(countNonWhite(interior(6)), 0);
}

TEST_F(BoardViewTest, NoOptionsInGridModeOrWithTheBoxUnticked) {
  paper();
  editBoard([&](TBoard& b) { b.cells[5].options = 62; });
  struct Case {
    TGameMode mode;
    bool ticked;
    bool shown;
  };
  const Case cases[] = {{gmGrid, true, false},  {gmDigits, false, false}, {gmPlay, false, false},
                        {gmDigits, true, true}, {gmPlay, true, true},     {gmSolved, true, true}};
  for (const Case& c : cases) {
    applyMove(TMove::setMode(c.mode));
    Form1->CheckBox1->setChecked(c.ticked);
    drawCell(5);
    EXPECT_EQ(countNonWhite(interior(5)) > 0, c.shown) << int(c.mode) << " " << c.ticked;
  }
}

TEST_F(BoardViewTest, RedCircleSpansFiveToFortyTwoAndLeavesTheDigitVisible) {
  paper();
  editBoard([&](TBoard& b) { b.cells[9] = TCell{dkGiven, 3, 1 << 3, 0, 0, 0}; });
  drawCell(9);
  const int maroonBefore = countColour(interior(9), clMaroon);
  ASSERT_GT(maroonBefore, 0);

  markCell(9);
  EXPECT_EQ(game().cells()[9].mark, 1);
  EXPECT_EQ(formState().marksShown, 1);
  const TBoardPoint o = cellOrigin(9);
  int minX = 99, minY = 99, maxX = -1, maxY = -1;
  for (int y = o.y; y < o.y + 48; ++y)
    for (int x = o.x; x < o.x + 48; ++x)
      if (boardImage().pixel(x, y) == clRed.rgb()) {
        minX = std::min(minX, x - o.x), maxX = std::max(maxX, x - o.x);
        minY = std::min(minY, y - o.y), maxY = std::max(maxY, y - o.y);
      }
  EXPECT_EQ(minX, 5);
  EXPECT_EQ(maxX, 42);
  EXPECT_EQ(minY, 5);
  EXPECT_EQ(maxY, 42);
  EXPECT_EQ(countColour(interior(9), clMaroon), maroonBefore) << "the digit inside stays";

  // On an empty cell the inside stays white.
  markCell(10);
  const TBoardPoint p = cellOrigin(10);
  EXPECT_EQ(countNonWhite(QRect(p.x + 12, p.y + 12, 25, 25)), 0);

  // A redraw draws the circle again; clearing the marks removes it.
  drawAllCells();
  EXPECT_GT(countColour(interior(9), clRed), 100);
  clearMarks();
  EXPECT_EQ(formState().marksShown, 0);
  EXPECT_EQ(game().cells()[9].mark, 0);
  EXPECT_EQ(game().cells()[10].mark, 0);
  EXPECT_EQ(countColour(interior(9), clRed), 0);
  EXPECT_EQ(countNonWhite(interior(10)), 0);
  EXPECT_EQ(countColour(interior(9), clMaroon), maroonBefore);
}

TEST_F(BoardViewTest, MarkGroupCirclesItsCellsAndAnUnknownGroupNothing) {
  paper();
  editBoard([&](TBoard& b) {
    b.cells[3].group = 4;
    b.cells[4].group = 4;
    b.cells[150].group = 4;  // the last board cell
    b.cells[5].group = 2;
  });
  const QImage before = boardImage().copy();
  markGroup(9);
  EXPECT_EQ(formState().marksShown, 0);
  EXPECT_EQ(boardImage(), before);

  markGroup(4);
  EXPECT_EQ(formState().marksShown, 1);
  for (std::uint8_t c : {3, 4, 150}) {
    EXPECT_EQ(game().cells()[c].mark, 1) << int(c);
    EXPECT_GT(countColour(interior(c), clRed), 100) << int(c);
  }
  EXPECT_EQ(game().cells()[5].mark, 0);
  EXPECT_EQ(countNonWhite(interior(5)), 0);
}

// A hint list of any length gets, entry by entry, the very pixels that a
// list of six gets: here eight entries, against the same entries drawn as a
// list of six and a list of two. The last board cell is among them.
TEST_F(BoardViewTest, HintListsOfAnyLengthAreFramedAsListsOfSix) {
  const TOptionMark entries[8] = {{3, 0x06, 0},  {4, 0, 0x30},  {18, 0x0C, 0x0C}, {0, 0x3E, 0x3E},
                                  {40, 0x3E, 0}, {41, 0, 0x3E}, {77, 0x22, 0x14}, {150, 0x08, 0x02}};
  paper();
  THintMarks first = {}, rest = {};
  for (int k = 0; k < 6; ++k) first.entry[k + 1] = entries[k];
  for (int k = 6; k < 8; ++k) rest.entry[k - 5] = entries[k];
  drawHintMarks(first);
  drawHintMarks(rest);
  const QImage asSix = boardImage().copy();
  EXPECT_GT(countColour(interior(150), clRed), 0);
  EXPECT_GT(countColour(interior(77), clHintGreen), 0);

  paper();
  TMarkList list = {};
  for (const TOptionMark& e : entries) list.entry[++list.count] = e;
  drawHintMarks(list);
  EXPECT_EQ(boardImage(), asSix);
}

TEST_F(BoardViewTest, CursorCellRedrawKeepsItsFrameAroundTheDigit) {
  paper();
  editBoard([&](TBoard& b) { b.cells[12] = TCell{dkPlayed, 5, 1 << 5, 0, 0, 0}; });
  moveCursor(12);
  drawCell(12);
  EXPECT_EQ(countColour(interior(12), clFuchsia), 45 * 45 - 39 * 39);
  EXPECT_GT(countColour(interior(12), clBlack), 10);
}

TEST_F(BoardViewTest, PaintRebuildsTheWholePictureFromTheState) {
  editBoard([&](TBoard& b) {
    b.width = 6;
    b.height = 5;
    setBorderWalls(b);
    b.cells[1].walls |= wallRight;
    b.cells[2].walls |= wallLeft;
    b.cells[8] = TCell{dkGiven, 2, 1 << 2, 1, 0, 0};
    b.cells[9] = TCell{dkPlayed, 1, 1 << 1, 1, 0, 1};
    b.cells[10].options = 62;
    b.cells[11].options = 6;
  });
  applyMove(TMove::setMode(gmPlay));
  Form1->CheckBox1->setChecked(true);
  moveCursor(10);
  fitBoard();
  ASSERT_TRUE(Form1->PaintBox1->repaintPending());
  Form1->PaintBox1->repaintNow();
  const QImage first = boardImage().copy();

  // The picture holds the state: border walls, the shared wall, digits, circle, options, cursor.
  EXPECT_EQ(first.pixel(1, 20), qRgb(0, 0, 0));  // left border: grid line 0 and wall line 1
  EXPECT_EQ(first.pixel(2, 20), white);
  EXPECT_EQ(first.pixel(47, 20), qRgb(0, 0, 0));  // the shared wall of cells 1 and 2
  EXPECT_EQ(first.pixel(49, 20), qRgb(0, 0, 0));
  EXPECT_EQ(first.pixel(95, 20), white);  // no wall between cells 2 and 3
  EXPECT_GT(countColour(interior(8), clMaroon), 10);
  EXPECT_GT(countColour(interior(9), clRed), 100);
  EXPECT_GT(countColour(interior(10), clGray), 5);
  EXPECT_EQ(countColour(interior(10), clFuchsia), 45 * 45 - 39 * 39);
  EXPECT_EQ(countNonWhite(interior(12)), 0);
  EXPECT_EQ(game().cells()[9].mark, 1);

  // Spoil every pixel, then repaint: the same picture comes back, nothing more and nothing less.
  QImage& spoiled = const_cast<QImage&>(boardImage());
  spoiled.fill(Qt::green);
  Form1->PaintBox1->invalidate();
  Form1->PaintBox1->repaintNow();
  EXPECT_EQ(boardImage(), first);

  // Frames that no state holds vanish with a repaint.
  TCanvas* c = Form1->PaintBox1->Canvas();
  c->penColor = clBlue;
  c->frameRect(52, 53, 63, 69);
  Form1->PaintBox1->invalidate();
  Form1->PaintBox1->repaintNow();
  EXPECT_EQ(boardImage(), first);
}

TEST_F(BoardViewTest, FitBoardCentresTheBoardInItsAreaAndMovesTheFrame) {
  // Before the first fit the board keeps its layout place, with its frame around it after a paint.
  Form1->PaintBox1->repaintNow();
  EXPECT_EQ(Form1->PaintBox1->geometry(), QRect(8, 128, 721, 481));
  EXPECT_EQ(windowPixel(7, 127), clBlack);
  EXPECT_EQ(windowPixel(729, 609), clBlack);

  struct Case {
    std::uint8_t width, height;
    QRect bounds;
  };
  const Case cases[] = {
      {15, 10, {8, 120, 721, 481}},  {5, 5, {247, 239, 241, 241}}, {14, 9, {31, 143, 673, 433}},
      {10, 7, {127, 191, 481, 337}}, {6, 6, {223, 215, 289, 289}},
  };
  QRect previous(8, 128, 721, 481);
  for (const Case& cs : cases) {
    SCOPED_TRACE(QString("%1x%2").arg(cs.width).arg(cs.height).toStdString());
    editBoard([&](TBoard& b) {
      b.width = cs.width;
      b.height = cs.height;
    });
    fitBoard();
    const QRect b = Form1->PaintBox1->geometry();
    EXPECT_EQ(b, cs.bounds);
    EXPECT_EQ(boardImage().size(), cs.bounds.size());
    EXPECT_TRUE(Form1->PaintBox1->repaintPending());

    // The frame: the ring one pixel outside the board, black; the old ring wiped where the new one is not.
    const QRect ring = b.adjusted(-1, -1, 1, 1);
    auto onRing = [&](const QRect& r, int x, int y) {
      return r.contains(x, y) && (x == r.left() || x == r.right() || y == r.top() || y == r.bottom());
    };
    const QRect old = previous.adjusted(-1, -1, 1, 1);
    for (int y = old.top(); y <= old.bottom(); ++y)
      for (int x = old.left(); x <= old.right(); ++x)
        if (onRing(old, x, y) && !onRing(ring, x, y)) {
          ASSERT_EQ(windowPixel(x, y), clBtnFace()) << x << "," << y;
        }
    for (int y = ring.top(); y <= ring.bottom(); ++y)
      for (int x = ring.left(); x <= ring.right(); ++x)
        if (onRing(ring, x, y)) {
          ASSERT_EQ(windowPixel(x, y), clBlack) << x << "," << y;
        }
    EXPECT_EQ(windowPixel(ring.left() - 1, ring.top()), clBtnFace());
    EXPECT_EQ(windowPixel(ring.left() + 1, ring.top() + 1), clBtnFace()) << "inside the ring the window is not drawn";
    previous = b;
  }
  // The frame of 15 x 10 after a fit, from (7, 119) to (729, 601).
  editBoard([&](TBoard& b) {
    b.width = 15;
    b.height = 10;
  });
  fitBoard();
  EXPECT_EQ(windowPixel(7, 119), clBlack);
  EXPECT_EQ(windowPixel(729, 601), clBlack);
  EXPECT_EQ(windowPixel(729, 119), clBlack);
  EXPECT_EQ(windowPixel(7, 601), clBlack);
}

TEST_F(BoardViewTest, ShownWindowPaintsTheBoardAndItsFrame) {
  editBoard([&](TBoard& b) {
    b.width = 5;
    b.height = 5;
    setBorderWalls(b);
  });
  fitBoard();
  Form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->PaintBox1->repaintPending(); }));
  const QImage shown = Form1->grab().toImage();
  const QRect b = Form1->PaintBox1->geometry();
  EXPECT_EQ(shown.pixelColor(b.left() - 1, b.top() - 1), clBlack) << "frame";
  EXPECT_EQ(shown.pixelColor(b.left() + 1, b.top() + 20), clBlack) << "border wall";
  EXPECT_EQ(shown.pixelColor(b.left() + 20, b.top() + 20), clWhite) << "paper";
  EXPECT_EQ(shown.pixelColor(b.left() - 2, b.top() - 2), clBtnFace());
}

}  // namespace
