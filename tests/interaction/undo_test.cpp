// Undo and redo through the window's keys: every kind of step taken back and
// done again exactly, what empties the history, a held size button as one
// step, and a hint carried out, taken back and found again.
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "file_test_util.h"
#include "window_fixture.h"

namespace {

const char* const sixBySix = QUOR_HINTS_SOLVE;

void undo() { QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier); }
void redo() { QTest::keyClick(Form1, Qt::Key_Y, Qt::ControlModifier); }
void redoShiftZ() { QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

// The model with every red circle taken off: circles are no part of the history.
ModelSnapshot boardSnapshot() {
  ModelSnapshot s = takeSnapshot(game());
  for (TCell& c : s.board.cells) c.mark = 0;
  return s;
}

// The board as the user sees it: the state, the cursor, the board's place
// and size, the size display and the picture.
struct BoardSeen {
  ModelSnapshot model;
  std::uint8_t cursor;
  QRect place;
  QString width, height;
  QImage picture;

  // After a repaint, so that the picture is the one of the state alone.
  static BoardSeen repainted() {
    Form1->PaintBox1->invalidate();
    Form1->PaintBox1->repaintNow();
    return asDrawn();
  }
  // As it stands: the picture that the last operation left.
  static BoardSeen asDrawn() {
    return {boardSnapshot(),
            game().cursorCell(),
            Form1->PaintBox1->geometry(),
            Form1->StaticText1->text(),
            Form1->StaticText2->text(),
            Form1->PaintBox1->image().copy()};
  }
};

void expectSeen(const BoardSeen& expected, const char* when) {
  const BoardSeen now = BoardSeen::asDrawn();
  EXPECT_EQ(snapshotDifference(expected.model, now.model), "") << when;
  EXPECT_EQ(now.cursor, expected.cursor) << when;
  EXPECT_EQ(now.place, expected.place) << when;
  EXPECT_EQ(now.width, expected.width) << when;
  EXPECT_EQ(now.height, expected.height) << when;
  EXPECT_TRUE(now.picture == expected.picture) << when << ": the board's pixels differ";
  EXPECT_FALSE(Form1->PaintBox1->repaintPending()) << when;
  EXPECT_EQ(WindowTest::boardPictureFault(), "") << when;
  EXPECT_EQ(formState().marksShown, 0) << when;
  for (int n = 1; n <= maxCells; ++n) ASSERT_EQ(game().cells()[n].mark, 0) << when << ", cell " << n;
  EXPECT_EQ(game().pendingHint(), hkNone) << when;
  EXPECT_EQ(formState().hoverCell, 0) << when;
}

// A cell away from the board's edge, where a click anywhere on an option is taken.
bool isInner(int n) {
  const int c = (n - 1) % game().gridWidth(), r = (n - 1) / game().gridWidth();
  return c > 0 && r > 0 && c < game().gridWidth() - 1 && r < game().gridHeight() - 1;
}

// The first empty inner cell with at least the options asked for; 0 when none.
int innerEmptyCell(int minOptions) {
  for (int n = 1; n <= game().boardCells(); ++n)
    if (isInner(n) && game().cells()[n].digit == 0 && countDigits(game().cells()[n].options) >= minOptions) return n;
  return 0;
}

int solutionDigit(const TestPuzzle& p, int cell) { return p.solution[std::size_t(cell - 1)]; }

// The first option of the cell that is not the solution's digit.
int wrongOption(const TestPuzzle& p, int cell) {
  for (int d = 1; d <= 5; ++d)
    if ((game().cells()[cell].options & digitBit(std::uint8_t(d))) && d != solutionDigit(p, cell)) return d;
  return 0;
}

// A given digit for an empty inner cell that the check then reports as a
// contradiction, tried on a copy of the board; false when there is none.
bool contradictingGiven(int& cell, int& digit) {
  for (int n = 1; n <= game().boardCells(); ++n) {
    if (!isInner(n) || game().cells()[n].digit != 0) continue;
    for (int d = 1; d <= 5; ++d) {
      TBoard b = game().board();
      if (!placeDigit(b, std::uint8_t(n), std::uint8_t(d), dkGiven)) continue;
      const bool contradiction = checkConsistency(b) != 0;
      if (contradiction) {
        cell = n;
        digit = d;
        return true;
      }
    }
  }
  return false;
}

class UndoTest : public WindowTest {
 public:
  static void hint() { click(static_cast<QWidget*>(Form1->hintBtn)); }

  // The puzzle entered, in digits mode, or in play mode; options shown.
  static void digitsMode(const char* id = sixBySix) {
    enterPuzzle(testPuzzle(id));
    tick(Form1->CheckBox1);
  }
  static void playMode(const char* id = sixBySix) {
    enterPuzzle(testPuzzle(id));
    click(Form1->playBtn);
    ASSERT_EQ(game().gameMode(), gmPlay);
    tick(Form1->CheckBox1);
  }
  // The cursor on the first empty inner cell with two options or more.
  static void cursorToAnEmptyCell() { cursorTo(innerEmptyCell(2)); }
  // Types the solution's digit into the cursor's cell.
  static void typeTheDigit() { type(char('0' + solutionDigit(testPuzzle(sixBySix), game().cursorCell()))); }
  static void typeADigit() {
    cursorToAnEmptyCell();
    typeTheDigit();
  }
  // Clicks the solution's digit among the options of the first empty inner
  // cell with two options or more; that cell.
  static int clickTheDigitsOption() {
    const int cell = innerEmptyCell(2);
    clickOption(cell, solutionDigit(testPuzzle(sixBySix), cell), Qt::LeftButton);
    return cell;
  }
  // Strikes a wrong option out of the first inner cell with two options or more.
  static void strikeAnOption() {
    const int cell = innerEmptyCell(2);
    clickOption(cell, wrongOption(testPuzzle(sixBySix), cell), Qt::RightButton);
  }
};

// ---------------------------------------------------------------------------
// Every kind of step: done, undone (the board exactly as before), redone
// (exactly as after) with either redo key.

struct StepCase {
  const char* name;
  std::function<void()> setUp;  // the window brought to where the step starts
  std::function<void()> step;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.name; }

const StepCase stepCases[] = {
    {"WallStroke", [] {},
     [] {
       // One stroke along several edges draws several walls.
       UndoTest::press(UndoTest::at(17, 24, 24));
       for (int cell : {17, 18, 19}) QTest::mouseMove(Form1->PaintBox1, UndoTest::at(cell, 44, 20));
       QTest::mouseMove(Form1->PaintBox1, UndoTest::at(34, 24, 44));
       UndoTest::release(UndoTest::at(34, 24, 44));
       ASSERT_EQ(game().cells()[18].walls, wallLeft | wallRight);
     }},
    {"WallErased", [] { UndoTest::drag(UndoTest::at(17, 24, 24), UndoTest::at(17, 44, 20)); },
     [] {
       UndoTest::drag(UndoTest::at(17, 24, 24), UndoTest::at(17, 44, 20), Qt::RightButton);
       ASSERT_EQ(game().cells()[17].walls, 0);
     }},
    // The first size step moves the board from its place at start to the
    // place of its size, where undo leaves it; the step before sees to that.
    {"SizeStep",
     [] {
       UndoTest::tapSizeButton(Form1->vminBtn);
       UndoTest::drag(UndoTest::at(17, 24, 24), UndoTest::at(17, 44, 20));
     },
     [] {
       UndoTest::tapSizeButton(Form1->vminBtn);
       ASSERT_EQ(game().gridHeight(), 8);
     }},
    {"ClearInGridMode", [] { UndoTest::drag(UndoTest::at(17, 24, 24), UndoTest::at(17, 44, 20)); },
     [] {
       UndoTest::click(Form1->clearBtn);
       ASSERT_EQ(game().cells()[17].walls, 0);
     }},
    {"GivenDigitTyped",
     [] {
       UndoTest::digitsMode();
       UndoTest::cursorToAnEmptyCell();
     },
     [] { UndoTest::typeTheDigit(); }},
    {"GivenDigitByOption", [] { UndoTest::digitsMode(); },
     [] { ASSERT_EQ(game().cells()[UndoTest::clickTheDigitsOption()].kind, dkGiven); }},
    {"GivenDigitDeleted",
     [] {
       UndoTest::digitsMode();
       int cell = 1;
       while (game().cells()[cell].kind != dkGiven) ++cell;
       UndoTest::cursorTo(cell);
     },
     [] {
       UndoTest::key(Qt::Key_Delete);
       ASSERT_EQ(game().cells()[game().cursorCell()].digit, 0);
     }},
    {"ClearInDigitsMode", [] { UndoTest::digitsMode(); }, [] { UndoTest::click(Form1->clearBtn); }},
    {"PlayedDigitTyped",
     [] {
       UndoTest::playMode();
       UndoTest::cursorToAnEmptyCell();
     },
     [] {
       UndoTest::typeTheDigit();
       ASSERT_EQ(game().cells()[game().cursorCell()].kind, dkPlayed);
     }},
    {"PlayedDigitByOption", [] { UndoTest::playMode(); },
     [] { ASSERT_EQ(game().cells()[UndoTest::clickTheDigitsOption()].kind, dkPlayed); }},
    {"PlayedDigitDeleted",
     [] {
       UndoTest::playMode();
       UndoTest::typeADigit();
     },
     [] {
       UndoTest::key(Qt::Key_Delete);
       ASSERT_EQ(game().cells()[game().cursorCell()].digit, 0);
     }},
    {"OptionStruck", [] { UndoTest::playMode(); }, [] { UndoTest::strikeAnOption(); }},
    {"DigitHintCarriedOut",
     [] {
       UndoTest::playMode();
       UndoTest::hint();
       ASSERT_TRUE(game().pendingHint() == hkSingleOption || game().pendingHint() == hkOnlyCell);
     },
     [] { UndoTest::hint(); }},
    {"OptionHintCarriedOut",
     [] {
       UndoTest::playMode(QUOR_HINTS_OPTION);
       for (int clicks = 0; clicks < 200 && game().pendingHint() != hkExclusion && game().pendingHint() != hkSubset;
            ++clicks)
         UndoTest::hint();
       ASSERT_TRUE(game().pendingHint() == hkExclusion || game().pendingHint() == hkSubset)
           << UndoTest::message().toStdString();
     },
     [] { UndoTest::hint(); }},
    {"OptionsReset",
     [] {
       UndoTest::playMode();
       UndoTest::strikeAnOption();
     },
     [] { UndoTest::click(Form1->optresetBtn); }},
    {"ClearInPlayMode",
     [] {
       UndoTest::playMode();
       UndoTest::typeADigit();
       UndoTest::strikeAnOption();
     },
     [] { UndoTest::click(Form1->clearBtn); }},
};

class UndoStep : public UndoTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(UndoStep, UndoneAndRedoneExactly) {
  ASSERT_NO_FATAL_FAILURE(GetParam().setUp());
  const TGameMode mode = game().gameMode();
  const BoardSeen before = BoardSeen::repainted();
  ASSERT_NO_FATAL_FAILURE(GetParam().step());
  ASSERT_EQ(game().gameMode(), mode);
  ASSERT_EQ(formState().marksShown, 0);
  const BoardSeen after = BoardSeen::repainted();
  ASSERT_FALSE(snapshotDifference(before.model, after.model).empty()) << "the step changed nothing";

  // Undo and redo change nothing but the board and the cursor.
  const QString caption = Form1->windowTitle(), line = message();
  const std::uint8_t hints = game().hintCount();
  undo();
  expectSeen(before, "undone");
  redo();
  expectSeen(after, "redone with Ctrl+Y");
  undo();
  expectSeen(before, "undone again");
  redoShiftZ();
  expectSeen(after, "redone with Ctrl+Shift+Z");
  redo();
  expectSeen(after, "nothing more to redo");
  EXPECT_EQ(game().gameMode(), mode);
  EXPECT_EQ(Form1->windowTitle(), caption);
  EXPECT_EQ(message(), line);
  EXPECT_EQ(game().hintCount(), hints);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoStep, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The history as a whole

// A session of steps and of actions that are no steps (cursor moves, boxes
// ticked, a hint shown, a refused digit, a clear of circles only): undone
// step by step back to the start and redone to the end, the board passes
// exactly the states it had after each step. Nothing changed the board
// outside a step.
TEST_F(UndoTest, EveryStepOfASessionTakenBackAndDoneAgain) {
  digitsMode();
  std::vector<ModelSnapshot> states = {boardSnapshot()};
  const auto stepTaken = [&states] { states.push_back(boardSnapshot()); };

  // Digits mode: a given digit that contradicts, whose circles "clear" takes
  // away (which puts the cursor on cell 1).
  int cell = 0, digit = 0;
  ASSERT_TRUE(contradictingGiven(cell, digit));
  cursorTo(cell);
  type(char('0' + digit));
  stepTaken();
  ASSERT_EQ(formState().marksShown, 1) << message().toStdString();
  click(Form1->clearBtn);
  ASSERT_EQ(formState().marksShown, 0);
  cursorTo(cell);
  key(Qt::Key_Delete);
  stepTaken();
  typeADigit();
  stepTaken();
  type('1');  // the cell holds a digit already: refused
  tick(Form1->warningbox);
  tick(Form1->warningbox);
  clickTheDigitsOption();
  stepTaken();
  ASSERT_EQ(states.size(), 5u);
  for (std::size_t k = 1; k < states.size(); ++k) ASSERT_FALSE(states[k] == states[k - 1]) << k;

  for (std::size_t k = states.size() - 1; k > 0; --k) {
    undo();
    ASSERT_EQ(snapshotDifference(states[k - 1], boardSnapshot()), "") << "undo to state " << k - 1;
  }
  for (std::size_t k = 1; k < states.size(); ++k) {
    redo();
    ASSERT_EQ(snapshotDifference(states[k], boardSnapshot()), "") << "redo to state " << k;
  }

  // Play mode: a hint shown and dropped, a cursor move, "opties" off and on.
  // The option is struck after the hint is carried out, so that no hint
  // fills its cell before "reset opts." gives it back.
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmPlay);
  states = {boardSnapshot()};
  hint();
  key(Qt::Key_Up);
  typeADigit();
  stepTaken();
  tick(Form1->CheckBox1);
  tick(Form1->CheckBox1);
  hint();
  hint();
  stepTaken();
  strikeAnOption();
  stepTaken();
  click(Form1->optresetBtn);
  stepTaken();
  click(Form1->clearBtn);
  stepTaken();
  ASSERT_EQ(game().gameMode(), gmPlay);
  ASSERT_EQ(states.size(), 6u);
  for (std::size_t k = 1; k < states.size(); ++k) ASSERT_FALSE(states[k] == states[k - 1]) << k;
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    undo();
    ASSERT_EQ(snapshotDifference(states[k - 1], boardSnapshot()), "") << "undo to state " << k - 1;
  }
  undo();
  EXPECT_EQ(snapshotDifference(states[0], boardSnapshot()), "") << "play mode began with an empty history";
  for (std::size_t k = 1; k < states.size(); ++k) {
    redo();
    ASSERT_EQ(snapshotDifference(states[k], boardSnapshot()), "") << "redo to state " << k;
  }
}

