// The board on paper.
#include "paper.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QtMath>
#include <algorithm>

#include "io_unit.h"

namespace {

// Sizes in cells: the walls and the grid lines, the digits, the caption.
constexpr double thickLine = 0.09;
constexpr double thinLine = 0.025;
constexpr double digitSize = 0.62;
constexpr double captionSize = 0.4;
// The caption never grows beyond 12 points, so that a small board that
// fills a page still gets a short line under it.
constexpr double largestCaptionPoints = 12;
// The band under the board that the caption's line takes, in caption sizes.
constexpr double captionBand = 2.0;

// The printout's pixels of a PNG, and its resolution.
constexpr int pngCell = 100;
// The margin lies outside the area that the puzzle is laid out in, so the walls' outer halves and
// the caption stay clear of it.
constexpr int pngMargin = 40;
constexpr int pngDotsPerMetre = 11811;  // 300 dots an inch
// The same resolution as pngDotsPerMetre (300 / 0.0254 = 11811), needed as dots an inch for the
// caption's limit. The two must change together, or the picture's size no longer fits what
// drawPaperPuzzle lays out.
constexpr int pngDotsPerInch = 300;
constexpr int svgCell = 40;
constexpr int svgDotsPerInch = 72;  // QSvgGenerator's resolution
constexpr int svgMargin = 16;
constexpr double pdfMarginMm = 15;

// Sizes in pixels keep the text in proportion to the cells on a device of any resolution. At least
// 1, as Qt refuses a pixel size of 0, which a very small area would give.
QFont paperFont(double pixelSize) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(1, qRound(pixelSize)));
  return font;
}

// The square cap carries a line half its width past its ends, so that walls drawn as separate
// sides still fill the corner where they meet. The mitre join keeps the corners of the board's
// edge sharp.
QPen linePen(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// Counts grid corners, not cells: column runs from 0 to the board's width and row from 0 to its
// height, both ends included.
QPointF corner(const TPaperLayout& l, int column, int row) {
  return l.board.topLeft() + QPointF(column * l.cell, row * l.cell);
}

void drawGrid(QPainter& painter, const TPaperLayout& l, const TBoard& b) {
  painter.setPen(linePen(paperGrid, l.thin));
  // Inner lines only; the outer edge comes from drawWalls.
  for (int i = 1; i < b.width; ++i) painter.drawLine(corner(l, i, 0), corner(l, i, b.height));
  for (int j = 1; j < b.height; ++j) painter.drawLine(corner(l, 0, j), corner(l, b.width, j));
}

// Every side of a cell that holds a wall, and the board's edge.
void drawWalls(QPainter& painter, const TPaperLayout& l, const TBoard& b) {
  QPainterPath walls;
  const auto side = [&walls, &l](int c0, int r0, int c1, int r1) {
    walls.moveTo(corner(l, c0, r0));
    walls.lineTo(corner(l, c1, r1));
  };
  for (int a = 1; a <= boardCells(b); ++a) {
    const int c = cellColumn(b.width, a), r = cellRow(b.width, a);
    const std::uint8_t w = b.cells[a].walls;
    if (w & wallLeft) side(c, r, c, r + 1);
    if (w & wallRight) side(c + 1, r, c + 1, r + 1);
    if (w & wallTop) side(c, r, c + 1, r);
    if (w & wallBottom) side(c, r + 1, c + 1, r + 1);
  }
  // The edge is drawn whatever the outer cells' wall bits say.
  walls.addRect(l.board);
  painter.setPen(linePen(paperWall, l.thick));
  // drawPath also fills with the current brush, which would cover the digits already drawn.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(walls);
}

void drawDigits(QPainter& painter, const TPaperLayout& l, const TBoard& b) {
  painter.setFont(paperFont(digitSize * l.cell));
  for (int a = 1; a <= boardCells(b); ++a) {
    const TCell& cell = b.cells[a];
    if (cell.digit == 0) continue;
    painter.setPen(cell.kind == dkGiven ? paperGiven : paperPlayed);
    const QRectF box(corner(l, cellColumn(b.width, a), cellRow(b.width, a)), QSizeF(l.cell, l.cell));
    painter.drawText(box, Qt::AlignCenter, QString::number(cell.digit));
  }
}

void drawCaption(QPainter& painter, const TPaperLayout& l, const QString& caption) {
  const QFont font = paperFont(l.captionFont);
  painter.setFont(font);
  painter.setPen(paperGiven);
  // Cutting in the middle keeps both the start and the end of a long file name.
  const QString shown = QFontMetricsF(font).elidedText(caption, Qt::ElideMiddle, l.caption.width());
  painter.drawText(l.caption, Qt::AlignHCenter | Qt::AlignTop, shown);
}

// The places of a sheet's puzzles on a page: two columns, three rows.
QRectF sheetPlace(const QRectF& area, int k) {
  // The gutter is a share of the width but also parts the rows. In an area of 1000 x 1500 it is 50
  // and a place is 475 wide and about 467 high; k = 3 gives column 1, row 1, at left 525 and top
  // about 517. Beyond k = 5 the place falls below the area.
  const double gutter = area.width() * 0.05;
  const double w = (area.width() - gutter) / 2, h = (area.height() - 2 * gutter) / 3;
  const int column = k % 2, row = k / 2;
  return QRectF(area.left() + column * (w + gutter), area.top() + row * (h + gutter), w, h);
}

// The size of a picture of one puzzle with cells of the given side and a
// margin around it.
QSize pictureSize(const TBoard& b, int cell, int margin, int dotsPerInch) {
  // For a 9 x 9 board with cells of 100 at 300 dots an inch, the width is 9.09 * 100 = 909 and the
  // height 909 + 2 * 40 = 989, before rounding up and the margins. Rounding down would make
  // paperLayout shrink the cells.
  const double width = (b.width + thickLine) * cell;
  const double height = paperHeight(width, b.width, b.height, largestCaption(dotsPerInch));
  return QSize(qCeil(width) + 2 * margin, qCeil(height) + 2 * margin);
}

}  // namespace

