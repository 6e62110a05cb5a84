// Deeper help through the window: switched on by the hint click that follows
// one without a hint, switched off by every other change of the board; the
// solution check, bound subset, what-if and solution digit as the user meets
// them, each shown by one click and carried out by the next; and puzzles
// finished by hint clicks alone.
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <iostream>
#include <set>
#include <vector>

#include "chain_hints.h"
#include "hint_board.h"
#include "made_puzzles.h"
#include "model_snapshot.h"
#include "window_fixture.h"

void PrintTo(const TOptionMark& e, std::ostream* os) {
  *os << "[" << int(e.cell) << " green " << int(e.reasonMask) << " red " << int(e.removeMask) << "]";
}

namespace {

const QString noHints = QStringLiteral("geen hints gevonden");

bool contradictionShown() {
  const QString m = WindowTest::message();
  return m == "geen opties in veld " || (m.startsWith("optie ") && m.endsWith(" mist in groep "));
}

bool deeperKind(THintKind k) { return k == hkBoundSubset || k == hkWhatIf || k == hkSolutionDigit; }

// The cells with a red circle, in increasing number.
std::vector<int> circled() {
  std::vector<int> out;
  for (int i = 1; i <= game().boardCells(); ++i)
    if (game().cells()[i].mark != 0) out.push_back(i);
  return out;
}

TOptionMark frame(int cell, const char* green, const char* red) {
  return TOptionMark{std::uint8_t(cell), digits(green), digits(red)};
}

std::vector<TOptionMark> entries(const TMarkList& list) {
  return std::vector<TOptionMark>(list.entry + 1, list.entry + 1 + list.count);
}

int firstEmptyCell() {
  for (int i = 1; i <= game().boardCells(); ++i)
    if (game().cells()[i].digit == 0) return i;
  return 0;
}

class DeeperHintTest : public WindowTest {
 protected:
  void TearDown() override {
    TFileDialog::setChooser(nullptr);
    WindowTest::TearDown();
  }

  // A new window, for the next case of a table.
  void restart() {
    WindowTest::TearDown();
    WindowTest::SetUp();
  }

 public:
  // The puzzle entered through the window, then play mode with "opties" ticked.
  static void startPlay(const TestPuzzle& p) {
    ASSERT_NO_FATAL_FAILURE(enterPuzzle(p));
    click(Form1->playBtn);
    ASSERT_EQ(game().gameMode(), gmPlay) << message().toStdString();
    tick(Form1->CheckBox1);
    ASSERT_TRUE(Form1->CheckBox1->isChecked());
  }

  static void hint() { click(static_cast<QWidget*>(Form1->hintBtn)); }

  // Hint clicks until one ends without a hint: "geen hints gevonden" or a
  // contradiction. False when none does.
  static bool hintUntilStalled() {
    for (int i = 0; i < 400 && game().gameMode() == gmPlay; ++i) {
      hint();
      if (message() == noHints || contradictionShown()) return true;
    }
    return false;
  }

  // Hint clicks until a hint of the kind is pending. False when none comes.
  static bool hintUntilPending(THintKind kind) {
    for (int i = 0; i < 400 && game().gameMode() == gmPlay; ++i) {
      hint();
      if (game().pendingHint() == kind) return true;
    }
    return false;
  }

  // Strikes every option of the first empty cell: a contradiction.
  static int emptyAnOptionList() {
    const int target = firstEmptyCell();
    while (target != 0 && game().cells()[target].options != 0)
      clickOption(target, lowestDigit(game().cells()[target].options), Qt::RightButton);
    return target;
  }
};

const TestPuzzle fiveByFivePuzzle = asTestPuzzle(fiveByFive, "five by five");
const TestPuzzle stripTestPuzzle = asTestPuzzle(stripPuzzle, "strips");

// ---------------------------------------------------------------------------
// Switching on and off

// The first "geen hints gevonden" comes as before; the next click goes on
// with a bound subset, and the click after it carries that out and shows a
// what-if.
TEST_F(DeeperHintTest, SecondClickAfterNoHintsGoesDeeper) {
  ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));
  ASSERT_TRUE(hintUntilStalled());
  ASSERT_EQ(message(), noHints);
  EXPECT_FALSE(game().deeperHelp());
  EXPECT_EQ(game().pendingHint(), hkNone);
  const std::uint8_t count = game().hintCount();
  const std::uint8_t cursor = game().cursorCell();

  // Cells 14, 15 and 20 touch each other and hold 2, 4 and 5 together; cell
  // 10 touches 14 and 15, the two that have 5.
  hint();
  EXPECT_TRUE(game().deeperHelp());
  ASSERT_EQ(game().pendingHint(), hkBoundSubset);
  EXPECT_EQ(message(), "klik HINT om rode optie(s) te verwijderen");
  const std::vector<TOptionMark> subset = {frame(14, "245", ""), frame(15, "245", ""), frame(20, "24", ""),
                                           frame(10, "", "5")};
  EXPECT_EQ(entries(game().pending().marks), subset);
  EXPECT_EQ(boardPictureFault(subset), "");
  EXPECT_EQ(game().hintCount(), count + 1);
  EXPECT_EQ(game().cursorCell(), cursor);

  // Carried out: 10 loses 5 and the frames go. Then 4 in cell 14 leaves
  // cell 23 the only place of 4 in its group, and 4 there takes the last
  // place of 4 from the group of cells 19, 20, 24 and 25: one step.
  const std::uint8_t options10 = game().cells()[10].options;
  hint();
  EXPECT_EQ(game().cells()[10].options, options10 & ~digits("5"));
  ASSERT_EQ(game().pendingHint(), hkWhatIf);
  EXPECT_EQ(message(), "met 4 hier loopt het vast na 1 stap(pen)");
  // The chain is a picture only: the contradiction's circles are no marks of
  // cells.
  EXPECT_EQ(game().pending().whatIf.cell, 14);
  EXPECT_EQ(circled(), std::vector<int>{});
  EXPECT_EQ(chainPictureFault(game().pending().chain), "");
  EXPECT_EQ(game().hintCount(), count + 2);
  EXPECT_EQ(game().cursorCell(), cursor);

  // Carried out: 14 loses 4, and the chain's picture goes with it.
  const std::uint8_t options14 = game().cells()[14].options;
  hint();
  EXPECT_EQ(game().cells()[14].options, options14 & ~digits("4"));
  EXPECT_EQ(circled(), std::vector<int>{});
  EXPECT_TRUE(game().deeperHelp());
  ASSERT_EQ(game().pendingHint(), hkBoundSubset);
  EXPECT_EQ(boardPictureFault(entries(game().pending().marks)), "");
}

