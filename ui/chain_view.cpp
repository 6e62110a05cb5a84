// The picture of a chain on the board: how a what-if runs aground, or how
// every branch of a forcing step comes to its conclusion, part by part. It
// is drawn over the cells from the marks the model lists for a part
// (chainPicture) and is no part of them: redrawing the cells it touches
// wipes it.
#include "Unit1.h"

namespace {

// The colours of the branches: none of the givens' dark red, the played
// digits' black, the options' grey or the frames' colours.
const TColor branchColour[maxChainBranches] = {TColor(0, 96, 224), TColor(224, 112, 0), TColor(0, 150, 120)};

}  // namespace

TColor chainBranchColour(int branch, bool earlier) {
  const TColor c = branchColour[branch < 0 || branch >= maxChainBranches ? 0 : branch];
  if (!earlier) return c;
  // Halfway to white: the steps of the parts shown before.
  return TColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
}

namespace {

TCanvas* boardCanvas() { return Form1 ? Form1->PaintBox1->Canvas() : nullptr; }

bool onBoard(std::uint8_t cell) { return game().isBoardCell(cell); }

TColor markColour(const TChainMark& m) { return chainBranchColour(m.branch, m.earlier); }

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

// A small label: a step's number, or "?" for the assumption.
void drawLabel(TCanvas* c, int x, int y, const QString& label, TColor colour) {
  c->brushStyle = bsClear;
  c->fontName = QStringLiteral("arial");
  c->fontColor = colour;
  c->fontHeight = 12;
  c->fontStyle = TFontStyle{true};
  c->textOut(x, y, label);
}

// A digit of the chain in its cell, with its label above it.
void drawChainDigit(TCanvas* c, const TChainMark& m, int branches) {
  const TBoardPoint o = cellOrigin(m.cell);
  const TSlot slot = slotOf(m.branch, branches);
  c->brushStyle = bsClear;
  c->fontName = QStringLiteral("arial");
  c->fontStyle = TFontStyle{};
  c->fontColor = markColour(m);
  c->fontHeight = slot.fontHeight;
  c->textOut(o.x + slot.dx, o.y + slot.dy, QString::number(m.digit));
  const QString label = m.kind == cmAssumed ? QStringLiteral("?") : QString::number(m.step);
  drawLabel(c, o.x + (branches <= 1 ? 5 : slot.dx), o.y + 3, label, markColour(m));
}

void strikeLine(TCanvas* c, int left, int top, TColor colour) {
  c->penWidth = 1;
  c->penColor = colour;
  c->moveTo(left, top + 14);
  c->lineTo(left + 11, top + 1);
  c->moveTo(left + 1, top + 14);
  c->lineTo(left + 12, top + 1);
}

// An option that a step takes away, struck through in its place. In a cell
// whose options give way to a digit of the chain, the option is written
// small along the cell's foot, struck through there.
void drawStruck(TCanvas* c, const TChainMark& m, int branches) {
  const TBoardPoint o = cellOrigin(m.cell);
  if (!m.underDigit) {
    // The branches of a forcing step that take the same option strike it
    // side by side.
    const int shift = branches > 1 ? 3 * m.branch - 3 : 0;
    strikeLine(c, o.x + optionDx[m.digit] - 1 + shift, o.y + optionDy[m.digit], markColour(m));
    return;
  }
  const int left = o.x + 4 + 8 * (m.digit - 1), top = o.y + 35;
  c->brushStyle = bsClear;
  c->fontName = QStringLiteral("arial");
  c->fontStyle = TFontStyle{};
  c->fontColor = markColour(m);
  c->fontHeight = 11;
  c->textOut(left, top, QString::number(m.digit));
  c->penWidth = 1;
  c->penColor = markColour(m);
  c->moveTo(left - 1, top + 10);
  c->lineTo(left + 7, top + 1);
}

// A cell that makes a subset step, framed in the branch's colour, with the
// step's number between the options.
void drawFramed(TCanvas* c, const TChainMark& m) {
  const TBoardPoint o = cellOrigin(m.cell);
  // The frames of the branches of a forcing step lie one inside the other.
  const int inset = 2 + m.branch;
  c->penWidth = 1;
  c->penColor = markColour(m);
  c->brushStyle = bsClear;
  c->frameRect(o.x + inset, o.y + inset, o.x + 48 - inset, o.y + 48 - inset);
  // The number between the options, at the top (at the foot for a second
  // branch).
  drawLabel(c, o.x + 19, o.y + (m.branch % 2 == 0 ? 2 : 32), QString::number(m.step), markColour(m));
}

void circle(TCanvas* c, std::uint8_t cell) {
  const TBoardPoint o = cellOrigin(cell);
  c->penWidth = 1;
  c->penColor = clRed;
  c->brushStyle = bsClear;
  c->ellipse(o.x + 5, o.y + 5, o.x + 43, o.y + 43);
}

bool showsDigit(const TChainMark& m) { return m.kind == cmAssumed || m.kind == cmPlaced; }

}  // namespace

void drawChain(const TChain& chain, int part) {
  TCanvas* c = boardCanvas();
  if (!c) return;
  const std::vector<TChainMark> marks = chainPicture(game().board(), chain, part);
  const TCanvas::TBatch batch(c);
  // The cells that the branches' digits stand in are emptied first, so that
  // the digits of every branch show over nothing else.
  for (const TChainMark& m : marks)
    if (showsDigit(m) && onBoard(m.cell)) clearCellImage(m.cell);
  for (const TChainMark& m : marks) {
    if (!onBoard(m.cell)) continue;
    switch (m.kind) {
      case cmAssumed:
      case cmPlaced: drawChainDigit(c, m, chain.branches); break;
      case cmStruck: drawStruck(c, m, chain.branches); break;
      case cmFramed: drawFramed(c, m); break;
      case cmCircled: circle(c, m.cell); break;
      default: break;  // the conclusion is the hint command's to show
    }
  }
}

void eraseChain(const TChain& chain) {
  const TCanvas::TBatch batch(boardCanvas());
  // The last part's picture holds the marks of every part.
  for (const TChainMark& m : chainPicture(game().board(), chain, chainParts(chain)))
    if (onBoard(m.cell)) drawCell(m.cell);
}
