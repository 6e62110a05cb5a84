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

  auto cell = [&](int size) {
    QFont font(face);
    font.setPixelSize(size);
    font.setBold(bold);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
  };
  // The largest size up to well past the height whose cell fits, found by
  // halving: a font's cell never shrinks as its size grows (it may stay the
  // same over a few sizes), so the sizes that fit are all those up to the
  // answer. Each size looked at loads a font, which is what start-up waits
  // for: some seven looks per height instead of one for every size.
  int fits = 1;  // the answer when not even size 1 fits
  int tooLarge = 2 * cellHeight + 4;
  if (cell(tooLarge) <= cellHeight) fits = tooLarge;
  while (tooLarge - fits > 1) {
    const int size = fits + (tooLarge - fits) / 2;
    if (cell(size) <= cellHeight)
      fits = size;
    else
      tooLarge = size;
  }
  const int best = fits;
  cache.emplace(key, best);
  return best;
}

namespace {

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

// The painter of one operation: the batch's when one is open on this image,
// else a painter of its own for the length of the operation.
class TCanvas::TPainterScope {
 public:
  explicit TPainterScope(TCanvas& canvas) {
    if (canvas.batchPainter_ && canvas.batchPainter_->device() == canvas.image_) {
      painter_ = canvas.batchPainter_.get();
    } else {
      own_.begin(canvas.image_);
      painter_ = &own_;
    }
  }
  ~TPainterScope() {
    if (painter_ == &own_) own_.end();
  }
  TPainterScope(const TPainterScope&) = delete;
  TPainterScope& operator=(const TPainterScope&) = delete;

  QPainter& operator*() const { return *painter_; }
  QPainter* operator->() const { return painter_; }

