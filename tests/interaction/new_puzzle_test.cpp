// New puzzles from the keyboard: Ctrl+N and Ctrl+Shift+N in grid mode, and
// nothing from them in the other modes.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>

#include "file_test_util.h"
#include "model_snapshot.h"
#include "window_fixture.h"

namespace {

class NewPuzzleTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    setPuzzleSeedSource([this] { return nextSeed++; });
  }
  void TearDown() override {
    setPuzzleSeedSource(nullptr);
    WindowTest::TearDown();
  }

  static void newPuzzleKeys(TPuzzleLevel level) { WindowTest::newPuzzleKeys(level == plDeep); }

  // The board made as small as the size buttons go, for quick puzzles.
  static void smallBoard(int width, int height) {
    while (game().gridWidth() > width) tapSizeButton(Form1->hminBtn);
    while (game().gridHeight() > height) tapSizeButton(Form1->vminBtn);
    ASSERT_EQ(game().gridWidth(), width);
    ASSERT_EQ(game().gridHeight(), height);
  }

  std::uint64_t nextSeed = 41;
};

// What the window shows and the model holds, beside the board itself.
struct TWindowState {
  ModelSnapshot model;
  QString message;
  std::uint8_t cursor, hints;
};

TWindowState windowState() {
  return TWindowState{takeSnapshot(game()), WindowTest::message(), game().cursorCell(), game().hintCount()};
}

TEST_F(NewPuzzleTest, MakesAPuzzleOfTheBoardsSizeAndPlaysIt) {
  struct Case {
    TPuzzleLevel level;
    const char* message;
  };
  tick(Form1->CheckBox1);  // the options too must show as the model has them
  for (const Case& c : {Case{plBasic, "nieuwe puzzel: basis"}, Case{plDeep, "nieuwe puzzel: diep"}}) {
    click(Form1->gridBtn);
    smallBoard(8, 6);
    drag(at(10, 30, 20), at(10, 45, 20));  // a wall of the user's own
    const std::uint64_t seed = nextSeed;
    newPuzzleKeys(c.level);
    EXPECT_EQ(nextSeed, seed + 1) << c.message;

    EXPECT_EQ(game().gameMode(), gmPlay) << c.message;
    EXPECT_EQ(message(), c.message);
    EXPECT_TRUE(Form1->playBtn->isPressed()) << c.message;
    EXPECT_FALSE(Form1->hplusBtn->isEnabled()) << c.message;
    EXPECT_EQ(game().hintCount(), 0) << c.message;
    EXPECT_EQ(game().cursorCell(), 1) << c.message;
    EXPECT_EQ(boardPictureFault(), "") << c.message;

    // The board holds the puzzle of that seed as the model puts it there:
    // its walls, groups, givens and the options they leave, and nothing else.
    TPuzzle puzzle;
    ASSERT_TRUE(makePuzzle(8, 6, c.level, seed, puzzle)) << c.message;
    const ModelSnapshot shown = takeSnapshot(game());
    ModelSnapshot expected = shown;
    placePuzzle(expected.board, puzzle);
    EXPECT_EQ(shown.board.width, 8);
    EXPECT_EQ(shown.board.height, 6);
    EXPECT_EQ(std::memcmp(shown.board.cells, expected.board.cells, sizeof shown.board.cells), 0) << c.message;
    EXPECT_EQ(shown.board.groupCount, expected.board.groupCount) << c.message;
    EXPECT_EQ(std::memcmp(shown.board.groupMembers, expected.board.groupMembers, sizeof shown.board.groupMembers), 0)
        << c.message;
  }
}

// The new puzzle begins play mode, and with it a new undo history: Ctrl+Z
// neither takes it back nor brings back the walls drawn before.
TEST_F(NewPuzzleTest, UndoStartsAfresh) {
  smallBoard(6, 6);
  drag(at(8, 30, 20), at(8, 45, 20));
  newPuzzleKeys(plBasic);
  ASSERT_EQ(game().gameMode(), gmPlay);
  const ModelSnapshot made = takeSnapshot(game());
  QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(takeSnapshot(game()) == made);
  EXPECT_EQ(game().gameMode(), gmPlay);
}

