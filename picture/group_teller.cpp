// The groups of a board: which sides between its cells are walls.
//
// The measures of the inner sides fall into two kinds, which are told apart
// by where they gather, not by fixed levels, so that the reading follows the
// picture's own black and its own lines. On a board that shows its groups by
// colour the measure is the change of colour across the side; the reader
// takes whichever of the two splits stands out more.
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "reader_stages.h"

namespace {

// Two kinds among the measures of the inner sides: the thin lines' and the
// walls', the threshold between them, and how far apart they stand against
// their spread.
struct TSplit {
  double thin = 0, wall = 0, threshold = 0, separation = 0;
  bool valid = false;
};

// Two-means on the values, from the 15th and 85th percentiles.
std::size_t twoMeans(const std::vector<double>& values, TSplit& s) {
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
    if (n0 == 0 || n1 == 0) return 0;
    s.thin = sum0 / double(n0);
    s.wall = sum1 / double(n1);
    walls = n1;
  }
  return walls;
}

TSplit splitKinds(std::vector<double> values, double least) {
  TSplit s;
  if (values.size() < 4) return s;
  std::sort(values.begin(), values.end());
  s.thin = values[values.size() * 15 / 100];
  s.wall = values[values.size() * 85 / 100];
  const std::size_t walls = twoMeans(values, s);
  if (walls == 0) return s;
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

// The colour of the paper of the cells (CIE Lab, 8 bits), ink left out.
struct TPaper {
  cv::Mat lab, paper;
  cv::Scalar patch(double x0, double y0, double x1, double y1) const {
    const cv::Rect r = cv::Rect(cv::Point(int(std::min(x0, x1)), int(std::min(y0, y1))),
                                cv::Point(int(std::ceil(std::max(x0, x1))), int(std::ceil(std::max(y0, y1))))) &
                       cv::Rect(0, 0, lab.cols, lab.rows);
    if (r.empty()) return {};
    // 8-bit Lab holds L from 0 to 255; back to 0 to 100, as a and b are.
    cv::Scalar mean = cv::mean(lab(r), paper(r));
    mean[0] *= 100.0 / 255.0;
    return mean;
  }
};

double colourChange(const cv::Scalar& a, const cv::Scalar& b) {
  return std::sqrt(0.25 * (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// The change of colour across every inner side, between the paper of the two
// cells beside it: vertical sides first (by line, then row), then the
// horizontal ones (by line, then column), as innerMeasures lists them.
std::vector<double> colourChanges(const TBoardView& view, const TSides& sides, double pitch) {
  TPaper p;
  // In 8 bits: the conversion of floats costs a hundred times more.
  cv::cvtColor(view.colour, p.lab, cv::COLOR_BGR2Lab);
  p.paper = view.darkness < 0.3;
  const double in0 = 0.12 * pitch, in1 = 0.3 * pitch;
  std::vector<double> changes;
  for (int i = 1; i < sides.columns; ++i)
    for (int j = 0; j < sides.rows; ++j) {
      const double x = sides.v(i, j).at;
      const double y0 = view.ys[std::size_t(j)] + 0.2 * pitch, y1 = view.ys[std::size_t(j) + 1] - 0.2 * pitch;
      changes.push_back(colourChange(p.patch(x - in1, y0, x - in0, y1), p.patch(x + in0, y0, x + in1, y1)));
    }
  for (int j = 1; j < sides.rows; ++j)
    for (int i = 0; i < sides.columns; ++i) {
      const double y = sides.h(j, i).at;
      const double x0 = view.xs[std::size_t(i)] + 0.2 * pitch, x1 = view.xs[std::size_t(i) + 1] - 0.2 * pitch;
      changes.push_back(colourChange(p.patch(x0, y - in1, x1, y - in0), p.patch(x0, y + in0, x1, y + in1)));
    }
  return changes;
}

// The inner sides in the order of colourChanges.
std::vector<const TSide*> innerSides(const TSides& sides) {
  std::vector<const TSide*> inner;
  for (int i = 1; i < sides.columns; ++i)
    for (int j = 0; j < sides.rows; ++j) inner.push_back(&sides.v(i, j));
  for (int j = 1; j < sides.rows; ++j)
    for (int i = 0; i < sides.columns; ++i) inner.push_back(&sides.h(j, i));
  return inner;
}

// A side by its line's measure: every part must agree, as a wall rubbed out
// along part of it is in doubt.
TSeenWall byLine(const TSplit& lines, const TSide& side, bool partsMeasured) {
  const double v = logMeasure(side.whole);
  const bool wall = v > lines.threshold;
  TSeenWall w{wall ? 1.0f : 0.0f, sureness(lines, v)};
  if (!partsMeasured) return w;
  for (double p : side.part) {
    const double u = logMeasure(p);
    w.certainty = (u > lines.threshold) == wall ? std::min(w.certainty, sureness(lines, u)) : 0.0f;
  }
  return w;
}

// A side by its change of colour: fills of touching groups differ by more
// or less, the cells of one group not at all, so a side is a wall when its
// change stands well clear of the group's own, and sure of it half as far
// again.
TSeenWall byFill(const TSplit& fills, double change) {
  const double threshold = fills.thin + 0.4 * (fills.wall - fills.thin);
  const double sure = 0.5 * (threshold - fills.thin);
  return {change > threshold ? 1.0f : 0.0f, float(std::clamp(std::abs(change - threshold) / sure, 0.0, 1.0))};
}

}  // namespace

bool tellGroups(const TBoardView& view, const TSides& sides, TSeenBoard& seen) {
  const int n = view.columns, m = view.rows;
  const double pitch = std::min((view.xs.back() - view.xs.front()) / n, (view.ys.back() - view.ys.front()) / m);
  const std::vector<const TSide*> inner = innerSides(sides);
  std::vector<double> measures;
  measures.reserve(inner.size());
  for (const TSide* side : inner) measures.push_back(logMeasure(side->whole));
  const TSplit lines = splitKinds(measures, std::log(1.6));
  const std::vector<double> changes = colourChanges(view, sides, pitch);
  const TSplit fills = splitKinds(changes, 8.0);
  if (!lines.valid && !fills.valid) return false;
  seen.byColour = fills.valid && (!lines.valid || fills.separation > lines.separation);
  seen.separation = float(seen.byColour ? fills.separation : lines.separation);
  // Parts of a side too short to be measured alone.
  const bool partsMeasured = 0.8 * pitch / sideParts >= 8;
  std::size_t k = 0;
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < m; ++j, ++k)
      seen.right[j * n + i] = seen.byColour ? byFill(fills, changes[k]) : byLine(lines, *inner[k], partsMeasured);
  for (int j = 1; j < m; ++j)
    for (int i = 0; i < n; ++i, ++k)
      seen.bottom[(j - 1) * n + i + 1] =
          seen.byColour ? byFill(fills, changes[k]) : byLine(lines, *inner[k], partsMeasured);
  return true;
}
