// The stages that read the cells: a digit, a player's notes or nothing in
// each, and the puzzle's givens told from a player's digits, on pictures
// drawn here as this program's window and as other apps show a game in
// progress.
#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "picture_maker.h"
#include "reader_stages.h"
#include "window_picture.h"

namespace {

// A game in progress: the puzzle, its solution, and the cells where a
// player has put the solution's digit.
struct TGameShown {
  TBoard board;
  TSolution solution{};
  std::vector<std::uint8_t> played;
};

TGameShown gameOf(std::uint8_t width, std::uint8_t height, std::uint64_t seed, int playedCount) {
  TGameShown g;
  g.board = madeBoard(width, height, seed);
  solveGivens(g.board, g.solution);
  for (int a = 1; a <= boardCells(g.board) && int(g.played.size()) < playedCount; a += 3)
    if (g.board.cells[a].kind == dkNone) g.played.push_back(std::uint8_t(a));
  return g;
}

bool isPlayed(const TGameShown& g, int a) { return std::find(g.played.begin(), g.played.end(), a) != g.played.end(); }

struct TWindowLook {
  bool options = false;  // the unplaced cells show the digits still open to them
  bool circles = false;  // some cells circled in red
};

// A small board drawn in the look of this program's window: cells of 48 pixels, black
// grid lines, walls three pixels wide, givens dark red and a player's digits
// black (32 pixels), options grey (16 pixels) like the spots of a die, red
// circles.
QImage windowPicture(const TGameShown& g, const TWindowLook& look) {
  const int cell = 48, w = g.board.width, h = g.board.height;
  QImage image(w * cell + 1, h * cell + 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(Qt::black, 1));
  for (int i = 0; i <= w; ++i) p.drawLine(i * cell, 0, i * cell, h * cell);
  for (int j = 0; j <= h; ++j) p.drawLine(0, j * cell, w * cell, j * cell);
  QFont big(QStringLiteral("arial")), small(QStringLiteral("arial"));
  big.setPixelSize(32);
  small.setPixelSize(16);
  const int dx[6] = {0, 5, 32, 20, 5, 32}, dy[6] = {0, 5, 5, 16, 28, 28};
  for (int a = 1; a <= boardCells(g.board); ++a) {
    const int x = (a - 1) % w * cell, y = (a - 1) / w * cell;
    const std::uint8_t walls = g.board.cells[a].walls;
    if (walls & wallLeft) p.drawLine(x + 1, y + 1, x + 1, y + 47);
    if (walls & wallTop) p.drawLine(x + 1, y + 1, x + 47, y + 1);
    if (walls & wallRight) p.drawLine(x + 47, y + 1, x + 47, y + 47);
    if (walls & wallBottom) p.drawLine(x + 1, y + 47, x + 47, y + 47);
    const bool given = g.board.cells[a].kind == dkGiven, played = isPlayed(g, a);
    if (given || played) {
      p.setFont(big);
      p.setPen(given ? QColor(128, 0, 0) : Qt::black);
      p.drawText(QRect(x + 8, y + 4, 32, 40), Qt::AlignCenter,
                 QString::number(given ? g.board.cells[a].digit : g.solution.digit[a]));
    } else if (look.options) {
      p.setFont(small);
      p.setPen(QColor(128, 128, 128));
      for (int d = 1; d <= 5; ++d)
        if (d <= g.board.groupSize[g.board.cells[a].group] && (a + d) % 4 != 0)
          p.drawText(QRect(x + dx[d], y + dy[d], 11, 16), Qt::AlignCenter, QString::number(d));
    }
    if (look.circles && a % 7 == 0) {
      p.setPen(QPen(QColor(255, 0, 0), 1));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRect(x + 5, y + 5, 38, 38));
    }
    p.setPen(QPen(Qt::black, 1));
  }
  return image;
}

// The reading holds the puzzle's givens as givens and the player's digits
// as played digits, exactly, and nothing else.
void expectGame(const TPictureReading& r, const TGameShown& g, const std::string& what) {
  ASSERT_EQ(r.status, psRead) << what << ", fault " << int(r.fault);
  TBoard shown = g.board;
  for (const std::uint8_t a : g.played) {
    shown.cells[a].kind = dkPlayed;
    shown.cells[a].digit = g.solution.digit[a];
  }
  EXPECT_EQ(readingFault(r.board, shown), "") << what;
  EXPECT_EQ(r.played, g.played) << what;
  for (int a = 1; a <= boardCells(g.board); ++a) {
    const TCell& c = r.board.cells[a];
    if (isPlayed(g, a)) {
      EXPECT_EQ(c.kind, dkPlayed) << what << ", cell " << a;
      EXPECT_EQ(c.digit, g.solution.digit[a]) << what << ", cell " << a;
    } else if (g.board.cells[a].kind == dkNone) {
      EXPECT_EQ(c.kind, dkNone) << what << ", cell " << a;
    }
  }
}

