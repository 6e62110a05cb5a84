// A digit's ink in a cell, and the features the digit classifier compares.
//
// The reader and the tool that renders the digits the classifier learns from
// both go through these functions, so that a digit on a picture and a digit
// learnt from a font are measured alike.
#pragma once

#include <opencv2/core.hpp>

// The inside of a cell that is searched for a digit: the cell less this share
// of its side on each of its four sides, where the lines run.
constexpr double cellInset = 0.14;

// The darkness that counts as ink, on a scale where the paper is 0 and the
// walls' black is 1.
constexpr float inkLevel = 0.42f;

// The digit's picture that the classifier compares: its ink scaled to fit a
// square of this side, its proportions kept, and one more feature for its
// width against its height.
constexpr int glyphSide = 16;
constexpr int glyphFeatureCount = glyphSide * glyphSide + 1;

struct TInk {
  cv::Rect box;        // the digit's ink within the inside; empty when there is none
  double amount = 0;   // the darkness summed over the kept ink, in pixels of full ink
  double strokes = 0;  // the pixels of the kept ink above inkLevel
};

// The ink of a digit in the inside of a cell (CV_32F darkness, 0 paper and 1
// black): the parts above inkLevel, less specks and the remains of the lines
// along the inside's edges.
TInk findInk(const cv::Mat& inside);

// The features of the ink in the box: glyphFeatureCount values in out.
void glyphFeatures(const cv::Mat& inside, const cv::Rect& box, float* out);
