// Pictures of puzzles, drawn and captured.
#include "picture_maker.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "paper.h"

namespace {

const char* const words[] = {"puzzel",  "groep",  "cijfer", "rij",   "kolom", "oplossing", "dag",    "krant",
                             "het",     "een",    "van",    "muur",  "vakje", "zoek",      "mooi",   "weer",
                             "vandaag", "lezers", "week",   "prijs", "de",    "winnaar",   "morgen", "ook"};

QString someWords(TRandom& r, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << QString::fromLatin1(words[randomBelow(r, std::size(words))]);
  return list.join(u' ');
}

double uniform(TRandom& r, double a, double b) { return a + (b - a) * randomBelow(r, 1'000'000) / 1e6; }

QPointF corner(const QRectF& board, double cell, int column, int row) {
  return board.topLeft() + QPointF(column * cell, row * cell);
}

// Pastel fills, each group one, touching groups never the same.
const QColor pastels[] = {QColor(255, 214, 214), QColor(214, 236, 255), QColor(220, 255, 214), QColor(255, 245, 200),
                          QColor(236, 214, 255), QColor(255, 226, 196), QColor(205, 245, 240), QColor(245, 215, 240)};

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
    int c = 0;
    while (c < int(std::size(pastels)) - 1 && used[c]) ++c;
    colour[std::size_t(g)] = c;
  }
  return colour;
}

}  // namespace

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
  const cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                     std::size_t(rgb.bytesPerLine()));
  cv::Mat bgr;
  cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
  return bgr;
}

