// Drawing the board: paper, grid, walls, digits, option digits, the cursor
// frame, red circles, and the frame around the board on the window. Every
// operation draws at once and sets the pen, brush and font that it uses.
#include "Unit1.h"

namespace {

// The board's canvas, or none while there is no window to draw on.
TCanvas* boardCanvas() { return Form1 ? Form1->PaintBox1->Canvas() : nullptr; }

// A closed square through its corners (left, top) and (right, bottom),
// drawn from the top-left corner down, right, up and back left.
void squareOutline(TCanvas* c, int left, int top, int right, int bottom) {
  c->moveTo(left, top);
  c->lineTo(left, bottom);
  c->lineTo(right, bottom);
  c->lineTo(right, top);
  c->lineTo(left, top);
}

}  // namespace

void drawGridLines() {
  TCanvas* c = boardCanvas();
  if (!c) return;
  const int width = Form1->PaintBox1->boardWidth();
  const int height = Form1->PaintBox1->boardHeight();
  c->brushColor = clWhite;
  c->brushStyle = bsSolid;
  c->fillRect(0, 0, width, height);
  c->penColor = clBlack;
  c->penWidth = 1;
  for (int i = 0; i <= game().gridWidth(); ++i) {
    c->moveTo(cellSize * i, 0);
    c->lineTo(cellSize * i, height);
  }
  for (int j = 0; j <= game().gridHeight(); ++j) {
    c->moveTo(0, cellSize * j);
    c->lineTo(width, cellSize * j);
  }
}

void drawWalls(std::uint8_t cell) {
  TCanvas* c = boardCanvas();
  if (!c) return;
  const TBoardPoint o = cellOrigin(cell);
  const int x0 = o.x;
  const int y0 = o.y;
  // Wipe the cell's four wall lines, then draw the walls it has.
  c->penWidth = 1;
  c->penColor = clWhite;
  squareOutline(c, x0 + 1, y0 + 1, x0 + 47, y0 + 47);
  c->penColor = clBlack;
  const std::uint8_t walls = game().cells()[cell].walls;
  if (walls & wallLeft) {
    c->moveTo(x0 + 1, y0 + 1);
    c->lineTo(x0 + 1, y0 + 48);
  }
  if (walls & wallTop) {
    c->moveTo(x0 + 1, y0 + 1);
    c->lineTo(x0 + 48, y0 + 1);
  }
  if (walls & wallRight) {
    c->moveTo(x0 + 47, y0 + 1);
    c->lineTo(x0 + 47, y0 + 48);
  }
  if (walls & wallBottom) {
    c->moveTo(x0 + 1, y0 + 47);
    c->lineTo(x0 + 48, y0 + 47);
  }
}

void clearCellImage(std::uint8_t cell) {
  TCanvas* c = boardCanvas();
  if (c) {
    const TBoardPoint o = cellOrigin(cell);
    c->brushColor = clWhite;
    c->brushStyle = bsSolid;
    c->fillRect(o.x + 2, o.y + 2, o.x + 47, o.y + 47);
  }
  if (cell == game().cursorCell()) drawCursor(cell, true);
}

void drawCursor(std::uint8_t cell, bool on) {
  TCanvas* c = boardCanvas();
  if (!c) return;
  const TBoardPoint o = cellOrigin(cell);
  c->penWidth = 1;
  c->penColor = on ? clFuchsia : clWhite;
  // Three nested squares: offsets 2 to 4 and 44 to 46 of the cell.
  for (int i = 0; i < 3; ++i) squareOutline(c, o.x + 2 + i, o.y + 2 + i, o.x + 46 - i, o.y + 46 - i);
}

void hideCursor() {
  const std::uint8_t cursor = game().cursorCell();
  if (cursor == 0) return;
  drawCursor(cursor, false);
  applyMove(TMove::cursor(0));
}

void moveCursor(std::uint8_t cell) {
  hideCursor();
  if (cell == 0) return;
  drawCursor(cell, true);
  applyMove(TMove::cursor(cell));
}

void drawDigit(std::uint8_t cell) {
  TCanvas* c = boardCanvas();
  if (c) {
    const TCell& cl = game().cells()[cell];
    c->fontName = QStringLiteral("arial");
    c->fontHeight = 32;
    c->fontStyle = TFontStyle{};
    c->brushStyle = bsClear;
    switch (cl.kind) {
      case dkNone: c->fontColor = clWhite; break;
      case dkGiven: c->fontColor = clMaroon; break;
      case dkPlayed: c->fontColor = clBlack; break;
      // Any other kind comes only from a damaged puzzle file; it is shown in
      // blue, a colour of no other digit, so that it stays visible.
      default: c->fontColor = clBlue; break;
    }
    const TBoardPoint o = cellOrigin(cell);
    c->textOut(o.x + 16, o.y + 8, QString::number(cl.digit));
  }
  if (cell == game().cursorCell()) drawCursor(cell, true);
}