// Moving the cursor, dropping a pending hint or ticking "opties" changes no
// digit or option: the stall is kept, and so is deeper help.
TEST_F(DeeperHintTest, LookingAroundKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));
  ASSERT_TRUE(hintUntilStalled());
  key(Qt::Key_Right);
  click(at(2, 24, 24));  // the given 3 of cell 2: the cursor moves there
  ASSERT_EQ(game().cursorCell(), 2);
  tick(Form1->CheckBox1);
  tick(Form1->CheckBox1);
  hint();
  EXPECT_TRUE(game().deeperHelp());
  ASSERT_EQ(game().pendingHint(), hkBoundSubset);

  // A pending deeper hint is dropped by a click on the board like the others,
  // shown again by the next click and counted again.
  const std::vector<TOptionMark> shown = entries(game().pending().marks);
  const std::uint8_t count = game().hintCount();
  const std::uint8_t options10 = game().cells()[10].options;
  click(at(5, 24, 24));
  EXPECT_EQ(game().pendingHint(), hkNone);
  hint();
  EXPECT_EQ(game().pendingHint(), hkBoundSubset);
  EXPECT_EQ(entries(game().pending().marks), shown);
  EXPECT_EQ(game().cells()[10].options, options10);
  EXPECT_EQ(game().hintCount(), count + 1);
  EXPECT_TRUE(game().deeperHelp());
}

// Every change of the board that is not a hint carried out by the hint
// button, every change of mode and an open: deeper help goes off, and a
// click that follows one without a hint does not switch it on when such a
// change came between them.
TEST_F(DeeperHintTest, EveryOtherChangeSwitchesItOff) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath("quor_deeper");
  answerDialogsWith(file);
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const auto solutionDigit = [](int cell) { return fiveByFivePuzzle.solution[std::size_t(cell - 1)]; };
  const Case cases[] = {
      {"a digit typed",
       [&] {
         const int c = firstEmptyCell();
         cursorTo(c);
         type(char('0' + solutionDigit(c)));
         ASSERT_EQ(game().cells()[c].digit, solutionDigit(c));
       }},
      {"a digit clicked",
       [&] {
         const int c = firstEmptyCell();
         clickOption(c, solutionDigit(c));
         ASSERT_EQ(game().cells()[c].digit, solutionDigit(c));
       }},
      {"a digit deleted",
       [] {
         int c = 1;
         while (c <= game().boardCells() && game().cells()[c].kind != dkPlayed) ++c;
         ASSERT_LE(c, game().boardCells());
         cursorTo(c);
         key(Qt::Key_Delete);
         ASSERT_EQ(game().cells()[c].digit, 0);
       }},
      {"an option struck",
       [&] {
         int c = 1;
         while (game().cells()[c].digit != 0 || countDigits(game().cells()[c].options) < 2) ++c;
         const auto others = std::uint8_t(game().cells()[c].options & ~digitBit(solutionDigit(c)));
         clickOption(c, lowestDigit(others), Qt::RightButton);
         ASSERT_EQ(game().cells()[c].options & others, others & ~digitBit(lowestDigit(others)));
       }},
      {"reset opts.", [] { click(Form1->optresetBtn); }},
      {"clear", [] { click(Form1->clearBtn); }},
      {"cijfers, then zoek..",
       [] {
         click(Form1->digitBtn);
         EXPECT_FALSE(game().deeperHelp());
         click(Form1->playBtn);
         ASSERT_EQ(game().gameMode(), gmPlay);
       }},
      {"an undo",
       [] {
         const ModelSnapshot before = takeSnapshot(game());
         QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
         ASSERT_FALSE(takeSnapshot(game()) == before);
       }},
      {"an undo and its redo, which leave the board as it was",
       [] {
         const ModelSnapshot before = takeSnapshot(game());
         QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
         ASSERT_FALSE(takeSnapshot(game()) == before);
         QTest::keyClick(Form1, Qt::Key_Y, Qt::ControlModifier);
         ASSERT_TRUE(takeSnapshot(game()) == before);
       }},
      {"open",
       [] {
         // Saving changes nothing on the board, and leaves deeper help alone.
         const bool before = game().deeperHelp();
         click(Form1->storeBtn);
         ASSERT_EQ(message(), "puzzle opgeslagen");
         EXPECT_EQ(game().deeperHelp(), before);
         click(Form1->loadBtn);
         ASSERT_EQ(game().gameMode(), gmPlay);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));

    // Between the click without a hint and the next one.
    ASSERT_TRUE(hintUntilStalled());
    ASSERT_EQ(message(), noHints);
    ASSERT_NO_FATAL_FAILURE(c.act());
    EXPECT_FALSE(game().hintStalled());
    hint();
    EXPECT_FALSE(game().deeperHelp());
    EXPECT_FALSE(deeperKind(game().pendingHint()));

    // With deeper help on.
    restart();
    ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));
    ASSERT_TRUE(hintUntilStalled());
    ASSERT_EQ(message(), noHints);
    hint();
    ASSERT_TRUE(game().deeperHelp());
    ASSERT_NO_FATAL_FAILURE(c.act());
    EXPECT_FALSE(game().deeperHelp());
    hint();
    EXPECT_FALSE(game().deeperHelp());
    EXPECT_FALSE(deeperKind(game().pendingHint()));
  }
}