QString paperCaption(const TBoard& board, const QString& fileName) {
  if (fileName.isEmpty()) return QStringLiteral("%1x%2").arg(board.width).arg(board.height);
  return visibleFileName(fileName);
}

TBoard withSolutionDigits(const TBoard& board, const TSolution& solution) {
  TBoard b = board;
  for (int a = 1; a <= boardCells(b); ++a) {
    TCell& cell = b.cells[a];
    // Digits already on the board stay, even where they differ from the solution. A solution
    // without digits leaves the empty cells empty.
    if (cell.digit != 0 || solution.digit[a] == 0) continue;
    cell.digit = solution.digit[a];
    cell.kind = dkPlayed;
    cell.options = digitBit(cell.digit);
  }
  return b;
}

namespace {

// The largest cell for which the board and the caption's band fit the
// area's height: with the caption at its share of the cell, or at its limit.
double cellByHeight(const QRectF& area, std::uint8_t height, double captionLimit) {
  // First supposes that the caption grows with the cell. With 9 rows, a height of 1000 and a limit
  // of 12, this gives 1000 / 9.89 = 101.1 and a caption of 40.4, which is over the limit; the band
  // is then a fixed 24, and the cell becomes 976 / 9.09 = 107.4.
  const double shared = area.height() / (height + thickLine + captionBand * captionSize);
  if (captionSize * shared <= captionLimit) return shared;
  return (area.height() - captionBand * captionLimit) / (height + thickLine);
}

}  // namespace

double largestCaption(double dotsPerInch) { return largestCaptionPoints / 72 * dotsPerInch; }

TPaperLayout paperLayout(const QRectF& area, std::uint8_t width, std::uint8_t height, double captionLimit) {
  TPaperLayout l;
  // The wall's width is added to the cells because half of the outer wall lies beyond each side of
  // l.board. An area with a negative side gives cells of 0.
  l.cell = std::max(0.0, std::min(area.width() / (width + thickLine), cellByHeight(area, height, captionLimit)));
  const double overhang = thickLine * l.cell / 2;
  l.board = QRectF(area.left() + (area.width() - width * l.cell) / 2, area.top() + overhang, width * l.cell,
                   height * l.cell);
  l.thin = thinLine * l.cell;
  l.thick = thickLine * l.cell;
  l.captionFont = std::min(captionSize * l.cell, captionLimit);
  // The gap of 0.5 and the line of 1.4 take 1.9 caption sizes, which must stay within captionBand,
  // or the caption runs out of the area.
  const double top = l.board.bottom() + overhang + 0.5 * l.captionFont;
  l.caption = QRectF(area.left(), top, area.width(), 1.4 * l.captionFont);
  return l;
}

