// What a straightened board shows: a wall or a thin line on every side
// between two cells, and a digit or nothing in every cell.
//
// Each side is measured on its own, where the line runs there, so that a
// page that curves a little bends no side out of reach. A side's measure is
// the darkness of its line summed across it, which blur leaves as it is: a
// wall's is several times a thin line's, grey or dotted. On a board that
// shows its groups by colour the measure is the change of colour across the
// side. The measures of the inner sides fall into two kinds, which are told
// apart by where they gather, not by fixed levels, so that the reading
// follows the picture's own black and its own lines.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>

#include "glyph.h"
#include "picture_core.h"

namespace {

// A side is measured in this many parts along it; a wall is a wall all along.
constexpr int sideParts = 4;
// Ink of a digit, as a share of the cell's inside: at most this much is an
// empty cell, at least that much a digit.
constexpr double emptyInk = 0.004;
constexpr double digitInk = 0.014;

struct TSide {
  double at = 0;                         // the line's place across the side
  double whole = 0;                      // the measure of the whole side
  std::array<double, sideParts> part{};  // the measures of its parts
};

// The darkness across a stretch of line: the mean of the rows (vertical) or
// columns (horizontal) from..to of a band of the darkness around the line.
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
  std::vector<double> profile(std::size_t(mean.total()));
  for (std::size_t i = 0; i < profile.size(); ++i) profile[i] = mean.at<double>(int(i));
  // The profile starts at the band's first pixel: shift so that index 0 is
  // pixel a, by padding in front.
  profile.insert(profile.begin(), std::size_t(a), 0.0);
  return profile;
}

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

// The darkness of the line at `at`, summed across it over half-width hw,
// less the paper beside it, in shares of the pitch.
double lineMeasure(const std::vector<double>& profile, double at, double hw, double flank, double pitch) {
  const auto mean = [&profile](double from, double to) {
    const int a = std::clamp(int(std::floor(from)), 0, int(profile.size()) - 1);
    const int b = std::clamp(int(std::ceil(to)), 0, int(profile.size()) - 1);
    double s = 0;
    for (int i = a; i <= b; ++i) s += profile[std::size_t(i)];
    return s / (b - a + 1);
  };
  const double base = std::min(mean(at - hw - flank, at - hw), mean(at + hw, at + hw + flank));
  const int a = std::clamp(int(std::floor(at - hw)), 0, int(profile.size()) - 1);
  const int b = std::clamp(int(std::ceil(at + hw)), 0, int(profile.size()) - 1);
  double sum = 0;
  for (int i = a; i <= b; ++i) sum += std::max(0.0, profile[std::size_t(i)] - base);
  return sum / pitch;
}

// Two kinds among the measures of the inner sides: the thin lines' and the
// walls', the threshold between them, and how far apart they stand against
// their spread.
struct TSplit {
  double thin = 0, wall = 0, threshold = 0, separation = 0;
  bool valid = false;
};

TSplit splitKinds(std::vector<double> values, double least) {
  TSplit s;
  if (values.size() < 4) return s;
  std::sort(values.begin(), values.end());
  s.thin = values[values.size() * 15 / 100];
  s.wall = values[values.size() * 85 / 100];
  std::size_t walls = 0;
  for (int round = 0; round < 20; ++round) {
    const double t = (s.thin + s.wall) / 2;
    double sum0 = 0, sum1 = 0;
    std::size_t n0 = 0, n1 = 0;
    for (double v : values) {
      if (v > t) {
        sum1 += v;
        ++n1;
      } else {
        sum0 += v;
        ++n0;
      }
    }
    if (n0 == 0 || n1 == 0) return s;
    s.thin = sum0 / double(n0);
    s.wall = sum1 / double(n1);
    walls = n1;
  }
  s.threshold = (s.thin + s.wall) / 2;
  double spread = 0;
  for (double v : values) spread += std::min(std::abs(v - s.thin), std::abs(v - s.wall));
  spread /= double(values.size());
  s.separation = (s.wall - s.thin) / (2 * spread + 1e-9);
  const double share = double(walls) / double(values.size());
  s.valid = s.wall - s.thin >= least && s.separation >= 3 && share >= 0.05 && share <= 0.95;
  return s;
}

// How surely a value lies on its side of the split: 0 at the threshold, 1 at
// its kind's middle and beyond.
float sureness(const TSplit& s, double v) {
  return float(std::clamp(std::abs(v - s.threshold) / (0.5 * (s.wall - s.thin)), 0.0, 1.0));
}

