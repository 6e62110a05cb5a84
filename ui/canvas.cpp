// The drawing surface of the board and the window.
#include "canvas.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

TColor clBtnFace() { return QGuiApplication::palette().color(QPalette::Active, QPalette::Button); }

int pixelSizeForCellHeight(const QString& face, int cellHeight, bool bold) {
  static std::map<std::tuple<QString, int, bool>, int> cache;
  const auto key = std::make_tuple(face, cellHeight, bold);
  if (auto found = cache.find(key); found != cache.end()) return found->second;

  // Scan every size up to well past the height: the largest one that fits
  // wins, even if some font's metrics do not grow strictly with the size.
  int best = 1;
  for (int size = 1; size <= 2 * cellHeight + 4; ++size) {
    QFont font(face);
    font.setPixelSize(size);
    font.setBold(bold);
    const QFontMetrics metrics(font);
    if (metrics.ascent() + metrics.descent() <= cellHeight) best = size;
  }
  cache.emplace(key, best);
  return best;
}

namespace {

QFont canvasFont(const TCanvas& canvas) {
  QFont font(canvas.fontName);
  font.setPixelSize(pixelSizeForCellHeight(canvas.fontName, canvas.fontHeight, canvas.fontStyle.bold));
  font.setBold(canvas.fontStyle.bold);
  return font;
}

// A painter on the image for shapes: no antialiasing, the canvas's pen with
// flat ends, and its brush (none when the brush is clear).
void setUpShapePainter(QPainter& painter, const TCanvas& canvas) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(canvas.penColor, canvas.penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  if (canvas.brushStyle == bsSolid)
    painter.setBrush(canvas.brushColor);
  else
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

TCanvas::TCanvas(QImage* image, std::function<void()> changed)
    : image_(image), changed_(std::move(changed)) {}

void TCanvas::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TCanvas::lineTo(int x, int y) {
  const int x0 = penX_;
  const int y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (!image_ || image_->isNull()) return;

  if (penWidth > 1) {
    QPainter painter(image_);
    setUpShapePainter(painter, *this);
    painter.drawLine(x0, y0, x, y);
  } else {
    // One pixel wide: stepped here, so that the line covers its start and
    // stops just before its end in either direction (Qt's own flat-ended
    // lines leave out the right or lower end, whichever way they run).
    const QRgb colour = penColor.rgb();
    const int w = image_->width();
    const int h = image_->height();
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    int px = x0;
    int py = y0;
    while (px != x || py != y) {
      if (px >= 0 && py >= 0 && px < w && py < h)
        reinterpret_cast<QRgb*>(image_->scanLine(py))[px] = colour;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        px += sx;
      }
      if (e2 <= dx) {
        err += dx;
        py += sy;
      }
    }
  }
  if (changed_) changed_();
}

void TCanvas::fillRect(int left, int top, int right, int bottom) {
  if (!image_ || image_->isNull()) return;
  if (brushStyle == bsSolid && right > left && bottom > top) {
    QPainter painter(image_);
    painter.fillRect(QRect(left, top, right - left, bottom - top), brushColor);
  }
  if (changed_) changed_();
}

void TCanvas::rectangle(int left, int top, int right, int bottom) {
  if (!image_ || image_->isNull()) return;
  // The inside first, then the outline over its edge.
  if (brushStyle == bsSolid && right > left && bottom > top) {
    QPainter painter(image_);
    painter.fillRect(QRect(left, top, right - left, bottom - top), brushColor);
  }
  frameRect(left, top, right, bottom);
}

void TCanvas::frameRect(int left, int top, int right, int bottom) {
  if (!image_ || image_->isNull()) return;
  if (right <= left || bottom <= top) return;
  // Four lines round the box, back to the start: the whole outline of
  // left..right-1 by top..bottom-1. The pen position is kept.
  const int keepX = penX_;
  const int keepY = penY_;
  const auto keepChanged = std::exchange(changed_, nullptr);
  moveTo(left, top);
  lineTo(right - 1, top);
  lineTo(right - 1, bottom - 1);
  lineTo(left, bottom - 1);
  lineTo(left, top);
  if (right - left == 1 && bottom - top == 1) {
    // A one-pixel box: the four lines of no length drew nothing.
    moveTo(left, top);
    lineTo(left + 1, top);
  }
  changed_ = keepChanged;
  penX_ = keepX;
  penY_ = keepY;
  if (changed_) changed_();
}

void TCanvas::ellipse(int left, int top, int right, int bottom) {
  if (!image_ || image_->isNull()) return;
  if (right - left >= 1 && bottom - top >= 1) {
    QPainter painter(image_);
    setUpShapePainter(painter, *this);
    // An outlined QRect(x, y, w, h) covers x..x+w: the box's last pixel is right - 1.
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  }
  if (changed_) changed_();
}

void TCanvas::textOut(int x, int y, const QString& text) {
  if (!image_ || image_->isNull()) return;
  const QFont font = canvasFont(*this);
  const QFontMetrics metrics(font);
  QPainter painter(image_);
  if (brushStyle == bsSolid) {
    // An opaque brush paints the text's cell behind the glyphs.
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()),
                     brushColor);
  }
  painter.setFont(font);
  painter.setPen(fontColor);
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
  if (changed_) changed_();
}
