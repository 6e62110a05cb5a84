// The sides between the cells of a straightened board: where each side's
// line runs, and how dark it is.
//
// Each side is measured on its own, where the line runs there, so that a
// page that curves a little bends no side out of reach. A side's measure is
// the darkness of its line summed across it, which blur leaves as it is: a
// wall's is several times a thin line's, grey or dotted.
#include <algorithm>
#include <cmath>

#include "reader_stages.h"

namespace {

// The darkness across a stretch of line: the mean of the rows (vertical) or
// columns (horizontal) from..to of a band of the darkness around the line,
// indexed by the picture's pixel across the line.
std::vector<double> across(const cv::Mat& dark, bool vertical, double line, double from, double to, double reach) {
  const int a = std::clamp(int(std::floor(line - reach)), 0, vertical ? dark.cols - 1 : dark.rows - 1);
  const int b = std::clamp(int(std::ceil(line + reach)), a + 1, vertical ? dark.cols : dark.rows);
  const int f = std::clamp(int(std::floor(from)), 0, vertical ? dark.rows - 1 : dark.cols - 1);
  const int t = std::clamp(int(std::ceil(to)), f + 1, vertical ? dark.rows : dark.cols);
  cv::Mat mean;
  if (vertical) {
    cv::reduce(dark(cv::Range(f, t), cv::Range(a, b)), mean, 0, cv::REDUCE_AVG, CV_64F);
  } else {
    cv::reduce(dark(cv::Range(a, b), cv::Range(f, t)), mean, 1, cv::REDUCE_AVG, CV_64F);
  }
  std::vector<double> profile(std::size_t(a), 0.0);
  for (std::size_t i = 0; i < mean.total(); ++i) profile.push_back(mean.at<double>(int(i)));
  return profile;
}

// The darkest place of a profile within reach of around, each pixel counted
// with half of its two neighbours.
double peakAt(const std::vector<double>& profile, double around, double reach) {
  const int a = std::clamp(int(std::floor(around - reach)), 0, int(profile.size()) - 1);
  const int b = std::clamp(int(std::ceil(around + reach)), 0, int(profile.size()) - 1);
  int best = a;
  double bestValue = -1;
  for (int i = a; i <= b; ++i) {
    double v = profile[std::size_t(i)];
    if (i > 0) v += 0.5 * profile[std::size_t(i - 1)];
    if (i + 1 < int(profile.size())) v += 0.5 * profile[std::size_t(i) + 1];
    if (v > bestValue) {
      bestValue = v;
      best = i;
    }
  }
  return best;
}

double meanOf(const std::vector<double>& profile, double from, double to) {
  const int a = std::clamp(int(std::floor(from)), 0, int(profile.size()) - 1);
  const int b = std::clamp(int(std::ceil(to)), 0, int(profile.size()) - 1);
  double s = 0;
  for (int i = a; i <= b; ++i) s += profile[std::size_t(i)];
  return s / (b - a + 1);
}

// The darkness of the line at `at`, summed across it over half-width hw,
// less the paper beside it, in shares of the pitch.
double lineMeasure(const std::vector<double>& profile, double at, double hw, double flank, double pitch) {
  const double base = std::min(meanOf(profile, at - hw - flank, at - hw), meanOf(profile, at + hw, at + hw + flank));
  const int a = std::clamp(int(std::floor(at - hw)), 0, int(profile.size()) - 1);
  const int b = std::clamp(int(std::ceil(at + hw)), 0, int(profile.size()) - 1);
  double sum = 0;
  for (int i = a; i <= b; ++i) sum += std::max(0.0, profile[std::size_t(i)] - base);
  return sum / pitch;
}

const cv::Mat& linesOf(const TBoardView& view) {
  return view.lineDarkness.empty() ? view.darkness : view.lineDarkness;
}

double pitchOf(const TBoardView& view) {
  return std::min((view.xs.back() - view.xs.front()) / view.columns, (view.ys.back() - view.ys.front()) / view.rows);
}

// Where a stretch of line runs: from the ends of the stretch, where no digit
// reaches.
double placeStretch(const cv::Mat& dark, bool vertical, double line, double from, double to, double pitch) {
  const double len = to - from, reach = 0.45 * pitch, search = 0.15 * pitch;
  std::vector<double> p1 = across(dark, vertical, line, from + 0.03 * len, from + 0.2 * len, reach + search);
  const std::vector<double> p2 = across(dark, vertical, line, to - 0.2 * len, to - 0.03 * len, reach + search);
  for (std::size_t k = 0; k < p1.size() && k < p2.size(); ++k) p1[k] += p2[k];
  return peakAt(p1, line, search);
}

// A line's stretches smoothed along it: each one's offset from the line
// becomes the median of its own and its neighbours'.
std::vector<double> smoothed(const std::vector<double>& at, double line) {
  std::vector<double> out(at.size());
  for (std::size_t k = 0; k < at.size(); ++k) {
    std::vector<double> near;
    for (std::size_t q = (k == 0 ? 0 : k - 1); q <= std::min(at.size() - 1, k + 1); ++q) near.push_back(at[q] - line);
    std::sort(near.begin(), near.end());
    out[k] = line + near[near.size() / 2];
  }
  return out;
}

void measureSide(const cv::Mat& dark, TSide& side, bool vertical, double from, double to, double pitch) {
  const double hw = std::max(1.5, 0.1 * pitch), flank = std::max(1.0, 0.06 * pitch), reach = 0.45 * pitch;
  const double len = to - from;
  const double a = from + 0.1 * len, b = to - 0.1 * len;
  const std::vector<double> whole = across(dark, vertical, side.at, a, b, reach);
  side.at = peakAt(whole, side.at, 0.05 * pitch + 1);
  side.whole = lineMeasure(whole, side.at, hw, flank, pitch);
  for (int k = 0; k < sideParts; ++k) {
    const double pa = a + (b - a) * k / sideParts, pb = a + (b - a) * (k + 1) / sideParts;
    side.part[std::size_t(k)] = lineMeasure(across(dark, vertical, side.at, pa, pb, reach), side.at, hw, flank, pitch);
  }
}

}  // namespace