// A basic puzzle made here is solved by clicks on the hint button alone.
TEST_F(NewPuzzleTest, HintButtonSolvesABasicPuzzle) {
  tick(Form1->CheckBox1);
  ASSERT_TRUE(Form1->CheckBox1->isChecked());
  smallBoard(6, 6);
  newPuzzleKeys(plBasic);
  ASSERT_EQ(game().gameMode(), gmPlay);
  for (int clicks = 0; clicks < 300 && game().gameMode() == gmPlay; ++clicks) click(Form1->hintBtn);
  EXPECT_EQ(game().gameMode(), gmSolved);
  EXPECT_EQ(message(), "Puzzel is opgelost. Gefeliciteerd ! (" + QString::number(game().hintCount()) + " hints)");
}

// In digits, play and solved mode the keys only drop a pending hint, as
// every key does; no seed is taken.
TEST_F(NewPuzzleTest, NothingOutsideGridMode) {
  tick(Form1->CheckBox1);
  smallBoard(6, 6);
  newPuzzleKeys(plBasic);
  ASSERT_EQ(game().gameMode(), gmPlay);
  const std::uint64_t seed = nextSeed;

  // Both keys leave everything as it was but a pending hint, which any key
  // drops.
  const auto expectNothingFromTheKeys = [this, seed](const char* mode) {
    const TWindowState before = windowState();
    for (TPuzzleLevel level : {plBasic, plDeep}) newPuzzleKeys(level);
    const TWindowState after = windowState();
    EXPECT_TRUE(after.model == before.model) << mode;
    EXPECT_EQ(after.message, before.message) << mode;
    EXPECT_EQ(after.cursor, before.cursor) << mode;
    EXPECT_EQ(after.hints, before.hints) << mode;
    EXPECT_EQ(game().pendingHint(), hkNone) << mode;
    EXPECT_EQ(nextSeed, seed) << mode;
  };
  click(Form1->hintBtn);
  ASSERT_NE(game().pendingHint(), hkNone);
  expectNothingFromTheKeys("play, a hint pending");

  for (int clicks = 0; clicks < 300 && game().gameMode() == gmPlay; ++clicks) click(Form1->hintBtn);
  ASSERT_EQ(game().gameMode(), gmSolved);
  expectNothingFromTheKeys("solved");

  click(Form1->digitBtn);
  ASSERT_EQ(game().gameMode(), gmDigits);
  expectNothingFromTheKeys("digits");
}

// Only Ctrl with N, with or without Shift: N alone, Alt+Ctrl+N and Ctrl+M
// make nothing.
TEST_F(NewPuzzleTest, OtherKeysMakeNothing) {
  smallBoard(6, 6);
  const ModelSnapshot before = takeSnapshot(game());
  QTest::keyClick(Form1, Qt::Key_N);
  QTest::keyClick(Form1, Qt::Key_N, Qt::ShiftModifier);
  QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
  QTest::keyClick(Form1, Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(game().gameMode(), gmGrid);
  EXPECT_TRUE(takeSnapshot(game()) == before);
  EXPECT_EQ(nextSeed, 41u);
}

// The puzzle is made away from the window: only the last one asked for is
// taken, and none once the board has left grid mode or changed its size.
TEST_F(NewPuzzleTest, OnlyTheLastPressWhileTheGridStays) {
  smallBoard(8, 6);
  const std::uint64_t second = nextSeed + 1;
  QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
  newPuzzleKeys(plBasic);  // asked for before the first was taken
  ASSERT_EQ(game().gameMode(), gmPlay);
  const ModelSnapshot shown = takeSnapshot(game());
  TPuzzle puzzle;
  ASSERT_TRUE(makePuzzle(8, 6, plBasic, second, puzzle));
  TBoard placed = shown.board;
  placePuzzle(placed, puzzle);
  EXPECT_EQ(std::memcmp(shown.board.cells, placed.cells, sizeof shown.board.cells), 0);

  struct Case {
    const char* meanwhile;
    void (*leave)();
  };
  for (const Case& c : {Case{"cijfers", [] { click(Form1->digitBtn); }},
                        Case{"a column less", [] { tapSizeButton(Form1->hminBtn); }}}) {
    click(Form1->gridBtn);
    smallBoard(8, 6);
    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    c.leave();  // before the window has seen the puzzle made
    const ModelSnapshot before = takeSnapshot(game());
    const QString said = message();
    for (int k = 0; k < 1000 && puzzleBeingMade(); ++k) QTest::qWait(10);
    ASSERT_FALSE(puzzleBeingMade()) << c.meanwhile;
    EXPECT_TRUE(takeSnapshot(game()) == before) << c.meanwhile;
    EXPECT_EQ(message(), said) << c.meanwhile;
    EXPECT_NE(game().gameMode(), gmPlay) << c.meanwhile;
  }
}

// A puzzle file of the board's size opened while a new puzzle is made wins:
// the late puzzle is dropped, so the opened board stays, undo has nothing
// to bring back, and a save over the file's name writes what it read.
TEST_F(NewPuzzleTest, APuzzleOpenedMeanwhileWins) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TBoard grid = emptyBoard();
  grid.width = 8;
  grid.height = 6;
  setBorderWalls(grid);
  setSideWall(grid, 10, wallRight | wallBottom, true);
  TFileImage image;
  encodeImage(image, grid, gmGrid);
  const QString file = dir.filePath(QStringLiteral("quor_grid"));
  writeFileBytes(file, imageBytes(image));

  smallBoard(8, 6);
  answerDialogsWith(file);
  QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(puzzleBeingMade());
  click(Form1->loadBtn);  // before the window has seen the puzzle made
  const TWindowState opened = windowState();
  ASSERT_EQ(opened.model.board.cells[10].walls & wallRight, wallRight);
  for (int k = 0; k < 1000 && puzzleBeingMade(); ++k) QTest::qWait(10);
  ASSERT_FALSE(puzzleBeingMade());
  EXPECT_TRUE(takeSnapshot(game()) == opened.model);
  EXPECT_EQ(message(), opened.message);
  QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(takeSnapshot(game()) == opened.model) << "nothing before the open to undo";
  click(Form1->storeBtn);
  EXPECT_EQ(readFileBytes(file), imageBytes(image));
}

