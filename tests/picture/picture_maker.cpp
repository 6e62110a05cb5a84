// Pictures of puzzles, drawn and captured.
#include "picture_maker.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "generator.h"
#include "paper.h"

namespace {

// Draws boards as images, puts images through a simulated camera, and compares a board that was
// read with the one drawn. A drawing travels as a TDrawn, whose image, board rectangle and cell
// size have to agree, since pasting it on a page or rubbing out a wall finds its place from them.
// The capture takes an image alone and works on a BGR matrix: table, turn and tilt, bend, light,
// glare, then the camera's scaling, blur, noise and JPEG. Helpers share one TRandom by reference,
// so an added or reordered random call changes what later steps draw from the same seed.
const char* const words[] = {"puzzel",  "groep",  "cijfer", "rij",   "kolom", "oplossing", "dag",    "krant",
                             "het",     "een",    "van",    "muur",  "vakje", "zoek",      "mooi",   "weer",
                             "vandaag", "lezers", "week",   "prijs", "de",    "winnaar",   "morgen", "ook"};

// Words are picked independently, so one may come twice in a row; each takes one random call, and
// a count of 0 gives an empty string.
QString someWords(TRandom& r, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << QString::fromLatin1(words[randomBelow(r, std::size(words))]);
  return list.join(u' ');
}

// The range is cut into a million steps and b itself is not reached: a draw of 250,000 between -3
// and 3 gives -1.5. A call is spent even when a equals b, so narrowing a range to nothing leaves
// later random values as they were.
double uniform(TRandom& r, double a, double b) { return a + (b - a) * randomBelow(r, 1'000'000) / 1e6; }

// Column and row count grid lines from 0, so width and height are valid too and give the far
// corner. With cells of 40, column 3 and row 2 lie 120 right of and 80 below the board's top left.
QPointF corner(const QRectF& board, double cell, int column, int row) {
  return board.topLeft() + QPointF(column * cell, row * cell);
}

// Pastel fills, each group one, touching groups never the same.
const QColor pastels[] = {QColor(255, 214, 214), QColor(214, 236, 255), QColor(220, 255, 214), QColor(255, 245, 200),
                          QColor(236, 214, 255), QColor(255, 226, 196), QColor(205, 245, 240), QColor(245, 215, 240)};

// Pale fills whose shades differ by less than a tenth, as apps show groups
// with no walls.
const QColor paleShades[] = {QColor(250, 250, 250), QColor(234, 240, 250), QColor(250, 238, 232),
                             QColor(236, 248, 236), QColor(248, 246, 228), QColor(242, 234, 250),
                             QColor(232, 246, 246), QColor(250, 236, 244)};
// Colour numbers are worked out against the size of pastels and then used in either palette, so a
// shorter paleShades would be read past its end.
static_assert(std::size(paleShades) == std::size(pastels));

// Groups are coloured greedily in order of number: each takes the first colour that no
// neighbouring group with a colour already has. Groups not yet reached hold -1 and are passed
// over. Entry 0 stays -1, because groups count from 1.
std::vector<int> groupColours(const TBoard& b) {
  std::vector<int> colour(std::size_t(b.groupCount + 1), -1);
  const int n = boardCells(b);
  for (int g = 1; g <= b.groupCount; ++g) {
    bool used[std::size(pastels)] = {};
    for (int a = 1; a <= n; ++a) {
      if (b.cells[a].group != g) continue;
      for (int o = 1; o <= n; ++o)
        if (b.cells[o].group != g && isNeighbour(b, std::uint8_t(a), std::uint8_t(o)) && colour[b.cells[o].group] >= 0)
          used[colour[b.cells[o].group]] = true;
    }
    // With colours 0, 1 and 3 used this gives 2. The bound stops the search at the last colour, so
    // the result is a valid index in both palettes.
    int c = 0;
    while (c < int(std::size(pastels)) - 1 && used[c]) ++c;
    colour[std::size_t(g)] = c;
  }
  return colour;
}

}  // namespace

// If no puzzle could be made, the empty board comes back and no error is raised; a caller that
// needs a puzzle has to look at the board. The flag minimal replaces the plBasic puzzle by one
// from makeMinimalPuzzle.
TBoard madeBoard(std::uint8_t width, std::uint8_t height, std::uint64_t seed, bool minimal) {
  TPuzzle puzzle{};
  const bool made =
      minimal ? makeMinimalPuzzle(width, height, seed, puzzle) : makePuzzle(width, height, plBasic, seed, puzzle);
  TBoard b = emptyBoard();
  if (made) placePuzzle(b, puzzle);
  return b;
}