TSides placeSides(const TBoardView& view) {
  const int n = view.columns, m = view.rows;
  TSides sides;
  sides.columns = n;
  sides.rows = m;
  sides.vertical.resize((std::size_t(n) + 1) * std::size_t(m));
  sides.horizontal.resize((std::size_t(m) + 1) * std::size_t(n));
  const double pitch = pitchOf(view);
  for (int i = 0; i <= n; ++i) {
    const double x = view.xs[std::size_t(i)];
    std::vector<double> at(std::size_t(m), 0.0);
    for (int j = 0; j < m; ++j)
      at[std::size_t(j)] =
          placeStretch(linesOf(view), true, x, view.ys[std::size_t(j)], view.ys[std::size_t(j) + 1], pitch);
    at = smoothed(at, x);
    for (int j = 0; j < m; ++j) sides.v(i, j).at = at[std::size_t(j)];
  }
  for (int j = 0; j <= m; ++j) {
    const double y = view.ys[std::size_t(j)];
    std::vector<double> at(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
      at[std::size_t(i)] =
          placeStretch(linesOf(view), false, y, view.xs[std::size_t(i)], view.xs[std::size_t(i) + 1], pitch);
    at = smoothed(at, y);
    for (int i = 0; i < n; ++i) sides.h(j, i).at = at[std::size_t(i)];
  }
  return sides;
}

void measureSides(const TBoardView& view, TSides& sides) {
  const int n = view.columns, m = view.rows;
  const double pitch = pitchOf(view);
  // The vertical sides run between the horizontal lines as placed; the
  // horizontal sides between the vertical lines as measured.
  const TSides placed = sides;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < m; ++j)
      measureSide(linesOf(view), sides.v(i, j), true, placed.h(j, std::min(i, n - 1)).at,
                  placed.h(j + 1, std::min(i, n - 1)).at, pitch);
  for (int j = 0; j <= m; ++j)
    for (int i = 0; i < n; ++i)
      measureSide(linesOf(view), sides.h(j, i), false, sides.v(i, std::min(j, m - 1)).at,
                  sides.v(i + 1, std::min(j, m - 1)).at, pitch);
}
