// Board input: the mouse on the board and every key of the window.
#include "Unit1.h"

namespace {

// Presses this close to the board's outer edge do nothing: 10 pixels at the
// left and top, 9 at the right and bottom (beyond the closing grid lines).
constexpr int pressBand = 10;

// Both ends count, so the centre is 17 pixels wide. At x = 100 the offset is 100 % 48 = 4, which
// misses it. Negative coordinates must be turned away before the call, as % would give a negative
// offset.
bool inCellCentre(int x, int y) {
  const int xm = x % cellSize, ym = y % cellSize;
  return xm >= 16 && xm <= 32 && ym >= 16 && ym <= 32;
}

// Strikes the option under the mouse out of its cell.
void strikeOutHoverOption() {
  applyMove(TMove::strike(formState().hoverCell, formState().hoverOption));
  drawCell(formState().hoverCell);
  if (Form1->warningbox->isChecked()) showWarnings();
}

// Needs a hovered cell and option, not 0. The frame is painted over the cell's image, so it goes
// away only when drawCell redraws that cell.
void frameHoverOption() {
  const TBoardPoint origin = cellOrigin(formState().hoverCell);
  const TRect32& r = optionRect[formState().hoverOption];
  TCanvas* canvas = Form1->PaintBox1->Canvas();
  canvas->penColor = clBlue;
  canvas->penWidth = 1;
  canvas->brushStyle = bsClear;
  canvas->frameRect(origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom);
}

}  // namespace

void dropHover() {
  // A hover cell numbered past the end of the current board is forgotten without being drawn.
  if (formState().hoverCell != 0 && formState().hoverCell <= game().boardCells()) drawCell(formState().hoverCell);
  formState().hoverCell = 0;
  formState().hoverOption = 0;
}

void TForm1::PaintBox1MouseDown(QObject*, TMouseButton Button, int X, int Y) {
  const int width = PaintBox1->boardWidth(), height = PaintBox1->boardHeight();
  if (X < pressBand || X > width - pressBand || Y < pressBand || Y > height - pressBand) return;
  // With a grid 5 wide, a press at (100, 50) gives 1 * 5 + 2 + 1 = 8. The number stays an int
  // until it has been checked against boardCells.
  const int cell = (Y / cellSize) * game().gridWidth() + X / cellSize + 1;
  const bool centre = inCellCentre(X, Y);

  switch (Button) {
    case mbLeft:
      if (game().gameMode() == gmGrid) {
        formState().wallStroke = 1;
      } else if (game().gameMode() == gmDigits || game().gameMode() == gmPlay) {
        // A framed option goes before the cursor: the press enters its digit even when it also
        // lies in the cell's centre.
        if (formState().hoverCell != 0) {
          if (game().gameMode() == gmDigits) {
            giveDigit(formState().hoverCell, formState().hoverOption);
          } else {
            playDigit(formState().hoverCell, formState().hoverOption);
          }
        } else if (centre && cell <= game().boardCells()) {
          moveCursor(std::uint8_t(cell));
        }
      }
      break;
    case mbRight:
      if (game().gameMode() == gmGrid) {
        formState().wallStroke = 2;
      } else if (game().gameMode() == gmPlay && formState().hoverCell != 0) {
        strikeOutHoverOption();
      }
      break;
    case mbMiddle: break;
  }
  // Cleared only after the switch, which still reads both. The next move over an option then
  // differs from 0 and frames it afresh.
  formState().hoverCell = 0;
  formState().hoverOption = 0;
}

void TForm1::PaintBox1MouseMove(QObject*, int X, int Y) {
  const auto x = std::int16_t(X), y = std::int16_t(Y);
  if (formState().wallStroke != 0) {
    strokeWall(x, y);
    return;
  }
  if (!CheckBox1->isChecked() || (game().gameMode() != gmDigits && game().gameMode() != gmPlay)) return;
  const TOptionHit hit = optionAt(x, y);
  // Moves within one option, or from nowhere to nowhere, redraw nothing.
  if (hit.cell == formState().hoverCell && hit.digit == formState().hoverOption) return;
  // Takes the old frame away before the new one is drawn, also between two options of the same
  // cell.
  if (formState().hoverCell != 0) drawCell(formState().hoverCell);
  formState().hoverCell = hit.cell;
  formState().hoverOption = hit.digit;
  if (formState().hoverCell == 0) return;
  frameHoverOption();
}

void TForm1::PaintBox1MouseUp(QObject*, TMouseButton, int, int) { formState().wallStroke = 0; }

// The framed option is no longer under the mouse once it leaves the board.
void TForm1::PaintBox1MouseLeave(QObject*) {
  if (formState().wallStroke == 0) dropHover();
}

void TForm1::FormKeyDown(QObject*, std::uint16_t& Key) {
  clearActiveControl();
  const std::uint8_t c = game().cursorCell();
  if (c == 0) return;
  const std::uint8_t n = game().boardCells();
  std::uint8_t next = c;
  switch (Key) {
    case vkBack:
    case vkLeft:
      // Steps go by cell number, so they cross rows: with 5 columns, left from cell 6 leads to
      // cell 5, the end of the row above.
      if (c > 1) next = c - 1;
      break;
    case vkSpace:
    case vkRight:
      if (c < n) next = c + 1;
      break;
    case vkUp:
      if (c > game().gridWidth()) next = c - game().gridWidth();
      break;
    case vkDown:
      if (c + game().gridWidth() <= n) next = c + game().gridWidth();
      break;
    case vkDelete: deleteAtCursor(); break;
    default: break;
  }
  // Also runs when the cell is unchanged, which draws the cursor frame again.
  moveCursor(next);
}

void TForm1::FormKeyPress(QObject*, char& Key) {
  const std::uint8_t cursor = game().cursorCell();
  if (Key < '1' || Key > '5' || cursor == 0) return;
  const std::uint8_t d = std::uint8_t(Key - '0');
  if (game().gameMode() == gmDigits) {
    giveDigit(cursor, d);
  } else if (game().gameMode() == gmPlay) {
    playDigit(cursor, d);
  }
}
