// The hint command: each click carries out the hint shown by the click before
// and shows the next one.
#include "Unit1.h"

TDigitHint singleHint = {};
TDigitHint onlyCellHint = {};
THintMarks exclusionHint = {};
THintMarks subsetHint = {};

namespace {

constexpr std::uint8_t maxHintCount = 250;

void countHint() {
  if (hintCount < maxHintCount) ++hintCount;
}

}  // namespace

void applyHint() {
  switch (pendingHint) {
    case hkSingleOption:
      playDigit(singleHint.cell, singleHint.digit);
      break;
    case hkOnlyCell:
      playDigit(onlyCellHint.cell, onlyCellHint.digit);
      break;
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
    default:
      break;
  }
  pendingHint = hkNone;
}

void drawHintMarks(THintMarks marks) {
  TCanvas* canvas = Form1->PaintBox1->Canvas();
  canvas->penWidth = 1;
  canvas->brushStyle = bsClear;
  for (int k = 1; k <= hintMarkCount; ++k) {
    const TOptionMark& mark = marks.entry[k];
    if (!isBoardCell(mark.cell)) continue;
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
}

void TForm1::hintBtnClick(QObject*) {
  clearActiveControl();
  if (gameMode != gmPlay) return;
  if (pendingHint != hkNone) applyHint();
  if (!showWarnings()) return;

  if (findSingleOption(singleHint)) {
    setMessage(QStringLiteral("enkele optie ") + QString::number(singleHint.digit));
    moveCursor(singleHint.cell);
    pendingHint = hkSingleOption;
    countHint();
    return;
  }
  if (findOnlyCell(onlyCellHint)) {
    setMessage(QStringLiteral("enige veld voor optie ") + QString::number(onlyCellHint.digit));
    moveCursor(onlyCellHint.cell);
    pendingHint = hkOnlyCell;
    countHint();
    return;
  }
  if (!CheckBox1->isChecked()) {
    setMessage(QStringLiteral("selecteer OPTIES voor meer hulp"));
    return;
  }
  if (findExclusion(exclusionHint)) {
    pendingHint = hkExclusion;
    setMessage(QStringLiteral("klik HINT om rode optie(s) te verwijderen"));
    drawHintMarks(exclusionHint);
    countHint();
    return;
  }
  if (findSubset(subsetHint)) {
    drawHintMarks(subsetHint);
    pendingHint = hkSubset;
    setMessage(QStringLiteral("klik HINT om overbodige opties te verwijderen"));
    countHint();
    return;
  }
  if (isSolved()) {
    setMode(gmSolved);
  } else {
    setMessage(QStringLiteral("geen hints gevonden"));
  }
}
