// The reader's stages, each a function from a picture (and what the stages
// before it found) to a value, so that each can be tried alone on a small
// picture: preparing the picture, finding the board's outlines,
// straightening one, counting its grid, placing and measuring the sides
// between the cells, telling the groups, finding the marks in the cells,
// reading the digits and, last, settling the reading with the solver.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <optional>
#include <vector>

#include "glyph.h"
#include "picture_core.h"

// ---------------------------------------------------------------------------
// Preparing the picture

// A picture made ready for the search: at most readSide pixels on its long
// side, dark lines on light paper, and on request room around it, so that a
// board cropped tight to its frame has an outline of its own.
struct TPrepared {
  cv::Mat picture;   // CV_8UC3
  double scale = 1;  // of the prepared picture against the original
  int room = 0;      // pixels of paper added on every side
  bool inverted = false;
};

// The long side a picture is scaled down to before any other work.
constexpr int readSide = 2400;

// Whether a picture shows light lines on a dark ground (a dark screen): its
// ground, the grey that most of it has, is darker than its lines.
bool isLightOnDark(const cv::Mat& grey);

TPrepared preparePicture(const cv::Mat& picture, bool invert, bool room);

// ---------------------------------------------------------------------------
// The board's outline and its grid

using TCorners = std::array<cv::Point2f, 4>;  // top left, top right, bottom right, bottom left

// The outlines that could be a board's (of a grey picture): nearly
// four-sided, largest first, without repeats, at most ten.
std::vector<TCorners> findOutlines(const cv::Mat& grey);

// The transform that straightens an outline into a rectangle of its size (at
// most boardSide pixels) with a margin around it.
struct TStraight {
  cv::Mat transform;
  cv::Size size;
  int margin = 0;
  double width = 0, height = 0;
};
TStraight straightenOutline(const TCorners& corners);

// Darkness against the paper around (a square kernel of the given side): 0
// where the picture is as light as the lightest paper near, towards 1 for
// black.
cv::Mat darknessOf(const cv::Mat& grey, int kernel);

// The grid in the darkness of a straightened outline: the columns and rows
// (5 to mostCells each way) whose lines stand out best, the lines' places,
// and how well they stand out (0 when no count does).
struct TGrid {
  int columns = 0, rows = 0;
  std::vector<double> xs, ys;
  double score = 0;
};
constexpr int mostCells = 15;
TGrid countGrid(const cv::Mat& darkness, const TStraight& straight);

// The board's darkness once found: the paper taken from about half a cell
// around, scaled so that the outline's black is 1; empty when the outline
// has no darkness.
cv::Mat boardDarkness(const cv::Mat& colour, const TGrid& grid);

// The darkness less the pixels of bright colours (a cursor's frame, red
// circles and red notes): no line or wall is drawn so.
cv::Mat withoutBrightColours(const cv::Mat& colour, const cv::Mat& darkness);

// The board turned by a quarter turns clockwise: its pictures and lines.
TBoardView turnedView(const TBoardView& view, int quarters);

// ---------------------------------------------------------------------------
// The sides between the cells

// A side is measured in this many parts along it; a wall is a wall all along.
constexpr int sideParts = 4;

struct TSide {
  double at = 0;                         // the line's place across the side
  double whole = 0;                      // the measure of the whole side
  std::array<double, sideParts> part{};  // the measures of its parts
};

// Every side of the grid: vertical line i (0 to columns) beside row j, and
// horizontal line j (0 to rows) above or below column i.
struct TSides {
  int columns = 0, rows = 0;
  std::vector<TSide> vertical, horizontal;
  TSide& v(int i, int j) { return vertical[std::size_t(i) * std::size_t(rows) + std::size_t(j)]; }
  const TSide& v(int i, int j) const { return vertical[std::size_t(i) * std::size_t(rows) + std::size_t(j)]; }
  TSide& h(int j, int i) { return horizontal[std::size_t(j) * std::size_t(columns) + std::size_t(i)]; }
  const TSide& h(int j, int i) const { return horizontal[std::size_t(j) * std::size_t(columns) + std::size_t(i)]; }
};

