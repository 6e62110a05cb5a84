// The "save" and "open" buttons: the puzzle file through the window's dialogs,
// and the puzzle file named on the command line, opened at start.
#include "Unit1.h"

void TForm1::storeBtnClick(QObject*) {
  clearActiveControl();
  const TSaveResult result = savePuzzle(*SaveDialog1, game().board(), game().gameMode());
  if (result == srSaved) setPrintName(SaveDialog1->FileName);
  setMessage(saveMessage(result));
}

void TForm1::loadBtnClick(QObject*) {
  clearActiveControl();
  if (!OpenDialog1->Execute()) return;
  // A file whose content is a picture is read as one, whatever its name.
  if (openPictureFile(OpenDialog1->FileName)) return;
  TNamedFile chosen(OpenDialog1->FileName);
  TFilePuzzle puzzle;
  const std::optional<TLoadResult> result = loadPuzzle(chosen, puzzle);
  if (!result) return;
  if (*result != lrLoaded) {
    setMessage(loadMessage(*result));
    return;
  }
  // The puzzle comes in with its mode as one move, and the window shows that
  // mode.
  applyMove(TMove::open(puzzle.board, puzzle.mode));
  showEnteredMode(puzzle.mode);
  setWindowTitle(loadedCaption(OpenDialog1->FileName));
  setPrintName(OpenDialog1->FileName);
  drawFrame(clBtnFace());
  fitBoard();
  showSize();
  // A cursor kept from a larger board would point past the loaded one.
  if (game().cursorCell() > game().boardCells()) moveCursor(1);
}

void openAtStart(const QString& path) {
  // The open dialog returns an absolute path; so does this answer in its place.
  const QString chosen = absoluteFileName(path);
  TFileDialog::setChooser([chosen](TFileDialog::Kind, QString& fileName) {
    fileName = chosen;
    return true;
  });
  // As a click on the button, so that the open is a board action like any other.
  Form1->loadBtn->click();
  TFileDialog::setChooser({});
}
