// The board on paper: one drawing, made with Qt's painter on any paint
// device, shared by the window's printout (Ctrl+P) and the command line's
// pictures (--export to PDF, SVG and PNG).
//
// A puzzle looks as on a newspaper page: a thin grey grid, thick black walls
// around the groups and the board, the given digits in black, the played
// digits in a lighter grey; nothing of the window's working marks (cursor,
// option digits, hint frames, red circles). A short caption under the board
// names the puzzle.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <span>

#include "board.h"
#include "solver.h"

class QPainter;
class QPagedPaintDevice;

// A puzzle as it goes on paper.
struct TPaperPuzzle {
  TBoard board;
  QString caption;
};

// The caption of a board: the name of its file as it can be shown
// (visibleFileName), or "WxH" for a board without one.
QString paperCaption(const TBoard& board, const QString& fileName);

// The board with every empty cell holding its digit of the solution as a
// played digit, so that it is drawn in the played digits' grey.
TBoard withSolutionDigits(const TBoard& board, const TSolution& solution);

inline const QColor paperGiven{0, 0, 0};
inline const QColor paperPlayed{140, 140, 140};
inline const QColor paperGrid{150, 150, 150};
inline const QColor paperWall{0, 0, 0};

// Where the parts of a puzzle go in an area: the board as large as the area
// allows with its proportions kept, at the top and centred across it, and
// the caption under it.
struct TPaperLayout {
  double cell;         // the side of a cell
  QRectF board;        // the cells, from the outer edge's middle line
  QRectF caption;      // the caption's line
  double thin, thick;  // the widths of the grid lines and of the walls
  double captionFont;  // the caption's pixel size
};
// The caption is at most captionLimit high: 12 points, in pixels of the
// device at its resolution (largestCaption).
TPaperLayout paperLayout(const QRectF& area, std::uint8_t width, std::uint8_t height, double captionLimit);
double largestCaption(double dotsPerInch);

// The height that a puzzle of the board's size takes in an area of the
// given width, when the width is what limits it.
double paperHeight(double areaWidth, std::uint8_t width, std::uint8_t height, double captionLimit);

// Draws one puzzle into the area, laid out by paperLayout with the caption
// limit of the painter's device.
void drawPaperPuzzle(QPainter& painter, const QRectF& area, const TPaperPuzzle& puzzle);

// The puzzles of one page: a single puzzle fills the area; a sheet of
// several gives each one place of a grid of two columns and three rows, in
// reading order.
constexpr int puzzlesPerPage = 6;
void drawPaperPage(QPainter& painter, const QRectF& area, std::span<const TPaperPuzzle> puzzles, bool sheet);

// Prints the puzzles on the device, which has pages (a printer or a PDF
// writer): one puzzle fills its page, several go up to six a page. Returns
// false when the painter cannot start on the device.
bool paintPaperPages(QPagedPaintDevice& device, std::span<const TPaperPuzzle> puzzles);

// The printout as the bytes of a file: PDF on A4 pages (vector, text as
// text), SVG (vector, one puzzle) and PNG (one puzzle, 100 pixels a cell,
// at 300 dots an inch). An empty array when the picture cannot be made.
QByteArray paperPdf(std::span<const TPaperPuzzle> puzzles);
QByteArray paperSvg(const TPaperPuzzle& puzzle);
QByteArray paperPng(const TPaperPuzzle& puzzle);