// ---------------------------------------------------------------------------
// The solution check

// A wrong digit placed on purpose, or a solution digit struck out, is named
// by the click after the contradiction or after "geen hints gevonden" that it
// leads to; the cells named replace a contradiction's circles. A wrong digit
// is named again while the board stays; options struck by mistake are the
// step of that click, and the next click gives them back.
TEST_F(DeeperHintTest, SolutionCheckNamesTheCellsAtFault) {
  struct Case {
    const char* name;
    int cell, digit;
    bool strike;         // strike the digit out instead of typing it
    bool contradiction;  // the basic hints end with a contradiction
    std::vector<int> named;
  };
  const Case cases[] = {
      {"a wrong digit, then a contradiction", 3, 2, false, true, {3, 8}},
      // The wrong 5 took cell 14's solution digit 5 from its options.
      {"a wrong digit, then no hints", 15, 5, false, false, {14, 15}},
      {"a struck solution digit, then a contradiction", 3, 1, true, true, {3}},
      {"a struck solution digit, then no hints", 7, 5, true, false, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));
    if (c.strike) {
      ASSERT_NO_FATAL_FAILURE(clickOption(c.cell, c.digit, Qt::RightButton));
    } else {
      cursorTo(c.cell);
      type(char('0' + c.digit));
      ASSERT_EQ(game().cells()[c.cell].digit, c.digit);
    }
    ASSERT_TRUE(hintUntilStalled());
    ASSERT_EQ(contradictionShown(), c.contradiction) << message().toStdString();
    if (c.contradiction) {
      EXPECT_NE(circled(), c.named);
    }
    const std::uint8_t count = game().hintCount();
    const QString named = QString("fout: %1 veld(en) klopt niet met de oplossing").arg(int(c.named.size()));
    for (int round = 0; round < (c.strike ? 1 : 2); ++round) {  // the same while the board stays
      hint();
      EXPECT_TRUE(game().deeperHelp());
      EXPECT_EQ(message(), named);
      EXPECT_EQ(circled(), c.named);
      EXPECT_EQ(game().pendingHint(), c.strike ? hkWrongCells : hkNone);
      EXPECT_EQ(game().hintCount(), c.strike ? count + 1 : count);
      EXPECT_EQ(boardPictureFault(), "");
    }
    if (!c.strike) continue;
    hint();
    EXPECT_NE(game().cells()[c.cell].options & digitBit(std::uint8_t(c.digit)), 0) << "the option is back";
    EXPECT_NE(message(), named);
    for (const int a : c.named) EXPECT_EQ(game().cells()[a].mark, 0) << a;
  }
}

// Givens without a solution are reported as such.
TEST_F(DeeperHintTest, GivensWithoutSolution) {
  const TestPuzzle p = asTestPuzzle(noSolution, "no solution");
  ASSERT_NO_FATAL_FAILURE(startPlay(p));
  ASSERT_TRUE(hintUntilStalled());
  ASSERT_EQ(message(), noHints);
  const std::uint8_t count = game().hintCount();
  hint();
  EXPECT_TRUE(game().deeperHelp());
  EXPECT_EQ(message(), "fout: puzzel heeft geen oplossing");
  EXPECT_EQ(game().pendingHint(), hkNone);
  EXPECT_EQ(game().hintCount(), count);
  EXPECT_EQ(circled(), std::vector<int>{});
}

