// The picture of a chain on the board: how a what-if runs aground, or how
// every branch of a forcing step comes to its conclusion, part by part. It
// is drawn over the cells from the marks the model lists for a part
// (chainPicture) and is no part of them: redrawing the cells it touches
// wipes it.
#include "chain_view.h"

#include <QFontMetrics>
#include <algorithm>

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

// A small label: the numbers of steps, or "?" for the assumption.
void drawLabel(TCanvas* c, const TChainLabel& label) {
  const TBoardPoint o = cellOrigin(label.cell);
  c->brushStyle = bsClear;
  c->fontName = QStringLiteral("arial");
  c->fontColor = label.colour;
  c->fontHeight = label.fontHeight;
  c->fontStyle = TFontStyle{true};
  c->textOut(o.x + label.box.x(), o.y + label.box.y(), label.text);
}

// A digit of the chain in its cell.
void drawChainDigit(TCanvas* c, const TChainMark& m, int branches) {
  const TBoardPoint o = cellOrigin(m.cell);
  const TSlot slot = slotOf(m.branch, branches);
  c->brushStyle = bsClear;
  c->fontName = QStringLiteral("arial");
  c->fontStyle = TFontStyle{};
  c->fontColor = markColour(m);
  c->fontHeight = slot.fontHeight;
  c->textOut(o.x + slot.dx, o.y + slot.dy, QString::number(m.digit));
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

// A cell that makes a subset step, framed in the branch's colour.
void drawFramed(TCanvas* c, const TChainMark& m) {
  const TBoardPoint o = cellOrigin(m.cell);
  // The frames of the branches of a forcing step lie one inside the other.
  const int inset = 2 + m.branch;
  c->penWidth = 1;
  c->penColor = markColour(m);
  c->brushStyle = bsClear;
  c->frameRect(o.x + inset, o.y + inset, o.x + 48 - inset, o.y + 48 - inset);
}

void circle(TCanvas* c, std::uint8_t cell) {
  const TBoardPoint o = cellOrigin(cell);
  c->penWidth = 1;
  c->penColor = clRed;
  c->brushStyle = bsClear;
  c->ellipse(o.x + 5, o.y + 5, o.x + 43, o.y + 43);
}

bool showsDigit(const TChainMark& m) { return m.kind == cmAssumed || m.kind == cmPlaced; }

// The layout of the labels. Everything is measured from the top-left corner
// of the cell; a label stays inside the cell, off its walls, and two pixels
// off its left and right sides, so that labels of cells side by side do not
// read as one number.

const QRect labelRoom(2, 1, 44, 46);

// The heights tried for the labels of a cell, largest first: a cell whose
// labels do not all find room at one tries the next.
constexpr int labelHeights[4] = {12, 10, 8, 7};

int textWidth(const QString& text, int fontHeight, bool bold) {
  QFont font(QStringLiteral("arial"));
  font.setPixelSize(pixelSizeForCellHeight(QStringLiteral("arial"), fontHeight, bold));
  font.setBold(bold);
  return QFontMetrics(font).horizontalAdvance(text);
}

// The box of an option in its cell, with the room its strokes take when a
// forcing step's branches strike it side by side.
QRect optionBox(int digit, int branches) {
  const TRect32& r = optionRect[digit];
  const int spread = branches > 1 ? 3 : 0;
  // A stroke runs from optionDx - 1 to optionDx + 11.
  const int left = std::min<int>(r.left, optionDx[digit] - 1) - spread;
  const int right = std::max<int>(r.right, optionDx[digit] + 11) + spread;
  return {QPoint(left, r.top), QPoint(right, r.bottom)};
}

// What a label must not cover in a cell: the chain's digits, the options
// struck under them, and otherwise the options the cell shows or the chain
// strikes.
std::vector<QRect> cellContent(const TBoard& b, const std::vector<TChainMark>& marks, std::uint8_t cell, int branches,
                               bool optionsShown) {
  std::vector<QRect> boxes;
  bool digitShown = false;
  for (const TChainMark& m : marks) {
    if (m.cell != cell) continue;
    if (showsDigit(m)) {
      digitShown = true;
      const TSlot s = slotOf(m.branch, branches);
      boxes.emplace_back(s.dx, s.dy, textWidth(QString::number(m.digit), s.fontHeight, false), s.fontHeight);
    } else if (m.kind == cmStruck && m.underDigit) {
      boxes.emplace_back(3 + 8 * (m.digit - 1), 35, 9, 11);
    } else if (m.kind == cmStruck) {
      boxes.push_back(optionBox(m.digit, branches));
    }
  }
  if (!digitShown && optionsShown && b.cells[cell].digit == 0)
    for (int d = 1; d <= maxGroupSize; ++d)
      if (b.cells[cell].options & digitBit(std::uint8_t(d))) boxes.push_back(optionBox(d, branches));
  return boxes;
}

bool hasLabel(const TChainMark& m) { return showsDigit(m) || m.kind == cmFramed; }

// The steps of one branch, in one shade, that a cell's label names, and
// where its first one would stand on its own: above its digit, or between
// the options of a framed cell (at the foot for a second branch).
struct TLabelGroup {
  std::uint8_t branch;
  bool earlier;
  bool assumed = false;
  std::vector<int> steps;
  QPoint preferred;
};

QPoint preferredPlace(const TChainMark& m, int branches) {
  if (m.kind == cmFramed) return {19, m.branch % 2 == 0 ? 2 : 32};
  return {branches <= 1 ? 5 : slotOf(m.branch, branches).dx, 3};
}

std::vector<TLabelGroup> labelGroups(const std::vector<TChainMark>& marks, std::uint8_t cell, int branches) {
  std::vector<TLabelGroup> groups;
  for (const TChainMark& m : marks) {
    if (m.cell != cell || !hasLabel(m)) continue;
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const TLabelGroup& x) { return x.branch == m.branch && x.earlier == m.earlier; });
    if (g == groups.end()) {
      groups.push_back(TLabelGroup{.branch = m.branch,
                                   .earlier = m.earlier,
                                   .assumed = false,
                                   .steps = {},
                                   .preferred = preferredPlace(m, branches)});
      g = groups.end() - 1;
    }
    if (m.kind == cmAssumed)
      g->assumed = true;
    else if (std::find(g->steps.begin(), g->steps.end(), m.step) == g->steps.end())
      g->steps.push_back(m.step);
  }
  for (TLabelGroup& g : groups) std::sort(g.steps.begin(), g.steps.end());
  return groups;
}

