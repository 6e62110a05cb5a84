/*
 * Compares a picture of the board, read pixel by pixel through a callback, with the state a test
 * expects, and words the first difference as a string; an empty string means they agree. The outer
 * frame is tested first, then the walls between cells, then the inside of each cell. For a cell,
 * the expected hint frames are laid out as a pixel mask, one pass tallies the remaining interior
 * pixels by colour, and the circle and digit are judged from those tallies, while option digits
 * need a second read at their own spots. The expected state can be built from a board or as an
 * empty grid, and nothing is kept between calls.
 */
#include "board_look.h"

#include <algorithm>
#include <sstream>

namespace {

// Distance from one grid line to the next. Within a cell, offset 0 is the grid line, 1 and 47 are
// its own wall lines, and 2 to 46 are the interior.
constexpr int cellSize = 48;

constexpr TRgb black{0, 0, 0};
constexpr TRgb white{255, 255, 255};
constexpr TRgb grey{128, 128, 128};
constexpr TRgb fuchsia{255, 0, 255};
constexpr TRgb red{255, 0, 0};
constexpr TRgb hintGreen{0, 224, 0};

// Top left corner of the text of option digit d inside its cell; the frame of
// a hint around it is 10 x 16 pixels from one pixel to its left.
constexpr int optionX[6] = {0, 5, 32, 20, 5, 32};
// Entry 0 is a filler so that the digit itself is the index. The lowest frames, of digits 4 and 5,
// cover rows 28 to 43 and so stay clear of the cursor band that starts at 44.
constexpr int optionY[6] = {0, 5, 5, 16, 28, 28};

// White and black pass too, so the callers add a limit on brightness.
bool neutral(TRgb c) { return c.r == c.g && c.g == c.b; }
// The full-strength middle of a black stroke, never the edge of a grey one.
bool blackInk(TRgb c) { return neutral(c) && c.r < 64; }
// The full-strength middle of a maroon stroke (128, 0, 0).
bool maroonInk(TRgb c) { return c.r >= 100 && c.r <= 160 && c.g < 40 && c.b < 40; }
// Any trace of grey or black.
bool greyInk(TRgb c) { return neutral(c) && c.r < 224; }
// Anything grey, black or of another colour but red or pink from a circle.
bool ink(TRgb c) { return c != white && !(c.r == 255 && c.g == c.b); }

std::string describe(TRgb c) {
  std::ostringstream s;
  s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  return s.str();
}

struct TCellPlace {
  int x, y;  // pixel of the cell's origin
};

// Cells count from 1, row by row. On a board 5 wide, cell 7 gives column 6 % 5 = 1 and row 6 / 5 =
// 1, so its origin lies 48 pixels right of and below the board's.
TCellPlace placeOf(TBoardOrigin origin, int width, int cell) {
  return {origin.x + cellSize * ((cell - 1) % width), origin.y + cellSize * ((cell - 1) / width)};
}

// The colour each hint frame pixel of a cell must have, by offset.
struct TFramePixels {
  // Means something only where the same entry of any is true; both arrays are indexed row first.
  TRgb colour[cellSize][cellSize] = {};
  bool any[cellSize][cellSize] = {};

