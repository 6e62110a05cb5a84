// The canvas's pixel rules on an image.
#include "canvas.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : image(40, 30, QImage::Format_RGB32), canvas(&image, [this] { ++changes; }) { image.fill(Qt::white); }

  // Every pixel that is not white.
  Pixels marked() const {
    Pixels out;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) out.insert({x, y});
    return out;
  }

  static Pixels span(int x0, int y0, int x1, int y1) {
    Pixels out;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
  }

  QImage image;
  int changes = 0;
  TCanvas canvas;
};

TEST_F(CanvasTest, LinesCoverTheirStartAndStopBeforeTheirEndInEveryDirection) {
  struct Case {
    int x0, y0, x1, y1;
    Pixels expected;
  };
  const Case cases[] = {
      {2, 3, 7, 3, span(2, 3, 6, 3)},  // to the right
      {7, 3, 2, 3, span(3, 3, 7, 3)},  // to the left
      {4, 1, 4, 6, span(4, 1, 4, 5)},  // down
      {4, 6, 4, 1, span(4, 2, 4, 6)},  // up
      {5, 5, 6, 5, span(5, 5, 5, 5)},  // one pixel long
      {6, 5, 5, 5, span(6, 5, 6, 5)},
      {5, 5, 5, 5, {}},  // no length: nothing
      {3, 3, 7, 7, {{3, 3}, {4, 4}, {5, 5}, {6, 6}}},
      {-5, 2, 3, 2, span(0, 2, 2, 2)},  // clipped at the image's edge
  };
  for (const Case& c : cases) {
    image.fill(Qt::white);
    canvas.penColor = clBlack;
    canvas.moveTo(c.x0, c.y0);
    canvas.lineTo(c.x1, c.y1);
    EXPECT_EQ(marked(), c.expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

TEST_F(CanvasTest, ClosedFigureOfFourLinesCoversItsWholeOutlineInThePenColour) {
  canvas.penColor = clFuchsia;
  canvas.moveTo(2, 2);
  canvas.lineTo(2, 9);
  canvas.lineTo(9, 9);
  canvas.lineTo(9, 2);
  canvas.lineTo(2, 2);
  Pixels ring = span(2, 2, 9, 9);
  for (const auto& p : span(3, 3, 8, 8)) ring.erase(p);
  EXPECT_EQ(marked(), ring);
  EXPECT_EQ(image.pixelColor(2, 9), clFuchsia);
  EXPECT_EQ(changes, 4);  // every operation tells the owner
}

TEST_F(CanvasTest, RectanglesAreHalfOpenAndClearBrushFillsNothing) {
  canvas.brushStyle = bsSolid;
  canvas.brushColor = clMaroon;
  canvas.fillRect(3, 4, 8, 6);
  EXPECT_EQ(marked(), span(3, 4, 7, 5));
  EXPECT_EQ(image.pixelColor(3, 4), clMaroon);

  image.fill(Qt::white);
  canvas.brushStyle = bsClear;
  canvas.fillRect(3, 4, 8, 6);
  EXPECT_TRUE(marked().empty());

  // An outline covers left..right-1 and top..bottom-1.
  canvas.penColor = clBlue;
  canvas.frameRect(10, 10, 15, 14);
  Pixels ring = span(10, 10, 14, 13);
  for (const auto& p : span(11, 11, 13, 12)) ring.erase(p);
  EXPECT_EQ(marked(), ring);

  // A filled rectangle: the brush inside, the pen on its outline.
  image.fill(Qt::white);
  canvas.brushStyle = bsSolid;
  canvas.brushColor = clGray;
  canvas.rectangle(10, 10, 15, 14);
  EXPECT_EQ(marked(), span(10, 10, 14, 13));
  EXPECT_EQ(image.pixelColor(10, 10), clBlue);
  EXPECT_EQ(image.pixelColor(12, 11), clGray);
}

TEST_F(CanvasTest, EllipseStaysInItsHalfOpenBoxAndTouchesAllFourSides) {
  image = QImage(60, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  canvas.penColor = clRed;
  canvas.brushStyle = bsClear;
  canvas.ellipse(5, 5, 43, 43);
  const Pixels m = marked();
  ASSERT_FALSE(m.empty());
  int minX = 99, minY = 99, maxX = -1, maxY = -1;
  for (const auto& [x, y] : m) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_EQ(image.pixelColor(x, y), clRed) << "no blended pixels: " << x << "," << y;
  }
  EXPECT_EQ(minX, 5);
  EXPECT_EQ(maxX, 42);
  EXPECT_EQ(minY, 5);
  EXPECT_EQ(maxY, 42);
  EXPECT_EQ(image.pixelColor(24, 24), clWhite) << "a clear brush leaves the inside alone";

  canvas.brushStyle = bsSolid;
  canvas.brushColor = clTeal;
  canvas.ellipse(5, 5, 43, 43);
  EXPECT_EQ(image.pixelColor(24, 24), clTeal);
}

TEST(FontHeightTest, CellHeightsGiveTheLargestPixelSizeThatFits) {
  // Measured on Liberation Sans, what Arial resolves to here.
  ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
  const std::pair<int, int> facts[] = {{32, 29}, {16, 14}, {19, 17}, {27, 24}, {12, 11}, {13, 11}};
  for (const auto& [height, size] : facts)
    EXPECT_EQ(pixelSizeForCellHeight(QStringLiteral("arial"), height), size) << height;

  // The rule itself, for every height the window uses, regular and bold.
  for (const bool bold : {false, true}) {
    for (const int height : {11, 12, 13, 16, 19, 27, 32}) {
      const int size = pixelSizeForCellHeight(QStringLiteral("Arial"), height, bold);
      auto cell = [&](int pixels) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(pixels);
        f.setBold(bold);
        const QFontMetrics m(f);
        return m.ascent() + m.descent();
      };
      EXPECT_LE(cell(size), height) << height;
      for (int larger = size + 1; larger <= 2 * height; ++larger) EXPECT_GT(cell(larger), height) << height;
    }
  }
}

TEST_F(CanvasTest, TextStandsOnTheTopLeftOfItsCellAndAClearBrushPaintsNoBackground) {
  image = QImage(80, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  canvas.fontName = QStringLiteral("arial");
  canvas.fontHeight = 32;
  canvas.fontColor = clBlack;
  canvas.brushStyle = bsClear;
  canvas.textOut(10, 12, QStringLiteral("8"));

  QFont font(QStringLiteral("arial"));
  font.setPixelSize(29);
  const QFontMetrics metrics(font);
  const QRect glyph = metrics.boundingRect(QLatin1Char('8')).translated(10, 12 + metrics.ascent());
  int minX = 99, minY = 99, maxX = -1, maxY = -1;
  bool solid = false;
  for (const auto& [x, y] : marked()) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
    solid = solid || image.pixel(x, y) == qRgb(0, 0, 0);
  }
  EXPECT_TRUE(solid) << "the glyph has fully covered pixels";
  // The ink lies where the font puts the glyph below a baseline at y + ascent.
  EXPECT_NEAR(minX, glyph.left(), 1);
  EXPECT_NEAR(maxX, glyph.right(), 1);
  EXPECT_NEAR(minY, glyph.top(), 1);
  EXPECT_NEAR(maxY, glyph.bottom(), 1);
  EXPECT_GE(minY, 12);
  EXPECT_LT(maxY, 12 + 32);
  EXPECT_EQ(image.pixelColor(10, 12), clWhite) << "no background with a clear brush";

  canvas.brushStyle = bsSolid;
  canvas.brushColor = clTeal;
  canvas.textOut(40, 12, QStringLiteral("8"));
  EXPECT_EQ(image.pixelColor(40, 12), clTeal) << "an opaque brush fills the text cell";
  EXPECT_EQ(image.pixelColor(40, 12 + 31), clTeal);
  EXPECT_EQ(image.pixelColor(40, 12 + 32), clWhite);
}

// Texts are laid out once per font and kept; what is drawn from the kept
// layout must be what drawing the text afresh gives, in every font the
// canvas has used before, in any colour and over either brush.
TEST(CanvasTextTest, KeptLayoutsDrawWhatFreshTextDraws) {
  struct Case {
    int height;
    bool bold;
    TColor colour;
    TBrushStyle brush;
    QString text;
  };
  // One canvas through all cases, so that every case after the first finds
  // layouts kept from earlier ones: the same text in another size, weight or
  // colour must not come out of the wrong font.
  const Case cases[] = {
      {16, false, clGray, bsClear, QStringLiteral("3")},   {16, true, clGray, bsClear, QStringLiteral("3")},
      {32, false, clMaroon, bsClear, QStringLiteral("3")}, {16, false, clBlack, bsClear, QStringLiteral("3")},
      {32, false, clBlack, bsSolid, QStringLiteral("5")},  {19, true, clRed, bsClear, QStringLiteral("15")},
      {16, false, clGray, bsClear, QStringLiteral("1")},   {32, false, clWhite, bsClear, QStringLiteral("0")},
      {16, false, clGray, bsClear, QStringLiteral("3")},
  };
  QImage image(80, 60, QImage::Format_RGB32);
  TCanvas canvas(&image, nullptr);
  for (const Case& c : cases) {
    for (int round = 0; round < 2; ++round) {  // laid out, then kept
      image.fill(clTeal);
      canvas.fontName = QStringLiteral("arial");
      canvas.fontHeight = c.height;
      canvas.fontStyle.bold = c.bold;
      canvas.fontColor = c.colour;
      canvas.brushStyle = c.brush;
      canvas.brushColor = clWhite;
      canvas.textOut(9, 7, c.text);

      QImage expected(image.size(), QImage::Format_RGB32);
      expected.fill(clTeal);
      QFont font(QStringLiteral("arial"));
      font.setPixelSize(pixelSizeForCellHeight(QStringLiteral("arial"), c.height, c.bold));
      font.setBold(c.bold);
      const QFontMetrics metrics(font);
      QPainter painter(&expected);
      if (c.brush == bsSolid)
        painter.fillRect(QRect(9, 7, metrics.horizontalAdvance(c.text), metrics.ascent() + metrics.descent()),
                         clWhite);
      painter.setFont(font);
      painter.setPen(c.colour);
      painter.drawText(QPoint(9, 7 + metrics.ascent()), c.text);
      painter.end();
      EXPECT_TRUE(image == expected) << c.text.toStdString() << " at " << c.height << (c.bold ? " bold" : "")
                                     << ", round " << round;
    }
  }
}

// Every kind of operation, drawn one by one and inside a batch (with a batch
// nested in it), lands on the same pixels and tells the owner as often.
TEST(CanvasBatchTest, BatchDrawsTheSamePixelsAndTellsTheOwnerAfterEachOperation) {
  auto scene = [](TCanvas& c, bool batched) {
    std::optional<TCanvas::TBatch> outer;
    if (batched) outer.emplace(&c);
    c.brushStyle = bsSolid;
    c.brushColor = clWhite;
    c.fillRect(0, 0, 100, 70);
    c.penColor = clBlack;
    c.moveTo(0, 10);
    c.lineTo(100, 10);
    c.penColor = clRed;
    c.brushStyle = bsClear;
    c.ellipse(5, 5, 43, 43);
    {
      std::optional<TCanvas::TBatch> inner;
      if (batched) inner.emplace(&c);
      c.fontName = QStringLiteral("arial");
      c.fontHeight = 16;
      c.fontColor = clGray;
      c.textOut(20, 16, QStringLiteral("4"));
      c.brushStyle = bsSolid;
      c.brushColor = clTeal;
      c.rectangle(50, 20, 60, 36);
    }
    c.fontHeight = 32;
    c.fontColor = clMaroon;
    c.brushStyle = bsClear;
    c.textOut(60, 30, QStringLiteral("2"));
    c.penColor = clHintGreen;
    c.frameRect(70, 5, 80, 21);
    c.penWidth = 3;
    c.moveTo(5, 60);
    c.lineTo(90, 50);
    c.penWidth = 1;
  };

  QImage single(100, 70, QImage::Format_RGB32), batched(100, 70, QImage::Format_RGB32);
  int singleChanges = 0, batchedChanges = 0;
  TCanvas one(&single, [&] { ++singleChanges; });
  TCanvas many(&batched, [&] { ++batchedChanges; });
  scene(one, false);
  scene(many, true);
  EXPECT_TRUE(single == batched);
  EXPECT_EQ(batchedChanges, singleChanges);
  EXPECT_EQ(singleChanges, 8);

  // A canvas turned to another image inside a batch draws on that image.
  QImage other(20, 20, QImage::Format_RGB32);
  other.fill(Qt::white);
  const QImage before = batched.copy();
  {
    const TCanvas::TBatch batch(&many);
    many.setImage(&other);
    many.brushStyle = bsSolid;
    many.brushColor = clBlue;
    many.fillRect(0, 0, 5, 5);
    many.setImage(&batched);
  }
  EXPECT_EQ(other.pixelColor(2, 2), clBlue);
  EXPECT_TRUE(batched == before);
}

}  // namespace

// At a scale, a pixel of the caller is a block of the image: toImage(v) is
// where the block of v begins, and fromImage finds the block of an image
// pixel, on either side of zero.
TEST(CanvasScaleTest, ImagePixelsFallInTheBlockOfTheirCallersPixel) {
  const std::pair<int, int> scales[] = {{1, 1}, {2, 1}, {60, 48}, {56, 48}, {7, 3}, {240, 48}};
  for (const auto& [num, den] : scales) {
    QImage image(1, 1, QImage::Format_RGB32);
    TCanvas canvas(&image, nullptr);
    canvas.setScale(num, den);
    EXPECT_EQ(canvas.isScaled(), num != den);
    for (int v = -100; v <= 100; ++v) {
      EXPECT_EQ(canvas.toImage(v), static_cast<int>(std::floor(double(v) * num / den))) << num << "/" << den;
      const int c = canvas.fromImage(v);
      EXPECT_LE(canvas.toImage(c), v) << v << " at " << num << "/" << den;
      EXPECT_GT(canvas.toImage(c + 1), v) << v << " at " << num << "/" << den;
    }
  }
  // A scale below 1 counts as 1.
  QImage image(1, 1, QImage::Format_RGB32);
  TCanvas canvas(&image, nullptr);
  canvas.setScale(1, 2);
  EXPECT_FALSE(canvas.isScaled());
  EXPECT_EQ(canvas.toImage(10), 10);
}

// Fills, outlines and straight lines in every direction at a scale land on
// exactly the blocks of the pixels that they cover unscaled.
TEST(CanvasScaleTest, FillsAndStraightLinesCoverTheBlocksOfTheirPixels) {
  auto scene = [](TCanvas& c) {
    c.brushStyle = bsSolid;
    c.brushColor = clWhite;
    c.fillRect(0, 0, 30, 20);
    c.penColor = clBlack;
    c.moveTo(0, 1);
    c.lineTo(30, 1);  // to the right
    c.moveTo(28, 17);
    c.lineTo(3, 17);  // to the left
    c.penColor = clFuchsia;
    c.moveTo(5, 2);
    c.lineTo(5, 19);  // down
    c.moveTo(24, 18);
    c.lineTo(24, 4);  // up
    c.brushColor = clTeal;
    c.penColor = clBlue;
    c.rectangle(8, 6, 14, 12);
    c.penColor = clRed;
    c.frameRect(16, 3, 17, 4);  // one pixel
    c.brushColor = clGray;
    c.fillRect(18, 8, 22, 15);
  };
  QImage plain(30, 20, QImage::Format_RGB32);
  TCanvas flat(&plain, nullptr);
  scene(flat);
  for (const auto& [num, den] : {std::pair{2, 1}, std::pair{60, 48}, std::pair{56, 48}, std::pair{7, 3}}) {
    QImage big(1, 1, QImage::Format_RGB32);
    TCanvas scaled(&big, nullptr);
    scaled.setScale(num, den);
    big = QImage(scaled.toImage(30), scaled.toImage(20), QImage::Format_RGB32);
    big.fill(clMaroon);
    scene(scaled);
    int wrong = 0;
    for (int y = 0; y < big.height(); ++y)
      for (int x = 0; x < big.width(); ++x)
        if (big.pixel(x, y) != plain.pixel(scaled.fromImage(x), scaled.fromImage(y))) ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels off their block at " << num << "/" << den;
  }
}

// Text at a scale is set in the font of the scaled height, from the start of
// its block; ellipses stay in their scaled box, in the pen's colour only.
TEST(CanvasScaleTest, TextAndEllipsesGrowWithTheScale) {
  QImage image(1, 1, QImage::Format_RGB32);
  TCanvas canvas(&image, nullptr);
  canvas.setScale(60, 48);
  image = QImage(canvas.toImage(60), canvas.toImage(60), QImage::Format_RGB32);
  image.fill(clWhite);
  canvas.fontName = QStringLiteral("arial");
  canvas.fontHeight = 32;
  canvas.fontColor = clBlack;
  canvas.brushStyle = bsClear;
  canvas.textOut(16, 8, QStringLiteral("5"));
  QImage expected(image.size(), QImage::Format_RGB32);
  expected.fill(clWhite);
  QFont font(QStringLiteral("arial"));
  font.setPixelSize(pixelSizeForCellHeight(QStringLiteral("arial"), 40));  // 32 * 60 / 48
  QPainter painter(&expected);
  painter.setFont(font);
  painter.setPen(clBlack);
  painter.drawText(QPoint(20, 10 + QFontMetrics(font).ascent()), QStringLiteral("5"));
  painter.end();
  EXPECT_TRUE(image == expected) << "the digit in the font of cell height 40 at (20, 10)";

  for (const auto& [num, den] : {std::pair{2, 1}, std::pair{60, 48}}) {
    canvas.setScale(num, den);
    image = QImage(canvas.toImage(48), canvas.toImage(48), QImage::Format_RGB32);
    image.fill(clWhite);
    canvas.penColor = clRed;
    canvas.ellipse(5, 5, 43, 43);
    int minX = 999, minY = 999, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
        EXPECT_EQ(image.pixelColor(x, y), clRed) << "no blended pixels: " << x << "," << y;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
    EXPECT_EQ(minX, canvas.toImage(5)) << num << "/" << den;
    EXPECT_EQ(minY, canvas.toImage(5));
    EXPECT_EQ(maxX, canvas.toImage(43) - 1);
    EXPECT_EQ(maxY, canvas.toImage(43) - 1);
  }
}
