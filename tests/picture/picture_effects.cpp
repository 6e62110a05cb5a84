// A game in progress, digits written in pen, and what becomes of a drawn
// picture: a dark mode, quarter turns, a tight crop, a photo of a screen.
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "generator.h"
#include "picture_maker.h"
#include "solver.h"

namespace {

double uniform(TRandom& r, double a, double b) { return a + (b - a) * randomBelow(r, 1'000'000) / 1e6; }

// The pen's way through a digit in a box of side 1: pieces of cubic curves,
// each from the last point through two control points to the next; a piece
// starting with a jump (a move) begins a new stroke.
struct TPenPiece {
  bool jump;
  QPointF c1, c2, to;
};

const std::vector<TPenPiece>& penWay(int digit) {
  static const std::vector<TPenPiece> ways[5] = {
      {{true, {}, {}, {0.25, 0.28}},
       {false, {0.4, 0.18}, {0.5, 0.1}, {0.6, 0.02}},
       {false, {0.6, 0.4}, {0.58, 0.7}, {0.58, 0.98}}},
      {{true, {}, {}, {0.12, 0.3}},
       {false, {0.15, -0.05}, {0.9, -0.05}, {0.82, 0.32}},
       {false, {0.7, 0.6}, {0.3, 0.8}, {0.08, 0.97}},
       {false, {0.4, 0.94}, {0.7, 0.95}, {0.95, 0.93}}},
      {{true, {}, {}, {0.12, 0.14}},
       {false, {0.4, -0.08}, {1.0, 0.12}, {0.45, 0.46}},
       {false, {1.05, 0.5}, {0.95, 1.08}, {0.1, 0.86}}},
      {{true, {}, {}, {0.55, 0.02}},
       {false, {0.4, 0.25}, {0.2, 0.5}, {0.05, 0.68}},
       {false, {0.4, 0.67}, {0.7, 0.67}, {0.98, 0.66}},
       {true, {}, {}, {0.72, 0.3}},
       {false, {0.72, 0.55}, {0.7, 0.8}, {0.7, 0.99}}},
      {{true, {}, {}, {0.88, 0.03}},
       {false, {0.7, 0.03}, {0.45, 0.03}, {0.25, 0.04}},
       {false, {0.23, 0.2}, {0.2, 0.32}, {0.18, 0.46}},
       {false, {0.9, 0.25}, {1.05, 0.9}, {0.45, 0.97}},
       {false, {0.3, 0.99}, {0.15, 0.93}, {0.08, 0.84}}},
  };
  return ways[std::clamp(digit, 1, 5) - 1];
}

}  // namespace

void writeDigit(QPainter& painter, const QRectF& box, int digit, double jitter, TRandom& r) {
  const double slant = uniform(r, -0.2, 0.2);
  const auto place = [&](QPointF p) {
    p += QPointF(uniform(r, -jitter, jitter), uniform(r, -jitter, jitter));
    return box.topLeft() + QPointF((p.x() + slant * (0.5 - p.y())) * box.width(), p.y() * box.height());
  };
  QPainterPath path;
  for (const TPenPiece& piece : penWay(digit)) {
    if (piece.jump)
      path.moveTo(place(piece.to));
    else
      path.cubicTo(place(piece.c1), place(piece.c2), place(piece.to));
  }
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

TBoard withPlayedDigits(const TBoard& board, double share, std::uint64_t seed) {
  TBoard b = board;
  TSolution solution{};
  if (solveGivens(b, solution) != 1) return b;
  TRandom r = seedRandom(seed);
  for (int a = 1; a <= boardCells(b); ++a)
    if (b.cells[a].digit == 0 && uniform(r, 0, 1) < share) {
      b.cells[a].digit = solution.digit[a];
      b.cells[a].kind = dkPlayed;
    }
  return b;
}

QImage darkMode(const QImage& image) {
  QImage dark = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < dark.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(dark.scanLine(y));
    for (int x = 0; x < dark.width(); ++x) {
      // White paper becomes a dark grey, black ink a light grey; colours keep their hue.
      const auto flip = [](int v) { return 30 + (255 - v) * 200 / 255; };
      line[x] = qRgb(flip(qRed(line[x])), flip(qGreen(line[x])), std::min(255, flip(qBlue(line[x])) + 6));
    }
  }
  return dark;
}

QImage turned(const QImage& image, int quarters) {
  return image.transformed(QTransform().rotate(90.0 * ((quarters % 4 + 4) % 4)));
}

QImage croppedTight(const TDrawn& drawn, const QMargins& edges) {
  const QRect board = drawn.board.toAlignedRect();
  return drawn.image.copy(board.marginsAdded(edges).intersected(drawn.image.rect()));
}

QImage screenPhoto(const QImage& screenshot, std::uint64_t seed) {
  TRandom r = seedRandom(seed);
  // The screen's pixels, each three stripes of red, green and blue with a
  // dark gap between the rows: the grid that a camera's own grid beats
  // against.
  const int k = 3;
  const QImage rgb = screenshot.convertToFormat(QImage::Format_RGB32);
  QImage screen(rgb.width() * k, rgb.height() * k, QImage::Format_RGB32);
  for (int y = 0; y < screen.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(screen.scanLine(y));
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y / k));
    const bool gap = y % k == k - 1;
    for (int x = 0; x < screen.width(); ++x) {
      const QRgb p = in[x / k];
      const int stripe = x % k, dim = gap ? 150 : 255;
      const int v[3] = {qRed(p), qGreen(p), qBlue(p)};
      const int lit = v[stripe] * dim / 255, bleed = (v[0] + v[1] + v[2]) / 3 * dim / 400;
      out[x] = qRgb(stripe == 0 ? lit : bleed, stripe == 1 ? lit : bleed, stripe == 2 ? lit : bleed);
    }
  }
  TCapture how;
  how.onTable = true;
  how.turn = uniform(r, -3, 3);
  how.tilt = uniform(r, 4, 9);  // keystone: the camera is not square to the screen
  how.light = uniform(r, 0.05, 0.2);
  how.glare = uniform(r, 0.3, 0.6);
  how.aliased = true;
  how.blur = uniform(r, 0.5, 1.0);
  how.noise = uniform(r, 3, 6);
  how.jpeg = 60 + int(randomBelow(r, 20));
  how.longSide = 1600;
  return capture(screen, how, seed);
}
