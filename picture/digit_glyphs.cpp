// Renders the digits 1 to 5 that the picture reader's classifier learns
// from, in the sans, serif and monospaced faces of fonts-dejavu-core,
// fonts-liberation2 and fonts-urw-base35, plain and bold, at several cell sizes and digit
// heights, sharp and a little blurred; and writes their features as a C++
// table: digit_glyphs OUT.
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
#include <cmath>
#include <cstdio>
#include <opencv2/imgproc.hpp>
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

// The darkness of a cell drawn with the digit: 0 paper, 1 black.
cv::Mat drawnCell(const QFont& face, int cell, double height, int digit) {
  QImage image(cell, cell, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font = face;
    font.setPixelSize(std::max(1, int(std::lround(height * cell))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, cell, cell), Qt::AlignCenter, QString::number(digit));
  }
  cv::Mat grey(cell, cell, CV_8U, image.bits(), std::size_t(image.bytesPerLine()));
  cv::Mat dark;
  grey.convertTo(dark, CV_32F, -1.0 / 255, 1.0);
  return dark;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: digit_glyphs OUT\n");
    return 2;
  }
  std::vector<int> digits;
  std::vector<float> features;
  for (const TFace& f : faces) {
    QFont face(QString::fromLatin1(f.family));
    face.setBold(f.bold);
    face.setStyleStrategy(QFont::NoFontMerging);
    if (!QFontInfo(face).family().startsWith(face.family())) {
      std::fprintf(stderr, "digit_glyphs: the font %s is not installed (fontconfig gives %s)\n", f.family,
                   QFontInfo(face).family().toLocal8Bit().constData());
      return 1;
    }
    for (int cell : cellSizes)
      for (double height : digitHeights)
        for (int blurred = 0; blurred < 2; ++blurred)
          for (int d = 1; d <= 5; ++d) {
            cv::Mat dark = drawnCell(face, cell, height, d);
            if (blurred) cv::GaussianBlur(dark, dark, cv::Size(0, 0), 0.04 * cell);
            const int inset = int(std::lround(cellInset * cell));
            const cv::Mat inside = dark(cv::Rect(inset, inset, cell - 2 * inset, cell - 2 * inset));
            const TInk ink = findInk(inside);
            // Only a whole digit: at small sizes a thin stroke can fall
            // below the ink level and split the digit.
            const cv::Rect whole = cv::boundingRect(inside > 0.1f);
            if (ink.box.empty() || ink.box.height < 0.85 * whole.height || ink.box.width < 0.85 * whole.width)
              continue;
            std::vector<float> one(glyphFeatureCount);
            glyphFeatures(inside, ink.box, one.data());
            digits.push_back(d);
            features.insert(features.end(), one.begin(), one.end());
          }
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "digit_glyphs: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "// Made by digit_glyphs: the digits the classifier learns from.\n");
  std::fprintf(out, "constexpr int digitGlyphCount = %zu;\n", digits.size());
  std::fprintf(out, "constexpr unsigned char digitGlyphDigit[] = {");
  for (std::size_t i = 0; i < digits.size(); ++i)
    std::fprintf(out, "%s%d", i == 0 ? "\n" : i % 40 ? "," : ",\n", digits[i]);
  std::fprintf(out, "};\nconstexpr float digitGlyphFeatures[] = {");
  for (std::size_t i = 0; i < features.size(); ++i)
    std::fprintf(out, "%s%.3g", i == 0 ? "\n" : i % 20 ? "," : ",\n", features[i]);
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