 private:
  QPainter own_;
  QPainter* painter_ = nullptr;
};

TCanvas::TBatch::TBatch(TCanvas* canvas) : canvas_(canvas) {
  if (!canvas_) return;
  if (canvas_->batchDepth_++ == 0 && canvas_->image_ && !canvas_->image_->isNull())
    canvas_->batchPainter_ = std::make_unique<QPainter>(canvas_->image_);
}

TCanvas::TBatch::~TBatch() {
  if (canvas_ && --canvas_->batchDepth_ == 0) canvas_->batchPainter_.reset();
}

TCanvas::TCanvas(QImage* image, std::function<void()> changed) : image_(image), changed_(std::move(changed)) {}

TCanvas::~TCanvas() = default;

namespace {

// a / b rounded down, also for a negative a (b > 0).
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void TCanvas::setScale(int numerator, int denominator) {
  if (denominator < 1 || numerator <= denominator) numerator = denominator = 1;
  if (numerator == scaleNum_ && denominator == scaleDen_) return;
  scaleNum_ = numerator;
  scaleDen_ = denominator;
}

int TCanvas::toImage(int v) const {
  return static_cast<int>(floorDiv(static_cast<long long>(v) * scaleNum_, scaleDen_));
}

int TCanvas::fromImage(int v) const {
  // The largest c with toImage(c) <= v: c * num < (v + 1) * den.
  return static_cast<int>(floorDiv((static_cast<long long>(v) + 1) * scaleDen_ - 1, scaleNum_));
}

int TCanvas::scaledLength(int length) const {
  return static_cast<int>(floorDiv(2LL * length * scaleNum_ + scaleDen_, 2LL * scaleDen_));
}

void TCanvas::scaledLine(int x0, int y0, int x1, int y1) {
  if (x0 == x1 && y0 == y1) return;
  TPainterScope painter(*this);
  if (penWidth <= 1 && (x0 == x1 || y0 == y1)) {
    // The blocks of the pixels from the start up to the end, end excluded.
    const int left = x0 <= x1 ? x0 : x1 + 1;
    const int right = x0 < x1 ? x1 : x0 + 1;
    const int top = y0 <= y1 ? y0 : y1 + 1;
    const int bottom = y0 < y1 ? y1 : y0 + 1;
    const int l = toImage(left), t = toImage(top);
    painter->fillRect(QRect(l, t, toImage(right) - l, toImage(bottom) - t), penColor);
    return;
  }
  painter->setRenderHint(QPainter::Antialiasing, false);
  const double scale = static_cast<double>(scaleNum_) / scaleDen_;
  painter->setPen(QPen(penColor, std::max(1, penWidth) * scale, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  // From the middle of the start's block to the middle of the end's.
  auto middle = [scale](int v) { return (v + 0.5) * scale; };
  painter->drawLine(QLineF(middle(x0), middle(y0), middle(x1), middle(y1)));
}

void TCanvas::scaledEllipse(int left, int top, int right, int bottom) {
  TPainterScope painter(*this);
  setUpShapePainter(*painter, *this);
  const double pen = std::max(1, penWidth) * static_cast<double>(scaleNum_) / scaleDen_;
  QPen scaledPen = painter->pen();
  scaledPen.setWidthF(pen);
  painter->setPen(scaledPen);
  // The pen's outer edge runs along the scaled box.
  const int l = toImage(left), t = toImage(top);
  painter->drawEllipse(QRectF(l + pen / 2, t + pen / 2, toImage(right) - l - pen, toImage(bottom) - t - pen));
}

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

  if (isScaled()) {
    scaledLine(x0, y0, x, y);
  } else if (penWidth > 1) {
    TPainterScope painter(*this);
    setUpShapePainter(*painter, *this);
    painter->drawLine(x0, y0, x, y);
  } else {
    // One pixel wide: stepped here, so that the line covers its start and
    // stops just before its end in either direction (Qt's own flat-ended
    // lines leave out the right or lower end, whichever way they run).
    const QRgb colour = penColor.rgb();
    const int w = image_->width();
    const int h = image_->height();
    uchar* const bits = image_->bits();
    const qsizetype bytesPerLine = image_->bytesPerLine();
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    int px = x0;
    int py = y0;
    while (px != x || py != y) {
      if (px >= 0 && py >= 0 && px < w && py < h) reinterpret_cast<QRgb*>(bits + py * bytesPerLine)[px] = colour;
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
    TPainterScope painter(*this);
    const int l = toImage(left), t = toImage(top);
    painter->fillRect(QRect(l, t, toImage(right) - l, toImage(bottom) - t), brushColor);
  }
  if (changed_) changed_();
}

void TCanvas::rectangle(int left, int top, int right, int bottom) {
  if (!image_ || image_->isNull()) return;
  // The inside first, then the outline over its edge.
  if (brushStyle == bsSolid && right > left && bottom > top) {
    TPainterScope painter(*this);
    const int l = toImage(left), t = toImage(top);
    painter->fillRect(QRect(l, t, toImage(right) - l, toImage(bottom) - t), brushColor);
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
  if (right - left >= 1 && bottom - top >= 1 && isScaled()) {
    scaledEllipse(left, top, right, bottom);
  } else if (right - left >= 1 && bottom - top >= 1) {
    TPainterScope painter(*this);
    setUpShapePainter(*painter, *this);
    // An outlined QRect(x, y, w, h) covers x..x+w: the box's last pixel is right - 1.
    painter->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  }
  if (changed_) changed_();
}

TCanvas::TTextFont& TCanvas::textFont() {
  const int height = scaledLength(fontHeight);
  const auto key = std::make_tuple(fontName, height, fontStyle.bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  // A handful of fonts at most; should a caller cycle through many, start over.
  if (fonts_.size() >= 16) fonts_.clear();
  TTextFont entry;
  entry.font = QFont(fontName);
  entry.font.setPixelSize(pixelSizeForCellHeight(fontName, height, fontStyle.bold));
  entry.font.setBold(fontStyle.bold);
  entry.ascent = QFontMetrics(entry.font).ascent();
  return fonts_.emplace(key, std::move(entry)).first->second;
}

// Short texts of printable ASCII are laid out once and kept; a prepared text
// lands on exactly the pixels that drawing it afresh covers. Anything else
// (line breaks, other scripts) is laid out at every call.
bool TCanvas::keepsLayout(const QString& text) {
  if (text.isEmpty() || text.size() > 8) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

void TCanvas::textOut(int left, int top, const QString& text) {
  if (!image_ || image_->isNull()) return;
  const int x = toImage(left), y = toImage(top);
  TTextFont& f = textFont();
  TPainterScope painter(*this);
  if (brushStyle == bsSolid) {
    // An opaque brush paints the text's cell behind the glyphs.
    const QFontMetrics metrics(f.font);
    painter->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()), brushColor);
  }
  painter->setFont(f.font);
  painter->setPen(fontColor);
  if (keepsLayout(text)) {
    auto prepared = f.texts.find(text);
    if (prepared == f.texts.end()) {
      if (f.texts.size() >= 64) f.texts.clear();
      QStaticText laidOut(text);
      laidOut.setTextFormat(Qt::PlainText);
      laidOut.prepare(QTransform(), f.font);
      prepared = f.texts.emplace(text, std::move(laidOut)).first;
    }
    // Placed by the top-left corner of the text cell: the baseline lies at y + ascent.
    painter->drawStaticText(QPoint(x, y), prepared->second);
  } else {
    painter->drawText(QPoint(x, y + f.ascent), text);
  }
  if (changed_) changed_();
}