class WindowBack : public ::testing::TestWithParam<std::uint64_t> {};

// This program's own window mid-game, drawn by the window itself (options
// shown or not, hints carried out, options struck, circles, a chain's
// picture), reads back exactly and surely: its givens as givens, the digits
// played as played digits.
TEST_P(WindowBack, ReadsBackExactly) {
  const TMadePicture made = makeWindowPicture(GetParam());
  ASSERT_GT(made.board.width, 0) << made.recipe;
  const TPictureReading r = readPicture(made.image);
  ASSERT_EQ(r.status, psRead) << made.recipe << ", fault " << int(r.fault);
  EXPECT_EQ(readingFault(r.board, made.board), "") << made.recipe;
  for (int a = 1; a <= boardCells(made.board); ++a) {
    const bool played = made.board.cells[a].kind == dkPlayed;
    EXPECT_EQ(r.board.cells[a].kind == dkPlayed, played) << made.recipe << ", cell " << a;
    if (played) {
      EXPECT_EQ(r.board.cells[a].digit, made.board.cells[a].digit) << made.recipe << ", cell " << a;
    }
  }
  EXPECT_TRUE(r.sure) << made.recipe << ": " << r.doubts.size() << " doubts, first "
                      << (r.doubts.empty() ? std::string() : doubtText(r.board, r.doubts[0]).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Seeds, WindowBack, ::testing::Values(1, 2, 3, 4, 5, 6));

// The marks of cells drawn in the window's look: a digit where one was put,
// a player's notes where options are shown, nothing in an empty cell even
// when circled.
TEST(Marks, TellDigitsNotesAndCircles) {
  const TGameShown g = gameOf(9, 7, 6, 6);
  TBoardView view;
  const TPrepared prepared = preparePicture(matOf(windowPicture(g, {true, true})), false, true);
  ASSERT_TRUE(findBoard(prepared.picture, view));
  ASSERT_EQ(view.columns, 9);
  const std::vector<TCellMark> marks = findMarks(view, placeSides(view));
  int notes = 0;
  for (int a = 1; a <= boardCells(g.board); ++a) {
    const bool digit = g.board.cells[a].kind == dkGiven || isPlayed(g, a);
    bool anyOption = false;
    for (int d = 1; d <= 5; ++d) anyOption |= d <= g.board.groupSize[g.board.cells[a].group] && (a + d) % 4 != 0;
    const TMarkKind want = digit ? mkDigit : anyOption ? mkCandidates : mkEmpty;
    const TMarkKind got = marks[std::size_t(a)].kind;
    // A circle touching the notes goes with them: nothing there is a digit.
    if (a % 7 == 0 && want == mkCandidates) {
      EXPECT_TRUE(got == mkCandidates || got == mkEmpty) << "cell " << a << " kind " << int(got);
    } else {
      EXPECT_EQ(got, want) << "cell " << a;
    }
    notes += got == mkCandidates ? 1 : 0;
  }
  EXPECT_GT(notes, 10);
}

struct TAppCase {
  const char* name;
  QColor played;  // the player's digits' colour
  QString playedFont;
};

class GameInProgress : public ::testing::TestWithParam<TAppCase> {};

// Other apps and pages: givens black, a player's digits in blue, printed or
// in a handwriting face. A player's digit never becomes a given.
TEST_P(GameInProgress, PlayerDigitsAreNeverGivens) {
  const TAppCase& c = GetParam();
  const TGameShown g = gameOf(12, 9, 8, 14);
  TDrawn drawn = drawBoard(g.board, 44, TDrawStyle{}, 20);
  QPainter p(&drawn.image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QFont font(c.playedFont);
  font.setPixelSize(26);
  p.setFont(font);
  p.setPen(c.played);
  for (const std::uint8_t a : g.played) {
    const QRectF box(drawn.board.left() + (a - 1) % g.board.width * 44,
                     drawn.board.top() + (a - 1) / g.board.width * 44, 44, 44);
    p.drawText(box, Qt::AlignCenter, QString::number(g.solution.digit[a]));
  }
  p.end();
  const TPictureReading r = readPicture(drawn.image);
  ASSERT_EQ(r.status, psRead);
  for (const std::uint8_t a : g.played) EXPECT_NE(r.board.cells[a].kind, dkGiven) << c.name << ", cell " << int(a);
  expectGame(r, g, c.name);
}

const TAppCase appCases[] = {
    {"blue", QColor(20, 60, 220), QStringLiteral("FreeSans")},
    {"blue_handwriting", QColor(30, 70, 200), QStringLiteral("DkgHandwriting")},
};

INSTANTIATE_TEST_SUITE_P(Apps, GameInProgress, ::testing::ValuesIn(appCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
