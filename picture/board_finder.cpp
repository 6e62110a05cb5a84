// Finding the board in a picture: outlines that could be a board's, each
// straightened and tried for a grid of 5-15 x 5-10 cells; the one whose grid
// stands out best is the board.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>

#include "reader_stages.h"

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

// How well the lines of a count of n cells stand out: every line of the
// count must be there, so the weakest lines count (a count twice too fine
// puts half of them in the cells' middles); and no line may lie inside a
// cell, so the strongest darkness inside the cells counts against it (a
// count too coarse has lines inside its cells).
double countContrast(const std::vector<double>& profile, double firstAt, double inner, int n) {
  const double pitch = inner / n;
  const double w = std::max(1.0, 0.1 * pitch);
  std::vector<double> peaks;
  for (int i = 1; i < n; ++i) peaks.push_back(peakIn(profile, firstAt + i * pitch - w, firstAt + i * pitch + w).first);
  std::sort(peaks.begin(), peaks.end());
  const double onLines = peaks[peaks.size() / 5];
  double inCells = 0;
  for (int i = 0; i < n; ++i)
    inCells += peakIn(profile, firstAt + i * pitch + 2 * w, firstAt + (i + 1) * pitch - 2 * w).first;
  return onLines - inCells / n;
}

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
  std::vector<double> contrasts(std::size_t(most) + 1, 0.0);
  for (int n = least; n <= most; ++n) {
    contrasts[std::size_t(n)] = countContrast(profile, firstAt, inner, n) / edge;
    if (contrasts[std::size_t(n)] > count.contrast) {
      count.runnerUp = count.contrast;
      count.contrast = contrasts[std::size_t(n)];
      count.cells = n;
    } else {
      count.runnerUp = std::max(count.runnerUp, contrasts[std::size_t(n)]);
    }
  }
  // A count two or three times finer whose lines all stand out as well, or
  // half as well: the best count was too coarse, with walls on its lines
  // and thin lines inside its cells, which a finer count has as lines.
  for (int k = 3; k >= 2 && count.cells > 0; --k)
    if (k * count.cells <= most && contrasts[std::size_t(k) * std::size_t(count.cells)] >= 0.5 * count.contrast) {
      count.cells *= k;
      count.contrast = contrasts[std::size_t(count.cells)];
      break;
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

}  // namespace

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

