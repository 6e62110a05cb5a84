// The board on paper: its layout in any area, and its pictures read back
// from their pixels for boards of every shape and stage.
#include "paper.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSvgRenderer>
#include <cstring>
#include <vector>

#include "paper_look.h"
#include "puzzle_data.h"
#include "puzzle_states.h"

namespace {

// A board of a test puzzle in a mode, as the window has it then.
TBoard boardOf(const TestPuzzle& p, TGameMode mode) { return puzzleState(p, mode).board; }

struct BoardCase {
  const char* name;
  TBoard (*board)();
};

std::ostream& operator<<(std::ostream& out, const BoardCase& c) { return out << c.name; }

// Boards wide, square and tall, in grid, digits and play mode (played
// digits among the givens).
const BoardCase boardCases[] = {
    {"Wide15x10Play", [] { return boardOf(testPuzzle("basic-15x10-1"), gmPlay); }},
    {"Square8x8Digits", [] { return boardOf(testPuzzle("deep-8x8-1"), gmDigits); }},
    {"Square6x6Grid", [] { return boardOf(testPuzzle("basic-6x6-2"), gmGrid); }},
    {"Tall5x10Play", [] { return boardOf(madePuzzle("basic-5x10-3"), gmPlay); }},
    {"Smallest5x5Solved", [] { return boardOf(madePuzzle("deep-5x5-2"), gmSolved); }},
};

// A cell with no wall on its right inside the board.
int openRightSide(const TBoard& b) {
  for (int a = 1; a <= boardCells(b); ++a)
    if (!(b.cells[a].walls & wallRight) && a % b.width != 0) return a;
  return 1;
}

class PaperPicture : public ::testing::TestWithParam<BoardCase> {};

TEST_P(PaperPicture, PngShowsTheWallsAndDigitsWhereTheBoardHasThem) {
  const TBoard b = GetParam().board();
  const QImage png = QImage::fromData(paperPng({b, QStringLiteral("quor_test")}), "PNG");
  ASSERT_FALSE(png.isNull());
  EXPECT_GE(png.width(), 100 * b.width) << "100 pixels a cell at least";
  EXPECT_NEAR(png.dotsPerMeterX(), 11811, 1) << "300 dots an inch";
  EXPECT_EQ(paperLookFault(png, b), "");
}

TEST_P(PaperPicture, SvgShowsTheSameWhenRendered) {
  const TBoard b = GetParam().board();
  QSvgRenderer renderer(paperSvg({b, QStringLiteral("quor_test")}));
  ASSERT_TRUE(renderer.isValid());
  const QImage image = renderedSvg(renderer);
  EXPECT_EQ(paperLookFault(image, b), "");
}

INSTANTIATE_TEST_SUITE_P(Boards, PaperPicture, ::testing::ValuesIn(boardCases),
                         [](const auto& info) { return info.param.name; });

// The reading of a picture sees every kind of difference: the picture of one
// board against boards that differ from it in one thing each.
TEST(PaperLook, SeesAWallADigitAndAColourThatDiffer) {
  const TBoard b = boardOf(testPuzzle("basic-6x6-1"), gmPlay);
  const QImage png = QImage::fromData(paperPng({b, QStringLiteral("quor_test")}), "PNG");
  ASSERT_EQ(paperLookFault(png, b), "");
  int inner = 0, given = 0, played = 0, empty = 0;
  for (int a = 1; a <= boardCells(b); ++a) {
    const TCell& c = b.cells[a];
    if (!inner && (c.walls & wallRight) && a % b.width != 0) inner = a;
    if (!given && c.kind == dkGiven) given = a;
    if (!played && c.kind == dkPlayed) played = a;
    if (!empty && c.digit == 0) empty = a;
  }
  ASSERT_TRUE(inner && given && played && empty);
  std::vector<TBoard> others(5, b);
  others[0].cells[inner].walls &= std::uint8_t(~wallRight);  // a wall shown where this board has none
  others[1].cells[openRightSide(b)].walls |= wallRight;      // no wall shown where this board has one
  others[2].cells[given].kind = dkPlayed;                    // black shown, grey expected
  others[3].cells[played].kind = dkGiven;                    // grey shown, black expected
  others[4].cells[empty] = b.cells[given];                   // nothing shown, a digit expected
  for (const TBoard& other : others) EXPECT_NE(paperLookFault(png, other), "");
}

// The board fills the area's width where its height allows, else its height,
// with square cells, centred across, the caption under it and inside.
TEST(PaperLayout, FillsTheAreaKeepingTheProportions) {
  const QRectF areas[] = {{10, 20, 1000, 2000}, {0, 0, 2000, 600}, {5, 5, 300, 300}};
  const std::pair<int, int> sizes[] = {{15, 10}, {5, 10}, {5, 5}, {15, 5}};
  for (const QRectF& area : areas) {
    for (const auto& [w, h] : sizes) {
      SCOPED_TRACE(QStringLiteral("%1x%2 in %3x%4").arg(w).arg(h).arg(area.width()).arg(area.height()).toStdString());
      const TPaperLayout l = paperLayout(area, std::uint8_t(w), std::uint8_t(h), largestCaption(300));
      EXPECT_DOUBLE_EQ(l.board.width(), w * l.cell);
      EXPECT_DOUBLE_EQ(l.board.height(), h * l.cell);
      EXPECT_NEAR(l.board.center().x(), area.center().x(), 1e-9);
      const QRectF inked = l.board.adjusted(-l.thick / 2, -l.thick / 2, l.thick / 2, l.thick / 2);
      EXPECT_TRUE(area.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(inked.united(l.caption)));
      EXPECT_GT(l.caption.top(), inked.bottom());
      const bool widthBinds = std::abs(inked.width() - area.width()) < 1e-6;
      const bool heightBinds = area.bottom() - l.caption.bottom() < 0.7 * l.captionFont;
      EXPECT_TRUE(widthBinds || heightBinds);
      EXPECT_LT(l.thin, l.thick / 2);
      EXPECT_LE(l.captionFont, 50.0) << "12 points at 300 dots an inch";
      if (widthBinds) {
        // The height that a picture of this width is given ends just under the caption.
        EXPECT_NEAR(paperHeight(area.width(), std::uint8_t(w), std::uint8_t(h), largestCaption(300)),
                    l.caption.bottom() - area.top() + 0.1 * l.captionFont, 1e-6);
      }
    }
  }
}

TEST(PaperCaption, NamesTheFileOrTheSize) {
  TBoard b = emptyBoard();
  setBoardSize(b, 7, 5);
  EXPECT_EQ(paperCaption(b, QString()), QStringLiteral("7x5"));
  EXPECT_EQ(paperCaption(b, QStringLiteral("quor_week 12")), QStringLiteral("quor_week 12"));
  EXPECT_EQ(paperCaption(b, QStringLiteral("quor_a\nb")), QStringLiteral("quor_a\\nb"));
}

TEST(PaperSolution, FillsEveryEmptyCellWithItsSolutionDigitAsPlayed) {
  const TestPuzzle& p = testPuzzle("basic-8x8-2");
  const TBoard givens = boardOf(p, gmDigits);
  TSolution solution;
  ASSERT_EQ(solveGivens(givens, solution), 1);
  const TBoard b = withSolutionDigits(givens, solution);
  for (int a = 1; a <= boardCells(b); ++a) {
    EXPECT_EQ(b.cells[a].digit, p.solution[std::size_t(a - 1)]) << a;
    EXPECT_EQ(b.cells[a].kind, givens.cells[a].digit != 0 ? dkGiven : dkPlayed) << a;
  }
  const QImage png = QImage::fromData(paperPng({b, QStringLiteral("quor_test")}), "PNG");
  EXPECT_EQ(paperLookFault(png, b), "");
}

}  // namespace
