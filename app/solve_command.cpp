// --solve: a puzzle file's size, givens, solutions, level and hint steps,
// worked out by the window's model as its hint button would.
#include <QCoreApplication>
#include <vector>

#include "chain_text.h"
#include "command_line.h"
#include "hint_order.h"
#include "hint_text.h"
#include "io_unit.h"
#include "messages.h"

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

// The contradiction of givens among themselves, as the warning's code: a
// given whose digit a bound cell (touching it, also diagonally, or in its
// group) holds as well leaves its cell no option (the first such cell), or
// what the consistency check finds; 0 when the givens agree. A file can hold
// givens that the window would never have let the user type.
std::uint16_t givensContradiction(const TBoard& b) {
  const std::uint8_t n = boardCells(b);
  for (std::uint8_t a = 1; a <= n; ++a) {
    const TCell& cell = b.cells[a];
    if (cell.digit == 0) continue;
    for (std::uint8_t c = 1; c <= n; ++c) {
      const TCell& other = b.cells[c];
      if (c != a && other.digit == cell.digit && (other.group == cell.group || isNeighbour(b, a, c)))
        return std::uint16_t(ccNoOptions + a);
    }
  }
  return checkConsistency(b);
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
QString cellName(const TBoard& b, std::uint8_t a) { return QString::fromStdString(::cellName(b.width, a)); }

// A cell's options as a set, so that no list reads as a number: r2c11:{1,3}.
QString optionList(const TBoard& b, std::uint8_t a, std::uint8_t mask) {
  QStringList digits;
  for (std::uint8_t d = 1; d <= maxGroupSize; ++d)
    if (mask & digitBit(d)) digits << QString::number(d);
  return cellName(b, a) + QStringLiteral(":{") + digits.join(u',') + u'}';
}

// The options of a step's list of one colour: reason (green) or removed (red).
QString markedCells(const TBoard& b, const TMarkList& marks, bool reason) {
  QStringList parts;
  for (int k = 1; k <= marks.count && k <= maxCells; ++k) {
    const TOptionMark& m = marks.entry[k];
    const std::uint8_t mask = reason ? m.reasonMask : m.removeMask;
    if (isBoardCell(b, m.cell) && mask != 0) parts << optionList(b, m.cell, mask);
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
      return QStringLiteral("removes ") + optionList(b, d.cell, digitBit(d.digit));
  }
}

// What stopped a run that did not finish: a contradiction as the window
// warns of it, with the cells that it circles; the step that changed nothing;
// or no hint at all.
void printStop(const TBoard& b, const THintRun& run) {
  QString reason = QCoreApplication::translate("hints", "geen hints gevonden");
  if (run.trouble != 0) {
    QStringList circled;
    forEachContradictionCell(b, run.trouble, [&](std::uint8_t a) { circled << cellName(b, a); });
    reason = contradictionMessage(run.trouble).trimmed() + QStringLiteral(" [") + circled.join(u' ') + u']';
  } else if (run.last.kind != hkNone) {
    reason = hintMessage(run.last);
  }
  printLine(QStringLiteral("stopped: ") + reason);
}

// The step lines of --steps, with --explain each step of a chain in words
// below its step, and what stopped a run that did not finish.
void printSteps(const TBoard& b, const THintRun& run, bool explain) {
  int number = 0;
  for (const THint& step : run.steps) {
    printLine(QStringLiteral("step %1: %2 [%3]").arg(++number).arg(hintMessage(step), stepCells(b, step)));
    if (!explain || (step.kind != hkWhatIf && step.kind != hkCellForcing && step.kind != hkGroupForcing)) continue;
    for (const QString& line : chainLines(b, step.chain, 0)) printLine(QStringLiteral("  ") + line);
  }
  if (!run.finished) printStop(b, run);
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
  // Givens that contradict each other give no hints: the run stops before
  // its first step, with the warning the window gives, which is shown
  // without --steps too.
  const std::uint16_t contradiction = givensContradiction(givens);
  THintRun run = {};
  run.trouble = contradiction;
  if (contradiction == 0) run = runFromGivens(givens, solution);
  printLine(QStringLiteral("size: %1x%2").arg(givens.width).arg(givens.height));
  printLine(QStringLiteral("givens: %1").arg(givenCount));
  printLine(QStringLiteral("solutions: ") + solutionsText(solution));
  printLine(QStringLiteral("level: ") + levelText(givens, solution));
  printLine(QStringLiteral("steps: %1").arg(run.steps.size()));
  if (line.steps) {
    printSteps(givens, run, line.explain);
  } else if (contradiction != 0) {
    printStop(givens, run);
  }
  if (solution.count == 1 && solution.decided != 0) printSolution(givens, solution);
  if (const std::optional<QString> fault = flushOutput()) {
    printError(QStringLiteral("standard output cannot be written (%1)").arg(*fault));
    return 1;
  }
  return 0;
}
