// The hint command: each click carries out the hint shown by the click before
// and shows the next one. Where the four basic kinds have nothing more to
// say, deeper help, once switched on, goes on with the solution of the given
// digits, bound subsets and what-ifs.
#include <QCoreApplication>
#include <cstring>

#include "Unit1.h"
#include "hint_text.h"

TDigitHint singleHint = {};
TDigitHint onlyCellHint = {};
THintMarks exclusionHint = {};
THintMarks subsetHint = {};
TMarkList boundSubsetHint = {};
TWhatIfHint whatIfHint = {};
TDigitHint solutionDigitHint = {};
THint chainHint = {};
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
struct TGivensSolution {
  bool valid;
  TGivens givens;
  TSolution solution;
};
TGivensSolution knownSolution = {};

const TSolution& givensSolution() {
  const TGivens now = currentGivens();
  if (!knownSolution.valid || std::memcmp(&now, &knownSolution.givens, sizeof now) != 0) {
    knownSolution.givens = now;
    solveGivens(gameBoard, knownSolution.solution);
    knownSolution.valid = true;
  }
  return knownSolution.solution;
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

// Entries 1 to 6 of a step's list, for the records of the basic option kinds.
THintMarks firstSixMarks(const TMarkList& list) {
  THintMarks marks = {};
  for (int k = 1; k <= hintMarkCount; ++k) marks.entry[k] = list.entry[k];
  return marks;
}

// A chain step on the board: its picture, and for a forcing step what the
// next click does with its conclusion: a digit struck out is framed red, a
// digit to place has the cursor. (A what-if's digit stands in its cell.)
void showChain(const THint& hint) {
  chainHint = hint;
  drawChain(hint.chain);
  if (hint.kind == hkWhatIf) return;
  if (hint.chain.places) {
    moveCursor(hint.digit.cell);
  } else {
    drawOptionMark(hintCanvas(), TOptionMark{hint.digit.cell, 0, digitBit(hint.digit.digit)});
  }
}

// The picture of the chain shown goes: its cells are drawn again.
void wipeChain() {
  if (chainHint.kind == hkNone) return;
  const TChain chain = chainHint.chain;
  chainHint = {};
  eraseChain(chain);
}

// Carries out the chain step shown: its digit struck out or placed. The
// picture goes first, so that the cells are drawn as they then are.
void carryOutChain() {
  const THint hint = chainHint;
  wipeChain();
  const std::uint8_t cell = hint.digit.cell;
  if (!isBoardCell(cell)) return;
  if (hint.kind != hkWhatIf && hint.chain.places) {
    playDigit(cell, hint.digit.digit);
    return;
  }
  strikeOption(cell, hint.digit.digit);
  drawCell(cell);
}

// Shows a step that changes the board and makes it the pending hint, to be
// carried out by the next click; the record of its kind keeps it.
void showPendingHint(const THint& hint) {
  switch (hint.kind) {
    case hkSingleOption:
      singleHint = hint.digit;
      moveCursor(singleHint.cell);
      break;
    case hkOnlyCell:
      onlyCellHint = hint.digit;
      moveCursor(onlyCellHint.cell);
      break;
    case hkExclusion:
      exclusionHint = firstSixMarks(hint.marks);
      drawHintMarks(exclusionHint);
      break;
    case hkSubset:
      subsetHint = firstSixMarks(hint.marks);
      drawHintMarks(subsetHint);
      break;
    case hkBoundSubset:
      boundSubsetHint = hint.marks;
      drawHintMarks(boundSubsetHint);
      break;
    case hkWhatIf: whatIfHint = hint.whatIf; [[fallthrough]];
    case hkCellForcing:
    case hkGroupForcing: showChain(hint); break;
    case hkSolutionDigit:
      solutionDigitHint = hint.digit;
      moveCursor(solutionDigitHint.cell);
      break;
    default: return;
  }
  setMessage(hintMessage(hint));
  pendingHint = hint.kind;
  countHint();
}

// Shows what deeper help says about the solution of the givens. After a
// contradiction the cells that disagree with the solution take the place of
// the contradiction's circles.
void showSolutionReport(const THint& hint, bool afterContradiction) {
  if (hint.kind == hkWrongCells) {
    if (afterContradiction) clearMarks();
    for (int k = 1; k <= hint.wrong.count; ++k) markCell(hint.wrong.cell[k]);
  }
  if (hint.kind != hkNone) setMessage(hintMessage(hint));
}

}  // namespace

void stopDeeperHelp() {
  deeperHelp = false;
  hintStalled = false;
}

void dropPendingHint() {
  wipeChain();
  pendingHint = hkNone;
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
  knownSolution = {};
  chainHint = {};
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
    case hkCellForcing:
    case hkGroupForcing: carryOutChain(); break;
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

void TForm1::hintBtnClick(QObject*) {
  clearActiveControl();
  if (gameMode != gmPlay) return;
  const bool options = CheckBox1->isChecked();
  // A click right after one that ended without a hint, on the same board,
  // asks for more.
  if (hintStalled && options) deeperHelp = true;
  hintStalled = false;
  if (pendingHint != hkNone) applyHint();
  if (!showWarnings()) {
    // Deeper help names the cells that caused the contradiction, when the
    // givens have a unique solution.
    if (deeperHelp && options) showSolutionReport(solutionCheck(gameBoard, givensSolution()), true);
    hintStalled = true;
    return;
  }

  THintRequest request;
  request.options = options;
  request.deeper = deeperHelp;
  if (deeperHelp && options && !isSolved()) request.solution = &givensSolution();
  const THint hint = nextHint(gameBoard, request);
  if (changesBoard(hint.kind)) {
    showPendingHint(hint);
  } else if (hint.kind != hkNone) {
    showSolutionReport(hint, false);
  } else if (!options) {
    setMessage(QCoreApplication::translate("hints", "selecteer OPTIES voor meer hulp"));
  } else if (isSolved()) {
    setMode(gmSolved);
  } else {
    setMessage(QCoreApplication::translate("hints", "geen hints gevonden"));
    hintStalled = true;
  }
}