// A window closed while its puzzle is made leaves nothing being made, and
// the next window takes its own.
TEST_F(NewPuzzleTest, AWindowClosedMeanwhileLeavesNothingWaiting) {
  smallBoard(6, 6);
  QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(puzzleBeingMade());
  WindowTest::TearDown();
  EXPECT_FALSE(puzzleBeingMade());
  WindowTest::SetUp();
  smallBoard(6, 6);
  newPuzzleKeys(plBasic);
  EXPECT_EQ(game().gameMode(), gmPlay);
  EXPECT_EQ(message(), "nieuwe puzzel: basis");
}

// With the clock as the source of seeds, the next press makes another puzzle.
TEST_F(NewPuzzleTest, SeedsFromTheClockDiffer) {
  setPuzzleSeedSource(nullptr);
  smallBoard(6, 6);
  newPuzzleKeys(plBasic);
  ASSERT_EQ(game().gameMode(), gmPlay);
  const ModelSnapshot first = takeSnapshot(game());
  click(Form1->gridBtn);
  newPuzzleKeys(plBasic);
  ASSERT_EQ(game().gameMode(), gmPlay);
  const ModelSnapshot second = takeSnapshot(game());
  EXPECT_NE(std::memcmp(first.board.cells, second.board.cells, sizeof first.board.cells), 0);
}

// The window's new puzzle saved with "save" is the file that --new makes of
// the same seed, level and size, byte for byte.
TEST_F(NewPuzzleTest, SavedAfterTheKeysItIsTheFileOfTheCommandLine) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const TPuzzleLevel level : {plBasic, plDeep}) {
    const char* name = level == plBasic ? "basic" : "deep";
    click(Form1->gridBtn);
    smallBoard(9, 7);
    const std::uint64_t seed = nextSeed;
    newPuzzleKeys(level);
    ASSERT_EQ(game().gameMode(), gmPlay) << name;
    answerDialogsWith(folder.filePath(QStringLiteral("window")));
    click(Form1->storeBtn);
    TFileDialog::setChooser({});

    QProcess program;
    program.setWorkingDirectory(folder.path());
    // A file of its own for each level: --new keeps a file that is there.
    const QString commandFile = QStringLiteral("command_") + QString::fromUtf8(name);
    program.start(QStringLiteral(QUOR_PROGRAM),
                  {"--new", name, "--size", "9x7", "--seed", QString::number(seed), commandFile});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QFile window(folder.filePath(QStringLiteral("quor_window"))),
        command(folder.filePath(QStringLiteral("quor_") + commandFile));
    ASSERT_TRUE(window.open(QIODevice::ReadOnly) && command.open(QIODevice::ReadOnly));
    const QByteArray saved = window.readAll();
    EXPECT_EQ(saved.size(), 608);
    EXPECT_EQ(saved, command.readAll()) << name;
  }
}

}  // namespace