// Where each side's line runs: found near the side's ends, where no digit
// reaches, and smoothed along the line.
TSides placeSides(const TBoardView& view);

// Each side's measure, whole and in parts: its line's darkness summed across
// it, in shares of the pitch.
void measureSides(const TBoardView& view, TSides& sides);

// The walls: which inner sides are walls, by their lines or by the change of
// colour across them, whichever stands out more. False when neither splits
// into two kinds. Fills seen.right, seen.bottom, byColour and separation.
bool tellGroups(const TBoardView& view, const TSides& sides, TSeenBoard& seen);

// ---------------------------------------------------------------------------
// The cells

// What a cell holds, before the digit is read.
using TMarkKind = std::uint8_t;
constexpr TMarkKind mkEmpty = 0;       // no ink
constexpr TMarkKind mkDigit = 1;       // one digit, large in the cell
constexpr TMarkKind mkFaint = 2;       // too little ink for a digit, too much for none
constexpr TMarkKind mkCandidates = 3;  // small digits towards the cell's corners: a player's notes

struct TCellMark {
  TMarkKind kind = mkEmpty;
  cv::Rect inside;   // in the board's pictures
  cv::Mat darkness;  // the inside's, rings round the cell taken out
  TInk ink;          // within the inside
  double area = 0;   // of the inside
  // The colour of the ink's core: its chroma (the largest channel less the
  // smallest, 0 grey to 1 pure), hue (0 to 180, OpenCV's) and brightness (its
  // largest channel, 0 to 1); and its stroke weight: the strokes' width
  // against the inside's side.
  float chroma = 0, hue = 0, brightness = 0, weight = 0;
};

// The marks of every cell, by cell number (index 0 unused).
std::vector<TCellMark> findMarks(const TBoardView& view, const TSides& sides);

// The digits of the marks (the classifier), into seen.digit; then a digit
// unlike the board's others in height, or with much less ink than the others
// of its kind, is in doubt.
void readDigits(const std::vector<TCellMark>& marks, TSeenBoard& seen);

// Givens and a player's digits apart: the digits of the board fall into one
// kind (all givens) or two, told by colour and stroke weight; the kind that
// differs from the board's lines and frame, or is the lighter, is the
// player's. Sets seen.digit[].played and its certainty.
void tellPlayed(const std::vector<TCellMark>& marks, TSeenBoard& seen);

// How unlike learnt digits a board's digits look when turned by a number of
// quarter turns clockwise: the mean distance of a few of its digits to the
// nearest learnt digit. The turn with the least is the upright one.
double turnedDistance(const std::vector<TCellMark>& marks, int quarters);

// The sides placed and measured and the cells' marks of a board: empty
// marks when its cells are too small to read.
struct TBoardLook {
  TSides sides;
  std::vector<TCellMark> marks;
};
TBoardLook lookAt(const TBoardView& view);

// The walls and digits of a board looked at (readCells is lookAt and this):
// false when the walls do not stand out from the thin lines.
bool readLook(const TBoardView& view, const TBoardLook& look, TSeenBoard& seen);

// ---------------------------------------------------------------------------
// Settling

// One reading of the board: every inner side a wall or not, every cell's
// digit and whether a player put it there.
struct TGuess {
  std::uint8_t width = 0, height = 0;
  bool right[maxCells + 1] = {};
  bool bottom[maxCells + 1] = {};
  std::uint8_t digit[maxCells + 1] = {};
  bool played[maxCells + 1] = {};
};

// The most likely reading of what was seen.
TGuess mostLikely(const TSeenBoard& seen);

// A reading as a board in play: walls, groups, options, the givens and then
// the player's digits placed. Without skipping, nullopt when the walls make
// no valid groups or a digit does not fit; with it, a digit that does not
// fit is left off and its cell put in leftOut.
std::optional<TBoard> boardOfGuess(const TGuess& guess, std::vector<std::uint8_t>* leftOut = nullptr);

// Whether a reading may be called sure: every place read with certainty, the
// search changed nothing, nothing left out, and exactly one solution, decided.
bool readingIsSure(const TPictureReading& reading, bool changed);
