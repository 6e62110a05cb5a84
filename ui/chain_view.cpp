// The picture of a chain on the board: how a what-if runs aground, or how
// every branch of a forcing step comes to its conclusion. It is drawn over
// the cells and is no part of them: redrawing the cells it touches wipes it.
#include "Unit1.h"

namespace {

// The colours of the branches: none of the givens' dark red, the played
// digits' black, the options' grey or the frames' colours.
const TColor branchColour[maxChainBranches] = {TColor(0, 96, 224), TColor(224, 112, 0), TColor(0, 150, 120)};

}  // namespace

TColor chainBranchColour(int branch) { return branchColour[branch < 0 || branch >= maxChainBranches ? 0 : branch]; }

namespace {

TCanvas* boardCanvas() { return Form1 ? Form1->PaintBox1->Canvas() : nullptr; }

bool onBoard(std::uint8_t cell) { return game().isBoardCell(cell); }

// Where a branch's digit stands in a cell: the middle for a what-if; for a
// forcing step each branch has a column of its own, so that branches that
// place digits in the same cell stay apart.
struct TSlot {
  int dx, dy, fontHeight;
};

TSlot slotOf(int branch, int branches) {
  if (branches <= 1) return {16, 8, 32};
  const int width = 44 / branches;
  return {3 + branch * width + (width - 12) / 2, 16, 24};
}

// A digit of the chain in its cell, with a small label above it: the step's
// number, or "?" for the assumption.
void drawChainDigit(TCanvas* c, std::uint8_t cell, std::uint8_t digit, const QString& label, int branch,
                    int branches) {
  const TBoardPoint o = cellOrigin(cell);
  const TSlot slot = slotOf(branch, branches);
  c->brushStyle = bsClear;
  c->fontName = QStringLiteral("arial");
  c->fontStyle = TFontStyle{};
  c->fontColor = branchColour[branch];
  c->fontHeight = slot.fontHeight;
  c->textOut(o.x + slot.dx, o.y + slot.dy, QString::number(digit));
  c->fontHeight = 12;
  c->fontStyle = TFontStyle{true};
  c->textOut(o.x + (branches <= 1 ? 5 : slot.dx), o.y + 3, label);
}

// An option of an empty cell struck through: the chain takes it away.
void strikeOptionImage(TCanvas* c, std::uint8_t cell, std::uint8_t d, int branch) {
  const TBoardPoint o = cellOrigin(cell);
  const int left = o.x + optionDx[d] - 1, top = o.y + optionDy[d];
  c->penWidth = 1;
  c->penColor = branchColour[branch];
  c->moveTo(left, top + 14);
  c->lineTo(left + 11, top + 1);
  c->moveTo(left + 1, top + 14);
  c->lineTo(left + 12, top + 1);
}

void circle(TCanvas* c, std::uint8_t cell) {
  const TBoardPoint o = cellOrigin(cell);
  c->penWidth = 1;
  c->penColor = clRed;
  c->brushStyle = bsClear;
  c->ellipse(o.x + 5, o.y + 5, o.x + 43, o.y + 43);
}

// The cells whose options a branch's digits cover.
bool placesIn(const TChain& chain, std::uint8_t cell) {
  for (int b = 0; b < chain.branches && b < maxChainBranches; ++b) {
    const TChainBranch& branch = chain.branch[b];
    if (branch.assumed.cell == cell) return true;
    for (std::size_t k = 1; k < branch.steps.size(); ++k)
      if (branch.steps[k].placed.cell == cell) return true;
  }
  return false;
}

// Calls visit(cell) for every cell that the picture of the chain touches.
template <typename TVisit>
void forEachChainCell(const TChain& chain, TVisit visit) {
  if (onBoard(chain.conclusion.cell)) visit(chain.conclusion.cell);
  for (int b = 0; b < chain.branches && b < maxChainBranches; ++b) {
    const TChainBranch& branch = chain.branch[b];
    if (onBoard(branch.assumed.cell)) visit(branch.assumed.cell);
    for (std::size_t k = 1; k < branch.steps.size(); ++k) {
      const TChainStep& step = branch.steps[k];
      if (onBoard(step.placed.cell)) visit(step.placed.cell);
      for (int r = 0; r < step.removedCount && r < maxStepRemovals; ++r)
        if (onBoard(step.removed[r].cell)) visit(step.removed[r].cell);
    }
    forEachContradictionCell(game().board(), branch.contradiction, visit);
  }
}

void drawBranch(TCanvas* c, const TChain& chain, int b) {
  const TChainBranch& branch = chain.branch[b];
  const int branches = chain.branches;
  if (onBoard(branch.assumed.cell))
    drawChainDigit(c, branch.assumed.cell, branch.assumed.digit, QStringLiteral("?"), b, branches);
  for (std::size_t k = 1; k < branch.steps.size(); ++k) {
    const TChainStep& step = branch.steps[k];
    if (onBoard(step.placed.cell))
      drawChainDigit(c, step.placed.cell, step.placed.digit, QString::number(k), b, branches);
    for (int r = 0; r < step.removedCount && r < maxStepRemovals; ++r) {
      const TOptionMark& removed = step.removed[r];
      if (!onBoard(removed.cell) || game().cells()[removed.cell].digit != 0 || placesIn(chain, removed.cell)) continue;
      for (std::uint8_t d = 1; d <= maxGroupSize; ++d)
        if (removed.removeMask & game().cells()[removed.cell].options & digitBit(d))
          strikeOptionImage(c, removed.cell, d, b);
    }
  }
  forEachContradictionCell(game().board(), branch.contradiction, [c](std::uint8_t cell) { circle(c, cell); });
}

}  // namespace

void drawChain(const TChain& chain) {
  TCanvas* c = boardCanvas();
  if (!c) return;
  const TCanvas::TBatch batch(c);
  // The cells that the branches' digits stand in are emptied first, so that
  // the digits of every branch show over nothing else.
  for (int b = 0; b < chain.branches && b < maxChainBranches; ++b) {
    const TChainBranch& branch = chain.branch[b];
    if (onBoard(branch.assumed.cell)) clearCellImage(branch.assumed.cell);
    for (std::size_t k = 1; k < branch.steps.size(); ++k)
      if (onBoard(branch.steps[k].placed.cell)) clearCellImage(branch.steps[k].placed.cell);
  }
  for (int b = 0; b < chain.branches && b < maxChainBranches; ++b) drawBranch(c, chain, b);
}

void eraseChain(const TChain& chain) {
  const TCanvas::TBatch batch(boardCanvas());
  forEachChainCell(chain, [](std::uint8_t cell) { drawCell(cell); });
}