// With two solutions no cell can be named: the deeper steps go on as far as
// they can, then say why they stop.
TEST_F(DeeperHintTest, GivensWithTwoSolutions) {
  const TestPuzzle p = asTestPuzzle(twoSolutions, "two solutions");
  ASSERT_NO_FATAL_FAILURE(startPlay(p));
  ASSERT_TRUE(hintUntilStalled());
  ASSERT_EQ(message(), noHints);
  std::set<THintKind> shown;
  for (int i = 0; i < 40 && message() != "puzzel heeft meer dan één oplossing"; ++i) {
    hint();
    ASSERT_TRUE(game().deeperHelp());
    shown.insert(game().pendingHint());
  }
  ASSERT_EQ(message(), "puzzel heeft meer dan één oplossing");
  EXPECT_EQ(game().pendingHint(), hkNone);
  EXPECT_TRUE(shown.count(hkWhatIf));
  EXPECT_FALSE(shown.count(hkSolutionDigit));
  const std::uint8_t count = game().hintCount();
  hint();
  EXPECT_EQ(message(), "puzzel heeft meer dan één oplossing");
  EXPECT_EQ(game().hintCount(), count);
}

// Six digits scattered over the strips: the solver gives up, so no step that
// needs the solution applies, and the click says so.
TEST_F(DeeperHintTest, SolverGivesUp) {
  ASSERT_NO_FATAL_FAILURE(startPlay(asTestPuzzle(undecidedStrips, "six digits")));
  ASSERT_TRUE(hintUntilStalled());
  ASSERT_EQ(message(), noHints);
  const std::uint8_t count = game().hintCount();
  for (int round = 0; round < 2; ++round) {  // the second with the outcome kept
    hint();
    EXPECT_TRUE(game().deeperHelp());
    EXPECT_EQ(message(), "oplossing niet te bepalen");
    EXPECT_EQ(game().pendingHint(), hkNone);
    EXPECT_EQ(game().hintCount(), count);
  }
}

// After a contradiction only the solution check runs. Without a unique
// solution it names no cell: givens without any say so, and otherwise the
// contradiction stays what the click shows. Its circle stays in both.
TEST_F(DeeperHintTest, ContradictionWithoutAUniqueSolution) {
  struct Case {
    TMadePuzzle puzzle;
    const char* name;
    const char* shown;  // the message of the second click
  };
  const Case cases[] = {
      {noSolution, "no solution", "fout: puzzel heeft geen oplossing"},
      {twoSolutions, "two solutions", "geen opties in veld "},
      {undecidedStrips, "the solver gives up", "geen opties in veld "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    ASSERT_NO_FATAL_FAILURE(startPlay(asTestPuzzle(c.puzzle, c.name)));
    const int target = emptyAnOptionList();
    hint();
    ASSERT_EQ(message(), "geen opties in veld ");
    hint();
    EXPECT_TRUE(game().deeperHelp());
    EXPECT_EQ(message(), c.shown);
    EXPECT_EQ(circled(), std::vector<int>{target});
    EXPECT_EQ(game().pendingHint(), hkNone);
  }
}

// ---------------------------------------------------------------------------
// What if, on a contradiction of a group

TEST_F(DeeperHintTest, WhatIfCirclesTheGroupThatRunsOutOfADigit) {
  ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));
  ASSERT_TRUE(hintUntilStalled());
  // Cell 8 never holds 5; after it is struck, the deeper steps come to a
  // board on which 4 in cell 14 leaves the group of cells 19, 20, 24 and 25
  // without a place for 4.
  ASSERT_NO_FATAL_FAILURE(clickOption(8, 5, Qt::RightButton));
  ASSERT_TRUE(hintUntilStalled());
  ASSERT_EQ(message(), noHints);
  ASSERT_TRUE(hintUntilPending(hkWhatIf));
  EXPECT_EQ(game().pending().whatIf.cell, 14);
  EXPECT_EQ(game().pending().whatIf.digit, 4);
  EXPECT_EQ(message(), "met 4 hier loopt het vast na 1 stap(pen)");
  EXPECT_EQ(game().pending().chain.branch[0].contradiction & 0xFF, game().cells()[19].group);
  EXPECT_EQ(chainPictureFault(game().pending().chain), "");
  EXPECT_EQ(circled(), std::vector<int>{});
  const std::uint8_t options14 = game().cells()[14].options;
  hint();
  EXPECT_EQ(game().cells()[14].options, options14 & ~digits("4"));
}

