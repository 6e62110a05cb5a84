// The hint command: each click carries out the hint shown by the click before
// and shows the next one. Where the four basic kinds have nothing more to
// say, deeper help, once switched on, goes on with the solution of the given
// digits, bound subsets and what-ifs.
#include <cstring>

#include "Unit1.h"

TDigitHint singleHint = {};
TDigitHint onlyCellHint = {};
THintMarks exclusionHint = {};
THintMarks subsetHint = {};
TMarkList boundSubsetHint = {};
TWhatIfHint whatIfHint = {};
TDigitHint solutionDigitHint = {};
bool deeperHelp = false;
bool hintStalled = false;

namespace {

constexpr std::uint8_t maxHintCount = 250;

void countHint() {
  if (hintCount < maxHintCount) ++hintCount;
}

// What the solution of the givens depends on: the board's size, its groups
// and the given digits.
struct TGivens {
  std::uint8_t width, height, groups;
  std::uint8_t size[maxGroups + 1];
  std::uint8_t group[maxCells + 1];
  std::uint8_t given[maxCells + 1];
};

TGivens currentGivens() {
  TGivens g;
  std::memset(&g, 0, sizeof g);
  g.width = gridWidth;
  g.height = gridHeight;
  g.groups = groupCount;
  std::memcpy(g.size, groupSize, sizeof g.size);
  const std::uint8_t n = boardCells();
  for (std::uint8_t i = 1; i <= n; ++i) {
    g.group[i] = cells[i].group;
    g.given[i] = cells[i].kind == dkGiven ? cells[i].digit : 0;
  }
  return g;
}

// The solution of the givens, worked out by the first deeper click of a
// puzzle and kept until the givens change: a search can take tens of
// milliseconds on a board with few givens.
struct TKeptSolution {
  bool valid;
  TGivens givens;
  TSolution solution;
};
TKeptSolution kept = {};

const TSolution& givensSolution() {
  const TGivens now = currentGivens();
  if (!kept.valid || std::memcmp(&now, &kept.givens, sizeof now) != 0) {
    kept.givens = now;
    solveGivens(kept.solution);
    kept.valid = true;
  }
  return kept.solution;
}

// What the solution of the givens tells.
using TSolutionState = std::uint8_t;
constexpr TSolutionState ssNone = 0;     // no solution
constexpr TSolutionState ssUnique = 1;   // exactly one
constexpr TSolutionState ssSeveral = 2;  // more than one
constexpr TSolutionState ssUnknown = 3;  // the search gave up before it knew

TSolutionState solutionState(const TSolution& solution) {
  if (solution.count >= solutionLimit) return ssSeveral;
  if (solution.decided == 0) return ssUnknown;
  return solution.count == 0 ? ssNone : ssUnique;
}

// Deeper step 1, the solution check: reports givens without a solution, or
// circles every cell that disagrees with their unique solution. Returns
// whether it reported anything, which ends the click. After a contradiction
// the cells it names take the place of the contradiction's circles.
bool checkAgainstSolution(const TSolution& solution, bool afterContradiction) {
  switch (solutionState(solution)) {
    case ssNone: setMessage(QStringLiteral("fout: puzzel heeft geen oplossing")); return true;
    case ssUnique: {
      TCellList wrong;
      if (checkSolution(solution, wrong) == 0) return false;
      if (afterContradiction) clearMarks();
      for (int k = 1; k <= wrong.count; ++k) markCell(wrong.cell[k]);
      setMessage(QStringLiteral("fout: ") + QString::number(wrong.count) +
                 QStringLiteral(" veld(en) klopt niet met de oplossing"));
      return true;
    }
    default: return false;
  }
}

TCanvas* hintCanvas() {
  TCanvas* canvas = Form1->PaintBox1->Canvas();
  canvas->penWidth = 1;
  canvas->brushStyle = bsClear;
  return canvas;
}

// The frames of one entry of a hint around its option digits: green for
// the reason, red for what goes; red last where both are set.
void drawOptionMark(TCanvas* canvas, const TOptionMark& mark) {
  if (!isBoardCell(mark.cell)) return;
  const TBoardPoint origin = cellOrigin(mark.cell);
  for (std::uint8_t d = 1; d <= 5; ++d) {
    const int left = origin.x + optionDx[d] - 1, top = origin.y + optionDy[d];
    if (mark.reasonMask & digitBit(d)) {
      canvas->penColor = clHintGreen;
      canvas->frameRect(left, top, left + 10, top + 16);
    }
    if (mark.removeMask & digitBit(d)) {
      canvas->penColor = clRed;
      canvas->frameRect(left, top, left + 10, top + 16);
    }
  }
}

// Deeper steps 2 to 4, once the basic kinds found nothing and the solution
// check had nothing to say. Returns whether one of them applied, which ends
// the click.
bool showDeeperHint(const TSolution& solution) {
  if (findBoundSubset(boundSubsetHint, boundSubsetHintSize)) {
    pendingHint = hkBoundSubset;
    setMessage(QStringLiteral("klik HINT om rode optie(s) te verwijderen"));
    drawHintMarks(boundSubsetHint);
    countHint();
    return true;
  }
  if (findWhatIf(whatIfHint)) {
    // The circles of the contradiction that the digit leads to, under the
    // frame of the digit.
    markContradiction(whatIfHint.code);
    drawOptionMark(hintCanvas(), TOptionMark{whatIfHint.cell, 0, digitBit(whatIfHint.digit)});
    pendingHint = hkWhatIf;
    setMessage(whatIfMessage(whatIfHint));
    countHint();
    return true;
  }
  switch (solutionState(solution)) {
    case ssUnique:
      if (!findSolutionDigit(solution, solutionDigitHint)) return false;
      setMessage(QStringLiteral("oplossing: ") + QString::number(solutionDigitHint.digit));
      moveCursor(solutionDigitHint.cell);
      pendingHint = hkSolutionDigit;
      countHint();
      return true;
    case ssSeveral: setMessage(QStringLiteral("puzzel heeft meer dan één oplossing")); return true;
    case ssUnknown: setMessage(QStringLiteral("oplossing niet te bepalen")); return true;
    default: return false;
  }
}

}  // namespace

