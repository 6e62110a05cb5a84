// Puzzles from pictures: Ctrl+V pastes a picture from the clipboard, and
// "open" (or a file named at start or dropped on the window) reads a file
// whose content is a picture as one. The puzzle read replaces the board as
// one board action, which Ctrl+Z takes back.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "Unit1.h"
#include "messages.h"

namespace {

bool wallInDoubt(const TPictureReading& reading) {
  for (const TPictureDoubt& d : reading.doubts)
    if (d.place != dpDigit) return true;
  return false;
}

// The mode a reading comes in: play mode when it is sure; else the mode in
// which the places in doubt can be mended, grid mode for a wall and digits
// mode for a digit.
TGameMode readingMode(const TPictureReading& reading) {
  if (reading.sure) return gmPlay;
  return wallInDoubt(reading) ? gmGrid : gmDigits;
}

// The cells of a place in doubt: a wall's two cells, or the digit's cell.
void markDoubt(const TBoard& b, const TPictureDoubt& d) {
  markCell(d.cell);
  if (d.place == dpWallRight) markCell(std::uint8_t(d.cell + 1));
  if (d.place == dpWallBottom) markCell(std::uint8_t(d.cell + b.width));
}

}  // namespace

void forgetDoubts() {
  if (!formState().doubtsShown) return;
  formState().doubtsShown = false;
  clearMarks();
}

void takePicture(const TPictureReading& reading, const QString& path) {
  if (reading.status != psRead) {
    setMessage(pictureMessage(reading));
    return;
  }
  const TGameMode mode = readingMode(reading);
  if (mode == gmGrid) {
    // A grid holds its walls alone: the digits read wait for "cijfers".
    TWaitingGivens givens;
    const TBoard grid = gridForm(reading.board, givens);
    applyMove(TMove::newBoard(grid, mode, givens));
  } else {
    applyMove(TMove::newBoard(reading.board, mode));
  }
  // The new board came in with its mode.
  showEnteredMode(mode);
  if (!path.isEmpty()) Form1->setWindowTitle(loadedCaption(path));
  setPrintName(path);
  drawFrame(clBtnFace());
  fitBoard();
  showSize();
  for (const TPictureDoubt& d : reading.doubts) markDoubt(game().board(), d);
  formState().doubtsShown = !reading.doubts.empty();
  setMessage(pictureMessage(reading));
}

bool openPictureFile(const QString& path) {
  if (!isPictureFile(path)) return false;
  takePicture(readPictureFile(path), path);
  return true;
}

bool pasteKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (qtKey != Qt::Key_V || (modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QImage picture = clipboard ? clipboard->image() : QImage();
  if (picture.isNull()) {
    setMessage(noClipboardPictureMessage());
  } else {
    takePicture(readPicture(picture), QString());
  }
  return true;
}
