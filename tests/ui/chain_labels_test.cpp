// The numbers of a chain's picture can all be read: on the longest chains of
// the generator's expert puzzles, in every part, no two labels overlap, each
// stays inside its cell clear of the options the cell shows and of the digit
// of its step, and every numbered step of the part is named in its cell.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>
#include <set>

#include "Unit1.h"
#include "chain_view.h"
#include "hint_order.h"
#include "ui_fixture.h"

namespace {

struct TShownChain {
  TBoard board;  // as it stands when the chain is shown
  TChain chain;
};

// The chains of more than ten counted steps that hint clicks with "opties"
// ticked and deeper help on show from the givens of an expert puzzle.
std::vector<TShownChain> longChains(std::uint64_t seed) {
  TPuzzle puzzle;
  if (!makePuzzle(15, 10, plExpert, seed, puzzle)) return {};
  TBoard b = emptyBoard();
  placePuzzle(b, puzzle);
  TSolution solution;
  solveGivens(b, solution);
  THintRequest request;
  request.deeper = true;
  request.solution = &solution;
  std::vector<TShownChain> chains;
  for (int step = 0; step < 400 && !isSolved(b); ++step) {
    const THint hint = nextHint(b, request);
    if (isChainHint(hint.kind) && chainParts(hint.chain) > 1) chains.push_back({b, hint.chain});
    if (!carryOutHint(b, hint)) break;
  }
  return chains;
}

QRect inBoard(const TChainLabel& label) {
  const TBoardPoint o = cellOrigin(label.cell);
  return label.box.translated(o.x, o.y);
}

// The pixels a digit of the given height covers when drawn at (x, y) of a
// cell, found by drawing it.
QRect inkOf(int digit, int x, int y, int fontHeight) {
  QImage image(48, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  TCanvas canvas(&image, {});
  canvas.brushStyle = bsClear;
  canvas.fontName = QStringLiteral("arial");
  canvas.fontHeight = fontHeight;
  canvas.textOut(x, y, QString::number(digit));
  QRect ink;
  for (int py = 0; py < 48; ++py)
    for (int px = 0; px < 48; ++px)
      if (image.pixelColor(px, py) != Qt::white) ink |= QRect(px, py, 1, 1);
  return ink;
}

// What is wrong with the labels of one part, or "".
std::string labelFault(const TShownChain& shown, int part) {
  const std::vector<TChainMark> marks = chainPicture(shown.board, shown.chain, part);
  const std::vector<TChainLabel> labels = chainLabels(shown.board, marks, shown.chain.branches, true);
  const QRect inner(1, 1, 46, 46);
  std::map<std::tuple<int, QRgb, QString>, int> named;  // cell, colour, step name
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const TChainLabel& l = labels[i];
    const std::string which = "label \"" + l.text.toStdString() + "\" of cell " + std::to_string(l.cell);
    if (!inner.contains(l.box)) return which + " leaves its cell";
    for (std::size_t j = 0; j < i; ++j)
      if (inBoard(labels[j]).intersects(inBoard(l)))
        return which + " overlaps \"" + labels[j].text.toStdString() + "\"";
    const TCell& cell = shown.board.cells[l.cell];
    bool digitShown = false;
    for (const TChainMark& m : marks) {
      if (m.cell != l.cell || (m.kind != cmAssumed && m.kind != cmPlaced)) continue;
      digitShown = true;
      if (shown.chain.branches == 1 && l.box.intersects(inkOf(m.digit, 16, 8, 32)))
        return which + " covers the digit of its cell";
    }
    for (int d = 1; d <= 5 && !digitShown; ++d) {
      const TRect32& r = optionRect[d];
      if ((cell.options & digitBit(std::uint8_t(d))) &&
          l.box.intersects(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom))))
        return which + " covers option " + std::to_string(d);
    }
    for (const QString& name : l.text.split(QStringLiteral(", "))) ++named[{l.cell, l.colour.rgb(), name}];
  }
  for (const TChainMark& m : marks) {
    if (m.kind != cmAssumed && m.kind != cmPlaced && m.kind != cmFramed) continue;
    const QString name = m.kind == cmAssumed ? QStringLiteral("?") : QString::number(m.step);
    if (named[{m.cell, chainBranchColour(m.branch, m.earlier).rgb(), name}] != 1)
      return "step " + name.toStdString() + " of branch " + std::to_string(m.branch + 1) +
             " is not named once in cell " + std::to_string(m.cell);
  }
  return "";
}

}  // namespace

// Seed 1 shows a 24-step chain in three parts, seed 7 one of eleven steps in
// two.
TEST_F(FormTest, ChainLabelsOfTheLongestChainsCanAllBeRead) {
  ASSERT_EQ(game().gridWidth(), 15) << "the cells lie as on the expert puzzles' boards";
  int longest = 0;
  for (const std::uint64_t seed : {1u, 7u}) {
    const std::vector<TShownChain> chains = longChains(seed);
    ASSERT_FALSE(chains.empty()) << "seed " << seed << " shows no chain in parts";
    for (const TShownChain& shown : chains) {
      longest = std::max<int>(longest, shown.chain.length);
      for (int part = 1; part <= chainParts(shown.chain); ++part)
        EXPECT_EQ(labelFault(shown, part), "")
            << "seed " << seed << ", chain of " << int(shown.chain.length) << " steps, part " << part;
    }
  }
  EXPECT_GE(longest, 20);
}

// Steps of one branch that mark the same cell share its label; a step of
// another branch, or of an earlier part, has a label of its own there.
TEST_F(FormTest, ChainStepsOnOneCellShareItsLabelByBranchAndShade) {
  TBoard b = emptyBoard();
  b.cells[1].options = 0;
  const auto mark = [](TChainMarkKind kind, int branch, int step, bool earlier) {
    return TChainMark{.kind = kind,
                      .branch = std::uint8_t(branch),
                      .step = std::uint8_t(step),
                      .cell = 1,
                      .digit = 0,
                      .earlier = earlier,
                      .underDigit = false};
  };
  const std::vector<TChainMark> marks = {mark(cmFramed, 0, 4, true), mark(cmFramed, 0, 9, true),
                                         mark(cmFramed, 0, 12, false), mark(cmFramed, 1, 6, false),
                                         mark(cmFramed, 1, 10, false)};
  std::map<QString, QRgb> texts;
  for (const TChainLabel& l : chainLabels(b, marks, 2, true)) texts[l.text] = l.colour.rgb();
  const std::map<QString, QRgb> expected = {{"4, 9", chainBranchColour(0, true).rgb()},
                                            {"12", chainBranchColour(0, false).rgb()},
                                            {"6, 10", chainBranchColour(1, false).rgb()}};
  EXPECT_EQ(texts, expected);
}