void drawOptions(std::uint8_t cell) {
  TCanvas* c = boardCanvas();
  if (c) {
    c->fontName = QStringLiteral("arial");
    c->fontHeight = 16;
    c->fontStyle = TFontStyle{};
    c->fontColor = clGray;
    c->brushStyle = bsClear;
    const TBoardPoint o = cellOrigin(cell);
    const std::uint8_t options = game().cells()[cell].options;
    for (std::uint8_t d = 1; d <= 5; ++d)
      if (options & digitBit(d)) c->textOut(o.x + optionDx[d], o.y + optionDy[d], QString::number(d));
  }
  if (cell == game().cursorCell()) drawCursor(cell, true);
}

namespace {

// The red circle of a cell.
void drawCircle(std::uint8_t cell) {
  if (TCanvas* c = boardCanvas()) {
    const TBoardPoint o = cellOrigin(cell);
    c->penWidth = 1;
    c->penColor = clRed;
    c->brushStyle = bsClear;  // the digit or options inside stay visible
    c->ellipse(o.x + 5, o.y + 5, o.x + 43, o.y + 43);
  }
  formState().marksShown = 1;
}

}  // namespace

void markCell(std::uint8_t cell) {
  applyMove(TMove::mark(cell, true));
  drawCircle(cell);
}

void markGroup(std::uint8_t g) {
  const std::uint8_t n = game().boardCells();
  for (int cell = 1; cell <= n; ++cell)
    if (game().cells()[cell].group == g) markCell(static_cast<std::uint8_t>(cell));
}

void drawCell(std::uint8_t cell) {
  clearCellImage(cell);
  const TCell& c = game().cells()[cell];
  if (c.digit != 0)
    drawDigit(cell);
  else if (Form1 && Form1->CheckBox1->isChecked() && game().gameMode() != gmGrid)
    drawOptions(cell);
  if (c.mark != 0) drawCircle(cell);
}

void drawAllCells() {
  const TCanvas::TBatch batch(boardCanvas());
  const std::uint8_t n = game().boardCells();
  for (int cell = 1; cell <= n; ++cell) drawCell(static_cast<std::uint8_t>(cell));
}

void clearMarks() {
  const std::uint8_t n = game().boardCells();
  for (int cell = 1; cell <= n; ++cell) {
    if (game().cells()[cell].mark != 0) {
      applyMove(TMove::mark(static_cast<std::uint8_t>(cell), false));
      drawCell(static_cast<std::uint8_t>(cell));
    }
  }
  formState().marksShown = 0;
}

void drawFrame(TColor colour) {
  if (!Form1) return;
  TCanvas* c = Form1->Canvas();
  const QRect box = Form1->PaintBox1->geometry();
  const int left = box.x();
  const int top = box.y();
  const int width = box.width();
  const int height = box.height();
  // The ring of pixels just outside the board.
  c->penWidth = 1;
  c->penColor = colour;
  c->moveTo(left + width, top - 1);
  c->lineTo(left - 1, top - 1);
  c->lineTo(left - 1, top + height);
  c->lineTo(left + width, top + height);
  c->lineTo(left + width, top - 1);
}

void fitBoard() {
  if (!Form1) return;
  drawFrame(clBtnFace());
  const int width = cellSize * game().gridWidth() + 1;
  const int height = cellSize * game().gridHeight() + 1;
  // Centred in the area of 720 x 480 pixels at (8, 120); the division rounds
  // toward zero, so the widest board (721) stands at 8 and the highest at 120.
  const int left = (720 - width) / 2 + 8;
  const int top = (480 - height) / 2 + 120;
  Form1->PaintBox1->setBounds(left, top, width, height);
  Form1->PaintBox1->invalidate();
  drawFrame(clBlack);
}

void TForm1::PaintBox1Paint(QObject*) {
  drawFrame(clBlack);
  const TCanvas::TBatch batch(boardCanvas());
  drawGridLines();
  const std::uint8_t n = game().boardCells();
  for (int cell = 1; cell <= n; ++cell) {
    drawWalls(static_cast<std::uint8_t>(cell));
    drawCell(static_cast<std::uint8_t>(cell));
  }
  if (game().cursorCell() != 0) drawCursor(game().cursorCell(), true);
}
