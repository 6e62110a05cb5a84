/*
 * Compares a screenshot with the board it should show and answers with the first difference as
 * text, an empty string meaning that all is right. modelLook and emptyLook build the expected
 * look, and checkBoard takes it through checkFrame, checkWalls and checkCell. Cells are numbered
 * from 1, row by row, while the vectors of a look start at 0, hence the many cell - 1. digitShape
 * and shapeDifference stand apart from this path: they compare the drawn digits themselves, which
 * checkCell tells apart only by ink colour.
 */
#include "board_look.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

using TRgb = TScreen::TRgb;

// The distance from one grid line to the next: offset 0 of a cell is its own grid line, offset 48
// that of its neighbour.
constexpr int cellSize = 48;

constexpr TRgb black{0, 0, 0};
constexpr TRgb white{255, 255, 255};
constexpr TRgb fuchsia{255, 0, 255};
constexpr TRgb red{255, 0, 0};
constexpr TRgb hintGreen{0, 224, 0};

// Top left corner of the text of option digit d inside its cell; the frame of
// a hint around it is 10 x 16 pixels from one pixel to its left.
constexpr int optionX[6] = {0, 5, 32, 20, 5, 32};
// Entry 0 of both tables is a filler, so that a digit from 1 to 5 is the index.
constexpr int optionY[6] = {0, 5, 5, 16, 28, 28};

bool neutral(TRgb c) { return c.r == c.g && c.g == c.b; }
// The full-strength middle of a black stroke, never the edge of a grey one.
bool blackInk(TRgb c) { return neutral(c) && c.r < 64; }
// The full-strength middle of a maroon stroke (128, 0, 0).
bool maroonInk(TRgb c) { return c.r >= 100 && c.r <= 160 && c.g < 40 && c.b < 40; }
// Any trace of grey or black.
bool greyInk(TRgb c) { return neutral(c) && c.r < 224; }

std::string describe(TRgb c) {
  std::ostringstream s;
  s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  return s.str();
}

struct TCellPlace {
  int x, y;  // screen pixel of the cell's origin
};

// In a board 15 wide, cell 17 has column 16 % 15 = 1 and row 16 / 15 = 1, so its origin lies 48
// pixels right of and below the board's.
TCellPlace placeOf(TBoardOrigin origin, int width, int cell) {
  return {origin.x + cellSize * ((cell - 1) % width), origin.y + cellSize * ((cell - 1) / width)};
}

// The colour each hint frame pixel of a cell must have, by offset; black
// where there is no frame (black never frames anything).
struct TFramePixels {
  TRgb colour[cellSize][cellSize] = {};
  // Tells which entries of colour count, as an untouched entry there is black and not a frame
  // colour. Both arrays are indexed row first, [y][x].
  bool any[cellSize][cellSize] = {};

  TFramePixels(const THintMarks& marks, int cell) {
    // The entries of the marks count from 1. Several may name the same cell, and their frames add
    // up.
    for (int k = 1; k <= hintMarkCount; ++k) {
      const TOptionMark& m = marks.entry[k];
      if (m.cell != cell) continue;
      for (int d = 1; d <= 5; ++d) {
        // Bit d stands for digit d, so digit 3 is tested with 8 and bit 0 is not looked at.
        const std::uint8_t bit = std::uint8_t(1u << d);
        if (m.reasonMask & bit) outline(d, hintGreen);
        if (m.removeMask & bit) outline(d, red);  // drawn last when both are set
      }
    }
  }
  void outline(int d, TRgb c) {
    // Option 5 gets a frame over x 31 to 40 and y 28 to 43. The frames of the five digits do not
    // overlap, so the drawing order matters only for two frames of the same digit.
    const int left = optionX[d] - 1, top = optionY[d];
    for (int x = left; x < left + 10; ++x) set(x, top, c), set(x, top + 15, c);
    for (int y = top; y < top + 16; ++y) set(left, y, c), set(left + 9, y, c);
  }
  void set(int x, int y, TRgb c) {
    colour[y][x] = c;
    any[y][x] = true;
  }
};