// A chain's picture lives only as long as its step: a key, or a click on the
// board, drops the step and takes the picture with it; and the board, and a
// file saved while the picture shows, hold nothing of it.
TEST_F(DeeperHintTest, ChainPictureGoesWithItsStep) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString file;
  TFileDialog::setChooser([&file](TFileDialog::Kind, QString& name) {
    name = file;
    return true;
  });
  const auto saved = [&file, &folder](const char* name) {
    file = folder.filePath(name);
    click(Form1->storeBtn);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));
  ASSERT_TRUE(hintUntilPending(hkBoundSubset));
  hint();  // carries out the bound subset, shows the what-if
  ASSERT_EQ(game().pendingHint(), hkWhatIf);
  struct Case {
    const char* name;
    std::function<void()> drop;
  };
  const Case cases[] = {
      {"a key", [] { key(Qt::Key_Left); }},
      {"a click on the board", [] { click(at(1, 24, 24)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ModelSnapshot shown = takeSnapshot(game());
    const QByteArray withPicture = saved("quor_with");
    ASSERT_EQ(chainPictureFault(game().pending().chain), "");
    c.drop();
    EXPECT_EQ(game().pendingHint(), hkNone);
    EXPECT_EQ(game().pending().kind, hkNone);
    EXPECT_EQ(boardPictureFault(), "");
    EXPECT_TRUE(takeSnapshot(game()) == shown);
    EXPECT_EQ(saved("quor_without"), withPicture);
    hint();  // the same what-if again
    ASSERT_EQ(game().pendingHint(), hkWhatIf);
  }
}

// How many pixels of the board have a chain branch's colour.
int chainPixels() {
  const QImage& image = Form1->PaintBox1->image();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (int b = 0; b < maxChainBranches; ++b)
        for (const bool earlier : {false, true}) count += image.pixelColor(x, y) == chainBranchColour(b, earlier);
  return count;
}

// A cell forcing step: every option of a cell leads to one conclusion. The
// window shows each option's branch in its own colour, and the conclusion
// framed red or under the cursor; the next click carries the conclusion out
// and the picture goes.
TEST_F(DeeperHintTest, CellForcingShownAndCarriedOut) {
  ASSERT_NO_FATAL_FAILURE(startPlay(testPuzzle("deep-8x8-251")));
  for (int i = 0; i < 400 && game().gameMode() == gmPlay && game().pendingHint() != hkCellForcing; ++i) hint();
  ASSERT_EQ(game().pendingHint(), hkCellForcing);
  const THint shown = game().pending();
  ASSERT_GE(shown.chain.branches, 2);
  for (int b = 1; b < shown.chain.branches; ++b)
    EXPECT_EQ(shown.chain.branch[b].assumed.cell, shown.chain.branch[0].assumed.cell);
  EXPECT_EQ(message(), QString("elke optie van dat veld geeft dit na %1 stap(pen)").arg(shown.chain.length));
  const TDigitHint end = shown.digit;
  std::vector<TOptionMark> frames;
  if (shown.chain.places) {
    EXPECT_EQ(game().cursorCell(), end.cell);
  } else {
    frames.push_back(TOptionMark{end.cell, 0, digitBit(end.digit)});
  }
  EXPECT_EQ(chainPictureFault(shown.chain, frames), "");
  EXPECT_EQ(circled(), std::vector<int>{});

  hint();
  if (shown.chain.places) {
    EXPECT_EQ(game().cells()[end.cell].digit, end.digit);
  } else {
    EXPECT_EQ(game().cells()[end.cell].options & digitBit(end.digit), 0);
  }
  if (game().pending().kind == hkNone) {
    EXPECT_EQ(chainPixels(), 0);
  }
}

// ---------------------------------------------------------------------------
// Long chains, in parts

// The expert test puzzle's run reaches a what-if of sixteen steps: the first
// click shows the assumption and steps 1 to 10 as the first of two parts, the next the
// rest, with the first ten in a lighter shade, and circles the contradiction;
// the click after carries it out, and the picture goes.
TEST_F(DeeperHintTest, ALongChainIsShownInPartsThenCarriedOut) {
  ASSERT_NO_FATAL_FAILURE(startPlay(testPuzzle("expert-15x10-1")));
  for (int i = 0; i < 400 && game().gameMode() == gmPlay; ++i) {
    hint();
    if (isChainHint(game().pendingHint()) && chainParts(game().pending().chain) > 1) break;
  }
  ASSERT_TRUE(isChainHint(game().pendingHint()));
  const THint shown = game().pending();
  ASSERT_EQ(shown.kind, hkWhatIf);
  ASSERT_EQ(chainParts(shown.chain), 2);
  EXPECT_EQ(game().shownPart(), 1);
  const QString whole =
      QString("met %1 hier loopt het vast na %2 stap(pen)").arg(shown.digit.digit).arg(shown.chain.length);
  EXPECT_EQ(message(), whole + " (deel 1 van 2)");
  EXPECT_EQ(chainPictureFault(shown.chain), "");
  // The message line's pop-up tells the part's steps in words, one a line.
  const QStringList first = Form1->msglabel->toolTip().split(u'\n');
  ASSERT_EQ(first.size(), 11) << "the assumption and steps 1 to 10";
  EXPECT_TRUE(first[0].startsWith("?. r")) << first[0].toStdString();
  for (int k = 1; k <= 10; ++k) EXPECT_TRUE(first[k].startsWith(QString("%1. ").arg(k))) << first[k].toStdString();
  const std::uint8_t count = game().hintCount();

  hint();
  EXPECT_EQ(game().shownPart(), 2);
  EXPECT_EQ(game().pendingHint(), hkWhatIf);
  EXPECT_EQ(message(), whole + " (deel 2 van 2)");
  EXPECT_EQ(chainPictureFault(shown.chain), "");
  EXPECT_EQ(game().hintCount(), count) << "one hint, shown in two parts";
  int lighter = 0;
  const QImage& image = Form1->PaintBox1->image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) lighter += image.pixelColor(x, y) == chainBranchColour(0, true);
  EXPECT_GT(lighter, 20) << "the steps of the first part in the lighter shade";
  const QStringList second = Form1->msglabel->toolTip().split(u'\n');
  ASSERT_EQ(second.size(), 8) << "steps 11 to 16, the contradiction and the digit struck";
  for (int k = 11; k <= 16; ++k)
    EXPECT_TRUE(second[k - 11].startsWith(QString("%1. ").arg(k))) << second[k - 11].toStdString();
  EXPECT_TRUE(second[6].startsWith(QStringLiteral("→ "))) << second[6].toStdString();
  EXPECT_TRUE(second[7].startsWith(QStringLiteral("dus weg: r"))) << second[7].toStdString();

  hint();
  EXPECT_EQ(game().cells()[shown.digit.cell].options & digitBit(shown.digit.digit), 0);
  if (!isChainHint(game().pendingHint())) {
    EXPECT_EQ(chainPixels(), 0);
    EXPECT_EQ(Form1->msglabel->toolTip(), QString()) << "the words go with the chain";
  }
}

// Any key drops the whole chain with its picture, in whichever part, and the
// message that told of it goes too; the basic hints' messages stay as they
// always did.
TEST_F(DeeperHintTest, AKeyDropsALongChainAndItsMessage) {
  ASSERT_NO_FATAL_FAILURE(startPlay(testPuzzle("expert-15x10-1")));
  for (int i = 0; i < 400 && game().gameMode() == gmPlay; ++i) {
    hint();
    if (game().pendingHint() == hkSingleOption && message().startsWith("enkele optie")) {
      const QString basic = message();
      key(Qt::Key_Right);
      ASSERT_EQ(game().pendingHint(), hkNone);
      EXPECT_EQ(message(), basic) << "a basic hint's message stays";
      hint();
    }
    if (isChainHint(game().pendingHint()) && chainParts(game().pending().chain) > 1) break;
  }
  ASSERT_TRUE(isChainHint(game().pendingHint()));
  hint();
  ASSERT_EQ(game().shownPart(), 2);
  ASSERT_GT(chainPixels(), 0);
  ASSERT_NE(Form1->msglabel->toolTip(), QString());
  key(Qt::Key_Left);
  EXPECT_EQ(game().pendingHint(), hkNone);
  EXPECT_EQ(chainPixels(), 0);
  EXPECT_EQ(message(), "");
  EXPECT_EQ(Form1->msglabel->toolTip(), QString());
  EXPECT_EQ(boardPictureFault(), "");
}

// A forcing step that places a digit: every branch that does not run
// aground gives cell 4 the digit 3. The hint order never comes to one (a
// shorter what-if always comes first), so the step is shown as the hint
// button shows it, from findForcing on the board of the model's test; the
// next click places the digit and the picture goes.
TEST_F(DeeperHintTest, AForcingStepThatPlacesADigit) {
  TBoard b = forcingPlacesBoard();
  putBoard(b, gmPlay);
  showMode(gmPlay);
  fitBoard();
  tick(Form1->CheckBox1);
  Form1->PaintBox1->repaintNow();
  THint hint = {};
  ASSERT_TRUE(findForcing(b, shortChainLength, hint));
  ASSERT_TRUE(hint.chain.places);
  applyMove(TMove::showHint(hint));
  drawChain(hint.chain, 1);
  moveCursor(hint.digit.cell);
  EXPECT_EQ(chainPictureFault(hint.chain), "");

  DeeperHintTest::hint();
  EXPECT_EQ(game().cells()[4].digit, 3);
  EXPECT_EQ(game().cells()[4].kind, dkPlayed);
  EXPECT_EQ(game().cells()[2].options, digits("245"));
  if (!isChainHint(game().pendingHint())) {
    EXPECT_EQ(chainPixels(), 0);
  }
}

// The message of a what-if names the steps on the copy when there were any.
// (After the basic kinds found nothing, a digit never runs aground at once:
// they would have found that.)
TEST(WhatIfMessageTest, StepsNamedWhenThereWereAny) {
  EXPECT_EQ(whatIfMessage(TWhatIfHint{7, 2, 0, 0}), "met 2 hier loopt het vast");
  EXPECT_EQ(whatIfMessage(TWhatIfHint{7, 4, 1, 0}), "met 4 hier loopt het vast na 1 stap(pen)");
  EXPECT_EQ(whatIfMessage(TWhatIfHint{7, 5, 6, 0}), "met 5 hier loopt het vast na 6 stap(pen)");
}

// A forcing step names its length, and a group's forcing the digit that has
// its places there.
TEST(WhatIfMessageTest, ForcingNamesItsLength) {
  THint hint = {};
  hint.kind = hkCellForcing;
  hint.chain.length = 5;
  hint.chain.branches = 2;
  hint.chain.branch[0].assumed = {9, 2};
  hint.chain.branch[1].assumed = {9, 4};
  EXPECT_EQ(hintMessage(hint), "elke optie van dat veld geeft dit na 5 stap(pen)");
  hint.kind = hkGroupForcing;
  hint.chain.branch[1].assumed = {11, 2};
  EXPECT_EQ(hintMessage(hint), "elke plek voor 2 in die groep geeft dit na 5 stap(pen)");
}

TEST_F(DeeperHintTest, DeeperHintsCountedUpTo250) {
  ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));
  ASSERT_TRUE(hintUntilStalled());
  // Hints counted as shown, none of them pending, up to 249.
  const THint none = {};
  while (game().hintCount() < 249) applyMove(TMove::showHint(none));
  hint();
  ASSERT_EQ(game().pendingHint(), hkBoundSubset);
  EXPECT_EQ(game().hintCount(), 250);
  hint();
  ASSERT_EQ(game().pendingHint(), hkWhatIf);
  EXPECT_EQ(game().hintCount(), 250);
}

