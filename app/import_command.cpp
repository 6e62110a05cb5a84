// --import: a puzzle read from a picture, saved as "save" saves it.
#include "command_line.h"
#include "io_unit.h"
#include "messages.h"
#include "picture_reader.h"

namespace {

QString solutionsText(const TPictureReading& reading) {
  // Tested before the count, so an undecided reading shows no number, whatever its count holds.
  if (!reading.decided) return QStringLiteral("undetermined");
  if (reading.solutions >= solutionLimit) return QStringLiteral("more than one");
  return QString::number(reading.solutions);
}

int givenCount(const TBoard& b) {
  int n = 0;
  // Cells are numbered from 1, and each comparison adds 1 or 0.
  for (int a = 1; a <= boardCells(b); ++a) n += b.cells[a].kind == dkGiven;
  return n;
}

}  // namespace

int importCommand(const TCommandLine& line) {
  const QString& picture = line.paths.front();
  if (!inputFound(picture)) return 1;
  // Only the refusal matters here: the name is dropped and the save below starts from OUT itself.
  // Without --force, a file already under the prefixed name ends the command before the picture is
  // read.
  if (!newFileName(line.out, line.force)) return 1;
  const TPictureReading reading = readPictureFile(picture);
  if (reading.status != psRead) {
    printError(shownPath(picture) + QStringLiteral(": ") + pictureMessage(reading));
    return 1;
  }
  // The save dialog's answer: the path as given.
  TNamedFile answer(line.out);
  // Any result but srSaved is reported as a write error.
  if (savePuzzle(answer, reading.board, gmPlay) != srSaved) {
    printError(shownPath(answer.FileName) + QStringLiteral(": ") + saveMessage(srWriteError));
    return 1;
  }
  const TBoard& b = reading.board;
  printLine(QStringLiteral("file: ") + shownPath(answer.FileName));
  printLine(QStringLiteral("size: %1x%2").arg(b.width).arg(b.height));
  printLine(QStringLiteral("groups: %1").arg(b.groupCount));
  printLine(QStringLiteral("givens: %1").arg(givenCount(b)));
  printLine(QStringLiteral("solutions: ") + solutionsText(reading));
  for (const TPictureDoubt& doubt : reading.doubts) printLine(QStringLiteral("doubt: ") + doubtText(b, doubt));
  // The puzzle is already saved, so a failed flush returns 1 but names the file; this takes
  // precedence over exit code 3.
  if (const std::optional<QString> fault = flushOutput()) {
    printError(QStringLiteral("standard output cannot be written (%1); %2 is written")
                   .arg(*fault, shownPath(answer.FileName)));
    return 1;
  }
  // With 3 the file is written all the same.
  return reading.sure ? 0 : 3;
}