// One pass over the cell's pixels checks the hint and cursor frames and counts the other colours;
// the counts are then judged in turn. The look's vectors must hold an entry for this cell.
std::string checkCell(const TScreen& screen, TBoardOrigin origin, const TBoardLook& look, int cell) {
  const TCellPlace p = placeOf(origin, look.width, cell);
  const std::size_t i = std::size_t(cell - 1);
  const TFramePixels frames(look.frames, cell);
  std::ostringstream fault;
  fault << "cell " << cell << ": ";

  // The limits start outside the cell, so that the first red pixel replaces them all.
  int redCount = 0, redMinX = 99, redMaxX = -1, redMinY = 99, redMaxY = -1;
  int maroon = 0, blackCount = 0, fuchsiaCount = 0;
  // Offsets 0, 1, 47 and 48 are left out, as they hold the grid and wall lines that checkWalls and
  // checkFrame look at.
  for (int dy = 2; dy <= 46; ++dy) {
    for (int dx = 2; dx <= 46; ++dx) {
      const TRgb c = screen.at(p.x + dx, p.y + dy);
      // Hint frames come before the cursor band: the left side of the frame around option 1 or 4
      // is at x = 4, inside the band. Leaving the pixel here also keeps a red hint frame out of
      // the count for the circle.
      if (frames.any[dy][dx]) {
        if (c != frames.colour[dy][dx]) {
          fault << "hint frame pixel (" << dx << ", " << dy << ") is " << describe(c) << ", not "
                << describe(frames.colour[dy][dx]);
          return fault.str();
        }
        continue;
      }
      // The cursor frame is three pixels thick, at offsets 2 to 4 and 44 to 46.
      const bool band = dx <= 4 || dx >= 44 || dy <= 4 || dy >= 44;
      if (band && look.cursor == cell) {
        if (c != fuchsia) {
          fault << "the cursor frame pixel (" << dx << ", " << dy << ") is " << describe(c);
          return fault.str();
        }
        continue;
      }
      // Pixels of an expected cursor frame never get this far, so any fuchsia counted is out of
      // place.
      fuchsiaCount += c == fuchsia;
      if (c == red) {
        ++redCount;
        redMinX = std::min(redMinX, dx), redMaxX = std::max(redMaxX, dx);
        redMinY = std::min(redMinY, dy), redMaxY = std::max(redMaxY, dy);
      }
      maroon += maroonInk(c);
      blackCount += blackInk(c);
    }
  }
  if (fuchsiaCount != 0) {
    fault << (look.cursor == cell ? "fuchsia inside the cursor frame" : "a cursor frame where none belongs");
    return fault.str();
  }
  // The circle must reach exactly 5 and 42 both ways, which fixes its size and place; the least
  // count of 100 rules out a few stray red pixels at those limits.
  if (look.circled[i]) {
    if (redCount < 100 || redMinX != 5 || redMaxX != 42 || redMinY != 5 || redMaxY != 42) {
      fault << "no red circle over 5..42: " << redCount << " red pixels over x " << redMinX << ".." << redMaxX
            << ", y " << redMinY << ".." << redMaxY;
      return fault.str();
    }
  } else if (redCount != 0) {
    fault << redCount << " red pixels but no circle or red frame belongs there";
    return fault.str();
  }

  if (look.digit[i] != 0) {
    const bool given = look.kind[i] == dkGiven;
    // Ink of the expected colour must be there and ink of the other must not, so a played digit
    // drawn as a given one is found. The value of the digit is not tested.
    if ((given && (maroon == 0 || blackCount != 0)) || (!given && (blackCount == 0 || maroon != 0))) {
      fault << "should show the " << (given ? "given (maroon)" : "played (black)") << " digit "
            << int(look.digit[i]) << ", has " << maroon << " maroon and " << blackCount << " black pixels";
      return fault.str();
    }
    return {};
  }
  // Grey option digits pass here as long as no pixel is darker than 64, the limit of blackInk.
  if (maroon != 0 || blackCount != 0) {
    fault << "should be empty, has " << maroon << " maroon and " << blackCount << " black pixels";
    return fault.str();
  }
  for (int d = 1; d <= 5; ++d) {
    int ink = 0;
    for (int dy = optionY[d]; dy < optionY[d] + 16; ++dy)
      for (int dx = optionX[d]; dx < optionX[d] + 10; ++dx)
        if (!frames.any[dy][dx]) ink += greyInk(screen.at(p.x + dx, p.y + dy));
    // With the options display off, no option may show, whatever bits the cell has.
    const bool shown = look.optionsShown && (look.options[i] & (1u << d)) != 0;
    // One grey pixel alone does not count as a digit; two do.
    if (shown != (ink >= 2)) {
      fault << "option " << d << (shown ? " should show" : " should not show") << " (" << ink << " grey pixels)";
      return fault.str();
    }
  }
  return {};
}

