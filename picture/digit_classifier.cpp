// The digit classifier: OpenCV's k nearest neighbours, learnt from the digits
// of Debian's fonts that digit_glyphs rendered when the program was built.
#include <algorithm>
#include <cmath>
#include <opencv2/ml.hpp>

#include "glyph.h"
#include "picture_core.h"

namespace {

#include "digit_glyphs.inc"

static_assert(sizeof digitGlyphFeatures / sizeof digitGlyphFeatures[0] ==
                  std::size_t(digitGlyphCount) * glyphFeatureCount,
              "the learnt digits have the features of glyph.h");

// The neighbours asked for: enough that the nearest of every kind is among them.
constexpr int neighbours = 120;
// The nearest digit of another kind must lie this much further (as a share
// of its distance) than the nearest of the best kind for a sure reading.
constexpr float sureMargin = 0.25f;
// Farther than this from every learnt digit, the ink is no digit that the
// classifier knows: in doubt.
constexpr float farthest = 4.5f;

cv::Ptr<cv::ml::KNearest> learnt() {
  const cv::Mat samples =
      cv::Mat(digitGlyphCount, glyphFeatureCount, CV_32F, const_cast<float*>(digitGlyphFeatures)).clone();
  cv::Mat responses(digitGlyphCount, 1, CV_32F);
  for (int i = 0; i < digitGlyphCount; ++i) responses.at<float>(i) = float(digitGlyphDigit[i]);
  cv::Ptr<cv::ml::KNearest> model = cv::ml::KNearest::create();
  model->setDefaultK(neighbours);
  model->setIsClassifier(true);
  model->train(samples, cv::ml::ROW_SAMPLE, responses);
  return model;
}

}  // namespace

TDigitGuess classifyDigit(const float* features) {
  static const cv::Ptr<cv::ml::KNearest> model = learnt();
  const cv::Mat sample(1, glyphFeatureCount, CV_32F, const_cast<float*>(features));
  cv::Mat results, responses, distances;
  model->findNearest(sample, neighbours, results, responses, distances);
  // The nearest distance of each kind among the neighbours; the farthest
  // neighbour's for a kind not among them.
  std::array<float, 6> nearest;
  nearest.fill(std::sqrt(distances.at<float>(neighbours - 1)));
  for (int k = neighbours - 1; k >= 0; --k) {
    const int d = std::clamp(int(std::lround(responses.at<float>(k))), 1, 5);
    nearest[std::size_t(d)] = std::min(nearest[std::size_t(d)], std::sqrt(distances.at<float>(k)));
  }
  TDigitGuess guess;
  guess.best = 1;
  for (std::uint8_t d = 2; d <= 5; ++d)
    if (nearest[d] < nearest[guess.best]) guess.best = d;
  guess.second = guess.best == 1 ? 2 : 1;
  for (std::uint8_t d = 1; d <= 5; ++d)
    if (d != guess.best && nearest[d] < nearest[guess.second]) guess.second = d;
  guess.distance = nearest[guess.best];
  const float margin = (nearest[guess.second] - guess.distance) / std::max(1e-6f, nearest[guess.second]);
  guess.certainty = std::clamp(margin / sureMargin, 0.0f, 1.0f);
  if (guess.distance > farthest) guess.certainty = std::min(guess.certainty, 0.3f);
  return guess;
}
