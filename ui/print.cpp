// Printing: Ctrl+P shows the desktop's print dialog and prints the board as
// it stands, as a printed puzzle looks (paper.h).
#include <QPrintDialog>
#include <QPrinter>
#include <utility>

#include "Unit1.h"
#include "paper.h"

namespace {

// The name of the file that the board was last opened from or saved to.
QString printName;

bool showPrintDialog(QPrinter& printer) {
  QPrintDialog dialog(&printer, Form1);
  return dialog.exec() == QDialog::Accepted;
}

TPrintChooser printChooser = showPrintDialog;

}  // namespace

void setPrintChooser(TPrintChooser chooser) { printChooser = chooser ? std::move(chooser) : showPrintDialog; }

void setPrintName(const QString& fileName) { printName = fileName; }

bool printKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if (qtKey != Qt::Key_P || held != Qt::ControlModifier) return false;
  printBoard();
  return true;
}

void printBoard() {
  const TPaperPuzzle puzzle{game().board(), paperCaption(game().board(), printName)};
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(puzzle.caption);
  printer.setCreator(QStringLiteral("quorvane-helper"));
  if (!printChooser(printer)) return;
  paintPaperPages(printer, {&puzzle, 1});
}
