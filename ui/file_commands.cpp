// The "save" and "open" buttons: the puzzle file through the window's dialogs.
#include "Unit1.h"

void TForm1::storeBtnClick(QObject*) {
  clearActiveControl();
  const TSaveResult result = savePuzzle(*SaveDialog1);
  if (result == srSaved) setPrintName(fileNamePart(SaveDialog1->FileName));
  setMessage(saveMessage(result));
}

void TForm1::loadBtnClick(QObject*) {
  clearActiveControl();
  const std::optional<TLoadResult> result =
      loadPuzzle(*OpenDialog1, setMode, [this](const QString& caption) { setWindowTitle(caption); });
  if (!result) return;
  if (*result != lrLoaded) {
    setMessage(loadMessage(*result));
    return;
  }
  setPrintName(fileNamePart(OpenDialog1->FileName));
  ++puzzlesOpened;
  drawFrame(clBtnFace());
  fitBoard();
  showSize();
  indexLoadedGroups();
  // A cursor kept from a larger board would point past the loaded one.
  if (cursorCell > boardCells()) moveCursor(1);
}