TEST_F(UndoTest, NewStepClearsWhatCouldBeRedone) {
  playMode();
  const ModelSnapshot start = boardSnapshot();
  typeADigit();
  const ModelSnapshot afterDigit = boardSnapshot();
  strikeAnOption();
  undo();
  ASSERT_EQ(snapshotDifference(afterDigit, boardSnapshot()), "");
  key(Qt::Key_Delete);  // the digit typed: a new step
  const ModelSnapshot afterDelete = boardSnapshot();
  redo();
  EXPECT_EQ(snapshotDifference(afterDelete, boardSnapshot()), "") << "the struck option is not redone";
  undo();
  EXPECT_EQ(snapshotDifference(afterDigit, boardSnapshot()), "");
  undo();
  EXPECT_EQ(snapshotDifference(start, boardSnapshot()), "");
}

// Entering another mode empties the history: after it, undo and redo
// change nothing. "clear" in play mode, which passes through play mode
// again, does not empty it.
TEST_F(UndoTest, AnotherModeStartsAnEmptyHistory) {
  struct Case {
    const char* name;
    std::function<void()> stepsAndChange;
    TGameMode mode;
  };
  const auto stepsInPlayMode = [] {
    UndoTest::playMode();
    UndoTest::typeADigit();
    UndoTest::strikeAnOption();
  };
  const Case cases[] = {
      {"cijfers to zoek..",
       [] {
         UndoTest::digitsMode();
         UndoTest::typeADigit();
         UndoTest::click(Form1->playBtn);
       },
       gmPlay},
      {"zoek.. to cijfers",
       [=] {
         stepsInPlayMode();
         UndoTest::click(Form1->digitBtn);
       },
       gmDigits},
      {"rooster to cijfers",
       [] {
         UndoTest::digitsMode();
         UndoTest::click(Form1->gridBtn);
         UndoTest::drag(UndoTest::at(8, 24, 24), UndoTest::at(8, 44, 20), Qt::RightButton);
         UndoTest::drag(UndoTest::at(8, 24, 24), UndoTest::at(8, 44, 20));
         UndoTest::click(Form1->digitBtn);
       },
       gmDigits},
      {"solved",
       [=] {
         stepsInPlayMode();
         UndoTest::typeSolution(testPuzzle(sixBySix));
       },
       gmSolved},
      {"clear in solved mode",
       [=] {
         stepsInPlayMode();
         UndoTest::typeSolution(testPuzzle(sixBySix));
         UndoTest::click(Form1->clearBtn);
       },
       gmPlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.stepsAndChange();
    ASSERT_EQ(game().gameMode(), c.mode);
    const BoardSeen entered = BoardSeen::repainted();
    undo();
    expectSeen(entered, "undo after the change of mode");
    redo();
    expectSeen(entered, "redo after the change of mode");
  }

  TearDown();
  SetUp();
  playMode();
  const ModelSnapshot start = boardSnapshot();
  typeADigit();
  const ModelSnapshot typed = boardSnapshot();
  click(Form1->clearBtn);
  ASSERT_EQ(snapshotDifference(start, boardSnapshot()), "");
  undo();
  EXPECT_EQ(snapshotDifference(typed, boardSnapshot()), "") << "clear in play mode undone";
  undo();
  EXPECT_EQ(snapshotDifference(start, boardSnapshot()), "");
}

// A mode command that is refused is no step and keeps the history: the next
// undo takes back the step before it.
TEST_F(UndoTest, RefusedModeCommandIsNoStep) {
  const ModelSnapshot start = boardSnapshot();
  drag(at(17, 24, 24), at(17, 44, 20));
  click(Form1->digitBtn);
  ASSERT_EQ(message(), "fout: groep > 5");
  ASSERT_EQ(game().gameMode(), gmGrid);
  undo();
  for (int n = 1; n <= maxCells; ++n) ASSERT_EQ(game().cells()[n].walls, start.board.cells[n].walls) << n;
  EXPECT_EQ(formState().marksShown, 0);
  EXPECT_EQ(game().gameMode(), gmGrid);
  EXPECT_EQ(boardPictureFault(), "");

  TearDown();
  SetUp();
  digitsMode();
  const ModelSnapshot given = boardSnapshot();
  int cell = 0, digit = 0;
  ASSERT_TRUE(contradictingGiven(cell, digit));
  cursorTo(cell);
  type(char('0' + digit));
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmDigits);
  ASSERT_EQ(formState().marksShown, 1);
  undo();
  EXPECT_EQ(snapshotDifference(given, boardSnapshot()), "");
  EXPECT_EQ(formState().marksShown, 0);
  EXPECT_EQ(boardPictureFault(), "");
}

