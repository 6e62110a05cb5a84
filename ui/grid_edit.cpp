// Grid editing: walls drawn and erased along cell edges with the mouse, and
// the grid size set with the four size buttons, which repeat while held.
#include <QTimer>

#include "Unit1.h"

namespace {

struct TEdgeZone {
  int xmLow, xmHigh, ymLow, ymHigh;
  std::uint8_t cellBit, neighbourBit;
};

// The edge zones of a cell, tested in this order; the first that holds the
// point acts. Left and top are eight pixels deep and include the cell's own
// grid line, right and bottom seven; the right zone is shorter along the edge.
constexpr TEdgeZone edgeZones[4] = {
    {0, 7, 13, 35, wallLeft, wallRight},
    {41, 47, 13, 31, wallRight, wallLeft},
    {13, 35, 0, 7, wallTop, wallBottom},
    {13, 35, 41, 47, wallBottom, wallTop},
};

// A band along the board's edge where strokes do nothing, so the outer border
// never changes and the cell across an edge always exists.
constexpr int strokeBandLow = 10;
constexpr int strokeBandHigh = 12;

}  // namespace

void setWall(std::uint8_t cell, std::uint8_t bits) {
  if (!game().isBoardCell(cell)) return;
  // The wall goes into the neighbour across the side as well; strokeWall's
  // second call for the neighbour then only redraws it.
  applyMove(TMove::wall(cell, bits, formState().wallStroke != 2));
  drawWalls(cell);
}

void strokeWall(std::int16_t x, std::int16_t y) {
  const int boxWidth = Form1->PaintBox1->boardWidth();
  const int boxHeight = Form1->PaintBox1->boardHeight();
  if (x < strokeBandLow || y < strokeBandLow || x >= boxWidth - strokeBandHigh || y >= boxHeight - strokeBandHigh)
    return;
  const int col = x / cellSize, row = y / cellSize;
  const int xm = x % cellSize, ym = y % cellSize;
  const int width = game().gridWidth();
  const int cell = row * width + col + 1;
  const int across[4] = {cell - 1, cell + 1, cell - width, cell + width};
  for (int z = 0; z < 4; ++z) {
    const TEdgeZone& zone = edgeZones[z];
    if (xm < zone.xmLow || xm > zone.xmHigh || ym < zone.ymLow || ym > zone.ymHigh) continue;
    const int n = game().boardCells();
    if (cell > n || across[z] < 1 || across[z] > n) return;
    setWall(std::uint8_t(cell), zone.cellBit);
    setWall(std::uint8_t(across[z]), zone.neighbourBit);
    return;
  }
}

void TForm1::Timer1Timer(QObject*) {
  drawFrame(clBtnFace());
  std::uint8_t width = game().gridWidth(), height = game().gridHeight();
  switch (formState().sizeStep) {
    case 1:
      if (width < maxWidth) ++width;
      break;
    case 2:
      if (width > minWidth) --width;
      break;
    case 3:
      if (height < maxHeight) ++height;
      break;
    case 4:
      if (height > minHeight) --height;
      break;
    default: break;
  }
  // A step at a limit keeps the size but still clears the inner walls.
  applyMove(TMove::size(width, height));
  showSize();
  fitBoard();
}

void TForm1::hplusBtnMouseDown(QObject* Sender, TMouseButton, int, int) {
  setMessage(QString());
  if (game().gameMode() != gmGrid) return;
  if (auto* button = qobject_cast<TSpeedButton*>(Sender)) formState().sizeStep = std::uint8_t(button->Tag);
  Timer1Timer(Sender);
  Timer1->start();
}

void TForm1::hplusBtnMouseUp(QObject*, TMouseButton, int, int) { Timer1->stop(); }