// ---------------------------------------------------------------------------
// Whole puzzles

struct TRunReport {
  std::set<THintKind> kinds;  // the kinds shown
  int stalls = 0;             // clicks that ended with "geen hints gevonden"
  bool longListSeen = false;  // a bound subset of more than six entries, its frames checked
};

// Hint clicks alone from the start of play to the solved board, the click
// after each "geen hints gevonden" switching deeper help on. Every hint shown
// is counted; a solution digit is the puzzle's, where the cursor is, and is
// played by the next click.
void finishByHints(const TestPuzzle& p, TRunReport& report) {
  for (int i = 0; i < 3000 && game().gameMode() == gmPlay; ++i) {
    const bool stalled = WindowTest::message() == noHints;
    const THintKind before = game().pendingHint();
    const TDigitHint digit = game().pending().digit;
    const std::uint8_t count = game().hintCount();
    DeeperHintTest::hint();
    if (stalled) {
      ++report.stalls;
      ASSERT_TRUE(game().deeperHelp()) << p.id << " click " << i;
    }
    if (before == hkSolutionDigit) {
      ASSERT_EQ(game().cells()[digit.cell].digit, digit.digit) << p.id;
      ASSERT_EQ(game().cells()[digit.cell].kind, dkPlayed) << p.id;
    }
    if (game().gameMode() != gmPlay) break;
    ASSERT_FALSE(contradictionShown()) << p.id << " click " << i;
    ASSERT_FALSE(WindowTest::message().startsWith("fout")) << p.id << " click " << i;
    ASSERT_EQ(game().hintCount(), game().pendingHint() == hkNone ? count : std::min(count + 1, 250)) << p.id;
    report.kinds.insert(game().pendingHint());
    if (game().pendingHint() == hkSolutionDigit) {
      const TDigitHint& h = game().pending().digit;
      EXPECT_EQ(WindowTest::message(), "oplossing: " + QString::number(h.digit)) << p.id;
      EXPECT_EQ(h.digit, p.solution[std::size_t(h.cell - 1)]) << p.id;
      EXPECT_EQ(game().cursorCell(), h.cell) << p.id;
      EXPECT_EQ(game().cells()[h.cell].digit, 0) << p.id;
      EXPECT_EQ(WindowTest::boardPictureFault(), "") << p.id;
    }
    if (game().pendingHint() == hkBoundSubset && game().pending().marks.count > 6 && !report.longListSeen) {
      EXPECT_EQ(WindowTest::boardPictureFault(entries(game().pending().marks)), "") << p.id;
      report.longListSeen = true;
    }
  }
  ASSERT_EQ(game().gameMode(), gmSolved) << p.id << ": " << WindowTest::message().toStdString();
  for (int i = 1; i <= game().boardCells(); ++i)
    ASSERT_EQ(game().cells()[i].digit, p.solution[std::size_t(i - 1)]) << p.id << " cell " << i;
}