cv::Mat matOf(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  // The matrix only borrows the image's memory, so rgb has to outlive it. The row length is passed
  // because Qt pads rows to four bytes: 5 pixels take 15 bytes but fill 16. The colour conversion
  // then writes to memory of its own, which makes the returned matrix independent.
  const cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                     std::size_t(rgb.bytesPerLine()));
  cv::Mat bgr;
  cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
  return bgr;
}

namespace {

// The reverse of matOf, for matrices of three 8-bit channels only. Each row is fetched by scanLine
// because of the padding, and the channels swap places from BGR to RGB.
QImage imageOf(const cv::Mat& bgr) {
  QImage image(bgr.cols, bgr.rows, QImage::Format_RGB888);
  for (int y = 0; y < bgr.rows; ++y) {
    const auto* in = bgr.ptr<cv::Vec3b>(y);
    uchar* out = image.scanLine(y);
    for (int x = 0; x < bgr.cols; ++x) {
      out[3 * x] = in[x][2];
      out[3 * x + 1] = in[x][1];
      out[3 * x + 2] = in[x][0];
    }
  }
  return image;
}

}  // namespace

namespace {

// Cells count from 1, row by row, hence the a - 1: on a board 7 wide, cell 10 is in column 2 of
// row 1, both from 0.
QRectF cellBox(const TDrawn& drawn, const TBoard& b, int a) {
  return QRectF(corner(drawn.board, drawn.cell, (a - 1) % b.width, (a - 1) / b.width), QSizeF(drawn.cell, drawn.cell));
}

// Leaves the layout to the program's own paper code. The area is 0.09 of a cell wider than the
// cells together, so 7 cells of 50 need 354.5 pixels, rounded up to 355 before the margins are
// added.
TDrawn paperDrawing(const TBoard& b, int cell, int margin) {
  TDrawn drawn;
  drawn.cell = cell;
  const double areaWidth = (b.width + 0.09) * cell;
  const double captionLimit = largestCaption(96);
  const double areaHeight = paperHeight(areaWidth, b.width, b.height, captionLimit);
  drawn.image =
      QImage(int(std::ceil(areaWidth)) + 2 * margin, int(std::ceil(areaHeight)) + 2 * margin, QImage::Format_RGB32);
  drawn.image.fill(Qt::white);
  const QRectF area(margin, margin, areaWidth, areaHeight);
  QPainter painter(&drawn.image);
  drawPaperPuzzle(painter, area, TPaperPuzzle{b, paperCaption(b, QString())});
  // The rectangle comes from the layout, not from the margin, as the board need not start at the
  // area's corner. It is asked for with the area and caption limit that set the image's height.
  drawn.board = paperLayout(area, b.width, b.height, captionLimit).board;
  return drawn;
}

// Has to run before lines and digits, since the fills are opaque and cover whole cells.
void fillGroups(QPainter& painter, const TDrawn& drawn, const TBoard& b, bool pale) {
  const std::vector<int> colour = groupColours(b);
  for (int a = 1; a <= boardCells(b); ++a)
    painter.fillRect(cellBox(drawn, b, a), (pale ? paleShades : pastels)[colour[b.cells[a].group]]);
}

// The thin lines; on squared paper the paper's squares, over the whole page.
void drawThinLines(QPainter& painter, const TDrawn& drawn, const TBoard& b, const TDrawStyle& style) {
  const double cell = drawn.cell;
  if (style.squared) {
    painter.setPen(QPen(QColor(150, 185, 225), std::max(1.0, 0.025 * cell)));
    const QRectF page = drawn.image.rect();
    // The remainder puts the first line as far left as possible while still in step with the
    // board: a board at 130 with cells of 40 starts the lines at 10, and the fourth falls on 130.
    for (double x = std::fmod(drawn.board.left(), cell); x < page.right(); x += cell)
      painter.drawLine(QPointF(x, 0), QPointF(x, page.bottom()));
    for (double y = std::fmod(drawn.board.top(), cell); y < page.bottom(); y += cell)
      painter.drawLine(QPointF(0, y), QPointF(page.right(), y));
    // The paper's squares already mark the cells, so no separate thin lines follow.
    return;
  }
  QPen thin(QColor(style.thinGrey, style.thinGrey, style.thinGrey), std::max(1.0, style.thin * cell));
  // Qt counts dashes in pen widths and adds the pen's default square cap to both ends. At a width
  // of 2 the pattern is 2 on and 3 off, which shows as 4 on and 1 off.
  if (style.dotted) thin.setDashPattern({1.0, 1.5});
  painter.setPen(thin);
  // Only the lines between cells; the outer edge is left to drawWalls.
  for (int i = 1; i < b.width; ++i)
    painter.drawLine(corner(drawn.board, cell, i, 0), corner(drawn.board, cell, i, b.height));
  for (int j = 1; j < b.height; ++j)
    painter.drawLine(corner(drawn.board, cell, 0, j), corner(drawn.board, cell, b.width, j));
}

// One digit in its cell: printed in a face, or written by hand.
void drawDigit(QPainter& painter, const QRectF& box, int digit, bool played, const TDrawStyle& style, TRandom& r) {
  const QColor ink = played ? style.playedInk : style.ink;
  const double hand = style.hand;
  QFont font(played ? style.playedFont : style.font);
  font.setBold(played ? style.playedBold : style.bold);
  // Neat print leaves here without touching the random numbers. The other path, for a shaky hand
  // or pen strokes, scales its disorder by hand: at 0.2 a digit shifts by up to a tenth of the
  // cell, turns by up to 8 degrees and grows or shrinks by up to a fifth.
  if (hand == 0 && !style.strokes) {
    // Adding 0.5 rounds to the nearest pixel, and the floor of 1 is there because Qt refuses a
    // pixel size of 0.
    font.setPixelSize(std::max(1, int(style.digitSize * box.height() + 0.5)));
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, QString::number(digit));
    return;
  }
  painter.save();
  // Moves the origin to the shifted middle of the cell, so that the rotation turns the digit about
  // itself; the boxes below are therefore centred on 0. The save and restore around it keep the
  // next cell from inheriting the shift.
  painter.translate(box.center() + QPointF(uniform(r, -hand, hand), uniform(r, -hand, hand)) * box.width() * 0.5);
  painter.rotate(uniform(r, -hand, hand) * 40);
  const double size = style.digitSize * (1 + uniform(r, -hand, hand));
  if (style.strokes) {
    // The strokes fill a box narrower than it is high: a size of 0.6 in a cell of 50 gives 30 high
    // and 18.6 wide.
    const double w = 0.62 * size * box.width(), h = size * box.height();
    painter.setPen(
        QPen(ink, std::max(1.2, uniform(r, 0.05, 0.09) * box.width()), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    writeDigit(painter, QRectF(-w / 2, -h / 2, w, h), digit, 0.06 + hand * 0.3, r);
  } else {
    font.setPixelSize(std::max(1, int(size * box.height() + 0.5)));
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()), Qt::AlignCenter,
                     QString::number(digit));
  }
  painter.restore();
}

