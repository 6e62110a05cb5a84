/*
 * Checks a rendered picture of a puzzle against the board it should show, going by the grey levels
 * of its pixels. The border is found first, from the columns and rows that are dark over nearly
 * their longest stretch; the space between is then divided evenly into cells. Each cell is sampled
 * at the middle of its right and bottom sides and in its centre, and the first mismatch comes back
 * as text, an empty text meaning none. SVG drawings can be turned into such a picture here too.
 */
#include "paper_look.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int darkGray = 80;    // walls and black digits are darker
constexpr int lightGray = 215;  // the paper and faint edges are lighter

int grayAt(const QImage& p, int x, int y) { return qGray(p.pixel(x, y)); }

// How many dark pixels each column (or row) of the part holds.
std::vector<int> darkCounts(const QImage& p, const QRect& part, bool columns) {
  // Counts are indexed from the part's own edge, not the picture's. The part has to lie inside the
  // picture, as pixels are read without a bounds check.
  std::vector<int> counts(std::size_t(columns ? part.width() : part.height()), 0);
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      if (grayAt(p, x, y) < darkGray) ++counts[std::size_t(columns ? x - part.left() : y - part.top())];
  return counts;
}

// The first and the last line of the border (the lines that are dark for
// nearly the longest stretch), each given by its middle, and its thickness.
bool borderLines(const std::vector<int>& counts, double& first, double& last, double& thickness) {
  // The counts must not be empty, since the largest one is read straight away.
  const int longest = *std::max_element(counts.begin(), counts.end());
  if (longest < 20) return false;
  // Lines within nine tenths of the longest count as border. The longest itself always passes, so
  // the searches from both ends below stop inside the list.
  const auto strong = [&](std::size_t i) { return counts[i] >= longest * 9 / 10; };
  std::size_t a = 0, b = counts.size() - 1;
  while (!strong(a)) ++a;
  while (!strong(b)) --b;
  std::size_t a2 = a, b2 = b;
  while (a2 + 1 < counts.size() && strong(a2 + 1)) ++a2;
  while (b2 > 0 && strong(b2 - 1)) --b2;
  thickness = double(a2 - a + 1);
  first = (double(a) + double(a2) + 1) / 2;
  last = (double(b2) + double(b) + 1) / 2;
  // With a single dark band both searches end in the same one and b2 is not beyond a2, so no
  // border is reported.
  return b2 > a2;
}

// The darkest pixel of a small box around a point.
int darkestNear(const QImage& p, double x, double y, int reach) {
  // Stays at white if the whole box lies outside the picture.
  int darkest = 255;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = int(std::floor(x)) + dx, py = int(std::floor(y)) + dy;
      if (p.rect().contains(px, py)) darkest = std::min(darkest, grayAt(p, px, py));
    }
  return darkest;
}

std::string sideFault(const QImage& p, const TPaperRead& r, double x, double y, bool wall, const std::string& what) {
  // The box lets a line be slightly off its computed place. A border of 12 gives a reach of 3, a
  // box of 7 by 7 pixels.
  const int darkest = darkestNear(p, x, y, std::max(1, int(r.border / 4)));
  if (wall && darkest >= darkGray) return what + ": no wall where the board has one";
  // Levels from 80 to 109 fail either way: too light for a wall, too dark for a grid line, which
  // has to lie between 110 and 215.
  if (!wall && darkest < darkGray + 30) return what + ": a wall where the board has none";
  if (!wall && darkest > lightGray) return what + ": no grid line";
  return "";
}

// What a cell's middle shows: 'b' a black digit, 'g' a grey one, ' ' none.
char cellInk(const QImage& p, const TPaperRead& r, int column, int row) {
  // A fifth is cut off on each side so that walls and grid lines are not taken for ink.
  const double inset = r.cell * 0.2;
  const int x0 = int(r.board.left() + column * r.cell + inset),
            x1 = int(r.board.left() + (column + 1) * r.cell - inset);
  const int y0 = int(r.board.top() + row * r.cell + inset), y1 = int(r.board.top() + (row + 1) * r.cell - inset);
  int black = 0, grey = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int g = grayAt(p, x, y);
      if (g < 60) ++black;
      if (g >= 100 && g <= 190) ++grey;
    }
  // Black is asked first because the smoothed edges of a black digit contain grey pixels as well.
  // Fewer than four pixels of a shade count as none.
  if (black >= 4) return 'b';
  return grey >= 4 ? 'g' : ' ';
}

std::string cellName(int a) { return "cell " + std::to_string(a); }

}  // namespace

bool readPaperBoard(const QImage& picture, TPaperRead& read, QRect part) {
  // A null part means the whole picture.
  if (part.isNull()) part = picture.rect();
  double left, right, top, bottom, across, down;
  if (!borderLines(darkCounts(picture, part, true), left, right, across)) return false;
  if (!borderLines(darkCounts(picture, part, false), top, bottom, down)) return false;
  // The lines were measured from the part's corner and are moved to picture coordinates here. The
  // cell size is not set, as it depends on the board; the caller has to fill it in.
  read.board = QRectF(part.left() + left, part.top() + top, right - left, bottom - top);
  read.border = (across + down) / 2;
  return true;
}

std::string paperLookFault(const QImage& picture, const TBoard& b, QRect part) {
  TPaperRead r;
  if (!readPaperBoard(picture, r, part)) return "no board border found";
  // Must come before the calls to sideFault and cellInk, of which the latter measures by it.
  r.cell = r.board.width() / b.width;
  if (std::abs(r.board.height() / b.height - r.cell) > 1.5) return "the cells are not square";
  for (int a = 1; a <= boardCells(b); ++a) {
    // Cells are numbered from 1 along the rows: at width 6, cell 8 is column 1, row 1, counted
    // from 0.
    const int c = (a - 1) % b.width, row = (a - 1) / b.width;
    const double x = r.board.left() + c * r.cell, y = r.board.top() + row * r.cell, half = r.cell / 2;
    const TCell& cell = b.cells[a];
    // Right and bottom sides suffice, since a left or top side is the neighbour's right or bottom
    // one and the outer ones were found as the border. The last column and row must show a wall
    // whatever their bits say.
    std::string fault = sideFault(picture, r, x + r.cell, y + half, (cell.walls & wallRight) || c == b.width - 1,
                                  cellName(a) + " right side");
    if (fault.empty())
      fault = sideFault(picture, r, x + half, y + r.cell, (cell.walls & wallBottom) || row == b.height - 1,
                        cellName(a) + " bottom side");
    if (!fault.empty()) return fault;
    // Only the shade is compared, black for givens and grey for other digits; which digit is drawn
    // is not checked.
    const char expected = cell.digit == 0 ? ' ' : cell.kind == dkGiven ? 'b' : 'g';
    const char shown = cellInk(picture, r, c, row);
    if (shown != expected)
      return cellName(a) + " shows '" + shown + "' where the board has '" + expected + "' (b black, g grey digit)";
  }
  return "";
}

QImage renderedSvg(QSvgRenderer& renderer) {
  // Three times the drawing's default size, so that thin lines and digits cover enough pixels to
  // be measured.
  QImage image(renderer.defaultSize() * 3, QImage::Format_RGB32);
  // A new image holds undefined pixels, and whatever the drawing leaves transparent has to read as
  // white paper.
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}