// The outlines that could be a board's: the convex outlines of the dark
// parts that are nearly four-sided, largest first, without repeats.
std::vector<TCorners> findOutlines(const cv::Mat& grey) {
  cv::Mat binary;
  const int block = std::max(15, (std::max(grey.cols, grey.rows) / 40) | 1);
  cv::adaptiveThreshold(grey, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 8);
  cv::morphologyEx(binary, binary, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
  const double least = std::max(smallestBoard, smallestShare * grey.cols * grey.rows);
  struct TFound {
    double area;
    TCorners corners;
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
    const TCorners c = cornersOf(hull);
    const std::vector<cv::Point2f> quad(c.begin(), c.end());
    const double quadArea = cv::contourArea(quad);
    if (quadArea < 0.85 * area || quadArea > 1.15 * area) continue;
    found.push_back({area, c});
  }
  std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) { return a.area > b.area; });
  std::vector<TCorners> kept;
  for (const TFound& f : found) {
    const double side = std::sqrt(f.area);
    const bool repeat = std::any_of(kept.begin(), kept.end(), [&f, side](const TCorners& k) {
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

TStraight straightenOutline(const TCorners& c) {
  TStraight s;
  double w = (distance(c[0], c[1]) + distance(c[3], c[2])) / 2;
  double h = (distance(c[0], c[3]) + distance(c[1], c[2])) / 2;
  const double scale = std::min(1.0, boardSide / std::max(w, h));
  w *= scale;
  h *= scale;
  s.margin = int(0.04 * std::max(w, h)) + 3;
  const auto m = float(s.margin);
  const TCorners to = {cv::Point2f(m, m), cv::Point2f(m + float(w), m), cv::Point2f(m + float(w), m + float(h)),
                       cv::Point2f(m, m + float(h))};
  s.transform = cv::getPerspectiveTransform(c.data(), to.data());
  s.size = cv::Size(int(w) + 2 * s.margin + 1, int(h) + 2 * s.margin + 1);
  s.width = w;
  s.height = h;
  return s;
}

TGrid countGrid(const cv::Mat& darkness, const TStraight& s) {
  TGrid grid;
  const int m = s.margin;
  const TCount across =
      countCells(lineProfile(darkness, true, m, m + int(s.height)), m, m + s.width, minWidth, mostCells);
  const TCount down =
      countCells(lineProfile(darkness, false, m, m + int(s.width)), m, m + s.height, minHeight, mostCells);
  if (across.cells == 0 || down.cells == 0) return grid;
  if (across.contrast < leastContrast || down.contrast < leastContrast) return grid;
  grid.columns = across.cells;
  grid.rows = down.cells;
  grid.xs = across.lines;
  grid.ys = down.lines;
  grid.score = std::min(across.contrast, down.contrast);
  return grid;
}

cv::Mat boardDarkness(const cv::Mat& colour, const TGrid& grid) {
  const double pitch =
      std::min((grid.xs.back() - grid.xs.front()) / grid.columns, (grid.ys.back() - grid.ys.front()) / grid.rows);
  const cv::Mat dark = darknessOf(greyOf(colour), int(0.5 * pitch));
  std::vector<float> edge;
  const auto collect = [&edge, &dark](int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y <= std::min(dark.rows - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(dark.cols - 1, x1); ++x) edge.push_back(dark.at<float>(y, x));
  };
  const int top = int(grid.ys.front()), bottom = int(grid.ys.back());
  const int left = int(grid.xs.front()), right = int(grid.xs.back());
  collect(left - 1, top, left + 1, bottom);
  collect(right - 1, top, right + 1, bottom);
  collect(left, top - 1, right, top + 1);
  collect(left, bottom - 1, right, bottom + 1);
  if (edge.empty()) return {};
  std::nth_element(edge.begin(), edge.begin() + std::ptrdiff_t(edge.size() * 3 / 4), edge.end());
  const double black = std::max(0.05, double(edge[edge.size() * 3 / 4]));
  return dark / black;
}

cv::Mat withoutBrightColours(const cv::Mat& colour, const cv::Mat& darkness) {
  std::vector<cv::Mat> channels;
  cv::split(colour, channels);
  cv::Mat high, low;
  cv::max(channels[0], channels[1], high);
  cv::max(high, channels[2], high);
  cv::min(channels[0], channels[1], low);
  cv::min(low, channels[2], low);
  const cv::Mat bright = (high >= 200) & (high - low >= 130);
  cv::Mat lines = darkness.clone();
  lines.setTo(0.0f, bright);
  return lines;
}

TBoardView turnedView(const TBoardView& view, int quarters) {
  TBoardView t = view;
  for (int q = 0; q < (quarters % 4 + 4) % 4; ++q) {
    // A quarter turn clockwise: a column's place becomes a row's, and a row's
    // place y becomes the column at (height - 1 - y).
    const TBoardView was = t;
    cv::rotate(was.colour, t.colour, cv::ROTATE_90_CLOCKWISE);
    cv::rotate(was.darkness, t.darkness, cv::ROTATE_90_CLOCKWISE);
    if (!was.lineDarkness.empty()) cv::rotate(was.lineDarkness, t.lineDarkness, cv::ROTATE_90_CLOCKWISE);
    const double last = was.darkness.rows - 1;
    t.xs.clear();
    for (auto y = was.ys.rbegin(); y != was.ys.rend(); ++y) t.xs.push_back(last - *y);
    t.ys = was.xs;
    t.columns = was.rows;
    t.rows = was.columns;
    t.corners = {was.corners[3], was.corners[0], was.corners[1], was.corners[2]};
  }
  return t;
}

bool findBoard(const cv::Mat& picture, TBoardView& view) {
  if (picture.empty() || picture.cols < 20 || picture.rows < 20) return false;
  const cv::Mat grey = greyOf(picture);
  const double scale = std::min(1.0, double(searchSide) / std::max(grey.cols, grey.rows));
  cv::Mat small = grey;
  if (scale < 1) cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);
  bool found = false;
  TGrid best;
  TStraight bestStraight;
  for (TCorners c : findOutlines(small)) {
    for (cv::Point2f& p : c) p *= float(1 / scale);
    const TStraight s = straightenOutline(c);
    cv::Mat straight;
    cv::warpPerspective(grey, straight, s.transform, s.size, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    TGrid grid = countGrid(darknessOf(straight, int(std::max(s.width, s.height) / 25)), s);
    if (grid.columns == 0 || (found && grid.score <= best.score)) continue;
    found = true;
    best = std::move(grid);
    bestStraight = s;
    view.corners = c;
  }
  if (!found) return false;
  cv::warpPerspective(picture, view.colour, bestStraight.transform, bestStraight.size, cv::INTER_LINEAR,
                      cv::BORDER_REPLICATE);
  view.darkness = boardDarkness(view.colour, best);
  view.lineDarkness = withoutBrightColours(view.colour, view.darkness);
  view.margin = bestStraight.margin;
  view.columns = best.columns;
  view.rows = best.rows;
  view.xs = best.xs;
  view.ys = best.ys;
  view.score = best.score;
  return !view.darkness.empty();
}

namespace {

// The middle colour of a picture, channel by channel.
cv::Scalar middleColour(const cv::Mat& picture) {
  cv::Mat small = picture;
  const double shrink = std::min(1.0, 200.0 / std::max(picture.cols, picture.rows));
  if (shrink < 1)
    cv::resize(picture, small,
               cv::Size(std::max(1, int(picture.cols * shrink)), std::max(1, int(picture.rows * shrink))), 0, 0,
               cv::INTER_AREA);
  cv::Mat channels[3];
  cv::split(small, channels);
  cv::Scalar middle;
  for (int k = 0; k < 3; ++k) {
    std::vector<std::uint8_t> v;
    v.reserve(channels[k].total());
    for (int y = 0; y < channels[k].rows; ++y)
      for (int x = 0; x < channels[k].cols; ++x) v.push_back(channels[k].at<std::uint8_t>(y, x));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    middle[k] = v[v.size() / 2];
  }
  return middle;
}

}  // namespace

bool isLightOnDark(const cv::Mat& grey) {
  // The ground is the grey of most of the picture; the lines and digits are
  // the pixels far from it. Light on dark when the ground is dark and the
  // far pixels are mostly lighter and thin: a page on a dark table is light
  // too, but one broad patch, which an erosion a little wider than any line
  // leaves standing.
  cv::Mat small;
  const double scale = std::min(1.0, 400.0 / std::max(grey.cols, grey.rows));
  cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);
  std::vector<std::uint8_t> values(small.begin<std::uint8_t>(), small.end<std::uint8_t>());
  if (values.empty()) return false;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
  const int ground = values[values.size() / 2];
  const int lighter = cv::countNonZero(small > ground + 40), darker = cv::countNonZero(small < ground - 40);
  if (ground >= 110 || lighter <= 3 * darker || lighter < int(values.size() / 100)) return false;
  cv::Mat broad;
  const int kernel = std::max(3, std::max(small.cols, small.rows) / 60);
  cv::erode(small > ground + 40, broad, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kernel, kernel)));
  return cv::countNonZero(broad) < lighter / 5;
}