// Small candidate digits in the corners of some empty cells, as a player pencils them.
void drawCandidates(QPainter& painter, const QRectF& box, TRandom& r) {
  // Each corner is filled with an even chance and a digit from 1 to 5 of its own, so digits can
  // repeat and need not fit the puzzle.
  QFont font(QStringLiteral("FreeSans"));
  font.setPixelSize(std::max(1, int(0.22 * box.height())));
  painter.setFont(font);
  painter.setPen(QColor(90, 90, 90));
  const QPointF corners[] = {{0.2, 0.22}, {0.8, 0.22}, {0.2, 0.8}, {0.8, 0.8}};
  for (const QPointF& at : corners) {
    if (randomBelow(r, 2) == 0) continue;
    const QPointF middle = box.topLeft() + QPointF(at.x() * box.width(), at.y() * box.height());
    painter.drawText(QRectF(middle - QPointF(0.15, 0.15) * box.width(), QSizeF(0.3, 0.3) * box.width()),
                     Qt::AlignCenter, QString::number(1 + randomBelow(r, 5)));
  }
}

// Cells are visited in order with one generator, so a change to one cell can alter the hand of
// those after it. The chance of candidates is drawn only for empty cells, and only when the style
// asks for them.
void drawDigits(QPainter& painter, const TDrawn& drawn, const TBoard& b, const TDrawStyle& style, TRandom& r) {
  for (int a = 1; a <= boardCells(b); ++a) {
    const TCell& c = b.cells[a];
    if (c.digit != 0)
      drawDigit(painter, cellBox(drawn, b, a), c.digit, c.kind == dkPlayed, style, r);
    else if (style.candidates && randomBelow(r, 3) == 0)
      drawCandidates(painter, cellBox(drawn, b, a), r);
  }
}

