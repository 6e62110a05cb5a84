// What the cells of a straightened board hold: nothing, a digit, or a
// player's notes; which digit; and whether the puzzle gave it or a player
// wrote it.
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "glyph.h"
#include "reader_stages.h"

namespace {

// Ink of a digit, as a share of the cell's inside: at most this much is an
// empty cell, at least that much a digit.
constexpr double emptyInk = 0.004;
constexpr double digitInk = 0.014;
// A mark no taller than this share of the cell, and than this share of the
// board's full digits, is small: a player's note rather than a digit.
constexpr double smallMark = 0.38;
constexpr double smallAgainstDigits = 0.72;
// Ink at least this dark is a stroke's core, whose colour is the ink's.
constexpr float coreLevel = 0.6f;
// Ink of at least this chroma (the largest channel less the smallest, 0 to
// 1) is coloured, below it black or grey.
constexpr float colouredChroma = 0.25f;
// The digits that uprightness weighs.
constexpr int uprightDigits = 8;

cv::Rect insideOf(const TSides& sides, int i, int j, const cv::Size& size) {
  const double left = sides.v(i, j).at, right = sides.v(i + 1, j).at;
  const double top = sides.h(j, i).at, bottom = sides.h(j + 1, i).at;
  const double w = right - left, h = bottom - top;
  return cv::Rect(cv::Point(int(std::lround(left + cellInset * w)), int(std::lround(top + cellInset * h))),
                  cv::Point(int(std::lround(right - cellInset * w)), int(std::lround(bottom - cellInset * h)))) &
         cv::Rect(0, 0, size.width, size.height);
}

// The darkness of a cell's inside without rings: a mark reaching across
// nearly all of the inside both ways (a circle drawn round the cell, a
// cursor's square) is no digit.
cv::Mat withoutRings(const cv::Mat& crop) {
  cv::Mat clean = crop.clone();
  const cv::Mat mask = crop > inkLevel;
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  const cv::Rect middle(int(0.3 * crop.cols), int(0.3 * crop.rows), int(0.4 * crop.cols), int(0.4 * crop.rows));
  for (int k = 1; k < count; ++k) {
    const bool across = stats.at<int>(k, cv::CC_STAT_WIDTH) > 0.85 * crop.cols &&
                        stats.at<int>(k, cv::CC_STAT_HEIGHT) > 0.85 * crop.rows;
    // A ring leaves the cell's middle free; a digit joined to a line's
    // remains does not.
    if (across && cv::countNonZero(labels(middle) == k) == 0) clean.setTo(0.0f, labels == k);
  }
  return clean;
}

// The colour and stroke weight of a mark's ink.
void measureInk(const cv::Mat& colour, const cv::Mat& crop, TCellMark& mark) {
  const cv::Mat core = crop(mark.ink.box) > coreLevel;
  if (cv::countNonZero(core) == 0) return;
  const cv::Scalar bgr = cv::mean(colour(mark.ink.box), core);
  const double high = std::max({bgr[0], bgr[1], bgr[2]}), low = std::min({bgr[0], bgr[1], bgr[2]});
  mark.chroma = float((high - low) / 255.0);
  mark.brightness = float(high / 255.0);
  cv::Mat pixel(1, 1, CV_8UC3, cv::Scalar(bgr[0], bgr[1], bgr[2])), hsv;
  cv::cvtColor(pixel, hsv, cv::COLOR_BGR2HSV);
  mark.hue = float(hsv.at<cv::Vec3b>(0)[0]);
  // A stroke of width w and length l has an area of w l and an edge of
  // about 2 l: its width is twice its area over its edge, whatever the
  // digit's shape.
  const cv::Mat ink = crop(mark.ink.box) > inkLevel;
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(ink, contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
  double edge = 0;
  for (const auto& contour : contours) edge += cv::arcLength(contour, true);
  if (edge > 0) mark.weight = float(2 * cv::countNonZero(ink) / edge / std::sqrt(mark.area));
}

// The parts of a mark's ink: their boxes and middles, specks left out.
struct TParts {
  int tallest = 0;
  double spread = 0;  // the largest distance between two parts' middles
};

TParts partsOf(const TCellMark& mark) {
  TParts parts;
  cv::Mat labels, stats, centroids;
  const cv::Mat box = mark.darkness(mark.ink.box);
  const int count = cv::connectedComponentsWithStats(box > inkLevel, labels, stats, centroids, 8, CV_32S);
  std::vector<cv::Point2d> middles;
  for (int k = 1; k < count; ++k) {
    if (stats.at<int>(k, cv::CC_STAT_AREA) < 3) continue;
    parts.tallest = std::max(parts.tallest, stats.at<int>(k, cv::CC_STAT_HEIGHT));
    middles.emplace_back(centroids.at<double>(k, 0), centroids.at<double>(k, 1));
  }
  for (std::size_t i = 0; i < middles.size(); ++i)
    for (std::size_t j = i + 1; j < middles.size(); ++j)
      parts.spread = std::max(parts.spread, cv::norm(middles[i] - middles[j]));
  return parts;
}

// Whether a mark is small against the cell and the board's full digits: a
// player's notes, or a digit rubbed out in part. Notes far apart in the cell
// are small each, though together they reach across it.
bool smallAgainst(const TCellMark& mark, double fullHeight) {
  const double side = std::sqrt(mark.area);
  const double small = std::min(smallMark * side / (1 - 2 * cellInset), smallAgainstDigits * fullHeight);
  if (mark.ink.box.height <= small) return true;
  const TParts parts = partsOf(mark);
  return parts.spread > 0.5 * side && parts.tallest <= small;
}

// The mean darkness of a mark's ink.
double inkDarkness(const TCellMark& mark) {
  const cv::Mat box = mark.darkness(mark.ink.box);
  return cv::mean(box, box > inkLevel)[0];
}

// Whether a small mark is surely a player's notes: small digits far apart
// in the cell (farther than the pieces of a broken digit), or ink much
// lighter than the board's digits. A small mark that is neither may be a
// digit rubbed out in part.
bool surelyNotes(const TCellMark& mark, double digitDarkness) {
  return partsOf(mark).spread > 0.5 * std::sqrt(mark.area) || inkDarkness(mark) < 0.75 * digitDarkness;
}

// The height of the board's full digits: the tall end of its marks' heights.
double fullDigitHeight(const std::vector<TCellMark>& marks) {
  std::vector<double> heights;
  for (const TCellMark& m : marks)
    if (!m.ink.box.empty()) heights.push_back(partsOf(m).tallest);
  if (heights.empty()) return 0;
  std::sort(heights.begin(), heights.end());
  return heights[heights.size() * 9 / 10];
}

}  // namespace

std::vector<TCellMark> findMarks(const TBoardView& view, const TSides& sides) {
  const int n = view.columns, m = view.rows;
  std::vector<TCellMark> marks(std::size_t(n * m + 1));
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) {
      TCellMark& mark = marks[std::size_t(j) * std::size_t(n) + std::size_t(i) + 1];
      mark.inside = insideOf(sides, i, j, view.darkness.size());
      if (mark.inside.width < 4 || mark.inside.height < 4) continue;
      mark.darkness = withoutRings(view.darkness(mark.inside));
      const cv::Mat& crop = mark.darkness;
      mark.area = double(mark.inside.area());
      mark.ink = findInk(crop);
      const double share = mark.ink.amount / mark.area;
      if (mark.ink.box.empty() || share <= emptyInk) continue;
      mark.kind = share < digitInk ? mkFaint : mkDigit;
      measureInk(view.colour(mark.inside), crop, mark);
    }
  // Small marks: a player's notes when surely so, else too little for a
  // digit and in doubt.
  const double full = fullDigitHeight(marks);
  std::vector<double> darkness;
  for (const TCellMark& mark : marks)
    if (mark.kind == mkDigit && !smallAgainst(mark, full)) darkness.push_back(inkDarkness(mark));
  std::sort(darkness.begin(), darkness.end());
  const double digitDarkness = darkness.empty() ? 1.0 : darkness[darkness.size() / 2];
  for (TCellMark& mark : marks)
    if (mark.kind != mkEmpty && smallAgainst(mark, full))
      mark.kind = surelyNotes(mark, digitDarkness) ? mkCandidates : mkFaint;
  return marks;
}

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A digit much shorter or taller than the board's others, or with much less
// ink than the others of its kind, is in doubt: a digit rubbed out in part.
void doubtOddDigits(const std::vector<TCellMark>& marks, TSeenBoard& seen) {
  const int cells = seen.width * seen.height;
  std::vector<double> heights;
  std::array<std::vector<double>, 6> amounts;
  for (int a = 1; a <= cells; ++a) {
    const TSeenDigit& d = seen.digit[a];
    if (d.best == 0 || d.certainty < sureCertainty) continue;
    heights.push_back(marks[std::size_t(a)].ink.box.height / std::sqrt(marks[std::size_t(a)].area));
    amounts[d.best].push_back(marks[std::size_t(a)].ink.amount / marks[std::size_t(a)].area);
  }
  if (heights.size() < 3) return;
  const double usual = median(heights);
  for (int a = 1; a <= cells; ++a) {
    TSeenDigit& d = seen.digit[a];
    if (d.best == 0) continue;
    const TCellMark& mark = marks[std::size_t(a)];
    const double h = mark.ink.box.height / std::sqrt(mark.area);
    if (h < 0.8 * usual || h > 1.25 * usual) d.certainty = std::min(d.certainty, 0.2f);
    const std::vector<double>& same = amounts[d.best];
    if (same.size() >= 2 && mark.ink.amount / mark.area < 0.6 * median(same))
      d.certainty = std::min(d.certainty, 0.2f);
  }
}

