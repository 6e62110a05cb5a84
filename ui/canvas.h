// A small drawing surface over QPainter on a QImage, with the pixel rules the
// board's drawing is written for:
// - a line from A to B covers A and the pixels up to B, B excluded;
// - a filled rectangle (left, top, right, bottom) covers left <= x < right and
//   top <= y < bottom, and so does the outline of a rectangle;
// - an ellipse in a box stays within the same half-open box;
// - a positive font height is the height of the character cell in pixels
//   (ascent plus descent, internal leading included);
// - text is placed by the top-left corner of its character cell.
// Antialiasing is off for lines and shapes. Every operation lands in the
// image at once; the owner is told that the image changed, so that a widget
// showing it can schedule its update.
//
// A canvas may draw at a scale of at least 1: its callers keep their
// coordinates, and every pixel (x, y) that they address becomes the block of
// image pixels from toImage(x) to toImage(x + 1), exclusive, on each axis.
// Fills and straight lines cover exactly the blocks of their pixels, fonts
// are chosen at the scaled height, so that text stays crisp, and slanted
// lines and ellipses are drawn with a pen as wide as a block. At scale 1
// every operation draws what it draws without a scale.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

class QPainter;

using TColor = QColor;

// Colours of the board and the window.
inline const TColor clBlack{0, 0, 0};
inline const TColor clWhite{255, 255, 255};
inline const TColor clFuchsia{255, 0, 255};
inline const TColor clMaroon{128, 0, 0};
inline const TColor clGray{128, 128, 128};
inline const TColor clRed{255, 0, 0};
inline const TColor clBlue{0, 0, 255};
inline const TColor clTeal{0, 128, 128};
inline const TColor clHintGreen{0, 224, 0};

// The system's button-face colour: the window's background.
TColor clBtnFace();

enum TBrushStyle { bsSolid, bsClear };

struct TFontStyle {
  bool bold = false;
};

// The pixel size of a font face whose character cell (ascent + descent) is
// at most the given height: the largest such size, never below 1.
int pixelSizeForCellHeight(const QString& face, int cellHeight, bool bold = false);

class TCanvas {
 public:
  // image: the surface to draw on, owned elsewhere; changed: called after
  // every drawing operation (may be empty).
  TCanvas(QImage* image, std::function<void()> changed);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Pen: colour and width (width 1 throughout the program).
  TColor penColor = clBlack;
  int penWidth = 1;
  // Brush: colour and style; a clear brush fills nothing.
  TColor brushColor = clWhite;
  TBrushStyle brushStyle = bsSolid;
  // Font: face, positive cell height in pixels, bold or not, colour.
  QString fontName = QStringLiteral("Arial");
  int fontHeight = 12;
  TFontStyle fontStyle;
  TColor fontColor = clBlack;

  void moveTo(int x, int y);
  void lineTo(int x, int y);                                 // from the pen position to (x, y), (x, y) excluded
  void fillRect(int left, int top, int right, int bottom);   // brush colour
  void rectangle(int left, int top, int right, int bottom);  // pen outline, brush inside
  void frameRect(int left, int top, int right, int bottom);  // pen outline only
  void ellipse(int left, int top, int right, int bottom);    // pen outline, brush inside
  void textOut(int left, int top, const QString& text);      // top-left of the text cell

  QImage* image() const { return image_; }
  void setImage(QImage* image) { image_ = image; }

  // The scale numerator / denominator, at least 1 (a smaller one counts as 1).
  void setScale(int numerator, int denominator);
  bool isScaled() const { return scaleNum_ != scaleDen_; }
  // The image coordinate where the caller's coordinate v begins.
  int toImage(int v) const;
  // The caller's coordinate whose block holds the image coordinate v.
  int fromImage(int v) const;

  // While a batch is open, the operations draw through one painter kept open
  // on the image instead of opening one each; they land on the same pixels,
  // and the owner is still told after each one. A redraw of many cells is
  // one batch. Batches nest; the image must stay the same while one is open.
  class TBatch {
   public:
    explicit TBatch(TCanvas* canvas);  // canvas may be null: no batch
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

   private:
    TCanvas* canvas_;
  };

 private:
  class TPainterScope;

  // A font of the canvas, built once, with the texts laid out in it so far:
  // the board draws the same few digits over and over.
  struct TTextFont {
    QFont font;
    int ascent = 0;
    std::map<QString, QStaticText> texts;
  };
  TTextFont& textFont();
  static bool keepsLayout(const QString& text);
  // Drawing at a scale other than 1.
  void scaledLine(int x0, int y0, int x1, int y1);
  void scaledEllipse(int left, int top, int right, int bottom);
  int scaledLength(int length) const;

  QImage* image_;
  std::function<void()> changed_;
  int penX_ = 0;
  int penY_ = 0;
  std::map<std::tuple<QString, int, bool>, TTextFont> fonts_;
  std::unique_ptr<QPainter> batchPainter_;
  int batchDepth_ = 0;
  int scaleNum_ = 1;
  int scaleDen_ = 1;
};
