// --export: the printout's picture of puzzle files, as PDF, SVG or PNG.
#include <vector>

#include "command_line.h"
#include "io_unit.h"
#include "paper.h"

namespace {

// The puzzle of a file as the picture shows it: the board as it stands, or
// with --solution its givens and the solution's digits in every other cell.
std::optional<TPaperPuzzle> paperPuzzle(const QString& path, bool withSolution) {
  const std::optional<TBoard> board = readPuzzle(path);
  if (!board) return std::nullopt;
  TPaperPuzzle puzzle{*board, paperCaption(*board, fileNamePart(absoluteFileName(path)))};
  if (!withSolution) return puzzle;
  removeDigits(puzzle.board, {dkPlayed});
  TSolution solution;
  solveGivens(puzzle.board, solution);
  if (solution.count != 1 || solution.decided == 0) {
    const QString how = solution.decided == 0 ? QStringLiteral("its solution cannot be worked out")
                        : solution.count == 0 ? QStringLiteral("it has no solution")
                                              : QStringLiteral("it has more than one solution");
    printError(shownPath(path) + QStringLiteral(": no solution to show: ") + how);
    return std::nullopt;
  }
  puzzle.board = withSolutionDigits(puzzle.board, solution);
  return puzzle;
}

}  // namespace

int exportCommand(const TCommandLine& line) {
  // As every command that writes a file: one that is there is kept.
  if (!line.force && fileExists(line.out)) {
    printError(shownPath(line.out) + QStringLiteral(": already exists; --force replaces it"));
    return 1;
  }
  std::vector<TPaperPuzzle> puzzles;
  for (const QString& path : line.paths) {
    const std::optional<TPaperPuzzle> puzzle = paperPuzzle(path, line.solution);
    if (!puzzle) return 1;
    puzzles.push_back(*puzzle);
  }
  const QString suffix = line.out.section(u'.', -1).toLower();
  QByteArray bytes;
  if (suffix == QLatin1String("pdf")) {
    bytes = paperPdf(puzzles);
  } else if (suffix == QLatin1String("svg")) {
    bytes = paperSvg(puzzles.front());
  } else {
    bytes = paperPng(puzzles.front());
  }
  if (bytes.isEmpty() || !replaceFile(line.out, bytes)) {
    printError(shownPath(line.out) + QStringLiteral(": cannot be written"));
    return 1;
  }
  return 0;
}