// A puzzle opened starts an empty history; an open that fails or is
// cancelled keeps it.
TEST_F(UndoTest, OpenStartsAnEmptyHistory) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::vector<QString> answers;
  TFileDialog::setChooser([&answers](TFileDialog::Kind, QString& fileName) {
    if (answers.empty()) return false;
    fileName = answers.front();
    answers.erase(answers.begin());
    return true;
  });
  playMode();
  answers = {dir.filePath("quor_undo")};
  click(Form1->storeBtn);
  ASSERT_EQ(message(), "puzzle opgeslagen");
  const ModelSnapshot saved = boardSnapshot();

  typeADigit();
  click(Form1->loadBtn);  // cancelled
  answers = {dir.filePath("quor_missing")};
  click(Form1->loadBtn);
  ASSERT_EQ(message(), "file niet gevonden");
  undo();
  EXPECT_EQ(snapshotDifference(saved, boardSnapshot()), "") << "a failed open keeps the history";

  // The board opened is the one before the digit: with the digit's step
  // still in the history, a redo would bring it back.
  redo();
  answers = {dir.filePath("quor_undo")};
  click(Form1->loadBtn);
  ASSERT_EQ(Form1->windowTitle(), "quorvane-helper:quor_undo");
  ASSERT_EQ(snapshotDifference(saved, boardSnapshot()), "");
  const BoardSeen opened = BoardSeen::repainted();
  undo();
  expectSeen(opened, "undo after an open");
  redo();
  expectSeen(opened, "redo after an open");
  TFileDialog::setChooser(nullptr);
}