// Three black lines for a wall between two cells (the one cell's wall line,
// the grid line, the other cell's wall line); only the grid line without.
std::string checkWalls(const TScreen& screen, TBoardOrigin origin, const TBoardLook& look) {
  // Only the right and bottom sides are read, which covers each inner border once. The outer sides
  // have no neighbour and belong to checkFrame.
  for (int cell = 1; cell <= look.width * look.height; ++cell) {
    const int c = (cell - 1) % look.width, r = (cell - 1) / look.width;
    const TCellPlace p = placeOf(origin, look.width, cell);
    const std::uint8_t w = look.walls[std::size_t(cell - 1)];
    // Three samples per side, away from the corners, where the lines of the crossing direction
    // would be hit.
    for (int along : {12, 24, 36}) {
      if (c + 1 < look.width) {
        const bool wall = (w & wallRight) != 0;
        const TRgb a = screen.at(p.x + 47, p.y + along), g = screen.at(p.x + 48, p.y + along),
                   b = screen.at(p.x + 49, p.y + along);
        if (g != black || (wall ? (a != black || b != black) : (a != white || b != white)))
          return "cell " + std::to_string(cell) + ": the right side shows " + describe(a) + describe(g) +
                 describe(b) + (wall ? ", not a wall" : ", not a plain grid line");
      }
      if (r + 1 < look.height) {
        const bool wall = (w & wallBottom) != 0;
        const TRgb a = screen.at(p.x + along, p.y + 47), g = screen.at(p.x + along, p.y + 48),
                   b = screen.at(p.x + along, p.y + 49);
        if (g != black || (wall ? (a != black || b != black) : (a != white || b != white)))
          return "cell " + std::to_string(cell) + ": the bottom side shows " + describe(a) + describe(g) +
                 describe(b) + (wall ? ", not a wall" : ", not a plain grid line");
      }
    }
  }
  return {};
}

}  // namespace

// A board 6 wide takes 48 * 6 + 1 = 289 pixels, the 1 for the closing grid line, and starts at 431
// / 2 + 8 = 223. At 15 wide the rest is -1, which integer division turns into 0, giving 8.
int fittedLeft(int gridWidth) { return (720 - (cellSize * gridWidth + 1)) / 2 + 8; }
int fittedTop(int gridHeight) { return (480 - (cellSize * gridHeight + 1)) / 2 + 120; }

TBoardLook modelLook(bool optionsShown, int cursor) {
  TBoardLook look;
  look.width = gridWidth;
  look.height = gridHeight;
  // The model's cells start at 1, so cell 1 lands at index 0 of each vector. The hint frames stay
  // empty until the caller sets them.
  for (int cell = 1; cell <= gridWidth * gridHeight; ++cell) {
    const TCell& c = cells[cell];
    look.walls.push_back(c.walls);
    look.digit.push_back(c.digit);
    look.kind.push_back(c.kind);
    look.options.push_back(c.options);
    look.circled.push_back(c.mark);
  }
  look.optionsShown = optionsShown;
  look.cursor = cursor;
  return look;
}

