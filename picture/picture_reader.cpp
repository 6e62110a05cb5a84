// From what was seen to a board: the most likely reading, the solver's word
// on it, and when that is not exactly one solution, a bounded search among
// the next most likely readings of the least certain places. And the whole
// reading of a picture, stage by stage.
#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <optional>

#include "reader_stages.h"
#include "solver.h"

namespace {

// The search tries the single changes of this many of the least certain
// places, then the pairs among the first pairPlaces of them.
constexpr std::size_t singlePlaces = 14;
constexpr std::size_t pairPlaces = 7;

// A place the search may change, to its next most likely reading.
struct TReadingChange {
  std::uint8_t cell;
  TDoubtPlace place;
  float certainty;
  std::uint8_t other;  // for a digit
};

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
  t.board = boardOfGuess(g);
  if (t.board) solveGivens(*t.board, t.solution);
  return t;
}

// The places the search may change, least certain first: every inner side
// and every cell but those holding a player's digit, which do not change
// the puzzle.
std::vector<TReadingChange> changesOf(const TSeenBoard& seen, const TGuess& guess) {
  std::vector<TReadingChange> changes;
  const int w = seen.width, n = seen.width * seen.height;
  for (int a = 1; a <= n; ++a) {
    const auto cell = std::uint8_t(a);
    if ((a - 1) % w + 1 < w) changes.push_back({cell, dpWallRight, seen.right[a].certainty, 0});
    if (a + w <= n) changes.push_back({cell, dpWallBottom, seen.bottom[a].certainty, 0});
    if (!guess.played[a]) changes.push_back({cell, dpDigit, seen.digit[a].certainty, seen.digit[a].second});
  }
  std::stable_sort(changes.begin(), changes.end(),
                   [](const TReadingChange& x, const TReadingChange& y) { return x.certainty < y.certainty; });
  return changes;
}

struct TSearch {
  TTried chosen;
  std::vector<TReadingChange> made;
};

// The least certain places first; the first change that gives exactly one
// solution, a single change before any pair. Without one, the first reading
// that makes a board at all.
TSearch searchUnique(const TGuess& guess, const std::vector<TReadingChange>& changes) {
  TSearch s{tryGuess(guess), {}};
  if (s.chosen.unique()) return s;
  const std::size_t singles = std::min(singlePlaces, changes.size());
  for (std::size_t i = 0; i < singles; ++i) {
    TGuess g = guess;
    apply(g, changes[i]);
    TTried t = tryGuess(g);
    if (t.unique()) return {t, {changes[i]}};
    if (!s.chosen.board && t.board) s = {t, {changes[i]}};
  }
  const std::size_t pairs = std::min(pairPlaces, changes.size());
  for (std::size_t i = 0; i < pairs; ++i)
    for (std::size_t j = i + 1; j < pairs; ++j) {
      TGuess g = guess;
      apply(g, changes[i]);
      apply(g, changes[j]);
      TTried t = tryGuess(g);
      if (t.unique()) return {t, {changes[i], changes[j]}};
    }
  return s;
}

bool isMade(const std::vector<TReadingChange>& made, std::uint8_t cell, TDoubtPlace place) {
  return std::any_of(made.begin(), made.end(),
                     [cell, place](const TReadingChange& c) { return c.cell == cell && c.place == place; });
}

// The doubts of a side: read with little certainty, or changed.
void doubtSide(TPictureReading& r, const std::vector<TReadingChange>& made, std::uint8_t a, TDoubtPlace place) {
  const float certainty = place == dpWallRight ? r.wallRight[a] : r.wallBottom[a];
  const bool changed = isMade(made, a, place);
  if (certainty >= sureCertainty && !changed) return;
  const bool wall = (r.board.cells[a].walls & (place == dpWallRight ? wallRight : wallBottom)) != 0;
  r.doubts.push_back({a, place, std::uint8_t(wall), std::uint8_t(!wall), certainty, changed});
}