// A size button held while the timer steps several times is one step; undo
// and redo wait while it is held.
TEST_F(UndoTest, HeldSizeButtonIsOneStep) {
  tapSizeButton(Form1->hplusBtn);  // at the limit: the board only takes the place of its size
  const ModelSnapshot start = boardSnapshot();
  drag(at(17, 24, 24), at(17, 44, 20));
  const BoardSeen before = BoardSeen::repainted();
  QSignalSpy ticks(Form1->Timer1, &QTimer::timeout);
  QTest::mousePress(Form1->hminBtn, Qt::LeftButton, {}, Form1->hminBtn->rect().center());
  ASSERT_TRUE(ticks.wait(5000));
  ASSERT_TRUE(ticks.wait(5000));
  undo();
  EXPECT_EQ(game().gridWidth(), 12) << "no undo while the button is held";
  QTest::mouseRelease(Form1->hminBtn, Qt::LeftButton, {}, Form1->hminBtn->rect().center());
  ASSERT_EQ(game().gridWidth(), 12);
  const BoardSeen after = BoardSeen::repainted();

  undo();
  expectSeen(before, "the held button undone");
  undo();
  EXPECT_EQ(snapshotDifference(start, boardSnapshot()), "") << "the stroke before it";
  redo();
  redo();
  expectSeen(after, "the held button redone");
}