TDigitGuess classifyMark(const cv::Mat& darkness, const cv::Rect& box) {
  std::vector<float> features(glyphFeatureCount);
  glyphFeatures(darkness, box, features.data());
  return classifyDigit(features.data());
}

}  // namespace

void readDigits(const std::vector<TCellMark>& marks, TSeenBoard& seen) {
  for (std::size_t a = 1; a < marks.size(); ++a) {
    const TCellMark& mark = marks[a];
    TSeenDigit& d = seen.digit[a];
    if (mark.inside.width < 4 || mark.inside.height < 4) {
      d = TSeenDigit{0, 1, 0.0f};
    } else if (mark.kind == mkEmpty || mark.kind == mkCandidates) {
      d = TSeenDigit{0, 1, 1.0f};
    } else {
      const TDigitGuess guess = classifyMark(mark.darkness, mark.ink.box);
      const double share = mark.ink.amount / mark.area;
      // Too little ink for a digit, too much for an empty cell: in doubt.
      d = mark.kind == mkFaint
              ? TSeenDigit{0, guess.best,
                           float(std::clamp(0.5 * (digitInk - share) / (digitInk - emptyInk), 0.0, 0.45))}
              : TSeenDigit{guess.best, guess.second, guess.certainty};
    }
  }
  doubtOddDigits(marks, seen);
}

