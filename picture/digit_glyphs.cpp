// Renders the digits 1 to 5 that the picture reader's classifier learns
// from, in the sans, serif and monospaced faces of fonts-dejavu-core,
// fonts-liberation2 and fonts-urw-base35, plain and bold, and in the
// handwriting faces of fonts-comic-neue, fonts-humor-sans and
// fonts-dkg-handwriting (turned by up to 10° as well), at several cell sizes and
// digit heights, sharp and a little blurred; and digits written in pen
// strokes with jitter. Writes their features as a C++ table: digit_glyphs OUT.
//
// Each digit is drawn centred in a white cell as a board shows a given digit,
// and measured through the same findInk and glyphFeatures as a cell of a
// picture. A face that fontconfig does not have (its name may carry the
// foundry, "Nimbus Sans [urw]") stops the build: the reader
// would otherwise learn another font's digits under the face's name.
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <opencv2/imgproc.hpp>
#include <span>
#include <string>
#include <vector>

#include "glyph.h"

namespace {

struct TFace {
  const char* family;
  bool bold;
};

constexpr TFace faces[] = {
    {"DejaVu Sans", false},
    {"DejaVu Sans", true},
    {"DejaVu Serif", false},
    {"DejaVu Serif", true},
    {"DejaVu Sans Mono", false},
    {"Liberation Sans", false},
    {"Liberation Sans", true},
    {"Liberation Serif", false},
    {"Liberation Serif", true},
    {"Liberation Mono", false},
    {"Liberation Mono", true},
    {"Nimbus Sans", false},
    {"Nimbus Sans", true},
    {"Nimbus Roman", false},
    {"Nimbus Roman", true},
    {"C059", false},
    {"P052", false},
    {"URW Gothic", false},
};
constexpr int cellSizes[] = {20, 30, 48, 80};
constexpr double digitHeights[] = {0.5, 0.62, 0.75};

// Faces of handwriting (fonts-comic-neue, fonts-humor-sans,
// fonts-dkg-handwriting, fonts-urw-base35's chancery): learnt also turned by
// 5° and 10° either way, as a hand writes.
constexpr TFace handFaces[] = {
    {"Comic Neue", false}, {"Comic Neue", true}, {"Humor Sans", false}, {"DkgHandwriting", false}, {"Z003", false},
};
constexpr double handTurns[] = {-10, -5, 0, 5, 10};
// Digits written in pen strokes with jitter: this many of each digit.
constexpr int strokeSamples = 200;

struct TLearnt {
  std::vector<int> digits;
  std::vector<float> features;
};

// A generator of the same numbers on every build.
struct TJitter {
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  double next(double a, double b) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return a + (b - a) * double(state >> 11) / double(1ULL << 53);
  }
};

// The darkness of a cell drawn with the digit: 0 paper, 1 black.
cv::Mat darkness(const QImage& image) {
  cv::Mat grey(image.height(), image.width(), CV_8U, const_cast<uchar*>(image.constBits()),
               std::size_t(image.bytesPerLine()));
  cv::Mat dark;
  grey.convertTo(dark, CV_32F, -1.0 / 255, 1.0);
  return dark;
}

