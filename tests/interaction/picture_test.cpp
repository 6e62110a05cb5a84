// Puzzles from pictures in the window: Ctrl+V and "open" of a picture file,
// the mode a reading comes in, its places in doubt, and Ctrl+Z after.
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstring>

#include "file_test_util.h"
#include "model_snapshot.h"
#include "picture_maker.h"
#include "window_fixture.h"

namespace {

class PictureTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }

  static void paste(const QImage& picture) {
    QGuiApplication::clipboard()->setImage(picture);
    QTest::keyClick(Form1, Qt::Key_V, Qt::ControlModifier);
  }

  // A clean picture of a made puzzle, as the program's own export draws it.
  static TDrawn cleanPicture(const TBoard& board) {
    TDrawStyle paper;
    paper.paper = true;
    return drawBoard(board, 40, paper, 20);
  }

  // The board's cells hold the puzzle's walls and givens as play mode holds
  // them.
  static void expectPuzzle(const TBoard& puzzle) {
    ASSERT_EQ(game().gridWidth(), puzzle.width);
    ASSERT_EQ(game().gridHeight(), puzzle.height);
    for (int a = 1; a <= boardCells(puzzle); ++a) {
      const TCell& c = game().cells()[a];
      const TCell& p = puzzle.cells[a];
      EXPECT_EQ(c.walls, p.walls) << a;
      EXPECT_EQ(c.digit, p.digit) << a;
      EXPECT_EQ(c.kind, p.kind) << a;
      EXPECT_EQ(c.options, p.options) << a;
    }
  }

  QTemporaryDir dir_;
};