QString whatIfMessage(const TWhatIfHint& hint) {
  QString text = QStringLiteral("met ") + QString::number(hint.digit) + QStringLiteral(" hier loopt het vast");
  if (hint.steps > 0) text += QStringLiteral(" na ") + QString::number(hint.steps) + QStringLiteral(" stap(pen)");
  return text;
}

void stopDeeperHelp() {
  deeperHelp = false;
  hintStalled = false;
}

void resetHintCommand() {
  singleHint = {};
  onlyCellHint = {};
  exclusionHint = {};
  subsetHint = {};
  boundSubsetHint = {};
  whatIfHint = {};
  solutionDigitHint = {};
  stopDeeperHelp();
  kept = {};
}

void applyHint() {
  switch (pendingHint) {
    case hkSingleOption: playDigit(singleHint.cell, singleHint.digit); break;
    case hkOnlyCell: playDigit(onlyCellHint.cell, onlyCellHint.digit); break;
    case hkExclusion:
      // The cell that loses options, then the members of the group that
      // takes them, redrawn without their frames.
      removeHintOptions(exclusionHint);
      if (isBoardCell(exclusionHint.entry[1].cell)) drawCell(exclusionHint.entry[1].cell);
      for (int k = 2; k <= hintMarkCount; ++k) {
        const TOptionMark& mark = exclusionHint.entry[k];
        if (mark.reasonMask != 0 && isBoardCell(mark.cell)) drawCell(mark.cell);
      }
      break;
    case hkSubset:
      removeHintOptions(subsetHint);
      for (int k = 1; k <= 5; ++k)
        if (isBoardCell(subsetHint.entry[k].cell)) drawCell(subsetHint.entry[k].cell);
      break;
    case hkBoundSubset:
      removeHintOptions(boundSubsetHint);
      for (int k = 1; k <= boundSubsetHint.count; ++k)
        if (isBoardCell(boundSubsetHint.entry[k].cell)) drawCell(boundSubsetHint.entry[k].cell);
      break;
    case hkWhatIf:
      if (isBoardCell(whatIfHint.cell)) {
        strikeOption(whatIfHint.cell, whatIfHint.digit);
        drawCell(whatIfHint.cell);
      }
      break;
    case hkSolutionDigit: playDigit(solutionDigitHint.cell, solutionDigitHint.digit); break;
    default: break;
  }
  pendingHint = hkNone;
}

void drawHintMarks(THintMarks marks) {
  TCanvas* canvas = hintCanvas();
  for (int k = 1; k <= hintMarkCount; ++k) drawOptionMark(canvas, marks.entry[k]);
}

void drawHintMarks(const TMarkList& marks) {
  TCanvas* canvas = hintCanvas();
  for (int k = 1; k <= marks.count && k <= maxCells; ++k) drawOptionMark(canvas, marks.entry[k]);
}

namespace {

// The four basic kinds in their order, each shown as found; true when the
// click ends with one of them, or with the request to show the options that
// the last two kinds work on.
bool showBasicHint() {
  if (findSingleOption(singleHint)) {
    setMessage(QStringLiteral("enkele optie ") + QString::number(singleHint.digit));
    moveCursor(singleHint.cell);
    pendingHint = hkSingleOption;
    countHint();
    return true;
  }
  if (findOnlyCell(onlyCellHint)) {
    setMessage(QStringLiteral("enige veld voor optie ") + QString::number(onlyCellHint.digit));
    moveCursor(onlyCellHint.cell);
    pendingHint = hkOnlyCell;
    countHint();
    return true;
  }
  if (!Form1->CheckBox1->isChecked()) {
    setMessage(QStringLiteral("selecteer OPTIES voor meer hulp"));
    return true;
  }
  if (findExclusion(exclusionHint)) {
    pendingHint = hkExclusion;
    setMessage(QStringLiteral("klik HINT om rode optie(s) te verwijderen"));
    drawHintMarks(exclusionHint);
    countHint();
    return true;
  }
  if (findSubset(subsetHint)) {
    drawHintMarks(subsetHint);
    pendingHint = hkSubset;
    setMessage(QStringLiteral("klik HINT om overbodige opties te verwijderen"));
    countHint();
    return true;
  }
  return false;
}

}  // namespace

void TForm1::hintBtnClick(QObject*) {
  clearActiveControl();
  if (gameMode != gmPlay) return;
  // A click right after one that ended without a hint, on the same board,
  // asks for more.
  if (hintStalled && CheckBox1->isChecked()) deeperHelp = true;
  hintStalled = false;
  if (pendingHint != hkNone) applyHint();
  if (!showWarnings()) {
    // Deeper help names the cells that caused the contradiction, when the
    // givens have a unique solution.
    if (deeperHelp && CheckBox1->isChecked()) checkAgainstSolution(givensSolution(), true);
    hintStalled = true;
    return;
  }

  if (showBasicHint()) return;
  if (deeperHelp && !isSolved()) {
    const TSolution& solution = givensSolution();
    if (checkAgainstSolution(solution, false) || showDeeperHint(solution)) return;
  }
  if (isSolved()) {
    setMode(gmSolved);
  } else {
    setMessage(QStringLiteral("geen hints gevonden"));
    hintStalled = true;
  }
}