  // Marks of other cells are passed over. Several marks for this cell add up, a later one painting
  // over an earlier one where they frame the same digit.
  TFramePixels(const std::vector<TOptionMark>& marks, int cell) {
    for (const TOptionMark& m : marks) {
      if (m.cell != cell) continue;
      for (int d = 1; d <= 5; ++d) {
        if (m.reasonMask & digitBit(std::uint8_t(d))) outline(d, hintGreen);
        if (m.removeMask & digitBit(std::uint8_t(d))) outline(d, red);  // drawn last when both are set
      }
    }
  }
  // For digit 1 this covers columns 4 to 13 and rows 5 to 20, so its left edge lies in the column
  // where the cursor frame also runs.
  void outline(int d, TRgb c) {
    const int left = optionX[d] - 1, top = optionY[d];
    for (int x = left; x < left + 10; ++x) set(x, top, c), set(x, top + 15, c);
    for (int y = top; y < top + 16; ++y) set(left, y, c), set(left + 9, y, c);
  }
  void set(int x, int y, TRgb c) {
    colour[y][x] = c;
    any[y][x] = true;
  }
};

// What the pixels of a cell's interior (offsets 2 to 46) add up to, apart
// from its hint frames and cursor frame, which are checked on the way.
struct TCellInk {
  std::string fault;
  // The limits start out of range, so a cell without red keeps 99 as minimum and -1 as maximum and
  // can't match the extent of a circle.
  int red = 0, redMinX = 99, redMaxX = -1, redMinY = 99, redMaxY = -1;
  int maroon = 0, black = 0, fuchsia = 0, grey = 0, inkInside = 0;
};

// Returns at the first wrong frame pixel with the tallies only partly filled, so fault has to be
// looked at before any count is used.
TCellInk readCell(const TPixelAt& picture, TCellPlace p, const TBoardLook& look, int cell,
                  const TFramePixels& frames) {
  TCellInk r;
  for (int dy = 2; dy <= 46; ++dy) {
    for (int dx = 2; dx <= 46; ++dx) {
      const TRgb c = picture(p.x + dx, p.y + dy);
      // The cursor frame is three pixels thick: offsets 2 to 4 and 44 to 46 on each side.
      const bool band = dx <= 4 || dx >= 44 || dy <= 4 || dy >= 44;
      const bool cursorBand = band && look.cursor == cell;
      // Where a hint frame crosses the cursor frame, the hint frame's colour is the one expected.
      const TRgb want = frames.any[dy][dx] ? frames.colour[dy][dx] : fuchsia;
      if ((frames.any[dy][dx] || cursorBand) && c != want) {
        r.fault = std::string(frames.any[dy][dx] ? "hint frame" : "the cursor frame") + " pixel (" +
                  std::to_string(dx) + ", " + std::to_string(dy) + ") is " + describe(c) + ", not " + describe(want);
        return r;
      }
      // Leaving out the expected frame pixels keeps a red hint frame from counting towards the
      // circle, and makes any fuchsia counted below a stray.
      if (frames.any[dy][dx] || cursorBand) continue;
      r.fuchsia += c == fuchsia;
      if (c == red) {
        ++r.red;
        r.redMinX = std::min(r.redMinX, dx), r.redMaxX = std::max(r.redMaxX, dx);
        r.redMinY = std::min(r.redMinY, dy), r.redMaxY = std::max(r.redMaxY, dy);
      }
      r.maroon += maroonInk(c);
      r.black += blackInk(c);
      r.grey += c == grey;
      // Counts only inside the cursor band, and ink leaves out red and pink, so a circle does not
      // make an empty cell look written in.
      r.inkInside += dx >= 5 && dx <= 43 && dy >= 5 && dy <= 43 && ink(c);
    }
  }
  return r;
}

// The cursor frame and the red circle.
std::string checkFramesAndCircle(const TCellInk& r, const TBoardLook& look, int cell) {
  // The expected cursor pixels were never counted, so zero is right with or without the cursor
  // here; the cursor only chooses the wording.
  if (r.fuchsia != 0)
    return look.cursor == cell ? "fuchsia inside the cursor frame" : "a cursor frame where none belongs";
  if (look.circled[std::size_t(cell - 1)]) {
    // Only pure red is counted, not the pink of a softened edge. The extent must match exactly on
    // all four sides, which catches a circle that is shifted or cut off, and the 100 pixels rule
    // out a few stray dots.
    if (r.red < 100 || r.redMinX != 5 || r.redMaxX != 42 || r.redMinY != 5 || r.redMaxY != 42)
      return "no red circle over 5..42: " + std::to_string(r.red) + " red pixels over x " + std::to_string(r.redMinX) +
             ".." + std::to_string(r.redMaxX) + ", y " + std::to_string(r.redMinY) + ".." + std::to_string(r.redMaxY);
  } else if (r.red != 0) {
    return std::to_string(r.red) + " red pixels but no circle or red frame belongs there";
  }
  return {};
}

// The digit in the colour of its kind, with no option digits beside it.
std::string checkDigit(const TCellInk& r, int digit, bool given) {
  // At least one pixel of the right colour and none of the other is enough: this tells a given
  // from a played digit but does not recognise which digit is drawn.
  if ((given && (r.maroon == 0 || r.black != 0)) || (!given && (r.black == 0 || r.maroon != 0)))
    return std::string("should show the ") + (given ? "given (maroon)" : "played (black)") + " digit " +
           std::to_string(digit) + ", has " + std::to_string(r.maroon) + " maroon and " + std::to_string(r.black) +
           " black pixels";
  if (r.grey != 0) return "the grey of option digits beside the digit";
  return {};
}

// Each option digit shown exactly when it should be: ink where it stands,
// none where it does not.
std::string checkOptions(const TPixelAt& picture, TCellPlace p, const TBoardLook& look, int cell,
                         const TFramePixels& frames) {
  const std::size_t i = std::size_t(cell - 1);
  for (int d = 1; d <= 5; ++d) {
    int greyCount = 0, inkCount = 0;
    for (int dy = optionY[d]; dy < std::min(optionY[d] + 16, 44); ++dy)
      for (int dx = optionX[d]; dx < optionX[d] + 10; ++dx) {
        // A hint frame surrounds the digit's own area, and its green would otherwise count as ink.
        if (frames.any[dy][dx]) continue;
        const TRgb c = picture(p.x + dx, p.y + dy);
        greyCount += greyInk(c);
        inkCount += ink(c);
      }
    const bool shown = look.optionsShown && (look.options[i] & digitBit(std::uint8_t(d))) != 0;
    // A shown digit needs two grey or darker pixels, while a hidden one allows no ink at all, not
    // even a faint or coloured trace.
    if (shown ? greyCount < 2 : inkCount != 0)
      return "option " + std::to_string(d) + (shown ? " should show" : " should not show") + " (" +
             std::to_string(greyCount) + " grey pixels)";
  }
  return {};
}

// Each test runs only if the ones before it found nothing. A cell with a digit is not tested for
// options, whatever the expected options say; an empty one is first tested for digit colours, then
// for options.
std::string checkCell(const TPixelAt& picture, TBoardOrigin origin, const TBoardLook& look, int cell) {
  const TCellPlace p = placeOf(origin, look.width, cell);
  const std::size_t i = std::size_t(cell - 1);
  const TFramePixels frames(look.frames, cell);
  const TCellInk r = readCell(picture, p, look, cell, frames);
  std::string fault = r.fault;
  if (fault.empty()) fault = checkFramesAndCircle(r, look, cell);
  if (fault.empty() && look.digit[i] != 0) fault = checkDigit(r, look.digit[i], look.kind[i] == dkGiven);
  if (fault.empty() && look.digit[i] == 0) {
    if (r.maroon != 0 || r.black != 0)
      fault = "should be empty, has " + std::to_string(r.maroon) + " maroon and " + std::to_string(r.black) +
              " black pixels";
    else if (!look.optionsShown && r.inkInside != 0)
      fault = "an empty cell without options shows " + std::to_string(r.inkInside) + " pixels of ink";
    else
      fault = checkOptions(picture, p, look, cell, frames);
  }
  return fault.empty() ? fault : "cell " + std::to_string(cell) + ": " + fault;
}

// Between two cells: the one cell's wall line, the grid line, the other
// cell's wall line, each wall line black exactly when its cell has that wall.
std::string checkSide(TRgb a, TRgb g, TRgb b, bool wallA, bool wallB) {
  // The grid line must be black whether or not there are walls. With a wall only on the first
  // side, the three pixels have to be black, black, white.
  if (g == black && a == (wallA ? black : white) && b == (wallB ? black : white)) return {};
  return "shows " + describe(a) + describe(g) + describe(b) + " for walls " + std::to_string(wallA) + " and " +
         std::to_string(wallB);
}

// Each inner side is visited once, from the cell to its left or above it. The outer sides have no
// neighbour and are left to checkFrame.
std::string checkWalls(const TPixelAt& picture, TBoardOrigin origin, const TBoardLook& look) {
  for (int cell = 1; cell <= look.width * look.height; ++cell) {
    const int c = (cell - 1) % look.width, r = (cell - 1) / look.width;
    const TCellPlace p = placeOf(origin, look.width, cell);
    const std::uint8_t w = look.walls[std::size_t(cell - 1)];
    // Three samples along each side, all well away from the corners, where the crossing lines
    // would be black anyway.
    for (int along : {12, 24, 36}) {
      std::string fault;
      if (c + 1 < look.width) {
        // The list counts from 0 and cells from 1, so index cell is already the right neighbour;
        // the one below is a full width further on.
        const std::uint8_t right = look.walls[std::size_t(cell)];
        // Offset 48 is the neighbour's grid line and 49 its first wall line, so one row of three
        // pixels spans both cells.
        fault = checkSide(picture(p.x + 47, p.y + along), picture(p.x + 48, p.y + along),
                          picture(p.x + 49, p.y + along), w & wallRight, right & wallLeft);
        if (!fault.empty()) return "cell " + std::to_string(cell) + ": the right side " + fault;
      }
      if (r + 1 < look.height) {
        const std::uint8_t below = look.walls[std::size_t(cell - 1 + look.width)];
        fault = checkSide(picture(p.x + along, p.y + 47), picture(p.x + along, p.y + 48),
                          picture(p.x + along, p.y + 49), w & wallBottom, below & wallTop);
        if (!fault.empty()) return "cell " + std::to_string(cell) + ": the bottom side " + fault;
      }
    }
  }
  return {};
}

}  // namespace