TBoardLook emptyLook(int width, int height) {
  TBoardLook look;
  look.width = width;
  look.height = height;
  const std::size_t n = std::size_t(width * height);
  look.walls.assign(n, 0);
  look.digit.assign(n, 0);
  look.kind.assign(n, 0);
  look.options.assign(n, 0);
  look.circled.assign(n, 0);
  for (int i = 0; i < width * height; ++i) {
    const int c = i % width, r = i / width;
    // The bits add up: a corner cell gets two walls, and a cell in a single row or column gets
    // both opposite ones.
    std::uint8_t& w = look.walls[std::size_t(i)];
    if (c == 0) w |= wallLeft;
    if (r == 0) w |= wallTop;
    if (c == width - 1) w |= wallRight;
    if (r == height - 1) w |= wallBottom;
  }
  return look;
}

std::string checkFrame(const TScreen& screen, TBoardOrigin origin, int width, int height) {
  const int right = origin.x + cellSize * width, bottom = origin.y + cellSize * height;
  // The message gives the colour of the black frame's pixel, even when it was one of the pixels
  // beside it that failed.
  auto fault = [&](const char* side, int x, int y) {
    return std::string("the board's ") + side + " edge is not at its place: " + describe(screen.at(x, y)) +
           " at " + std::to_string(x) + ", " + std::to_string(y);
  };
  // Outward from the board: its last grid line, the black frame one pixel
  // outside, the window's background beyond; inward the border wall line.
  for (int r = 0; r < height; ++r) {
    const int y = origin.y + cellSize * r + 24;
    if (screen.at(origin.x - 2, y) == black || screen.at(origin.x - 1, y) != black ||
        screen.at(origin.x, y) != black || screen.at(origin.x + 1, y) != black)
      return fault("left", origin.x - 1, y);
    if (screen.at(right + 2, y) == black || screen.at(right + 1, y) != black || screen.at(right, y) != black ||
        screen.at(right - 1, y) != black)
      return fault("right", right + 1, y);
  }
  for (int c = 0; c < width; ++c) {
    const int x = origin.x + cellSize * c + 24;
    if (screen.at(x, origin.y - 2) == black || screen.at(x, origin.y - 1) != black ||
        screen.at(x, origin.y) != black || screen.at(x, origin.y + 1) != black)
      return fault("top", x, origin.y - 1);
    if (screen.at(x, bottom + 2) == black || screen.at(x, bottom + 1) != black || screen.at(x, bottom) != black ||
        screen.at(x, bottom - 1) != black)
      return fault("bottom", x, bottom + 1);
  }
  return {};
}

std::string checkBoard(const TScreen& screen, TBoardOrigin origin, const TBoardLook& look) {
  // The frame goes first, since a board at the wrong place would otherwise be reported as wrong
  // walls or cells.
  if (std::string f = checkFrame(screen, origin, look.width, look.height); !f.empty()) return f;
  if (std::string f = checkWalls(screen, origin, look); !f.empty()) return f;
  for (int cell = 1; cell <= look.width * look.height; ++cell)
    if (std::string f = checkCell(screen, origin, look, cell); !f.empty()) return f;
  return {};
}

std::vector<std::uint8_t> digitShape(const TScreen& screen, TBoardOrigin origin, int width, int cell) {
  const TCellPlace p = placeOf(origin, width, cell);
  std::vector<std::uint8_t> shape;
  // 36 x 36 pixels, row by row, so each shape has 1296 entries and equal indexes mean equal
  // places.
  for (int dy = 6; dy < 42; ++dy)
    for (int dx = 6; dx < 42; ++dx) shape.push_back(std::uint8_t(screen.at(p.x + dx, p.y + dy).g));
  return shape;
}

int shapeDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  // Shapes of unequal size count as wholly different, so the result is not 0 even when one is
  // empty.
  if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
  int differ = 0;
  // A difference of 24 is still taken as equal, 25 is not.
  for (std::size_t i = 0; i < a.size(); ++i) differ += std::abs(int(a[i]) - int(b[i])) > 24;
  return differ;
}
