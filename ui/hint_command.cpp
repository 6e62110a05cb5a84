// The hint command: each click carries out the hint shown by the click before
// and shows the next one. Where the four basic kinds have nothing more to
// say, deeper help, once switched on, goes on with the solution of the given
// digits, bound subsets and what-ifs.
#include "Unit1.h"
#include "chain_text.h"
#include "hint_order.h"
#include "hint_text.h"
#include "messages.h"

namespace {

TCanvas* hintCanvas() {
  TCanvas* canvas = Form1->PaintBox1->Canvas();
  canvas->penWidth = 1;
  canvas->brushStyle = bsClear;
  return canvas;
}

// The frames of one entry of a hint around its option digits: green for
// the reason, red for what goes; red last where both are set.
void drawOptionMark(TCanvas* canvas, const TOptionMark& mark) {
  if (!game().isBoardCell(mark.cell)) return;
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

// A part of a chain step on the board: its picture over that of the parts
// before, which is drawn again in their lighter shade, its steps in words
// when the mouse rests on the message line; and with the last part
// of a forcing step, what the next click does with its conclusion: a digit
// struck out is framed red, a digit to place has the cursor. (A what-if's
// digit stands in its cell.)
void showChain(const THint& hint, int part) {
  if (part > 1) eraseChain(hint.chain);
  drawChain(hint.chain, part);
  // The part's steps in words, one a line, on the message line's pop-up.
  Form1->msglabel->setToolTip(chainLines(game().board(), hint.chain, part).join(u'\n'));
  if (hint.kind == hkWhatIf || part < chainParts(hint.chain)) return;
  if (hint.chain.places) {
    moveCursor(hint.digit.cell);
  } else {
    drawOptionMark(hintCanvas(), TOptionMark{hint.digit.cell, 0, digitBit(hint.digit.digit)});
  }
}

// Whether carrying the step out would change the board: the solution
// check's report gives back the options struck by mistake.
bool givesOptionsBack(const THint& hint) {
  TBoard board = game().board();
  return hint.kind == hkWrongCells && carryOutHint(board, hint);
}

// Shows a step that changes the board and makes it the game's pending hint,
// to be carried out by the next click: the cursor on a digit to place, the
// frames of an option hint (entries 1 to 6 for the basic kinds), a chain's
// picture.
void showPendingHint(const THint& hint) {
  switch (hint.kind) {
    case hkSingleOption:
    case hkOnlyCell:
    case hkSolutionDigit: moveCursor(hint.digit.cell); break;
    case hkExclusion:
    case hkSubset:
    case hkBoundSubset: drawHintMarks(hint.marks); break;
    case hkWhatIf:
    case hkCellForcing:
    case hkGroupForcing: showChain(hint, 1); break;
    default: return;
  }
  setMessage(shownHintMessage(hint, 1));
  applyMove(TMove::showHint(hint));
}

// Draws again the cells of an option hint's entries from..to whose options
// changed or were framed.
void redrawMarkedCells(const TMarkList& marks, int from, int to, bool reasonOnly) {
  for (int k = from; k <= to && k <= marks.count && k <= maxCells; ++k) {
    const TOptionMark& mark = marks.entry[k];
    if ((!reasonOnly || mark.reasonMask != 0) && game().isBoardCell(mark.cell)) drawCell(mark.cell);
  }
}

// Shows what deeper help says about the solution of the givens. After a
// contradiction the cells that disagree with the solution take the place of
// the contradiction's circles.
// Cells whose options lack their solution digit make the report a step: the
// next click gives the options back.
void showSolutionReport(const THint& hint, bool afterContradiction) {
  if (hint.kind == hkWrongCells) {
    if (afterContradiction) clearMarks();
    for (int k = 1; k <= hint.wrong.count; ++k) markCell(hint.wrong.cell[k]);
  }
  if (hint.kind != hkNone) setMessage(hintMessage(hint));
  if (givesOptionsBack(hint)) applyMove(TMove::showHint(hint));
}

}  // namespace

void applyHint() {
  const THint hint = game().pending();
  // A chain's picture goes with it, before its cell is drawn as it now is.
  applyMove(TMove::only(TMoveKind::carryOutHint));
  switch (hint.kind) {
    case hkSingleOption:
    case hkOnlyCell:
    case hkSolutionDigit: showPlayedDigit(); break;
    case hkExclusion:
      // The cell that loses options, then the members of the group that
      // takes them, redrawn without their frames.
      redrawMarkedCells(hint.marks, 1, 1, false);
      redrawMarkedCells(hint.marks, 2, hintMarkCount, true);
      break;
    case hkSubset: redrawMarkedCells(hint.marks, 1, 5, false); break;
    case hkWrongCells:
      // The options are back, and the cells' circles go.
      clearMarks();
      drawAllCells();
      break;
    case hkBoundSubset: redrawMarkedCells(hint.marks, 1, hint.marks.count, false); break;
    case hkWhatIf:
    case hkCellForcing:
    case hkGroupForcing:
      if (!game().isBoardCell(hint.digit.cell)) break;
      if (hint.kind != hkWhatIf && hint.chain.places) {
        showPlayedDigit();
      } else {
        drawCell(hint.digit.cell);
      }
      break;
    default: break;
  }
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
  const TGame& g = game();
  if (g.gameMode() != gmPlay) return;
  const bool options = CheckBox1->isChecked();
  // A click right after one that ended without a hint, on the same board,
  // asks for more.
  applyMove(TMove::hintClick(options));
  // A chain of more than ten steps shows its next part first.
  if (isChainHint(g.pendingHint()) && g.shownPart() < chainParts(g.pending().chain)) {
    applyMove(TMove::only(TMoveKind::nextPart));
    showChain(g.pending(), g.shownPart());
    setMessage(shownHintMessage(g.pending(), g.shownPart()));
    return;
  }
  if (g.pendingHint() != hkNone) applyHint();
  if (!showWarnings()) {
    // Deeper help names the cells that caused the contradiction, when the
    // givens have a unique solution.
    if (g.deeperHelp() && options) showSolutionReport(solutionCheck(g.board(), g.givensSolution()), true);
    applyMove(TMove::only(TMoveKind::hintStalled));
    return;
  }

  THintRequest request;
  request.options = options;
  request.deeper = g.deeperHelp();
  if (g.deeperHelp() && options && !isSolved(g.board())) request.solution = &g.givensSolution();
  const THint hint = nextHint(g.board(), request);
  if (changesBoard(hint.kind)) {
    showPendingHint(hint);
  } else if (hint.kind != hkNone) {
    showSolutionReport(hint, false);
  } else if (!options) {
    setMessage(noHintMessage(false));
  } else if (isSolved(g.board())) {
    setMode(gmSolved);
  } else {
    setMessage(noHintMessage(true));
    applyMove(TMove::only(TMoveKind::hintStalled));
  }
}