// The walls and the border drawn in pen: every corner a little off its
// place and every side a little bent.
QPainterPath wallPath(const TDrawn& drawn, const TBoard& b, double wobble, TRandom& r) {
  // Every grid corner is displaced once and kept, so that walls meeting there still share one
  // point. Displacing it per wall would leave gaps at the joints.
  std::vector<QPointF> at(std::size_t((b.width + 1) * (b.height + 1)));
  for (int j = 0; j <= b.height; ++j)
    for (int i = 0; i <= b.width; ++i)
      at[std::size_t(j * (b.width + 1) + i)] =
          corner(drawn.board, drawn.cell, i, j) +
          QPointF(uniform(r, -wobble, wobble), uniform(r, -wobble, wobble)) * drawn.cell;
  QPainterPath walls;
  const auto side = [&](int i0, int j0, int i1, int j1) {
    const QPointF p = at[std::size_t(j0 * (b.width + 1) + i0)], q = at[std::size_t(j1 * (b.width + 1) + i1)];
    // A vector at right angles to the side, in proportion to its length. The curve goes only
    // halfway to its control point: with a wobble of 0.035 and a side of 50, the control point is
    // at most 1.75 off and the line's middle about 0.9.
    const QPointF bend = QPointF(q.y() - p.y(), p.x() - q.x()) * uniform(r, -wobble, wobble);
    walls.moveTo(p);
    walls.quadTo((p + q) / 2 + bend, q);
  };
  // An inner wall is taken from the cell to its left or above it, so it is drawn once, and it
  // shows only if that cell has the flag. The border is drawn whatever the flags say, its left and
  // top sides by the first column and row.
  for (int a = 1; a <= boardCells(b); ++a) {
    const int c = (a - 1) % b.width, row = (a - 1) / b.width;
    if ((b.cells[a].walls & wallRight) || c + 1 == b.width) side(c + 1, row, c + 1, row + 1);
    if ((b.cells[a].walls & wallBottom) || row + 1 == b.height) side(c, row + 1, c + 1, row + 1);
    if (c == 0) side(0, row, 0, row + 1);
    if (row == 0) side(c, 0, c + 1, 0);
  }
  return walls;
}

// The walls and the border drawn with a ruler.
QPainterPath ruledWalls(const TDrawn& drawn, const TBoard& b) {
  QPainterPath walls;
  for (int a = 1; a <= boardCells(b); ++a) {
    const int c = (a - 1) % b.width, row = (a - 1) / b.width;
    if (b.cells[a].walls & wallRight) {
      walls.moveTo(corner(drawn.board, drawn.cell, c + 1, row));
      walls.lineTo(corner(drawn.board, drawn.cell, c + 1, row + 1));
    }
    if (b.cells[a].walls & wallBottom) {
      walls.moveTo(corner(drawn.board, drawn.cell, c, row + 1));
      walls.lineTo(corner(drawn.board, drawn.cell, c + 1, row + 1));
    }
  }
  // The border as one closed rectangle, so its corners are joined, not capped. A flagged right or
  // bottom wall at the edge just coincides with it.
  walls.addRect(drawn.board);
  return walls;
}

void drawWalls(QPainter& painter, const TDrawn& drawn, const TBoard& b, const TDrawStyle& style, TRandom& r) {
  painter.setBrush(Qt::NoBrush);
  if (style.colour) {
    // The random call is made only for pale styles. In about half of those the border is as faint
    // as the thin lines, and no stronger line is left anywhere.
    const bool thinBorder = style.pale && randomBelow(r, 2) == 0;
    painter.setPen(thinBorder ? QPen(QColor(style.thinGrey, style.thinGrey, style.thinGrey),
                                     std::max(1.0, style.thin * drawn.cell))
                              : QPen(QColor(110, 110, 110), std::max(1.0, 0.04 * drawn.cell)));
    painter.drawRect(drawn.board);
    return;
  }
  QPen wall(style.handWalls ? QColor(25, 25, 60) : style.ink, style.wall * drawn.cell);
  // Each ruled wall is a piece of its own, so a square end, reaching half the wall's width
  // further, fills the notch where two walls meet at a right angle.
  wall.setCapStyle(style.handWalls ? Qt::RoundCap : Qt::SquareCap);
  wall.setJoinStyle(Qt::MiterJoin);
  painter.setPen(wall);
  painter.drawPath(style.handWalls ? wallPath(drawn, b, 0.035, r) : ruledWalls(drawn, b));
}

}  // namespace