// A digit hint carried out and undone: the next click shows the same hint
// again, and counts it; the count is never lowered.
TEST_F(UndoTest, HintCarriedOutAndUndoneIsFoundAgain) {
  playMode();
  hint();
  ASSERT_TRUE(game().pendingHint() == hkSingleOption || game().pendingHint() == hkOnlyCell);
  const TDigitHint shown = game().pendingHint() == hkSingleOption ? game().singleHint() : game().onlyCellHint();
  const THintKind kind = game().pendingHint();
  const QString shownMessage = message();
  hint();
  ASSERT_EQ(game().cells()[shown.cell].digit, shown.digit);
  ASSERT_EQ(game().hintCount(), 2);

  undo();
  EXPECT_EQ(game().cells()[shown.cell].digit, 0);
  EXPECT_EQ(game().pendingHint(), hkNone);
  EXPECT_EQ(game().hintCount(), 2);
  hint();
  EXPECT_EQ(game().pendingHint(), kind);
  EXPECT_EQ(message(), shownMessage);
  EXPECT_EQ(game().cursorCell(), shown.cell);
  EXPECT_EQ(game().hintCount(), 3);
  hint();
  EXPECT_EQ(game().cells()[shown.cell].digit, shown.digit);
  EXPECT_EQ(game().cells()[shown.cell].kind, dkPlayed);
}

// The keys reach the board from wherever the focus was, and drop a pending
// hint as every key does.
TEST_F(UndoTest, KeysWorkWhateverHadTheFocus) {
  playMode();
  const ModelSnapshot start = boardSnapshot();
  typeADigit();
  hint();
  ASSERT_NE(game().pendingHint(), hkNone);
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  Form1->warningbox->setFocusPolicy(Qt::StrongFocus);  // as if a control had taken it
  Form1->warningbox->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->warningbox; }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(snapshotDifference(start, boardSnapshot()), "");
  EXPECT_EQ(game().pendingHint(), hkNone);
}

}  // namespace
