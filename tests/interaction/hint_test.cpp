// The hint command through the window: showing a hint, carrying it out with
// the next click, the frames of the option hints and the hint count.
#include "window_fixture.h"

namespace {

// Reads ten pixels along the top edge and sixteen down the left edge, both one pixel left of the
// option's own x. The first pixel of another colour gives false, so a frame that is partly wiped
// or in the wrong colour counts as no frame.
bool frameTopEdge(int cell, int digit, const QColor& colour) {
  const TBoardPoint o = cellOrigin(std::uint8_t(cell));
  const int left = optionDx[digit] - 1, top = optionDy[digit];
  for (int x = left; x < left + 10; ++x)
    if (WindowTest::pixel(QPoint(o.x + x, o.y + top)) != colour) return false;
  // The left edge too, down to the bottom (exclusive).
  for (int y = top; y < top + 16; ++y)
    if (WindowTest::pixel(QPoint(o.x + left, o.y + y)) != colour) return false;
  return true;
}

class HintTest : public WindowTest {
 protected:
  // A failed ASSERT_EQ leaves just this helper, not the test that called it, so the calling test
  // would go on outside play mode.
  void startPlay(const char* id, bool options) {
    enterPuzzle(testPuzzle(id));
    click(Form1->playBtn);
    ASSERT_EQ(game().gameMode(), gmPlay);
    if (options) tick(Form1->CheckBox1);
  }
  static void hint() { click(static_cast<QWidget*>(Form1->hintBtn)); }
};

TEST_F(HintTest, IgnoredOutsidePlayMode) {
  const TestPuzzle& p = testPuzzle(QUOR_HINTS_SOLVE);
  click(Form1->hintBtn);
  EXPECT_EQ(message(), "teken lijnen, klik DIGIT");
  enterPuzzle(p);
  // The marker text proves silence: had the click written any message in digits mode, "x" would be
  // gone.
  setMessage("x");
  click(Form1->hintBtn);
  EXPECT_EQ(message(), "x");
  EXPECT_EQ(game().hintCount(), 0);
  EXPECT_EQ(game().pendingHint(), hkNone);
}

TEST_F(HintTest, ShownFirstCarriedOutByTheNextClick) {
  startPlay(QUOR_HINTS_SOLVE, true);
  hint();
  // Either basic kind may come first. The kind decides which hint record is read and which message
  // prefix is expected.
  ASSERT_TRUE(game().pendingHint() == hkSingleOption || game().pendingHint() == hkOnlyCell);
  const TDigitHint shown = game().pendingHint() == hkSingleOption ? game().singleHint() : game().onlyCellHint();
  const QString prefix = game().pendingHint() == hkSingleOption ? "enkele optie " : "enige veld voor optie ";
  EXPECT_EQ(message(), prefix + QString::number(shown.digit));
  EXPECT_EQ(game().cursorCell(), shown.cell);
  EXPECT_EQ(game().cells()[shown.cell].digit, 0);
  EXPECT_EQ(game().hintCount(), 1);

  // Dropped by a click on the board, found again and counted again.
  click(at(shown.cell, 2, 2));
  EXPECT_EQ(game().pendingHint(), hkNone);
  hint();
  EXPECT_EQ(game().cells()[shown.cell].digit, 0);
  EXPECT_EQ(game().cursorCell(), shown.cell);
  EXPECT_EQ(game().hintCount(), 2);

  // This click fills the cell and then goes on to show the next hint. Showing is what counts, so
  // the count goes from 2 to 3 although carrying out adds nothing itself.
  hint();
  EXPECT_EQ(game().cells()[shown.cell].digit, shown.digit);
  EXPECT_EQ(game().cells()[shown.cell].kind, dkPlayed);
  EXPECT_EQ(game().hintCount(), 3);
}

// Commands that reset or replace the board drop a pending hint, so it is
// never carried out on another board.
TEST_F(HintTest, ResettingCommandsDropAPendingHint) {
  struct Case {
    const char* name;
    void (*act)();
  };
  const Case cases[] = {
      {"clear", [] { WindowTest::click(Form1->clearBtn); }},
      {"reset opts.", [] { WindowTest::click(Form1->optresetBtn); }},
      {"to digits and back",
       [] {
         WindowTest::click(Form1->digitBtn);
         WindowTest::click(Form1->playBtn);
       }},
  };
  startPlay(QUOR_HINTS_SOLVE, true);
  for (const Case& c : cases) {
    // The cases share one board without a restart. From the second round on, this click first
    // carries out the hint that the round before left pending and then shows another, so the shown
    // hint is read after it.
    hint();
    ASSERT_NE(game().pendingHint(), hkNone) << c.name;
    const TDigitHint shown = game().pendingHint() == hkSingleOption ? game().singleHint() : game().onlyCellHint();
    c.act();
    EXPECT_EQ(game().pendingHint(), hkNone) << c.name;
    hint();  // shows the hint again instead of carrying out the old one
    // Had the old hint survived the command, the click above would have filled this cell.
    EXPECT_EQ(game().cells()[shown.cell].digit, 0) << c.name;
  }
}

// Runs the hints until an option hint is shown; returns its kind, or hkNone.
THintKind hintUntilOptionHint(int limit) {
  // Each click carries out the pending hint and shows the next, so the loop plays the puzzle
  // forward. A solved board, a used-up limit and the message that no hints are left all end in
  // hkNone.
  for (int i = 0; i < limit && game().gameMode() == gmPlay; ++i) {
    WindowTest::click(static_cast<QWidget*>(Form1->hintBtn));
    if (game().pendingHint() == hkExclusion || game().pendingHint() == hkSubset) return game().pendingHint();
    if (WindowTest::message() == "geen hints gevonden") break;
  }
  return hkNone;
}

TEST_F(HintTest, OptionHintsAreFramedAndCarriedOut) {
  startPlay(QUOR_HINTS_OPTION, true);
  const THintKind kind = hintUntilOptionHint(400);
  ASSERT_NE(kind, hkNone);
  // A copy, because the click that carries the hint out may put another hint in its place, while
  // the marks are still needed afterwards.
  const THintMarks marks = kind == hkExclusion ? game().exclusionHint() : game().subsetHint();
  EXPECT_EQ(message(), kind == hkExclusion ? "klik HINT om rode optie(s) te verwijderen"
                                           : "klik HINT om overbodige opties te verwijderen");
  // Entries run from 1 to 6, so slot 0 stays unused; an entry with cell 0 is empty and skipped.
  std::uint8_t before[7] = {};
  for (int k = 1; k <= 6; ++k) {
    const TOptionMark& m = marks.entry[k];
    if (m.cell == 0) continue;
    before[k] = game().cells()[m.cell].options;
    for (int d = 1; d <= 5; ++d) {
      // Bit d stands for digit d: a mask of 36 (4 + 32) means digits 2 and 5. A digit in both
      // masks is expected in red, since removal is tested first.
      if (m.removeMask & (1 << d)) {
        EXPECT_TRUE(frameTopEdge(m.cell, d, clRed)) << "entry " << k << " digit " << d;
      } else if (m.reasonMask & (1 << d)) {
        EXPECT_TRUE(frameTopEdge(m.cell, d, clHintGreen)) << "entry " << k << " digit " << d;
      }
    }
  }
  // A repaint wipes the frames; the hint stays pending.
  Form1->PaintBox1->invalidate();
  Form1->PaintBox1->repaintNow();
  for (int k = 1; k <= 6; ++k) {
    const TOptionMark& m = marks.entry[k];
    if (m.cell == 0 || (m.removeMask | m.reasonMask) == 0) continue;
    const int d = lowestDigit(m.removeMask | m.reasonMask);
    EXPECT_FALSE(frameTopEdge(m.cell, d, (m.removeMask & (1 << d)) ? clRed : clHintGreen)) << "entry " << k;
  }
  ASSERT_EQ(game().pendingHint(), kind);
  const std::uint8_t count = game().hintCount();
  hint();
  for (int k = 1; k <= 6; ++k) {
    const TOptionMark& m = marks.entry[k];
    if (m.cell == 0) continue;
    // Options 62 (digits 1 to 5) with a removeMask of 8 must become 54, without the 3. Entries
    // that carry reasons alone have a removeMask of 0 and must keep their options.
    EXPECT_EQ(game().cells()[m.cell].options, before[k] & ~m.removeMask) << "entry " << k;
  }
  // The same click may show a further hint, which raises the count, or find none, which leaves it.
  EXPECT_GE(game().hintCount(), count);
}

TEST_F(HintTest, WithoutOptionsDisplayOnlyDigitHintsAreGiven) {
  startPlay(QUOR_HINTS_OPTION, true);
  ASSERT_NE(hintUntilOptionHint(400), hkNone);
  click(at(1, 2, 2));  // drops the option hint
  // The box was ticked by startPlay, so this second tick clears it.
  tick(Form1->CheckBox1);
  const std::uint8_t count = game().hintCount();
  hint();
  EXPECT_EQ(message(), "selecteer OPTIES voor meer hulp");
  EXPECT_EQ(game().hintCount(), count);
  EXPECT_EQ(game().pendingHint(), hkNone);
}

TEST_F(HintTest, ContradictionStopsTheClick) {
  startPlay(QUOR_HINTS_SOLVE, true);
  int target = 1;
  while (game().cells()[target].digit != 0) ++target;
  // Strike out every option of the first empty cell.
  while (game().cells()[target].options != 0) {
    // Each right click must strike out the lowest option left, or the loop would not end; a fatal
    // failure in clickOption therefore ends the test.
    ASSERT_NO_FATAL_FAILURE(clickOption(target, lowestDigit(game().cells()[target].options), Qt::RightButton));
  }
  const std::uint8_t count = game().hintCount();
  hint();
  EXPECT_EQ(message(), "geen opties in veld ");
  EXPECT_EQ(game().cells()[target].mark, 1);
  EXPECT_EQ(game().hintCount(), count);
  EXPECT_EQ(game().pendingHint(), hkNone);
}

// The last hint fills the board: the click goes on after the solved message.
TEST_F(HintTest, LastHintSolvesTheBoardInTheSameClick) {
  for (bool options : {true, false}) {
    SCOPED_TRACE(options ? "opties ticked" : "opties not ticked");
    resetWindowState();
    // A new window for each pass, so that neither the solved board nor the ticked box carries
    // over.
    delete Form1;
    Form1 = new TForm1;
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    const TestPuzzle& p = testPuzzle("basic-6x6-1");
    startPlay("basic-6x6-1", options);
    // Type the solution but for the last empty cell.
    int last = 0;
    // Searching down from cell 36 finds the highest empty cell; the loop below then fills the
    // empty cells before it, which leaves exactly one.
    for (int i = 36; i >= 1; --i)
      if (game().cells()[i].digit == 0) {
        last = i;
        break;
      }
    for (int i = 1; i < last; ++i) {
      if (game().cells()[i].digit != 0) continue;
      cursorTo(i);
      // Cells count from 1 and the solution from 0, so cell 1 takes solution[0]; a value of 4 is
      // typed as '4'.
      type(char('0' + p.solution[std::size_t(i - 1)]));
    }
    hint();
    ASSERT_EQ(game().pendingHint(), hkSingleOption);
    ASSERT_EQ(game().singleHint().cell, last);
    hint();
    EXPECT_EQ(game().gameMode(), gmSolved);
    // One hint was shown, hence "(1 hints)". With the options off, the click's later message
    // replaces the solved one.
    EXPECT_EQ(message(),
              options ? "Puzzel is opgelost. Gefeliciteerd ! (1 hints)" : "selecteer OPTIES voor meer hulp");
  }
}

TEST_F(HintTest, CountStopsAt250) {
  startPlay(QUOR_HINTS_SOLVE, true);
  // 247 hints counted as shown, none of them pending.
  const THint none = {};
  // Starting at 247 leaves room for three more counted hints: 248, 249 and 250.
  for (int k = 0; k < 247; ++k) applyMove(TMove::showHint(none));
  ASSERT_EQ(game().hintCount(), 247);
  int clicks = 0;
  while (game().gameMode() == gmPlay && clicks < 400) {
    hint();
    ++clicks;
  }
  ASSERT_EQ(game().gameMode(), gmSolved);
  // Enough clicks to pass the limit: if five of six clicks show a hint, an unbounded count would
  // reach 252.
  ASSERT_GT(clicks, 5);
  EXPECT_EQ(game().hintCount(), 250);
  EXPECT_EQ(message(), "Puzzel is opgelost. Gefeliciteerd ! (250 hints)");
}

}  // namespace