void reportDoubts(TPictureReading& r, const TSeenBoard& seen, const std::vector<TReadingChange>& made) {
  const int w = seen.width, n = seen.width * seen.height;
  for (int a = 1; a <= n; ++a) {
    const auto cell = std::uint8_t(a);
    if ((a - 1) % w + 1 < w) doubtSide(r, made, cell, dpWallRight);
    if (a + w <= n) doubtSide(r, made, cell, dpWallBottom);
    const bool leftOut = std::find(r.leftOut.begin(), r.leftOut.end(), cell) != r.leftOut.end();
    if (leftOut) {
      r.doubts.push_back(
          {cell, dpLeftOut, 0, seen.digit[a].best, std::min(r.digit[a], seen.digit[a].kindCertainty), false});
    } else if (r.digit[a] < sureCertainty || isMade(made, cell, dpDigit)) {
      const bool changed = isMade(made, cell, dpDigit);
      const std::uint8_t other = changed ? seen.digit[a].best : seen.digit[a].second;
      r.doubts.push_back({cell, dpDigit, r.board.cells[a].digit, other, r.digit[a], changed});
    }
    if (r.board.cells[a].kind == dkPlayed) r.played.push_back(cell);
  }
}

}  // namespace

TGuess mostLikely(const TSeenBoard& seen) {
  TGuess guess;
  guess.width = seen.width;
  guess.height = seen.height;
  const int w = seen.width, n = seen.width * seen.height;
  for (int a = 1; a <= n; ++a) {
    guess.right[a] = (a - 1) % w + 1 < w && seen.right[a].wall > 0.5f;
    guess.bottom[a] = a + w <= n && seen.bottom[a].wall > 0.5f;
    // A digit not known to be given or a player's is left out.
    const bool known = seen.digit[a].kindCertainty >= sureCertainty;
    guess.digit[a] = known ? seen.digit[a].best : 0;
    guess.played[a] = known && seen.digit[a].played;
  }
  return guess;
}

std::optional<TBoard> boardOfGuess(const TGuess& g, std::vector<std::uint8_t>* leftOut) {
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
  // The givens first, then a player's digits, which follow from them.
  for (const bool played : {false, true})
    for (std::uint8_t a = 1; a <= n; ++a) {
      if (g.digit[a] == 0 || g.played[a] != played) continue;
      if (placeDigit(b, a, g.digit[a], played ? dkPlayed : dkGiven)) continue;
      if (leftOut == nullptr) return std::nullopt;
      leftOut->push_back(a);
    }
  return b;
}

bool readingIsSure(const TPictureReading& r, bool changed) {
  return r.status == psRead && r.doubts.empty() && r.leftOut.empty() && !changed && r.solutions == 1 && r.decided;
}

TPictureReading settleReading(const TSeenBoard& seen) {
  TPictureReading reading;
  const int w = seen.width, n = seen.width * seen.height;
  for (int a = 1; a <= n; ++a) {
    reading.wallRight[a] = (a - 1) % w + 1 == w ? 1.0f : seen.right[a].certainty;
    reading.wallBottom[a] = a + w > n ? 1.0f : seen.bottom[a].certainty;
    reading.digit[a] = seen.digit[a].certainty;
    if (seen.digit[a].best != 0 && seen.digit[a].kindCertainty < sureCertainty)
      reading.leftOut.push_back(std::uint8_t(a));
  }
  const TGuess guess = mostLikely(seen);
  TSearch search = searchUnique(guess, changesOf(seen, guess));
  if (!search.chosen.board) {
    // Walls that make groups, with digits that do not fit them: the board
    // without those digits, in doubt, rather than no board at all.
    std::vector<std::uint8_t> misfits;
    search = {TTried{boardOfGuess(guess, &misfits)}, {}};
    if (search.chosen.board) solveGivens(*search.chosen.board, search.chosen.solution);
    reading.leftOut.insert(reading.leftOut.end(), misfits.begin(), misfits.end());
    std::sort(reading.leftOut.begin(), reading.leftOut.end());
  }
  if (!search.chosen.board) {
    reading.leftOut.clear();
    reading.status = psNoPuzzle;
    reading.fault = pfBadGroups;
    return reading;
  }
  reading.status = psRead;
  reading.board = *search.chosen.board;
  reading.solutions = search.chosen.solution.count;
  reading.decided = search.chosen.solution.decided != 0;
  reportDoubts(reading, seen, search.made);
  reading.sure = readingIsSure(reading, !search.made.empty());
  return reading;
}