QString labelText(bool assumed, const std::vector<int>& steps) {
  QStringList parts;
  if (assumed) parts << QStringLiteral("?");
  for (const int s : steps) parts << QString::number(s);
  return parts.join(QStringLiteral(", "));
}

// A box inside the room that keeps a gap of three pixels to the left and
// right of what is there, so that no label reads on into another's digits.
bool isFree(const QRect& box, const std::vector<QRect>& taken) {
  const QRect spaced = box.adjusted(-3, 0, 3, 0);
  return labelRoom.contains(box) &&
         std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(spaced); });
}

// The first free place for a box of this size: the preferred one, else the
// first in reading order.
bool findPlace(QSize size, QPoint preferred, const std::vector<QRect>& taken, QRect& box) {
  box = QRect(preferred, size);
  if (isFree(box, taken)) return true;
  for (int y = labelRoom.top(); y + size.height() <= labelRoom.bottom() + 1; ++y)
    for (int x = labelRoom.left(); x + size.width() <= labelRoom.right() + 1; ++x) {
      box = QRect(QPoint(x, y), size);
      if (isFree(box, taken)) return true;
    }
  return false;
}

// Places a label of this text and height in the first free place.
bool placeLabel(const QString& text, int height, QPoint preferred, std::vector<QRect>& taken, TChainLabel& label) {
  QRect box;
  if (!findPlace(QSize(textWidth(text, height, true), height), preferred, taken, box)) return false;
  taken.push_back(box);
  label.text = text;
  label.fontHeight = height;
  label.box = box;
  return true;
}

// The labels of one cell at one height: each group's steps in one label, or
// with split, where that finds no room, each step in a label of its own.
// False when a step found no room (its label is left out).
bool layOutCellAt(std::vector<QRect> taken, const std::vector<TLabelGroup>& groups, std::uint8_t cell, int height,
                  bool split, std::vector<TChainLabel>& labels) {
  bool all = true;
  for (const TLabelGroup& g : groups) {
    TChainLabel label{
        .cell = cell, .text = {}, .colour = chainBranchColour(g.branch, g.earlier), .fontHeight = 0, .box = {}};
    if (placeLabel(labelText(g.assumed, g.steps), height, g.preferred, taken, label)) {
      labels.push_back(label);
      continue;
    }
    QStringList names;
    if (split) names = labelText(g.assumed, g.steps).split(QStringLiteral(", "));
    all = all && split;
    for (const QString& name : names) {
      if (placeLabel(name, height, g.preferred, taken, label)) {
        labels.push_back(label);
      } else {
        all = false;
      }
    }
  }
  return all;
}

// The labels of one cell, all of one height: the largest at which each
// group's steps find room in one label, else the largest at which every
// step finds room, else the smallest.
void layOutCell(const TBoard& b, const std::vector<TChainMark>& marks, std::uint8_t cell, int branches,
                bool optionsShown, std::vector<TChainLabel>& labels) {
  const std::vector<QRect> content = cellContent(b, marks, cell, branches, optionsShown);
  const std::vector<TLabelGroup> groups = labelGroups(marks, cell, branches);
  std::vector<TChainLabel> cellLabels;
  const auto layOut = [&](bool split) {
    for (const int height : labelHeights) {
      cellLabels.clear();
      if (layOutCellAt(content, groups, cell, height, split, cellLabels)) return true;
    }
    return false;
  };
  if (!layOut(false)) layOut(true);
  labels.insert(labels.end(), cellLabels.begin(), cellLabels.end());
}

}  // namespace

std::vector<TChainLabel> chainLabels(const TBoard& b, const std::vector<TChainMark>& marks, int branches,
                                     bool optionsShown) {
  std::vector<TChainLabel> labels;
  std::vector<std::uint8_t> done;
  for (const TChainMark& m : marks) {
    if (!hasLabel(m) || std::find(done.begin(), done.end(), m.cell) != done.end()) continue;
    done.push_back(m.cell);
    layOutCell(b, marks, m.cell, branches, optionsShown, labels);
  }
  return labels;
}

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
  const bool optionsShown = Form1->CheckBox1->isChecked();
  for (const TChainLabel& label : chainLabels(game().board(), marks, chain.branches, optionsShown))
    if (onBoard(label.cell)) drawLabel(c, label);
}

void eraseChain(const TChain& chain) {
  const TCanvas::TBatch batch(boardCanvas());
  // The last part's picture holds the marks of every part.
  for (const TChainMark& m : chainPicture(game().board(), chain, chainParts(chain)))
    if (onBoard(m.cell)) drawCell(m.cell);
}