namespace {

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

TDrawn drawBoard(const TBoard& b, int cell, const TDrawStyle& style, int margin) {
  TDrawn drawn;
  drawn.cell = cell;
  if (style.paper) {
    const double areaWidth = (b.width + 0.09) * cell;
    const double captionLimit = largestCaption(96);
    const double areaHeight = paperHeight(areaWidth, b.width, b.height, captionLimit);
    drawn.image =
        QImage(int(std::ceil(areaWidth)) + 2 * margin, int(std::ceil(areaHeight)) + 2 * margin, QImage::Format_RGB32);
    drawn.image.fill(Qt::white);
    const QRectF area(margin, margin, areaWidth, areaHeight);
    QPainter painter(&drawn.image);
    drawPaperPuzzle(painter, area, TPaperPuzzle{b, paperCaption(b, QString())});
    drawn.board = paperLayout(area, b.width, b.height, captionLimit).board;
    return drawn;
  }
  drawn.image = QImage(b.width * cell + 2 * margin, b.height * cell + 2 * margin, QImage::Format_RGB32);
  drawn.image.fill(Qt::white);
  drawn.board = QRectF(margin, margin, b.width * cell, b.height * cell);
  QPainter painter(&drawn.image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const int n = boardCells(b);
  if (style.colour) {
    const std::vector<int> colour = groupColours(b);
    for (int a = 1; a <= n; ++a) {
      const QRectF box(corner(drawn.board, cell, (a - 1) % b.width, (a - 1) / b.width), QSizeF(cell, cell));
      painter.fillRect(box, pastels[colour[b.cells[a].group]]);
    }
  }
  QPen thin(QColor(style.thinGrey, style.thinGrey, style.thinGrey), std::max(1.0, style.thin * cell));
  if (style.dotted) thin.setDashPattern({1.0, 1.5});
  painter.setPen(thin);
  for (int i = 1; i < b.width; ++i)
    painter.drawLine(corner(drawn.board, cell, i, 0), corner(drawn.board, cell, i, b.height));
  for (int j = 1; j < b.height; ++j)
    painter.drawLine(corner(drawn.board, cell, 0, j), corner(drawn.board, cell, b.width, j));
  QFont font(style.font);
  font.setBold(style.bold);
  font.setPixelSize(std::max(1, int(style.digitSize * cell + 0.5)));
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int a = 1; a <= n; ++a) {
    if (b.cells[a].digit == 0) continue;
    const QRectF box(corner(drawn.board, cell, (a - 1) % b.width, (a - 1) / b.width), QSizeF(cell, cell));
    painter.drawText(box, Qt::AlignCenter, QString::number(b.cells[a].digit));
  }
  if (style.colour) {
    painter.setPen(QPen(QColor(110, 110, 110), std::max(1.0, 0.04 * cell)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(drawn.board);
    return drawn;
  }
  QPainterPath walls;
  for (int a = 1; a <= n; ++a) {
    const int c = (a - 1) % b.width, r = (a - 1) / b.width;
    if (b.cells[a].walls & wallRight) {
      walls.moveTo(corner(drawn.board, cell, c + 1, r));
      walls.lineTo(corner(drawn.board, cell, c + 1, r + 1));
    }
    if (b.cells[a].walls & wallBottom) {
      walls.moveTo(corner(drawn.board, cell, c, r + 1));
      walls.lineTo(corner(drawn.board, cell, c + 1, r + 1));
    }
  }
  walls.addRect(drawn.board);
  QPen wall(Qt::black, style.wall * cell);
  wall.setCapStyle(Qt::SquareCap);
  wall.setJoinStyle(Qt::MiterJoin);
  painter.setPen(wall);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(walls);
  return drawn;
}

TDrawn onPage(const TDrawn& board, std::uint64_t seed) {
  TRandom r = seedRandom(seed);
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
  painter.fillRect(QRectF(top.x() + 0.12 * cell, top.y() + 0.5 * cell, 0.76 * cell, 0.38 * cell), Qt::white);
}

QImage capture(const QImage& page, const TCapture& how, std::uint64_t seed) {
  TRandom r = seedRandom(seed);
  cv::Mat picture = matOf(page);
  if (how.onTable) {
    const int w = int(picture.cols * 1.35), h = int(picture.rows * 1.35);
    cv::Mat table(h, w, CV_8UC3, cv::Scalar(70, 90, 110));
    cv::Mat grain(h, w, CV_8UC3);
    cv::randn(grain, cv::Scalar::all(0), cv::Scalar::all(12));
    cv::GaussianBlur(grain, grain, cv::Size(0, 0), 2);
    table += grain;
    picture.copyTo(table(cv::Rect((w - picture.cols) / 2, (h - picture.rows) / 2, picture.cols, picture.rows)));
    picture = table;
  }
  const double w = picture.cols, h = picture.rows;
  // Turn and tilt: where the picture's corners go.
  std::array<cv::Point2f, 4> from = {cv::Point2f(0, 0), cv::Point2f(float(w), 0), cv::Point2f(float(w), float(h)),
                                     cv::Point2f(0, float(h))};
  std::array<cv::Point2f, 4> to = from;
  if (how.tilt != 0) {
    const double k = 0.5 * std::sin(how.tilt * CV_PI / 180);
    const int edge = int(randomBelow(r, 4));  // which edge lies farther from the camera
    const auto pull = [&to, k, w, h](int i, double dx, double dy) {
      to[std::size_t(i)].x += float(dx * k * w);
      to[std::size_t(i)].y += float(dy * k * h);
    };
    switch (edge) {
      case 0: pull(0, 1, 0), pull(1, -1, 0); break;
      case 1: pull(1, 0, 1), pull(2, 0, -1); break;
      case 2: pull(2, -1, 0), pull(3, 1, 0); break;
      default: pull(3, 0, -1), pull(0, 0, 1); break;
    }
  }
  const double angle = how.turn * CV_PI / 180, cx = w / 2, cy = h / 2;
  for (cv::Point2f& p : to) {
    const double x = p.x - cx, y = p.y - cy;
    p = cv::Point2f(float(cx + x * std::cos(angle) - y * std::sin(angle)),
                    float(cy + x * std::sin(angle) + y * std::cos(angle)));
  }
  const cv::Mat m = cv::getPerspectiveTransform(from.data(), to.data());
  cv::Mat moved;
  cv::warpPerspective(picture, moved, m, picture.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                      cv::Scalar(70, 90, 110));
  picture = moved;
  if (how.curve != 0) {
    // The page bends: its middle lies lower than its sides.
    cv::Mat mapX(picture.size(), CV_32F), mapY(picture.size(), CV_32F);
    for (int y = 0; y < picture.rows; ++y)
      for (int x = 0; x < picture.cols; ++x) {
        const double u = 2.0 * x / w - 1;
        mapX.at<float>(y, x) = float(x);
        mapY.at<float>(y, x) = float(y - how.curve * h * (1 - u * u));
      }
    cv::remap(picture, moved, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    picture = moved;
  }
  cv::Mat f;
  picture.convertTo(f, CV_32FC3);
  if (how.light != 0 || how.shadow != 0) {
    cv::Mat gain(picture.size(), CV_32F);
    const double dir = uniform(r, 0, 2 * CV_PI);
    const double sx = std::cos(dir), sy = std::sin(dir);
    const double shadowAt = uniform(r, 0.3, 0.6), shadowDir = uniform(r, 0, 2 * CV_PI);
    for (int y = 0; y < picture.rows; ++y)
      for (int x = 0; x < picture.cols; ++x) {
        const double t = ((x - cx) * sx + (y - cy) * sy) / std::max(w, h) + 0.5;
        double g = 1 - how.light * std::clamp(t, 0.0, 1.0);
        const double s = ((x - cx) * std::cos(shadowDir) + (y - cy) * std::sin(shadowDir)) / std::max(w, h) + 0.5;
        if (s > shadowAt) g *= 1 - how.shadow;
        gain.at<float>(y, x) = float(g);
      }
    if (how.shadow != 0) cv::GaussianBlur(gain, gain, cv::Size(0, 0), std::max(w, h) / 60);
    cv::Mat gain3;
    cv::merge(std::vector<cv::Mat>{gain, gain, gain}, gain3);
    f = f.mul(gain3);
  }
  f.convertTo(picture, CV_8UC3);
  if (how.longSide > 0) {
    const double scale = double(how.longSide) / std::max(picture.cols, picture.rows);
    cv::resize(picture, moved, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    picture = moved;
  }
  if (how.blur > 0) cv::GaussianBlur(picture, picture, cv::Size(0, 0), how.blur);
  if (how.noise > 0) {
    cv::Mat noise(picture.size(), CV_16SC3);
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
    result.save(&buffer, "JPEG", how.jpeg);
    result = QImage::fromData(bytes, "JPEG");
  }
  return result;
}

std::string readingFault(const TBoard& read, const TBoard& drawn) {
  if (read.width != drawn.width || read.height != drawn.height)
    return "size " + std::to_string(read.width) + "x" + std::to_string(read.height) + " instead of " +
           std::to_string(drawn.width) + "x" + std::to_string(drawn.height);
  for (int a = 1; a <= boardCells(drawn); ++a) {
    const std::string where =
        "r" + std::to_string((a - 1) / drawn.width + 1) + "c" + std::to_string((a - 1) % drawn.width + 1);
    if ((read.cells[a].walls & 15) != (drawn.cells[a].walls & 15))
      return where + " walls " + std::to_string(read.cells[a].walls & 15) + " instead of " +
             std::to_string(drawn.cells[a].walls & 15);
    const int got = read.cells[a].kind == dkGiven ? read.cells[a].digit : 0;
    const int want = drawn.cells[a].kind == dkGiven ? drawn.cells[a].digit : 0;
    if (got != want) return where + " digit " + std::to_string(got) + " instead of " + std::to_string(want);
  }
  return "";
}