// The extra pixel is the closing grid line. For 5 columns, (720 - 241) / 2 + 8 = 247. For 15
// columns the board is 721 wide, and -1 / 2 rounds to 0, which gives 8.
int fittedLeft(int gridWidth) { return (720 - (cellSize * gridWidth + 1)) / 2 + 8; }
int fittedTop(int gridHeight) { return (480 - (cellSize * gridHeight + 1)) / 2 + 120; }

// The board's cells start at index 1 while the lists start at 0, so pushing in cell order gives
// the shift. Hint frames and unchecked cells stay empty for the caller to add.
TBoardLook modelLook(const TBoard& board, bool optionsShown, int cursor) {
  TBoardLook look;
  look.width = board.width;
  look.height = board.height;
  for (int cell = 1; cell <= board.width * board.height; ++cell) {
    const TCell& c = board.cells[cell];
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

// Options stay hidden and the cursor stays 0, so a board compared with this look must have no ink
// inside its cells.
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
    // Walls are added as bits because a corner cell has two of them, and a board one cell wide has
    // both left and right on the same cell.
    std::uint8_t& w = look.walls[std::size_t(i)];
    if (c == 0) w |= wallLeft;
    if (r == 0) w |= wallTop;
    if (c == width - 1) w |= wallRight;
    if (r == height - 1) w |= wallBottom;
  }
  return look;
}

