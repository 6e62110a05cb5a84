// Printing: Ctrl+P shows the desktop's print dialog and prints the board as
// it stands, as a printed puzzle looks (paper.h).
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <utility>

#include "Unit1.h"
#include "paper.h"

namespace {

// The file that the board was last opened from or saved to.
QString printPath;

bool showPrintDialog(QPrinter& printer) {
  QPrintDialog dialog(&printer, Form1);
  proposePdfFile(dialog);
  return dialog.exec() == QDialog::Accepted;
}

TPrintChooser printChooser = showPrintDialog;

// The margin that the command line's PDF keeps around the board, 15 mm
// (43 pt): the printout keeps it as well, or the wider margins that the
// printer needs for its printable area or that the dialog asked for.
constexpr double leastMarginMm = 15;

void keepMargins(QPrinter& printer) {
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF asked = layout.margins(), needed = layout.minimumMargins();
  const auto side = [](double a, double b) { return std::max({a, b, leastMarginMm}); };
  layout.setMargins(QMarginsF(side(asked.left(), needed.left()), side(asked.top(), needed.top()),
                              side(asked.right(), needed.right()), side(asked.bottom(), needed.bottom())));
  printer.setPageLayout(layout);
}

}  // namespace

void setPrintChooser(TPrintChooser chooser) { printChooser = chooser ? std::move(chooser) : showPrintDialog; }

void setPrintName(const QString& path) { printPath = path; }

QString pdfProposal() {
  if (printPath.isEmpty()) return {};
  const QFileInfo file(printPath);
  return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

void proposePdfFile(QPrintDialog& dialog) {
  const QString proposal = pdfProposal();
  // The dialog's field for the file of "print to file", by its name in Qt's
  // form of the dialog; left as Qt fills it where there is none.
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (!proposal.isEmpty() && field) field->setText(proposal);
}

bool printKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if (qtKey != Qt::Key_P || held != Qt::ControlModifier) return false;
  printBoard();
  return true;
}

void printBoard() {
  const TPaperPuzzle puzzle{game().board(),
                            paperCaption(game().board(), printPath.isEmpty() ? QString() : fileNamePart(printPath))};
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(puzzle.caption);
  printer.setCreator(QStringLiteral("quorvane-helper"));
  // The dialog shows the margins the printout keeps, and the printout keeps
  // them whatever printer or paper was chosen there.
  keepMargins(printer);
  if (!printChooser(printer)) return;
  keepMargins(printer);
  paintPaperPages(printer, {&puzzle, 1});
}