TEST_F(DeeperHintTest, MadePuzzleFinishedByHintClicksAlone) {
  ASSERT_NO_FATAL_FAILURE(startPlay(stripTestPuzzle));
  TRunReport report;
  ASSERT_NO_FATAL_FAILURE(finishByHints(stripTestPuzzle, report));
  EXPECT_GT(report.stalls, 0);
  EXPECT_TRUE(report.kinds.count(hkBoundSubset));
  EXPECT_TRUE(report.kinds.count(hkWhatIf));
  // The chains reach every step of it: no digit of the solution is given.
  EXPECT_FALSE(report.kinds.count(hkSolutionDigit));
  EXPECT_TRUE(report.longListSeen);
}

// The solution kept for deeper help belongs to the puzzle it was worked out
// for: after another puzzle is opened, or made with Ctrl+Shift+N, the deeper
// clicks follow the new puzzle's solution to its end.
TEST_F(DeeperHintTest, AnotherPuzzleBringsItsOwnSolution) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath("quor_other");
  answerDialogsWith(file);
  const TestPuzzle& other = testPuzzle("deep-6x6-1");
  ASSERT_NO_FATAL_FAILURE(startPlay(other));
  click(Form1->storeBtn);
  ASSERT_EQ(message(), "puzzle opgeslagen");

  for (const bool opened : {true, false}) {
    SCOPED_TRACE(opened ? "opened" : "made");
    restart();
    ASSERT_NO_FATAL_FAILURE(startPlay(fiveByFivePuzzle));
    ASSERT_TRUE(hintUntilStalled());
    hint();  // works out the solution of five by five, and keeps it
    ASSERT_TRUE(game().deeperHelp());
    TestPuzzle next = other;
    if (opened) {
      click(Form1->loadBtn);
    } else {
      click(Form1->gridBtn);
      setPuzzleSeedSource([] { return std::uint64_t(11); });
      newPuzzleKeys(true);
      setPuzzleSeedSource(nullptr);
      TPuzzle made;
      ASSERT_TRUE(makePuzzle(5, 5, plDeep, 11, made));
      next.id = "made 5 x 5";
      next.solution.assign(made.solution + 1, made.solution + 26);
    }
    ASSERT_EQ(game().gameMode(), gmPlay);
    EXPECT_FALSE(game().deeperHelp());
    TRunReport report;
    ASSERT_NO_FATAL_FAILURE(finishByHints(next, report));
    EXPECT_GT(report.stalls, 0);
  }
}

