// --new: a puzzle made as Ctrl+N and Ctrl+Shift+N make one, saved as "save"
// saves it after those keys.
#include "command_line.h"
#include "io_unit.h"

int newCommand(const TCommandLine& line) {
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
  TNamedFile answer(line.paths.front());
  if (savePuzzle(answer, board, gmPlay) != srSaved) {
    printError(shownPath(answer.FileName) + QStringLiteral(": ") + saveMessage(srWriteError));
    return 1;
  }
  printLine(QStringLiteral("file: ") + shownPath(answer.FileName));
  printLine(QStringLiteral("seed: %1").arg(seed));
  return 0;
}
