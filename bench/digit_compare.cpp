// The digit classifier against Tesseract on the same cells: pictures of every
// kind made as the tests make them, the board found and straightened by the
// reader, and each cell that holds a given read both ways. Prints the share
// read right and the time per digit of each: digit_compare [PER_KIND].
#include <tesseract/baseapi.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <opencv2/imgproc.hpp>

#include "glyph.h"
#include "picture_cases.h"
#include "picture_core.h"
#include "picture_maker.h"

// Both readers get the same crop of each given, so the two shares rest on the same digits. A
// picture whose board is not found with the right number of columns and rows is skipped and counts
// against neither.
int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is built, so this must be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const int perKind = argc > 1 ? std::atoi(argv[1]) : 8;
  tesseract::TessBaseAPI tess;
  if (tess.Init(nullptr, "eng") != 0) {
    std::fprintf(stderr, "digit_compare: Tesseract's English data is not installed\n");
    return 1;
  }
  tess.SetPageSegMode(tesseract::PSM_SINGLE_CHAR);
  tess.SetVariable("tessedit_char_whitelist", "12345");
  using clock = std::chrono::steady_clock;
  long digits = 0, ownRight = 0, tessRight = 0;
  double ownMs = 0, tessMs = 0;
  for (int k = 0; k < pictureKindCount; ++k)
    for (int i = 0; i < perKind; ++i) {
      const TMadePicture made = makePicture(TPictureKind(k), 500 + std::uint64_t(i));
      TBoardView view;
      if (!findBoard(matOf(made.image), view) || view.columns != made.board.width || view.rows != made.board.height)
        continue;
      for (int a = 1; a <= boardCells(made.board); ++a) {
        if (made.board.cells[a].kind != dkGiven) continue;
        // Cells are numbered from 1, row by row: on a board 15 wide, cell 17 gives column 1, row
        // 1.
        const int c = (a - 1) % made.board.width, r = (a - 1) / made.board.width;
        const double x0 = view.xs[std::size_t(c)], x1 = view.xs[std::size_t(c + 1)];
        const double y0 = view.ys[std::size_t(r)], y1 = view.ys[std::size_t(r + 1)];
        // Trims the same share off each side to leave the cell's lines out: were cellInset 0.1, a
        // cell from x 100 to 150 would give a crop from 105, 40 wide.
        const cv::Rect inside(int(x0 + cellInset * (x1 - x0)), int(y0 + cellInset * (y1 - y0)),
                              int((1 - 2 * cellInset) * (x1 - x0)), int((1 - 2 * cellInset) * (y1 - y0)));
        // The intersection keeps the crop within the matrix, since OpenCV throws on a region that
        // reaches outside it.
        const cv::Mat crop = view.darkness(inside & cv::Rect(0, 0, view.darkness.cols, view.darkness.rows));
        const int want = made.board.cells[a].digit;
        ++digits;
        auto start = clock::now();
        const TInk ink = findInk(crop);
        float features[glyphFeatureCount];
        glyphFeatures(crop, ink.box, features);
        if (!ink.box.empty() && classifyDigit(features).best == want) ++ownRight;
        ownMs += std::chrono::duration<double, std::milli>(clock::now() - start).count();
        // Tesseract reads dark text on white, with room around it.
        start = clock::now();
        cv::Mat grey;
        // Maps darkness 0 to 255 (white) and 1 to 0 (black).
        crop.convertTo(grey, CV_8U, -255, 255);
        cv::copyMakeBorder(grey, grey, 10, 10, 10, 10, cv::BORDER_CONSTANT, cv::Scalar(255));
        // The border already adds 20 rows, so only crops under 20 rows are enlarged: 10 rows
        // become 30, then 40 by a factor of 4/3.
        if (grey.rows < 40) cv::resize(grey, grey, cv::Size(), 40.0 / grey.rows, 40.0 / grey.rows, cv::INTER_CUBIC);
        tess.SetImage(grey.data, grey.cols, grey.rows, 1, int(grey.step));
        char* text = tess.GetUTF8Text();
        // Only the first character counts, as the text can end in line breaks. The caller owns the
        // returned array, hence the delete[] below.
        if (text && text[0] == char('0' + want)) ++tessRight;
        delete[] text;
        tessMs += std::chrono::duration<double, std::milli>(clock::now() - start).count();
      }
    }
  std::printf("%ld digits: classifier %.1f%% right, %.3f ms a digit; Tesseract %.1f%% right, %.3f ms a digit\n",
              digits, 100.0 * ownRight / std::max(1L, digits), ownMs / std::max(1L, digits),
              100.0 * tessRight / std::max(1L, digits), tessMs / std::max(1L, digits));
  return 0;
}
