// Where the numbers of a chain's picture stand: the layout of its labels, cell
// by cell, so that no two of them overlap and none covers a digit of the
// picture or an option shown in its cell.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "board.h"
#include "canvas.h"
#include "chain.h"

// One label of a chain's picture: the numbers of the steps of one branch (in
// one shade) that mark its cell, "4, 9", or "?" for an assumption.
struct TChainLabel {
  std::uint8_t cell;
  QString text;
  TColor colour;
  int fontHeight;  // the text's cell height, bold Arial
  QRect box;       // the text's cell, from the top-left corner of the board cell
};

// The labels of the marks of a chain's picture, for a forcing step of
// `branches` branches: every step that places a digit, frames a cell or is an
// assumption has its number in one label of its cell. optionsShown: whether
// the board's empty cells show their options, which the labels keep clear of.
std::vector<TChainLabel> chainLabels(const TBoard& b, const std::vector<TChainMark>& marks, int branches,
                                     bool optionsShown);