TEST_F(DeeperHintTest, SamplePuzzlesFinishedByHintClicksAlone) {
  if (samplePuzzles().empty()) GTEST_SKIP() << "no sample puzzles at " << samplePuzzlePath();
  for (const TestPuzzle& p : samplePuzzles()) {
    restart();
    ASSERT_NO_FATAL_FAILURE(startPlay(p));
    TRunReport report;
    ASSERT_NO_FATAL_FAILURE(finishByHints(p, report));
  }
}

// What a click leaves: the message, the pending kind, the cursor, the count,
// every cell's digit, options and circle, and the board's picture.
struct TClickTrace {
  QString message;
  THintKind pending;
  std::uint8_t cursor, count;
  std::vector<std::uint8_t> board;
  std::size_t picture;
  bool operator==(const TClickTrace&) const = default;
};

TClickTrace traceClick() {
  TClickTrace t{WindowTest::message(), game().pendingHint(), game().cursorCell(), game().hintCount(), {}, 0};
  for (int i = 1; i <= game().boardCells(); ++i)
    t.board.insert(t.board.end(), {game().cells()[i].digit, game().cells()[i].options, game().cells()[i].mark});
  const QImage& image = Form1->PaintBox1->image();
  t.picture = qHashBits(image.constBits(), std::size_t(image.sizeInBytes()));
  return t;
}

// The clicks from the start of play up to the first "geen hints gevonden"
// and one more; neverDeeper switches deeper help off before every click.
std::vector<TClickTrace> clicksToFirstStall(bool neverDeeper) {
  std::vector<TClickTrace> trace;
  for (int i = 0; i < 3000 && game().gameMode() == gmPlay; ++i) {
    if (neverDeeper) applyMove(TMove::only(TMoveKind::stopDeeperHelp));
    DeeperHintTest::hint();
    trace.push_back(traceClick());
    if (trace.size() >= 2 && trace[trace.size() - 2].message == noHints) break;
  }
  return trace;
}

// The four old kinds up to the first "geen hints gevonden", against a run
// that never switches deeper help on: the same clicks, the same picture.
// After it the one run goes deeper and the other says the same again.
TEST_F(DeeperHintTest, OldKindsUnchangedUpToTheFirstStall) {
  std::vector<TestPuzzle> puzzles = {fiveByFivePuzzle, stripTestPuzzle};
  if (samplePuzzles().empty())
    std::cout << "no sample puzzles at " << samplePuzzlePath() << ": the made puzzles only\n";
  for (const TestPuzzle& p : samplePuzzles()) puzzles.push_back(p);
  for (const TestPuzzle& p : puzzles) {
    SCOPED_TRACE(p.id);
    std::vector<TClickTrace> runs[2];
    for (bool neverDeeper : {false, true}) {
      restart();
      ASSERT_NO_FATAL_FAILURE(startPlay(p));
      runs[neverDeeper] = clicksToFirstStall(neverDeeper);
    }
    const std::vector<TClickTrace>& deeper = runs[0];
    const std::vector<TClickTrace>& old = runs[1];
    ASSERT_EQ(deeper.size(), old.size());
    const bool stalls = old.back().message == noHints;
    for (std::size_t i = 0; i + (stalls ? 1 : 0) < old.size(); ++i)
      ASSERT_TRUE(deeper[i] == old[i]) << "click " << i + 1 << ": " << deeper[i].message.toStdString() << " / "
                                       << old[i].message.toStdString();
    if (!stalls) continue;
    EXPECT_TRUE(old.back() == old[old.size() - 2]);
    EXPECT_FALSE(deeper.back() == old.back());
    EXPECT_TRUE(deeperKind(deeper.back().pending)) << deeper.back().message.toStdString();
  }
}

}  // namespace