TPrepared preparePicture(const cv::Mat& picture, bool invert, bool room) {
  TPrepared p;
  p.scale = std::min(1.0, double(readSide) / std::max(picture.cols, picture.rows));
  cv::Mat work = picture;
  if (p.scale < 1) cv::resize(picture, work, cv::Size(), p.scale, p.scale, cv::INTER_AREA);
  if (invert) {
    // Into a matrix of its own: work may share the caller's pixels.
    cv::Mat inverted;
    cv::bitwise_not(work, inverted);
    work = inverted;
    p.inverted = true;
  }
  // Room around the picture: its own edge carried on (a table, a margin),
  // but along an edge that is much darker than the picture's middle colour
  // (a frame cut tight), the paper's colour, so that the frame is an
  // outline within the picture.
  if (!room) {
    p.picture = work;
    return p;
  }
  p.room = std::max(8, std::max(work.cols, work.rows) / 50);
  cv::copyMakeBorder(work, p.picture, p.room, p.room, p.room, p.room, cv::BORDER_REPLICATE);
  const cv::Scalar paper = middleColour(work);
  const auto grey = [](const cv::Scalar& c) { return 0.114 * c[0] + 0.587 * c[1] + 0.299 * c[2]; };
  const int r = p.room, w = work.cols, h = work.rows;
  const std::array<std::pair<cv::Mat, cv::Rect>, 4> sides = {{
      {work.row(0), cv::Rect(0, 0, w + 2 * r, r)},
      {work.row(h - 1), cv::Rect(0, h + r, w + 2 * r, r)},
      {work.col(0), cv::Rect(0, 0, r, h + 2 * r)},
      {work.col(w - 1), cv::Rect(w + r, 0, r, h + 2 * r)},
  }};
  for (const auto& [edge, room] : sides)
    if (grey(middleColour(edge)) < grey(paper) - 60) p.picture(room).setTo(paper);
  return p;
}