std::string checkFrame(const TPixelAt& picture, TBoardOrigin origin, int width, int height) {
  // Both are the coordinates of the closing grid lines, one pixel past the last cell's wall line.
  const int right = origin.x + cellSize * width, bottom = origin.y + cellSize * height;
  // The colour reported is that of the black frame pixel, even if one of the other three pixels
  // caused the failure.
  auto fault = [&](const char* side, int x, int y) {
    return std::string("the board's ") + side + " edge is not at its place: " + describe(picture(x, y)) + " at " +
           std::to_string(x) + ", " + std::to_string(y);
  };
  // Outward from the board: its last grid line, the black frame one pixel
  // outside, the window's background beyond; inward the border wall line.
  auto edge = [&](int outside, int frame, int line, int wall, int x, int y, bool across) {
    // With across set, x is fixed and the four positions are rows; otherwise y is fixed and they
    // are columns. The coordinate passed as 0 goes unused.
    auto at = [&](int v) { return across ? picture(x, v) : picture(v, y); };
    return at(outside) != black && at(frame) == black && at(line) == black && at(wall) == black;
  };
  for (int r = 0; r < height; ++r) {
    // One sample per row, halfway down the cell.
    const int y = origin.y + cellSize * r + 24;
    if (!edge(origin.x - 2, origin.x - 1, origin.x, origin.x + 1, 0, y, false)) return fault("left", origin.x - 1, y);
    if (!edge(right + 2, right + 1, right, right - 1, 0, y, false)) return fault("right", right + 1, y);
  }
  for (int c = 0; c < width; ++c) {
    const int x = origin.x + cellSize * c + 24;
    if (!edge(origin.y - 2, origin.y - 1, origin.y, origin.y + 1, x, 0, true)) return fault("top", x, origin.y - 1);
    if (!edge(bottom + 2, bottom + 1, bottom, bottom - 1, x, 0, true)) return fault("bottom", x, bottom + 1);
  }
  return {};
}

// The frame comes first because it shows whether the origin is right; with a wrong one, every
// later offset would read the wrong pixels and give a misleading message.
std::string checkBoard(const TPixelAt& picture, TBoardOrigin origin, const TBoardLook& look) {
  if (std::string f = checkFrame(picture, origin, look.width, look.height); !f.empty()) return f;
  if (std::string f = checkWalls(picture, origin, look); !f.empty()) return f;
  for (int cell = 1; cell <= look.width * look.height; ++cell) {
    // Only the inside is skipped: the walls of such a cell have already been compared above.
    if (std::find(look.unchecked.begin(), look.unchecked.end(), cell) != look.unchecked.end()) continue;
    if (std::string f = checkCell(picture, origin, look, cell); !f.empty()) return f;
  }
  return {};
}