// A sure reading comes in play mode, ready to solve, as one step that Ctrl+Z
// takes back whole, mode and size included, and Ctrl+Y brings again.
TEST_F(PictureTest, APastedPuzzleIsOneStep) {
  const TBoard puzzle = madeBoard(8, 6, 5);
  ASSERT_EQ(puzzle.width, 8);
  const ModelSnapshot before = takeSnapshot(game());
  paste(cleanPicture(puzzle).image);
  ASSERT_EQ(game().gameMode(), gmPlay) << message().toStdString();
  expectPuzzle(puzzle);
  int givens = 0;
  for (int a = 1; a <= 48; ++a) givens += puzzle.cells[a].kind == dkGiven;
  EXPECT_EQ(message(),
            QStringLiteral("plaatje gelezen: 8 × 6, %1 groepen, %2 cijfers").arg(puzzle.groupCount).arg(givens));
  EXPECT_TRUE(Form1->playBtn->isPressed());
  EXPECT_EQ(Form1->StaticText1->text(), "8");
  EXPECT_EQ(boardPictureFault(), "");
  const ModelSnapshot read = takeSnapshot(game());

  QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(takeSnapshot(game()) == before);
  EXPECT_TRUE(Form1->gridBtn->isPressed());
  EXPECT_EQ(Form1->StaticText1->text(), "15");
  EXPECT_TRUE(Form1->hplusBtn->isEnabled());
  EXPECT_EQ(boardPictureFault(), "");
  QTest::keyClick(Form1, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(takeSnapshot(game()) == read);
  EXPECT_TRUE(Form1->playBtn->isPressed());
  EXPECT_EQ(boardPictureFault(), "");
}

// "open" reads a file whose content is a picture as one, whatever its name;
// the caption names it. The hint shown before goes, as after any open.
TEST_F(PictureTest, OpenReadsAPictureFileWhateverItsName) {
  ASSERT_NO_FATAL_FAILURE(enterPuzzle(testPuzzle("basic-6x6-1")));
  click(Form1->playBtn);
  tick(Form1->CheckBox1);
  click(Form1->hintBtn);
  ASSERT_NE(game().pendingHint(), hkNone) << message().toStdString();

  const TBoard puzzle = madeBoard(7, 7, 11);
  const QString file = dir_.filePath(QStringLiteral("scan of today's puzzle.jpg"));
  ASSERT_TRUE(cleanPicture(puzzle).image.save(file, "JPEG", 90));
  answerDialogsWith(file);
  click(Form1->loadBtn);
  ASSERT_EQ(game().gameMode(), gmPlay) << message().toStdString();
  expectPuzzle(puzzle);
  EXPECT_EQ(game().pendingHint(), hkNone);
  EXPECT_EQ(Form1->windowTitle(), "quorvane-helper:scan of today's puzzle.jpg");
}

// A reading in doubt comes in the mode where it can be mended, with its
// places circled until the next change; a grid keeps the digits read, which
// "cijfers" then places.
TEST_F(PictureTest, PlacesInDoubtAreCircledUntilTheNextChange) {
  const TBoard puzzle = madeBoard(8, 6, 7);
  struct Case {
    const char* name;
    bool wall;
  };
  for (const Case& c : {Case{"a smudged wall", true}, Case{"a half-erased digit", false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TDrawn drawn = cleanPicture(puzzle);
    std::uint8_t cell = 0;
    for (std::uint8_t a = 1; a <= 48 && cell == 0; ++a) {
      const bool inner = a % 8 != 0 && a <= 40;
      if (c.wall ? inner && (puzzle.cells[a].walls & wallRight) : puzzle.cells[a].kind == dkGiven) cell = a;
    }
    ASSERT_NE(cell, 0);
    if (c.wall) {
      smudgeWall(drawn, puzzle, cell, wallRight);
    } else {
      rubOutDigit(drawn, puzzle, cell);
    }
    const TPictureReading reading = readPicture(drawn.image);
    ASSERT_EQ(reading.status, psRead);
    ASSERT_FALSE(reading.sure) << "a planted doubt is in doubt";
    bool wallDoubt = false;
    for (const TPictureDoubt& d : reading.doubts) wallDoubt = wallDoubt || d.place != dpDigit;

    paste(drawn.image);
    EXPECT_EQ(game().gameMode(), wallDoubt ? gmGrid : gmDigits);
    EXPECT_TRUE(
        message().startsWith(QStringLiteral("plaatje gelezen, %1 plek(ken) onzeker; ").arg(reading.doubts.size())))
        << message().toStdString();
    for (const TPictureDoubt& d : reading.doubts) EXPECT_EQ(game().cells()[d.cell].mark, 1) << int(d.cell);
    EXPECT_EQ(boardPictureFault(), "");
    if (wallDoubt) {
      // The grid holds the walls alone; the digits wait for "cijfers".
      for (int a = 1; a <= 48; ++a) ASSERT_EQ(game().cells()[a].digit, 0) << a;
      click(Form1->digitBtn);
      ASSERT_EQ(game().gameMode(), gmDigits) << message().toStdString();
      for (int a = 1; a <= 48; ++a) EXPECT_EQ(game().cells()[a].digit, reading.board.cells[a].digit) << a;
    } else {
      // The digit in doubt mended: cleared, or typed where none was read.
      const std::uint8_t doubt = reading.doubts.front().cell;
      cursorTo(doubt);
      if (game().cells()[doubt].digit != 0) {
        key(Qt::Key_Delete);
      } else {
        type(char('0' + puzzle.cells[doubt].digit));
      }
    }
    for (int a = 1; a <= 48; ++a) EXPECT_EQ(game().cells()[a].mark, 0) << "circles gone after a change: " << a;
    EXPECT_FALSE(formState().doubtsShown);
  }
}

// A picture without a puzzle, and a paste with no picture, change nothing
// and say so in one line.
TEST_F(PictureTest, NoPuzzleChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(enterPuzzle(testPuzzle("basic-6x6-1")));
  const ModelSnapshot before = takeSnapshot(game());
  paste(noPuzzlePicture(0, 3));
  EXPECT_TRUE(takeSnapshot(game()) == before);
  EXPECT_EQ(message(), "geen puzzel gevonden in het plaatje");
  QGuiApplication::clipboard()->setText(QStringLiteral("no picture"));
  QTest::keyClick(Form1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(takeSnapshot(game()) == before);
  EXPECT_EQ(message(), "geen plaatje op het klembord");
  const QString damaged = dir_.filePath(QStringLiteral("half.png"));
  const TDrawn drawn = cleanPicture(madeBoard(6, 6, 2));
  ASSERT_TRUE(drawn.image.save(damaged, "PNG"));
  QByteArray bytes = readFileBytes(damaged);
  bytes.truncate(bytes.size() / 2);
  writeFileBytes(damaged, bytes);
  answerDialogsWith(damaged);
  click(Form1->loadBtn);
  EXPECT_TRUE(takeSnapshot(game()) == before);
  EXPECT_EQ(message(), "plaatje niet te lezen");
}

}  // namespace
