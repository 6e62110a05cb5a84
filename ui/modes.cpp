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

THintKind pendingHint = hkNone;
std::uint8_t hintCount = 0;

namespace {

const QString appCaption = QStringLiteral("quorvane-helper");

// How the help button hands an address to the desktop; tests replace it.
TUrlOpener urlOpener = openWithDesktop;

// The count of hints stays "hints" in Dutch, also for one.
QString solvedMessage() {
  if (hintCount == 0) return QCoreApplication::translate("modes", "Puzzel is opgelost. Gefeliciteerd !");
  return QCoreApplication::translate("modes", "Puzzel is opgelost. Gefeliciteerd ! (%n hints)", nullptr, hintCount);
}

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
  setMode(gmGrid);
  setBorderWalls();
  clearAll();
  clearActiveControl();
}

void setMode(TGameMode m) {
  gameMode = m;
  // No option stays framed as being under the mouse. (The action around a
  // change of mode drops the pending hint and ends deeper help.)
  dropHover();
  switch (m) {
    case gmGrid:
      hideCursor();
      Form1->setWindowTitle(appCaption);
      setMessage(QCoreApplication::translate("modes", "teken lijnen, klik DIGIT"));
      Form1->gridBtn->setPressed(true);
      enableSizeButtons(true);
      break;
    case gmDigits:
      moveCursor(1);
      Form1->setWindowTitle(appCaption);
      setMessage(QCoreApplication::translate("modes", "cijfers toevoegen(?), klik PLAY"));
      Form1->digitBtn->setPressed(true);
      enableSizeButtons(false);
      break;
    case gmPlay:
      setMessage(QCoreApplication::translate("modes", "zoek oplossing.."));
      Form1->playBtn->setPressed(true);
      enableSizeButtons(false);
      hintCount = 0;
      break;
    case gmSolved: setMessage(solvedMessage()); break;
    default: break;
  }
}

bool checkGrid() {
  if (marksShown) clearMarks();
  const std::uint8_t code = buildGroups();
  if (code == bgOk) {
    initOptions();
    drawAllCells();
    return true;
  }
  setMessage(gridCheckMessage(code));
  if (code != bgTooManyGroups) markGroup(std::uint8_t(code - bgGroupTooLarge));
  return false;
}

QString gridCheckMessage(std::uint8_t code) {
  if (code == bgTooManyGroups) return QCoreApplication::translate("modes", "fout: teveel groepen");
  return QCoreApplication::translate("modes", "fout: groep > 5");
}

namespace {

// Clear while red circles are shown: only the circles go, and the mode's
// message comes back.
void clearCircles() {
  clearMarks();
  setMode(gameMode);
}

void commandGrid() {
  clearAll();
  drawAllCells();
  setMode(gmGrid);
}

void commandDigits() {
  switch (gameMode) {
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
      removeDigits({dkPlayed});
      setMode(gmDigits);
      drawAllCells();
      break;
    default: break;
  }
}

void commandPlay() {
  switch (gameMode) {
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
  if (marksShown) {
    clearCircles();
    return;
  }
  switch (gameMode) {
    case gmGrid:
      setBorderWalls();
      Form1->PaintBox1->invalidate();
      marksShown = 0;
      setMessage(QString());
      break;
    case gmDigits:
      removeDigits({dkGiven, dkPlayed});
      drawAllCells();
      break;
    case gmPlay:
    case gmSolved:
      removeDigits({dkPlayed});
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
  if (cursorCell == 0) return;
  if (marksShown) clearMarks();
  switch (gameMode) {
    case gmGrid:
    case gmDigits:
      clearCell(cursorCell);
      drawAllCells();
      break;
    case gmPlay:
      if (cells[cursorCell].kind == dkPlayed) {
        clearCell(cursorCell);
        drawAllCells();
      }
      break;
    default: break;
  }
}

bool playDigit(std::uint8_t cell, std::uint8_t d) {
  const bool placed = placeDigit(cell, d, dkPlayed);
  drawAllCells();
  if (isSolved()) {
    runCommand(cmSolved);
    return placed;
  }
  if (Form1->warningbox->isChecked()) showWarnings();
  return placed;
}

bool giveDigit(std::uint8_t cell, std::uint8_t d) {
  const bool placed = placeDigit(cell, d, dkGiven);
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
  if (gameMode != gmPlay) return;
  if (marksShown) clearMarks();
  recomputeOptions();
  drawAllCells();
}

void TForm1::CheckBox1Click(QObject*) {
  clearActiveControl();
  if (!CheckBox1->isChecked()) dropHover();
  if (gameMode != gmGrid) drawAllCells();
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
  cursorCell = 0;
  marksShown = 0;
  wallStroke = 0;
  sizeStep = 0;
  pendingHint = hkNone;
  hintCount = 0;
  hoverCell = 0;
  hoverOption = 0;
  resetHintCommand();
  resetHistory();
  setPrintName(QString());
}
