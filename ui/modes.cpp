// The modes and the commands: start-up, entering a mode, the mode buttons, the
// clear and option-reset buttons, the check boxes and the help button, and the
// digit operations that the board input uses.
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QUrl>
#include <functional>

#include "Unit1.h"
#include "help_window.h"
#include "language.h"
#include "messages.h"

namespace {

const QString appCaption = QStringLiteral("quorvane-helper");

// How the help button hands an address to the desktop; tests replace it.
TUrlOpener urlOpener = openWithDesktop;

}  // namespace

void setUrlOpener(TUrlOpener opener) { urlOpener = std::move(opener); }

QString localHelpPage() {
  // In the data folder beside the program's binary folder, in the language
  // of the window.
  const QDir binDir(QCoreApplication::applicationDirPath());
  return QDir::cleanPath(binDir.absoluteFilePath(QStringLiteral("../share/quorvane-helper/") + helpPageName()));
}

QString helpPageAddress() {
  QString configured = QStringLiteral(QUOR_HELP_PAGE_ADDRESS);
  if (configured.isEmpty()) return QUrl::fromLocalFile(localHelpPage()).toString();
  // A configured address of the Dutch page leads to the English page beside
  // it when the window is English.
  const QString dutchPage = QStringLiteral("quor-ned.html");
  if (configured.endsWith(dutchPage))
    configured.replace(configured.size() - dutchPage.size(), dutchPage.size(), helpPageName());
  return configured;
}

void TForm1::FormCreate(QObject*) {
  // The window starts with a history of its own.
  applyMove(TMove::begin(arStart));
  setMode(gmGrid);
  applyMove(TMove::only(TMoveKind::borderWalls));
  applyMove(TMove::only(TMoveKind::clearAll));
  applyMove(TMove::only(TMoveKind::endAction));
  clearActiveControl();
}

void setMode(TGameMode m) {
  applyMove(TMove::setMode(m));
  showEnteredMode(m);
}

void showEnteredMode(TGameMode m) {
  // No option stays framed as being under the mouse. (The action around a
  // change of mode drops the pending hint and ends deeper help.)
  dropHover();
  if (m == gmGrid) hideCursor();
  if (m == gmDigits) moveCursor(1);
  showMode(m);
}

void showMode(TGameMode m) {
  switch (m) {
    case gmGrid:
    case gmDigits:
      Form1->setWindowTitle(appCaption);
      setMessage(modeMessage(m, game().hintCount()));
      (m == gmGrid ? Form1->gridBtn : Form1->digitBtn)->setPressed(true);
      enableSizeButtons(m == gmGrid);
      break;
    case gmPlay:
      setMessage(modeMessage(gmPlay, game().hintCount()));
      Form1->playBtn->setPressed(true);
      enableSizeButtons(false);
      break;
    case gmSolved: setMessage(modeMessage(gmSolved, game().hintCount())); break;
    default: break;
  }
}

bool checkGrid() {
  if (formState().marksShown) clearMarks();
  // Valid groups give every cell the full options of its group.
  const std::uint8_t code = applyMove(TMove::only(TMoveKind::traceGroups)).result;
  if (code == bgOk) {
    drawAllCells();
    return true;
  }
  setMessage(gridCheckMessage(code));
  if (code != bgTooManyGroups) markGroup(std::uint8_t(code - bgGroupTooLarge));
  return false;
}

