// Finding the board in a picture: outlines that could be a board's, each
// straightened and tried for a grid of 5-15 x 5-10 cells; the one whose grid
// stands out best is the board.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>

#include "picture_core.h"

namespace {

// The search for outlines works on the picture scaled to at most this side.
constexpr int searchSide = 1400;
// The straightened board is at most this many pixels on its long side.
constexpr int boardSide = 1500;
// Outlines tried, largest first.
constexpr int outlineLimit = 10;
// The smallest board searched for, in pixels of the scaled picture, and as a
// share of it.
constexpr double smallestBoard = 50.0 * 50.0;
constexpr double smallestShare = 0.002;
// How much a grid must stand out: its lines' darkness against the cells',
// as a share of the outline's.
constexpr double leastContrast = 0.06;
// The grid is counted on the board scaled to at most this many pixels across.
constexpr int countSide = 500;
// A column is as dark as the darkness that this share of its pixels reaches
// (the 70th percentile).
constexpr double lineShare = 0.7;

cv::Mat greyOf(const cv::Mat& picture) {
  cv::Mat grey;
  cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
  return grey;
}

// Darkness against the paper around: 0 where the picture is as light as the
// lightest paper within the kernel, towards 1 for black. Uneven light and
// shadows fall away, as they change slowly against the kernel.
cv::Mat darknessOf(const cv::Mat& grey, int kernel) {
  kernel = std::max(3, kernel | 1);
  cv::Mat paper;
  cv::dilate(grey, paper, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kernel, kernel)));
  cv::blur(paper, paper, cv::Size(kernel, kernel));
  cv::Mat g, p;
  grey.convertTo(g, CV_32F);
  paper.convertTo(p, CV_32F);
  cv::max(p, g, p);
  cv::Mat dark = (p - g) / cv::max(p, 40.0);
  return dark;
}

// The four corners of an outline, top left first and clockwise.
std::array<cv::Point2f, 4> cornersOf(const std::vector<cv::Point>& hull) {
  std::vector<cv::Point> quad;
  const double perimeter = cv::arcLength(hull, true);
  for (const double share : {0.01, 0.02, 0.03, 0.045}) {
    cv::approxPolyDP(hull, quad, share * perimeter, true);
    if (quad.size() == 4) break;
  }
  const std::vector<cv::Point>& points = quad.size() == 4 ? quad : hull;
  std::array<cv::Point2f, 4> c;
  const auto by = [&points](auto key) {
    return cv::Point2f(*std::max_element(points.begin(), points.end(),
                                         [&key](const cv::Point& a, const cv::Point& b) { return key(a) < key(b); }));
  };
  c[0] = by([](const cv::Point& p) { return -(p.x + p.y); });
  c[1] = by([](const cv::Point& p) { return p.x - p.y; });
  c[2] = by([](const cv::Point& p) { return p.x + p.y; });
  c[3] = by([](const cv::Point& p) { return p.y - p.x; });
  return c;
}

double distance(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The outlines that could be a board's: the convex outlines of the dark
// parts that are nearly four-sided, largest first, without repeats.
std::vector<std::array<cv::Point2f, 4>> outlines(const cv::Mat& grey) {
  cv::Mat binary;
  const int block = std::max(15, (std::max(grey.cols, grey.rows) / 40) | 1);
  cv::adaptiveThreshold(grey, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 8);
  cv::morphologyEx(binary, binary, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
  const double least = std::max(smallestBoard, smallestShare * grey.cols * grey.rows);
  struct TFound {
    double area;
    std::array<cv::Point2f, 4> corners;
  };
  std::vector<TFound> found;
  for (const auto& contour : contours) {
    if (contour.size() < 4) continue;
    const cv::Rect box = cv::boundingRect(contour);
    if (double(box.width) * box.height < least) continue;
    std::vector<cv::Point> hull;
    cv::convexHull(contour, hull);
    const double area = cv::contourArea(hull);
    if (area < least) continue;
    const std::array<cv::Point2f, 4> c = cornersOf(hull);
    const std::vector<cv::Point2f> quad(c.begin(), c.end());
    const double quadArea = cv::contourArea(quad);
    if (quadArea < 0.85 * area || quadArea > 1.15 * area) continue;
    found.push_back({area, c});
  }
  std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) { return a.area > b.area; });
  std::vector<std::array<cv::Point2f, 4>> kept;
  for (const TFound& f : found) {
    const double side = std::sqrt(f.area);
    const bool repeat = std::any_of(kept.begin(), kept.end(), [&f, side](const std::array<cv::Point2f, 4>& k) {
      for (int i = 0; i < 4; ++i)
        if (distance(k[std::size_t(i)], f.corners[std::size_t(i)]) > 0.03 * side) return false;
      return true;
    });
    if (repeat) continue;
    kept.push_back(f.corners);
    if (int(kept.size()) == outlineLimit) break;
  }
  return kept;
}

