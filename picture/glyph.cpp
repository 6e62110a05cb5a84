// A digit's ink in a cell, and its features.
#include "glyph.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

// A speck: a part of the ink of at most this share of the inside.
constexpr double speckShare = 0.004;
// A strip along an edge of the inside, narrower than this share of it, is
// what is left of a line.
constexpr double stripShare = 0.16;
// The weight of the proportions against the shape.
constexpr float aspectWeight = 6.0f;

}  // namespace

TInk findInk(const cv::Mat& inside) {
  TInk ink;
  if (inside.empty()) return ink;
  cv::Mat mask = inside > inkLevel;
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  const int w = inside.cols, h = inside.rows;
  const double speck = std::max(2.0, speckShare * w * h);
  cv::Rect box;
  cv::Mat kept = cv::Mat::zeros(inside.size(), CV_8U);
  for (int k = 1; k < count; ++k) {
    const int x = stats.at<int>(k, cv::CC_STAT_LEFT), y = stats.at<int>(k, cv::CC_STAT_TOP);
    const int cw = stats.at<int>(k, cv::CC_STAT_WIDTH), ch = stats.at<int>(k, cv::CC_STAT_HEIGHT);
    const int area = stats.at<int>(k, cv::CC_STAT_AREA);
    if (area < speck) continue;
    const bool left = x == 0, top = y == 0, right = x + cw == w, bottom = y + ch == h;
    const bool stripAcross = (left || right) && cw < stripShare * w && ch > 0.5 * h;
    const bool stripAlong = (top || bottom) && ch < stripShare * h && cw > 0.5 * w;
    const bool corner = (left || right) && (top || bottom) && cw < 0.3 * w && ch < 0.3 * h;
    if (stripAcross || stripAlong || corner) continue;
    // A part that leans on an edge with its middle near that edge is a
    // line's remains or the next cell's ink.
    const double cx = centroids.at<double>(k, 0), cy = centroids.at<double>(k, 1);
    if ((left && cx < 0.15 * w) || (right && cx > 0.85 * w) || (top && cy < 0.15 * h) || (bottom && cy > 0.85 * h))
      continue;
    box |= cv::Rect(x, y, cw, ch);
    kept.setTo(255, labels == k);
  }
  if (box.empty()) return ink;
  ink.box = box;
  ink.strokes = cv::countNonZero(kept);
  cv::Mat dark;
  inside.copyTo(dark, kept);
  ink.amount = cv::sum(dark)[0];
  return ink;
}

void glyphFeatures(const cv::Mat& inside, const cv::Rect& box, float* out) {
  std::fill(out, out + glyphFeatureCount, 0.0f);
  if (box.empty()) return;
  cv::Mat crop;
  cv::min(cv::max(inside(box), 0.0), 1.0, crop);
  const double scale = double(glyphSide) / std::max(box.width, box.height);
  const int w = std::clamp(int(std::lround(box.width * scale)), 1, glyphSide);
  const int h = std::clamp(int(std::lround(box.height * scale)), 1, glyphSide);
  cv::Mat small;
  cv::resize(crop, small, cv::Size(w, h), 0, 0, cv::INTER_AREA);
  cv::Mat square = cv::Mat::zeros(glyphSide, glyphSide, CV_32F);
  small.copyTo(square(cv::Rect((glyphSide - w) / 2, (glyphSide - h) / 2, w, h)));
  cv::GaussianBlur(square, square, cv::Size(3, 3), 0.6);
  // Ink of every weight alike: the strongest pixel counts 1.
  double top = 0;
  cv::minMaxLoc(square, nullptr, &top);
  if (top > 0) square /= top;
  for (int y = 0; y < glyphSide; ++y)
    for (int x = 0; x < glyphSide; ++x) out[y * glyphSide + x] = square.at<float>(y, x);
  out[std::size_t(glyphSide) * glyphSide] = aspectWeight * float(box.width) / float(box.height);
}