cv::Mat drawnCell(const QFont& face, int cell, double height, int digit, double turn) {
  QImage image(cell, cell, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font = face;
    font.setPixelSize(std::max(1, int(std::lround(height * cell))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(cell / 2.0, cell / 2.0);
    painter.rotate(turn);
    painter.drawText(QRectF(-cell / 2.0, -cell / 2.0, cell, cell), Qt::AlignCenter, QString::number(digit));
  }
  return darkness(image);
}

// The pen's way through each digit in a box of side 1, as points that a
// smooth line joins; a point of x below 0 lifts the pen.
const std::vector<QPointF>& penPoints(int digit) {
  static const std::vector<QPointF> ways[5] = {
      {{0.3, 0.22}, {0.55, 0.0}, {0.55, 0.5}, {0.55, 1.0}, {-1, 0}, {0.3, 1.0}, {0.8, 1.0}},
      {{0.15, 0.22}, {0.5, 0.0}, {0.85, 0.2}, {0.7, 0.5}, {0.15, 1.0}, {0.9, 1.0}},
      {{0.15, 0.0}, {0.85, 0.0}, {0.45, 0.4}, {0.85, 0.62}, {0.6, 0.98}, {0.12, 0.88}},
      {{0.6, 0.0}, {0.1, 0.7}, {0.95, 0.7}, {-1, 0}, {0.7, 0.4}, {0.7, 1.0}},
      {{0.85, 0.0}, {0.25, 0.0}, {0.2, 0.42}, {0.75, 0.45}, {0.8, 0.85}, {0.4, 1.0}, {0.1, 0.88}},
  };
  return ways[digit - 1];
}

cv::Mat strokedCell(int cell, int digit, TJitter& j) {
  QImage image(cell, cell, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, std::max(1.0, j.next(0.04, 0.1) * cell), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.translate(cell / 2.0, cell / 2.0);
  painter.rotate(j.next(-8, 8));
  const double h = j.next(0.5, 0.72) * cell, w = j.next(0.45, 0.7) * h, slant = j.next(-0.2, 0.25);
  QPainterPath path;
  bool lift = true;
  for (const QPointF& p : penPoints(digit)) {
    if (p.x() < 0) {
      lift = true;
      continue;
    }
    const double y = p.y() + j.next(-0.06, 0.06), x = p.x() + j.next(-0.06, 0.06) + slant * (0.5 - y);
    const QPointF at((x - 0.5) * w, (y - 0.5) * h);
    if (lift)
      path.moveTo(at);
    else
      path.lineTo(at);
    lift = false;
  }
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.end();
  return darkness(image);
}

// Measures the digit of a cell as a picture's cell is measured; only a whole
// digit is learnt: at small sizes a thin stroke can fall below the ink level
// and split it.
void learn(const cv::Mat& dark, int digit, TLearnt& learnt) {
  const int cell = dark.cols;
  const int inset = int(std::lround(cellInset * cell));
  const cv::Mat inside = dark(cv::Rect(inset, inset, cell - 2 * inset, cell - 2 * inset));
  const TInk ink = findInk(inside);
  const cv::Rect whole = cv::boundingRect(inside > 0.1f);
  if (ink.box.empty() || ink.box.height < 0.85 * whole.height || ink.box.width < 0.85 * whole.width) return;
  std::vector<float> one(glyphFeatureCount);
  glyphFeatures(inside, ink.box, one.data());
  learnt.digits.push_back(digit);
  learnt.features.insert(learnt.features.end(), one.begin(), one.end());
}

// A face's digits at every size, height and turn, sharp and blurred; false
// when fontconfig does not have the face.
bool learnFace(const TFace& f, std::span<const double> turns, TLearnt& learnt) {
  QFont face(QString::fromLatin1(f.family));
  face.setBold(f.bold);
  face.setStyleStrategy(QFont::NoFontMerging);
  if (!QFontInfo(face).family().startsWith(face.family())) {
    std::fprintf(stderr, "digit_glyphs: the font %s is not installed (fontconfig gives %s)\n", f.family,
                 QFontInfo(face).family().toLocal8Bit().constData());
    return false;
  }
  for (int cell : cellSizes)
    for (double height : digitHeights)
      for (double turn : turns)
        for (int blurred = 0; blurred < 2; ++blurred)
          for (int d = 1; d <= 5; ++d) {
            cv::Mat dark = drawnCell(face, cell, height, d, turn);
            if (blurred) cv::GaussianBlur(dark, dark, cv::Size(0, 0), 0.04 * cell);
            learn(dark, d, learnt);
          }
  return true;
}

void learnStrokes(TLearnt& learnt) {
  TJitter j;
  for (int i = 0; i < strokeSamples; ++i)
    for (int d = 1; d <= 5; ++d) learn(strokedCell(cellSizes[i % std::size(cellSizes)], d, j), d, learnt);
}

bool writeTable(const char* path, const TLearnt& learnt) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) {
    std::fprintf(stderr, "digit_glyphs: cannot write %s\n", path);
    return false;
  }
  std::fprintf(out, "// Made by digit_glyphs: the digits the classifier learns from.\n");
  std::fprintf(out, "constexpr int digitGlyphCount = %zu;\n", learnt.digits.size());
  std::fprintf(out, "constexpr unsigned char digitGlyphDigit[] = {");
  for (std::size_t i = 0; i < learnt.digits.size(); ++i)
    std::fprintf(out, "%s%d", i == 0 ? "\n" : i % 40 ? "," : ",\n", learnt.digits[i]);
  std::fprintf(out, "};\nconstexpr float digitGlyphFeatures[] = {");
  for (std::size_t i = 0; i < learnt.features.size(); ++i)
    std::fprintf(out, "%s%.3g", i == 0 ? "\n" : i % 20 ? "," : ",\n", learnt.features[i]);
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: digit_glyphs OUT\n");
    return 2;
  }
  TLearnt learnt;
  const double upright[] = {0};
  for (const TFace& f : faces)
    if (!learnFace(f, upright, learnt)) return 1;
  for (const TFace& f : handFaces)
    if (!learnFace(f, handTurns, learnt)) return 1;
  learnStrokes(learnt);
  return writeTable(argv[1], learnt) ? 0 : 1;
}