namespace {

// The turns worth trying of a board found: a board taller than any puzzle is
// turned on its side; a square one may lie any way.
std::vector<int> possibleTurns(const TBoardView& view) {
  if (view.rows > maxHeight) return {1, 3};
  if (view.columns > maxHeight) return {0, 2};
  return {0, 1, 2, 3};
}

// The turn that sets the board upright: the one whose digits look most
// like learnt ones.
int uprightTurn(const TBoardView& view, const std::vector<TCellMark>& marks) {
  const std::vector<int> turns = possibleTurns(view);
  int best = turns.front();
  double least = turnedDistance(marks, best);
  for (std::size_t k = 1; k < turns.size(); ++k) {
    const double d = turnedDistance(marks, turns[k]);
    if (d < least) {
      least = d;
      best = turns[k];
    }
  }
  return best;
}

// Whether a board found lies within a few pixels of the picture's edge.
bool touchesEdge(const TPictureReading& r, const cv::Size& size) {
  if (r.status != psRead) return false;
  const double near = 4 + 0.005 * std::max(size.width, size.height);
  for (std::size_t k = 0; k < 4; ++k) {
    const double x = r.corners[2 * k], y = r.corners[2 * k + 1];
    if (x < near || y < near || x > size.width - 1 - near || y > size.height - 1 - near) return true;
  }
  return false;
}

TPictureReading readPrepared(const TPrepared& prepared) {
  TPictureReading reading;
  reading.status = psNoPuzzle;
  TBoardView view;
  if (!findBoard(prepared.picture, view)) {
    reading.fault = pfNoBoard;
    return reading;
  }
  // The board upright, looked at once more only when it was turned.
  TBoardLook look = lookAt(view);
  const int turn = look.marks.empty() ? 0 : uprightTurn(view, look.marks);
  if (turn != 0) {
    view = turnedView(view, turn);
    look = lookAt(view);
  }
  TSeenBoard seen;
  if (view.columns > maxWidth || view.rows > maxHeight || !readLook(view, look, seen)) {
    reading.fault = view.columns > maxWidth || view.rows > maxHeight ? pfNoBoard : pfNoWalls;
    return reading;
  }
  reading = settleReading(seen);
  for (std::size_t k = 0; k < 4; ++k) {
    reading.corners[2 * k] = (double(view.corners[k].x) - prepared.room) / prepared.scale;
    reading.corners[2 * k + 1] = (double(view.corners[k].y) - prepared.room) / prepared.scale;
  }
  return reading;
}

}  // namespace

TPictureReading readPixels(const cv::Mat& picture) {
  TPictureReading reading;
  reading.status = psNoPuzzle;
  reading.fault = pfNoBoard;
  if (picture.empty() || picture.cols < 20 || picture.rows < 20) return reading;
  cv::Mat grey;
  cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
  // The picture's likely polarity first; the other when it holds no board.
  const bool dark = isLightOnDark(grey);
  for (const bool invert : {dark, !dark}) {
    reading = readPrepared(preparePicture(picture, invert, false));
    // A board at the picture's edge, or none found: once more with room
    // around the picture, where a frame cut tight is an outline.
    if (reading.fault == pfNoBoard || touchesEdge(reading, picture.size())) {
      TPictureReading roomy = readPrepared(preparePicture(picture, invert, true));
      if (roomy.status == psRead || reading.status != psRead) reading = std::move(roomy);
    }
    if (reading.fault != pfNoBoard) break;
  }
  return reading;
}