// A profile's largest value in [from, to], and where it lies.
std::pair<double, double> peakIn(const std::vector<double>& profile, double from, double to) {
  const int a = std::clamp(int(std::floor(from)), 0, int(profile.size()) - 1);
  const int b = std::clamp(int(std::ceil(to)), 0, int(profile.size()) - 1);
  int best = a;
  for (int i = a; i <= b; ++i)
    if (profile[std::size_t(i)] > profile[std::size_t(best)]) best = i;
  // The middle of the peak: the weighted mean of its neighbours.
  double sum = 0, weight = 0;
  for (int i = std::max(0, best - 2); i <= std::min(int(profile.size()) - 1, best + 2); ++i) {
    sum += i * profile[std::size_t(i)];
    weight += profile[std::size_t(i)];
  }
  return {profile[std::size_t(best)], weight > 0 ? sum / weight : best};
}

struct TCount {
  int cells = 0;
  double contrast = 0;  // the best count's
  double runnerUp = 0;  // the next best count's
  std::vector<double> lines;
};

// The number of cells along a profile between the outline's two lines near
// first and last: the count whose lines stand out best from the insides of
// its cells, as a share of the outline's darkness.
TCount countCells(const std::vector<double>& profile, double first, double last, int least, int most) {
  TCount count;
  const double span = last - first;
  const double reach = 0.03 * span + 2;
  const auto [firstPeak, firstAt] = peakIn(profile, first - reach, first + reach);
  const auto [lastPeak, lastAt] = peakIn(profile, last - reach, last + reach);
  const double edge = std::max(1e-6, std::min(firstPeak, lastPeak));
  const double inner = lastAt - firstAt;
  if (inner <= 0) return count;
  for (int n = least; n <= most; ++n) {
    const double pitch = inner / n;
    const double w = std::max(1.0, 0.1 * pitch);
    // Every line of the count must be there: the weakest lines count (a
    // count twice too fine puts half of them in the cells' middles). And no
    // line may lie inside a cell: the strongest darkness inside the cells
    // counts against it (a count too coarse has lines inside its cells).
    std::vector<double> peaks;
    for (int i = 1; i < n; ++i)
      peaks.push_back(peakIn(profile, firstAt + i * pitch - w, firstAt + i * pitch + w).first);
    std::sort(peaks.begin(), peaks.end());
    const double onLines = peaks[peaks.size() / 5];
    double inCells = 0;
    for (int i = 0; i < n; ++i)
      inCells += peakIn(profile, firstAt + i * pitch + 2 * w, firstAt + (i + 1) * pitch - 2 * w).first;
    const double contrast = (onLines - inCells / n) / edge;
    if (contrast > count.contrast) {
      count.runnerUp = count.contrast;
      count.contrast = contrast;
      count.cells = n;
    } else {
      count.runnerUp = std::max(count.runnerUp, contrast);
    }
  }
  if (count.cells == 0) return count;
  const double pitch = inner / count.cells;
  count.lines.push_back(firstAt);
  for (int i = 1; i < count.cells; ++i)
    count.lines.push_back(
        peakIn(profile, firstAt + i * pitch - 0.15 * pitch, firstAt + i * pitch + 0.15 * pitch).second);
  count.lines.push_back(lastAt);
  return count;
}

// The darkness along each column (or row) of a band, as the given share of
// its pixels reach it: a line that runs the band's whole length counts, even
// dotted, but not the digits and the crossing lines, which fill only a small
// part of it. Worked out on the band scaled down to at most countSide pixels
// across, where the lines are still to be seen.
std::vector<double> lineProfile(const cv::Mat& dark, bool columns, int from, int to) {
  const cv::Mat band = columns ? dark.rowRange(std::max(0, from), std::min(dark.rows, to))
                               : dark.colRange(std::max(0, from), std::min(dark.cols, to)).t();
  // Rows of the band: what a column's share is taken over.
  const double scale = std::min(1.0, double(countSide) / std::max(band.cols, band.rows));
  cv::Mat small;
  cv::resize(
      band, small,
      cv::Size(std::max(1, int(band.cols * scale)), std::max(1, int(band.rows * std::min(1.0, 300.0 / band.rows)))), 0,
      0, cv::INTER_AREA);
  cv::Mat across = small.t();  // one row per column of the band
  std::vector<double> profile(std::size_t(band.cols), 0.0);
  std::vector<float> values(std::size_t(across.cols));
  std::vector<double> shares(std::size_t(across.rows));
  for (int k = 0; k < across.rows; ++k) {
    const float* row = across.ptr<float>(k);
    values.assign(row, row + across.cols);
    const auto at = values.begin() + std::ptrdiff_t(double(values.size()) * lineShare);
    std::nth_element(values.begin(), at, values.end());
    shares[std::size_t(k)] = *at;
  }
  // Back to the band's own pixels.
  for (std::size_t x = 0; x < profile.size(); ++x)
    profile[x] = shares[std::min(shares.size() - 1, std::size_t(double(x) * scale))];
  return profile;
}