double paperHeight(double areaWidth, std::uint8_t width, std::uint8_t height, double captionLimit) {
  // The reverse of cellByHeight, with the same terms: an area of this height gets the same cell
  // from its width and from its height. Change both together.
  const double cell = areaWidth / (width + thickLine);
  return (height + thickLine) * cell + captionBand * std::min(captionSize * cell, captionLimit);
}

void drawPaperPuzzle(QPainter& painter, const QRectF& area, const TPaperPuzzle& puzzle) {
  const TBoard& b = puzzle.board;
  // The painter must already be active, as the caption's limit comes from its device's resolution.
  const TPaperLayout l = paperLayout(area, b.width, b.height, largestCaption(painter.device()->logicalDpiY()));
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.fillRect(l.board, Qt::white);
  drawGrid(painter, l, b);
  drawDigits(painter, l, b);
  // After the grid, so that the walls cover the thin lines beneath them and the ends of those
  // lines at the edge.
  drawWalls(painter, l, b);
  drawCaption(painter, l, puzzle.caption);
  painter.restore();
}

void drawPaperPage(QPainter& painter, const QRectF& area, std::span<const TPaperPuzzle> puzzles, bool sheet) {
  // The caller's flag decides, not the number of puzzles, so that a single puzzle left for a
  // sheet's last page keeps its small place.
  if (!sheet) {
    if (!puzzles.empty()) drawPaperPuzzle(painter, area, puzzles.front());
    return;
  }
  const std::size_t count = std::min<std::size_t>(puzzles.size(), puzzlesPerPage);
  for (std::size_t k = 0; k < count; ++k) drawPaperPuzzle(painter, sheetPlace(area, int(k)), puzzles[k]);
}

bool paintPaperPages(QPagedPaintDevice& device, std::span<const TPaperPuzzle> puzzles) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRectF area(0, 0, device.width(), device.height());
  const bool sheet = puzzles.size() > 1;
  // With 13 puzzles, first is 0, 6 and 12: three pages, the last with one puzzle. Each page is
  // handed all the remaining puzzles and drawPaperPage takes the first six.
  for (std::size_t first = 0; first < puzzles.size(); first += puzzlesPerPage) {
    // The device starts on its first page, so a new one is needed only between pages.
    if (first > 0) device.newPage();
    drawPaperPage(painter, area, puzzles.subspan(first), sheet);
  }
  return painter.end();
}

QByteArray paperPdf(std::span<const TPaperPuzzle> puzzles) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("quorvane-helper"));
    QStringList captions;
    for (const TPaperPuzzle& p : puzzles) captions << p.caption;
    writer.setTitle(captions.join(QStringLiteral(", ")));
    // Must be set before painting starts, since paintPaperPages takes its area from the device's
    // size, which is the page within these margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(pdfMarginMm, pdfMarginMm, pdfMarginMm, pdfMarginMm),
                                     QPageLayout::Millimeter));
    if (!paintPaperPages(writer, puzzles)) return {};
  }
  return buffer.data();
}

QByteArray paperSvg(const TPaperPuzzle& puzzle) {
  const QSize size = pictureSize(puzzle.board, svgCell, svgMargin, svgDotsPerInch);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  // Must be the resolution given to pictureSize, as drawPaperPuzzle reads it back from the device
  // for the caption's limit. Like the size and the view box, it has to be set before the painter
  // begins.
  svg.setResolution(svgDotsPerInch);
  svg.setTitle(puzzle.caption);
  svg.setDescription(QStringLiteral("quorvane-helper"));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  // Whitens the margin and the caption's band too; drawPaperPuzzle whitens only the board.
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  drawPaperPuzzle(painter, QRectF(QPoint(0, 0), size).adjusted(svgMargin, svgMargin, -svgMargin, -svgMargin), puzzle);
  // The generator writes the picture out when painting ends, so the buffer is read only after
  // this.
  if (!painter.end()) return {};
  return buffer.data();
}

QByteArray paperPng(const TPaperPuzzle& puzzle) {
  QImage image(pictureSize(puzzle.board, pngCell, pngMargin, pngDotsPerInch), QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::white);
  // Set before painting, since the painter's resolution, and with it the caption's limit, follows
  // from these values.
  image.setDotsPerMeterX(pngDotsPerMetre);
  image.setDotsPerMeterY(pngDotsPerMetre);
  {
    // The block ends the painter before the image is saved.
    QPainter painter(&image);
    drawPaperPuzzle(painter, QRectF(image.rect()).adjusted(pngMargin, pngMargin, -pngMargin, -pngMargin), puzzle);
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return buffer.data();
}
