// A picture of a puzzle on paper read back from its pixels: where the board's
// thick outer border lies, whether each side of a cell shows a wall or the
// thin grid line, and whether each cell shows a black digit, a grey one or
// none. Nothing here knows the drawing's own measures: the board is found by
// its border, and the cells are the border's inside divided evenly.
#pragma once

#include <QImage>
#include <QRectF>
#include <string>

#include "board.h"

class QSvgRenderer;

struct TPaperRead {
  QRectF board;       // from the middle of the border's left line to that of its right one, and so on
  double cell = 0;    // the side of a cell
  double border = 0;  // the border's thickness in pixels
};

// Finds the board in the part of the picture given (the whole picture by
// default); false when there is no border to be seen.
bool readPaperBoard(const QImage& picture, TPaperRead& read, QRect part = QRect());

// "" when the picture shows the board as printed: a wall on every side that
// the board has one (and the edge), the thin grid elsewhere; a black digit in
// every cell with a given digit, a grey one in every cell with a played
// digit, nothing in an empty cell. Otherwise the first difference.
std::string paperLookFault(const QImage& picture, const TBoard& board, QRect part = QRect());

// An SVG picture rendered on white at three times its size, for reading
// back as above.
QImage renderedSvg(QSvgRenderer& renderer);
