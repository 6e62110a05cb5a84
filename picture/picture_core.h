// The reader's inside: the steps from pixels to a reading, each of which the
// tests and the benchmarks can run alone. The pictures are OpenCV matrices:
// 8-bit BGR, three channels.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "picture_reader.h"

// ---------------------------------------------------------------------------
// Decoding

struct TDecoded {
  TPictureFault fault = pfNone;  // pfNone: picture holds the pixels
  cv::Mat picture;               // CV_8UC3, BGR
};

// The pixels of a picture file's bytes (header first, see readPictureBytes).
TDecoded decodePicture(QByteArrayView bytes);

// The pixels of an image, as BGR.
cv::Mat pictureMatrix(const QImage& image);

// ---------------------------------------------------------------------------
// The board in the picture

// A board found: its outline's corners in the picture, and the picture
// straightened so that the outline is a rectangle.
struct TBoardView {
  std::array<cv::Point2f, 4> corners;  // top left, top right, bottom right, bottom left
  cv::Mat colour;                      // straightened, CV_8UC3
  cv::Mat darkness;                    // straightened, CV_32F: 0 paper, 1 the walls' black
  // The darkness less bright colours (a cursor's frame, red circles), which
  // are no lines; the sides are measured on it. Empty: the darkness.
  cv::Mat lineDarkness;
  int margin = 0;  // pixels around the outline in the straightened picture
  int columns = 0, rows = 0;
  // The lines' places in the straightened picture: columns + 1 across,
  // rows + 1 down, the outline's first and last.
  std::vector<double> xs, ys;
  double score = 0;  // how well the grid stands out; higher is better
};

// Finds the board: false when no outline holds a grid of 5-15 x 5-15 cells
// (a board turned on its side is turned back later).
bool findBoard(const cv::Mat& picture, TBoardView& view);

// ---------------------------------------------------------------------------
// What the board shows

// What was seen of one place, most likely first.
struct TSeenWall {
  float wall;  // how likely a wall, 0 to 1
  float certainty;
};

struct TSeenDigit {
  std::uint8_t best;    // 0 for an empty cell, else 1 to 5
  std::uint8_t second;  // the next most likely
  float certainty;
  // Whether a player wrote the digit rather than the puzzle giving it, and
  // how certain that is (below sureCertainty the digit is left out).
  bool played = false;
  float kindCertainty = 1.0f;
};

struct TSeenBoard {
  std::uint8_t width = 0, height = 0;
  TSeenWall right[maxCells + 1] = {};   // by cell; the last column's unused
  TSeenWall bottom[maxCells + 1] = {};  // by cell; the last row's unused
  TSeenDigit digit[maxCells + 1] = {};
  bool byColour = false;  // the walls were read from the colours of the groups
  float separation = 0;   // how far the walls stand out from the thin lines
};

// Reads walls and digits from a board found: false when the walls do not
// stand out from the thin lines.
bool readCells(const TBoardView& view, TSeenBoard& seen);

// The digit classifier: the most likely digit of the ink's features, the next
// one, and a certainty from 0 to 1.
struct TDigitGuess {
  std::uint8_t best = 0, second = 0;
  float certainty = 0;
  float distance = 0;  // to the nearest learnt digit of the best kind
};
TDigitGuess classifyDigit(const float* features);

// From what was seen to a reading: the board, the certainties, the solver's
// count and the bounded search for a reading with exactly one solution.
TPictureReading settleReading(const TSeenBoard& seen);

// The whole reading of a picture's pixels.
TPictureReading readPixels(const cv::Mat& picture);