// The outline straightened: the transform from the picture to a rectangle of
// the outline's size (at most boardSide) with a margin around it.
struct TStraight {
  cv::Mat transform;
  cv::Size size;
  int margin = 0;
  double width = 0, height = 0;
};

TStraight straighten(const std::array<cv::Point2f, 4>& c) {
  TStraight s;
  double w = (distance(c[0], c[1]) + distance(c[3], c[2])) / 2;
  double h = (distance(c[0], c[3]) + distance(c[1], c[2])) / 2;
  const double scale = std::min(1.0, boardSide / std::max(w, h));
  w *= scale;
  h *= scale;
  s.margin = int(0.04 * std::max(w, h)) + 3;
  const auto m = float(s.margin);
  const std::array<cv::Point2f, 4> to = {cv::Point2f(m, m), cv::Point2f(m + float(w), m),
                                         cv::Point2f(m + float(w), m + float(h)), cv::Point2f(m, m + float(h))};
  s.transform = cv::getPerspectiveTransform(c.data(), to.data());
  s.size = cv::Size(int(w) + 2 * s.margin + 1, int(h) + 2 * s.margin + 1);
  s.width = w;
  s.height = h;
  return s;
}

}  // namespace

bool findBoard(const cv::Mat& picture, TBoardView& view) {
  if (picture.empty() || picture.cols < 20 || picture.rows < 20) return false;
  const cv::Mat grey = greyOf(picture);
  const double scale = std::min(1.0, double(searchSide) / std::max(grey.cols, grey.rows));
  cv::Mat small = grey;
  if (scale < 1) cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);

  bool found = false;
  for (std::array<cv::Point2f, 4> c : outlines(small)) {
    for (cv::Point2f& p : c) p *= float(1 / scale);
    const TStraight s = straighten(c);
    cv::Mat straight;
    cv::warpPerspective(grey, straight, s.transform, s.size, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    const cv::Mat dark = darknessOf(straight, int(std::max(s.width, s.height) / 25));
    const int m = s.margin;
    const TCount across =
        countCells(lineProfile(dark, true, m, m + int(s.height)), m, m + s.width, minWidth, maxWidth);
    const TCount down =
        countCells(lineProfile(dark, false, m, m + int(s.width)), m, m + s.height, minHeight, maxHeight);
    if (across.cells == 0 || down.cells == 0) continue;
    if (across.contrast < leastContrast || down.contrast < leastContrast) continue;
    const double score = std::min(across.contrast, down.contrast);
    if (found && score <= view.score) continue;
    found = true;
    view.corners = c;
    view.margin = m;
    view.columns = across.cells;
    view.rows = down.cells;
    view.xs = across.lines;
    view.ys = down.lines;
    view.score = score;
    cv::warpPerspective(picture, view.colour, s.transform, s.size, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  }
  if (!found) return false;

  // The darkness again, with the paper taken from about half a cell around,
  // and scaled so that the outline's black is 1.
  const double pitch =
      std::min((view.xs.back() - view.xs.front()) / view.columns, (view.ys.back() - view.ys.front()) / view.rows);
  const cv::Mat dark = darknessOf(greyOf(view.colour), int(0.5 * pitch));
  std::vector<float> edge;
  const auto collect = [&edge, &dark](int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y <= std::min(dark.rows - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(dark.cols - 1, x1); ++x) edge.push_back(dark.at<float>(y, x));
  };
  const int top = int(view.ys.front()), bottom = int(view.ys.back());
  const int left = int(view.xs.front()), right = int(view.xs.back());
  collect(left - 1, top, left + 1, bottom);
  collect(right - 1, top, right + 1, bottom);
  collect(left, top - 1, right, top + 1);
  collect(left, bottom - 1, right, bottom + 1);
  if (edge.empty()) return false;
  std::nth_element(edge.begin(), edge.begin() + std::ptrdiff_t(edge.size() * 3 / 4), edge.end());
  const double black = std::max(0.05, double(edge[edge.size() * 3 / 4]));
  view.darkness = dark / black;
  return true;
}