namespace {

bool coloured(const TCellMark& mark) { return mark.chroma >= colouredChroma; }

float chromaCertainty(const TCellMark& mark) {
  return std::clamp(std::abs(mark.chroma - colouredChroma) / 0.1f, 0.0f, 1.0f);
}

// Dark red ink: the givens of this program's own window, beside black
// digits a player put there.
bool darkRed(const TCellMark& mark) { return (mark.hue < 12 || mark.hue > 165) && mark.brightness < 0.65f; }

// Digits of one colour apart by stroke weight: the regular ones a player's,
// the bold ones given. True when the weights fall into two kinds.
bool tellByWeight(const std::vector<TCellMark>& marks, const std::vector<int>& digits, TSeenBoard& seen) {
  std::vector<float> weights;
  for (int a : digits) {
    // Strokes too thin to measure their width apart, or not measured.
    if (marks[std::size_t(a)].area < 400 || marks[std::size_t(a)].weight <= 0) return false;
    weights.push_back(marks[std::size_t(a)].weight);
  }
  if (weights.size() < 4) return false;
  std::sort(weights.begin(), weights.end());
  float light = weights.front(), bold = weights.back();
  for (int round = 0; round < 10; ++round) {
    const float mid = (light + bold) / 2;
    float sumLight = 0, sumBold = 0;
    int nLight = 0, nBold = 0;
    for (const float w : weights) {
      if (w > mid) {
        sumBold += w;
        ++nBold;
      } else {
        sumLight += w;
        ++nLight;
      }
    }
    if (nLight == 0 || nBold == 0) return false;
    light = sumLight / float(nLight);
    bold = sumBold / float(nBold);
  }
  // Two kinds only when they stand well apart against their spread.
  const float mid = (light + bold) / 2;
  float spread = 0;
  for (const float w : weights) spread += std::min(std::abs(w - light), std::abs(w - bold));
  spread /= float(weights.size());
  if (bold < 1.45f * light || bold - light < 6 * spread) return false;
  // Each kind holds digits of at least two values: a face may draw one
  // digit heavier than the others.
  std::array<bool, 6> boldValues{}, lightValues{};
  for (int a : digits) (marks[std::size_t(a)].weight > mid ? boldValues : lightValues)[seen.digit[a].best] = true;
  if (std::count(boldValues.begin(), boldValues.end(), true) < 2 ||
      std::count(lightValues.begin(), lightValues.end(), true) < 2)
    return false;
  for (int a : digits) {
    const float w = marks[std::size_t(a)].weight;
    seen.digit[a].played = w < mid;
    seen.digit[a].kindCertainty = std::clamp(std::abs(w - mid) / (0.25f * (bold - light)), 0.0f, 1.0f);
  }
  return true;
}

}  // namespace

