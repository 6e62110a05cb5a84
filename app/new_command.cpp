// --new: a puzzle made as Ctrl+N and Ctrl+Shift+N make one, saved as "save"
// saves it after those keys.
#include "command_line.h"
#include "io_unit.h"

int newCommand(const TCommandLine& line) {
  const QString& path = line.paths.front();
  if (!newFileName(path, line.force)) return 1;
  const std::uint64_t seed = line.seed.value_or(clockSeed());
  TPuzzle puzzle;
  if (!makePuzzle(line.width, line.height, line.level, seed, puzzle)) {
    printError(QStringLiteral("no puzzle came from seed %1; another seed gives one").arg(seed));
    return 1;
  }
  // The board and the mode as the keys leave them in the window.
  TBoard board = emptyBoard();
  placePuzzle(board, puzzle);

  // The save dialog's answer: the path as given.
  TNamedFile answer(path);
  if (savePuzzle(answer, board, gmPlay) != srSaved) {
    printError(shownPath(answer.FileName) + QStringLiteral(": ") + saveMessage(srWriteError));
    return 1;
  }
  printLine(QStringLiteral("file: ") + shownPath(answer.FileName));
  printLine(QStringLiteral("seed: %1").arg(seed));
  // The file is there; the seed that made it must not be lost with the output.
  if (const std::optional<QString> fault = flushOutput()) {
    printError(QStringLiteral("standard output cannot be written (%1); %2 is made from seed %3")
                   .arg(*fault, shownPath(answer.FileName))
                   .arg(seed));
    return 1;
  }
  return 0;
}