namespace {

// Clear while red circles are shown: only the circles go, and the mode's
// message comes back.
void clearCircles() {
  clearMarks();
  setMode(game().gameMode());
}

void commandGrid() {
  applyMove(TMove::only(TMoveKind::clearAll));
  drawAllCells();
  setMode(gmGrid);
}

void commandDigits() {
  switch (game().gameMode()) {
    case gmGrid:
      if (checkGrid()) {
        setMode(gmDigits);
        if (Form1->CheckBox1->isChecked()) drawAllCells();
      } else {
        Form1->gridBtn->setPressed(true);
      }
      break;
    case gmPlay:
    case gmSolved:
      applyMove(TMove::removeDigits(false));
      setMode(gmDigits);
      drawAllCells();
      break;
    default: break;
  }
}

void commandPlay() {
  switch (game().gameMode()) {
    case gmGrid:
      // The play command from grid mode goes only as far as digits mode.
      if (checkGrid()) {
        setMode(gmDigits);
      } else {
        Form1->gridBtn->setPressed(true);
      }
      break;
    case gmDigits:
      if (showWarnings()) {
        setMode(gmPlay);
      } else {
        Form1->digitBtn->setPressed(true);
      }
      break;
    default: break;
  }
}

void commandClear() {
  if (formState().marksShown) {
    clearCircles();
    return;
  }
  switch (game().gameMode()) {
    case gmGrid:
      applyMove(TMove::only(TMoveKind::borderWalls));
      Form1->PaintBox1->invalidate();
      formState().marksShown = 0;
      setMessage(QString());
      break;
    case gmDigits:
      applyMove(TMove::removeDigits(true));
      drawAllCells();
      break;
    case gmPlay:
    case gmSolved:
      applyMove(TMove::removeDigits(false));
      drawAllCells();
      setMode(gmPlay);
      break;
    default: break;
  }
}

}  // namespace

void runCommand(TCommand c) {
  switch (c) {
    case cmGrid: commandGrid(); break;
    case cmDigits: commandDigits(); break;
    case cmPlay: commandPlay(); break;
    case cmClear: commandClear(); break;
    case cmSolved: setMode(gmSolved); break;
    default: break;
  }
}

void deleteAtCursor() {
  const std::uint8_t cursor = game().cursorCell();
  if (cursor == 0) return;
  if (formState().marksShown) clearMarks();
  switch (game().gameMode()) {
    case gmGrid:
    case gmDigits:
      applyMove(TMove::clearCell(cursor));
      drawAllCells();
      break;
    case gmPlay:
      if (game().cells()[cursor].kind == dkPlayed) {
        applyMove(TMove::clearCell(cursor));
        drawAllCells();
      }
      break;
    default: break;
  }
}

bool playDigit(std::uint8_t cell, std::uint8_t d) {
  const bool placed = applyMove(TMove::place(cell, d, dkPlayed)).result != 0;
  showPlayedDigit();
  return placed;
}

void showPlayedDigit() {
  drawAllCells();
  if (isSolved(game().board())) {
    runCommand(cmSolved);
    return;
  }
  if (Form1->warningbox->isChecked()) showWarnings();
}

bool giveDigit(std::uint8_t cell, std::uint8_t d) {
  const bool placed = applyMove(TMove::place(cell, d, dkGiven)).result != 0;
  showWarnings();
  drawAllCells();
  return placed;
}

void TForm1::gridBtnClick(QObject*) { runCommand(cmGrid); }
void TForm1::digitBtnClick(QObject*) { runCommand(cmDigits); }
void TForm1::playBtnClick(QObject*) { runCommand(cmPlay); }

void TForm1::clearBtnClick(QObject*) {
  clearActiveControl();
  runCommand(cmClear);
}

void TForm1::optresetBtnClick(QObject*) {
  clearActiveControl();
  if (game().gameMode() != gmPlay) return;
  if (formState().marksShown) clearMarks();
  applyMove(TMove::only(TMoveKind::resetOptions));
  drawAllCells();
}

void TForm1::CheckBox1Click(QObject*) {
  clearActiveControl();
  if (!CheckBox1->isChecked()) dropHover();
  if (game().gameMode() != gmGrid) drawAllCells();
}

void TForm1::warningboxClick(QObject*) { clearActiveControl(); }

void TForm1::helpBtnClick(QObject*) {
  clearActiveControl();
  // Where the desktop cannot open the page, the program shows it itself.
  urlOpener(QUrl(helpPageAddress()), [form = QPointer<TForm1>(this)](bool opened) {
    if (!opened && form) showHelpWindow(form, localHelpPage());
  });
}

void resetWindowState() {
  if (Form1) formState() = TFormState{};
  setPrintName(QString());
}