void tellPlayed(const std::vector<TCellMark>& marks, TSeenBoard& seen) {
  std::vector<int> digits, colouredDigits;
  for (std::size_t a = 1; a < marks.size(); ++a)
    if (marks[a].kind == mkDigit && seen.digit[a].best != 0) {
      digits.push_back(int(a));
      if (coloured(marks[a])) colouredDigits.push_back(int(a));
    }
  for (int a : digits) seen.digit[a].played = false;
  if (colouredDigits.empty() || colouredDigits.size() == digits.size()) {
    tellByWeight(marks, digits, seen);
    return;
  }
  // Two colours: black or grey and a colour. The coloured digits are a
  // player's, unless they are dark red beside black: this program's own
  // window shows its givens so.
  int red = 0;
  for (int a : colouredDigits) red += darkRed(marks[std::size_t(a)]) ? 1 : 0;
  const bool colouredGiven = 2 * red > int(colouredDigits.size());
  for (int a : digits) {
    const TCellMark& mark = marks[std::size_t(a)];
    seen.digit[a].played = coloured(mark) != colouredGiven;
    seen.digit[a].kindCertainty = chromaCertainty(mark);
  }
}

double turnedDistance(const std::vector<TCellMark>& marks, int quarters) {
  static constexpr cv::RotateFlags turns[] = {cv::ROTATE_90_CLOCKWISE, cv::ROTATE_180, cv::ROTATE_90_COUNTERCLOCKWISE};
  double sum = 0;
  int count = 0;
  for (std::size_t a = 1; a < marks.size() && count < uprightDigits; ++a) {
    const TCellMark& mark = marks[a];
    if (mark.kind != mkDigit) continue;
    // Into a matrix of its own: rotating into the mark's own pixels would
    // garble them.
    cv::Mat turned;
    if (quarters % 4 != 0) {
      cv::rotate(mark.darkness, turned, turns[quarters % 4 - 1]);
    } else {
      turned = mark.darkness;
    }
    const TInk ink = findInk(turned);
    if (ink.box.empty()) continue;
    sum += classifyMark(turned, ink.box).distance;
    ++count;
  }
  return count == 0 ? 0 : sum / count;
}

TBoardLook lookAt(const TBoardView& view) {
  TBoardLook look;
  const double pitch =
      std::min((view.xs.back() - view.xs.front()) / view.columns, (view.ys.back() - view.ys.front()) / view.rows);
  if (pitch < 6) return look;
  look.sides = placeSides(view);
  measureSides(view, look.sides);
  look.marks = findMarks(view, look.sides);
  return look;
}

bool readLook(const TBoardView& view, const TBoardLook& look, TSeenBoard& seen) {
  seen = TSeenBoard{};
  seen.width = std::uint8_t(view.columns);
  seen.height = std::uint8_t(view.rows);
  if (look.marks.empty() || !tellGroups(view, look.sides, seen)) return false;
  readDigits(look.marks, seen);
  tellPlayed(look.marks, seen);
  return true;
}

bool readCells(const TBoardView& view, TSeenBoard& seen) { return readLook(view, lookAt(view), seen); }
