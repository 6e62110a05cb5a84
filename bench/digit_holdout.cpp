// The digit classifier on digits it never learnt from: the handwriting faces
// of fonts-breip and fonts-dancingscript, the print faces of fonts-freefont-ttf,
// and the tests' own pen strokes (tests/picture), each digit written in a
// cell of 24 to 80 pixels, turned, moved and sized a little at random as a
// hand writes. The time of the first use, which learns; per face: the share read right, the share read right and
// sure, and the count read wrongly though sure.
//   digit_holdout [PER_DIGIT]   (default 60 of each digit and face)
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <opencv2/imgproc.hpp>

#include "glyph.h"
#include "picture_core.h"
#include "picture_maker.h"

namespace {

double uniform(TRandom& r, double a, double b) { return a + (b - a) * randomBelow(r, 1'000'000) / 1e6; }

// A digit written in a cell: in the face, or in pen strokes for an empty face.
cv::Mat writtenCell(const char* face, int digit, TRandom& r) {
  const int cell = 24 + int(randomBelow(r, 57));
  QImage image(cell, cell, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.translate(cell / 2.0 + uniform(r, -0.05, 0.05) * cell, cell / 2.0 + uniform(r, -0.05, 0.05) * cell);
  painter.rotate(uniform(r, -8, 8));
  const double size = uniform(r, 0.55, 0.72) * cell;
  if (*face == 0) {
    painter.setPen(QPen(Qt::black, std::max(1.2, uniform(r, 0.05, 0.09) * cell), Qt::SolidLine, Qt::RoundCap));
    writeDigit(painter, QRectF(-0.31 * size, -size / 2, 0.62 * size, size), digit, uniform(r, 0.05, 0.09), r);
  } else {
    QFont font(QString::fromLatin1(face));
    font.setPixelSize(int(size));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(-cell / 2.0, -cell / 2.0, cell, cell), Qt::AlignCenter, QString::number(digit));
  }
  painter.end();
  cv::Mat grey(cell, cell, CV_8U, image.bits(), std::size_t(image.bytesPerLine())), dark;
  grey.convertTo(dark, CV_32F, -1.0 / 255, 1.0);
  const int inset = int(std::lround(cellInset * cell));
  return dark(cv::Rect(inset, inset, cell - 2 * inset, cell - 2 * inset)).clone();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const int perDigit = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  // The classifier learns at its first use: that first call's time.
  std::vector<float> blank(glyphFeatureCount, 0.0f);
  const auto start = std::chrono::steady_clock::now();
  classifyDigit(blank.data());
  std::printf("first use, learning included: %.1f ms\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  const char* const faces[] = {"Breip", "Dancing Script", "", "FreeSans", "FreeSerif"};
  std::printf("%-13s %6s %7s %12s %12s\n", "face", "digits", "right", "right, sure", "wrong, sure");
  int allRight = 0, allCount = 0;
  for (const char* face : faces) {
    TRandom r = seedRandom(std::uint64_t(std::strlen(face)) * 977 + 5);
    int right = 0, sureRight = 0, sureWrong = 0, count = 0;
    std::vector<float> features(glyphFeatureCount);
    for (int d = 1; d <= 5; ++d)
      for (int i = 0; i < perDigit; ++i) {
        const cv::Mat inside = writtenCell(face, d, r);
        const TInk ink = findInk(inside);
        ++count;
        if (ink.box.empty()) continue;
        glyphFeatures(inside, ink.box, features.data());
        const TDigitGuess guess = classifyDigit(features.data());
        const bool sure = guess.certainty >= sureCertainty;
        right += guess.best == d;
        sureRight += guess.best == d && sure;
        sureWrong += guess.best != d && sure;
      }
    std::printf("%-13s %6d %6.1f%% %11.1f%% %12d\n", *face ? face : "pen strokes", count, 100.0 * right / count,
                100.0 * sureRight / count, sureWrong);
    allRight += right;
    allCount += count;
  }
  std::printf("all: %.1f%% right of %d\n", 100.0 * allRight / allCount, allCount);
  return 0;
}
