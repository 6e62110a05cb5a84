// --solve: a puzzle file's size, givens, solutions, level and hint steps,
// worked out by the window's model as its hint button would.
#include <vector>

#include "Unit1.h"
#include "command_line.h"
#include "hint_text.h"
#include "io_unit.h"

namespace {

// The hints from the givens to the end, as clicks on the hint button go with
// "opties" ticked and deeper help on (the model's runHints): the steps
// carried out, and what ended the run.
struct THintRun {
  std::vector<THint> steps;
  THint last;             // the step that ended the run without a change, if any
  std::uint16_t trouble;  // checkConsistency's code when a contradiction ended it
  bool finished;
};

constexpr int maxRunSteps = 1000;

THintRun runFromGivens(TBoard b, const TSolution& solution) {
  THintRequest request;
  request.deeper = true;
  request.solution = &solution;
  THintRun run = {};
  run.finished = runHints(b, request, maxRunSteps, [&run](const THint& hint, bool carriedOut) {
    if (carriedOut) {
      run.steps.push_back(hint);
    } else {
      run.last = hint;
    }
  });
  if (!run.finished) run.trouble = checkConsistency(b);
  return run;
}

QString solutionsText(const TSolution& s) {
  if (s.count >= solutionLimit) return QStringLiteral("more than one");
  if (s.decided == 0) return QStringLiteral("undetermined");
  return QString::number(s.count);
}

// The level as the generator grades it (gradePuzzle).
QString levelText(const TBoard& givens, const TSolution& solution) {
  switch (gradePuzzle(givens, solution)) {
    case plBasic: return QStringLiteral("basic");
    case plDeep: return QStringLiteral("deep");
    case plExpert: return QStringLiteral("expert");
    default: return QStringLiteral("beyond");
  }
}

// A cell as row and column, counted from 1: r2c5.
QString cellName(const TBoard& b, std::uint8_t a) {
  return QStringLiteral("r%1c%2").arg((a - 1) / b.width + 1).arg((a - 1) % b.width + 1);
}

QString digitsOf(std::uint8_t mask) {
  QString digits;
  for (std::uint8_t d = 1; d <= maxGroupSize; ++d)
    if (mask & digitBit(d)) digits += QString::number(d);
  return digits;
}

// The options of a step's list of one colour: reason (green) or removed (red).
QString markedCells(const TBoard& b, const TMarkList& marks, bool reason) {
  QStringList parts;
  for (int k = 1; k <= marks.count && k <= maxCells; ++k) {
    const TOptionMark& m = marks.entry[k];
    const std::uint8_t mask = reason ? m.reasonMask : m.removeMask;
    if (isBoardCell(b, m.cell) && mask != 0) parts << cellName(b, m.cell) + u':' + digitsOf(mask);
  }
  return parts.join(u' ');
}

// The cells a step concerns: where a digit goes, or the options that are its
// reason and those that it takes away.
QString stepCells(const TBoard& b, const THint& hint) {
  const TDigitHint& d = hint.digit;
  switch (hint.kind) {
    case hkSingleOption:
    case hkOnlyCell:
    case hkSolutionDigit: return cellName(b, d.cell) + QStringLiteral(" = ") + QString::number(d.digit);
    case hkExclusion:
    case hkSubset:
    case hkBoundSubset:
      return QStringLiteral("reason ") + markedCells(b, hint.marks, true) + QStringLiteral("; removes ") +
             markedCells(b, hint.marks, false);
    default:
      if (hint.kind != hkWhatIf && hint.chain.places)
        return cellName(b, d.cell) + QStringLiteral(" = ") + QString::number(d.digit);
      return QStringLiteral("removes ") + cellName(b, d.cell) + u':' + QString::number(d.digit);
  }
}

// The step lines of --steps, and what stopped a run that did not finish.
void printSteps(const TBoard& b, const THintRun& run) {
  int number = 0;
  for (const THint& step : run.steps)
    printLine(QStringLiteral("step %1: %2 [%3]").arg(++number).arg(hintMessage(step), stepCells(b, step)));
  if (run.finished) return;
  QString reason = QStringLiteral("geen hints gevonden");
  if (run.trouble != 0) {
    reason = contradictionMessage(run.trouble).trimmed();
  } else if (run.last.kind != hkNone) {
    reason = hintMessage(run.last);
  }
  printLine(QStringLiteral("stopped: ") + reason);
}

void printSolution(const TBoard& b, const TSolution& s) {
  printLine(QStringLiteral("solution:"));
  for (int r = 0; r < b.height; ++r) {
    QString row;
    for (int c = 1; c <= b.width; ++c) row += QString::number(s.digit[r * b.width + c]);
    printLine(row);
  }
}

}  // namespace

int solveCommand(const TCommandLine& line) {
  const std::optional<TBoard> loaded = readPuzzle(line.paths.front());
  if (!loaded) return 1;
  // The puzzle is its givens: played digits and struck-out options go.
  TBoard givens = *loaded;
  removeDigits(givens, {dkPlayed});
  int givenCount = 0;
  for (int a = 1; a <= boardCells(givens); ++a) givenCount += givens.cells[a].kind == dkGiven;

  TSolution solution;
  solveGivens(givens, solution);
  const THintRun run = runFromGivens(givens, solution);
  printLine(QStringLiteral("size: %1x%2").arg(givens.width).arg(givens.height));
  printLine(QStringLiteral("givens: %1").arg(givenCount));
  printLine(QStringLiteral("solutions: ") + solutionsText(solution));
  printLine(QStringLiteral("level: ") + levelText(givens, solution));
  printLine(QStringLiteral("steps: %1").arg(run.steps.size()));
  if (line.steps) printSteps(givens, run);
  if (solution.count == 1 && solution.decided != 0) printSolution(givens, solution);
  return 0;
}
