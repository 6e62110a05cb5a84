// From what was seen to a board: the most likely reading, the solver's word
// on it, and when that is not exactly one solution, a bounded search among
// the next most likely readings of the least certain places.
#include <algorithm>
#include <optional>

#include "picture_core.h"

namespace {

// The search tries the single changes of this many of the least certain
// places, then the pairs among the first pairPlaces of them.
constexpr std::size_t singlePlaces = 14;
constexpr std::size_t pairPlaces = 7;

// One reading of the board: every inner side a wall or not, every cell's digit.
struct TGuess {
  std::uint8_t width = 0, height = 0;
  bool right[maxCells + 1] = {};
  bool bottom[maxCells + 1] = {};
  std::uint8_t digit[maxCells + 1] = {};
};

// A place the search may change, to its next most likely reading.
struct TReadingChange {
  std::uint8_t cell;
  TDoubtPlace place;
  float certainty;
  std::uint8_t other;  // for a digit
};

std::optional<TBoard> boardOf(const TGuess& g) {
  TBoard b = emptyBoard();
  if (!setBoardSize(b, g.width, g.height)) return std::nullopt;
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a) {
    if (g.right[a] && (a - 1) % g.width + 1 < g.width) setSideWall(b, a, wallRight, true);
    if (g.bottom[a] && a + g.width <= n) setSideWall(b, a, wallBottom, true);
  }
  clearAll(b);
  if (buildGroups(b) != bgOk) return std::nullopt;
  initOptions(b);
  for (std::uint8_t a = 1; a <= n; ++a)
    if (g.digit[a] != 0 && !placeDigit(b, a, g.digit[a], dkGiven)) return std::nullopt;
  return b;
}

void apply(TGuess& g, const TReadingChange& c) {
  switch (c.place) {
    case dpWallRight: g.right[c.cell] = !g.right[c.cell]; break;
    case dpWallBottom: g.bottom[c.cell] = !g.bottom[c.cell]; break;
    default: g.digit[c.cell] = c.other; break;
  }
}

struct TTried {
  std::optional<TBoard> board;
  TSolution solution{};
  bool unique() const { return board && solution.count == 1 && solution.decided != 0; }
};

TTried tryGuess(const TGuess& g) {
  TTried t;
  t.board = boardOf(g);
  if (t.board) solveGivens(*t.board, t.solution);
  return t;
}

}  // namespace

TPictureReading settleReading(const TSeenBoard& seen) {
  TPictureReading reading;
  TGuess guess;
  guess.width = seen.width;
  guess.height = seen.height;
  const std::uint8_t w = seen.width, h = seen.height;
  const int n = w * h;
  std::vector<TReadingChange> changes;
  for (int a = 1; a <= n; ++a) {
    const auto cell = std::uint8_t(a);
    const bool lastColumn = (a - 1) % w + 1 == w, lastRow = a + w > n;
    reading.wallRight[a] = lastColumn ? 1.0f : seen.right[a].certainty;
    reading.wallBottom[a] = lastRow ? 1.0f : seen.bottom[a].certainty;
    reading.digit[a] = seen.digit[a].certainty;
    if (!lastColumn) {
      guess.right[a] = seen.right[a].wall > 0.5f;
      changes.push_back({cell, dpWallRight, seen.right[a].certainty, 0});
    }
    if (!lastRow) {
      guess.bottom[a] = seen.bottom[a].wall > 0.5f;
      changes.push_back({cell, dpWallBottom, seen.bottom[a].certainty, 0});
    }
    guess.digit[a] = seen.digit[a].best;
    changes.push_back({cell, dpDigit, seen.digit[a].certainty, seen.digit[a].second});
  }
  std::stable_sort(changes.begin(), changes.end(),
                   [](const TReadingChange& x, const TReadingChange& y) { return x.certainty < y.certainty; });

  TTried chosen = tryGuess(guess);
  std::vector<TReadingChange> made;
  if (!chosen.unique()) {
    // The least certain places first; among the changes that give exactly one
    // solution the one that gives up the least certainty, a single change
    // before any pair.
    const std::size_t singles = std::min(singlePlaces, changes.size());
    const std::size_t pairs = std::min(pairPlaces, changes.size());
    bool found = false;
    for (std::size_t i = 0; i < singles && !found; ++i) {
      TGuess g = guess;
      apply(g, changes[i]);
      TTried t = tryGuess(g);
      if (t.unique()) {
        chosen = t;
        made = {changes[i]};
        found = true;
      } else if (!chosen.board && t.board) {
        // No reading of the board yet: one with valid groups, though not
        // with exactly one solution, is better than none.
        chosen = t;
        made = {changes[i]};
      }
    }
    for (std::size_t i = 0; i < pairs && !found; ++i)
      for (std::size_t j = i + 1; j < pairs && !found; ++j) {
        TGuess g = guess;
        apply(g, changes[i]);
        apply(g, changes[j]);
        TTried t = tryGuess(g);
        if (t.unique()) {
          chosen = t;
          made = {changes[i], changes[j]};
          found = true;
        }
      }
  }
  if (!chosen.board) {
    reading.status = psNoPuzzle;
    reading.fault = pfBadGroups;
    return reading;
  }

  reading.status = psRead;
  reading.board = *chosen.board;
  reading.solutions = chosen.solution.count;
  reading.decided = chosen.solution.decided != 0;
  const auto isMade = [&made](std::uint8_t cell, TDoubtPlace place) {
    return std::any_of(made.begin(), made.end(),
                       [cell, place](const TReadingChange& c) { return c.cell == cell && c.place == place; });
  };
  for (int a = 1; a <= n; ++a) {
    const auto cell = std::uint8_t(a);
    const TCell& c = reading.board.cells[a];
    const bool lastColumn = (a - 1) % w + 1 == w, lastRow = a + w > n;
    if (!lastColumn && (reading.wallRight[a] < sureCertainty || isMade(cell, dpWallRight))) {
      const bool wall = (c.walls & wallRight) != 0;
      reading.doubts.push_back({cell, dpWallRight, std::uint8_t(wall), std::uint8_t(!wall), reading.wallRight[a],
                                isMade(cell, dpWallRight)});
    }
    if (!lastRow && (reading.wallBottom[a] < sureCertainty || isMade(cell, dpWallBottom))) {
      const bool wall = (c.walls & wallBottom) != 0;
      reading.doubts.push_back({cell, dpWallBottom, std::uint8_t(wall), std::uint8_t(!wall), reading.wallBottom[a],
                                isMade(cell, dpWallBottom)});
    }
    if (reading.digit[a] < sureCertainty || isMade(cell, dpDigit)) {
      const bool changed = isMade(cell, dpDigit);
      const std::uint8_t other = changed ? seen.digit[a].best : seen.digit[a].second;
      reading.doubts.push_back({cell, dpDigit, c.digit, other, reading.digit[a], changed});
    }
  }
  reading.sure = reading.doubts.empty() && made.empty() && reading.solutions == 1 && reading.decided;
  return reading;
}

TPictureReading readPixels(const cv::Mat& picture) {
  TPictureReading reading;
  reading.status = psNoPuzzle;
  TBoardView view;
  if (!findBoard(picture, view)) {
    reading.fault = pfNoBoard;
    return reading;
  }
  TSeenBoard seen;
  if (!readCells(view, seen)) {
    reading.fault = pfNoWalls;
    return reading;
  }
  reading = settleReading(seen);
  for (std::size_t k = 0; k < 4; ++k) {
    reading.corners[2 * k] = view.corners[k].x;
    reading.corners[2 * k + 1] = view.corners[k].y;
  }
  return reading;
}