TDrawn drawBoard(const TBoard& b, int cell, const TDrawStyle& style, int margin) {
  // The paper drawing uses nothing else from the style, its seed included.
  if (style.paper) return paperDrawing(b, cell, margin);
  TRandom r = seedRandom(style.seed);
  TDrawn drawn;
  drawn.cell = cell;
  drawn.image = QImage(b.width * cell + 2 * margin, b.height * cell + 2 * margin, QImage::Format_RGB32);
  drawn.image.fill(style.squared ? QColor(252, 252, 246) : QColor(Qt::white));
  drawn.board = QRectF(margin, margin, b.width * cell, b.height * cell);
  QPainter painter(&drawn.image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // From here the order is that of the layers: fills at the bottom, then thin lines and digits,
  // and walls last so that they cover the thin lines beneath. It also fixes which random values
  // the digits and walls get.
  if (style.colour) fillGroups(painter, drawn, b, style.pale);
  drawThinLines(painter, drawn, b, style);
  drawDigits(painter, drawn, b, style, r);
  drawWalls(painter, drawn, b, style, r);
  return drawn;
}

TDrawn onPage(const TDrawn& board, std::uint64_t seed) {
  TRandom r = seedRandom(seed);
  // A drawing 400 wide gets the minimum page of 900, one 600 wide a page of 1020. Of the extra 420
  // in height, 190 lie above the drawing and 230 below.
  const int w = std::max(900, int(board.image.width() * 1.7)), h = board.image.height() + 420;
  TDrawn page;
  page.cell = board.cell;
  page.image = QImage(w, h, QImage::Format_RGB32);
  page.image.fill(QColor(250, 250, 247));
  QPainter painter(&page.image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(40);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(30, 30, 60));
  painter.drawText(QPointF(40, 60), QStringLiteral("Puzzel van de dag"));
  QFont text(QStringLiteral("Liberation Serif"));
  text.setPixelSize(18);
  painter.setFont(text);
  painter.setPen(QColor(40, 40, 40));
  for (int line = 0; line < 3; ++line) painter.drawText(QPointF(40, 100 + 24 * line), someWords(r, 14));
  const QPointF at(40 + randomBelow(r, 60), 190);
  painter.drawImage(at, board.image);
  // The rectangle moves by the same whole pixels as the image, so cells can still be located on
  // the page.
  page.board = board.board.translated(at);
  // Buttons beside the board and text under it.
  const double bx = at.x() + board.image.width() + 40;
  QFont label(QStringLiteral("DejaVu Sans"));
  label.setPixelSize(20);
  painter.setFont(label);
  const char* const buttons[] = {"Nieuw", "Controleer", "Hint", "Opnieuw"};
  for (int k = 0; k < 4; ++k) {
    const QRectF button(bx, 200 + 70 * k, 170, 48);
    if (button.right() > w - 10) break;
    painter.setPen(QPen(QColor(60, 90, 160), 2));
    painter.setBrush(QColor(220, 230, 250));
    painter.drawRoundedRect(button, 8, 8);
    painter.setPen(QColor(20, 40, 90));
    painter.drawText(button, Qt::AlignCenter, QString::fromLatin1(buttons[k]));
  }
  painter.setFont(text);
  painter.setPen(QColor(40, 40, 40));
  const double below = page.board.bottom() + 60;
  for (int line = 0; line < 5 && below + 24 * line < h - 10; ++line)
    painter.drawText(QPointF(40, below + 24 * line), someWords(r, 16));
  return page;
}

// Any kind other than 0, 1 or 2 gives the table.
QImage noPuzzlePicture(int kind, std::uint64_t seed) {
  TRandom r = seedRandom(seed);
  switch (kind) {
    case 0: {  // a page of text
      QImage image(1200, 900, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      QFont text(QStringLiteral("Liberation Serif"));
      text.setPixelSize(20);
      painter.setFont(text);
      for (int line = 0; line < 34; ++line) painter.drawText(QPointF(40, 40 + 25 * line), someWords(r, 16));
      return image;
    }
    case 1: {  // gravel: smoothed noise, as a photo of a rough surface
      cv::Mat noise(800, 1000, CV_8UC3);
      cv::randu(noise, 0, 255);
      cv::GaussianBlur(noise, noise, cv::Size(0, 0), 3);
      // Blurring pulls the values towards their mean; this stretches them back over the full
      // range, or the picture would be nearly even grey.
      cv::normalize(noise, noise, 0, 255, cv::NORM_MINMAX);
      return imageOf(noise);
    }
    case 2: {  // a chessboard
      QImage image(900, 900, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if ((x + y) % 2) painter.fillRect(QRectF(50 + 100 * x, 50 + 100 * y, 100, 100), QColor(60, 40, 30));
      painter.setPen(QPen(Qt::black, 4));
      painter.drawRect(QRectF(50, 50, 800, 800));
      return image;
    }
    // Closest to a real board, with square cells of 80 and digits from 1 to 5 in about a third of
    // them, but all lines are 3 wide, so no walls stand out.
    default: {  // a table: a grid of equal lines with numbers in it
      QImage image(1000, 750, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(Qt::black, 3));
      for (int x = 0; x <= 10; ++x) painter.drawLine(QPointF(100 + 80 * x, 100), QPointF(100 + 80 * x, 660));
      for (int y = 0; y <= 7; ++y) painter.drawLine(QPointF(100, 100 + 80 * y), QPointF(900, 100 + 80 * y));
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(44);
      painter.setFont(font);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
          if (randomBelow(r, 3) == 0)
            painter.drawText(QRectF(100 + 80 * x, 100 + 80 * y, 80, 80), Qt::AlignCenter,
                             QString::number(1 + randomBelow(r, 5)));
      return image;
    }
  }
}

// Covers the middle of one wall in white, leaving a fifth of a cell at either end: with cells of
// 50 the patch is 30 long and 10 across. Any side other than wallRight is taken as the bottom one.
// The drawn rectangle must still fit the image, so this comes before any capture.
void smudgeWall(TDrawn& drawn, const TBoard& b, std::uint8_t a, std::uint8_t side) {
  const int c = (a - 1) % b.width, r = (a - 1) / b.width;
  const double cell = drawn.cell;
  QPainter painter(&drawn.image);
  const QPointF from = side == wallRight ? corner(drawn.board, cell, c + 1, r) : corner(drawn.board, cell, c, r + 1);
  const QRectF rub = side == wallRight ? QRectF(from.x() - 0.1 * cell, from.y() + 0.2 * cell, 0.2 * cell, 0.6 * cell)
                                       : QRectF(from.x() + 0.2 * cell, from.y() - 0.1 * cell, 0.6 * cell, 0.2 * cell);
  painter.fillRect(rub, Qt::white);
}

void rubOutDigit(TDrawn& drawn, const TBoard& b, std::uint8_t a) {
  const int c = (a - 1) % b.width, r = (a - 1) / b.width;
  const double cell = drawn.cell;
  const QPointF top = corner(drawn.board, cell, c, r);
  QPainter painter(&drawn.image);
  // Wipes from the middle of the cell down to 0.88 of its height, so the top of the digit stays.
  // The strip of 0.12 left free on the other three sides keeps the walls whole.
  painter.fillRect(QRectF(top.x() + 0.12 * cell, top.y() + 0.5 * cell, 0.76 * cell, 0.38 * cell), Qt::white);
}

namespace {

// A bright patch where a lamp or a window shines on the glass: an ellipse of
// light, strongest at its middle.
void addGlare(cv::Mat& f, double strength, TRandom& r) {
  const double cx = uniform(r, 0.2, 0.8) * f.cols, cy = uniform(r, 0.2, 0.8) * f.rows;
  const double rx = uniform(r, 0.08, 0.2) * f.cols, ry = uniform(r, 0.06, 0.15) * f.rows;
  for (int y = 0; y < f.rows; ++y) {
    auto* row = f.ptr<cv::Vec3f>(y);
    for (int x = 0; x < f.cols; ++x) {
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      // A bell curve: at a strength of 0.5 the middle gains 127.5, and the ellipse's edge, where
      // the exponent is -1, about 47. Sums stop at 255, so bright paper burns out to white and
      // print there fades.
      const float light = float(255 * strength * std::exp(-(u * u + v * v)));
      for (int c = 0; c < 3; ++c) row[x][c] = std::min(255.0f, row[x][c] + light);
    }
  }
}

}  // namespace

namespace {

cv::Mat onTable(const cv::Mat& picture, std::uint64_t seed) {
  // The table's grain from the picture's seed, whatever was drawn before.
  cv::theRNG().state = seed * 2 + 1;
  // Gives the picture room to turn, since the later warp keeps the image's size: a width of 1000
  // becomes 1350, with 175 on each side.
  const int w = int(picture.cols * 1.35), h = int(picture.rows * 1.35);
  cv::Mat table(h, w, CV_8UC3, cv::Scalar(70, 90, 110));
  cv::Mat grain(h, w, CV_8UC3);
  // Bytes cannot hold negative values, so those become 0 and the grain only lightens the table.
  cv::randn(grain, cv::Scalar::all(0), cv::Scalar::all(12));
  cv::GaussianBlur(grain, grain, cv::Size(0, 0), 2);
  table += grain;
  picture.copyTo(table(cv::Rect((w - picture.cols) / 2, (h - picture.rows) / 2, picture.cols, picture.rows)));
  return table;
}

// Turn and tilt: the picture's corners moved, and the picture with them.
cv::Mat turnedAndTilted(const cv::Mat& picture, const TCapture& how, TRandom& r) {
  const double w = picture.cols, h = picture.rows;
  std::array<cv::Point2f, 4> from = {cv::Point2f(0, 0), cv::Point2f(float(w), 0), cv::Point2f(float(w), float(h)),
                                     cv::Point2f(0, float(h))};
  std::array<cv::Point2f, 4> to = from;
  if (how.tilt != 0) {
    // Both ends of the far edge move inwards by this share of the side. A tilt of 10 degrees gives
    // 0.087, so that edge shrinks by about 17 %.
    const double k = 0.5 * std::sin(how.tilt * CV_PI / 180);
    const int edge = int(randomBelow(r, 4));  // which edge lies farther from the camera
    const auto pull = [&to, k, w, h](int i, double dx, double dy) {
      to[std::size_t(i)].x += float(dx * k * w);
      to[std::size_t(i)].y += float(dy * k * h);
    };
    // Corners run clockwise from the top left, so the cases are the top, right, bottom and left
    // edge, each with its two ends pulled towards each other.
    switch (edge) {
      case 0: pull(0, 1, 0), pull(1, -1, 0); break;
      case 1: pull(1, 0, 1), pull(2, 0, -1); break;
      case 2: pull(2, -1, 0), pull(3, 1, 0); break;
      default: pull(3, 0, -1), pull(0, 0, 1); break;
    }
  }
  // The turn is about the picture's middle and follows the tilt. As y grows downwards, a positive
  // angle turns clockwise.
  const double angle = how.turn * CV_PI / 180, cx = w / 2, cy = h / 2;
  for (cv::Point2f& p : to) {
    const double x = p.x - cx, y = p.y - cy;
    p = cv::Point2f(float(cx + x * std::cos(angle) - y * std::sin(angle)),
                    float(cy + x * std::sin(angle) + y * std::cos(angle)));
  }
  const cv::Mat m = cv::getPerspectiveTransform(from.data(), to.data());
  cv::Mat moved;
  // The size stays, so corners turned past the edge are cut off. What comes into view gets the
  // table's base colour, which blends in with the table when there is one.
  cv::warpPerspective(picture, moved, m, picture.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                      cv::Scalar(70, 90, 110));
  return moved;
}

// The page bends: its middle lies lower than its sides.
cv::Mat bent(const cv::Mat& picture, double curve) {
  cv::Mat mapX(picture.size(), CV_32F), mapY(picture.size(), CV_32F);
  for (int y = 0; y < picture.rows; ++y)
    for (int x = 0; x < picture.cols; ++x) {
      const double u = 2.0 * x / picture.cols - 1;
      mapX.at<float>(y, x) = float(x);
      // The map says where each result pixel is fetched from, so taking it from higher up moves
      // the page down. With 1000 rows and a curve of 0.03 the middle column sinks 30 pixels and
      // the left edge stays put.
      mapY.at<float>(y, x) = float(y - curve * picture.rows * (1 - u * u));
    }
  cv::Mat moved;
  cv::remap(picture, moved, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  return moved;
}

// Light falling off from one side to the other, and a shadow over part.
void lit(cv::Mat& f, const TCapture& how, TRandom& r) {
  const double w = f.cols, h = f.rows, cx = w / 2, cy = h / 2;
  cv::Mat gain(f.size(), CV_32F);
  const double dir = uniform(r, 0, 2 * CV_PI);
  const double sx = std::cos(dir), sy = std::sin(dir);
  const double shadowAt = uniform(r, 0.3, 0.6), shadowDir = uniform(r, 0, 2 * CV_PI);
  for (int y = 0; y < f.rows; ++y)
    for (int x = 0; x < f.cols; ++x) {
      // This is 0.5 at the middle, so a light of 0.2 leaves the middle at 0.9 of its brightness.
      // Dividing by the longer side gives the same slope in every direction.
      const double t = ((x - cx) * sx + (y - cy) * sy) / std::max(w, h) + 0.5;
      double g = 1 - how.light * std::clamp(t, 0.0, 1.0);
      const double s = ((x - cx) * std::cos(shadowDir) + (y - cy) * std::sin(shadowDir)) / std::max(w, h) + 0.5;
      if (s > shadowAt) g *= 1 - how.shadow;
      gain.at<float>(y, x) = float(g);
    }
  // Softens the shadow's edge, by 20 pixels for a long side of 1200. Without a shadow the gain has
  // no hard edge and the costly blur is skipped.
  if (how.shadow != 0) cv::GaussianBlur(gain, gain, cv::Size(0, 0), std::max(w, h) / 60);
  cv::Mat gain3;
  // An element-wise product needs as many channels on both sides, so the one gain is repeated for
  // each colour.
  cv::merge(std::vector<cv::Mat>{gain, gain, gain}, gain3);
  f = f.mul(gain3);
}

// The camera's own doing: scaled, blurred, noisy, saved as JPEG.
QImage taken(cv::Mat picture, const TCapture& how, std::uint64_t seed) {
  if (how.longSide > 0) {
    const double scale = double(how.longSide) / std::max(picture.cols, picture.rows);
    cv::Mat moved;
    // Nearest-pixel sampling skips fine detail without averaging, which lets a screen's pixel grid
    // beat against the camera's and form moiré. Averaging by area would smooth that away.
    cv::resize(picture, moved, cv::Size(), scale, scale,
               how.aliased ? cv::INTER_NEAREST
               : scale < 1 ? cv::INTER_AREA
                           : cv::INTER_LINEAR);
    picture = moved;
  }
  // After the scaling, so blur and noise are measured in pixels of the final picture, whatever the
  // size of the page.
  if (how.blur > 0) cv::GaussianBlur(picture, picture, cv::Size(0, 0), how.blur);
  if (how.noise > 0) {
    // Signed numbers, so that noise can darken as well as lighten; the conversion back to bytes
    // clips the sum to 0 to 255.
    cv::Mat noise(picture.size(), CV_16SC3);
    // An odd state is never 0, a value from which OpenCV's generator would give nothing but zeros.
    // Seeds 4 and 5 therefore share their noise.
    cv::theRNG().state = seed | 1;
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(how.noise));
    cv::Mat wide;
    picture.convertTo(wide, CV_16SC3);
    wide += noise;
    wide.convertTo(picture, CV_8UC3);
  }
  QImage result = imageOf(picture);
  if (how.jpeg > 0) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saved to memory and loaded again, so that the picture carries real JPEG damage; a quality of
    // 0 skips this.
    result.save(&buffer, "JPEG", how.jpeg);
    result = QImage::fromData(bytes, "JPEG");
  }
  return result;
}

}  // namespace

// Geometry comes first, so light and glare fall on the scene as the camera sees it and are not
// bent with the page. Both work on floats, which avoids rounding between them. Only the image is
// returned: the board's rectangle in a TDrawn no longer fits it after a turn or scaling.
QImage capture(const QImage& page, const TCapture& how, std::uint64_t seed) {
  TRandom r = seedRandom(seed);
  cv::Mat picture = matOf(page);
  if (how.onTable) picture = onTable(picture, seed);
  picture = turnedAndTilted(picture, how, r);
  if (how.curve != 0) picture = bent(picture, how.curve);
  cv::Mat f;
  picture.convertTo(f, CV_32FC3);
  if (how.light != 0 || how.shadow != 0) lit(f, how, r);
  if (how.glare != 0) addGlare(f, how.glare, r);
  f.convertTo(picture, CV_8UC3);
  return taken(picture, how, seed);
}

// Returns the first difference found, or an empty string when the reading counts as right. Sizes
// are compared first, because the loop uses the drawn board's cell numbers for both.
std::string readingFault(const TBoard& read, const TBoard& drawn) {
  if (read.width != drawn.width || read.height != drawn.height)
    return "size " + std::to_string(read.width) + "x" + std::to_string(read.height) + " instead of " +
           std::to_string(drawn.width) + "x" + std::to_string(drawn.height);
  for (int a = 1; a <= boardCells(drawn); ++a) {
    const std::string where = cellName(drawn.width, a);
    if ((read.cells[a].walls & 15) != (drawn.cells[a].walls & 15))
      return where + " walls " + std::to_string(read.cells[a].walls & 15) + " instead of " +
             std::to_string(drawn.cells[a].walls & 15);
    // Only given digits have to be found; a player's digit counts as 0 here. If a played 3 was
    // drawn, reading nothing passes, while a given 3 is a fault.
    const int got = read.cells[a].kind == dkGiven ? read.cells[a].digit : 0;
    const int want = drawn.cells[a].kind == dkGiven ? drawn.cells[a].digit : 0;
    const int played = drawn.cells[a].kind == dkPlayed ? drawn.cells[a].digit : 0;
    if (got != want)
      return where + " digit " + std::to_string(got) + " instead of " + std::to_string(want) +
             (played != 0 ? " (a player's " + std::to_string(played) + " read as given)" : "");
    // A digit read as the player's must be the one drawn: a 4 for a played 3 fails, and so does
    // any such digit in an empty cell, where played is 0.
    if (read.cells[a].kind == dkPlayed && read.cells[a].digit != played)
      return where + " player's digit " + std::to_string(read.cells[a].digit) + " instead of " +
             std::to_string(played);
  }
  return "";
}