// The lines' measures in log terms, so that their kinds gather evenly.
double logMeasure(double v) { return std::log(v + 0.003); }

}  // namespace

bool readCells(const TBoardView& view, TSeenBoard& seen) {
  const int n = view.columns, m = view.rows;
  seen = TSeenBoard{};
  seen.width = std::uint8_t(n);
  seen.height = std::uint8_t(m);
  const cv::Mat& dark = view.darkness;
  const double pitch = std::min((view.xs.back() - view.xs.front()) / n, (view.ys.back() - view.ys.front()) / m);
  if (pitch < 6) return false;
  const double reach = 0.45 * pitch, search = 0.15 * pitch;
  const double hw = std::max(1.5, 0.1 * pitch), flank = std::max(1.0, 0.06 * pitch);

  // vside[i][j]: vertical line i (0..n) beside row j; hside[j][i]: horizontal
  // line j (0..m) above or below column i.
  std::vector<std::vector<TSide>> vside((std::size_t(n) + 1), std::vector<TSide>(std::size_t(m)));
  std::vector<std::vector<TSide>> hside((std::size_t(m) + 1), std::vector<TSide>(std::size_t(n)));

  // First where each stretch of line runs: from the ends of the stretch, where
  // no digit reaches, then smoothed along the line.
  const auto place = [&](bool vertical, double line, double from, double to) {
    const double len = to - from;
    std::vector<double> p1 = across(dark, vertical, line, from + 0.03 * len, from + 0.2 * len, reach + search);
    const std::vector<double> p2 = across(dark, vertical, line, to - 0.2 * len, to - 0.03 * len, reach + search);
    for (std::size_t k = 0; k < p1.size() && k < p2.size(); ++k) p1[k] += p2[k];
    return peakAt(p1, line, search);
  };
  const auto smooth = [](std::vector<double>& at, const std::vector<double>& line) {
    std::vector<double> off(at.size());
    for (std::size_t k = 0; k < at.size(); ++k) off[k] = at[k] - line[k];
    for (std::size_t k = 0; k < at.size(); ++k) {
      std::vector<double> near;
      for (std::size_t q = (k == 0 ? 0 : k - 1); q <= std::min(at.size() - 1, k + 1); ++q) near.push_back(off[q]);
      std::sort(near.begin(), near.end());
      at[k] = line[k] + near[near.size() / 2];
    }
  };
  for (int i = 0; i <= n; ++i) {
    std::vector<double> at(std::size_t(m), 0.0), line(std::size_t(m), view.xs[std::size_t(i)]);
    for (int j = 0; j < m; ++j)
      at[std::size_t(j)] =
          place(true, view.xs[std::size_t(i)], view.ys[std::size_t(j)], view.ys[(std::size_t(j) + 1)]);
    smooth(at, line);
    for (int j = 0; j < m; ++j) vside[std::size_t(i)][std::size_t(j)].at = at[std::size_t(j)];
  }
  for (int j = 0; j <= m; ++j) {
    std::vector<double> at(std::size_t(n), 0.0), line(std::size_t(n), view.ys[std::size_t(j)]);
    for (int i = 0; i < n; ++i)
      at[std::size_t(i)] =
          place(false, view.ys[std::size_t(j)], view.xs[std::size_t(i)], view.xs[(std::size_t(i) + 1)]);
    smooth(at, line);
    for (int i = 0; i < n; ++i) hside[std::size_t(j)][std::size_t(i)].at = at[std::size_t(i)];
  }

  // Then each side's measure, whole and in parts.
  const auto measure = [&](TSide& side, bool vertical, double from, double to) {
    const double len = to - from;
    const double a = from + 0.1 * len, b = to - 0.1 * len;
    std::vector<double> whole = across(dark, vertical, side.at, a, b, reach);
    side.at = peakAt(whole, side.at, 0.05 * pitch + 1);
    side.whole = lineMeasure(whole, side.at, hw, flank, pitch);
    for (int k = 0; k < sideParts; ++k) {
      const double pa = a + (b - a) * k / sideParts, pb = a + (b - a) * (k + 1) / sideParts;
      side.part[std::size_t(k)] =
          lineMeasure(across(dark, vertical, side.at, pa, pb, reach), side.at, hw, flank, pitch);
    }
  };
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < m; ++j) {
      const double top = (hside[std::size_t(j)][std::size_t(std::min(i, n - 1))].at);
      const double bottom = (hside[(std::size_t(j) + 1)][std::size_t(std::min(i, n - 1))].at);
      measure(vside[std::size_t(i)][std::size_t(j)], true, top, bottom);
    }
  for (int j = 0; j <= m; ++j)
    for (int i = 0; i < n; ++i) {
      const double left = vside[std::size_t(i)][std::size_t(std::min(j, m - 1))].at;
      const double right = vside[(std::size_t(i) + 1)][std::size_t(std::min(j, m - 1))].at;
      measure(hside[std::size_t(j)][std::size_t(i)], false, left, right);
    }

  // The lines: the two kinds of the inner sides, with the border's walls to
  // say where a wall lies.
  std::vector<double> inner;
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < m; ++j) inner.push_back(logMeasure(vside[std::size_t(i)][std::size_t(j)].whole));
  for (int j = 1; j < m; ++j)
    for (int i = 0; i < n; ++i) inner.push_back(logMeasure(hside[std::size_t(j)][std::size_t(i)].whole));
  const TSplit lines = splitKinds(inner, std::log(1.6));

  // The colours: the change of colour across each inner side, between the
  // paper of the two cells beside it, leaving out their ink.
  cv::Mat colourF, lab;
  view.colour.convertTo(colourF, CV_32FC3, 1.0 / 255);
  cv::cvtColor(colourF, lab, cv::COLOR_BGR2Lab);
  const cv::Mat paper = dark < 0.3;
  const auto patch = [&](double x0, double y0, double x1, double y1) {
    const cv::Rect r = cv::Rect(cv::Point(int(std::min(x0, x1)), int(std::min(y0, y1))),
                                cv::Point(int(std::ceil(std::max(x0, x1))), int(std::ceil(std::max(y0, y1))))) &
                       cv::Rect(0, 0, lab.cols, lab.rows);
    if (r.empty()) return cv::Scalar();
    return cv::mean(lab(r), paper(r));
  };
  const auto change = [](const cv::Scalar& a, const cv::Scalar& b) {
    return std::sqrt(0.25 * (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
  };
  const double in0 = 0.12 * pitch, in1 = 0.3 * pitch;
  std::vector<double> vchange(std::size_t((n + 1) * m)), hchange(std::size_t((m + 1) * n));
  std::vector<double> colours;
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const double x = vside[std::size_t(i)][std::size_t(j)].at;
      const double y0 = view.ys[std::size_t(j)] + 0.2 * pitch, y1 = view.ys[(std::size_t(j) + 1)] - 0.2 * pitch;
      const double c = change(patch(x - in1, y0, x - in0, y1), patch(x + in0, y0, x + in1, y1));
      vchange[std::size_t(i) * std::size_t(m) + std::size_t(j)] = c;
      colours.push_back(c);
    }
  for (int j = 1; j < m; ++j)
    for (int i = 0; i < n; ++i) {
      const double y = hside[std::size_t(j)][std::size_t(i)].at;
      const double x0 = view.xs[std::size_t(i)] + 0.2 * pitch, x1 = view.xs[(std::size_t(i) + 1)] - 0.2 * pitch;
      const double c = change(patch(x0, y - in1, x1, y - in0), patch(x0, y + in0, x1, y + in1));
      hchange[std::size_t(j) * std::size_t(n) + std::size_t(i)] = c;
      colours.push_back(c);
    }
  const TSplit fills = splitKinds(colours, 8.0);

  if (!lines.valid && !fills.valid) return false;
  seen.byColour = fills.valid && (!lines.valid || fills.separation > lines.separation);
  seen.separation = float(seen.byColour ? fills.separation : lines.separation);

  // Fills of touching groups differ by more or less, the cells of one group
  // not at all: a side is a wall when its change stands well clear of the
  // group's own, and sure of it half as far again.
  const double colourThreshold = fills.thin + 0.4 * (fills.wall - fills.thin);
  const double colourSure = 0.5 * (colourThreshold - fills.thin);
  // Parts of a side too short to be measured alone.
  const bool partsMeasured = 0.8 * pitch / sideParts >= 8;
  const auto judge = [&](const TSide& side, double colourChange) {
    TSeenWall w{};
    if (seen.byColour) {
      w.wall = colourChange > colourThreshold ? 1.0f : 0.0f;
      w.certainty = float(std::clamp(std::abs(colourChange - colourThreshold) / colourSure, 0.0, 1.0));
      return w;
    }
    const double v = logMeasure(side.whole);
    const bool wall = v > lines.threshold;
    w.wall = wall ? 1.0f : 0.0f;
    w.certainty = sureness(lines, v);
    // Every part must agree: a wall rubbed out along part of it is in doubt.
    if (!partsMeasured) return w;
    for (double p : side.part) {
      const double u = logMeasure(p);
      w.certainty = (u > lines.threshold) == wall ? std::min(w.certainty, sureness(lines, u)) : 0.0f;
    }
    return w;
  };
  for (int j = 0; j < m; ++j)
    for (int i = 0; i + 1 < n; ++i)
      seen.right[j * n + i + 1] = judge(vside[(std::size_t(i) + 1)][std::size_t(j)],
                                        vchange[(std::size_t(i) + 1) * std::size_t(m) + std::size_t(j)]);
  for (int j = 0; j + 1 < m; ++j)
    for (int i = 0; i < n; ++i)
      seen.bottom[j * n + i + 1] = judge(hside[(std::size_t(j) + 1)][std::size_t(i)],
                                         hchange[(std::size_t(j) + 1) * std::size_t(n) + std::size_t(i)]);

  // The digits.
  struct TCellInk {
    TInk ink;
    double area = 0;
    TDigitGuess guess;
  };
  std::vector<TCellInk> found(std::size_t(n * m + 1));
  std::vector<float> features(glyphFeatureCount);
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * n + i + 1;
      const double left = vside[std::size_t(i)][std::size_t(j)].at,
                   right = vside[(std::size_t(i) + 1)][std::size_t(j)].at;
      const double top = hside[std::size_t(j)][std::size_t(i)].at,
                   bottom = hside[(std::size_t(j) + 1)][std::size_t(i)].at;
      const double w = right - left, h = bottom - top;
      const cv::Rect inside =
          cv::Rect(cv::Point(int(std::lround(left + cellInset * w)), int(std::lround(top + cellInset * h))),
                   cv::Point(int(std::lround(right - cellInset * w)), int(std::lround(bottom - cellInset * h)))) &
          cv::Rect(0, 0, dark.cols, dark.rows);
      TCellInk& c = found[std::size_t(a)];
      TSeenDigit& d = seen.digit[a];
      if (inside.width < 4 || inside.height < 4) {
        d = TSeenDigit{0, 1, 0.0f};
        continue;
      }
      const cv::Mat crop = dark(inside);
      c.area = double(inside.area());
      c.ink = findInk(crop);
      const double share = c.ink.amount / c.area;
      if (c.ink.box.empty() || share <= emptyInk) {
        d = TSeenDigit{0, 1, 1.0f};
        continue;
      }
      glyphFeatures(crop, c.ink.box, features.data());
      c.guess = classifyDigit(features.data());
      if (share < digitInk) {
        // Too little ink for a digit, too much for an empty cell.
        d = TSeenDigit{0, c.guess.best, float(0.5 * (digitInk - share) / (digitInk - emptyInk))};
        continue;
      }
      d = TSeenDigit{c.guess.best, c.guess.second, c.guess.certainty};
    }

  // A digit unlike the others of the board in height, or with much less ink
  // than the others of its kind, is in doubt: a digit rubbed out in part.
  std::vector<double> heights;
  std::array<std::vector<double>, 6> amounts;
  for (int a = 1; a <= n * m; ++a) {
    const TSeenDigit& d = seen.digit[a];
    if (d.best == 0 || d.certainty < sureCertainty) continue;
    heights.push_back(found[std::size_t(a)].ink.box.height / std::sqrt(found[std::size_t(a)].area));
    amounts[d.best].push_back(found[std::size_t(a)].ink.amount / found[std::size_t(a)].area);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  if (heights.size() >= 3) {
    const double usual = median(heights);
    for (int a = 1; a <= n * m; ++a) {
      TSeenDigit& d = seen.digit[a];
      if (d.best == 0) continue;
      const double h = found[std::size_t(a)].ink.box.height / std::sqrt(found[std::size_t(a)].area);
      if (h < 0.8 * usual || h > 1.25 * usual) d.certainty = std::min(d.certainty, 0.2f);
      const std::vector<double>& same = amounts[d.best];
      if (same.size() >= 2 && found[std::size_t(a)].ink.amount / found[std::size_t(a)].area < 0.6 * median(same))
        d.certainty = std::min(d.certainty, 0.2f);
    }
  }
  return true;
}
